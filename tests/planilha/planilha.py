#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's CSV files in a real spreadsheet, LibreOffice Calc without a display.

abrir:    the files termiva-nev-calc and the variants export write are opened as a Brazilian
          user opens them (the text-import defaults of a fresh profile) and saved as .ods; every
          number must be a number cell with its value, every text one cell with all of it.
relidos:  a table of designs saved by LibreOffice as a Portuguese user saves CSV (comma between
          fields, decimal comma in quotes, Windows-1252) must read in termiva-nev-calc with the
          numbers of the original file.

Exit status 0 passed, 1 failed, 77 skipped (no LibreOffice).
"""

import argparse
import csv
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

PULAR = 77

# The text-import dialog of a fresh profile: Tab, Comma and Semicolon ticked, '"' as text
# delimiter, "Quoted field as text" off, "Detect special numbers" off. Tokens: separators,
# text delimiter, character set (76 = UTF-8; a regional file's byte-order mark is what makes a
# user's LibreOffice pick UTF-8), first line, column formats (none), language, quoted field as
# text, detect special numbers. The language is that of the systems the dialect is meant for:
# the regional dialect is for Brazilian systems (1046, Portuguese-Brazil: decimal comma), the
# standard dialect for point-decimal systems (1033, English-US).
SEPARADORES = "9/44/59"
ASPAS = "34"
UTF8 = "76"
PORTUGUES_BRASIL = "1046"
INGLES_EUA = "1033"


def FiltroImportacao(idioma):
    return f"CSV:{SEPARADORES},{ASPAS},{UTF8},1,,{idioma},false,false"


# The export a Portuguese user gets from File > Save As > Text CSV with the dialog's defaults
# on a Windows system: comma between fields, '"' around texts (and around numbers that hold
# the comma), Windows-1252 (token 1), from the first line; numbers as shown, which under the
# pt-BR locale is a decimal comma.
FILTRO_EXPORTACAO = "csv:Text - txt - csv (StarCalc):44,34,1,1"

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}
COLUNAS_TEXTO = {"nome", "vidro", "cobertura", "cor", "erro"}


def Nome(prefixo, local):
    return "{%s}%s" % (NS[prefixo], local)


class Dialeto:
    def __init__(self, nome, campos, decimal, marca):
        self.nome, self.campos, self.decimal, self.marca = nome, campos, decimal, marca
        self.numero = re.compile(r"-?\d+(?:%s\d+)?(?:[eE][-+]?\d+)?" % re.escape(decimal))


PADRAO = Dialeto("padrão", ",", ".", False)
REGIONAL = Dialeto("regional", ";", ",", True)


# ---- Running things ----


def AcharSoffice():
    for nome in ("soffice", "libreoffice"):
        caminho = shutil.which(nome)
        if caminho:
            return caminho
    return None


def Executar(comando, limite=120, **opcoes):
    """Runs a command in a process group of its own, so that a hang can be ended whole."""
    processo = subprocess.Popen(comando, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                start_new_session=True, **opcoes)
    try:
        saida, _ = processo.communicate(timeout=limite)
    except subprocess.TimeoutExpired:
        os.killpg(processo.pid, signal.SIGKILL)
        processo.communicate()
        raise Falha(f"{comando[0]} não terminou em {limite} s")
    return processo.returncode, saida.decode("utf-8", "replace")


class Falha(Exception):
    pass


def Calcular(calc, entrada, saida, *opcoes):
    status, texto = Executar([calc, *opcoes, "-o", saida, entrada])
    # 1 is a row with an error, which the fixtures hold on purpose.
    if status not in (0, 1) or not os.path.exists(saida):
        raise Falha(f"termiva-nev-calc {' '.join(opcoes)} {entrada}: status {status}\n{texto}")


class Perfil:
    """A private LibreOffice profile, removed at the end. Seeded with a last-run version
    newer than any (LibreOffice runs its graphics self-test, half a minute of CPU, at each start
    of a profile whose recorded version is older than itself) and, for a Portuguese user, the
    locale (Tools > Options > Language Settings > Locale setting)."""

    def __init__(self, soffice, localidade=None):
        self.soffice = soffice
        self.pasta = tempfile.mkdtemp(prefix="termiva-planilha-")
        itens = ['<item oor:path="/org.openoffice.Setup/Product"><prop oor:name='
                 '"ooSetupLastVersion" oor:op="fuse"><value>99.9</value></prop></item>']
        if localidade:
            itens.append('<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name='
                         f'"ooSetupSystemLocale" oor:op="fuse"><value>{localidade}</value>'
                         '</prop></item>')
        os.makedirs(os.path.join(self.pasta, "user"))
        with open(os.path.join(self.pasta, "user", "registrymodifications.xcu"), "w",
                  encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<oor:items xmlns:oor='
                    '"http://openoffice.org/2001/registry" xmlns:xs='
                    '"http://www.w3.org/2001/XMLSchema" xmlns:xsi='
                    '"http://www.w3.org/2001/XMLSchema-instance">\n' + "\n".join(itens) +
                    "\n</oor:items>\n")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.pasta, ignore_errors=True)

    def converter(self, arquivos, destino, formato, filtro_entrada=None):
        """One soffice process for all the files; returns the converted files' paths."""
        os.makedirs(destino, exist_ok=True)
        comando = [self.soffice, "--headless", "--norestore",
                   "-env:UserInstallation=file://" + self.pasta]
        if filtro_entrada:
            comando.append("--infilter=" + filtro_entrada)
        comando += ["--convert-to", formato, "--outdir", destino, *arquivos]
        ambiente = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        status, texto = Executar(comando, limite=240, env=ambiente)
        extensao = formato.split(":")[0]
        saidas = [os.path.join(destino, os.path.splitext(os.path.basename(a))[0] + "." + extensao)
                  for a in arquivos]
        faltam = [s for s in saidas if not os.path.exists(s)]
        if status != 0 or faltam:
            raise Falha(f"soffice: status {status}, sem {faltam}\n{texto}")
        return saidas


