// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/win1252.h"

#include <array>

namespace termiva {

namespace {

// Bytes 0x80 to 0x9F; everything else is the code point of the same value.
constexpr std::array<char16_t, 32> kFaixa80a9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// The byte of one character, or -1 when it has none.
int ByteDe(char16_t c)
{
    // Outside 0x80 to 0x9F a byte and its code point have the same value, so only the rest needs
    // the table. U+0080 itself is not in the table and ends as -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kFaixa80a9F.size(); ++i) {
        // The position gives the byte: U+20AC is entry 0, so 0x80, and U+0178 is entry 31, so
        // 0x9F.
        if (kFaixa80a9F[i] == c)
            return 0x80 + static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool CabeEmWindows1252(QStringView texto)
{
    for (QChar c : texto) {
        // A character beyond U+FFFF arrives as two surrogates, neither of which has a byte, so it
        // fails here.
        if (ByteDe(c.unicode()) < 0)
            return false;
    }
    return true;
}

std::optional<QByteArray> CodificarWindows1252(QStringView texto)
{
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int b = ByteDe(texto[i].unicode());
        if (b < 0)
            return std::nullopt;
        bytes[i] = static_cast<char>(b);
    }
    return bytes;
}

QString DecodificarWindows1252(QByteArrayView bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // miss the table.
        const auto b = static_cast<unsigned char>(bytes[i]);
        texto[i] = QChar(b >= 0x80 && b <= 0x9F ? kFaixa80a9F[b - 0x80] : char16_t(b));
    }
    return texto;
}

} // namespace termiva
