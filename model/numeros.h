// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace termiva {

// A blank is U+0020 only; tabs and other white space count as text.
bool TextoVazio(QStringView texto);
// The same over UTF-8 bytes, where U+0020 is the byte 0x20 and never part of
// another character.
bool TextoVazio(std::string_view texto);

// UTF-8 bytes as a QString, character for character: QString::fromUtf8 drops
// a leading U+FEFF, which would make a text typed as that character read as
// empty.
QString TextoDeUtf8(std::string_view bytes);

// Drops every U+0020, including those between digits ("1 5" -> "15").
QString RemoverEspacos(QStringView texto);

// Fixed-point value with four decimal places, held as a count of ten-thousandths.
struct Decimal4 {
    qint64 dezMilesimos = 0;

    double paraDouble() const { return static_cast<double>(dezMilesimos) / 10000.0; }

    friend auto operator<=>(const Decimal4 &, const Decimal4 &) = default;

    static constexpr Decimal4 deInteiro(qint64 n) { return Decimal4{n * 10000}; }
};

// Reads a decimal text exactly, rounding half away from zero to four places.
// Accepts optional outer blanks, a sign, digits with at most one separator and
// an optional exponent; anything else, or a value whose count of
// ten-thousandths does not fit a qint64 (either sign), gives nullopt.
std::optional<Decimal4> ConverterDecimal(QStringView texto, QChar separador);
// The same reading over UTF-8 bytes (one implementation serves both): a
// character outside ASCII is never a digit, sign or separator, so a text gives
// the same answer as its UTF-16 form.
std::optional<Decimal4> ConverterDecimal(std::string_view texto, char separador);

// LerNumero without the exception and without allocating for the common text
// that holds no inner blank: every U+0020 dropped, then converted.
std::optional<Decimal4> ConverterSemEspacos(QStringView texto, QChar separador);
std::optional<Decimal4> ConverterSemEspacos(std::string_view texto, char separador);
// The same answer as a flag, `valor` set when true: for the calculator's
// path, where returning an optional from a call costs a stall per number.
bool ConverterSemEspacos(std::string_view texto, char separador, Decimal4 &valor);

// The decimals of a number as written, once the zeros after its last other
// digit are dropped and its exponent applied: "0.00001" 5, "2,50" 1, "15e-5"
// 5, "100e-6" 4; a point and a comma both count as the separator. Lets a
// reader refuse what ConverterDecimal would round.
qint64 CasasDecimais(QStringView texto);

// The shortest text of a four-place value: 0.2 -> "0,2", 100 -> "100".
std::string TextoDecimal(Decimal4 valor, char separador);

// "%.2f" with the given separator in place of the point and no grouping.
// NaN and infinities come out as printf writes them ("nan", "inf", "-inf").
QString TextoDuasCasas(double valor, QChar separador);

// A text quoted in a message, cut in its middle when long ("1000000…0000,00"),
// so that a value pasted by mistake or read from a file keeps the message
// readable; its start and end stay, which is what tells one value from another.
QString TextoCitado(QStringView texto);

// A typed number that does not convert, where the caller has no message of its own
// for it: it travels up to the general error report.
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString &mensagem);

    // "'<texto>' não é um valor numérico válido."
    static ErroConversao ValorInvalido(QStringView texto);

    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A stored double as a four-place fixed-point value; nullopt when it is not
// finite or its count of ten-thousandths does not fit a qint64.
std::optional<Decimal4> DecimalDeDouble(double valor);

// A whole number as typed: blanks before it, an optional sign, decimal digits,
// nothing after; nullopt for anything else or a value outside 32 bits.
std::optional<qint32> ConverterInteiro(QStringView texto);

// A box's text as Save reads it: exactly as the calculation reads it (every
// blank dropped, four places), so whatever was calculated can be saved, and
// saved as calculated. Throws ErroConversao with
// "'<texto>' não é um valor numérico válido." otherwise.
double LerNumeroParaArquivo(QStringView texto, QChar separador);

// A count as Save reads it: read like any other number, then it must be whole
// and fit the file's 32-bit field ("1 0", "10 " and "1E1" are all 10). Throws
// ErroConversao with "'<texto>' não é um número inteiro válido." otherwise.
qint32 LerContagemParaArquivo(QStringView texto, QChar separador);

// How every typed number is read: blanks removed, then converted.
// Throws ErroConversao when the rest is not a number.
Decimal4 LerNumero(QStringView texto, QChar separador);

} // namespace termiva
