// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace termiva {

// An SVG drawn to fill a picture box of `tamanho` logical pixels at `escala`
// device pixels each, on a transparent background. The window draws its
// pictures this way, and the build draws the start-up ones ahead of time with
// the same code, so that both give the same pixels.
QImage DesenhoSvg(const QString &recurso, QSize tamanho, qreal escala);

// Where the build puts the ahead-of-time drawing of `recurso` for a box of
// `tamanho` at an integer `escala` (":/icons/logo.svg", 146 x 50, 2 gives
// ":/raster/icons/logo-146x50@2x.rgba"). The file holds the bare pixels,
// premultiplied RGBA row after row, stored uncompressed: reading it decodes
// nothing.
QString RecursoDesenhoPronto(const QString &recurso, QSize tamanho, int escala);

// The ahead-of-time drawing, or a null image when there is none of that size.
QImage LerDesenhoPronto(const QString &recurso, QSize tamanho, int escala);
bool GravarDesenhoPronto(const QImage &desenho, const QString &arquivo);

} // namespace termiva
