// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/validacao.h"

#include "model/catalogos.h"

#include <gtest/gtest.h>

#include <functional>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// Entry text that marks a list as defined by the user. With it a bad box yields a message of the
// chain, while beside a catalogue entry it throws.
const QString kUsuario = QString::fromUtf16(kDefinidoPeloUsuario);

// The reference building, every box filled and every list picked, as typed on a
// comma system.
TextosEntrada EntradasValidas()
{
    // The tests start from a copy of this and break one thing at a time, so these values must keep
    // passing the whole chain.
    TextosEntrada t;
    t.comprimento = u"20"_s;
    t.largura = u"10"_s;
    t.peDireito = u"3"_s;
    t.numPavimentos = u"2"_s;
    t.pessoasPavimento = u"10"_s;
    t.potInstaladaIlumin = u"12"_s;
    t.potInstaladaEquip = u"15"_s;
    // The text and the position of a list are set together, with the user-defined entry at
    // position 0. The number beside it then counts as typed by the user.
    t.tipoDeVidro = kUsuario;
    t.posTipoDeVidro = 0;
    t.fatorSolar = u"87"_s;
    // Typed as a percent and turned into 0.4 by LerEntradas, whereas the brise factor below is
    // typed as a fraction already.
    t.areaDeVidroFachada = u"40"_s;
    // The one box here with a decimal mark, which makes this set valid on a comma system and
    // invalid on a point system.
    t.fatorProtecaoBrise = u"0,4"_s;
    t.tipoDeCobertura = kUsuario;
    t.posTipoDeCobertura = 0;
    t.transmitancia = u"2"_s;
    t.corDaCobertura = kUsuario;
    t.posCorDaCobertura = 0;
    t.absortividade = u"50"_s;
    // Position 1 is the 10-hour entry, whose factor is 1.
    t.posHorasOcupDia = 1;
    return t;
}

// The three things a failure reports: the step number in the chain, the box or list to blame, and
// the message text.
struct Esperado {
    int passo;
    Campo campo;
    QString mensagem;
};

// The fatal check leaves this helper and not the calling test, so later cases still run. The label
// tells them apart.
void ConferirFalha(const std::optional<FalhaValidacao> &falha, const Esperado &esperado,
                   const std::string &rotulo)
{
    ASSERT_TRUE(falha.has_value()) << rotulo;
    EXPECT_EQ(falha->passo, esperado.passo) << rotulo;
    EXPECT_EQ(falha->campo, esperado.campo) << rotulo;
    EXPECT_EQ(falha->mensagem, esperado.mensagem) << rotulo;
}

using T = TextosEntrada;

} // namespace

TEST(ValidarEntradas, EntradasDoExemploPassam)
{
    EXPECT_FALSE(ValidarEntradas(EntradasValidas(), u','));
}

