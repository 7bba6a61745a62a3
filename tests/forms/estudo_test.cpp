// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"
#include "data/configuracao.h"
#include "model/catalogos.h"
#include "model/escala_grafico.h"
#include "support/janela_principal.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

namespace {

// The main window with the worked example calculated, the variants kept in a
// temporary folder, and "Estudo de medidas" open with no measure kept from
// an earlier test.
struct ComEstudo {
    QTemporaryDir pasta;
    QString arquivo = pasta.filePath(u"variantes.csv"_s);
    JanelaPrincipal t;
    QWidget *estudo = nullptr;

    explicit ComEstudo(bool limpar = true)
    {
        if (limpar)
            ConfiguracaoUsuario().remove(u"estudo"_s);
        t.janela().definirArquivoVariantes(arquivo);
        t.preencherExemplo();
        t.calcular();
        t.janela().show();
        t.acao("EstudoMedidas1")->trigger();
        estudo = t.janela().janelaEstudo();
        if (!estudo)
            ADD_FAILURE() << "the study window did not open";
    }

    template <typename T> T *filho(const char *nome) const
    {
        T *w = estudo ? estudo->findChild<T *>(QLatin1String(nome)) : nullptr;
        if (!w)
            ADD_FAILURE() << "no control named " << nome;
        return w;
    }
    QTableWidget *medidas() const { return filho<QTableWidget>("grdMedidas"); }
    QTableWidget *opcoes() const { return filho<QTableWidget>("grdOpcoes"); }
    QTableWidget *resultados() const { return filho<QTableWidget>("grdResultados"); }
    QString rotulo(const char *nome) const
    {
        auto *l = filho<QLabel>(nome);
        return l ? l->text() : QString();
    }

    // A new measure on `campo`, its options typed.
    void adicionar(Campo campo, const QString &texto = {}) const
    {
        filho<QPushButton>("btnEstudoAdicionar")->click();
        const int linha = medidas()->rowCount() - 1;
        auto *dado = qobject_cast<QComboBox *>(medidas()->cellWidget(linha, 0));
        ASSERT_NE(dado, nullptr);
        const int indice = dado->findData(int(campo));
        dado->setCurrentIndex(indice);
        Q_EMIT dado->activated(indice);
        if (!texto.isNull())
            medidas()->item(linha, 1)->setText(texto);
    }
    // The options table's row for an option's text (a list's entry name).
    int linhaOpcao(const QString &opcao) const
    {
        for (int i = 0; i < opcoes()->rowCount(); ++i)
            if (opcoes()->item(i, 0)->text() == opcao)
                return i;
        ADD_FAILURE() << "no option " << opcao.toStdString();
        return 0;
    }
    void marcar(const QString &entrada) const
    {
        opcoes()->item(linhaOpcao(entrada), 0)->setCheckState(Qt::Checked);
    }
    void custo(const QString &opcao, const QString &valor) const
    {
        opcoes()->item(linhaOpcao(opcao), 1)->setText(valor);
    }
    void escrever(const char *caixa, const QString &texto) const
    {
        auto *c = filho<QLineEdit>(caixa);
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, texto);
    }
    // Clicks "Calcular" and lets the event loop run until the study ends.
    void calcular() const
    {
        filho<QPushButton>("btnEstudoCalcular")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!filho<QProgressBar>("prgEstudo")->isVisible(), 60000);
    }
    // The results table's column whose title, read as one line, starts with `titulo`.
    int coluna(const QString &titulo) const
    {
        for (int c = 0; c < resultados()->columnCount(); ++c)
            if (resultados()
                    ->horizontalHeaderItem(c)
                    ->text()
                    .replace(u'\n', u' ')
                    .startsWith(titulo))
                return c;
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return 0;
    }
    QString celula(int linha, const QString &titulo) const
    {
        return resultados()->item(linha, coluna(titulo))->text();
    }
};

double Numero(const QString &texto)
{
    QString t = texto;
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.toDouble();
}

const QStringList kVidros{u"Película reflexiva"_s, u"Vidro verde 6mm"_s, u"Vidro verde 3mm"_s};
const QStringList kProjecoes{u"0"_s, u"0,4"_s, u"0,8"_s, u"1"_s};
const QStringList kCores{u"Branco"_s, u"Cinza pedra"_s, u"Marrom"_s};
const QStringList kIluminacao{u"8"_s, u"10"_s, u"12"_s, u"14"_s};

