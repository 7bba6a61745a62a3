// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"
#include "platform/servicos_qt.h"
#include "support/janela_principal.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

using namespace termiva;
using namespace termiva::teste;

namespace {

// A key pressed where the focus is, as the user presses it. A modal dialog the
// key opens gets `noDialogo` and is closed after it, so that a wrong key cannot
// hang the test; the dialog's objectName is returned, empty when none opened.
QString Teclar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
               const std::function<void(QWidget &)> &noDialogo = {})
{
    // A window with no focused child still takes keys itself, so the active window stands in. With
    // neither, the failure is recorded here and the key is not sent, since keyClick needs a
    // widget.
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = QApplication::activeWindow();
    if (!alvo) {
        ADD_FAILURE() << "no window takes the key";
        return {};
    }
    QString aberto;
    QTimer vigia;
    // Interval zero fires as soon as an event loop has nothing else pending, including the nested
    // loop a modal dialog runs.
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before the callback, which may run an event loop of its own and would otherwise
        // re-enter this handler for the same dialog.
        vigia.stop();
        // Read before the callback, which may itself close the dialog, as a click on OK does.
        aberto = modal->objectName();
        if (noDialogo)
            noDialogo(*modal);
        modal->close();
    });
    // Must start before the key is sent: when the key opens a modal dialog, keyClick does not
    // return until that dialog closes, and this timer is what closes it.
    vigia.start();
    QTest::keyClick(alvo, tecla, modificadores);
    return aberto;
}

// One window on screen at a time: the offscreen platform activates the newest.
bool Ativar(QWidget &janela)
{
    for (QWidget *outra : QApplication::topLevelWidgets())
        if (outra != &janela)
            outra->hide();
    janela.show();
    janela.activateWindow();
    // Activation arrives through events, so it is waited for. On timeout the result is false, and
    // callers assert on it because keys would otherwise go to no window or the wrong one.
    return QTest::qWaitFor([&janela] { return QApplication::activeWindow() == &janela; });
}

// Reads the guide's source text from the source tree. A failed open is recorded without stopping,
// as a fatal assertion cannot be used in a function that returns a value; the text is then empty
// and the section checks fail too.
QString Guia()
{
    QFile arquivo(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return QString::fromUtf8(arquivo.readAll());
}

// The boxes that Ctrl+N must leave empty. The projection list is among them because its text can
// be typed, unlike that of the pick-only lists.
const char *const kCaixasDeEntrada[] = {"edtComprimento",        "edtLargura",
                                        "edtPeDireito",          "edtNumPavimentos",
                                        "edtPessoasPavimento",   "edtPotInstaladaIlumin",
                                        "edtPotInstaladaEquip",  "edtValorFatorSolarDosVidros",
                                        "edtAreaDeVidroFachada", "cmbFatorProtecaoBrise",
                                        "edtTransmitancia",      "edtAbsortividade"};

} // namespace

// Moves the focus through the table of controls, presses F1 and compares what the help service
// recorded with the expected file and section. With edtPeDireito focused, for example, the one
// recorded anchor must be pe-direito.
TEST(Teclas, F1AbreOGuiaNaSecaoDoControleComFoco)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    ASSERT_TRUE(Ativar(w));
    struct Caso {
        const char *controle;
        const char *ancora;
    };
    const Caso casos[] = {
        {"edtComprimento", "comprimento"},
        {"edtLargura", "largura"},
        {"edtPeDireito", "pe-direito"},
        {"edtNumPavimentos", "numero-pavimentos"},
        {"edtPessoasPavimento", "pessoas-pavimento"},
        {"edtPotInstaladaIlumin", "potencia-iluminacao"},
        {"edtPotInstaladaEquip", "potencia-equipamentos"},
        {"cmbTipoDeVidro", "tipo-vidro"},
        {"edtValorFatorSolarDosVidros", "fator-solar"},
        {"edtAreaDeVidroFachada", "area-vidro"},
        {"cmbFatorProtecaoBrise", "fator-projecao"}, // the focus is in the list's line edit
        {"cmbTipoDeCobertura", "tipo-cobertura"},
        {"edtTransmitancia", "transmitancia"},
        {"cmbCorDaCobertura", "cor-cobertura"},
        {"edtAbsortividade", "absortividade"},
        {"btnDadosAdicionais", "dados-adicionais"},
        {"cmbHorasOcupDia", "horas-ocupacao"},
        {"edtAreaDaCobertura", "area-cobertura"},
        {"edtAreaTotalDaFachada", "area-fachadas"},
        {"edtAreaTotalConstruida", "area-construida"},
        {"btnCalculaConsumo", "calcular"},
        {"edtConsumoAnual", "consumo-anual"},
        {"edtConsumoVerao", "consumo-verao"},
        {"edtConsumoInverno", "consumo-inverno"},
        {"btnLimparAnalise", "limpar"},
        {"btnAjuda", "janela-principal"}, // no section of its own: the guide's start
        {"btnFecha", "sair"},
    };
    const QString guia = Guia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        const QString ancora = QLatin1String(c.ancora);
        // The closing quote is part of the search, so a longer name that merely starts with the
        // anchor does not count; the tag is left open, so further attributes may follow.
        EXPECT_TRUE(guia.contains(QStringLiteral("<a name=\"%1\"").arg(ancora)))
            << "the guide has no section " << c.ancora;
        auto *controle = w.findChild<QWidget *>(QLatin1String(c.controle));
        ASSERT_NE(controle, nullptr);
        controle->setFocus(Qt::TabFocusReason);
        // Without this stop, a control that refuses the focus would leave F1 going to the previous
        // one, and the case would test the wrong control. It also needs the window to be active.
        ASSERT_TRUE(controle->hasFocus());
        // Both records accumulate across cases. Starting from empty, the comparison with a
        // one-item list also proves that F1 asked for help exactly once.
        t.plataforma.ajuda.pedidos.clear();
        t.plataforma.ajuda.ancoras.clear();
        EXPECT_TRUE(Teclar(Qt::Key_F1).isEmpty());
        EXPECT_EQ(t.plataforma.ajuda.pedidos, QStringList{QStringLiteral("NORDA.HLP")});
        EXPECT_EQ(t.plataforma.ajuda.ancoras, QStringList{ancora});
    }
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
}

