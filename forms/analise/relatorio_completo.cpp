// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/relatorio_completo.h"

#include "data/armazem_variantes.h"
#include "forms/analise/desenho_graficos.h"
#include "forms/analise/uAnalise.h"
#include "forms/analise/uEstudo.h"
#include "forms/analise/uVariantes.h"
#include "model/escala_grafico.h"
#include "model/numeros.h"

#include <QChart>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

namespace termiva {

namespace {

// Sizes in points: the painter is scaled so that one unit is one point, and
// fonts are given in those units (a font's point would be the printer's).
constexpr double kMargemMinima = 36; // half an inch from the paper's edge
constexpr int kCorpo = 9;
constexpr int kTitulo = 15;
constexpr double kRespiro = 3; // inside a table's cell
// A chart is laid out this many screen pixels per point of paper: its texts
// come out at some 9 points.
constexpr double kPixelsPorPonto = 1.3;
// The widest a column of a table grows from its texts, as a share of the page.
constexpr double kFracaoMaximaColuna = 0.3;
// The study's best rows on paper.
constexpr int kLinhasEstudo = 10;

// Sized in pixels, which the scaled painter turns into points of paper. The families are tried in
// order, and the style hint asks for another sans serif where none of them is installed.
QFont Fonte(int tamanho, bool negrito = false)
{
    QFont fonte;
    fonte.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                       QStringLiteral("DejaVu Sans")});
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(tamanho);
    fonte.setBold(negrito);
    return fonte;
}

// An aggregate, so that a table's columns can be written in place: {title}, {title, true} for
// cells set to the right, {title, false, true} for the elastic one. A title may hold line breaks,
// and is centred whatever `direita` says.
struct ColunaTabela {
    QString titulo;
    bool direita = false;
    // Takes the width the others leave, its text wrapped.
    bool elastica = false;
};

// Pages in points, from the top down: a header on each, then whatever the
// section puts there, a new page where something no longer fits.
class Paginas {
public:
    // Keeps references to all three arguments, which must outlive the object. It starts no page:
    // secao has to come before anything else is drawn, since the writing position and the footer's
    // height are set by pagina.
    Paginas(QPainter &pintor, QPagedPaintDevice &dispositivo, const CabecalhoRelatorio &cabecalho)
        : m_pintor(pintor), m_dispositivo(dispositivo), m_cabecalho(cabecalho)
    {
        // Device units per point: at 1200 dpi, 1200 / 72 = 16.67, so a printable width of 9000
        // units is 540 points.
        const double escalaX = dispositivo.logicalDpiX() / 72.0;
        const double escalaY = dispositivo.logicalDpiY() / 72.0;
        // The printable area, whose corner is the painter's origin, less what
        // the printer's own margins leave short of half an inch.
        const QMarginsF papel = dispositivo.pageLayout().margins(QPageLayout::Point);
        const QRectF area(0, 0, dispositivo.width() / escalaX, dispositivo.height() / escalaY);
        // Each side is taken alone: a printer margin of 12 points leaves 24 to add, and one of 50
        // adds nothing, as it is already past 36.
        m_area = area.adjusted(std::max(0.0, kMargemMinima - papel.left()),
                               std::max(0.0, kMargemMinima - papel.top()),
                               -std::max(0.0, kMargemMinima - papel.right()),
                               -std::max(0.0, kMargemMinima - papel.bottom()));
        m_escala = QTransform::fromScale(escalaX, escalaY);
    }

    double largura() const { return m_area.width(); }
    // Height still free on the page, in points, above the strip kept for the footer.
    double restante() const { return m_area.bottom() - m_rodape - m_y; }

    // A section from a new page.
    bool secao(const QString &titulo)
    {
        // Set before the page starts, because pagina draws it, and kept for the pages the section
        // runs on to.
        m_titulo = titulo;
        return pagina(false);
    }

    void espaco(double pontos) { m_y += pontos; }

    // Wrapped text over the width.
    bool paragrafo(const QString &texto, int tamanho = kCorpo, bool negrito = false)
    {
        const QFont fonte = Fonte(tamanho, negrito);
        const QRectF caixa = medir(fonte, texto, largura());
        // The paragraph is measured first and moves whole to the next page, never split between
        // two.
        if (caixa.height() > restante() && !pagina(true))
            return false;
        // Font and pen are set after the possible page break, since pagina leaves the footer's
        // smaller font on the painter.
        m_pintor.setFont(fonte);
        m_pintor.setPen(Qt::black);
        escrever(QRectF(m_area.left(), m_y, largura(), caixa.height()), Qt::AlignLeft, texto);
        m_y += caixa.height() + 4;
        return true;
    }

