// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/uVariantes.h"

#include "data/armazem_variantes.h"
#include "data/gravacao_segura.h"
#include "data/leitura_arquivo.h"
#include "data/resumo_linhas.h"
#include "forms/analise/desenho_graficos.h"
#include "forms/analise/graficos.h"
#include "forms/comando.h"
#include "model/analise.h"
#include "model/catalogos.h"

#include <QAccessible>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScatterSeries>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QValueAxis>
#include <array>
#include <optional>
#include <utility>

namespace termiva {

namespace {

// The columns: the name, the annual consumption and its difference to the
// reference first, where a glance finds them; then the seasons, the inputs
// and the areas.
constexpr int kColunaNome = 0;
// The name and the two difference columns are filled by hand in mostrar(); columns 1, 4, 5 and the
// last three come from kColunasResultado. The two sets must not overlap or leave a gap, because
// the titles and the cells are both placed by these numbers.
constexpr int kColunaDiferenca = 2;
constexpr int kColunaDiferencaPercentual = 3;
constexpr int kPrimeiraEntrada = 6;
constexpr int kResultados = 6;
// Six columns before the inputs, one for each input, and three areas after them. A result added to
// kColunasResultado past the inputs needs this count raised too, or its title would be written
// outside the list of titles.
constexpr int kColunas = kPrimeiraEntrada + kDadosAnalise + 3;

// Ties a column to the member of ResultadoModelo it shows, so that one loop in montarTabela() sets
// the titles and one in mostrar() fills, compares and marks the cells.
struct ColunaResultado {
    int coluna;
    const char16_t *titulo;
    double ResultadoModelo::*valor;
};
constexpr std::array<ColunaResultado, kResultados> kColunasResultado{{
    {1, u"Consumo anual\n(kWh/m²)", &ResultadoModelo::E},
    {4, u"Consumo verão\n(kWh/m²)", &ResultadoModelo::S},
    {5, u"Consumo inverno\n(kWh/m²)", &ResultadoModelo::W},
    {kPrimeiraEntrada + kDadosAnalise, u"Área da\ncobertura (m²)", &ResultadoModelo::Acob},
    {kPrimeiraEntrada + kDadosAnalise + 1, u"Área total\nfachadas (m²)", &ResultadoModelo::Afach},
    {kPrimeiraEntrada + kDadosAnalise + 2, u"Área total\nconstruída (m²)", &ResultadoModelo::Atot},
}};

const QString kDifereDaReferencia = QStringLiteral("Difere da referência");
const QColor kCorDiferente(0xff, 0xe0, 0x8a);

// One key for each input, for comparing two sets of texts input by input. mostrar() highlights the
// inputs whose key differs from the reference's, and entradasGuardadas() takes two sets as equal
// when all their keys are. The cells themselves show TextoDoDado(), not these keys.
std::array<QString, kDadosAnalise> ChavesEntradas(const TextosEntrada &t, QChar separador)
{
    std::array<QString, kDadosAnalise> chaves;
    for (int i = 0; i < kDadosAnalise; ++i)
        chaves[std::size_t(i)] = ChaveDoDado(t, DadoAnalise(i), separador);
    return chaves;
}

// Returns the cell, making it the first time it is asked for. The table owns the item from
// setItem() on, and later refreshes write into the same one, so anything a refresh may have set
// before (colour, tooltip, bold) has to be set again or cleared by the caller.
QTableWidgetItem &Celula(QTableWidget &tabela, int linha, int coluna)
{
    QTableWidgetItem *item = tabela.item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // Only the name can be typed over; the inputs and results are text to read, so
        // nomeEditado() has a single column to deal with.
        if (coluna == kColunaNome)
            flags |= Qt::ItemIsEditable;
        else
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(flags);
        tabela.setItem(linha, coluna, item);
    }
    return *item;
}

// Colour, bold and the tooltip are not heard: a screen reader, which names a
// cell by its text, hears the difference after it. Called once the text is set.
void Marcar(QTableWidgetItem &item, bool difere)
{
    item.setBackground(difere ? QBrush(kCorDiferente) : QBrush());
    QFont fonte = item.font();
    fonte.setBold(difere);
    item.setFont(fonte);
    item.setToolTip(difere ? kDifereDaReferencia : QString());
    // An empty QVariant takes the role away, and the cell is read by its own text again. Without
    // it a cell that once differed would go on being announced as different.
    item.setData(Qt::AccessibleTextRole,
                 difere ? QStringLiteral("%1, %2").arg(item.text(), kDifereDaReferencia.toLower())
                        : QVariant());
}

// Qt 6.4's table tells a screen reader its current cell has the focus
// whenever the cell changes, also while the keyboard is elsewhere ("Guardar
// atual" chooses the new row and keeps the focus): the reader then follows a
// focus nobody has. The cell is told only while the table has the keyboard;
// the table tells it itself when it gets the focus.
class TabelaVariantes : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // The way round goes to the grandparent and not to nothing: QAbstractItemView's own handling
    // of a change of the current cell, such as closing the editor of the cell left behind, is
    // still needed without the focus.
    void currentChanged(const QModelIndex &atual, const QModelIndex &anterior) override
    {
        if (hasFocus())
            QTableWidget::currentChanged(atual, anterior);
        else
            QAbstractItemView::currentChanged(atual, anterior);
    }
};

} // namespace

