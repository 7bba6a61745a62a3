// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/modelo.h"
#include "model/numeros.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// The reference building: 20 x 10 m, two floors of 3 m, clear glass, 40 % glazing.
constexpr EntradasModelo kExemplo{.C = 20,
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
                                  .alfa = 0.5};

struct Textos {
    QString E, S, W;
};

// Comparing the texts instead of the doubles ties the tests to what two decimal places show, so a
// change in E below that rounding does not fail them.
Textos Exibir(const ResultadoModelo &r)
{
    return {TextoDuasCasas(r.E, u','), TextoDuasCasas(r.S, u','), TextoDuasCasas(r.W, u',')};
}

} // namespace

TEST(Modelo, GrandezasDerivadasDoExemplo)
{
    const ResultadoModelo r = CalcularConsumo(kCoeficientesModelo, kExemplo, 1.0);
    EXPECT_EQ(TextoDuasCasas(r.Acob, u','), u"200,00"_s);
    // Two sides of 20 and two of 10 give a 60 m perimeter, times 3 m and 2 floors: 360.
    EXPECT_EQ(TextoDuasCasas(r.Afach, u','), u"360,00"_s);
    EXPECT_EQ(TextoDuasCasas(r.Atot, u','), u"400,00"_s);
    EXPECT_DOUBLE_EQ(r.CI, 33.5);
    EXPECT_DOUBLE_EQ(r.FSr, 1.0);
    // Rounding to four places first lets an exact comparison hold without spelling out the full
    // double.
    EXPECT_EQ(std::round(r.E * 10000) / 10000, 188.3476);
    EXPECT_DOUBLE_EQ(r.S, 0.53 * r.E);
    EXPECT_DOUBLE_EQ(r.W, 0.47 * r.E);

    // A fractional number of floors enters the areas as it is.
    EXPECT_DOUBLE_EQ(AreaFachadas(3, 2.5, 20, 10), 450);
    // Cutting 2.5 floors down to 2 would give 400 here, and rounding up to 3 would give 600.
    EXPECT_DOUBLE_EQ(AreaConstruida(2.5, 20, 10), 500);
}

TEST(Modelo, TextosExibidosPorHorasDeOcupacao)
{
    struct Caso {
        int posicao;
        QString entrada;
        double FS;
        QString E, S, W;
    };
    // S and W are rounded apart from E, so shown parts need not add up: at 10 hours 99,82 + 88,52
    // is 188,34, beside an E of 188,35.
    const Caso casos[] = {
        {0, u"8 horas"_s, 87, u"135,61"_s, u"71,87"_s, u"63,74"_s},
        {1, u"10 horas"_s, 87, u"188,35"_s, u"99,82"_s, u"88,52"_s},
        {2, u"12 horas"_s, 87, u"220,37"_s, u"116,79"_s, u"103,57"_s},
        {3, u"24 horas"_s, 87, u"414,36"_s, u"219,61"_s, u"194,75"_s},
        {1, u"10 horas"_s, 36, u"171,57"_s, u"90,93"_s, u"80,64"_s},
    };
    const QStringList entradas = EntradasHorasOcupacao();
    // Fatal on purpose, because the loop indexes this list by position.
    ASSERT_EQ(entradas.size(), 4);
    for (const Caso &c : casos) {
        EXPECT_EQ(entradas[c.posicao], c.entrada);
        const std::optional<double> Fh = FatorHorasOcupacao(c.posicao);
        ASSERT_TRUE(Fh.has_value()) << c.posicao;
        EntradasModelo e = kExemplo;
        e.FS = c.FS;
        const Textos t = Exibir(CalcularConsumo(kCoeficientesModelo, e, *Fh));
        EXPECT_EQ(t.E, c.E) << c.entrada.toStdString() << " FS=" << c.FS;
        EXPECT_EQ(t.S, c.S) << c.entrada.toStdString() << " FS=" << c.FS;
        EXPECT_EQ(t.W, c.W) << c.entrada.toStdString() << " FS=" << c.FS;
    }
}

TEST(Modelo, SemHorasSelecionadasNaoHaFator)
{
    EXPECT_FALSE(FatorHorasOcupacao(-1));
    // The list has four entries, 0 to 3, so 4 is the first position past its end, while -1 stands
    // for no selection.
    EXPECT_FALSE(FatorHorasOcupacao(4));
    // An empty optional is unequal to 2.2, so this also checks presence. The factor matches the
    // table above: 188.3476 x 2.2 is 414.36, the E shown for 24 hours.
    EXPECT_EQ(FatorHorasOcupacao(3), 2.2);
}