# ---- Reading ----


def LerCsv(caminho, dialeto):
    """The records of a CSV file as its own dialect defines them."""
    with open(caminho, "rb") as f:
        dados = f.read()
    marca = dados.startswith(b"\xef\xbb\xbf")
    if marca != dialeto.marca:
        raise Falha(f"{os.path.basename(caminho)}: marca UTF-8 {'presente' if marca else 'ausente'}"
                    f" no dialeto {dialeto.nome}")
    try:
        texto = dados[3 if marca else 0:].decode("utf-8")
        return list(csv.reader(io.StringIO(texto, newline=""), delimiter=dialeto.campos,
                               quotechar='"', doublequote=True, strict=True))
    except (UnicodeDecodeError, csv.Error) as erro:
        raise Falha(f"{os.path.basename(caminho)}: não é CSV {dialeto.nome}: {erro}")


def TextoDaCelula(elemento):
    """A cell's text as a user sees it: paragraphs on lines of their own, blanks, tabs."""

    def Percorrer(no, partes):
        if no.text:
            partes.append(no.text)
        for filho in no:
            if filho.tag == Nome("text", "s"):
                partes.append(" " * int(filho.get(Nome("text", "c"), "1")))
            elif filho.tag == Nome("text", "tab"):
                partes.append("\t")
            elif filho.tag == Nome("text", "line-break"):
                partes.append("\n")
            else:
                Percorrer(filho, partes)
            if filho.tail:
                partes.append(filho.tail)
        return partes

    return "\n".join("".join(Percorrer(p, [])) for p in elemento.findall("text:p", NS))


def LerOds(caminho):
    """The first sheet's rows, each a list of (type, value, text); trailing empties dropped."""
    with zipfile.ZipFile(caminho) as z:
        raiz = ET.fromstring(z.read("content.xml"))
    tabela = raiz.find(".//table:table", NS)
    linhas = []
    for linha in tabela.iter(Nome("table", "table-row")):
        celulas = []
        for celula in linha:
            if celula.tag not in (Nome("table", "table-cell"), Nome("table", "covered-table-cell")):
                continue
            vezes = int(celula.get(Nome("table", "number-columns-repeated"), "1"))
            conteudo = (celula.get(Nome("office", "value-type")),
                        celula.get(Nome("office", "value")), TextoDaCelula(celula))
            celulas += [conteudo] * min(vezes, 1024)
        while celulas and celulas[-1] == (None, None, ""):
            celulas.pop()
        vezes = int(linha.get(Nome("table", "number-rows-repeated"), "1"))
        linhas += [celulas] * (vezes if celulas else min(vezes, 1))
    while linhas and not linhas[-1]:
        linhas.pop()
    return linhas


