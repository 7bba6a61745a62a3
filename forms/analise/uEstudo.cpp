// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/uEstudo.h"

#include "data/anexos_projeto.h"
#include "data/configuracao.h"
#include "data/csv_projetos.h"
#include "data/descricao_estudo.h"
#include "data/gravacao_segura.h"
#include "data/leitura_arquivo.h"
#include "forms/analise/desenho_graficos.h"
#include "forms/analise/graficos.h"
#include "forms/analise/guardar_variantes.h"
#include "forms/comando.h"
#include "model/analise.h"
#include "model/catalogos.h"
#include "model/e_se.h"
#include "model/escala_grafico.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QValueAxis>
#include <QXYSeries>

#include <QScrollBar>

#include <cmath>
#include <limits>
#include <new>
#include <numeric>

namespace termiva {

namespace {

// The measures table's columns.
constexpr int kColunaDado = 0;
constexpr int kColunaOpcoes = 1;
constexpr int kColunaQuantas = 2;

// The figures after the options in the results table, and the ranking a
// click on each title orders by.
struct ColunaFigura {
    // Title shown over the column. Its line breaks are kept in the header, LarguraNecessaria
    // measures it line by line, and the header's tooltip gets it with the breaks turned into
    // spaces.
    const char16_t *titulo;
    // Ranking that a click on this title selects, read by cabecalhoClicado. Several columns may
    // name the same one: the difference is taken against a single base design, so it orders the
    // rows just as the consumption does.
    CriterioEstudo criterio;
};
// What a ranking orders by comes first, after the options; the seasons last.
constexpr std::array<ColunaFigura, 8> kColunasFiguras{{
    {u"Consumo\nanual\n(kWh/m²)", CriterioEstudo::Consumo},
    {u"Diferença\n(kWh/m²)", CriterioEstudo::Consumo},
    {u"Custo\nadicional\n(R$)", CriterioEstudo::Custo},
    {u"Economia\n(R$/ano)", CriterioEstudo::EconomiaAnual},
    {u"Retorno\n(anos)", CriterioEstudo::Retorno},
    {u"kWh/ano\npor\nR$ 1.000", CriterioEstudo::EconomiaPorCusto},
    {u"Verão\n(kWh/m²)", CriterioEstudo::Consumo},
    {u"Inverno\n(kWh/m²)", CriterioEstudo::Consumo},
}};
// The column each ranking marks as its order.
constexpr std::array<int, kCriteriosEstudo> kColunaDoCriterio{0, 2, 3, 4, 5};

// Indexed by the numeric value of CriterioEstudo, and also the order of the entries in
// cmbEstudoOrdem, whose index is cast straight to the enum. Reordering one without the other, or
// without kColunaDoCriterio, would make a choice sort by something else than it says.
constexpr std::array<const char16_t *, kCriteriosEstudo> kNomesCriterios{
    u"Consumo anual", u"Custo adicional", u"Economia por ano (R$)", u"Retorno do investimento",
    u"Economia por R$ investido"};

// The unit is tested by its first character, so an input without one must carry an empty string
// and not a null pointer.
QString NomeComUnidade(const DescricaoEntrada &e)
{
    QString nome = QString::fromUtf16(e.nome);
    if (*e.unidade)
        nome += QStringLiteral(" (%1)").arg(QString::fromUtf16(e.unidade));
    return nome;
}

// Splits the inputs into the two kinds the window treats apart: lists, whose options are ticked
// and identified by position, and numbers, whose options are typed and identified by value.
bool EhLista(Campo campo) { return Entrada(campo).tipo == TipoEntrada::Lista; }

// An option in few words, for a variant's name: a list's entry as it reads,
// a number after its column's title without the unit's line ("Pavimentos 2",
// "Área de vidro 30 %").
QString OpcaoEmPoucasPalavras(Campo campo, const OpcaoMedida &opcao, QChar separador)
{
    const QString texto = TextoOpcao(campo, opcao, separador);
    if (EhLista(campo))
        return texto;
    // A list returned above, so this part deals with numbers only. With a title of "Área
    // de\nvidro\n(%)", the line starting with a parenthesis is dropped, the rest joins to "Área de
    // vidro", and the value and unit follow: "Área de vidro 30 %".
    const DescricaoEntrada &e = Entrada(campo);
    QStringList titulo;
    for (const QString &linha : QString::fromUtf16(e.titulo ? e.titulo : e.rotulo).split(u'\n'))
        if (!linha.startsWith(u'('))
            titulo << linha;
    QString nome = QStringLiteral("%1 %2").arg(titulo.join(u' '), texto);
    if (*e.unidade)
        nome += QStringLiteral(" %1").arg(QString::fromUtf16(e.unidade));
    return nome;
}

// What a results column needs: its widest cell or title line, and room for
// the order's arrow on the column the table is ordered by only (the header's
// own measure leaves that room on every column).
int LarguraNecessaria(const QTableWidget &tabela, int coluna, bool ordem)
{
    // Every column must already have its header item, which is read without a check;
    // mostrarResultados sets the labels before it calls AjustarColunas. Cells may be missing and
    // are then skipped.
    const QStyle &estilo = *tabela.style();
    const int margem = estilo.pixelMetric(QStyle::PM_HeaderMargin, nullptr, &tabela);
    int largura = 0;
    for (int linha = 0; linha < tabela.rowCount(); ++linha)
        if (const QTableWidgetItem *item = tabela.item(linha, coluna))
            largura = std::max(largura, tabela.fontMetrics().horizontalAdvance(item->text()));
    const QFontMetrics titulo = tabela.horizontalHeader()->fontMetrics();
    // A title counts by its longest line and not by its whole text, which is why the titles are
    // broken into short lines: it keeps a column of small figures narrow.
    for (const QString &linha : tabela.horizontalHeaderItem(coluna)->text().split(u'\n'))
        largura = std::max(largura, titulo.horizontalAdvance(linha));
    largura += 4 * margem;
    if (ordem)
        largura += estilo.pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &tabela) + margem;
    return largura;
}

// Every column in sight: the results table is as wide as its pane. The
// figures and the order keep the width their texts need; the options' names
// give way, the widest first, elided and whole in their tooltips.
void AjustarColunas(QTableWidget &tabela, int primeiraFigura, int colunaOrdem)
{
    // First each column gets the width its texts ask for, and the sum of the widths really applied
    // is kept. Only if that sum exceeds the room do the option columns give some back further
    // down.
    int total = 0;
    for (int coluna = 0; coluna < tabela.columnCount(); ++coluna) {
        tabela.setColumnWidth(coluna, LarguraNecessaria(tabela, coluna, coluna == colunaOrdem));
        total += tabela.columnWidth(coluna);
    }
    // The rows may yet bring the vertical scroll bar: its room is kept.
    int disponivel = tabela.viewport()->width();
    if (!tabela.verticalScrollBar()->isVisible())
        disponivel -= tabela.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tabela);
    // Nothing to shrink when all fits, nor when there is no option column: column 0 is the row
    // number, so a first figure at 1 means the study has no measures.
    if (total <= disponivel || primeiraFigura <= 1)
        return;
    std::vector<int> larguras;
    for (int coluna = 1; coluna < primeiraFigura; ++coluna)
        larguras.push_back(tabela.columnWidth(coluna));
    const int opcoes = std::accumulate(larguras.begin(), larguras.end(), 0);
    const int minimo = tabela.fontMetrics().horizontalAdvance(QStringLiteral("Vid...")) + 8;
    // Room left for the options once the other columns have theirs. It never falls below the
    // minimum for each of them, so in a very narrow pane the table becomes wider than its view and
    // scrolls sideways instead of hiding the options.
    const int espaco = std::max(disponivel - (total - opcoes), minimo * int(larguras.size()));
    // The widest shrink to a common width, the narrow ones stay.
    std::vector<int> ordenadas = larguras;
    std::sort(ordenadas.begin(), ordenadas.end());
    // Walks the widths from narrow to wide, looking for the common limit. With 50, 120 and 200 in
    // 270: 50 × 3 is 150, under 270, so 50 stays and 220 is left; 120 × 2 is 240, over 220, so the
    // limit is 110. The columns end at 50, 110 and 110, which add up to 270.
    int limite = ordenadas.back(), restante = espaco;
    for (std::size_t i = 0; i < ordenadas.size(); ++i) {
        const int iguais = int(ordenadas.size() - i);
        if (ordenadas[i] * iguais >= restante) {
            limite = restante / iguais;
            break;
        }
        restante -= ordenadas[i];
    }
    for (int coluna = 1; coluna < primeiraFigura; ++coluna)
        tabela.setColumnWidth(coluna,
                              std::max(minimo, std::min(limite, tabela.columnWidth(coluna))));
}

// A list's entries that a measure may pick: a catalogue's without
// "Definido pelo usuário", every hours entry. Positions as the main window's.
std::vector<std::pair<int, QString>> EntradasEscolhiveis(Campo campo)
{
    const DescricaoEntrada &e = Entrada(campo);
    const QStringList nomes = EntradasDaLista(e.lista);
    std::vector<std::pair<int, QString>> entradas;
    // The index into the full list is kept beside the name even where entry 0 is skipped, so the
    // first choice offered for a catalogue has position 1. Renumbering here would make the stored
    // options and costs point to the wrong entry.
    for (int i = e.lista == kListaHoras ? 0 : 1; i < nomes.size(); ++i)
        entradas.emplace_back(i, nomes[i]);
    return entradas;
}

