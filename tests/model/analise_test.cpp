// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/analise.h"
#include "model/catalogos.h"
#include "model/numeros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// Checks the energy consumption model and the analyses built on it: the split into parts, the
// sensitivity ranking, the curves, the search for the input value that meets a target, and the
// text and key of an input. The expected side is mostly a direct CalcularConsumo call with one
// input replaced through ComValor, so the analyses are held to the model itself; figures for the
// reference building pin the rest. Projetos() supplies designs for the checks that must hold
// beyond that building. Hours of occupation are kept apart from the numeric inputs, as a list
// position that FatorHorasOcupacao turns into a factor.
const CoeficientesModelo &c = kCoeficientesModelo;

// The reference building: 20 x 10 m, two floors of 3 m, clear glass, 40 % glazing, "10 horas".
constexpr ProjetoAnalise kExemplo{{.C = 20,
                                   .L = 10,
                                   .h = 3,
                                   .N = 2,
                                   .P = 10,
                                   .DPI = 12,
                                   .DPE = 15,
                                   .FS = 87,
                                   .AVF = 0.4,
                                   .FP = 0.4,
                                   .U = 2,
                                   .alfa = 0.5},
                                  1};

// Starts from zeroed inputs and sets them one by one, each pass feeding the previous result back
// to ComValor, so the limits come from the same table the analyses use.
ProjetoAnalise TodosNo(bool maximo, int posHoras)
{
    EntradasModelo e{};
    for (int i = 0; i < kDadosNumericos; ++i) {
        const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
        e = ComValor(e, d.dado, maximo ? d.maximo : d.minimo);
    }
    return {e, posHoras};
}

// Designs from the corners of the accepted ranges and between them.
std::vector<ProjetoAnalise> Projetos()
{
    // The corner designs are paired with different hour positions, so together with the example
    // all four positions, 0 to 3, occur.
    std::vector<ProjetoAnalise> p{kExemplo, TodosNo(false, 0), TodosNo(true, 3), TodosNo(false, 2),
                                  TodosNo(true, 1)};
    ProjetoAnalise estreito = kExemplo;
    estreito.entradas = ComValor(estreito.entradas, DadoAnalise::Largura, 1);
    estreito.entradas = ComValor(estreito.entradas, DadoAnalise::PeDireito, 10);
    estreito.entradas = ComValor(estreito.entradas, DadoAnalise::PessoasPavimento, 300);
    p.push_back(estreito);
    ProjetoAnalise semVidro = kExemplo;
    // Set directly, AVF is a fraction (0.4 in the example), whereas ComValor takes the value in
    // the unit of the input's range, here 0 to 100. Zero glazing also yields inputs with no effect
    // on the consumption.
    semVidro.entradas.AVF = 0;
    semVidro.posHoras = 3;
    p.push_back(semVidro);
    return p;
}

// The initial value must be 0.0: with an int 0, accumulate would truncate the running sum at every
// part.
double Soma(const ParcelasConsumo &p) { return std::accumulate(p.begin(), p.end(), 0.0); }

} // namespace

TEST(Analise, ComposicaoDoExemplo)
{
    // The factor 1.0 belongs to hour position 1, the one kExemplo uses.
    const ParcelasConsumo p = DecomporConsumo(c, kExemplo.entradas, 1.0);
    const QStringList esperado{u"0,94"_s,  u"25,80"_s, u"20,54"_s, u"40,60"_s,
                               u"-9,89"_s, u"39,53"_s, u"49,41"_s, u"21,41"_s};
    for (int i = 0; i < kParcelas; ++i)
        EXPECT_EQ(TextoDuasCasas(p[std::size_t(i)], u','), esperado[i])
            << NomeDaParcela(Parcela(i)).toStdString();
    // The sum is taken before rounding. The texts above add up to 188,34, because each was rounded
    // on its own.
    EXPECT_EQ(TextoDuasCasas(Soma(p), u','), u"188,35"_s);
    EXPECT_EQ(NomeDaParcela(Parcela::Brises), u"Brises"_s);
    EXPECT_EQ(NomeDaParcela(Parcela::Iluminacao), u"Iluminação"_s);
}

TEST(Analise, ParcelasSomamOConsumo)
{
    for (const ProjetoAnalise &p : Projetos()) {
        const double fh = FatorHorasOcupacao(p.posHoras).value();
        const double e = CalcularConsumo(c, p.entradas, fh).E;
        // The tolerance is relative for consumptions above 1 and absolute below, so large corner
        // designs are not failed by floating-point noise.
        EXPECT_NEAR(Soma(DecomporConsumo(c, p.entradas, fh)), e, 1e-9 * std::max(1.0, e));
    }
}

