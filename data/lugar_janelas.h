// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

namespace termiva {

// Where a window opened from the main one goes the first time: beside it, on
// the right or else on the left, top edges aligned, when the screen's free
// area has room; otherwise on the side with more room, kept inside the
// screen, overlapping as little as it can. All rectangles are frames
// (title bar and borders included); the answer has the size asked for.
QRect LugarAoLado(const QRect &principal, const QSize &tamanho, const QRect &tela);

// A window's place and size as Qt saves them (QWidget::saveGeometry), kept in
// the user's settings under the window's name; empty when never kept.
QByteArray GeometriaGuardada(const QString &janela);
void GuardarGeometria(const QString &janela, const QByteArray &geometria);

} // namespace termiva
