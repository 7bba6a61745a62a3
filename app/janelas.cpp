// SPDX-License-Identifier: GPL-3.0-or-later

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
    j.frmTipoDeCobertura = DialogoTardio<TfrmTipoDeCobertura>(
        [principal, &plataforma] { return new TfrmTipoDeCobertura(*principal, plataforma); });
    j.frmSobre = DialogoTardio<TfrmSobre>(
        [principal, &plataforma] { return new TfrmSobre(plataforma, principal); });
    j.frmDadosAdicionais = DialogoTardio<TfrmDadosAdicionais>(
        [principal, &plataforma] { return new TfrmDadosAdicionais(plataforma, principal); });
    j.frmDadosCabecaParaRelatorio = DialogoTardio<TfrmDadosCabecaParaRelatorio>(
        [principal, &plataforma, identificacao = j.frmDadosAdicionais] {
            auto *dialogo = new TfrmDadosCabecaParaRelatorio(plataforma, principal);
            dialogo->definirIdentificacao(*identificacao);
            return dialogo;
        });
    j.frmFatoresDeProtecaoBrise =
        DialogoTardio<TfrmFatoresDeProtecaoBrise>([principal, &plataforma] {
            return new TfrmFatoresDeProtecaoBrise(*principal, plataforma);
        });
    principal->definirDialogos({j.frmTipoDeCobertura, j.frmSobre, j.frmDadosCabecaParaRelatorio,
                                j.frmDadosAdicionais, j.frmFatoresDeProtecaoBrise});
    return j;
}

} // namespace termiva
