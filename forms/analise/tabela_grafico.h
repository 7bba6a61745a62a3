// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QChartView;
class QTableWidget;
class QWidget;

namespace termiva {

// A chart's numbers as a table, for whoever cannot see the chart: bars by
// category (one column per bar set), points by series (X and Y, headed by
// the axes' titles). Numbers are written as the chart writes them, with its
// separator.
void PreencherTabelaDoGrafico(const QChartView &grafico, QTableWidget &tabela);

// A dialog with that table; Esc closes it and the chart has the focus back.
void MostrarValoresDoGrafico(QChartView &grafico, QWidget &janela);

// Enter (or Space) on `grafico` shows its numbers in that dialog: for a
// chart with no table of its numbers beside it.
void LigarTabelaDoGrafico(QChartView &grafico, QWidget &janela);

// What a reader hears after a chart's description, to find the table.
inline constexpr char16_t kDicaTabelaDoGrafico[] = u" Enter mostra os valores numa tabela.";

} // namespace termiva
