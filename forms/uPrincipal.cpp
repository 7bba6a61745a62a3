// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uPrincipal.h"

#include "data/lugar_janelas.h"
#include "forms/arquivo_projeto.h"
#include "forms/comum.h"
#include "forms/impressao_relatorio.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"
#include "model/catalogos.h"
#include "model/numeros.h"
#include "platform/aplicacao.h"
#include "ui_TfrmPrincipal.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QWindow>
#include <tuple>

namespace termiva {

namespace {
const QString kNomeArquivoAjuda = QStringLiteral("NORDA.HLP");
const QString kStatusCalculado = QStringLiteral("Consumo calculado com sucesso !");
const QString kStatusModificado = QStringLiteral("Dados modificados.Recalcule o consumo !");
// What the user may type in the projection-factor list's box.
constexpr int kTamanhoFatorProjecao = 3;

// The guide's section about a control or window, found by objectName. A box
// inside a control (an editable list's line edit) reaches it through its parents;
// anything else in the main window, or no focus at all, has the guide's start.
struct TopicoDeControle {
    const char *controle;
    const char *ancora;
};
constexpr TopicoDeControle kTopicosAjuda[] = {
    {"edtComprimento", "comprimento"},
    {"edtLargura", "largura"},
    {"edtPeDireito", "pe-direito"},
    {"edtNumPavimentos", "numero-pavimentos"},
    {"edtPessoasPavimento", "pessoas-pavimento"},
    {"edtPotInstaladaIlumin", "potencia-iluminacao"},
    {"edtPotInstaladaEquip", "potencia-equipamentos"},
    {"cmbTipoDeVidro", "tipo-vidro"},
    {"edtValorFatorSolarDosVidros", "fator-solar"},
    {"edtAreaDeVidroFachada", "area-vidro"},
    {"cmbFatorProtecaoBrise", "fator-projecao"},
    {"cmbTipoDeCobertura", "tipo-cobertura"},
    {"edtTransmitancia", "transmitancia"},
    {"cmbCorDaCobertura", "cor-cobertura"},
    {"edtAbsortividade", "absortividade"},
    {"btnDadosAdicionais", "dados-adicionais"},
    {"cmbHorasOcupDia", "horas-ocupacao"},
    {"btnCalculaConsumo", "calcular"},
    {"edtAreaDaCobertura", "area-cobertura"},
    {"edtAreaTotalDaFachada", "area-fachadas"},
    {"edtAreaTotalConstruida", "area-construida"},
    {"edtConsumoAnual", "consumo-anual"},
    {"edtConsumoVerao", "consumo-verao"},
    {"edtConsumoInverno", "consumo-inverno"},
    {"btnLimparAnalise", "limpar"},
    {"btnFecha", "sair"},
    {"TfrmAnalise", "analise"},
    {"TfrmVariantes", "variantes"},
    {"TfrmTipoDeCobertura", "descricao-coberturas"},
    {"TfrmFatoresDeProtecaoBrise", "fatores-projecao"},
    {"TfrmDadosAdicionais", "dados-adicionais"},
    {"TfrmDadosCabecaParaRelatorio", "configuracao-relatorio"},
    {"TfrmSobre", "sobre"},
};

QString AncoraAjuda(const QWidget *foco)
{
    for (const QWidget *w = foco; w; w = w->parentWidget())
        for (const TopicoDeControle &t : kTopicosAjuda)
            if (w->objectName() == QLatin1String(t.controle))
                return QLatin1String(t.ancora);
    return QStringLiteral("janela-principal");
}
} // namespace

QStringList AncorasAjuda()
{
    QStringList ancoras{QStringLiteral("janela-principal")};
    for (const TopicoDeControle &t : kTopicosAjuda)
        ancoras << QLatin1String(t.ancora);
    return ancoras;
}

namespace {

void PreencherLista(QComboBox &lista, const QStringList &entradas)
{
    lista.clear();
    lista.addItems(entradas);
    lista.setCurrentIndex(-1);
}

// Puts a catalogue pick into its property box; position 0 hands the box to the user.
void AplicarCatalogo(QLineEdit &caixa, std::span<const ItemCatalogo> catalogo, int posicao,
                     QChar separador)
{
    if (posicao == 0) {
        DefinirEstadoUsuario(caixa);
        caixa.clear();
    } else if (posicao > 0 && posicao <= int(catalogo.size())) {
        DefinirEstadoCatalogo(caixa);
        caixa.setText(TextoValorCatalogo(catalogo[std::size_t(posicao - 1)].valor, separador));
    }
}
} // namespace

TfrmPrincipal::TfrmPrincipal(Plataforma &plataforma, QWidget *pai)
    : QMainWindow(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmPrincipal>())
{
    ui->setupUi(this);
    configurarAcessibilidade();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The client area is 732 x 415 below the menu bar: toolbar, blocks, status line.
    ui->tlbPrincipal->setFixedHeight(29);
    ui->centralwidget->setFixedSize(732, 415 - 29);
    adjustSize();
    setFixedSize(size());

    DesenharSvgAoMostrar(*ui->imgLogos, QStringLiteral(":/icons/logo.svg"));

    for (QLineEdit *caixa : caixasResultado())
        DefinirEstadoCatalogo(*caixa);
    DefinirEstadoCatalogo(*ui->edtValorFatorSolarDosVidros);
    DefinirEstadoCatalogo(*ui->edtTransmitancia);
    DefinirEstadoUsuario(*ui->edtAbsortividade);

    PreencherLista(*ui->cmbTipoDeVidro, EntradasCatalogo(CatalogoVidros()));
    PreencherLista(*ui->cmbTipoDeCobertura, EntradasCatalogo(CatalogoCoberturas()));
    PreencherLista(*ui->cmbCorDaCobertura, EntradasCatalogo(CatalogoCores()));
    PreencherLista(*ui->cmbHorasOcupDia, EntradasHorasOcupacao());
    ui->cmbTipoDeVidro->setToolTip(QString());
    ui->cmbTipoDeCobertura->setToolTip(QString());

    PintarListasDeBranco(
        {ui->cmbTipoDeVidro, ui->cmbTipoDeCobertura, ui->cmbCorDaCobertura, ui->cmbHorasOcupDia});
    ui->cmbFatorProtecaoBrise->setInsertPolicy(QComboBox::NoInsert);
    ui->cmbFatorProtecaoBrise->lineEdit()->setMaxLength(kTamanhoFatorProjecao);

    setAcceptDrops(true);
    ui->mnuRecentes->setToolTipsVisible(true);

    m_tmrHora.setObjectName(QStringLiteral("tmrHora"));
    m_tmrHora.setInterval(1000);

    conectarComandos();
    definirAtalhos();
    FormCreate();
    m_tmrHora.start();
}

TfrmPrincipal::~TfrmPrincipal()
{
    // Tearing the window down moves the focus out of its boxes, and the
    // projection combo answers that with a pick: no handler may run on a
    // half-destroyed window.
    const auto filhos = findChildren<QObject *>();
    for (QObject *filho : filhos)
        QObject::disconnect(filho, nullptr, this, nullptr);
    // Closing the program does not hide the windows it owns: their places
    // are kept here, before they go.
    for (QWidget *janela : {m_analise.data(), m_janelaVariantes.data()})
        if (janela && janela->isVisible()) {
            if (QWindow *nativa = janela->windowHandle())
                QObject::disconnect(nativa, nullptr, this, nullptr);
            GuardarGeometria(janela->objectName(), janela->saveGeometry());
        }
}

void TfrmPrincipal::FormCreate()
{
    m_separadorLista = separador();
    m_coeficientes = kCoeficientesModelo;
    ui->cmbHorasOcupDia->setCurrentIndex(0);
    m_calculado = m_modificado = m_documentoAberto = false;
    // The separator is taken once: a later change of the system setting is not applied.
    PreencherLista(*ui->cmbFatorProtecaoBrise, EntradasFatorProjecao(m_separadorLista));
    setWindowTitle(TituloAplicacao());
}

void TfrmPrincipal::configurarAcessibilidade()
{
    ui->spdDetaheCobertura->setAccessibleName(QStringLiteral("Tipos de cobertura"));
    ui->spdDetalheFProtBrise->setAccessibleName(QStringLiteral("Fatores de projeção"));
    const auto grupos = findChildren<QGroupBox *>();
    for (QGroupBox *grupo : grupos)
        grupo->setAccessibleName(grupo->title());
    ui->imgLogos->setAccessibleName(TituloAplicacao());

    // A box's unit is the label beside it, which a screen reader does not tie to the box.
    QList<QLineEdit *> caixas;
    for (QLineEdit *caixa : caixasEntrada())
        caixas << caixa;
    for (QLineEdit *caixa : caixasResultado())
        caixas << caixa;
    for (QLineEdit *caixa : caixas) {
        const QString base = caixa->objectName().mid(3);
        const auto *unidade = findChild<QLabel *>(QStringLiteral("lbl%1Unidade").arg(base));
        if (!unidade)
            continue;
        caixa->setAccessibleDescription(
            caixa->toolTip().isEmpty()
                ? unidade->text()
                : QStringLiteral("%1, %2").arg(unidade->text(), caixa->toolTip().toLower()));
    }
    // The label names the list; the list's own line edit, where the focus
    // goes, needs the name too.
    ui->cmbFatorProtecaoBrise->lineEdit()->setAccessibleName(
        QStringLiteral("Fator de projeção dos brises"));

    // With no accessible name of its own, QLabel announces each new text.
    DefinirPapelAcessivel(*ui->lblIndicacao, QAccessible::StatusBar);
    // A fixed name keeps QLabel from announcing every tick; the time is the description.
    ui->pnlDataHora->setAccessibleName(QStringLiteral("Data e hora"));
    DefinirPapelAcessivel(*ui->pnlDataHora, QAccessible::Clock);
}

void TfrmPrincipal::conectarComandos()
{
    // Every handler runs under the general error report.
    const auto ligar = [this](auto *emissor, auto sinal, void (TfrmPrincipal::*manipulador)()) {
        LigarComando(emissor, sinal, this, m_plataforma.mensagens,
                     [this, manipulador] { (this->*manipulador)(); });
    };

    // Input changes: typing and text set from code for the edit boxes, user
    // picks (never code) for the lists.
    for (QLineEdit *caixa : caixasEntrada())
        ligar(caixa, &QLineEdit::textChanged, &TfrmPrincipal::AlteracaoDeEntrada);
    ligar(ui->cmbFatorProtecaoBrise->lineEdit(), &QLineEdit::textEdited,
          &TfrmPrincipal::cmbFatorProtecaoBriseChange);
    ligar(ui->cmbFatorProtecaoBrise, &QComboBox::activated,
          &TfrmPrincipal::cmbFatorProtecaoBriseChange);
    ligar(ui->cmbHorasOcupDia, &QComboBox::activated, &TfrmPrincipal::AlteracaoDeEntrada);
    ligar(ui->cmbTipoDeVidro, &QComboBox::activated, &TfrmPrincipal::cmbTipoDeVidroChange);
    ligar(ui->cmbTipoDeCobertura, &QComboBox::activated, &TfrmPrincipal::cmbTipoDeCoberturaChange);
    ligar(ui->cmbCorDaCobertura, &QComboBox::activated, &TfrmPrincipal::cmbCorDaCoberturaChange);

    ligar(ui->btnCalculaConsumo, &QPushButton::clicked, &TfrmPrincipal::btnCalculaConsumoClick);
    ligar(ui->btnLimparAnalise, &QPushButton::clicked, &TfrmPrincipal::btnLimparAnaliseClick);
    ligar(ui->btnFecha, &QPushButton::clicked, &TfrmPrincipal::btnFechaClick);
    ligar(ui->btnAjuda, &QPushButton::clicked, &TfrmPrincipal::AbrirAjuda);
    ligar(ui->btnDadosAdicionais, &QPushButton::clicked, &TfrmPrincipal::btnDadosAdicionaisClick);
    ligar(ui->spdDetaheCobertura, &QToolButton::clicked, &TfrmPrincipal::spdDetaheCoberturaClick);
    ligar(ui->spdDetalheFProtBrise, &QToolButton::clicked,
          &TfrmPrincipal::spdDetalheFProtBriseClick);
    ligar(&m_tmrHora, &QTimer::timeout, &TfrmPrincipal::tmrHoraTimer);

    ligar(ui->Novo1, &QAction::triggered, &TfrmPrincipal::Novo1Click);
    ligar(ui->Abrir1, &QAction::triggered, &TfrmPrincipal::AbrirProjeto);
    ligar(ui->Fechar1, &QAction::triggered, &TfrmPrincipal::Fechar1Click);
    ligar(ui->Salvar1, &QAction::triggered, &TfrmPrincipal::Salvar1Click);
    ligar(ui->SalvarComo1, &QAction::triggered, &TfrmPrincipal::SalvarComo1Click);
    ligar(ui->Imprimir1, &QAction::triggered, &TfrmPrincipal::Imprimir1Click);
    ligar(ui->ExportarPdf1, &QAction::triggered, &TfrmPrincipal::ExportarPdf1Click);
    // Filled as it opens: the settings are not read at start-up.
    ligar(ui->mnuRecentes, &QMenu::aboutToShow, &TfrmPrincipal::mnuRecentesPopup);
    ligar(ui->Encerrarprograma1, &QAction::triggered, &TfrmPrincipal::Encerrarprograma1Click);
    ligar(ui->Comousar1, &QAction::triggered, &TfrmPrincipal::AbrirAjudaDoFoco);
    ligar(ui->Sobre1, &QAction::triggered, &TfrmPrincipal::Sobre1Click);
    // The magnifier buttons take no focus: the menu is their keyboard route.
    ligar(ui->TiposCobertura1, &QAction::triggered, &TfrmPrincipal::spdDetaheCoberturaClick);
    ligar(ui->FatoresProjecao1, &QAction::triggered, &TfrmPrincipal::spdDetalheFProtBriseClick);

    // Toolbar buttons act through their menu items, which ignore a trigger while disabled.
    ligar(ui->tlbNovo, &QAction::triggered, &TfrmPrincipal::tlbNovoClick);
    ligar(ui->tlbFechar, &QAction::triggered, &TfrmPrincipal::tlbFecharClick);
    connect(ui->tlbAbrir, &QAction::triggered, ui->Abrir1, &QAction::trigger);
    connect(ui->tlbSalvar, &QAction::triggered, ui->Salvar1, &QAction::trigger);
    connect(ui->tlbImprimir, &QAction::triggered, ui->Imprimir1, &QAction::trigger);
    ligar(ui->tlbAjuda, &QAction::triggered, &TfrmPrincipal::AbrirAjuda);
    ligar(ui->Analise1, &QAction::triggered, &TfrmPrincipal::Analise1Click);
    ligar(ui->Variantes1, &QAction::triggered, &TfrmPrincipal::Variantes1Click);
    connect(ui->tlbAnalise, &QAction::triggered, ui->Analise1, &QAction::trigger);

    // "Calcular consumo" is the default button; Enter on another focused button
    // presses that button, and Enter in any input or result control runs the
    // calculation. QMainWindow has no default button of its own, hence the filter.
    ui->btnCalculaConsumo->setDefault(true);
    for (QPushButton *botao :
         {ui->btnDadosAdicionais, ui->btnLimparAnalise, ui->btnAjuda, ui->btnFecha})
        botao->setAutoDefault(true);
    const auto caixas = ui->centralwidget->findChildren<QLineEdit *>();
    for (QLineEdit *caixa : caixas)
        caixa->installEventFilter(this);
    const auto listas = ui->centralwidget->findChildren<QComboBox *>();
    for (QComboBox *lista : listas)
        lista->installEventFilter(this);
}

void TfrmPrincipal::definirAtalhos()
{
    // The platform's own keys, which the menus then show. A disabled item's key
    // does nothing, so Save and Print wait for a calculation as their items do.
    // The toolbar buttons share these commands but take no key: two actions on
    // one key would leave Qt firing neither.
    ui->Novo1->setShortcuts(QKeySequence::New);
    ui->Abrir1->setShortcuts(QKeySequence::Open);
    ui->Salvar1->setShortcuts(QKeySequence::Save);
    ui->Imprimir1->setShortcuts(QKeySequence::Print);
    ui->Comousar1->setShortcuts(QKeySequence::HelpContents);
}

void TfrmPrincipal::ligarAjudaDoFoco(QWidget &janela)
{
    auto *atalho = new QShortcut(QKeySequence::HelpContents, &janela);
    LigarComando(atalho, &QShortcut::activated, this, m_plataforma.mensagens,
                 [this] { AbrirAjudaDoFoco(); });
}

void TfrmPrincipal::tlbNovoClick()
{
    LimparCampos();
    ui->Novo1->trigger();
}

void TfrmPrincipal::tlbFecharClick()
{
    LimparCampos();
    ui->Fechar1->trigger();
}

void TfrmPrincipal::Salvar1Click() { SalvarProjeto(QStringLiteral("Salvar")); }
void TfrmPrincipal::SalvarComo1Click() { SalvarProjeto(QStringLiteral("Salvar Como")); }

void TfrmPrincipal::Imprimir1Click()
{
    if (m_dialogos.dadosCabecaParaRelatorio)
        ImprimirRelatorio(this, *m_dialogos.dadosCabecaParaRelatorio, m_plataforma, m_relatorio);
}

void TfrmPrincipal::ExportarPdf1Click()
{
    if (!m_dialogos.dadosCabecaParaRelatorio)
        return;
    // The report belongs to the project: its PDF is offered beside its file.
    if (!m_arquivo.arquivoAtual().isEmpty()) {
        const QFileInfo projeto(m_arquivo.arquivoAtual());
        m_opcoesPdf.nomeInicial =
            projeto.absoluteDir().filePath(projeto.completeBaseName() + QStringLiteral(".pdf"));
    }
    ExportarRelatorioPdf(this, *m_dialogos.dadosCabecaParaRelatorio, m_plataforma, m_relatorio,
                         m_opcoesPdf);
}

void TfrmPrincipal::mnuRecentesPopup()
{
    QMenu &menu = *ui->mnuRecentes;
    menu.clear();
    const QStringList recentes = m_recentes.lista();
    if (recentes.isEmpty()) {
        menu.addAction(QStringLiteral("Nenhum projeto recente"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recentes.size(); ++i) {
        const QString caminho = recentes[i];
        // "&&" keeps an ampersand in a file name from turning into a mnemonic.
        const QString nome = NomeSemPasta(caminho).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *acao = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(nome));
        acao->setToolTip(QDir::toNativeSeparators(caminho));
        LigarComando(acao, &QAction::triggered, this, m_plataforma.mensagens,
                     [this, caminho] { abrirArquivo(caminho); });
    }
    menu.addSeparator();
    QAction *limpar = menu.addAction(QStringLiteral("&Limpar lista"));
    LigarComando(limpar, &QAction::triggered, this, m_plataforma.mensagens,
                 [this] { m_recentes.limpar(); });
}

namespace {
void MostrarModal(QDialog *dialogo)
{
    if (dialogo)
        dialogo->exec();
}
} // namespace

void TfrmPrincipal::Sobre1Click() { MostrarModal(m_dialogos.sobre); }
void TfrmPrincipal::btnDadosAdicionaisClick() { MostrarModal(m_dialogos.dadosAdicionais); }
void TfrmPrincipal::spdDetaheCoberturaClick() { MostrarModal(m_dialogos.tipoDeCobertura); }
void TfrmPrincipal::spdDetalheFProtBriseClick() { MostrarModal(m_dialogos.fatoresDeProtecaoBrise); }

bool TfrmPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // The keypad's Enter carries the keypad modifier; it is the same key to the user.
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            ui->btnCalculaConsumo->click();
            return true;
        }
    }
    // A project file dropped on a box opens the project instead of pasting its
    // name as text.
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (aceitarArrasto(*static_cast<QDropEvent *>(evento)))
            return true;
        break;
    default: break;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

