// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/uAnalise.h"

#include "data/configuracao.h"
#include "forms/analise/aba_ese.h"
#include "forms/analise/desenho_graficos.h"
#include "forms/analise/graficos.h"
#include "forms/analise/tabela_grafico.h"
#include "forms/comando.h"
#include "model/numeros.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxLayout>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <chrono>
#include <cmath>
#include <initializer_list>

namespace termiva {

namespace {

// Builds the consumption analysis window and keeps its figures in step with the inputs read from
// m_fonte. Everything goes through atualizar: it reads the input texts, calculates, and either
// stores m_projeto and redraws each tab or hands the message to mostrarFalha, which empties
// m_projeto. The design ranges in m_faixas are shared by the tornado, the curve and the target, so
// an edited range is saved and those three are redrawn. The separator in m_separador must be
// current before any number is read or written. The tornado must be refreshed before the curve,
// because it refills the list the curve picks from.
const QColor kCorAumenta(0xc0, 0x50, 0x4d);
const QColor kCorReduz(0x4f, 0x81, 0xbd);
const QString kUnidadeConsumo = QStringLiteral("kWh/m²");

// One entry per input, "1;5;20": ticked, start, end, with a point whatever the
// window's separator, so a change of separator keeps them.
QString ChaveFaixa(DadoAnalise dado) { return QStringLiteral("analise/faixas/%1").arg(int(dado)); }

// Writes one entry for each input, also for those that did not change. The key holds the input's
// number in DadoAnalise, so renumbering that enumeration would hand saved ranges to other inputs.
void GuardarFaixas(const FaixasProjeto &faixas)
{
    QSettings configuracao = ConfiguracaoUsuario();
    for (int i = 0; i < kDadosAnalise; ++i) {
        const FaixaProjeto &f = faixas[std::size_t(i)];
        // The ends are stored with four decimals: an end of 0.12345 does not come back with its
        // fifth decimal.
        configuracao.setValue(ChaveFaixa(DadoAnalise(i)),
                              QStringLiteral("%1;%2;%3")
                                  .arg(f.incluida ? QStringLiteral("1") : QStringLiteral("0"))
                                  .arg(TextoNumero(f.minimo, 4, u'.'))
                                  .arg(TextoNumero(f.maximo, 4, u'.')));
    }
}

} // namespace

// Starts from the program's ranges and replaces one only when its saved entry can be read whole.
// The point passed to LerFaixa must match the one GuardarFaixas writes, whatever separator the
// window uses.
FaixasProjeto FaixasGuardadas()
{
    FaixasProjeto faixas = FaixasPadrao();
    const QSettings configuracao = ConfiguracaoUsuario();
    for (int i = 0; i < kDadosAnalise; ++i) {
        const QStringList partes =
            configuracao.value(ChaveFaixa(DadoAnalise(i))).toString().split(u';');
        // A key never saved gives an empty string, which splits into one part, not three, so that
        // input keeps its default range.
        if (partes.size() != 3)
            continue;
        const auto lida = LerFaixa(DadoAnalise(i), partes[1], partes[2], u'.');
        // When the text is not an accepted range, the saved tick is ignored along with it: the
        // default range and the default choice stay together.
        if (const auto *faixa = std::get_if<FaixaProjeto>(&lida)) {
            faixas[std::size_t(i)] = *faixa;
            faixas[std::size_t(i)].incluida = partes[0] == u"1";
        }
    }
    return faixas;
}

// The separator is read before any tab is built, since the charts and the range cells are written
// with it. The tabs are added in the order they appear. No result is calculated here; that waits
// for the window to be shown.
TfrmAnalise::TfrmAnalise(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai)
    : QWidget(pai, Qt::Window), m_fonte(fonte), m_plataforma(plataforma)
{
    setObjectName(QStringLiteral("TfrmAnalise"));
    setWindowTitle(QStringLiteral("Análise do consumo"));
    // This window left open does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_separador = m_fonte.separadorAnalise();

    auto *layout = new QVBoxLayout(this);
    m_lblConsumoAtual = new QLabel(this);
    m_lblConsumoAtual->setObjectName(QStringLiteral("lblConsumoAtual"));
    m_lblConsumoAtual->setWordWrap(true);
    // Messages about the inputs are shown in this label too, and plain text keeps characters such
    // as < from being taken as markup.
    m_lblConsumoAtual->setTextFormat(Qt::PlainText);
    QFont destaque = m_lblConsumoAtual->font();
    destaque.setBold(true);
    m_lblConsumoAtual->setFont(destaque);
    layout->addWidget(m_lblConsumoAtual);

    m_pgcAnalise = new QTabWidget(this);
    m_pgcAnalise->setObjectName(QStringLiteral("pgcAnalise"));
    m_pgcAnalise->tabBar()->setAccessibleName(QStringLiteral("Partes da análise"));
    layout->addWidget(m_pgcAnalise, 1);
    montarComposicao();
    montarSensibilidade();
    // Created without a parent; addTab gives it to the tab widget, which then owns it, as it does
    // the pages built by the other methods.
    m_abaEse = new AbaEse(m_fonte, m_plataforma);
    m_pgcAnalise->addTab(m_abaEse, QStringLiteral("&E se..."));
    montarMeta();

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BotaoFechar(*this));
    layout->addLayout(botoes);

    // As a tab widget's Ctrl+Tab, but from anywhere in the window, and the
    // Ctrl+PgDn/PgUp of other programs too. From inside a page the focus goes
    // to the tabs, so that the new page is told by its tab; Tab then enters it.
    const auto trocarAba = [this](int passo) {
        const int n = m_pgcAnalise->count();
        QWidget *foco = focusWidget();
        // The focus is moved before the page changes: once the page is hidden, Qt would pass the
        // focus on to some other widget by itself.
        const bool naPagina = foco && m_pgcAnalise->currentWidget()->isAncestorOf(foco);
        if (naPagina)
            m_pgcAnalise->tabBar()->setFocus(Qt::TabFocusReason);
        // Adding n keeps the remainder from going negative. With four tabs, one step back from the
        // first gives (0 - 1 + 4) % 4 = 3, the last, and one step on from the last gives (3 + 1 +
        // 4) % 4 = 0.
        m_pgcAnalise->setCurrentIndex((m_pgcAnalise->currentIndex() + passo + n) % n);
    };
    // Qt reports Shift+Tab as Key_Backtab, so going back is registered under that key, with and
    // without the Shift modifier.
    for (const auto &[tecla, passo] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto *atalho = new QShortcut(tecla, this);
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, this, [trocarAba, passo] { trocarAba(passo); });
    }

    // Heard while this window lives; a hidden one catches up when it is shown again.
    m_fonte.aoMudarEntradas(*this, [this] {
        if (isVisible())
            ExecutarComando(m_plataforma.mensagens, this, [this] { atualizar(); });
    });
    setMinimumSize(860, 660);
    resize(1040, 740);
}

