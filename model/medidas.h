// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/entradas.h"
#include "model/numeros.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <variant>
#include <vector>

// The measures a designer weighs: for one input, the options to try, each
// with what it adds to the cost of the building.
namespace termiva {

struct OpcaoMedida {
    // Numbers: the value as typed. Catalogue lists: the entry's property as
    // its box shows it. Hours: the hours (8, 10, 12 or 24).
    Decimal4 valor{};
    // Lists: the entry's position in the main window's list (a catalogue's
    // entries from 1, the hours 0..3); -1 for numbers.
    int posicao = -1;
    // What the option adds to the cost of the whole building, R$; negative
    // for an option cheaper than what the design has now.
    Decimal4 custo{};

    friend bool operator==(const OpcaoMedida &, const OpcaoMedida &) = default;
};

// One input and its options. Any of the sixteen: a number typed (a
// catalogue's property typed means "Definido pelo usuário" beside it), a
// catalogue list by entry, or the hours by entry.
struct Medida {
    Campo campo = Campo::Comprimento;
    std::vector<OpcaoMedida> opcoes;

    friend bool operator==(const Medida &, const Medida &) = default;
};

// The most options one measure may have.
inline constexpr qint64 kOpcoesMaximasMedida = 1'000'000;

// The options typed for an input, costs 0, in the order written:
// - numbers separated by ';' or '|', each a value ("20", "20,5") or a range
//   "INÍCIO:FIM:PASSO" (every value from INÍCIO by PASSO that does not pass
//   FIM), read with `separador` as the window's boxes read them; a null
//   `separador` takes a point or a comma, as the calculator does;
// - catalogue lists: entry names separated by ';' or '|', matched ignoring
//   case, accents and outer blanks ("Definido pelo usuário" is not an option:
//   to try values, vary the property);
// - hours: 8, 10, 12 or 24, with or without " horas".
// Every value is checked against what the input accepts, with the window's
// range message; more than four decimals, a repeated option, an empty list or
// more than kOpcoesMaximasMedida options are refused. The Portuguese message
// names the input and quotes the option as typed.
std::variant<std::vector<OpcaoMedida>, QString> LerOpcoesMedida(Campo campo, QStringView texto,
                                                                QChar separador);

// Why the calculation refuses the catalogue entry at list position `posicao`
// ("Absortividade 15 fora do intervalo aceito (20 a 100)"), or empty.
QString RecusaDaEntrada(Campo campo, int posicao);

// An option as LerOpcoesMedida reads it back: "20,5" with `separador`, the
// entry's name, "12 horas".
QString TextoOpcao(Campo campo, const OpcaoMedida &opcao, QChar separador);

// A cost typed in R$: blank is 0; digits with `separador` as the decimal mark
// and the other of '.' and ',' as an optional thousands mark ("1.500,50" with
// a comma, "1,500.50" with a point), an optional leading "R$" and sign, at
// most two decimals, within -1 000 000 000 to 1 000 000 000. The value or
// the Portuguese message quoting the text.
std::variant<Decimal4, QString> LerCusto(QStringView texto, QChar separador);

// `textos` with the option put in as the user would pick or type it: a number
// written with `separador` into its box (a catalogue property with its list
// set to "Definido pelo usuário"), a catalogue entry picked with its property
// box filled as the window fills it, the hours picked.
TextosEntrada ComOpcao(TextosEntrada textos, Campo campo, const OpcaoMedida &opcao,
                       QChar separador);

} // namespace termiva
