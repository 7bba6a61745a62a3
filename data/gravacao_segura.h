#pragma once

#include <QByteArrayView>
#include <QString>

namespace termiva {

// Writes bytes to caminho beside any existing file and replaces that file only
// once the new one is complete, has the old one's permissions and has reached
// the disk. True once the file is replaced; on failure the existing file is
// left as it was and no temporary file stays behind.
[[nodiscard]] bool GravarArquivoSeguro(const QString &caminho, QByteArrayView bytes);

} // namespace termiva
