// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace termiva {

// The plain-text printout's fixed look: 11-point text after a five-blank margin.
inline constexpr int kPontosTextoImpresso = 11;
inline constexpr QStringView kMargemTextoImpresso = u"     ";

// Begins one document named `documento`, writes every line of `linhas` once
// per copy (a new page between copies, nothing for a count of 0 or less) and
// ends it. Lines advance by the text height plus 2 device units, a page breaks
// once the position nears its foot, and a line wider than the page continues
// on the next line without the margin. `depois`, when given, draws more pages
// after each copy's lines (each of its pages begun by itself). At the first
// step the surface refuses, the document is abandoned and the result is false.
bool ImprimirLinhas(SuperficieImpressao &superficie, const QString &documento,
                    const QStringList &linhas, int copias,
                    const std::function<bool(SuperficieImpressao &)> &depois = {});

} // namespace termiva
