// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "data/textos_projeto.h"
#include "platform/servicos.h"

#include <functional>
#include <optional>

class QWidget;

namespace termiva {

// Save, Save As and Open between the main window and project files: the two
// file dialogs (each offers the name it last returned), which file the
// analysis belongs to, the replace question and the messages. The window
// hands over and takes back the record; it never touches a file itself.
class ArquivoProjeto {
public:
    explicit ArquivoProjeto(Plataforma &plataforma);

    // Asks for a name under the dialog title `titulo` (".tmv" is added when
    // missing), reads the record through `lerDados`, asks before replacing a
    // file that is not the analysis's own, and writes. The record is read
    // before anything is asked or written, so a conversion error it throws
    // ends the command with nothing touched. Gives the name the dialog
    // returned once the file is written, its folder synced or not (which is
    // told); nothing when cancelled, refused or failed (a failure has been
    // reported with its reason).
    std::optional<QString> salvar(QWidget *pai, const QString &titulo,
                                  const std::function<TDadosProjeto()> &lerDados);

    struct Aberto {
        QString caminho;
        TDadosProjeto dados;
        // Inputs out of range and results that are not the analysis's: the
        // file opens, and the user is told.
        ConferenciaProjeto conferencia;
    };
    // Asks for a file and reads it; nothing when cancelled, or when the file
    // cannot be read or shown or holds what no project can (reported as a
    // corrupt file).
    std::optional<Aberto> abrir(QWidget *pai);
    // Reads a file named outside the dialog (the command line, a drop, the
    // recent projects) with the same checks; a file that is not there is
    // reported as missing rather than corrupt. The open dialog offers it next.
    std::optional<Aberto> abrir(QWidget *pai, const QString &caminho);

    // The analysis no longer belongs to a file (Novo, Limpar, Fechar).
    void esquecer() { m_arquivoProjeto.clear(); }
    // The file the analysis belongs to; empty when none.
    const QString &arquivoAtual() const { return m_arquivoProjeto; }
    // The last save replaced another file, as the user agreed to.
    bool substituiuOutro() const { return m_substituiuOutro; }

private:
    bool ehOProprio(const QString &caminho) const;
    std::optional<Aberto> ler(QWidget *pai, const QString &caminho);

    Plataforma &m_plataforma;
    OpcoesDialogoArquivo m_svdSalvarArquivo;
    OpcoesDialogoArquivo m_opdAbreArquivo;
    QString m_arquivoProjeto; // opened from or last saved to
    bool m_substituiuOutro = false;
};

// A path's file name without its folder, as captions show it.
QString NomeSemPasta(const QString &caminho);

// The message for a project named outside the open dialog that is not a
// file: not there, a folder, or something else (a pipe, a device).
QString MensagemProjetoInacessivel(const QString &caminho);

} // namespace termiva
