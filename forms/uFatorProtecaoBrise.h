// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmFatoresDeProtecaoBrise;
}

namespace termiva {

class TfrmPrincipal;

// One drawing per listed projection factor; OK applies the value shown to the
// main window's projection factor box.
class TfrmFatoresDeProtecaoBrise : public QDialog {
    Q_OBJECT

public:
    TfrmFatoresDeProtecaoBrise(TfrmPrincipal &principal, Plataforma &plataforma);
    ~TfrmFatoresDeProtecaoBrise() override;

protected:
    void showEvent(QShowEvent *evento) override;
    // Escape does not close this dialog; only OK and the close box do.

private:
    void cmbRelacaoFatorProtecaoChange();
    void butFechaFProtBriseClick();

    void FormCreate();

    TfrmPrincipal &m_principal;
    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmFatoresDeProtecaoBrise> ui;
};

} // namespace termiva
