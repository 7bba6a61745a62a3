// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/janelas.h"

#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uPrincipal.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"

namespace termiva {

// Builds the main window at once and gives each of the five dialogs a factory that runs when the
// dialog is first needed. Each factory parents its dialog to the main window and readies it for
// help. The two reference dialogs also get their choice signal connected to a main window slot.
Janelas::Janelas() = default;
Janelas::Janelas(Janelas &&) noexcept = default;
// Defaulted here because the header only forward-declares TfrmPrincipal, and unique_ptr needs the
// complete type to delete it.
Janelas::~Janelas() = default;

// The factories keep a reference to `plataforma`, so it must outlive the returned windows.
Janelas CriarJanelas(Plataforma &plataforma)
{
    Janelas j;
    j.frmPrincipal = std::make_unique<TfrmPrincipal>(plataforma);
    // Moving `j` out transfers ownership without moving the window itself, so this pointer stays
    // good inside the factories.
    TfrmPrincipal *principal = j.frmPrincipal.get();
    // F1 opens the guide from a dialog too. The guide is a window of its own,
    // which an application-modal dialog would leave unable to take a click or a key.
    const auto comAjuda = [principal](auto *dialogo) {
        dialogo->setWindowModality(Qt::WindowModal);
        principal->ligarAjudaDoFoco(*dialogo);
        return dialogo;
    };
    // The reference dialogs hand over what the user chose; the main window applies it.
    j.frmTipoDeCobertura = DialogoTardio<TfrmTipoDeCobertura>([principal, &plataforma, comAjuda] {
        auto *dialogo = comAjuda(new TfrmTipoDeCobertura(plataforma, principal));
        QObject::connect(dialogo, &TfrmTipoDeCobertura::escolhida, principal,
                         &TfrmPrincipal::escolherTipoDeCobertura);
        return dialogo;
    });
    j.frmSobre = DialogoTardio<TfrmSobre>([principal, &plataforma, comAjuda] {
        return comAjuda(new TfrmSobre(plataforma, principal));
    });
    j.frmDadosAdicionais = DialogoTardio<TfrmDadosAdicionais>([principal, &plataforma, comAjuda] {
        return comAjuda(new TfrmDadosAdicionais(plataforma, principal));
    });
    // The capture takes frmDadosAdicionais as it stands here, so that factory must be assigned
    // first.
    j.frmDadosCabecaParaRelatorio = DialogoTardio<TfrmDadosCabecaParaRelatorio>(
        [principal, &plataforma, comAjuda, identificacao = j.frmDadosAdicionais] {
            auto *dialogo = comAjuda(new TfrmDadosCabecaParaRelatorio(plataforma, principal));
            dialogo->definirIdentificacao(*identificacao);
            return dialogo;
        });
    j.frmFatoresDeProtecaoBrise =
        DialogoTardio<TfrmFatoresDeProtecaoBrise>([principal, &plataforma, comAjuda] {
            // fatoresProjecao() is called when this dialog is built, not at start-up.
            auto *dialogo = comAjuda(new TfrmFatoresDeProtecaoBrise(principal->fatoresProjecao(),
                                                                    plataforma, principal));
            QObject::connect(dialogo, &TfrmFatoresDeProtecaoBrise::escolhido, principal,
                             &TfrmPrincipal::escolherFatorProjecao);
            return dialogo;
        });
    // Comes last, once all five hold their factories. The list goes by position, not by the order
    // of creation above.
    principal->definirDialogos({j.frmTipoDeCobertura, j.frmSobre, j.frmDadosCabecaParaRelatorio,
                                j.frmDadosAdicionais, j.frmFatoresDeProtecaoBrise});
    return j;
}

} // namespace termiva
