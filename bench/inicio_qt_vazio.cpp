// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick: a bare Qt program showing one empty window of the main
// window's size. With "--texto" the window holds one label, which is what it
// takes to start the font system every window with text pays for.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char **argv)
{
    const bool texto = argc > 1 && std::strcmp(argv[1], "--texto") == 0;
    QApplication app(argc, argv);
    QWidget janela;
    janela.setFixedSize(732, 437);
    if (texto)
        (new QLabel(QStringLiteral("Comprimento:"), &janela))->move(8, 8);
    janela.show();
    QTimer::singleShot(0, &janela, [] { QCoreApplication::quit(); });
    return QApplication::exec();
}
