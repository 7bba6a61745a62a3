// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/escala_grafico.h"
#include "model/validacao.h"
#include "platform/servicos.h"

#include <QChar>
#include <QColor>
#include <QLocale>
#include <QString>

class QAbstractBarSeries;
class QAbstractItemView;
class QBarSet;
class QChart;
class QChartView;
class QPushButton;
class QValueAxis;
class QWidget;

// What the analysis and variants windows share: the charts' number format,
// the axes set to a scale, the right-click menu that copies a chart or saves
// it as PNG or SVG, and their close button.
namespace termiva {

// A locale that writes numbers with the separator the rest of the program uses.
QLocale LocaleDoSeparador(QChar separador);
// The charts' locale: the same, with thousands grouped as the tables group
// them, so that an axis reads "2.000.000" rather than "2000000".
QLocale LocaleDosGraficos(QChar separador);

// Range, ticks and label decimals of a value axis.
void AplicarEscala(QValueAxis &eixo, const Escala &escala);

// A chart with the program's number format, no animation and its legend below.
QChart *NovoGrafico(QChar separador);
// A view of `grafico` (which it takes) named `nome`, with the copy and save
// menu on its right click.
QChartView *NovaVista(const QString &nome, QChart *grafico, QWidget &janela,
                      Plataforma &plataforma);
// The axes of a chart of the eight parts of the consumption: the parts down
// the side, the first on top, and the consumption along the bottom.
void EixosDasParcelas(QChart &grafico, QAbstractBarSeries &serie);

// A bar set of `tamanho` zeros.
QBarSet *NovoConjunto(const QString &nome, QColor cor, int tamanho);

// "Fechar" for a window that sits beside the main one; Escape puts the window
// away too, as it does a dialog.
QPushButton *BotaoFechar(QWidget &janela);

// How a table's cell editor opens: its name for a screen reader (empty: its
// column's title), and whether it starts with its text selected, as a
// rename does, so that typing replaces it.
struct EditorDaCelula {
    QString nome;
    bool selecionarTudo = false;
    // A table of values typed one after another (the design ranges): Enter,
    // Tab and Shift+Tab in a cell being edited keep what was typed and move to
    // the next (previous) editable cell; Tab from the last one leaves the table.
    bool seguirNasCelulas = false;
};

// Tab and Shift+Tab leave `tabela` in one press, from the table and from a
// cell being edited (which keeps what was typed; see seguirNasCelulas):
// arrows move between cells.
void TabSaiDaTabela(QAbstractItemView &tabela, const EditorDaCelula &editor = {});

// Asks for a file and writes the chart there at `escala` times its shown size,
// as PNG or SVG: the kind picked in the dialog, unless the name ends in the
// other's extension. Replacing a file is asked first; a failure is reported.
void SalvarGrafico(QChartView &grafico, double escala, QWidget &janela, Plataforma &plataforma);

} // namespace termiva
