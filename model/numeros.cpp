// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/numeros.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace termiva {

namespace {

constexpr char16_t kBranco = u' ';

template <typename Char> bool EhDigito(Char c) { return c >= Char('0') && c <= Char('9'); }

template <typename Char> int ValorDigito(Char c) { return int(c) - int('0'); }

// Exponents beyond this already push any non-zero digit far outside the
// representable range (or below the fourth decimal), so saturating keeps the
// arithmetic in range without changing any result.
constexpr qint64 kExpoenteMaximo = qint64(1) << 40;

} // namespace

bool TextoVazio(QStringView texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == kBranco; });
}

bool TextoVazio(std::string_view texto)
{
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c == ' '; });
}

QString TextoDeUtf8(std::string_view bytes)
{
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decodificador(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString RemoverEspacos(QStringView texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto)
        if (c != kBranco)
            resultado.append(c);
    return resultado;
}

namespace {

// The form nearly every typed number has: at most 14 integer digits, at most
// one separator, no exponent. It is read in one pass; anything else is left to
// the general reading below, which gives the same value for these texts too.
template <typename Char>
bool ConverterSimples(const Char *texto, qsizetype i, qsizetype fim, bool negativo, Char separador,
                      Decimal4 &resultado)
{
    const qsizetype inicio = i;
    qint64 inteiro = 0;
    for (; i < fim && EhDigito(texto[i]); ++i) {
        if (i - inicio == 14)
            return false;
        inteiro = inteiro * 10 + ValorDigito(texto[i]);
    }
    bool algumDigito = i > inicio;
    qint64 fracao = 0;
    int casas = 0;
    bool arredondar = false;
    if (i < fim && texto[i] == separador) {
        const qsizetype inicioFracao = ++i;
        for (; i < fim && EhDigito(texto[i]); ++i) {
            // Four places, then the rounding digit; later digits do not count.
            if (casas < 4)
                fracao = fracao * 10 + ValorDigito(texto[i]);
            else if (casas == 4)
                arredondar = ValorDigito(texto[i]) >= 5;
            casas += casas < 5;
        }
        algumDigito = algumDigito || i > inicioFracao;
    }
    if (i != fim || !algumDigito)
        return false;
    for (; casas < 4; ++casas)
        fracao *= 10;
    const qint64 contagem = inteiro * 10000 + fracao + (arredondar ? 1 : 0);
    resultado = Decimal4{negativo ? -contagem : contagem};
    return true;
}

// One reading for UTF-16 and UTF-8 texts: Char is char16_t or char. It
// answers in a flag and an out parameter rather than an optional: an optional
// returned from a function that is not inlined is assembled on the stack by
// parts and read back whole, which stalls the store forwarding on every call,
// twice per number on the calculator's path.
template <typename Char>
bool LerDecimal(const Char *texto, qsizetype tamanho, Char separador, Decimal4 &resultado)
{
    qsizetype i = 0;
    qsizetype fim = tamanho;
    while (i < fim && texto[i] == Char(' '))
        ++i;
    while (fim > i && texto[fim - 1] == Char(' '))
        --fim;

    bool negativo = false;
    if (i < fim && (texto[i] == Char('+') || texto[i] == Char('-'))) {
        negativo = texto[i] == Char('-');
        ++i;
    }
    if (ConverterSimples(texto, i, fim, negativo, separador, resultado))
        return true;

    // Mantissa: digits with at most one separator. Only positions are noted here;
    // the digits are read in place below, so long texts cost no allocation.
    const qsizetype inicioMantissa = i;
    qsizetype posSeparador = -1;
    qsizetype digitosInteiros = 0;
    qsizetype totalDigitos = 0;
    for (; i < fim; ++i) {
        const Char c = texto[i];
        if (EhDigito(c)) {
            ++totalDigitos;
            if (posSeparador < 0)
                ++digitosInteiros;
        } else if (c == separador && posSeparador < 0) {
            posSeparador = i;
        } else {
            break;
        }
    }
    if (totalDigitos == 0)
        return false;

    qint64 expoente = 0;
    if (i < fim && (texto[i] == Char('e') || texto[i] == Char('E'))) {
        ++i;
        bool expoenteNegativo = false;
        if (i < fim && (texto[i] == Char('+') || texto[i] == Char('-'))) {
            expoenteNegativo = texto[i] == Char('-');
            ++i;
        }
        const qsizetype inicioExpoente = i;
        for (; i < fim && EhDigito(texto[i]); ++i)
            expoente = std::min(expoente * 10 + ValorDigito(texto[i]), kExpoenteMaximo);
        if (i == inicioExpoente)
            return false;
        if (expoenteNegativo)
            expoente = -expoente;
    }
    if (i != fim)
        return false;

    // k-th digit of the mantissa, skipping the separator.
    const auto digito = [&](qint64 k) {
        qsizetype pos = inicioMantissa + qsizetype(k);
        if (posSeparador >= 0 && pos >= posSeparador)
            ++pos;
        return ValorDigito(texto[pos]);
    };

    qint64 primeiro = 0;
    while (primeiro < totalDigitos && digito(primeiro) == 0)
        ++primeiro;
    if (primeiro == totalDigitos) {
        resultado = Decimal4{};
        return true;
    }

    // Digit k stands for 10^(ultimo - k) ten-thousandths: the last one that
    // belongs to the count is k = ultimo, the rounding digit is ultimo + 1.
    const qint64 ultimo = qint64(digitosInteiros) - 1 + expoente + 4;

    // 10^19 ten-thousandths is past the qint64 range whatever follows.
    if (ultimo - primeiro >= 19)
        return false;

    // At most 19 digits (plus the rounding step) fit a quint64 comfortably.
    quint64 contagem = 0;
    for (qint64 k = primeiro; k <= ultimo; ++k)
        contagem = contagem * 10 + quint64(k < totalDigitos ? digito(k) : 0);
    const qint64 arredondamento = ultimo + 1;
    if (arredondamento >= 0 && arredondamento < totalDigitos && digito(arredondamento) >= 5)
        ++contagem;

    // The negative range reaches one further than the positive one.
    const quint64 limite = quint64(std::numeric_limits<qint64>::max()) + (negativo ? 1 : 0);
    if (contagem > limite)
        return false;
    resultado =
        Decimal4{negativo ? static_cast<qint64>(0 - contagem) : static_cast<qint64>(contagem)};
    return true;
}

template <typename Char>
std::optional<Decimal4> ConverterDecimalDe(const Char *texto, qsizetype tamanho, Char separador)
{
    if (Decimal4 valor; LerDecimal(texto, tamanho, separador, valor))
        return valor;
    return std::nullopt;
}

} // namespace

std::optional<Decimal4> ConverterDecimal(QStringView texto, QChar separador)
{
    return ConverterDecimalDe(texto.utf16(), texto.size(), separador.unicode());
}

std::optional<Decimal4> ConverterDecimal(std::string_view texto, char separador)
{
    return ConverterDecimalDe(texto.data(), qsizetype(texto.size()), separador);
}

namespace {

// Texts with an inner blank are rare and short; they are copied without their
// blanks, on the stack when they fit.
template <typename Char>
bool LerSemEspacos(const Char *texto, qsizetype tamanho, Char separador, Decimal4 &valor)
{
    // A text that reads as it stands has no inner blank (the reading skips
    // only outer ones), so removing them would change nothing.
    if (LerDecimal(texto, tamanho, separador, valor))
        return true;
    qsizetype inicio = 0, fim = tamanho;
    while (inicio < fim && texto[inicio] == Char(' '))
        ++inicio;
    while (fim > inicio && texto[fim - 1] == Char(' '))
        --fim;
    if (std::find(texto + inicio, texto + fim, Char(' ')) == texto + fim)
        return false;
    Char local[64]{};
    std::basic_string<Char> grande;
    Char *destino = local;
    if (fim - inicio > qsizetype(std::size(local))) {
        grande.resize(std::size_t(fim - inicio));
        destino = grande.data();
    }
    const Char *ultimo = std::remove_copy(texto + inicio, texto + fim, destino, Char(' '));
    return LerDecimal(destino, qsizetype(ultimo - destino), separador, valor);
}

template <typename Char>
std::optional<Decimal4> ConverterSemEspacosDe(const Char *texto, qsizetype tamanho, Char separador)
{
    if (Decimal4 valor; LerSemEspacos(texto, tamanho, separador, valor))
        return valor;
    return std::nullopt;
}

} // namespace

std::optional<Decimal4> ConverterSemEspacos(QStringView texto, QChar separador)
{
    return ConverterSemEspacosDe(texto.utf16(), texto.size(), separador.unicode());
}

std::optional<Decimal4> ConverterSemEspacos(std::string_view texto, char separador)
{
    return ConverterSemEspacosDe(texto.data(), qsizetype(texto.size()), separador);
}

bool ConverterSemEspacos(std::string_view texto, char separador, Decimal4 &valor)
{
    // The text nearly every cell holds, read here without the calls below: no
    // blank, an optional sign, the simple form. Where it reads, the full
    // reading reads the same, since it would trim nothing and take this form.
    const char *const dados = texto.data();
    const auto tamanho = qsizetype(texto.size());
    const bool sinal = tamanho > 0 && (dados[0] == '-' || dados[0] == '+');
    if (ConverterSimples(dados, sinal ? 1 : 0, tamanho, sinal && dados[0] == '-', separador, valor))
        return true;
    return LerSemEspacos(dados, tamanho, separador, valor);
}

QString TextoDuasCasas(double valor, QChar separador)
{
    // to_chars is printf in the "C" locale without depending on the process
    // locale; 330 characters hold the widest finite double with two decimals.
    char buffer[330];
    const auto [fimTexto, erro] =
        std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, 2);
    Q_ASSERT(erro == std::errc{});
    QString texto = QString::fromLatin1(buffer, fimTexto - buffer);
    texto.replace(QLatin1Char('.'), separador);
    return texto;
}

