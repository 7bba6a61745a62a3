// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

namespace termiva {

// Whether writing straight into a named pipe waits for a reader to open it.
// A window must not freeze on a pipe nobody reads; a command-line tool waits,
// as any other would.
enum class EsperaLeitor { Nao, Sim };

// How a safe write ended.
enum class EstadoGravacao {
    // Replaced, and on disk with its folder entry.
    Gravado,
    // The file holds the new content under its name, but the folder that
    // holds the name could not be synced: after a power cut the old file (or
    // none) may be back. The write is done; the user is told.
    PastaNaoSincronizada,
    // Nothing changed: an existing file is as it was.
    NaoGravado,
};

struct ResultadoGravacaoSegura {
    EstadoGravacao estado = EstadoGravacao::NaoGravado;
    // Why it was not written, or why the folder could not be synced, for the
    // user ("o disco está cheio"); empty when the content itself gave up.
    QString motivo;

    // The file holds the new content, its folder synced or not.
    explicit operator bool() const { return estado != EstadoGravacao::NaoGravado; }
};

// Writes bytes to caminho beside any existing file and replaces that file only
// once the new one is complete, has the old one's permissions, owner, group
// and extended attributes (an ACL among them) and has reached the disk; then
// the folder entry is synced too. On failure the existing file is left as it
// was and no temporary file stays behind. Temporary files left by a write that
// was killed are removed from the folder by the next write there.
//
// Anything that is not a regular file (a pipe, a device) is written straight
// into, since replacing it would replace the device itself.
//
// Where the system does not let the new file keep the old one's owner or group
// and someone may lose access by it, `aviso` (when given) receives a sentence
// for the user saying so; the file is written all the same.
[[nodiscard]] ResultadoGravacaoSegura
GravarArquivoSeguro(const QString &caminho, QByteArrayView bytes, QString *aviso = nullptr);

// The same for a content written in pieces, too large to hold at once:
// `escrever` writes it all into the device it is given and returns false to
// give up, which leaves the existing file as it was.
[[nodiscard]] ResultadoGravacaoSegura
GravarArquivoSeguro(const QString &caminho, const std::function<bool(QIODevice &)> &escrever,
                    QString *aviso = nullptr, EsperaLeitor espera = EsperaLeitor::Nao);

// The sentence for the user after a write that ended PastaNaoSincronizada.
[[nodiscard]] QString AvisoPastaNaoSincronizada(const QString &caminho, const QString &motivo);

// A window's message for a failed write followed by the reason, when there is one.
[[nodiscard]] QString ComMotivo(const QString &mensagem, const QString &motivo);

// The steps of a safe write at which a test can make the system fail.
// ManterDono: the system refuses to give the new file the old one's owner and
// group, as it does to any user but root.
enum class EtapaGravacao {
    CriarTemporario,
    Escrever,
    ManterDono,
    SincronizarArquivo,
    Trocar,
    SincronizarPasta
};

struct FalhaGravacao {
    EtapaGravacao etapa;
    int erro; // the errno the step fails with
};

// For tests: until called again with nullopt, every safe write in this
// process fails at the step given, as the system would fail it (a full disk,
// a folder that cannot be synced). Windows has no folder sync step.
void SimularFalhaGravacao(std::optional<FalhaGravacao> falha);

// The file a write to `caminho` replaces: the target of a symbolic link,
// else `caminho` itself. A lock on the file is named after it.
[[nodiscard]] QString DestinoReal(const QString &caminho);

// Whether a file name is one of the temporary files the writes above make.
[[nodiscard]] bool NomeTemporarioDeGravacao(const QString &nome);

} // namespace termiva