namespace {
// The one local project file a drag carries, if that is all it carries.
std::optional<QString> ProjetoArrastado(const QMimeData *dados)
{
    if (!dados || !dados->hasUrls())
        return std::nullopt;
    // urls() decodes the drag's bytes anew on every call: the list is kept,
    // not a reference into one of those temporaries.
    const QList<QUrl> urls = dados->urls();
    if (urls.size() != 1)
        return std::nullopt;
    const QUrl &url = urls.constFirst();
    if (!url.isLocalFile() ||
        !url.toLocalFile().endsWith(QStringLiteral(".tmv"), Qt::CaseInsensitive))
        return std::nullopt;
    return url.toLocalFile();
}
} // namespace

bool TfrmPrincipal::aceitarArrasto(QDropEvent &evento)
{
    const std::optional<QString> caminho = ProjetoArrastado(evento.mimeData());
    if (!caminho)
        return false;
    evento.setDropAction(Qt::CopyAction);
    evento.accept();
    if (evento.type() == QEvent::Drop) {
        // The file manager waits for the drop to return: any message the
        // opening shows comes after it.
        QTimer::singleShot(0, this, [this, arquivo = *caminho] {
            ExecutarComando(m_plataforma.mensagens, this, [this, &arquivo] {
                raise();
                activateWindow();
                abrirArquivo(arquivo);
            });
        });
    }
    return true;
}

