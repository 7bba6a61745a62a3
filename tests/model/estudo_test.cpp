// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/estudo.h"
#include "support/exemplo_projeto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// Checks the study of design measures against results worked out separately. Option texts become
// measures with costs, the measures and a base design become a prepared study, and running it
// gives counts, rankings, a cost and consumption front and a density grid. The largest check
// recalculates each combination from its texts and ranks them with plain code, so an error in the
// study's faster path shows up as a difference. Other tests cover absent parameters, thread
// counts, cancelling, refused input, changed floor area and costs relative to the design.
Medida LerMedida(Campo campo, const QString &opcoes, std::vector<qint64> custosReais = {})
{
    // Options are separated by semicolons and the comma is the decimal separator. A text such as
    // 10:80:0,5 stands for a range, from 10 to 80 in steps of 0,5.
    auto lidas = LerOpcoesMedida(campo, opcoes, u',');
    // The failure is recorded first because it does not stop the function. The std::get below then
    // throws on the error text, so the test ends with the reason already reported.
    if (auto *erro = std::get_if<QString>(&lidas))
        ADD_FAILURE() << erro->toStdString();
    Medida m{campo, std::get<std::vector<OpcaoMedida>>(std::move(lidas))};
    // Costs pair with options by position, in whole reais. The loop ends at the shorter of the
    // two, so options without a cost here keep what the reader gave them.
    for (std::size_t i = 0; i < custosReais.size() && i < m.opcoes.size(); ++i)
        m.opcoes[i].custo = Decimal4::deInteiro(custosReais[i]);
    return m;
}

// The guide's study: glass × shading × roof colour × lighting, with costs.
std::vector<Medida> MedidasDoGuia()
{
    return {
        LerMedida(Campo::TipoDeVidro,
                  u"Vidro transparente simples 3mm; Vidro verde 6mm; Película reflexiva"_s,
                  {0, 18000, 9000}),
        LerMedida(Campo::FatorProtecaoBrise, u"0; 0,4; 0,8; 1"_s, {-6000, 0, 14000, 22000}),
        LerMedida(Campo::CorDaCobertura, u"Branco; Cinza pedra; Marrom"_s, {4000, 0, 0}),
        LerMedida(Campo::PotInstaladaIlumin, u"8; 10; 12; 14"_s, {16000, 9000, 0, -3000}),
    };
}

EstudoMedidas Preparado(std::vector<Medida> medidas,
                        const TextosEntrada &base = teste::TextosDoExemplo())
{
    auto estudo = EstudoMedidas::Preparar(base, u',', std::move(medidas));
    if (auto *erro = std::get_if<QString>(&estudo)) {
        ADD_FAILURE() << erro->toStdString();
        // A failed preparation leaves no study to return, so the whole run stops after the message
        // is recorded.
        std::abort();
    }
    return std::get<EstudoMedidas>(std::move(estudo));
}

// One combination as a user would get it: its texts through "Calcular consumo".
struct Bruta {
    qint64 indice;
    double consumo, area;
    // Kept as an integer so that sums and comparisons of costs are exact: 9000 reais are
    // 90,000,000.
    qint64 custo; // ten-thousandths
};

