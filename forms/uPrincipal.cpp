// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uPrincipal.h"

#include "data/anexos_projeto.h"
#include "data/textos_projeto.h"
#include "forms/comum.h"
#include "forms/impressao_relatorio.h"
#include "forms/topicos_ajuda.h"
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
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <tuple>

namespace termiva {

TfrmPrincipal::TfrmPrincipal(Plataforma &plataforma, QWidget *pai)
    : QMainWindow(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmPrincipal>())
{
    ui->setupUi(this);
    m_entradas.emplace(*ui->centralwidget);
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

    m_entradas->preencherListas();
    ui->cmbTipoDeVidro->setToolTip(QString());
    ui->cmbTipoDeCobertura->setToolTip(QString());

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
}

void TfrmPrincipal::FormCreate()
{
    m_separadorLista = separador();
    m_coeficientes = kCoeficientesModelo;
    ui->cmbHorasOcupDia->setCurrentIndex(0);
    // The separator is taken once: a later change of the system setting is not applied.
    m_entradas->preencherFatores(m_separadorLista);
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
    for (QLineEdit *caixa : m_entradas->caixas())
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
        QString::fromUtf16(Entrada(Campo::FatorProtecaoBrise).nome));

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
    for (QLineEdit *caixa : m_entradas->caixas())
        ligar(caixa, &QLineEdit::textChanged, &TfrmPrincipal::AlteracaoDeEntrada);
    ligar(ui->cmbFatorProtecaoBrise->lineEdit(), &QLineEdit::textEdited,
          &TfrmPrincipal::cmbFatorProtecaoBriseChange);
    ligar(ui->cmbFatorProtecaoBrise, &QComboBox::activated,
          &TfrmPrincipal::cmbFatorProtecaoBriseChange);
    ligar(ui->cmbHorasOcupDia, &QComboBox::activated, &TfrmPrincipal::AlteracaoDeEntrada);
    ligar(ui->cmbTipoDeVidro, &QComboBox::activated, &TfrmPrincipal::cmbTipoDeVidroChange);
    ligar(ui->cmbTipoDeCobertura, &QComboBox::activated, &TfrmPrincipal::cmbTipoDeCoberturaChange);
    ligar(ui->cmbCorDaCobertura, &QComboBox::activated, &TfrmPrincipal::cmbCorDaCoberturaChange);

    // The document's commands, and what it asks of the controls.
    const auto documento = [this](auto *emissor, auto sinal, void (DocumentoProjeto::*comando)()) {
        LigarComando(emissor, sinal, this, m_plataforma.mensagens,
                     [this, comando] { (m_documento.*comando)(); });
    };
    documento(ui->Novo1, &QAction::triggered, &DocumentoProjeto::novo);
    documento(ui->Abrir1, &QAction::triggered, &DocumentoProjeto::abrir);
    documento(ui->Fechar1, &QAction::triggered, &DocumentoProjeto::fechar);
    documento(ui->Salvar1, &QAction::triggered, &DocumentoProjeto::salvar);
    documento(ui->SalvarComo1, &QAction::triggered, &DocumentoProjeto::salvarComo);
    documento(ui->btnLimparAnalise, &QPushButton::clicked, &DocumentoProjeto::limpar);
    m_documento.ligarComandos({ui->tlbSalvar, ui->tlbImprimir, ui->Salvar1, ui->SalvarComo1,
                               ui->Imprimir1, ui->ExportarPdf1, ui->ExportarRelatorioCompleto1},
                              *ui->Fechar1, *ui->mnuRecentes);
    connect(&m_documento, &DocumentoProjeto::esvaziar, this, [this] {
        LimparCampos();
        if (m_dialogos.dadosAdicionais)
            m_dialogos.dadosAdicionais->esvaziarCaixas();
    });
    connect(&m_documento, &DocumentoProjeto::mostrar, this, &TfrmPrincipal::mostrarProjeto);
    connect(&m_documento, &DocumentoProjeto::resultadosRetirados, this, [this] {
        for (QLineEdit *caixa : caixasResultado())
            caixa->clear();
    });
    connect(&m_documento, &DocumentoProjeto::statusMudou, this, &TfrmPrincipal::definirStatus);
    m_documento.definirVariantesSemProjeto([this] { return m_janelasAoLado.arquivoVariantes(); });
    connect(&m_documento, &DocumentoProjeto::projetoTrocado, &m_avisoProjeto,
            &AvisoEntradas::entradasMudaram);

