// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace termiva {

// How many refused rows a message lists before it only counts the rest.
inline constexpr qsizetype kLinhasNaMensagem = 10;
// A row longer than this is cut short in a message.
inline constexpr qsizetype kCaracteresPorLinha = 200;

// The refused rows of a file for a message, one per line: the first
// `mostradas`, each cut to kCaracteresPorLinha, then "... e mais N linhas
// recusadas.": a file of thousands of bad rows must not give a box taller
// than the screen.
QString ResumirRecusas(const QStringList &recusas, qsizetype mostradas = kLinhasNaMensagem);

} // namespace termiva
