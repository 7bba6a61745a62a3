// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"
#include "model/catalogos.h"
#include "support/janela_principal.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

// The worked example: 188,35 kWh/m² with 40 % of glazing, 172,71 with 20 %
// (worked out by hand from the model's equation), 135,61 with "8 horas".

namespace {

// The main window with the worked example calculated, the variants kept in
// a temporary folder, and the analysis window open on "E se...".
struct ComESe {
    QTemporaryDir pasta;
    QString arquivo = pasta.filePath(u"variantes.csv"_s);
    JanelaPrincipal t;
    QWidget *analise = nullptr;

    explicit ComESe(QChar separador = u',') : t(separador)
    {
        t.janela().definirArquivoVariantes(arquivo);
        t.preencherExemplo();
        t.calcular();
        t.janela().show();
        t.acao("Analise1")->trigger();
        analise = t.janela().janelaAnalise();
        if (!analise) {
            ADD_FAILURE() << "the analysis window did not open";
            return;
        }
        QCoreApplication::processEvents();
        auto *abas = filho<QTabWidget>("pgcAnalise");
        auto *aba = filho<QWidget>("tabEse");
        if (abas && aba)
            abas->setCurrentWidget(aba);
    }

    template <typename T> T *filho(const char *nome) const
    {
        T *w = analise ? analise->findChild<T *>(QLatin1String(nome)) : nullptr;
        if (!w)
            ADD_FAILURE() << "no control named " << nome;
        return w;
    }
    QString rotulo(const char *nome) const
    {
        auto *l = filho<QLabel>(nome);
        return l ? l->text() : QString();
    }
    QString anual() const { return rotulo("lblEseConsumoAnual"); }
    QString mensagem() const { return rotulo("lblEseMensagem"); }
    // Replaces the box's text by typing, as in the main window.
    void digitar(const char *nome, const QString &texto) const
    {
        auto *caixa = filho<QLineEdit>(nome);
        ASSERT_NE(caixa, nullptr);
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
    }
    void teclas(const char *nome, Qt::Key tecla, int vezes) const
    {
        auto *deslizante = filho<QSlider>(nome);
        ASSERT_NE(deslizante, nullptr);
        for (int i = 0; i < vezes; ++i)
            QTest::keyClick(deslizante, tecla);
    }
    void escolher(const char *nome, int posicao) const
    {
        auto *lista = filho<QComboBox>(nome);
        ASSERT_NE(lista, nullptr);
        lista->setCurrentIndex(posicao);
        Q_EMIT lista->activated(posicao);
    }
    // The chart's bar of a part: the main window's set (0) or the "E se" one (1).
    double barra(int conjunto, Parcela parcela) const
    {
        auto *serie = static_cast<QHorizontalBarSeries *>(
            filho<QChartView>("chtEse")->chart()->series().at(0));
        return serie->barSets().at(conjunto)->at(kParcelas - 1 - int(parcela));
    }
    // Glazing at 20 %: ten pages of 2 % down from 40 %.
    void vidroEmVinte() const { teclas("sldEseAreaDeVidroFachada", Qt::Key_PageDown, 10); }
};

} // namespace

