// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"
#include "data/configuracao.h"
#include "forms/impressao_relatorio.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "model/analise.h"
#include "model/faixas_projeto.h"
#include "platform/impressao_qt.h"
#include "support/dialogos_teste.h"
#include "support/janela_principal.h"
#include "support/lista_variantes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPageSize>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

// The worked example (10 hours) is 188,35 kWh/m² a year; with 20 and 60 % of
// glazing instead of 40, 172,71 and 203,99. Its parts: glazing 40,60, shading
// -9,89 (worked out by hand from the model's equation).

namespace {

// What a poppler tool prints; nothing when the tool is missing.
std::optional<QString> Poppler(const QString &ferramenta, const QStringList &argumentos)
{
    const QString programa = QStandardPaths::findExecutable(ferramenta);
    if (programa.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << ferramenta.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One page's text, in reading order, its blank runs made single.
QString Pagina(const QString &pdf, int pagina, bool layout = false)
{
    QStringList argumentos{
        u"-enc"_s, u"UTF-8"_s, u"-f"_s, QString::number(pagina), u"-l"_s, QString::number(pagina)};
    if (layout)
        argumentos << u"-layout"_s;
    return Poppler(u"pdftotext"_s, argumentos << pdf << u"-"_s).value_or(QString());
}

QString Simplificado(QString texto)
{
    return texto.replace(QRegularExpression(u"\\s+"_s), u" "_s).trimmed();
}

int Paginas(const QString &pdf)
{
    const QString info = Poppler(u"pdfinfo"_s, {pdf}).value_or(QString());
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The rows `pdfimages -list` gives after its two header lines.
QStringList Imagens(const QString &pdf)
{
    QStringList linhas = Poppler(u"pdfimages"_s, {u"-list"_s, pdf})
                             .value_or(QString())
                             .split(u'\n', Qt::SkipEmptyParts);
    return linhas.mid(2);
}

bool TemPoppler()
{
    for (const QString &ferramenta : {u"pdftotext"_s, u"pdfimages"_s, u"pdfinfo"_s})
        if (QStandardPaths::findExecutable(ferramenta).isEmpty())
            return false;
    return true;
}

// The worked example calculated under `separador`, identified, its variants
// in a temporary file.
struct Relatorio {
    QTemporaryDir pasta;
    QString arquivoVariantes = pasta.filePath(u"variantes.csv"_s);
    JanelaPrincipal t;

    explicit Relatorio(QChar separador = u',') : t(separador)
    {
        ConfiguracaoUsuario().remove(u"relatorio"_s);
        ConfiguracaoUsuario().remove(u"estudo"_s);
        ConfiguracaoUsuario().remove(u"analise"_s);
        t.janela().definirArquivoVariantes(arquivoVariantes);
        t.preencherExemplo();
        t.calcular();
        t.janelas.frmDadosAdicionais->definirIdentificacao(u"Sede"_s, u"Rua A, 1"_s, u"Ana"_s);
    }
    QString caminho(const QString &nome) const { return pasta.filePath(nome); }

    void guardarVariantes(const QString &lista)
    {
        ArmazemVariantes loja(arquivoVariantes, u',', [] { return QDateTime::currentDateTime(); });
        EXPECT_TRUE(
            loja.alterar([&lista](std::vector<ProjetoCsv> &v) { v = Lista(lista); }).isEmpty());
    }

    // Confirms the header through `acao`, checking the tick as the command shows
    // it, and saves the PDF as `nome`.
    void exportar(const char *acao, const QString &nome, bool marcada)
    {
        TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
        AoMostrar(d, [&d, marcada] {
            auto *analise = Controle<QCheckBox>(d, "chkIncluirAnalise");
            EXPECT_FALSE(analise->isEnabled());
            EXPECT_EQ(analise->isChecked(), marcada);
            Controle<QPushButton>(d, "butOKImprimir")->click();
        });
        t.plataforma.arquivos.escolhasSalvar.push_back(caminho(nome));
        t.acao(acao)->trigger();
        ASSERT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
            << t.plataforma.mensagens.informadas.join(u'|').toStdString();
    }

    // The page-1 text of a one-page export, to compare the full report's with.
    QString umaPagina()
    {
        exportar("ExportarPdf1", u"uma.pdf"_s, false);
        EXPECT_EQ(Paginas(caminho(u"uma.pdf"_s)), 1);
        return Pagina(caminho(u"uma.pdf"_s), 1, true);
    }

    // Every page as a picture for a person to look at, beside a copy of the
    // document, when asked for.
    void guardarFiguras(const QString &pdf, const QString &prefixo)
    {
        const QByteArray destino = qgetenv("TERMIVA_FIGURAS_RELATORIO");
        const QString programa = QStandardPaths::findExecutable(u"pdftoppm"_s);
        if (destino.isEmpty() || programa.isEmpty())
            return;
        QFile::copy(pdf, QDir(QString::fromLocal8Bit(destino)).filePath(prefixo + u".pdf"_s));
        QProcess::execute(programa, {u"-r"_s, u"60"_s, u"-png"_s, pdf,
                                     QDir(QString::fromLocal8Bit(destino)).filePath(prefixo)});
    }
};

struct RelatorioCompleto : ::testing::Test, Relatorio {
    void SetUp() override
    {
        if (!TemPoppler())
            GTEST_SKIP() << "poppler-utils is not installed";
    }
};

} // namespace

TEST_F(RelatorioCompleto, ExemploComVariantesTemUmaPaginaPorSecao)
{
    guardarVariantes(u"Referência=40 Menos_vidro=20 Mais_vidro=60"_s);
    const QString primeira = umaPagina();
    exportar("ExportarRelatorioCompleto1", u"completo"_s, true);
    const QString pdf = caminho(u"completo.pdf"_s);
    guardarFiguras(pdf, u"variantes"_s);
    const OpcoesDialogoArquivo &pedido = t.plataforma.arquivos.pedidos.back();
    EXPECT_EQ(pedido.titulo, u"Exportar relatório completo");
    EXPECT_EQ(pedido.extensaoPadrao, u"pdf");

    // The one-page report, then composition, sensitivity and variants.
    ASSERT_EQ(Paginas(pdf), 4);
    EXPECT_EQ(Pagina(pdf, 1, true), primeira);
    EXPECT_TRUE(primeira.contains(u"188,35"_s));

    const QString composicao = Simplificado(Pagina(pdf, 2));
    const QString sensibilidade = Simplificado(Pagina(pdf, 3));
    const QString variantes = Simplificado(Pagina(pdf, 4));
    for (const auto &[pagina, titulo] :
         {std::pair{composicao, u"Composição do consumo"_s},
          std::pair{sensibilidade, u"Sensibilidade nas faixas de projeto"_s},
          std::pair{variantes, u"Variantes"_s}}) {
        EXPECT_TRUE(pagina.startsWith(titulo)) << pagina.left(80).toStdString();
        // The building and the date on every page.
        for (const QString &parte : {u"Edificação: Sede"_s, u"Endereço: Rua A, 1"_s,
                                     u"Analista: Ana"_s, u"Data: 15/12/2026"_s})
            EXPECT_TRUE(pagina.contains(parte))
                << titulo.toStdString() << ": " << parte.toStdString();
    }

    // The composition's table, with the system's separator, and the chart's
    // texts as text: drawn as vectors.
    for (const QString &parte :
         {u"Consumo anual: 188,35 kWh/m²"_s, u"Vidros 40,60"_s, u"Total 188,35 100,00"_s,
          u"Parcelas do consumo anual (kWh/m²)"_s, u"Aumenta o consumo"_s, u"-9,89"_s})
        EXPECT_TRUE(composicao.contains(parte)) << parte.toStdString();
    EXPECT_FALSE(composicao.contains(u"188.35"_s));

    EXPECT_TRUE(sensibilidade.contains(u"Consumo atual: 188,35 kWh/m²"_s));
    EXPECT_TRUE(sensibilidade.contains(u"Dado no início da faixa"_s));
    // The ends named as on screen: both colours of 20 %.
    EXPECT_TRUE(sensibilidade.contains(u"Amarelo / Branco"_s)) << sensibilidade.toStdString();
    for (int i = 0; i < kDadosAnalise; ++i) {
        if (FaixasPadrao()[std::size_t(i)].incluida) {
            EXPECT_TRUE(sensibilidade.contains(QString::fromUtf16(Descricao(DadoAnalise(i)).nome)))
                << i;
        }
    }

    // Each variant by name with its consumption and its difference to the reference.
    for (const QString &linha :
         {u"Ref. Referência 188,35 referência"_s, u"2 Menos_vidro 172,71 -15,64 -8,30"_s,
          u"3 Mais_vidro 203,99 +15,64 +8,30"_s})
        EXPECT_TRUE(variantes.contains(linha)) << linha.toStdString() << "\n"
                                               << variantes.toStdString();
    EXPECT_TRUE(variantes.contains(u"Consumo anual de cada variante, por parcela (kWh/m²)"_s));

    EXPECT_EQ(Imagens(pdf), QStringList());
    // The paper of the regional settings the tests run under.
    EXPECT_TRUE(Poppler(u"pdfinfo"_s, {pdf})
                    .value_or(QString())
                    .contains(QPageSize(TamanhoPaginaRegional(QLocale::system())).name()));
}

TEST_F(RelatorioCompleto, SemVariantesNemEstudoSoAsDuasSecoes)
{
    exportar("ExportarRelatorioCompleto1", u"completo.pdf"_s, true);
    const QString pdf = caminho(u"completo.pdf"_s);
    ASSERT_EQ(Paginas(pdf), 3);
    EXPECT_FALSE(Simplificado(Pagina(pdf, 3)).contains(u"Variantes"_s));
    // The full report is offered apart from the one-page one, and the
    // one-page export shows the tick greyed and clear.
    EXPECT_EQ(umaPagina(), Pagina(pdf, 1, true));
}

TEST_F(RelatorioCompleto, EstudoDeMedidasComSeusMelhoresResultados)
{
    guardarVariantes(u"A=40 B=20"_s);
    t.janela().show();
    t.acao("EstudoMedidas1")->trigger();
    QWidget *estudo = t.janela().janelaEstudo();
    ASSERT_NE(estudo, nullptr);
    auto *medidas = Controle<QTableWidget>(*estudo, "grdMedidas");
    Controle<QPushButton>(*estudo, "btnEstudoAdicionar")->click();
    auto *dado = qobject_cast<QComboBox *>(medidas->cellWidget(0, 0));
    ASSERT_NE(dado, nullptr);
    const int indice = dado->findData(int(Campo::PotInstaladaIlumin));
    dado->setCurrentIndex(indice);
    Q_EMIT dado->activated(indice);
    medidas->item(0, 1)->setText(u"8; 10; 12; 14"_s);
    auto *opcoes = Controle<QTableWidget>(*estudo, "grdOpcoes");
    for (int i = 0; i < opcoes->rowCount(); ++i)
        if (opcoes->item(i, 0)->text() == u"8")
            opcoes->item(i, 1)->setText(u"12.000"_s);
    Controle<QPushButton>(*estudo, "btnEstudoCalcular")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!Controle<QProgressBar>(*estudo, "prgEstudo")->isVisible(), 60000);
    auto *resultados = Controle<QTableWidget>(*estudo, "grdResultados");
    ASSERT_GE(resultados->rowCount(), 4);

    exportar("ExportarRelatorioCompleto1", u"completo.pdf"_s, true);
    const QString pdf = caminho(u"completo.pdf"_s);
    guardarFiguras(pdf, u"estudo"_s);
    ASSERT_EQ(Paginas(pdf), 5);
    const QString pagina = Simplificado(Pagina(pdf, 5));
    EXPECT_TRUE(pagina.startsWith(u"Estudo de medidas"_s)) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(u"Mais baratas"_s));
    // The ranking's rows as the window shows them, best first.
    for (int linha = 0; linha < resultados->rowCount(); ++linha) {
        QStringList celulas;
        for (int c = 0; c < resultados->columnCount() - 2; ++c)
            celulas << resultados->item(linha, c)->text();
        EXPECT_TRUE(pagina.contains(celulas.join(u' '))) << celulas.join(u' ').toStdString();
    }
    EXPECT_EQ(Imagens(pdf), QStringList());
}

// A list longer than a page goes on over the next, its header repeated and no
// row lost; the chart numbers its bars as the table's rows.
TEST_F(RelatorioCompleto, MuitasVariantesContinuamNaPaginaSeguinte)
{
    QStringList lista;
    for (int i = 1; i <= 60; ++i)
        lista << u"V%1=%2"_s.arg(i).arg(10 + i);
    guardarVariantes(lista.join(u' '));
    exportar("ExportarRelatorioCompleto1", u"completo.pdf"_s, true);
    const QString pdf = caminho(u"completo.pdf"_s);
    guardarFiguras(pdf, u"muitas"_s);
    const int paginas = Paginas(pdf);
    ASSERT_GE(paginas, 5);
    QString todas;
    for (int p = 4; p <= paginas; ++p) {
        // Laid out as on the page: a row is a line.
        const QString texto = Simplificado(Pagina(pdf, p, true));
        EXPECT_TRUE(
            texto.startsWith(p == 4 ? u"Variantes Edificação"_s : u"Variantes (continuação)"_s))
            << p;
        EXPECT_TRUE(texto.contains(u"Dados que diferem da referência"_s)) << p;
        todas += texto;
    }
    for (int i = 2; i <= 60; ++i)
        EXPECT_TRUE(todas.contains(u" %1 V%1 "_s.arg(i))) << i;
    // Sixty numbers do not fit under sixty bars on the page: none is cut to
    // "…", and the axis does not promise numbers it does not show.
    EXPECT_FALSE(todas.contains(u"..."_s) || todas.contains(u'…')) << todas.toStdString();
    EXPECT_TRUE(
        todas.contains(u"Variantes Ref. a 60, da esquerda para a direita na ordem da tabela"_s))
        << todas.toStdString();
}

// Every word `pdftotext -bbox` finds on the pages from `primeira` on, with
// its page's width: its left and right edges in points.
struct Palavra {
    QString texto;
    double esquerda, direita, larguraPagina;
};
std::vector<Palavra> Palavras(const QString &pdf, int primeira)
{
    const QString html =
        Poppler(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, QString::number(primeira), pdf, u"-"_s})
            .value_or(QString());
    std::vector<Palavra> palavras;
    double largura = 0;
    const QRegularExpression marca(
        uR"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"_s);
    for (auto m = marca.globalMatch(html); m.hasNext();) {
        const auto achado = m.next();
        if (!achado.captured(1).isEmpty())
            largura = achado.captured(1).toDouble();
        else
            palavras.push_back({achado.captured(4), achado.captured(2).toDouble(),
                                achado.captured(3).toDouble(), largura});
    }
    return palavras;
}

