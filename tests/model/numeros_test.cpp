// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/numeros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// As a count of ten-thousandths this is 922337203685477,5807, the largest value the conversion can
// return. The negative side reaches one ten-thousandth further.
constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();

// One text with the decimal mark in force and the expected value, held as an integer count of
// ten-thousandths so that no comparison passes through a double.
struct CasoConversao {
    QString texto;
    QChar separador;
    std::optional<qint64> dezMilesimos; // nullopt: the conversion must fail
};

QString Repetir(char16_t c, int vezes) { return QString(vezes, QChar(c)); }

} // namespace

TEST(ConverterDecimal, TabelaDeCasos)
{
    // An empty optional under a name, so that a row expecting failure cannot be mistaken for one
    // expecting 0.
    const std::optional<qint64> falha;
    // Expected values are the number times 10000: 12,5 gives 125000. Rounding acts on what lies
    // beyond the fourth place, after the exponent is applied: 15e-5 is 1.5 ten-thousandths and
    // gives 2, while 49999e-9 is 0.49999 and gives 0. Near the limits the range applies to the
    // rounded count, so a fifth digit of 4 still fits and a 5 fails.
    const std::vector<CasoConversao> casos = {
        // Plain numbers, sign and separator placement.
        {u"0,5"_s, u',', 5000},
        {u"12,5"_s, u',', 125000},
        {u"200"_s, u',', 2000000},
        {u",5"_s, u',', 5000},
        {u"5,"_s, u',', 50000},
        {u"+3"_s, u',', 30000},
        {u"-3,25"_s, u',', -32500},
        {u"-0"_s, u',', 0},
        {u"007"_s, u',', 70000},
        {u","_s, u',', falha},
        {u"+"_s, u',', falha},
        {u"-"_s, u',', falha},
        {u"+-3"_s, u',', falha},
        {u"1,2,3"_s, u',', falha},
        {u""_s, u',', falha},
        {u"abc"_s, u',', falha},
        {u"12a"_s, u',', falha},
        {u"0x10"_s, u',', falha},
        {u"inf"_s, u',', falha},
        {u"nan"_s, u',', falha},
        // Only the system's mark: the other one and grouping fail.
        {u"0.5"_s, u',', falha},
        {u"1.000,5"_s, u',', falha},
        {u"0.5"_s, u'.', 5000},
        {u"0,5"_s, u'.', falha},
        {u"1,000.5"_s, u'.', falha},
        {u"1.5e1"_s, u'.', 150000},
        // Only ASCII digits are digits.
        {u"\u0663"_s, u',', falha},
        {u"\uFF11"_s, u',', falha},
        // Blanks: skipped outside the number, fatal inside; tabs are not blanks.
        {u"  12 "_s, u',', 120000},
        {u"   "_s, u',', falha},
        {u"1 2"_s, u',', falha},
        {u"- 5"_s, u',', falha},
        {u"1 e2"_s, u',', falha},
        {u"\t12"_s, u',', falha},
        {u"12\t"_s, u',', falha},
        // Rounding to four places, half away from zero.
        {u"200,00004"_s, u',', 2000000},
        {u"200,00005"_s, u',', 2000001},
        {u"10,0001"_s, u',', 100001},
        {u"19,9999"_s, u',', 199999},
        {u"0,00005"_s, u',', 1},
        {u"0,000049999"_s, u',', 0},
        {u"-0,00005"_s, u',', -1},
        {u"-0,00004"_s, u',', 0},
        {u"9,99995"_s, u',', 100000},
        // Exponents shift the decimal digits exactly.
        {u"1e2"_s, u',', 1000000},
        {u"1E+2"_s, u',', 1000000},
        {u"1,5e-1"_s, u',', 1500},
        {u"15e-5"_s, u',', 2},
        {u"-15e-5"_s, u',', -2},
        {u"12345e-8"_s, u',', 1},
        {u"49999e-9"_s, u',', 0},
        {u"e5"_s, u',', falha},
        {u"1e"_s, u',', falha},
        {u"1e+"_s, u',', falha},
        {u"1e2,5"_s, u',', falha},
        {u"1e2e3"_s, u',', falha},
        // The qint64 count of ten-thousandths, on both sides.
        {u"922337203685477,5807"_s, u',', kMaximo},
        {u"922337203685477,58074"_s, u',', kMaximo},
        {u"922337203685477,58075"_s, u',', falha},
        {u"922337203685477,5808"_s, u',', falha},
        {u"-922337203685477,5807"_s, u',', -kMaximo},
        {u"-922337203685477,5808"_s, u',', -kMaximo - 1},
        {u"-922337203685477,58084"_s, u',', -kMaximo - 1},
        {u"-922337203685477,58085"_s, u',', falha},
        {u"-922337203685477,5809"_s, u',', falha},
        {u"-9223372036854775808e-4"_s, u',', -kMaximo - 1},
        {u"9223372036854775807e-4"_s, u',', kMaximo},
        {u"9999999999999999999e-4"_s, u',', falha},
        {u"99999999999999999999e-5"_s, u',', falha},
        {u"1e14"_s, u',', 1000000000000000000},
        {u"1e15"_s, u',', falha},
        // Huge exponents neither loop nor overflow.
        {u"1e999999999"_s, u',', falha},
        {u"0e999999999"_s, u',', 0},
        {u"1e-999999999"_s, u',', 0},
        {u"1e99999999999999999999999"_s, u',', falha},
        {u"-1e-99999999999999999999999"_s, u',', 0},
        {u"0,000e99999999999999999999999"_s, u',', 0},
        // Many digits.
        {Repetir(u'0', 1000) + u"1"_s, u',', 10000},
        {u"0,"_s + Repetir(u'0', 1000) + u"1"_s, u',', 0},
        {u"1"_s + Repetir(u'0', 30) + u"e-30"_s, u',', 10000},
        {u"0,"_s + Repetir(u'0', 30) + u"5e31"_s, u',', 50000},
        {Repetir(u'9', 1000), u',', falha},
    };

    // Every case through both readings: the UTF-16 text and its UTF-8 bytes.
    for (const CasoConversao &caso : casos) {
        const std::string bytes = caso.texto.toStdString();
        // Narrowing to one byte is right just for ASCII marks, which the comma and the point of
        // the table are.
        const char separador = char(caso.separador.unicode());
        // Both overloads must give the same answer. Non-ASCII digits such as U+0663 are one UTF-16
        // unit but several bytes, so the two readings meet them in different shapes.
        const std::optional<Decimal4> valores[] = {ConverterDecimal(caso.texto, caso.separador),
                                                   ConverterDecimal(bytes, separador)};
        for (const std::optional<Decimal4> &valor : valores) {
            // Some texts run to a thousand characters, so the label is cut to keep failure
            // messages readable.
            const std::string rotulo = caso.texto.left(60).toStdString();
            // This asks whether a value is expected, not whether it is nonzero: rows such as -0
            // expect a present 0.
            if (caso.dezMilesimos) {
                // Fatal, since the next line dereferences the optional.
                ASSERT_TRUE(valor.has_value()) << rotulo;
                EXPECT_EQ(valor->dezMilesimos, *caso.dezMilesimos) << rotulo;
            } else {
                // The streamed part is evaluated just when the check fails, that is, when there is
                // a value to print, so the dereference does not touch an empty optional.
                EXPECT_FALSE(valor.has_value()) << rotulo << " -> " << valor->dezMilesimos;
            }
        }
    }
}