    // A chart over the width, `altura` points high (less, if the page is shorter).
    bool grafico(QChart &grafico, double altura)
    {
        // A chart shrinks before it moves: one of 300 points is drawn 250 high where 250 are left,
        // but goes to a new page where only 150 are. A chart under 200 points moves as soon as it
        // does not fit whole.
        if (restante() < std::min(altura, 200.0) && !pagina(true))
            return false;
        altura = std::min(altura, restante());
        const QRectF alvo(m_area.left(), m_y, largura(), altura);
        // The layout size is in pixels and the target in points: a target of 540 by 300 points is
        // laid out as 702 by 390 pixels and scaled down into place.
        DesenharGrafico(m_pintor, grafico, alvo.size() * kPixelsPorPonto, alvo);
        m_y += altura + 8;
        return true;
    }

    // Rows of texts under a header; `negritos` rows bold. Column widths from
    // their texts, an elastic column taking the rest; the font shrinks when
    // the texts are wider than the page.
    bool tabela(const std::vector<ColunaTabela> &colunas, const std::vector<QStringList> &linhas,
                const std::vector<int> &negritos = {})
    {
        const int n = int(colunas.size());
        int tamanho = kCorpo;
        std::vector<double> larguras;
        // Sizes are tried from the body's 9 downwards, and the first whose columns fit the page is
        // kept.
        for (; tamanho >= 5; --tamanho) {
            larguras = largurasNaturais(colunas, linhas, tamanho);
            double soma = 0;
            // The fixed columns are added up first, whatever their order, because the elastic one
            // is given what they leave.
            for (int c = 0; c < n; ++c)
                if (!colunas[std::size_t(c)].elastica)
                    soma += larguras[std::size_t(c)];
            bool temElastica = false;
            for (int c = 0; c < n; ++c)
                if (colunas[std::size_t(c)].elastica) {
                    // The floor of 60 points can push the sum past the page, which makes the loop
                    // try a smaller font: fixed columns of 500 on a page of 540 leave 40, the
                    // elastic one still gets 60, and 560 does not fit.
                    larguras[std::size_t(c)] = std::max(largura() - soma, 60.0);
                    soma += larguras[std::size_t(c)];
                    temElastica = true;
                }
            // The tolerance absorbs rounding, as an elastic column brings the sum to just the
            // page's width. With no elastic column, four columns adding up to 480 on a page of 540
            // gain 15 each and the table still spans the page.
            if (soma <= largura() + 0.01) {
                // Without an elastic column the spare width is shared out.
                if (!temElastica)
                    for (double &l : larguras)
                        l += (largura() - soma) / n;
                break;
            }
        }
        const QFont fonte = Fonte(tamanho), negrito = Fonte(tamanho, true);
        // The tallest cell decides the row. The text is measured at the column's width less the
        // padding on both sides, the same box desenharLinha writes in; were the two to differ,
        // text could run out of its cell. Cells missing from a short row count for nothing.
        const auto alturaDaLinha = [&](const QStringList &celulas, const QFont &f) {
            double h = 0;
            for (int c = 0; c < n && c < celulas.size(); ++c)
                h = std::max(
                    h, medir(f, celulas[c], larguras[std::size_t(c)] - 2 * kRespiro).height());
            return h + 2 * kRespiro;
        };
        QStringList titulos;
        for (const ColunaTabela &c : colunas)
            titulos << c.titulo;
        const double alturaCabecalho = alturaDaLinha(titulos, negrito);

        // Draws one row at m_y and moves m_y below it. It does not look at the space left: the
        // caller compares the height with restante first.
        const auto desenharLinha = [&](const QStringList &celulas, const QFont &f, double altura,
                                       bool cabecalho) {
            double x = m_area.left();
            m_pintor.setFont(f);
            for (int c = 0; c < n; ++c) {
                const QRectF celula(x, m_y, larguras[std::size_t(c)], altura);
                // The fill goes first, or it would cover the border and the text.
                if (cabecalho)
                    m_pintor.fillRect(celula, QColor(0xe8, 0xe8, 0xe8));
                m_pintor.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
                m_pintor.drawRect(celula);
                m_pintor.setPen(Qt::black);
                const Qt::Alignment lado =
                    cabecalho ? Qt::AlignHCenter
                              : (colunas[std::size_t(c)].direita ? Qt::AlignRight : Qt::AlignLeft);
                // A row shorter than the columns still gets its empty cells, so the grid has no
                // gaps.
                escrever(celula.adjusted(kRespiro, kRespiro, -kRespiro, -kRespiro),
                         lado | Qt::AlignVCenter, c < celulas.size() ? celulas[c] : QString());
                x += larguras[std::size_t(c)];
            }
            m_y += altura;
        };

        // Header and first row stay together, so that a header is not left alone at the foot of a
        // page. With no rows, an empty one stands in, which is just its padding of 6 points.
        if (restante() <
                alturaCabecalho +
                    alturaDaLinha(linhas.empty() ? QStringList() : linhas.front(), fonte) &&
            !pagina(true))
            return false;
        desenharLinha(titulos, negrito, alturaCabecalho, true);
        for (int i = 0; i < int(linhas.size()); ++i) {
            // `negritos` holds row indexes counted from 0, without the header. Bold is decided
            // before measuring, since bold text is wider and may wrap into more lines.
            const bool emNegrito = std::find(negritos.begin(), negritos.end(), i) != negritos.end();
            const QFont &f = emNegrito ? negrito : fonte;
            const double altura = alturaDaLinha(linhas[std::size_t(i)], f);
            // A row is never split: it goes whole to the next page, under a repeated header, so
            // the columns can be read there too.
            if (altura > restante()) {
                if (!pagina(true))
                    return false;
                desenharLinha(titulos, negrito, alturaCabecalho, true);
            }
            desenharLinha(linhas[std::size_t(i)], f, altura, false);
        }
        m_y += 8;
        return true;
    }

private:
    // Text wraps at word boundaries, and a word longer than the line (a
    // name typed without blanks) is broken: nothing runs past its box.
    static QTextOption Quebra(Qt::Alignment lado)
    {
        QTextOption opcao(lado);
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return opcao;
    }

