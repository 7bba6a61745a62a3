// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/graficos.h"

#include "data/gravacao_segura.h"
#include "forms/comando.h"
#include "model/analise.h"

#include <QAbstractBarSeries>
#include <QAbstractItemView>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLegend>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QSvgGenerator>
#include <QValueAxis>
#include <cmath>

namespace termiva {

QLocale LocaleDoSeparador(QChar separador)
{
    QLocale local = QLocale::system();
    if (local.decimalPoint() != QString(separador))
        local = separador == u',' ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c();
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local;
}

QLocale LocaleDosGraficos(QChar separador)
{
    QLocale local = LocaleDoSeparador(separador);
    local.setNumberOptions(QLocale::DefaultNumberOptions);
    return local;
}

void AplicarEscala(QValueAxis &eixo, const Escala &escala)
{
    eixo.setRange(escala.inicio, escala.fim);
    eixo.setTickCount(int(std::lround((escala.fim - escala.inicio) / escala.passo)) + 1);
    eixo.setLabelFormat(QStringLiteral("%.%1f").arg(escala.casas));
}

QChart *NovoGrafico(QChar separador)
{
    auto *grafico = new QChart;
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(LocaleDosGraficos(separador));
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setMargins(QMargins(4, 4, 4, 4));
    grafico->legend()->setAlignment(Qt::AlignBottom);
    return grafico;
}

namespace {
void MenuDoGrafico(QChartView &grafico, const QPoint &posicao, QWidget &janela,
                   Plataforma &plataforma)
{
    QMenu menu(&janela);
    QAction *copiar = menu.addAction(QStringLiteral("&Copiar imagem"));
    QAction *salvar = menu.addAction(QStringLiteral("&Salvar imagem como..."));
    QAction *ampliada = menu.addAction(QStringLiteral("Salvar imagem &ampliada (2x)..."));
    QAction *escolhida = menu.exec(grafico.mapToGlobal(posicao));
    if (escolhida == copiar)
        QApplication::clipboard()->setPixmap(grafico.grab());
    else if (escolhida == salvar)
        SalvarGrafico(grafico, 1, janela, plataforma);
    else if (escolhida == ampliada)
        SalvarGrafico(grafico, 2, janela, plataforma);
}
// A chart is a stop of the Tab key, and shows it has the keyboard: the
// style's focus ring (the program's, two pixels in the highlight colour) over
// the edge of the drawing.
class VistaGrafico : public QChartView {
public:
    using QChartView::QChartView;

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        QChartView::paintEvent(evento);
        if (!hasFocus())
            return;
        QPainter pintor(viewport());
        QStyleOptionFocusRect opcao;
        opcao.initFrom(this);
        opcao.rect = viewport()->rect();
        opcao.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        opcao.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opcao, &pintor, this);
    }
    void focusInEvent(QFocusEvent *evento) override
    {
        QChartView::focusInEvent(evento);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent *evento) override
    {
        QChartView::focusOutEvent(evento);
        viewport()->update();
    }
};
} // namespace

QChartView *NovaVista(const QString &nome, QChart *grafico, QWidget &janela, Plataforma &plataforma)
{
    // Built with its chart: a view made empty makes a chart of its own, which
    // setChart would leave behind.
    auto *vista = new VistaGrafico(grafico, &janela);
    vista->setObjectName(nome);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setContextMenuPolicy(Qt::CustomContextMenu);
    vista->setMinimumSize(240, 180);
    // One stop of the Tab key: the view, never its drawing area as a second one.
    // (The drawing area hands its policy on to the view, its focus proxy: it goes first.)
    vista->viewport()->setFocusPolicy(Qt::NoFocus);
    vista->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(vista, &QWidget::customContextMenuRequested, &janela,
                     [vista, &janela, &plataforma](const QPoint &posicao) {
                         ExecutarComando(plataforma.mensagens, &janela, [&] {
                             MenuDoGrafico(*vista, posicao, janela, plataforma);
                         });
                     });
    return vista;
}