// The order matters: the layout exists before the buttons are added to it, the table, the chart
// and the watcher before the first read, which uses all of them. The clock given to the store
// refers to `plataforma`, which therefore has to outlive the window.
TfrmVariantes::TfrmVariantes(FonteAnalise &fonte, Plataforma &plataforma, const QString &arquivo,
                             QWidget *pai)
    : QWidget(pai, Qt::Window), m_fonte(fonte), m_plataforma(plataforma),
      m_loja(arquivo, fonte.separadorAnalise(),
             [&plataforma] { return plataforma.regional.agora(); })
{
    setObjectName(QStringLiteral("TfrmVariantes"));
    mostrarTitulo();
    // This window does not count when the program decides whether its last window was closed, so
    // leaving it open does not keep the program running after the main one.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *layout = new QVBoxLayout(this);
    montarBotoes();
    m_lblVariantes = new QLabel(this);
    m_lblVariantes->setObjectName(QStringLiteral("lblVariantes"));
    m_lblVariantes->setWordWrap(true);
    m_lblVariantes->setTextFormat(Qt::PlainText);
    layout->addWidget(m_lblVariantes);

    auto *divisao = new QSplitter(Qt::Vertical, this);
    divisao->setChildrenCollapsible(false);
    layout->addWidget(divisao, 1);
    montarTabela();
    montarGrafico();
    divisao->addWidget(m_tabVariantes);
    divisao->addWidget(m_chtVariantes);
    // Room for a handful of rows; the chart takes the rest.
    divisao->setStretchFactor(0, 2);
    divisao->setStretchFactor(1, 3);
    divisao->setSizes({230, 400});

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BotaoFechar(*this));
    layout->addLayout(rodape);

    setMinimumSize(900, 560);
    resize(1180, 720);
    m_vigia = new QFileSystemWatcher(this);
    connect(m_vigia, &QFileSystemWatcher::fileChanged, this, &TfrmVariantes::lojaMudou);
    connect(m_vigia, &QFileSystemWatcher::directoryChanged, this, &TfrmVariantes::lojaMudou);
    // The first read fills the table and sets the watch before any message is shown, so that a
    // message appears over a window that is already complete.
    ExecutarComando(m_plataforma.mensagens, this, [this] {
        QStringList avisos;
        lerLoja(avisos);
        vigiar();
        mostrar();
        avisar(avisos);
    });
    m_fonte.aoMudarProjeto(*this, [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { projetoMudou(); });
    });
}

TfrmVariantes::~TfrmVariantes()
{
    // The buttons go before the table does: no selection notice may reach them.
    disconnect(m_tabVariantes, nullptr, this, nullptr);
}

// ---- construction ----

void TfrmVariantes::montarBotoes()
{
    auto *linha = new QHBoxLayout;
    // The cast relies on the constructor having installed a QVBoxLayout before calling this; a
    // layout of another kind there would break it.
    static_cast<QBoxLayout *>(layout())->addLayout(linha);
    // Makes a button, stores it in the member passed by reference and ties its click to a method
    // of this class. The object names are given here too, and the buttons appear in the row in the
    // order of these calls, with the spacing and the stretch put between them.
    const auto botao = [this, linha](QPushButton *&membro, const char *nome, const QString &texto,
                                     const QString &dica, void (TfrmVariantes::*manipulador)()) {
        membro = new QPushButton(texto, this);
        membro->setObjectName(QLatin1String(nome));
        membro->setToolTip(dica);
        linha->addWidget(membro);
        LigarComando(membro, &QPushButton::clicked, this, m_plataforma.mensagens,
                     [this, manipulador] { (this->*manipulador)(); });
    };
    botao(m_btnGuardarVariante, "btnGuardarVariante", QStringLiteral("&Guardar atual"),
          QStringLiteral("Guarda os dados da janela principal como uma nova variante"),
          &TfrmVariantes::btnGuardarVarianteClick);
    botao(m_btnRestaurarVariante, "btnRestaurarVariante",
          QStringLiteral("&Levar à janela principal"),
          QStringLiteral("Escreve os dados da variante escolhida na janela principal"),
          &TfrmVariantes::btnRestaurarVarianteClick);
    linha->addSpacing(12);
    botao(m_btnSubirVariante, "btnSubirVariante", QStringLiteral("&Subir"),
          QStringLiteral("Move a variante uma linha para cima"),
          &TfrmVariantes::btnSubirVarianteClick);
    botao(m_btnDescerVariante, "btnDescerVariante", QStringLiteral("&Descer"),
          QStringLiteral("Move a variante uma linha para baixo"),
          &TfrmVariantes::btnDescerVarianteClick);
    botao(m_btnReferenciaVariante, "btnReferenciaVariante", QStringLiteral("Tornar &referência"),
          QStringLiteral("Põe a variante na primeira linha: as outras são comparadas com ela"),
          &TfrmVariantes::btnReferenciaVarianteClick);
    botao(m_btnRemoverVariante, "btnRemoverVariante", QStringLiteral("Re&mover"),
          QStringLiteral("Remove a variante escolhida"), &TfrmVariantes::btnRemoverVarianteClick);
    linha->addStretch(1);
    botao(m_btnImportarCsv, "btnImportarCsv", QStringLiteral("&Importar CSV..."),
          QStringLiteral("Acrescenta as variantes de um arquivo CSV"),
          &TfrmVariantes::btnImportarCsvClick);
    botao(m_btnExportarCsv, "btnExportarCsv", QStringLiteral("&Exportar CSV..."),
          QStringLiteral("Grava todas as variantes, com os resultados, num arquivo CSV"),
          &TfrmVariantes::btnExportarCsvClick);
}