// The orders as the study's interface states them, written out independently.
std::vector<qint64> RankingBruto(std::vector<Bruta> todas, CriterioEstudo criterio, int filtro,
                                 const ParametrosEstudo &p, double consumoBase, double areaBase)
{
    // Yearly saving of the whole building: consumption per square metre times area, base minus
    // combination, times the tariff. The tariff is dereferenced unchecked, so callers must set it.
    const auto economia = [&](const Bruta &b) {
        return (consumoBase * areaBase - b.consumo * b.area) * *p.tarifa;
    };
    const auto retorno = [&](const Bruta &b) {
        const double e = economia(b);
        // The order of the cases matters. A combination that saves nothing never pays back, even
        // when it is free, so that is tested first; only then does a zero or negative cost mean
        // payback at once. Otherwise 9000 reais saving 1800 a year give 5 years.
        return e <= 0 ? INFINITY : b.custo <= 0 ? 0.0 : (double(b.custo) / 10000) / e;
    };
    const auto porMil = [&](const Bruta &b) {
        const double poupado = consumoBase * areaBase - b.consumo * b.area;
        // Energy saved per thousand reais, so a cost of 20,000 divides by 20. A zero or negative
        // cost has no meaningful ratio and goes to the top if it saves energy, to the bottom if it
        // does not.
        return b.custo > 0 ? poupado / (double(b.custo) / 10000 / 1000)
                           : (poupado > 0 ? INFINITY : -INFINITY);
    };
    // The filter is a set of bits, and with both set a combination must pass both. A missing
    // target is met by nothing, while a missing budget admits everything.
    std::erase_if(todas, [&](const Bruta &b) {
        const bool meta = p.meta && b.consumo <= *p.meta;
        const bool orcamento = !p.orcamento || b.custo <= p.orcamento->dezMilesimos;
        return ((filtro & kNaMeta) && !meta) || ((filtro & kNoOrcamento) && !orcamento);
    });
    // Pairs compare by their first value and then by the second, which breaks ties. Sorting is
    // ascending, so figures where more is better are negated.
    const auto chave = [&](const Bruta &b) -> std::pair<double, double> {
        switch (criterio) {
        case CriterioEstudo::Consumo: return {b.consumo, double(b.custo)};
        case CriterioEstudo::Custo: return {double(b.custo), b.consumo};
        case CriterioEstudo::EconomiaAnual: return {-economia(b), double(b.custo)};
        case CriterioEstudo::Retorno: return {retorno(b), -economia(b)};
        case CriterioEstudo::EconomiaPorCusto: return {-porMil(b), b.consumo};
        }
        return {};
    };
    // The input is in enumeration order and the sort is stable, so combinations equal in both keys
    // stay with the lower index first. The study must break its ties the same way.
    std::stable_sort(todas.begin(), todas.end(),
                     [&](const Bruta &a, const Bruta &b) { return chave(a) < chave(b); });
    std::vector<qint64> indices;
    for (const Bruta &b : todas)
        indices.push_back(b.indice);
    // Cut only after filtering and sorting, so the list holds the best of those that pass, not
    // those that pass among the best.
    if (indices.size() > std::size_t(p.melhores))
        indices.resize(std::size_t(p.melhores));
    return indices;
}

std::vector<qint64> Indices(const std::vector<CombinacaoEstudo> &combinacoes)
{
    std::vector<qint64> indices;
    for (const CombinacaoEstudo &c : combinacoes)
        indices.push_back(c.indice);
    return indices;
}

