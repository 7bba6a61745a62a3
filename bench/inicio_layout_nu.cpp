// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the main window: its layout from the same .ui, set up on a bare
// QMainWindow and shown, with nothing else (no logic, dialogs, translations,
// icons or chosen font). Stops as soon as the window is on screen.
#include "ui_TfrmPrincipal.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow janela;
    Ui::TfrmPrincipal ui;
    ui.setupUi(&janela);
    janela.show();
    QTimer::singleShot(0, &janela, [] { QCoreApplication::quit(); });
    return QApplication::exec();
}
