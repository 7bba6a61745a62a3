// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmFatoresDeProtecaoBrise;
}

namespace termiva {

// One drawing per listed projection factor; OK hands the value shown to
// whoever applies it (the main window's projection factor box).
class TfrmFatoresDeProtecaoBrise : public QDialog {
    Q_OBJECT

public:
    // `fatores`: the main window's entries, so that a position names the same
    // text in both, with the separator the main window took at start even
    // though this dialog is built later.
    TfrmFatoresDeProtecaoBrise(const QStringList &fatores, Plataforma &plataforma,
                               QWidget *pai = nullptr);
    ~TfrmFatoresDeProtecaoBrise() override;

Q_SIGNALS:
    // OK with a factor shown: its position in the list given at construction.
    void escolhido(int posicao);

protected:
    void showEvent(QShowEvent *evento) override;
    // Escape does not close this dialog; only OK and the close box do.

private:
    void cmbRelacaoFatorProtecaoChange();
    void butFechaFProtBriseClick();

    void FormCreate(const QStringList &fatores);

    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmFatoresDeProtecaoBrise> ui;
};

} // namespace termiva