// Here the section belongs to the window, whichever of its controls has the focus, so no focus is
// set before the key.
TEST(Teclas, F1NasOutrasJanelasAbreASecaoDaJanela)
{
    // Holds the variants file, which is set before the variants window opens. Declared ahead of
    // the main window, the folder is removed after that window is gone.
    QTemporaryDir pasta;
    JanelaPrincipal t;
    t.janela().definirArquivoVariantes(pasta.filePath(QStringLiteral("variantes.csv")));
    t.janela().show();
    // Both actions run before the table is built, because the table stores the window pointers as
    // they are at that moment.
    t.acao("Analise1")->trigger();
    t.acao("Variantes1")->trigger();
    struct Caso {
        QWidget *janela;
        const char *ancora;
    };
    const Caso casos[] = {
        {t.janela().janelaAnalise(), "analise"},
        {t.janela().janelaVariantes(), "variantes"},
        {t.janelas.frmTipoDeCobertura.get(), "descricao-coberturas"},
        {t.janelas.frmFatoresDeProtecaoBrise.get(), "fatores-projecao"},
        {t.janelas.frmDadosAdicionais.get(), "dados-adicionais"},
        {t.janelas.frmDadosCabecaParaRelatorio.get(), "configuracao-relatorio"},
        {t.janelas.frmSobre.get(), "sobre"},
    };
    const QString guia = Guia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ancora);
        EXPECT_TRUE(guia.contains(QStringLiteral("<a name=\"%1\"").arg(QLatin1String(c.ancora))));
        ASSERT_NE(c.janela, nullptr) << t.plataforma.mensagens.informadas.join(u'|').toStdString();
        ASSERT_TRUE(Ativar(*c.janela));
        t.plataforma.ajuda.ancoras.clear();
        EXPECT_TRUE(Teclar(Qt::Key_F1).isEmpty());
        EXPECT_EQ(t.plataforma.ajuda.ancoras, QStringList{QLatin1String(c.ancora)});
    }
}

// The guide is a window of its own: opened with F1 from a dialog that waits
// for an answer, it must still take the user's keys.
TEST(Teclas, GuiaAbertoDeUmDialogoRecebeTeclas)
{
    // The help service is the real one, since a real guide window has to open; the other services
    // come from the test platform. The windows are declared last and so destroyed before the
    // services they were created with.
    PlataformaDeTeste p;
    AjudaQt ajuda(p.mensagens, QStringList{QStringLiteral(TERMIVA_FONTES "/resources/help")});
    Plataforma servicos{p.mensagens, p.arquivos, ajuda, p.navegador, p.regional, p.impressoras};
    Janelas janelas = CriarJanelas(servicos);
    TfrmPrincipal &w = *janelas.frmPrincipal;
    ASSERT_TRUE(Ativar(w));
    // Stays null if the callback never runs or stops early: a fatal assertion inside the lambda
    // leaves the lambda, not the test. The check after the call catches both.
    QWidget *guia = nullptr;
    const QString aberto =
        Teclar(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, [&](QWidget &dialogo) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialogo; }));
            // Sent directly, not through Teclar, whose timer could take the waiting dialog for a
            // newly opened one and close it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            for (QWidget *janela : QApplication::topLevelWidgets())
                if (janela->objectName() == QLatin1String("VisualizadorAjuda"))
                    guia = janela;
            ASSERT_NE(guia, nullptr) << p.mensagens.informadas.join(u'|').toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowActive(guia));
            // Escape closes the guide, through the window as the system delivers keys.
            QTest::keyClick(guia->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(guia->isVisible());
            // Escape must have reached the guide alone. The dialog is closed by Teclar once this
            // callback returns.
            EXPECT_TRUE(dialogo.isVisible());
        });
    EXPECT_EQ(aberto, QStringLiteral("TfrmTipoDeCobertura"));
    EXPECT_NE(guia, nullptr);
}