// A cell without the editable flag: the measures and options tables open an editor on any trigger,
// and this is what keeps their computed cells from being typed over. The caller hands the item to
// a table, which then owns it.
QTableWidgetItem *ItemFixo(const QString &texto, bool direita = false)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The lists inside the measures' cells are no stops of the Tab key, so Tab
// leaves the table in one press: F2, F4, Space or Alt+Down on such a cell
// opens its list, and Tab in the list goes on from the table.
class ListasNasCelulas : public QObject {
public:
    // Being a child of the table, the filter is destroyed with it, and the reference it holds does
    // not outlive its target.
    explicit ListasNasCelulas(QTableWidget &tabela) : QObject(&tabela), m_tabela(tabela)
    {
        tabela.installEventFilter(this);
    }
    // To be called once for each combo box put into a cell. Click focus keeps the mouse working
    // while Tab passes the list by, and the filter then sees the keys pressed while the list has
    // the focus.
    void adotar(QComboBox &lista)
    {
        lista.setFocusPolicy(Qt::ClickFocus);
        lista.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // The keypad flag is removed so that the keypad's arrow with Alt counts as Alt+Down too;
        // the comparisons below ask for an exact set of modifiers.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        if (objeto == &m_tabela) {
            const bool abrir = (mods == Qt::NoModifier &&
                                (tecla->key() == Qt::Key_F2 || tecla->key() == Qt::Key_F4 ||
                                 tecla->key() == Qt::Key_Space)) ||
                               (mods == Qt::AltModifier && tecla->key() == Qt::Key_Down);
            // The cell widget is null on the cells that hold plain text, such as the options
            // column. The key then goes on to the table, so F2 there opens the text editor as
            // usual.
            auto *lista = qobject_cast<QComboBox *>(
                m_tabela.cellWidget(m_tabela.currentRow(), m_tabela.currentColumn()));
            if (!abrir || !lista)
                return false;
            lista->setFocus(Qt::OtherFocusReason);
            lista->showPopup();
            return true;
        }
        // Shift+Tab arrives as Key_Backtab, hence the two keys. With Ctrl or Alt held the key
        // belongs to somebody else and is let through.
        const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
        if (!tab || (mods & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        m_tabela.setFocus(Qt::OtherFocusReason);
        // The key is sent again to the table after the focus has moved there, so it leaves from
        // the table's place in the tab order. The new event passes through this same filter, now
        // with the table as its object; Tab opens no list, so it returns false and the table
        // handles it.
        QKeyEvent repetida(QEvent::KeyPress, tecla->key(), tecla->modifiers());
        QCoreApplication::sendEvent(&m_tabela, &repetida);
        return true;
    }

private:
    QTableWidget &m_tabela;
};

} // namespace

// Builds the window, then fills it. The order matters: the separator is read first because the
// chart is created with it, all controls exist before lerConfiguracao writes into them,
// mostrarMedidas needs the measures just read, and habilitar looks at the results table. The
// project callback is registered last, so it finds a complete window.
TfrmEstudo::TfrmEstudo(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai)
    : QWidget(pai, Qt::Window), m_fonte(fonte), m_plataforma(plataforma)
{
    setObjectName(QStringLiteral("TfrmEstudo"));
    setWindowTitle(QStringLiteral("Estudo de medidas"));
    // This window is left out when Qt decides whether the last window was closed, so it does not
    // by itself keep the application running after the main window goes.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_separador = m_fonte.separadorAnalise();

    auto *layout = new QVBoxLayout(this);
    auto *explicacao = new QLabel(
        QStringLiteral("Liste as medidas que deseja comparar: para cada dado, as opções a "
                       "experimentar e o custo adicional de cada uma para o edifício inteiro. O "
                       "programa calcula todas as combinações sobre o projeto da janela principal "
                       "e mostra as melhores."),
        this);
    explicacao->setWordWrap(true);
    layout->addWidget(explicacao);

    auto *divisao = new QSplitter(Qt::Vertical, this);
    divisao->setChildrenCollapsible(false);
    layout->addWidget(divisao, 1);
    auto *entrada = new QWidget(divisao);
    auto *layoutEntrada = new QVBoxLayout(entrada);
    layoutEntrada->setContentsMargins(0, 0, 0, 0);
    // Both builders append to the layout of this widget, so the call order is the order on screen:
    // the tables above, the parameters and the message below. Each expects the widget to have a
    // box layout already.
    montarMedidas(*entrada);
    montarParametros(*entrada);
    auto *saida = new QWidget(divisao);
    montarResultados(*saida);
    divisao->addWidget(entrada);
    divisao->addWidget(saida);
    divisao->setStretchFactor(0, 2);
    divisao->setStretchFactor(1, 3);
    divisao->setSizes({300, 420});

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BotaoFechar(*this));
    layout->addLayout(rodape);

    m_tmrProgresso.setInterval(100);
    connect(&m_tmrProgresso, &QTimer::timeout, this, &TfrmEstudo::acompanhar);

    lerConfiguracao();
    mostrarMedidas();
    habilitar();
    m_fonte.aoMudarProjeto(*this, [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { projetoMudou(); });
    });
    setMinimumSize(960, 700);
    resize(1120, 800);
}

TfrmEstudo::~TfrmEstudo()
{
    // Destroying a std::thread that is still joinable ends the program, and the thread writes to
    // members of this object. So a run is told to stop and waited for before any member goes; the
    // flag only makes the wait shorter.
    if (m_trabalho.joinable()) {
        m_cancelar = true;
        m_trabalho.join();
    }
}

// Opened from the menu, again or for the first time, the window starts on
// its measures, or on the button that adds the first: not on what had the
// focus when it was put away, which may be gone or hidden since.
void TfrmEstudo::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. The focus then stays where the user left it.
    if (evento->spontaneous())
        return;
    // While a run goes on, the one control it leaves enabled.
    if (calculando())
        m_btnEstudoCancelar->setFocus(Qt::ActiveWindowFocusReason);
    else if (m_grdMedidas->rowCount() > 0)
        m_grdMedidas->setFocus(Qt::ActiveWindowFocusReason);
    else
        m_btnEstudoAdicionar->setFocus(Qt::ActiveWindowFocusReason);
}

// ---- construction ----

void TfrmEstudo::montarMedidas(QWidget &area)
{
    // Lays out the two linked tables: the measures on the left, and on the right the options and
    // costs of the measure selected there. Selecting a row refills the right table, and an edit on
    // either side goes back to m_medidas, which holds the study as typed; the tables are only
    // views of it.
    auto *linha = new QHBoxLayout;
    static_cast<QBoxLayout *>(area.layout())->addLayout(linha, 1);

    auto *grupoMedidas = new QVBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("&Medidas:"), &area);
    grupoMedidas->addWidget(rotulo);
    m_grdMedidas = new QTableWidget(0, 3, &area);
    m_grdMedidas->setObjectName(QStringLiteral("grdMedidas"));
    m_grdMedidas->setAccessibleName(QStringLiteral("Medidas"));
    rotulo->setBuddy(m_grdMedidas);
    m_grdMedidas->setHorizontalHeaderLabels(
        {QStringLiteral("Dado"), QStringLiteral("Opções"), QStringLiteral("Nº de opções")});
    m_grdMedidas->verticalHeader()->hide();
    m_grdMedidas->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdMedidas->setSelectionMode(QAbstractItemView::SingleSelection);
    TabSaiDaTabela(*m_grdMedidas);
    m_listasMedidas = new ListasNasCelulas(*m_grdMedidas);
    // Any trigger opens the editor, so a single click is enough to type options. Cells that must
    // not be edited rely on their item flags instead.
    m_grdMedidas->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grdMedidas->horizontalHeader()->setSectionResizeMode(kColunaDado,
                                                           QHeaderView::ResizeToContents);
    m_grdMedidas->horizontalHeader()->setSectionResizeMode(kColunaOpcoes, QHeaderView::Stretch);
    m_grdMedidas->horizontalHeader()->setSectionResizeMode(kColunaQuantas,
                                                           QHeaderView::ResizeToContents);
    m_grdMedidas->setToolTip(
        QStringLiteral("Números separados por ponto e vírgula (20; 30; 40) ou uma faixa "
                       "início:fim:passo (10:60:10); nas listas, marque as opções ao lado"));
    grupoMedidas->addWidget(m_grdMedidas, 1);
    auto *botoes = new QHBoxLayout;
    m_btnEstudoAdicionar = new QPushButton(QStringLiteral("&Adicionar medida"), &area);
    m_btnEstudoAdicionar->setObjectName(QStringLiteral("btnEstudoAdicionar"));
    m_btnEstudoRemover = new QPushButton(QStringLiteral("&Remover medida"), &area);
    m_btnEstudoRemover->setObjectName(QStringLiteral("btnEstudoRemover"));
    botoes->addWidget(m_btnEstudoAdicionar);
    botoes->addWidget(m_btnEstudoRemover);
    botoes->addStretch(1);
    grupoMedidas->addLayout(botoes);
    linha->addLayout(grupoMedidas, 3);

    auto *grupoOpcoes = new QVBoxLayout;
    m_lblOpcoes = new QLabel(QStringLiteral("O&pções e custos:"), &area);
    m_lblOpcoes->setObjectName(QStringLiteral("lblOpcoes"));
    grupoOpcoes->addWidget(m_lblOpcoes);
    m_grdOpcoes = new QTableWidget(0, 2, &area);
    m_grdOpcoes->setObjectName(QStringLiteral("grdOpcoes"));
    m_grdOpcoes->setAccessibleName(QStringLiteral("Opções e custos"));
    m_lblOpcoes->setBuddy(m_grdOpcoes);
    m_grdOpcoes->setHorizontalHeaderLabels(
        {QStringLiteral("Opção"), QStringLiteral("Custo adicional (R$)")});
    m_grdOpcoes->verticalHeader()->hide();
    TabSaiDaTabela(*m_grdOpcoes);
    m_grdOpcoes->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grdOpcoes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grdOpcoes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grdOpcoes->setToolTip(QStringLiteral(
        "Custo adicional de cada opção para o edifício inteiro, em R$; em branco, zero"));
    grupoOpcoes->addWidget(m_grdOpcoes, 1);
    linha->addLayout(grupoOpcoes, 2);

    connect(m_btnEstudoAdicionar, &QPushButton::clicked, this, [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { btnEstudoAdicionarClick(); });
    });
    connect(m_btnEstudoRemover, &QPushButton::clicked, this, [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { btnEstudoRemoverClick(); });
    });
    connect(m_grdMedidas, &QTableWidget::itemChanged, this, &TfrmEstudo::medidaEditada);
    // While mostrarMedidas fills the rows, m_mostrando keeps a half-built table from being read
    // for its options. The buttons are brought up to date in either case, since Remover depends on
    // the current row.
    connect(m_grdMedidas, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_mostrando)
            mostrarOpcoes();
        habilitar();
    });
    connect(m_grdOpcoes, &QTableWidget::itemChanged, this, &TfrmEstudo::opcaoEditada);
}

