// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/impressao_relatorio.h"

#include "data/gravacao_segura.h"
#include "data/linhas_relatorio.h"
#include "forms/comando.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "platform/aplicacao.h"
#include "platform/impressao_qt.h"
#include "platform/impressao_texto.h"

namespace termiva {

namespace {

using Depois = std::function<bool(SuperficieImpressao &)>;

// True only if a printer was found and ImprimirLinhas succeeded. An empty `depois` means there are
// no pages besides the lines. Callers cannot tell the failures apart from the result alone; they
// look at the error text that PaginasDepois may have filled.
bool Imprimir(Impressoras &impressoras, const QStringList &linhas, int copias, const Depois &depois)
{
    // The printing steps are one guarded unit: whatever goes wrong in them,
    // thrown or reported, is a printer that is not ready.
    try {
        const std::unique_ptr<SuperficieImpressao> impressora = impressoras.padrao();
        // A null printer stops the expression here, so it is never dereferenced and counts as a
        // failure like the others.
        return impressora && ImprimirLinhas(*impressora, kNomeDocumentoRelatorio.toString(), linhas,
                                            copias, depois);
    } catch (...) {
        return false;
    }
}

// Reads what the dialog holds at the time of the call, so it belongs after the Confirmado() test.
// The date is today's in the regional short form.
QStringList LinhasConfirmadas(const TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                              const TDadosRelatorio &relatorio)
{
    return LinhasRelatorio(
        relatorio, dialogo.NomeDaEdificacao(), dialogo.EnderecoEdificacao(), dialogo.Analista(),
        plataforma.regional.dataCurta(plataforma.regional.agora().date()), TituloAplicacao());
}

// The analysis pages on the surface's own painter, under the dialog's header;
// why they could not be drawn, if not for the device, in `erro`.
Depois PaginasDepois(const TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                     const PaginasAnalise &analise, QString &erro)
{
    // The header is read from the dialog now, not when the pages are drawn, so later changes to
    // the dialog do not reach it.
    CabecalhoRelatorio cabecalho{dialogo.NomeDaEdificacao(), dialogo.EnderecoEdificacao(),
                                 dialogo.Analista(),
                                 plataforma.regional.dataCurta(plataforma.regional.agora().date())};
    // The header travels by value, but `analise` and `erro` by reference: both must outlive the
    // returned function. The callers keep `erro` as a local that lasts until the drawing is over.
    return [cabecalho, &analise, &erro](SuperficieImpressao &superficie) {
        QPainter *pintor = superficie.pintor();
        QPagedPaintDevice *dispositivo = superficie.dispositivo();
        // A surface without painter or device fails with `erro` still empty, which leads the
        // callers to their general message instead of the one about the analysis pages.
        return pintor && dispositivo && analise.desenhar(*pintor, *dispositivo, cabecalho, erro);
    };
}

void InformarFalhaAnalise(QWidget *pai, Plataforma &plataforma, const QString &erro)
{
    plataforma.mensagens.informar(
        pai, QStringLiteral("Não foi possível montar as páginas da análise:\r%1").arg(erro));
}

void ExportarPdf(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                 const TDadosRelatorio &relatorio, OpcoesDialogoArquivo &opcoes,
                 const PaginasAnalise *analise)
{
    // The dialog is shared with printing. A PDF is written as one copy, so the copies field is
    // switched off, and the analysis tick is fixed to what this export does, as the user has no
    // choice to make here.
    dialogo.definirCopiasAtivas(false);
    dialogo.definirIncluirAnalise(analise != nullptr);
    dialogo.exec();
    // Both settings are put back before the answer is looked at, so a cancelled dialog is restored
    // as well.
    dialogo.definirCopiasAtivas(true);
    dialogo.definirIncluirAnalise(std::nullopt);
    if (!dialogo.Confirmado())
        return;
    const QStringList linhas = LinhasConfirmadas(dialogo, plataforma, relatorio);

    opcoes.titulo =
        analise ? QStringLiteral("Exportar relatório completo") : QStringLiteral("Exportar PDF");
    opcoes.filtro = QStringLiteral("Documento PDF (*.pdf)");
    opcoes.extensaoPadrao = QStringLiteral("pdf");
    const std::optional<QString> nome = plataforma.arquivos.salvar(pai, opcoes);
    // Cancelling the file dialog and giving an empty name end the export alike, with no message.
    if (!nome || nome->isEmpty())
        return;
    // `opcoes` belongs to the caller, so the next export can start from this name. It is kept as
    // chosen, before the extension is added, and even if the user then declines to replace an
    // existing file.
    opcoes.nomeInicial = *nome;
    const QString caminho = ComExtensao(*nome, QStringLiteral(".pdf"));
    if (!ConfirmarSubstituicao(plataforma.mensagens, pai, caminho))
        return;

    // Two separate texts: `erro` says why the analysis pages could not be drawn, while `aviso` is
    // filled by the writing of the file.
    QString erro;
    const Depois depois = analise ? PaginasDepois(dialogo, plataforma, *analise, erro) : Depois();
    QString aviso;
    const ResultadoGravacaoSegura gravado = GravarPdf(
        caminho,
        [&linhas, &depois](SuperficieImpressao &superficie) {
            return ImprimirLinhas(superficie, kNomeDocumentoRelatorio.toString(), linhas, 1,
                                  depois);
        },
        &aviso);
    // A reason from the analysis pages takes precedence, since checking the disk or permissions
    // would not help there. Only a failure without one gets the general message, with the writer's
    // reason.
    if (!gravado && !erro.isEmpty())
        InformarFalhaAnalise(pai, plataforma, erro);
    else if (!gravado)
        plataforma.mensagens.informar(
            pai, ComMotivo(QStringLiteral("Ocorreu um erro ao tentar exportar o relatório\r\n"
                                          "Verifique a mídia ou permissão de acesso"),
                           gravado.motivo));
    // Reached after success and failure alike; it is given the result to tell them apart.
    InformarAvisosGravacao(pai, plataforma.mensagens, caminho, gravado, aviso);
}

} // namespace

void ImprimirRelatorio(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                       const TDadosRelatorio &relatorio, const PaginasAnalise *analise)
{
    dialogo.definirCopiasAtivas(true);
    // Without the analysis pages to offer, the tick stays greyed and clear.
    dialogo.definirIncluirAnalise(analise ? std::nullopt : std::optional<bool>(false));
    dialogo.exec();
    // Put back before the answer is tested, as in ExportarPdf, because the same dialog serves the
    // next command.
    dialogo.definirIncluirAnalise(std::nullopt);
    if (!dialogo.Confirmado())
        return;
    // The tick counts only if there are pages to add, so `analise` is not dereferenced when null.
    const bool comAnalise = analise && dialogo.IncluirAnalise();
    // `preparar` is optional, and an unset one counts as ready. It runs only once the user has
    // confirmed and asked for the pages; if it returns false, nothing is printed and no message is
    // given here.
    if (comAnalise && analise->preparar && !analise->preparar())
        return;
    const QStringList linhas = LinhasConfirmadas(dialogo, plataforma, relatorio);
    QString erro;
    const Depois depois =
        comAnalise ? PaginasDepois(dialogo, plataforma, *analise, erro) : Depois();
    if (Imprimir(plataforma.impressoras, linhas, dialogo.NumCopias(), depois))
        return;
    if (!erro.isEmpty())
        InformarFalhaAnalise(pai, plataforma, erro);
    else
        plataforma.mensagens.informar(
            pai, QStringLiteral("Erro de Impressão! Verifique se a impressora está pronta"));
}

void ExportarRelatorioPdf(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo,
                          Plataforma &plataforma, const TDadosRelatorio &relatorio,
                          OpcoesDialogoArquivo &opcoes)
{
    // The null pointer means the text report alone: the tick is fixed clear and no pages follow
    // the lines.
    ExportarPdf(pai, dialogo, plataforma, relatorio, opcoes, nullptr);
}

void ExportarRelatorioCompletoPdf(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo,
                                  Plataforma &plataforma, const TDadosRelatorio &relatorio,
                                  OpcoesDialogoArquivo &opcoes, const PaginasAnalise &analise)
{
    // Here the pages are certain to be wanted, so they are prepared before the dialog opens,
    // unlike in ImprimirRelatorio; a refusal means the user is not asked for anything.
    if (analise.preparar && !analise.preparar())
        return;
    ExportarPdf(pai, dialogo, plataforma, relatorio, opcoes, &analise);
}

ResultadoGravacaoSegura GravarPdf(const QString &destino,
                                  const std::function<bool(SuperficieImpressao &)> &desenhar,
                                  QString *aviso)
{
    // The whole document is drawn into memory before the destination is touched. If drawing fails,
    // the function returns before any writing, so an existing file keeps its contents and `aviso`
    // stays as it was.
    const std::optional<QByteArray> documento = DesenharPdf(desenhar);
    if (!documento)
        return {};
    return GravarArquivoSeguro(destino, *documento, aviso);
}

} // namespace termiva