TfrmAnalise::~TfrmAnalise() = default;

// Each showing calculates everything again, because changes heard while the window was hidden were
// passed over and left no mark to tell that the figures are old.
void TfrmAnalise::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Back from Esc the tabs come first, never a cell where Tab was left.
    m_pgcAnalise->tabBar()->setFocus(Qt::OtherFocusReason);
    ExecutarComando(m_plataforma.mensagens, this, [this] { atualizar(); });
}

// ---- construction ----

void TfrmAnalise::montarComposicao()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabComposicao"));
    auto *layout = new QHBoxLayout(aba);

    // One row for each part and a last one for the total. Every cell gets its item here, because
    // mostrarComposicao writes into existing items without checking for null.
    m_grdComposicao = new QTableWidget(kParcelas + 1, 3, aba);
    m_grdComposicao->setObjectName(QStringLiteral("grdComposicao"));
    m_grdComposicao->setHorizontalHeaderLabels(
        {QStringLiteral("Parcela"), kUnidadeConsumo, QStringLiteral("% do total")});
    m_grdComposicao->verticalHeader()->hide();
    m_grdComposicao->setAccessibleName(QStringLiteral("Composição do consumo"));
    m_grdComposicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabSaiDaTabela(*m_grdComposicao);
    m_grdComposicao->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdComposicao->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grdComposicao->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grdComposicao->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    for (int linha = 0; linha <= kParcelas; ++linha) {
        auto *nome = new QTableWidgetItem(linha < kParcelas ? NomeDaParcela(Parcela(linha))
                                                            : QStringLiteral("Total"));
        m_grdComposicao->setItem(linha, 0, nome);
        for (int coluna = 1; coluna < 3; ++coluna) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grdComposicao->setItem(linha, coluna, item);
        }
    }
    for (int coluna = 0; coluna < 3; ++coluna) {
        QFont negrito = m_grdComposicao->font();
        negrito.setBold(true);
        m_grdComposicao->item(kParcelas, coluna)->setFont(negrito);
    }
    m_grdComposicao->setMinimumWidth(300);
    m_grdComposicao->setMaximumWidth(340);
    layout->addWidget(m_grdComposicao);

    QChart *grafico = NovoGraficoComposicao(m_separador);
    m_chtComposicao = NovaVista(QStringLiteral("chtComposicao"), grafico, *this, m_plataforma);
    m_chtComposicao->setAccessibleName(QStringLiteral("Gráfico da composição do consumo"));
    layout->addWidget(m_chtComposicao, 1);

    m_pgcAnalise->addTab(aba, QStringLiteral("Com&posição"));
}

