// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/gravacao_segura.h"

#include "data/leitura_arquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <mutex>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
#include <sys/xattr.h>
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

std::mutex mutexFalhaSimulada;
std::optional<FalhaGravacao> falhaSimulada;

// The errno a test makes this step fail with; 0 when none.
int FalhaSimulada(EtapaGravacao etapa)
{
    const std::lock_guard trava(mutexFalhaSimulada);
    return falhaSimulada && falhaSimulada->etapa == etapa ? falhaSimulada->erro : 0;
}

ResultadoGravacaoSegura NaoGravado(const QString &motivo = QString())
{
    return {EstadoGravacao::NaoGravado, motivo};
}

// Where a system error happened: writing the file or changing the folder
// (creating the temporary file, renaming it, syncing the folder).
enum class Lugar { Arquivo, Pasta };

// A system error as the user is told it, after "não foi possível gravar o arquivo: ".
QString MotivoDoErro(int erro, Lugar lugar)
{
    switch (erro) {
    case ENOSPC: return QStringLiteral("o disco está cheio");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("o disco está cheio (a cota de espaço do usuário acabou)");
#endif
    case EACCES:
    case EPERM:
        return lugar == Lugar::Pasta ? QStringLiteral("sem permissão para gravar na pasta")
                                     : QStringLiteral("sem permissão para gravar o arquivo");
#ifdef EROFS
    case EROFS: return QStringLiteral("sem permissão: o disco ou a pasta é somente leitura");
#endif
    case EIO:
        return QStringLiteral("erro de entrada e saída (o disco pode estar com defeito ou ter "
                              "sido desconectado)");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta não existe");
    case EISDIR: return QStringLiteral("o nome é de uma pasta, não de um arquivo");
    case ENAMETOOLONG: return QStringLiteral("o nome do arquivo é longo demais");
    case EFBIG: return QStringLiteral("o arquivo ficou grande demais para o disco");
    default: return QStringLiteral("erro do sistema %1 (%2)").arg(erro).arg(qt_error_string(erro));
    }
}

} // namespace

// A symbolic link keeps pointing where it did: the file it leads to is the one
// replaced, as a text editor would.
QString DestinoReal(const QString &nome)
{
    const QString caminho = CaminhoLocal(nome);
    const QFileInfo info(caminho);
    if (!info.isSymLink())
        return caminho;
    const QString alvo = info.canonicalFilePath();
    return alvo.isEmpty() ? info.symLinkTarget() : alvo;
}

namespace {

#ifdef Q_OS_WIN

bool EscreverTudo(QFile &arquivo, const std::function<bool(QIODevice &)> &escrever)
{
    return escrever(arquivo) && arquivo.flush();
}

// A Windows error as the user is told it.
QString MotivoDoWindows(DWORD erro, Lugar lugar)
{
    switch (erro) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return MotivoDoErro(ENOSPC, lugar);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return MotivoDoErro(EACCES, lugar);
    case ERROR_WRITE_PROTECT: return MotivoDoErro(EROFS, lugar);
    case ERROR_PATH_NOT_FOUND: return MotivoDoErro(ENOENT, lugar);
    case ERROR_FILENAME_EXCED_RANGE: return MotivoDoErro(ENAMETOOLONG, lugar);
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_DEV_NOT_EXIST: return MotivoDoErro(EIO, lugar);
    default:
        return QStringLiteral("erro do sistema %1 (%2)").arg(erro).arg(qt_error_string(int(erro)));
    }
}

// Why writing into `arquivo` stopped: nothing when `escrever` gave up by itself.
QString MotivoDaEscrita(const QFile &arquivo)
{
    const DWORD erro = ::GetLastError();
    return arquivo.error() == QFileDevice::NoError ? QString()
                                                   : MotivoDoWindows(erro, Lugar::Arquivo);
}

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

