// SPDX-License-Identifier: GPL-3.0-or-later

// termiva-nev-calc: the consumption of designs from project and CSV files,
// without windows.

#include "cli/calculadora.h"

#include <QCoreApplication>

#include <iostream>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // CSV bytes pass through untouched: no CRLF translation, no code page.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    // QCoreApplication decodes the arguments as the system wrote them
    // (wide characters on Windows).
    QCoreApplication aplicacao(argc, argv);
    return termiva::ExecutarCalculadora(QCoreApplication::arguments().mid(1), std::cin, std::cout,
                                        std::cerr);
}