// Each option's extra cost, R$.
double CustoVidro(int i) { return std::array{18000.5, 9000.0, 0.0}[std::size_t(i)]; }
double CustoProjecao(int i) { return std::array{-2000.0, 0.0, 6000.0, 11000.0}[std::size_t(i)]; }
double CustoCor(int i) { return std::array{1500.0, 0.0, 0.0}[std::size_t(i)]; }
double CustoIluminacao(int i) { return std::array{12000.0, 5000.0, 0.0, -1000.0}[std::size_t(i)]; }

// The worked example's four measures with their costs, as a designer types them.
void MedidasDoExemplo(const ComEstudo &e)
{
    e.adicionar(Campo::TipoDeVidro);
    for (int i = 0; i < kVidros.size(); ++i)
        e.marcar(kVidros[i]);
    e.custo(kVidros[0], u"R$ 18.000,50"_s);
    e.custo(kVidros[1], u"9.000"_s);
    e.adicionar(Campo::FatorProtecaoBrise, u"0; 0,4:0,8:0,4; 1"_s);
    e.custo(u"0"_s, u"-2000"_s);
    e.custo(u"0,8"_s, u"6.000"_s);
    e.custo(u"1"_s, u"11000"_s);
    e.adicionar(Campo::CorDaCobertura);
    for (const QString &cor : kCores)
        e.marcar(cor);
    e.custo(kCores[0], u"1500"_s);
    e.adicionar(Campo::PotInstaladaIlumin, kIluminacao.join(u"; "_s));
    e.custo(u"8"_s, u"12000"_s);
    e.custo(u"10"_s, u"5000"_s);
    e.custo(u"14"_s, u"-1.000,00"_s);
}

struct Combinacao {
    double consumo;
    double custo;
    QString vidro, projecao, cor, iluminacao;
};

// Every combination through the main window itself: picked and typed there,
// then "Calcular consumo".
std::vector<Combinacao> ForcaBruta(JanelaPrincipal &t)
{
    std::vector<Combinacao> todas;
    const QStringList vidros = EntradasCatalogo(CatalogoVidros());
    const QStringList cores = EntradasCatalogo(CatalogoCores());
    for (int v = 0; v < kVidros.size(); ++v)
        for (int p = 0; p < kProjecoes.size(); ++p)
            for (int c = 0; c < kCores.size(); ++c)
                for (int i = 0; i < kIluminacao.size(); ++i) {
                    t.escolher("cmbTipoDeVidro", int(vidros.indexOf(kVidros[v])));
                    t.digitar("cmbFatorProtecaoBrise", kProjecoes[p]);
                    t.escolher("cmbCorDaCobertura", int(cores.indexOf(kCores[c])));
                    t.digitar("edtPotInstaladaIlumin", kIluminacao[i]);
                    t.calcular();
                    todas.push_back(
                        {Numero(t.texto("edtConsumoAnual")),
                         CustoVidro(v) + CustoProjecao(p) + CustoCor(c) + CustoIluminacao(i),
                         kVidros[v], kProjecoes[p], kCores[c], kIluminacao[i]});
                }
    return todas;
}

} // namespace