TEST(Analise, SensibilidadeOrdenadaPelaAmplitude)
{
    // consumoMinimo is the consumption at the input's minimum, not the smaller of the two. For the
    // length it is 920,36 against 153,67, so amplitude() has to ignore direction: 766,69 ranks
    // ahead of the 642,36 of the people.
    const Sensibilidades s = Sensibilidade(c, kExemplo);
    for (std::size_t i = 1; i < s.size(); ++i)
        EXPECT_GE(s[i - 1].amplitude(), s[i].amplitude());

    // Each row is the model with that one input at an end of its range.
    std::vector<bool> visto(kDadosAnalise, false);
    for (const FaixaSensibilidade &f : s) {
        // The enumerator serves as index, so DadoAnalise values must run from 0 to kDadosAnalise -
        // 1.
        visto[std::size_t(f.dado)] = true;
        // Hours have no numeric range in the table; their ends are the factors of the first and
        // last options, 0.72 and 2.2.
        if (f.dado == DadoAnalise::HorasOcupDia) {
            EXPECT_NEAR(f.consumoMinimo, CalcularConsumo(c, kExemplo.entradas, 0.72).E, 1e-9);
            EXPECT_NEAR(f.consumoMaximo, CalcularConsumo(c, kExemplo.entradas, 2.2).E, 1e-9);
            continue;
        }
        const DescricaoDado &d = Descricao(f.dado);
        EXPECT_EQ(f.consumoMinimo,
                  CalcularConsumo(c, ComValor(kExemplo.entradas, f.dado, d.minimo), 1.0).E);
        EXPECT_EQ(f.consumoMaximo,
                  CalcularConsumo(c, ComValor(kExemplo.entradas, f.dado, d.maximo), 1.0).E);
    }
    EXPECT_EQ(std::count(visto.begin(), visto.end(), true), kDadosAnalise);

    // The order worked out by hand for the reference building (length 920,36 to
    // 153,67; people 166,94 to 809,30; ...; absorptance 182,79 to 197,60).
    using enum DadoAnalise;
    const DadoAnalise ordem[] = {Comprimento,  PessoasPavimento,   Largura,
                                 HorasOcupDia, PotInstaladaIlumin, PotInstaladaEquip,
                                 PeDireito,    AreaDeVidroFachada, NumPavimentos,
                                 FatorSolar,   Transmitancia,      FatorProtecaoBrise,
                                 Absortividade};
    // The loop is bounded by s, so ordem needs an entry for every input that Sensibilidade
    // returns.
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].dado, ordem[i]) << i;
    EXPECT_EQ(TextoDuasCasas(s[0].consumoMinimo, u','), u"920,36"_s);
    EXPECT_EQ(TextoDuasCasas(s[0].consumoMaximo, u','), u"153,67"_s);
    // Glass without glazing changes nothing.
    ProjetoAnalise semVidro = kExemplo;
    semVidro.entradas.AVF = 0;
    const Sensibilidades s0 = Sensibilidade(c, semVidro);
    // The solar factor ranks tenth in the table above and drops to last here, since both ends of
    // its range now give the same consumption.
    EXPECT_EQ(s0.back().dado, DadoAnalise::FatorSolar);
    EXPECT_EQ(s0.back().amplitude(), 0);
}

TEST(Analise, CurvaCobreOIntervaloInteiro)
{
    const auto curva = CurvaConsumo(c, kExemplo, DadoAnalise::AreaDeVidroFachada);
    // Both ends are included: 0 to 100 in steps of 1 takes 101 points, which puts the example's 40
    // % at index 40.
    ASSERT_EQ(curva.size(), 101u);
    EXPECT_EQ(curva.front().valor, 0);
    EXPECT_EQ(curva.back().valor, 100);
    EXPECT_DOUBLE_EQ(curva[40].valor, 40);
    EXPECT_NEAR(curva[40].consumo, Consumo(c, kExemplo), 1e-9);

    // The last argument is the number of points; with 2, only the ends of the range remain.
    const auto comprimento = CurvaConsumo(c, kExemplo, DadoAnalise::Comprimento, 2);
    ASSERT_EQ(comprimento.size(), 2u);
    EXPECT_EQ(comprimento[0].valor, 1);
    EXPECT_EQ(comprimento[1].valor, 200);

    // Hours give one point per option instead of 101, and valor holds the hours, not the position.
    // The consumption scales with the factor: 188,35 x 0.72 = 135,61.
    const auto horas = CurvaConsumo(c, kExemplo, DadoAnalise::HorasOcupDia);
    ASSERT_EQ(horas.size(), 4u);
    const QStringList esperado{u"135,61"_s, u"188,35"_s, u"220,37"_s, u"414,36"_s};
    for (std::size_t i = 0; i < horas.size(); ++i) {
        EXPECT_EQ(horas[i].valor, kHorasOcupacao[i]);
        EXPECT_EQ(TextoDuasCasas(horas[i].consumo, u','), esperado[qsizetype(i)]);
    }
}

