#include "forms/uDadosCabecaRelatorio.h"

#include "forms/comum.h"
#include "ui_TfrmDadosCabecaParaRelatorio.h"

namespace termiva {

TfrmDadosCabecaParaRelatorio::TfrmDadosCabecaParaRelatorio(Plataforma &plataforma, QWidget *pai)
    : QDialog(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmDadosCabecaParaRelatorio>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(413, 150));
}

TfrmDadosCabecaParaRelatorio::~TfrmDadosCabecaParaRelatorio() = default;

} // namespace termiva
