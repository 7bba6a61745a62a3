#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <QSize>
#include <exception>
#include <utility>

class QLabel;
class QLineEdit;

namespace termiva {

// A fixed-size dialog with a single border and only the close box.
void ConfigurarDialogoFixo(QDialog &dialogo, const QString &titulo, QSize areaCliente);

// The two property-box looks: catalogue (silver, read-only) and user-defined (white, editable).
void DefinirEstadoCatalogo(QLineEdit &caixa);
void DefinirEstadoUsuario(QLineEdit &caixa);
bool EstaEmEstadoCatalogo(const QLineEdit &caixa);

// Shows an SVG picture in a label at the label's size, drawn the first time the
// label is shown: pages nobody opens cost nothing at start-up.
void DesenharSvgAoMostrar(QLabel &imagem, const QString &recurso);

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

} // namespace termiva
