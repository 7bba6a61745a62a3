// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/analise.h"
#include "model/validacao.h"

#include <QChar>
#include <variant>

// "E se...": a copy of the main window's design whose inputs the user moves
// one at a time, compared live with the design it started from. The copy is
// kept as texts, so that every value goes through the same chain as typing in
// the main window, and what is carried back there is what was typed here.
namespace termiva {

// A slider over an input's accepted range, one step per last decimal its box
// shows: 0 .. PassosDoDado(dado). Numeric inputs only (not the hours).
int PassosDoDado(DadoAnalise dado);
double ValorNoPasso(DadoAnalise dado, int passo);
// The nearest step, clamped to the range.
int PassoDoValor(DadoAnalise dado, double valor);

// The figures of a "what if" design beside the design it started from.
struct ComparacaoEse {
    CalculoEntradas calculo;
    ParcelasConsumo partes;
    double diferenca;           // annual consumption minus the base's, kWh/m²
    double diferencaPercentual; // in % of the base's; NaN when the base's is zero
};
using ResultadoEse = std::variant<FalhaValidacao, ComparacaoEse>;

// Everything one move of a slider or one keystroke recomputes: the texts
// through the validation chain and the model, the parts, the difference to
// `consumoBase`. Throws ErroConversao as CalcularEntradas does.
ResultadoEse CalcularEse(const TextosEntrada &textos, QChar separador, double consumoBase,
                         const CoeficientesModelo &c = kCoeficientesModelo);

// `destino` with every input that differs between `base` and `alterados`
// taken from `alterados`, as typed; the others as `destino` has them. A
// catalogue list carries its property box along, and the box its list.
TextosEntrada LevarAlteracoes(TextosEntrada destino, const TextosEntrada &base,
                              const TextosEntrada &alterados);

} // namespace termiva
