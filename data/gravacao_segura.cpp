// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/gravacao_segura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace termiva {

namespace {

// "obra.tmv.k3X9qZ.termiva-tmp": the target's name first, so the user who
// meets one after a crash knows what it was, and a suffix no one else uses, so
// that removing stale ones can never touch a file of the user's.
const QString kSufixoTemporario = QStringLiteral(".termiva-tmp");

QString NomeTemporario(const QString &destino)
{
    static constexpr char kLetras[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString sorteio(6, Qt::Uninitialized);
    for (QChar &c : sorteio)
        c = QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
    return destino + u'.' + sorteio + kSufixoTemporario;
}

} // namespace

// A symbolic link keeps pointing where it did: the file it leads to is the one
// replaced, as a text editor would.
QString DestinoReal(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (!info.isSymLink())
        return caminho;
    const QString alvo = info.canonicalFilePath();
    return alvo.isEmpty() ? info.symLinkTarget() : alvo;
}

namespace {

bool EscreverTudo(QFile &arquivo, const std::function<bool(QIODevice &)> &escrever)
{
    return escrever(arquivo) && arquivo.flush();
}

#ifdef Q_OS_WIN

bool SincronizarComDisco(QFile &arquivo)
{
    const intptr_t nativo = ::_get_osfhandle(arquivo.handle());
    return nativo != -1 && ::FlushFileBuffers(reinterpret_cast<HANDLE>(nativo));
}

// A temporary file another copy of the program is still writing is open
// without sharing deletion, so the removal fails and it stays.
void RemoverTemporariosAbandonados(const QString &pasta)
{
    const QStringList nomes = QDir(pasta).entryList({QLatin1Char('*') + kSufixoTemporario},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nome : nomes)
        if (NomeTemporarioDeGravacao(nome))
            QFile::remove(QDir(pasta).filePath(nome));
}

bool GravarSubstituindo(const QString &destino, const std::function<bool(QIODevice &)> &escrever,
                        QString *)
{
    RemoverTemporariosAbandonados(QFileInfo(destino).absolutePath());
    QString temporario;
    QFile arquivo;
    for (int tentativa = 0; tentativa < 100 && !arquivo.isOpen(); ++tentativa) {
        temporario = NomeTemporario(destino);
        arquivo.setFileName(temporario);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !arquivo.exists())
            return false;
    }
    if (!arquivo.isOpen())
        return false;
    const bool completo = EscreverTudo(arquivo, escrever) && SincronizarComDisco(arquivo);
    arquivo.close();
    const std::wstring de = QDir::toNativeSeparators(temporario).toStdWString();
    const std::wstring para = QDir::toNativeSeparators(destino).toStdWString();
    if (completo &&
        ::MoveFileExW(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    QFile::remove(temporario);
    return false;
}

bool GravarDireto(const QString &destino, const std::function<bool(QIODevice &)> &escrever,
                  EsperaLeitor)
{
    QFile arquivo(destino);
    return arquivo.open(QIODevice::WriteOnly) && EscreverTudo(arquivo, escrever);
}

#else

class Descritor {
public:
    explicit Descritor(int fd = -1) : m_fd(fd) {}
    ~Descritor()
    {
        if (m_fd != -1)
            ::close(m_fd);
    }
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd != -1; }

private:
    int m_fd;
};

QByteArray Nativo(const QString &caminho) { return QFile::encodeName(caminho); }

// A write killed part-way leaves its temporary file where the system has no
// unnamed ones (USB sticks, network shares). Every write holds a lock on its
// own temporary file, so one that can be locked belongs to nobody any more.
// Where the file system has no locks, only an old one is taken for stale.
void RemoverTemporariosAbandonados(const QString &pasta)
{
    const QStringList nomes = QDir(pasta).entryList({QLatin1Char('*') + kSufixoTemporario},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nome : nomes) {
        if (!NomeTemporarioDeGravacao(nome))
            continue;
        const QByteArray caminho = Nativo(QDir(pasta).filePath(nome));
        const Descritor fd(
            ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info {};
        if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(caminho.constData());
        } else if (errno != EWOULDBLOCK && errno != EINTR &&
                   info.st_mtime < std::time(nullptr) - 24 * 60 * 60) {
            ::unlink(caminho.constData());
        }
    }
}

QString NomeUsuario(uid_t uid)
{
    const passwd *p = ::getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

QString NomeGrupo(gid_t gid)
{
    const group *g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

// Gives the new file the old one's owner and group, as far as the system lets
// this user: root may give it to anyone, others only to a group of their own.
// The sentence for the user is there only when someone may lose access: the
// group changed, or the owner changed and the group cannot write.
QString CopiarDono(int fd, const struct stat &alvo, const QString &destino)
{
    if (::fchown(fd, alvo.st_uid, alvo.st_gid) == 0)
        return QString();
    // The group alone may still be allowed; what was kept is read back below.
    [[maybe_unused]] const int soGrupo = ::fchown(fd, uid_t(-1), alvo.st_gid);
    struct stat novo {};
    if (::fstat(fd, &novo) != 0)
        return QString();
    const bool grupoMantido = novo.st_gid == alvo.st_gid;
    const bool donoMantido = novo.st_uid == alvo.st_uid;
    if (grupoMantido && (donoMantido || (alvo.st_mode & S_IWGRP)))
        return QString();
    return QStringLiteral("O arquivo \"%1\" foi gravado, mas o sistema não permitiu manter o dono "
                          "e o grupo que ele tinha (usuário %2, grupo %3): agora ele pertence ao "
                          "usuário %4, grupo %5. Quem tinha acesso a ele pode não conseguir mais "
                          "alterá-lo.")
        .arg(QDir::toNativeSeparators(destino), NomeUsuario(alvo.st_uid), NomeGrupo(alvo.st_gid),
             NomeUsuario(novo.st_uid), NomeGrupo(novo.st_gid));
}

// The rename is in the folder, not in the file: without this a power cut
// right after a reported save can bring the old file back.
bool SincronizarPasta(const QString &pasta)
{
    const Descritor fd(
        ::open(Nativo(pasta).constData(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return false;
    // Some file systems cannot sync a folder at all; there is nothing more to do.
    return ::fsync(fd.get()) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// A temporary file of our own, created anew and locked, or -1.
int CriarTemporario(const QString &destino, mode_t modo, QString &temporario)
{
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        temporario = NomeTemporario(destino);
        const QByteArray nome = Nativo(temporario);
        const int fd =
            ::open(nome.constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, modo);
        if (fd == -1) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Between the creation and the lock another write's clean-up may
        // have taken the new file for stale; it is then made again.
        struct stat info {};
        const bool bloqueado =
            ::flock(fd, LOCK_EX) == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
        if (bloqueado && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
        if (!bloqueado)
            return -1;
    }
    return -1;
}

bool GravarSubstituindo(const QString &destino, const std::function<bool(QIODevice &)> &escrever,
                        QString *aviso)
{
    const QString pasta = QFileInfo(destino).absolutePath();
    RemoverTemporariosAbandonados(pasta);

    struct stat alvo {};
    const bool existe = ::stat(Nativo(destino).constData(), &alvo) == 0;
    if (!existe && errno != ENOENT)
        return false;

    // A new file gets what the umask leaves of 0666; a replacement starts
    // private and takes the old file's owner and permissions below.
    QString temporario;
    const Descritor fd(CriarTemporario(destino, existe ? 0600 : 0666, temporario));
    if (!fd)
        return false;
    const QByteArray nomeTemporario = Nativo(temporario);

    QString avisoDono;
    bool completo = false;
    {
        QFile arquivo;
        completo = arquivo.open(fd.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
                   EscreverTudo(arquivo, escrever);
    }
    if (completo && existe) {
        avisoDono = CopiarDono(fd.get(), alvo, destino);
        // Only the rwx bits: a set-user-ID bit is not the saver's to give.
        completo = ::fchmod(fd.get(), alvo.st_mode & 0777) == 0;
    }
    // fsync rather than fdatasync, so the owner and permissions are on disk too.
    completo = completo && ::fsync(fd.get()) == 0;
    if (!completo || ::rename(nomeTemporario.constData(), Nativo(destino).constData()) != 0) {
        ::unlink(nomeTemporario.constData());
        return false;
    }
    if (!SincronizarPasta(pasta))
        return false;
    if (aviso)
        *aviso = avisoDono;
    return true;
}

// A pipe opened for writing waits for its reader; the window's writes give up
// at once instead, with an error, rather than freezing.
bool GravarDireto(const QString &destino, const std::function<bool(QIODevice &)> &escrever,
                  EsperaLeitor espera)
{
    const int semEspera = espera == EsperaLeitor::Nao ? O_NONBLOCK : 0;
    const Descritor fd(
        ::open(Nativo(destino).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | semEspera));
    struct stat info {};
    if (!fd || ::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return false;
    QFile arquivo;
    return arquivo.open(fd.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
           EscreverTudo(arquivo, escrever);
}

#endif

} // namespace

bool NomeTemporarioDeGravacao(const QString &nome)
{
    static const QRegularExpression padrao(QStringLiteral("^.+\\.[A-Za-z0-9]{6}") +
                                           QRegularExpression::escape(kSufixoTemporario) +
                                           QStringLiteral("$"));
    return padrao.match(nome).hasMatch();
}

bool GravarArquivoSeguro(const QString &caminho, QByteArrayView bytes, QString *aviso)
{
    return GravarArquivoSeguro(
        caminho,
        [bytes](QIODevice &arquivo) {
            return arquivo.write(bytes.data(), bytes.size()) == bytes.size();
        },
        aviso);
}

bool GravarArquivoSeguro(const QString &caminho, const std::function<bool(QIODevice &)> &escrever,
                         QString *aviso, EsperaLeitor espera)
{
    if (aviso)
        aviso->clear();
    const QString destino = DestinoReal(caminho);
    const QFileInfo info(destino);
    if (info.isDir())
        return false;
    // A read-only file was made so by someone: it is not replaced behind their back.
    if (info.exists() && info.isFile() && !info.isWritable())
        return false;
    if (info.exists() && !info.isFile())
        return GravarDireto(destino, escrever, espera);
    return GravarSubstituindo(destino, escrever, aviso);
}

} // namespace termiva
