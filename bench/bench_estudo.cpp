// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/estudo.h"
#include "support/exemplo_projeto.h"

#include <benchmark/benchmark.h>

using namespace termiva;

namespace {

// Options typed as in the window, each costing a little more than the last,
// so that the rankings, the front and the budget all have work to do.
Medida Medir(Campo campo, const char *opcoes, qint64 passoCusto)
{
    auto lidas = LerOpcoesMedida(campo, QString::fromUtf8(opcoes), u',');
    Medida m{campo, std::get<std::vector<OpcaoMedida>>(std::move(lidas))};
    for (std::size_t i = 0; i < m.opcoes.size(); ++i)
        m.opcoes[i].custo = Decimal4::deInteiro(qint64(i) * passoCusto);
    return m;
}

const char kVidros[] = "Vidro transparente simples 3mm; Vidro verde 6mm; Película reflexiva; "
                       "Vidro reflexivo; Película absorvente; Vidro cinza (fumê) 6mm; "
                       "Acrílico refletivo; Tijolo de vidro; Vidro transparente duplo 3mm; "
                       "Vidro verde 3mm";

void Executar(benchmark::State &state, std::vector<Medida> medidas, int linhas)
{
    const auto preparado =
        EstudoMedidas::Preparar(teste::TextosDoExemplo(), u',', std::move(medidas));
    const EstudoMedidas &estudo = std::get<EstudoMedidas>(preparado);
    ParametrosEstudo p;
    p.meta = 170;
    p.orcamento = Decimal4::deInteiro(150'000);
    p.tarifa = 0.8;
    for (auto _ : state) {
        ResultadoEstudo r = CalcularEstudo(estudo, p, nullptr, nullptr, linhas);
        benchmark::DoNotOptimize(r);
    }
    state.counters["combinacoes"] = double(estudo.combinacoes());
    state.counters["ns_por_combinacao"] = benchmark::Counter(
        double(estudo.combinacoes()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A million combinations on one core, with every ranking, the front, the
// counts and the density grid.
void BM_EstudoMilhaoUmNucleo(benchmark::State &state)
{
    Executar(state,
             {Medir(Campo::TipoDeVidro, kVidros, 9000),
              Medir(Campo::AreaDeVidroFachada, "1:100:1", 150),
              Medir(Campo::FatorProtecaoBrise, "0:0,9:0,1", 7000),
              Medir(Campo::PotInstaladaIlumin, "0,5:50:0,5", 300)},
             1);
}
BENCHMARK(BM_EstudoMilhaoUmNucleo)->Unit(benchmark::kMillisecond);

// The largest study the window takes, on every core.
void BM_EstudoCemMilhoesTodosNucleos(benchmark::State &state)
{
    Executar(state,
             {Medir(Campo::TipoDeVidro, kVidros, 9000),
              Medir(Campo::AreaDeVidroFachada, "1:100:1", 150),
              Medir(Campo::FatorProtecaoBrise, "0:0,9:0,1", 7000),
              Medir(Campo::PotInstaladaIlumin, "0,5:50:0,5", 300),
              Medir(Campo::PotInstaladaEquip, "0,5:50:0,5", 200)},
             0);
}
BENCHMARK(BM_EstudoCemMilhoesTodosNucleos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

} // namespace
