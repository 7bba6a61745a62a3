// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/catalogos.h"
#include "model/medidas.h"
#include "model/validacao.h"
#include "support/exemplo_projeto.h"

#include <gtest/gtest.h>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// Reduces each option to one number for comparison: its list position when that is 0 or more,
// otherwise its value in ten-thousandths. So 20,5 gives 205000, while the hours entry 8 gives
// position 0.
std::vector<qint64> Valores(const std::vector<OpcaoMedida> &opcoes)
{
    std::vector<qint64> v;
    for (const OpcaoMedida &o : opcoes)
        v.push_back(o.posicao >= 0 ? o.posicao : o.valor.dezMilesimos);
    return v;
}

// Lists 0, 1 and 2 are glass, roofs and colours. The name must match its entry exactly, case
// included, because indexOf gives -1 for an absent one and the expected positions would then be
// wrong.
int Posicao(int lista, const char16_t *nome)
{
    return int(EntradasDaLista(lista).indexOf(QString::fromUtf16(nome)));
}

TEST(Medidas, ReadsNumbersRangesEntriesAndHours)
{
    struct Caso {
        Campo campo;
        QString texto;
        // A null QChar leaves the convention open, so "0.2;0,4" reads both numbers.
        QChar separador;
        std::vector<qint64> esperado; // ten-thousandths, or list positions
    };
    // Both ";" and "|" part options, and an empty piece after the last one is ignored. A comma
    // does not part them, since roof names contain commas. Entry names match whatever their case
    // and outer spaces, and hours may carry "h" or "horas".
    const Caso casos[] = {
        {Campo::AreaDeVidroFachada, u"20; 30;40"_s, u',', {200000, 300000, 400000}},
        {Campo::AreaDeVidroFachada, u"40 | 20,5 |"_s, u',', {400000, 205000}},
        {Campo::AreaDeVidroFachada, u"10:30:10; 35"_s, u',', {100000, 200000, 300000, 350000}},
        // A range stops at the last value that does not pass its end.
        {Campo::FatorProtecaoBrise, u"0:1:0,3"_s, u',', {0, 3000, 6000, 9000}},
        // Only what a range reaches must be accepted.
        {Campo::AreaDeVidroFachada, u"80:105:10"_s, u',', {800000, 900000, 1000000}},
        {Campo::FatorProtecaoBrise, u"0.2;0,4"_s, QChar(), {2000, 4000}},
        {Campo::ValorFatorSolarDosVidros, u"30;87"_s, u'.', {300000, 870000}},
        {Campo::TipoDeVidro,
         u" película REFLEXIVA |Vidro verde 6mm"_s,
         u',',
         {Posicao(0, u"Película reflexiva"), Posicao(0, u"Vidro verde 6mm")}},
        {Campo::TipoDeCobertura,
         u"Telha de barro, 2,5 cm lã de vidro, forro madeira"_s,
         u',',
         {Posicao(1, u"Telha de barro, 2,5 cm lã de vidro, forro madeira")}},
        {Campo::CorDaCobertura,
         u"branco; Pérola"_s,
         u',',
         {Posicao(2, u"Branco"), Posicao(2, u"Pérola")}},
        {Campo::HorasOcupDia, u"8; 12 horas;24h"_s, u',', {0, 2, 3}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const auto lidas = LerOpcoesMedida(c.campo, c.texto, c.separador);
        // The streamed std::get runs only on failure, when the variant does hold the message.
        ASSERT_TRUE(std::holds_alternative<std::vector<OpcaoMedida>>(lidas))
            << std::get<QString>(lidas).toStdString();
        const auto &opcoes = std::get<std::vector<OpcaoMedida>>(lidas);
        EXPECT_EQ(Valores(opcoes), c.esperado);
        // What TextoOpcao writes reads back as the same option.
        QStringList textos;
        // Writing needs a real decimal character, so a null separator becomes a dot, which the
        // open convention reads back.
        for (const OpcaoMedida &o : opcoes)
            textos << TextoOpcao(c.campo, o, c.separador.isNull() ? u'.' : c.separador);
        const auto relidas = LerOpcoesMedida(c.campo, textos.join(u"; "_s), c.separador);
        ASSERT_TRUE(std::holds_alternative<std::vector<OpcaoMedida>>(relidas));
        // Compares whole options, so a value lost on the way fails even where the position
        // survives.
        EXPECT_EQ(std::get<std::vector<OpcaoMedida>>(relidas), opcoes);
    }
    // A catalogue entry's option holds its property as the box shows it.
    const auto vidro = LerOpcoesMedida(Campo::TipoDeVidro, u"Vidro verde 6mm"_s, u',');
    // Valores looks only at the position of a list option, so the value behind it, 60 for this
    // glass, is checked here.
    EXPECT_EQ(std::get<0>(vidro).front().valor, Decimal4::deInteiro(60));
}

TEST(Medidas, RefusesWhatTheCalculationWouldRefuseNamingInputAndOption)
{
    struct Caso {
        Campo campo;
        QString texto;
        // A fragment is enough: the message's start is checked apart, against the input's name.
        QString trecho;
    };
    // Duplicates are found by value, so "20,0" repeats "20". A range is refused when a value it
    // reaches is not accepted, as 110 in 0:110:10. The limit on options counts both ends:
    // 0:100:0,0001 would give 100 / 0,0001 + 1 = 1000001, one too many.
    const Caso casos[] = {
        {Campo::AreaDeVidroFachada, u"20; 120"_s, u"\"120\": Valor fora do intervalo 0 a 100"_s},
        {Campo::AreaDeVidroFachada, u"20; abc"_s, u"\"abc\": não é um número"_s},
        {Campo::AreaDeVidroFachada, u"20.5"_s, u"separador decimal: \",\""_s},
        {Campo::AreaDeVidroFachada, u"20; 30; 20"_s, u"\"20\": aparece mais de uma vez"_s},
        {Campo::AreaDeVidroFachada, u"20; 20,0"_s, u"aparece mais de uma vez"_s},
        {Campo::AreaDeVidroFachada, u" ; "_s, u"escreva as opções"_s},
        {Campo::AreaDeVidroFachada, u"20,00001"_s, u"mais de quatro casas decimais"_s},
        {Campo::AreaDeVidroFachada, u"60:10:10"_s, u"o início é maior que o fim"_s},
        {Campo::AreaDeVidroFachada, u"10:60:0"_s, u"o passo deve ser maior que zero"_s},
        {Campo::AreaDeVidroFachada, u"10:60"_s, u"INÍCIO:FIM:PASSO"_s},
        {Campo::AreaDeVidroFachada, u"0:110:10"_s, u"Valor fora do intervalo 0 a 100"_s},
        {Campo::AreaDeVidroFachada, u"0:100:0,0001"_s, u"passaria de 1000000 opções"_s},
        {Campo::Transmitancia, u"0,05"_s, u"Valor fora do intervalo 0,10 a 6,00"_s},
        {Campo::TipoDeVidro, u"Vidro azul"_s,
         u"Tipo de vidro, opção \"Vidro azul\": não está na lista"_s},
        {Campo::TipoDeVidro, u"definido pelo usuario"_s, u"varie Fator solar dos vidros"_s},
        // The list holds colours whose absorptance the box refuses.
        {Campo::CorDaCobertura, u"Branco; Azul claro"_s,
         u"Absortividade 15 fora do intervalo aceito (20 a 100)"_s},
        {Campo::HorasOcupDia, u"8; 9"_s, u"as horas são 8, 10, 12 ou 24"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const auto lidas = LerOpcoesMedida(c.campo, c.texto, u',');
        ASSERT_TRUE(std::holds_alternative<QString>(lidas));
        const QString &mensagem = std::get<QString>(lidas);
        EXPECT_TRUE(mensagem.contains(c.trecho)) << mensagem.toStdString();
        // The name comes from the input's own description, so renaming an input does not break
        // this check, though the fragments that quote a name would need the change.
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf16(Entrada(c.campo).nome)))
            << mensagem.toStdString();
    }
}