    // Wraps with the same Quebra rule that medir uses, so the text takes the lines that were
    // counted for it.
    void escrever(const QRectF &caixa, Qt::Alignment lado, const QString &texto)
    {
        m_pintor.drawText(caixa, texto, Quebra(lado));
    }

    // The size the text takes when wrapped to `largura`: its widest line and the sum of its line
    // heights. The fonts are resolved against the output device, not the screen, so the measures
    // agree with what the painter draws.
    QRectF medir(const QFont &fonte, const QString &texto, double largura) const
    {
        // Padding can leave a narrow cell with no width or a negative one; the layout needs a
        // positive one.
        largura = std::max(largura, 1.0);
        QString linhas = texto;
        // QTextLayout breaks a line at the line separator, not at '\n', so without this a title of
        // two lines would be measured as one.
        linhas.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(linhas, fonte, &m_dispositivo);
        layout.setTextOption(Quebra(Qt::AlignLeft));
        layout.beginLayout();
        double altura = 0, maior = 0;
        // Each line needs its width before its height is read, as the width decides how much text
        // it takes. createLine gives an invalid line once the text is used up.
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(largura);
            linha.setPosition(QPointF(0, altura));
            altura += linha.height();
            maior = std::max(maior, linha.naturalTextWidth());
        }
        layout.endLayout();
        // At least one line of the font, so that empty text still has a height.
        return QRectF(0, 0, maior, std::max(altura, QFontMetricsF(fonte, &m_dispositivo).height()));
    }

    // The width each column would like at this font size. Cells are measured in bold, the wider
    // face, since any row may be bold and the width must hold for it as well. For an elastic
    // column just the title counts, and tabela then replaces the result.
    std::vector<double> largurasNaturais(const std::vector<ColunaTabela> &colunas,
                                         const std::vector<QStringList> &linhas, int tamanho) const
    {
        const QFontMetricsF negrito(Fonte(tamanho, true), &m_dispositivo);
        std::vector<double> larguras;
        for (int c = 0; c < int(colunas.size()); ++c) {
            double l = 0;
            // A title's lines are measured one by one: the longest sets the width, not the whole
            // title.
            for (const QString &parte : colunas[std::size_t(c)].titulo.split(u'\n'))
                l = std::max(l, negrito.horizontalAdvance(parte));
            if (!colunas[std::size_t(c)].elastica)
                for (const QStringList &linha : linhas)
                    if (c < linha.size())
                        l = std::max(l, negrito.horizontalAdvance(linha[c]));
            // A long text (a variant's name) wraps rather than widening its
            // column past the page.
            l = std::min(l, largura() * kFracaoMaximaColuna);
            // Rounded up, with the padding and 2 points to spare, so that a text does not wrap for
            // a fraction of a point: 41.3 gives 42 + 6 + 2 = 50. On a page of 540 the cap is 162,
            // and such a column comes to 170.
            larguras.push_back(std::ceil(l) + 2 * kRespiro + 2);
        }
        return larguras;
    }

    // A new page with the header: the section's title ("continuação" when it
    // goes on), the building and the date, and the page's number below.
    bool pagina(bool continuacao)
    {
        // The scale is taken off for the break and set again after it. When the device refuses the
        // page, the painter stays unscaled until DesenharPaginasAnalise restores it, and the false
        // travels up through every section.
        m_pintor.resetTransform();
        if (!m_dispositivo.newPage())
            return false;
        // Counted after the break, so a refused page takes no number.
        ++m_numero;
        m_pintor.setTransform(m_escala);
        m_y = m_area.top();
        m_pintor.setPen(Qt::black);

        const QFont titulo = Fonte(kTitulo, true);
        m_pintor.setFont(titulo);
        const QString texto =
            continuacao ? QStringLiteral("%1 (continuação)").arg(m_titulo) : m_titulo;
        const double alturaTitulo = QFontMetricsF(titulo, &m_dispositivo).height();
        m_pintor.drawText(QRectF(m_area.left(), m_y, largura(), alturaTitulo),
                          Qt::AlignLeft | Qt::AlignVCenter, texto);
        m_y += alturaTitulo + 2;

        // Fields left empty are skipped, label and all.
        QStringList obra;
        if (!m_cabecalho.nomeEdificacao.isEmpty())
            obra << QStringLiteral("Edificação: %1").arg(m_cabecalho.nomeEdificacao);
        if (!m_cabecalho.enderecoEdificacao.isEmpty())
            obra << QStringLiteral("Endereço: %1").arg(m_cabecalho.enderecoEdificacao);
        if (!m_cabecalho.analista.isEmpty())
            obra << QStringLiteral("Analista: %1").arg(m_cabecalho.analista);
        const QFont corpo = Fonte(kCorpo);
        m_pintor.setFont(corpo);
        const QString data = QStringLiteral("Data: %1").arg(m_cabecalho.data);
        const QFontMetricsF medida(corpo, &m_dispositivo);
        // The date keeps its own width at the right and the building's data wrap in the rest: with
        // 80 points for the date on a page of 540, they get 452, and cannot run into it.
        const double larguraData = medida.horizontalAdvance(data) + 4;
        const QRectF caixaObra =
            medir(corpo, obra.join(QStringLiteral("   ")), largura() - larguraData - 8);
        // At least one line, so the date has room even when the building has no data.
        const double alturaObra = std::max(caixaObra.height(), medida.height());
        escrever(QRectF(m_area.left(), m_y, largura() - larguraData - 8, alturaObra),
                 Qt::AlignLeft | Qt::AlignTop, obra.join(QStringLiteral("   ")));
        m_pintor.drawText(QRectF(m_area.right() - larguraData, m_y, larguraData, alturaObra),
                          Qt::AlignRight | Qt::AlignTop, data);
        m_y += alturaObra + 4;
        m_pintor.setPen(QPen(Qt::black, 0.75));
        m_pintor.drawLine(QPointF(m_area.left(), m_y), QPointF(m_area.right(), m_y));
        m_y += 10;

        // The first page is the one-page report.
        const QFont pequena = Fonte(kCorpo - 1);
        m_pintor.setFont(pequena);
        // Must be set before the section places anything, as restante subtracts it. A line of 10
        // points reserves 16: the body stops 16 above the bottom, and 6 of them stay blank over
        // the page number.
        m_rodape = QFontMetricsF(pequena, &m_dispositivo).height() + 6;
        m_pintor.setPen(QColor(0x50, 0x50, 0x50));
        m_pintor.drawText(
            QRectF(m_area.left(), m_area.bottom() - m_rodape + 6, largura(), m_rodape - 6),
            Qt::AlignRight | Qt::AlignBottom,
            QStringLiteral("Relatório de análise – página %1").arg(m_numero + 1));
        // Later drawing should not inherit the footer's grey.
        m_pintor.setPen(Qt::black);
        return true;
    }

    QPainter &m_pintor;
    QPagedPaintDevice &m_dispositivo;
    const CabecalhoRelatorio &m_cabecalho;
    // The usable rectangle in points, measured from the corner of the printable area, the same on
    // every page.
    QRectF m_area;
    QTransform m_escala;
    QString m_titulo;
    // Top of the next thing to draw; each drawing method moves it down by the height it used plus
    // a gap, and pagina takes it back to the top.
    double m_y = 0;
    double m_rodape = 0;
    // Pages started by this object; the footer shows one more.
    int m_numero = 0;
};

