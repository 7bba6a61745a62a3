// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSettings>

namespace termiva {

// The user's settings of the program (recent projects, window places).
// Named outright: the application object sets no organisation, and setting one
// would move the variants kept in the user's data folder.
inline QSettings ConfiguracaoUsuario()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("termiva-nev"),
                     QStringLiteral("termiva-nev"));
}

} // namespace termiva