# ---- Checking ----


def MesmoValor(a, b):
    # A spreadsheet keeps 15 significant digits (and rounds the 15th its own way): the values
    # agree to those. A four-decimal result is well inside; a wrong digit or a lost decimal
    # part is far outside.
    return abs(a - b) <= 1e-14 * max(abs(a), abs(b))


def Descrever(celula):
    tipo, valor, texto = celula
    if tipo is None:
        return "vazia"
    if tipo == "float":
        return f"número {valor}"
    return f"{tipo} {texto!r}"


def ConferirPlanilha(csv_caminho, ods_caminho, dialeto):
    """What the spreadsheet made of the file, row by row; a list of problems."""
    registros = LerCsv(csv_caminho, dialeto)
    linhas = LerOds(ods_caminho)
    nome = os.path.basename(csv_caminho)
    problemas = []
    if not registros:
        return [f"{nome}: vazio"]
    largura = len(registros[0])
    if len(linhas) != len(registros):
        problemas.append(f"{nome}: {len(registros)} registros no CSV, {len(linhas)} linhas na "
                         "planilha")
    for i, campos in enumerate(registros):
        celulas = linhas[i] if i < len(linhas) else []
        onde = f"{nome}, registro {i + 1} ({campos[0]!r})"
        if len(campos) != largura:
            problemas.append(f"{onde}: {len(campos)} campos no CSV, o cabeçalho tem {largura}")
        if len(celulas) > largura:
            problemas.append(f"{onde}: {len(celulas)} células, o cabeçalho tem {largura}")
        for k, campo in enumerate(campos):
            celula = celulas[k] if k < len(celulas) else (None, None, "")
            coluna = registros[0][k] if k < largura else str(k + 1)
            if campo == "":
                certo = celula[0] is None
                esperado = "vazia"
            elif dialeto.numero.fullmatch(campo):
                valor = float(campo.replace(dialeto.decimal, "."))
                certo = celula[0] == "float" and MesmoValor(float(celula[1]), valor)
                esperado = f"número {valor!r}"
            else:
                certo = celula[0] == "string" and celula[2] == campo
                esperado = f"texto {campo!r}"
            if not certo:
                problemas.append(f"{onde}, coluna {coluna}: esperada {esperado}, a planilha tem "
                                 f"{Descrever(celula)}")
                break  # the rest of the row is shifted: one line says it
    return problemas


def Abrir(args, soffice):
    pasta = args.pasta
    shutil.rmtree(pasta, ignore_errors=True)
    os.makedirs(pasta)
    padrao = os.path.join(args.fixtures, "projetos_padrao.csv")
    regional = os.path.join(args.fixtures, "projetos_regional.csv")
    arquivos = {  # file: dialect it is written in
        os.path.join(pasta, "calculo_padrao.csv"): PADRAO,
        os.path.join(pasta, "calculo_padrao_em_regional.csv"): REGIONAL,
        os.path.join(pasta, "calculo_regional_em_padrao.csv"): PADRAO,
        os.path.join(pasta, "variantes_padrao.csv"): PADRAO,
        os.path.join(pasta, "variantes_regional.csv"): REGIONAL,
    }
    nomes = list(arquivos)
    Calcular(args.calc, padrao, nomes[0])
    Calcular(args.calc, padrao, nomes[1], "--formato", "regional")
    Calcular(args.calc, regional, nomes[2], "--formato", "padrao")
    status, texto = Executar([args.variantes, pasta])
    if status != 0:
        raise Falha(f"{args.variantes}: status {status}\n{texto}")

    problemas = []
    with Perfil(soffice) as perfil:
        for dialeto, idioma in ((PADRAO, INGLES_EUA), (REGIONAL, PORTUGUES_BRASIL)):
            deste = [a for a in nomes if arquivos[a] is dialeto]
            filtro = FiltroImportacao(idioma)
            print(f"soffice --infilter={filtro}: {', '.join(map(os.path.basename, deste))}")
            odss = perfil.converter(deste, os.path.join(pasta, "ods"), "ods", filtro)
            for csv_caminho, ods in zip(deste, odss):
                problemas += ConferirPlanilha(csv_caminho, ods, dialeto)
    return problemas


