// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <span>

namespace termiva {

// The roof descriptions text: one block per build-up, separated by a blank
// line, whatever line endings the text has. Each description comes back with
// "\r\n" between its lines.
QStringList SepararDescricoesCoberturas(QString texto);

// The first entry of every catalogue list; it has no row of its own.
inline constexpr char16_t kDefinidoPeloUsuario[] = u"Definido pelo usuário";

struct ItemCatalogo {
    const char16_t *nome;
    double valor;
};

// Row k belongs to list position k + 1 (position 0 is kDefinidoPeloUsuario).
std::span<const ItemCatalogo> CatalogoVidros();     // solar factor, %
std::span<const ItemCatalogo> CatalogoCoberturas(); // transmittance, W/m²K
std::span<const ItemCatalogo> CatalogoCores();      // absorptance, %

// The list entries of a catalogue, user-defined entry first.
QStringList EntradasCatalogo(std::span<const ItemCatalogo> catalogo);

// By the number of an input's list (glass 0, roof 1, colour 2, hours 3): the
// catalogue (empty for the hours) and the list's entries.
std::span<const ItemCatalogo> CatalogoDaLista(int lista);
QStringList EntradasDaLista(int lista);

// The projection-factor entries 0,0 to 1,0, each first comma replaced by the
// given separator so that a picked entry always reads back as a number.
QStringList EntradasFatorProjecao(QChar separador);

// Which of `entradas` holds a stored projection factor, compared as
// four-place values (so 0 matches "0,0"); -1 when none does or the factor
// cannot be made a four-place value.
int PosicaoFatorProjecao(const QStringList &entradas, double fator, QChar separador);

// A stored projection factor as its box shows it: the list's entry when it is
// one (written with `separadorLista`), else its shortest text with
// `separador` ("0,9", "0,0625"); empty when it has no four-place value.
QString TextoFatorProjecao(double fator, QChar separadorLista, QChar separador);

// Shortest decimal form with the given separator: 4.6 -> "4,6", 2.0 -> "2".
QString TextoValorCatalogo(double valor, QChar separador);

// Names are found ignoring case, accents and outer blanks, so that a name
// typed on a keyboard without accents, or by a tool that changed the case, is
// still the entry it plainly means. No two entries of a list fold to the same
// text (the tests check it).
QString DobrarNome(QStringView nome);
// The position of `nome` in list `lista` (0..3) as EntradasDaLista gives it,
// exact first, then folded; -1 when it has none.
int PosicaoNaLista(int lista, QStringView nome);

} // namespace termiva