// The worked example with four measures: the count before the run, the best
// combination by consumption and by cost, and the target count, each against
// every combination calculated by the main window.
TEST(Estudo, ExemploComQuatroMedidasIgualAForcaBruta)
{
    ComEstudo e;
    MedidasDoExemplo(e);
    EXPECT_EQ(e.rotulo("lblEstudoCombinacoes"), u"3 × 4 × 3 × 4 = 144 combinações"_s);
    e.escrever("edtEstudoMeta", u"175"_s);
    e.escrever("edtEstudoOrcamento", u"20.000"_s);
    e.escrever("edtEstudoTarifa", u"0,80"_s);
    e.calcular();
    EXPECT_EQ(e.rotulo("lblEstudoMensagem"), QString());
    ASSERT_GT(e.resultados()->rowCount(), 0);
    // The summary is away from the focus: a screen reader is told it.
    EXPECT_EQ(e.t.plataforma.mensagens.anunciadas.last(),
              u"Estudo concluído. %1"_s.arg(e.rotulo("lblEstudoResumo")));

    // The study must not have touched the main window's design.
    EXPECT_EQ(e.t.resultados()[3], u"188,35"_s);
    const std::vector<Combinacao> todas = ForcaBruta(e.t);
    ASSERT_EQ(todas.size(), 144u);

    const auto menorConsumo = std::min_element(todas.begin(), todas.end(), [](auto &a, auto &b) {
        return a.consumo != b.consumo ? a.consumo < b.consumo : a.custo < b.custo;
    });
    EXPECT_EQ(Numero(e.celula(0, u"Consumo anual"_s)), menorConsumo->consumo);
    EXPECT_EQ(Numero(e.celula(0, u"Custo adicional"_s)), menorConsumo->custo);
    EXPECT_EQ(e.resultados()->item(0, 1)->text(), menorConsumo->vidro);
    EXPECT_EQ(e.resultados()->item(0, 3)->text(), menorConsumo->cor);

    const qint64 naMeta =
        std::count_if(todas.begin(), todas.end(), [](auto &c) { return c.consumo <= 175; });
    ASSERT_GT(naMeta, 0);
    ASSERT_LT(naMeta, 144);
    EXPECT_TRUE(
        e.rotulo("lblEstudoResumo").contains(u"%1 atingem a meta de 175,00 kWh/m²"_s.arg(naMeta)))
        << e.rotulo("lblEstudoResumo").toStdString();

    // The cheapest that meets the target, through the filter and the cost title.
    e.filho<QCheckBox>("chkEstudoMeta")->setChecked(true);
    e.resultados()->horizontalHeader()->sectionClicked(e.coluna(u"Custo adicional"_s));
    ASSERT_EQ(e.resultados()->rowCount(), naMeta);
    double maisBarata = std::numeric_limits<double>::infinity();
    for (const Combinacao &c : todas)
        if (c.consumo <= 175)
            maisBarata = std::min(maisBarata, c.custo);
    EXPECT_EQ(Numero(e.celula(0, u"Custo adicional"_s)), maisBarata);
    for (int linha = 0; linha < e.resultados()->rowCount(); ++linha)
        EXPECT_LE(Numero(e.celula(linha, u"Consumo anual"_s)), 175.0);
}