void TfrmPrincipal::dragEnterEvent(QDragEnterEvent *evento)
{
    if (!aceitarArrasto(*evento))
        QMainWindow::dragEnterEvent(evento);
}

void TfrmPrincipal::dragMoveEvent(QDragMoveEvent *evento)
{
    if (!aceitarArrasto(*evento))
        QMainWindow::dragMoveEvent(evento);
}

void TfrmPrincipal::dropEvent(QDropEvent *evento)
{
    if (!aceitarArrasto(*evento))
        QMainWindow::dropEvent(evento);
}

// No menu of toolbar toggles: hiding the toolbar would shift the fixed layout.
QMenu *TfrmPrincipal::createPopupMenu() { return nullptr; }

void TfrmPrincipal::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    // A restore from the taskbar is a spontaneous show: the opening steps ran already.
    if (evento->spontaneous())
        return;
    ui->edtComprimento->setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmPrincipal::tmrHoraTimer()
{
    const QDateTime agora = m_plataforma.regional.agora();
    ui->pnlDataHora->setText(m_plataforma.regional.dataCurta(agora.date()) +
                             QStringLiteral("  -  ") +
                             m_plataforma.regional.horaLonga(agora.time()));
}

void TfrmPrincipal::btnFechaClick()
{
    if (m_plataforma.mensagens.confirmar(this, QStringLiteral("Deseja encerrar o programa?")) !=
        Mensagens::Resposta::Nao)
        close();
}