// The consumption split into its parts, as a text, a chart and a table drawn from the same
// `partes`. False as soon as a page is refused.
bool Composicao(Paginas &p, const CalculoEntradas &c, QChar separador)
{
    const ParcelasConsumo partes = DecomporConsumo(kCoeficientesModelo, c.entradas, c.fatorHoras);
    // The percentages are of the sum of the parts, so the column adds up to 100. Negative parts
    // have negative shares, and the positive ones can then pass 100: parts of 120 and -20 give
    // 120% and -20%.
    double total = 0;
    for (const double parte : partes)
        total += parte;
    const auto numero = [separador](double v) { return TextoNumero(v, 2, separador); };
    if (!p.secao(QStringLiteral("Composição do consumo")))
        return false;
    p.paragrafo(QStringLiteral("Consumo anual: %1 kWh/m² (verão %2, inverno %3). Cada parcela é "
                               "a parte do consumo anual devida a um aspecto do projeto; as "
                               "negativas o reduzem.")
                    .arg(numero(c.resultado.E), numero(c.resultado.S), numero(c.resultado.W)));
    // Held by a unique_ptr, so the chart is freed on the early return too. It is filled before it
    // is drawn.
    std::unique_ptr<QChart> grafico(NovoGraficoComposicao(separador));
    MostrarComposicao(*grafico, partes);
    if (!p.grafico(*grafico, 300))
        return false;
    std::vector<QStringList> linhas;
    for (int i = 0; i < kParcelas; ++i)
        linhas.push_back({NomeDaParcela(Parcela(i)), numero(partes[std::size_t(i)]),
                          numero(100 * partes[std::size_t(i)] / total)});
    linhas.push_back({QStringLiteral("Total"), numero(total), numero(100)});
    // The parts fill rows 0 to kParcelas - 1, so the index kParcelas is the total's row, the bold
    // one.
    return p.tabela({{QStringLiteral("Parcela")},
                     {QStringLiteral("kWh/m²"), true},
                     {QStringLiteral("% do total"), true}},
                    linhas, {kParcelas});
}