// A chosen combination goes to the main window (which then calculates what
// the table shows) and into the variants.
TEST(Estudo, LevarAJanelaPrincipalEGuardarComoVariante)
{
    ComEstudo e;
    MedidasDoExemplo(e);
    e.calcular();
    ASSERT_GE(e.resultados()->rowCount(), 2);

    e.resultados()->selectRow(1);
    const QString consumo = e.celula(1, u"Consumo anual"_s);
    e.filho<QPushButton>("btnEstudoAplicar")->click();
    EXPECT_EQ(e.t.lista("cmbTipoDeVidro")->currentText(), e.resultados()->item(1, 1)->text());
    e.t.calcular();
    EXPECT_EQ(e.t.texto("edtConsumoAnual"), consumo);

    e.resultados()->clearSelection();
    e.resultados()->selectionModel()->select(e.resultados()->model()->index(0, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    e.resultados()->selectionModel()->select(e.resultados()->model()->index(2, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    e.filho<QPushButton>("btnEstudoVariante")->click();
    ArmazemVariantes loja(e.arquivo, u',', [] { return QDateTime(); });
    QStringList avisos;
    loja.ler(avisos);
    // Into the empty list the design the study ran on went first, as the reference.
    ASSERT_EQ(loja.variantes().size(), 3u);
    {
        QString falha;
        const auto referencia = CalcularVariante(loja.variantes()[0].textos, u',', falha);
        ASSERT_TRUE(referencia) << falha.toStdString();
        EXPECT_EQ(TextoNumero(referencia->resultado.E, 2, u','), u"188,35"_s);
        EXPECT_FALSE(loja.variantes()[0].nome.startsWith(u"Estudo"_s));
    }
    // Each combination is named by what it changes, briefly: the example's
    // projection 0,4 and lighting 12 are not named where a row keeps them.
    for (const int linha : {0, 2}) {
        const ProjetoCsv &variante = loja.variantes()[std::size_t(linha == 0 ? 1 : 2)];
        SCOPED_TRACE(variante.nome.toStdString());
        EXPECT_TRUE(variante.nome.startsWith(u"Estudo: "_s));
        EXPECT_LE(variante.nome.size(), 90);
        QString falha;
        EXPECT_TRUE(CalcularVariante(variante.textos, u',', falha)) << falha.toStdString();
        EXPECT_TRUE(variante.nome.contains(e.resultados()->item(linha, 1)->text()));
        EXPECT_EQ(variante.nome.contains(u"projeção"_s),
                  e.resultados()->item(linha, 2)->text() != u"0,4"_s);
        EXPECT_EQ(variante.nome.contains(u"Iluminação"_s),
                  e.resultados()->item(linha, 4)->text() != u"12"_s);
    }
}

// Bad options, costs and parameters are told, with their text kept and no run.
TEST(Estudo, EntradasInvalidasSaoAvisadasESemCalculo)
{
    ComEstudo e;
    e.adicionar(Campo::AreaDeVidroFachada, u"20; abc"_s);
    EXPECT_TRUE(e.rotulo("lblEstudoMensagem").contains(u"abc"_s));
    // Below the tables: said to a screen reader as well.
    EXPECT_EQ(e.t.plataforma.mensagens.anunciadas.last(), e.rotulo("lblEstudoMensagem"));
    EXPECT_EQ(e.medidas()->item(0, 1)->text(), u"20; abc"_s);
    e.calcular();
    EXPECT_EQ(e.resultados()->rowCount(), 0);

    e.medidas()->item(0, 1)->setText(u"20; 120"_s);
    EXPECT_TRUE(e.rotulo("lblEstudoMensagem").contains(u"0 a 100"_s))
        << e.rotulo("lblEstudoMensagem").toStdString();

    e.medidas()->item(0, 1)->setText(u"20; 30"_s);
    e.custo(u"30"_s, u"12,3,4"_s);
    e.calcular();
    EXPECT_TRUE(e.rotulo("lblEstudoMensagem").contains(u"30"_s));
    EXPECT_EQ(e.resultados()->rowCount(), 0);
    EXPECT_EQ(e.opcoes()->item(e.linhaOpcao(u"30"_s), 1)->text(), u"12,3,4"_s);

    e.custo(u"30"_s, u"1200"_s);
    e.escrever("edtEstudoMeta", u"muito"_s);
    e.estudo->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.estudo));
    e.calcular();
    EXPECT_TRUE(e.rotulo("lblEstudoMensagem").startsWith(u"Valor inválido para a meta"_s));
    EXPECT_TRUE(e.filho<QLineEdit>("edtEstudoMeta")->hasFocus());
    EXPECT_EQ(e.resultados()->rowCount(), 0);

    e.escrever("edtEstudoMeta", u"180"_s);
    e.calcular();
    EXPECT_EQ(e.resultados()->rowCount(), 2);
}

// The measures, costs and parameters are there again in the next run of the program.
TEST(Estudo, MedidasFicamNaConfiguracao)
{
    QString combinacoes;
    {
        ComEstudo e;
        MedidasDoExemplo(e);
        e.escrever("edtEstudoTarifa", u"0,92"_s);
        e.filho<QPushButton>("btnEstudoCalcular")->click(); // saves the parameters
        QTRY_VERIFY(!e.filho<QProgressBar>("prgEstudo")->isVisible());
        combinacoes = e.rotulo("lblEstudoCombinacoes");
    }
    ComEstudo e(false);
    EXPECT_EQ(e.rotulo("lblEstudoCombinacoes"), combinacoes);
    EXPECT_EQ(e.filho<QLineEdit>("edtEstudoTarifa")->text(), u"0,92"_s);
    e.medidas()->setCurrentCell(3, 1);
    EXPECT_EQ(e.opcoes()->item(e.linhaOpcao(u"14"_s), 1)->text(), u"-1.000,00"_s);
}

// Escape, "Fechar" and the close box put the window away; its results, which
// took a run to make, are there as they were when it is opened again.
TEST(Estudo, FecharGuardaOsResultados)
{
    ComEstudo e;
    e.adicionar(Campo::AreaDeVidroFachada, u"20; 30"_s);
    e.adicionar(Campo::PotInstaladaIlumin, u"10; 12; 14"_s);
    e.calcular();
    ASSERT_EQ(e.resultados()->rowCount(), 6);
    const auto tela = [&e] {
        QStringList textos{e.rotulo("lblEstudoResumo"), e.rotulo("lblEstudoMensagem")};
        for (int c = 0; c < e.resultados()->columnCount(); ++c)
            textos << e.resultados()->horizontalHeaderItem(c)->text();
        for (int linha = 0; linha < e.resultados()->rowCount(); ++linha)
            for (int c = 0; c < e.resultados()->columnCount(); ++c)
                textos << e.resultados()->item(linha, c)->text();
        return textos;
    };
    const QStringList antes = tela();
    const std::function<void()> fechamentos[] = {
        [&e] { QTest::keyClick(e.resultados(), Qt::Key_Escape); },
        [&e] { QTest::keyClick(e.medidas(), Qt::Key_Escape); },
        [&e] { e.filho<QPushButton>("btnFechar")->click(); },
        [&e] { e.estudo->close(); },
    };
    for (std::size_t i = 0; i < std::size(fechamentos); ++i) {
        SCOPED_TRACE(i);
        e.estudo->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e.estudo));
        e.resultados()->setFocus();
        fechamentos[i]();
        EXPECT_FALSE(e.estudo->isVisible());
        e.t.acao("EstudoMedidas1")->trigger();
        ASSERT_EQ(e.t.janela().janelaEstudo(), e.estudo);
        EXPECT_TRUE(e.estudo->isVisible());
        EXPECT_EQ(tela(), antes);
    }
}

