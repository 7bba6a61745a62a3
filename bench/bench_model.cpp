// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/analise.h"
#include "model/modelo.h"
#include "model/numeros.h"

#include <benchmark/benchmark.h>

using namespace termiva;

namespace {

void BM_CalcularConsumo(benchmark::State &state)
{
    EntradasModelo e{20, 10, 3, 2, 10, 12, 15, 87, 0.4, 0.4, 2, 0.5};
    const CoeficientesModelo c = kCoeficientesModelo;
    unsigned passo = 0;
    for (auto _ : state) {
        // A length that changes every round keeps the compiler from hoisting the call.
        e.C = 20.0 + double(passo++ & 15u);
        benchmark::DoNotOptimize(CalcularConsumo(c, e, 1.0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcularConsumo);

void BM_ConverterDecimal(benchmark::State &state)
{
    const QString textos[] = {QStringLiteral("188,3476"), QStringLiteral("188,3477")};
    unsigned passo = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ConverterDecimal(textos[passo++ & 1u], u','));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConverterDecimal);

// Everything the analysis window redraws after a keystroke: the composition,
// the thirteen tornado rows, one 101-point curve and the target solver.
void BM_AnaliseCompleta(benchmark::State &state)
{
    ProjetoAnalise p{{20, 10, 3, 2, 10, 12, 15, 87, 0.4, 0.4, 2, 0.5}, 1};
    const CoeficientesModelo c = kCoeficientesModelo;
    unsigned passo = 0;
    for (auto _ : state) {
        p.entradas.C = 20.0 + double(passo++ & 15u);
        benchmark::DoNotOptimize(DecomporConsumo(c, p.entradas, 1.0));
        benchmark::DoNotOptimize(Sensibilidade(c, p));
        benchmark::DoNotOptimize(CurvaConsumo(c, p, DadoAnalise::AreaDeVidroFachada));
        benchmark::DoNotOptimize(ResolverMeta(c, p, DadoAnalise::AreaDeVidroFachada, 180));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnaliseCompleta);

} // namespace
