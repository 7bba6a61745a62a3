// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace termiva {

// Qt takes a name that starts with ':' for one of the program's own embedded
// resources, never for a file of the user's: such a name is reached as
// "./:name". Any other name is returned as it is.
QString CaminhoLocal(const QString &caminho);

// What came of opening a file for reading.
enum class EstadoLeitura {
    Aberto,
    // Nothing of that name (or a link to nothing).
    Ausente,
    // A pipe, a device, a folder: nothing a window can read without the risk
    // of waiting for good.
    NaoComum,
    // There, but it could not be opened.
    Falhou,
};

// Opens `caminho` for reading when it is a regular file, without ever
// waiting: the type is taken from the file opened, not from its name, which
// could be swapped for a pipe in between, and the open itself does not wait
// for a pipe's writer. On Falhou, `motivo` (when given) receives the system's
// reason.
EstadoLeitura AbrirArquivoComum(QFile &arquivo, const QString &caminho, QString *motivo = nullptr);

struct ArquivoLido {
    EstadoLeitura estado = EstadoLeitura::Ausente;
    // The whole file when Aberto (never null then, even when empty).
    QByteArray bytes;
    // The system's reason when Falhou.
    QString motivo;
};
ArquivoLido LerArquivoComum(const QString &caminho);

// The sentence that tells the user a file is not an ordinary one.
QString MensagemNaoComum(const QString &caminho);

} // namespace termiva