// A hundred million combinations: the window goes on answering while the run
// shows its progress, and Cancelar stops it with the earlier results kept.
TEST(Estudo, EstudoGrandeMostraProgressoEPodeSerCancelado)
{
    ComEstudo e;
    e.adicionar(Campo::AreaDeVidroFachada, u"20; 30"_s);
    e.calcular();
    ASSERT_EQ(e.resultados()->rowCount(), 2);

    e.medidas()->item(0, 1)->setText(u"0:100:0,01"_s);        // 10 001 options
    e.adicionar(Campo::PotInstaladaIlumin, u"0:49,9:0,05"_s); // 999
    e.adicionar(Campo::PessoasPavimento, u"0:9:1"_s);
    EXPECT_EQ(e.rotulo("lblEstudoCombinacoes"), u"10.001 × 999 × 10 = 99.909.990 combinações"_s);
    e.filho<QPushButton>("btnEstudoCalcular")->click();
    auto *progresso = e.filho<QProgressBar>("prgEstudo");
    ASSERT_TRUE(progresso->isVisible());
    EXPECT_FALSE(e.filho<QPushButton>("btnEstudoCalcular")->isEnabled());
    // The event loop turns while the run goes on: the bar moves.
    QTRY_VERIFY_WITH_TIMEOUT(progresso->value() > 0, 60000);
    e.filho<QPushButton>("btnEstudoCancelar")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!progresso->isVisible(), 60000);
    EXPECT_TRUE(e.rotulo("lblEstudoMensagem").startsWith(u"Estudo cancelado"_s));
    EXPECT_EQ(e.resultados()->rowCount(), 2);
    EXPECT_TRUE(e.filho<QPushButton>("btnEstudoCalcular")->isEnabled());
}

namespace {

// The main window's design turned into a one-storey retail box, 80 × 50 m.
void Loja(ComEstudo &e)
{
    e.t.digitar("edtComprimento", u"80"_s);
    e.t.digitar("edtLargura", u"50"_s);
    e.t.digitar("edtPeDireito", u"5"_s);
    e.t.digitar("edtNumPavimentos", u"1"_s);
    e.t.digitar("edtPessoasPavimento", u"250"_s);
    e.t.digitar("edtPotInstaladaIlumin", u"20"_s);
    e.t.digitar("edtPotInstaladaEquip", u"10"_s);
    e.t.digitar("edtAreaDeVidroFachada", u"10"_s);
    e.t.escolher("cmbHorasOcupDia", 2);
    e.t.calcular();
}

int LinhaCom(const ComEstudo &e, int coluna, const QString &texto)
{
    for (int linha = 0; linha < e.resultados()->rowCount(); ++linha)
        if (e.resultados()->item(linha, coluna)->text() == texto)
            return linha;
    ADD_FAILURE() << "no row with " << texto.toStdString();
    return 0;
}

} // namespace

