// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uDadosAdicionais.h"

#include "data/projeto.h"
#include "forms/caixa_texto_curto.h"
#include "forms/comum.h"
#include "ui_TfrmDadosAdicionais.h"

#include <QShowEvent>

namespace termiva {

// Edits the building's name, address and analyst in two layers: the boxes, which keep whatever was
// typed, and the confirmed members, which the report header reads. OK copies the boxes into the
// confirmed members, while definirIdentificacao sets both layers at once. Cancelling or emptying
// the boxes leaves the confirmed members alone. The typing limits report through mostrarLimite,
// which shares one label between the three boxes, and each real opening clears that label.
TfrmDadosAdicionais::TfrmDadosAdicionais(Plataforma &plataforma, QWidget *pai)
    : QDialog(pai), m_plataforma(plataforma), ui(std::make_unique<Ui::TfrmDadosAdicionais>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(406, 139));
    ajustarRotulos();
    // Each box says its limit while empty and to a screen reader; an edit the
    // limit stops says it beside the buttons, until the next one that fits.
    const std::pair<QLineEdit *, int> limites[] = {
        {ui->edtNomeEdif, 40}, {ui->edtEnderecoEdf, 40}, {ui->edtAnalistaEdf, 30}};
    for (const auto &[caixa, limite] : limites) {
        caixa->setPlaceholderText(QStringLiteral("até %1 caracteres").arg(limite));
        caixa->setAccessibleDescription(QStringLiteral("Até %1 caracteres.").arg(limite));
        // The init-capture gives the lambda its own copy of the limit, which it needs after the
        // loop has ended. When the limit no longer stops an edit, 0 goes to mostrarLimite and
        // clears the notice.
        LimitarTextoCurto(
            *caixa, limite, m_plataforma.mensagens,
            [this, limite = limite](bool atingido) { mostrarLimite(atingido ? limite : 0); });
    }
    // Escape and the close box reject the dialog, which is what Cancel does too.
    LigarComando(ui->butOKDados, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { butOKDadosClick(); });
    LigarComando(ui->butCancelaDado, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { butCancelaDadoClick(); });
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TfrmDadosAdicionais::~TfrmDadosAdicionais() = default;

QLineEdit &TfrmDadosAdicionais::edtNomeEdif() const { return *ui->edtNomeEdif; }
QLineEdit &TfrmDadosAdicionais::edtEnderecoEdf() const { return *ui->edtEnderecoEdf; }
QLineEdit &TfrmDadosAdicionais::edtAnalistaEdf() const { return *ui->edtAnalistaEdf; }
QString TfrmDadosAdicionais::NomeDigitado() const { return AparaTexto(ui->edtNomeEdif->text()); }
QString TfrmDadosAdicionais::EnderecoDigitado() const
{
    return AparaTexto(ui->edtEnderecoEdf->text());
}
QString TfrmDadosAdicionais::AnalistaDigitado() const
{
    return AparaTexto(ui->edtAnalistaEdf->text());
}

// The room is measured to the left edge of edtNomeEdif for all three labels, less a gap of 4. With
// that box at x = 100 and a label at x = 8, the label may take 100 - 4 - 8 = 88 pixels.
void TfrmDadosAdicionais::ajustarRotulos()
{
    // Each label keeps its place and is sized to its text, clear of its box.
    for (QLabel *rotulo : {ui->lblNomeEdif, ui->lblEnderecoEdf, ui->lblAnalistaEdf})
        AjustarRotuloAoEspaco(*rotulo, ui->edtNomeEdif->x() - 4 - rotulo->x());
}

void TfrmDadosAdicionais::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // A new font changes the width of the texts, so the sizes worked out in the constructor no
    // longer hold.
    if (evento->type() == QEvent::FontChange)
        ajustarRotulos();
}

void TfrmDadosAdicionais::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A restore from the taskbar is a spontaneous show: the opening steps ran already.
    if (evento->spontaneous())
        return;
    // The focus returns to the first box on each opening, and a limit notice left from the
    // previous one is removed.
    ui->edtNomeEdif->setFocus(Qt::OtherFocusReason);
    ui->lblLimiteDados->clear();
}

void TfrmDadosAdicionais::mostrarLimite(int limite)
{
    const QString texto =
        limite > 0 ? QStringLiteral("Limite de %1 caracteres.").arg(limite) : QString();
    // Further keystrokes against the same limit stop here, so a screen reader hears the notice
    // once. Moving from a 40 to a 30 limit changes the text and is announced again.
    if (texto == ui->lblLimiteDados->text())
        return;
    ui->lblLimiteDados->setText(texto);
    // Clearing the notice is silent; only a limit that was hit is announced.
    if (!texto.isEmpty())
        m_plataforma.mensagens.anunciar(this, texto);
}

void TfrmDadosAdicionais::butOKDadosClick()
{
    // Trimming comes before shortening, so outer blanks do not use up the space of the stored
    // text. The boxes themselves are not rewritten.
    m_nomeConfirmado = CortarTextoCurto(AparaTexto(ui->edtNomeEdif->text()));
    m_enderecoConfirmado = CortarTextoCurto(AparaTexto(ui->edtEnderecoEdf->text()));
    m_analistaConfirmado = CortarTextoCurto(AparaTexto(ui->edtAnalistaEdf->text()));
    accept();
}

// The boxes are not put back to the confirmed texts: what was typed stays there, and NomeDigitado
// and its siblings still return it.
void TfrmDadosAdicionais::butCancelaDadoClick() { reject(); }

// Replaces earlier texts in both layers, so the report header can offer the new ones without the
// user opening this dialog and pressing OK.
void TfrmDadosAdicionais::definirIdentificacao(const QString &nome, const QString &endereco,
                                               const QString &analista)
{
    m_nomeConfirmado = AparaTexto(nome);
    ColocarTexto(*ui->edtNomeEdif, m_nomeConfirmado);
    m_enderecoConfirmado = AparaTexto(endereco);
    ColocarTexto(*ui->edtEnderecoEdf, m_enderecoConfirmado);
    m_analistaConfirmado = AparaTexto(analista);
    ColocarTexto(*ui->edtAnalistaEdf, m_analistaConfirmado);
}

void TfrmDadosAdicionais::esvaziarCaixas()
{
    ui->edtNomeEdif->clear();
    ui->edtEnderecoEdf->clear();
    ui->edtAnalistaEdf->clear();
}

} // namespace termiva
