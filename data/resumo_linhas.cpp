// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/resumo_linhas.h"

namespace termiva {

// Builds the message text for refused rows, shortening long ones and counting those left out:
// twelve rows under the default limit give ten lines and "... e mais 2 linhas recusadas."
QString ResumirRecusas(const QStringList &recusas, qsizetype mostradas)
{
    QStringList linhas;
    for (qsizetype i = 0; i < recusas.size() && i < mostradas; ++i) {
        const QString &linha = recusas[i];
        // The ellipsis takes the last place, so a cut row has exactly kCaracteresPorLinha
        // characters.
        linhas << (linha.size() > kCaracteresPorLinha
                       ? linha.left(kCaracteresPorLinha - 1) + QChar(0x2026)
                       : linha);
    }
    if (const qsizetype resto = recusas.size() - linhas.size(); resto > 0)
        linhas << (resto == 1 ? QStringLiteral("... e mais 1 linha recusada.")
                              : QStringLiteral("... e mais %1 linhas recusadas.").arg(resto));
    return linhas.join(u'\r');
}

} // namespace termiva