// A name of 300 characters without a blank wraps inside its column, and
// names that look like HTML are printed as typed, in the table and the chart.
TEST_F(RelatorioCompleto, NomesLongosECaracteresDeHtmlFicamNaPagina)
{
    const QString longo = QString(300, u'N');
    guardarVariantes(u"Ref=40 "_s + longo + u"=20 <b>x</b>=60 a&lt;b=30"_s);
    exportar("ExportarRelatorioCompleto1", u"longos.pdf"_s, true);
    const QString pdf = caminho(u"longos.pdf"_s);
    guardarFiguras(pdf, u"longos"_s);
    const std::vector<Palavra> palavras = Palavras(pdf, 4);
    ASSERT_FALSE(palavras.empty());
    for (const Palavra &p : palavras) {
        EXPECT_GE(p.esquerda, 0) << p.texto.toStdString();
        EXPECT_LE(p.direita, p.larguraPagina) << p.texto.toStdString();
    }
    QString variantes;
    for (int pagina = 4; pagina <= Paginas(pdf); ++pagina)
        variantes += Simplificado(Pagina(pdf, pagina)) + u' ';
    // The long name whole once its broken lines are joined.
    EXPECT_TRUE(variantes.remove(u' ').contains(longo));

    // Short names: under the chart's bars and in the table, as typed.
    guardarVariantes(u"Ref=40 <b>x</b>=60 a&lt;b=30"_s);
    exportar("ExportarRelatorioCompleto1", u"html.pdf"_s, true);
    const QString html = Simplificado(Pagina(caminho(u"html.pdf"_s), 4));
    EXPECT_EQ(html.count(u"<b>x</b>"_s), 2) << html.toStdString();
    EXPECT_EQ(html.count(u"a&lt;b"_s), 2) << html.toStdString();
}

