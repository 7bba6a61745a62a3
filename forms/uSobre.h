#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSobre;
}

namespace termiva {

class TfrmSobre : public QDialog {
public:
    TfrmSobre(Plataforma &plataforma, QWidget *pai = nullptr);
    ~TfrmSobre() override;

private:
    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmSobre> ui;
};

} // namespace termiva