void TfrmEstudo::montarParametros(QWidget &area)
{
    auto *linha = new QHBoxLayout;
    static_cast<QBoxLayout *>(area.layout())->addLayout(linha);
    // Builds one labelled box and stores it through the reference. Leaving the box saves the
    // study, and Enter presses Calcular. The button's pointer is read when the connection is made,
    // so the button has to be created before the first call of this helper, though it joins the
    // row after the boxes.
    const auto caixa = [&](QLineEdit *&destino, const char *nome, const QString &rotulo,
                           const QString &dica) {
        auto *texto = new QLabel(rotulo, &area);
        destino = new QLineEdit(&area);
        destino->setObjectName(QLatin1String(nome));
        destino->setMaxLength(16);
        destino->setFixedWidth(100);
        destino->setToolTip(dica);
        texto->setBuddy(destino);
        linha->addWidget(texto);
        linha->addWidget(destino);
        connect(destino, &QLineEdit::editingFinished, this, [this] { guardarConfiguracao(); });
        connect(destino, &QLineEdit::returnPressed, m_btnEstudoCalcular, &QPushButton::click);
    };
    m_btnEstudoCalcular = new QPushButton(QStringLiteral("&Calcular"), &area);
    m_btnEstudoCalcular->setObjectName(QStringLiteral("btnEstudoCalcular"));
    caixa(m_edtEstudoMeta, "edtEstudoMeta", QStringLiteral("M&eta (kWh/m²):"),
          QStringLiteral("Consumo anual a alcançar; opcional"));
    caixa(m_edtEstudoOrcamento, "edtEstudoOrcamento", QStringLiteral("Or&çamento (R$):"),
          QStringLiteral("Custo adicional máximo; opcional"));
    caixa(m_edtEstudoTarifa, "edtEstudoTarifa", QStringLiteral("&Tarifa (R$/kWh):"),
          QStringLiteral("Preço da energia, para a economia em R$ e o retorno"));
    linha->addSpacing(12);
    m_lblEstudoCombinacoes = new QLabel(&area);
    m_lblEstudoCombinacoes->setObjectName(QStringLiteral("lblEstudoCombinacoes"));
    m_lblEstudoCombinacoes->setTextFormat(Qt::PlainText);
    linha->addWidget(m_lblEstudoCombinacoes, 1);
    linha->addWidget(m_btnEstudoCalcular);
    m_prgEstudo = new QProgressBar(&area);
    m_prgEstudo->setObjectName(QStringLiteral("prgEstudo"));
    m_prgEstudo->setAccessibleName(QStringLiteral("Progresso do estudo"));
    // The bar counts in thousandths of the combinations, not in combinations, so its range does
    // not depend on the size of the study and a 64-bit count never has to fit in the bar's int.
    m_prgEstudo->setRange(0, 1000);
    m_prgEstudo->setFixedWidth(140);
    m_prgEstudo->hide();
    linha->addWidget(m_prgEstudo);
    m_btnEstudoCancelar = new QPushButton(QStringLiteral("Cancela&r"), &area);
    m_btnEstudoCancelar->setObjectName(QStringLiteral("btnEstudoCancelar"));
    m_btnEstudoCancelar->hide();
    linha->addWidget(m_btnEstudoCancelar);

    m_lblEstudoMensagem = new QLabel(&area);
    m_lblEstudoMensagem->setObjectName(QStringLiteral("lblEstudoMensagem"));
    m_lblEstudoMensagem->setWordWrap(true);
    m_lblEstudoMensagem->setTextFormat(Qt::PlainText);
    m_lblEstudoMensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    static_cast<QBoxLayout *>(area.layout())->addWidget(m_lblEstudoMensagem);

    connect(m_btnEstudoCalcular, &QPushButton::clicked, this, [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { btnEstudoCalcularClick(); });
    });
    connect(m_btnEstudoCancelar, &QPushButton::clicked, this, &TfrmEstudo::btnEstudoCancelarClick);
}

// Builds the ranking table with its order and filters on the left, and the chart on the right.
// Nothing here is sorted by the table itself: the combo box, the filters and the header clicks all
// lead to mostrarResultados, which asks the result for another ranking and fills the table again.
void TfrmEstudo::montarResultados(QWidget &area)
{
    auto *layout = new QHBoxLayout(&area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *divisao = new QSplitter(Qt::Horizontal, &area);
    divisao->setChildrenCollapsible(false);
    layout->addWidget(divisao);

    auto *lista = new QWidget(divisao);
    auto *layoutLista = new QVBoxLayout(lista);
    layoutLista->setContentsMargins(0, 0, 0, 0);
    auto *filtros = new QHBoxLayout;
    auto *rotuloOrdem = new QLabel(QStringLiteral("&Ordenar por:"), lista);
    m_cmbEstudoOrdem = new QComboBox(lista);
    m_cmbEstudoOrdem->setObjectName(QStringLiteral("cmbEstudoOrdem"));
    for (const char16_t *nome : kNomesCriterios)
        m_cmbEstudoOrdem->addItem(QString::fromUtf16(nome));
    rotuloOrdem->setBuddy(m_cmbEstudoOrdem);
    filtros->addWidget(rotuloOrdem);
    filtros->addWidget(m_cmbEstudoOrdem);
    m_chkEstudoMeta = new QCheckBox(QStringLiteral("Só as que atin&gem a meta"), lista);
    m_chkEstudoMeta->setObjectName(QStringLiteral("chkEstudoMeta"));
    m_chkEstudoOrcamento = new QCheckBox(QStringLiteral("Só no orçame&nto"), lista);
    m_chkEstudoOrcamento->setObjectName(QStringLiteral("chkEstudoOrcamento"));
    filtros->addWidget(m_chkEstudoMeta);
    filtros->addWidget(m_chkEstudoOrcamento);
    filtros->addStretch(1);
    layoutLista->addLayout(filtros);

    m_lblEstudoResumo = new QLabel(lista);
    m_lblEstudoResumo->setObjectName(QStringLiteral("lblEstudoResumo"));
    m_lblEstudoResumo->setWordWrap(true);
    m_lblEstudoResumo->setTextFormat(Qt::PlainText);
    m_lblEstudoResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layoutLista->addWidget(m_lblEstudoResumo);

    m_grdResultados = new QTableWidget(0, 0, lista);
    m_grdResultados->setObjectName(QStringLiteral("grdResultados"));
    m_grdResultados->setAccessibleName(QStringLiteral("Melhores combinações"));
    m_grdResultados->verticalHeader()->hide();
    m_grdResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdResultados->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be chosen, because variants can be kept in bulk; habilitar allows the
    // command that writes to the main window for a single row only.
    m_grdResultados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TabSaiDaTabela(*m_grdResultados);
    m_grdResultados->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grdResultados->horizontalHeader()->setSectionsClickable(true);
    // Only the arrow is switched on, not the table's sorting. Sorting cells as texts would
    // misplace numbers, and the rows are just the best of one ranking, so another order needs
    // other rows.
    m_grdResultados->horizontalHeader()->setSortIndicatorShown(true);
    layoutLista->addWidget(m_grdResultados, 1);

    auto *botoes = new QHBoxLayout;
    m_btnEstudoVariante = new QPushButton(QStringLiteral("Guardar como &variante"), lista);
    m_btnEstudoVariante->setObjectName(QStringLiteral("btnEstudoVariante"));
    m_btnEstudoVariante->setToolTip(
        QStringLiteral("Guarda as combinações escolhidas entre as variantes"));
    m_btnEstudoAplicar = new QPushButton(QStringLiteral("&Levar à janela principal"), lista);
    m_btnEstudoAplicar->setObjectName(QStringLiteral("btnEstudoAplicar"));
    m_btnEstudoAplicar->setToolTip(
        QStringLiteral("Escreve as opções da combinação escolhida na janela principal"));
    botoes->addWidget(m_btnEstudoVariante);
    botoes->addWidget(m_btnEstudoAplicar);
    botoes->addStretch(1);
    layoutLista->addLayout(botoes);
    divisao->addWidget(lista);

    montarGrafico();
    divisao->addWidget(m_chtEstudo);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 2);
    divisao->setSizes({720, 360});

    // The signal comes from the user's choice only, so when mostrarResultados sets the index to
    // match a header click it does not call itself again.
    connect(m_cmbEstudoOrdem, &QComboBox::activated, this, [this](int indice) {
        m_criterio = CriterioEstudo(indice);
        mostrarResultados();
    });
    // Unlike activated above, toggled also fires when the code changes the box. Unticking a filter
    // in terminar therefore redraws the table at once.
    for (QCheckBox *filtro : {m_chkEstudoMeta, m_chkEstudoOrcamento})
        connect(filtro, &QCheckBox::toggled, this, [this] { mostrarResultados(); });
    connect(m_grdResultados->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmEstudo::cabecalhoClicado);
    connect(m_grdResultados, &QTableWidget::itemSelectionChanged, this, &TfrmEstudo::habilitar);
    connect(m_btnEstudoVariante, &QPushButton::clicked, this, [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { btnEstudoVarianteClick(); });
    });
    connect(m_btnEstudoAplicar, &QPushButton::clicked, this, [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { btnEstudoAplicarClick(); });
    });
}

// Creates the chart and its view, and shows it empty, since no result exists yet. The view starts
// as a child of the window; montarResultados moves it into the splitter afterwards.
void TfrmEstudo::montarGrafico()
{
    m_graficoEstudo = new GraficoEstudo(m_separador);
    QChart *grafico = m_graficoEstudo->grafico();
    m_chtEstudo = NovaVista(QStringLiteral("chtEstudo"), grafico, *this, m_plataforma);
    m_chtEstudo->setAccessibleName(QStringLiteral("Gráfico de custo e consumo das combinações"));
    m_chtEstudo->setMinimumWidth(390); // the legend on one line
    m_chtEstudo->setAccessibleDescription(
        QStringLiteral("Custo adicional e consumo anual de cada combinação; vazio até o estudo "
                       "ser calculado."));
    mostrarGrafico();
}

// ---- settings ----

// The study beside the project file, or the user's settings' without one.
void TfrmEstudo::lerConfiguracao()
{
    // Decides where the study lives from now on. An empty m_arquivoEstudo means the user's
    // settings; guardarConfiguracao and projetoMudou both go by it. The flags of the previous
    // project are cleared here, so a file that could not be read blocks writing for its own
    // project only.
    const QString projeto = m_fonte.arquivoProjetoAnalise();
    m_arquivoEstudo = projeto.isEmpty() ? QString() : ArquivoEstudoDoProjeto(projeto);
    m_estudoProtegido = false;
    m_falhaEstudo = false;
    QStringList avisos;
    const DescricaoEstudo lida = lerDescricao(avisos);
    // Kept with the separator the file was written in, as the reference for deciding whether
    // anything changed. The copy converted below is what the screen gets; guardarConfiguracao
    // converts the reference in the same way before comparing.
    m_descricaoArquivo = lida;
    const DescricaoEstudo d = ComSeparador(lida, m_separador);
    m_edtEstudoMeta->setText(d.meta);
    m_edtEstudoOrcamento->setText(d.orcamento);
    m_edtEstudoTarifa->setText(d.tarifa);
    m_medidas.clear();
    for (const DescricaoEstudo::Medida &m : d.medidas)
        m_medidas.push_back({m.campo, m.opcoes, m.custos});
    for (const QString &aviso : std::as_const(avisos))
        m_plataforma.mensagens.informar(this, aviso);
}