// ConverterSemEspacos is LerNumero without the exception, on both kinds of text,
// including a text too long for its stack copy.
TEST(ConverterSemEspacos, IgualALerNumero)
{
    // No expected values are listed, because LerNumero supplies them in the loop. The long text
    // has 80 digits besides its blank, and its exponent brings the value back into range.
    const QString textos[] = {
        u" 1 2 0 "_s, u"12,5"_s, u"  "_s, u""_s, u"a b,c"_s, u"1 , 5 e 1"_s, u"- 3"_s, u"\t1"_s,
        Repetir(u'1', 10) + u" "_s + Repetir(u'0', 70) + u"e-75"_s,
        // The short road of the flag form: sign, separator and places at their edges.
        u"-12,5"_s, u"+0,00005"_s, u"12,34567"_s, u"123456789012345"_s, u"12345678901234,5"_s,
        u"-"_s, u"+"_s, u",5"_s, u"5,"_s, u","_s, u"+-1"_s, u"1e2"_s, u"1 "_s};
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        // Stays empty when LerNumero throws, which turns the exception into the same form that
        // ConverterSemEspacos returns.
        std::optional<Decimal4> esperado;
        try {
            esperado = LerNumero(texto, u',');
        } catch (const ErroConversao &) {
        }
        EXPECT_EQ(ConverterSemEspacos(texto, u','), esperado);
        EXPECT_EQ(ConverterSemEspacos(texto.toStdString(), ','), esperado);
        // The flag form writes through its last argument. None of these texts reads as minus one
        // ten-thousandth, so a success that forgot to write the value would leave -1 and be
        // caught.
        Decimal4 valor{-1};
        EXPECT_EQ(ConverterSemEspacos(texto.toStdString(), ',', valor), esperado.has_value());
        // The output is compared after a success alone; what it holds after a failure is not part
        // of what this test fixes.
        if (esperado) {
            EXPECT_EQ(valor, *esperado);
        }
    }
    // An absolute value for the long text, in case both functions were wrong alike: 1111111111
    // followed by 70 zeros, times 10^-75, is 11111.11111, or 111111111 ten-thousandths once
    // rounded.
    EXPECT_EQ(ConverterSemEspacos(Repetir(u'1', 10) + u" "_s + Repetir(u'0', 70) + u"e-75"_s, u','),
              Decimal4{111111111});
}

