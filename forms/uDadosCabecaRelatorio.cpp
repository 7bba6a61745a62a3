// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uDadosCabecaRelatorio.h"

#include "data/configuracao.h"
#include "data/linhas_relatorio.h"
#include "data/projeto.h"
#include "forms/caixa_texto_curto.h"
#include "forms/comum.h"
#include "forms/uDadosAdicionais.h"
#include "model/numeros.h"
#include "ui_TfrmDadosCabecaParaRelatorio.h"

#include <QShowEvent>

namespace termiva {

namespace {
// Asks for the report's header texts, the number of copies and whether the analysis pages are
// included, and holds the answers for the caller. Each real opening goes through FormShow, which
// discards earlier edits and refills the boxes from the confirmed identification. OK copies the
// controls into the members and sets m_confirmado only once the copy count converts. The setting
// under this key carries the analysis choice from one run to the next, unless the caller has fixed
// it with definirIncluirAnalise before showing the dialog.
const QString kChaveIncluirAnalise = QStringLiteral("relatorio/incluirAnalise");
} // namespace

TfrmDadosCabecaParaRelatorio::TfrmDadosCabecaParaRelatorio(Plataforma &plataforma, QWidget *pai)
    : QDialog(pai), m_plataforma(plataforma),
      ui(std::make_unique<Ui::TfrmDadosCabecaParaRelatorio>())
{
    ui->setupUi(this);
    ConfigurarDialogoFixo(*this, windowTitle(), QSize(413, 150));
    for (QLabel *rotulo : {ui->Label1, ui->Label2, ui->Label3, ui->Label4})
        rotulo->adjustSize();
    // Buddies give each box its label's name for a screen reader.
    ui->Label1->setBuddy(ui->edtNomeDaEdificacao);
    ui->Label3->setBuddy(ui->edtEnderecoEdificacao);
    ui->Label2->setBuddy(ui->edtAnalista);
    ui->Label4->setBuddy(ui->cmbNumCopias);
    // The focus goes to the list's own line edit, which no label names.
    ui->cmbNumCopias->lineEdit()->setAccessibleName(QStringLiteral("Número de cópias"));
    LimitarDigitacao(*ui->edtNomeDaEdificacao, 40);
    LimitarDigitacao(*ui->edtEnderecoEdificacao, 40);
    LimitarDigitacao(*ui->edtAnalista, 30);
    // At most four characters can be typed, so the largest count is 9999.
    ui->cmbNumCopias->lineEdit()->setMaxLength(4);

    // Escape from any control reaches QDialog, which rejects: unconfirmed, as Cancel.
    LigarComando(ui->butOKImprimir, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { butOKImprimirClick(); });
    LigarComando(ui->butCancelaImprimir, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { butCancelaImprimirClick(); });
}

// Defined where the Ui class is complete, as its unique_ptr needs in order to delete it.
TfrmDadosCabecaParaRelatorio::~TfrmDadosCabecaParaRelatorio() = default;

void TfrmDadosCabecaParaRelatorio::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A restore from the taskbar is a spontaneous show: the opening steps ran already.
    if (evento->spontaneous())
        return;
    ExecutarComando(m_plataforma.mensagens, this, [this] { FormShow(); });
}

void TfrmDadosCabecaParaRelatorio::FormShow()
{
    // Reset on opening because Escape and the close box reject without passing through
    // butCancelaImprimirClick; an earlier OK would otherwise still count as confirmed.
    m_confirmado = false;
    ui->cmbNumCopias->setCurrentIndex(0); // also replaces a count typed over item 0
    ui->edtNomeDaEdificacao->setFocus(Qt::OtherFocusReason);
    // Without an identification dialog set, the three boxes open empty. Edits made here go only to
    // this dialog's members, never back to the confirmed texts.
    ColocarTexto(*ui->edtNomeDaEdificacao,
                 m_identificacao ? m_identificacao->NomeConfirmado() : QString());
    ColocarTexto(*ui->edtEnderecoEdificacao,
                 m_identificacao ? m_identificacao->EnderecoConfirmado() : QString());
    ColocarTexto(*ui->edtAnalista,
                 m_identificacao ? m_identificacao->AnalistaConfirmado() : QString());
    // A choice fixed by the caller wins over the stored one; with neither, the box starts
    // unticked.
    ui->chkIncluirAnalise->setChecked(
        m_analiseFixa.value_or(ConfiguracaoUsuario().value(kChaveIncluirAnalise, false).toBool()));
}

void TfrmDadosCabecaParaRelatorio::definirIncluirAnalise(std::optional<bool> fixo)
{
    m_analiseFixa = fixo;
    // Tests whether a choice was given, not its value: a fixed false greys the box just as a fixed
    // true does, and nullopt enables it. The tick itself changes only at the next FormShow.
    ui->chkIncluirAnalise->setEnabled(!fixo);
}

// Greying does not skip the count: OK still reads the list, which FormShow has set to its first
// item.
void TfrmDadosCabecaParaRelatorio::definirCopiasAtivas(bool ativas)
{
    ui->Label4->setEnabled(ativas);
    ui->cmbNumCopias->setEnabled(ativas);
}

void TfrmDadosCabecaParaRelatorio::butOKImprimirClick()
{
    m_nomeDaEdificacao = CortarTextoCurto(ui->edtNomeDaEdificacao->text());
    m_enderecoEdificacao = CortarTextoCurto(ui->edtEnderecoEdificacao->text());
    m_analista = CortarTextoCurto(ui->edtAnalista->text());
    const std::optional<qint32> copias = ConverterInteiro(ui->cmbNumCopias->currentText());
    // A count that does not convert keeps the dialog open with the focus on the list. The header
    // members already hold the new texts by then, but m_confirmado is still false.
    if (!copias) {
        m_plataforma.mensagens.informar(this,
                                        QStringLiteral("Valor inválido para o número de cópias"));
        ui->cmbNumCopias->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_numCopias = *copias;
    m_incluirAnalise = ui->chkIncluirAnalise->isChecked();
    // Only a choice the user was free to make is stored; a fixed one would overwrite the
    // preference for later reports.
    if (!m_analiseFixa)
        ConfiguracaoUsuario().setValue(kChaveIncluirAnalise, m_incluirAnalise);
    // Set before accept() so that whoever is told of the acceptance already finds the answers
    // confirmed.
    m_confirmado = true;
    accept();
}

void TfrmDadosCabecaParaRelatorio::butCancelaImprimirClick()
{
    m_confirmado = false;
    reject();
}

} // namespace termiva
