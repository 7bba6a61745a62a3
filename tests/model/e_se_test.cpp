// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/catalogos.h"
#include "model/e_se.h"
#include "support/exemplo_projeto.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

TextosEntrada Exemplo() { return teste::TextosDoExemplo(); }

} // namespace

// One step per last decimal of the box, ends included, whatever the range.
TEST(ESe, PassosCobremOIntervaloNasCasasDaCaixa)
{
    struct Caso {
        DadoAnalise dado;
        int passos;
        double primeiro, segundo, ultimo;
    };
    const Caso casos[] = {
        {DadoAnalise::Comprimento, 19900, 1.0, 1.01, 200.0},
        {DadoAnalise::NumPavimentos, 49, 1.0, 2.0, 50.0},
        {DadoAnalise::PessoasPavimento, 300, 0.0, 1.0, 300.0},
        {DadoAnalise::FatorProtecaoBrise, 10, 0.0, 0.1, 1.0},
        {DadoAnalise::Transmitancia, 590, 0.1, 0.11, 6.0},
        {DadoAnalise::Absortividade, 8000, 20.0, 20.01, 100.0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.dado));
        EXPECT_EQ(PassosDoDado(c.dado), c.passos);
        EXPECT_EQ(ValorNoPasso(c.dado, 0), c.primeiro);
        EXPECT_EQ(ValorNoPasso(c.dado, 1), c.segundo);
        EXPECT_EQ(ValorNoPasso(c.dado, c.passos), c.ultimo);
        // Past the ends: the ends.
        EXPECT_EQ(ValorNoPasso(c.dado, -5), c.primeiro);
        EXPECT_EQ(ValorNoPasso(c.dado, c.passos + 5), c.ultimo);
        EXPECT_EQ(PassoDoValor(c.dado, c.primeiro - 1000), 0);
        EXPECT_EQ(PassoDoValor(c.dado, c.ultimo + 1000), c.passos);
        // Every step comes back as itself.
        for (int passo = 0; passo <= c.passos; ++passo)
            ASSERT_EQ(PassoDoValor(c.dado, ValorNoPasso(c.dado, passo)), passo) << passo;
    }
    // A value on no step goes to the nearest; a step's value is exact on its decimals.
    EXPECT_EQ(PassoDoValor(DadoAnalise::FatorProtecaoBrise, 0.34), 3);
    EXPECT_EQ(ValorNoPasso(DadoAnalise::FatorProtecaoBrise, 3), 0.3);
    EXPECT_EQ(ValorNoPasso(DadoAnalise::Transmitancia, 190), 2.0);
}

TEST(ESe, ComparaComOProjetoDePartida)
{
    const QChar s = u',';
    const auto base = std::get<ComparacaoEse>(CalcularEse(Exemplo(), s, 0));
    const double e0 = base.calculo.resultado.E;
    EXPECT_NEAR(e0, 188.3476, 1e-3);
    EXPECT_TRUE(std::isnan(base.diferencaPercentual));

    const auto igual = std::get<ComparacaoEse>(CalcularEse(Exemplo(), s, e0));
    EXPECT_EQ(igual.diferenca, 0);
    EXPECT_EQ(igual.diferencaPercentual, 0);

    // 20 % of glazing: 172,71 kWh/m², only "Vidros" and "Brises" move.
    TextosEntrada t = Exemplo();
    t.areaDeVidroFachada = u"20"_s;
    const auto menos = std::get<ComparacaoEse>(CalcularEse(t, s, e0));
    EXPECT_NEAR(menos.calculo.resultado.E, 172.71, 5e-3);
    EXPECT_NEAR(menos.diferenca, menos.calculo.resultado.E - e0, 1e-12);
    EXPECT_NEAR(menos.diferencaPercentual, 100 * (menos.calculo.resultado.E - e0) / e0, 1e-12);
    double soma = 0;
    for (int i = 0; i < kParcelas; ++i) {
        soma += menos.partes[std::size_t(i)];
        const bool mexe = Parcela(i) == Parcela::Vidros || Parcela(i) == Parcela::Brises;
        EXPECT_EQ(menos.partes[std::size_t(i)] != igual.partes[std::size_t(i)], mexe) << i;
    }
    EXPECT_NEAR(soma, menos.calculo.resultado.E, 1e-9);
    // The seasons as "Calcular consumo" splits them.
    EXPECT_NEAR(menos.calculo.resultado.S + menos.calculo.resultado.W, menos.calculo.resultado.E,
                1e-9);
}

