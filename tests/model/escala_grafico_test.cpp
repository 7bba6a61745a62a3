// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/escala_grafico.h"

#include <gtest/gtest.h>

#include <array>

using namespace termiva;
using namespace Qt::StringLiterals;

// Ticks at 1, 2 or 5 times a power of ten, the ends widened to whole ticks;
// an empty range is opened around its value.
TEST(EscalaGrafico, EscalaBonita)
{
    struct Caso {
        double minimo, maximo;
        int marcas;
        double inicio, fim, passo;
        int casas;
    };
    const Caso casos[] = {
        {0, 188.35, 6, 0, 200, 50, 0},     // the worked example's total
        {-9.89, 49.41, 6, -10, 50, 10, 0}, // its parts, the shading below zero
        {0.1, 6, 5, 0, 6, 2, 0},           // transmittance's range
        {0, 1, 5, 0, 1, 0.2, 1},           {5, 5, 6, 4, 6, 0.5, 1}, // one value
        {0, 0, 6, -1, 1, 0.5, 1},                                   // zero alone
        {200, 200, 6, 190, 210, 5, 0},                              // 5 % around a larger value
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.minimo << ".." << c.maximo);
        const Escala e = EscalaBonita(c.minimo, c.maximo, c.marcas);
        EXPECT_DOUBLE_EQ(e.inicio, c.inicio);
        EXPECT_DOUBLE_EQ(e.fim, c.fim);
        EXPECT_DOUBLE_EQ(e.passo, c.passo);
        EXPECT_EQ(e.casas, c.casas);
    }
}

// Every tick from start to end, the end too however the steps add up.
TEST(EscalaGrafico, MarcasDaEscala)
{
    struct Caso {
        Escala escala;
        std::vector<double> marcas;
    };
    const Caso casos[] = {
        {{0, 200, 50, 0}, {0, 50, 100, 150, 200}},
        {{-10, 50, 10, 0}, {-10, 0, 10, 20, 30, 40, 50}},
        {{0, 1, 0.1, 1}, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {{0, 0.3, 0.1, 1}, {0, 0.1, 0.2, 0.3}}, // three steps of 0.1 pass 0.3
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escala.fim);
        const std::vector<double> marcas = MarcasDaEscala(c.escala);
        ASSERT_EQ(marcas.size(), c.marcas.size());
        for (std::size_t i = 0; i < marcas.size(); ++i)
            EXPECT_NEAR(marcas[i], c.marcas[i], 1e-9);
    }
}