void TfrmAnalise::montarSensibilidade()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabSensibilidade"));
    auto *layoutAba = new QVBoxLayout(aba);
    // Charts above, the ranges and the tornado's numbers below; the user moves the split.
    auto *divisao = new QSplitter(Qt::Vertical, aba);
    divisao->setObjectName(QStringLiteral("splSensibilidade"));
    // Neither half can be dragged down to nothing, so the charts and the tables both stay within
    // reach.
    divisao->setChildrenCollapsible(false);
    layoutAba->addWidget(divisao);
    auto *graficos = new QWidget(divisao);
    auto *tabelas = new QWidget(divisao);
    auto *layout = new QHBoxLayout(graficos);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *layoutTabelas = new QHBoxLayout(tabelas);
    layoutTabelas->setContentsMargins(0, 0, 0, 0);

    // The ranges first: what the charts below them swing.
    auto *colunaFaixas = new QVBoxLayout;
    layoutTabelas->addLayout(colunaFaixas, 1);
    auto *rotuloFaixas = new QLabel(QStringLiteral("Fai&xas de projeto:"), tabelas);
    colunaFaixas->addWidget(rotuloFaixas);
    m_grdFaixas = new QTableWidget(kDadosAnalise, 4, tabelas);
    m_grdFaixas->setObjectName(QStringLiteral("grdFaixas"));
    m_grdFaixas->setAccessibleName(QStringLiteral("Faixas de projeto"));
    rotuloFaixas->setBuddy(m_grdFaixas);
    m_grdFaixas->setHorizontalHeaderLabels({QStringLiteral("Incluir"), QStringLiteral("Início"),
                                            QStringLiteral("Fim"),
                                            QStringLiteral("Itens do catálogo nas pontas")});
    m_grdFaixas->verticalHeader()->hide();
    // Typed into like a sheet: a key, F2 or a click opens the cell; arriving
    // at one does not, so that the arrows and Tab go on through the table.
    m_grdFaixas->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    TabSaiDaTabela(*m_grdFaixas, {QString(), false, true});
    m_grdFaixas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grdFaixas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grdFaixas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_grdFaixas->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // The row number is the input's number in DadoAnalise. faixaEditada turns a row back into an
    // input by a plain cast and mostrarFaixas goes the other way, so this table must not be sorted
    // or have rows moved.
    for (int linha = 0; linha < kDadosAnalise; ++linha) {
        const auto dado = DadoAnalise(linha);
        const DescricaoDado &d = Descricao(dado);
        const QString unidade = QString::fromUtf16(d.unidade);
        QString nome = QString::fromUtf16(d.nome);
        if (!unidade.isEmpty())
            nome += QStringLiteral(" (%1)").arg(unidade);
        // The tick sits in the name's own cell. Leaving out the editable flag protects the name,
        // while the two number cells keep a table item's default flags and can be typed in.
        auto *incluir = new QTableWidgetItem(nome);
        incluir->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        m_grdFaixas->setItem(linha, 0, incluir);
        for (int coluna = 1; coluna < 3; ++coluna) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grdFaixas->setItem(linha, coluna, item);
        }
        // Written with the range, by mostrarItensNasPontas.
        auto *pontas = new QTableWidgetItem;
        pontas->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grdFaixas->setItem(linha, 3, pontas);
    }
    colunaFaixas->addWidget(m_grdFaixas, 1);
    // Read aloud when it changes, as the target tab's sentence is.
    m_lblFaixaMensagem = new QLabel(tabelas);
    m_lblFaixaMensagem->setObjectName(QStringLiteral("lblFaixaMensagem"));
    m_lblFaixaMensagem->setWordWrap(true);
    m_lblFaixaMensagem->setTextFormat(Qt::PlainText);
    m_lblFaixaMensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblFaixaMensagem->setStyleSheet(QStringLiteral("color: #C00000;"));
    colunaFaixas->addWidget(m_lblFaixaMensagem);
    auto *linhaBotao = new QHBoxLayout;
    m_btnFaixasPadrao = new QPushButton(QStringLiteral("&Restaurar faixas"), tabelas);
    m_btnFaixasPadrao->setObjectName(QStringLiteral("btnFaixasPadrao"));
    m_btnFaixasPadrao->setToolTip(QStringLiteral("Volta às faixas e às escolhas do programa"));
    linhaBotao->addWidget(m_btnFaixasPadrao);
    linhaBotao->addStretch(1);
    colunaFaixas->addLayout(linhaBotao);
    // The saved ranges must be loaded before they are shown, and both come after the message label
    // and the cells exist, because mostrarFaixas clears the one and writes the others.
    m_faixas = FaixasGuardadas();
    mostrarFaixas();
    // itemChanged tells of a new tick and of a new text alike, so one handler serves the three
    // editable columns. Code that writes to this table has to block its signals or it will land
    // here as if the user had typed.
    connect(m_grdFaixas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        ExecutarComando(m_plataforma.mensagens, this, [this, item] { faixaEditada(item); });
    });
    LigarComando(m_btnFaixasPadrao, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { btnFaixasPadraoClick(); });

    m_tornado = new GraficoTornado(m_separador);
    QChart *grafico = m_tornado->grafico();
    m_chtSensibilidade =
        NovaVista(QStringLiteral("chtSensibilidade"), grafico, *this, m_plataforma);
    m_chtSensibilidade->setAccessibleName(
        QStringLiteral("Gráfico do consumo nas pontas das faixas"));
    connect(m_tornado->serie(), &QAbstractBarSeries::clicked, this, [this](int indice, QBarSet *) {
        // Bars run bottom to top; the list runs top to bottom.
        const int barra = int(m_barras.size()) - 1 - indice;
        // With five bars, a click on bar 4, the top one, gives 0, the first of m_barras. Choosing
        // its input in the list is enough: the list's own signal redraws the curve.
        if (barra >= 0 && barra < int(m_barras.size()))
            m_cmbCurvaDado->setCurrentIndex(
                m_cmbCurvaDado->findData(int(m_barras[std::size_t(barra)].dado)));
    });
    layout->addWidget(m_chtSensibilidade, 3);

    auto *lado = new QVBoxLayout;
    layout->addLayout(lado, 2);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("&Curva do consumo com:"), graficos);
    m_cmbCurvaDado = new QComboBox(graficos);
    m_cmbCurvaDado->setObjectName(QStringLiteral("cmbCurvaDado"));
    m_cmbCurvaDado->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rotulo->setBuddy(m_cmbCurvaDado);
    linha->addWidget(rotulo);
    linha->addWidget(m_cmbCurvaDado);
    linha->addStretch(1);
    lado->addLayout(linha);
    connect(m_cmbCurvaDado, &QComboBox::currentIndexChanged, this,
            [this] { ExecutarComando(m_plataforma.mensagens, this, [this] { mostrarCurva(); }); });

    QChart *curva = NovoGrafico(m_separador);
    const QColor corCurva = kCorReduz.darker(120);
    // The line and the round points carry the same name because mostrarCurva shows one or the
    // other, never both. The table of the chart's values skips hidden series, so the name does not
    // appear there for two sets of points.
    m_linhaCurva = new QLineSeries;
    m_linhaCurva->setName(QStringLiteral("Consumo anual"));
    m_linhaCurva->setPen(QPen(corCurva, 2));
    m_pontosCurva = new QScatterSeries;
    m_pontosCurva->setName(QStringLiteral("Consumo anual"));
    m_pontosCurva->setMarkerSize(8);
    m_pontosCurva->setColor(corCurva);
    m_pontosCurva->setBorderColor(corCurva);
    m_pontasCurva = new QScatterSeries;
    m_pontasCurva->setName(QStringLiteral("Pontas da faixa"));
    m_pontasCurva->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    m_pontasCurva->setMarkerSize(9);
    m_pontasCurva->setColor(Qt::white);
    m_pontasCurva->setBorderColor(corCurva);
    m_marcaAtual = new QScatterSeries;
    m_marcaAtual->setName(QStringLiteral("Valor atual"));
    m_marcaAtual->setMarkerSize(10);
    m_marcaAtual->setColor(kCorAumenta);
    // Added last, drawn on top.
    const std::initializer_list<QXYSeries *> seriesCurva{m_linhaCurva, m_pontosCurva, m_pontasCurva,
                                                         m_marcaAtual};
    for (QXYSeries *s : seriesCurva)
        curva->addSeries(s);
    auto *eixoX = new QValueAxis;
    auto *eixoY = new QValueAxis;
    eixoY->setTitleText(QStringLiteral("Consumo anual (kWh/m²)"));
    // Axes must belong to the chart before a series can be attached to them. There is exactly one
    // for each direction, both QValueAxis; mostrarCurva takes the first of each and casts it
    // without a check.
    curva->addAxis(eixoX, Qt::AlignBottom);
    curva->addAxis(eixoY, Qt::AlignLeft);
    for (QXYSeries *s : seriesCurva) {
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    }
    m_chtCurva = NovaVista(QStringLiteral("chtCurva"), curva, *this, m_plataforma);
    m_chtCurva->setAccessibleName(QStringLiteral("Gráfico da curva do consumo"));
    // The other two charts have a table of their numbers in their own tab; this one has none, so
    // its values are offered by key.
    LigarTabelaDoGrafico(*m_chtCurva, *this);
    lado->addWidget(m_chtCurva, 1);

    // The tornado's numbers, for the keyboard and a screen reader.
    auto *colunaValores = new QVBoxLayout;
    layoutTabelas->addLayout(colunaValores, 1);
    auto *rotuloValores = new QLabel(QStringLiteral("Valores do &tornado:"), tabelas);
    colunaValores->addWidget(rotuloValores);
    // Starts with no rows; mostrarSensibilidade sets their number and fills the six columns in the
    // order of these headings.
    m_grdSensibilidade = new QTableWidget(0, 6, tabelas);
    m_grdSensibilidade->setObjectName(QStringLiteral("grdSensibilidade"));
    m_grdSensibilidade->setAccessibleName(QStringLiteral("Valores do tornado"));
    rotuloValores->setBuddy(m_grdSensibilidade);
    m_grdSensibilidade->setHorizontalHeaderLabels(
        {QStringLiteral("Dado"), QStringLiteral("Início"), QStringLiteral("Consumo no início"),
         QStringLiteral("Fim"), QStringLiteral("Consumo no fim"),
         QStringLiteral("Variação (kWh/m²)")});
    m_grdSensibilidade->verticalHeader()->hide();
    m_grdSensibilidade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdSensibilidade->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabSaiDaTabela(*m_grdSensibilidade);
    m_grdSensibilidade->setFocusPolicy(Qt::StrongFocus);
    m_grdSensibilidade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A long catalogue name is shortened in its cell, whole in its tip.
    m_grdSensibilidade->horizontalHeader()->setMaximumSectionSize(200);
    colunaValores->addWidget(m_grdSensibilidade, 1);

    // The two panes are already children of the splitter; adding them again in this order fixes
    // the charts above the tables, which the stretch factors below count on: index 0 gets two
    // parts of extra height, index 1 gets one.
    divisao->addWidget(graficos);
    divisao->addWidget(tabelas);
    divisao->setStretchFactor(0, 2);
    divisao->setStretchFactor(1, 1);

    m_pgcAnalise->addTab(aba, QStringLiteral("&Sensibilidade"));
}

