// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/armazem_variantes.h"
#include "model/analise.h"
#include "model/estudo.h"
#include "model/faixas_projeto.h"

#include <QChar>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QAbstractBarSeries;
class QChart;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QPainter;
class QScatterSeries;
class QStackedBarSeries;
class QValueAxis;

// The four charts of the analysis, each built and filled in one place: the
// windows show them in a view, the report draws them on its pages.
namespace termiva {

// The eight parts of a design's consumption, increases and reductions.
QChart *NovoGraficoComposicao(QChar separador);
void MostrarComposicao(QChart &grafico, const ParcelasConsumo &partes);

// Each input's bar over its range, from today's consumption, with each end's
// value and consumption beside it. Lives as long as its chart.
class GraficoTornado : public QObject {
    Q_OBJECT

public:
    explicit GraficoTornado(QChar separador);
    QChart *grafico() const { return m_grafico; }
    QAbstractBarSeries *serie() const;
    // `barras` largest swing first, around `consumoAtual`.
    void mostrar(double consumoAtual, std::vector<BarraSensibilidade> barras);

private:
    void escala(double menor, double maior);
    void posicionarRotulos();

    QChar m_separador;
    QChart *m_grafico;
    double m_atual = 0;
    std::vector<BarraSensibilidade> m_barras;
    std::vector<QGraphicsSimpleTextItem *> m_rotulos;
    bool m_ajustando = false;
};

// One stacked bar of parts per variant, its total marked, its name below
// while the names fit. Lives as long as its chart.
class GraficoVariantes : public QObject {
    Q_OBJECT

public:
    explicit GraficoVariantes(QChar separador);
    QChart *grafico() const { return m_grafico; }
    QStackedBarSeries *serie() const;
    void definirSeparador(QChar separador);
    // A calculation missing (a variant that fails) is an empty bar.
    void mostrar(const QStringList &nomes,
                 const std::vector<std::optional<CalculoVariante>> &calculos);

private:
    void rotular();

    QChart *m_grafico;
    QStringList m_nomes;
};

// Every combination of a measures study by cost and consumption (a grid of
// shades), the cheapest for each consumption joined, the design today and the
// target. Drawn as rectangles on paper, as a picture on screen. Lives as long
// as its chart.
class GraficoEstudo : public QObject {
    Q_OBJECT

public:
    explicit GraficoEstudo(QChar separador);
    QChart *grafico() const { return m_grafico; }
    // Without a result the chart is empty, its axes at a default scale.
    void mostrar(const ResultadoEstudo *resultado, double consumoAtual, std::optional<double> meta);

private:
    void posicionarDensidade();

    QChart *m_grafico;
    QValueAxis *m_eixoConsumo;
    QValueAxis *m_eixoCusto;
    QScatterSeries *m_serieDensidade;
    QLineSeries *m_serieFrente;
    QScatterSeries *m_serieAtual;
    QLineSeries *m_serieMeta;
    class ItemDensidade *m_densidade;
    std::optional<DensidadeEstudo> m_grade;
};

// Draws `grafico` (not in any view) into `alvo` on `pintor`, laid out at
// `tamanho` screen pixels, as vectors: its texts stay text.
void DesenharGrafico(QPainter &pintor, QChart &grafico, QSizeF tamanho, const QRectF &alvo);

} // namespace termiva
