// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "model/entradas.h"

#include <QChar>

// A project record and the texts of the main window's inputs, both ways: the
// one place that knows which record field keeps which input.
namespace termiva {

// The inputs as the main window shows a project just opened: numbers with
// two decimals, counts whole, lists picked by their text ignoring case (none
// when no entry has it), and a projection factor off the list as its shortest
// text. `separadorLista` is the one the projection-factor list was built with.
TextosEntrada TextosDoProjeto(const TDadosProjeto &dados, QChar separador, QChar separadorLista);

// The inputs of `dados` from the texts as Salvar stores them: numbers and
// counts read as the file keeps them (0 for what does not read), the lists'
// texts as shown. Results and identification are left as they are.
void GuardarTextos(TDadosProjeto &dados, const TextosEntrada &textos, QChar separador);

} // namespace termiva