void TfrmAnalise::montarMeta()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabMeta"));
    auto *layout = new QVBoxLayout(aba);
    auto *explicacao =
        new QLabel(QStringLiteral("Escolha um dado e digite o consumo anual que deseja alcançar. O "
                                  "programa calcula o valor desse dado que leva o consumo à meta, "
                                  "com os demais dados como estão na janela principal."),
                   aba);
    explicacao->setWordWrap(true);
    layout->addWidget(explicacao);

    auto *formulario = new QFormLayout;
    formulario->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_cmbMetaDado = new QComboBox(aba);
    m_cmbMetaDado->setObjectName(QStringLiteral("cmbMetaDado"));
    // Only the first kDadosNumericos inputs can be solved for. Each item carries its number as
    // data, which calcularMeta and btnMetaAplicarClick turn back into a DadoAnalise.
    for (int i = 0; i < kDadosNumericos; ++i) {
        const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
        QString nome = QString::fromUtf16(d.nome);
        if (*d.unidade)
            nome += QStringLiteral(" (%1)").arg(QString::fromUtf16(d.unidade));
        m_cmbMetaDado->addItem(nome, i);
    }
    // The items were added in the enumeration's order, so an input's number is also its position
    // in the list. This runs before the signals are connected; otherwise calcularMeta would be
    // called while the labels and the button it writes to do not exist yet.
    m_cmbMetaDado->setCurrentIndex(int(DadoAnalise::AreaDeVidroFachada));
    formulario->addRow(QStringLiteral("&Dado:"), m_cmbMetaDado);

    m_edtMetaConsumo = new QLineEdit(aba);
    m_edtMetaConsumo->setObjectName(QStringLiteral("edtMetaConsumo"));
    m_edtMetaConsumo->setMaxLength(12);
    m_edtMetaConsumo->setMaximumWidth(120);
    formulario->addRow(QStringLiteral("Meta de consumo an&ual (kWh/m²):"), m_edtMetaConsumo);

    m_edtMetaResultado = new QLineEdit(aba);
    m_edtMetaResultado->setObjectName(QStringLiteral("edtMetaResultado"));
    m_edtMetaResultado->setReadOnly(true);
    m_edtMetaResultado->setMaximumWidth(120);
    formulario->addRow(QStringLiteral("&Valor do dado:"), m_edtMetaResultado);
    layout->addLayout(formulario);

    m_lblMetaExplicacao = new QLabel(aba);
    m_lblMetaExplicacao->setObjectName(QStringLiteral("lblMetaExplicacao"));
    m_lblMetaExplicacao->setWordWrap(true);
    m_lblMetaExplicacao->setTextFormat(Qt::PlainText);
    m_lblMetaExplicacao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_lblMetaExplicacao);

    auto *linha = new QHBoxLayout;
    m_btnMetaAplicar = new QPushButton(QStringLiteral("&Aplicar"), aba);
    m_btnMetaAplicar->setObjectName(QStringLiteral("btnMetaAplicar"));
    m_btnMetaAplicar->setToolTip(
        QStringLiteral("Escreve o valor na janela principal; depois, recalcule o consumo"));
    m_btnMetaAplicar->setEnabled(false);
    linha->addWidget(m_btnMetaAplicar);
    linha->addStretch(1);
    layout->addLayout(linha);
    layout->addStretch(1);

    // Said once the user stops typing: the sentence is away from the focus.
    const auto recalcular = [this] {
        // Runs at each keystroke. The result is worked out at once, and only the spoken sentence
        // waits.
        ExecutarComando(m_plataforma.mensagens, this, [this] {
            calcularMeta();
            m_plataforma.mensagens.anunciar(this, m_lblMetaExplicacao->text(),
                                            std::chrono::milliseconds(800));
        });
    };
    connect(m_cmbMetaDado, &QComboBox::currentIndexChanged, this, recalcular);
    connect(m_edtMetaConsumo, &QLineEdit::textChanged, this, recalcular);
    // click() on a disabled button does nothing, so Enter is ignored while there is no value to
    // apply.
    connect(m_edtMetaConsumo, &QLineEdit::returnPressed, m_btnMetaAplicar, &QPushButton::click);
    LigarComando(m_btnMetaAplicar, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { btnMetaAplicarClick(); });

    m_pgcAnalise->addTab(aba, QStringLiteral("&Meta"));
}

