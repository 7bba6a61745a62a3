// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmTipoDeCobertura;
}

namespace termiva {

class TfrmPrincipal;

// The twelve roof descriptions, in catalogue order, lines separated by "\r\n".
const QStringList &DescricoesCoberturas();

// Browses the roof build-ups with a section drawing and a description each;
// OK applies the one shown to the main window's roof list. Escape closes it
// (QDialog's own handling: none of its controls takes that key).
class TfrmTipoDeCobertura : public QDialog {
    Q_OBJECT

public:
    TfrmTipoDeCobertura(TfrmPrincipal &principal, Plataforma &plataforma);
    ~TfrmTipoDeCobertura() override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void cmbDescricaoCoberturasChange();
    void butFechaClick();

    TfrmPrincipal &m_principal;
    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmTipoDeCobertura> ui;
};

} // namespace termiva