// Recalculates the guide's study one combination at a time and compares every ranking, the front,
// the counts and the density with it. The study is small enough, 3 × 4 × 3 × 4 = 144, for the
// front to be checked pair by pair.
TEST(Estudo, EveryRankingFrontAndCountMatchesABruteForceThroughTheCalculation)
{
    const EstudoMedidas estudo = Preparado(MedidasDoGuia());
    ASSERT_EQ(estudo.combinacoes(), 144);
    const double consumoBase = estudo.base().resultado.E;
    const double areaBase = estudo.base().resultado.Atot;

    std::vector<Bruta> todas;
    for (qint64 i = 0; i < estudo.combinacoes(); ++i) {
        const std::vector<int> opcoes = estudo.opcoesDe(i);
        // Index and options must convert both ways without loss, since results carry an index and
        // are traced back to their options through it.
        ASSERT_EQ(estudo.indiceDe(opcoes), i);
        // Goes through the input texts, as the user's calculation does, so the expected figures do
        // not come from the study's own evaluation.
        const ResultadoCalculo r = CalcularEntradas(estudo.textos(i), u',');
        ASSERT_TRUE(std::holds_alternative<CalculoEntradas>(r)) << i;
        const ResultadoModelo &m = std::get<CalculoEntradas>(r).resultado;
        // A plain sum with nothing taken off for the options the design already has. It equals the
        // study's cost only because those options add up to zero in this fixture.
        qint64 custo = 0;
        for (std::size_t k = 0; k < opcoes.size(); ++k)
            custo += estudo.medidas()[k].opcoes[std::size_t(opcoes[k])].custo.dezMilesimos;
        todas.push_back({i, m.E, m.Atot, custo});
    }

    ParametrosEstudo p;
    p.meta = 175;
    // The same budget appears below as 200,000,000, in ten-thousandths.
    p.orcamento = Decimal4::deInteiro(20000);
    p.tarifa = 0.8;
    p.melhores = 10;
    const ResultadoEstudo r = CalcularEstudo(estudo, p);
    EXPECT_EQ(r.avaliadas, 144);
    EXPECT_FALSE(r.cancelado);

    const auto conta = [&](auto &&predicado) {
        return qint64(std::count_if(todas.begin(), todas.end(), predicado));
    };
    EXPECT_EQ(r.naMeta, conta([&](const Bruta &b) { return b.consumo <= 175; }));
    EXPECT_EQ(r.noOrcamento, conta([&](const Bruta &b) { return b.custo <= 200000000; }));
    EXPECT_EQ(r.naMetaENoOrcamento,
              conta([&](const Bruta &b) { return b.consumo <= 175 && b.custo <= 200000000; }));
    // The target has to split the combinations. If all or none met it, the filtered rankings would
    // prove nothing.
    EXPECT_GT(r.naMeta, 0);
    EXPECT_LT(r.naMeta, 144);

    for (int k = 0; k < kCriteriosEstudo; ++k)
        for (int f = 0; f < kFiltrosEstudo; ++f) {
            SCOPED_TRACE(testing::Message() << "criterion " << k << " filter " << f);
            const auto &ranking = r.ranking(CriterioEstudo(k), f);
            EXPECT_EQ(Indices(ranking),
                      RankingBruto(todas, CriterioEstudo(k), f, p, consumoBase, areaBase));
            // Each row's figures are those of "Calcular consumo", to the bit.
            for (const CombinacaoEstudo &c : ranking) {
                // The vector was filled from index 0 upwards without gaps, so a combination's
                // index is also its position here.
                const Bruta &b = todas[std::size_t(c.indice)];
                EXPECT_EQ(c.resultado.E, b.consumo);
                EXPECT_EQ(c.custo.dezMilesimos, b.custo);
                EXPECT_EQ(c.diferenca, b.consumo - consumoBase);
                EXPECT_DOUBLE_EQ(c.economiaAnual,
                                 (consumoBase * areaBase - b.consumo * b.area) * 0.8);
            }
        }

    // The front by its definition: nothing as cheap and as frugal, one of them strictly.
    std::vector<qint64> frente;
    for (const Bruta &a : todas) {
        // One combination beats another if it is no worse in cost and consumption and better in
        // one of them. Between exact equals the lower index wins, so just one of them stays on the
        // front.
        const bool dominada = std::any_of(todas.begin(), todas.end(), [&](const Bruta &b) {
            return b.custo <= a.custo && b.consumo <= a.consumo &&
                   (b.custo < a.custo || b.consumo < a.consumo ||
                    b.indice < a.indice); // of equals, the first
        });
        if (!dominada)
            frente.push_back(a.indice);
    }
    // Cost alone is enough to order the front: of two points with the same cost, one would have
    // beaten the other.
    std::sort(frente.begin(), frente.end(), [&](qint64 a, qint64 b) {
        return todas[std::size_t(a)].custo < todas[std::size_t(b)].custo;
    });
    std::vector<qint64> obtida;
    for (std::size_t i = 0; i < r.frente.size(); ++i) {
        obtida.push_back(r.frente[i].indice);
        EXPECT_EQ(r.frente[i].consumo, todas[std::size_t(r.frente[i].indice)].consumo);
        if (i > 0) {
            // Going along the front, each point must cost strictly more and consume strictly less
            // than the one before.
            EXPECT_GT(r.frente[i].custo, r.frente[i - 1].custo);
            EXPECT_LT(r.frente[i].consumo, r.frente[i - 1].consumo);
        }
    }
    EXPECT_EQ(obtida, frente);
    EXPECT_GE(frente.size(), 3u);

    // The density holds every combination once, in the cell its figures give.
    const DensidadeEstudo &d = r.densidade;
    const auto minmax =
        std::minmax_element(todas.begin(), todas.end(),
                            [](const Bruta &a, const Bruta &b) { return a.consumo < b.consumo; });
    EXPECT_DOUBLE_EQ(d.consumoMinimo, minmax.first->consumo);
    EXPECT_DOUBLE_EQ(d.consumoMaximo, minmax.second->consumo);
    // The cheapest option of each measure: 0 for glass, -6000 for shading, 0 for the roof and
    // -3000 for lighting. The grid's limits are in reais, not in ten-thousandths.
    EXPECT_EQ(d.custoMinimo, -9000);
    EXPECT_EQ(d.custoMaximo, 18000 + 22000 + 4000 + 16000);
    std::vector<qint64> esperadas(std::size_t(d.linhas * d.colunas), 0);
    for (const Bruta &b : todas) {
        const auto celula = [](double v, double min, double max, int n) {
            // The largest value gives exactly n, one past the last cell, so it is clamped into
            // cell n - 1.
            return std::clamp(int(std::floor((v - min) / (max - min) * n)), 0, n - 1);
        };
        const int coluna = celula(b.consumo, d.consumoMinimo, d.consumoMaximo, d.colunas);
        const int linha = celula(double(b.custo) / 10000, d.custoMinimo, d.custoMaximo, d.linhas);
        ++esperadas[std::size_t(linha * d.colunas + coluna)];
    }
    EXPECT_EQ(d.contagens, esperadas);
}

