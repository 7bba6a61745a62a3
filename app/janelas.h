// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/dialogo_tardio.h"
#include "platform/servicos.h"

#include <memory>

namespace termiva {

class TfrmPrincipal;
class TfrmTipoDeCobertura;
class TfrmSobre;
class TfrmDadosCabecaParaRelatorio;
class TfrmDadosAdicionais;
class TfrmFatoresDeProtecaoBrise;

// The six windows of the program, each created once and kept for the whole
// run: the main window at start, each dialog the first time it is needed. The
// dialogs are children of the main window and die with it.
struct Janelas {
    std::unique_ptr<TfrmPrincipal> frmPrincipal;
    DialogoTardio<TfrmTipoDeCobertura> frmTipoDeCobertura;
    DialogoTardio<TfrmSobre> frmSobre;
    DialogoTardio<TfrmDadosCabecaParaRelatorio> frmDadosCabecaParaRelatorio;
    DialogoTardio<TfrmDadosAdicionais> frmDadosAdicionais;
    DialogoTardio<TfrmFatoresDeProtecaoBrise> frmFatoresDeProtecaoBrise;

    Janelas();
    Janelas(Janelas &&) noexcept;
    ~Janelas();
};

// Creates the main window and hands it the dialogs, built on first use.
Janelas CriarJanelas(Plataforma &plataforma);

} // namespace termiva
