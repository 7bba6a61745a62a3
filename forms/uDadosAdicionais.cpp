#include "forms/uDadosAdicionais.h"

#include "forms/comum.h"
#include "ui_TfrmDadosAdicionais.h"

namespace termiva {

TfrmDadosAdicionais::TfrmDadosAdicionais(QWidget *pai) : QDialog(pai), ui(std::make_unique<Ui::TfrmDadosAdicionais>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(406, 139));
}

TfrmDadosAdicionais::~TfrmDadosAdicionais() = default;

} // namespace termiva
