// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/janela_principal.h"

#include <QTest>

namespace termiva::teste {

// Finds the main window's controls by objectName and types, picks and clicks on them, so that the
// window's own handlers run. The platform doubles are declared before the windows and so are built
// first and destroyed last, as the windows are created over their services. A test usually fills
// the inputs, calls calcular and then reads resultados.
JanelaPrincipal::JanelaPrincipal(QChar separador)
    : plataforma(separador), janelas(CriarJanelas(plataforma.servicos))
{}

namespace {
// The type counts as well as the name: a combo box asked for as a line edit is reported missing
// and comes back null.
template <typename T> T *filho(const QObject &pai, const char *nome)
{
    T *w = pai.findChild<T *>(QLatin1String(nome));
    if (!w)
        ADD_FAILURE() << "no control named " << nome;
    return w;
}
} // namespace

QLineEdit *JanelaPrincipal::caixa(const char *nome) const
{
    return filho<QLineEdit>(*janelas.frmPrincipal, nome);
}
QComboBox *JanelaPrincipal::lista(const char *nome) const
{
    return filho<QComboBox>(*janelas.frmPrincipal, nome);
}
QAction *JanelaPrincipal::acao(const char *nome) const
{
    return filho<QAction>(*janelas.frmPrincipal, nome);
}
QPushButton *JanelaPrincipal::botao(const char *nome) const
{
    return filho<QPushButton>(*janelas.frmPrincipal, nome);
}

QString JanelaPrincipal::texto(const char *nome) const
{
    // Searched directly and not through caixa, because a miss is normal here: the name may belong
    // to a combo box, and caixa would record a failure.
    if (auto *c = janelas.frmPrincipal->findChild<QLineEdit *>(QLatin1String(nome)))
        return c->text();
    return lista(nome)->currentText();
}

void JanelaPrincipal::digitar(const char *nome, const QString &texto)
{
    QLineEdit *alvo = janelas.frmPrincipal->findChild<QLineEdit *>(QLatin1String(nome));
    if (!alvo)
        alvo = lista(nome)->lineEdit();
    // Null when the combo box is not editable. The assertion leaves only this method; its caller
    // carries on.
    ASSERT_NE(alvo, nullptr) << nome;
    alvo->selectAll();
    // Typing an empty text sends no key and would leave the selected text in place, so Delete
    // clears it.
    if (texto.isEmpty())
        QTest::keyClick(alvo, Qt::Key_Delete);
    else
        QTest::keyClicks(alvo, texto);
}

void JanelaPrincipal::escolher(const char *nome, int posicao)
{
    QComboBox *l = lista(nome);
    l->setCurrentIndex(posicao);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is sent
    // by hand.
    Q_EMIT l->activated(posicao);
}

void JanelaPrincipal::calcular() { botao("btnCalculaConsumo")->click(); }

void JanelaPrincipal::preencherExemplo()
{
    digitar("edtComprimento", QStringLiteral("20"));
    digitar("edtLargura", QStringLiteral("10"));
    digitar("edtPeDireito", QStringLiteral("3"));
    digitar("edtNumPavimentos", QStringLiteral("2"));
    digitar("edtPessoasPavimento", QStringLiteral("10"));
    digitar("edtPotInstaladaIlumin", QStringLiteral("12"));
    digitar("edtPotInstaladaEquip", QStringLiteral("15"));
    escolher("cmbTipoDeVidro", 0);
    digitar("edtValorFatorSolarDosVidros", QStringLiteral("87"));
    digitar("edtAreaDeVidroFachada", QStringLiteral("40"));
    // Typed with the platform's separator: "0,4" under a comma, "0.4" under a point.
    digitar("cmbFatorProtecaoBrise",
            QStringLiteral("0") + plataforma.regional.separador + QStringLiteral("4"));
    escolher("cmbTipoDeCobertura", 0);
    digitar("edtTransmitancia", QStringLiteral("2"));
    escolher("cmbCorDaCobertura", 0);
    digitar("edtAbsortividade", QStringLiteral("50"));
    escolher("cmbHorasOcupDia", 1);
}

QStringList JanelaPrincipal::resultados() const
{
    QStringList r;
    for (const char *nome :
         {"edtAreaDaCobertura", "edtAreaTotalDaFachada", "edtAreaTotalConstruida",
          "edtConsumoAnual", "edtConsumoVerao", "edtConsumoInverno"})
        r << caixa(nome)->text();
    return r;
}

} // namespace termiva::teste