// Each step in turn, broken in every way it can fail while the others stay valid.
TEST(ValidarEntradas, CadeiaPassoAPasso)
{
    // Pointers to members let one loop reach a different box or list for each row. A row sets
    // exactly one of texto and posicao, and the loop branches on which.
    struct Passo {
        int passo;
        Campo campo;
        QString T::*texto; // numeric box, or nullptr for a list
        int T::*posicao;   // list selection, or nullptr for a box
        QString vazio;     // blank message (the only message of a list)
        QString invalido;
        QString fora; // a value outside the range
        QString faixa;
    };
    // Rows follow the order of the chain. The values outside the range are mostly a hair past a
    // limit, such as 10,0001 for a maximum of 10 or -0,0001 for a minimum of 0, so the limit
    // itself is tested after rounding to four places. The \r in a range message separates its two
    // lines.
    const Passo passos[] = {
        {1, Campo::Comprimento, &T::comprimento, nullptr, u"Defina o valor do Comprimento"_s,
         u"Valor inválido para o Comprimento"_s, u"0,5"_s, u"Valor fora do intervalo\r1 a 200"_s},
        {2, Campo::Largura, &T::largura, nullptr, u"Defina o valor da Largura"_s,
         u"Valor inválido para a Largura"_s, u"200,01"_s, u"Valor fora do intervalo\r1 a 200"_s},
        {3, Campo::PeDireito, &T::peDireito, nullptr, u"Defina o valor do Pé Direito"_s,
         u"Valor inválido para o Pé Direito"_s, u"10,0001"_s, u"Valor fora do intervalo\r1 a 10"_s},
        {4, Campo::NumPavimentos, &T::numPavimentos, nullptr,
         u"Defina o valor do Número de Pavimentos"_s,
         u"Valor inválido para o Número de Pavimentos"_s, u"0"_s,
         u"Valor fora do intervalo\r1 a 50"_s},
        {5, Campo::PessoasPavimento, &T::pessoasPavimento, nullptr,
         u"Defina o valor de Pessoas por pavimento"_s,
         u"Valor inválido para o Número de Pessoas por pavimento"_s, u"300,0001"_s,
         u"Valor fora do intervalo\r0 a 300"_s},
        {6, Campo::PotInstaladaIlumin, &T::potInstaladaIlumin, nullptr,
         u"Defina o valor da Potência instalada em iluminação"_s,
         u"Valor inválido para a Potência instalada em iluminação"_s, u"-0,0001"_s,
         u"Valor fora do intervalo\r0 a 50"_s},
        {7, Campo::PotInstaladaEquip, &T::potInstaladaEquip, nullptr,
         u"Defina o valor da Potência instalada em equipamentos"_s,
         u"Valor inválido para a Potência Instalada em Equipamentos"_s, u"51"_s,
         u"Valor fora do intervalo\r0 a 50"_s},
        {8,
         Campo::TipoDeVidro,
         nullptr,
         &T::posTipoDeVidro,
         u"Defina o tipo de vidro"_s,
         {},
         {},
         {}},
        {9, Campo::ValorFatorSolarDosVidros, &T::fatorSolar, nullptr,
         u"Defina o Fator solar dos vidros"_s, u"Valor inválido para o Fator solar dos vidros"_s,
         u"9,99"_s, u"Valor fora do intervalo\r10 a 100"_s},
        {10, Campo::AreaDeVidroFachada, &T::areaDeVidroFachada, nullptr,
         u"Defina o valor da Área de vidro na fachada"_s,
         u"Valor inválido para a Área de vidro na fachada"_s, u"100,01"_s,
         u"Valor fora do intervalo\r0 a 100"_s},
        {11, Campo::FatorProtecaoBrise, &T::fatorProtecaoBrise, nullptr,
         u"Defina o valor do Fator de projeção dos brises"_s,
         u"Valor inválido para o Fator de projeção dos brises"_s, u"1,5"_s,
         u"Valor fora do intervalo\r0 a 1"_s},
        {12,
         Campo::TipoDeCobertura,
         nullptr,
         &T::posTipoDeCobertura,
         u"Defina o tipo de cobertura"_s,
         {},
         {},
         {}},
        {13, Campo::Transmitancia, &T::transmitancia, nullptr, u"Defina o valor da Transmitância"_s,
         u"Valor inválido para a Transmitância"_s, u"0,09"_s,
         u"Valor fora do intervalo\r0,10 a 6,00"_s},
        {14,
         Campo::CorDaCobertura,
         nullptr,
         &T::posCorDaCobertura,
         u"Defina a cor da cobertura"_s,
         {},
         {},
         {}},
        {15, Campo::Absortividade, &T::absortividade, nullptr, u"Defina o valor da Absortividade"_s,
         u"Valor inválido para a Absortividade"_s, u"19,9999"_s,
         u"Valor fora do intervalo\r20 a 100"_s},
        {16,
         Campo::HorasOcupDia,
         nullptr,
         &T::posHorasOcupDia,
         u"Defina o valor das horas de ocupação"_s,
         {},
         {},
         {}},
    };

    for (const Passo &p : passos) {
        const std::string rotulo = "passo " + std::to_string(p.passo);
        // A fresh copy for each step keeps the earlier steps valid. A break left over from a
        // previous row would be reported first and hide this one.
        TextosEntrada t = EntradasValidas();
        // A list can fail in one way, with nothing selected, so its row leaves the other three
        // messages empty and the loop moves on.
        if (p.posicao) {
            t.*p.posicao = -1;
            ConferirFalha(ValidarEntradas(t, u','), {p.passo, p.campo, p.vazio}, rotulo);
            continue;
        }
        // The three breaks overwrite the same box in turn, so no reset is needed between them.
        // They cover blank, unreadable and out of range, which have different messages.
        t.*p.texto = QString();
        ConferirFalha(ValidarEntradas(t, u','), {p.passo, p.campo, p.vazio}, rotulo + " vazio");
        // Starts like a number, so a reader that stopped at the first bad character would wrongly
        // accept it as 1.
        t.*p.texto = u"1x"_s;
        ConferirFalha(ValidarEntradas(t, u','), {p.passo, p.campo, p.invalido},
                      rotulo + " inválido");
        t.*p.texto = p.fora;
        ConferirFalha(ValidarEntradas(t, u','), {p.passo, p.campo, p.faixa}, rotulo + " fora");
    }
}