TEST(Medidas, ReadsCostsInEitherConvention)
{
    struct Caso {
        QString texto;
        QChar separador;
        std::optional<qint64> reais100; // hundredths of R$, nullopt when refused
    };
    const Caso casos[] = {
        {u""_s, u',', 0},
        {u"  "_s, u',', 0},
        {u"1500"_s, u',', 150000},
        {u"1.500,50"_s, u',', 150050},
        {u"1,500.50"_s, u'.', 150050},
        {u"R$ 2.000"_s, u',', 200000},
        {u"r$2000,5"_s, u',', 200050},
        {u"-300"_s, u',', -30000},
        {u"R$ -300"_s, u',', -30000},
        {u"-R$ 1.234.567,89"_s, u',', -123456789},
        {u"1.000.000.000"_s, u',', 100000000000},
        {u"1.000.000.001"_s, u',', std::nullopt},
        {u"1.5000"_s, u',', std::nullopt},
        {u"15.00"_s, u',', std::nullopt},
        {u"12,345"_s, u',', std::nullopt},
        {u"1,500.50"_s, u',', std::nullopt},
        {u"abc"_s, u',', std::nullopt},
        {u"1e3"_s, u',', std::nullopt},
        {u"--5"_s, u',', std::nullopt},
        {u"99999999999999999999"_s, u',', std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const auto custo = LerCusto(c.texto, c.separador);
        if (c.reais100) {
            ASSERT_TRUE(std::holds_alternative<Decimal4>(custo))
                << std::get<QString>(custo).toStdString();
            // Hundredths to ten-thousandths: R$ 1.500,50 is 150050 in the table and 15005000 in
            // the Decimal4.
            EXPECT_EQ(std::get<Decimal4>(custo).dezMilesimos, *c.reais100 * 100);
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(custo));
            EXPECT_TRUE(std::get<QString>(custo).startsWith(u"Custo "_s))
                << std::get<QString>(custo).toStdString();
        }
    }
}

