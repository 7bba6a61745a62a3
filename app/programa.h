// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <functional>

namespace termiva {

class Mensagens;
class TfrmPrincipal;

// The application object, set up as the running program needs it: names and
// title, Qt's own texts in Portuguese, the interface font and the window icon.
// The program, the tests, the window renderer and the benchmarks all start
// through it, so what they exercise is the real start-up.
class AplicacaoTermiva final : public QApplication {
    Q_OBJECT

public:
    AplicacaoTermiva(int &argc, char **argv);

    // Where the general error report shows what escaped a handler.
    void definirMensagens(Mensagens *mensagens) { m_mensagens = mensagens; }

    // The last line of the general error report: whatever escapes a handler
    // is shown, and the event loop goes on.
    bool notify(QObject *destino, QEvent *evento) override;

private:
    Mensagens *m_mensagens = nullptr;
};

// What the command line asks for: the window (with a project to open, or
// none), or a text to print and leave (help, version, a usage error).
struct LinhaDeComando {
    enum class Saida { Janela, Texto, Erro };
    Saida saida = Saida::Janela;
    QString texto;
    QString projeto;
};
// `argumentos` as QCoreApplication::arguments() gives them, the program first.
LinhaDeComando LerLinhaDeComando(const QStringList &argumentos);

// The whole program: start-up, the six windows, the message loop.
// aoMostrar runs once the main window is on screen (benchmarks use it to stop).
int ExecutarPrograma(int &argc, char **argv,
                     const std::function<void(TfrmPrincipal &)> &aoMostrar = {});

} // namespace termiva