TEST(ESe, DeslizanteMudaOsResultadosENaoAJanelaPrincipal)
{
    ComESe a;
    ASSERT_NE(a.analise, nullptr);
    EXPECT_EQ(a.anual(), u"188,35 kWh/m²"_s);
    EXPECT_EQ(a.rotulo("lblEseDiferenca"), u"0,00 kWh/m²"_s);
    EXPECT_EQ(a.filho<QLineEdit>("edtEseAreaDeVidroFachada")->text(), u"40"_s);
    EXPECT_FALSE(a.filho<QPushButton>("btnEseAplicar")->isEnabled());
    const QString verao = a.rotulo("lblEseConsumoVerao");
    const double vidrosAntes = a.barra(1, Parcela::Vidros);

    a.vidroEmVinte();
    EXPECT_EQ(a.filho<QSlider>("sldEseAreaDeVidroFachada")->value(), 2000);
    EXPECT_EQ(a.filho<QLineEdit>("edtEseAreaDeVidroFachada")->text(), u"20,00"_s);
    EXPECT_EQ(a.anual(), u"172,71 kWh/m²"_s);
    EXPECT_EQ(a.rotulo("lblEseDiferenca"), u"-15,64 kWh/m²"_s);
    EXPECT_EQ(a.rotulo("lblEseDiferencaPercentual"), u"-8,30 %"_s);
    EXPECT_NE(a.rotulo("lblEseConsumoVerao"), verao);
    // The "Vidros" part halves; the main window's bar stays.
    EXPECT_NEAR(a.barra(1, Parcela::Vidros), vidrosAntes / 2, 1e-9);
    EXPECT_EQ(a.barra(0, Parcela::Vidros), vidrosAntes);
    EXPECT_TRUE(a.filho<QPushButton>("btnEseAplicar")->isEnabled());

    // The hours list: "8 horas" on top of the 20 %.
    a.escolher("cmbEseHorasOcupDia", 0);
    EXPECT_NE(a.anual(), u"172,71 kWh/m²"_s);

    QCoreApplication::processEvents();
    // The main window is as it was, its results on screen and not withdrawn.
    EXPECT_EQ(a.t.texto("edtAreaDeVidroFachada"), u"40"_s);
    EXPECT_EQ(a.t.lista("cmbHorasOcupDia")->currentIndex(), 1);
    EXPECT_EQ(a.t.texto("edtConsumoAnual"), u"188,35"_s);
    EXPECT_FALSE(a.t.janela().Modificado());
    // The analysis window's own figures still read the main window.
    EXPECT_TRUE(a.rotulo("lblConsumoAtual").startsWith(u"Consumo anual: 188,35"_s));

    // "Voltar" starts again from the main window.
    a.filho<QPushButton>("btnEseVoltar")->click();
    EXPECT_EQ(a.anual(), u"188,35 kWh/m²"_s);
    EXPECT_EQ(a.filho<QSlider>("sldEseAreaDeVidroFachada")->value(), 4000);
    EXPECT_EQ(a.filho<QComboBox>("cmbEseHorasOcupDia")->currentIndex(), 1);
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty());
}

TEST(ESe, TextoInvalidoMostraAMensagemEMantemOUltimoProjeto)
{
    ComESe a;
    ASSERT_NE(a.analise, nullptr);
    struct Caso {
        QString texto;
        QString mensagem;
    };
    const Caso casos[] = {
        {u"abc"_s, u"Valor inválido para o Comprimento"_s},
        {u"x20"_s, u"Valor inválido para o Comprimento"_s},
        {u"0"_s, u"Comprimento: Valor fora do intervalo 1 a 200"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        a.filho<QPushButton>("btnEseVoltar")->click();
        // "25" first: the last design that passes.
        a.digitar("edtEseComprimento", u"25"_s);
        const QString com25 = a.anual();
        EXPECT_NE(com25, u"188,35 kWh/m²"_s);
        EXPECT_EQ(a.filho<QSlider>("sldEseComprimento")->value(), 2400);
        EXPECT_TRUE(a.mensagem().isEmpty());

        a.digitar("edtEseComprimento", c.texto);
        EXPECT_EQ(a.mensagem(), c.mensagem);
        EXPECT_EQ(a.anual(), com25);
        EXPECT_EQ(a.filho<QLineEdit>("edtEseComprimento")->text(), c.texto);
        EXPECT_EQ(a.filho<QSlider>("sldEseComprimento")->value(), 2400);
    }
    // "Levar" carries the last good design, not the text refused.
    a.filho<QPushButton>("btnEseAplicar")->click();
    EXPECT_EQ(a.t.texto("edtComprimento"), u"25"_s);
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty());
}