// A text the main window would refuse is refused here with the chain's own message.
TEST(ESe, TextoRecusadoDaAMensagemDaCadeia)
{
    const QChar s = u',';
    struct Caso {
        QString TextosEntrada::*campo;
        QString texto;
    };
    const Caso casos[] = {
        {&TextosEntrada::comprimento, u"abc"_s},
        {&TextosEntrada::comprimento, u"201"_s},
        {&TextosEntrada::pessoasPavimento, u""_s},
        {&TextosEntrada::areaDeVidroFachada, u"40.5"_s},
        {&TextosEntrada::fatorProtecaoBrise, u"1,1"_s},
    };
    for (const Caso &c : casos) {
        TextosEntrada t = Exemplo();
        t.*c.campo = c.texto;
        const ResultadoEse r = CalcularEse(t, s, 188);
        ASSERT_TRUE(std::holds_alternative<FalhaValidacao>(r)) << c.texto.toStdString();
        const auto falha = ValidarEntradas(t, s);
        ASSERT_TRUE(falha);
        EXPECT_EQ(std::get<FalhaValidacao>(r).mensagem, falha->mensagem);
        EXPECT_EQ(std::get<FalhaValidacao>(r).campo, falha->campo);
    }
}

TEST(ESe, LevaSoOQueMudouComoFoiDigitado)
{
    TextosEntrada principal = Exemplo();
    principal.comprimento = u"20,00"_s; // as the user typed it there
    const TextosEntrada base = principal;

    // Nothing changed: the main window's texts stay exactly as they are.
    EXPECT_EQ(LevarAlteracoes(principal, base, base), principal);

    TextosEntrada ese = base;
    ese.largura = u"12,5"_s;
    ese.posHorasOcupDia = 3;
    TextosEntrada esperado = principal;
    esperado.largura = u"12,5"_s;
    esperado.posHorasOcupDia = 3;
    EXPECT_EQ(LevarAlteracoes(principal, base, ese), esperado);

    // A catalogue entry takes its property value along; a typed property, its list's first entry.
    ese = base;
    ese.posTipoDeCobertura = 2;
    ese.tipoDeCobertura = EntradasDaLista(1).at(2);
    ese.transmitancia = u"1,5"_s;
    TextosEntrada destino = principal;
    destino.tipoDeCobertura = u"outro"_s;
    destino.posTipoDeCobertura = 5;
    destino.transmitancia = u"9"_s;
    const TextosEntrada levado = LevarAlteracoes(destino, base, ese);
    EXPECT_EQ(levado.posTipoDeCobertura, 2);
    EXPECT_EQ(levado.tipoDeCobertura, ese.tipoDeCobertura);
    EXPECT_EQ(levado.transmitancia, u"1,5"_s);
    EXPECT_EQ(levado.comprimento, u"20,00"_s);

    TextosEntrada soCaixa = base;
    soCaixa.absortividade = u"30"_s;
    const TextosEntrada comLista = LevarAlteracoes(destino, base, soCaixa);
    EXPECT_EQ(comLista.absortividade, u"30"_s);
    EXPECT_EQ(comLista.posCorDaCobertura, 0);
    // An input the "what if" left alone keeps what the main window has now.
    EXPECT_EQ(comLista.posTipoDeCobertura, 5);
    EXPECT_EQ(comLista.transmitancia, u"9"_s);
}
