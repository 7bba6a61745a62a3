// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "model/entradas.h"

#include <QChar>
#include <QStringList>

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

// What a record just read holds that its reader must know beyond its bytes.
struct ConferenciaProjeto {
    // One per input whose stored value is outside its accepted range:
    // "Comprimento: 250,00 (aceito: 1 a 200 m)".
    QStringList foraDaFaixa;
    // The stored results are what "Calcular consumo" gives for the stored
    // inputs, as closely as the file keeps them (a file saved by the program
    // always has them); otherwise they are not the analysis's.
    bool resultadosConferem = true;
    // Every result is zero: the file holds none (there is nothing to tell).
    bool semResultados = false;
};

// The record's inputs against their ranges, and its results recalculated
// through CalcularEntradas from the inputs as the window shows them.
ConferenciaProjeto ConferirProjeto(const TDadosProjeto &dados);

// What the user is told on opening such a record; empty when all is well.
QString MensagemConferencia(const ConferenciaProjeto &conferencia);

} // namespace termiva