TEST(ValidarEntradas, CasosDeBorda)
{
    // One edit to the valid inputs and the outcome it must have. The edit is a function because
    // some cases change several members together.
    struct Caso {
        const char *descricao;
        std::function<void(TextosEntrada &)> alterar;
        std::optional<Esperado> esperado; // nullopt: the inputs pass
    };
    // The three failures of the first box are shared by several rows below, which differ in how
    // the text comes to be blank, unreadable or out of range.
    const Esperado comprimentoVazio{1, Campo::Comprimento, u"Defina o valor do Comprimento"_s};
    const Esperado comprimentoInvalido{1, Campo::Comprimento,
                                       u"Valor inválido para o Comprimento"_s};
    const Esperado comprimentoFora{1, Campo::Comprimento, u"Valor fora do intervalo\r1 a 200"_s};
    // The rounding rows show that the range is checked on the value after rounding to four places:
    // 200,00004 becomes 200 and passes, while 200,00005 becomes 200,0001 and fails.
    const Caso casos[] = {
        {"tudo vazio e nada selecionado", [](T &t) { t = TextosEntrada{}; }, comprimentoVazio},
        {"só espaços é vazio", [](T &t) { t.comprimento = u"   "_s; }, comprimentoVazio},
        {"tabulação não é espaço", [](T &t) { t.comprimento = u"\t"_s; }, comprimentoInvalido},
        {"espaços entre os dígitos", [](T &t) { t.comprimento = u"1 2 0"_s; }, std::nullopt},
        {"ponto num sistema de vírgula", [](T &t) { t.comprimento = u"12.5"_s; },
         comprimentoInvalido},
        {"vírgula decimal", [](T &t) { t.comprimento = u"12,5"_s; }, std::nullopt},
        {"limite superior", [](T &t) { t.comprimento = u"200"_s; }, std::nullopt},
        {"limite inferior", [](T &t) { t.comprimento = u"1"_s; }, std::nullopt},
        {"arredonda para o limite", [](T &t) { t.comprimento = u"200,00004"_s; }, std::nullopt},
        {"arredonda para fora", [](T &t) { t.comprimento = u"200,00005"_s; }, comprimentoFora},
        {"pé direito 10", [](T &t) { t.peDireito = u"10"_s; }, std::nullopt},
        {"zero pessoas e zero potências",
         [](T &t) {
             // The lower limit of these three boxes is 0 and belongs to the range, so a zero is a
             // valid entry and not a missing one.
             t.pessoasPavimento = u"0"_s;
             t.potInstaladaIlumin = u"0"_s;
             t.potInstaladaEquip = u"0"_s;
         },
         std::nullopt},
        {"absortividade 20", [](T &t) { t.absortividade = u"20"_s; }, std::nullopt},
        {"transmitância só espaços", [](T &t) { t.transmitancia = u"  "_s; },
         Esperado{13, Campo::Transmitancia, u"Defina o valor da Transmitância"_s}},
        {"vidro do catálogo",
         [](T &t) {
             t.tipoDeVidro = u"Vidro transparente simples 3mm"_s;
             // A nonzero position with a catalogue text passes as well, provided the box beside it
             // holds a number within the range.
             t.posTipoDeVidro = 13;
             t.fatorSolar = u"87"_s;
         },
         std::nullopt},
        {"cor do catálogo fora do intervalo",
         [](T &t) {
             t.corDaCobertura = u"Azul claro"_s;
             t.posCorDaCobertura = 5;
             // Coming from the catalogue does not exempt a value from the range: 15 is below 20,
             // and the failure is an ordinary message, not an exception.
             t.absortividade = u"15"_s;
         },
         Esperado{15, Campo::Absortividade, u"Valor fora do intervalo\r20 a 100"_s}},
        {"a primeira falha vence",
         [](T &t) {
             // This breaks steps 8, 13 and 16 at once. The chain stops at the first, so the
             // failure reported is the one for the glass list.
             t.posTipoDeVidro = -1;
             t.transmitancia.clear();
             t.posHorasOcupDia = -1;
         },
         Esperado{8, Campo::TipoDeVidro, u"Defina o tipo de vidro"_s}},
    };

    for (const Caso &c : casos) {
        TextosEntrada t = EntradasValidas();
        c.alterar(t);
        const std::optional<FalhaValidacao> falha = ValidarEntradas(t, u',');
        // Tests whether a failure is expected at all. Without one, the inputs must pass the whole
        // chain.
        if (c.esperado)
            ConferirFalha(falha, *c.esperado, c.descricao);
        else
            EXPECT_FALSE(falha) << c.descricao << ": " << falha->mensagem.toStdString();
    }
}