// Runs with default parameters. Each missing figure has its own meaning: no target is met by
// nothing, no budget leaves all 144 within it, and no tariff empties the rankings that need money
// saved.
TEST(Estudo, WithoutTargetTariffOrBudget)
{
    const EstudoMedidas estudo = Preparado(MedidasDoGuia());
    const ResultadoEstudo r = CalcularEstudo(estudo, ParametrosEstudo{});
    EXPECT_EQ(r.naMeta, 0);
    EXPECT_EQ(r.noOrcamento, 144);
    EXPECT_TRUE(r.ranking(CriterioEstudo::Consumo, kNaMeta).empty());
    // All 144 pass the filter, and the default length of a ranking cuts them to 100.
    EXPECT_EQ(r.ranking(CriterioEstudo::Consumo, kNoOrcamento).size(), 100u);
    // No tariff: no saving in R$, no payback.
    EXPECT_TRUE(r.ranking(CriterioEstudo::EconomiaAnual, kTodas).empty());
    EXPECT_TRUE(r.ranking(CriterioEstudo::Retorno, kTodas).empty());
    // This ranking survives without a tariff because it compares energy, not money, with cost.
    ASSERT_FALSE(r.ranking(CriterioEstudo::EconomiaPorCusto, kTodas).empty());
    EXPECT_TRUE(std::isnan(r.ranking(CriterioEstudo::Consumo, kTodas).front().economiaAnual));
}