void TfrmPrincipal::Encerrarprograma1Click() { close(); }

void TfrmPrincipal::AbrirAjuda() { m_plataforma.ajuda.abrirConteudo(this, kNomeArquivoAjuda); }

void TfrmPrincipal::AbrirAjudaDoFoco()
{
    // Read when the command runs: a menu opened with the mouse leaves the focus where it was.
    QWidget *foco = QApplication::focusWidget();
    m_plataforma.ajuda.abrirTopico(foco ? foco->window() : this, kNomeArquivoAjuda,
                                   AncoraAjuda(foco));
}

// ---- analysis window ----

void TfrmPrincipal::Analise1Click()
{
    if (!m_analise) {
        m_analise = CriarJanelaAnalise(*this, m_plataforma, this);
        if (m_analise)
            ligarAjudaDoFoco(*m_analise);
    }
    if (m_analise)
        mostrarJanelaAoLado(*m_analise);
}

void TfrmPrincipal::Variantes1Click()
{
    if (!m_janelaVariantes) {
        const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (m_arquivoVariantes.isEmpty() && !pasta.isEmpty())
            m_arquivoVariantes = pasta + QStringLiteral("/variantes.csv");
        m_janelaVariantes = CriarJanelaVariantes(*this, m_plataforma, m_arquivoVariantes, this);
        if (m_janelaVariantes)
            ligarAjudaDoFoco(*m_janelaVariantes);
    }
    if (m_janelaVariantes)
        mostrarJanelaAoLado(*m_janelaVariantes);
}

