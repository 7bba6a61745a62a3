// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/desenho_graficos.h"

#include "forms/analise/graficos.h"
#include "model/catalogos.h"
#include "model/escala_grafico.h"
#include "model/numeros.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QScatterSeries>
#include <QScreen>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <array>
#include <cmath>

namespace termiva {

namespace {

const QColor kCorAumenta(0xc0, 0x50, 0x4d);
const QColor kCorReduz(0x4f, 0x81, 0xbd);

// The parts' colours in the variants' bars: increases warm, the shading that reduces it blue.
const std::array<QColor, kParcelas> kCoresParcelas{
    QColor(0x7f, 0x7f, 0x7f), QColor(0xc0, 0x50, 0x4d), QColor(0xf7, 0x96, 0x46),
    QColor(0x4b, 0xac, 0xc6), QColor(0x4f, 0x81, 0xbd), QColor(0xff, 0xc0, 0x00),
    QColor(0x80, 0x64, 0xa2), QColor(0x9b, 0xbb, 0x59)};

const QColor kCorDensidade(0x4f, 0x81, 0xbd);
const QColor kCorFrente(0xc0, 0x50, 0x4d);
const QColor kCorAtual(0x20, 0x20, 0x20);
const QColor kCorMeta(0x9b, 0xbb, 0x59);

} // namespace

// ---- composition ----

QChart *NovoGraficoComposicao(QChar separador)
{
    QChart *grafico = NovoGrafico(separador);
    grafico->setTitle(QStringLiteral("Parcelas do consumo anual (kWh/m²)"));
    auto *serie = new QHorizontalStackedBarSeries;
    serie->append(NovoConjunto(QStringLiteral("Aumenta o consumo"), kCorAumenta, kParcelas));
    serie->append(NovoConjunto(QStringLiteral("Reduz o consumo"), kCorReduz, kParcelas));
    serie->setBarWidth(0.6);
    grafico->addSeries(serie);
    EixosDasParcelas(*grafico, *serie);
    return grafico;
}

void MostrarComposicao(QChart &grafico, const ParcelasConsumo &partes)
{
    auto *serie = static_cast<QHorizontalStackedBarSeries *>(grafico.series()[0]);
    double menor = 0, maior = 0;
    for (int i = 0; i < kParcelas; ++i) {
        const double v = partes[std::size_t(i)];
        const int barra = kParcelas - 1 - i;
        serie->barSets()[0]->replace(barra, std::max(v, 0.0));
        serie->barSets()[1]->replace(barra, std::min(v, 0.0));
        menor = std::min(menor, v);
        maior = std::max(maior, v);
    }
    AplicarEscala(*static_cast<QValueAxis *>(grafico.axes(Qt::Horizontal)[0]),
                  EscalaBonita(menor, maior));
}

// ---- tornado ----

GraficoTornado::GraficoTornado(QChar separador)
    : m_separador(separador), m_grafico(NovoGrafico(separador))
{
    setParent(m_grafico);
    auto *serie = new QHorizontalStackedBarSeries;
    // From today's consumption to the nearer end when both ends lie on one side of it.
    QBarSet *vazio = NovoConjunto(QString(), Qt::transparent, 0);
    vazio->setBorderColor(Qt::transparent);
    serie->append(vazio);
    serie->append(NovoConjunto(QStringLiteral("Dado no início da faixa"), kCorReduz, 0));
    serie->append(NovoConjunto(QStringLiteral("Dado no fim da faixa"), kCorAumenta, 0));
    serie->setBarWidth(0.6);
    m_grafico->addSeries(serie);
    auto *categorias = new QBarCategoryAxis;
    m_grafico->addAxis(categorias, Qt::AlignLeft);
    serie->attachAxis(categorias);
    auto *valores = new QCategoryAxis;
    valores->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    valores->setTitleText(QStringLiteral("Consumo anual (kWh/m²)"));
    m_grafico->addAxis(valores, Qt::AlignBottom);
    serie->attachAxis(valores);
    // Today's consumption, the axis the bars grow from.
    auto *atual = new QLineSeries;
    atual->setName(QStringLiteral("Consumo atual"));
    atual->setPen(QPen(Qt::black, 2));
    m_grafico->addSeries(atual);
    atual->attachAxis(valores);
    atual->attachAxis(categorias);
    m_grafico->legend()->markers(atual).constFirst()->setVisible(false);
    m_grafico->legend()->markers(serie).constFirst()->setVisible(false);
    connect(m_grafico, &QChart::plotAreaChanged, this, [this] { posicionarRotulos(); });
}

QAbstractBarSeries *GraficoTornado::serie() const
{
    return static_cast<QAbstractBarSeries *>(m_grafico->series()[0]);
}

void GraficoTornado::mostrar(double consumoAtual, std::vector<BarraSensibilidade> barras)
{
    m_atual = consumoAtual;
    m_barras = std::move(barras);
    const double e = m_atual;
    const int n = int(m_barras.size());
    const auto numero = [this](double v) { return TextoNumero(v, 2, m_separador); };

    m_grafico->setTitle(
        QStringLiteral("Consumo anual com cada dado nas pontas da sua faixa (atual: %1 kWh/m²)")
            .arg(numero(e)));
    auto *categorias = static_cast<QBarCategoryAxis *>(m_grafico->axes(Qt::Vertical)[0]);
    const QList<QBarSet *> conjuntos = serie()->barSets();
    for (QBarSet *conjunto : conjuntos)
        conjunto->remove(0, conjunto->count());
    QStringList nomes;
    double menor = e, maior = e;
    for (int i = 0; i < n; ++i) {
        // Largest swing on top: the bars run bottom to top.
        const BarraSensibilidade &b = m_barras[std::size_t(n - 1 - i)];
        // Short enough to be read whole at the window's smallest size.
        nomes << QString::fromUtf16(Descricao(b.dado).rotulo);
        const double baixo = b.consumoBaixo - e, alto = b.consumoAlto - e;
        // Both ends on one side of today's consumption: the bar starts at the nearer one.
        double vazio = 0;
        if (baixo > 0 && alto > 0)
            vazio = std::min(baixo, alto);
        else if (baixo < 0 && alto < 0)
            vazio = std::max(baixo, alto);
        conjuntos[0]->append(vazio);
        conjuntos[1]->append(baixo - vazio);
        conjuntos[2]->append(alto - vazio);
        menor = std::min({menor, b.consumoBaixo, b.consumoAlto});
        maior = std::max({maior, b.consumoBaixo, b.consumoAlto});
    }
    if (categorias->categories() != nomes) {
        categorias->clear();
        categorias->append(nomes);
    }

    // Widened for the ends' texts once they are placed.
    escala(menor, maior);

    auto *atual = static_cast<QLineSeries *>(m_grafico->series()[1]);
    atual->replace({QPointF(0, -0.5), QPointF(0, std::max(n, 1) - 0.5)});

    // Each end: its consumption and the value that gives it.
    for (QGraphicsSimpleTextItem *rotulo : m_rotulos)
        delete rotulo;
    m_rotulos.clear();
    for (const BarraSensibilidade &b : m_barras)
        for (const auto &[valor, consumo] :
             {std::pair{b.valorBaixo, b.consumoBaixo}, std::pair{b.valorAlto, b.consumoAlto}}) {
            auto *rotulo = new QGraphicsSimpleTextItem(m_grafico);
            const QString ponta = TextoDaPonta(b.dado, valor, m_separador);
            // Written when placed: a catalogue entry's name is shortened to the
            // room there is; whole in the table and in the tip.
            rotulo->setData(0, ponta);
            rotulo->setData(1, numero(consumo));
            rotulo->setToolTip(QStringLiteral("%1: %2 kWh/m²").arg(ponta, numero(consumo)));
            rotulo->setZValue(10);
            m_rotulos.push_back(rotulo);
        }
    posicionarRotulos();
}

void GraficoTornado::escala(double menor, double maior)
{
    const double e = m_atual;
    const Escala escala = EscalaBonita(menor, maior);
    auto *eixo = static_cast<QCategoryAxis *>(m_grafico->axes(Qt::Horizontal)[0]);
    const QStringList antigos = eixo->categoriesLabels();
    for (const QString &rotulo : antigos)
        eixo->remove(rotulo);
    eixo->setStartValue(escala.inicio - e - escala.passo);
    for (const double marca : MarcasDaEscala(escala))
        eixo->append(TextoNumeroAgrupado(marca, escala.casas, LocaleDosGraficos(m_separador)),
                     marca - e);
    eixo->setRange(escala.inicio - e, escala.fim - e);
}

void GraficoTornado::posicionarRotulos()
{
    if (m_rotulos.size() != 2 * m_barras.size() || m_ajustando)
        return;
    const double e = m_atual;
    const int n = int(m_barras.size());
    auto *serie = m_grafico->series()[0];
    auto *eixo = static_cast<QCategoryAxis *>(m_grafico->axes(Qt::Horizontal)[0]);
    // The range that leaves each end's text room beside its bar, found by
    // repeating: the texts' widths in values depend on the range itself.
    const double largura = m_grafico->plotArea().width();
    for (QGraphicsSimpleTextItem *rotulo : m_rotulos)
        rotulo->setText(
            QStringLiteral("%1: %2").arg(QFontMetrics(rotulo->font())
                                             .elidedText(rotulo->data(0).toString(), Qt::ElideRight,
                                                         std::clamp(int(largura / 6), 40, 160)),
                                         rotulo->data(1).toString()));
    if (largura > 0 && n > 0) {
        double menor = e, maior = e;
        for (const BarraSensibilidade &b : m_barras) {
            menor = std::min({menor, b.consumoBaixo, b.consumoAlto});
            maior = std::max({maior, b.consumoBaixo, b.consumoAlto});
        }
        double porPixel = std::max(maior - menor, 1.0) / largura;
        double inicio = menor, fim = maior;
        for (int passo = 0; passo < 20; ++passo) {
            inicio = menor;
            fim = maior;
            for (int i = 0; i < n; ++i) {
                const BarraSensibilidade &b = m_barras[std::size_t(i)];
                const bool baixoAEsquerda = b.consumoBaixo <= b.consumoAlto;
                const double wBaixo = m_rotulos[std::size_t(2 * i)]->boundingRect().width();
                const double wAlto = m_rotulos[std::size_t(2 * i + 1)]->boundingRect().width();
                const double esquerda = std::min(b.consumoBaixo, b.consumoAlto);
                const double direita = std::max(b.consumoBaixo, b.consumoAlto);
                inicio =
                    std::min(inicio, esquerda - ((baixoAEsquerda ? wBaixo : wAlto) + 8) * porPixel);
                fim = std::max(fim, direita + ((baixoAEsquerda ? wAlto : wBaixo) + 8) * porPixel);
            }
            // Texts wider than the plot never fit: stop at four times the bars.
            porPixel =
                std::min((fim - inicio) / largura, 4 * std::max(maior - menor, 1.0) / largura);
        }
        // Consumption is never below zero: no room to find there.
        inicio = std::max(inicio, std::min(0.0, menor));
        // Found again at every layout, narrower as well as wider: a range found
        // while the chart had no size yet (a tab not shown) made room for
        // texts as wide as the plot and kept it.
        const Escala nova = EscalaBonita(inicio, fim);
        const double tolerancia = 1e-9 * std::max(1.0, nova.fim - nova.inicio);
        if (std::abs(nova.inicio - (eixo->min() + e)) > tolerancia ||
            std::abs(nova.fim - (eixo->max() + e)) > tolerancia) {
            m_ajustando = true;
            escala(inicio, fim);
            m_ajustando = false;
        }
    }
    const QRectF area = m_grafico->plotArea();
    for (int i = 0; i < n; ++i) {
        const BarraSensibilidade &b = m_barras[std::size_t(i)];
        const double y = n - 1 - i;
        const double menor = std::min(b.consumoBaixo, b.consumoAlto);
        for (int ponta = 0; ponta < 2; ++ponta) {
            QGraphicsSimpleTextItem *rotulo = m_rotulos[std::size_t(2 * i + ponta)];
            const double consumo = ponta == 0 ? b.consumoBaixo : b.consumoAlto;
            const bool aEsquerda = consumo == menor && (ponta == 0 || b.consumoBaixo != menor);
            const QPointF fim = m_grafico->mapToPosition(QPointF(consumo - e, y), serie);
            const QRectF caixa = rotulo->boundingRect();
            double x = aEsquerda ? fim.x() - 4 - caixa.width() : fim.x() + 4;
            // Never outside the plot: over the bar rather than cut.
            x = std::clamp(x, area.left() + 2,
                           std::max(area.left() + 2, area.right() - 2 - caixa.width()));
            rotulo->setPos(x, fim.y() - caixa.height() / 2);
        }
    }
}

// ---- variants ----

const QString kTituloVariantes =
    QStringLiteral("Consumo anual de cada variante, por parcela (kWh/m²)");

GraficoVariantes::GraficoVariantes(QChar separador) : m_grafico(NovoGrafico(separador))
{
    setParent(m_grafico);
    m_grafico->setTitle(kTituloVariantes);
    auto *serie = new QStackedBarSeries;
    for (int i = 0; i < kParcelas; ++i)
        serie->append(NovoConjunto(NomeDaParcela(Parcela(i)), kCoresParcelas[std::size_t(i)], 0));
    serie->setBarWidth(0.6);
    m_grafico->addSeries(serie);
    auto *categorias = new QBarCategoryAxis;
    m_grafico->addAxis(categorias, Qt::AlignBottom);
    serie->attachAxis(categorias);
    auto *valores = new QValueAxis;
    valores->setTitleText(QStringLiteral("Consumo (kWh/m²)"));
    m_grafico->addAxis(valores, Qt::AlignLeft);
    serie->attachAxis(valores);
    // The total on each bar: the shading's negative part hangs below zero.
    auto *total = new QScatterSeries;
    total->setName(QStringLiteral("Consumo anual"));
    total->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    total->setMarkerSize(9);
    total->setColor(Qt::black);
    total->setBorderColor(Qt::white);
    m_grafico->addSeries(total);
    total->attachAxis(categorias);
    total->attachAxis(valores);
    m_grafico->legend()->setAlignment(Qt::AlignRight);
    // The labels follow the room each bar gets.
    connect(m_grafico, &QChart::plotAreaChanged, this, [this] { rotular(); });
}

QStackedBarSeries *GraficoVariantes::serie() const
{
    return static_cast<QStackedBarSeries *>(m_grafico->series()[0]);
}

void GraficoVariantes::definirSeparador(QChar separador)
{
    m_grafico->setLocale(LocaleDosGraficos(separador));
}

void GraficoVariantes::mostrar(const QStringList &nomes,
                               const std::vector<std::optional<CalculoVariante>> &calculos)
{
    m_nomes = nomes;
    // Parts in the order of the composition.
    Faixa faixa;
    QList<QPointF> totais;
    std::array<QList<qreal>, kParcelas> valores;
    for (int linha = 0; linha < int(calculos.size()); ++linha) {
        const std::optional<CalculoVariante> &calculo = calculos[std::size_t(linha)];
        const ParcelasConsumo partes = calculo ? calculo->partes : ParcelasConsumo{};
        for (int p = 0; p < kParcelas; ++p)
            valores[std::size_t(p)] << partes[std::size_t(p)];
        faixa.empilhar(partes);
        if (calculo)
            totais << QPointF(linha, calculo->resultado.E);
    }
    for (int p = 0; p < kParcelas; ++p) {
        QBarSet *conjunto = serie()->barSets()[p];
        conjunto->remove(0, int(conjunto->count()));
        conjunto->append(valores[std::size_t(p)]);
    }
    static_cast<QScatterSeries *>(m_grafico->series()[1])->replace(totais);
    rotular();
    AplicarEscala(*static_cast<QValueAxis *>(m_grafico->axes(Qt::Vertical)[0]),
                  EscalaBonita(faixa.menor, faixa.maior));
}

// Under each bar its variant's name while every name fits its bar's width;
// past that (many variants, a narrow window) the row's number as the table's
// row header shows it, the name in the bar's tooltip and in the table.
void GraficoVariantes::rotular()
{
    auto *categorias = static_cast<QBarCategoryAxis *>(m_grafico->axes(Qt::Horizontal)[0]);
    const QStringList nomes = NomesDistintos(m_nomes);
    const QFontMetricsF medida(categorias->labelsFont());
    const qreal largura = nomes.isEmpty() ? 0 : m_grafico->plotArea().width() / nomes.size();
    const RotulosBarras rotulos = RotulosDasBarras(nomes, largura, [&medida](const QString &nome) {
        return medida.horizontalAdvance(nome) + medida.height();
    });
    // The axis draws its labels as HTML: a name is plain text, "<b>" included.
    QStringList textos;
    for (const QString &rotulo : rotulos.rotulos)
        textos << rotulo.toHtmlEscaped();
    if (categorias->categories() != textos) {
        categorias->clear();
        categorias->append(textos);
    }
    // With no category the axis lays out nothing and would keep drawing the
    // last names it had (another project's): it is hidden then.
    categorias->setVisible(!rotulos.rotulos.isEmpty());
    // Numbers too wide for their bars would each be cut to "...": none is
    // written then, and the chart's title says how to find a bar's row. Not
    // the axis title: with its labels hidden, the axis cuts its title short.
    categorias->setLabelsVisible(rotulos.legiveis);
    categorias->setTitleText(rotulos.numerados && rotulos.legiveis
                                 ? QStringLiteral("Variantes, numeradas como as linhas da tabela")
                                 : QString());
    const QString titulo =
        rotulos.legiveis ? kTituloVariantes
                         : kTituloVariantes + QStringLiteral("<br>Variantes Ref. a %1, da esquerda "
                                                             "para a direita na ordem da tabela")
                                                  .arg(rotulos.rotulos.size());
    if (m_grafico->title() != titulo)
        m_grafico->setTitle(titulo);
}

// ---- measures study ----

// The grid of combinations: a picture on screen, where millions of points
// would be millions of items; on paper and in SVG one rectangle per run of
// equal cells, so that nothing there is a raster picture.
class ItemDensidade final : public QGraphicsItem {
public:
    using QGraphicsItem::QGraphicsItem;

