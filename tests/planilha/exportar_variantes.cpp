// SPDX-License-Identifier: GPL-3.0-or-later

// Writes what the variants window exports, in both dialects, for the
// spreadsheet test: variantes_padrao.csv and variantes_regional.csv in the
// folder given. The designs hold what a spreadsheet splits a row on: field
// separators, quotes, a tab and a line break in names, catalogue entries
// with commas, decimal numbers, and messages with commas.

#include "data/escritor_csv.h"
#include "model/catalogos.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

using namespace termiva;
using namespace Qt::Literals::StringLiterals;

namespace {

// The list position of a catalogue entry, as the window's list holds it.
int Posicao(std::span<const ItemCatalogo> catalogo, QStringView nome)
{
    for (std::size_t k = 0; k < catalogo.size(); ++k)
        if (QStringView(catalogo[k].nome) == nome)
            return int(k) + 1;
    std::fprintf(stderr, "não está no catálogo: %s\n", qPrintable(nome.toString()));
    std::exit(2);
}

// A catalogue entry picked in the window: its name, position and the value the
// property box then shows.
void Escolher(std::span<const ItemCatalogo> catalogo, QStringView nome, QString &texto,
              int &posicao, QString &valor)
{
    posicao = Posicao(catalogo, nome);
    texto = nome.toString();
    valor = TextoValorCatalogo(catalogo[std::size_t(posicao - 1)].valor, u',');
}

std::vector<ProjetoCsv> Projetos()
{
    const QString usuario = QString::fromUtf16(kDefinidoPeloUsuario);
    ProjetoCsv base;
    base.textos = {u"20,5"_s, u"10"_s, u"3"_s,  u"2"_s,  u"10"_s,  u"12"_s, u"15"_s,
                   usuario,   0,       u"87"_s, u"40"_s, u"0,4"_s, usuario, 0,
                   u"2,25"_s, usuario, 0,       u"50"_s, 1};
    std::vector<ProjetoCsv> projetos;

    ProjetoCsv p = base;
    p.nome = u"Opção A; térreo"_s;
    projetos.push_back(p);

    p = base;
    p.nome = u"Torre, bloco \"B\""_s;
    p.textos.comprimento = u"33,3333"_s;
    p.textos.largura = u"7,1"_s;
    p.textos.numPavimentos = u"12"_s;
    Escolher(CatalogoVidros(), u"Vidro cinza (fumê) 6mm", p.textos.tipoDeVidro,
             p.textos.posTipoDeVidro, p.textos.fatorSolar);
    Escolher(CatalogoCoberturas(), u"Telha de barro, 5,0 cm lã de vidro, forro madeira",
             p.textos.tipoDeCobertura, p.textos.posTipoDeCobertura, p.textos.transmitancia);
    Escolher(CatalogoCores(), u"Pérola", p.textos.corDaCobertura, p.textos.posCorDaCobertura,
             p.textos.absortividade);
    p.textos.posHorasOcupDia = 2;
    projetos.push_back(p);

    p = base;
    p.nome = u"Anexo\tfibrocimento"_s;
    p.textos.areaDeVidroFachada = u"22,5"_s;
    p.textos.fatorProtecaoBrise = u"0,2"_s;
    Escolher(CatalogoCoberturas(), u"Telha de fibro-cimento, alum. polido, forro madeira",
             p.textos.tipoDeCobertura, p.textos.posTipoDeCobertura, p.textos.transmitancia);
    p.textos.posHorasOcupDia = 0;
    projetos.push_back(p);

    p = base;
    p.nome = u"Sede\nala 2"_s;
    p.textos.potInstaladaIlumin = u"9,75"_s;
    Escolher(CatalogoCoberturas(), u"Telha de barro, alumínio polido e laje mista",
             p.textos.tipoDeCobertura, p.textos.posTipoDeCobertura, p.textos.transmitancia);
    p.textos.posHorasOcupDia = 3;
    projetos.push_back(p);

    // Whole numbers up to the roof, so that nothing before its name can hide what
    // a spreadsheet makes of it.
    p = base;
    p.nome = u"Bloco C"_s;
    p.textos.comprimento = u"20"_s;
    p.textos.fatorProtecaoBrise = u"0"_s;
    Escolher(CatalogoVidros(), u"Vidro verde 6mm", p.textos.tipoDeVidro, p.textos.posTipoDeVidro,
             p.textos.fatorSolar);
    Escolher(CatalogoCoberturas(), u"Telha de barro, 2,5 cm lã de vidro, forro madeira",
             p.textos.tipoDeCobertura, p.textos.posTipoDeCobertura, p.textos.transmitancia);
    Escolher(CatalogoCores(), u"Branco", p.textos.corDaCobertura, p.textos.posCorDaCobertura,
             p.textos.absortividade);
    projetos.push_back(p);

    // Out of range: the message names the range with decimal commas.
    p = base;
    p.nome = u"Galpão, sem forro"_s;
    p.textos.transmitancia = u"7"_s;
    projetos.push_back(p);

    // Not a number: the message quotes the text, comma included.
    p = base;
    p.nome = u"Depósito"_s;
    p.textos.peDireito = u"3,0m"_s;
    projetos.push_back(p);
    return projetos;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    const std::vector<ProjetoCsv> projetos = Projetos();
    for (const auto &[nome, dialeto] :
         {std::pair{"variantes_padrao.csv", DialetoCsv::Padrao},
          std::pair{"variantes_regional.csv", DialetoCsv::Regional}}) {
        QFile arquivo(pasta.filePath(QString::fromLatin1(nome)));
        const QByteArray bytes = EscreverProjetosCsv(projetos, u',', dialeto);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() ||
            !arquivo.flush()) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo.fileName()));
            return 2;
        }
    }
    return 0;
}