void TfrmPrincipal::mostrarJanelaAoLado(QWidget &janela)
{
    // The first time: where the user left it in an earlier run, else beside
    // this window, so that both can be seen while typing.
    const bool primeiraVez = !janela.windowHandle();
    if (primeiraVez) {
        const QByteArray guardada = GeometriaGuardada(janela.objectName());
        if (guardada.isEmpty() || !janela.restoreGeometry(guardada)) {
            if (const QScreen *tela = screen()) {
                // Its own frame is not known before it is shown: this one's stands in.
                const QMargins moldura(geometry().left() - frameGeometry().left(),
                                       geometry().top() - frameGeometry().top(),
                                       frameGeometry().right() - geometry().right(),
                                       frameGeometry().bottom() - geometry().bottom());
                const QRect lugar = LugarAoLado(frameGeometry(), janela.size().grownBy(moldura),
                                                tela->availableGeometry());
                janela.move(lugar.topLeft());
            }
        }
    }
    janela.show();
    janela.raise();
    janela.activateWindow();
    if (primeiraVez && janela.windowHandle())
        connect(janela.windowHandle(), &QWindow::visibleChanged, this,
                [janela = QPointer<QWidget>(&janela)](bool visivel) {
                    if (!visivel && janela)
                        GuardarGeometria(janela->objectName(), janela->saveGeometry());
                });
}

bool TfrmPrincipal::conferirEntradasAnalise()
{
    if (conferirEntradas())
        return true;
    // The focus is in this window: the user is taken there to see it.
    raise();
    activateWindow();
    return false;
}

QString TfrmPrincipal::nomeProjetoAnalise() const
{
    if (!m_arquivo.arquivoAtual().isEmpty())
        return QFileInfo(m_arquivo.arquivoAtual()).completeBaseName();
    if (m_dialogos.dadosAdicionais)
        return AparaTexto(m_dialogos.dadosAdicionais->edtNomeEdif().text());
    return QString();
}

void TfrmPrincipal::aoMudarEntradas(std::function<void()> aviso)
{
    m_avisoAnalise = std::move(aviso);
    if (m_tmrAnalise.isSingleShot())
        return; // connected already
    // Every change of text or selection, from the user or from a command.
    m_tmrAnalise.setObjectName(QStringLiteral("tmrAnalise"));
    m_tmrAnalise.setSingleShot(true);
    m_tmrAnalise.setInterval(0);
    connect(&m_tmrAnalise, &QTimer::timeout, this, [this] {
        if (m_avisoAnalise)
            m_avisoAnalise();
    });
    const auto agendar = [this] { m_tmrAnalise.start(); };
    for (QLineEdit *caixa : caixasEntrada())
        connect(caixa, &QLineEdit::textChanged, this, agendar);
    connect(ui->cmbFatorProtecaoBrise, &QComboBox::editTextChanged, this, agendar);
    for (QComboBox *lista : {ui->cmbTipoDeVidro, ui->cmbFatorProtecaoBrise, ui->cmbTipoDeCobertura,
                             ui->cmbCorDaCobertura, ui->cmbHorasOcupDia})
        connect(lista, &QComboBox::currentIndexChanged, this, agendar);
}

void TfrmPrincipal::aplicarValorAnalise(Campo campo, const QString &texto)
{
    // A property box takes typing only beside "Definido pelo usuário": pick
    // that entry first, as the user would.
    struct Catalogo {
        Campo campo;
        QComboBox *lista;
        void (TfrmPrincipal::*mudanca)();
    };
    const Catalogo catalogos[] = {
        {Campo::ValorFatorSolarDosVidros, ui->cmbTipoDeVidro, &TfrmPrincipal::cmbTipoDeVidroChange},
        {Campo::Transmitancia, ui->cmbTipoDeCobertura, &TfrmPrincipal::cmbTipoDeCoberturaChange},
        {Campo::Absortividade, ui->cmbCorDaCobertura, &TfrmPrincipal::cmbCorDaCoberturaChange},
    };
    for (const Catalogo &c : catalogos)
        if (c.campo == campo && c.lista->currentIndex() != 0) {
            c.lista->setCurrentIndex(0);
            (this->*c.mudanca)();
        }

    if (campo == Campo::FatorProtecaoBrise) {
        mostrarFatorProjecao(texto);
        cmbFatorProtecaoBriseChange();
    } else if (auto *caixa = qobject_cast<QLineEdit *>(controleDe(campo))) {
        // setText is an input change for the edit boxes, as typing is.
        caixa->setText(texto);
    }
}

QComboBox &TfrmPrincipal::listaTipoDeCobertura() const { return *ui->cmbTipoDeCobertura; }
QComboBox &TfrmPrincipal::listaFatorProtecaoBrise() const { return *ui->cmbFatorProtecaoBrise; }

std::array<QLineEdit *, 11> TfrmPrincipal::caixasEntrada() const
{
    return {ui->edtComprimento,        ui->edtLargura,
            ui->edtPeDireito,          ui->edtNumPavimentos,
            ui->edtPessoasPavimento,   ui->edtPotInstaladaIlumin,
            ui->edtPotInstaladaEquip,  ui->edtValorFatorSolarDosVidros,
            ui->edtAreaDeVidroFachada, ui->edtTransmitancia,
            ui->edtAbsortividade};
}

std::array<QLineEdit *, 6> TfrmPrincipal::caixasResultado() const
{
    return {ui->edtAreaDaCobertura, ui->edtAreaTotalDaFachada, ui->edtAreaTotalConstruida,
            ui->edtConsumoAnual,    ui->edtConsumoVerao,       ui->edtConsumoInverno};
}

QChar TfrmPrincipal::separador() const { return m_plataforma.regional.separadorDecimal(); }

QString TfrmPrincipal::textoStatus() const { return ui->lblIndicacao->text(); }

void TfrmPrincipal::definirStatus(const QString &texto) { ui->lblIndicacao->setText(texto); }

// ---- catalogues ----

void TfrmPrincipal::cmbTipoDeVidroChange()
{
    const int p = ui->cmbTipoDeVidro->currentIndex();
    AplicarCatalogo(*ui->edtValorFatorSolarDosVidros, CatalogoVidros(), p, separador());
    ui->cmbTipoDeVidro->setToolTip(ui->cmbTipoDeVidro->currentText());
    AlteracaoDeEntrada();
}

