// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/janela_principal.h"

#include <QTest>

using namespace termiva;
using namespace termiva::teste;

namespace {
// Compared whole with the status bar text, so the missing space after the full stop is part of
// what is expected.
const QString kModificado = QStringLiteral("Dados modificados.Recalcule o consumo !");
const QString kCalculado = QStringLiteral("Consumo calculado com sucesso !");

// What the state table looks at after each event.
struct Estado {
    // Rows are filled by position, and swapped booleans would still compile, so keep this order.
    // `comandos` is the one expected state shared by the save, print and export actions; `fechar`
    // covers only the menu's Fechar1.
    bool calculado, modificado, documentoAberto, comandos, fechar;
    QString status;
    QString titulo = QStringLiteral("Termiva-NEV 1.0");
};

void Conferir(JanelaPrincipal &t, const Estado &e)
{
    TfrmPrincipal &w = t.janela();
    EXPECT_EQ(w.Calculado(), e.calculado);
    EXPECT_EQ(w.Modificado(), e.modificado);
    EXPECT_EQ(w.DocumentoAberto(), e.documentoAberto);
    for (const char *nome : {"Salvar1", "SalvarComo1", "Imprimir1", "tlbSalvar", "tlbImprimir",
                             "ExportarPdf1", "ExportarRelatorioCompleto1"})
        EXPECT_EQ(t.acao(nome)->isEnabled(), e.comandos) << nome;
    EXPECT_EQ(t.acao("Fechar1")->isEnabled(), e.fechar);
    // The toolbar's button stays enabled even where `fechar` is false, which is how it can be
    // triggered while the menu item is off.
    EXPECT_TRUE(t.acao("tlbFechar")->isEnabled());
    EXPECT_EQ(w.textoStatus(), e.status);
    EXPECT_EQ(w.windowTitle(), e.titulo);
}

void ConferirCamposVazios(JanelaPrincipal &t)
{
    for (const char *nome :
         {"edtComprimento", "edtLargura", "edtPeDireito", "edtNumPavimentos", "edtPessoasPavimento",
          "edtPotInstaladaIlumin", "edtPotInstaladaEquip", "edtValorFatorSolarDosVidros",
          "edtAreaDeVidroFachada", "edtTransmitancia", "edtAbsortividade"})
        EXPECT_TRUE(t.texto(nome).isEmpty()) << nome;
    EXPECT_EQ(t.resultados(), QStringList(6, QString()));
    for (const char *nome : {"cmbTipoDeVidro", "cmbFatorProtecaoBrise", "cmbTipoDeCobertura",
                             "cmbCorDaCobertura", "cmbHorasOcupDia"}) {
        // Entry 0 is a real choice, so an emptied list must be at -1. The text is checked too
        // because the brise list accepts typing and could keep text with no entry selected.
        EXPECT_EQ(t.lista(nome)->currentIndex(), -1) << nome;
        EXPECT_TRUE(t.lista(nome)->currentText().isEmpty()) << nome;
    }
}
} // namespace

// One window goes through the whole sequence, each step starting from the state the previous one
// left, so steps cannot be reordered or removed alone.
TEST(Estado, CriadaNovoCalculoAlteracaoLimparEFechar)
{
    JanelaPrincipal t;
    Conferir(t, {false, false, false, false, false, {}});

    // Typing with nothing calculated changes no state.
    t.digitar("edtLargura", QStringLiteral("5"));
    Conferir(t, {false, false, false, false, false, {}});

    t.acao("Novo1")->trigger();
    Conferir(t, {false, false, true, false, true, {}});
    ConferirCamposVazios(t);

    t.preencherExemplo();
    t.calcular();
    Conferir(t, {true, false, true, true, true, kCalculado});

    // One typed character withdraws the results and keeps the other inputs.
    QTest::keyClicks(t.caixa("edtLargura"), QStringLiteral("1"));
    // `Calculado` stays true although the results are gone; the disabled commands and the status
    // are what tell this state from a fresh calculation.
    Conferir(t, {true, true, true, false, true, kModificado});
    EXPECT_EQ(t.resultados(), QStringList(6, QString()));
    EXPECT_EQ(t.texto("edtComprimento"), QStringLiteral("20"));
    // Undoing the typing does not bring the results back.
    QTest::keyClick(t.caixa("edtLargura"), Qt::Key_Backspace);
    EXPECT_EQ(t.resultados(), QStringList(6, QString()));

    t.calcular();
    // Recalculating brings back the commands and the status but does not reset `Modificado`.
    Conferir(t, {true, true, true, true, true, kCalculado});

    t.botao("btnLimparAnalise")->click();
    // Limpar turns Fechar1 off while the document still counts as open, so `fechar` does not
    // simply follow `documentoAberto`.
    Conferir(t, {false, true, true, false, false, {}});
    ConferirCamposVazios(t);

    // Limpar left Fechar1 disabled, and a disabled action ignores trigger(); Novo enables it again
    // first.
    t.acao("Novo1")->trigger();
    t.acao("Fechar1")->trigger();
    Conferir(t, {false, true, false, false, false, {}});
}

