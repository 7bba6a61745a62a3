#include "forms/uSobre.h"

#include "forms/comum.h"
#include "ui_TfrmSobre.h"

namespace termiva {

TfrmSobre::TfrmSobre(Plataforma &plataforma, QWidget *pai)
    : QDialog(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmSobre>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(342, 287));
}

TfrmSobre::~TfrmSobre() = default;

} // namespace termiva
