#include "forms/uTipoCobertura.h"

#include "forms/comum.h"
#include "forms/uPrincipal.h"
#include "ui_TfrmTipoDeCobertura.h"

namespace termiva {

TfrmTipoDeCobertura::TfrmTipoDeCobertura(TfrmPrincipal &principal, Plataforma &plataforma)
    : QDialog(&principal), m_principal(principal), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmTipoDeCobertura>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(582, 217));
}

TfrmTipoDeCobertura::~TfrmTipoDeCobertura() = default;

} // namespace termiva