void TfrmVariantes::montarTabela()
{
    m_tabVariantes = new TabelaVariantes(0, kColunas, this);
    m_tabVariantes->setObjectName(QStringLiteral("tabVariantes"));
    m_tabVariantes->setAccessibleName(QStringLiteral("Variantes"));
    // Made at full size, so that the titles can be set by column number in any order.
    QStringList titulos(kColunas);
    titulos[kColunaNome] = QStringLiteral("Nome");
    titulos[kColunaDiferenca] = QStringLiteral("Diferença\n(kWh/m²)");
    titulos[kColunaDiferencaPercentual] = QStringLiteral("Diferença\n(%)");
    for (int i = 0; i < kDadosAnalise; ++i)
        titulos[kPrimeiraEntrada + i] = QString::fromUtf16(EntradaDoDado(DadoAnalise(i)).titulo);
    for (const ColunaResultado &c : kColunasResultado)
        titulos[c.coluna] = QString::fromUtf16(c.titulo);
    m_tabVariantes->setHorizontalHeaderLabels(titulos);
    // The full caption of each input, as the main window names it.
    for (int i = 0; i < kDadosAnalise; ++i) {
        const DescricaoDado &d = Descricao(DadoAnalise(i));
        // A header item exists only once the labels are set, so the tooltips have to come after
        // setHorizontalHeaderLabels().
        m_tabVariantes->horizontalHeaderItem(kPrimeiraEntrada + i)
            ->setToolTip(QString::fromUtf16(d.nome));
    }
    m_tabVariantes->horizontalHeaderItem(kColunaDiferenca)
        ->setToolTip(QStringLiteral("Consumo anual menos o da referência"));
    m_tabVariantes->horizontalHeaderItem(kColunaDiferencaPercentual)
        ->setToolTip(QStringLiteral("Diferença em % do consumo anual da referência"));
    m_tabVariantes->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabVariantes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabVariantes->setEditTriggers(QAbstractItemView::DoubleClicked |
                                    QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::SelectedClicked);
    m_tabVariantes->setWordWrap(false);
    TabSaiDaTabela(*m_tabVariantes, {QStringLiteral("Nome da variante"), true});
    m_tabVariantes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tabVariantes->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_tabVariantes->setMinimumHeight(150);
    connect(m_tabVariantes, &QTableWidget::itemSelectionChanged, this,
            [this] { atualizarBotoes(); });
    // This signal comes for any change of an item, not just for typing. Code that writes cells
    // blocks the table's signals first; otherwise each setText() on a name would be taken for a
    // rename and go to the store.
    connect(m_tabVariantes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        ExecutarComando(m_plataforma.mensagens, this, [this, item] { nomeEditado(item); });
    });
    // A change of the store seen while a name was being typed is shown after.
    // The table has the keyboard back from the editor by then.
    connect(m_tabVariantes->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // The row noted by anunciarNome() is taken and reset to -1 in one step, so a later editor
        // closed without a rename announces nothing. The delegate commits the text before it
        // closes the editor, so nomeEditado() has already run by this point. The focus is
        // announced only if the table really has it and is still on that row.
        if (const int linha = std::exchange(m_linhaRenomeada, -1);
            linha >= 0 && m_tabVariantes->hasFocus() && m_tabVariantes->currentRow() == linha)
            contarCelula(linha, QAccessible::Focus);
        if (m_relerPendente)
            lojaMudou();
    });
}

void TfrmVariantes::montarGrafico()
{
    m_graficoVariantes = new GraficoVariantes(m_loja.separador());
    QChart *grafico = m_graficoVariantes->grafico();
    m_chtVariantes = NovaVista(QStringLiteral("chtVariantes"), grafico, *this, m_plataforma);
    m_chtVariantes->setAccessibleName(QStringLiteral("Gráfico das variantes"));
    m_chtVariantes->setAccessibleDescription(
        QStringLiteral("Consumo anual de cada variante, em kWh/m², por parcela; os números estão "
                       "na tabela de variantes."));
    // A bar's variant and part, where the pointer rests.
    connect(m_graficoVariantes->serie(), &QStackedBarSeries::hovered, this,
            [this](bool sobre, int linha, QBarSet *conjunto) {
                // The bar's position is used as the variant's row, which holds because mostrar()
                // gives the chart the names and calculations in the store's order. The range check
                // covers a pointer that leaves the bars and an index past the list.
                if (!sobre || linha < 0 || linha >= int(m_loja.variantes().size())) {
                    m_chtVariantes->setToolTip(QString());
                    return;
                }
                // A tooltip that looks like HTML is drawn as HTML: the name is plain text.
                m_chtVariantes->setToolTip(Qt::convertFromPlainText(
                    QStringLiteral("%1\n%2: %3 kWh/m²")
                        .arg(m_loja.variantes()[std::size_t(linha)].nome, conjunto->label(),
                             TextoDuasCasas(conjunto->at(linha), m_loja.separador()))));
            });
    m_chtVariantes->setMinimumHeight(240);
}

// ---- the store ----

// Messages wait for the caller to show them once no lock is held.
bool TfrmVariantes::lerLoja(QStringList &avisos)
{
    // The separator is brought up to date before the read, so that the texts that come in are held
    // in the one the main window uses now. The result tells reler() whether there is anything to
    // show again.
    acompanharSeparador();
    return m_loja.ler(avisos);
}

void TfrmVariantes::avisar(const QStringList &avisos)
{
    for (const QString &aviso : avisos)
        if (!aviso.isEmpty())
            m_plataforma.mensagens.informar(this, aviso);
}

// Every change goes through the store, which makes it on what other copies
// of the program wrote meanwhile.
void TfrmVariantes::alterar(const std::function<void(std::vector<ProjetoCsv> &)> &mudanca)
{
    // While this is set, reler() only notes that a read is due, so the list cannot be replaced
    // halfway through a change. The flag falls back to its former value on every way out, an
    // exception included.
    const QScopedValueRollback emComando(m_emComando, true);
    acompanharSeparador();
    avisar(m_loja.alterar(mudanca));
    vigiar();
    mostrar();
    // m_emComando is still set here, which does no harm: lojaMudou() only schedules the read, and
    // it runs from the event loop after this method has returned.
    if (m_relerPendente)
        lojaMudou();
}