// A study large enough to be shared among threads, with ties in cost and
// consumption (two glasses of the same solar factor, options that cost the
// same): every thread count gives the same result, ties broken alike.
TEST(Estudo, ResultDoesNotDependOnTheThreadsAndTiesGoToTheFirst)
{
    // The measures have 3, 141, 11, 57 and 2 options, which makes 530,442 combinations.
    const EstudoMedidas estudo = Preparado({
        LerMedida(Campo::TipoDeVidro,
                  u"Acrílico cinza ou bronze; Policarbonato cinza ou bronze; Vidro reflexivo"_s,
                  {100, 100, 300}),
        LerMedida(Campo::AreaDeVidroFachada, u"10:80:0,5"_s),
        LerMedida(Campo::FatorProtecaoBrise, u"0:1:0,1"_s,
                  {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}),
        LerMedida(Campo::PotInstaladaIlumin, u"6:20:0,25"_s),
        LerMedida(Campo::HorasOcupDia, u"8; 12"_s, {0, 0}),
    });
    ASSERT_GT(estudo.combinacoes(), 500'000);
    ParametrosEstudo p;
    p.meta = 150;
    p.orcamento = Decimal4::deInteiro(250);
    p.tarifa = 0.75;
    p.melhores = 50;
    // The last argument is the number of threads. The run with one is the reference for the
    // others.
    const ResultadoEstudo um = CalcularEstudo(estudo, p, nullptr, nullptr, 1);
    for (const int linhas : {2, 3, 7}) {
        SCOPED_TRACE(linhas);
        const ResultadoEstudo r = CalcularEstudo(estudo, p, nullptr, nullptr, linhas);
        EXPECT_EQ(r.avaliadas, estudo.combinacoes());
        EXPECT_EQ(r.naMeta, um.naMeta);
        EXPECT_EQ(r.naMetaENoOrcamento, um.naMetaENoOrcamento);
        for (int k = 0; k < kCriteriosEstudo; ++k)
            for (int f = 0; f < kFiltrosEstudo; ++f)
                EXPECT_EQ(Indices(r.ranking(CriterioEstudo(k), f)),
                          Indices(um.ranking(CriterioEstudo(k), f)));
        ASSERT_EQ(r.frente.size(), um.frente.size());
        for (std::size_t i = 0; i < r.frente.size(); ++i)
            EXPECT_EQ(r.frente[i].indice, um.frente[i].indice);
        EXPECT_EQ(r.densidade.contagens, um.densidade.contagens);
    }
    // The two glasses of 64 % at the same cost tie: the first in the enumeration goes first,
    // and only it makes the front.
    bool empate = false;
    for (int k = 0; k < kCriteriosEstudo; ++k) {
        const auto &ranking = um.ranking(CriterioEstudo(k), kTodas);
        for (std::size_t i = 1; i < ranking.size(); ++i)
            if (ranking[i].resultado.E == ranking[i - 1].resultado.E &&
                ranking[i].custo == ranking[i - 1].custo) {
                empate = true;
                EXPECT_LT(ranking[i - 1].indice, ranking[i].indice);
            }
    }
    EXPECT_TRUE(empate);
    // Option 1 is the second of the tied glasses. Any combination with it has an equal with option
    // 0 and a lower index, so it can never reach the front.
    for (const PontoFrente &ponto : um.frente)
        EXPECT_NE(estudo.opcoesDe(ponto.indice)[0], 1);
}

TEST(Estudo, CancelledRunSaysSo)
{
    const EstudoMedidas estudo = Preparado({
        LerMedida(Campo::AreaDeVidroFachada, u"0:100:0,01"_s),
        LerMedida(Campo::PotInstaladaIlumin, u"0:50:0,01"_s),
    });
    // Set before the run starts, so the outcome does not depend on timing. With 10,001 × 5001
    // options, about 50 million combinations, a run that ignored the flag would show in the count.
    const std::atomic<bool> cancelar{true};
    std::atomic<qint64> avaliadas{0};
    const ResultadoEstudo r = CalcularEstudo(estudo, ParametrosEstudo{}, &cancelar, &avaliadas);
    EXPECT_TRUE(r.cancelado);
    EXPECT_LT(r.avaliadas, estudo.combinacoes());
    EXPECT_EQ(avaliadas.load(), r.avaliadas);
}

// Each case must be refused with a message that names its cause; only a fragment is compared. The
// solar factor clashes because a glass type also sets it. The size case multiplies 10,001 × 5001 ×
// 2 to 100,030,002, just over the limit. The last measure is built by hand, so its 101 reaches the
// preparation without passing through the option reader.
TEST(Estudo, RefusesWhatCannotRun)
{
    TextosEntrada semLargura = teste::TextosDoExemplo();
    semLargura.largura.clear();
    struct Caso {
        TextosEntrada base;
        std::vector<Medida> medidas;
        QString trecho;
    };
    const std::vector<Caso> casos{
        {teste::TextosDoExemplo(), {}, u"ao menos uma medida"_s},
        {teste::TextosDoExemplo(), {Medida{Campo::Largura, {}}}, u"Largura não tem opções"_s},
        {teste::TextosDoExemplo(),
         {LerMedida(Campo::TipoDeVidro, u"Vidro reflexivo"_s),
          LerMedida(Campo::ValorFatorSolarDosVidros, u"30; 40"_s)},
         u"Fator solar dos vidros aparece em duas medidas"_s},
        {teste::TextosDoExemplo(),
         {LerMedida(Campo::AreaDeVidroFachada, u"0:100:0,01"_s),
          LerMedida(Campo::PotInstaladaIlumin, u"0:50:0,01"_s),
          LerMedida(Campo::PotInstaladaEquip, u"0; 1"_s)},
         u"passaria de 100.000.000 combinações"_s},
        {semLargura, {LerMedida(Campo::AreaDeVidroFachada, u"20"_s)}, u"Largura"_s},
        {teste::TextosDoExemplo(),
         {Medida{Campo::AreaDeVidroFachada, {OpcaoMedida{Decimal4::deInteiro(101), -1, {}}}}},
         u"fora do que o cálculo aceita"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.trecho.toStdString());
        const auto r = EstudoMedidas::Preparar(c.base, u',', c.medidas);
        ASSERT_TRUE(std::holds_alternative<QString>(r));
        EXPECT_TRUE(std::get<QString>(r).contains(c.trecho)) << std::get<QString>(r).toStdString();
    }
}

} // namespace

