// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uSobre.h"

#include "forms/comum.h"
#include "platform/aplicacao.h"
#include "ui_TfrmSobre.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace termiva {

namespace {
// Blue and underlined under a hand pointer. Tab reaches each link after OK,
// which keeps the focus when the dialog opens; Enter or Space opens the one
// with the focus, which shows the focus ring.
void TornarLink(QLabel &rotulo, const QString &texto, const QString &descricao)
{
    rotulo.setTextFormat(Qt::PlainText);
    rotulo.setText(texto);
    QFont fonte = rotulo.font();
    fonte.setUnderline(true);
    rotulo.setFont(fonte);
    rotulo.setCursor(Qt::PointingHandCursor);
    rotulo.setFocusPolicy(Qt::TabFocus);
    rotulo.setAccessibleDescription(descricao);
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
    TornarLink(*ui->lblSiteQuivra, QString::fromUtf16(kEnderecoSite),
               QStringLiteral("Abre a página do programa no navegador"));
    TornarLink(*ui->lblMailProgramador, QString::fromUtf16(kEmailProgramador),
               QStringLiteral("Escreve uma mensagem ao programador"));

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
    if (!site && objeto != ui->lblMailProgramador)
        return QDialog::eventFilter(objeto, evento);
    auto &rotulo = static_cast<QLabel &>(*objeto);
    const auto abrir = [this, site] {
        ExecutarComando(m_plataforma.mensagens, this, [this, site] {
            if (site)
                lblSiteQuivraClick();
            else
                lblMailProgramadorClick();
        });
    };
    switch (evento->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *clique = static_cast<QMouseEvent *>(evento);
        if (clique->button() == Qt::LeftButton &&
            rotulo.rect().contains(clique->position().toPoint())) {
            abrir();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        // Kept from the dialog, whose Enter would press OK.
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: abrir(); return true;
        default: break;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: rotulo.update(); break;
    case QEvent::Paint:
        // A label draws no focus mark: the caption first, then the style's ring around it.
        if (rotulo.hasFocus()) {
            static_cast<QObject &>(rotulo).event(evento);
            QPainter pintor(&rotulo);
            QStyleOptionFocusRect opcao;
            opcao.initFrom(&rotulo);
            opcao.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
            opcao.backgroundColor = rotulo.palette().color(QPalette::Window);
            rotulo.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opcao, &pintor, &rotulo);
            return true;
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace termiva