// Beside a catalogue entry the box is the program's, so an empty or bad box is
// an error for the general report rather than a message of the chain.
TEST(ValidarEntradas, CaixaDeCatalogoSemNumeroLanca)
{
    TextosEntrada t = EntradasValidas();
    t.tipoDeCobertura = u"Telha de barro sem forro"_s;
    t.posTipoDeCobertura = 1;
    // The same empty box would give the "Defina o valor" message if the list were at the
    // user-defined entry; compare the blank transmittance case above.
    t.transmitancia.clear();
    EXPECT_THROW(ValidarEntradas(t, u','), ErroConversao);

    // Starting over matters: the empty transmittance would still throw and hide a missing error
    // for the glass.
    t = EntradasValidas();
    t.tipoDeVidro = u"Vidro reflexivo"_s;
    t.posTipoDeVidro = 11;
    // A point is not the decimal mark on a comma system, so this box is unreadable although it
    // looks like a number.
    t.fatorSolar = u"30.0"_s;
    EXPECT_THROW(ValidarEntradas(t, u','), ErroConversao);
}

TEST(ValidarEntradas, SistemaComPonto)
{
    TextosEntrada t = EntradasValidas();
    t.comprimento = u"12.5"_s;
    // The brise factor has to be rewritten because its valid text uses a comma. The remaining
    // boxes hold whole numbers, which read alike under both marks.
    t.fatorProtecaoBrise = u"0.4"_s;
    EXPECT_FALSE(ValidarEntradas(t, u'.'));

    // The transmittance range text keeps its comma.
    t.transmitancia = u"6.01"_s;
    ConferirFalha(ValidarEntradas(t, u'.'),
                  {13, Campo::Transmitancia, u"Valor fora do intervalo\r0,10 a 6,00"_s}, "ponto");

    // Back to the comma texts, now read on a point system. The ten steps before the brise factor
    // contain no decimal mark and pass, so step 11 is the first to fail.
    t = EntradasValidas();
    ConferirFalha(
        ValidarEntradas(t, u'.'),
        {11, Campo::FatorProtecaoBrise, u"Valor inválido para o Fator de projeção dos brises"_s},
        "vírgula num sistema de ponto");
}

TEST(LerEntradas, ValoresComoOModeloUsa)
{
    TextosEntrada t = EntradasValidas();
    // Blanks inside the number are dropped on reading too, so what the chain accepts as 20 also
    // reaches the model as 20.
    t.comprimento = u" 2 0 "_s;
    // The fifth decimal is gone before the division by 100, so AVF is exactly 0.4 below.
    t.areaDeVidroFachada = u"40,00004"_s;
    // The number of floors is not required to be whole, and its fraction reaches the model.
    t.numPavimentos = u"2,5"_s;
    const EntradasModelo e = LerEntradas(t, u',');
    EXPECT_EQ(e.C, 20);
    EXPECT_EQ(e.L, 10);
    EXPECT_EQ(e.h, 3);
    EXPECT_EQ(e.N, 2.5);
    EXPECT_EQ(e.P, 10);
    EXPECT_EQ(e.DPI, 12);
    EXPECT_EQ(e.DPE, 15);
    EXPECT_EQ(e.FS, 87); // stays in percent
    EXPECT_EQ(e.AVF, 0.4);
    EXPECT_EQ(e.FP, 0.4);
    EXPECT_EQ(e.U, 2);
    EXPECT_EQ(e.alfa, 0.5);

    // LerEntradas reports an unreadable box by throwing, even beside a user-defined entry. The
    // message with step and box comes from ValidarEntradas.
    t.absortividade = u"abc"_s;
    EXPECT_THROW(LerEntradas(t, u','), ErroConversao);
}

