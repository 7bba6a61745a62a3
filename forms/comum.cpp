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
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionTab>
#include <QTextEdit>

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
    // The style's own focus mark is a faint 1-pixel line; a 2-pixel ring in
    // the highlight colour inside the control makes the focus plain to see.
    // Only a control with the focus is drawn differently.
    static void DesenharAnelDeFoco(QPainter *pintor, const QRect &area, const QPalette &paleta,
                                   int espessura = 2)
    {
        pintor->save();
        pintor->setRenderHint(QPainter::Antialiasing, false);
        pintor->setBrush(Qt::NoBrush);
        pintor->setPen(QPen(paleta.color(QPalette::Active, QPalette::Highlight), espessura));
        const qreal meio = espessura / 2.0;
        pintor->drawRect(QRectF(area).adjusted(meio, meio, -meio, -meio));
        pintor->restore();
    }

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcao, QPainter *pintor,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(elemento, opcao, pintor, widget);
        const bool foco = opcao->state & State_HasFocus;
        if (elemento == PE_FrameFocusRect) {
            DesenharAnelDeFoco(pintor, opcao->rect, opcao->palette);
        } else if (elemento == PE_PanelButtonCommand && foco) {
            DesenharAnelDeFoco(pintor, opcao->rect, opcao->palette);
        } else if (elemento == PE_PanelLineEdit && foco) {
            // A list's own line edit has no frame: the list draws the ring.
            const auto *moldura = qstyleoption_cast<const QStyleOptionFrame *>(opcao);
            if (moldura && moldura->lineWidth > 0)
                DesenharAnelDeFoco(pintor, opcao->rect, opcao->palette);
        }
    }

    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(elemento, opcao, pintor, widget);
        // Nor does a tab bar: the ring goes round the caption of the current
        // tab, which the bar marks as having the focus while it has it.
        if (elemento == CE_TabBarTabLabel && (opcao->state & State_HasFocus)) {
            QStyleOptionTab aba;
            if (const auto *original = qstyleoption_cast<const QStyleOptionTab *>(opcao))
                aba = *original;
            const QRect texto = subElementRect(SE_TabBarTabText, &aba, widget);
            const int altura = opcao->fontMetrics.height() + 6;
            QRect anel(0, 0, texto.width() + 8, altura);
            anel.moveCenter(texto.center());
            DesenharAnelDeFoco(pintor, anel.intersected(opcao->rect.adjusted(2, 2, -2, -2)),
                               opcao->palette);
        }
        // Text boxes of many lines get no focus mark from the style at all;
        // their text covers all but the 1-pixel frame, which takes the colour.
        if (elemento == CE_ShapedFrame && widget && widget->hasFocus() &&
            (qobject_cast<const QPlainTextEdit *>(widget) ||
             qobject_cast<const QTextEdit *>(widget)))
            DesenharAnelDeFoco(pintor, opcao->rect, opcao->palette, 1);
    }

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget))
            widget->installEventFilter(this);
    }

    void unpolish(QWidget *widget) override
    {
        widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Their frame is not repainted when the focus comes or goes.
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
            static_cast<QWidget *>(objeto)->update();
        return QProxyStyle::eventFilter(objeto, evento);
    }

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex *opcao,
                            QPainter *pintor, const QWidget *widget) const override
    {
        if (const auto *lista = qstyleoption_cast<const QStyleOptionComboBox *>(opcao);
            controle == CC_ComboBox && lista && !lista->editable && widget &&
            widget->property(kListaBranca).toBool()) {
            QStyleOptionComboBox comoCaixa = *lista;
            comoCaixa.editable = true;
            QProxyStyle::drawComplexControl(controle, &comoCaixa, pintor, widget);
        } else {
            QProxyStyle::drawComplexControl(controle, opcao, pintor, widget);
        }
        if (controle == CC_ComboBox && (opcao->state & State_HasFocus))
            DesenharAnelDeFoco(pintor, opcao->rect, opcao->palette);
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