    void definir(QImage imagem)
    {
        prepareGeometryChange();
        m_imagem = std::move(imagem);
        m_pixmap = QPixmap::fromImage(m_imagem);
        update();
    }
    const QImage &imagem() const { return m_imagem; }

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_imagem.size()); }

    void paint(QPainter *pintor, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        if (m_imagem.isNull())
            return;
        const QPaintEngine *motor = pintor->paintEngine();
        const bool vetorial =
            motor && (motor->type() == QPaintEngine::Pdf || motor->type() == QPaintEngine::SVG ||
                      motor->type() == QPaintEngine::Picture);
        if (!vetorial) {
            pintor->setRenderHint(QPainter::SmoothPixmapTransform, false);
            pintor->drawPixmap(QPointF(0, 0), m_pixmap);
            return;
        }
        pintor->save();
        pintor->setPen(Qt::NoPen);
        // Antialiased edges would leave seams between neighbouring cells.
        pintor->setRenderHint(QPainter::Antialiasing, false);
        for (int y = 0; y < m_imagem.height(); ++y) {
            int x = 0;
            while (x < m_imagem.width()) {
                const QRgb cor = m_imagem.pixel(x, y);
                int fim = x + 1;
                while (fim < m_imagem.width() && m_imagem.pixel(fim, y) == cor)
                    ++fim;
                if (qAlpha(cor) > 0)
                    pintor->fillRect(QRectF(x, y, fim - x, 1), QColor::fromRgba(cor));
                x = fim;
            }
        }
        pintor->restore();
    }