TEST(Estado, CadaEntradaContaComoAlteracao)
{
    // A row with `texto` is typed and its `posicao` of -1 is unused; a row with a null `texto`
    // selects entry `posicao`. The brise list has one row of each kind.
    struct Acao {
        const char *controle;
        int posicao;
        const char16_t *texto;
    };
    const Acao acoes[] = {
        {"edtComprimento", -1, u"3"},          {"edtNumPavimentos", -1, u"4"},
        {"edtPotInstaladaEquip", -1, u"1"},    {"edtValorFatorSolarDosVidros", -1, u"5"},
        {"edtAreaDeVidroFachada", -1, u"2"},   {"edtTransmitancia", -1, u"1"},
        {"edtAbsortividade", -1, u"6"},        {"cmbFatorProtecaoBrise", -1, u"1"},
        {"cmbFatorProtecaoBrise", 3, nullptr}, {"cmbHorasOcupDia", 2, nullptr},
        {"cmbTipoDeVidro", 4, nullptr},        {"cmbTipoDeCobertura", 0, nullptr},
        {"cmbCorDaCobertura", 7, nullptr},
    };
    for (const Acao &a : acoes) {
        SCOPED_TRACE(a.controle);
        // A new window for each row: `Modificado` survives a recalculation, so a shared one would
        // pass after the first change.
        JanelaPrincipal t;
        t.preencherExemplo();
        t.calcular();
        if (a.texto)
            t.digitar(a.controle, QString::fromUtf16(a.texto));
        else
            t.escolher(a.controle, a.posicao);
        EXPECT_TRUE(t.janela().Modificado());
        EXPECT_EQ(t.resultados(), QStringList(6, QString()));
        EXPECT_EQ(t.janela().textoStatus(), kModificado);
    }
}

TEST(Estado, FecharDaBarraComOItemDesativadoSoLimpaOsCampos)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.calcular();
    // The example was filled in without Novo, so no document is open and the menu item is off even
    // with results on screen.
    ASSERT_FALSE(t.acao("Fechar1")->isEnabled());
    t.acao("tlbFechar")->trigger();
    ConferirCamposVazios(t);
    // The emptying itself is an input change; Fechar does not run.
    Conferir(t, {true, true, false, false, false, kModificado});

    // With nothing calculated, the same emptying leaves the flags and the status alone.
    JanelaPrincipal u;
    u.digitar("edtLargura", QStringLiteral("7"));
    u.acao("tlbFechar")->trigger();
    EXPECT_TRUE(u.texto("edtLargura").isEmpty());
    Conferir(u, {false, false, false, false, false, {}});
}

TEST(Estado, NovoDaBarraIgualAoMenu)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.calcular();
    t.acao("tlbNovo")->trigger();
    ConferirCamposVazios(t);
    // `Modificado` turns true with nothing typed after the calculation: Novo empties the fields
    // while results exist. In the first test Novo came before any calculation and left it false.
    Conferir(t, {false, true, true, false, true, {}});
    EXPECT_TRUE(t.plataforma.mensagens.perguntas.isEmpty());
}

TEST(Estado, LimparNaoMudaOEstadoDasCaixasDePropriedade)
{
    JanelaPrincipal t;
    t.escolher("cmbTipoDeVidro", 3);
    t.escolher("cmbTipoDeCobertura", 0);
    t.botao("btnLimparAnalise")->click();
    // Entry 3 locked the glazing box and entry 0 left the roof box free; emptying the lists to -1
    // must not alter either.
    EXPECT_TRUE(t.caixa("edtValorFatorSolarDosVidros")->isReadOnly());
    EXPECT_FALSE(t.caixa("edtTransmitancia")->isReadOnly());
    // With the hours list emptied, the last check is the hours selection.
    t.preencherExemplo();
    t.lista("cmbHorasOcupDia")->setCurrentIndex(-1);
    t.calcular();
    // value(0) gives an empty string when no message was shown, so that case fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(t.plataforma.mensagens.informadas.value(0),
              QStringLiteral("Defina o valor das horas de ocupação"));
}
