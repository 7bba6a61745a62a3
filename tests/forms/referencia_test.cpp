// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/comum.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"
#include "support/dialogos_teste.h"
#include "support/janela_principal.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace termiva;
using namespace termiva::teste;

// Readable addresses in assertion messages.
static void PrintTo(const QUrl &endereco, std::ostream *saida)
{
    *saida << endereco.toString().toStdString();
}

namespace {

// Pages are told apart by object name, not index, so a failure message names the page that was
// showing. currentWidget() is null for a stack without pages, so the stack must hold at least one.
QString PaginaAtual(const QWidget &janela, const char *pilha)
{
    return Controle<QStackedWidget>(janela, pilha)->currentWidget()->objectName();
}

// A user's pick in one of the dialogs' lists.
void EscolherNoDialogo(QWidget &janela, const char *lista, int posicao)
{
    // Qt emits activated only for user interaction, so setCurrentIndex alone would not imitate a
    // pick, and the signal is emitted by hand. The index is set first, so that a slot reading
    // currentIndex() sees the new position. The signal goes out even when the position does not
    // change, as when a user picks the same entry again.
    QComboBox *l = Controle<QComboBox>(janela, lista);
    l->setCurrentIndex(posicao);
    Q_EMIT l->activated(posicao);
}

// Turns a value written with a comma into the form expected under the given separator: "0,4" with
// '.' becomes "0.4", and with ',' it comes back unchanged. Every comma is replaced, so pass single
// numbers only, and in plain ASCII because the text is read as Latin-1.
QString ComSeparador(const char *texto, QChar separador)
{
    return QString::fromLatin1(texto).replace(QLatin1Char(','), separador);
}

// Compared character by character, so the missing space after the full stop and the space before
// the exclamation mark are part of the expected text.
const QString kStatusModificado = QStringLiteral("Dados modificados.Recalcule o consumo !");

// Ways of leaving a dialog without applying its choice.
enum class Saida { OkSemEscolha, Esc, CaixaFechar };

} // namespace

