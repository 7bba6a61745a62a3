// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/projetos_recentes.h"

#include <gtest/gtest.h>

using namespace termiva;
using namespace Qt::StringLiterals;

// Runs ComRecente over a table of before, new and expected lists, pinning exact order as well as
// content.
TEST(ProjetosRecentesLista, OMaisRecenteAFrenteSemRepetirAteOito)
{
    // Reopening "/c" in a, b, c gives c, a, b; adding "/9" to eight entries drops "/8", the
    // oldest.
    const struct {
        QStringList antes;
        QString novo;
        QStringList depois;
    } casos[] = {
        {{}, u"/a"_s, {u"/a"_s}},
        {{u"/a"_s, u"/b"_s}, u"/b"_s, {u"/b"_s, u"/a"_s}},
        {{u"/a"_s, u"/b"_s, u"/c"_s}, u"/c"_s, {u"/c"_s, u"/a"_s, u"/b"_s}},
        {{u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s, u"/6"_s, u"/7"_s, u"/8"_s},
         u"/9"_s,
         {u"/9"_s, u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s, u"/5"_s, u"/6"_s, u"/7"_s}},
    };
    // EXPECT_EQ lets later cases run after a mismatch, and the streamed path identifies which
    // failed.
    for (const auto &c : casos)
        EXPECT_EQ(ComRecente(c.antes, c.novo, ProjetosRecentes::kMaximo), c.depois)
            << c.novo.toStdString();
}
