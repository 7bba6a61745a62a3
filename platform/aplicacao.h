// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QApplication;

namespace termiva {

// The application title shown in captions and message boxes.
QString TituloAplicacao();
void DefinirTituloAplicacao(const QString &titulo);

// Portuguese texts for Qt's own buttons and dialogs, whatever the system language.
void InstalarTraducoesQt(QApplication &app);

// The 8-point sans face the windows are laid out for, picked from what is installed.
void InstalarFonteInterface(QApplication &app);

} // namespace termiva