// A second storey lowers the kWh/m² but doubles the floor: the building's
// yearly energy rises, so the "saving" is a dearer bill, with no payback.
TEST(Estudo, EconomiaEmReaisContaAAreaConstruida)
{
    ComEstudo e;
    Loja(e);
    const double consumoUm = Numero(e.t.texto("edtConsumoAnual"));
    e.adicionar(Campo::NumPavimentos, u"1; 2"_s);
    e.custo(u"2"_s, u"2.000.000"_s);
    e.escrever("edtEstudoTarifa", u"0,85"_s);
    e.calcular();
    ASSERT_EQ(e.resultados()->rowCount(), 2) << e.rotulo("lblEstudoMensagem").toStdString();
    const int dois = LinhaCom(e, 1, u"2"_s);
    const double consumoDois = Numero(e.celula(dois, u"Consumo anual"_s));
    ASSERT_LT(consumoDois, consumoUm);

    e.t.digitar("edtNumPavimentos", u"2"_s);
    e.t.calcular();
    EXPECT_EQ(Numero(e.t.texto("edtConsumoAnual")), consumoDois);
    // kWh a year: 4 000 m² at the one-storey figure, 8 000 m² at the other;
    // the texts' two decimals leave the product within R$ 60.
    const double economia = (consumoUm * 4000 - consumoDois * 8000) * 0.85;
    ASSERT_LT(economia, 0);
    EXPECT_NEAR(Numero(e.celula(dois, u"Economia"_s)), economia, 60);
    EXPECT_EQ(e.celula(dois, u"Retorno"_s), u"—"_s);
    RecordProperty("consumos", u"%1 / %2 kWh/m²; economia %3"_s.arg(consumoUm)
                                   .arg(consumoDois)
                                   .arg(e.celula(dois, u"Economia"_s))
                                   .toStdString());

    // Ranked by the saving, keeping one storey comes first.
    e.resultados()->horizontalHeader()->sectionClicked(e.coluna(u"Economia"_s));
    EXPECT_EQ(e.resultados()->item(0, 1)->text(), u"1"_s);
    EXPECT_TRUE(e.rotulo("lblEstudoResumo").contains(u"melhores por economia por ano (R$)."_s))
        << e.rotulo("lblEstudoResumo").toStdString();
}

// The cheapest combination that meets the target, taken to the main window
// and studied again, is the design: nothing more to pay, and its point on the
// cheapest-for-each-consumption line.
TEST(Estudo, CustosContamDoProjetoAtual)
{
    ComEstudo e;
    MedidasDoExemplo(e);
    e.escrever("edtEstudoMeta", u"175"_s);
    e.escrever("edtEstudoTarifa", u"0,80"_s);
    e.calcular();
    e.filho<QCheckBox>("chkEstudoMeta")->setChecked(true);
    e.resultados()->horizontalHeader()->sectionClicked(e.coluna(u"Custo adicional"_s));
    ASSERT_GT(e.resultados()->rowCount(), 0);
    ASSERT_NE(e.celula(0, u"Custo adicional"_s), u"0,00"_s);
    QStringList escolhida;
    for (int coluna = 1; coluna <= 4; ++coluna)
        escolhida << e.resultados()->item(0, coluna)->text();
    e.resultados()->selectRow(0);
    e.filho<QPushButton>("btnEstudoAplicar")->click();
    e.t.calcular();
    const QString consumo = e.t.texto("edtConsumoAnual");

    e.calcular();
    e.filho<QCheckBox>("chkEstudoMeta")->setChecked(true);
    e.resultados()->horizontalHeader()->sectionClicked(e.coluna(u"Custo adicional"_s));
    int projeto = -1;
    for (int linha = 0; linha < e.resultados()->rowCount() && projeto < 0; ++linha) {
        QStringList opcoes;
        for (int coluna = 1; coluna <= 4; ++coluna)
            opcoes << e.resultados()->item(linha, coluna)->text();
        if (opcoes == escolhida)
            projeto = linha;
    }
    ASSERT_GE(projeto, 0);
    EXPECT_EQ(e.celula(projeto, u"Consumo anual"_s), consumo);
    EXPECT_EQ(e.celula(projeto, u"Diferença"_s), u"0,00"_s);
    EXPECT_EQ(e.celula(projeto, u"Custo adicional"_s), u"0,00"_s);
    // It was the cheapest to meet the target: nothing that meets it costs less now.
    EXPECT_EQ(e.celula(0, u"Custo adicional"_s), u"0,00"_s);

    // The chart: no point of the cheapest line costs as much or more and uses more than the design.
    auto *vista = e.filho<QChartView>("chtEstudo");
    QLineSeries *frente = nullptr;
    QScatterSeries *atual = nullptr;
    for (QAbstractSeries *serie : vista->chart()->series()) {
        if (serie->name() == u"Mais baratas"_s)
            frente = qobject_cast<QLineSeries *>(serie);
        if (serie->name() == u"Projeto atual"_s)
            atual = qobject_cast<QScatterSeries *>(serie);
    }
    ASSERT_TRUE(frente && atual);
    ASSERT_EQ(atual->count(), 1);
    const QPointF p = atual->at(0);
    EXPECT_EQ(p.y(), 0);
    bool naLinha = false;
    for (const QPointF &ponto : frente->points()) {
        EXPECT_FALSE(ponto.y() >= 0 && ponto.x() >= p.x() && (ponto.y() > 0 || ponto.x() > p.x()))
            << ponto.x() << " " << ponto.y();
        naLinha |= ponto == p;
    }
    EXPECT_TRUE(naLinha);
}