// Returns the study to show and adds to avisos what the user has to be told, without showing it. A
// missing file is normal and says nothing; one that cannot be opened gives an empty study and
// blocks writing; one read in part gives what could be read, after a copy is attempted.
DescricaoEstudo TfrmEstudo::lerDescricao(QStringList &avisos)
{
    const DescricaoEstudo doUsuario = LerEstudoDaConfiguracao(ConfiguracaoUsuario());
    if (m_arquivoEstudo.isEmpty())
        return doUsuario;
    // A project without a study yet starts from the user's tariff.
    DescricaoEstudo semEstudo;
    // The tariff is text and has a meaning only together with the decimal separator it was typed
    // with, so the two are taken from the settings as a pair.
    semEstudo.tarifa = doUsuario.tarifa;
    semEstudo.separador = doUsuario.separador;
    const QString nome = QDir::toNativeSeparators(m_arquivoEstudo);
    // Never a plain open: a pipe of that name would hold the window for good.
    const ArquivoLido lido = LerArquivoComum(m_arquivoEstudo);
    if (lido.estado == EstadoLeitura::Ausente)
        return semEstudo;
    // The file exists but its content is unknown. Marking it protected makes guardarConfiguracao
    // return before writing, as a save would otherwise replace it with the empty study shown in
    // its place.
    if (lido.estado != EstadoLeitura::Aberto) {
        m_estudoProtegido = true;
        avisos << QStringLiteral("O estudo de medidas guardado em \"%1\" não pôde ser lido.\r%2\r"
                                 "O arquivo não será alterado enquanto este projeto estiver "
                                 "aberto.")
                      .arg(nome, lido.estado == EstadoLeitura::NaoComum
                                     ? MensagemNaoComum(m_arquivoEstudo)
                                     : lido.motivo);
        return semEstudo;
    }
    const QByteArray &bytes = lido.bytes;
    LeituraEstudo leitura = LerDescricaoEstudo(bytes);
    if (leitura.erroArquivo || !leitura.recusas.isEmpty()) {
        // The next write would drop what could not be read: a copy keeps it.
        QString texto =
            QStringLiteral("O estudo de medidas guardado em \"%1\" não pôde ser lido por "
                           "completo.\r%2\r\r")
                .arg(nome,
                     leitura.erroArquivo ? *leitura.erroArquivo : leitura.recusas.join(u'\r'));
        // Decides whether the project's file may still be written. Once the bytes are kept
        // elsewhere, the next change can overwrite it; if no copy could be made, the file is
        // protected as in the case above. The copy is made from the bytes already read, so it
        // holds exactly what was found incomplete.
        if (const std::optional<QString> copia =
                PreservarCopia(m_arquivoEstudo, bytes, m_plataforma.regional.agora())) {
            texto += QStringLiteral("O arquivo foi preservado em \"%1\".")
                         .arg(QDir::toNativeSeparators(*copia));
        } else {
            m_estudoProtegido = true;
            texto += QStringLiteral("O arquivo não será alterado enquanto este projeto estiver "
                                    "aberto.");
        }
        avisos << texto;
    }
    if (leitura.erroArquivo)
        return semEstudo;
    // One separator applies to every number of the description, so its texts are converted to the
    // user's separator before the user's tariff joins them. Putting a tariff of \"0,95\" into a
    // description marked with a point would have it read by the wrong rule.
    if (leitura.descricao.tarifa.isEmpty()) {
        leitura.descricao = ComSeparador(std::move(leitura.descricao), doUsuario.separador);
        leitura.descricao.tarifa = doUsuario.tarifa;
    }
    return leitura.descricao;
}

// Collects the study as it stands on screen, texts as typed, even those that fail their checks, so
// half-finished work is saved too. It is used both to write the study and to compare two states of
// it, so whatever is left out here also does not count as a change.
DescricaoEstudo TfrmEstudo::descricaoAtual() const
{
    DescricaoEstudo d;
    for (const LinhaMedida &medida : m_medidas) {
        // As the file keeps them, so that an unchanged study compares equal: blank costs are none.
        std::map<qint64, QString> custos;
        for (const auto &[chave, custo] : medida.custos)
            if (!custo.trimmed().isEmpty())
                custos[chave] = custo.trimmed();
        d.medidas.push_back({medida.campo, medida.opcoes, std::move(custos)});
    }
    d.meta = m_edtEstudoMeta->text();
    d.orcamento = m_edtEstudoOrcamento->text();
    d.tarifa = m_edtEstudoTarifa->text();
    d.separador = m_separador;
    return d;
}

// Saves after each edit. Without a project file the whole study goes to the settings. With one,
// the settings receive only the tariff, leaving the study kept there untouched, and the study goes
// to the file beside the project unless it is protected, unchanged, or empty with no file yet.
void TfrmEstudo::guardarConfiguracao()
{
    const DescricaoEstudo d = descricaoAtual();
    QSettings configuracao = ConfiguracaoUsuario();
    if (m_arquivoEstudo.isEmpty()) {
        GuardarEstudoNaConfiguracao(configuracao, d);
        return;
    }
    // The tariff is the user's too: a project without a study starts from it.
    DescricaoEstudo doUsuario = ComSeparador(LerEstudoDaConfiguracao(configuracao), m_separador);
    doUsuario.tarifa = d.tarifa;
    GuardarEstudoNaConfiguracao(configuracao, doUsuario);

    // Written when it changed; a project without a study gets none until one is typed.
    if (m_estudoProtegido || d == ComSeparador(m_descricaoArquivo, m_separador) ||
        (d.vazia() && !QFileInfo::exists(m_arquivoEstudo)))
        return;
    const ResultadoGravacaoSegura gravado =
        GravarArquivoSeguro(m_arquivoEstudo, EscreverDescricaoEstudo(d));
    // The file's content becomes the new reference only after a successful write. After a failure
    // the old one stays, so the next call still sees a difference and tries again, while
    // m_falhaEstudo keeps the message from appearing at each attempt.
    if (gravado) {
        m_descricaoArquivo = d;
        // A folder that could not be synced is told once, as a failure is.
        if (gravado.estado == EstadoGravacao::PastaNaoSincronizada && !m_falhaEstudo)
            m_plataforma.mensagens.informar(
                this, AvisoPastaNaoSincronizada(m_arquivoEstudo, gravado.motivo));
        m_falhaEstudo = gravado.estado == EstadoGravacao::PastaNaoSincronizada;
        return;
    }
    if (!m_falhaEstudo)
        m_plataforma.mensagens.informar(
            this, ComMotivo(QStringLiteral("Não foi possível guardar o estudo de medidas em "
                                           "\"%1\".\rAs medidas continuam nesta janela; a "
                                           "próxima alteração tenta gravá-las de novo.")
                                .arg(QDir::toNativeSeparators(m_arquivoEstudo)),
                            gravado.motivo));
    m_falhaEstudo = true;
}

// Another project: its study is shown. Results stay only while they are
// still about the design on screen (a save under a new name).
void TfrmEstudo::projetoMudou()
{
    // Compares the file and the texts apart. Same file: nothing to do. Other file with an equal
    // study and equal texts, as after saving under a new name: the results stay. No file before or
    // after, but other texts: the measures stay and the results go. Anything else loads the other
    // study and drops the results.
    const QString projeto = m_fonte.arquivoProjetoAnalise();
    const bool mesmoProjeto = m_fonte.textosAnalise() == m_textosBase;
    if ((projeto.isEmpty() ? QString() : ArquivoEstudoDoProjeto(projeto)) == m_arquivoEstudo) {
        // No file before or after (Novo, Limpar, Fechar): the same study, but
        // the results may be about a design that went.
        if (!projeto.isEmpty() || mesmoProjeto)
            return;
    } else {
        // Taken before lerConfiguracao, which overwrites the boxes and m_medidas. Both sides of
        // the comparison come from descricaoAtual and so use the separator on screen, and a
        // difference in notation between two files is not taken for another study.
        const DescricaoEstudo antes = descricaoAtual();
        lerConfiguracao();
        const bool mesmoEstudo = descricaoAtual() == antes;
        if (!mesmoEstudo)
            mostrarMedidas();
        if (mesmoEstudo && mesmoProjeto)
            return;
    }
    // The run belongs to the design that went. terminar waits for the thread, so nothing is being
    // written when the results are dropped below. This has to come first: should the run finish
    // before it sees the flag, terminar still shows its result, and the lines below remove it.
    if (calculando()) {
        m_cancelar = true;
        terminar();
    }
    m_resultado.reset();
    m_estudoMostrado.reset();
    // Its columns were the other study's measures.
    m_grdResultados->clear();
    m_grdResultados->setRowCount(0);
    m_grdResultados->setColumnCount(0);
    mostrarResultados();
    mostrarGrafico();
    mostrarMensagem(QString(), false);
    habilitar();
}

// ---- the measures ----

std::variant<std::vector<OpcaoMedida>, QString> TfrmEstudo::opcoesDaLinha(int linha) const
{
    // Reads the typed text anew at each call instead of keeping the parsed list, so table, count
    // and calculation see the same options. The variant holds either the options or the message to
    // show. The row must exist in m_medidas; there is no check here.
    const LinhaMedida &medida = m_medidas[std::size_t(linha)];
    return LerOpcoesMedida(medida.campo, medida.opcoes, m_separador);
}

// Key under which a cost is kept: the position for a list entry, the value for a number. It does
// not depend on the place in the typed text, so taking 20 out of \"20; 30; 40\" leaves the costs
// of 30 and 40 where they belong. Positions and values cannot mix, since each measure has its own
// map and loses it when its input changes.
qint64 TfrmEstudo::ChaveOpcao(const OpcaoMedida &opcao)
{
    return opcao.posicao >= 0 ? opcao.posicao : opcao.valor.dezMilesimos;
}

void TfrmEstudo::mostrarMedidas()
{
    {
        // The blocker ends with this block, before the current cell is set, so that choosing the
        // first row does reach the selection handler. The flag covers the same stretch for
        // handlers that check it.
        const QSignalBlocker bloqueio(m_grdMedidas);
        m_mostrando = true;
        m_grdMedidas->setRowCount(int(m_medidas.size()));
        for (int linha = 0; linha < int(m_medidas.size()); ++linha)
            mostrarLinhaMedida(linha);
        m_mostrando = false;
    }
    if (!m_medidas.empty() && m_grdMedidas->currentRow() < 0)
        m_grdMedidas->setCurrentCell(0, kColunaOpcoes);
    // Called even if the current row did not move: the row number may be the same while the
    // measure behind it is another, and then no selection signal would refill the options.
    mostrarOpcoes();
    atualizarContagem();
}

