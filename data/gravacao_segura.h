// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

namespace termiva {

// Writes bytes to caminho beside any existing file and replaces that file only
// once the new one is complete, has the old one's permissions and has reached
// the disk. True once the file is replaced; on failure the existing file is
// left as it was and no temporary file stays behind.
[[nodiscard]] bool GravarArquivoSeguro(const QString &caminho, QByteArrayView bytes);

// The same for a content written in pieces, too large to hold at once:
// `escrever` writes it all into the device it is given and returns false to
// give up, which leaves the existing file as it was.
[[nodiscard]] bool GravarArquivoSeguro(const QString &caminho,
                                       const std::function<bool(QIODevice &)> &escrever);

} // namespace termiva
