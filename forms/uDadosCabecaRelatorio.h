#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmDadosCabecaParaRelatorio;
}

namespace termiva {

class TfrmDadosCabecaParaRelatorio : public QDialog {
public:
    explicit TfrmDadosCabecaParaRelatorio(QWidget *pai = nullptr);
    ~TfrmDadosCabecaParaRelatorio() override;

private:
    std::unique_ptr<Ui::TfrmDadosCabecaParaRelatorio> ui;
};

} // namespace termiva