// The store and its folder are watched: another copy replaces the file by a
// rename, which a watch on the file alone does not outlive.
void TfrmVariantes::vigiar()
{
    // A protected store is not followed: the watches it had are dropped and none is added.
    if (m_loja.protegido()) {
        if (!m_vigia->files().isEmpty() || !m_vigia->directories().isEmpty())
            m_vigia->removePaths(m_vigia->files() + m_vigia->directories());
        return;
    }
    const QString pasta = QFileInfo(m_loja.arquivo()).absolutePath();
    // The folder is added once and then kept; a folder that does not exist yet is tried again at
    // the next call. Since a folder already watched is never exchanged here, projetoMudou() has to
    // drop the old watches itself.
    if (m_vigia->directories().isEmpty() && QFileInfo(pasta).isDir())
        m_vigia->addPath(pasta);
    // The file is taken out and added again each time, so that the watch falls on the file now at
    // that path and not on the one a rename replaced.
    if (!m_vigia->files().isEmpty())
        m_vigia->removePaths(m_vigia->files());
    if (QFileInfo(m_loja.arquivo()).isFile())
        m_vigia->addPath(m_loja.arquivo());
}

// Notices come in bursts (a lock made and removed, a file renamed): one read.
void TfrmVariantes::lojaMudou()
{
    if (m_releituraAgendada)
        return;
    m_releituraAgendada = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the read and not after it, so that a notice arriving during the read
        // schedules another one instead of being lost.
        m_releituraAgendada = false;
        ExecutarComando(m_plataforma.mensagens, this, [this] { reler(); });
    });
}

// No lock: the store is replaced whole, never seen half written. A hidden
// window waits until it is shown again, which activates it.
void TfrmVariantes::reler()
{
    if (!isVisible())
        return;
    // The read is put off, not dropped: alterar() picks it up at its end, and the editor's closing
    // picks it up once the name is finished.
    if (m_emComando || nomeEmEdicao()) {
        m_relerPendente = true;
        return;
    }
    m_relerPendente = false;
    const int linha = linhaAtual();
    // A copy of the chosen variant, because lerLoja() may replace the list it stands in. Its row
    // number alone would not do: if another copy of the program removed row 1 while row 3 was
    // chosen, the same variant is now on row 2.
    const std::optional<ProjetoCsv> escolhida =
        linha >= 0 ? std::optional(m_loja.variantes()[std::size_t(linha)]) : std::nullopt;
    QStringList avisos;
    // When nothing is to be shown again, the table, the selection and the scroll position are left
    // as they are; the watch is renewed in either case.
    if (lerLoja(avisos)) {
        mostrar();
        // The same variant stays chosen wherever it went; the view does not jump sideways.
        if (const int nova = escolhida ? linhaDe(*escolhida) : -1; nova >= 0)
            m_tabVariantes->selectRow(nova);
        else
            m_tabVariantes->clearSelection();
    }
    vigiar();
    avisar(avisos);
}

void TfrmVariantes::changeEvent(QEvent *evento)
{
    // Coming back to the window reads the store again even if no notice arrived, which also covers
    // changes made while it was hidden, when reler() does nothing.
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        lojaMudou();
}

// Opened from the menu, again or for the first time, the window starts on
// the list, or on the button that fills it: not on what had the focus when it
// was put away, which may be gone (a name's editor) or on nothing.
void TfrmVariantes::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // A spontaneous show comes from the window system, such as a minimised window being restored.
    // The focus then stays where the user had it.
    if (evento->spontaneous())
        return;
    if (m_tabVariantes->rowCount() > 0)
        m_tabVariantes->setFocus(Qt::ActiveWindowFocusReason);
    else
        m_btnGuardarVariante->setFocus(Qt::ActiveWindowFocusReason);
}

// The texts follow the main window's separator: a change of the system's
// setting while the program runs rewrites them through the CSV reader.
void TfrmVariantes::acompanharSeparador()
{
    // The store may rewrite its whole list here, so this is called before a reference or a copy is
    // taken from m_loja.variantes(), never between taking it and using it. With an unchanged
    // separator it costs one comparison. The table is not redrawn here; that is left to mostrar().
    const QChar separador = m_fonte.separadorAnalise();
    if (separador == m_loja.separador())
        return;
    m_loja.trocarSeparador(separador);
    m_graficoVariantes->definirSeparador(m_loja.separador());
}

void TfrmVariantes::mostrarTitulo()
{
    const QString projeto = m_fonte.arquivoProjetoAnalise();
    setWindowTitle(projeto.isEmpty()
                       ? QStringLiteral("Variantes")
                       : QStringLiteral("Variantes - %1").arg(QFileInfo(projeto).fileName()));
}

void TfrmVariantes::projetoMudou()
{
    // The title comes first because it follows the project's file, which can change while the
    // variants' file stays the same and the method returns early.
    mostrarTitulo();
    const QString arquivo = m_fonte.arquivoVariantesAnalise();
    if (arquivo == m_loja.arquivo())
        return;
    // A name being typed belonged to the other list.
    for (int linha = 0; linha < m_tabVariantes->rowCount(); ++linha)
        if (QWidget *editor =
                m_tabVariantes->indexWidget(m_tabVariantes->model()->index(linha, kColunaNome)))
            Q_EMIT m_tabVariantes->itemDelegate()->closeEditor(
                editor, QAbstractItemDelegate::RevertModelCache);
    m_loja = ArmazemVariantes(arquivo, m_fonte.separadorAnalise(),
                              [this] { return m_plataforma.regional.agora(); });
    // The read that was due concerned the old store, and the new one is read just below.
    m_relerPendente = false;
    // Both the folder and the file belong to the old store, and vigiar() adds a folder only when
    // none is watched: left in place, the old folder would keep the new one from being followed.
    if (!m_vigia->files().isEmpty() || !m_vigia->directories().isEmpty())
        m_vigia->removePaths(m_vigia->files() + m_vigia->directories());
    QStringList avisos;
    lerLoja(avisos);
    vigiar();
    // A row chosen in the old list means nothing in the new one, and mostrar() by itself would
    // leave that row number selected.
    m_tabVariantes->clearSelection();
    mostrar();
    avisar(avisos);
}

// ---- showing ----

