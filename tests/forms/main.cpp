// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/programa.h"
#include "support/doubles.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The widget tests run inside the program's own application object, set up by
// the program's own start-up.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    termiva::AplicacaoTermiva app(argc, argv);
    // Nothing may reach the general error report's last line unnoticed.
    app.definirMensagens(&termiva::teste::ErroGeralDosTestes());
    // Whatever a test leaves in the user's folders goes to Qt's test folders instead.
    QStandardPaths::setTestModeEnabled(true);
    // Each test process keeps its own settings (the recent projects): ctest
    // runs the tests side by side, and one must not see another's projects.
    const QTemporaryDir configuracao;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao.path());
    QCoreApplication::addLibraryPath(QStringLiteral(TERMIVA_PASTA_COMPILACAO));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
