// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QComboBox;
class QString;

namespace termiva {

// Puts the program's accessible interfaces ahead of Qt's own widgets' ones,
// and has a line edit reached by Tab heard by its focus, not its caret. Called once
// the application object exists: making it drops any factory installed before.
void InstalarInterfacesAcessiveis();

// What a screen reader names a list by: its accessible name, else its label's
// text without the mnemonic's '&'. Never the entry shown, which is its value.
QString NomeDaLista(const QComboBox &lista);

} // namespace termiva