TEST(ESe, EntradaDoCatalogoFixaAPropriedade)
{
    ComESe a;
    ASSERT_NE(a.analise, nullptr);
    struct Caso {
        const char *lista, *deslizante, *caixa;
        int numeroLista;
    };
    const Caso casos[] = {
        {"cmbEseTipoDeVidro", "sldEseValorFatorSolarDosVidros", "edtEseValorFatorSolarDosVidros",
         0},
        {"cmbEseTipoDeCobertura", "sldEseTransmitancia", "edtEseTransmitancia", 1},
        {"cmbEseCorDaCobertura", "sldEseAbsortividade", "edtEseAbsortividade", 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista);
        const auto catalogo = CatalogoDaLista(c.numeroLista);
        const int posicao = int(catalogo.size()); // the last entry
        const QString valor = TextoValorCatalogo(catalogo.back().valor, u',');
        const QString antes = a.anual();
        EXPECT_EQ(a.filho<QComboBox>(c.lista)->itemText(0),
                  QString::fromUtf16(kDefinidoPeloUsuario));
        a.escolher(c.lista, posicao);
        EXPECT_EQ(a.filho<QLineEdit>(c.caixa)->text(), valor);
        EXPECT_TRUE(a.filho<QLineEdit>(c.caixa)->isReadOnly());
        EXPECT_FALSE(a.filho<QSlider>(c.deslizante)->isEnabled());
        EXPECT_NE(a.anual(), antes);
        EXPECT_TRUE(a.mensagem().isEmpty()) << a.mensagem().toStdString();

        // "Definido pelo usuário" frees it at the value it has.
        const QString fixado = a.anual();
        a.escolher(c.lista, 0);
        EXPECT_FALSE(a.filho<QLineEdit>(c.caixa)->isReadOnly());
        EXPECT_TRUE(a.filho<QSlider>(c.deslizante)->isEnabled());
        EXPECT_EQ(a.filho<QLineEdit>(c.caixa)->text(), valor);
        EXPECT_EQ(a.anual(), fixado);
        a.teclas(c.deslizante, Qt::Key_Home, 1);
        EXPECT_NE(a.anual(), fixado);
    }
    EXPECT_EQ(a.t.lista("cmbTipoDeVidro")->currentIndex(), 0);
    EXPECT_EQ(a.t.texto("edtValorFatorSolarDosVidros"), u"87"_s);
}

TEST(ESe, LevarAJanelaPrincipalEscreveOQueMudouEApagaOsResultados)
{
    ComESe a;
    ASSERT_NE(a.analise, nullptr);
    ASSERT_EQ(a.t.texto("edtConsumoAnual"), u"188,35"_s);
    a.vidroEmVinte();
    a.escolher("cmbEseHorasOcupDia", 0);
    a.escolher("cmbEseTipoDeCobertura", 1);
    const QString transmitancia = a.filho<QLineEdit>("edtEseTransmitancia")->text();
    const QString anual = a.anual();

    a.filho<QPushButton>("btnEseAplicar")->click();
    EXPECT_EQ(a.t.texto("edtAreaDeVidroFachada"), u"20,00"_s);
    EXPECT_EQ(a.t.lista("cmbHorasOcupDia")->currentIndex(), 0);
    EXPECT_EQ(a.t.lista("cmbTipoDeCobertura")->currentIndex(), 1);
    EXPECT_EQ(a.t.texto("edtTransmitancia"), transmitancia);
    // What did not change stays as typed there.
    EXPECT_EQ(a.t.texto("edtComprimento"), u"20"_s);
    EXPECT_EQ(a.t.texto("edtValorFatorSolarDosVidros"), u"87"_s);
    // The input-change rule: the results are withdrawn, the analysis changed.
    EXPECT_TRUE(a.t.texto("edtConsumoAnual").isEmpty());
    EXPECT_TRUE(a.t.janela().Modificado());

    // The main window now holds the design: "E se" starts from it.
    QCoreApplication::processEvents();
    EXPECT_EQ(a.anual(), anual);
    EXPECT_EQ(a.rotulo("lblEseDiferenca"), u"0,00 kWh/m²"_s);
    EXPECT_FALSE(a.filho<QPushButton>("btnEseAplicar")->isEnabled());
    a.t.calcular();
    EXPECT_EQ(a.t.texto("edtConsumoAnual") + u" kWh/m²"_s, anual);
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty());
}