// ---- figures ----

QString TfrmAnalise::numero(double valor, int casas) const
{
    return TextoNumero(valor, casas, m_separador);
}

// The number of decimals comes from the input's description; an input without a unit gets no
// trailing space.
QString TfrmAnalise::valorComUnidade(const DescricaoDado &d, double valor) const
{
    const QString unidade = QString::fromUtf16(d.unidade);
    return numero(valor, d.casas) + (unidade.isEmpty() ? QString() : u' ' + unidade);
}

// Brings the whole window up to date. The separator comes first, since reading the inputs depends
// on it; then the inputs are calculated, and the tabs are redrawn only if that worked. Any path
// that fails leaves through mostrarFalha, so the window never stays enabled with figures from
// earlier inputs.
void TfrmAnalise::atualizar()
{
    const QChar separador = m_fonte.separadorAnalise();
    // The range cells hold text written with the old separator, and faixaEditada would read them
    // with the new one, so they are rewritten from m_faixas. The charts' locale changes too, and
    // the table opened from the curve takes its separator from there.
    if (separador != m_separador) {
        m_separador = separador;
        for (QChartView *vista : {m_chtComposicao, m_chtSensibilidade, m_chtCurva})
            vista->chart()->setLocale(LocaleDosGraficos(m_separador));
        mostrarFaixas();
    }
    // Called whether or not the inputs turn out to be valid.
    m_abaEse->recomecar();

    const TextosEntrada textos = m_fonte.textosAnalise();
    ResultadoModelo r{};
    // Bad input shows up in two ways: as a FalhaValidacao in the result, or as a thrown
    // ErroConversao. Both end in mostrarFalha.
    try {
        const ResultadoCalculo calculo = CalcularEntradas(textos, m_separador);
        if (const auto *falha = std::get_if<FalhaValidacao>(&calculo)) {
            mostrarFalha(MensagemDaFalha(*falha));
            return;
        }
        const CalculoEntradas &c = std::get<CalculoEntradas>(calculo);
        m_projeto = ProjetoAnalise{c.entradas, c.posHoras};
        // The seasons as "Calcular consumo" splits them.
        r = c.resultado;
    } catch (const ErroConversao &erro) {
        mostrarFalha(erro.mensagem());
        return;
    }

    m_lblConsumoAtual->setText(QStringLiteral("Consumo anual: %1 kWh/m²  (verão %2, inverno %3)")
                                   .arg(numero(r.E), numero(r.S), numero(r.W)));
    // This and the next two steps undo what mostrarFalha did to the colour, the tabs and the
    // charts. Anything more that is changed there needs its reverse here.
    m_lblConsumoAtual->setStyleSheet(QString());
    m_pgcAnalise->setEnabled(true);
    for (QChartView *vista : {m_chtComposicao, m_chtSensibilidade, m_chtCurva})
        vista->chart()->setOpacity(1.0);
    // mostrarSensibilidade goes before mostrarCurva: it refills the list of inputs with the
    // signals blocked, so the curve has to be drawn explicitly afterwards.
    mostrarComposicao();
    mostrarSensibilidade();
    mostrarCurva();
    calcularMeta();
}

// Emptying m_projeto is what stops later work: mostrarCurva, calcularMeta and the range handlers
// all test it. The tables keep their last numbers behind the disabled tabs, while the target's
// value, question and texts are cleared so that nothing is left to apply.
void TfrmAnalise::mostrarFalha(const QString &mensagem)
{
    m_projeto.reset();
    m_lblConsumoAtual->setText(mensagem);
    m_lblConsumoAtual->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_pgcAnalise->setEnabled(false);
    for (QChartView *vista : {m_chtComposicao, m_chtSensibilidade, m_chtCurva}) {
        vista->chart()->setOpacity(0.3);
        // The message takes the place of the charts' descriptions, so a screen reader is not given
        // the numbers of the earlier inputs.
        vista->setAccessibleDescription(mensagem);
    }
    m_valorMeta.reset();
    m_perguntaMeta.clear();
    m_btnMetaAplicar->setEnabled(false);
    m_edtMetaResultado->clear();
    m_lblMetaExplicacao->clear();
}

// Needs m_projeto to hold a value, as it does when atualizar calls it.
void TfrmAnalise::mostrarComposicao()
{
    const ProjetoAnalise &p = *m_projeto;
    const ParcelasConsumo partes =
        DecomporConsumo(kCoeficientesModelo, p.entradas, FatorHorasOcupacao(p.posHoras).value());
    double total = 0;
    for (const double parte : partes)
        total += parte;

    for (int i = 0; i < kParcelas; ++i) {
        const double v = partes[std::size_t(i)];
        m_grdComposicao->item(i, 1)->setText(numero(v));
        // The percentages are taken from the sum of the parts themselves: a part of 25 in a total
        // of 200 gives 12.5. The total's row is written as 100 directly, so it does not pick up
        // the rounding of the rows above it.
        m_grdComposicao->item(i, 2)->setText(numero(100 * v / total));
    }
    m_grdComposicao->item(kParcelas, 1)->setText(numero(total));
    m_grdComposicao->item(kParcelas, 2)->setText(numero(100));
    MostrarComposicao(*m_chtComposicao->chart(), partes);
    QStringList descricao;
    for (int i = 0; i < kParcelas; ++i)
        descricao << QStringLiteral("%1: %2").arg(NomeDaParcela(Parcela(i)),
                                                  numero(partes[std::size_t(i)]));
    m_chtComposicao->setAccessibleDescription(
        QStringLiteral("Consumo anual por parcela, em kWh/m². %1. Total: %2.")
            .arg(descricao.join(QStringLiteral("; ")), numero(total)));
}

void TfrmAnalise::mostrarFaixas()
{
    // Without this, each cell written would call faixaEditada, which would read a row half new and
    // half old and save it. The blocker inside mostrarItensNasPontas puts back the state it found,
    // so signals stay blocked until this method ends.
    const QSignalBlocker bloqueio(m_grdFaixas);
    for (int linha = 0; linha < kDadosAnalise; ++linha) {
        const FaixaProjeto &f = m_faixas[std::size_t(linha)];
        m_grdFaixas->item(linha, 0)->setCheckState(f.incluida ? Qt::Checked : Qt::Unchecked);
        m_grdFaixas->item(linha, 1)->setText(TextoCurtoFaixa(f.minimo, m_separador));
        m_grdFaixas->item(linha, 2)->setText(TextoCurtoFaixa(f.maximo, m_separador));
        mostrarItensNasPontas(DadoAnalise(linha));
    }
    // The cells now all come from the ranges in use, so a message about a mistyped text no longer
    // applies.
    m_lblFaixaMensagem->clear();
}

