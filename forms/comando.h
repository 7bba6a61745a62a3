// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QStringList>
#include <QWidget>
#include <exception>
#include <utility>

namespace termiva {

// The general error report: an unexpected error ends the command with a message
// box holding the error's own text, and the program goes on.
void RelatarErroGeral(Mensagens &mensagens, QWidget *pai, const std::exception_ptr &erro);

// Runs one command; nothing it throws reaches Qt's event loop.
template <typename F> void ExecutarComando(Mensagens &mensagens, QWidget *pai, F &&comando)
{
    try {
        std::forward<F>(comando)();
    } catch (...) {
        RelatarErroGeral(mensagens, pai, std::current_exception());
    }
}

// The question every save command asks before it replaces a file that exists:
// true when nothing is there, or when the user answered Sim. `anexos` are the
// files that are replaced along with it, named in the question.
bool ConfirmarSubstituicao(Mensagens &mensagens, QWidget *pai, const QString &caminho,
                           const QStringList &anexos = {});

// A name the save dialog returned, with `extensao` (".tmv") added unless it already ends so.
QString ComExtensao(const QString &nome, const QString &extensao);

// Connects a control's signal to a window's handler, run under the general
// error report; the connection lives as long as the window.
template <typename Emissor, typename Sinal, typename F>
void LigarComando(Emissor *emissor, Sinal sinal, QWidget *janela, Mensagens &mensagens,
                  F manipulador)
{
    QObject::connect(emissor, sinal, janela, [janela, &mensagens, manipulador] {
        ExecutarComando(mensagens, janela, manipulador);
    });
}

} // namespace termiva