// The report lists the variants the window shows, a change not yet written
// included; without the window, what reading the store finds is told.
TEST_F(RelatorioCompleto, VariantesDaJanelaENadaCalado)
{
    guardarVariantes(u"A=40 B=20"_s);
    t.janela().show();
    t.acao("Variantes1")->trigger();
    QWidget *janela = t.janela().janelaVariantes();
    ASSERT_NE(janela, nullptr);
    {
        // Another copy holds the store: the third variant lives in the window only.
        QLockFile outra(arquivoVariantes + u".lock"_s);
        ASSERT_TRUE(outra.tryLock(0));
        t.digitar("edtAreaDeVidroFachada", u"60"_s);
        Controle<QPushButton>(*janela, "btnGuardarVariante")->click();
        ASSERT_EQ(Controle<QTableWidget>(*janela, "tabVariantes")->rowCount(), 3);
        ASSERT_EQ(t.plataforma.mensagens.informadas.size(), 1);
        t.plataforma.mensagens.informadas.clear();
    }
    // The report is of the design calculated: the example again.
    t.digitar("edtAreaDeVidroFachada", u"40"_s);
    t.calcular();
    exportar("ExportarRelatorioCompleto1", u"janela.pdf"_s, true);
    ASSERT_EQ(LerVariantes(
                  [this] {
                      QFile f(arquivoVariantes);
                      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                  }(),
                  u',')
                  .projetos.size(),
              2u);
    const QString variantes = Simplificado(Pagina(caminho(u"janela.pdf"_s), 4, true));
    for (const QString &linha : {u"Ref. A 188,35"_s, u"2 B 172,71"_s, u"3 Sede 203,99"_s})
        EXPECT_TRUE(variantes.contains(linha)) << linha.toStdString() << "\n"
                                               << variantes.toStdString();
}

