// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/catalogos.h"

#include "model/modelo.h"
#include "model/numeros.h"

#include <QLocale>
#include <QStringList>
#include <array>

namespace termiva {

QStringList SepararDescricoesCoberturas(QString texto)
{
    // Line ends are unified first, because blocks are found by two line feeds in a row, which CRLF
    // text does not contain.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList descricoes;
    // Longer runs of blank lines yield empty parts, which are dropped; an empty text gives an
    // empty list.
    const QStringList blocos = texto.trimmed().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    // Three line feeds in a row leave one at the head of the next block, which trimmed() removes.
    // The lines inside a block are joined again with CRLF.
    for (const QString &bloco : blocos)
        descricoes << bloco.trimmed().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
    return descricoes;
}

namespace {

// Item n appears at position n + 1 of the list shown, so reordering or inserting items changes
// what a position means.
constexpr std::array<ItemCatalogo, 16> kVidros{{
    {u"Acrílico cinza ou bronze", 64},
    {u"Acrílico claro", 85},
    {u"Acrílico refletivo", 18},
    {u"Película absorvente", 45},
    {u"Película reflexiva", 38},
    {u"Policarbonato cinza ou bronze", 64},
    {u"Policarbonato claro", 85},
    {u"Tijolo de vidro", 56},
    {u"Vidro cinza (fumê) 3mm", 72},
    {u"Vidro cinza (fumê) 6mm", 60},
    {u"Vidro reflexivo", 30},
    {u"Vidro transparente duplo 3mm", 75},
    {u"Vidro transparente simples 3mm", 87},
    {u"Vidro transparente simples 6mm", 83},
    {u"Vidro verde 3mm", 72},
    {u"Vidro verde 6mm", 60},
}};

constexpr std::array<ItemCatalogo, 12> kCoberturas{{
    {u"Telha de barro sem forro", 4.55},
    {u"Telha de fibro-cimento sem forro", 4.6},
    {u"Telha de barro com forro de madeira", 2.0},
    {u"Telha de fibro-cimento com forro de madeira", 2.0},
    {u"Telha de barro com forro de laje mista", 1.92},
    {u"Telha de fibro-cimento com forro de laje mista", 1.93},
    {u"Telha de barro, alumínio polido e forro de madeira", 1.11},
    {u"Telha de fibro-cimento, alum. polido, forro madeira", 1.16},
    {u"Telha de barro, alumínio polido e laje mista", 1.09},
    {u"Telha de fibro-cimento, alumínio polido e laje mista", 1.09},
    {u"Telha de barro, 2,5 cm lã de vidro, forro madeira", 0.95},
    {u"Telha de barro, 5,0 cm lã de vidro, forro madeira", 0.62},
}};

// Values repeat, as with Amarelo and Branco at 20, so a number alone does not identify its entry.
constexpr std::array<ItemCatalogo, 23> kCores{{
    {u"Amarelo", 20},      {u"Areia", 45},        {u"Arenito", 40},     {u"Azul", 50},
    {u"Azul claro", 15},   {u"Azul marinho", 85}, {u"Branco", 20},      {u"Canela", 65},
    {u"Cinza claro", 25},  {u"Cinza escuro", 85}, {u"Cinza pedra", 50}, {u"Ferrugem", 75},
    {u"Laranja", 60},      {u"Marrom", 80},       {u"Ouro", 15},        {u"Pérola", 40},
    {u"Preto", 90},        {u"Rosa", 35},         {u"Verde", 75},       {u"Verde claro", 60},
    {u"Verde escuro", 80}, {u"Vermelho", 80},     {u"Vinho", 85},
}};

} // namespace

// The spans point into constant tables of static storage, so callers may keep them.
std::span<const ItemCatalogo> CatalogoVidros() { return kVidros; }
std::span<const ItemCatalogo> CatalogoCoberturas() { return kCoberturas; }
std::span<const ItemCatalogo> CatalogoCores() { return kCores; }

QStringList EntradasCatalogo(std::span<const ItemCatalogo> catalogo)
{
    QStringList entradas;
    entradas.reserve(qsizetype(catalogo.size()) + 1);
    // The user-defined entry must stay at position 0: code that looks up a catalogue name treats
    // positions above 0 as catalogue items.
    entradas << QString::fromUtf16(kDefinidoPeloUsuario);
    for (const ItemCatalogo &item : catalogo)
        entradas << QString::fromUtf16(item.nome);
    return entradas;
}

QStringList EntradasFatorProjecao(QChar separador)
{
    QStringList entradas{QStringLiteral("0,0"), QStringLiteral("0,2"), QStringLiteral("0,4"),
                         QStringLiteral("0,6"), QStringLiteral("0,8"), QStringLiteral("1,0")};
    // The texts are written with a comma, and the one in each gives way to the separator asked
    // for.
    for (QString &entrada : entradas) {
        const qsizetype virgula = entrada.indexOf(QLatin1Char(','));
        if (virgula >= 0)
            entrada[virgula] = separador;
    }
    return entradas;
}

// Entries are compared by value, as four-place decimals, not by their text. The separator must be
// the one the entries were written with. Returns -1 when the factor has no decimal form or is not
// listed.
int PosicaoFatorProjecao(const QStringList &entradas, double fator, QChar separador)
{
    const std::optional<Decimal4> valor = DecimalDeDouble(fator);
    if (!valor)
        return -1;
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (ConverterDecimal(entradas[i], separador) == valor)
            return int(i);
    return -1;
}

QString TextoFatorProjecao(double fator, QChar separadorLista, QChar separador)
{
    const std::optional<Decimal4> valor = DecimalDeDouble(fator);
    if (!valor)
        return QString();
    const QStringList entradas = EntradasFatorProjecao(separadorLista);
    const int posicao = PosicaoFatorProjecao(entradas, fator, separadorLista);
    // A listed factor returns the entry's own text, in the list's separator, so that it matches
    // the list exactly; any other, such as 0.35, is written with the second separator, which must
    // be a Latin-1 character.
    return posicao >= 0 ? entradas[posicao]
                        : QString::fromStdString(TextoDecimal(*valor, char(separador.toLatin1())));
}

QString TextoValorCatalogo(double valor, QChar separador)
{
    // The C locale never groups digits and always writes a point.
    QString texto = QLocale::c().toString(valor, 'g', QLocale::FloatingPointShortest);
    // The shortest form that reads back to the same double is used, so 4.55 gives "4,55" with a
    // comma and 2.0 gives "2".
    texto.replace(QLatin1Char('.'), separador);
    return texto;
}

std::span<const ItemCatalogo> CatalogoDaLista(int lista)
{
    // An empty span means that the number is no catalogue, which EntradasDaLista relies on.
    switch (lista) {
    case 0: return CatalogoVidros();
    case 1: return CatalogoCoberturas();
    case 2: return CatalogoCores();
    default: return {};
    }
}

QStringList EntradasDaLista(int lista)
{
    const std::span<const ItemCatalogo> catalogo = CatalogoDaLista(lista);
    // Any number other than 0, 1 or 2 therefore yields the hours list.
    return catalogo.empty() ? EntradasHorasOcupacao() : EntradasCatalogo(catalogo);
}

QString DobrarNome(QStringView nome)
{
    // Decomposing turns an accented letter into its base letter plus a separate mark, which the
    // loop can then drop: "Pérola" ends as "perola".
    const QString decomposto = nome.trimmed().toString().normalized(QString::NormalizationForm_D);
    QString dobrado;
    dobrado.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            dobrado.append(c);
    return dobrado.toCaseFolded();
}

int PosicaoNaLista(int lista, QStringView nome)
{
    const QStringList entradas = EntradasDaLista(lista);
    // Exact names are tried over the whole list first, so a folded match earlier in the list
    // cannot win over an exact one later.
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (entradas[i] == nome)
            return int(i);
    // Case, accents and outer spaces are now ignored: "VIDRO CINZA (FUME) 3MM" finds position 9 of
    // the glass list. If two entries folded alike, the first would be taken.
    const QString dobrado = DobrarNome(nome);
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (DobrarNome(entradas[i]) == dobrado)
            return int(i);
    return -1;
}

} // namespace termiva
