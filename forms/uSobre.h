#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSobre;
}

namespace termiva {

class TfrmSobre : public QDialog {
public:
    explicit TfrmSobre(QWidget *pai = nullptr);
    ~TfrmSobre() override;

private:
    std::unique_ptr<Ui::TfrmSobre> ui;
};

} // namespace termiva
