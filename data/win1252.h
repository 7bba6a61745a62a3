// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace termiva {

// Project files keep their texts in Windows-1252, one byte per character. The
// five bytes that code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map
// to the C1 code points of the same value, so every byte sequence decodes and
// encodes back to itself.

// Whether every character of texto has a Windows-1252 byte; a text that fails
// this must be refused, not stored with substitutes.
bool CabeEmWindows1252(QStringView texto);

// The bytes of texto, or nullopt when some character has no Windows-1252 byte.
std::optional<QByteArray> CodificarWindows1252(QStringView texto);

// Never fails: every byte has a character.
QString DecodificarWindows1252(QByteArrayView bytes);

} // namespace termiva
