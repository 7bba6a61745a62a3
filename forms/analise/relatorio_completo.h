// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/janela_analise.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace termiva {

// The full report's pages after the first (see
// FabricaJanelaAnalise::desenharRelatorioCompleto): composition,
// sensitivity, variants and study, each from a new page with a title, the
// building and the date; tables that do not fit continue on the next page
// with their header again. Charts are drawn by the code the windows use.
// The variants are those the variants window shows; without that window the
// store is read as the window would read it, and its messages go to `avisos`.
bool DesenharPaginasAnalise(QPainter &pintor, QPagedPaintDevice &dispositivo, FonteAnalise &fonte,
                            const CabecalhoRelatorio &cabecalho, QWidget *janelaEstudo,
                            QWidget *janelaVariantes, QString *erro, QStringList *avisos);

} // namespace termiva
