// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/medidas.h"
#include "model/modelo.h"
#include "model/validacao.h"

#include <QChar>
#include <QString>

#include <array>
#include <atomic>
#include <optional>
#include <variant>
#include <vector>

// "Estudo de medidas": every combination of the options of a few measures
// over the current design, ranked by what a designer weighs (consumption,
// cost, saving, payback), with the cheapest combination for each consumption
// (the front) and how many meet a target. The model is a few dozen operations,
// so even a hundred million combinations are evaluated one by one; only the
// best of each ranking, the front and a density grid are kept, so memory does
// not grow with the number of combinations.
namespace termiva {

inline constexpr qint64 kCombinacoesMaximas = 100'000'000;

// What a ranking orders by, best first; ties by the second key, then by the
// enumeration order:
// - Consumo: annual consumption, lowest first (then cost, lowest first);
// - Custo: cost, lowest first (then consumption, lowest first);
// - EconomiaAnual: the yearly saving in R$, highest first (then cost);
// - Retorno: simple payback in years, shortest first (then yearly saving);
// - EconomiaPorCusto: yearly kWh saved per R$ 1 000, highest first (then consumption).
enum class CriterioEstudo { Consumo, Custo, EconomiaAnual, Retorno, EconomiaPorCusto };
inline constexpr int kCriteriosEstudo = 5;

// Which combinations a ranking takes: a bit for the target, a bit for the budget.
enum FiltroEstudo : int { kTodas = 0, kNaMeta = 1, kNoOrcamento = 2, kNaMetaENoOrcamento = 3 };
inline constexpr int kFiltrosEstudo = 4;

struct ParametrosEstudo {
    std::optional<double> meta;        // kWh/m²: met when the annual consumption is at or under it
    std::optional<Decimal4> orcamento; // R$: within it when the cost is at or under it
    // R$/kWh. Without it there is no saving in R$ and no payback: those two
    // rankings stay empty and their figures are NaN.
    std::optional<double> tarifa;
    int melhores = 100; // combinations kept per ranking
};

// One combination with its figures.
struct CombinacaoEstudo {
    qint64 indice = 0;         // its place in the enumeration (the last measure turns fastest)
    std::vector<int> opcoes;   // the option of each measure
    ResultadoModelo resultado; // as CalcularConsumo gives it for the combination: E, S, W, areas
    // R$: its options' costs less those of the options the current design
    // has (see EstudoMedidas::opcoesAtuais), so the design itself costs 0.
    Decimal4 custo{};
    double diferenca = 0; // annual consumption minus the current design's, kWh/m²
    // R$ a year: the current design's yearly kWh (its consumption times its
    // built area) less the combination's (the same with its own area), times
    // the tariff; negative when the bill grows. NaN without a tariff.
    double economiaAnual = 0;
    // Years: custo / economiaAnual; 0 when the cost is not positive and the
    // saving is; +inf when there is no saving; NaN without a tariff.
    double retorno = 0;
    // Yearly kWh saved (as for economiaAnual) per R$ 1 000 of cost, for a
    // positive cost; with no positive cost, +inf when it saves and -inf otherwise.
    double economiaPorMil = 0;
};

// A point of the front: no other combination costs as little or less and
// uses as little or less, with one of the two strictly lower. Of combinations
// with the same cost and consumption, the first in the enumeration.
struct PontoFrente {
    Decimal4 custo{};
    double consumo = 0;
    qint64 indice = 0;
};

// How many combinations fall in each cell of a grid over consumption (x,
// `colunas` cells from consumoMinimo to consumoMaximo) and cost (y, `linhas`
// cells from custoMinimo to custoMaximo, row 0 the cheapest): the picture of
// every combination without a point each. A range of zero width has one cell.
struct DensidadeEstudo {
    int colunas = 0, linhas = 0;
    double consumoMinimo = 0, consumoMaximo = 0;
    double custoMinimo = 0, custoMaximo = 0; // R$
    std::vector<qint64> contagens;           // linhas × colunas, row by row
    qint64 contagem(int linha, int coluna) const
    {
        return contagens[std::size_t(linha) * std::size_t(colunas) + std::size_t(coluna)];
    }
};

struct ResultadoEstudo {
    qint64 avaliadas = 0; // every combination, unless cancelled
    bool cancelado = false;
    // Combinations at or under the target (0 without one), within the budget
    // (all without one), and both.
    qint64 naMeta = 0, noOrcamento = 0, naMetaENoOrcamento = 0;
    // Best first, by criterion and filter: melhores[criterio][filtro].
    std::array<std::array<std::vector<CombinacaoEstudo>, kFiltrosEstudo>, kCriteriosEstudo>
        melhores;
    std::vector<PontoFrente> frente; // cheapest first, so consumption falling
    DensidadeEstudo densidade;
    const std::vector<CombinacaoEstudo> &ranking(CriterioEstudo criterio, int filtro) const
    {
        return melhores[std::size_t(criterio)][std::size_t(filtro)];
    }
};

// The measures over a design, checked and ready to run.
class EstudoMedidas {
public:
    // The Portuguese reason when they cannot run: the design fails a check
    // (its message, as MensagemDaFalha gives it), no measure or a measure
    // without options, two measures on one input (a catalogue list and its
    // property are one input), or more than kCombinacoesMaximas combinations.
    // Throws ErroConversao as CalcularEntradas does.
    static std::variant<EstudoMedidas, QString>
    Preparar(const TextosEntrada &base, QChar separador, std::vector<Medida> medidas,
             const CoeficientesModelo &c = kCoeficientesModelo);