void TfrmPrincipal::cmbTipoDeCoberturaChange()
{
    const int p = ui->cmbTipoDeCobertura->currentIndex();
    AplicarCatalogo(*ui->edtTransmitancia, CatalogoCoberturas(), p, separador());
    ui->cmbTipoDeCobertura->setToolTip(ui->cmbTipoDeCobertura->currentText());
    AlteracaoDeEntrada();
}

void TfrmPrincipal::cmbCorDaCoberturaChange()
{
    AplicarCatalogo(*ui->edtAbsortividade, CatalogoCores(), ui->cmbCorDaCobertura->currentIndex(),
                    separador());
    AlteracaoDeEntrada();
}

void TfrmPrincipal::cmbFatorProtecaoBriseChange() { AlteracaoDeEntrada(); }

// ---- analysis state ----

void TfrmPrincipal::AlteracaoDeEntrada()
{
    if (!m_calculado)
        return;
    m_modificado = true;
    InvalidarResultados();
}

void TfrmPrincipal::InvalidarResultados()
{
    for (QLineEdit *caixa : caixasResultado())
        caixa->clear();
    definirStatus(kStatusModificado);
    m_resultadosRetirados = true;
    AtualizarComandos();
}

void TfrmPrincipal::AtualizarComandos()
{
    const bool ativo = m_calculado && !m_resultadosRetirados;
    for (QAction *acao : {ui->tlbSalvar, ui->tlbImprimir, ui->Salvar1, ui->SalvarComo1,
                          ui->Imprimir1, ui->ExportarPdf1})
        acao->setEnabled(ativo);
}

void TfrmPrincipal::AtualizarFechar() { ui->Fechar1->setEnabled(m_documentoAberto); }

void TfrmPrincipal::LimparCampos()
{
    // Emptying an input box is an input change; removing a list selection is not.
    QList<QLineEdit *> caixas;
    for (QLineEdit *caixa : caixasEntrada())
        caixas << caixa;
    for (QLineEdit *caixa : caixasResultado())
        caixas << caixa;
    const QList<QComboBox *> listas{ui->cmbTipoDeVidro, ui->cmbFatorProtecaoBrise,
                                    ui->cmbTipoDeCobertura, ui->cmbCorDaCobertura,
                                    ui->cmbHorasOcupDia};
    for (auto it = listas.crbegin(); it != listas.crend(); ++it) {
        (*it)->setCurrentIndex(-1);
        if ((*it)->isEditable())
            (*it)->clearEditText();
    }
    ui->cmbFatorProtecaoBrise->lineEdit()->setMaxLength(kTamanhoFatorProjecao);
    for (auto it = caixas.crbegin(); it != caixas.crend(); ++it)
        (*it)->clear();
}

void TfrmPrincipal::Novo1Click()
{
    LimparCampos();
    m_arquivo.esquecer();
    m_calculado = false;
    m_documentoAberto = true;
    AtualizarFechar();
    AtualizarComandos();
    definirStatus(QString());
    setWindowTitle(TituloAplicacao());
    if (m_dialogos.dadosAdicionais)
        m_dialogos.dadosAdicionais->esvaziarCaixas();
}

void TfrmPrincipal::btnLimparAnaliseClick()
{
    LimparCampos();
    m_arquivo.esquecer();
    m_calculado = false;
    AtualizarComandos();
    definirStatus(QString());
    if (m_dialogos.dadosAdicionais)
        m_dialogos.dadosAdicionais->esvaziarCaixas();
    setWindowTitle(TituloAplicacao());
    ui->Fechar1->setEnabled(false);
}

void TfrmPrincipal::Fechar1Click()
{
    // Limpar, and the document is closed too.
    btnLimparAnaliseClick();
    m_documentoAberto = false;
}

// ---- calculation ----

TextosEntrada TfrmPrincipal::textosEntrada() const
{
    TextosEntrada t;
    t.comprimento = ui->edtComprimento->text();
    t.largura = ui->edtLargura->text();
    t.peDireito = ui->edtPeDireito->text();
    t.numPavimentos = ui->edtNumPavimentos->text();
    t.pessoasPavimento = ui->edtPessoasPavimento->text();
    t.potInstaladaIlumin = ui->edtPotInstaladaIlumin->text();
    t.potInstaladaEquip = ui->edtPotInstaladaEquip->text();
    t.tipoDeVidro = ui->cmbTipoDeVidro->currentText();
    t.posTipoDeVidro = ui->cmbTipoDeVidro->currentIndex();
    t.fatorSolar = ui->edtValorFatorSolarDosVidros->text();
    t.areaDeVidroFachada = ui->edtAreaDeVidroFachada->text();
    t.fatorProtecaoBrise = ui->cmbFatorProtecaoBrise->currentText();
    t.tipoDeCobertura = ui->cmbTipoDeCobertura->currentText();
    t.posTipoDeCobertura = ui->cmbTipoDeCobertura->currentIndex();
    t.transmitancia = ui->edtTransmitancia->text();
    t.corDaCobertura = ui->cmbCorDaCobertura->currentText();
    t.posCorDaCobertura = ui->cmbCorDaCobertura->currentIndex();
    t.absortividade = ui->edtAbsortividade->text();
    t.posHorasOcupDia = ui->cmbHorasOcupDia->currentIndex();
    return t;
}

QWidget *TfrmPrincipal::controleDe(Campo campo) const
{
    switch (campo) {
    case Campo::Comprimento: return ui->edtComprimento;
    case Campo::Largura: return ui->edtLargura;
    case Campo::PeDireito: return ui->edtPeDireito;
    case Campo::NumPavimentos: return ui->edtNumPavimentos;
    case Campo::PessoasPavimento: return ui->edtPessoasPavimento;
    case Campo::PotInstaladaIlumin: return ui->edtPotInstaladaIlumin;
    case Campo::PotInstaladaEquip: return ui->edtPotInstaladaEquip;
    case Campo::TipoDeVidro: return ui->cmbTipoDeVidro;
    case Campo::ValorFatorSolarDosVidros: return ui->edtValorFatorSolarDosVidros;
    case Campo::AreaDeVidroFachada: return ui->edtAreaDeVidroFachada;
    case Campo::FatorProtecaoBrise: return ui->cmbFatorProtecaoBrise;
    case Campo::TipoDeCobertura: return ui->cmbTipoDeCobertura;
    case Campo::Transmitancia: return ui->edtTransmitancia;
    case Campo::CorDaCobertura: return ui->cmbCorDaCobertura;
    case Campo::Absortividade: return ui->edtAbsortividade;
    case Campo::HorasOcupDia: return ui->cmbHorasOcupDia;
    }
    return nullptr;
}