// How far the consumption moves when each input alone goes to the ends of its range. The ranges
// are the stored ones, from FaixasGuardadas, and the chart and the table read the same bars, in
// the same order.
bool Sensibilidade(Paginas &p, const CalculoEntradas &c, QChar separador)
{
    const ProjetoAnalise projeto{c.entradas, c.posHoras};
    const double e = Consumo(kCoeficientesModelo, projeto);
    const std::vector<BarraSensibilidade> barras =
        SensibilidadeNasFaixas(kCoeficientesModelo, projeto, FaixasGuardadas());
    const auto numero = [separador](double v) { return TextoNumero(v, 2, separador); };
    if (!p.secao(QStringLiteral("Sensibilidade nas faixas de projeto")))
        return false;
    p.paragrafo(QStringLiteral("O consumo anual com cada dado levado às pontas da sua faixa de "
                               "projeto, os demais como estão (faixas da janela \"Análise do "
                               "consumo\"). Consumo atual: %1 kWh/m².")
                    .arg(numero(e)));
    auto *tornado = new GraficoTornado(separador);
    std::unique_ptr<QChart> grafico(tornado->grafico());
    tornado->mostrar(e, barras);
    if (!p.grafico(*grafico, 330))
        return false;
    std::vector<QStringList> linhas;
    for (const BarraSensibilidade &b : barras)
        linhas.push_back({QString::fromUtf16(Descricao(b.dado).nome),
                          TextoDaPonta(b.dado, b.valorBaixo, separador), numero(b.consumoBaixo),
                          TextoDaPonta(b.dado, b.valorAlto, separador), numero(b.consumoAlto),
                          numero(b.amplitude())});
    return p.tabela({{QStringLiteral("Dado"), false, true},
                     {QStringLiteral("Início")},
                     {QStringLiteral("Consumo no\ninício (kWh/m²)"), true},
                     {QStringLiteral("Fim")},
                     {QStringLiteral("Consumo no\nfim (kWh/m²)"), true},
                     {QStringLiteral("Variação\n(kWh/m²)"), true}},
                    linhas);
}

