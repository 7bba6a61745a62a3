// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QComboBox;

namespace termiva {

// Puts the program's accessible interfaces ahead of Qt's own widgets' ones,
// and has a line edit reached by Tab heard by its focus, not its caret. Called once
// the application object exists: making it drops any factory installed before.
void InstalarInterfacesAcessiveis();

// What a screen reader names a list by: its accessible name, else its label's
// text without the mnemonic's '&'. Never the entry shown, which is its value.
QString NomeDaLista(const QComboBox &lista);

// Has a screen reader say a message shown away from the focus (a result, a
// status), which it would not hear from the text changing. Qt 6.8 and later
// send it as an announcement. Before that, AT-SPI has no such event, and a
// reader speaks a notification as it is shown: the message becomes the name
// of this empty notification, which is shown anew. A child of the window
// the message belongs to; it takes no space and no focus.
class Anunciador : public QWidget {
    Q_OBJECT

public:
    explicit Anunciador(QWidget *janela);

    // Said once the event loop turns, or after `espera` with no newer
    // message (for a result that follows typing); a newer message replaces
    // one not yet said. Nothing is said while the window is hidden.
    void anunciar(const QString &mensagem,
                  std::chrono::milliseconds espera = std::chrono::milliseconds(0));

    // The last message said, and how many were said: what a reader was given.
    QString ultimaMensagem() const { return m_dita; }
    int mensagensDitas() const { return m_ditas; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void dizer();

    QTimer m_espera;
    QString m_pendente;
    QString m_dita;
    int m_ditas = 0;
};

} // namespace termiva