// Brings one row of the table in line with m_medidas. Combo box and items are created on the first
// pass and reused later, so the row can be refreshed while the user is working in it, without
// losing the list that has the focus.
void TfrmEstudo::mostrarLinhaMedida(int linha)
{
    const LinhaMedida &medida = m_medidas[std::size_t(linha)];
    auto *dado = qobject_cast<QComboBox *>(m_grdMedidas->cellWidget(linha, kColunaDado));
    if (!dado) {
        dado = new QComboBox;
        for (const DescricaoEntrada &e : kEntradas)
            dado->addItem(NomeComUnidade(e), int(e.campo));
        dado->setAccessibleName(QStringLiteral("Dado da medida"));
        // The cast relies on m_listasMedidas being set in montarMedidas to this very class. It has
        // no Q_OBJECT, so qobject_cast is not available for it.
        static_cast<ListasNasCelulas *>(m_listasMedidas)->adotar(*dado);
        // The row is looked up when a choice is made, not captured: removing a measure shifts the
        // rows below, and a stored number would then change the wrong measure.
        connect(dado, &QComboBox::activated, this, [this, dado](int indice) {
            for (int l = 0; l < m_grdMedidas->rowCount(); ++l)
                if (m_grdMedidas->cellWidget(l, kColunaDado) == dado)
                    dadoEscolhido(l, indice);
        });
        m_grdMedidas->setCellWidget(linha, kColunaDado, dado);
    }
    dado->setCurrentIndex(dado->findData(int(medida.campo)));

    // Writing the texts below would raise itemChanged and bring medidaEditada back here. Where the
    // caller has blocked the signals already, the blocker restores that state at the end and does
    // not unblock them early.
    const QSignalBlocker bloqueio(m_grdMedidas);
    auto *opcoes = m_grdMedidas->item(linha, kColunaOpcoes);
    if (!opcoes) {
        opcoes = new QTableWidgetItem;
        m_grdMedidas->setItem(linha, kColunaOpcoes, opcoes);
    }
    opcoes->setText(medida.opcoes);
    opcoes->setToolTip(EhLista(medida.campo)
                           ? QStringLiteral("Marque as opções na lista ao lado, ou digite os "
                                            "nomes separados por ponto e vírgula")
                           : QStringLiteral("Números separados por ponto e vírgula (20; 30; 40) "
                                            "ou uma faixa início:fim:passo (10:60:10)"));
    const auto lidas = opcoesDaLinha(linha);
    const auto *lista = std::get_if<std::vector<OpcaoMedida>>(&lidas);
    auto *quantas = m_grdMedidas->item(linha, kColunaQuantas);
    if (!quantas) {
        quantas = ItemFixo(QString(), true);
        m_grdMedidas->setItem(linha, kColunaQuantas, quantas);
    }
    // A text that cannot be read gives a dash in place of the count, with the reason in its
    // tooltip. An empty tooltip clears the one left by an earlier error.
    quantas->setText(lista ? LocaleDoSeparador(m_separador).toString(qint64(lista->size()))
                           : QStringLiteral("—"));
    quantas->setToolTip(lista ? QString() : std::get<QString>(lidas));
}