    // The product of the numbers of options; an empty study has none.
    qint64 combinacoes() const { return m_combinacoes; }
    const std::vector<Medida> &medidas() const { return m_medidas; }
    // The design the study starts from, as "Calcular consumo" gives it.
    const CalculoEntradas &base() const { return m_base; }
    // By measure, the option the current design has (a list's entry, a
    // number's value), or -1 when it has none of them.
    const std::vector<int> &opcoesAtuais() const { return m_opcoesAtuais; }

    // The option of each measure for a combination, and back.
    std::vector<int> opcoesDe(qint64 indice) const;
    qint64 indiceDe(const std::vector<int> &opcoes) const;
    // One combination with its figures, exactly as the run computes them.
    CombinacaoEstudo combinacao(qint64 indice, const ParametrosEstudo &parametros) const;
    // The combination's texts: the base's with each option put in (ComOpcao);
    // "Calcular consumo" on them gives the combination's figures.
    TextosEntrada textos(qint64 indice) const;

private:
    EstudoMedidas() = default;
    friend ResultadoEstudo CalcularEstudo(const EstudoMedidas &, const ParametrosEstudo &,
                                          const std::atomic<bool> *, std::atomic<qint64> *, int,
                                          int, int);

    // A measure as the run sees it: the model's number it sets (0..11, or -1
    // for the hours factor) and, per option, the value and the cost.
    struct Eixo {
        int numero = -1;
        std::vector<double> valores;
        std::vector<qint64> custos; // ten-thousandths of R$, from the current design's option
    };

    TextosEntrada m_textosBase;
    QChar m_separador = u',';
    CoeficientesModelo m_coeficientes = kCoeficientesModelo;
    std::vector<Medida> m_medidas;
    CalculoEntradas m_base{};
    qint64 m_combinacoes = 0;
    std::vector<Eixo> m_eixos;
    std::vector<int> m_opcoesAtuais;
};

// Evaluates every combination, on `linhas` threads (0: every core), and
// keeps the rankings, the front, the counts and a `colunas` × `linhasGrade`
// density grid. Meant to run off the window's thread: `avaliadas` (when
// given) is raised as the work goes on, for a progress bar; setting
// `cancelar` stops the run soon after, with `cancelado` set and the rest
// unspecified. The result does not depend on the number of threads.
ResultadoEstudo CalcularEstudo(const EstudoMedidas &estudo, const ParametrosEstudo &parametros,
                               const std::atomic<bool> *cancelar = nullptr,
                               std::atomic<qint64> *avaliadas = nullptr, int linhas = 0,
                               int colunas = 160, int linhasGrade = 120);

} // namespace termiva
