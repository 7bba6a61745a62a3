// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uFatorProtecaoBrise.h"

#include "forms/comum.h"
#include "model/catalogos.h"
#include "ui_TfrmFatoresDeProtecaoBrise.h"

#include <QShowEvent>

namespace termiva {

namespace {
// Page k + 1 holds the drawing of list position k.
constexpr const char16_t *kDesenhos[] = {u"fp00", u"fp02", u"fp04", u"fp06", u"fp08", u"fp10"};
} // namespace

// Positions in `fatores` must follow the order of kDesenhos, since a drawing is found by position
// and not by its text.
TfrmFatoresDeProtecaoBrise::TfrmFatoresDeProtecaoBrise(const QStringList &fatores,
                                                       Plataforma &plataforma, QWidget *pai)
    : QDialog(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmFatoresDeProtecaoBrise>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(266, 323));

    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, fundo.color(QPalette::Button));
    setPalette(fundo);
    PintarPainelPrata(*ui->pnlFatorProtecaoBrise);
    IgnorarEscape(*this);

    // Page 0 has no drawing and is skipped. Page 1 takes fp00 and page 6 takes fp10, so the form
    // may hold at most seven pages, each from page 1 on with a QLabel.
    for (int i = 1; i < ui->ntbImagemFProtBrise->count(); ++i) {
        auto *imagem = ui->ntbImagemFProtBrise->widget(i)->findChild<QLabel *>();
        DesenharSvgAoMostrar(
            *imagem, QStringLiteral(":/brises/%1.svg").arg(QString::fromUtf16(kDesenhos[i - 1])));
    }

    // QComboBox emits activated for user picks only, so filling the list from code does not run
    // this handler.
    LigarComando(ui->cmbRelacaoFatorProtecao, &QComboBox::activated, this, m_plataforma.mensagens,
                 [this] { cmbRelacaoFatorProtecaoChange(); });
    LigarComando(ui->butFechaFProtBrise, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { butFechaFProtBriseClick(); });

    // The list must be filled before the loop below, which reads its captions.
    FormCreate(fatores);
    // Each drawing is named by its caption; its measures are the window's height and the
    // projection.
    for (int i = 1; i < ui->ntbImagemFProtBrise->count(); ++i) {
        auto *imagem = ui->ntbImagemFProtBrise->widget(i)->findChild<QLabel *>();
        const QString fator = ui->cmbRelacaoFatorProtecao->itemText(i - 1);
        imagem->setAccessibleName(QStringLiteral("Fator de projeção = %1").arg(fator));
        imagem->setAccessibleDescription(
            QStringLiteral("Brise horizontal sobre a janela: projeção %1 para a altura 1 da janela")
                .arg(fator));
    }
}

// Defined here because unique_ptr needs the complete Ui type, which the header only declares.
TfrmFatoresDeProtecaoBrise::~TfrmFatoresDeProtecaoBrise() = default;

void TfrmFatoresDeProtecaoBrise::FormCreate(const QStringList &fatores)
{
    QComboBox &lista = *ui->cmbRelacaoFatorProtecao;
    lista.clear();
    lista.addItems(fatores);
    // Comes after addItems, because filling an empty combo box can select its first entry.
    lista.setCurrentIndex(-1);
    ui->ntbImagemFProtBrise->setCurrentIndex(0);
}

void TfrmFatoresDeProtecaoBrise::cmbRelacaoFatorProtecaoChange()
{
    // Position 2 shows page 3, drawing fp04; with no selection, -1 gives page 0.
    ui->ntbImagemFProtBrise->setCurrentIndex(ui->cmbRelacaoFatorProtecao->currentIndex() + 1);
}

void TfrmFatoresDeProtecaoBrise::butFechaFProtBriseClick()
{
    // With nothing picked, the dialog closes without emitting escolhido.
    const int k = ui->cmbRelacaoFatorProtecao->currentIndex();
    if (k >= 0)
        Q_EMIT escolhido(k);
    accept();
}

// Only the constructor resets the list, so a reopened dialog still shows the last pick and its
// drawing.
void TfrmFatoresDeProtecaoBrise::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A restore from the taskbar is a spontaneous show: the opening steps ran already.
    if (evento->spontaneous())
        return;
    ui->cmbRelacaoFatorProtecao->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace termiva