ResultadoGravacaoSegura GravarSubstituindo(const QString &destino,
                                           const std::function<bool(QIODevice &)> &escrever,
                                           QString *)
{
    RemoverTemporariosAbandonados(QFileInfo(destino).absolutePath());
    if (const int erro = FalhaSimulada(EtapaGravacao::CriarTemporario))
        return NaoGravado(MotivoDoErro(erro, Lugar::Pasta));
    QString temporario;
    QFile arquivo;
    for (int tentativa = 0; tentativa < 100 && !arquivo.isOpen(); ++tentativa) {
        temporario = NomeTemporario(destino);
        arquivo.setFileName(temporario);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        const DWORD erro = ::GetLastError();
        if (!arquivo.exists())
            return NaoGravado(MotivoDoWindows(erro, Lugar::Pasta));
    }
    if (!arquivo.isOpen())
        return NaoGravado();

    QString motivo;
    bool completo = false;
    if (const int erro = FalhaSimulada(EtapaGravacao::Escrever))
        motivo = MotivoDoErro(erro, Lugar::Arquivo);
    else if (!EscreverTudo(arquivo, escrever))
        motivo = MotivoDaEscrita(arquivo);
    else if (const int erroSincronia = FalhaSimulada(EtapaGravacao::SincronizarArquivo))
        motivo = MotivoDoErro(erroSincronia, Lugar::Arquivo);
    else if (!SincronizarComDisco(arquivo))
        motivo = MotivoDoWindows(::GetLastError(), Lugar::Arquivo);
    else
        completo = true;
    arquivo.close();
    if (completo) {
        const std::wstring de = QDir::toNativeSeparators(temporario).toStdWString();
        const std::wstring para = QDir::toNativeSeparators(destino).toStdWString();
        if (const int erro = FalhaSimulada(EtapaGravacao::Trocar))
            motivo = MotivoDoErro(erro, Lugar::Pasta);
        else if (::MoveFileExW(de.c_str(), para.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {EstadoGravacao::Gravado, QString()};
        else
            motivo = MotivoDoWindows(::GetLastError(), Lugar::Pasta);
    }
    QFile::remove(temporario);
    return NaoGravado(motivo);
}

ResultadoGravacaoSegura GravarDireto(const QString &destino,
                                     const std::function<bool(QIODevice &)> &escrever, EsperaLeitor)
{
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        return NaoGravado(MotivoDoWindows(::GetLastError(), Lugar::Arquivo));
    if (const int erro = FalhaSimulada(EtapaGravacao::Escrever))
        return NaoGravado(MotivoDoErro(erro, Lugar::Arquivo));
    if (!EscreverTudo(arquivo, escrever))
        return NaoGravado(MotivoDaEscrita(arquivo));
    return {EstadoGravacao::Gravado, QString()};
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

// Writes straight into a descriptor and keeps the errno of a failed write,
// which a QFile would only turn into text, so the user can be told the reason.
class SaidaDescritor final : public QIODevice {
public:
    explicit SaidaDescritor(int fd) : m_fd(fd)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // The errno of the first failed write; 0 while none failed.
    int erro() const { return m_erro; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dados, qint64 tamanho) override
    {
        if (m_erro == 0)
            m_erro = FalhaSimulada(EtapaGravacao::Escrever);
        for (qint64 escrito = 0; m_erro == 0 && escrito < tamanho;) {
            const ssize_t n = ::write(m_fd, dados + escrito,
                                      size_t(std::min<qint64>(tamanho - escrito, SSIZE_MAX)));
            if (n > 0)
                escrito += n;
            else if (n == 0)
                m_erro = EIO;
            else if (errno != EINTR)
                m_erro = errno;
        }
        if (m_erro == 0)
            return tamanho;
        setErrorString(qt_error_string(m_erro));
        return -1;
    }

private:
    int m_fd;
    int m_erro = 0;
};

// Why writing stopped: nothing when `escrever` gave up by itself.
QString MotivoDaEscrita(const SaidaDescritor &saida)
{
    return saida.erro() != 0 ? MotivoDoErro(saida.erro(), Lugar::Arquivo) : QString();
}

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
    const bool recusado = FalhaSimulada(EtapaGravacao::ManterDono) != 0;
    if (!recusado && ::fchown(fd, alvo.st_uid, alvo.st_gid) == 0)
        return QString();
    // The group alone may still be allowed; what was kept is read back below.
    [[maybe_unused]] const int soGrupo = recusado ? -1 : ::fchown(fd, uid_t(-1), alvo.st_gid);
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

QString PermissoesNaoMantidas(int erro)
{
    if (erro == EPERM || erro == EACCES)
        return QStringLiteral("o sistema não permitiu manter as permissões que o arquivo tinha");
    return QStringLiteral("não foi possível manter as permissões que o arquivo tinha: %1")
        .arg(MotivoDoErro(erro, Lugar::Arquivo));
}

#ifdef Q_OS_LINUX
std::optional<QByteArray> LerAtributo(const QByteArray &caminho, const char *nome)
{
    for (;;) {
        const ssize_t tamanho = ::getxattr(caminho.constData(), nome, nullptr, 0);
        if (tamanho < 0)
            return std::nullopt;
        QByteArray valor(tamanho, Qt::Uninitialized);
        const ssize_t lidos = ::getxattr(caminho.constData(), nome, valor.data(), size_t(tamanho));
        if (lidos >= 0)
            return valor.first(lidos);
        // It grew in between: asked again.
        if (errno != ERANGE)
            return std::nullopt;
    }
}

QByteArrayList NomesDosAtributos(const QByteArray &caminho)
{
    for (;;) {
        const ssize_t tamanho = ::listxattr(caminho.constData(), nullptr, 0);
        if (tamanho <= 0)
            return {};
        QByteArray nomes(tamanho, Qt::Uninitialized);
        const ssize_t lidos = ::listxattr(caminho.constData(), nomes.data(), size_t(tamanho));
        if (lidos >= 0) {
            QByteArrayList lista = nomes.first(lidos).split('\0');
            lista.removeAll(QByteArray());
            return lista;
        }
        if (errno != ERANGE)
            return {};
    }
}

// The old file's extended attributes on the new one. Above all its ACL:
// without it a user the ACL names loses access, and the group, whose mode
// bits carry the ACL's mask, gains what the mask allowed. Done after fchmod,
// which rewrites the mask: the ACL ends exactly as it was, and the mode with
// it. 0, or the errno that kept the ACL from being copied; any other
// attribute this user may not set (security.*, trusted.*) is left as the
// system made it rather than failing the save.
int CopiarAtributos(const QByteArray &de, int fd)
{
    static constexpr char kAcl[] = "system.posix_acl_access";
    if (const std::optional<QByteArray> acl = LerAtributo(de, kAcl)) {
        if (::fsetxattr(fd, kAcl, acl->constData(), size_t(acl->size()), 0) != 0)
            return errno;
    } else if (errno == ENODATA) {
        // A default ACL of the folder gave the new file one the old had not.
        ::fremovexattr(fd, kAcl);
    }
    for (const QByteArray &nome : NomesDosAtributos(de)) {
        // File capabilities, like a set-user-ID bit, are not the saver's to give.
        if (nome == kAcl || nome == "security.capability")
            continue;
        if (const std::optional<QByteArray> valor = LerAtributo(de, nome.constData()))
            ::fsetxattr(fd, nome.constData(), valor->constData(), size_t(valor->size()), 0);
    }
    return 0;
}
#else
int CopiarAtributos(const QByteArray &, int) { return 0; }
#endif

// The rename is in the folder, not in the file: without this a power cut
// right after a reported save can bring the old file back. 0 once the folder
// is on disk, or the errno that stopped it.
int SincronizarPasta(const QString &pasta)
{
    if (const int erro = FalhaSimulada(EtapaGravacao::SincronizarPasta))
        return erro;
    const Descritor fd(
        ::open(Nativo(pasta).constData(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return errno;
    // Some file systems cannot sync a folder at all; there is nothing more to do.
    if (::fsync(fd.get()) == 0 || errno == EINVAL || errno == ENOTSUP)
        return 0;
    return errno;
}

// A temporary file of our own, created anew and locked, or -1 with errno set.
int CriarTemporario(const QString &destino, mode_t modo, QString &temporario)
{
    if (const int erro = FalhaSimulada(EtapaGravacao::CriarTemporario)) {
        errno = erro;
        return -1;
    }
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
        const int erroTrava = errno;
        if (bloqueado && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
        if (!bloqueado) {
            errno = erroTrava;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

ResultadoGravacaoSegura GravarSubstituindo(const QString &destino,
                                           const std::function<bool(QIODevice &)> &escrever,
                                           QString *aviso)
{
    const QString pasta = QFileInfo(destino).absolutePath();
    RemoverTemporariosAbandonados(pasta);

    const QByteArray nomeDestino = Nativo(destino);
    struct stat alvo {};
    const bool existe = ::stat(nomeDestino.constData(), &alvo) == 0;
    if (!existe && errno != ENOENT)
        return NaoGravado(MotivoDoErro(errno, Lugar::Pasta));

    // A new file gets what the umask leaves of 0666; a replacement starts
    // private and takes the old file's owner and permissions below.
    QString temporario;
    const Descritor fd(CriarTemporario(destino, existe ? 0600 : 0666, temporario));
    if (!fd)
        return NaoGravado(MotivoDoErro(errno, Lugar::Pasta));
    const QByteArray nomeTemporario = Nativo(temporario);
    const auto desistir = [&nomeTemporario](const QString &motivo) {
        ::unlink(nomeTemporario.constData());
        return NaoGravado(motivo);
    };

    {
        SaidaDescritor saida(fd.get());
        if (!escrever(saida))
            return desistir(MotivoDaEscrita(saida));
    }
    QString avisoDono;
    if (existe) {
        avisoDono = CopiarDono(fd.get(), alvo, destino);
        // Only the rwx bits: a set-user-ID bit is not the saver's to give.
        if (::fchmod(fd.get(), alvo.st_mode & 0777) != 0)
            return desistir(PermissoesNaoMantidas(errno));
        if (const int erro = CopiarAtributos(nomeDestino, fd.get()))
            return desistir(PermissoesNaoMantidas(erro));
    }
    // fsync rather than fdatasync, so the owner and permissions are on disk too.
    int erro = FalhaSimulada(EtapaGravacao::SincronizarArquivo);
    if (erro == 0 && ::fsync(fd.get()) != 0)
        erro = errno;
    if (erro != 0)
        return desistir(MotivoDoErro(erro, Lugar::Arquivo));
    erro = FalhaSimulada(EtapaGravacao::Trocar);
    if (erro == 0 && ::rename(nomeTemporario.constData(), nomeDestino.constData()) != 0)
        erro = errno;
    if (erro != 0)
        return desistir(MotivoDoErro(erro, Lugar::Pasta));

    // From here on the file holds the new content under its name.
    if (aviso)
        *aviso = avisoDono;
    if (const int erroPasta = SincronizarPasta(pasta))
        return {EstadoGravacao::PastaNaoSincronizada, MotivoDoErro(erroPasta, Lugar::Pasta)};
    return {EstadoGravacao::Gravado, QString()};
}

// A pipe opened for writing waits for its reader; the window's writes give up
// at once instead, with an error, rather than freezing.
ResultadoGravacaoSegura GravarDireto(const QString &destino,
                                     const std::function<bool(QIODevice &)> &escrever,
                                     EsperaLeitor espera)
{
    const int semEspera = espera == EsperaLeitor::Nao ? O_NONBLOCK : 0;
    const Descritor fd(
        ::open(Nativo(destino).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | semEspera));
    if (!fd)
        return NaoGravado(errno == ENXIO ? QStringLiteral("nenhum programa está lendo o pipe")
                                         : MotivoDoErro(errno, Lugar::Arquivo));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return NaoGravado(MotivoDoErro(errno, Lugar::Arquivo));
    if (S_ISDIR(info.st_mode))
        return NaoGravado(MotivoDoErro(EISDIR, Lugar::Arquivo));
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return NaoGravado(MotivoDoErro(errno, Lugar::Arquivo));
    SaidaDescritor saida(fd.get());
    if (!escrever(saida))
        return NaoGravado(MotivoDaEscrita(saida));
    return {EstadoGravacao::Gravado, QString()};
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

ResultadoGravacaoSegura GravarArquivoSeguro(const QString &caminho, QByteArrayView bytes,
                                            QString *aviso)
{
    return GravarArquivoSeguro(
        caminho,
        [bytes](QIODevice &arquivo) {
            return arquivo.write(bytes.data(), bytes.size()) == bytes.size();
        },
        aviso);
}

ResultadoGravacaoSegura GravarArquivoSeguro(const QString &caminho,
                                            const std::function<bool(QIODevice &)> &escrever,
                                            QString *aviso, EsperaLeitor espera)
{
    if (aviso)
        aviso->clear();
    if (caminho.isEmpty())
        return NaoGravado(QStringLiteral("o nome do arquivo está vazio"));
    const QString destino = DestinoReal(caminho);
    const QFileInfo info(destino);
    if (info.isDir())
        return NaoGravado(MotivoDoErro(EISDIR, Lugar::Arquivo));
    // A read-only file was made so by someone: it is not replaced behind their back.
    if (info.exists() && info.isFile() && !info.isWritable())
        return NaoGravado(QStringLiteral("sem permissão: o arquivo é somente leitura"));
    if (info.exists() && !info.isFile())
        return GravarDireto(destino, escrever, espera);
    return GravarSubstituindo(destino, escrever, aviso);
}

QString AvisoPastaNaoSincronizada(const QString &caminho, const QString &motivo)
{
    return QStringLiteral("O arquivo \"%1\" foi gravado, mas não foi possível confirmar que a "
                          "pasta onde ele está chegou ao disco (%2). Se o computador desligar "
                          "antes disso, o arquivo pode voltar ao que era ou não aparecer. Grave-o "
                          "de novo ou verifique o disco.")
        .arg(QDir::toNativeSeparators(caminho), motivo);
}

QString ComMotivo(const QString &mensagem, const QString &motivo)
{
    return motivo.isEmpty() ? mensagem : mensagem + QStringLiteral("\r\nMotivo: ") + motivo + u'.';
}

void SimularFalhaGravacao(std::optional<FalhaGravacao> falha)
{
    const std::lock_guard trava(mutexFalhaSimulada);
    falhaSimulada = falha;
}

} // namespace termiva
