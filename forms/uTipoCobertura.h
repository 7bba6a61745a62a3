#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmTipoDeCobertura;
}

namespace termiva {

class TfrmPrincipal;

class TfrmTipoDeCobertura : public QDialog {
public:
    TfrmTipoDeCobertura(TfrmPrincipal &principal, Plataforma &plataforma);
    ~TfrmTipoDeCobertura() override;

private:
    TfrmPrincipal &m_principal;
    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmTipoDeCobertura> ui;
};

} // namespace termiva