void TfrmVariantes::mostrar()
{
    acompanharSeparador();
    // The cells are written below with setText(), which would otherwise call nomeEditado() for
    // each name. The selection's signal is held back as well, which is why the buttons are updated
    // by hand at the end.
    const QSignalBlocker bloqueio(m_tabVariantes);
    const int linhas = int(m_loja.variantes().size());
    m_tabVariantes->setRowCount(linhas);

    // Everything is calculated before any cell is written, since each row is compared with row 0
    // and the chart needs all of it. The three lists run parallel to the variants: a variant that
    // cannot be calculated still takes a place, with an empty calculation and the reason beside
    // it.
    std::vector<std::optional<CalculoVariante>> calculos;
    std::vector<std::array<QString, kDadosAnalise>> chaves;
    QStringList falhas;
    for (const ProjetoCsv &v : m_loja.variantes()) {
        QString falha;
        calculos.push_back(CalcularVariante(v.textos, m_loja.separador(), falha));
        chaves.push_back(ChavesEntradas(v.textos, m_loja.separador()));
        falhas << falha;
    }

    QStringList cabecalhos;
    for (int linha = 0; linha < linhas; ++linha) {
        const ProjetoCsv &v = m_loja.variantes()[std::size_t(linha)];
        const std::optional<CalculoVariante> &calculo = calculos[std::size_t(linha)];
        cabecalhos << (linha == 0 ? QStringLiteral("Ref.") : QString::number(linha + 1));
        QTableWidgetItem &nome = Celula(*m_tabVariantes, linha, kColunaNome);
        nome.setText(v.nome);
        nome.setToolTip(falhas[linha]);
        // A variant without a result has its name in red, with the reason in the tooltip set just
        // before. The empty brush brings the normal colour back once the variant can be
        // calculated, because the item is reused.
        nome.setForeground(calculo ? QBrush() : QBrush(QColor(0xc0, 0, 0)));

        for (int i = 0; i < kDadosAnalise; ++i) {
            QTableWidgetItem &celula = Celula(*m_tabVariantes, linha, kPrimeiraEntrada + i);
            celula.setText(TextoDoDado(v.textos, DadoAnalise(i)));
            // Row 0 is the reference and is never marked. The keys decide, not the text shown in
            // the cell.
            Marcar(celula, linha > 0 && chaves[std::size_t(linha)][std::size_t(i)] !=
                                            chaves[0][std::size_t(i)]);
        }

        // Row 0 exists whenever this loop runs, so the access needs no check of its own; with an
        // empty list the loop is not entered.
        const auto &r0 = calculos[0];
        for (const ColunaResultado &c : kColunasResultado) {
            QTableWidgetItem &celula = Celula(*m_tabVariantes, linha, c.coluna);
            celula.setText(calculo ? TextoDuasCasas(calculo->resultado.*c.valor, m_loja.separador())
                                   : QStringLiteral("—"));
            // Compared as shown, not as calculated: with two decimals, 52.341 and 52.344 both read
            // 52,34, and marking them as different would puzzle the reader. If either side has no
            // result, the cell is marked, even when both show a dash.
            Marcar(celula, linha > 0 && (!calculo || !r0 ||
                                         celula.text() != TextoDuasCasas(r0->resultado.*c.valor,
                                                                         m_loja.separador())));
        }

        QTableWidgetItem &diferenca = Celula(*m_tabVariantes, linha, kColunaDiferenca);
        QTableWidgetItem &percentual = Celula(*m_tabVariantes, linha, kColunaDiferencaPercentual);
        if (linha == 0) {
            diferenca.setText(QStringLiteral("referência"));
            percentual.setText(QString());
        } else if (calculo && r0) {
            // Negative means the variant consumes less than the reference: with 80 for the
            // reference and 72 here, d is -8 and the percentage is 100 * -8 / 80 = -10.
            const double d = calculo->resultado.E - r0->resultado.E;
            diferenca.setText(TextoDiferenca(d, m_loja.separador()));
            // With a reference of zero the percentage does not exist, so a dash takes its place
            // while the absolute difference is still shown.
            percentual.setText(r0->resultado.E != 0
                                   ? TextoDiferenca(100 * d / r0->resultado.E, m_loja.separador())
                                   : QStringLiteral("—"));
        } else {
            diferenca.setText(QStringLiteral("—"));
            percentual.setText(QStringLiteral("—"));
        }
    }
    m_tabVariantes->setVerticalHeaderLabels(cabecalhos);
    if (linhas > 0 && m_tabVariantes->verticalHeaderItem(0))
        m_tabVariantes->verticalHeaderItem(0)->setToolTip(
            QStringLiteral("Referência: as outras variantes são comparadas com esta"));

    if (linhas == 0)
        m_lblVariantes->setText(
            QStringLiteral("Nenhuma variante guardada. Preencha os dados na janela principal e "
                           "clique em \"Guardar atual\"."));
    else
        m_lblVariantes->setText(
            QStringLiteral("Referência: \"%1\". As células destacadas diferem da referência; "
                           "clique duas vezes num nome para mudá-lo.")
                .arg(m_loja.variantes().front().nome));

    QStringList nomes;
    for (const ProjetoCsv &v : m_loja.variantes())
        nomes << v.nome;
    m_graficoVariantes->mostrar(nomes, calculos);
    atualizarBotoes();
}

std::vector<ProjetoCsv> TfrmVariantes::variantesNaTela(QChar separador) const
{
    // The usual case needs no conversion. Otherwise the variants are written as CSV in the store's
    // separator and read back in the one asked for, which leaves the store as it was, as a const
    // method must.
    if (separador == m_loja.separador())
        return m_loja.variantes();
    LeituraCsv leitura = LerProjetosCsv(
        EscreverProjetosCsv(m_loja.variantes(), m_loja.separador(), DialetoCsv::Padrao), separador);
    // A member of a local is not moved by a plain return, so without std::move the whole list
    // would be copied.
    return std::move(leitura.projetos);
}

int TfrmVariantes::linhaAtual() const
{
    // Whole rows are selected, one at a time, so the first selected cell gives the row. The
    // selection is what counts here, not the current cell, which can exist with nothing selected.
    const QList<QTableWidgetItem *> escolhidos = m_tabVariantes->selectedItems();
    return escolhidos.isEmpty() ? -1 : escolhidos.front()->row();
}

