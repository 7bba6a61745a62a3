// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/escritor_csv.h"
#include "data/leitor_csv.h"

#include "model/catalogos.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

const QString kUsuario = QString::fromUtf16(kDefinidoPeloUsuario);

// Every dialect the writer is used with.
std::vector<DialetoCsv> Dialetos()
{
    std::vector<DialetoCsv> dialetos;
    for (char campos : {',', ';', '\t'})
        for (char decimal : {'.', ','})
            dialetos.push_back({campos, decimal});
    return dialetos;
}

std::string Nome(DialetoCsv d)
{
    const auto letra = [](char c) { return c == '\t' ? std::string("tab") : std::string(1, c); };
    return "campos " + letra(d.campos) + " decimal " + letra(d.decimal);
}

// One row written alone, without its header.
std::string Linha(DialetoCsv dialeto, const std::array<std::string_view, kColunasEntrada> &campos,
                  char separadorTextos, const ResultadoModelo *resultado = nullptr,
                  std::string_view erro = {}, bool precisaoTotal = false)
{
    EscritorCsv escritor(dialeto, false, precisaoTotal);
    escritor.escreverLinha(campos, separadorTextos, resultado, nullptr, erro);
    return std::string(escritor.bytes());
}

// to_chars with four fixed decimals, the point replaced and a zero unsigned:
// what a result must read.
std::string QuatroCasasDeReferencia(double valor, char decimal = '.')
{
    char texto[400];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, 4);
    std::string s(texto, fim.ptr);
    if (s == "-0.0000")
        s = "0.0000";
    for (char &c : s)
        if (c == '.')
            c = decimal;
    return s;
}

} // namespace

// A field is quoted when it holds any of the three separators a spreadsheet may
// split on, a quote or a line break, in every dialect; a quote inside is
// doubled. A typed number takes the dialect's decimal mark, so with the
// decimal comma it is quoted too.
TEST(EscritorCsv, AspasEmTodosOsDialetos)
{
    struct Caso {
        std::string_view texto;
        std::string_view escrito; // the same in every dialect
    };
    const Caso casos[] = {
        {"Sede", "Sede"},
        {"Telha de barro, 5,0 cm", "\"Telha de barro, 5,0 cm\""},
        {"a;b", "\"a;b\""},
        {"a\tb", "\"a\tb\""},
        {"Edifício \"Sé\"", "\"Edifício \"\"Sé\"\"\""},
        {"ala\r\n2", "\"ala\r\n2\""},
        {"ala\n2", "\"ala\n2\""},
        {"ala\r2", "\"ala\r2\""},
        {"", ""},
    };
    const std::size_t comprimento = std::size_t(Coluna(Campo::Comprimento));
    for (const DialetoCsv d : Dialetos()) {
        const std::string sep(1, d.campos);
        for (const Caso &c : casos) {
            SCOPED_TRACE(Nome(d) + ": " + std::string(c.texto));
            std::array<std::string_view, kColunasEntrada> campos{};
            campos[0] = c.texto;
            const std::string linha = Linha(d, campos, '.');
            EXPECT_EQ(linha.substr(0, c.escrito.size() + 1), std::string(c.escrito) + sep);
        }
        // A typed number, as typed with either mark.
        for (const char deTexto : {'.', ','}) {
            SCOPED_TRACE(Nome(d) + ", texto com " + std::string(1, deTexto));
            std::array<std::string_view, kColunasEntrada> campos{};
            const std::string numero = deTexto == '.' ? "20.5" : "20,5";
            campos[comprimento] = numero;
            const std::string linha = Linha(d, campos, deTexto);
            const std::string esperado = d.decimal == ',' ? "\"20,5\"" : "20.5";
            EXPECT_EQ(linha.substr(0, esperado.size() + 2), sep + esperado + sep); // no name
        }
        // A message: its line breaks become blanks, and it is quoted for its separator.
        std::array<std::string_view, kColunasEntrada> campos{};
        const std::string linha = Linha(d, campos, '.', nullptr, "Valor; fora\r\ndo intervalo");
        EXPECT_TRUE(linha.ends_with(sep + "\"Valor; fora  do intervalo\"\r\n")) << linha;
    }
}

