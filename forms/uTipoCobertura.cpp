// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uTipoCobertura.h"

#include "forms/comum.h"
#include "model/catalogos.h"
#include "ui_TfrmTipoDeCobertura.h"

#include <QFile>

namespace termiva {

namespace {
// Runs a fixed-size dialog in which one position ties three things together: list item k goes with
// description k and notebook page k + 1, while page 0 stands for no choice. The constructor fills
// the list and the pages, with the descriptions read from a Qt resource. A pick in the list then
// swaps page and text, and the closing button emits the position, if there is one, before
// accepting.
QStringList LerDescricoes()
{
    QFile arquivo(QStringLiteral(":/coberturas/descricoes.txt"));
    // A resource that does not open gives an empty list; the value() lookups below then return
    // empty text instead of reading out of range.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return SepararDescricoesCoberturas(QString::fromUtf8(arquivo.readAll()));
}
} // namespace

const QStringList &DescricoesCoberturas()
{
    // Read on the first call and kept until the program ends, so an empty result is kept too.
    static const QStringList descricoes = LerDescricoes();
    return descricoes;
}

TfrmTipoDeCobertura::TfrmTipoDeCobertura(Plataforma &plataforma, QWidget *pai)
    : QDialog(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmTipoDeCobertura>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(582, 217));

    // The pale grey of 3-D edges, a shade under the button face (Fusion's Midlight is far darker).
    QPalette fundo = palette();
    // A factor of 106 divides the brightness by 1.06: a grey of 240 becomes about 226.
    fundo.setColor(QPalette::Window, fundo.color(QPalette::Button).darker(106));
    setPalette(fundo);
    PintarPainelPrata(*ui->pnlCobertura);
    QPalette branco = ui->memTipoDeCobertura->palette();
    branco.setColor(QPalette::Base, Qt::white);
    ui->memTipoDeCobertura->setPalette(branco);
    // The catalogue's text is for reading: typing must not change it, but the
    // keyboard still moves through it.
    ui->memTipoDeCobertura->setReadOnly(true);
    ui->memTipoDeCobertura->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                    Qt::TextSelectableByKeyboard);
    ui->memTipoDeCobertura->setAccessibleName(QStringLiteral("Descrição da cobertura"));

    for (const ItemCatalogo &item : CatalogoCoberturas())
        ui->cmbDescricaoCoberturas->addItem(QString::fromUtf16(item.nome));
    // QComboBox makes the first item added current, so the choice is cleared to agree with page 0.
    ui->cmbDescricaoCoberturas->setCurrentIndex(-1);
    PintarListasDeBranco({ui->cmbDescricaoCoberturas});

    // Must follow the filling of the list, whose captions name the drawings. Page 3 loads
    // cob03.svg and takes the name and description of item 2.
    for (int i = 1; i < ui->ntbImagemsCobertura->count(); ++i) {
        auto *imagem = ui->ntbImagemsCobertura->widget(i)->findChild<QLabel *>();
        DesenharSvgAoMostrar(
            *imagem, QStringLiteral(":/coberturas/cob%1.svg").arg(i, 2, 10, QLatin1Char('0')));
        imagem->setAccessibleName(QStringLiteral("Desenho da cobertura: %1")
                                      .arg(ui->cmbDescricaoCoberturas->itemText(i - 1)));
        imagem->setAccessibleDescription(DescricoesCoberturas().value(i - 1).simplified());
    }
    ui->ntbImagemsCobertura->setCurrentIndex(0);

    // activated comes only from the user's picks, so setCurrentIndex in code does not run the
    // handler.
    LigarComando(ui->cmbDescricaoCoberturas, &QComboBox::activated, this, m_plataforma.mensagens,
                 [this] { cmbDescricaoCoberturasChange(); });
    LigarComando(ui->butFecha, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { butFechaClick(); });
}

TfrmTipoDeCobertura::~TfrmTipoDeCobertura() = default;

void TfrmTipoDeCobertura::cmbDescricaoCoberturasChange()
{
    const int k = ui->cmbDescricaoCoberturas->currentIndex();
    if (k < 0) {
        ui->ntbImagemsCobertura->setCurrentIndex(0);
        ui->memTipoDeCobertura->clear();
        return;
    }
    ui->ntbImagemsCobertura->setCurrentIndex(k + 1);
    ui->memTipoDeCobertura->setPlainText(
        DescricoesCoberturas().value(k)); // "\r\n" is one line break
}

void TfrmTipoDeCobertura::butFechaClick()
{
    const int k = ui->cmbDescricaoCoberturas->currentIndex();
    if (k >= 0)
        Q_EMIT escolhida(k);
    accept();
}

void TfrmTipoDeCobertura::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A restore from the taskbar is a spontaneous show: the opening steps ran already.
    if (evento->spontaneous())
        return;
    ui->cmbDescricaoCoberturas->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace termiva
