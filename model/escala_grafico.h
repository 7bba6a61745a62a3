// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

// The numbers and texts of the analysis charts: axis ranges with round ticks,
// number texts in the program's separator, and the labels under the bars.
namespace termiva {

// `casas` decimals with `separador`; a value that rounds to zero is "0", never "-0".
QString TextoNumero(double valor, int casas, QChar separador);

// `casas` decimals as `local` writes them, thousands grouped if it groups
// them ("2.000.000" in Brazilian Portuguese): a chart's tick label. Never "-0".
QString TextoNumeroAgrupado(double valor, int casas, const QLocale &local);

// Two decimals with a sign, so that a row reads as more or less than the
// reference: "+1,50", "-0,25", "0,00".
QString TextoDiferenca(double valor, QChar separador);

// Round steps (1, 2 or 5 times a power of ten) for about `marcas` ticks over
// [minimo, maximo], the ends widened to whole steps; an empty range is opened
// around its value. `casas`: the decimals a tick label needs.
struct Escala {
    double inicio, fim, passo;
    int casas;
};
Escala EscalaBonita(double minimo, double maximo, int marcas = 6);
// The ticks of a scale, from its start to its end.
std::vector<double> MarcasDaEscala(const Escala &escala);

// The share of an axis's span left beyond a curve's ends: at the window's
// smallest size, more than half the current value's marker.
inline constexpr double kFolgaDaMarca = 0.05;

// The horizontal axis of an input's curve over its range [minimo, maximo]:
// room beyond both ends for the current value's marker, ticks every `passo`
// from `ancora`. The hours (four entries from 8) tick every two hours from
// the first; any other input, round steps from zero.
struct EixoCurva {
    double inicio, fim, ancora, passo;
    int casas;
};
EixoCurva EixoDaCurva(double minimo, double maximo, bool horas);
// The vertical axis of a curve from `menor` to `maior`, with the same room.
Escala EscalaDaCurva(double menor, double maior);

// The least and greatest height of bars stacked from zero: positives up,
// negatives down, so the range holds both stacks. Always includes zero.
struct Faixa {
    double menor = 0, maior = 0;
    void empilhar(std::span<const double> partes);
};

// Category names must differ on a bar axis: a repeated name gets its
// position, 1-based ("Sala", "Sala (3)").
QStringList NomesDistintos(const QStringList &nomes);

// The labels under a row of bars, each `largura` wide: every name while all
// fit (`medida` gives a name's width with its margin), else each bar's row
// number as the table shows it ("Ref.", "2", "3"...). Where even the numbers
// do not fit (many bars on a narrow page), they are still the bars' labels
// but not `legiveis`: nothing should be written under the bars then.
struct RotulosBarras {
    QStringList rotulos;
    bool numerados;
    bool legiveis = true;
};
RotulosBarras RotulosDasBarras(const QStringList &nomes, double largura,
                               const std::function<double(const QString &)> &medida);

} // namespace termiva
