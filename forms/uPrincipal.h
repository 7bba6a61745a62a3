// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "data/projetos_recentes.h"
#include "data/relatorio.h"
#include "forms/arquivo_projeto.h"
#include "forms/dialogo_tardio.h"
#include "forms/janela_analise.h"
#include "model/modelo.h"
#include "model/validacao.h"
#include "platform/servicos.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class TfrmPrincipal;
}

namespace termiva {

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
    bool Calculado() const { return m_calculado; }
    bool Modificado() const { return m_modificado; }
    bool DocumentoAberto() const { return m_documentoAberto; }

    // The lists the reference dialogs set before calling their handlers.
    QComboBox &listaTipoDeCobertura() const;
    QComboBox &listaFatorProtecaoBrise() const;

    // Handlers that other windows call directly.
    void cmbTipoDeCoberturaChange();
    void cmbFatorProtecaoBriseChange();

    // The clock's tick, also run by the window renderer so that a picture shows the time.
    void tmrHoraTimer();

    QString textoStatus() const;
    // Opens a project named outside the open dialog (the command line, a file
    // dropped on the window, the recent projects) exactly as Abrir would.
    void abrirArquivo(const QString &caminho);

    // The analysis and variants windows, once they have been opened.
    QWidget *janelaAnalise() const { return m_analise; }
    QWidget *janelaVariantes() const { return m_janelaVariantes; }
    // Where the variants are kept; by default "variantes.csv" in the user's
    // data folder. Takes effect when the variants window is first opened.
    void definirArquivoVariantes(const QString &caminho) { m_arquivoVariantes = caminho; }
    const TDadosRelatorio &relatorio() const { return m_relatorio; }
    // F1 in another window of the program opens the guide as it does here.
    void ligarAjudaDoFoco(QWidget &janela);

protected:
    void showEvent(QShowEvent *evento) override;
    QMenu *createPopupMenu() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragMoveEvent(QDragMoveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    // Analysis state.
    void LimparCampos();
    void AtualizarComandos();
    void InvalidarResultados();
    void AtualizarFechar();

    // Commands, each connected to its control under the general error report.
    void btnCalculaConsumoClick();
    void Novo1Click();
    void btnLimparAnaliseClick();
    void Fechar1Click();
    void btnFechaClick();
    void SalvarProjeto(const QString &titulo);
    void AbrirProjeto();
    void Salvar1Click();
    void SalvarComo1Click();
    void Imprimir1Click();
    void ExportarPdf1Click();
    void mnuRecentesPopup();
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
    void Analise1Click();
    void Variantes1Click();
    // Shows a window of the analysis beside this one, where it was last left.
    void mostrarJanelaAoLado(QWidget &janela);

    // What the analysis window reads and writes.
    TextosEntrada textosAnalise() const override { return textosEntrada(); }
    QChar separadorAnalise() const override { return separador(); }
    void aoMudarEntradas(std::function<void()> aviso) override;
    void aplicarValorAnalise(Campo campo, const QString &texto) override;
    void mostrarTextosAnalise(const TextosEntrada &textos) override;
    bool conferirEntradasAnalise() override;
    QString nomeProjetoAnalise() const override;

    void FormCreate();
    void conectarComandos();
    void definirAtalhos();
    // Names, units and roles for a screen reader; the window's look is untouched.
    void configurarAcessibilidade();
    void cmbTipoDeVidroChange();
    void cmbCorDaCoberturaChange();
    // The input-change rule shared by every input handler.
    void AlteracaoDeEntrada();
    void definirStatus(const QString &texto);
    // The checks of "Calcular consumo": on a failure, its message and the focus.
    bool conferirEntradas();
    void mostrarResultados(const ResultadoModelo &r, QChar separador);
    // The system's separator, read anew by every command.
    QChar separador() const;
    TextosEntrada textosEntrada() const;
    TDadosProjeto lerControlesParaProjeto() const;
    void mostrarProjeto(const TDadosProjeto &dados);
    void mostrarAberto(const ArquivoProjeto::Aberto &aberto);
    // The projection factor: its list entry, or the text itself when no entry has it.
    void mostrarFatorProjecao(const QString &texto);
    // A project file dragged over the window or one of its boxes: taken on
    // the drop, opened once the drag is over.
    bool aceitarArrasto(QDropEvent &evento);
    QWidget *controleDe(Campo campo) const;
    // The eleven numeric input boxes and the six result boxes, top to bottom.
    std::array<QLineEdit *, 11> caixasEntrada() const;
    std::array<QLineEdit *, 6> caixasResultado() const;

    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmPrincipal> ui;
    DialogosPrincipal m_dialogos;
    QTimer m_tmrHora{this};
    // Taken once at start for the projection-factor list, which keeps it.
    QChar m_separadorLista;
    CoeficientesModelo m_coeficientes{};
    TDadosRelatorio m_relatorio;
    ArquivoProjeto m_arquivo{m_plataforma};
    ProjetosRecentes m_recentes;
    OpcoesDialogoArquivo m_opcoesPdf;
    bool m_calculado = false;
    bool m_modificado = false;
    bool m_documentoAberto = false;
    // Results withdrawn by an input change: Save and Print wait for a new calculation.
    bool m_resultadosRetirados = false;
    QPointer<QWidget> m_analise;
    QPointer<QWidget> m_janelaVariantes;
    QString m_arquivoVariantes;
    std::function<void()> m_avisoAnalise;
    // Gathers the changes of one turn of the event loop (a project opened,
    // the fields cleared) into a single notice.
    QTimer m_tmrAnalise{this};
};

// Every section of the guide that F1 opens, from any control or window.
QStringList AncorasAjuda();

} // namespace termiva
