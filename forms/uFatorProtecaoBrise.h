#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmFatoresDeProtecaoBrise;
}

namespace termiva {

class TfrmFatoresDeProtecaoBrise : public QDialog {
public:
    explicit TfrmFatoresDeProtecaoBrise(QWidget *pai = nullptr);
    ~TfrmFatoresDeProtecaoBrise() override;

private:
    std::unique_ptr<Ui::TfrmFatoresDeProtecaoBrise> ui;
};

} // namespace termiva
