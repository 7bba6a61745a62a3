// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/tabela_grafico.h"

#include "model/escala_grafico.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QXYSeries>
#include <cmath>

namespace termiva {

namespace {

// Turns a chart's series into rows of a table and shows that table in a dialog opened by a key on
// the chart. Bar series are read first, side by side; series of points are read only when no bars
// gave the table a column. Numbers keep the decimal separator of the chart's locale, so table and
// chart agree. The dialog is built anew from the chart's present series each time it opens, and
// nothing is kept between openings.
QString Numero(QChar separador, double valor)
{
    // Whole numbers (hours, floors, positions) without decimals.
    const bool inteiro = std::abs(valor - std::round(valor)) < 1e-9;
    // The tolerance absorbs floating-point residue: 2.9999999999 is written as 3, while 7.256 gets
    // two decimals, 7.26.
    return TextoNumero(valor, inteiro ? 0 : 2, separador);
}

QString TituloDoEixo(const QChart &grafico, QAbstractSeries *serie, Qt::Orientation orientacao,
                     const QString &padrao)
{
    for (QAbstractAxis *eixo : grafico.axes(orientacao, serie))
        if (!eixo->titleText().isEmpty())
            return eixo->titleText();
    return padrao;
}

// The flags leave out editing, so the cell stays read-only whatever edit triggers its table has.
QTableWidgetItem *Celula(const QString &texto, bool numero)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (numero)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

void PreencherTabelaDoGrafico(const QChartView &grafico, QTableWidget &tabela)
{
    const QChart &g = *grafico.chart();
    // The separator the chart was made with (NovoGrafico).
    const QChar separador = g.locale().decimalPoint().front();
    // clear() drops items and headers but keeps the table's size, so both counts are zeroed too.
    // From here on, a column count of 0 means that nothing has been filled yet; both passes below
    // test it.
    tabela.clear();
    tabela.setRowCount(0);
    tabela.setColumnCount(0);

    // Bars: one row per category, one column per visible bar set.
    for (QAbstractSeries *s : g.series()) {
        auto *barras = qobject_cast<QAbstractBarSeries *>(s);
        if (!barras || !barras->isVisible())
            continue;
        // Stays empty when the series has no category axis; the rows are then named by position,
        // from 1.
        QStringList categorias;
        for (QAbstractAxis *eixo : g.axes(Qt::Horizontal | Qt::Vertical, barras))
            if (auto *c = qobject_cast<QBarCategoryAxis *>(eixo))
                categorias = c->categories();
        const QList<QBarSet *> conjuntos = barras->barSets();
        if (conjuntos.isEmpty())
            continue;
        // Column 0 holds the categories. A first series with two sets takes columns 1 and 2, the
        // count becomes 3, and a second series starts at column 3.
        const int primeira = tabela.columnCount() == 0 ? 1 : tabela.columnCount();
        if (tabela.columnCount() == 0) {
            tabela.setColumnCount(1);
            tabela.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Item")));
        }
        tabela.setColumnCount(primeira + int(conjuntos.size()));
        for (int k = 0; k < conjuntos.size(); ++k)
            tabela.setHorizontalHeaderItem(primeira + k,
                                           new QTableWidgetItem(conjuntos[k]->label()));
        const int linhas = int(std::max<qsizetype>(categorias.size(), conjuntos[0]->count()));
        tabela.setRowCount(std::max(tabela.rowCount(), linhas));
        // The chart draws its first category at the bottom: the table reads top down.
        for (int l = 0; l < linhas; ++l) {
            // With three rows, row 0 takes category 2 and row 2 takes category 0. A bar set with
            // fewer values leaves its cell empty instead of shifting the others.
            const int i = linhas - 1 - l;
            if (!tabela.item(l, 0))
                tabela.setItem(
                    l, 0,
                    Celula(i < categorias.size() ? categorias[i] : QString::number(i + 1), false));
            for (int k = 0; k < conjuntos.size(); ++k)
                if (i < conjuntos[k]->count())
                    tabela.setItem(l, primeira + k,
                                   Celula(Numero(separador, conjuntos[k]->at(i)), true));
        }
    }

    // Points: one row per point, after the series' name.
    if (tabela.columnCount() == 0) {
        for (QAbstractSeries *s : g.series()) {
            auto *pontos = qobject_cast<QXYSeries *>(s);
            if (!pontos || !pontos->isVisible() || pontos->count() == 0)
                continue;
            // The headings come from the axes of the first visible series that has points; later
            // series add rows under the same headings.
            if (tabela.columnCount() == 0) {
                tabela.setColumnCount(3);
                tabela.setHorizontalHeaderLabels(
                    {QStringLiteral("Série"),
                     TituloDoEixo(g, pontos, Qt::Horizontal, QStringLiteral("X")),
                     TituloDoEixo(g, pontos, Qt::Vertical, QStringLiteral("Y"))});
            }
            const QList<QPointF> lista = pontos->points();
            for (const QPointF &p : lista) {
                const int l = tabela.rowCount();
                tabela.insertRow(l);
                tabela.setItem(l, 0, Celula(pontos->name(), false));
                tabela.setItem(l, 1, Celula(Numero(separador, p.x()), true));
                tabela.setItem(l, 2, Celula(Numero(separador, p.y()), true));
            }
        }
    }
    tabela.resizeColumnsToContents();
}

void MostrarValoresDoGrafico(QChartView &grafico, QWidget &janela)
{
    const QString nome =
        grafico.accessibleName().isEmpty() ? grafico.chart()->title() : grafico.accessibleName();
    QDialog dialogo(&janela);
    dialogo.setObjectName(QStringLiteral("dlgValoresGrafico"));
    dialogo.setWindowTitle(QStringLiteral("Valores do gráfico"));
    auto *layout = new QVBoxLayout(&dialogo);
    auto *rotulo = new QLabel(nome, &dialogo);
    rotulo->setWordWrap(true);
    layout->addWidget(rotulo);
    auto *tabela = new QTableWidget(&dialogo);
    tabela->setObjectName(QStringLiteral("grdValoresGrafico"));
    tabela->setAccessibleName(nome);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the Close button instead of walking through its cells; the arrows
    // still move inside it.
    tabela->setTabKeyNavigation(false);
    tabela->verticalHeader()->hide();
    tabela->horizontalHeader()->setStretchLastSection(true);
    PreencherTabelaDoGrafico(grafico, *tabela);
    // Needs the rows already filled: it gives the arrow keys a cell to start from.
    tabela->setCurrentCell(0, 0);
    layout->addWidget(tabela, 1);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, &dialogo);
    botoes->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fechar"));
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    layout->addWidget(botoes);
    dialogo.resize(520, 420);
    tabela->setFocus(Qt::OtherFocusReason);
    // Blocks until the dialog closes, so the dialog can live on the stack and take its child
    // widgets with it, and the focus returns to the chart only afterwards.
    dialogo.exec();
    grafico.setFocus(Qt::OtherFocusReason);
}

void LigarTabelaDoGrafico(QChartView &grafico, QWidget &janela)
{
    // Return and the keypad's Enter are different keys to Qt, so each needs its own shortcut.
    for (const QKeySequence &tecla :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)}) {
        auto *atalho = new QShortcut(tecla, &grafico);
        // Fires only while the chart itself has the focus; in the window's other widgets these
        // keys keep their usual meaning.
        atalho->setContext(Qt::WidgetShortcut);
        QObject::connect(atalho, &QShortcut::activated, &janela,
                         [&grafico, &janela] { MostrarValoresDoGrafico(grafico, janela); });
    }
}

} // namespace termiva
