// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QChartView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace termiva::teste {

// Right-click on a chart, then the menu entry at `posicao`, by the keyboard
// as a user would once the menu is open.
inline void EscolherNoMenu(QChartView &grafico, int posicao)
{
    QTimer::singleShot(0, [posicao] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return;
        }
        for (int i = 0; i <= posicao; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Q_EMIT grafico.customContextMenuRequested(QPoint(10, 10));
}

} // namespace termiva::teste
