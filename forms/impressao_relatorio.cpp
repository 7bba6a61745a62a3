#include "forms/impressao_relatorio.h"

#include "data/linhas_relatorio.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "platform/aplicacao.h"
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

void ImprimirRelatorio(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                       const TDadosRelatorio &relatorio)
{
    dialogo.exec();
    if (!dialogo.Confirmado())
        return;
    const QStringList linhas = LinhasRelatorio(
        relatorio, dialogo.NomeDaEdificacao(), dialogo.EnderecoEdificacao(), dialogo.Analista(),
        plataforma.regional.dataCurta(plataforma.regional.agora().date()), TituloAplicacao());
    if (!Imprimir(plataforma.impressoras, linhas, dialogo.NumCopias()))
        plataforma.mensagens.informar(
            pai, QStringLiteral("Erro de Impressão! Verifique se a impressora está pronta"));
}

} // namespace termiva
