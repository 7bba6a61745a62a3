#include "forms/uFatorProtecaoBrise.h"

#include "forms/comum.h"
#include "forms/uPrincipal.h"
#include "ui_TfrmFatoresDeProtecaoBrise.h"

namespace termiva {

TfrmFatoresDeProtecaoBrise::TfrmFatoresDeProtecaoBrise(TfrmPrincipal &principal, Plataforma &plataforma)
    : QDialog(&principal), m_principal(principal), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmFatoresDeProtecaoBrise>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(266, 323));
}

TfrmFatoresDeProtecaoBrise::~TfrmFatoresDeProtecaoBrise() = default;

} // namespace termiva
