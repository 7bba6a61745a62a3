// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace Ui {
class TfrmDadosCabecaParaRelatorio;
}

namespace termiva {

class TfrmDadosAdicionais;

// The step between the print command and the printer: the header texts and
// copy count of one printout. Each showing starts from the building
// identification's confirmed copy and one copy; only a valid OK confirms.
class TfrmDadosCabecaParaRelatorio : public QDialog {
    Q_OBJECT

public:
    TfrmDadosCabecaParaRelatorio(Plataforma &plataforma, QWidget *pai = nullptr);
    ~TfrmDadosCabecaParaRelatorio() override;

    // Where the header texts are pre-filled from on each showing (created after this dialog).
    void definirIdentificacao(const TfrmDadosAdicionais &identificacao)
    {
        m_identificacao = &identificacao;
    }

    // A PDF is one copy: exporting shows the copy count greyed at 1.
    void definirCopiasAtivas(bool ativas);
    // "Incluir análise e variantes": the user's choice, kept for next time
    // (nothing), or fixed and greyed by the command (a PDF of either kind).
    void definirIncluirAnalise(std::optional<bool> fixo);

    // What the print command reads after the dialog closes.
    bool Confirmado() const { return m_confirmado; }
    const QString &NomeDaEdificacao() const { return m_nomeDaEdificacao; }
    const QString &EnderecoEdificacao() const { return m_enderecoEdificacao; }
    const QString &Analista() const { return m_analista; }
    qint32 NumCopias() const { return m_numCopias; }
    bool IncluirAnalise() const { return m_incluirAnalise; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void butOKImprimirClick();
    void butCancelaImprimirClick();

    void FormShow();

    Plataforma &m_plataforma;
    const TfrmDadosAdicionais *m_identificacao = nullptr;
    std::unique_ptr<Ui::TfrmDadosCabecaParaRelatorio> ui;
    bool m_confirmado = false;
    QString m_nomeDaEdificacao;
    QString m_enderecoEdificacao;
    QString m_analista;
    qint32 m_numCopias = 0;
    std::optional<bool> m_analiseFixa;
    bool m_incluirAnalise = false;
};

} // namespace termiva
