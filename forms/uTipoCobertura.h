#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmTipoDeCobertura;
}

namespace termiva {

class TfrmTipoDeCobertura : public QDialog {
public:
    explicit TfrmTipoDeCobertura(QWidget *pai = nullptr);
    ~TfrmTipoDeCobertura() override;

private:
    std::unique_ptr<Ui::TfrmTipoDeCobertura> ui;
};

} // namespace termiva
