#pragma once

#include "platform/servicos.h"

#include <memory>

namespace termiva {

class TfrmPrincipal;
class TfrmTipoDeCobertura;
class TfrmSobre;
class TfrmDadosCabecaParaRelatorio;
class TfrmDadosAdicionais;
class TfrmFatoresDeProtecaoBrise;

// The six windows of the program, created once and kept for the whole run.
// The dialogs are children of the main window and die with it.
struct Janelas {
    std::unique_ptr<TfrmPrincipal> frmPrincipal;
    TfrmTipoDeCobertura *frmTipoDeCobertura = nullptr;
    TfrmSobre *frmSobre = nullptr;
    TfrmDadosCabecaParaRelatorio *frmDadosCabecaParaRelatorio = nullptr;
    TfrmDadosAdicionais *frmDadosAdicionais = nullptr;
    TfrmFatoresDeProtecaoBrise *frmFatoresDeProtecaoBrise = nullptr;

    Janelas();
    Janelas(Janelas &&) noexcept;
    ~Janelas();
};

// Creates the windows in their fixed order, the main window first.
Janelas CriarJanelas(Plataforma &plataforma);

} // namespace termiva