    ligar(ui->btnCalculaConsumo, &QPushButton::clicked, &TfrmPrincipal::btnCalculaConsumoClick);
    ligar(ui->btnFecha, &QPushButton::clicked, &TfrmPrincipal::btnFechaClick);
    ligar(ui->btnAjuda, &QPushButton::clicked, &TfrmPrincipal::AbrirAjuda);
    ligar(ui->btnDadosAdicionais, &QPushButton::clicked, &TfrmPrincipal::btnDadosAdicionaisClick);
    ligar(ui->spdDetaheCobertura, &QToolButton::clicked, &TfrmPrincipal::spdDetaheCoberturaClick);
    ligar(ui->spdDetalheFProtBrise, &QToolButton::clicked,
          &TfrmPrincipal::spdDetalheFProtBriseClick);
    ligar(&m_tmrHora, &QTimer::timeout, &TfrmPrincipal::tmrHoraTimer);

    ligar(ui->Imprimir1, &QAction::triggered, &TfrmPrincipal::Imprimir1Click);
    ligar(ui->ExportarPdf1, &QAction::triggered, &TfrmPrincipal::ExportarPdf1Click);
    ligar(ui->ExportarRelatorioCompleto1, &QAction::triggered,
          &TfrmPrincipal::ExportarRelatorioCompleto1Click);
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
    LigarComando(ui->Analise1, &QAction::triggered, this, m_plataforma.mensagens,
                 [this] { m_janelasAoLado.mostrarAnalise(); });
    LigarComando(ui->Variantes1, &QAction::triggered, this, m_plataforma.mensagens,
                 [this] { m_janelasAoLado.mostrarVariantes(); });
    LigarComando(ui->EstudoMedidas1, &QAction::triggered, this, m_plataforma.mensagens,
                 [this] { m_janelasAoLado.mostrarEstudo(); });
    connect(ui->tlbAnalise, &QAction::triggered, ui->Analise1, &QAction::trigger);

