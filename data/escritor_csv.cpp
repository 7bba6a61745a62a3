// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/escritor_csv.h"

#include "model/analise.h"
#include "model/catalogos.h"
#include "model/numeros.h"
#include "model/validacao.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace termiva {

// ---- Writing ----

namespace {

// Room for a result: the widest finite double with four decimals and a sign.
constexpr std::size_t kEspacoResultado = 320;

// The bytes that make a field quoted, the same in every dialect: the field
// separator, the other two a spreadsheet may split on (its text import starts
// with tab, comma and semicolon all ticked), a quote and a line break.
constexpr std::array<bool, 256> kEspeciais = [] {
    std::array<bool, 256> especiais{};
    for (char c : {',', ';', '\t', '"', '\r', '\n'})
        especiais[static_cast<unsigned char>(c)] = true;
    return especiais;
}();

inline bool Especial(char c) { return kEspeciais[static_cast<unsigned char>(c)]; }

// Every helper takes the write position and returns the next one: a char
// store may alias anything, so a position kept behind a reference (or a
// member read after a store) would go back to memory after every byte.

// Room for a field in the worst case: every byte a doubled quote, two quotes
// around, a separator after.
constexpr std::size_t Espaco(std::string_view texto) { return 2 * texto.size() + 3; }

// A field, each byte passed through `trocar`, quoted when a byte it gives is
// special. Copied while looking, since most fields need no quotes; one that
// does (every number with a decimal comma) is moved a byte on between its
// quotes, or written again when it holds a quote to double.
template <typename Troca> inline char *EscreverCampo(char *p, std::string_view texto, Troca trocar)
{
    char *const inicio = p;
    bool aspas = false;
    for (char c : texto) {
        c = trocar(c);
        *p++ = c;
        aspas |= Especial(c);
    }
    if (!aspas)
        return p;
    // Inline loops: the field is a few bytes, shorter than a call to libc.
    if (std::find(inicio, p, '"') == p) {
        for (char *q = p; q > inicio; --q)
            *q = q[-1];
        *inicio = '"';
        p[1] = '"';
        return p + 2;
    }
    p = inicio;
    *p++ = '"';
    for (char c : texto) {
        c = trocar(c);
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    return p;
}

inline char *EscreverCampo(char *p, std::string_view texto)
{
    return EscreverCampo(p, texto, [](char c) { return c; });
}

constexpr char kPares[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

inline void DoisDigitos(char *p, unsigned n) { std::memcpy(p, kPares + 2 * n, 2); }

// The count of ten-thousandths nearest to |valor|, ties to even, computed
// exactly from the double's bits: |valor| = m * 2^e, so 10^4 * |valor| =
// (625 m) * 2^(e + 4), and 625 m < 2^63. False when the count would not fit
// 64 bits (and for infinities and NaN).
inline bool DezMilesimos(double valor, std::uint64_t &contagem)
{
    const auto bits = std::bit_cast<std::uint64_t>(valor);
    const int expoenteBruto = int((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    if (expoenteBruto == 0x7FF)
        return false;
    int expoente = -1074;
    if (expoenteBruto != 0) {
        mantissa |= std::uint64_t(1) << 52;
        expoente = expoenteBruto - 1075;
    }
    const std::uint64_t n = mantissa * 625;
    const int deslocamento = -(expoente + 4);
    if (deslocamento <= 0) {
        if (deslocamento <= -11 || n > (~std::uint64_t(0) >> -deslocamento))
            return false;
        contagem = n << -deslocamento;
        return true;
    }
    if (deslocamento >= 64) { // n < 2^63, below half a unit
        contagem = 0;
        return true;
    }
    const std::uint64_t quociente = n >> deslocamento;
    const std::uint64_t resto = n & ((std::uint64_t(1) << deslocamento) - 1);
    const std::uint64_t metade = std::uint64_t(1) << (deslocamento - 1);
    // Up when past the half, or at the half of an odd count: no branch to miss.
    contagem = quociente + (resto + (quociente & 1) > metade);
    return true;
}

constexpr auto kPotenciasDeDez = [] {
    std::array<std::uint64_t, 20> potencias{1};
    for (std::size_t k = 1; k < potencias.size(); ++k)
        potencias[k] = potencias[k - 1] * 10;
    return potencias;
}();

// The decimal digits of n, written straight to their places. Their count
// from the bit width (1233 / 4096 is just above log10 2), without a branch;
// n | 1 has as many digits as n, since no power of ten is odd.
inline char *Inteiro(char *p, std::uint64_t n)
{
    const std::uint64_t m = n | 1;
    const auto t = std::size_t((std::bit_width(m) * 1233) >> 12);
    char *const fim = p + t + (m >= kPotenciasDeDez[t]);
    char *d = fim;
    while (n >= 100) {
        d -= 2;
        DoisDigitos(d, unsigned(n % 100));
        n /= 100;
    }
    if (n >= 10)
        DoisDigitos(d - 2, unsigned(n));
    else
        d[-1] = char('0' + n);
    return fim;
}

// A count of ten-thousandths with four decimals, signed unless zero (the
// shading part is often -0).
inline char *QuatroCasasDaContagem(char *p, std::uint64_t contagem, bool negativo, char decimal)
{
    *p = '-';
    p += contagem != 0 && negativo;
    p = Inteiro(p, contagem / 10000);
    const auto fracao = unsigned(contagem % 10000);
    *p = decimal;
    DoisDigitos(p + 1, fracao / 100);
    DoisDigitos(p + 3, fracao % 100);
    return p + 5;
}

// Four decimals, by integer arithmetic where the value allows it.
char *QuatroCasas(char *p, double valor, char decimal)
{
    std::uint64_t contagem;
    if (DezMilesimos(valor, contagem))
        return QuatroCasasDaContagem(p, contagem, std::signbit(valor), decimal);
    char *const inicio = p;
    p = std::to_chars(p, p + kEspacoResultado, valor, std::chars_format::fixed, 4).ptr;
    std::replace(inicio, p, '.', decimal);
    return p;
}

// The shortest text that reads back to the same double, zero unsigned.
char *PrecisaoTotal(char *p, double valor, char decimal)
{
    char *const inicio = p;
    p = std::to_chars(p, p + kEspacoResultado, valor == 0 ? 0.0 : valor).ptr;
    if (decimal != '.')
        std::replace(inicio, p, '.', decimal);
    return p;
}

inline char *TextoDoResultado(char *p, double valor, char decimal, bool precisaoTotal)
{
    return precisaoTotal ? PrecisaoTotal(p, valor, decimal) : QuatroCasas(p, valor, decimal);
}

// A result as a field. Its text holds digits, a sign, the decimal mark, an
// exponent, "inf" or "nan": only a decimal comma calls for quotes, and then
// only when the text holds it, which four decimals by integers always do. In
// the other cases the text is written one byte in, ready for the opening
// quote, and moved back when it needs none.
inline char *EscreverResultado(char *p, double valor, char decimal, bool precisaoTotal)
{
    const bool aspas = Especial(decimal);
    std::uint64_t contagem;
    if (!precisaoTotal && DezMilesimos(valor, contagem)) [[likely]] {
        *p = '"';
        p = QuatroCasasDaContagem(p + aspas, contagem, std::signbit(valor), decimal);
        *p = '"';
        return p + aspas;
    }
    if (!aspas)
        return TextoDoResultado(p, valor, decimal, precisaoTotal);
    char *fim = TextoDoResultado(p + 1, valor, decimal, precisaoTotal);
    if (std::find(p + 1, fim, decimal) == fim) [[unlikely]] {
        std::memmove(p, p + 1, std::size_t(fim - p - 1));
        return fim - 1;
    }
    *p = '"';
    *fim = '"';
    return fim + 1;
}

} // namespace

std::string TextoResultado(double valor, char decimal, bool precisaoTotal)
{
    char texto[kEspacoResultado];
    return std::string(texto, TextoDoResultado(texto, valor, decimal, precisaoTotal));
}

EscritorCsv::EscritorCsv(DialetoCsv dialeto, bool composicao, bool precisaoTotal)
    : m_dialeto(dialeto), m_separador(SeparadorCampos(dialeto)),
      m_decimal(SeparadorDecimal(dialeto)), m_composicao(composicao), m_precisaoTotal(precisaoTotal)
{}

char *EscritorCsv::reservar(std::size_t tamanho)
{
    if (m_buffer.size() - m_usado < tamanho)
        m_buffer.resize(std::max(m_buffer.size() * 2, m_usado + tamanho));
    return m_buffer.data() + m_usado;
}

void EscritorCsv::escreverCabecalho()
{
    std::string linha;
    if (m_dialeto.decimal == ',')
        linha += kMarcaUtf8;
    const auto nome = [&](std::string_view n) {
        linha += n;
        linha += m_separador;
    };
    for (std::string_view n : kNomesColunasEntrada)
        nome(n);
    for (std::string_view n : kNomesColunasResultado)
        nome(n);
    if (m_composicao)
        for (std::string_view n : kNomesColunasParcelas)
            nome(n);
    linha += kNomeColunaErro;
    linha += "\r\n";
    char *p = reservar(linha.size());
    std::memcpy(p, linha.data(), linha.size());
    m_usado += linha.size();
}

void EscritorCsv::escreverLinha(const std::array<std::string_view, kColunasEntrada> &campos,
                                char separadorTextos, const ResultadoModelo *resultado,
                                const ParcelasConsumo *parcelas, std::string_view erro)
{
    static constexpr auto kNumericas = [] {
        std::array<bool, kColunasEntrada> numericas{};
        for (ColunaCsv c : kColunasDosNumeros)
            numericas[std::size_t(c)] = true;
        return numericas;
    }();
    std::size_t espaco =
        Espaco(erro) + (kNomesColunasResultado.size() + kParcelas) * (kEspacoResultado + 3) + 2;
    for (std::string_view c : campos)
        espaco += Espaco(c);
    char *const inicio = reservar(espaco);
    char *p = inicio;

    const char separador = m_separador, de = separadorTextos, para = m_decimal;
    const bool precisaoTotal = m_precisaoTotal;
    for (std::size_t k = 0; k < campos.size(); ++k) {
        // A typed number's separators exchanged, so that it reads the same.
        if (kNumericas[k] && de != para)
            p = EscreverCampo(p, campos[k], [de, para](char c) {
                return c == de ? para : c == para ? de : c;
            });
        else
            p = EscreverCampo(p, campos[k]);
        *p++ = separador;
    }
    const bool calculado = resultado && erro.empty();
    if (calculado) {
        for (double valor : {resultado->Acob, resultado->Afach, resultado->Atot, resultado->E,
                             resultado->S, resultado->W}) {
            p = EscreverResultado(p, valor, para, precisaoTotal);
            *p++ = separador;
        }
    } else {
        for (std::size_t k = 0; k < kNomesColunasResultado.size(); ++k)
            *p++ = separador;
    }
    if (m_composicao)
        for (int k = 0; k < kParcelas; ++k) {
            if (calculado && parcelas)
                p = EscreverResultado(p, (*parcelas)[std::size_t(k)], para, precisaoTotal);
            *p++ = separador;
        }
    // A quoted line break is legal CSV, but spreadsheets split the row on it.
    p = EscreverCampo(p, erro, [](char c) { return c == '\r' || c == '\n' ? ' ' : c; });
    *p++ = '\r';
    *p++ = '\n';
    m_usado += std::size_t(p - inicio);
}

std::array<std::string, kColunasEntrada> CamposDoProjeto(const ProjetoCsv &projeto, QChar separador,
                                                         char decimalSaida)
{
    const TextosEntrada &t = projeto.textos;
    const QChar decimal = QLatin1Char(decimalSaida);
    const auto numero = [&](const QString &texto) {
        return TrocarSeparador(texto, separador, decimal);
    };
    const auto lista = [](const QString &texto) {
        return texto == QStringView(kDefinidoPeloUsuario) ? QString() : texto;
    };
    std::array<QString, kColunasEntrada> textos;
    textos[std::size_t(ColunaCsv::Nome)] = projeto.nome;
    for (const DescricaoEntrada &e : kEntradas) {
        QString &texto = textos[std::size_t(Coluna(e.campo))];
        if (e.ehNumero())
            texto = numero(t.*e.texto);
        else if (e.texto)
            texto = lista(t.*e.texto);
        else if (const int horas = t.*e.posicao; horas >= 0 && horas < int(kTextosHoras.size()))
            texto = TextoDeUtf8(kTextosHoras[std::size_t(horas)]);
    }
    std::array<std::string, kColunasEntrada> campos;
    for (std::size_t k = 0; k < campos.size(); ++k)
        campos[k] = textos[k].toStdString();
    return campos;
}

bool EscritorCsv::escreverProjeto(const ProjetoCsv &projeto, QChar separador)
{
    const std::array<std::string, kColunasEntrada> utf8 =
        CamposDoProjeto(projeto, separador, m_decimal);
    std::array<std::string_view, kColunasEntrada> campos;
    std::copy(utf8.begin(), utf8.end(), campos.begin());

    // As "Calcular consumo" does it, exceptions of the chain included; the
    // message names its input, as the CSV rows' do.
    std::string erro;
    ResultadoModelo resultado{};
    ParcelasConsumo parcelas{};
    try {
        const ResultadoCalculo calculo = CalcularEntradas(projeto.textos, separador);
        if (const auto *falha = std::get_if<FalhaValidacao>(&calculo)) {
            erro = MensagemDaFalha(*falha).toStdString();
        } else {
            const CalculoEntradas &c = std::get<CalculoEntradas>(calculo);
            resultado = c.resultado;
            parcelas = DecomporConsumo(kCoeficientesModelo, c.entradas, c.fatorHoras);
        }
    } catch (const ErroPropriedadeCatalogo &falha) {
        erro = falha.mensagemNomeada().toStdString();
    } catch (const ErroConversao &falha) {
        erro = falha.mensagem().toStdString();
    }
    escreverLinha(campos, m_decimal, &resultado, &parcelas, erro);
    return erro.empty();
}

QByteArray EscreverProjetosCsv(const std::vector<ProjetoCsv> &projetos, QChar separador,
                               DialetoCsv dialeto, bool precisaoTotal)
{
    EscritorCsv escritor(dialeto, false, precisaoTotal);
    escritor.escreverCabecalho();
    for (const ProjetoCsv &projeto : projetos)
        (void)escritor.escreverProjeto(projeto, separador);
    const std::string_view bytes = escritor.bytes();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace termiva