def Relidos(args, soffice):
    pasta = args.pasta
    shutil.rmtree(pasta, ignore_errors=True)
    os.makedirs(pasta)
    regional = os.path.join(args.fixtures, "projetos_regional.csv")
    problemas = []
    with Perfil(soffice, localidade="pt-BR") as perfil:
        filtro = FiltroImportacao(PORTUGUES_BRASIL)
        (ods,) = perfil.converter([regional], os.path.join(pasta, "ods"), "ods", filtro)
        # The table the user saves from must hold the designs, or nothing below means much.
        problemas += ConferirPlanilha(regional, ods, REGIONAL)
        print(f"soffice --convert-to '{FILTRO_EXPORTACAO}'")
        (exportado,) = perfil.converter([ods], os.path.join(pasta, "exportado"), FILTRO_EXPORTACAO)

    with open(exportado, "rb") as f:
        bytes_exportados = f.read()
    # The export must be the dialect this test is about, not one the reader already knows.
    if bytes_exportados.startswith(b"\xef\xbb\xbf"):
        problemas.append("a exportação começa com a marca UTF-8")
    try:
        bytes_exportados.decode("utf-8")
        problemas.append("a exportação é UTF-8 válido, não Windows-1252")
    except UnicodeDecodeError:
        pass
    if not re.search(rb'(^|,)"\d+,\d+"(,|\r?\n)', bytes_exportados, re.M):
        problemas.append("a exportação não tem número com vírgula decimal entre aspas")
    if problemas:
        return problemas

    original = os.path.join(pasta, "original.csv")
    relido = os.path.join(pasta, "relido.csv")
    # Both written in one dialect, so that they compare field by field.
    Calcular(args.calc, regional, original, "--formato", "padrao")
    Calcular(args.calc, exportado, relido, "--formato", "padrao")
    esperados, lidos = LerCsv(original, PADRAO), LerCsv(relido, PADRAO)
    if len(lidos) != len(esperados):
        return [f"relido.csv tem {len(lidos)} registros, original.csv {len(esperados)}"]
    cabecalho = esperados[0]
    if lidos[0] != cabecalho:
        return [f"cabeçalhos diferentes: {lidos[0]} e {cabecalho}"]
    for esperado, lido in zip(esperados[1:], lidos[1:]):
        for coluna, a, b in zip(cabecalho, esperado, lido):
            if coluna in COLUNAS_TEXTO or not (PADRAO.numero.fullmatch(a) and
                                               PADRAO.numero.fullmatch(b)):
                certo = a == b
            else:
                certo = float(a) == float(b)
            if not certo:
                problemas.append(f"{esperado[0]!r}, coluna {coluna}: original {a!r}, relido {b!r}")
        if len(lido) != len(esperado):
            problemas.append(f"{esperado[0]!r}: {len(lido)} campos, esperados {len(esperado)}")
    return problemas


def main():
    analisador = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    analisador.add_argument("modo", choices=("abrir", "relidos"))
    analisador.add_argument("--calc", required=True, help="termiva-nev-calc")
    analisador.add_argument("--variantes", help="o programa que grava a exportação de variantes")
    analisador.add_argument("--fixtures", required=True, help="pasta dos CSV de projetos")
    analisador.add_argument("--pasta", required=True, help="pasta de trabalho (refeita)")
    args = analisador.parse_args()

    soffice = AcharSoffice()
    if not soffice:
        print("skipped: LibreOffice (soffice) não encontrado no PATH")
        return PULAR
    try:
        problemas = Abrir(args, soffice) if args.modo == "abrir" else Relidos(args, soffice)
    except Falha as falha:
        print(f"FALHA: {falha}")
        return 1
    for problema in problemas:
        print(problema)
    print(f"{len(problemas)} problema(s)" if problemas else "ok")
    return 1 if problemas else 0


if __name__ == "__main__":
    sys.exit(main())