// A name being typed: its row must not change under the editor.
bool TfrmVariantes::nomeEmEdicao() const
{
    for (int linha = 0; linha < m_tabVariantes->rowCount(); ++linha)
        if (m_tabVariantes->indexWidget(m_tabVariantes->model()->index(linha, kColunaNome)))
            return true;
    return false;
}

// Finds a variant by what it holds, for use after the list may have been replaced or reordered.
// The first match wins and -1 means it is gone. The callbacks given to alterar() use this row as
// an index into the list they receive, which relies on that list being the one m_loja.variantes()
// shows at that moment.
int TfrmVariantes::linhaDe(const ProjetoCsv &variante) const
{
    for (std::size_t i = 0; i < m_loja.variantes().size(); ++i)
        if (MesmoProjeto(m_loja.variantes()[i], variante, m_loja.separador()))
            return int(i);
    return -1;
}

void TfrmVariantes::selecionar(int linha)
{
    // A row outside the table, -1 included, is ignored and the present selection stays. Callers
    // rely on it to pass the row of a variant that was not found.
    if (linha < 0 || linha >= m_tabVariantes->rowCount())
        return;
    m_tabVariantes->setCurrentCell(linha, kColunaNome);
    m_tabVariantes->selectRow(linha);
    m_tabVariantes->scrollToItem(m_tabVariantes->item(linha, kColunaNome));
}

void TfrmVariantes::atualizarBotoes()
{
    // In a list of three, row 0 can go down but not up nor become the reference, which it already
    // is; row 2 can go up but not down. With nothing chosen, linha is -1 and only the export
    // depends on the list alone.
    const int linha = linhaAtual();
    const int linhas = int(m_loja.variantes().size());
    m_btnRestaurarVariante->setEnabled(linha >= 0);
    m_btnRemoverVariante->setEnabled(linha >= 0);
    m_btnSubirVariante->setEnabled(linha > 0);
    m_btnDescerVariante->setEnabled(linha >= 0 && linha < linhas - 1);
    m_btnReferenciaVariante->setEnabled(linha > 0);
    m_btnExportarCsv->setEnabled(linhas > 0);
}

// Tells whether some variant already holds these inputs, whatever its name.
// btnRestaurarVarianteClick() uses it to ask only when replacing the main window's data would lose
// something.
bool TfrmVariantes::entradasGuardadas(const TextosEntrada &textos) const
{
    const auto chaves = ChavesEntradas(textos, m_loja.separador());
    return std::any_of(m_loja.variantes().begin(), m_loja.variantes().end(),
                       [&](const ProjetoCsv &v) {
                           return ChavesEntradas(v.textos, m_loja.separador()) == chaves;
                       });
}

// ---- commands ----

void TfrmVariantes::btnGuardarVarianteClick()
{
    acompanharSeparador();
    if (!m_fonte.conferirEntradasAnalise())
        return;
    const QString nome =
        guardarVariante(m_fonte.nomeProjetoAnalise().trimmed(), m_fonte.textosAnalise());
    if (nome.isEmpty())
        return;
    // The focus stays on the button: the new row is said instead.
    m_plataforma.mensagens.anunciar(this,
                                    QStringLiteral("Variante \"%1\" guardada, linha %2 de %3.")
                                        .arg(nome)
                                        .arg(linhaAtual() + 1)
                                        .arg(m_loja.variantes().size()));
}

QString TfrmVariantes::guardarVariante(const QString &nome, const TextosEntrada &textos)
{
    acompanharSeparador();
    // Named against the list as it stands in the store now.
    QString guardado;
    alterar([&](std::vector<ProjetoCsv> &lista) {
        // The outcome is worked out afresh inside the callback, against the list it is given, so
        // nothing is left over from an earlier run of it. A name left empty is how the full list
        // is reported to the code after alterar().
        guardado.clear();
        if (lista.size() >= std::size_t(kMaximoVariantes))
            return;
        guardado = NomeLivre(lista, nome);
        lista.push_back({guardado, textos});
    });
    if (guardado.isEmpty()) {
        m_plataforma.mensagens.informar(this, TextoListaCheia());
        return {};
    }
    // The new variant was put at the end, so it is the last row of the table alterar() has just
    // redrawn.
    selecionar(int(m_loja.variantes().size()) - 1);
    return guardado;
}

void TfrmVariantes::btnRestaurarVarianteClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    acompanharSeparador();
    const ProjetoCsv &v = m_loja.variantes()[std::size_t(linha)];
    // What the main window holds is replaced: asked, unless a variant keeps it.
    const TextosEntrada atuais = m_fonte.textosAnalise();
    // The question comes last in the chain: it is not asked when NumerosVazios() accepts the main
    // window's texts or when a variant already has the same inputs. Any answer but Sim leaves the
    // main window untouched.
    if (!NumerosVazios(atuais) && !entradasGuardadas(atuais) &&
        m_plataforma.mensagens.confirmar(
            this, QStringLiteral("Os dados da janela principal não estão guardados entre as "
                                 "variantes e serão substituídos pelos da variante \"%1\".\r"
                                 "Deseja continuar?")
                      .arg(v.nome)) != Mensagens::Resposta::Sim)
        return;
    // `v` refers into the store's list, so the name is copied before the main window is written
    // and the message no longer depends on the list staying put.
    const QString nome = v.nome;
    m_fonte.mostrarTextosAnalise(v.textos);
    m_plataforma.mensagens.anunciar(
        this, QStringLiteral("Dados da variante \"%1\" levados à janela principal.").arg(nome));
}