namespace {

// A one-storey retail box, 80 × 50 m with a 5 m ceiling, that a study may
// raise to two storeys.
TextosEntrada Loja()
{
    TextosEntrada t = teste::TextosDoExemplo();
    t.comprimento = u"80"_s;
    t.largura = u"50"_s;
    t.peDireito = u"5"_s;
    t.numPavimentos = u"1"_s;
    t.pessoasPavimento = u"250"_s;
    t.potInstaladaIlumin = u"20"_s;
    t.potInstaladaEquip = u"10"_s;
    t.areaDeVidroFachada = u"10"_s;
    t.posHorasOcupDia = 2; // 12 horas
    return t;
}

ResultadoModelo Calculado(const TextosEntrada &textos)
{
    const ResultadoCalculo r = CalcularEntradas(textos, u',');
    if (!std::holds_alternative<CalculoEntradas>(r)) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty result returned.
        ADD_FAILURE() << "the design does not calculate";
        return {};
    }
    return std::get<CalculoEntradas>(r).resultado;
}

} // namespace

// A second storey lowers the kWh/m² but doubles the floor: the building uses
// more energy a year, so the yearly saving is negative (a dearer bill), there
// is no payback, and it ranks below keeping one storey.
TEST(Estudo, SavingIsInTheBuildingsYearlyEnergyWhenTheAreaChanges)
{
    const EstudoMedidas estudo =
        Preparado({LerMedida(Campo::NumPavimentos, u"1; 2"_s, {0, 2'000'000})}, Loja());
    const ResultadoModelo um = Calculado(estudo.textos(0));
    const ResultadoModelo dois = Calculado(estudo.textos(1));
    // 80 × 50 m is 4000 m² a storey, and the second storey doubles it.
    ASSERT_EQ(um.Atot, 4000);
    ASSERT_EQ(dois.Atot, 8000);
    // What the fixture is about: fewer kWh/m², more kWh a year.
    ASSERT_LT(dois.E, um.E);
    ASSERT_GT(dois.E * dois.Atot, um.E * um.Atot);

    ParametrosEstudo p;
    p.tarifa = 0.85;
    const ResultadoEstudo r = CalcularEstudo(estudo, p);
    const auto &porEconomia = r.ranking(CriterioEstudo::EconomiaAnual, kTodas);
    ASSERT_EQ(Indices(porEconomia), (std::vector<qint64>{0, 1}));
    const CombinacaoEstudo &doisPavimentos = porEconomia[1];
    EXPECT_EQ(doisPavimentos.resultado.E, dois.E);
    EXPECT_DOUBLE_EQ(doisPavimentos.economiaAnual, (um.E * 4000 - dois.E * 8000) * 0.85);
    EXPECT_LT(doisPavimentos.economiaAnual, 0);
    // A dearer bill gives an infinite payback, not a negative number of years that would rank
    // first.
    EXPECT_EQ(doisPavimentos.retorno, INFINITY);
    // The cost of 2,000,000 is 2000 thousands, hence the divisor. The figure is negative too, as
    // more energy is used.
    EXPECT_DOUBLE_EQ(doisPavimentos.economiaPorMil, (um.E * 4000 - dois.E * 8000) / 2000);
    // Neither storey count saves anything, so both paybacks are infinite and the saving decides:
    // zero comes before a loss.
    EXPECT_EQ(Indices(r.ranking(CriterioEstudo::Retorno, kTodas)), (std::vector<qint64>{0, 1}));
    RecordProperty("consumo1", QString::number(um.E, 'f', 2).toStdString());
    RecordProperty("consumo2", QString::number(dois.E, 'f', 2).toStdString());
    RecordProperty("economia2",
                   QString::number(doisPavimentos.economiaAnual, 'f', 2).toStdString());
}

