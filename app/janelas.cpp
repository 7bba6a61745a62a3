#include "app/janelas.h"

#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uPrincipal.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"

namespace termiva {

Janelas::Janelas() = default;
Janelas::Janelas(Janelas &&) noexcept = default;
Janelas::~Janelas() = default;

Janelas CriarJanelas(Plataforma &plataforma)
{
    Janelas j;
    j.frmPrincipal = std::make_unique<TfrmPrincipal>(plataforma);
    TfrmPrincipal *principal = j.frmPrincipal.get();
    j.frmTipoDeCobertura = new TfrmTipoDeCobertura(*principal, plataforma);
    j.frmSobre = new TfrmSobre(plataforma, principal);
    j.frmDadosCabecaParaRelatorio = new TfrmDadosCabecaParaRelatorio(plataforma, principal);
    j.frmDadosAdicionais = new TfrmDadosAdicionais(plataforma, principal);
    j.frmFatoresDeProtecaoBrise = new TfrmFatoresDeProtecaoBrise(*principal, plataforma);
    j.frmDadosCabecaParaRelatorio->definirIdentificacao(*j.frmDadosAdicionais);
    principal->definirDialogos({j.frmTipoDeCobertura, j.frmSobre, j.frmDadosCabecaParaRelatorio,
                                j.frmDadosAdicionais, j.frmFatoresDeProtecaoBrise});
    return j;
}

} // namespace termiva