// The same two shortcuts are tried twice: with the example filled in but not calculated they must
// ask for no file and no printer, and after the calculation they must work.
TEST(Teclas, SalvarEImprimirSoDepoisDoCalculo)
{
    JanelaPrincipal t;
    ASSERT_TRUE(Ativar(t.janela()));
    t.preencherExemplo();
    t.caixa("edtLargura")->setFocus();
    for (Qt::Key tecla : {Qt::Key_S, Qt::Key_P}) {
        SCOPED_TRACE(tecla);
        EXPECT_TRUE(Teclar(tecla, Qt::ControlModifier).isEmpty());
    }
    EXPECT_TRUE(t.plataforma.arquivos.pedidos.empty());
    EXPECT_EQ(t.plataforma.impressoras.ultima, nullptr);

    t.calcular();
    // Sets the starting point again, so that the key leaves from the same box as before, whatever
    // the calculation did to the focus.
    t.caixa("edtLargura")->setFocus();
    // Queues an answer with no file chosen, so the save ends at the question. The queue being
    // empty afterwards shows that the answer was used.
    t.plataforma.arquivos.escolhasSalvar.push_back(std::nullopt);
    EXPECT_TRUE(Teclar(Qt::Key_S, Qt::ControlModifier).isEmpty());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(t.plataforma.arquivos.pedidos.empty());
    EXPECT_EQ(t.plataforma.arquivos.pedidos.back().titulo, QStringLiteral("Salvar"));
    EXPECT_TRUE(t.plataforma.arquivos.escolhasSalvar.empty());

    // The report's header comes first; its OK prints.
    const QString aberto = Teclar(Qt::Key_P, Qt::ControlModifier, [](QWidget &dialogo) {
        // If the button is missing, the lambda ends here, Teclar closes the dialog unanswered and
        // the printer check below fails.
        auto *ok = dialogo.findChild<QPushButton *>(QStringLiteral("butOKImprimir"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    EXPECT_EQ(aberto, QStringLiteral("TfrmDadosCabecaParaRelatorio"));
    ASSERT_NE(t.plataforma.impressoras.ultima, nullptr);
    EXPECT_TRUE(t.plataforma.impressoras.ultima->terminada);
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
        << t.plataforma.mensagens.informadas.join(u'|').toStdString();
}

// One round per starting box: Ctrl+N must empty the entry boxes, then Ctrl+O must ask for a file.
TEST(Teclas, NovoLimpaEAbrirPedeOArquivoDeQualquerCaixa)
{
    JanelaPrincipal t;
    ASSERT_TRUE(Ativar(t.janela()));
    // A plain box and an editable list's line edit: neither keeps the keys for itself.
    for (const char *foco : {"edtLargura", "cmbFatorProtecaoBrise"}) {
        SCOPED_TRACE(foco);
        // Filled again in each round, since the previous Ctrl+N emptied the boxes and the check
        // would then pass without the key working.
        t.preencherExemplo();
        t.janela().findChild<QWidget *>(QLatin1String(foco))->setFocus();
        EXPECT_TRUE(Teclar(Qt::Key_N, Qt::ControlModifier).isEmpty());
        for (const char *nome : kCaixasDeEntrada)
            EXPECT_TRUE(t.texto(nome).isEmpty()) << nome;
        // Clearing leaves a document open, not a closed one.
        EXPECT_TRUE(t.janela().DocumentoAberto());

        t.plataforma.arquivos.escolhasAbrir.push_back(std::nullopt);
        EXPECT_TRUE(Teclar(Qt::Key_O, Qt::ControlModifier).isEmpty());
        // Had the shortcut not reached the window, the queued answer would still be here.
        EXPECT_TRUE(t.plataforma.arquivos.escolhasAbrir.empty());
    }
}
