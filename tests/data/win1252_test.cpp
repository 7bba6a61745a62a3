// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/win1252.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace termiva;

TEST(Windows1252, CaracteresConhecidos)
{
    // clang-format off
    const struct { char16_t c; uchar byte; } casos[] = {
        {u'A', 0x41},      {u'\0', 0x00},     {u'\x7f', 0x7f},  {u'\u00a0', 0xa0},
        {u'á', 0xe1},      {u'ç', 0xe7},      {u'Ã', 0xc3},     {u'ÿ', 0xff},
        {u'€', 0x80},      {u'‚', 0x82},      {u'ƒ', 0x83},     {u'Š', 0x8a},
        {u'Œ', 0x8c},      {u'Ž', 0x8e},      {u'‘', 0x91},     {u'“', 0x93},
        {u'”', 0x94},      {u'–', 0x96},      {u'—', 0x97},     {u'™', 0x99},
        {u'œ', 0x9c},      {u'ž', 0x9e},      {u'Ÿ', 0x9f},
        // Undefined in the code page; kept as the C1 code point of that value.
        {u'\u0081', 0x81}, {u'\u008d', 0x8d}, {u'\u008f', 0x8f}, {u'\u0090', 0x90}, {u'\u009d', 0x9d},
    };
    // clang-format on
    for (const auto &c : casos) {
        const QString texto(QChar(c.c));
        SCOPED_TRACE(int(c.c));
        EXPECT_TRUE(CabeEmWindows1252(texto));
        EXPECT_EQ(CodificarWindows1252(texto), QByteArray(1, char(c.byte)));
        EXPECT_EQ(DecodificarWindows1252(QByteArray(1, char(c.byte))), texto);
    }
}

TEST(Windows1252, CaracteresSemByteSaoRecusados)
{
    // C1 code points whose byte means something else, letters of other code
    // pages, look-alikes of characters that do fit, and characters outside the BMP.
    for (const QString &texto : {QString(QChar(0x80)), QString(QChar(0x9f)), QStringLiteral("Ł"),
                                 QStringLiteral("Ω"), QStringLiteral("―"), QStringLiteral("‟"),
                                 QStringLiteral("casa \U0001F3E0"), QStringLiteral("ok\uFFFD")}) {
        SCOPED_TRACE(qPrintable(texto));
        EXPECT_FALSE(CabeEmWindows1252(texto));
        EXPECT_FALSE(CodificarWindows1252(texto).has_value());
    }
    EXPECT_TRUE(CabeEmWindows1252(QString()));
    EXPECT_EQ(CodificarWindows1252(QString()), QByteArray());
}

TEST(Windows1252, TodoByteVaiEVoltaSemPerda)
{
    QByteArray todos(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        todos[i] = char(i);
    const QString texto = DecodificarWindows1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(QSet<QChar>(texto.begin(), texto.end()).size(), 256) << "two bytes share a character";
    EXPECT_TRUE(CabeEmWindows1252(texto));
    EXPECT_EQ(CodificarWindows1252(texto), todos);
}