private:
    QImage m_imagem;
    QPixmap m_pixmap; // what the screen draws, made once
};

GraficoEstudo::GraficoEstudo(QChar separador) : m_grafico(NovoGrafico(separador))
{
    setParent(m_grafico);
    m_grafico->setTitle(QStringLiteral("Custo adicional e consumo das combinações"));
    m_serieDensidade = new QScatterSeries;
    m_serieDensidade->setName(QStringLiteral("Combinações"));
    m_serieDensidade->setColor(kCorDensidade);
    m_serieDensidade->setBorderColor(kCorDensidade);
    m_serieDensidade->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    m_serieDensidade->setMarkerSize(9);
    m_serieFrente = new QLineSeries;
    m_serieFrente->setName(QStringLiteral("Mais baratas"));
    m_serieFrente->setPen(QPen(kCorFrente, 2));
    m_serieFrente->setPointsVisible(true);
    m_serieMeta = new QLineSeries;
    m_serieMeta->setName(QStringLiteral("Meta"));
    m_serieMeta->setPen(QPen(kCorMeta, 2, Qt::DashLine));
    m_serieAtual = new QScatterSeries;
    m_serieAtual->setName(QStringLiteral("Projeto atual"));
    m_serieAtual->setColor(kCorAtual);
    m_serieAtual->setMarkerSize(10);
    m_eixoConsumo = new QValueAxis;
    m_eixoConsumo->setTitleText(QStringLiteral("Consumo anual (kWh/m²)"));
    m_eixoCusto = new QValueAxis;
    m_eixoCusto->setTitleText(QStringLiteral("Custo adicional (R$)"));
    m_grafico->addAxis(m_eixoConsumo, Qt::AlignBottom);
    m_grafico->addAxis(m_eixoCusto, Qt::AlignLeft);
    for (QXYSeries *serie : std::initializer_list<QXYSeries *>{m_serieDensidade, m_serieFrente,
                                                               m_serieMeta, m_serieAtual}) {
        m_grafico->addSeries(serie);
        serie->attachAxis(m_eixoConsumo);
        serie->attachAxis(m_eixoCusto);
    }
    // Every combination under the series.
    m_densidade = new ItemDensidade(m_grafico);
    m_densidade->setZValue(-1);
    connect(m_grafico, &QChart::plotAreaChanged, this, [this] { posicionarDensidade(); });
}

