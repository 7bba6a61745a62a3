#include "forms/uFatorProtecaoBrise.h"

#include "forms/comum.h"
#include "ui_TfrmFatoresDeProtecaoBrise.h"

namespace termiva {

TfrmFatoresDeProtecaoBrise::TfrmFatoresDeProtecaoBrise(QWidget *pai) : QDialog(pai), ui(std::make_unique<Ui::TfrmFatoresDeProtecaoBrise>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(266, 323));
}

TfrmFatoresDeProtecaoBrise::~TfrmFatoresDeProtecaoBrise() = default;

} // namespace termiva
