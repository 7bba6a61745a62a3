// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/faixas_projeto.h"

#include "model/catalogos.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

using D = DadoAnalise;
const CoeficientesModelo &c = kCoeficientesModelo;

// A project pairs the model's inputs with a position in the list of hours 8, 10, 12 and 24, so the
// trailing 1 means 10 hours a day. AVF and alfa are stored as fractions, while the ranges and
// curves below give the same inputs in percent: 0.4 here is 40 there.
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
// A 40 x 15 m office tower of twelve floors.
constexpr ProjetoAnalise kTorre{{.C = 40,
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

} // namespace

// Left out by default: what is seldom chosen to save energy. Every default
// lies inside what its input accepts (the colours of 15 % are no end), and
// each catalogue input spans its catalogue, from entry to entry.
TEST(FaixasProjeto, Padroes)
{
    const FaixasProjeto &f = FaixasPadrao();
    for (int i = 0; i < kDadosAnalise; ++i) {
        // Ranges and descriptions are both indexed by the enumerator's value, so one i picks the
        // same input in both.
        const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
        SCOPED_TRACE(QString::fromUtf16(d.nome).toStdString());
        const FaixaProjeto &faixa = f[std::size_t(i)];
        EXPECT_GE(faixa.minimo, d.minimo);
        EXPECT_LE(faixa.maximo, d.maximo);
        EXPECT_LT(faixa.minimo, faixa.maximo);
        // Splits the inputs by enumerator order: up to PessoasPavimento they start unticked and
        // keep the whole accepted range, and those after it start ticked. An enumerator added on
        // the wrong side of that one breaks this check and the tornado's.
        const bool geometria = i <= int(D::PessoasPavimento);
        EXPECT_EQ(faixa.incluida, !geometria);
        if (geometria) {
            EXPECT_EQ(faixa.minimo, d.minimo);
            EXPECT_EQ(faixa.maximo, d.maximo);
        }
    }
    // Pins figures that the loop above would let slip: lighting is accepted from 0 to 50 W/m², and
    // a default as wide as that would still pass there.
    EXPECT_EQ(f[std::size_t(D::PotInstaladaIlumin)].minimo, 5);
    EXPECT_EQ(f[std::size_t(D::PotInstaladaIlumin)].maximo, 20);
    EXPECT_EQ(f[std::size_t(D::AreaDeVidroFachada)].minimo, 10);
    EXPECT_EQ(f[std::size_t(D::AreaDeVidroFachada)].maximo, 80);
    EXPECT_EQ(f[std::size_t(D::HorasOcupDia)].minimo, 8);
    EXPECT_EQ(f[std::size_t(D::HorasOcupDia)].maximo, 24);

    const struct {
        D dado;
        std::span<const ItemCatalogo> catalogo;
    } catalogos[] = {{D::FatorSolar, CatalogoVidros()},
                     {D::Transmitancia, CatalogoCoberturas()},
                     {D::Absortividade, CatalogoCores()}};
    for (const auto &[dado, catalogo] : catalogos) {
        const std::optional<PontasCatalogo> pontas = PontasDoCatalogo(dado);
        // Fatal, because the checks below read through the optional.
        ASSERT_TRUE(pontas);
        // Every entry the input accepts lies between the ends.
        const DescricaoDado &d = Descricao(dado);
        // Entries outside the accepted range are skipped: a colour of 15 % lies under the accepted
        // minimum of 20 % and would fail against the lower end.
        for (const ItemCatalogo &item : catalogo)
            if (item.valor >= d.minimo && item.valor <= d.maximo) {
                EXPECT_GE(item.valor, pontas->baixa.valor);
                EXPECT_LE(item.valor, pontas->alta.valor);
            }
        for (const PontaCatalogo &ponta : {pontas->baixa, pontas->alta})
            EXPECT_TRUE(std::any_of(catalogo.begin(), catalogo.end(), [&](const ItemCatalogo &i) {
                // Name and value must come from the same entry; a right value under another
                // entry's name fails.
                return QString::fromUtf16(i.nome) == ponta.nome && i.valor == ponta.valor;
            })) << ponta.nome.toStdString();
        // Ties the default range to the catalogue, so a new outermost entry that the input accepts
        // has to move the default with it.
        EXPECT_EQ(f[std::size_t(dado)].minimo, pontas->baixa.valor);
        EXPECT_EQ(f[std::size_t(dado)].maximo, pontas->alta.valor);
    }
    // Typed numbers and the fixed list of hours have no catalogue, which shows as an empty
    // optional.
    EXPECT_FALSE(PontasDoCatalogo(D::PotInstaladaIlumin));
    EXPECT_FALSE(PontasDoCatalogo(D::HorasOcupDia));
}

TEST(FaixasProjeto, LerFaixa)
{
    // Spaces are dropped even inside a number, so " 2 0 " reads as 20. The start must be strictly
    // below the end, which refuses 40 to 40. Hours are matched against their four entries, so 9 is
    // refused although it lies between 8 and 24.
    const struct {
        D dado;
        QString minimo, maximo;
        // Empty when the pair must be refused; erro then holds the full message expected.
        std::optional<FaixaProjeto> faixa;
        QString erro;
    } casos[] = {
        {D::PotInstaladaIlumin, u"5"_s, u" 2 0 "_s, FaixaProjeto{true, 5, 20}, {}},
        {D::Transmitancia, u"0,5"_s, u"4,55"_s, FaixaProjeto{true, 0.5, 4.55}, {}},
        {D::HorasOcupDia, u"10"_s, u"12"_s, FaixaProjeto{true, 10, 12}, {}},
        {D::PotInstaladaIlumin, u"0"_s, u"60"_s, std::nullopt,
         u"Potência instalada em iluminação: a faixa deve ficar dentro de 0 a 50."_s},
        {D::Transmitancia, u"0,05"_s, u"2"_s, std::nullopt,
         u"Transmitância: a faixa deve ficar dentro de 0,10 a 6,00."_s},
        {D::AreaDeVidroFachada, u"40"_s, u"40"_s, std::nullopt,
         u"Área de vidro na fachada: o início da faixa deve ser menor que o fim."_s},
        {D::AreaDeVidroFachada, u""_s, u"40"_s, std::nullopt,
         u"Área de vidro na fachada: digite o início da faixa."_s},
        {D::Largura, u"10"_s, u"2O"_s, std::nullopt,
         u"Largura: o fim da faixa, \"2O\", não é um número."_s},
        {D::HorasOcupDia, u"9"_s, u"24"_s, std::nullopt,
         u"Horas de ocupação por dia: as pontas da faixa devem ser 8, 10, 12 ou 24 horas."_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE((caso.minimo + u" a "_s + caso.maximo).toStdString());
        const std::variant<FaixaProjeto, QString> lida =
            LerFaixa(caso.dado, caso.minimo, caso.maximo, u',');
        if (caso.faixa) {
            // GoogleTest evaluates the streamed text only on failure, so std::get<QString> runs
            // just when the variant holds the message; on success it would throw.
            ASSERT_TRUE(std::holds_alternative<FaixaProjeto>(lida))
                << std::get<QString>(lida).toStdString();
            const FaixaProjeto &f = std::get<FaixaProjeto>(lida);
            // A range that is read comes back ticked, so a caller that wants the input left out
            // has to clear the flag afterwards.
            EXPECT_TRUE(f.incluida);
            EXPECT_DOUBLE_EQ(f.minimo, caso.faixa->minimo);
            EXPECT_DOUBLE_EQ(f.maximo, caso.faixa->maximo);
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(lida));
            EXPECT_EQ(std::get<QString>(lida), caso.erro);
        }
    }
}

// Over the accepted ranges the bars are the whole-range tornado's; over the
// defaults a tower's choices come first, and ticking its length brings the
// 1 m building back.
TEST(FaixasProjeto, Tornado)
{
    FaixasProjeto aceitas{};
    for (int i = 0; i < kDadosAnalise; ++i) {
        const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
        // Ticks the geometry too, with the accepted minimum and maximum as ends, so that the
        // result can be compared bar by bar with Sensibilidade.
        aceitas[std::size_t(i)] = {true, d.minimo, d.maximo};
    }
    for (const ProjetoAnalise &p : {kExemplo, kTorre}) {
        const Sensibilidades todas = Sensibilidade(c, p);
        const std::vector<BarraSensibilidade> barras = SensibilidadeNasFaixas(c, p, aceitas);
        // Stops on a size mismatch, because the loop indexes both lists with the same k.
        ASSERT_EQ(barras.size(), todas.size());
        for (std::size_t k = 0; k < barras.size(); ++k) {
            // Comparing by position checks the order of the bars as well as their contents.
            EXPECT_EQ(barras[k].dado, todas[k].dado);
            EXPECT_NEAR(barras[k].consumoBaixo, todas[k].consumoMinimo, 1e-9);
            EXPECT_NEAR(barras[k].consumoAlto, todas[k].consumoMaximo, 1e-9);
        }
    }

    const std::vector<BarraSensibilidade> padrao =
        SensibilidadeNasFaixas(c, kTorre, FaixasPadrao());
    // The model's twelve inputs and the hours make thirteen. Five start unticked (C, L, h, N and
    // P), which leaves eight bars.
    ASSERT_EQ(padrao.size(), 8u);
    for (const BarraSensibilidade &b : padrao)
        EXPECT_GT(int(b.dado), int(D::PessoasPavimento));
    // Starts at 1 to compare with the bar before; equal amplitudes may stand in either order.
    for (std::size_t k = 1; k < padrao.size(); ++k)
        EXPECT_GE(padrao[k - 1].amplitude(), padrao[k].amplitude());
    // Each end is the design with that one value.
    for (const BarraSensibilidade &b : padrao)
        if (b.dado != D::HorasOcupDia) {
            // Low and high name the ends of the input's range, not the smaller and larger
            // consumption, so consumoBaixo may exceed consumoAlto. The 2 repeats the tower's
            // position in the hours. Hours are skipped above because that position sits outside
            // entradas, where ComValor puts its value.
            EXPECT_DOUBLE_EQ(b.consumoBaixo,
                             Consumo(c, {ComValor(kTorre.entradas, b.dado, b.valorBaixo), 2}));
            EXPECT_DOUBLE_EQ(b.consumoAlto,
                             Consumo(c, {ComValor(kTorre.entradas, b.dado, b.valorAlto), 2}));
        }

    // A copy, so that ticking the length leaves the defaults untouched for the other tests.
    FaixasProjeto comComprimento = FaixasPadrao();
    comComprimento[std::size_t(D::Comprimento)].incluida = true;
    const std::vector<BarraSensibilidade> com = SensibilidadeNasFaixas(c, kTorre, comComprimento);
    ASSERT_EQ(com.size(), 9u);
    // The unticked length still carries its full accepted range, so setting the flag alone brings
    // in its minimum of 1 m, and that extreme outweighs the other eight bars.
    EXPECT_EQ(com.front().dado, D::Comprimento);
    EXPECT_EQ(com.front().valorBaixo, 1);
}

TEST(FaixasProjeto, CurvaNaFaixa)
{
    // Asks for eight points, with both ends counted among them.
    const std::vector<PontoCurva> vidro =
        CurvaNaFaixa(c, kExemplo, D::AreaDeVidroFachada, {true, 10, 80}, 8);
    ASSERT_EQ(vidro.size(), 8u);
    EXPECT_EQ(vidro.front().valor, 10);
    // Exact equality: the last point must be the end itself, not a sum of steps that lands close
    // to 80.
    EXPECT_EQ(vidro.back().valor, 80);
    EXPECT_DOUBLE_EQ(vidro.back().consumo,
                     Consumo(c, {ComValor(kExemplo.entradas, D::AreaDeVidroFachada, 80), 1}));
    for (std::size_t k = 1; k < vidro.size(); ++k)
        EXPECT_GT(vidro[k].valor, vidro[k - 1].valor);

    // The hours are four entries, not a line: only those within the range.
    const std::vector<PontoCurva> horas =
        CurvaNaFaixa(c, kExemplo, D::HorasOcupDia, {true, 10, 24});
    // Of 8, 10, 12 and 24 the range drops only 8. The count is fatal because the lines below index
    // the points.
    ASSERT_EQ(horas.size(), 3u);
    EXPECT_EQ(horas[0].valor, 10);
    EXPECT_EQ(horas[1].valor, 12);
    EXPECT_EQ(horas[2].valor, 24);
    // The example's position 1 is 10 hours, so the first point is the example itself, unchanged.
    EXPECT_DOUBLE_EQ(horas[0].consumo, Consumo(c, kExemplo));
}

// A school of 50 x 15 m on two floors, 200 people a floor, 12 W/m² of
// lighting and 10 hours a day: 226,92 kWh/m². A target of 200 needs 3,82 W/m²
// of lighting, below the 5 to 20 W/m² range (5 W/m² gives 203,86); at 12
// hours (265,50 kWh/m²) not even no lighting at all reaches it.
constexpr ProjetoAnalise kEscola{{.C = 50,
                                  .L = 15,
                                  .h = 3.2,
                                  .N = 2,
                                  .P = 200,
                                  .DPI = 12,
                                  .DPE = 6,
                                  .FS = 87,
                                  .AVF = 0.3,
                                  .FP = 0.4,
                                  .U = 2,
                                  .alfa = 0.5},
                                 1};

// The target through one input, searched within its design range: what it
// needs, whether that lies outside the range, and the best the range gives.
TEST(FaixasProjeto, MetaNaFaixa)
{
    const FaixaProjeto iluminacao{true, 5, 20};
    const struct {
        const char *caso;
        ProjetoAnalise projeto;
        DadoAnalise dado;
        double alvo;
        FaixaProjeto faixa;
        // Reachable means that the target can be met, not merely undercut: 20 W/m² gives about 253
        // kWh/m², already under 260, yet that case expects false within the range. When no
        // accepted value reaches the target, fora is expected to be true as well.
        bool alcancavel, fora, alcancavelNaFaixa;
        // Out of reach, valor holds the end that comes closest, 0 for the school at 12 hours.
        // Lighting adds about (226.92 - 203.86) / 7 = 3.294 kWh/m² for each W/m², so 210 needs 12
        // - 16.92 / 3.294 = 6.86 and 260 needs 12 + 33.08 / 3.294 = 22.04.
        double valor, valorNaFaixa;
    } casos[] = {
        {"school, 200 through lighting", kEscola, D::PotInstaladaIlumin, 200, iluminacao, true,
         true, false, 3.82, 5},
        {"school at 12 hours: out of reach",
         {kEscola.entradas, 2},
         D::PotInstaladaIlumin,
         200,
         iluminacao,
         false,
         true,
         false,
         0,
         5},
        {"school, 210 within the range", kEscola, D::PotInstaladaIlumin, 210, iluminacao, true,
         false, true, 6.86, 6.86},
        {"above the range", kEscola, D::PotInstaladaIlumin, 260, iluminacao, true, true, false,
         22.04, 20},
        {"range ending where the target lies",
         kEscola,
         D::PotInstaladaIlumin,
         200,
         {true, 3.82, 20},
         true,
         false,
         true,
         3.82,
         3.82},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const MetaNaFaixa m =
            ResolverMetaNaFaixa(c, caso.projeto, caso.dado, caso.alvo, caso.faixa);
        EXPECT_EQ(m.solucao.alcancavel, caso.alcancavel);
        EXPECT_EQ(m.foraDaFaixa, caso.fora);
        EXPECT_EQ(m.naFaixa.alcancavel, caso.alcancavelNaFaixa);
        // The tolerance is far finer than a hundredth, so rounding is checked too: 200 needs about
        // 3.828 W/m², and the expected 3.82 is that value rounded down, which keeps the
        // consumption from passing the target.
        EXPECT_NEAR(m.solucao.valor, caso.valor, 1e-9);
        EXPECT_NEAR(m.naFaixa.valor, caso.valorNaFaixa, 1e-9);
        // Holds for targets the range cannot meet too: the answer then stops at the nearer end, 5
        // or 20.
        EXPECT_GE(m.naFaixa.valor, caso.faixa.minimo);
        EXPECT_LE(m.naFaixa.valor, caso.faixa.maximo);
        // The consumption belongs to the value returned, after rounding or stopping at an end, and
        // not to the target asked for.
        EXPECT_DOUBLE_EQ(m.naFaixa.consumo,
                         Consumo(c, {ComValor(caso.projeto.entradas, caso.dado, m.naFaixa.valor),
                                     caso.projeto.posHoras}));
    }
    // Anchors the table: if the school's inputs or the coefficients change this figure, the
    // expected values above must be worked out again.
    EXPECT_NEAR(Consumo(c, kEscola), 226.92, 0.005);

    // An input that moves nothing offers no value to rule out.
    ProjetoAnalise semVidro = kEscola;
    // With no glass, the solar factor has no effect on consumption. The flag stays false here,
    // unlike for the school at 12 hours, where lighting does move the result but not far enough.
    semVidro.entradas.AVF = 0;
    EXPECT_FALSE(ResolverMetaNaFaixa(c, semVidro, D::FatorSolar, 150, {true, 30, 60}).foraDaFaixa);
}

// An end is named by every catalogue entry that holds its value, in the
// catalogue's order; a value no entry holds, by its number and unit.
TEST(FaixasProjeto, NomesDasPontas)
{
    // Entries that share a value are joined by " / ", as "Amarelo / Branco" for 20 %. Lighting and
    // hours have no catalogue, so they take the same fallback as 33 %, which no colour holds.
    const struct {
        DadoAnalise dado;
        double valor;
        QString nomes, ponta;
    } casos[] = {
        {D::Absortividade, 20, u"Amarelo / Branco"_s, u"Amarelo / Branco"_s},
        {D::Absortividade, 90, u"Preto"_s, u"Preto"_s},
        {D::Absortividade, 33, {}, u"33 %"_s},
        {D::FatorSolar, 18, u"Acrílico refletivo"_s, u"Acrílico refletivo"_s},
        {D::FatorSolar, 30, u"Vidro reflexivo"_s, u"Vidro reflexivo"_s},
        {D::FatorSolar, 85, u"Acrílico claro / Policarbonato claro"_s,
         u"Acrílico claro / Policarbonato claro"_s},
        {D::Transmitancia, 4.55, u"Telha de barro sem forro"_s, u"Telha de barro sem forro"_s},
        {D::Transmitancia, 2.5, {}, u"2,5 W/m²K"_s},
        {D::PotInstaladaIlumin, 5, {}, u"5 W/m²"_s},
        {D::HorasOcupDia, 24, {}, u"24 h"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ponta.toStdString());
        EXPECT_EQ(NomesNoCatalogo(caso.dado, caso.valor), caso.nomes);
        // The separator matters only for the fallback, where 2.5 becomes "2,5 W/m²K".
        EXPECT_EQ(TextoDaPonta(caso.dado, caso.valor, u','), caso.ponta);
    }
    // The default ends are named the same way.
    for (DadoAnalise dado : {D::FatorSolar, D::Transmitancia, D::Absortividade}) {
        // Names are found by value, so a default that drifted from its entry, even by rounding,
        // would lose its name here.
        const FaixaProjeto &f = FaixasPadrao()[std::size_t(dado)];
        EXPECT_FALSE(NomesNoCatalogo(dado, f.minimo).isEmpty());
        EXPECT_FALSE(NomesNoCatalogo(dado, f.maximo).isEmpty());
    }
}