void EixosDasParcelas(QChart &grafico, QAbstractBarSeries &serie)
{
    auto *categorias = new QBarCategoryAxis;
    for (int i = kParcelas - 1; i >= 0; --i)
        categorias->append(NomeDaParcela(Parcela(i)));
    grafico.addAxis(categorias, Qt::AlignLeft);
    serie.attachAxis(categorias);
    auto *valores = new QValueAxis;
    valores->setTitleText(QStringLiteral("Consumo (kWh/m²)"));
    grafico.addAxis(valores, Qt::AlignBottom);
    serie.attachAxis(valores);
}

QBarSet *NovoConjunto(const QString &nome, QColor cor, int tamanho)
{
    auto *conjunto = new QBarSet(nome);
    conjunto->setColor(cor);
    conjunto->setBorderColor(cor.darker(130));
    for (int i = 0; i < tamanho; ++i)
        conjunto->append(0);
    return conjunto;
}

namespace {
// Qt's delegate turns Tab in an editor into "edit the next cell", which walks
// the cells for ever; here it ends the edit and moves the focus on.
class DelegadoSaiComTab : public QStyledItemDelegate {
public:
    DelegadoSaiComTab(QAbstractItemView &tabela, const EditorDaCelula &editor)
        : QStyledItemDelegate(&tabela), m_tabela(tabela), m_editor(editor)
    {}

    // An editor opened in a cell is a box of its own to a screen reader,
    // which would hear it unnamed.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (editor && editor->accessibleName().isEmpty())
            editor->setAccessibleName(!m_editor.nome.isEmpty()
                                          ? m_editor.nome
                                          : indice.model()
                                                ->headerData(indice.column(), Qt::Horizontal)
                                                .toString()
                                                .replace(u'\n', u' '));
        return editor;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Selected once the editor has the focus: a reader takes the caret the
        // box reports as it opens for the focus, silently, and hears the
        // selection made after.
        if (auto *caixa = qobject_cast<QLineEdit *>(objeto);
            caixa && m_editor.selecionarTudo && evento->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(caixa, &QLineEdit::selectAll, Qt::QueuedConnection);
        // Typing into a cell replaces what it held, as in a sheet: the key that
        // opens the editor comes right after the focus, before any queued call.
        if (auto *caixa = qobject_cast<QLineEdit *>(objeto);
            caixa && m_editor.seguirNasCelulas && evento->type() == QEvent::FocusIn)
            caixa->selectAll();
        auto *editor = qobject_cast<QWidget *>(objeto);
        if (editor && evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
            const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
            const bool semModificador =
                !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (m_editor.seguirNasCelulas && (tab || enter) && semModificador) {
                const bool voltar = tecla->key() == Qt::Key_Backtab ||
                                    (tab && (tecla->modifiers() & Qt::ShiftModifier));
                const QModelIndex seguinte = CelulaEditavel(m_tabela.currentIndex(), voltar);
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, NoHint);
                if (seguinte.isValid()) {
                    m_tabela.setCurrentIndex(seguinte);
                } else if (tab) {
                    QKeyEvent repetida(QEvent::KeyPress, tecla->key(), tecla->modifiers());
                    QCoreApplication::sendEvent(&m_tabela, &repetida);
                }
                return true;
            }
            if (tab && semModificador) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, NoHint);
                // The table has the focus back; the same key takes it on.
                QKeyEvent repetida(QEvent::KeyPress, tecla->key(), tecla->modifiers());
                QCoreApplication::sendEvent(&m_tabela, &repetida);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    // The editable cell after (before) `atual`, row by row; invalid past the ends.
    QModelIndex CelulaEditavel(const QModelIndex &atual, bool voltar) const
    {
        const QAbstractItemModel *modelo = m_tabela.model();
        const int colunas = modelo->columnCount();
        const int total = modelo->rowCount() * colunas;
        for (int k = atual.row() * colunas + atual.column() + (voltar ? -1 : 1);
             k >= 0 && k < total; k += voltar ? -1 : 1) {
            const QModelIndex indice = modelo->index(k / colunas, k % colunas);
            if (modelo->flags(indice) & Qt::ItemIsEditable)
                return indice;
        }
        return {};
    }