// The chosen variant goes where `destino` says from where it is in the store
// now: another copy may have changed the list since it was shown.
void TfrmVariantes::mover(int linha, const std::function<int(int)> &destino)
{
    if (linha < 0 || linha >= int(m_loja.variantes().size()))
        return;
    // Found again by its row, in the texts' current separator.
    acompanharSeparador();
    // A copy, because alterar() may replace the list before it calls the change, and linhaDe()
    // then needs the variant as it was on screen.
    const ProjetoCsv variante = m_loja.variantes()[std::size_t(linha)];
    int para = -1;
    alterar([&](std::vector<ProjetoCsv> &lista) {
        const int de = linhaDe(variante);
        if (de < 0)
            return;
        // Keeps the ends in range: up from row 0 gives -1 and stays at 0; down from row 3 of four
        // gives 4 and stays at 3. If the variant is gone, `para` remains -1 and selecionar() does
        // nothing.
        para = std::clamp(destino(de), 0, int(lista.size()) - 1);
        ProjetoCsv v = std::move(lista[std::size_t(de)]);
        // `para` is the place in the finished list, so it holds for inserting after the removal
        // without adjustment: moving A from 0 to 1 in A, B, C leaves B, C and then gives B, A, C.
        lista.erase(lista.begin() + de);
        lista.insert(lista.begin() + para, std::move(v));
    });
    selecionar(para);
}

void TfrmVariantes::btnSubirVarianteClick()
{
    mover(linhaAtual(), [](int de) { return de - 1; });
}

void TfrmVariantes::btnDescerVarianteClick()
{
    mover(linhaAtual(), [](int de) { return de + 1; });
}

void TfrmVariantes::btnReferenciaVarianteClick()
{
    mover(linhaAtual(), [](int) { return 0; });
}

void TfrmVariantes::btnRemoverVarianteClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    acompanharSeparador();
    // A copy, as the list may change while the question is on screen. The variant removed is then
    // still the one named in the question, and not whichever one has come to stand on that row.
    const ProjetoCsv variante = m_loja.variantes()[std::size_t(linha)];
    if (m_plataforma.mensagens.confirmar(
            this, QStringLiteral("Remover a variante \"%1\"?").arg(variante.nome)) !=
        Mensagens::Resposta::Sim)
        return;
    int onde = linha;
    alterar([&](std::vector<ProjetoCsv> &lista) {
        if (const int i = linhaDe(variante); i >= 0) {
            lista.erase(lista.begin() + i);
            onde = i;
        }
    });
    // The row that moved up into the gap is chosen, or the last one when the end was removed:
    // taking row 2 out of three gives min(2, 1) = 1. An emptied list gives -1 and nothing is
    // selected.
    selecionar(std::min(onde, int(m_loja.variantes().size()) - 1));
    m_plataforma.mensagens.anunciar(this,
                                    QStringLiteral("Variante \"%1\" removida.").arg(variante.nome));
}

void TfrmVariantes::nomeEditado(QTableWidgetItem *item)
{
    // Only a name on a row the store still has is taken further; the other columns and rows past
    // the list are ignored.
    if (!item || item->column() != kColunaNome || item->row() >= int(m_loja.variantes().size()))
        return;
    acompanharSeparador();
    const ProjetoCsv &v = m_loja.variantes()[std::size_t(item->row())];
    const QString nome = item->text().trimmed();
    if (nome.isEmpty()) {
        {
            // Putting the old name back is itself a change of the item: unblocked, it would call
            // this method again from inside itself. The block ends before the message is shown.
            const QSignalBlocker bloqueio(m_tabVariantes);
            item->setText(v.nome);
        }
        m_plataforma.mensagens.informar(
            this, QStringLiteral("O nome da variante não pode ficar vazio. O nome \"%1\" foi "
                                 "mantido.")
                      .arg(v.nome));
        return;
    }
    // Only spaces around the name were typed, or nothing changed. The cell gets the trimmed text
    // and the store is not written.
    if (nome == v.nome) {
        const QSignalBlocker bloqueio(m_tabVariantes);
        item->setText(nome);
        return;
    }
    // `v` refers into the list that alterar() is about to change, while the old name and texts are
    // needed to find the variant there and the texts again afterwards.
    const ProjetoCsv variante = v;
    alterar([&](std::vector<ProjetoCsv> &lista) {
        if (const int i = linhaDe(variante); i >= 0)
            lista[std::size_t(i)].nome = nome;
    });
    // Looked up again by the new name and the same texts, since the row may have moved if the
    // store was changed elsewhere. If it is not found, -1 passes harmlessly through the selection
    // and the announcement.
    const int linha = linhaDe({nome, variante.textos});
    selecionar(linha);
    anunciarNome(linha);
}

// The editor closed on the old name as the reader last heard it: the cell
// says it has a new one and, once the editor has handed the keyboard back to
// the table, that it has the focus, which is what a reader speaks (it
// ignores a cell's new name).
void TfrmVariantes::anunciarNome(int linha)
{
    contarCelula(linha, QAccessible::NameChanged);
    m_linhaRenomeada = linha;
}

void TfrmVariantes::contarCelula(int linha, QAccessible::Event tipo)
{
    // Without a screen reader or similar client there is nobody to tell, and the accessible
    // objects are not created just for this.
    if (linha < 0 || linha >= m_tabVariantes->rowCount() || !QAccessible::isActive())
        return;
    QAccessibleInterface *tabela = QAccessible::queryAccessibleInterface(m_tabVariantes);
    QAccessibleTableInterface *celulas = tabela ? tabela->tableInterface() : nullptr;
    if (QAccessibleInterface *celula = celulas ? celulas->cellAt(linha, kColunaNome) : nullptr) {
        QAccessibleEvent evento(m_tabVariantes, tipo);
        // The event is sent on the table and points at the cell by its child number. The interface
        // supplies that number because header cells count as children too, so it cannot be worked
        // out from row and column alone.
        evento.setChild(tabela->indexOfChild(celula));
        QAccessible::updateAccessibility(&evento);
    }
}