// An option put into the texts is what the user would get by typing or
// picking it: the calculation reads back the option's value.
TEST(Medidas, OptionPutInIsWhatTheCalculationReads)
{
    struct Caso {
        Campo campo;
        QString opcao;
        // Pointer to the model field that the option must reach, so one loop can check different
        // inputs.
        double EntradasModelo::*modelo;
        // In the model's units, not the box's: 35,5 % of glass becomes 0.355, while a solar factor
        // of 30 stays 30.
        double esperado;
    };
    const Caso casos[] = {
        {Campo::AreaDeVidroFachada, u"35,5"_s, &EntradasModelo::AVF, 0.355},
        {Campo::FatorProtecaoBrise, u"0,8"_s, &EntradasModelo::FP, 0.8},
        {Campo::ValorFatorSolarDosVidros, u"30"_s, &EntradasModelo::FS, 30},
        {Campo::TipoDeVidro, u"Vidro verde 6mm"_s, &EntradasModelo::FS, 60},
        {Campo::TipoDeCobertura, u"Telha de barro sem forro"_s, &EntradasModelo::U, 4.55},
        {Campo::CorDaCobertura, u"Marrom"_s, &EntradasModelo::alfa, 0.8},
    };
    // Runs under both conventions because ComOpcao writes a number as text and CalcularEntradas
    // parses it again; a mismatch between the two would show under one of them.
    for (const QChar separador : {QChar(u','), QChar(u'.')}) {
        TextosEntrada base = teste::TextosDoExemplo();
        base.fatorProtecaoBrise = u"0"_s + separador + u"4"_s;
        // A property typed beside a catalogue entry: the option frees it.
        base.tipoDeVidro = u"Vidro reflexivo"_s;
        // Text and list position are set together, as a picked entry would leave them.
        base.posTipoDeVidro = Posicao(0, u"Vidro reflexivo");
        base.fatorSolar = u"30"_s;
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.opcao.toStdString());
            // A copy, since the case is const and the decimal comma may have to become a dot. The
            // catalogue names in this table hold no comma, so the replacement leaves them alone.
            QString opcao = c.opcao;
            if (separador == u'.')
                opcao.replace(u',', u'.');
            const auto lidas = LerOpcoesMedida(c.campo, opcao, separador);
            ASSERT_TRUE(std::holds_alternative<std::vector<OpcaoMedida>>(lidas))
                << std::get<QString>(lidas).toStdString();
            // Each text gives a single option, so the front one is the whole list.
            const TextosEntrada t = ComOpcao(base, c.campo, std::get<0>(lidas).front(), separador);
            const ResultadoCalculo r = CalcularEntradas(t, separador);
            // Fatal, so that the std::get below does not throw when the texts are refused.
            ASSERT_TRUE(std::holds_alternative<CalculoEntradas>(r));
            EXPECT_DOUBLE_EQ(std::get<CalculoEntradas>(r).entradas.*c.modelo, c.esperado);
        }
        // Hours are checked apart because the calculation returns them as a position beside the
        // model's inputs, out of reach of a pointer to a double field. 24 is the last of 8, 10, 12
        // and 24, so position 3.
        const auto horas = LerOpcoesMedida(Campo::HorasOcupDia, u"24"_s, separador);
        const ResultadoCalculo r = CalcularEntradas(
            ComOpcao(base, Campo::HorasOcupDia, std::get<0>(horas).front(), separador), separador);
        EXPECT_EQ(std::get<CalculoEntradas>(r).posHoras, 3);
    }
}

} // namespace