void GraficoEstudo::mostrar(const ResultadoEstudo *resultado, double consumoAtual,
                            std::optional<double> meta)
{
    // Empty rather than hidden: a chart laid out while hidden keeps its axes' texts elided.
    const bool vazio = !resultado;
    for (QAbstractSeries *serie : m_grafico->series())
        serie->setVisible(!vazio);
    m_densidade->setVisible(!vazio);
    m_grafico->legend()->setVisible(!vazio);
    if (vazio) {
        m_grade.reset();
        AplicarEscala(*m_eixoConsumo, EscalaBonita(100, 250));
        AplicarEscala(*m_eixoCusto, EscalaBonita(0, 10000));
        m_eixoCusto->setLabelFormat(QStringLiteral("%.0f"));
        return;
    }
    const ResultadoEstudo &r = *resultado;
    const DensidadeEstudo &d = r.densidade;
    m_grade = d;
    const double atual = consumoAtual;
    double xMin = std::min(d.consumoMinimo, atual), xMax = std::max(d.consumoMaximo, atual);
    if (meta) {
        xMin = std::min(xMin, *meta);
        xMax = std::max(xMax, *meta);
    }
    const Escala x = EscalaBonita(xMin, xMax);
    const Escala y = EscalaBonita(std::min(d.custoMinimo, 0.0), std::max(d.custoMaximo, 0.0));
    AplicarEscala(*m_eixoConsumo, x);
    AplicarEscala(*m_eixoCusto, y);
    m_eixoCusto->setLabelFormat(QStringLiteral("%.0f"));

    QList<QPointF> frente;
    for (const PontoFrente &ponto : r.frente)
        frente << QPointF(ponto.consumo, ponto.custo.paraDouble());
    m_serieFrente->replace(frente);
    m_serieAtual->replace({QPointF(atual, 0)});
    if (meta)
        m_serieMeta->replace({QPointF(*meta, y.inicio), QPointF(*meta, y.fim)});
    else
        m_serieMeta->clear();
    m_serieMeta->setVisible(bool(meta));

    // The grid: darker where more combinations fall, on a logarithmic scale
    // so that a few stray ones still show.
    qint64 maior = 0;
    for (qint64 n : d.contagens)
        maior = std::max(maior, n);
    QImage imagem(std::max(d.colunas, 1), std::max(d.linhas, 1), QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    for (int linha = 0; linha < d.linhas; ++linha)
        for (int coluna = 0; coluna < d.colunas; ++coluna)
            if (const qint64 n = d.contagem(linha, coluna); n > 0) {
                QColor cor = kCorDensidade;
                cor.setAlphaF(float(0.25 + 0.75 * std::log1p(double(n)) /
                                               std::log1p(double(std::max<qint64>(maior, 1)))));
                imagem.setPixelColor(coluna, d.linhas - 1 - linha, cor);
            }
    m_densidade->definir(std::move(imagem));
    posicionarDensidade();
}

void GraficoEstudo::posicionarDensidade()
{
    if (!m_grade || m_densidade->imagem().isNull())
        return;
    const DensidadeEstudo &d = *m_grade;
    // A grid of zero width or height is drawn a few pixels wide.
    QRectF area(m_grafico->mapToPosition(QPointF(d.consumoMinimo, d.custoMaximo), m_serieFrente),
                m_grafico->mapToPosition(QPointF(d.consumoMaximo, d.custoMinimo), m_serieFrente));
    area = area.normalized();
    if (area.width() < 4)
        area.adjust(-2, 0, 2, 0);
    if (area.height() < 4)
        area.adjust(0, -2, 0, 2);
    const QImage &imagem = m_densidade->imagem();
    m_densidade->setTransform(
        QTransform::fromScale(area.width() / imagem.width(), area.height() / imagem.height()));
    m_densidade->setPos(area.topLeft());
}

// ---- on paper ----

namespace {

// A font in screen pixels of the same size: drawn on a printer a point is
// the printer's point, while the chart was laid out in the screen's.
QFont EmPixels(QFont fonte, double pixelsPorPonto)
{
    if (fonte.pixelSize() <= 0)
        fonte.setPixelSize(std::max(1, int(std::lround(fonte.pointSizeF() * pixelsPorPonto))));
    return fonte;
}

void FontesEmPixels(QGraphicsItem &item, double pixelsPorPonto)
{
    for (QGraphicsItem *filho : item.childItems()) {
        if (auto *texto = dynamic_cast<QGraphicsSimpleTextItem *>(filho))
            texto->setFont(EmPixels(texto->font(), pixelsPorPonto));
        else if (auto *rico = dynamic_cast<QGraphicsTextItem *>(filho))
            rico->setFont(EmPixels(rico->font(), pixelsPorPonto));
        FontesEmPixels(*filho, pixelsPorPonto);
    }
}

} // namespace

void DesenharGrafico(QPainter &pintor, QChart &grafico, QSizeF tamanho, const QRectF &alvo)
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    const double pixelsPorPonto = (tela ? tela->logicalDotsPerInchY() : 96.0) / 72.0;
    QGraphicsScene cena;
    cena.addItem(&grafico);
    grafico.setTitleFont(EmPixels(grafico.titleFont(), pixelsPorPonto));
    grafico.legend()->setFont(EmPixels(grafico.legend()->font(), pixelsPorPonto));
    const QList<QAbstractAxis *> eixos = grafico.axes();
    for (QAbstractAxis *eixo : eixos) {
        eixo->setLabelsFont(EmPixels(eixo->labelsFont(), pixelsPorPonto));
        eixo->setTitleFont(EmPixels(eixo->titleFont(), pixelsPorPonto));
    }
    grafico.resize(tamanho);
    // Laid out now, as a view would before showing it; a second pass for
    // what the first one moved (texts placed beside the bars).
    for (int passo = 0; passo < 2; ++passo) {
        QCoreApplication::sendPostedEvents(&grafico);
        if (grafico.layout())
            grafico.layout()->activate();
        FontesEmPixels(grafico, pixelsPorPonto);
    }
    cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));
    cena.render(&pintor, alvo, QRectF(QPointF(0, 0), tamanho), Qt::KeepAspectRatio);
    cena.removeItem(&grafico);
}

} // namespace termiva
