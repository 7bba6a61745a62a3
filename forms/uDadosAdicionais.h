// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace Ui {
class TfrmDadosAdicionais;
}

namespace termiva {

// Building name, address and analyst. The boxes hold what was last typed or
// opened; the confirmed copy holds what the last OK (or open) accepted and is
// what the report header offers.
class TfrmDadosAdicionais : public QDialog {
    Q_OBJECT

public:
    TfrmDadosAdicionais(Plataforma &plataforma, QWidget *pai = nullptr);
    ~TfrmDadosAdicionais() override;

    QLineEdit &edtNomeEdif() const;
    QLineEdit &edtEnderecoEdf() const;
    QLineEdit &edtAnalistaEdf() const;

    const QString &NomeConfirmado() const { return m_nomeConfirmado; }
    const QString &EnderecoConfirmado() const { return m_enderecoConfirmado; }
    const QString &AnalistaConfirmado() const { return m_analistaConfirmado; }
    // What the boxes hold now, trimmed: a save and the analysis take the
    // texts as typed, OK or not.
    QString NomeDigitado() const;
    QString EnderecoDigitado() const;
    QString AnalistaDigitado() const;

    // Open puts the stored texts into both the boxes and the confirmed copy.
    void definirIdentificacao(const QString &nome, const QString &endereco,
                              const QString &analista);
    // Novo, Limpar and Fechar empty the boxes; the confirmed copy stays.
    void esvaziarCaixas();

protected:
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void butOKDadosClick();
    void butCancelaDadoClick();

    void ajustarRotulos();
    // The notice of the typing limit an edit hit; none for 0.
    void mostrarLimite(int limite);

    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmDadosAdicionais> ui;
    QString m_nomeConfirmado;
    QString m_enderecoConfirmado;
    QString m_analistaConfirmado;
};

} // namespace termiva