TEST(DialogosDeReferencia, TituloTamanhoEControlesNomeados)
{
    JanelaPrincipal t;
    // One row per dialog: its caption, its exact size in pixels and a sample of child names. For
    // the picture stacks the sample takes the empty page plus the first and last pages with their
    // images.
    struct Caso {
        QDialog *dialogo;
        const char *titulo;
        QSize area;
        std::vector<const char *> nomes;
    } casos[] = {
        {t.janelas.frmTipoDeCobertura,
         "Descrição das Coberturas",
         {582, 217},
         {"grbCobertura", "cmbDescricaoCoberturas", "pnlCobertura", "ntbImagemsCobertura",
          "memTipoDeCobertura", "bvlCobertura", "butFecha", "nulo", "img1", "img12", "imgCob1",
          "imgCob12"}},
        {t.janelas.frmFatoresDeProtecaoBrise,
         "Fatores de projeção",
         {266, 323},
         {"grbRelacaoFatorProtecao", "cmbRelacaoFatorProtecao", "pnlFatorProtecaoBrise",
          "ntbImagemFProtBrise", "butFechaFProtBrise", "pgfpVazio", "pgfp0", "pgfp10", "imgFP0",
          "imgFP10"}},
        {t.janelas.frmSobre,
         "Sobre o programa",
         {342, 287},
         {"Bevel1", "Image1", "lblNomeAplicativo", "Label2", "Label3", "Label4", "Label5", "Label6",
          "Label7", "Label8", "Label9", "lblLicenca", "lblSiteQuivra", "lblMailProgramador",
          "Button1"}},
    };
    for (const Caso &c : casos) {
        // The captions hold accented letters in narrow literals, so they are decoded as UTF-8
        // before comparing.
        EXPECT_EQ(c.dialogo->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(c.dialogo->size(), c.area) << c.titulo;
        EXPECT_FALSE(c.dialogo->isSizeGripEnabled());
        for (const char *nome : c.nomes)
            EXPECT_NE(c.dialogo->findChild<QWidget *>(QLatin1String(nome)), nullptr) << nome;
    }
    // Every picture page holds its drawing, drawn when the page first shows.
    for (const char *imagem : {"imgCob1", "imgCob7", "imgCob12", "imgFP0", "imgFP06", "imgFP10"}) {
        // The fourth character picks the dialog: "imgCob1" has 'C' there and belongs to the roof
        // dialog, while "imgFP0" has 'F' and belongs to the projection one.
        QWidget *dono = imagem[3] == 'C'
                            ? static_cast<QWidget *>(t.janelas.frmTipoDeCobertura)
                            : static_cast<QWidget *>(t.janelas.frmFatoresDeProtecaoBrise);
        auto *rotulo = Controle<QLabel>(*dono, imagem);
        // Has to come before the page is shown, because it proves that the picture is not loaded
        // when the dialog is built. Each name in the list sits on a different page, so an earlier
        // round has not filled this one.
        EXPECT_TRUE(rotulo->pixmap().isNull()) << imagem;
        // Climbs from label to page to stack. A container added between any two of them makes the
        // cast give null, and the assertion then stops the test before pilha is used.
        auto *pilha = qobject_cast<QStackedWidget *>(rotulo->parentWidget()->parentWidget());
        ASSERT_NE(pilha, nullptr) << imagem;
        // The dialog is shown before the page is switched, since a page inside a hidden window
        // does not become visible and would get no show event. The pixmap is then expected at
        // once, without running the event loop.
        dono->show();
        pilha->setCurrentWidget(rotulo->parentWidget());
        EXPECT_FALSE(rotulo->pixmap().isNull()) << imagem;
        dono->hide();
    }
}

// ---- roof descriptions ----

TEST(TipoDeCobertura, CadaEscolhaMostraSuaPaginaESuaDescricao)
{
    // Expected catalogue in list order. Lines are separated by "\r\n" and numbers use a decimal
    // comma, and the loop below compares the stored text with these strings exactly.
    const QString esperadas[] = {
        QStringLiteral("Cobertura de telha de barro sem forro.\r\nEspessura da telha: 1,0 "
                       "cm\r\nTransmitância: 4,55 W/m²K"),
        QStringLiteral("Cobertura de telha de fibro-cimento sem forro.\r\nEspessura da telha: 0,7 "
                       "cm\r\nTransmitância: 4,60 W/m²K"),
        QStringLiteral("Cobertura de telha de barro com forro de madeira.\r\nEspessura da telha: "
                       "1,0 cm\r\nEspessura da madeira: 1,0 cm\r\nTransmitância: 2,00 W/m²K"),
        QStringLiteral(
            "Cobertura de telha de fibro-cimento com forro de madeira.\r\nEspessura da telha: 0,7 "
            "cm\r\nEspessura da madeira: 1,0 cm\r\nTransmitância: 2,00 W/m²K"),
        QStringLiteral("Cobertura de telha de barro com forro de laje mista.\r\nEspessura da "
                       "telha: 1,0 cm\r\nEspessura da laje: 12,0 cm\r\nTransmitância: 1,92 W/m²K"),
        QStringLiteral(
            "Cobertura de telha de fibro-cimento com forro de laje mista.\r\nEspessura da telha: "
            "0,7 cm\r\nEspessura da laje: 12,0 cm\r\nTransmitância: 1,93 W/m²K"),
        QStringLiteral("Cobertura de telha de barro, lâmina de alumínio polido e forro de "
                       "madeira.\r\nEspessura da telha: 1,0 cm\r\nEspessura da madeira: 1,0 "
                       "cm\r\nTransmitância: 1,11 W/m²K"),
        QStringLiteral("Cobertura de telha de fibro-cimento, lâmina de alumínio polido e forro de "
                       "madeira.\r\nEspessura da telha: 0,7 cm\r\nEspessura da madeira: 1,0 "
                       "cm\r\nTransmitância: 1,16 W/m²K"),
        QStringLiteral("Cobertura de telha de barro, lâmina de alumínio polido e forro de laje "
                       "mista.\r\nEspessura da telha: 1,0 cm\r\nEspessura da laje: 12,0 "
                       "cm\r\nTransmitância: 1,09 W/m²K"),
        QStringLiteral("Cobertura de telha de fibro-cimento, lâmina de alumínio polido e forro de "
                       "laje mista.\r\nEspessura da telha: 1,0 cm\r\nEspessura da laje: 12,0 "
                       "cm\r\nTransmitância: 1,09 W/m²K"),
        QStringLiteral("Cobertura de telha de barro com 2,5 cm de lã de vidro sobre o forro de "
                       "madeira.\r\nEspessura da telha: 1,0 cm\r\nEspessura da madeira: 1,0 "
                       "cm\r\nTransmitância: 0,95 W/m²K"),
        QStringLiteral("Cobertura de telha de barro com 5,0 cm de lã de vidro sobre o forro de "
                       "madeira.\r\nEspessura da telha: 1,0 cm\r\nEspessura da madeira: 1,0 "
                       "cm\r\nTransmitância: 0,62 W/m²K"),
    };
    // An assertion and not an expectation, because the loop indexes the catalogue and the array
    // above up to 11 and must not run on a shorter list.
    ASSERT_EQ(DescricoesCoberturas().size(), 12);

    JanelaPrincipal t;
    TfrmTipoDeCobertura &d = *t.janelas.frmTipoDeCobertura;
    QComboBox *lista = Controle<QComboBox>(d, "cmbDescricaoCoberturas");
    auto *descricao = Controle<QPlainTextEdit>(d, "memTipoDeCobertura");
    EXPECT_FALSE(lista->isEditable());
    // Read-only: typing must not change the catalogue's text.
    EXPECT_TRUE(descricao->isReadOnly());
    // QPalette::Base is the background of text entry widgets. The box has to stay white although
    // it is read-only.
    EXPECT_EQ(descricao->palette().color(QPalette::Base), QColor(Qt::white));
    // Nothing picked yet: the empty page and an empty box.
    EXPECT_EQ(lista->currentIndex(), -1);
    EXPECT_EQ(PaginaAtual(d, "ntbImagemsCobertura"), QStringLiteral("nulo"));
    EXPECT_TRUE(descricao->toPlainText().isEmpty());

    ASSERT_EQ(lista->count(), 12);
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(DescricoesCoberturas()[k], esperadas[k]);
        // Position k of this list is position k + 1 of the main window's.
        EXPECT_EQ(lista->itemText(k), t.lista("cmbTipoDeCobertura")->itemText(k + 1));
        // Puts foreign text in the box before each pick, so the check below passes only if the
        // pick itself rewrites the description. Read-only blocks the user's typing but not
        // setPlainText.
        descricao->setPlainText(QStringLiteral("digitado pelo usuário"));
        EscolherNoDialogo(d, "cmbDescricaoCoberturas", k);
        // Page names count from 1: position 0 shows "img1" and position 11 shows "img12".
        EXPECT_EQ(PaginaAtual(d, "ntbImagemsCobertura"), QStringLiteral("img%1").arg(k + 1));
        // Each "\r\n" is one line break, never an extra empty line.
        EXPECT_EQ(descricao->toPlainText(),
                  QString(esperadas[k]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // A text with n breaks must give n + 1 blocks. The first description has two breaks and so
        // three blocks; the third has three breaks and four blocks.
        EXPECT_EQ(descricao->document()->blockCount(),
                  esperadas[k].count(QStringLiteral("\r\n")) + 1);
    }
}

// Applies the same roof twice, first with Enter in a dialog shown directly, then through the main
// window's button. Each time the main list, the transmittance, the results and the status line
// must end up as after a change of input.
TEST(TipoDeCobertura, OkAplicaAEscolhaComoSeFeitaNaJanelaPrincipal)
{
    JanelaPrincipal t;
    TfrmTipoDeCobertura &d = *t.janelas.frmTipoDeCobertura;
    t.preencherExemplo(); // user-defined roof, typed transmittance 2
    t.calcular();
    // These two are preconditions: without a finished calculation and filled results, finding the
    // results empty later would prove nothing.
    ASSERT_TRUE(t.janela().Calculado());
    ASSERT_FALSE(t.resultados().first().isEmpty());

    // Enter presses OK, the default button.
    d.show();
    // Position 4 is the clay tile roof with a mixed slab. The main list has one more entry in
    // front, so it must land on index 5, and the transmittance box must take 1,92 from the fifth
    // description.
    EscolherNoDialogo(d, "cmbDescricaoCoberturas", 4);
    QTest::keyClick(Controle<QComboBox>(d, "cmbDescricaoCoberturas"), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(t.lista("cmbTipoDeCobertura")->currentIndex(), 5);
    EXPECT_EQ(t.texto("cmbTipoDeCobertura"),
              QStringLiteral("Telha de barro com forro de laje mista"));
    EXPECT_EQ(t.lista("cmbTipoDeCobertura")->toolTip(), t.texto("cmbTipoDeCobertura"));
    EXPECT_EQ(t.texto("edtTransmitancia"), QStringLiteral("1,92"));
    EXPECT_TRUE(EstaEmEstadoCatalogo(*t.caixa("edtTransmitancia")));
    // Six empty strings: the result fields are still there but blanked, so the comparison covers
    // both their number and their content.
    EXPECT_EQ(t.resultados(), QStringList(6, QString()));
    EXPECT_EQ(t.janela().textoStatus(), kStatusModificado);

    // The same build-up again, now through the main window's button: the handler runs again.
    t.calcular();
    // Shows that the recalculation filled the results again, so the blanks expected at the end can
    // only come from the second OK. The roof is already at index 5 by then, which means the
    // clearing must not depend on the index changing.
    ASSERT_FALSE(t.resultados().first().isEmpty());
    // Queued before the click because the checks must run while the dialog is open, inside the
    // call that opens it. The zero timer fires once events are processed there.
    QTimer::singleShot(0, &d, [&d] {
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(),
                  d.findChild<QWidget *>(QStringLiteral("cmbDescricaoCoberturas")));
        // The dialog object is reused, so it reopens on the page of the earlier pick, position 4,
        // without a new choice.
        EXPECT_EQ(PaginaAtual(d, "ntbImagemsCobertura"), QStringLiteral("img5"));
        // If OK failed to close the dialog, the close() after it would, so that the test reports a
        // failure and does not hang with the dialog open.
        Controle<QPushButton>(d, "butFecha")->click();
        if (d.isVisible())
            d.close();
    });
    t.janela().findChild<QToolButton *>(QStringLiteral("spdDetaheCobertura"))->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(t.lista("cmbTipoDeCobertura")->currentIndex(), 5);
    EXPECT_EQ(t.resultados(), QStringList(6, QString()));
    EXPECT_EQ(t.janela().textoStatus(), kStatusModificado);
}

TEST(TipoDeCobertura, SairSemOkNaoAplicaNadaEGuardaAEscolha)
{
    // Each way out gets a new main window, so a pick kept by one dialog cannot leak into the next
    // round. The trace prints the enum value: 0 for OK without a choice, 1 for Esc, 2 for the
    // close box.
    for (Saida saida : {Saida::OkSemEscolha, Saida::Esc, Saida::CaixaFechar}) {
        SCOPED_TRACE(int(saida));
        JanelaPrincipal t;
        TfrmTipoDeCobertura &d = *t.janelas.frmTipoDeCobertura;
        t.preencherExemplo();
        t.calcular();
        // Snapshot of the calculated values; leaving without applying must keep them as they are,
        // not merely non-empty.
        const QStringList resultados = t.resultados();

        d.show();
        // With no pick the dialog's list stays at -1, and OK must then close without touching the
        // main window. The other two routes do pick a roof, so there is a pending choice that must
        // be dropped.
        if (saida != Saida::OkSemEscolha)
            EscolherNoDialogo(d, "cmbDescricaoCoberturas", 10);
        switch (saida) {
        case Saida::OkSemEscolha: Controle<QPushButton>(d, "butFecha")->click(); break;
        case Saida::Esc:
            QTest::keyClick(Controle<QComboBox>(d, "cmbDescricaoCoberturas"), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            // From the description box too.
            d.show();
            // The text box handles key presses of its own, so Esc is tried there separately. The
            // dialog has to be shown again first, as the earlier Esc closed it.
            QTest::keyClick(Controle<QPlainTextEdit>(d, "memTipoDeCobertura"), Qt::Key_Escape);
            break;
        case Saida::CaixaFechar: d.close(); break;
        }
        EXPECT_FALSE(d.isVisible());
        // Index 0 is the user-defined roof set by the example, and "2" is its typed transmittance;
        // both must survive the dropped choice.
        EXPECT_EQ(t.lista("cmbTipoDeCobertura")->currentIndex(), 0);
        EXPECT_EQ(t.texto("edtTransmitancia"), QStringLiteral("2"));
        EXPECT_EQ(t.resultados(), resultados);
        EXPECT_EQ(t.janela().textoStatus(), QStringLiteral("Consumo calculado com sucesso !"));

        // Showing again keeps whatever was last picked.
        d.show();
        const bool escolheu = saida != Saida::OkSemEscolha;
        // Position 10 was picked but not applied, and the dialog must still show it, with page
        // "img11" and its description. Without a pick it stays at -1 on the empty page.
        EXPECT_EQ(Controle<QComboBox>(d, "cmbDescricaoCoberturas")->currentIndex(),
                  escolheu ? 10 : -1);
        EXPECT_EQ(PaginaAtual(d, "ntbImagemsCobertura"),
                  escolheu ? QStringLiteral("img11") : QStringLiteral("nulo"));
        EXPECT_EQ(Controle<QPlainTextEdit>(d, "memTipoDeCobertura")->toPlainText().isEmpty(),
                  !escolheu);
        d.close();
    }
}

// ---- projection factors ----

TEST(FatoresDeProjecao, ListaComOSeparadorDoSistemaEUmaPaginaPorValor)
{
    const char *valores[] = {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"};
    const char *paginas[] = {"pgfp0", "pgfp02", "pgfp04", "pgfp06", "pgfp08", "pgfp10"};
    // The separator is handed to the main window's constructor, so both number formats are tested
    // whatever the machine's own locale is.
    for (QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(separador).toStdString());
        JanelaPrincipal t(separador);
        TfrmFatoresDeProtecaoBrise &d = *t.janelas.frmFatoresDeProtecaoBrise;
        QComboBox *lista = Controle<QComboBox>(d, "cmbRelacaoFatorProtecao");
        QComboBox *principal = t.lista("cmbFatorProtecaoBrise");
        EXPECT_FALSE(lista->isEditable());
        EXPECT_EQ(lista->currentIndex(), -1);
        EXPECT_EQ(PaginaAtual(d, "ntbImagemFProtBrise"), QStringLiteral("pgfpVazio"));
        ASSERT_EQ(lista->count(), 6);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(lista->itemText(k), ComSeparador(valores[k], separador));
            // Here the two lists match position by position, unlike the roof lists, which are
            // shifted by one.
            EXPECT_EQ(lista->itemText(k), principal->itemText(k));
            EscolherNoDialogo(d, "cmbRelacaoFatorProtecao", k);
            // Page names drop the separator, so "0,2" leads to "pgfp02" and "1,0" to "pgfp10"
            // under either format.
            EXPECT_EQ(PaginaAtual(d, "ntbImagemFProtBrise"), QLatin1String(paginas[k]));
        }
    }
}

TEST(FatoresDeProjecao, OkPoeOValorNaCaixaERetiraOsResultados)
{
    for (QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(separador).toStdString());
        JanelaPrincipal t(separador);
        TfrmFatoresDeProtecaoBrise &d = *t.janelas.frmFatoresDeProtecaoBrise;
        QComboBox *principal = t.lista("cmbFatorProtecaoBrise");
        t.preencherExemplo(); // types 0,4 into the box
        t.calcular();
        EXPECT_FALSE(t.resultados().first().isEmpty());

        // The value the box already holds still counts as an input change.
        d.show();
        // Position 2 is 0,4, the value the example already typed. The box text therefore stays the
        // same, yet the results must be blanked and the status must change.
        EscolherNoDialogo(d, "cmbRelacaoFatorProtecao", 2);
        QTest::keyClick(Controle<QComboBox>(d, "cmbRelacaoFatorProtecao"), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(principal->currentIndex(), 2);
        EXPECT_EQ(principal->currentText(), ComSeparador("0,4", separador));
        EXPECT_EQ(t.resultados(), QStringList(6, QString()));
        EXPECT_EQ(t.janela().textoStatus(), kStatusModificado);

        // A typed value is replaced even when the list already sits on the chosen position.
        t.escolher("cmbFatorProtecaoBrise", 3);
        // Sets up a text that disagrees with the index: typing 0,9 leaves the list at position 3,
        // whose entry is 0,6. The assertion below confirms this before the dialog is used.
        t.digitar("cmbFatorProtecaoBrise", ComSeparador("0,9", separador));
        ASSERT_EQ(principal->currentIndex(), 3);
        d.show();
        EscolherNoDialogo(d, "cmbRelacaoFatorProtecao", 3);
        Controle<QPushButton>(d, "butFechaFProtBrise")->click();
        EXPECT_EQ(principal->currentIndex(), 3);
        // The index was 3 before OK as well, so only the text can show that the choice was
        // applied. The edit field is read too, since that is where the typed 0,9 stood.
        EXPECT_EQ(principal->currentText(), ComSeparador("0,6", separador));
        EXPECT_EQ(principal->lineEdit()->text(), ComSeparador("0,6", separador));
    }
}

TEST(FatoresDeProjecao, SairSemOkNaoAplicaNadaEEscNaoFecha)
{
    // Same three ways out as in the roof test, but Esc must leave this dialog open, so its branch
    // ends with an explicit close().
    for (Saida saida : {Saida::OkSemEscolha, Saida::Esc, Saida::CaixaFechar}) {
        SCOPED_TRACE(int(saida));
        JanelaPrincipal t;
        TfrmFatoresDeProtecaoBrise &d = *t.janelas.frmFatoresDeProtecaoBrise;
        QComboBox *lista = Controle<QComboBox>(d, "cmbRelacaoFatorProtecao");
        t.preencherExemplo();
        t.calcular();
        const QStringList resultados = t.resultados();

        d.show();
        if (saida != Saida::OkSemEscolha)
            EscolherNoDialogo(d, "cmbRelacaoFatorProtecao", 5);
        switch (saida) {
        case Saida::OkSemEscolha: Controle<QPushButton>(d, "butFechaFProtBrise")->click(); break;
        case Saida::Esc:
            // Esc is sent both to the list and to the dialog itself, because a key may be handled
            // by the child before it reaches the dialog.
            QTest::keyClick(lista, Qt::Key_Escape);
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            // Closes the dialog so that the common checks after the switch hold for this route
            // too.
            d.close();
            break;
        case Saida::CaixaFechar: d.close(); break;
        }
        EXPECT_FALSE(d.isVisible());
        // The example's 0,4 has to remain even when position 5, the value 1,0, was picked in the
        // dialog.
        EXPECT_EQ(t.texto("cmbFatorProtecaoBrise"), QStringLiteral("0,4"));
        EXPECT_EQ(t.resultados(), resultados);

        d.show();
        // The dropped pick is kept for the next showing: position 5 with page "pgfp10", or -1 with
        // the empty page when nothing was picked.
        EXPECT_EQ(lista->currentIndex(), saida == Saida::OkSemEscolha ? -1 : 5);
        EXPECT_EQ(PaginaAtual(d, "ntbImagemFProtBrise"), saida == Saida::OkSemEscolha
                                                             ? QStringLiteral("pgfpVazio")
                                                             : QStringLiteral("pgfp10"));
        d.close();
    }
}

// ---- About ----

TEST(Sobre, NomeComVersaoCompletaEEscNaoFecha)
{
    JanelaPrincipal t;
    TfrmSobre &d = *t.janelas.frmSobre;
    EXPECT_EQ(Controle<QLabel>(d, "lblNomeAplicativo")->text(),
              QStringLiteral("Termiva-NEV 1.0.1.1"));

    d.show();
    // QApplication::focusWidget() is null while none of the application's windows is active, so
    // the focus check below needs this wait. If the window never becomes active, the test stops
    // here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_FALSE(Controle<QLabel>(d, "Image1")->pixmap().isNull());
    EXPECT_EQ(QApplication::focusWidget(), Controle<QPushButton>(d, "Button1"));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // Sent to the dialog and not to the button, so it tests that Enter reaches the default button
    // and closes, while Esc just before did not.
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    // The test browser records the addresses it is asked to open; showing and closing the dialog
    // must ask for none.
    EXPECT_TRUE(t.plataforma.navegador.enderecos.empty());
}

// The dialog keeps its fixed size, so every caption, the licence line under the
// copyright included, must fit its label and stay clear of the others and of OK.
TEST(Sobre, LicencaSobACopyrightETodoTextoCabe)
{
    JanelaPrincipal t;
    TfrmSobre &d = *t.janelas.frmSobre;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const QLabel *licenca = Controle<QLabel>(d, "lblLicenca");
    const QLabel *copyright = Controle<QLabel>(d, "Label9");
    EXPECT_TRUE(licenca->text().contains(QStringLiteral("GPL-3.0 ou posterior")));
    // QRect::bottom() is the last row inside the rectangle, not the one after it: y 20 with height
    // 10 gives 29. A start at 29 would pass here, and the overlap check below is the one that
    // rejects a shared row.
    EXPECT_GE(licenca->y(), copyright->geometry().bottom());

    // Starts with OK and grows by each label that has been checked, so every label is compared
    // with the button and with the labels before it, and each pair is tested once.
    std::vector<QWidget *> ocupados{Controle<QPushButton>(d, "Button1")};
    for (QLabel *rotulo : d.findChildren<QLabel *>()) {
        // A label without text, such as one showing a picture, has no caption to measure. It is
        // also left out of ocupados, so captions may lie over it.
        if (rotulo->text().isEmpty())
            continue;
        const QString nome = rotulo->objectName();
        // The text is measured as a single unwrapped line in the label's own font and compared
        // with the area inside its margins. A caption that relied on word wrap would fail.
        EXPECT_LE(rotulo->fontMetrics().horizontalAdvance(rotulo->text()),
                  rotulo->contentsRect().width())
            << nome.toStdString();
        EXPECT_LE(rotulo->fontMetrics().height(), rotulo->contentsRect().height())
            << nome.toStdString();
        // geometry() is relative to the parent widget, so this check and the overlap check only
        // make sense for labels placed directly on the dialog.
        EXPECT_TRUE(d.rect().contains(rotulo->geometry())) << nome.toStdString();
        for (const QWidget *outro : ocupados)
            EXPECT_FALSE(rotulo->geometry().intersects(outro->geometry()))
                << nome.toStdString() << " / " << outro->objectName().toStdString();
        ocupados.push_back(rotulo);
    }
}

TEST(Sobre, LinksAbremSiteEEmailESemProgramaNadaAparece)
{
    // Both expected addresses are built from the program's own constants. The two assertions make
    // sure they are usable, since a comparison between two empty URLs would also succeed.
    const QUrl site(QString::fromUtf16(kEnderecoSite));
    const QUrl email(QStringLiteral("mailto:") + QString::fromUtf16(kEmailProgramador));
    ASSERT_EQ(site.scheme(), QStringLiteral("https"));
    ASSERT_TRUE(email.path().contains(QLatin1Char('@')));

    // With false the browser refuses to open anything. Every expectation below is the same for
    // both values: the requests are still made, no message is shown and the dialog stays open.
    for (bool aceita : {true, false}) {
        SCOPED_TRACE(aceita);
        JanelaPrincipal t;
        t.plataforma.navegador.aceita = aceita;
        TfrmSobre &d = *t.janelas.frmSobre;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QLabel *linkSite = Controle<QLabel>(d, "lblSiteQuivra");
        QLabel *linkEmail = Controle<QLabel>(d, "lblMailProgramador");
        // The captions are the addresses themselves, blue and underlined under a hand pointer.
        EXPECT_EQ(linkSite->text(), site.toString());
        // The path of a mailto URL is the bare address, so the caption must not show the scheme.
        EXPECT_EQ(linkEmail->text(), email.path());
        for (QLabel *link : {linkSite, linkEmail}) {
            EXPECT_EQ(link->palette().color(link->foregroundRole()), QColor(Qt::blue));
            EXPECT_TRUE(link->font().underline());
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        }

        // The point is relative to the label: 10 pixels from its left edge and at half its height.
        QTest::mouseClick(linkSite, Qt::LeftButton, {}, QPoint(10, linkSite->height() / 2));
        QTest::mouseClick(linkEmail, Qt::LeftButton, {}, QPoint(10, linkEmail->height() / 2));
        // Compares order as well as content, so each click must make exactly one request, the site
        // first and the e-mail second.
        EXPECT_EQ(t.plataforma.navegador.enderecos, (std::vector<QUrl>{site, email}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());

        // OK keeps the focus, Tab walks the two links and back to OK, and Enter closes.
        QPushButton *ok = Controle<QPushButton>(d, "Button1");
        EXPECT_EQ(QApplication::focusWidget(), ok);
        // The list type is spelled out because the elements are of different pointer types. Each
        // Tab goes to whichever widget has the focus at that moment, so one wrong stop also upsets
        // the steps after it.
        for (QWidget *parada : std::initializer_list<QWidget *>{linkSite, linkEmail, ok}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), parada);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        // Still the two requests from the clicks: moving over the links with Tab and closing with
        // Enter must not open them again.
        EXPECT_EQ(t.plataforma.navegador.enderecos.size(), 2u);
    }
}
