// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, stopped as soon as its main window is on screen.
#include "app/programa.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    return termiva::ExecutarPrograma(argc, argv,
                                     [](termiva::TfrmPrincipal &) { QCoreApplication::quit(); });
}