TEST(Analise, MetaAlcancavelVoltaAoAlvo)
{
    // For every input and design: a target a third of the way between the two
    // ends, put back into the model, gives the target; the offered value sits
    // on the box's decimals, does not exceed the target, and one step further
    // would.
    for (const ProjetoAnalise &p : Projetos()) {
        const double fh = FatorHorasOcupacao(p.posHoras).value();
        for (int i = 0; i < kDadosNumericos; ++i) {
            const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
            const auto consumo = [&](double x) {
                return CalcularConsumo(c, ComValor(p.entradas, d.dado, x), fh).E;
            };
            const double eMin = consumo(d.minimo), eMax = consumo(d.maximo);
            // With equal ends there is nothing to invert, as for the solar factor without glazing.
            if (eMin == eMax)
                continue;
            // This also works when consumption falls as the input grows: for the example's length,
            // 920,36 - 766,69 / 3 = 664,80.
            const double alvo = eMin + (eMax - eMin) / 3;
            const SolucaoMeta s = ResolverMeta(c, p, d.dado, alvo);
            SCOPED_TRACE(QString::fromUtf16(d.nome).toStdString());
            ASSERT_TRUE(s.alcancavel);
            EXPECT_NEAR(consumo(s.valorExato), alvo, 1e-9 * std::max(1.0, alvo));
            EXPECT_GE(s.valor, d.minimo);
            EXPECT_LE(s.valor, d.maximo);
            const double escala = std::pow(10.0, d.casas);
            // Decimal fractions are rarely exact in binary, hence a tolerance around the whole
            // number.
            EXPECT_NEAR(s.valor * escala, std::round(s.valor * escala), 1e-6);
            // The reported consumption must belong to the rounded value, not to valorExato.
            EXPECT_EQ(s.consumo, consumo(s.valor));
            EXPECT_LE(s.consumo, alvo + 1e-9);
            const double passo = 1 / escala;
            // Picks the neighbour that consumes more, upwards on a rising curve and downwards on a
            // falling one. On a falling curve with two decimals, an exact 1.234 must be offered as
            // 1.24, and 1.23 would exceed the target.
            const double outro =
                consumo(s.valor) < consumo(s.valor + passo) ? s.valor + passo : s.valor - passo;
            // At an end of the range the neighbour may not be an accepted value.
            if (outro >= d.minimo && outro <= d.maximo) {
                EXPECT_GT(consumo(outro), alvo);
            }
        }
    }
}

TEST(Analise, MetaNoAtualEInalcancavel)
{
    const double e = Consumo(c, kExemplo);
    // Today's consumption is reached by today's value.
    const SolucaoMeta atual = ResolverMeta(c, kExemplo, DadoAnalise::Comprimento, e);
    ASSERT_TRUE(atual.alcancavel);
    EXPECT_NEAR(atual.valorExato, 20, 1e-9);
    // Exact on purpose: valorExato may miss 20 by a few last bits, and rounding towards the side
    // that meets the target must not turn that into a whole extra step.
    EXPECT_EQ(atual.valor, 20);

    struct Caso {
        DadoAnalise dado;
        double alvo;
        double valor; // the end of the range offered instead
    };
    // Glazing raises the consumption, the projection factor lowers it.
    const Caso casos[] = {
        {DadoAnalise::AreaDeVidroFachada, 10, 0}, {DadoAnalise::AreaDeVidroFachada, 1000, 100},
        {DadoAnalise::FatorProtecaoBrise, 10, 1}, {DadoAnalise::FatorProtecaoBrise, 1000, 0},
        {DadoAnalise::NumPavimentos, 0, 50},
    };
    for (const Caso &caso : casos) {
        const SolucaoMeta s = ResolverMeta(c, kExemplo, caso.dado, caso.alvo);
        // Reachable means that some value in the range gives the target, not that consumption
        // stays below it: 1000 lies above the whole glazing curve and is still out of reach.
        EXPECT_FALSE(s.alcancavel) << int(caso.dado) << ' ' << caso.alvo;
        EXPECT_FALSE(s.semEfeito);
        EXPECT_EQ(s.valor, caso.valor);
        EXPECT_EQ(s.consumo,
                  CalcularConsumo(c, ComValor(kExemplo.entradas, caso.dado, s.valor), 1.0).E);
    }

    // An input that does not move the consumption: met as it is, or never.
    ProjetoAnalise semVidro = kExemplo;
    semVidro.entradas.AVF = 0;
    const double e0 = Consumo(c, semVidro);
    const SolucaoMeta igual = ResolverMeta(c, semVidro, DadoAnalise::FatorSolar, e0);
    EXPECT_TRUE(igual.alcancavel);
    EXPECT_TRUE(igual.semEfeito);
    // Without effect, the current value is kept rather than replaced by an end of the range,
    // whether or not the target is met.
    EXPECT_EQ(igual.valor, 87);
    const SolucaoMeta nunca = ResolverMeta(c, semVidro, DadoAnalise::FatorSolar, e0 - 1);
    EXPECT_FALSE(nunca.alcancavel);
    EXPECT_TRUE(nunca.semEfeito);
    EXPECT_EQ(nunca.valor, 87);
    EXPECT_EQ(nunca.consumo, e0);
}