    QAbstractItemView &m_tabela;
    EditorDaCelula m_editor;
};
} // namespace

void TabSaiDaTabela(QAbstractItemView &tabela, const EditorDaCelula &editor)
{
    tabela.setTabKeyNavigation(false);
    tabela.setItemDelegate(new DelegadoSaiComTab(tabela, editor));
}

QPushButton *BotaoFechar(QWidget &janela)
{
    auto *botao = new QPushButton(QStringLiteral("&Fechar"), &janela);
    botao->setObjectName(QStringLiteral("btnFechar"));
    QObject::connect(botao, &QPushButton::clicked, &janela, &QWidget::close);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), &janela);
    QObject::connect(esc, &QShortcut::activated, &janela, &QWidget::close);
    return botao;
}

void SalvarGrafico(QChartView &grafico, double escala, QWidget &janela, Plataforma &plataforma)
{
    const QString filtroPng = QStringLiteral("Imagem PNG (*.png)");
    const QString filtroSvg = QStringLiteral("Desenho SVG (*.svg)");
    // No default extension: the dialog would add the first filter's to a bare
    // name whatever kind was picked. The kind picked decides it below.
    const std::optional<ArquivoEscolhido> escolhido = plataforma.arquivos.salvarComFiltro(
        &janela, {QStringLiteral("Salvar imagem"), filtroPng + QStringLiteral(";;") + filtroSvg,
                  QString(), grafico.objectName().mid(3).toLower()});
    if (!escolhido || escolhido->caminho.isEmpty())
        return;
    // A name that already ends in one of the two kinds keeps it; any other gets
    // the extension of the kind picked, as every save adds its extension.
    const QString &nome = escolhido->caminho;
    const bool svg = nome.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
                     (!nome.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
                      escolhido->filtro == filtroSvg);
    const QString caminho =
        ComExtensao(nome, svg ? QStringLiteral(".svg") : QStringLiteral(".png"));
    if (!ConfirmarSubstituicao(plataforma.mensagens, &janela, caminho))
        return;

    const QSize tamanho = grafico.size() * escala;
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    bool desenhou = false;
    if (svg) {
        QSvgGenerator gerador;
        gerador.setOutputDevice(&bytes);
        gerador.setSize(tamanho);
        gerador.setViewBox(QRect(QPoint(0, 0), tamanho));
        gerador.setTitle(grafico.chart()->title());
        QPainter pintor;
        desenhou = pintor.begin(&gerador);
        if (desenhou) {
            grafico.render(&pintor, QRectF(QPointF(0, 0), tamanho));
            desenhou = pintor.end();
        }
    } else {
        QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::white);
        {
            QPainter pintor(&imagem);
            pintor.setRenderHint(QPainter::Antialiasing);
            grafico.render(&pintor, QRectF(QPointF(0, 0), tamanho));
        }
        desenhou = imagem.save(&bytes, "PNG");
    }
    // The old file stays until the new one is whole.
    QString aviso;
    const ResultadoGravacaoSegura gravado =
        desenhou ? GravarArquivoSeguro(caminho, bytes.data(), &aviso) : ResultadoGravacaoSegura{};
    if (!gravado)
        plataforma.mensagens.informar(
            &janela,
            ComMotivo(QStringLiteral("Não foi possível gravar a imagem em \"%1\".").arg(caminho),
                      gravado.motivo));
    InformarAvisosGravacao(&janela, plataforma.mensagens, caminho, gravado, aviso);
}

} // namespace termiva