TEST_F(RelatorioCompleto, SemAJanelaLinhasRecusadasSaoDitas)
{
    guardarVariantes(u"A=40 B=20"_s);
    QFile loja(arquivoVariantes);
    ASSERT_TRUE(loja.open(QIODevice::Append));
    loja.write("Ruim,vinte,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\r\n");
    loja.close();
    const QByteArray antes = [this] {
        QFile f(arquivoVariantes);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    AoMostrar(d, [&d] { Controle<QPushButton>(d, "butOKImprimir")->click(); });
    t.plataforma.arquivos.escolhasSalvar.push_back(caminho(u"recusada.pdf"_s));
    t.acao("ExportarRelatorioCompleto1")->trigger();
    ASSERT_EQ(t.plataforma.mensagens.informadas.size(), 1);
    const QString aviso = t.plataforma.mensagens.informadas[0];
    EXPECT_TRUE(aviso.contains(u"Linhas recusadas:\rLinha 4: "_s)) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(u"O arquivo foi preservado em"_s)) << aviso.toStdString();
    const QString variantes = Simplificado(Pagina(caminho(u"recusada.pdf"_s), 4, true));
    EXPECT_TRUE(variantes.contains(u"2 B 172,71"_s)) << variantes.toStdString();
    // The store itself is not written by a report.
    QFile depois(arquivoVariantes);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), antes);
}

