#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <QSize>
#include <exception>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;

namespace termiva {

// A fixed-size dialog with a single border and only the close box.
void ConfigurarDialogoFixo(QDialog &dialogo, const QString &titulo, QSize areaCliente);

// The two property-box looks: catalogue (silver, read-only) and user-defined (white, editable).
void DefinirEstadoCatalogo(QLineEdit &caixa);
void DefinirEstadoUsuario(QLineEdit &caixa);
bool EstaEmEstadoCatalogo(const QLineEdit &caixa);

// Sizes a label to its text within larguraMaxima pixels: where the font in use
// is too wide, the label's font is condensed, then made smaller, until it fits.
void AjustarRotuloAoEspaco(QLabel &rotulo, int larguraMaxima);

// Pick-only lists drawn white, as an edit box is, instead of as a button.
void PintarListasDeBranco(std::initializer_list<QComboBox *> listas);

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

// A dialog that Escape does not close, from whichever control has the focus;
// its close box still does.
void IgnorarEscape(QDialog &dialogo);

// The silver (#C0C0C0) panel behind the reference dialogs' pictures.
void PintarPainelPrata(QWidget &painel);

} // namespace termiva
