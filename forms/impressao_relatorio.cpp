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

bool Imprimir(Impressoras &impressoras, const QStringList &linhas, int copias)
{
    // The printing steps are one guarded unit: whatever goes wrong in them,
    // thrown or reported, is a printer that is not ready.
    try {
        const std::unique_ptr<SuperficieImpressao> impressora = impressoras.padrao();
        return impressora &&
               ImprimirLinhas(*impressora, kNomeDocumentoRelatorio.toString(), linhas, copias);
    } catch (...) {
        return false;
    }
}

} // namespace

namespace {
QStringList LinhasConfirmadas(const TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                              const TDadosRelatorio &relatorio)
{
    return LinhasRelatorio(
        relatorio, dialogo.NomeDaEdificacao(), dialogo.EnderecoEdificacao(), dialogo.Analista(),
        plataforma.regional.dataCurta(plataforma.regional.agora().date()), TituloAplicacao());
}
} // namespace

void ImprimirRelatorio(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                       const TDadosRelatorio &relatorio)
{
    dialogo.definirCopiasAtivas(true);
    dialogo.exec();
    if (!dialogo.Confirmado())
        return;
    const QStringList linhas = LinhasConfirmadas(dialogo, plataforma, relatorio);
    if (!Imprimir(plataforma.impressoras, linhas, dialogo.NumCopias()))
        plataforma.mensagens.informar(
            pai, QStringLiteral("Erro de Impressão! Verifique se a impressora está pronta"));
}

void ExportarRelatorioPdf(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo,
                          Plataforma &plataforma, const TDadosRelatorio &relatorio,
                          OpcoesDialogoArquivo &opcoes)
{
    dialogo.definirCopiasAtivas(false);
    dialogo.exec();
    dialogo.definirCopiasAtivas(true);
    if (!dialogo.Confirmado())
        return;
    const QStringList linhas = LinhasConfirmadas(dialogo, plataforma, relatorio);

    opcoes.titulo = QStringLiteral("Exportar PDF");
    opcoes.filtro = QStringLiteral("Documento PDF (*.pdf)");
    opcoes.extensaoPadrao = QStringLiteral("pdf");
    const std::optional<QString> nome = plataforma.arquivos.salvar(pai, opcoes);
    if (!nome || nome->isEmpty())
        return;
    opcoes.nomeInicial = *nome;
    const QString caminho = ComExtensao(*nome, QStringLiteral(".pdf"));
    if (!ConfirmarSubstituicao(plataforma.mensagens, pai, caminho))
        return;

    const bool gravado = GravarPdf(caminho, [&linhas](SuperficieImpressao &superficie) {
        return ImprimirLinhas(superficie, kNomeDocumentoRelatorio.toString(), linhas, 1);
    });
    if (!gravado)
        plataforma.mensagens.informar(
            pai, QStringLiteral("Ocorreu um erro ao tentar exportar o relatório\r\n"
                                "Verifique a mídia ou permissão de acesso"));
}

bool GravarPdf(const QString &destino, const std::function<bool(SuperficieImpressao &)> &desenhar)
{
    const std::optional<QByteArray> documento = DesenharPdf(desenhar);
    return documento && GravarArquivoSeguro(destino, *documento);
}

} // namespace termiva