// Refills the right table for the current measure. Each row keeps its option's key in the user
// data of column 0, which is how opcaoEditada finds the cost to change. Signals are blocked, so
// filling the cells does not count as editing them.
void TfrmEstudo::mostrarOpcoes()
{
    const QSignalBlocker bloqueio(m_grdOpcoes);
    m_grdOpcoes->setRowCount(0);
    const int linha = m_grdMedidas->currentRow();
    if (linha < 0 || linha >= int(m_medidas.size())) {
        m_lblOpcoes->setText(QStringLiteral("O&pções e custos:"));
        return;
    }
    const LinhaMedida &medida = m_medidas[std::size_t(linha)];
    m_lblOpcoes->setText(
        QStringLiteral("O&pções e custos: %1").arg(QString::fromUtf16(Entrada(medida.campo).nome)));
    const auto lidas = opcoesDaLinha(linha);
    const auto *lista = std::get_if<std::vector<OpcaoMedida>>(&lidas);
    // Finds the typed cost of an option, or leaves the cell blank. The text is shown as typed,
    // even when it is no valid number, so the user can correct it.
    const auto custo = [&](qint64 chave) {
        auto *item = new QTableWidgetItem;
        if (const auto c = medida.custos.find(chave); c != medida.custos.end())
            item->setText(c->second);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    if (EhLista(medida.campo)) {
        const auto entradas = EntradasEscolhiveis(medida.campo);
        m_grdOpcoes->setRowCount(int(entradas.size()));
        for (int i = 0; i < int(entradas.size()); ++i) {
            const auto &[posicao, nome] = entradas[std::size_t(i)];
            auto *item = new QTableWidgetItem(nome);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            if (const QString recusa = RecusaDaEntrada(medida.campo, posicao); !recusa.isEmpty()) {
                // Offered greyed, with the reason: the list holds it, the calculation refuses it.
                item->setFlags(Qt::ItemIsSelectable);
                item->setToolTip(recusa + QStringLiteral(": o cálculo recusa esta opção"));
            }
            // A list shows all its entries, ticked or not, even when the typed text fails to be
            // read; then no entry is ticked. Numbers have only the options typed, so an unreadable
            // text leaves their table empty.
            const bool marcada =
                lista && std::any_of(lista->begin(), lista->end(),
                                     [&](const OpcaoMedida &o) { return o.posicao == posicao; });
            item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
            item->setData(Qt::UserRole, qint64(posicao));
            m_grdOpcoes->setItem(i, 0, item);
            m_grdOpcoes->setItem(i, 1, custo(posicao));
        }
    } else if (lista) {
        // A fine range can yield a great many values, and each row costs two items. Past 10,000
        // the options have no row to type a cost in, but they still count in atualizarContagem and
        // enter the calculation.
        m_grdOpcoes->setRowCount(int(std::min<std::size_t>(lista->size(), 10'000)));
        for (int i = 0; i < m_grdOpcoes->rowCount(); ++i) {
            const OpcaoMedida &opcao = (*lista)[std::size_t(i)];
            auto *item = ItemFixo(TextoOpcao(medida.campo, opcao, m_separador));
            item->setData(Qt::UserRole, ChaveOpcao(opcao));
            m_grdOpcoes->setItem(i, 0, item);
            m_grdOpcoes->setItem(i, 1, custo(ChaveOpcao(opcao)));
        }
    }
}

void TfrmEstudo::atualizarContagem()
{
    if (m_medidas.empty()) {
        m_lblEstudoCombinacoes->setText(QStringLiteral("Nenhuma medida"));
        return;
    }
    const QLocale local = LocaleDoSeparador(m_separador);
    QLocale agrupado = local;
    agrupado.setNumberOptions(QLocale::DefaultNumberOptions);
    QStringList fatores;
    qint64 total = 1;
    bool excede = false;
    // Multiplies the option counts: measures with 3, 4 and 5 options show \"3 × 4 × 5 = 60
    // combinações\". After the limit is passed the loop still goes on, so a later measure with an
    // error is reported ahead of the size.
    for (int linha = 0; linha < int(m_medidas.size()); ++linha) {
        const auto lidas = opcoesDaLinha(linha);
        const auto *lista = std::get_if<std::vector<OpcaoMedida>>(&lidas);
        if (!lista) {
            m_lblEstudoCombinacoes->setText(
                QStringLiteral("A medida %1 tem opções a corrigir").arg(linha + 1));
            return;
        }
        const qint64 n = qint64(lista->size());
        fatores << agrupado.toString(n);
        // The limit is tested by division, so the product is never formed when it would be too
        // large and the 64-bit total cannot overflow. The test for n above zero keeps an empty
        // list from dividing by zero.
        if (n > 0 && total > kCombinacoesMaximas / n)
            excede = true;
        else
            total *= n;
    }
    if (excede) {
        m_lblEstudoCombinacoes->setText(
            QStringLiteral("Mais de %1 combinações: retire opções ou medidas")
                .arg(agrupado.toString(kCombinacoesMaximas)));
        return;
    }
    const QString conta = fatores.size() > 1
                              ? QStringLiteral("%1 = ").arg(fatores.join(QStringLiteral(" × ")))
                              : QString();
    m_lblEstudoCombinacoes->setText(QStringLiteral("%1%2 %3").arg(
        conta, agrupado.toString(total),
        total == 1 ? QStringLiteral("combinação") : QStringLiteral("combinações")));
}

void TfrmEstudo::dadoEscolhido(int linha, int indice)
{
    auto *dado = qobject_cast<QComboBox *>(m_grdMedidas->cellWidget(linha, kColunaDado));
    const Campo campo = Campo(dado->itemData(indice).toInt());
    LinhaMedida &medida = m_medidas[std::size_t(linha)];
    // Choosing the same input again keeps its options and costs, which the assignment below would
    // wipe.
    if (campo == medida.campo)
        return;
    // Another input: its options and costs would mean something else.
    medida = LinhaMedida{campo, QString(), {}};
    mostrarLinhaMedida(linha);
    m_grdMedidas->setCurrentCell(linha, kColunaOpcoes);
    mostrarOpcoes();
    atualizarContagem();
    guardarConfiguracao();
}

// Takes over the options typed in a cell. The text is stored before anything is checked, so
// m_medidas and the saved study follow the cell even while it is wrong; the count, the options
// table and the message are then worked out from it.
void TfrmEstudo::medidaEditada(QTableWidgetItem *item)
{
    if (m_mostrando || item->column() != kColunaOpcoes)
        return;
    const int linha = item->row();
    m_medidas[std::size_t(linha)].opcoes = item->text();
    mostrarLinhaMedida(linha);
    if (linha == m_grdMedidas->currentRow())
        mostrarOpcoes();
    atualizarContagem();
    const auto lidas = opcoesDaLinha(linha);
    // An empty text is not reported: it is the normal state of a measure just added. Calcular
    // refuses it if it cannot be read as options.
    if (const QString *erro = std::get_if<QString>(&lidas);
        erro && !item->text().trimmed().isEmpty())
        mostrarMensagem(*erro, true);
    else
        mostrarMensagem(QString(), false);
    guardarConfiguracao();
}

void TfrmEstudo::opcaoEditada(QTableWidgetItem *item)
{
    const int linha = m_grdMedidas->currentRow();
    if (linha < 0)
        return;
    LinhaMedida &medida = m_medidas[std::size_t(linha)];
    const QTableWidgetItem *opcao = m_grdOpcoes->item(item->row(), 0);
    // The key sits in column 0 whichever column was edited, as that is where mostrarOpcoes puts
    // it.
    const qint64 chave = opcao->data(Qt::UserRole).toLongLong();
    if (item->column() == 1) {
        // Stored even when it is not a valid cost; the message tells the user now, and Calcular
        // stops at it later. Costs of entries that are unticked stay in the map as well, so
        // ticking one again brings its cost back.
        medida.custos[chave] = item->text();
        const auto lido = LerCusto(item->text(), m_separador);
        if (const QString *erro = std::get_if<QString>(&lido))
            mostrarMensagem(*erro, true);
        else
            mostrarMensagem(QString(), false);
    } else {
        // A tick rewrites the options' text: the names of the ticked entries, in list order.
        QStringList nomes;
        for (int i = 0; i < m_grdOpcoes->rowCount(); ++i)
            if (m_grdOpcoes->item(i, 0)->checkState() == Qt::Checked)
                nomes << m_grdOpcoes->item(i, 0)->text();
        medida.opcoes = nomes.join(QStringLiteral("; "));
        // Only the row on the left is refreshed. Calling mostrarOpcoes would empty the options
        // table and delete the very item whose change is being handled.
        mostrarLinhaMedida(linha);
        atualizarContagem();
    }
    guardarConfiguracao();
}

void TfrmEstudo::btnEstudoAdicionarClick()
{
    // A list nobody has chosen yet, glass first: the measures designers weigh most.
    Campo campo = Campo::TipoDeVidro;
    for (const Campo candidato :
         {Campo::TipoDeVidro, Campo::FatorProtecaoBrise, Campo::CorDaCobertura,
          Campo::PotInstaladaIlumin, Campo::AreaDeVidroFachada, Campo::TipoDeCobertura})
        if (std::none_of(m_medidas.begin(), m_medidas.end(),
                         [&](const LinhaMedida &m) { return m.campo == candidato; })) {
            campo = candidato;
            break;
        }
    // With all six candidates in use the new measure starts on the glass type again, and its list
    // lets the user pick another input.
    m_medidas.push_back({campo, QString(), {}});
    mostrarMedidas();
    const int linha = int(m_medidas.size()) - 1;
    m_grdMedidas->setCurrentCell(linha, kColunaDado);
    if (QWidget *dado = m_grdMedidas->cellWidget(linha, kColunaDado))
        dado->setFocus();
    guardarConfiguracao();
}

void TfrmEstudo::btnEstudoRemoverClick()
{
    const int linha = m_grdMedidas->currentRow();
    if (linha < 0 || linha >= int(m_medidas.size()))
        return;
    // The measure and its table row are removed together, so the combo boxes of the rows below
    // keep matching their measures. mostrarMedidas then rewrites the texts, and the selection
    // moves to the row that took the place, or to the last one.
    m_medidas.erase(m_medidas.begin() + linha);
    m_grdMedidas->removeRow(linha);
    mostrarMedidas();
    if (!m_medidas.empty())
        m_grdMedidas->setCurrentCell(std::min(linha, int(m_medidas.size()) - 1), kColunaOpcoes);
    guardarConfiguracao();
    habilitar();
}

// ---- the run ----

void TfrmEstudo::btnEstudoCalcularClick()
{
    if (calculando())
        return;
    m_separador = m_fonte.separadorAnalise();
    const auto falhar = [this](const QString &mensagem, QWidget *foco) {
        mostrarMensagem(mensagem, true);
        if (foco)
            foco->setFocus();
    };

    if (m_medidas.empty())
        return falhar(QStringLiteral("Adicione ao menos uma medida com suas opções."),
                      m_btnEstudoAdicionar);
    std::vector<Medida> medidas;
    for (int linha = 0; linha < int(m_medidas.size()); ++linha) {
        const LinhaMedida &digitada = m_medidas[std::size_t(linha)];
        const auto lidas = opcoesDaLinha(linha);
        if (const QString *erro = std::get_if<QString>(&lidas)) {
            m_grdMedidas->setCurrentCell(linha, kColunaOpcoes);
            return falhar(*erro, m_grdMedidas);
        }
        Medida medida{digitada.campo, std::get<std::vector<OpcaoMedida>>(lidas)};
        for (std::size_t i = 0; i < medida.opcoes.size(); ++i) {
            OpcaoMedida &opcao = medida.opcoes[i];
            const auto texto = digitada.custos.find(ChaveOpcao(opcao));
            // An option with no cost typed keeps the cost it was read with. Costs left over from
            // options no longer in the text are never looked up, so they can neither fail the
            // check nor enter the sum.
            if (texto == digitada.custos.end())
                continue;
            const auto custo = LerCusto(texto->second, m_separador);
            if (const QString *erro = std::get_if<QString>(&custo)) {
                // Making the measure current refills the options table through the selection
                // handler, so the loop below searches the options of the measure at fault and can
                // put the cursor on its cost.
                m_grdMedidas->setCurrentCell(linha, kColunaOpcoes);
                for (int l = 0; l < m_grdOpcoes->rowCount(); ++l)
                    if (m_grdOpcoes->item(l, 0)->data(Qt::UserRole).toLongLong() ==
                        ChaveOpcao(opcao))
                        m_grdOpcoes->setCurrentCell(l, 1);
                return falhar(QStringLiteral("%1, opção %2: %3")
                                  .arg(QString::fromUtf16(Entrada(digitada.campo).nome),
                                       TextoOpcao(digitada.campo, opcao, m_separador), *erro),
                              m_grdOpcoes);
            }
            opcao.custo = std::get<Decimal4>(custo);
        }
        medidas.push_back(std::move(medida));
    }

    ParametrosEstudo parametros;
    // The two levels of optional tell three cases apart: outer empty, the text was refused and the
    // message is already shown; inner empty, the box is blank and the parameter is not used;
    // otherwise the number. So \"0\" is refused as a target, while a blank box means no target.
    const auto numero = [&](QLineEdit *caixa, double maximo,
                            const QString &nome) -> std::optional<std::optional<double>> {
        if (caixa->text().trimmed().isEmpty())
            return std::optional<double>();
        const auto valor = ConverterDecimal(caixa->text(), m_separador);
        if (!valor || *valor <= Decimal4{} || valor->paraDouble() > maximo) {
            falhar(QStringLiteral("Valor inválido para %1: \"%2\". Digite um número maior que "
                                  "zero, até %3, ou deixe em branco.")
                       .arg(nome, caixa->text(), TextoNumero(maximo, 0, m_separador)),
                   caixa);
            return std::nullopt;
        }
        return valor->paraDouble();
    };
    const auto meta = numero(m_edtEstudoMeta, 100'000, QStringLiteral("a meta"));
    if (!meta)
        return;
    parametros.meta = *meta;
    if (!m_edtEstudoOrcamento->text().trimmed().isEmpty()) {
        // Read by the rule for costs and kept as Decimal4, the type the costs have, instead of
        // going through numero as the other two boxes do.
        const auto orcamento = LerCusto(m_edtEstudoOrcamento->text(), m_separador);
        if (const QString *erro = std::get_if<QString>(&orcamento))
            return falhar(QStringLiteral("Orçamento: %1").arg(*erro), m_edtEstudoOrcamento);
        parametros.orcamento = std::get<Decimal4>(orcamento);
    }
    const auto tarifa = numero(m_edtEstudoTarifa, 100, QStringLiteral("a tarifa"));
    if (!tarifa)
        return;
    parametros.tarifa = *tarifa;
    // Saved before the main window's design is checked, so the typed study is kept even if that
    // check stops the run.
    guardarConfiguracao();

    // The main window's design must pass its checks, as "Calcular consumo" would have it.
    if (!m_fonte.conferirEntradasAnalise())
        return mostrarMensagem(
            QStringLiteral("Corrija o projeto na janela principal antes do estudo."), true);
    const TextosEntrada textos = m_fonte.textosAnalise();
    // The texts are read once and used for both the study and m_textosBase; what is typed in the
    // main window during the run does not reach the calculation.
    auto preparado = EstudoMedidas::Preparar(textos, m_separador, std::move(medidas));
    if (const QString *erro = std::get_if<QString>(&preparado))
        return falhar(*erro, m_grdMedidas);

    m_estudo.emplace(std::move(std::get<EstudoMedidas>(preparado)));
    // Held apart from m_parametrosMostrados until the run succeeds. The results on screen go on
    // being filtered and described by their own target, budget and tariff, even if this run is
    // cancelled.
    m_parametros = parametros;
    m_textosBase = textos;
    // The flags, the counter and the outcome of the last run are cleared before the thread starts.
    // A stop request left over would end the new run at once, and an old ready flag would have the
    // timer finish it too soon.
    m_cancelar = false;
    m_pronto = false;
    m_avaliadas = 0;
    m_resultadoNovo.reset();
    m_falhaNova.clear();
    m_inicio = QDateTime::currentMSecsSinceEpoch();
    QLocale agrupado = LocaleDoSeparador(m_separador);
    agrupado.setNumberOptions(QLocale::DefaultNumberOptions);
    mostrarMensagem(QStringLiteral("Calculando %1 combinações...")
                        .arg(agrupado.toString(m_estudo->combinacoes())),
                    false);
    m_prgEstudo->setValue(0);
    m_prgEstudo->show();
    m_btnEstudoCancelar->show();
    // The thread reads the study and writes only the result and the atomics;
    // the window reads the result after joining it.
    m_trabalho = std::thread([this, estudo = &*m_estudo, parametros] {
        try {
            // The thread works on the study through a pointer, so m_estudo must be neither moved
            // nor reset before the join; terminar does both only after it. An exception may not
            // leave the thread, as that would end the program, so it is turned into a message for
            // the window.
            m_resultadoNovo = CalcularEstudo(*estudo, parametros, &m_cancelar, &m_avaliadas);
        } catch (const std::bad_alloc &) {
            m_falhaNova = QStringLiteral("Memória insuficiente para o estudo; retire opções ou "
                                         "medidas.");
        } catch (const std::exception &erro) {
            m_falhaNova = QString::fromLocal8Bit(erro.what());
        }
        // Set last, after the result or the message is written. The release here pairs with the
        // acquire in acompanhar.
        m_pronto.store(true, std::memory_order_release);
    });
    habilitar();
    // Starting the run disables the control that had the focus, so the focus goes to the one
    // command that still applies.
    m_btnEstudoCancelar->setFocus();
    m_tmrProgresso.start();
}

// Only asks the run to stop. The thread may take a moment to see it; the timer keeps running and
// calls terminar when the thread reports it is done.
void TfrmEstudo::btnEstudoCancelarClick()
{
    if (calculando())
        m_cancelar = true;
}

// Runs every 100 ms in the window's thread during a calculation. It is the normal way to terminar,
// which then has next to nothing to wait for, as the thread has finished its work by the time the
// flag is set.
void TfrmEstudo::acompanhar()
{
    if (m_pronto.load(std::memory_order_acquire)) {
        terminar();
        return;
    }
    // The quotient is taken in floating point and scaled to the bar's 1000 steps: 1,500 of 6,000
    // combinations give 250, a quarter of the bar.
    if (m_estudo && m_estudo->combinacoes() > 0)
        m_prgEstudo->setValue(
            int(1000 * double(m_avaliadas.load()) / double(m_estudo->combinacoes())));
}

// Ends a run however it went, in the window's thread. The join comes before the outcome is read,
// because until then the thread may still be writing it. It must be called once for each started
// run: joining a thread that is not joinable throws.
void TfrmEstudo::terminar()
{
    m_tmrProgresso.stop();
    m_trabalho.join();
    m_prgEstudo->hide();
    // Asked before the button is hidden, since hiding it moves the focus elsewhere. If the user
    // had moved on to another control, the focus is left there.
    const bool tinhaFoco = m_btnEstudoCancelar->hasFocus();
    m_btnEstudoCancelar->hide();
    // A failure is looked at first, as it leaves no result either and would pass for a cancelled
    // run in the next test.
    if (!m_falhaNova.isEmpty()) {
        mostrarMensagem(m_falhaNova, true);
    } else if (!m_resultadoNovo || m_resultadoNovo->cancelado) {
        mostrarMensagem(QStringLiteral("Estudo cancelado; os resultados anteriores continuam "
                                       "na tela."),
                        false);
    } else {
        m_segundos = double(QDateTime::currentMSecsSinceEpoch() - m_inicio) / 1000.0;
        // Result, study and parameters are replaced together, since mostrarResultados reads all
        // three. This has to happen before the filters are unticked below: a box that was ticked
        // redraws the table right then.
        m_resultado = std::move(m_resultadoNovo);
        m_estudoMostrado = std::move(m_estudo);
        m_parametrosMostrados = m_parametros;
        mostrarMensagem(QString(), false);
        m_chkEstudoMeta->setChecked(false);
        m_chkEstudoOrcamento->setChecked(false);
        mostrarResultados();
        mostrarGrafico();
        m_plataforma.mensagens.anunciar(
            this, QStringLiteral("Estudo concluído. %1").arg(m_lblEstudoResumo->text()));
    }
    m_estudo.reset();
    m_resultadoNovo.reset();
    // The controls are enabled again before the focus is moved, because Calcular cannot take it
    // while disabled.
    habilitar();
    if (tinhaFoco)
        m_btnEstudoCalcular->setFocus();
    Q_EMIT estudoTerminado();
}

// ---- the results ----

QString TfrmEstudo::numero(double valor, int casas) const
{
    return TextoNumero(valor, casas, m_separador);
}

// Money with grouped thousands and two decimals. A tiny negative such as -0.001 rounds to the text
// of minus zero; it is recognised by comparing the texts and written as plain zero, so no
// \"-0,00\" appears.
QString TfrmEstudo::reais(double valor) const
{
    QLocale agrupado = LocaleDoSeparador(m_separador);
    agrupado.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString texto = agrupado.toString(valor, 'f', 2);
    return texto == agrupado.toString(-0.0, 'f', 2) ? agrupado.toString(0.0, 'f', 2) : texto;
}

// Rebuilds the summary and the table from the stored result; nothing is calculated again. The
// ranking comes ready for the chosen order and filter, so a change of either means other rows and
// not just another order. The chart is not touched. Without a result only the hint is written, and
// clearing the table is left to projetoMudou.
void TfrmEstudo::mostrarResultados()
{
    if (!m_resultado || !m_estudoMostrado) {
        m_lblEstudoResumo->setText(
            QStringLiteral("Os resultados aparecem aqui depois de \"Calcular\"."));
        return;
    }
    const ResultadoEstudo &r = *m_resultado;
    const EstudoMedidas &estudo = *m_estudoMostrado;
    const ParametrosEstudo &p = m_parametrosMostrados;
    QLocale agrupado = LocaleDoSeparador(m_separador);
    agrupado.setNumberOptions(QLocale::DefaultNumberOptions);
    const auto contagem = [&](qint64 n) { return agrupado.toString(n); };
    // Share of the combinations evaluated, in per cent; the divisor is at least 1, so a result
    // without combinations gives 0 and not an invalid number.
    const auto parte = [&](qint64 n) {
        return numero(100.0 * double(n) / double(std::max<qint64>(r.avaliadas, 1)), 1);
    };

    // A filter counts only if the run shown had that parameter, whatever the state of its box.
    // Typing a target after the run changes nothing here until the next calculation.
    int filtro = kTodas;
    if (p.meta && m_chkEstudoMeta->isChecked())
        filtro |= kNaMeta;
    if (p.orcamento && m_chkEstudoOrcamento->isChecked())
        filtro |= kNoOrcamento;
    const std::vector<CombinacaoEstudo> &ranking = r.ranking(m_criterio, filtro);

    QStringList resumo;
    resumo << QStringLiteral("%1 combinações avaliadas em %2 s.")
                  .arg(contagem(r.avaliadas), numero(m_segundos, 2));
    if (p.meta)
        resumo << QStringLiteral("%1 atingem a meta de %2 kWh/m² (%3 %).")
                      .arg(contagem(r.naMeta), numero(*p.meta, 2), parte(r.naMeta));
    if (p.orcamento)
        resumo << QStringLiteral("%1 cabem no orçamento de R$ %2.")
                      .arg(contagem(r.noOrcamento), reais(p.orcamento->paraDouble()));
    if (p.meta && p.orcamento)
        resumo << QStringLiteral("%1 atingem a meta dentro do orçamento.")
                      .arg(contagem(r.naMetaENoOrcamento));
    const bool precisaTarifa =
        (m_criterio == CriterioEstudo::EconomiaAnual || m_criterio == CriterioEstudo::Retorno) &&
        !p.tarifa;
    if (precisaTarifa)
        resumo << QStringLiteral("Informe a tarifa e calcule de novo para ordenar pela economia "
                                 "em R$ ou pelo retorno.");
    else if (ranking.empty())
        resumo << QStringLiteral("Nenhuma combinação passa nos filtros escolhidos.");
    else {
        // "Economia por R$ investido" as the middle of a sentence: its first letter only.
        QString criterio = QString::fromUtf16(kNomesCriterios[std::size_t(m_criterio)]);
        criterio[0] = criterio[0].toLower();
        resumo << QStringLiteral("Abaixo, as %1 melhores por %2.")
                      .arg(contagem(qint64(ranking.size())), criterio);
    }
    m_lblEstudoResumo->setText(resumo.join(u' '));

    const int medidas = int(estudo.medidas().size());
    QStringList titulos{QStringLiteral("Nº")};
    for (const Medida &medida : estudo.medidas()) {
        const DescricaoEntrada &e = Entrada(medida.campo);
        // A list's name in two lines, as the other titles: "Tipo de\nvidro".
        QString titulo = QString::fromUtf16(e.titulo ? e.titulo : e.rotulo);
        if (!e.titulo && titulo.lastIndexOf(u' ') > 0)
            titulo[titulo.lastIndexOf(u' ')] = u'\n';
        titulos << titulo;
    }
    for (const ColunaFigura &c : kColunasFiguras)
        titulos << QString::fromUtf16(c.titulo);
    const QSignalBlocker bloqueio(m_grdResultados);
    m_grdResultados->clear();
    m_grdResultados->setColumnCount(int(titulos.size()));
    m_grdResultados->setHorizontalHeaderLabels(titulos);
    m_grdResultados->setRowCount(int(ranking.size()));
    // Column 0 holds the place in the ranking, then comes one column for each measure, then the
    // figures. With three measures the options take columns 1 to 3 and the figures 4 to 11;
    // ordering by payback marks column 4 + 4 = 8.
    const int primeiraFigura = 1 + medidas;
    for (int linha = 0; linha < int(ranking.size()); ++linha) {
        const CombinacaoEstudo &c = ranking[std::size_t(linha)];
        auto *ordem = ItemFixo(QString::number(linha + 1), true);
        // The combination's index in the study travels with the row, because the number shown is
        // only its place in this ranking. indicesEscolhidos reads it back from here.
        ordem->setData(Qt::UserRole, c.indice);
        m_grdResultados->setItem(linha, 0, ordem);
        for (int m = 0; m < medidas; ++m) {
            const Medida &medida = estudo.medidas()[std::size_t(m)];
            const QString texto = TextoOpcao(
                medida.campo, medida.opcoes[std::size_t(c.opcoes[std::size_t(m)])], m_separador);
            QTableWidgetItem *item = ItemFixo(texto, !EhLista(medida.campo));
            item->setToolTip(texto); // whole where the column is too narrow
            m_grdResultados->setItem(linha, 1 + m, item);
        }
        const auto semValor = QStringLiteral("—");
        // A payback that is infinite or undefined has no years to show and becomes a dash. Zero
        // years reads \"imediato\" only when the combination costs nothing or less; other values
        // get one decimal.
        const auto anos = [&](double v) {
            if (std::isnan(v) || std::isinf(v))
                return semValor;
            return v == 0 && c.custo <= Decimal4{} ? QStringLiteral("imediato") : numero(v, 1);
        };
        // Plus infinity means savings with no positive cost to divide by, and is put in words: a
        // cost of -5,000 reads as saving that amount, zero as \"sem custo\". Minus infinity and
        // undefined values become a dash.
        const auto porMil = [&](double v) {
            if (std::isnan(v) || (std::isinf(v) && v < 0))
                return semValor;
            if (!std::isinf(v))
                return TextoNumeroAgrupado(v, 0, agrupado);
            // Saves energy without costing: a cheaper combination saves investment too.
            return c.custo < Decimal4{}
                       ? QStringLiteral("economiza R$ %1").arg(reais(-c.custo.paraDouble()))
                       : QStringLiteral("sem custo");
        };
        // Same order as kColunasFiguras, one text for each of its titles; the loop below places
        // them by position alone, so a new figure has to be added at the same place in both.
        const QString figuras[] = {
            numero(c.resultado.E, 2),
            TextoDiferenca(c.diferenca, m_separador),
            reais(c.custo.paraDouble()),
            std::isnan(c.economiaAnual) ? semValor : reais(c.economiaAnual),
            anos(c.retorno),
            porMil(c.economiaPorMil),
            numero(c.resultado.S, 2),
            numero(c.resultado.W, 2),
        };
        for (int f = 0; f < int(std::size(figuras)); ++f)
            m_grdResultados->setItem(linha, primeiraFigura + f, ItemFixo(figuras[f], true));
        // Reaching the target exactly counts as meeting it. The note goes on a second line in the
        // option cells, whose tooltip already holds the full text, and stands alone in the others.
        if (p.meta && c.resultado.E <= *p.meta)
            for (int coluna = 0; coluna < m_grdResultados->columnCount(); ++coluna) {
                QTableWidgetItem *item = m_grdResultados->item(linha, coluna);
                const QString dica = item->toolTip();
                item->setToolTip(dica.isEmpty() ? QStringLiteral("Atinge a meta")
                                                : QStringLiteral("%1\nAtinge a meta").arg(dica));
            }
    }
    // Only draws the arrow; the rows arrive in order. It points down for the two rankings where
    // more is better and up for consumption, cost and payback. Setting it at each redraw also
    // undoes the turn the header gives the arrow by itself when clicked.
    m_grdResultados->horizontalHeader()->setSortIndicator(
        primeiraFigura + kColunaDoCriterio[std::size_t(m_criterio)],
        m_criterio == CriterioEstudo::EconomiaAnual ||
                m_criterio == CriterioEstudo::EconomiaPorCusto
            ? Qt::DescendingOrder
            : Qt::AscendingOrder);
    // A title cut short by a narrow column reads whole in its tooltip.
    for (int coluna = 0; coluna < m_grdResultados->columnCount(); ++coluna)
        m_grdResultados->horizontalHeaderItem(coluna)->setToolTip(
            m_grdResultados->horizontalHeaderItem(coluna)->text().replace(u'\n', u' '));
    AjustarColunas(*m_grdResultados, primeiraFigura,
                   primeiraFigura + kColunaDoCriterio[std::size_t(m_criterio)]);
    m_grdResultados->scrollToTop();
    m_grdResultados->horizontalScrollBar()->setValue(0);
    m_cmbEstudoOrdem->setCurrentIndex(int(m_criterio));
    // The selection went with the old rows while the table's signals were blocked, so the commands
    // that depend on it are brought up to date here.
    habilitar();
}

void TfrmEstudo::cabecalhoClicado(int coluna)
{
    if (!m_estudoMostrado)
        return;
    // The inverse of the layout in mostrarResultados: past the place number and the measures. With
    // three measures a click on column 8 gives 8 - 1 - 3 = 4, the payback; columns 0 to 3 give a
    // negative number and change nothing.
    const int figura = coluna - 1 - int(m_estudoMostrado->medidas().size());
    if (figura >= 0 && figura < int(kColunasFiguras.size()))
        m_criterio = kColunasFiguras[std::size_t(figura)].criterio;
    // Any other title keeps the order: the table holds the best of one ranking only.
    mostrarResultados();
}

// Hands out what the table shows, in its present order and filter and as the texts on screen, up
// to the given number of rows. The result itself is passed as a pointer into this window, so it
// must not be kept past the next run or change of project.
std::optional<TfrmEstudo::ResultadosNaTela> TfrmEstudo::resultadosNaTela(int linhas) const
{
    if (!m_resultado || !m_estudoMostrado)
        return std::nullopt;
    ResultadosNaTela r;
    r.resultado = &*m_resultado;
    r.consumoAtual = m_estudoMostrado->base().resultado.E;
    r.meta = m_parametrosMostrados.meta;
    r.resumo = m_lblEstudoResumo->text();
    for (int coluna = 0; coluna < m_grdResultados->columnCount(); ++coluna)
        r.titulos << m_grdResultados->horizontalHeaderItem(coluna)->text();
    for (int linha = 0; linha < std::min(linhas, m_grdResultados->rowCount()); ++linha) {
        QStringList celulas;
        for (int coluna = 0; coluna < m_grdResultados->columnCount(); ++coluna) {
            const QTableWidgetItem *item = m_grdResultados->item(linha, coluna);
            celulas << (item ? item->text() : QString());
        }
        r.linhas.push_back(celulas);
    }
    return r;
}

void TfrmEstudo::mostrarGrafico()
{
    const bool vazio = !m_resultado || !m_estudoMostrado;
    // A null result asks for the chart without data. The consumption of the design the study
    // started from and the target go along from the run shown, not from the boxes, which may have
    // been edited since.
    m_graficoEstudo->mostrar(vazio ? nullptr : &*m_resultado,
                             vazio ? 0.0 : m_estudoMostrado->base().resultado.E,
                             vazio ? std::nullopt : m_parametrosMostrados.meta);
    if (!vazio)
        m_chtEstudo->setAccessibleDescription(
            QStringLiteral("Cada combinação pelo seu custo adicional e consumo anual; a linha "
                           "vermelha liga as mais baratas para cada consumo (%1 pontos).")
                .arg(m_resultado->frente.size()));
}

// ---- commands on the results ----

std::vector<qint64> TfrmEstudo::indicesEscolhidos() const
{
    // Indices of the selected combinations in table order, best first. The selection model gives
    // the rows in no promised order, so they are sorted; otherwise the variants could be kept in
    // the order they were clicked.
    std::vector<qint64> indices;
    const auto linhas = m_grdResultados->selectionModel()->selectedRows();
    std::vector<int> ordem;
    for (const QModelIndex &linha : linhas)
        ordem.push_back(linha.row());
    std::sort(ordem.begin(), ordem.end());
    for (int linha : ordem)
        indices.push_back(m_grdResultados->item(linha, 0)->data(Qt::UserRole).toLongLong());
    return indices;
}

void TfrmEstudo::btnEstudoVarianteClick()
{
    if (!m_estudoMostrado)
        return;
    std::vector<std::pair<QString, TextosEntrada>> projetos;
    for (qint64 indice : indicesEscolhidos()) {
        const std::vector<int> opcoes = m_estudoMostrado->opcoesDe(indice);
        // Named by what it changes in the design the study ran on.
        const std::vector<int> &atuais = m_estudoMostrado->opcoesAtuais();
        QStringList partes;
        for (std::size_t m = 0; m < opcoes.size(); ++m) {
            // Options are compared by their place in the measure's list. A combination that
            // changes glass and roof colour out of four measures is named by these two alone, and
            // one that changes none of them gets the name \"sem mudanças\".
            if (opcoes[m] == atuais[m])
                continue;
            const Medida &medida = m_estudoMostrado->medidas()[m];
            partes << OpcaoEmPoucasPalavras(medida.campo, medida.opcoes[std::size_t(opcoes[m])],
                                            m_separador);
        }
        projetos.emplace_back(partes.isEmpty()
                                  ? QStringLiteral("Estudo: sem mudanças")
                                  : QStringLiteral("Estudo: %1").arg(partes.join(u", ")),
                              m_estudoMostrado->textos(indice));
    }
    // Nothing is selected, so no empty list is passed on.
    if (projetos.empty())
        return;
    // Into an empty list the design the study ran on goes first, as the reference.
    const QString nomeProjeto = m_fonte.nomeProjetoAnalise().trimmed();
    const std::pair<QString, TextosEntrada> referencia{
        nomeProjeto.isEmpty() ? QStringLiteral("Projeto atual") : nomeProjeto, m_textosBase};
    const QStringList nomes =
        GuardarEntreVariantes(*this, m_fonte, m_plataforma, m_separador, projetos, &referencia);
    // The names returned decide what is said: one is quoted as it was stored, several are counted,
    // and an empty list leaves the message as it was.
    if (nomes.size() == 1)
        mostrarMensagem(QStringLiteral("Guardada entre as variantes como \"%1\".").arg(nomes[0]),
                        false);
    else if (!nomes.isEmpty())
        mostrarMensagem(
            QStringLiteral("%1 combinações guardadas entre as variantes.").arg(nomes.size()),
            false);
}

void TfrmEstudo::btnEstudoAplicarClick()
{
    const std::vector<qint64> indices = indicesEscolhidos();
    // The main window holds a single design, so exactly one combination must be chosen; the button
    // is disabled otherwise, and this test covers other ways into the command.
    if (!m_estudoMostrado || indices.size() != 1)
        return;
    // Only what the study changed; the rest as the main window has it now.
    m_fonte.mostrarTextosAnalise(LevarAlteracoes(m_fonte.textosAnalise(), m_textosBase,
                                                 m_estudoMostrado->textos(indices.front())));
    mostrarMensagem(QStringLiteral("Combinação levada à janela principal."), false);
}

// ---- state ----

void TfrmEstudo::mostrarMensagem(const QString &texto, bool erro)
{
    m_lblEstudoMensagem->setText(texto);
    // Below the tables, away from the focus: said to a screen reader too.
    if (!texto.isEmpty())
        m_plataforma.mensagens.anunciar(this, texto);
    QPalette paleta = m_lblEstudoMensagem->palette();
    // Red for an error, otherwise the window's own text colour. It is set each time, as the label
    // would keep the red of an earlier error.
    paleta.setColor(QPalette::WindowText,
                    erro ? QColor(0xa0, 0x10, 0x10) : palette().color(QPalette::WindowText));
    m_lblEstudoMensagem->setPalette(paleta);
}

// Works out from scratch which controls may be used, from the run, the result and the selections,
// so it can be called after any change and in any order. During a run the inputs and the commands
// on results are off; the order list and the header stay usable, since they only show the finished
// result again.
void TfrmEstudo::habilitar()
{
    const bool livre = !calculando();
    for (QWidget *controle : std::initializer_list<QWidget *>{
             m_grdMedidas, m_grdOpcoes, m_btnEstudoAdicionar, m_edtEstudoMeta, m_edtEstudoOrcamento,
             m_edtEstudoTarifa, m_btnEstudoCalcular})
        controle->setEnabled(livre);
    m_btnEstudoRemover->setEnabled(livre && m_grdMedidas->currentRow() >= 0 && !m_medidas.empty());
    const bool resultados = livre && m_resultado.has_value();
    // A filter is offered only when the run shown had the parameter behind it, so it depends on
    // the stored parameters and not on what the boxes say now.
    m_chkEstudoMeta->setEnabled(resultados && m_parametrosMostrados.meta.has_value());
    m_chkEstudoOrcamento->setEnabled(resultados && m_parametrosMostrados.orcamento.has_value());
    const qsizetype escolhidas = m_grdResultados->selectionModel()
                                     ? m_grdResultados->selectionModel()->selectedRows().size()
                                     : 0;
    m_btnEstudoVariante->setEnabled(resultados && escolhidas > 0);
    m_btnEstudoAplicar->setEnabled(resultados && escolhidas == 1);
}

} // namespace termiva