TEST(ConverterDecimal, ParaDoubleEOrdem)
{
    // Exact equality is intended: the conversion must give the same double as the literal 0.4, not
    // one close to it.
    EXPECT_EQ(ConverterDecimal(u"0,4", u',')->paraDouble(), 0.4);
    EXPECT_EQ(ConverterDecimal(u"-33,5", u',')->paraDouble(), -33.5);
    // The fifth decimal is rounded away while reading, so equality with the whole number holds.
    // One ten-thousandth more, as in the next line, is enough to compare greater.
    EXPECT_EQ(*ConverterDecimal(u"200,00004", u','), Decimal4::deInteiro(200));
    EXPECT_LT(Decimal4::deInteiro(10), *ConverterDecimal(u"10,0001", u','));
}

TEST(TextoVazio, SoEspacosContam)
{
    // A default string_view has a null pointer and length zero, so the byte overload must accept
    // it without reading.
    EXPECT_TRUE(TextoVazio(std::string_view()));
    EXPECT_TRUE(TextoVazio(std::string_view("   ")));
    // C2 A0 is the UTF-8 form of the no-break space U+00A0, which does not count as a blank here.
    EXPECT_FALSE(TextoVazio(std::string_view(" \xC2\xA0 ")));
    EXPECT_TRUE(TextoVazio(u""));
    EXPECT_TRUE(TextoVazio(u"    "));
    EXPECT_FALSE(TextoVazio(u"\t"));
    EXPECT_FALSE(TextoVazio(u" \u00A0 "));
    EXPECT_FALSE(TextoVazio(u"  0 "));
}

// A text typed as U+FEFF is that character, not an empty text.
TEST(TextoDeUtf8, GuardaAMarcaInicial)
{
    // A decoder that takes these three bytes for a byte order mark and drops them would return an
    // empty text, turning bad input into a blank box.
    EXPECT_EQ(TextoDeUtf8("\xEF\xBB\xBF"), u"\uFEFF"_s);
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow, so
    // the 1 would join \xBF.
    EXPECT_EQ(TextoDeUtf8("\xEF\xBB\xBF"
                          "1,5"),
              u"\uFEFF1,5"_s);
    EXPECT_EQ(TextoDeUtf8("P\xC3\xA9rola"), u"Pérola"_s);
}

TEST(RemoverEspacos, TiraTodosOsEspacosEMaisNada)
{
    EXPECT_EQ(RemoverEspacos(u" 1 2 0 "), u"120"_s);
    EXPECT_EQ(RemoverEspacos(u"1\t2\u00A03"), u"1\t2\u00A03"_s);
    // QString compares null and empty as equal, so this fixes the content and not which of the two
    // comes back.
    EXPECT_EQ(RemoverEspacos(u"   "), QString());
}

TEST(LerNumero, RemoveEspacosEConverteOuLancaComOTexto)
{
    EXPECT_EQ(LerNumero(u" 1 2 0 ", u','), Decimal4::deInteiro(120));
    try {
        LerNumero(u"a b,c", u',');
        // Reached just when nothing was thrown. Without it a LerNumero that accepted the text
        // would pass unnoticed.
        FAIL() << "sem exceção";
    } catch (const ErroConversao &erro) {
        // The message quotes the text after its blanks are removed: "a b,c" appears as 'ab,c'.
        EXPECT_EQ(erro.mensagem(), u"'ab,c' não é um valor numérico válido."_s);
        // what() carries the same message as UTF-8 bytes, written as escapes so the expectation
        // does not depend on the source encoding.
        EXPECT_STREQ(erro.what(),
                     "'ab,c' n\xC3\xA3o \xC3\xA9 um valor num\xC3\xA9rico v\xC3\xA1lido.");
    }
    EXPECT_THROW(LerNumero(u"   ", u','), ErroConversao);
}