    // "Calcular consumo" is the default button; Enter on another focused button
    // presses that button, and Enter in any input or result control runs the
    // calculation. QMainWindow has no default button of its own, hence the filter.
    ui->btnCalculaConsumo->setDefault(true);
    for (QPushButton *botao :
         {ui->btnDadosAdicionais, ui->btnLimparAnalise, ui->btnAjuda, ui->btnFecha})
        botao->setAutoDefault(true);
    // A project file dropped on a box opens the project instead of pasting its name as text.
    const auto caixas = ui->centralwidget->findChildren<QLineEdit *>();
    for (QLineEdit *caixa : caixas) {
        caixa->installEventFilter(this);
        m_arrasto.vigiar(*caixa);
    }
    const auto listas = ui->centralwidget->findChildren<QComboBox *>();
    for (QComboBox *lista : listas) {
        lista->installEventFilter(this);
        m_arrasto.vigiar(*lista);
    }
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

void TfrmPrincipal::Imprimir1Click()
{
    const PaginasAnalise analise = paginasAnalise();
    if (m_dialogos.dadosCabecaParaRelatorio)
        ImprimirRelatorio(this, *m_dialogos.dadosCabecaParaRelatorio, m_plataforma, m_relatorio,
                          &analise);
}

PaginasAnalise TfrmPrincipal::paginasAnalise()
{
    return {[this] { return ModuloRelatorioCompleto(m_plataforma, this); },
            [this](QPainter &pintor, QPagedPaintDevice &dispositivo,
                   const CabecalhoRelatorio &cabecalho, QString &erro) {
                QStringList avisos;
                const bool ok = DesenharRelatorioCompleto(pintor, dispositivo, *this, m_plataforma,
                                                          this, cabecalho, janelaEstudo(),
                                                          janelaVariantes(), &erro, &avisos);
                // What reading the variants found is told, never left out silently.
                for (const QString &aviso : avisos)
                    m_plataforma.mensagens.informar(this, aviso);
                return ok;
            }};
}

void TfrmPrincipal::ExportarRelatorioCompleto1Click()
{
    if (!m_dialogos.dadosCabecaParaRelatorio)
        return;
    // Beside the project, named apart from its one-page report.
    if (!m_documento.arquivoAtual().isEmpty()) {
        const QFileInfo projeto(m_documento.arquivoAtual());
        m_opcoesRelatorioCompleto.nomeInicial = projeto.absoluteDir().filePath(
            projeto.completeBaseName() + QStringLiteral(" - relatório completo.pdf"));
    }
    ExportarRelatorioCompletoPdf(this, *m_dialogos.dadosCabecaParaRelatorio, m_plataforma,
                                 m_relatorio, m_opcoesRelatorioCompleto, paginasAnalise());
}

void TfrmPrincipal::ExportarPdf1Click()
{
    if (!m_dialogos.dadosCabecaParaRelatorio)
        return;
    // The report belongs to the project: its PDF is offered beside its file.
    if (!m_documento.arquivoAtual().isEmpty()) {
        const QFileInfo projeto(m_documento.arquivoAtual());
        m_opcoesPdf.nomeInicial =
            projeto.absoluteDir().filePath(projeto.completeBaseName() + QStringLiteral(".pdf"));
    }
    ExportarRelatorioPdf(this, *m_dialogos.dadosCabecaParaRelatorio, m_plataforma, m_relatorio,
                         m_opcoesPdf);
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
    return QMainWindow::eventFilter(objeto, evento);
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

void TfrmPrincipal::AbrirAjuda()
{
    m_plataforma.ajuda.abrirConteudo(this, QString::fromUtf16(kNomeArquivoAjuda));
}

void TfrmPrincipal::AbrirAjudaDoFoco()
{
    // Read when the command runs: a menu opened with the mouse leaves the focus where it was.
    QWidget *foco = QApplication::focusWidget();
    m_plataforma.ajuda.abrirTopico(foco ? foco->window() : this,
                                   QString::fromUtf16(kNomeArquivoAjuda), AncoraAjuda(foco));
}

// ---- analysis window ----

bool TfrmPrincipal::conferirEntradasAnalise()
{
    if (conferirEntradas())
        return true;
    // The focus is in this window: the user is taken there to see it.
    raise();
    activateWindow();
    return false;
}

QString TfrmPrincipal::arquivoVariantesAnalise() const
{
    // A project's variants travel beside it; without one, the user's store.
    return m_documento.arquivoAtual().isEmpty()
               ? m_janelasAoLado.arquivoVariantes()
               : ArquivoVariantesDoProjeto(m_documento.arquivoAtual());
}

QString TfrmPrincipal::nomeProjetoAnalise() const
{
    if (!m_documento.arquivoAtual().isEmpty())
        return QFileInfo(m_documento.arquivoAtual()).completeBaseName();
    if (m_dialogos.dadosAdicionais)
        return m_dialogos.dadosAdicionais->NomeDigitado();
    return QString();
}

QMetaObject::Connection TfrmPrincipal::aoMudarEntradas(QObject &contexto,
                                                       std::function<void()> aviso)
{
    const QMetaObject::Connection ligacao = m_avisoEntradas.ouvir(contexto, std::move(aviso));
    if (m_tmrAnalise.isSingleShot())
        return ligacao; // connected already
    // Every change of text or selection, from the user or from a command.
    m_tmrAnalise.setObjectName(QStringLiteral("tmrAnalise"));
    m_tmrAnalise.setSingleShot(true);
    m_tmrAnalise.setInterval(0);
    connect(&m_tmrAnalise, &QTimer::timeout, &m_avisoEntradas, &AvisoEntradas::entradasMudaram);
    const auto agendar = [this] { m_tmrAnalise.start(); };
    for (const DescricaoEntrada &e : kEntradas) {
        if (auto *caixa = qobject_cast<QLineEdit *>(&m_entradas->controle(e.campo))) {
            connect(caixa, &QLineEdit::textChanged, this, agendar);
        } else if (auto *lista = qobject_cast<QComboBox *>(&m_entradas->controle(e.campo))) {
            connect(lista, &QComboBox::currentIndexChanged, this, agendar);
            if (lista->isEditable())
                connect(lista, &QComboBox::editTextChanged, this, agendar);
        }
    }
    return ligacao;
}

void TfrmPrincipal::aplicarValorAnalise(Campo campo, const QString &texto)
{
    // A property box takes typing only beside "Definido pelo usuário": pick
    // that entry first, as the user would.
    // The handlers of the catalogue lists, in the order of their lists.
    constexpr void (TfrmPrincipal::*kMudancas[])() = {&TfrmPrincipal::cmbTipoDeVidroChange,
                                                      &TfrmPrincipal::cmbTipoDeCoberturaChange,
                                                      &TfrmPrincipal::cmbCorDaCoberturaChange};
    if (const DescricaoEntrada &e = Entrada(campo); e.tipo == TipoEntrada::NumeroDeCatalogo) {
        if (QComboBox &lista = m_entradas->lista(e.lista); lista.currentIndex() != 0) {
            lista.setCurrentIndex(0);
            (this->*kMudancas[e.lista])();
        }
    }

    if (campo == Campo::FatorProtecaoBrise) {
        m_entradas->mostrarFatorProjecao(texto);
        cmbFatorProtecaoBriseChange();
    } else if (auto *caixa = qobject_cast<QLineEdit *>(&m_entradas->controle(campo))) {
        // setText is an input change for the edit boxes, as typing is.
        caixa->setText(texto);
    }
}

void TfrmPrincipal::escolherTipoDeCobertura(int item)
{
    // Setting the list from code runs no handler, so it is called here.
    ui->cmbTipoDeCobertura->setCurrentIndex(item + 1);
    cmbTipoDeCoberturaChange();
}

void TfrmPrincipal::escolherFatorProjecao(int posicao)
{
    QComboBox &fator = *ui->cmbFatorProtecaoBrise;
    fator.setCurrentIndex(posicao);
    // Not every Qt version rewrites a typed text when the position does not change.
    fator.setEditText(fator.itemText(posicao));
    cmbFatorProtecaoBriseChange();
}

QStringList TfrmPrincipal::fatoresProjecao() const
{
    QStringList fatores;
    for (int i = 0; i < ui->cmbFatorProtecaoBrise->count(); ++i)
        fatores << ui->cmbFatorProtecaoBrise->itemText(i);
    return fatores;
}

std::array<QLineEdit *, 6> TfrmPrincipal::caixasResultado() const
{
    return {ui->edtAreaDaCobertura, ui->edtAreaTotalDaFachada, ui->edtAreaTotalConstruida,
            ui->edtConsumoAnual,    ui->edtConsumoVerao,       ui->edtConsumoInverno};
}

QChar TfrmPrincipal::separador() const { return m_plataforma.regional.separadorDecimal(); }

QString TfrmPrincipal::textoStatus() const { return ui->lblIndicacao->text(); }

void TfrmPrincipal::definirStatus(const QString &texto)
{
    ui->lblIndicacao->setText(texto);
    m_plataforma.mensagens.anunciar(this, texto);
}

// ---- catalogues ----

void TfrmPrincipal::mudancaDeCatalogo(int lista)
{
    m_entradas->aplicarCatalogo(lista, separador());
    AlteracaoDeEntrada();
}

void TfrmPrincipal::cmbTipoDeVidroChange()
{
    ui->cmbTipoDeVidro->setToolTip(ui->cmbTipoDeVidro->currentText());
    mudancaDeCatalogo(0);
}

void TfrmPrincipal::cmbTipoDeCoberturaChange()
{
    ui->cmbTipoDeCobertura->setToolTip(ui->cmbTipoDeCobertura->currentText());
    mudancaDeCatalogo(1);
}

void TfrmPrincipal::cmbCorDaCoberturaChange() { mudancaDeCatalogo(2); }

void TfrmPrincipal::cmbFatorProtecaoBriseChange() { AlteracaoDeEntrada(); }

// ---- analysis state ----

void TfrmPrincipal::AlteracaoDeEntrada() { m_documento.entradaAlterada(); }

void TfrmPrincipal::LimparCampos()
{
    // Emptying an input box is an input change; removing a list selection is not.
    m_entradas->limparListas();
    const auto resultados = caixasResultado();
    for (auto caixa = resultados.crbegin(); caixa != resultados.crend(); ++caixa)
        (*caixa)->clear();
    m_entradas->limparCaixas();
}

// ---- calculation ----

void TfrmPrincipal::mostrarFalha(const FalhaValidacao &falha)
{
    m_plataforma.mensagens.informar(this, falha.mensagem);
    m_entradas->controle(falha.campo).setFocus(Qt::OtherFocusReason);
}

bool TfrmPrincipal::conferirEntradas()
{
    if (const auto falha = ValidarEntradas(m_entradas->textos(), separador())) {
        mostrarFalha(*falha);
        return false;
    }
    return true;
}

void TfrmPrincipal::btnCalculaConsumoClick()
{
    const QChar s = separador();
    const TextosEntrada textos = m_entradas->textos();
    const ResultadoCalculo calculo = CalcularEntradas(textos, s, m_coeficientes);
    if (const auto *falha = std::get_if<FalhaValidacao>(&calculo)) {
        mostrarFalha(*falha);
        return;
    }
    const auto &[entradas, posHoras, fatorHoras, resultado] = std::get<CalculoEntradas>(calculo);
    mostrarResultados(resultado, s);
    PreencherRelatorioCalculo(m_relatorio, entradas, resultado,
                              {textos.tipoDeCobertura, textos.corDaCobertura, textos.tipoDeVidro,
                               ui->cmbHorasOcupDia->currentText()},
                              s);
    m_documento.calculado();

    // The status and the consumption, in one message that replaces the status's own.
    QStringList consumos;
    for (const auto &[rotulo, caixa, unidade] :
         {std::tuple{ui->lblConsumoAnual, ui->edtConsumoAnual, ui->lblConsumoAnualUnidade},
          std::tuple{ui->lblConsumoVerao, ui->edtConsumoVerao, ui->lblConsumoVeraoUnidade},
          std::tuple{ui->lblConsumoInverno, ui->edtConsumoInverno, ui->lblConsumoInvernoUnidade}})
        consumos << QStringLiteral("%1 %2 %3")
                        .arg(rotulo->text().trimmed(), caixa->text(), unidade->text());
    m_plataforma.mensagens.anunciar(
        this, QStringLiteral("%1 %2.").arg(textoStatus(), consumos.join(u"; ")));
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
        d.NomeEdif = id->NomeDigitado();
        d.EnderecoEdf = id->EnderecoDigitado();
        d.AnalistaEdf = id->AnalistaDigitado();
    }
    const QChar s = separador();
    GuardarTextos(d, m_entradas->textos(), s);
    const auto resultados = caixasResultado();
    for (std::size_t i = 0; i < resultados.size(); ++i)
        d.*kCamposResultado[i] = LerNumeroParaArquivo(resultados[i]->text(), s);
    return d;
}

void TfrmPrincipal::mostrarProjeto(const TDadosProjeto &d)
{
    if (m_dialogos.dadosAdicionais)
        m_dialogos.dadosAdicionais->definirIdentificacao(d.NomeEdif, d.EnderecoEdf, d.AnalistaEdf);
    const QChar s = separador();
    PreencherRelatorioProjeto(m_relatorio, d, s);

    // Inputs first, results last: with results on screen the first changed
    // input withdraws them, and the stored results then take their place.
    // A factor that is not one of the list's is shown as a typed one would
    // be; the file was refused when it held none that can be shown.
    m_entradas->mostrar(TextosDoProjeto(d, s, m_separadorLista));
    const auto resultados = caixasResultado();
    for (std::size_t i = 0; i < resultados.size(); ++i)
        resultados[i]->setText(TextoNumeroArquivo(d.*kCamposResultado[i], s));
}

void TfrmPrincipal::mostrarTextosAnalise(const TextosEntrada &t)
{
    const TextosEntrada antes = m_entradas->textos();
    m_entradas->mostrar(t);
    ui->cmbTipoDeVidro->setToolTip(ui->cmbTipoDeVidro->currentText());
    ui->cmbTipoDeCobertura->setToolTip(ui->cmbTipoDeCobertura->currentText());
    // The lists' changes ran no handler: a calculated analysis is marked changed here.
    if (antes != m_entradas->textos())
        AlteracaoDeEntrada();
}

} // namespace termiva
