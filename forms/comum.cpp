// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/comum.h"

#include "model/numeros.h"
#include "platform/desenho_svg.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace termiva {

void ConfigurarDialogoFixo(QDialog &dialogo, const QString &titulo, QSize areaCliente)
{
    dialogo.setWindowTitle(titulo);
    dialogo.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialogo.setFixedSize(areaCliente);
    dialogo.setSizeGripEnabled(false);
}

namespace {
const QColor kPrata(0xC0, 0xC0, 0xC0);
const QColor kBranco(0xFF, 0xFF, 0xFF);

void PintarFundo(QLineEdit &caixa, const QColor &cor)
{
    QPalette paleta = caixa.palette();
    paleta.setColor(QPalette::Base, cor);
    caixa.setPalette(paleta);
}
} // namespace

void PintarPainelPrata(QWidget &painel)
{
    QPalette prata = painel.palette();
    prata.setColor(QPalette::Window, kPrata);
    painel.setPalette(prata);
    painel.setAutoFillBackground(true);
}

namespace {
class InterfaceComPapel final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text t) const override
    {
        const auto *rotulo = qobject_cast<const QLabel *>(widget());
        const bool nomeFixo = !widget()->accessibleName().isEmpty();
        if (rotulo && t == QAccessible::Name && !nomeFixo)
            return rotulo->text();
        if (rotulo && t == QAccessible::Description && nomeFixo)
            return rotulo->text();
        return QAccessibleWidget::text(t);
    }
};
} // namespace

void DefinirPapelAcessivel(QWidget &widget, QAccessible::Role papel)
{
    // The cache owns the interface and drops it with the widget.
    QAccessible::registerAccessibleInterface(new InterfaceComPapel(&widget, papel));
}

namespace {
// Sees every key the dialog's controls leave unhandled before QDialog does.
class FiltroEscape final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Cancel)) {
            evento->accept();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};
} // namespace

void IgnorarEscape(QDialog &dialogo) { dialogo.installEventFilter(new FiltroEscape(&dialogo)); }

void DefinirEstadoCatalogo(QLineEdit &caixa)
{
    PintarFundo(caixa, kPrata);
    caixa.setReadOnly(true);
}

void DefinirEstadoUsuario(QLineEdit &caixa)
{
    PintarFundo(caixa, kBranco);
    caixa.setReadOnly(false);
}

bool EstaEmEstadoCatalogo(const QLineEdit &caixa)
{
    return caixa.isReadOnly() && caixa.palette().color(QPalette::Base) == kPrata;
}

void AjustarRotuloAoEspaco(QLabel &rotulo, int larguraMaxima)
{
    rotulo.setFont(QFont()); // back to the inherited font, for a font change after the first fit
    QFont fonte = rotulo.font();
    const auto largura = [&rotulo](const QFont &f) {
        return QFontMetrics(f).horizontalAdvance(rotulo.text());
    };
    for (int estreitamento : {QFont::SemiCondensed, QFont::Condensed}) {
        if (largura(fonte) <= larguraMaxima)
            break;
        fonte.setStretch(estreitamento);
    }
    while (largura(fonte) > larguraMaxima && fonte.pointSizeF() > 6)
        fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
    if (fonte != rotulo.font())
        rotulo.setFont(fonte);
    rotulo.adjustSize();
}

namespace {
const char *const kListaBranca = "termivaListaBranca";

// The application's style as the platform or the user chose it, except that a
// pick-only combo box marked as a white list is drawn the way the style draws
// an editable one: a white field with the arrow beside it. Being the
// application's style, it costs the lists no style change of their own, which
// would build each list's popup before the window is first shown.
class EstiloTermiva final : public QProxyStyle {
    Q_OBJECT

public:
    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex *opcao,
                            QPainter *pintor, const QWidget *widget) const override
    {
        if (const auto *lista = qstyleoption_cast<const QStyleOptionComboBox *>(opcao);
            controle == CC_ComboBox && lista && !lista->editable && widget &&
            widget->property(kListaBranca).toBool()) {
            QStyleOptionComboBox comoCaixa = *lista;
            comoCaixa.editable = true;
            QProxyStyle::drawComplexControl(controle, &comoCaixa, pintor, widget);
            return;
        }
        QProxyStyle::drawComplexControl(controle, opcao, pintor, widget);
    }
};
} // namespace

void InstalarEstiloInterface()
{
    // The proxy finds its base style itself, honouring -style and QT_STYLE_OVERRIDE.
    QApplication::setStyle(new EstiloTermiva);
}

void PintarListasDeBranco(std::initializer_list<QComboBox *> listas)
{
    for (QComboBox *lista : listas) {
        lista->setProperty(kListaBranca, true);
        // Under another application style (a bare QApplication), the list
        // takes the style itself.
        if (!qobject_cast<EstiloTermiva *>(lista->style())) {
            auto *estilo = new EstiloTermiva;
            estilo->setParent(lista);
            lista->setStyle(estilo);
        }
    }
}

namespace {
class DesenhoSvgTardio final : public QObject {
    Q_OBJECT

public:
    DesenhoSvgTardio(QLabel &imagem, const QString &recurso) : QObject(&imagem), m_recurso(recurso)
    {}

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show) {
            auto &imagem = static_cast<QLabel &>(*objeto);
            const qreal escala = imagem.devicePixelRatioF();
            // The build drew some pictures ahead of time at 1x and 2x; any
            // other picture, size or scale is drawn here, with the same code.
            QImage desenho;
            if (escala == 1.0 || escala == 2.0)
                desenho = LerDesenhoPronto(m_recurso, imagem.size(), int(escala));
            if (desenho.isNull())
                desenho = DesenhoSvg(m_recurso, imagem.size(), escala);
            imagem.setPixmap(QPixmap::fromImage(desenho));
            imagem.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString m_recurso;
};
} // namespace

void DesenharSvgAoMostrar(QLabel &imagem, const QString &recurso)
{
    imagem.installEventFilter(new DesenhoSvgTardio(imagem, recurso));
}

} // namespace termiva

#include "comum.moc"