TEST(TextoDuasCasas, IgualAoPrintfComOSeparador)
{
    struct Caso {
        double valor;
        QChar separador;
        QString esperado;
    };
    // A negative value that rounds to zero keeps its sign, no grouping is added to large numbers,
    // and the non-finite values come out as words with no decimal places.
    const Caso casos[] = {
        {188.3476208, u',', u"188,35"_s},
        {99.824, u',', u"99,82"_s},
        {200, u',', u"200,00"_s},
        {200, u'.', u"200.00"_s},
        {1234567.891, u',', u"1234567,89"_s},
        {-0.001, u',', u"-0,00"_s},
        {-0.0, u'.', u"-0.00"_s},
        {0.125, u'.', u"0.12"_s}, // exactly half: the binary value decides
        {2.675, u'.', u"2.67"_s}, // just below half in binary
        {1e20, u'.', u"100000000000000000000.00"_s},
        {std::numeric_limits<double>::quiet_NaN(), u',', u"nan"_s},
        {std::numeric_limits<double>::infinity(), u',', u"inf"_s},
        {-std::numeric_limits<double>::infinity(), u',', u"-inf"_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoDuasCasas(c.valor, c.separador), c.esperado) << c.valor;

    // The test process keeps the "C" locale, so printf is the reference.
    const double amostras[] = {0.005,   0.015,   0.025, 1.005,         135.605,
                               -71.865, 414.355, 1e-7,  123456789.125, 1.7976931348623157e308,
                               4.9e-324};
    for (double v : amostras) {
        // The largest double has 309 digits before the point, so with the point, two decimals and
        // the terminator 313 characters are enough.
        char esperado[400];
        std::snprintf(esperado, sizeof esperado, "%.2f", v);
        EXPECT_EQ(TextoDuasCasas(v, u'.'), QString::fromLatin1(esperado)) << esperado;
    }
}

// Save reads a box as the calculation does, so whatever was calculated saves,
// and saves as calculated.
TEST(LeituraParaArquivo, NumerosEContagens)
{
    // Texts with the double expected from them. Blanks go even between digits, and the value is
    // rounded to four places before it becomes a double: 12,34567 gives 12.3457.
    const struct {
        const char16_t *texto;
        double numero;
    } numeros[] = {{u" 12,5 ", 12.5},
                   {u"12,34567", 12.3457},
                   {u"1 2 0", 120},
                   {u" 1 2 , 5 ", 12.5},
                   {u"-1,5E2", -150}};
    for (const auto &c : numeros)
        EXPECT_EQ(LerNumeroParaArquivo(QString::fromUtf16(c.texto), u','), c.numero)
            << QString::fromUtf16(c.texto).toStdString();
    // A count may be written with decimals or an exponent as long as the value is whole after
    // rounding to four places, so 2,00004 reads as 2. The last row is the largest qint32.
    const struct {
        const char16_t *texto;
        qint32 contagem;
    } contagens[] = {{u" -3", -3},
                     {u"10 ", 10},
                     {u"1 0", 10},
                     {u"1E1", 10},
                     {u"2,00", 2},
                     {u"2,00004", 2},
                     {u"2147483647", 2147483647}};
    for (const auto &c : contagens)
        EXPECT_EQ(LerContagemParaArquivo(QString::fromUtf16(c.texto), u','), c.contagem)
            << QString::fromUtf16(c.texto).toStdString();

    // Rows that sit just past the accepted ones: 2,00005 rounds to 2,0001 and is no longer whole,
    // and 2147483648 is one above the qint32 range.
    const struct {
        const char16_t *texto;
        // Chooses the reader to call. The two differ in wording as well: one reports an invalid
        // number, the other an invalid whole number.
        bool contagem;
        const char16_t *mensagem;
    } falhas[] = {
        {u"", false, u"'' não é um valor numérico válido."},
        {u"12.5", false, u"'12.5' não é um valor numérico válido."},
        {u"1 2a", false, u"'1 2a' não é um valor numérico válido."},
        {u"2,5", true, u"'2,5' não é um número inteiro válido."},
        {u"2,00005", true, u"'2,00005' não é um número inteiro válido."},
        {u"2147483648", true, u"'2147483648' não é um número inteiro válido."},
        {u"dez ", true, u"'dez ' não é um número inteiro válido."},
    };
    for (const auto &f : falhas) {
        SCOPED_TRACE(QString::fromUtf16(f.texto).toStdString());
        try {
            if (f.contagem)
                LerContagemParaArquivo(QString::fromUtf16(f.texto), u',');
            else
                LerNumeroParaArquivo(QString::fromUtf16(f.texto), u',');
            // Not fatal, so the remaining rows still run after a row that fails to throw.
            ADD_FAILURE() << "no error";
        } catch (const ErroConversao &e) {
            // Unlike LerNumero, these readers quote the text as typed, blanks included: '1 2a' and
            // 'dez ' keep theirs.
            EXPECT_EQ(e.mensagem(), QString::fromUtf16(f.mensagem));
        }
    }
}
