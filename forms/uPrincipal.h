// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "data/relatorio.h"
#include "forms/arrasto_projeto.h"
#include "forms/controles_entrada.h"
#include "forms/dialogo_tardio.h"
#include "forms/documento_projeto.h"
#include "forms/janela_analise.h"
#include "forms/janelas_ao_lado.h"
#include "model/modelo.h"
#include "model/validacao.h"
#include "platform/servicos.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

namespace Ui {
class TfrmPrincipal;
}

namespace termiva {

struct PaginasAnalise;

class TfrmTipoDeCobertura;
class TfrmSobre;
class TfrmDadosCabecaParaRelatorio;
class TfrmDadosAdicionais;
class TfrmFatoresDeProtecaoBrise;

// The dialogs the main window opens, each built the first time it is needed.
struct DialogosPrincipal {
    DialogoTardio<TfrmTipoDeCobertura> tipoDeCobertura;
    DialogoTardio<TfrmSobre> sobre;
    DialogoTardio<TfrmDadosCabecaParaRelatorio> dadosCabecaParaRelatorio;
    DialogoTardio<TfrmDadosAdicionais> dadosAdicionais;
    DialogoTardio<TfrmFatoresDeProtecaoBrise> fatoresDeProtecaoBrise;
};

class TfrmPrincipal : public QMainWindow, private FonteAnalise {
    Q_OBJECT

public:
    explicit TfrmPrincipal(Plataforma &plataforma, QWidget *pai = nullptr);
    ~TfrmPrincipal() override;

    void definirDialogos(const DialogosPrincipal &dialogos) { m_dialogos = dialogos; }

    // Analysis state.
    bool Calculado() const { return m_documento.estado().calculado; }
    bool Modificado() const { return m_documento.estado().modificado; }
    bool DocumentoAberto() const { return m_documento.estado().documentoAberto; }

    // What the reference dialogs chose, taken as the user's pick in this
    // window's list: a roof by its catalogue position, a projection factor
    // by its position in fatoresProjecao().
    void escolherTipoDeCobertura(int item);
    void escolherFatorProjecao(int posicao);
    // The projection-factor list's entries, written with the separator taken at start.
    QStringList fatoresProjecao() const;

    // The clock's tick, also run by the window renderer so that a picture shows the time.
    void tmrHoraTimer();

    QString textoStatus() const;
    // Opens a project named outside the open dialog (the command line, a file
    // dropped on the window, the recent projects) exactly as Abrir would.
    void abrirArquivo(const QString &caminho) { m_documento.abrirArquivo(caminho); }

    // The analysis and variants windows, once they have been opened.
    QWidget *janelaAnalise() const { return m_janelasAoLado.analise(); }
    QWidget *janelaVariantes() const { return m_janelasAoLado.variantes(); }
    QWidget *janelaEstudo() const { return m_janelasAoLado.estudo(); }
    // Where the variants are kept while the analysis belongs to no project
    // file; by default "variantes.csv" in the user's data folder.
    void definirArquivoVariantes(const QString &caminho)
    {
        m_janelasAoLado.definirArquivoVariantes(caminho);
    }
    const TDadosRelatorio &relatorio() const { return m_relatorio; }
    // F1 in another window of the program opens the guide as it does here.
    void ligarAjudaDoFoco(QWidget &janela);

protected:
    void showEvent(QShowEvent *evento) override;
    QMenu *createPopupMenu() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void LimparCampos();

    // Commands, each connected to its control under the general error report.
    void btnCalculaConsumoClick();
    void btnFechaClick();
    void Imprimir1Click();
    void ExportarPdf1Click();
    void ExportarRelatorioCompleto1Click();
    PaginasAnalise paginasAnalise();
    void tlbNovoClick();
    void tlbFecharClick();
    void Sobre1Click();
    void btnDadosAdicionaisClick();
    void spdDetaheCoberturaClick();
    void spdDetalheFProtBriseClick();
    void Encerrarprograma1Click();
    void AbrirAjuda();
    // The guide at the section about the control with the focus, in whichever window.
    void AbrirAjudaDoFoco();

    // What the analysis window reads and writes.
    TextosEntrada textosAnalise() const override { return m_entradas->textos(); }
    QChar separadorAnalise() const override { return separador(); }
    QMetaObject::Connection aoMudarEntradas(QObject &contexto,
                                            std::function<void()> aviso) override;
    void aplicarValorAnalise(Campo campo, const QString &texto) override;
    void mostrarTextosAnalise(const TextosEntrada &textos) override;
    bool conferirEntradasAnalise() override;
    QString nomeProjetoAnalise() const override;
    QString arquivoVariantesAnalise() const override;
    QString arquivoProjetoAnalise() const override { return m_documento.arquivoAtual(); }
    QMetaObject::Connection aoMudarProjeto(QObject &contexto, std::function<void()> aviso) override
    {
        return m_avisoProjeto.ouvir(contexto, std::move(aviso));
    }

    void FormCreate();
    void conectarComandos();
    void definirAtalhos();
    // Names, units and roles for a screen reader; the window's look is untouched.
    void configurarAcessibilidade();
    void cmbTipoDeVidroChange();
    void cmbTipoDeCoberturaChange();
    void cmbCorDaCoberturaChange();
    void cmbFatorProtecaoBriseChange();
    // The input-change rule shared by every input handler.
    void AlteracaoDeEntrada();
    void definirStatus(const QString &texto);
    // The checks of "Calcular consumo": on a failure, its message and the focus.
    bool conferirEntradas();
    // A failed check: its message, and the focus on the control it names.
    void mostrarFalha(const FalhaValidacao &falha);
    void mostrarResultados(const ResultadoModelo &r, QChar separador);
    // The system's separator, read anew by every command.
    QChar separador() const;
    TDadosProjeto lerControlesParaProjeto() const;
    void mostrarProjeto(const TDadosProjeto &dados);
    // A catalogue list's pick into its property box, then the input-change rule.
    void mudancaDeCatalogo(int lista);
    // The six result boxes, top to bottom.
    std::array<QLineEdit *, 6> caixasResultado() const;

    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmPrincipal> ui;
    // The input controls, once setupUi has made them.
    std::optional<ControlesEntrada> m_entradas;
    DialogosPrincipal m_dialogos;
    QTimer m_tmrHora{this};
    // Taken once at start for the projection-factor list, which keeps it.
    QChar m_separadorLista;
    CoeficientesModelo m_coeficientes{};
    TDadosRelatorio m_relatorio;
    OpcoesDialogoArquivo m_opcoesPdf;
    OpcoesDialogoArquivo m_opcoesRelatorioCompleto;
    DocumentoProjeto m_documento{*this, m_plataforma, [this] { return lerControlesParaProjeto(); }};
    ArrastoProjeto m_arrasto{*this, m_plataforma.mensagens,
                             [this](const QString &caminho) { abrirArquivo(caminho); }};
    JanelasAoLado m_janelasAoLado{*this, static_cast<FonteAnalise &>(*this), m_plataforma,
                                  [this](QWidget &janela) { ligarAjudaDoFoco(janela); }};
    AvisoEntradas m_avisoEntradas;
    // The project file changed (DocumentoProjeto::projetoTrocado), told at once.
    AvisoEntradas m_avisoProjeto;
    // Gathers the changes of one turn of the event loop (a project opened,
    // the fields cleared) into a single notice.
    QTimer m_tmrAnalise{this};
};

} // namespace termiva
