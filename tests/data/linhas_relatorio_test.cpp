// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/linhas_relatorio.h"
#include "model/numeros.h"

#include <gtest/gtest.h>

#include <limits>

using namespace termiva;

namespace {

// Pins the printed report line by line, with its wording, units, decimals and blank lines.
// RelatorioDoExemplo runs the model on fixed inputs and turns the result into report data, which
// LinhasRelatorio lays out together with the header texts passed by each test. Another test fills
// the report from a stored project instead, because the two sources print counts differently. The
// last test is independent of the rest and checks which texts ConverterInteiro takes as a number.
// Title and date are fixed here, so no expected line depends on the day of the run.
const QString kTitulo = QStringLiteral("Termiva-NEV 1.0");
const QString kData = QStringLiteral("15/12/2026");

// The worked example: 20 x 10 m, 3 m high, 2 floors of 10 people, 12 and 15 W/m²,
// 87 % glass over 40 % of the facades, projection 0,4, roof 2 W/m²K at 50 %, 10 hours.
TDadosRelatorio RelatorioDoExemplo(double pavimentos = 2)
{
    // The units are mixed: the solar factor goes in as 87, already a percentage, while the glass
    // share and the absorptivity go in as fractions, 0.4 and 0.5, and are printed as 40,00 % and
    // 50,00 %. The other 0.4 is the projection factor, printed unscaled as 0,40.
    const EntradasModelo e{20, 10, 3, pavimentos, 10, 12, 15, 87, 0.4, 0.4, 2, 0.5};
    TDadosRelatorio rel;
    PreencherRelatorioCalculo(
        rel, e, CalcularConsumo(kCoeficientesModelo, e, 1.0),
        {QStringLiteral("Telha de barro sem forro"), QStringLiteral("Cor clara"),
         QStringLiteral("Vidro transparente simples 3mm"), QStringLiteral("10 horas")},
        QLatin1Char(','));
    return rel;
}

} // namespace

TEST(LinhasRelatorio, ExemploCalculadoLinhaALinha)
{
    const QStringList linhas =
        LinhasRelatorio(RelatorioDoExemplo(), QStringLiteral("Sede"), QStringLiteral("Rua A, 1"),
                        QStringLiteral("Ana"), kData, kTitulo);
    // The intermediate results can be checked by hand: the roof is 20 x 10 = 200, the facades 2 x
    // (20 + 10) x 3 x 2 floors = 360, the built area 200 x 2 = 400. Each consumption is rounded
    // separately, so summer and winter, 99,82 + 88,52, add up to 188,34 beside a yearly 188,35.
    const QStringList esperadas{
        QString(),
        QString(),
        QStringLiteral("Relatório de dados - NORDA/UDRO/Quivra"),
        QStringLiteral("Data: 15/12/2026"),
        QString(),
        QStringLiteral("Nome da Edificação: Sede"),
        QStringLiteral("Endereço da Edificação: Rua A, 1"),
        QStringLiteral("Analista: Ana"),
        QString(),
        QStringLiteral("*Dimensões*"),
        QStringLiteral("Comprimento: 20,00 metros"),
        QStringLiteral("Largura: 10,00 metros"),
        QStringLiteral("Pé direito: 3,00 metros"),
        QStringLiteral("Número de pavimentos: 2,00 pavimentos"),
        QString(),
        QStringLiteral("*Carga Interna*"),
        QStringLiteral("Pessoas por pavimento: 10,00 pessoas"),
        QStringLiteral("Potência instalada em iluminação: 12,00 W/m²"),
        QStringLiteral("Potência instalada em equipamentos: 15,00 W/m²"),
        QString(),
        QStringLiteral("*Janelas*"),
        QStringLiteral("Tipo de vidro: Vidro transparente simples 3mm"),
        QStringLiteral("Fator solar dos vidros: 87,00 %"),
        QStringLiteral("Área de vidro na fachada: 40,00 %"),
        QStringLiteral("Fator de projeção dos brises: 0,40"),
        QString(),
        QStringLiteral("*Cobertura*"),
        QStringLiteral("Tipo de cobertura: Telha de barro sem forro"),
        QStringLiteral("Transmitância: 2,00 W/m²K"),
        QStringLiteral("Cor: Cor clara"),
        QStringLiteral("Absortividade: 50,00 %"),
        QString(),
        QStringLiteral("*Padrões de uso*"),
        QStringLiteral("Horas de ocupação por dia: 10 horas"),
        QString(),
        QStringLiteral("*Resultados intermediários*"),
        QStringLiteral("Área da cobertura: 200,00 m²"),
        QStringLiteral("Área total fachadas: 360,00 m²"),
        QStringLiteral("Área total construída: 400,00 m²"),
        QString(),
        QStringLiteral("*Resultados de Consumo*"),
        QStringLiteral("Consumo anual: 188,35 KWh/m²"),
        QStringLiteral("Consumo verão: 99,82 KWh/m²"),
        QStringLiteral("Consumo inverno: 88,52 KWh/m²"),
        QString(),
        QString(),
        QStringLiteral("------Termiva-NEV 1.0------"),
    };
    // Both sizes are asserted before the loop, since indexing a shorter list would go out of
    // bounds.
    ASSERT_EQ(esperadas.size(), kLinhasPorRelatorio);
    ASSERT_EQ(linhas.size(), kLinhasPorRelatorio);
    for (int i = 0; i < kLinhasPorRelatorio; ++i)
        EXPECT_EQ(linhas[i], esperadas[i]) << "line " << i + 1;
}

