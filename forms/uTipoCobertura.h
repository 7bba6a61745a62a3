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

// The twelve roof descriptions, in catalogue order, lines separated by "\r\n".
const QStringList &DescricoesCoberturas();

// Browses the roof build-ups with a section drawing and a description each;
// OK hands the one shown to whoever applies it (the main window's roof list).
// Escape closes it (QDialog's own handling: none of its controls takes that key).
class TfrmTipoDeCobertura : public QDialog {
    Q_OBJECT

public:
    explicit TfrmTipoDeCobertura(Plataforma &plataforma, QWidget *pai = nullptr);
    ~TfrmTipoDeCobertura() override;

Q_SIGNALS:
    // OK with a build-up shown: its position in CatalogoCoberturas().
    void escolhida(int item);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void cmbDescricaoCoberturasChange();
    void butFechaClick();

    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmTipoDeCobertura> ui;
};

} // namespace termiva
