// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/resumo_linhas.h"

#include <gtest/gtest.h>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

QStringList Recusas(int n)
{
    QStringList linhas;
    for (int i = 1; i <= n; ++i)
        linhas << u"Linha %1: valor inválido"_s.arg(i + 1);
    return linhas;
}

} // namespace

// Up to ten rows are all listed; past that the first ten and a count of the rest.
TEST(ResumirRecusas, ListaAsDezPrimeirasEContaAsOutras)
{
    EXPECT_EQ(ResumirRecusas({}), QString());
    EXPECT_EQ(ResumirRecusas(Recusas(1)), u"Linha 2: valor inválido"_s);
    EXPECT_EQ(ResumirRecusas(Recusas(10)), Recusas(10).join(u'\r'));
    EXPECT_EQ(ResumirRecusas(Recusas(11)),
              Recusas(10).join(u'\r') + u"\r... e mais 1 linha recusada."_s);
    const QString muitas = ResumirRecusas(Recusas(20000));
    EXPECT_EQ(muitas, Recusas(10).join(u'\r') + u"\r... e mais 19990 linhas recusadas."_s);
    EXPECT_EQ(ResumirRecusas(Recusas(5), 2),
              Recusas(2).join(u'\r') + u"\r... e mais 3 linhas recusadas."_s);
}

// A row of thousands of characters is cut short, and says so.
TEST(ResumirRecusas, LinhaLongaCortada)
{
    const QString longa = u"Linha 2: nome "_s + QString(5000, u'x');
    const QString resumo = ResumirRecusas({longa, u"Linha 3: vazia"_s});
    const QStringList linhas = resumo.split(u'\r');
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].size(), kCaracteresPorLinha);
    EXPECT_TRUE(linhas[0].startsWith(u"Linha 2: nome xxx"_s));
    EXPECT_TRUE(linhas[0].endsWith(QChar(0x2026)));
    EXPECT_EQ(linhas[1], u"Linha 3: vazia"_s);
}
