// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace termiva {

// The guide's file, beside the program's data.
inline constexpr char16_t kNomeArquivoAjuda[] = u"NORDA.HLP";

// The guide's section about a control or window, found by objectName. A box
// inside a control (an editable list's line edit) reaches it through its
// parents; anything else in the main window, or no focus at all, has the
// guide's start.
QString AncoraAjuda(const QWidget *foco);

// Every section of the guide that F1 opens, from any control or window.
QStringList AncorasAjuda();

} // namespace termiva