bool TfrmPrincipal::conferirEntradas()
{
    if (const auto falha = ValidarEntradas(textosEntrada(), separador())) {
        m_plataforma.mensagens.informar(this, falha->mensagem);
        controleDe(falha->campo)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmPrincipal::btnCalculaConsumoClick()
{
    if (!conferirEntradas())
        return;
    const QChar s = separador();
    const TextosEntrada textos = textosEntrada();
    const EntradasModelo entradas = LerEntradas(textos, s);
    const double fh = FatorHorasOcupacao(textos.posHorasOcupDia).value();
    const ResultadoModelo resultado = CalcularConsumo(m_coeficientes, entradas, fh);
    mostrarResultados(resultado, s);
    PreencherRelatorioCalculo(m_relatorio, entradas, resultado,
                              {textos.tipoDeCobertura, textos.corDaCobertura, textos.tipoDeVidro,
                               ui->cmbHorasOcupDia->currentText()},
                              s);
    m_calculado = true;
    m_resultadosRetirados = false;
    AtualizarComandos();
    definirStatus(kStatusCalculado);
}

void TfrmPrincipal::mostrarResultados(const ResultadoModelo &r, QChar s)
{
    const double valores[] = {r.Acob, r.Afach, r.Atot, r.E, r.S, r.W};
    const auto resultados = caixasResultado();
    for (std::size_t i = 0; i < resultados.size(); ++i)
        resultados[i]->setText(TextoDuasCasas(valores[i], s));
}

// ---- project files ----

namespace {
// Lists are matched by text, ignoring letter case; no match leaves no selection.
void SelecionarPorTexto(QComboBox &lista, const QString &texto)
{
    lista.setCurrentIndex(texto.isEmpty() ? -1 : lista.findText(texto, Qt::MatchFixedString));
}

// A catalogue list picked by text, its property box in the state the pick
// gives it (no pick leaves the box as it is), then the design's value.
void MostrarCatalogo(QComboBox &lista, QLineEdit &caixa, const QString &nome, const QString &valor)
{
    SelecionarPorTexto(lista, nome);
    if (lista.currentIndex() == 0)
        DefinirEstadoUsuario(caixa);
    else if (lista.currentIndex() > 0)
        DefinirEstadoCatalogo(caixa);
    caixa.setText(valor);
}

// The record's results, in the order of the result boxes.
constexpr double TDadosProjeto::*kCamposResultado[] = {
    &TDadosProjeto::AreaDaCobertura,     &TDadosProjeto::AreaTotalDaFachada,
    &TDadosProjeto::AreaTotalConstruida, &TDadosProjeto::ConsumoAnual,
    &TDadosProjeto::ConsumoVerao,        &TDadosProjeto::ConsumoInverno};
} // namespace

TDadosProjeto TfrmPrincipal::lerControlesParaProjeto() const
{
    TDadosProjeto d;
    if (const TfrmDadosAdicionais *id = m_dialogos.dadosAdicionais) {
        d.NomeEdif = AparaTexto(id->edtNomeEdif().text());
        d.EnderecoEdf = AparaTexto(id->edtEnderecoEdf().text());
        d.AnalistaEdf = AparaTexto(id->edtAnalistaEdf().text());
    }
    const QChar s = separador();
    const auto numero = [s](const QLineEdit &caixa) {
        return LerNumeroParaArquivo(caixa.text(), s);
    };
    d.Comprimento = numero(*ui->edtComprimento);
    d.Largura = numero(*ui->edtLargura);
    d.PeDireito = numero(*ui->edtPeDireito);
    d.PotInstaladaIlumin = numero(*ui->edtPotInstaladaIlumin);
    d.PotInstaladaEquip = numero(*ui->edtPotInstaladaEquip);
    d.ValorFatorSolarDosVidros = numero(*ui->edtValorFatorSolarDosVidros);
    d.AreaDeVidroFachada = numero(*ui->edtAreaDeVidroFachada);
    d.FatorProtecaoBrise = numero(*ui->cmbFatorProtecaoBrise->lineEdit());
    d.Transmitancia = numero(*ui->edtTransmitancia);
    d.Absortividade = numero(*ui->edtAbsortividade);
    d.HorasOcupDia = ui->cmbHorasOcupDia->currentText();
    const auto resultados = caixasResultado();
    for (std::size_t i = 0; i < resultados.size(); ++i)
        d.*kCamposResultado[i] = numero(*resultados[i]);
    d.NumPavimentos = LerContagemParaArquivo(ui->edtNumPavimentos->text(), s);
    d.PessoasPavimento = LerContagemParaArquivo(ui->edtPessoasPavimento->text(), s);
    d.TipoDeCobertura = ui->cmbTipoDeCobertura->currentText();
    d.TipoDeVidro = ui->cmbTipoDeVidro->currentText();
    d.CorDaCobertura = ui->cmbCorDaCobertura->currentText();
    return d;
}

void TfrmPrincipal::SalvarProjeto(const QString &titulo)
{
    if (const auto nome =
            m_arquivo.salvar(this, titulo, [this] { return lerControlesParaProjeto(); })) {
        setWindowTitle(TituloAplicacao() + QStringLiteral(" - ") + NomeSemPasta(*nome));
        m_recentes.acrescentar(m_arquivo.arquivoAtual());
    }
}

void TfrmPrincipal::AbrirProjeto()
{
    if (const std::optional<ArquivoProjeto::Aberto> aberto = m_arquivo.abrir(this))
        mostrarAberto(*aberto);
}

void TfrmPrincipal::abrirArquivo(const QString &caminho)
{
    if (const std::optional<ArquivoProjeto::Aberto> aberto = m_arquivo.abrir(this, caminho)) {
        mostrarAberto(*aberto);
        return;
    }
    // Only a project that is gone leaves the list; one that cannot be read
    // stays, since the user may mend it or it may sit on a disk not yet mounted.
    if (!QFileInfo(caminho).isFile())
        m_recentes.retirar(caminho);
}

void TfrmPrincipal::mostrarAberto(const ArquivoProjeto::Aberto &aberto)
{
    mostrarProjeto(aberto.dados);
    setWindowTitle(TituloAplicacao() + QStringLiteral(" - ") + NomeSemPasta(aberto.caminho));
    m_recentes.acrescentar(aberto.caminho);
    m_calculado = true;
    m_resultadosRetirados = false;
    AtualizarComandos();
    m_documentoAberto = true;
    AtualizarFechar();
    definirStatus(QString());
}

void TfrmPrincipal::mostrarProjeto(const TDadosProjeto &d)
{
    if (m_dialogos.dadosAdicionais)
        m_dialogos.dadosAdicionais->definirIdentificacao(d.NomeEdif, d.EnderecoEdf, d.AnalistaEdf);
    const QChar s = separador();
    PreencherRelatorioProjeto(m_relatorio, d, s);

    // Inputs first, results last: with results on screen the first changed
    // input withdraws them, and the stored results then take their place.
    ui->edtComprimento->setText(TextoNumeroArquivo(d.Comprimento, s));
    ui->edtLargura->setText(TextoNumeroArquivo(d.Largura, s));
    ui->edtPeDireito->setText(TextoNumeroArquivo(d.PeDireito, s));
    ui->edtNumPavimentos->setText(QString::number(d.NumPavimentos));
    ui->edtPessoasPavimento->setText(QString::number(d.PessoasPavimento));
    ui->edtPotInstaladaIlumin->setText(TextoNumeroArquivo(d.PotInstaladaIlumin, s));
    ui->edtPotInstaladaEquip->setText(TextoNumeroArquivo(d.PotInstaladaEquip, s));
    // Each property box takes the state its list shows, so that beside
    // "Definido pelo usuário" the stored value can be typed over.
    MostrarCatalogo(*ui->cmbTipoDeVidro, *ui->edtValorFatorSolarDosVidros, d.TipoDeVidro,
                    TextoNumeroArquivo(d.ValorFatorSolarDosVidros, s));
    ui->edtAreaDeVidroFachada->setText(TextoNumeroArquivo(d.AreaDeVidroFachada, s));

    // A factor that is not one of the list's is shown as a typed one would
    // be; the file was refused when it held none that can be shown.
    mostrarFatorProjecao(TextoFatorProjecao(d.FatorProtecaoBrise, m_separadorLista, s));

    MostrarCatalogo(*ui->cmbTipoDeCobertura, *ui->edtTransmitancia, d.TipoDeCobertura,
                    TextoNumeroArquivo(d.Transmitancia, s));
    MostrarCatalogo(*ui->cmbCorDaCobertura, *ui->edtAbsortividade, d.CorDaCobertura,
                    TextoNumeroArquivo(d.Absortividade, s));
    SelecionarPorTexto(*ui->cmbHorasOcupDia, d.HorasOcupDia);
    const auto resultados = caixasResultado();
    for (std::size_t i = 0; i < resultados.size(); ++i)
        resultados[i]->setText(TextoNumeroArquivo(d.*kCamposResultado[i], s));
}

void TfrmPrincipal::mostrarFatorProjecao(const QString &texto)
{
    QComboBox &fatores = *ui->cmbFatorProtecaoBrise;
    const int posicao = fatores.findText(texto);
    fatores.setCurrentIndex(posicao);
    if (posicao >= 0)
        return;
    // A value from elsewhere (a file, a variant) may be longer than can be
    // typed: the box widens for it rather than dropping digits, until cleared.
    fatores.lineEdit()->setMaxLength(std::max(kTamanhoFatorProjecao, int(texto.size())));
    fatores.setEditText(texto);
}

namespace {
bool MesmosTextos(const TextosEntrada &a, const TextosEntrada &b)
{
    const auto campos = [](const TextosEntrada &t) {
        return std::tie(t.comprimento, t.largura, t.peDireito, t.numPavimentos, t.pessoasPavimento,
                        t.potInstaladaIlumin, t.potInstaladaEquip, t.tipoDeVidro, t.posTipoDeVidro,
                        t.fatorSolar, t.areaDeVidroFachada, t.fatorProtecaoBrise, t.tipoDeCobertura,
                        t.posTipoDeCobertura, t.transmitancia, t.corDaCobertura,
                        t.posCorDaCobertura, t.absortividade, t.posHorasOcupDia);
    };
    return campos(a) == campos(b);
}

} // namespace

void TfrmPrincipal::mostrarTextosAnalise(const TextosEntrada &t)
{
    const TextosEntrada antes = textosEntrada();
    // As Open: setText is an input change for the boxes; lists are selected
    // from code, which runs no handler, so their change is applied below.
    ui->edtComprimento->setText(t.comprimento);
    ui->edtLargura->setText(t.largura);
    ui->edtPeDireito->setText(t.peDireito);
    ui->edtNumPavimentos->setText(t.numPavimentos);
    ui->edtPessoasPavimento->setText(t.pessoasPavimento);
    ui->edtPotInstaladaIlumin->setText(t.potInstaladaIlumin);
    ui->edtPotInstaladaEquip->setText(t.potInstaladaEquip);
    MostrarCatalogo(*ui->cmbTipoDeVidro, *ui->edtValorFatorSolarDosVidros, t.tipoDeVidro,
                    t.fatorSolar);
    ui->cmbTipoDeVidro->setToolTip(ui->cmbTipoDeVidro->currentText());
    ui->edtAreaDeVidroFachada->setText(t.areaDeVidroFachada);

    mostrarFatorProjecao(t.fatorProtecaoBrise);

    MostrarCatalogo(*ui->cmbTipoDeCobertura, *ui->edtTransmitancia, t.tipoDeCobertura,
                    t.transmitancia);
    ui->cmbTipoDeCobertura->setToolTip(ui->cmbTipoDeCobertura->currentText());
    MostrarCatalogo(*ui->cmbCorDaCobertura, *ui->edtAbsortividade, t.corDaCobertura,
                    t.absortividade);
    ui->cmbHorasOcupDia->setCurrentIndex(t.posHorasOcupDia);
    if (!MesmosTextos(antes, textosEntrada()))
        AlteracaoDeEntrada();
}

} // namespace termiva
