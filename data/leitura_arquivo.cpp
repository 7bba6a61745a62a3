// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/leitura_arquivo.h"

#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace termiva {

// Turns a path into an open QFile, or its whole contents, but only when the path leads to a
// regular file. The path first gets its local form, then the open sorts the outcome into an
// EstadoLeitura, and the whole-file read goes on only from Aberto. Outside Windows the type check
// is made on the descriptor already open, which is then handed over to the QFile.
QString CaminhoLocal(const QString &caminho)
{
    return caminho.startsWith(u':') ? QStringLiteral("./") + caminho : caminho;
}

EstadoLeitura AbrirArquivoComum(QFile &arquivo, const QString &nome, QString *motivo)
{
    const QString caminho = CaminhoLocal(nome);
#ifdef Q_OS_WIN
    const QFileInfo info(caminho);
    if (!info.exists())
        return EstadoLeitura::Ausente;
    if (!info.isFile())
        return EstadoLeitura::NaoComum;
    arquivo.setFileName(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        if (motivo)
            *motivo = arquivo.errorString();
        return EstadoLeitura::Falhou;
    }
    return EstadoLeitura::Aberto;
#else
    const int fd = ::open(QFile::encodeName(caminho).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd == -1) {
        // Kept at once, since later calls may overwrite errno.
        const int erro = errno;
        // ENOTDIR: a file stands where a folder of the path should be.
        if (erro == ENOENT || erro == ENOTDIR)
            return EstadoLeitura::Ausente;
        if (motivo)
            *motivo = qt_error_string(erro);
        return EstadoLeitura::Falhou;
    }
    struct stat info {};
    // A failed fstat also counts as NaoComum, and `motivo` stays untouched on this path.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return EstadoLeitura::NaoComum;
    }
    // Reads of a regular file never wait anyway; the flag goes so that the
    // descriptor behaves as QFile expects.
    const int flags = ::fcntl(fd, F_GETFL);
    // Only O_NONBLOCK is cleared; the other status flags are written back as read.
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        const int erro = errno;
        ::close(fd);
        if (motivo)
            *motivo = qt_error_string(erro);
        return EstadoLeitura::Falhou;
    }
    // With AutoCloseHandle the QFile owns the descriptor once this succeeds; until then each
    // failing path closes it here. Opened this way, `arquivo` has no file name.
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (motivo)
            *motivo = arquivo.errorString();
        return EstadoLeitura::Falhou;
    }
    return EstadoLeitura::Aberto;
#endif
}

ArquivoLido LerArquivoComum(const QString &caminho)
{
    ArquivoLido lido;
    QFile arquivo;
    lido.estado = AbrirArquivoComum(arquivo, caminho, &lido.motivo);
    if (lido.estado != EstadoLeitura::Aberto)
        return lido;
    lido.bytes = arquivo.readAll();
    // readAll returns no error of its own, so a partial read shows only here; its bytes are
    // dropped.
    if (arquivo.error() != QFileDevice::NoError) {
        lido.estado = EstadoLeitura::Falhou;
        lido.motivo = arquivo.errorString();
        lido.bytes.clear();
        return lido;
    }
    // An empty file may read as a null array; "" is empty but not null.
    if (lido.bytes.isNull())
        lido.bytes = QByteArray("");
    return lido;
}

QString MensagemNaoComum(const QString &caminho)
{
    return QStringLiteral("\"%1\" não é um arquivo comum (pode ser uma pasta, um pipe nomeado "
                          "ou um dispositivo).")
        .arg(QDir::toNativeSeparators(caminho));
}

} // namespace termiva