TEST(Analise, MetaNasPontasDoIntervalo)
{
    // Targets equal to the consumption at each end give that end.
    for (int i = 0; i < kDadosNumericos; ++i) {
        const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
        for (const double x : {d.minimo, d.maximo}) {
            const double alvo = CalcularConsumo(c, ComValor(kExemplo.entradas, d.dado, x), 1.0).E;
            const SolucaoMeta s = ResolverMeta(c, kExemplo, d.dado, alvo);
            SCOPED_TRACE(QString::fromUtf16(d.nome).toStdString());
            // The ends belong to the range, so rounding errors in the inversion must not make them
            // unreachable.
            ASSERT_TRUE(s.alcancavel);
            // The fixed 1e-12 keeps the tolerance above zero for ranges that start at 0.
            EXPECT_NEAR(s.valorExato, x, 1e-9 * x + 1e-12);
            EXPECT_NEAR(s.valor, x, 1e-12);
        }
    }
    EXPECT_EQ(NomeDoCampo(Campo::Comprimento), u"Comprimento"_s);
    EXPECT_EQ(NomeDoCampo(Campo::ValorFatorSolarDosVidros), u"Fator solar dos vidros"_s);
    EXPECT_EQ(NomeDoCampo(Campo::CorDaCobertura), u"Cor da cobertura"_s);
}

// How a table shows a design's input and what two designs are compared on.
TEST(Analise, TextoEChaveDeUmDado)
{
    TextosEntrada a;
    a.comprimento = QStringLiteral(" 20 ");
    a.fatorSolar = QStringLiteral("58");
    a.tipoDeVidro = QStringLiteral("Vidro verde 6mm");
    a.posTipoDeVidro = 5;
    a.posHorasOcupDia = 2;
    // The typed text is trimmed but otherwise shown as entered.
    EXPECT_EQ(TextoDoDado(a, DadoAnalise::Comprimento), QStringLiteral("20"));
    EXPECT_EQ(TextoDoDado(a, DadoAnalise::FatorSolar), QStringLiteral("58 (Vidro verde 6mm)"));
    EXPECT_EQ(TextoDoDado(a, DadoAnalise::HorasOcupDia), QStringLiteral("12 horas"));

    // Only the spelling differs in b: the position of the glass stays 5 and 20,00 is the same
    // number as 20, so the keys must match.
    TextosEntrada b = a;
    b.comprimento = QStringLiteral("20,00");
    b.tipoDeVidro = QStringLiteral("VIDRO VERDE 6MM");
    EXPECT_EQ(ChaveDoDado(a, DadoAnalise::Comprimento, u','),
              ChaveDoDado(b, DadoAnalise::Comprimento, u','));
    EXPECT_EQ(ChaveDoDado(a, DadoAnalise::FatorSolar, u','),
              ChaveDoDado(b, DadoAnalise::FatorSolar, u','));
    b.posTipoDeVidro = 0; // the same value typed by the user is another choice
    b.tipoDeVidro = QString::fromUtf16(kDefinidoPeloUsuario);
    EXPECT_NE(ChaveDoDado(a, DadoAnalise::FatorSolar, u','),
              ChaveDoDado(b, DadoAnalise::FatorSolar, u','));
    b.posHorasOcupDia = 3;
    EXPECT_NE(ChaveDoDado(a, DadoAnalise::HorasOcupDia, u','),
              ChaveDoDado(b, DadoAnalise::HorasOcupDia, u','));

    // Two filled numbers are enough for a design not to count as empty.
    EXPECT_FALSE(NumerosVazios(a));
    EXPECT_TRUE(NumerosVazios(TextosEntrada{}));
}