// "Imprimir" with the tick: each copy is the one-page report and the analysis
// pages; the tick is kept for the next time. Printed to a PDF file.
TEST_F(RelatorioCompleto, ImprimirComAnaliseEmCadaCopia)
{
    guardarVariantes(u"A=40 B=20"_s);
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    const struct {
        bool marcar;
        int paginas;
    } casos[] = {{true, 8}, {false, 2}};
    for (const auto &c : casos) {
        const QString pdf = caminho(c.marcar ? u"com.pdf"_s : u"sem.pdf"_s);
        t.plataforma.impressoras.arquivoPdf = pdf;
        AoMostrar(d, [&d, &c] {
            auto *analise = Controle<QCheckBox>(d, "chkIncluirAnalise");
            EXPECT_TRUE(analise->isEnabled());
            EXPECT_EQ(analise->text().remove(u'&'), u"Incluir análise e variantes");
            analise->setChecked(c.marcar);
            auto *copias = Controle<QComboBox>(d, "cmbNumCopias");
            copias->setCurrentIndex(1);
            Controle<QPushButton>(d, "butOKImprimir")->click();
        });
        t.acao("Imprimir1")->trigger();
        ASSERT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
            << t.plataforma.mensagens.informadas.join(u'|').toStdString();
        ASSERT_EQ(Paginas(pdf), c.paginas);
        if (c.marcar) {
            guardarFiguras(pdf, u"impressao"_s);
            EXPECT_EQ(Pagina(pdf, 1, true), Pagina(pdf, 5, true));
            EXPECT_TRUE(Simplificado(Pagina(pdf, 8)).startsWith(u"Variantes"_s));
            EXPECT_EQ(Imagens(pdf), QStringList());
        }
        // Shown again, the tick is as it was left.
        AoMostrar(d, [&d, &c] {
            EXPECT_EQ(Controle<QCheckBox>(d, "chkIncluirAnalise")->isChecked(), c.marcar);
            Controle<QPushButton>(d, "butCancelaImprimir")->click();
        });
        t.acao("Imprimir1")->trigger();
    }
}

