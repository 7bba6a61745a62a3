// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/janela_principal.h"

#include <QTest>

using namespace termiva;
using namespace termiva::teste;

namespace {
// The list is taken by value, so the replacement changes a copy and leaves the caller's list
// alone. It is sound only for numbers with a decimal comma and no thousands separator; with ',' as
// separator the texts come back unchanged.
QStringList ComSeparador(QStringList textos, QChar separador)
{
    return textos.replaceInStrings(QStringLiteral(","), QString(separador));
}
} // namespace

TEST(Calculo, ExemploNasQuatroOpcoesDeHorasComVirgulaEPonto)
{
    struct Caso {
        // A position in the list of hours, not a number of hours. Position 1 gives the 188,35 that
        // the other tests expect from the example.
        int horas;
        QStringList consumo;
    };
    // Annual, summer and winter consumption are each rounded on their own, so the shown parts need
    // not add up: 99,82 + 88,52 is 188,34 while the year shows 188,35. Take new expected values
    // from the calculation, not from a sum.
    const Caso casos[] = {
        {0, {QStringLiteral("135,61"), QStringLiteral("71,87"), QStringLiteral("63,74")}},
        {1, {QStringLiteral("188,35"), QStringLiteral("99,82"), QStringLiteral("88,52")}},
        {2, {QStringLiteral("220,37"), QStringLiteral("116,79"), QStringLiteral("103,57")}},
        {3, {QStringLiteral("414,36"), QStringLiteral("219,61"), QStringLiteral("194,75")}},
    };
    for (QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(1, char(separador.unicode())) + " horas #" +
                         std::to_string(c.horas));
            // Every combination gets a new window, because the separator is given at construction
            // and no result of an earlier row may remain on screen.
            JanelaPrincipal t(separador);
            t.preencherExemplo();
            t.escolher("cmbHorasOcupDia", c.horas);
            t.calcular();
            EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
                << t.plataforma.mensagens.informadas.join(u'|').toStdString();
            // The three areas are the same in every row, since the hours of occupation affect
            // consumption alone. The separator is replaced in areas and consumption alike.
            EXPECT_EQ(t.resultados(),
                      ComSeparador(QStringList{QStringLiteral("200,00"), QStringLiteral("360,00"),
                                               QStringLiteral("400,00")} +
                                       c.consumo,
                                   separador));
            EXPECT_EQ(t.janela().textoStatus(), QStringLiteral("Consumo calculado com sucesso !"));
            EXPECT_TRUE(t.janela().Calculado());
        }
    }
}

TEST(Calculo, FatorSolarDe36)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.digitar("edtValorFatorSolarDosVidros", QStringLiteral("36"));
    t.calcular();
    // mid(3) skips the three areas, which do not depend on the glass. Lowering the solar factor
    // from 87 to 36 takes the annual consumption from 188,35 to 171,57.
    EXPECT_EQ(t.resultados().mid(3), (QStringList{QStringLiteral("171,57"), QStringLiteral("90,93"),
                                                  QStringLiteral("80,64")}));
}

TEST(Calculo, EnterNumaCaixaCalcula)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    QTest::keyClick(t.caixa("edtLargura"), Qt::Key_Return);
    EXPECT_EQ(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
    t.digitar("edtLargura", QStringLiteral("20"));
    // In an editable list the keys go to its inner line edit, so the key is sent there. This is
    // the keypad Enter; the box above was tried with the main Return key.
    QTest::keyClick(t.lista("cmbFatorProtecaoBrise")->lineEdit(), Qt::Key_Enter);
    // The new width makes this area 20 x 20 = 400 instead of 200, which proves that the second key
    // calculated again.
    EXPECT_EQ(t.texto("edtAreaDaCobertura"), QStringLiteral("400,00"));
}