void TfrmVariantes::btnExportarCsvClick()
{
    if (m_loja.variantes().empty())
        return;
    acompanharSeparador();
    const std::optional<QString> escolhido = m_plataforma.arquivos.salvar(
        this, {QStringLiteral("Exportar variantes"), QStringLiteral("Arquivo CSV (*.csv)"),
               QStringLiteral("csv"), QStringLiteral("variantes")});
    if (!escolhido || escolhido->isEmpty())
        return;
    QString caminho = *escolhido;
    // "casa" becomes "casa.csv", while "casa.txt" is kept as chosen. This is done before asking
    // about replacing a file, so that the question concerns the file that will really be written.
    if (QFileInfo(caminho).suffix().isEmpty())
        caminho += QStringLiteral(".csv");
    if (!ConfirmarSubstituicao(m_plataforma.mensagens, this, caminho))
        return;
    // A spreadsheet on a comma system opens the semicolon dialect, on a point system the comma one.
    const DialetoCsv dialeto =
        m_loja.separador() == u',' ? DialetoCsv::Regional : DialetoCsv::Padrao;
    QString aviso;
    const ResultadoGravacaoSegura gravado = GravarArquivoSeguro(
        caminho, EscreverProjetosCsv(m_loja.variantes(), m_loja.separador(), dialeto), &aviso);
    if (!gravado)
        m_plataforma.mensagens.informar(
            this,
            ComMotivo(QStringLiteral("Não foi possível gravar o arquivo \"%1\". Nada foi alterado.")
                          .arg(QDir::toNativeSeparators(caminho)),
                      gravado.motivo));
    // Reached after a success and after a failure alike, with the outcome passed along and any
    // warning that the writing left in `aviso`.
    InformarAvisosGravacao(this, m_plataforma.mensagens, caminho, gravado, aviso);
}

void TfrmVariantes::btnImportarCsvClick()
{
    acompanharSeparador();
    const std::optional<QString> escolhido = m_plataforma.arquivos.abrir(
        this, {QStringLiteral("Importar variantes"),
               QStringLiteral("Arquivo CSV ou de texto (*.csv *.txt *.tsv);;Todos os arquivos (*)"),
               QStringLiteral("csv"), QString()});
    if (!escolhido || escolhido->isEmpty())
        return;
    const QString nomeArquivo = QFileInfo(*escolhido).fileName();
    // A pipe or a device would hold the window until someone wrote into it.
    const ArquivoLido lido = LerArquivoComum(*escolhido);
    if (lido.estado != EstadoLeitura::Aberto) {
        m_plataforma.mensagens.informar(
            this, lido.estado == EstadoLeitura::NaoComum
                      ? QStringLiteral("Nenhuma variante foi importada.\r%1")
                            .arg(MensagemNaoComum(*escolhido))
                      : QStringLiteral("Não foi possível ler o arquivo \"%1\".\r%2")
                            .arg(nomeArquivo, lido.estado == EstadoLeitura::Ausente
                                                  ? QStringLiteral("O arquivo não existe.")
                                                  : lido.motivo));
        return;
    }
    const LeituraCsv leitura = LerVariantes(lido.bytes, m_loja.separador());
    // An error of the whole file ends the import here. Refused rows are another matter: they are
    // left out one by one and listed at the end, while the good rows go in.
    if (leitura.erroArquivo) {
        m_plataforma.mensagens.informar(
            this, QStringLiteral("Nenhuma variante foi importada de \"%1\":\r%2")
                      .arg(nomeArquivo, *leitura.erroArquivo));
        return;
    }
    // With no good row but some refused ones, the method goes on, so that the summary below can
    // say why nothing came in.
    if (leitura.projetos.empty() && leitura.recusas.isEmpty()) {
        m_plataforma.mensagens.informar(
            this, QStringLiteral("O arquivo \"%1\" não tem nenhuma variante: só o cabeçalho, sem "
                                 "linhas de dados. Nada foi importado.")
                      .arg(nomeArquivo));
        return;
    }
    // Past the most a list holds, the file's last rows stay out.
    qsizetype importadas = 0;
    // When every row was refused there is nothing to add, and the store is not written at all.
    if (!leitura.projetos.empty()) {
        int primeira = 0;
        alterar([&](std::vector<ProjetoCsv> &lista) {
            primeira = int(lista.size());
            // The starting row and the count are set inside the callback, against the list as the
            // store has it now. The rows are taken as copies, so the ones read from the file stay
            // whole for another run and for the count of those left out.
            importadas = 0;
            // Named as "Guardar atual" names: a name already in the list, or
            // repeated in the file, gets a number; a row without one, "Variante n".
            for (ProjetoCsv projeto : leitura.projetos) {
                if (lista.size() >= std::size_t(kMaximoVariantes))
                    break;
                projeto.nome =
                    NomeLivre(lista, TextoVazio(projeto.nome) ? QString() : projeto.nome);
                lista.push_back(std::move(projeto));
                ++importadas;
            }
        });
        // The first imported row is chosen. If the list was already full, `primeira` equals the
        // number of rows and selecionar() ignores it.
        selecionar(primeira);
    }
    // With 10 rows read and room for 7, this gives 3, which are the file's last three. When all
    // fitted and none was refused it is 0, and no message appears: the new rows on screen are the
    // answer.
    const qsizetype excedentes = qsizetype(leitura.projetos.size()) - importadas;
    if (!leitura.recusas.isEmpty() || excedentes > 0) {
        QString texto = importadas == 0 ? QStringLiteral("Nenhuma variante importada")
                        : importadas == 1
                            ? QStringLiteral("1 variante importada")
                            : QStringLiteral("%1 variantes importadas").arg(importadas);
        texto += QStringLiteral(" de \"%1\".").arg(nomeArquivo);
        if (excedentes > 0)
            texto += QStringLiteral("\r\r") + TextoListaCheia(excedentes);
        if (!leitura.recusas.isEmpty())
            texto += QStringLiteral("\r\rLinhas recusadas:\r") + ResumirRecusas(leitura.recusas);
        m_plataforma.mensagens.informar(this, texto);
    }
}

} // namespace termiva
