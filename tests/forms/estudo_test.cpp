// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"
#include "data/configuracao.h"
#include "model/catalogos.h"
#include "support/janela_principal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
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
    ASSERT_EQ(loja.variantes().size(), 2u);
    for (const ProjetoCsv &variante : loja.variantes()) {
        EXPECT_TRUE(variante.nome.startsWith(u"Estudo: "_s)) << variante.nome.toStdString();
        QString falha;
        EXPECT_TRUE(CalcularVariante(variante.textos, u',', falha)) << falha.toStdString();
    }
    EXPECT_TRUE(loja.variantes()[0].nome.contains(e.resultados()->item(0, 1)->text()));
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
