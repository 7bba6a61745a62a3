#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmDadosCabecaParaRelatorio;
}

namespace termiva {

class TfrmDadosAdicionais;

class TfrmDadosCabecaParaRelatorio : public QDialog {
public:
    TfrmDadosCabecaParaRelatorio(Plataforma &plataforma, QWidget *pai = nullptr);

    // Where the header texts are pre-filled from on each showing (created after this dialog).
    void definirIdentificacao(const TfrmDadosAdicionais &identificacao) { m_identificacao = &identificacao; }
    ~TfrmDadosCabecaParaRelatorio() override;

private:
    Plataforma &m_plataforma;
    const TfrmDadosAdicionais *m_identificacao = nullptr;
    std::unique_ptr<Ui::TfrmDadosCabecaParaRelatorio> ui;
};

} // namespace termiva
