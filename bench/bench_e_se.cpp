// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/e_se.h"
#include "model/escala_grafico.h"
#include "model/faixas_projeto.h"
#include "support/exemplo_projeto.h"

#include <benchmark/benchmark.h>

using namespace termiva;

namespace {

// One move of a slider in "E se...": the step made the box's text, the texts
// through the validation chain and the model, the parts, the difference to
// the main window's design and the five figures' texts. Only the painting is
// left out.
void BM_ESeUmMovimento(benchmark::State &state)
{
    const QChar s = u',';
    const TextosEntrada t = teste::TextosDoExemplo();
    const double base = std::get<ComparacaoEse>(CalcularEse(t, s, 0)).calculo.resultado.E;
    const DadoAnalise dado = DadoAnalise::AreaDeVidroFachada;
    const int casas = Descricao(dado).casas;
    int passo = 0;
    for (auto _ : state) {
        // A different step every round, as a dragged slider gives.
        passo = (passo + 37) % (PassosDoDado(dado) + 1);
        TextosEntrada candidato = t;
        candidato.areaDeVidroFachada = TextoNumero(ValorNoPasso(dado, passo), casas, s);
        const ResultadoEse r = CalcularEse(candidato, s, base);
        const auto &c = std::get<ComparacaoEse>(r);
        benchmark::DoNotOptimize(TextoNumero(c.calculo.resultado.E, 2, s));
        benchmark::DoNotOptimize(TextoNumero(c.calculo.resultado.S, 2, s));
        benchmark::DoNotOptimize(TextoNumero(c.calculo.resultado.W, 2, s));
        benchmark::DoNotOptimize(TextoDiferenca(c.diferenca, s));
        benchmark::DoNotOptimize(TextoDiferenca(c.diferencaPercentual, s));
        benchmark::DoNotOptimize(c.partes);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ESeUmMovimento);

// Everything the analysis window works out when the main window's design
// changes, painting aside: the composition, the tornado over the design
// ranges, the curve of one input along its range and one slider's worth of
// "E se...". The window redraws on every keystroke, so this is its budget.
void BM_JanelaInteira(benchmark::State &state)
{
    const ProjetoAnalise p{{.C = 40,
                            .L = 15,
                            .h = 3.2,
                            .N = 12,
                            .P = 60,
                            .DPI = 10,
                            .DPE = 15,
                            .FS = 40,
                            .AVF = 0.5,
                            .FP = 0.2,
                            .U = 1.5,
                            .alfa = 0.4},
                           2};
    const FaixasProjeto &faixas = FaixasPadrao();
    const DadoAnalise curva = DadoAnalise::AreaDeVidroFachada;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecomporConsumo(kCoeficientesModelo, p.entradas,
                                                 FatorHorasOcupacao(p.posHoras).value()));
        benchmark::DoNotOptimize(SensibilidadeNasFaixas(kCoeficientesModelo, p, faixas));
        benchmark::DoNotOptimize(
            CurvaNaFaixa(kCoeficientesModelo, p, curva, faixas[std::size_t(curva)]));
        benchmark::DoNotOptimize(
            ResolverMeta(kCoeficientesModelo, p, DadoAnalise::AreaDeVidroFachada, 180));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JanelaInteira);

} // namespace