// A percent is read to four places, made a double and only then divided by
// 100, so the report (which multiplies back) rounds as the typed value would.
TEST(LerEntradas, PercentualVoltaAoTextoDigitado)
{
    // These texts, except 40, are decimal ties at the third place, so the double nearest to the
    // typed value decides: 20,025 goes down to 20,02 and 20,045 goes up to 20,05. A change in the
    // order of rounding and dividing could tip a tie the other way.
    const struct {
        const char16_t *digitado;
        const char16_t *duasCasas;
    } casos[] = {
        {u"20,025", u"20,02"}, {u"20,045", u"20,05"},  {u"20,075", u"20,07"},
        {u"0,035", u"0,04"},   {u"0,175", u"0,17"},    {u"0,405", u"0,41"},
        {u"55,555", u"55,55"}, {u"99,995", u"100,00"}, {u"40", u"40,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.digitado).toStdString());
        TextosEntrada t = EntradasValidas();
        t.areaDeVidroFachada = QString::fromUtf16(c.digitado);
        // Some of these lie below the absorptance minimum of 20, yet LerEntradas takes them, as
        // range checks belong to ValidarEntradas, which is not called here.
        t.absortividade = QString::fromUtf16(c.digitado);
        const EntradasModelo e = LerEntradas(t, u',');
        // Multiplying by 100 must undo the division closely enough to keep the side of the tie.
        EXPECT_EQ(TextoDuasCasas(e.AVF * 100.0, u','), QString::fromUtf16(c.duasCasas));
        EXPECT_EQ(TextoDuasCasas(e.alfa * 100.0, u','), QString::fromUtf16(c.duasCasas));
    }
}

TEST(LerEntradas, DoTextoAoConsumoExibido)
{
    const TextosEntrada t = EntradasValidas();
    // Fatal, because the reading and the occupancy factor below rely on inputs that passed: with
    // no hours selected the factor would be an empty optional and could not be dereferenced.
    ASSERT_FALSE(ValidarEntradas(t, u','));
    const ResultadoModelo r = CalcularConsumo(kCoeficientesModelo, LerEntradas(t, u','),
                                              *FatorHorasOcupacao(t.posHorasOcupDia));
    // The same three texts that the model test expects for 10 hours, reached here from typed text,
    // so the reading adds no visible error.
    EXPECT_EQ(TextoDuasCasas(r.E, u','), u"188,35"_s);
    EXPECT_EQ(TextoDuasCasas(r.S, u','), u"99,82"_s);
    EXPECT_EQ(TextoDuasCasas(r.W, u','), u"88,52"_s);
}

// One path from texts to results: the first failing check, or the design with
// its results, the same the chain and the model give one after the other.
TEST(Validacao, CalcularEntradasDaOPrimeiroErroOuOsResultados)
{
    const TextosEntrada exemplo = EntradasValidas();
    const ResultadoCalculo certo = CalcularEntradas(exemplo, u',');
    // The result holds either a failure or a calculation. The check is fatal because std::get on
    // the wrong alternative throws.
    ASSERT_TRUE(std::holds_alternative<CalculoEntradas>(certo));
    const CalculoEntradas &c = std::get<CalculoEntradas>(certo);
    // The selected position travels with the results, not just the factor looked up from it.
    EXPECT_EQ(c.posHoras, exemplo.posHorasOcupDia);
    // The expected value is rebuilt from the separate calls, so the combined path cannot drift
    // from them.
    EXPECT_DOUBLE_EQ(c.resultado.E, CalcularConsumo(kCoeficientesModelo, LerEntradas(exemplo, u','),
                                                    *FatorHorasOcupacao(exemplo.posHorasOcupDia))
                                        .E);

    struct Caso {
        const char *nome;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*mudar)(TextosEntrada &);
        Campo campo;
        const char16_t *mensagem;
    };
    const Caso casos[] = {
        {"largura fora", [](TextosEntrada &t) { t.largura = QStringLiteral("200,01"); },
         Campo::Largura, u"Valor fora do intervalo\r1 a 200"},
        {"transmitância fora",
         [](TextosEntrada &t) {
             // The user-defined entry is set again so this row does not depend on the example:
             // beside a catalogue entry an unreadable box would throw instead of giving a failure.
             t.tipoDeCobertura = QString::fromUtf16(kDefinidoPeloUsuario);
             t.posTipoDeCobertura = 0;
             t.transmitancia = QStringLiteral("0,09");
         },
         Campo::Transmitancia, u"Valor fora do intervalo\r0,10 a 6,00"},
        {"duas falhas: vale a primeira",
         [](TextosEntrada &t) {
             // The hours are step 16 and the ceiling height step 3. The order of the chain
             // decides, not the order of these edits.
             t.posHorasOcupDia = -1;
             t.peDireito.clear();
         },
         Campo::PeDireito, u"Defina o valor do Pé Direito"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Edits go to a copy, so one case does not carry over into the next.
        TextosEntrada t = exemplo;
        caso.mudar(t);
        const ResultadoCalculo r = CalcularEntradas(t, u',');
        ASSERT_TRUE(std::holds_alternative<FalhaValidacao>(r));
        EXPECT_EQ(std::get<FalhaValidacao>(r).campo, caso.campo);
        EXPECT_EQ(std::get<FalhaValidacao>(r).mensagem, QString::fromUtf16(caso.mensagem));
    }
}
