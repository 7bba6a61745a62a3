// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/calculadora.h"

#include "cli/varredura.h"
#include "data/gravacao_segura.h"
#include "data/leitura_arquivo.h"
#include "data/projeto.h"
#include "model/entradas.h"
#include "model/modelo.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <variant>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace termiva {

namespace {

constexpr std::size_t kDespejo = 1 << 20;

const char kModeloAjuda[] = R"(Uso: termiva-nev-calc [opções] ENTRADA...
     termiva-nev-calc [opções] --base PROJETO --variar NOME=VALORES...

Calcula o consumo anual de energia (kWh/m²) de cada projeto, como a janela
principal do Termiva-NEV, e escreve um CSV com os dados e os resultados de cada
linha, na ordem da entrada. Uma linha com erro continua na saída, com a
mensagem na coluna erro e os resultados vazios.

ENTRADA é um projeto .tmv, um CSV de projetos ou - para a entrada padrão (CSV).

Opções:
  -o, --saida ARQUIVO   grava o CSV em ARQUIVO em vez da saída padrão; o arquivo
                        anterior só é substituído quando o novo está completo,
                        com o mesmo dono, grupo e permissões; um pipe ou
                        dispositivo (/dev/null) recebe o CSV diretamente.
                        ARQUIVO não pode ser uma das entradas
      --formato FORMATO
                        padrao: vírgula entre os campos e ponto decimal;
                        regional: ponto e vírgula entre os campos e vírgula
                        decimal, como as planilhas brasileiras. Sem esta
                        opção, a saída segue o CSV de entrada ou, sem CSV de
                        entrada, as configurações regionais do sistema.
                        Quando o separador decimal da entrada não é o do
                        sistema, a saída de erros diz a opção do formato
                        do sistema
      --formato-regional
                        o mesmo que --formato regional
      --precisao-total  escreve os resultados com todos os algarismos do
                        cálculo, em vez de quatro casas decimais
      --composicao      acrescenta as oito parcelas do consumo (parcela_base,
                        parcela_cobertura, parcela_fachadas, parcela_vidros,
                        parcela_brises, parcela_iluminacao, parcela_equipamentos,
                        parcela_pessoas)
      --base PROJETO    projeto base da variação: um .tmv ou a primeira linha
                        de um CSV (sem --base, a única ENTRADA)
      --variar NOME=INÍCIO:FIM:PASSO
                        varia um dado numérico do projeto base de INÍCIO a FIM,
                        de PASSO em PASSO (FIM incluído quando alcançado), como
                        --variar area_vidro=0:100:5. Repetida, dá todas as
                        combinações, a última variando mais depressa
      --variar NOME=VALOR|VALOR...
                        experimenta cada valor da lista, na ordem dada, com | ou
                        ; entre eles (entre aspas no terminal); uma faixa
                        INÍCIO:FIM:PASSO também vale como um item:
                        --variar "area_vidro=20|35|50". Para vidro, cobertura e
                        cor, nomes de itens do catálogo (sem diferença de
                        maiúsculas e acentos), que fixam o fator solar, a
                        transmitância ou a absortividade:
                        --variar "vidro=Película reflexiva|Vidro verde 6mm".
                        Para horas, 8, 10, 12 ou 24: --variar "horas=8|12"
@NOMES@      --meta VALOR      só escreve as linhas com consumo anual (kWh/m²) até
                        VALOR, como --meta 170; as linhas com erro ficam
                        sempre. A saída de erros diz quantas ficaram de fora;
                        o código de saída não muda por isso
  -h, --help            mostra esta ajuda e sai
      --version         mostra a versão e sai

Os números das opções aceitam ponto ou vírgula decimal (0.2 ou 0,2), com até
quatro casas decimais.

@COLUNAS@
A saída acrescenta area_cobertura, area_fachadas, area_construida,
consumo_anual, consumo_verao, consumo_inverno, com quatro casas decimais, e
erro. Um campo com vírgula, ponto e vírgula, aspas ou quebra de linha sai entre
aspas, para que as planilhas o abram numa célula só.

Código de saída: 0 quando todas as linhas foram calculadas, 1 quando alguma
linha tem erro, 2 para erro de uso ou de arquivo (também quando o CSV foi
gravado em ARQUIVO, mas a pasta dele pode não ter chegado ao disco).
)";

