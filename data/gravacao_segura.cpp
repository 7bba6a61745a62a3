// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/gravacao_segura.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace termiva {

namespace {

// Gives the file the permissions of the one it is about to replace. QSaveFile
// tries too but ignores a failure, and the project would end up owner-only.
// A new file keeps the default permissions the umask leaves it.
bool CopiarPermissoes(const QString &caminho, int handle)
{
#ifdef Q_OS_WIN
    // Windows files carry ACLs, not modes; QSaveFile's own copy is all there is.
    Q_UNUSED(caminho);
    Q_UNUSED(handle);
    return true;
#else
    // stat follows symbolic links, as QSaveFile does to find the file it replaces.
    struct stat alvo {};
    if (::stat(QFile::encodeName(caminho).constData(), &alvo) != 0)
        return errno == ENOENT;
    // Only the rwx bits: a set-user-ID bit would turn into the saver's own on
    // the new file, which the saver owns.
    return ::fchmod(handle, alvo.st_mode & 0777) == 0;
#endif
}

// Puts the file's bytes on the disk itself. QSaveFile::commit() syncs too but
// ignores a failure and renames anyway, so a disk that failed underneath would
// leave zeros where the project was.
bool SincronizarComDisco(int handle)
{
#ifdef Q_OS_WIN
    const intptr_t nativo = ::_get_osfhandle(handle);
    return nativo != -1 && ::FlushFileBuffers(reinterpret_cast<HANDLE>(nativo));
#else
    // fsync rather than fdatasync, so the copied permissions are on disk too.
    return ::fsync(handle) == 0;
#endif
}

} // namespace

bool GravarArquivoSeguro(const QString &caminho, QByteArrayView bytes)
{
    return GravarArquivoSeguro(caminho, [bytes](QIODevice &arquivo) {
        return arquivo.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

bool GravarArquivoSeguro(const QString &caminho, const std::function<bool(QIODevice &)> &escrever)
{
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target on commit, so a failure part-way leaves the old file whole.
    QSaveFile arquivo(caminho);
    arquivo.setDirectWriteFallback(false);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;

    // Everything that can fail is done and checked before the rename: once the
    // old file is replaced the save must not be reported as failed, and Qt
    // 6.4's commit() goes on to rename after its own flush or sync failed. An
    // uncommitted QSaveFile discards its temporary file when destroyed.
    if (!escrever(arquivo) || !arquivo.flush() || !CopiarPermissoes(caminho, arquivo.handle()) ||
        !SincronizarComDisco(arquivo.handle())) {
        arquivo.cancelWriting();
        return false;
    }
    // Nothing is left to fail but the rename itself, which keeps the old file
    // when it fails.
    return arquivo.commit();
}

} // namespace termiva