// Each row breaks one input of the worked example and names the message and
// the control that must get the focus.
TEST(Calculo, CadeiaDeValidacaoNaJanela)
{
    struct Caso {
        const char *controle;
        const char16_t *texto; // typed, or nullptr to remove the list's selection
        const char16_t *mensagem;
        const char *foco;
    };
    // The rows stay close to the limits: 200,01 is just above 200 and 19,9999 just below 20, so a
    // value rounded before the check would slip through. "12.5" is invalid because this window
    // uses the comma, and blanks count as an empty box.
    const Caso casos[] = {
        {"edtComprimento", u"", u"Defina o valor do Comprimento", "edtComprimento"},
        {"edtComprimento", u"   ", u"Defina o valor do Comprimento", "edtComprimento"},
        {"edtComprimento", u"abc", u"Valor inválido para o Comprimento", "edtComprimento"},
        {"edtComprimento", u"12.5", u"Valor inválido para o Comprimento", "edtComprimento"},
        {"edtComprimento", u"0,5", u"Valor fora do intervalo\r1 a 200", "edtComprimento"},
        {"edtComprimento", u"200,01", u"Valor fora do intervalo\r1 a 200", "edtComprimento"},
        {"edtLargura", u"201", u"Valor fora do intervalo\r1 a 200", "edtLargura"},
        {"edtPeDireito", u"10,0001", u"Valor fora do intervalo\r1 a 10", "edtPeDireito"},
        {"edtNumPavimentos", u"0", u"Valor fora do intervalo\r1 a 50", "edtNumPavimentos"},
        {"edtPessoasPavimento", u"x", u"Valor inválido para o Número de Pessoas por pavimento",
         "edtPessoasPavimento"},
        {"edtPotInstaladaIlumin", u"", u"Defina o valor da Potência instalada em iluminação",
         "edtPotInstaladaIlumin"},
        {"edtPotInstaladaEquip", u"51", u"Valor fora do intervalo\r0 a 50", "edtPotInstaladaEquip"},
        {"cmbTipoDeVidro", nullptr, u"Defina o tipo de vidro", "cmbTipoDeVidro"},
        {"edtValorFatorSolarDosVidros", u"9,99", u"Valor fora do intervalo\r10 a 100",
         "edtValorFatorSolarDosVidros"},
        {"edtAreaDeVidroFachada", u"100,1", u"Valor fora do intervalo\r0 a 100",
         "edtAreaDeVidroFachada"},
        {"cmbFatorProtecaoBrise", u"1,5", u"Valor fora do intervalo\r0 a 1",
         "cmbFatorProtecaoBrise"},
        {"cmbFatorProtecaoBrise", u"", u"Defina o valor do Fator de projeção dos brises",
         "cmbFatorProtecaoBrise"},
        {"cmbTipoDeCobertura", nullptr, u"Defina o tipo de cobertura", "cmbTipoDeCobertura"},
        {"edtTransmitancia", u"", u"Defina o valor da Transmitância", "edtTransmitancia"},
        {"edtTransmitancia", u"6,01", u"Valor fora do intervalo\r0,10 a 6,00", "edtTransmitancia"},
        {"cmbCorDaCobertura", nullptr, u"Defina a cor da cobertura", "cmbCorDaCobertura"},
        {"edtAbsortividade", u"19,9999", u"Valor fora do intervalo\r20 a 100", "edtAbsortividade"},
        {"cmbHorasOcupDia", nullptr, u"Defina o valor das horas de ocupação", "cmbHorasOcupDia"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " '" +
                     (c.texto ? QString::fromUtf16(c.texto).toStdString() : "-") + "'");
        JanelaPrincipal t;
        t.janela().show();
        // The focus can be checked only in an active window. Without this wait focusWidget() could
        // be null, whatever the validation did.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.janela()));
        t.preencherExemplo();
        // A valid calculation comes first, so there are results on screen before the input is
        // broken.
        t.calcular();
        const QStringList antes = t.resultados();
        EXPECT_EQ(antes[3], QStringLiteral("188,35"));
        if (c.texto)
            t.digitar(c.controle, QString::fromUtf16(c.texto));
        else
            t.lista(c.controle)->setCurrentIndex(-1);
        // Editing an input can already change the result boxes, so the comparison starts from
        // their state after the edit. Comparing with the earlier results would blame the failed
        // calculation for what the edit did.
        const QStringList depoisDaEdicao = t.resultados();
        t.plataforma.mensagens.informadas.clear();
        t.calcular();
        EXPECT_EQ(t.plataforma.mensagens.informadas, QStringList{QString::fromUtf16(c.mensagem)});
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        // When an editable list has the focus, the focused widget is its inner line edit. Going up
        // to the parent gives the list, whose name is the one in the table.
        if (qobject_cast<QComboBox *>(foco->parentWidget()))
            foco = foco->parentWidget();
        EXPECT_EQ(foco->objectName(), QLatin1String(c.foco));
        // A failed check leaves the result boxes as they were.
        EXPECT_EQ(t.resultados(), depoisDaEdicao);
    }
}

TEST(Calculo, FalhaDeixaResultadosAnterioresNaTela)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.calcular();
    // Code selecting nothing is no input change, so the results stay on screen.
    t.lista("cmbHorasOcupDia")->setCurrentIndex(-1);
    t.calcular();
    EXPECT_EQ(t.plataforma.mensagens.informadas,
              QStringList{QStringLiteral("Defina o valor das horas de ocupação")});
    EXPECT_EQ(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
    // The status keeps its success text too: the failed attempt changes neither the results nor
    // the line that describes them.
    EXPECT_EQ(t.janela().textoStatus(), QStringLiteral("Consumo calculado com sucesso !"));
}

TEST(Calculo, EspacosEntreDigitosEArredondamento)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.digitar("edtComprimento", QStringLiteral("2 0"));
    // The extra 0,00004 is accepted as input but too small to change the second decimal of the
    // result, so the example's 188,35 must still appear.
    t.digitar("edtAreaDeVidroFachada", QStringLiteral("40,00004"));
    t.calcular();
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    EXPECT_EQ(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
}

TEST(Calculo, CatalogoSemNumeroVaiParaORelatorioDeErroGeral)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.calcular();
    // The reference results are taken with this catalogue entry, not with the example's own roof,
    // so that the last comparison uses the same inputs.
    t.escolher("cmbTipoDeCobertura", 3);
    t.calcular();
    const QStringList antes = t.resultados();
    // A catalogue box that lost its number (only code can do that) is not a user error.
    t.caixa("edtTransmitancia")->setText(QStringLiteral("?"));
    // Replacing the number already alters the result boxes. The state kept here shows that the
    // failed calculation then adds no change of its own.
    const QStringList invalidados = t.resultados();
    t.plataforma.mensagens.informadas.clear();
    t.calcular();
    EXPECT_EQ(t.plataforma.mensagens.informadas,
              QStringList{QStringLiteral("'?' não é um valor numérico válido.")});
    EXPECT_EQ(t.resultados(), invalidados);
    EXPECT_NE(antes, invalidados);
    // The program goes on: a valid box calculates again.
    t.escolher("cmbTipoDeCobertura", 3);
    t.calcular();
    EXPECT_EQ(t.resultados(), antes);
}
