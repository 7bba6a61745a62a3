// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/lugar_janelas.h"

#include <gtest/gtest.h>

using namespace termiva;

// Checks where a second window is placed beside the main one: to the right if it fits, else to the
// left, else against the edge of the roomier side, without changing its size.
TEST(LugarAoLado, DireitaEsquerdaOuDentroDaTela)
{
    const QRect tela(0, 0, 1920, 1040);
    const QSize janela(1000, 640);
    const struct {
        const char *caso;
        QRect principal;
        QRect tela;
        QPoint lugar;
    } casos[] = {
        {"room on the right", QRect(100, 50, 740, 460), tela, {848, 50}},
        {"room only on the left", QRect(1100, 50, 740, 460), tela, {92, 50}},
        {"right wins when both fit", QRect(0, 0, 10, 10), QRect(-2000, 0, 4000, 1040), {18, 0}},
        {"no room: the roomier side, inside the screen",
         QRect(300, 100, 740, 460),
         tela,
         {920, 100}},
        {"no room, roomier on the left", QRect(900, 100, 740, 460), tela, {0, 100}},
        {"a low window is raised to fit", QRect(100, 700, 740, 300), tela, {848, 400}},
        {"a second screen to the left",
         QRect(-1800, 50, 740, 460),
         QRect(-1920, 0, 1920, 1080),
         {-1052, 50}},
        {"larger than the screen: top-left on screen",
         QRect(0, 0, 740, 460),
         QRect(0, 0, 800, 600),
         {0, 0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QRect lugar = LugarAoLado(c.principal, janela, c.tela);
        EXPECT_EQ(lugar.topLeft(), c.lugar);
        EXPECT_EQ(lugar.size(), janela);
    }
}
