#include "platform/aplicacao.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one application object for the whole run, set up as the
// program sets itself up.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    termiva::DefinirTituloAplicacao(QStringLiteral("Termiva-NEV 1.0"));
    termiva::InstalarTraducoesQt(app);
    termiva::InstalarFonteInterface(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