// A curve's axes leave room for the current value's marker beyond both ends;
// the hours tick at their own values, the rest at round steps from zero.
TEST(EscalaGrafico, EixosDaCurva)
{
    struct Caso {
        double minimo, maximo;
        bool horas;
        EixoCurva esperado;
    };
    const Caso casos[] = {
        {8, 24, true, {7.2, 24.8, 8, 2, 0}},
        {0, 100, false, {-5, 105, 0, 20, 0}},
        {0.1, 6, false, {-0.195, 6.295, 0, 2, 0}},
        {0, 1, false, {-0.05, 1.05, 0, 0.2, 1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.minimo << ".." << c.maximo);
        const EixoCurva x = EixoDaCurva(c.minimo, c.maximo, c.horas);
        EXPECT_DOUBLE_EQ(x.inicio, c.esperado.inicio);
        EXPECT_DOUBLE_EQ(x.fim, c.esperado.fim);
        EXPECT_DOUBLE_EQ(x.ancora, c.esperado.ancora);
        EXPECT_DOUBLE_EQ(x.passo, c.esperado.passo);
        EXPECT_EQ(x.casas, c.esperado.casas);
    }
    // A curve from 100 to 200 would touch the axis's ends at 100 and 200:
    // the room pushes them out a step.
    const Escala y = EscalaDaCurva(100, 200);
    EXPECT_DOUBLE_EQ(y.inicio, 50);
    EXPECT_DOUBLE_EQ(y.fim, 250);
    EXPECT_DOUBLE_EQ(y.passo, 50);
}

TEST(EscalaGrafico, TextosDosNumeros)
{
    struct Caso {
        double valor;
        int casas;
        QChar separador;
        QString numero, diferenca;
    };
    const Caso casos[] = {
        {1.5, 2, u',', u"1,50"_s, u"+1,50"_s},   {-0.25, 2, u'.', u"-0.25"_s, u"-0.25"_s},
        {-0.004, 2, u',', u"0,00"_s, u"0,00"_s}, // never "-0,00"
        {0.004, 2, u',', u"0,00"_s, u"0,00"_s},  // never "+0,00"
        {0, 0, u',', u"0"_s, u"0,00"_s},         {3.14159, 3, u'.', u"3.142"_s, u"+3.14"_s},
        {-0.4, 0, u',', u"0"_s, u"-0,40"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(TextoNumero(c.valor, c.casas, c.separador), c.numero);
        EXPECT_EQ(TextoDiferenca(c.valor, c.separador), c.diferenca);
    }
}

// Stacked bars: positives go up from zero, negatives down, one bar at a time.
TEST(EscalaGrafico, FaixaDeBarrasEmpilhadas)
{
    Faixa faixa;
    EXPECT_EQ(faixa.menor, 0);
    EXPECT_EQ(faixa.maior, 0);
    faixa.empilhar(std::array{1.0, -2.0, 3.0});
    faixa.empilhar(std::array{-5.0, 1.0, -1.0});
    faixa.empilhar(std::array{2.0});
    EXPECT_DOUBLE_EQ(faixa.menor, -6);
    EXPECT_DOUBLE_EQ(faixa.maior, 4);
}

// Names under the bars while every one fits its bar, else row numbers as the
// table shows them; repeated names told apart by their position.
TEST(EscalaGrafico, RotulosDasBarras)
{
    EXPECT_EQ(NomesDistintos({u"Sala"_s, u"Loja"_s, u"Sala"_s, u"Sala"_s}),
              (QStringList{u"Sala"_s, u"Loja"_s, u"Sala (3)"_s, u"Sala (4)"_s}));

    const auto largura = [](const QString &nome) { return 10.0 * nome.size(); };
    struct Caso {
        QStringList nomes;
        double largura;
        QStringList rotulos;
        bool numerados;
        bool legiveis;
    };
    const Caso casos[] = {
        {{u"Base"_s, u"Vidro"_s}, 50, {u"Base"_s, u"Vidro"_s}, false, true},
        {{u"Base"_s, u"Vidro"_s}, 49, {u"Ref."_s, u"2"_s}, true, true},
        {{u"A"_s, u"B"_s, u"Muito longo"_s}, 100, {u"Ref."_s, u"2"_s, u"3"_s}, true, true},
        // Bars narrower than "Ref.": no number could be read whole.
        {{u"Base"_s, u"Vidro"_s, u"Cor"_s}, 39, {u"Ref."_s, u"2"_s, u"3"_s}, true, false},
        {{}, 0, {}, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nomes.join(u',').toStdString());
        const RotulosBarras r = RotulosDasBarras(c.nomes, c.largura, largura);
        EXPECT_EQ(r.rotulos, c.rotulos);
        EXPECT_EQ(r.numerados, c.numerados);
        EXPECT_EQ(r.legiveis, c.legiveis);
    }
}

// A tick label groups thousands as the locale does, and a rounding zero has no sign.
TEST(EscalaGrafico, TextoNumeroAgrupado)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale ponto = QLocale::c(); // as the charts set it when numbers take a point
    ponto.setNumberOptions(QLocale::DefaultNumberOptions);
    struct Caso {
        double valor;
        int casas;
        const QLocale &local;
        QString texto;
    };
    const Caso casos[] = {
        {2'000'000, 0, brasil, u"2.000.000"_s}, {-1'500'000, 0, brasil, u"-1.500.000"_s},
        {1234.5, 1, brasil, u"1.234,5"_s},      {2'000'000, 0, ponto, u"2,000,000"_s},
        {-1e-12, 2, brasil, u"0,00"_s},         {187.25, 2, brasil, u"187,25"_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoNumeroAgrupado(c.valor, c.casas, c.local), c.texto) << c.valor;
}