// Compares each variant with the first, the reference. The list must not be empty, as its front is
// read without a test; DesenharPaginasAnalise checks that before the call.
bool Variantes(Paginas &p, const std::vector<ProjetoCsv> &variantes, QChar separador)
{
    std::vector<std::optional<CalculoVariante>> calculos;
    QStringList nomes;
    for (const ProjetoCsv &v : variantes) {
        QString falha;
        // The failure's text is not printed. A variant that cannot be calculated keeps its place
        // in `calculos`, so that the indexes still match the names and the rows, and shows a dash
        // as its consumption.
        calculos.push_back(CalcularVariante(v.textos, separador, falha));
        nomes << v.nome;
    }
    if (!p.secao(QStringLiteral("Variantes")))
        return false;
    p.paragrafo(QStringLiteral("Referência: \"%1\". As diferenças são o consumo anual de cada "
                               "variante menos o da referência.")
                    .arg(variantes.front().nome));
    auto *barras = new GraficoVariantes(separador);
    std::unique_ptr<QChart> grafico(barras->grafico());
    barras->mostrar(nomes, calculos);
    if (!p.grafico(*grafico, 300))
        return false;

    const auto &r0 = calculos.front();
    std::vector<QStringList> linhas;
    for (int i = 0; i < int(variantes.size()); ++i) {
        const ProjetoCsv &v = variantes[std::size_t(i)];
        const std::optional<CalculoVariante> &calculo = calculos[std::size_t(i)];
        // The dashes stand unless both this variant and the reference were calculated; a reference
        // without a result leaves them in every other row.
        QString diferenca = QStringLiteral("—"), percentual = QStringLiteral("—");
        if (i == 0) {
            diferenca = QStringLiteral("referência");
            percentual.clear();
        } else if (calculo && r0) {
            // With a reference of 80 and a variant of 76 the difference is -4 and the percentage
            // -5. A reference of zero keeps the dash in the percentage alone, avoiding the
            // division.
            const double d = calculo->resultado.E - r0->resultado.E;
            diferenca = TextoDiferenca(d, separador);
            if (r0->resultado.E != 0)
                percentual = TextoDiferenca(100 * d / r0->resultado.E, separador);
        }
        QStringList difere;
        if (i > 0)
            for (int d = 0; d < kDadosAnalise; ++d) {
                const auto dado = DadoAnalise(d);
                // The data are compared by their keys, but listed with the variant's own text. The
                // line breaks of a title become blanks, so that the list wraps as running text.
                if (ChaveDoDado(v.textos, dado, separador) !=
                    ChaveDoDado(variantes.front().textos, dado, separador))
                    difere << QStringLiteral("%1: %2").arg(
                        QString::fromUtf16(EntradaDoDado(dado).titulo).replace(u'\n', u' '),
                        TextoDoDado(v.textos, dado));
            }
        // Rows are numbered by their place in the list, so the first after "Ref." is 2. The last
        // cell is blank for the reference, and reads "nenhum" for a variant with the same data.
        linhas.push_back(
            {i == 0 ? QStringLiteral("Ref.") : QString::number(i + 1), v.nome,
             calculo ? TextoDuasCasas(calculo->resultado.E, separador) : QStringLiteral("—"),
             diferenca, percentual,
             i == 0             ? QString()
             : difere.isEmpty() ? QStringLiteral("nenhum")
                                : difere.join(QStringLiteral("; "))});
    }
    return p.tabela({{QStringLiteral("Nº")},
                     {QStringLiteral("Nome")},
                     {QStringLiteral("Consumo anual\n(kWh/m²)"), true},
                     {QStringLiteral("Diferença\n(kWh/m²)"), true},
                     {QStringLiteral("Diferença\n(%)"), true},
                     {QStringLiteral("Dados que diferem da referência"), false, true}},
                    linhas);
}