// The results open at their first column, every column in the window at its
// opening size, with the figures whole; the texts read as Portuguese.
TEST(Estudo, TabelaCabeNaJanelaETextos)
{
    ComEstudo e;
    const QSize inicial = e.estudo->size();
    MedidasDoExemplo(e);
    e.escrever("edtEstudoMeta", u"175"_s);
    e.escrever("edtEstudoTarifa", u"0,80"_s);
    e.calcular();
    ASSERT_GT(e.resultados()->rowCount(), 0);
    EXPECT_EQ(e.estudo->size(), inicial);
    QTableWidget *tabela = e.resultados();
    EXPECT_EQ(tabela->horizontalScrollBar()->value(), 0);
    int total = 0;
    for (int coluna = 0; coluna < tabela->columnCount(); ++coluna)
        total += tabela->columnWidth(coluna);
    EXPECT_LE(total, tabela->viewport()->width());
    for (int coluna = 5; coluna < tabela->columnCount(); ++coluna)
        for (int linha = 0; linha < tabela->rowCount(); ++linha)
            EXPECT_LT(tabela->fontMetrics().horizontalAdvance(tabela->item(linha, coluna)->text()),
                      tabela->columnWidth(coluna))
                << tabela->horizontalHeaderItem(coluna)->text().toStdString();
    // An option's name too long for its column is whole in its tooltip.
    EXPECT_EQ(tabela->item(0, 1)->toolTip().section(u'\n', 0, 0), tabela->item(0, 1)->text());

    // Ordered by what a real of investment buys.
    e.resultados()->horizontalHeader()->sectionClicked(e.coluna(u"kWh/ano por R$ 1.000"_s));
    EXPECT_TRUE(e.rotulo("lblEstudoResumo").endsWith(u"melhores por economia por R$ investido."_s))
        << e.rotulo("lblEstudoResumo").toStdString();
    // A combination that saves energy and costs less than the design says what it saves.
    bool negativa = false;
    for (int linha = 0; linha < tabela->rowCount(); ++linha) {
        const double custo = Numero(e.celula(linha, u"Custo adicional"_s));
        const QString porMil = e.celula(linha, u"kWh/ano por R$ 1.000"_s);
        if (custo < 0 && Numero(e.celula(linha, u"Diferença"_s)) < 0) {
            negativa = true;
            EXPECT_EQ(porMil,
                      u"economiza R$ %1"_s.arg(e.celula(linha, u"Custo adicional"_s).mid(1)));
        }
    }
    EXPECT_TRUE(negativa);

    // The chart's axes group thousands as the table does.
    QStringList desenhados;
    for (QGraphicsItem *item : e.filho<QChartView>("chtEstudo")->scene()->items())
        if (auto *texto = dynamic_cast<QGraphicsTextItem *>(item); texto && texto->isVisible())
            desenhados << texto->toPlainText();
    EXPECT_TRUE(desenhados.contains(u"50.000"_s)) << desenhados.join(u" | "_s).toStdString();
    for (const QString &texto : desenhados)
        EXPECT_FALSE(QRegularExpression(u"^-?\\d{4,}"_s).match(texto).hasMatch())
            << texto.toStdString();
}
