// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

namespace termiva {

// Whether writing straight into a named pipe waits for a reader to open it.
// A window must not freeze on a pipe nobody reads; a command-line tool waits,
// as any other would.
enum class EsperaLeitor { Nao, Sim };

// Writes bytes to caminho beside any existing file and replaces that file only
// once the new one is complete, has the old one's permissions, owner and group
// and has reached the disk, folder entry included. True once the file is
// replaced; on failure the existing file is left as it was and no temporary
// file stays behind. Temporary files left by a write that was killed are
// removed from the folder by the next write there.
//
// Anything that is not a regular file (a pipe, a device) is written straight
// into, since replacing it would replace the device itself.
//
// Where the system does not let the new file keep the old one's owner or group
// and someone may lose access by it, `aviso` (when given) receives a sentence
// for the user saying so; the file is written all the same.
[[nodiscard]] bool GravarArquivoSeguro(const QString &caminho, QByteArrayView bytes,
                                       QString *aviso = nullptr);

// The same for a content written in pieces, too large to hold at once:
// `escrever` writes it all into the device it is given and returns false to
// give up, which leaves the existing file as it was.
[[nodiscard]] bool GravarArquivoSeguro(const QString &caminho,
                                       const std::function<bool(QIODevice &)> &escrever,
                                       QString *aviso = nullptr,
                                       EsperaLeitor espera = EsperaLeitor::Nao);

// The file a write to `caminho` replaces: the target of a symbolic link,
// else `caminho` itself. A lock on the file is named after it.
[[nodiscard]] QString DestinoReal(const QString &caminho);

// Whether a file name is one of the temporary files the writes above make.
[[nodiscard]] bool NomeTemporarioDeGravacao(const QString &nome);

} // namespace termiva