void TfrmAnalise::mostrarItensNasPontas(DadoAnalise dado)
{
    // Only the catalogue inputs have entries to name.
    if (!PontasDoCatalogo(dado))
        return;
    const FaixaProjeto &f = m_faixas[std::size_t(dado)];
    const DescricaoDado &d = Descricao(dado);
    // faixaEditada calls this method, and writing the cell with signals on would call faixaEditada
    // again.
    const QSignalBlocker bloqueio(m_grdFaixas);
    QTableWidgetItem *pontas = m_grdFaixas->item(int(dado), 3);
    pontas->setText(
        QStringLiteral("%1 a %2").arg(valorDaPonta(dado, f.minimo), valorDaPonta(dado, f.maximo)));
    const auto ponta = [&](double valor) {
        const QString nomes = NomesNoCatalogo(dado, valor);
        return nomes.isEmpty()
                   ? QStringLiteral("nenhum item do catálogo (%1)").arg(valorComUnidade(d, valor))
                   : QStringLiteral("%1 (%2)").arg(nomes, valorComUnidade(d, valor));
    };
    // The cell has the short form of the two ends; the tip adds the catalogue names with the
    // values, or says that no item has that value.
    pontas->setToolTip(QStringLiteral("Início: %1; fim: %2").arg(ponta(f.minimo), ponta(f.maximo)));
}

// Takes the tick at once, even if the numbers beside it are wrong, and replaces the two ends
// together or not at all. Then it updates the message, saves, and redraws what depends on the
// ranges.
void TfrmAnalise::faixaEditada(QTableWidgetItem *item)
{
    const int linha = item->row();
    const auto dado = DadoAnalise(linha);
    FaixaProjeto &faixa = m_faixas[std::size_t(linha)];
    faixa.incluida = m_grdFaixas->item(linha, 0)->checkState() == Qt::Checked;
    // A range typed wrong keeps its text to be mended; the last valid one stays in use.
    QString mensagem;
    // All rows are read, not just the edited one, so a message about another row stays until that
    // row is mended. The edited row's message wins: with rows 1 and 3 wrong, an edit in row 3
    // shows its own message, while a good edit in row 2 shows that of row 1.
    for (int i = 0; i < kDadosAnalise; ++i) {
        const auto lida = LerFaixa(DadoAnalise(i), m_grdFaixas->item(i, 1)->text(),
                                   m_grdFaixas->item(i, 2)->text(), m_separador);
        if (const auto *faixaLida = std::get_if<FaixaProjeto>(&lida)) {
            if (DadoAnalise(i) == dado) {
                faixa.minimo = faixaLida->minimo;
                faixa.maximo = faixaLida->maximo;
            }
        } else if (mensagem.isEmpty() || DadoAnalise(i) == dado) {
            mensagem = std::get<QString>(lida);
        }
    }
    if (m_lblFaixaMensagem->text() != mensagem)
        m_lblFaixaMensagem->setText(mensagem);
    mostrarItensNasPontas(dado);
    // m_faixas holds only ranges that LerFaixa accepted, so a mistyped text is not what gets
    // saved.
    GuardarFaixas(m_faixas);
    // With no valid inputs there is nothing to redraw; atualizar will use the new ranges when the
    // inputs are valid again.
    if (m_projeto) {
        mostrarSensibilidade();
        mostrarCurva();
        calcularMeta(); // it weighs the ranges too
    }
}

// Replaces ranges and ticks together and saves them, so the user's own do not return at the next
// start. mostrarFaixas also drops any mistyped text. It blocks the table's signals, so the
// redrawing has to be asked for here.
void TfrmAnalise::btnFaixasPadraoClick()
{
    m_faixas = FaixasPadrao();
    GuardarFaixas(m_faixas);
    mostrarFaixas();
    if (m_projeto) {
        mostrarSensibilidade();
        mostrarCurva();
        calcularMeta(); // it weighs the ranges too
    }
}

QString TfrmAnalise::valorDaPonta(DadoAnalise dado, double valor) const
{
    return TextoDaPonta(dado, valor, m_separador);
}

