// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/comando.h"
#include "platform/servicos.h"

#include <QAccessible>
#include <QDialog>
#include <QSize>
#include <initializer_list>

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

// The application's style, which draws the white lists below; installed at
// start, before any window.
void InstalarEstiloInterface();
// Pick-only lists drawn white, as an edit box is, instead of as a button.
void PintarListasDeBranco(std::initializer_list<QComboBox *> listas);

// Shows an SVG picture in a label at the label's size, drawn the first time the
// label is shown: pages nobody opens cost nothing at start-up.
void DesenharSvgAoMostrar(QLabel &imagem, const QString &recurso);

// A dialog that Escape does not close, from whichever control has the focus;
// its close box still does.
void IgnorarEscape(QDialog &dialogo);

// Gives a widget the accessible role its look does not tell: a label that is
// the status line or a link. A label's name is its text unless an accessible
// name is set; then its text is the description, which changes silently.
// Must be called before anything asks for the widget's accessible interface.
void DefinirPapelAcessivel(QWidget &widget, QAccessible::Role papel);

// The silver (#C0C0C0) panel behind the reference dialogs' pictures.
void PintarPainelPrata(QWidget &painel);

} // namespace termiva