TEST(LinhasRelatorio, PavimentosComDecimaisAposCalculoEInteirosAposAbrir)
{
    // Index 13 is the fourteenth printed line, the number of floors. A calculated report holds it
    // as a double and prints 3,00; the one filled from a project below prints the stored integer
    // as 3.
    const QString linhaCalculo =
        LinhasRelatorio(RelatorioDoExemplo(3), {}, {}, {}, kData, kTitulo).at(13);
    EXPECT_EQ(linhaCalculo, QStringLiteral("Número de pavimentos: 3,00 pavimentos"));

    TDadosProjeto projeto;
    projeto.NumPavimentos = 3;
    projeto.PessoasPavimento = 12;
    // A roof type that is in no list must still be printed as it was stored, not dropped or
    // replaced.
    projeto.TipoDeCobertura = QStringLiteral("Laje que não está na lista");
    TDadosRelatorio aberto;
    PreencherRelatorioProjeto(aberto, projeto, QLatin1Char(','));
    const QStringList linhas = LinhasRelatorio(aberto, {}, {}, {}, kData, kTitulo);
    EXPECT_EQ(linhas.at(13), QStringLiteral("Número de pavimentos: 3 pavimentos"));
    EXPECT_EQ(linhas.at(16), QStringLiteral("Pessoas por pavimento: 12 pessoas"));
    EXPECT_EQ(linhas.at(27), QStringLiteral("Tipo de cobertura: Laje que não está na lista"));
}

TEST(LinhasRelatorio, CabecalhoVazioImprimeSoOsRotulos)
{
    // An empty header text leaves its label and the space after it in place, so the line count
    // does not change. An empty title leaves the six dashes of each side touching, twelve in a
    // row.
    const QStringList linhas =
        LinhasRelatorio(RelatorioDoExemplo(), {}, {}, {}, QString(), QString());
    EXPECT_EQ(linhas.at(3), QStringLiteral("Data: "));
    EXPECT_EQ(linhas.at(5), QStringLiteral("Nome da Edificação: "));
    EXPECT_EQ(linhas.at(6), QStringLiteral("Endereço da Edificação: "));
    EXPECT_EQ(linhas.at(7), QStringLiteral("Analista: "));
    EXPECT_EQ(linhas.at(46), QStringLiteral("------------"));
}

TEST(LinhasRelatorio, NumeroDeCopias)
{
    constexpr auto kMax = std::numeric_limits<qint32>::max();
    constexpr auto kMin = std::numeric_limits<qint32>::min();
    // Leading spaces, one sign and leading zeros are accepted; a trailing space, a tab, a space
    // after the sign or a digit outside ASCII is not. The pairs around kMax and kMin show that one
    // step past the 32-bit range gives no value rather than a wrapped one.
    const struct {
        const char16_t *texto;
        std::optional<qint32> esperado;
    } casos[] = {
        {u"1", 1},
        {u"12", 12},
        {u"0", 0},
        {u"-3", -3},
        {u"+4", 4},
        {u"   7", 7},
        {u"0009", 9},
        {u"2147483647", kMax},
        {u"-2147483648", kMin},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u"+ 1", std::nullopt},
        {u"1 ", std::nullopt},
        {u"\t1", std::nullopt},
        {u"dois", std::nullopt},
        {u"1a", std::nullopt},
        {u"1,0", std::nullopt},
        {u"$A", std::nullopt},
        {u"\uFF13", std::nullopt}, // a full-width digit
        {u"\u0663", std::nullopt}, // an Arabic-Indic digit
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConverterInteiro(QString::fromUtf16(c.texto)), c.esperado)
            << QString::fromUtf16(c.texto).toStdString();
}
