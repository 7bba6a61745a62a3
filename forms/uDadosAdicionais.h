#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmDadosAdicionais;
}

namespace termiva {

class TfrmDadosAdicionais : public QDialog {
public:
    explicit TfrmDadosAdicionais(QWidget *pai = nullptr);
    ~TfrmDadosAdicionais() override;

private:
    std::unique_ptr<Ui::TfrmDadosAdicionais> ui;
};

} // namespace termiva
