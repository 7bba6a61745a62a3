// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/modelo.h"

namespace termiva {

// Builds the occupation-hours labels, matched to factors by position alone: index 2, "12 horas",
// gets 1.17.
QStringList EntradasHorasOcupacao()
{
    return {QStringLiteral("8 horas"), QStringLiteral("10 horas"), QStringLiteral("12 horas"),
            QStringLiteral("24 horas")};
}

} // namespace termiva