TEST(ESe, GuardarComoVarianteAcrescentaOProjetoDoESe)
{
    ComESe a;
    ASSERT_NE(a.analise, nullptr);
    // The variants window not opened yet: the store gets it.
    a.vidroEmVinte();
    a.filho<QPushButton>("btnEseVariante")->click();
    EXPECT_EQ(a.mensagem(), u"Guardado entre as variantes como \"E se\"."_s);
    QFile arquivo(a.arquivo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const LeituraCsv lida = LerVariantes(arquivo.readAll(), u',');
    ASSERT_EQ(lida.projetos.size(), 1u);
    EXPECT_EQ(lida.projetos[0].nome, u"E se"_s);
    EXPECT_EQ(lida.projetos[0].textos.areaDeVidroFachada, u"20,00"_s);
    EXPECT_EQ(lida.projetos[0].textos.comprimento, u"20"_s);
    // The main window is untouched.
    EXPECT_EQ(a.t.texto("edtAreaDeVidroFachada"), u"40"_s);

    // With the variants window open, it shows the new one at once.
    a.t.acao("Variantes1")->trigger();
    QWidget *variantes = a.t.janela().janelaVariantes();
    ASSERT_NE(variantes, nullptr);
    auto *tabela = variantes->findChild<QTableWidget *>(u"tabVariantes"_s);
    ASSERT_EQ(tabela->rowCount(), 1);
    a.escolher("cmbEseHorasOcupDia", 0);
    a.filho<QPushButton>("btnEseVariante")->click();
    ASSERT_EQ(tabela->rowCount(), 2);
    EXPECT_EQ(tabela->item(1, 0)->text(), u"E se (2)"_s);
    EXPECT_EQ(tabela->currentRow(), 1);
    int horas = -1;
    for (int c = 0; c < tabela->columnCount(); ++c)
        if (tabela->horizontalHeaderItem(c)->text().startsWith(u"Horas"_s))
            horas = c;
    ASSERT_GE(horas, 0);
    EXPECT_EQ(tabela->item(1, horas)->text(), EntradasHorasOcupacao().at(0));
    EXPECT_EQ(tabela->item(1, 1)->text(), a.anual().section(u' ', 0, 0));
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty())
        << a.t.plataforma.mensagens.informadas.join(u'|').toStdString();
}

// A system that writes decimals with a point: the boxes, the figures and what
// goes to the main window use it.
TEST(ESe, SeparadorDoSistema)
{
    ComESe a(u'.');
    ASSERT_NE(a.analise, nullptr);
    EXPECT_EQ(a.anual(), u"188.35 kWh/m²"_s);
    a.vidroEmVinte();
    EXPECT_EQ(a.filho<QLineEdit>("edtEseAreaDeVidroFachada")->text(), u"20.00"_s);
    EXPECT_EQ(a.anual(), u"172.71 kWh/m²"_s);
    EXPECT_EQ(a.rotulo("lblEseDiferenca"), u"-15.64 kWh/m²"_s);
    a.digitar("edtEseFatorProtecaoBrise", u"0,5"_s);
    EXPECT_EQ(a.mensagem(), u"Valor inválido para o Fator de projeção dos brises"_s);
    a.digitar("edtEseFatorProtecaoBrise", u"0.5"_s);
    EXPECT_TRUE(a.mensagem().isEmpty());
    a.filho<QPushButton>("btnEseAplicar")->click();
    EXPECT_EQ(a.t.texto("edtAreaDeVidroFachada"), u"20.00"_s);
    EXPECT_EQ(a.t.lista("cmbFatorProtecaoBrise")->currentText(), u"0.5"_s);
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty());
}