std::string TextoDecimal(Decimal4 valor, char separador)
{
    const bool negativo = valor.dezMilesimos < 0;
    const quint64 absoluto =
        negativo ? 0 - quint64(valor.dezMilesimos) : quint64(valor.dezMilesimos);
    std::string texto = negativo ? "-" : "";
    texto += std::to_string(absoluto / 10000);
    quint64 fracao = absoluto % 10000;
    if (fracao != 0) {
        texto += separador;
        int casas = 4;
        while (fracao % 10 == 0) {
            fracao /= 10;
            --casas;
        }
        const std::string digitos = std::to_string(fracao);
        texto.append(std::size_t(casas) - digitos.size(), '0');
        texto += digitos;
    }
    return texto;
}

ErroConversao::ErroConversao(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{}

QString TextoCitado(QStringView texto)
{
    constexpr qsizetype kInicio = 24, kFim = 8;
    if (texto.size() <= kInicio + kFim + 1)
        return texto.toString();
    return texto.first(kInicio).toString() + QChar(u'\u2026') + texto.last(kFim).toString();
}

ErroConversao ErroConversao::ValorInvalido(QStringView texto)
{
    return ErroConversao(
        QStringLiteral("'%1' não é um valor numérico válido.").arg(TextoCitado(texto)));
}

std::optional<Decimal4> DecimalDeDouble(double valor)
{
    const double escalado = valor * 10000.0;
    // 2^63 is exact as a double; -2^63 is the last value that fits.
    constexpr double k2e63 = 9223372036854775808.0;
    if (!std::isfinite(escalado) || escalado >= k2e63 || escalado < -k2e63)
        return std::nullopt;
    return Decimal4{static_cast<qint64>(std::llround(escalado))};
}

std::optional<qint32> ConverterInteiro(QStringView texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-')))
        negativo = texto[i++] == QLatin1Char('-');
    if (i == texto.size())
        return std::nullopt;
    qint64 valor = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valor = valor * 10 + (c - u'0');
        if (valor > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    valor = negativo ? -valor : valor;
    if (valor > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(valor);
}

double LerNumeroParaArquivo(QStringView texto, QChar separador)
{
    if (const std::optional<Decimal4> valor = ConverterSemEspacos(texto, separador))
        return valor->paraDouble();
    throw ErroConversao::ValorInvalido(texto);
}

qint32 LerContagemParaArquivo(QStringView texto, QChar separador)
{
    if (const std::optional<Decimal4> valor = ConverterSemEspacos(texto, separador);
        valor && valor->dezMilesimos % 10000 == 0) {
        const qint64 inteiro = valor->dezMilesimos / 10000;
        if (inteiro >= std::numeric_limits<qint32>::min() &&
            inteiro <= std::numeric_limits<qint32>::max())
            return static_cast<qint32>(inteiro);
    }
    throw ErroConversao(
        QStringLiteral("'%1' não é um número inteiro válido.").arg(TextoCitado(texto)));
}

Decimal4 LerNumero(QStringView texto, QChar separador)
{
    const QString semEspacos = RemoverEspacos(texto);
    if (const std::optional<Decimal4> valor = ConverterDecimal(semEspacos, separador))
        return *valor;
    throw ErroConversao::ValorInvalido(semEspacos);
}

// The decimals of a number as written, once the zeros after its last other
// digit are dropped and its exponent applied: "0.00001" 5, "2,50" 1, "15e-5"
// 5, "100e-6" 4. Any text ConverterDecimal reads.
qint64 CasasDecimais(QStringView texto)
{
    constexpr qint64 kExpoenteMaximo = 1'000'000;
    qint64 casas = 0;       // digits after the separator
    qint64 zerosFinais = 0; // zeros after the last other digit
    bool algarismo = false; // some digit other than zero
    bool fracao = false;
    qint64 expoente = 0;
    const auto digito = [&](qsizetype i) {
        return texto[i] >= u'0' && texto[i] <= u'9' ? texto[i].unicode() - u'0' : -1;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (const int d = digito(i); d >= 0) {
            if (fracao)
                ++casas;
            zerosFinais = d == 0 ? zerosFinais + 1 : 0;
            algarismo = algarismo || d != 0;
        } else if (texto[i] == u'.' || texto[i] == u',') {
            fracao = true;
        } else if (texto[i] == u'e' || texto[i] == u'E') {
            const bool negativo = i + 1 < texto.size() && texto[i + 1] == u'-';
            for (++i; i < texto.size(); ++i)
                if (digito(i) >= 0)
                    expoente = std::min(expoente * 10 + digito(i), kExpoenteMaximo);
            expoente = negativo ? -expoente : expoente;
        }
    }
    return algarismo ? std::max<qint64>(casas - zerosFinais - expoente, 0) : 0;
}

} // namespace termiva