// Prints a snapshot of the study window: its summary, its chart and its first rows, already
// limited by the caller to kLinhasEstudo. Nothing is calculated again here.
bool Estudo(Paginas &p, const TfrmEstudo::ResultadosNaTela &r, QChar separador)
{
    if (!p.secao(QStringLiteral("Estudo de medidas")))
        return false;
    p.paragrafo(r.resumo);
    auto *estudo = new GraficoEstudo(separador);
    std::unique_ptr<QChart> grafico(estudo->grafico());
    estudo->mostrar(r.resultado, r.consumoAtual, r.meta);
    if (!p.grafico(*grafico, 290))
        return false;
    // The seasons, last, stay in the window: the page is narrower.
    const int colunas = std::max(0, int(r.titulos.size()) - 2);
    std::vector<ColunaTabela> cabecalho;
    // Aligned to the right are the first column and the last six of those kept: of 12 titles 10
    // are kept, and columns 0 and 4 to 9 go to the right.
    for (int c = 0; c < colunas; ++c)
        cabecalho.push_back({r.titulos[c], c == 0 || c >= colunas - 6});
    std::vector<QStringList> linhas;
    // Rows are cut to the same columns as the titles, so that cells and headers stay matched.
    for (const QStringList &linha : r.linhas)
        linhas.push_back(linha.mid(0, colunas));
    return p.tabela(cabecalho, linhas);
}

} // namespace

// Adds the analysis pages after the page the painter is on: composition, sensitivity, then
// variants and study where there are any. All data are gathered before the first page break, so
// bad input returns false with `erro` filled and no page added. A page refused by the device also
// returns false, but leaves `erro` as it was, which is how the caller tells them apart. `erro`,
// `avisos` and both windows may be null.
bool DesenharPaginasAnalise(QPainter &pintor, QPagedPaintDevice &dispositivo, FonteAnalise &fonte,
                            const CabecalhoRelatorio &cabecalho, QWidget *janelaEstudo,
                            QWidget *janelaVariantes, QString *erro, QStringList *avisos)
{
    const auto falhar = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    const QChar separador = fonte.separadorAnalise();
    std::optional<CalculoEntradas> calculo;
    // Bad input comes back in two ways, as a FalhaValidacao in the result or as an ErroConversao
    // thrown on the way, and both end as text in `erro`.
    try {
        const ResultadoCalculo r = CalcularEntradas(fonte.textosAnalise(), separador);
        if (const auto *falha = std::get_if<FalhaValidacao>(&r))
            return falhar(MensagemDaFalha(*falha));
        calculo = std::get<CalculoEntradas>(r);
    } catch (const ErroConversao &e) {
        return falhar(e.mensagem());
    }

    // The list the window shows, changes not yet written included; without
    // the window, the store read as the window reads it, nothing of it untold.
    std::vector<ProjetoCsv> variantes;
    // The cast gives null for a null pointer as well as for another kind of window, and both cases
    // fall back to the store.
    if (const auto *janela = qobject_cast<const TfrmVariantes *>(janelaVariantes)) {
        variantes = janela->variantesNaTela(separador);
    } else {
        ArmazemVariantes loja(fonte.arquivoVariantesAnalise(), separador,
                              [] { return QDateTime::currentDateTime(); });
        QStringList lidos;
        loja.ler(lidos);
        if (avisos)
            *avisos += lidos;
        variantes = loja.variantes();
    }

    // Stays empty without a study window, and the section is then left out: unlike the variants,
    // the study has no store to be read from here.
    std::optional<TfrmEstudo::ResultadosNaTela> estudo;
    if (const auto *janela = qobject_cast<const TfrmEstudo *>(janelaEstudo))
        estudo = janela->resultadosNaTela(kLinhasEstudo);

    // Paired with the restore below, which is reached whether the pages succeed or not, so the
    // caller gets back its own transform, font and pen.
    pintor.save();
    Paginas paginas(pintor, dispositivo, cabecalho);
    // Each section runs only if the one before it succeeded, so nothing more is drawn once a page
    // has been refused.
    bool ok =
        Composicao(paginas, *calculo, separador) && Sensibilidade(paginas, *calculo, separador);
    if (ok && !variantes.empty())
        ok = Variantes(paginas, variantes, separador);
    if (ok && estudo)
        ok = Estudo(paginas, *estudo, separador);
    pintor.restore();
    // A page the device refused is the caller's to report, as any of its failures.
    return ok;
}

} // namespace termiva
