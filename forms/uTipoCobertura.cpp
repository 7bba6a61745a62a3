#include "forms/uTipoCobertura.h"

#include "forms/comum.h"
#include "ui_TfrmTipoDeCobertura.h"

namespace termiva {

TfrmTipoDeCobertura::TfrmTipoDeCobertura(QWidget *pai) : QDialog(pai), ui(std::make_unique<Ui::TfrmTipoDeCobertura>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(582, 217));
}

TfrmTipoDeCobertura::~TfrmTipoDeCobertura() = default;

} // namespace termiva