// Fills m_barras, which the click on the tornado reads later, and from that one list writes the
// chart, its spoken description, the table and the list of inputs for the curve, so all four have
// the same order. Needs m_projeto to hold a value.
void TfrmAnalise::mostrarSensibilidade()
{
    const ProjetoAnalise &p = *m_projeto;
    const double e = Consumo(kCoeficientesModelo, p);
    m_barras = SensibilidadeNasFaixas(kCoeficientesModelo, p, m_faixas);
    const int n = int(m_barras.size());

    m_tornado->mostrar(e, m_barras);
    // The bars' numbers, for a reader that cannot see them.
    QStringList descricao;
    for (const BarraSensibilidade &b : m_barras)
        descricao << QStringLiteral("%1: %2 kWh/m² com %3, %4 kWh/m² com %5")
                         .arg(QString::fromUtf16(Descricao(b.dado).nome), numero(b.consumoBaixo),
                              valorDaPonta(b.dado, b.valorBaixo), numero(b.consumoAlto),
                              valorDaPonta(b.dado, b.valorAlto));
    m_chtSensibilidade->setAccessibleDescription(
        QStringLiteral("Consumo anual com cada dado nas pontas da sua faixa; atual: %1 kWh/m². %2.")
            .arg(numero(e), descricao.join(QStringLiteral("; "))));

    // Rows beyond the new count are removed. In the rest, setItem deletes the item it replaces, so
    // the cells can be made afresh on each call.
    m_grdSensibilidade->setRowCount(n);
    for (int linha = 0; linha < n; ++linha) {
        const BarraSensibilidade &b = m_barras[std::size_t(linha)];
        const QString textos[] = {QString::fromUtf16(Descricao(b.dado).nome),
                                  valorDaPonta(b.dado, b.valorBaixo),
                                  numero(b.consumoBaixo),
                                  valorDaPonta(b.dado, b.valorAlto),
                                  numero(b.consumoAlto),
                                  numero(b.amplitude())};
        for (int coluna = 0; coluna < 6; ++coluna) {
            auto *item = new QTableWidgetItem(textos[coluna]);
            item->setToolTip(textos[coluna]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Columns 2, 4 and 5 hold plain consumption figures. Columns 1 and 3 may hold
            // catalogue names, so they stay aligned to the left.
            if (coluna == 2 || coluna >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grdSensibilidade->setItem(linha, coluna, item);
        }
    }

    // The tornado's order first, then the inputs left out; the picked one kept.
    const int antes = m_cmbCurvaDado->currentIndex();
    // The choice is remembered by input, not by position, because a changed range can reorder the
    // bars.
    const QVariant escolhido = antes >= 0 ? m_cmbCurvaDado->itemData(antes) : QVariant();
    // clear() and the first item added would each signal a new choice and draw the curve for an
    // input nobody picked. The price is that whoever calls this method must call mostrarCurva
    // next.
    const QSignalBlocker bloqueio(m_cmbCurvaDado);
    m_cmbCurvaDado->clear();
    for (const BarraSensibilidade &b : m_barras)
        m_cmbCurvaDado->addItem(QString::fromUtf16(Descricao(b.dado).nome), int(b.dado));
    for (int i = 0; i < kDadosAnalise; ++i)
        if (!m_faixas[std::size_t(i)].incluida)
            m_cmbCurvaDado->addItem(QString::fromUtf16(Descricao(DadoAnalise(i)).nome), i);
    // At the first filling nothing was chosen, so the first item is taken: the top bar if there
    // are bars. findData gives -1 for an input no longer listed, which also falls back to the
    // first.
    const int posicao = escolhido.isValid() ? m_cmbCurvaDado->findData(escolhido) : 0;
    m_cmbCurvaDado->setCurrentIndex(std::max(posicao, 0));
}

// Draws consumption over the chosen input's range, with the present value marked. It returns
// without touching the chart when there is no valid project or no input is chosen.
void TfrmAnalise::mostrarCurva()
{
    if (!m_projeto || m_cmbCurvaDado->currentIndex() < 0)
        return;
    const ProjetoAnalise &p = *m_projeto;
    const auto dado = DadoAnalise(m_cmbCurvaDado->currentData().toInt());
    const DescricaoDado &d = Descricao(dado);
    const FaixaProjeto &faixa = m_faixas[std::size_t(dado)];
    const std::vector<PontoCurva> pontos = CurvaNaFaixa(kCoeficientesModelo, p, dado, faixa);

    QList<QPointF> linha;
    const double e = Consumo(kCoeficientesModelo, p);
    // Starting from the present consumption keeps its mark inside the vertical scale even when the
    // curve over the range never reaches it.
    double menor = e, maior = e;
    for (const PontoCurva &ponto : pontos) {
        linha << QPointF(ponto.valor, ponto.consumo);
        menor = std::min(menor, ponto.consumo);
        maior = std::max(maior, ponto.consumo);
    }
    const bool horas = dado == DadoAnalise::HorasOcupDia;
    // The hours are stored as a position in kHorasOcupacao, not as a number of hours, so they need
    // a lookup; the other inputs are read from the entries.
    const double atual =
        horas ? kHorasOcupacao[std::size_t(p.posHoras)] : ValorDigitado(p.entradas, dado);

    QChart *grafico = m_chtCurva->chart();
    const QString nome = QString::fromUtf16(d.nome);
    grafico->setTitle(QStringLiteral("Consumo anual conforme %1").arg(nome));
    // Only four hours exist: their points alone, no line through hours nobody can pick.
    m_linhaCurva->replace(horas ? QList<QPointF>() : linha);
    m_pontosCurva->replace(horas ? linha : QList<QPointF>());
    m_linhaCurva->setVisible(!horas);
    m_pontosCurva->setVisible(horas);
    // The first and last points mark the ends of the range; an empty curve clears the marks
    // instead of reading a missing point.
    m_pontasCurva->replace(linha.isEmpty() ? QList<QPointF>()
                                           : QList<QPointF>{linha.constFirst(), linha.constLast()});
    m_marcaAtual->replace({QPointF(atual, e)});
    // Today's value outside the range widens the plot to show it: the curve
    // still runs over the range alone.
    const bool fora = atual < faixa.minimo || atual > faixa.maximo;
    m_chtCurva->setToolTip(
        fora ? QStringLiteral("O valor atual, %1, fica fora da faixa de %2 a %3.")
                   .arg(valorDaPonta(dado, atual), valorDaPonta(dado, faixa.minimo),
                        valorDaPonta(dado, faixa.maximo))
             : QString());

    // The two consumption figures belong to the start and the end of the range, in that order, so
    // the first may be the larger. All values go into one arg() call, which does not search
    // inserted texts for further markers, so a % in a name does no harm.
    m_chtCurva->setAccessibleDescription(
        QStringLiteral("Consumo anual conforme %1, de %2 a %3: de %4 a %5 kWh/m². Valor atual: %6, "
                       "com %7 kWh/m².")
            .arg(nome, valorDaPonta(dado, faixa.minimo), valorDaPonta(dado, faixa.maximo),
                 numero(pontos.empty() ? e : pontos.front().consumo),
                 numero(pontos.empty() ? e : pontos.back().consumo), valorDaPonta(dado, atual),
                 numero(e)) +
        QString::fromUtf16(kDicaTabelaDoGrafico));

    auto *eixoX = static_cast<QValueAxis *>(grafico->axes(Qt::Horizontal)[0]);
    const QString unidade = QString::fromUtf16(d.unidade);
    eixoX->setTitleText(unidade.isEmpty() ? nome : QStringLiteral("%1 (%2)").arg(nome, unidade));
    // With a range of 5 to 20 and a present value of 25, the axis is worked out for 5 to 25; with
    // a present value of 12 it stays at 5 to 20.
    const EixoCurva x =
        EixoDaCurva(std::min(faixa.minimo, atual), std::max(faixa.maximo, atual), horas);
    eixoX->setRange(x.inicio, x.fim);
    // Dynamic ticks sit at the anchor plus whole steps, not at equal parts of the axis: with
    // anchor 0 and step 5, an axis from 3 to 22 is marked at 5, 10, 15 and 20.
    eixoX->setTickType(QValueAxis::TicksDynamic);
    eixoX->setTickAnchor(x.ancora);
    eixoX->setTickInterval(x.passo);
    // Builds a printf format: two decimals give "%.2f".
    eixoX->setLabelFormat(QStringLiteral("%.%1f").arg(x.casas));
    AplicarEscala(*static_cast<QValueAxis *>(grafico->axes(Qt::Vertical)[0]),
                  EscalaDaCurva(menor, maior));
}

// Clears the previous answer before anything else, so each early return leaves no value to apply
// and the button off. After that it reads the target, solves for the chosen input and picks one of
// four sentences: reached within the range, reached outside it, no effect, or out of reach.
void TfrmAnalise::calcularMeta()
{
    m_valorMeta.reset();
    m_perguntaMeta.clear();
    m_btnMetaAplicar->setEnabled(false);
    m_edtMetaResultado->clear();
    if (!m_projeto)
        return;
    const QString texto = m_edtMetaConsumo->text();
    if (TextoVazio(texto)) {
        m_lblMetaExplicacao->setText(QStringLiteral("Digite a meta de consumo anual."));
        return;
    }
    const std::optional<Decimal4> alvo = ConverterDecimal(RemoverEspacos(texto), m_separador);
    if (!alvo) {
        m_lblMetaExplicacao->setText(QStringLiteral("Valor inválido para a meta de consumo."));
        return;
    }

    const auto dado = DadoAnalise(m_cmbMetaDado->currentData().toInt());
    const DescricaoDado &d = Descricao(dado);
    const QString nome = QString::fromUtf16(d.nome);
    const double meta = alvo->paraDouble();
    const FaixaProjeto &faixa = m_faixas[std::size_t(dado)];
    const MetaNaFaixa m = ResolverMetaNaFaixa(kCoeficientesModelo, *m_projeto, dado, meta, faixa);
    const SolucaoMeta &s = m.solucao;
    // Kept as text, with the input's decimals and the window's separator but no unit, because this
    // is what goes into the input's field. The box on this tab shows the same number with its
    // unit.
    m_valorMeta = numero(s.valor, d.casas);
    m_edtMetaResultado->setText(valorComUnidade(d, s.valor));
    // Turned on even when the target is out of reach: the value that comes nearest can still be
    // applied.
    m_btnMetaAplicar->setEnabled(true);

    const QString unidade = QString::fromUtf16(d.unidade);
    const QString textoFaixa =
        QStringLiteral("%1 a %2").arg(TextoCurtoFaixa(faixa.minimo, m_separador),
                                      TextoCurtoFaixa(faixa.maximo, m_separador)) +
        (unidade.isEmpty() ? QString() : u' ' + unidade);
    // What the design range alone gives, for a value outside it.
    const QString dentro =
        m.naFaixa.alcancavel
            ? QStringLiteral(" Dentro da faixa, a meta é alcançada com %1 = %2.")
                  .arg(nome, valorComUnidade(d, m.naFaixa.valor))
            : QStringLiteral(" Dentro da faixa, o consumo mais próximo da meta é %1 kWh/m², com "
                             "%2 = %3.")
                  .arg(numero(m.naFaixa.consumo), nome, valorComUnidade(d, m.naFaixa.valor));
    // Doubles as a flag: btnMetaAplicarClick asks for confirmation only when this text is not
    // empty, so it must stay empty for a value within the range.
    m_perguntaMeta =
        m.foraDaFaixa
            ? QStringLiteral("%1 = %2 fica fora da faixa de projeto (%3).\n\nAplicar esse valor "
                             "mesmo assim?")
                  .arg(nome, valorComUnidade(d, s.valor), textoFaixa)
            : QString();

    if (s.alcancavel) {
        if (m.foraDaFaixa) {
            m_lblMetaExplicacao->setText(
                QStringLiteral("A meta pede %1 = %2, fora da faixa de projeto (%3): com esse "
                               "valor, o consumo anual fica em %4 kWh/m².%5")
                    .arg(nome, valorComUnidade(d, s.valor), textoFaixa, numero(s.consumo), dentro));
            return;
        }
        m_lblMetaExplicacao->setText(
            QStringLiteral("Com %1 = %2, o consumo anual fica em %3 kWh/m² (meta: %4 kWh/m²).")
                .arg(nome, valorComUnidade(d, s.valor), numero(s.consumo), numero(meta)));
        return;
    }
    if (s.semEfeito) {
        m_lblMetaExplicacao->setText(
            QStringLiteral("A meta não pode ser alcançada: com os demais dados como estão, %1 "
                           "não altera o consumo anual, que fica em %2 kWh/m².")
                .arg(nome, numero(s.consumo)));
        // The input does not change the consumption, so applying a value would be pointless; this
        // undoes the enabling done above for all cases.
        m_btnMetaAplicar->setEnabled(false);
        return;
    }
    // Two intervals meet here: the one the input accepts, from its description, and the narrower
    // matter of the design range. The first text ends without a full stop because the piece added
    // after it brings either the note about the range or just the stop.
    m_lblMetaExplicacao->setText(
        QStringLiteral("A meta não pode ser alcançada variando só %1 no intervalo aceito (%2 a "
                       "%3). O consumo mais próximo da meta é %4 kWh/m², com %1 = %5")
            .arg(nome, numero(d.minimo, d.casas), valorComUnidade(d, d.maximo), numero(s.consumo),
                 valorComUnidade(d, s.valor)) +
        (m.foraDaFaixa
             ? QStringLiteral(", fora da faixa de projeto (%1).%2").arg(textoFaixa, dentro)
             : QStringLiteral(".")));
}

void TfrmAnalise::btnMetaAplicarClick()
{
    // m_valorMeta is empty when there is no valid target or no valid project.
    if (!m_valorMeta)
        return;
    // A value the design range rules out is the user's to confirm.
    if (!m_perguntaMeta.isEmpty() &&
        m_plataforma.mensagens.confirmar(this, m_perguntaMeta) != Mensagens::Resposta::Sim)
        return;
    // The list still shows the input the value was solved for, because any change of input or
    // target runs calcularMeta again and replaces m_valorMeta.
    const auto dado = DadoAnalise(m_cmbMetaDado->currentData().toInt());
    m_fonte.aplicarValorAnalise(Descricao(dado).campo, *m_valorMeta);
}

} // namespace termiva
