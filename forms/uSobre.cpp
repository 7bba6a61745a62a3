#include "forms/uSobre.h"

#include "forms/comum.h"
#include "platform/aplicacao.h"
#include "ui_TfrmSobre.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace termiva {

namespace {
// Blue and underlined, under a hand pointer, reached with Tab. A focused link
// is shown selected, as Qt shows the focused link of a rich-text label.
void mostrarFoco(QLabel &rotulo, bool foco)
{
    rotulo.setForegroundRole(foco ? QPalette::HighlightedText : QPalette::Link);
    rotulo.setAutoFillBackground(foco);
}

void tornarLink(QLabel &rotulo, const QString &texto)
{
    rotulo.setTextFormat(Qt::PlainText);
    rotulo.setText(texto);
    QFont fonte = rotulo.font();
    fonte.setUnderline(true);
    rotulo.setFont(fonte);
    rotulo.setCursor(Qt::PointingHandCursor);
    rotulo.setFocusPolicy(Qt::TabFocus);
    QPalette cores = rotulo.palette();
    cores.setColor(QPalette::Link, Qt::blue);
    rotulo.setPalette(cores);
    rotulo.setBackgroundRole(QPalette::Highlight);
    rotulo.adjustSize();
    mostrarFoco(rotulo, false);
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
    tornarLink(*ui->lblSiteQuivra, QString::fromUtf16(kEnderecoSite));
    tornarLink(*ui->lblMailProgramador, QString::fromUtf16(kEmailProgramador));

    ui->lblSiteQuivra->installEventFilter(this);
    ui->lblMailProgramador->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);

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

    auto seguir = [this, site] {
        ExecutarComando(m_plataforma.mensagens, this, [this, site] {
            if (site)
                lblSiteQuivraClick();
            else
                lblMailProgramadorClick();
        });
    };
    auto &rotulo = static_cast<QLabel &>(*objeto);
    switch (evento->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *clique = static_cast<QMouseEvent *>(evento);
        if (clique->button() == Qt::LeftButton &&
            rotulo.rect().contains(clique->position().toPoint())) {
            seguir();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        // Enter follows the focused link instead of pressing OK.
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: seguir(); return true;
        default: break;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: mostrarFoco(rotulo, evento->type() == QEvent::FocusIn); break;
    default: break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmSobre::keyPressEvent(QKeyEvent *evento)
{
    if (evento->matches(QKeySequence::Cancel)) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace termiva