// The results: four decimals with the dialect's mark, quoted when that mark is a
// comma; the header starts with the byte-order mark exactly then.
TEST(EscritorCsv, ResultadosECabecalhoPorDialeto)
{
    // Acob, Afach, Atot, CI, FSr (not written), E, S, W.
    const ResultadoModelo r{200.0, 360.0, 400.0, 1.0, 1.0, 188.34762080000002, 99.82423902400001,
                            -0.0};
    for (const DialetoCsv d : Dialetos()) {
        SCOPED_TRACE(Nome(d));
        const std::string s(1, d.campos);
        const std::array<std::string_view, kColunasEntrada> campos{};
        const std::string linha = Linha(d, campos, '.', &r);
        const std::string esperado =
            d.decimal == '.' ? "200.0000" + s + "360.0000" + s + "400.0000" + s + "188.3476" + s +
                                   "99.8242" + s + "0.0000" + s
                             : "\"200,0000\"" + s + "\"360,0000\"" + s + "\"400,0000\"" + s +
                                   "\"188,3476\"" + s + "\"99,8242\"" + s + "\"0,0000\"" + s;
        EXPECT_EQ(linha, std::string(kColunasEntrada, d.campos) + esperado + "\r\n");

        EscritorCsv escritor(d, true);
        escritor.escreverCabecalho();
        const std::string_view cabecalho = escritor.bytes();
        EXPECT_EQ(cabecalho.starts_with(kMarcaUtf8), d.decimal == ',');
        EXPECT_TRUE(cabecalho.ends_with(s + "parcela_pessoas" + s + "erro\r\n"));
        EXPECT_NE(cabecalho.find("nome" + s + "comprimento" + s), std::string_view::npos);
    }
}

// Four decimals as to_chars rounds the double (ties to even on the exact binary
// value), never a negative zero; the shortest round-trip text with full
// precision.
TEST(EscritorCsv, TextoDosResultados)
{
    struct Caso {
        double valor;
        std::string_view quatroCasas;
        std::string_view precisaoTotal;
    };
    const Caso casos[] = {
        {157.069, "157.0690", "157.069"},
        {200.0, "200.0000", "200"},
        {188.34762080000002, "188.3476", "188.34762080000002"},
        {0.0, "0.0000", "0"},
        {-0.0, "0.0000", "0"},
        {-0.00004, "0.0000", "-4e-05"},
        {-1e-300, "0.0000", "-1e-300"},
        {-0.00005, "-0.0001", "-5e-05"}, // the double is a little beyond the half
        {0.00015, "0.0001", "0.00015"},  // and this one a little short of it
        {0.03125, "0.0312", "0.03125"},  // exact ties go to the even digit
        {0.09375, "0.0938", "0.09375"},
        {-2.15625, "-2.1562", "-2.15625"},
        {9999.99996, "10000.0000", "9999.99996"},
        {-12.3456, "-12.3456", "-12.3456"},
        {123456789012.34567, "123456789012.3457", "123456789012.34567"},
        {1e15, "1000000000000000.0000", "1e+15"},
        {1e20, "100000000000000000000.0000", "1e+20"},
        {std::numeric_limits<double>::denorm_min(), "0.0000", "5e-324"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.quatroCasas);
        EXPECT_EQ(TextoResultado(c.valor, '.'), c.quatroCasas);
        EXPECT_EQ(TextoResultado(c.valor, '.', true), c.precisaoTotal);
        std::string virgula(c.quatroCasas);
        std::replace(virgula.begin(), virgula.end(), '.', ',');
        EXPECT_EQ(TextoResultado(c.valor, ','), virgula);
    }
    const std::string maximo = TextoResultado(std::numeric_limits<double>::max(), ',');
    EXPECT_EQ(maximo.size(), 309u + 5u);
    EXPECT_TRUE(maximo.starts_with("17976931348623157")) << maximo;
    EXPECT_TRUE(maximo.ends_with(",0000")) << maximo;
}

