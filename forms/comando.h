// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/gravacao_segura.h"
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

// What a window tells after a safe write to `caminho` that wrote the file:
// that its folder may not have reached the disk, and `aviso`, the owner or
// group that could not be kept. Nothing after a failed write.
void InformarAvisosGravacao(QWidget *pai, Mensagens &mensagens, const QString &caminho,
                            const ResultadoGravacaoSegura &resultado, const QString &aviso);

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