// The words of `texto` in lines of at most 80 characters, each after `recuo` blanks.
QString Paragrafo(const QString &texto, qsizetype recuo)
{
    constexpr qsizetype kLargura = 80;
    QString saida;
    QString linha;
    for (const QString &palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        if (!linha.isEmpty() && recuo + linha.size() + 1 + palavra.size() > kLargura) {
            saida += QString(recuo, u' ') + linha + u'\n';
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    return saida + QString(recuo, u' ') + linha + u'\n';
}

// The help, with the columns as the reader knows them.
std::string Ajuda()
{
    QStringList nomes;
    for (const DescricaoEntrada &e : kEntradas)
        nomes << TextoDeUtf8(e.coluna);
    QStringList colunas{QStringLiteral("nome (opcional)")};
    for (const DescricaoEntrada &e : kEntradas)
        colunas << TextoDeUtf8(e.coluna);
    colunas.last() += QStringLiteral(" (8, 10, 12 ou 24)");
    const QString csv =
        QStringLiteral("O CSV de entrada tem cabeçalho, com as colunas em qualquer ordem: ") +
        colunas.join(QStringLiteral(", ")) +
        QStringLiteral(
            ". vidro, cobertura e cor têm o nome de um item do catálogo, ou ficam vazios "
            "para \"Definido pelo usuário\". Os nomes das colunas valem sem diferença de "
            "maiúsculas, acentos e espaços, e as legendas da janela também servem. Entre os "
            "campos: ponto e vírgula (com vírgula decimal), vírgula (com ponto decimal ou "
            "com os números entre aspas, \"20,5\") ou tabulação; em UTF-8, UTF-16 ou "
            "Windows-1252.");
    return QString::fromUtf8(kModeloAjuda)
        .replace(QStringLiteral("@NOMES@"),
                 Paragrafo(QStringLiteral("NOME: ") + nomes.join(QStringLiteral(", ")), 24))
        .replace(QStringLiteral("@COLUNAS@"), Paragrafo(csv, 0))
        .toStdString();
}

// A usage or file error: one line for standard error.
struct ErroUso {
    QString mensagem;
};

struct Opcoes {
    std::optional<QString> saida;
    std::optional<QString> base;
    std::vector<EixoVarredura> eixos;
    std::optional<double> meta;
    QString textoMeta; // as typed, for the count of the rows left out
    QStringList entradas;
    std::optional<DialetoCsv> formato; // chosen by the user; otherwise the input's
    bool composicao = false;
    bool precisaoTotal = false;
    bool ajuda = false;
    bool versao = false;
};

// The target of --meta, kWh/m²: a number of at most four decimals, not negative.
double LerMeta(const QString &texto)
{
    const std::optional<Decimal4> valor = LerNumeroOpcao(texto);
    if (!valor)
        throw ErroUso{QStringLiteral("--meta espera o consumo anual máximo em kWh/m² (como 170 ou "
                                     "165,5), não \"%1\".")
                          .arg(texto)};
    if (CasasDecimais(texto) > 4)
        throw ErroUso{
            QStringLiteral("--meta: \"%1\" tem mais de quatro casas decimais.").arg(texto)};
    if (*valor < Decimal4{})
        throw ErroUso{QStringLiteral("--meta: o consumo \"%1\" não pode ser negativo.").arg(texto)};
    return double(valor->dezMilesimos) / 10000.0;
}

Opcoes LerOpcoes(const QStringList &argumentos)
{
    Opcoes o;
    bool fimDasOpcoes = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        if (fimDasOpcoes || !a.startsWith(u'-') || a == u"-") {
            o.entradas << a;
            continue;
        }
        if (a == u"--") {
            fimDasOpcoes = true;
        } else if (a == u"-h" || a == u"--help") {
            o.ajuda = true;
        } else if (a == u"--version") {
            o.versao = true;
        } else if (a == u"--formato-regional") {
            o.formato = DialetoCsv::Regional;
        } else if (a == u"--precisao-total") {
            o.precisaoTotal = true;
        } else if (a == u"--composicao") {
            o.composicao = true;
        } else {
            // Options with a value: "--nome valor", "--nome=valor", "-o valor", "-ovalor".
            QString nome = a, valor;
            bool junto = false;
            if (a.startsWith(u"--") && a.contains(u'=')) {
                nome = a.first(a.indexOf(u'='));
                valor = a.sliced(a.indexOf(u'=') + 1);
                junto = true;
            } else if (a.startsWith(u"-o") && a.size() > 2) {
                nome = QStringLiteral("-o");
                valor = a.sliced(2);
                junto = true;
            }
            if (nome != u"-o" && nome != u"--saida" && nome != u"--base" && nome != u"--variar" &&
                nome != u"--formato" && nome != u"--meta")
                throw ErroUso{QStringLiteral("opção desconhecida: %1 (veja --help)").arg(nome)};
            if (!junto) {
                if (i + 1 == argumentos.size())
                    throw ErroUso{
                        QStringLiteral("a opção %1 pede um valor (veja --help)").arg(nome)};
                valor = argumentos[++i];
            }
            if (nome == u"-o" || nome == u"--saida") {
                if (valor.isEmpty())
                    throw ErroUso{
                        QStringLiteral("a opção %1 pede o nome do arquivo de saída, não um nome "
                                       "vazio (veja --help)")
                            .arg(nome)};
                o.saida = valor;
            } else if (nome == u"--base") {
                o.base = valor;
            } else if (nome == u"--formato") {
                if (valor == u"padrao" || valor == u"padrão")
                    o.formato = DialetoCsv::Padrao;
                else if (valor == u"regional")
                    o.formato = DialetoCsv::Regional;
                else
                    throw ErroUso{QStringLiteral("--formato espera padrao ou regional, não \"%1\".")
                                      .arg(valor)};
            } else if (nome == u"--meta") {
                if (o.meta)
                    throw ErroUso{QStringLiteral("--meta aparece mais de uma vez.")};
                o.meta = LerMeta(valor);
                o.textoMeta = valor;
            } else {
                std::variant<EixoVarredura, QString> eixo = LerVariacao(valor);
                if (const QString *erro = std::get_if<QString>(&eixo))
                    throw ErroUso{*erro};
                o.eixos.push_back(std::get<EixoVarredura>(eixo));
            }
        }
    }
    return o;
}

bool EhProjeto(const QString &nome) { return nome.endsWith(u".tmv", Qt::CaseInsensitive); }

// The same file under two names (a link, "./a.csv" and "a.csv"); false when
// either is not there.
bool MesmoArquivo(const QString &a, const QString &b)
{
    std::error_code erro;
    return std::filesystem::equivalent(std::filesystem::path(a.toStdU16String()),
                                       std::filesystem::path(b.toStdU16String()), erro) &&
           !erro;
}

// Whether the process's standard input is the file `nome` (links
// followed): "- -o a.csv < a.csv" would write over what it reads.
bool EntradaPadraoE(const QString &nome)
{
#ifdef Q_OS_WIN
    const HANDLE padrao = GetStdHandle(STD_INPUT_HANDLE);
    if (padrao == nullptr || padrao == INVALID_HANDLE_VALUE ||
        GetFileType(padrao) != FILE_TYPE_DISK)
        return false;
    const HANDLE arquivo = CreateFileW(reinterpret_cast<const wchar_t *>(nome.utf16()), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    const bool iguais = GetFileInformationByHandle(padrao, &a) &&
                        GetFileInformationByHandle(arquivo, &b) &&
                        a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                        a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(arquivo);
    return iguais;
#else
    struct stat padrao {
    }, arquivo{};
    return ::fstat(0, &padrao) == 0 && ::stat(QFile::encodeName(nome).constData(), &arquivo) == 0 &&
           padrao.st_dev == arquivo.st_dev && padrao.st_ino == arquivo.st_ino;
#endif
}

// One input, opened and its header read before anything is written, so that
// a file error stops the run before its output starts. Its rows are read
// as they are calculated.
struct Entrada {
    QString nome;
    std::optional<TDadosProjeto> projeto;
    std::unique_ptr<QFile> arquivo;
    std::unique_ptr<LeitorCsv> leitor;
};

Entrada Carregar(const QString &nome, std::istream &padrao)
{
    Entrada e{nome, std::nullopt, nullptr, nullptr};
    if (nome == u"-") {
        e.leitor = std::make_unique<LeitorCsv>(FonteDeFluxo(padrao));
    } else if (EhProjeto(nome)) {
        e.projeto = LerDadosProjeto(nome);
        if (!e.projeto)
            throw ErroUso{QFileInfo::exists(CaminhoLocal(nome))
                              ? QStringLiteral("%1: não é um projeto que se possa ler.").arg(nome)
                              : QStringLiteral("%1: o arquivo não existe.").arg(nome)};
        if (DadosProjetoDanificados(*e.projeto))
            throw ErroUso{QStringLiteral("%1: o arquivo está danificado ou não é um projeto do "
                                         "Termiva-NEV.")
                              .arg(nome)};
        return e;
    } else {
        e.arquivo = std::make_unique<QFile>(CaminhoLocal(nome));
        if (!e.arquivo->exists())
            throw ErroUso{QStringLiteral("%1: o arquivo não existe.").arg(nome)};
        if (QFileInfo(e.arquivo->fileName()).isDir())
            throw ErroUso{QStringLiteral("%1: é uma pasta, não um arquivo.").arg(nome)};
        if (!e.arquivo->open(QIODevice::ReadOnly))
            throw ErroUso{QStringLiteral("%1: não foi possível abrir o arquivo.").arg(nome)};
        e.leitor = std::make_unique<LeitorCsv>(FonteDeDispositivo(*e.arquivo));
    }
    if (e.leitor->erroArquivo())
        throw ErroUso{QStringLiteral("%1: %2").arg(nome, *e.leitor->erroArquivo())};
    return e;
}

// The dialect of the output: the user's choice, else the first CSV input's,
// else the one the system's decimal mark calls for.
DialetoCsv DialetoDaSaida(const Opcoes &o, const std::vector<Entrada> &entradas)
{
    if (o.formato)
        return *o.formato;
    for (const Entrada &e : entradas)
        if (e.leitor)
            return e.leitor->dialeto();
    return QLocale().decimalPoint() == u',' ? DialetoCsv::Regional : DialetoCsv::Padrao;
}

// A spreadsheet set to the system's language reads numbers with its decimal
// mark and takes the others for text: when the output follows a CSV input
// whose mark is not the system's, the option that gives the system's own is
// named. A format the user chose is never questioned, and the C locale (a
// script's, a build's) is no language a spreadsheet is set to.
std::optional<QString> AvisoDoFormato(const Opcoes &o, const std::vector<Entrada> &entradas,
                                      DialetoCsv dialeto)
{
    const QLocale regional;
    if (o.formato || regional.language() == QLocale::C ||
        std::none_of(entradas.begin(), entradas.end(),
                     [](const Entrada &e) { return bool(e.leitor); }))
        return std::nullopt;
    const QString sistema = regional.decimalPoint();
    if (sistema == QLatin1Char(SeparadorDecimal(dialeto)) || (sistema != u"," && sistema != u"."))
        return std::nullopt;
    const bool virgula = sistema == u",";
    return QStringLiteral("a saída segue o CSV de entrada, com %1 decimal, e este sistema usa %2 "
                          "decimal: uma planilha no idioma do sistema pode ler os números como "
                          "texto. Para %3, use --formato %4.")
        .arg(virgula ? QStringLiteral("ponto") : QStringLiteral("vírgula"),
             virgula ? QStringLiteral("vírgula") : QStringLiteral("ponto"),
             virgula ? QStringLiteral("ponto e vírgula entre os campos e vírgula decimal")
                     : QStringLiteral("vírgula entre os campos e ponto decimal"),
             virgula ? QStringLiteral("regional") : QStringLiteral("padrao"));
}

QString ErroDeLeitura(const QString &nome)
{
    return nome == u"-" ? QStringLiteral("não foi possível ler a entrada padrão até o fim.")
                        : QStringLiteral("%1: não foi possível ler o arquivo até o fim.").arg(nome);
}

// A project file's design calculated as "Calcular consumo" does: true when
// it passes the target. A design with an error is never above it: its row stays.
bool ConsumoAcimaDaMeta(const ProjetoCsv &projeto, QChar separador, double meta)
{
    try {
        const ResultadoCalculo calculo = CalcularEntradas(projeto.textos, separador);
        const auto *c = std::get_if<CalculoEntradas>(&calculo);
        return c && c->resultado.E > meta;
    } catch (const ErroConversao &) {
        return false;
    }
}

// The base of a sweep: a project file, or the first row of a CSV file.
ProjetoCsv ProjetoBase(Entrada &entrada, QChar separador)
{
    if (entrada.projeto)
        return ProjetoDoArquivo(*entrada.projeto, separador, separador);
    LinhaCsv linha;
    if (!entrada.leitor->proxima(linha))
        throw ErroUso{QStringLiteral("%1: nenhum projeto no arquivo.").arg(entrada.nome)};
    if (linha.recusa)
        throw ErroUso{QStringLiteral("%1: %2").arg(entrada.nome, *linha.recusa)};
    return ProjetoDaLinha(linha, entrada.leitor->separadorDecimal(), separador);
}

int Executar(const QStringList &argumentos, std::istream &entrada, std::ostream &saida,
             std::ostream &erros)
{
    const Opcoes o = LerOpcoes(argumentos);
    if (o.ajuda) {
        saida << Ajuda();
        return saida.flush() ? 0 : 2;
    }
    if (o.versao) {
        saida << "termiva-nev-calc " TERMIVA_VERSAO "\n";
        return saida.flush() ? 0 : 2;
    }

    const bool varrer = o.base || !o.eixos.empty();
    if (varrer && o.base && !o.entradas.isEmpty())
        throw ErroUso{QStringLiteral("com --base, não dê outras entradas (veja --help)")};
    if (varrer && !o.base && o.entradas.size() != 1)
        throw ErroUso{QStringLiteral("--variar pede um projeto base: --base PROJETO ou uma única "
                                     "ENTRADA (veja --help)")};
    if (!varrer && o.entradas.isEmpty())
        throw ErroUso{QStringLiteral("nenhuma entrada (veja --help)")};

    const QStringList nomesEntradas = o.base ? QStringList{*o.base} : o.entradas;
    // Writing over an input would lose it: the output would be its own source.
    if (o.saida)
        for (const QString &nome : nomesEntradas)
            if (nome != u"-" ? MesmoArquivo(*o.saida, nome)
                             : &entrada == &std::cin && EntradaPadraoE(*o.saida))
                throw ErroUso{
                    nome != u"-"
                        ? QStringLiteral("%1: a saída não pode ser um dos arquivos de entrada.")
                              .arg(*o.saida)
                        : QStringLiteral("%1: a saída não pode ser o arquivo da entrada padrão "
                                         "(-), que é uma das entradas.")
                              .arg(*o.saida)};

    std::vector<Entrada> entradas;
    for (const QString &nome : nomesEntradas)
        entradas.push_back(Carregar(nome, entrada));
    const DialetoCsv dialeto = DialetoDaSaida(o, entradas);
    const char decimal = SeparadorDecimal(dialeto);
    std::optional<Varredura> varredura;
    if (varrer) {
        std::variant<Varredura, QString> v = Varredura::Preparar(
            ProjetoBase(entradas[0], QLatin1Char(decimal)), QLatin1Char(decimal), o.eixos, decimal);
        if (const QString *erro = std::get_if<QString>(&v))
            throw ErroUso{*erro};
        varredura = std::move(std::get<Varredura>(v));
    }

    // Everything is checked: from here on only a failed read or write stops the run.
    std::optional<QString> leituraFalhou;
    const auto calcular = [&](const Despejo &despejar) -> std::optional<ContagemLinhas> {
        EscritorCsv escritor(dialeto, o.composicao, o.precisaoTotal);
        escritor.escreverCabecalho();
        if (varredura)
            return varredura->escrever(escritor, despejar, o.meta);
        ContagemLinhas total;
        for (Entrada &e : entradas) {
            if (e.projeto) {
                const ProjetoCsv projeto =
                    ProjetoDoArquivo(*e.projeto, QLatin1Char(decimal), QLatin1Char(decimal));
                ++total.linhas;
                if (o.meta && ConsumoAcimaDaMeta(projeto, QLatin1Char(decimal), *o.meta))
                    ++total.foraDaMeta;
                else
                    total.comErro += !escritor.escreverProjeto(projeto, QLatin1Char(decimal));
                continue;
            }
            const std::optional<ContagemLinhas> contagem =
                CalcularLinhasCsv(*e.leitor, escritor, despejar, o.meta);
            if (!contagem)
                return std::nullopt;
            if (e.leitor->erroLeitura()) {
                leituraFalhou = e.nome;
                return std::nullopt;
            }
            total.linhas += contagem->linhas;
            total.comErro += contagem->comErro;
            total.foraDaMeta += contagem->foraDaMeta;
        }
        if (!despejar(escritor.bytes()))
            return std::nullopt;
        return total;
    };

    std::optional<ContagemLinhas> contagem;
    // The CSV is in the file but its folder may not be on disk: told, and a
    // file error for the exit code, since the promise of -o is a file on disk.
    bool pastaNaoSincronizada = false;
    if (o.saida) {
        QString aviso;
        bool semMemoria = false;
        // A named pipe waits for its reader, as with any command-line tool.
        const ResultadoGravacaoSegura gravado = GravarArquivoSeguro(
            *o.saida,
            [&](QIODevice &arquivo) {
                // Out of memory, the write gives up like any other, so that
                // its temporary file goes; the message comes below.
                try {
                    contagem = calcular([&](std::string_view bytes) {
                        return arquivo.write(bytes.data(), qint64(bytes.size())) ==
                               qint64(bytes.size());
                    });
                } catch (const std::bad_alloc &) {
                    semMemoria = true;
                }
                return contagem.has_value();
            },
            &aviso, EsperaLeitor::Sim);
        if (semMemoria)
            throw std::bad_alloc();
        if (leituraFalhou)
            throw ErroUso{ErroDeLeitura(*leituraFalhou)};
        if (!gravado)
            throw ErroUso{
                gravado.motivo.isEmpty()
                    ? QStringLiteral("%1: não foi possível gravar o arquivo.").arg(*o.saida)
                    : QStringLiteral("%1: não foi possível gravar o arquivo: %2.")
                          .arg(*o.saida, gravado.motivo)};
        if (!aviso.isEmpty())
            erros << "termiva-nev-calc: " << aviso.toStdString() << std::endl;
        if (gravado.estado == EstadoGravacao::PastaNaoSincronizada) {
            pastaNaoSincronizada = true;
            erros << "termiva-nev-calc: "
                  << AvisoPastaNaoSincronizada(*o.saida, gravado.motivo).toStdString() << std::endl;
        }
    } else {
        contagem = calcular([&](std::string_view bytes) {
            saida.write(bytes.data(), std::streamsize(bytes.size()));
            return bool(saida);
        });
        if (leituraFalhou)
            throw ErroUso{ErroDeLeitura(*leituraFalhou)};
        if (!contagem || !saida.flush())
            throw ErroUso{QStringLiteral("não foi possível escrever na saída padrão.")};
    }
    if (contagem->foraDaMeta > 0) {
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        erros << "termiva-nev-calc: "
              << QStringLiteral("--meta %1: %2 de %3 linhas %4 de fora (consumo acima da meta).")
                     .arg(o.textoMeta, brasil.toString(contagem->foraDaMeta),
                          brasil.toString(contagem->linhas),
                          contagem->foraDaMeta == 1 ? QStringLiteral("ficou")
                                                    : QStringLiteral("ficaram"))
                     .toStdString()
              << std::endl;
    }
    if (const std::optional<QString> aviso = AvisoDoFormato(o, entradas, dialeto))
        erros << "termiva-nev-calc: " << aviso->toStdString() << std::endl;
    if (pastaNaoSincronizada)
        return 2;
    // Leaving rows out is what was asked: it does not change the status.
    return contagem->comErro > 0 ? 1 : 0;
}

} // namespace

std::optional<ContagemLinhas> CalcularLinhasCsv(LeitorCsv &leitor, EscritorCsv &escritor,
                                                const Despejo &despejar, std::optional<double> meta)
{
    const char decimal = leitor.separadorDecimal();
    ContagemLinhas contagem;
    LinhaCsv linha;
    std::string mensagem;
    while (leitor.proxima(linha)) {
        ++contagem.linhas;
        std::string_view erro;
        ResultadoModelo resultado{};
        ParcelasConsumo parcelas{};
        if (linha.recusa) {
            mensagem = linha.recusa->toStdString();
            erro = mensagem;
        } else {
            try {
                EntradasModelo e;
                if (const auto falha = ValidarELerEntradas(linha.textos, decimal, e)) {
                    erro = falha->mensagem;
                } else {
                    const double fh = FatorHorasOcupacao(linha.textos.posicoes[3]).value();
                    resultado = CalcularConsumo(kCoeficientesModelo, e, fh);
                    if (escritor.composicao())
                        parcelas = DecomporConsumo(kCoeficientesModelo, e, fh);
                }
            } catch (const ErroConversao &falha) {
                mensagem = falha.mensagem().toStdString();
                erro = mensagem;
            }
        }
        contagem.comErro += !erro.empty();
        if (meta && erro.empty() && resultado.E > *meta)
            ++contagem.foraDaMeta;
        else
            escritor.escreverLinha(linha.campos, decimal, &resultado, &parcelas, erro);
        if (escritor.bytes().size() >= kDespejo) {
            if (!despejar(escritor.bytes()))
                return std::nullopt;
            escritor.descartar();
        }
    }
    return contagem;
}

int ExecutarCalculadora(const QStringList &argumentos, std::istream &entrada, std::ostream &saida,
                        std::ostream &erros)
{
    try {
        return Executar(argumentos, entrada, saida, erros);
    } catch (const ErroUso &erro) {
        erros << "termiva-nev-calc: " << erro.mensagem.toStdString() << '\n';
        erros.flush();
        return 2;
    } catch (const std::bad_alloc &) {
        erros << "termiva-nev-calc: memória insuficiente; o cálculo foi interrompido." << std::endl;
        return 2;
    }
}

} // namespace termiva
