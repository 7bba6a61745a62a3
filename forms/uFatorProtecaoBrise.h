#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmFatoresDeProtecaoBrise;
}

namespace termiva {

class TfrmPrincipal;

class TfrmFatoresDeProtecaoBrise : public QDialog {
public:
    TfrmFatoresDeProtecaoBrise(TfrmPrincipal &principal, Plataforma &plataforma);
    ~TfrmFatoresDeProtecaoBrise() override;

private:
    TfrmPrincipal &m_principal;
    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmFatoresDeProtecaoBrise> ui;
};

} // namespace termiva
