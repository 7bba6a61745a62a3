// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uSobre.h"

#include "forms/comum.h"
#include "platform/aplicacao.h"
#include "ui_TfrmSobre.h"

#include <QMouseEvent>

namespace termiva {

namespace {
// Blue and underlined under a hand pointer. The links are for the mouse: they
// take no focus, so Enter always reaches OK.
void TornarLink(QLabel &rotulo, const QString &texto)
{
    rotulo.setTextFormat(Qt::PlainText);
    rotulo.setText(texto);
    QFont fonte = rotulo.font();
    fonte.setUnderline(true);
    rotulo.setFont(fonte);
    rotulo.setCursor(Qt::PointingHandCursor);
    rotulo.setFocusPolicy(Qt::NoFocus);
    QPalette cores = rotulo.palette();
    cores.setColor(QPalette::WindowText, Qt::blue);
    rotulo.setPalette(cores);
    rotulo.adjustSize();
}
} // namespace

TfrmSobre::TfrmSobre(Plataforma &plataforma, QWidget *pai)
    : QDialog(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmSobre>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(342, 287));

    DesenharSvgAoMostrar(*ui->Image1, QStringLiteral(":/icons/termiva.svg"));
    QPalette preto = ui->lblNomeAplicativo->palette();
    preto.setColor(QPalette::WindowText, Qt::black);
    ui->lblNomeAplicativo->setPalette(preto);
    TornarLink(*ui->lblSiteQuivra, QString::fromUtf16(kEnderecoSite));
    TornarLink(*ui->lblMailProgramador, QString::fromUtf16(kEmailProgramador));

    // They look and act as links, so a screen reader must hear links.
    DefinirPapelAcessivel(*ui->lblSiteQuivra, QAccessible::Link);
    DefinirPapelAcessivel(*ui->lblMailProgramador, QAccessible::Link);
    ui->Image1->setAccessibleName(QStringLiteral("Ícone do programa"));
    ui->lblSiteQuivra->installEventFilter(this);
    ui->lblMailProgramador->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
    IgnorarEscape(*this);

    FormCreate();
}

TfrmSobre::~TfrmSobre() = default;

void TfrmSobre::FormCreate()
{
    // Title plus ".1" twice: the four-part version 1.0.1.1.
    ui->lblNomeAplicativo->setText(TituloAplicacao() + QStringLiteral(".1") + QStringLiteral(".1"));
}

// A link that nothing takes shows nothing: the dialog simply stays open.
void TfrmSobre::lblSiteQuivraClick()
{
    m_plataforma.navegador.abrir(QUrl(ui->lblSiteQuivra->text()));
}

void TfrmSobre::lblMailProgramadorClick()
{
    m_plataforma.navegador.abrir(
        QUrl(QStringLiteral("mailto:") + QString::fromUtf16(kEmailProgramador)));
}

bool TfrmSobre::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool site = objeto == ui->lblSiteQuivra;
    if ((site || objeto == ui->lblMailProgramador) &&
        evento->type() == QEvent::MouseButtonRelease) {
        const auto *clique = static_cast<QMouseEvent *>(evento);
        const auto &rotulo = static_cast<QLabel &>(*objeto);
        if (clique->button() == Qt::LeftButton &&
            rotulo.rect().contains(clique->position().toPoint())) {
            ExecutarComando(m_plataforma.mensagens, this, [this, site] {
                if (site)
                    lblSiteQuivraClick();
                else
                    lblMailProgramadorClick();
            });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace termiva