// Pages the analysis cannot draw: the reason it gives is told and no file is
// left; a failing device is told as any failed export; a plugin that is not
// there stops the command before anything is asked.
TEST_F(RelatorioCompleto, FalhaDasPaginasDaAnaliseEhInformada)
{
    const QString erroExportar = u"Ocorreu um erro ao tentar exportar o relatório\r\n"
                                 u"Verifique a mídia ou permissão de acesso"_s;
    const struct {
        bool preparado;
        QString motivo;
        QString mensagem;
    } casos[] = {
        {true, u"Valor inválido para a largura"_s,
         u"Não foi possível montar as páginas da análise:\rValor inválido para a largura"_s},
        {true, QString(), erroExportar},
        {false, QString(), QString()},
    };
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    for (const auto &c : casos) {
        t.plataforma.mensagens.informadas.clear();
        const auto pedidos = t.plataforma.arquivos.pedidos.size();
        int desenhos = 0;
        const PaginasAnalise paginas{[&c] { return c.preparado; },
                                     [&c, &desenhos](QPainter &, QPagedPaintDevice &,
                                                     const CabecalhoRelatorio &cabecalho,
                                                     QString &erro) {
                                         ++desenhos;
                                         EXPECT_EQ(cabecalho.nomeEdificacao, u"Sede");
                                         EXPECT_EQ(cabecalho.data, u"15/12/2026");
                                         erro = c.motivo;
                                         return false;
                                     }};
        if (c.preparado) {
            AoMostrar(d, [&d] { Controle<QPushButton>(d, "butOKImprimir")->click(); });
            t.plataforma.arquivos.escolhasSalvar.push_back(caminho(u"falha.pdf"_s));
        }
        OpcoesDialogoArquivo opcoes;
        ExportarRelatorioCompletoPdf(&t.janela(), d, t.plataforma.servicos, TDadosRelatorio(),
                                     opcoes, paginas);
        EXPECT_EQ(desenhos, c.preparado ? 1 : 0);
        EXPECT_EQ(t.plataforma.arquivos.pedidos.size(), pedidos + (c.preparado ? 1 : 0));
        EXPECT_EQ(t.plataforma.mensagens.informadas,
                  c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_FALSE(QFileInfo::exists(caminho(u"falha.pdf"_s)));
    }

    // Printed with the tick, the same reason is told instead of the printer's error.
    t.plataforma.mensagens.informadas.clear();
    t.plataforma.impressoras.arquivoPdf = caminho(u"impressa.pdf"_s);
    const PaginasAnalise paginas{
        {}, [](QPainter &, QPagedPaintDevice &, const CabecalhoRelatorio &, QString &erro) {
            erro = u"Valor inválido para a largura"_s;
            return false;
        }};
    AoMostrar(d, [&d] {
        Controle<QCheckBox>(d, "chkIncluirAnalise")->setChecked(true);
        Controle<QPushButton>(d, "butOKImprimir")->click();
    });
    ImprimirRelatorio(&t.janela(), d, t.plataforma.servicos, TDadosRelatorio(), &paginas);
    EXPECT_EQ(t.plataforma.mensagens.informadas,
              QStringList{u"Não foi possível montar as páginas da análise:\rValor inválido para "
                          u"a largura"_s});
}

// A system that writes 188.35 gets the report's numbers that way too.
TEST(RelatorioCompletoPonto, NumerosComOSeparadorDoSistema)
{
    if (!TemPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    Relatorio r(u'.');
    r.exportar("ExportarRelatorioCompleto1", u"completo.pdf"_s, true);
    const QString pdf = r.caminho(u"completo.pdf"_s);
    ASSERT_EQ(Paginas(pdf), 3);
    const QString composicao = Simplificado(Pagina(pdf, 2, true));
    for (const QString &parte : {u"Vidros 40.60 21.56"_s, u"Total 188.35 100.00"_s})
        EXPECT_TRUE(composicao.contains(parte)) << parte.toStdString();
    EXPECT_FALSE(composicao.contains(u"188,35"_s));
    EXPECT_TRUE(Simplificado(Pagina(pdf, 3)).contains(u"Consumo atual: 188.35 kWh/m²"_s));
}

TEST(PapelRegional, CartaOndeEhOPapelComum)
{
    const struct {
        QLocale::Language lingua;
        QLocale::Territory territorio;
        QPageSize::PageSizeId papel;
    } casos[] = {
        {QLocale::English, QLocale::UnitedStates, QPageSize::Letter},
        {QLocale::French, QLocale::Canada, QPageSize::Letter},
        {QLocale::Spanish, QLocale::Mexico, QPageSize::Letter},
        {QLocale::Portuguese, QLocale::Brazil, QPageSize::A4},
        {QLocale::Portuguese, QLocale::Portugal, QPageSize::A4},
        {QLocale::English, QLocale::UnitedKingdom, QPageSize::A4},
        {QLocale::C, QLocale::AnyTerritory, QPageSize::A4},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TamanhoPaginaRegional(QLocale(c.lingua, c.territorio)).id(), c.papel)
            << QLocale(c.lingua, c.territorio).name().toStdString();
}
