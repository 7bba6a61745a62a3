// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis and variants windows open beside the main window, and come
// back where the user left them.

#include "data/lugar_janelas.h"
#include "support/janela_principal.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace termiva;
using namespace termiva::teste;

TEST(JanelasAoLado, PrimeiraVezAoLadoDepoisOndeFicaram)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Other tests of this process may have left the windows somewhere.
    for (const QString &nome : {QStringLiteral("TfrmAnalise"), QStringLiteral("TfrmVariantes"),
                                QStringLiteral("TfrmEstudo")})
        GuardarGeometria(nome, {});
    const struct {
        const char *acao;
        QWidget *(TfrmPrincipal::*janela)() const;
    } janelas[] = {{"Analise1", &TfrmPrincipal::janelaAnalise},
                   {"Variantes1", &TfrmPrincipal::janelaVariantes},
                   {"EstudoMedidas1", &TfrmPrincipal::janelaEstudo}};
    for (const auto &j : janelas) {
        SCOPED_TRACE(j.acao);
        // A run of the program with the window opened from its menu.
        const auto abrir = [&](JanelaPrincipal &t) {
            t.janela().definirArquivoVariantes(pasta.filePath(QStringLiteral("variantes.csv")));
            t.janela().show();
            t.acao(j.acao)->trigger();
            return (t.janela().*j.janela)();
        };
        QRect deixada;
        {
            JanelaPrincipal t;
            QWidget *janela = abrir(t);
            ASSERT_NE(janela, nullptr);
            EXPECT_EQ(janela->frameGeometry().topLeft(),
                      LugarAoLado(t.janela().frameGeometry(), janela->frameGeometry().size(),
                                  t.janela().screen()->availableGeometry())
                          .topLeft());

            janela->setGeometry(40, 30, 700, 500);
            deixada = janela->geometry();
            janela->close();
            // Opened again in the same run, it is where it was.
            t.acao(j.acao)->trigger();
            EXPECT_EQ(janela->geometry(), deixada);
            janela->setGeometry(50, 35, 710, 505);
            deixada = janela->geometry();
        }
        // The next run: the place it had when the program closed.
        JanelaPrincipal t;
        QWidget *janela = abrir(t);
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->geometry(), deixada);
    }
}

// A window minimised beside the main one comes back, raised and active, when
// its menu item or toolbar button is chosen again: showing it alone would
// leave it on the taskbar. A window that was maximised comes back maximised.
TEST(JanelasAoLado, MinimizadaVoltaPeloMenu)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    JanelaPrincipal t;
    t.janela().definirArquivoVariantes(pasta.filePath(QStringLiteral("variantes.csv")));
    t.janela().show();
    const struct {
        const char *acao;
        QWidget *(TfrmPrincipal::*janela)() const;
        bool maximizada;
    } casos[] = {{"Analise1", &TfrmPrincipal::janelaAnalise, false},
                 {"tlbAnalise", &TfrmPrincipal::janelaAnalise, true},
                 {"Variantes1", &TfrmPrincipal::janelaVariantes, false},
                 {"EstudoMedidas1", &TfrmPrincipal::janelaEstudo, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.acao);
        t.acao(caso.acao)->trigger();
        QWidget *janela = (t.janela().*caso.janela)();
        ASSERT_NE(janela, nullptr);
        if (caso.maximizada)
            janela->showMaximized();
        janela->showMinimized();
        t.janela().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.janela()));
        ASSERT_TRUE(janela->isMinimized());

        t.acao(caso.acao)->trigger();
        EXPECT_FALSE(janela->isMinimized());
        EXPECT_EQ(janela->isMaximized(), caso.maximizada);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        janela->showNormal();
    }
}