// The integer path against to_chars over a large table: random doubles of every
// magnitude up to past the integer path's range, the four-decimal values and
// their neighbours, the midpoints between them, the exact ties and their
// neighbours, and the edges of the binary exponent.
TEST(EscritorCsv, QuatroCasasComoToChars)
{
    std::vector<double> valores;
    std::mt19937_64 gerador(41);
    for (int i = 0; i < 300'000; ++i) {
        // Exponent from 2^-40 to 2^64, mantissa at random.
        const std::uint64_t expoente = 1023 - 40 + gerador() % 105;
        const std::uint64_t mantissa = gerador() & ((std::uint64_t(1) << 52) - 1);
        valores.push_back(std::bit_cast<double>(expoente << 52 | mantissa));
    }
    for (std::int64_t n = 0; n < 40'000; ++n) {
        valores.push_back(double(n) / 10000);
        valores.push_back((double(n) + 0.5) / 10000);
        valores.push_back(std::nextafter(double(n) / 10000, 0.0));
        valores.push_back(std::nextafter(double(n) / 10000, 1e300));
    }
    for (std::int64_t n = 1; n < 200'000; n += 2) { // j/32 for odd j: a tie at the fifth decimal
        const double empate = double(n) / 32;
        valores.push_back(empate);
        valores.push_back(std::nextafter(empate, 0.0));
        valores.push_back(std::nextafter(empate, 1e300));
        valores.push_back(empate + 1e9);
    }
    for (int e = -1074; e <= 70; ++e)
        for (double fator : {1.0, 1.5, 1.9999999999999998}) {
            const double v = std::ldexp(fator, e);
            valores.push_back(v);
            valores.push_back(std::nextafter(v, 0.0));
            valores.push_back(std::nextafter(v, 1e300));
        }
    for (double v : {1e15, 1.8446744073709552e15, 1.8446744073709551e15, 9.2233720368547758e14,
                     1e16, 4503599627370495.5, 281474976710655.99})
        for (double w = v, k = 0; k < 20; ++k, w = std::nextafter(w, 1e300))
            valores.push_back(w);
    const std::size_t positivos = valores.size();
    for (std::size_t i = 0; i < positivos; ++i)
        valores.push_back(-valores[i]);

    int diferentes = 0;
    for (double v : valores) {
        const std::string esperado = QuatroCasasDeReferencia(v);
        const std::string escrito = TextoResultado(v, '.');
        if (escrito != esperado && ++diferentes <= 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << escrito << " != " << esperado;
    }
    EXPECT_EQ(diferentes, 0) << "of " << valores.size();
}

// With full precision every result reads back to the very double.
TEST(EscritorCsv, PrecisaoTotalVoltaAoMesmoDouble)
{
    const ResultadoModelo r{123.456, 0.1 + 0.2, 1.0 / 3, 0, 0, 188.34762080000002, -2.5e-7, 1e22};
    for (const DialetoCsv d : Dialetos()) {
        SCOPED_TRACE(Nome(d));
        const std::array<std::string_view, kColunasEntrada> campos{};
        std::string linha = Linha(d, campos, '.', &r, {}, true);
        std::vector<std::string> textos;
        std::string campo;
        bool aspas = false;
        for (char c : linha.substr(kColunasEntrada)) {
            if (c == '"')
                aspas = !aspas;
            else if (c == d.campos && !aspas)
                textos.push_back(std::exchange(campo, {}));
            else
                campo += c == d.decimal ? '.' : c;
        }
        ASSERT_EQ(textos.size(), 6u) << linha;
        const double valores[] = {r.Acob, r.Afach, r.Atot, r.E, r.S, r.W};
        for (std::size_t k = 0; k < 6; ++k) {
            double lido = 0;
            const auto [fim, erro] =
                std::from_chars(textos[k].data(), textos[k].data() + textos[k].size(), lido);
            EXPECT_TRUE(erro == std::errc{} && fim == textos[k].data() + textos[k].size())
                << textos[k];
            EXPECT_EQ(lido, valores[k]) << textos[k];
        }
    }
}

// What is written reads back through the reader, names with every special byte
// and decimal numbers included, in the dialects it reads.
TEST(EscritorCsv, IdaEVoltaPeloLeitor)
{
    ProjetoCsv base;
    base.textos = {u"20,5"_s, u"10"_s,  u"3"_s,  u"2"_s,  u"10"_s,  u"12,25"_s, u"15"_s,
                   kUsuario,  0,        u"87"_s, u"40"_s, u"0,4"_s, kUsuario,   0,
                   u"2"_s,    kUsuario, 0,       u"50"_s, 1};
    std::vector<ProjetoCsv> projetos;
    for (const QString &nome : {u"Sede"_s, u"Telha de barro, 5,0 cm lã de vidro, forro"_s, u"a;b"_s,
                                u"a\tb"_s, u"Edifício \"Sé\""_s, u"ala\r\n2"_s, u"ala\n2"_s}) {
        projetos.push_back(base);
        projetos.back().nome = nome;
    }
    projetos[1].textos.tipoDeVidro = u"Película reflexiva"_s;
    projetos[1].textos.posTipoDeVidro = 5;
    projetos[1].textos.fatorSolar = u"38"_s;
    projetos[2].textos.comprimento = u"0"_s; // fails: a message in erro

    for (const DialetoCsv dialeto : {DialetoCsv::Padrao, DialetoCsv::Regional})
        for (const bool precisaoTotal : {false, true}) {
            SCOPED_TRACE(Nome(dialeto) + (precisaoTotal ? ", precisão total" : ""));
            const QByteArray csv = EscreverProjetosCsv(projetos, u',', dialeto, precisaoTotal);
            const LeituraCsv lida = LerProjetosCsv(csv, u',');
            ASSERT_FALSE(lida.erroArquivo) << lida.erroArquivo->toStdString();
            EXPECT_EQ(lida.dialeto, dialeto);
            EXPECT_TRUE(lida.recusas.isEmpty()) << lida.recusas.join(u'|').toStdString();
            ASSERT_EQ(lida.projetos.size(), projetos.size());
            for (std::size_t i = 0; i < projetos.size(); ++i) {
                EXPECT_EQ(lida.projetos[i].nome, projetos[i].nome);
                EXPECT_EQ(lida.projetos[i].textos, projetos[i].textos) << i;
            }
        }
}
