// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/catalogos.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace termiva;

// Pins down the catalogue helpers that turn property tables into list texts and back. Values
// become short texts with the given decimal separator, tables become lists headed by the user's
// own entry, and a file of roof descriptions is cut into blocks. A stored shading factor is
// matched to a list position by its value. The tests share no state and can run in any order.
TEST(Catalogos, ValorEmFormaMaisCurtaComOSeparadorDoSistema)
{
    struct Caso {
        double valor;
        QChar separador;
        const char *esperado;
    };
    const Caso casos[] = {
        {4.6, u',', "4,6"},   {2.0, u',', "2"},     {1.92, u',', "1,92"},
        {4.55, u',', "4,55"}, {0.62, u',', "0,62"}, {87, u',', "87"},
        {4.6, u'.', "4.6"},   {0.95, u'.', "0.95"}, {1000, u',', "1000"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoValorCatalogo(c.valor, c.separador), QString::fromLatin1(c.esperado))
            << c.valor;
}

TEST(Catalogos, EntradasNaOrdemComOUsuarioPrimeiro)
{
    const QStringList vidros = EntradasCatalogo(CatalogoVidros());
    // Fatal on a wrong size, because the indexing below would read past the end of a shorter list.
    ASSERT_EQ(vidros.size(), 17);
    EXPECT_EQ(vidros.first(), QStringLiteral("Definido pelo usuário"));
    EXPECT_EQ(vidros[13], QStringLiteral("Vidro transparente simples 3mm"));
    EXPECT_EQ(CatalogoVidros()[12].valor, 87);

    const QStringList coberturas = EntradasCatalogo(CatalogoCoberturas());
    ASSERT_EQ(coberturas.size(), 13);
    EXPECT_EQ(coberturas[8], QStringLiteral("Telha de fibro-cimento, alum. polido, forro madeira"));
    EXPECT_EQ(coberturas[12], QStringLiteral("Telha de barro, 5,0 cm lã de vidro, forro madeira"));

    const QStringList cores = EntradasCatalogo(CatalogoCores());
    ASSERT_EQ(cores.size(), 24);
    EXPECT_EQ(cores[16], QStringLiteral("Pérola"));
    EXPECT_EQ(CatalogoCores()[22].valor, 85);
}

TEST(Catalogos, DescricoesDeCoberturasPorBloco)
{
    // A blank line ends a description, while a single break inside one is kept and comes back as
    // CRLF, whichever ending the text had.
    const struct {
        const char *caso;
        QString texto;
        QStringList descricoes;
    } casos[] = {
        {"LF",
         QStringLiteral("Telha\nde barro\n\nLaje\n"),
         {QStringLiteral("Telha\r\nde barro"), QStringLiteral("Laje")}},
        {"CRLF",
         QStringLiteral("Telha\r\nde barro\r\n\r\nLaje\r\n"),
         {QStringLiteral("Telha\r\nde barro"), QStringLiteral("Laje")}},
        {"linhas em branco a mais",
         QStringLiteral("\n\nTelha\n\n\n\nLaje\n\n"),
         {QStringLiteral("Telha"), QStringLiteral("Laje")}},
        {"vazio", QString(), {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SepararDescricoesCoberturas(c.texto), c.descricoes) << c.caso;
}

TEST(Catalogos, FatorDeProjecaoGravadoPorValor)
{
    const QStringList virgula = EntradasFatorProjecao(u',');
    const QStringList ponto = EntradasFatorProjecao(u'.');
    // Entries are 0.2 apart, so 1 sits at position 5. 0.40000001 still finds 2, but 0.3 lies
    // between entries and gives -1, as does NaN.
    const struct {
        double fator;
        int posicao;
    } casos[] = {{0, 0},    {0.2, 1},  {0.4, 2},        {1, 5},
                 {0.3, -1}, {1.5, -1}, {0.40000001, 2}, {std::nan(""), -1}};
    for (const auto &c : casos) {
        EXPECT_EQ(PosicaoFatorProjecao(virgula, c.fator, u','), c.posicao) << c.fator;
        EXPECT_EQ(PosicaoFatorProjecao(ponto, c.fator, u'.'), c.posicao) << c.fator;
    }
}