// Costs are typed per option; a combination costs what its options add to
// those the design already has, so the design itself costs nothing more,
// wherever its options sit in the lists and whatever they cost.
TEST(Estudo, CostsAreFromTheOptionsTheDesignHas)
{
    const QString vidroAtual = u"Vidro verde 6mm"_s;
    TextosEntrada base = teste::TextosDoExemplo();
    {
        const Medida vidro = LerMedida(Campo::TipoDeVidro, vidroAtual);
        // Gives the design the green glass, so that its current glass is the second option and not
        // the free first one.
        base = ComOpcao(base, Campo::TipoDeVidro, vidro.opcoes[0], u',');
    }
    const std::vector<Medida> medidas{
        LerMedida(Campo::TipoDeVidro,
                  u"Vidro transparente simples 3mm; "_s + vidroAtual + u"; Película reflexiva"_s,
                  {0, 18000, 9000}),
        LerMedida(Campo::PotInstaladaIlumin, u"8; 10; 12; 14"_s, {12000, 5000, 3000, 0}),
        LerMedida(Campo::HorasOcupDia, u"10; 12"_s, {500, 0}),
        LerMedida(Campo::AreaDeVidroFachada, u"20; 30"_s, {700, 100}), // the design has 40 %
    };
    const EstudoMedidas estudo = Preparado(medidas, base);
    // Positions of the design's own values: glass 1, 12 for lighting at 2, 10 hours at 0, and -1
    // for the glazing, whose 40 % is not in the list.
    EXPECT_EQ(estudo.opcoesAtuais(), (std::vector<int>{1, 2, 0, -1}));

    ParametrosEstudo p;
    p.tarifa = 0.8;
    // More than the 3 × 4 × 2 × 2 = 48 combinations, so the ranking leaves none out and each cost
    // can be checked.
    p.melhores = 1000;
    const ResultadoEstudo r = CalcularEstudo(estudo, p);
    const auto &todas = r.ranking(CriterioEstudo::Custo, kTodas);
    ASSERT_EQ(qint64(todas.size()), estudo.combinacoes());
    // What the design's own options cost, 21,500 reais in ten-thousandths. The glazing adds
    // nothing because none of its options is the design's.
    const qint64 pago = (18000 + 3000 + 500) * 10000LL;
    for (const CombinacaoEstudo &c : todas) {
        qint64 soma = 0;
        for (std::size_t m = 0; m < medidas.size(); ++m)
            soma += medidas[m].opcoes[std::size_t(c.opcoes[m])].custo.dezMilesimos;
        EXPECT_EQ(c.custo.dezMilesimos, soma - pago) << c.indice;
    }
    // The cheapest options total 100, which less 21,500 gives -21,400: giving up what the design
    // has counts as money back.
    EXPECT_EQ(r.densidade.custoMinimo, 0 + 0 + 0 + 100 - 21500);

    // Without the glazing measure, whose 40 % is no option, the design is a combination.
    const EstudoMedidas semVidro = Preparado({medidas[0], medidas[1], medidas[2]}, base);
    // Possible only because each remaining measure contains the design's value; a -1 would be no
    // option to index.
    const qint64 atual = semVidro.indiceDe(semVidro.opcoesAtuais());
    const CombinacaoEstudo projeto = semVidro.combinacao(atual, p);
    EXPECT_EQ(projeto.custo, Decimal4{});
    EXPECT_EQ(projeto.diferenca, 0);
    EXPECT_EQ(projeto.economiaAnual, 0);
    // The design's point is on the cheapest-for-each-consumption line, not under it.
    const ResultadoEstudo r2 = CalcularEstudo(semVidro, p);
    for (const PontoFrente &ponto : r2.frente) {
        // From the design's side, at zero extra cost and its own consumption: a front point may
        // equal it, but must not be worse in one figure without being better in the other.
        const bool dominado = ponto.custo >= Decimal4{} && ponto.consumo >= projeto.resultado.E &&
                              (ponto.custo > Decimal4{} || ponto.consumo > projeto.resultado.E);
        EXPECT_FALSE(dominado) << ponto.indice;
    }
    // The front must also hold a point at least as good as the design, either the design itself or
    // one that beats it.
    EXPECT_TRUE(std::any_of(r2.frente.begin(), r2.frente.end(), [&](const PontoFrente &ponto) {
        return ponto.custo <= Decimal4{} && ponto.consumo <= projeto.resultado.E;
    }));
}
