// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/acessibilidade.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

namespace termiva {

namespace {

QString SemMnemonico(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == u'&') {
            // "&&" is a shown '&'; a lone one marks the letter.
            if (i + 1 < texto.size() && texto.at(i + 1) == u'&') {
                limpo += u'&';
                ++i;
            }
            continue;
        }
        limpo += texto.at(i);
    }
    return limpo;
}

// On Linux Qt names a list by the entry it shows, so the name changes with
// every pick and a reader speaks the label relation instead of the value.
// Here the list is named by its label and the entry is its value; the rest
// is what Qt's own list interface offers: the drop-down list and, for an
// editable list, its line edit as children, and opening by the press action.
//
// The entry is also the list's text. Qt 6.4's AT-SPI bridge has no
// selection interface, so a reader finds a closed list's value only as its
// text, and hears a pick only as text: a pick replaces the text, and the
// shown entry, highlighted as the list's focus, is its selection (Orca
// speaks text inserted as it is selected).
class InterfaceLista : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit InterfaceLista(QComboBox *lista)
        : QAccessibleWidget(lista, QAccessible::ComboBox), m_anunciado(entrada())
    {
        QObject::connect(lista, &QComboBox::currentIndexChanged, lista,
                         [this] { AnunciarEntrada(); });
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface && !editavel())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    // The text: the entry shown, read-only.
    QString text(int inicio, int fim) const override { return entrada().mid(inicio, fim - inicio); }
    int characterCount() const override { return int(entrada().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return entrada().isEmpty() ? 0 : 1; }
    void selection(int indice, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = indice == 0 && selectionCount() ? characterCount() : 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // One run over the whole entry: Qt 6.4's empty run makes a reader drop
    // the last character.
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return {};
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return NomeDaLista(*lista());
        case QAccessible::Value:
            return lista()->isEditable() && lista()->lineEdit() ? lista()->lineEdit()->text()
                                                                : lista()->currentText();
        default: return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return editavel() ? 2 : 1; }
    QAccessibleInterface *child(int indice) const override
    {
        if (indice == 0)
            return QAccessible::queryAccessibleInterface(lista()->view());
        if (indice == 1 && editavel())
            return QAccessible::queryAccessibleInterface(lista()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        if (!filho)
            return -1;
        if (filho->object() == lista()->view())
            return 0;
        if (editavel() && filho->object() == lista()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (editavel() &&
            lista()->lineEdit()->rect().contains(lista()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.expandable = true;
        estado.expanded = lista()->view() && lista()->view()->isVisible();
        estado.editable = lista()->isEditable();
        return estado;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &acao) override
    {
        if (acao == showMenuAction() || acao == pressAction()) {
            if (lista()->view()->isVisible())
                lista()->hidePopup();
            else
                lista()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(acao);
    }

private:
    QComboBox *lista() const { return static_cast<QComboBox *>(object()); }
    bool editavel() const { return lista()->isEditable() && lista()->lineEdit(); }
    QString entrada() const { return lista()->currentText(); }

    // An editable list speaks through its own line edit.
    void AnunciarEntrada()
    {
        const QString nova = entrada();
        if (editavel() || nova == m_anunciado)
            return;
        m_anunciado = nova;
        // Inserted only: a removal of the selected entry is told as "selection
        // deleted" before the new one.
        if (nova.isEmpty())
            return;
        QAccessibleTextInsertEvent evento(lista(), 0, nova);
        QAccessible::updateAccessibility(&evento);
    }

    QString m_anunciado;
};

// Qt tells a reader a line edit got focus only after the box's focus-in
// handler has moved its caret (Tab selects the text): Orca then takes the
// caret for the focus, silently, and never speaks a box reached by Tab. A
// line edit reports its caret only when it moves from where it last
// reported it, and before the first report that is nowhere; placing it
// where it stands as the box is first shown makes that report there, while
// no reader follows the box. Tab into an empty box, or into one left with
// the caret at the end (as typing or the program leaves it), then moves no
// caret, and the reader hears the focus.
class CursorJaInformado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Polish)
            if (auto *caixa = qobject_cast<QLineEdit *>(objeto); caixa && !caixa->hasFocus())
                caixa->setCursorPosition(caixa->cursorPosition());
        return QObject::eventFilter(objeto, evento);
    }
};

QAccessibleInterface *FabricaInterfaces(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String("QComboBox"))
        if (auto *lista = qobject_cast<QComboBox *>(objeto))
            return new InterfaceLista(lista);
    // A window of ours made of a bare QWidget is a "filler" to Qt; a reader
    // must hear it as a window, by its title. Asked with the class itself, so
    // Qt's own kinds of window below it keep their interfaces.
    auto *janela = qobject_cast<QWidget *>(objeto);
    if (janela && janela->isWindow() && janela->windowType() == Qt::Window &&
        classe.startsWith(QLatin1String("termiva::")) &&
        classe == QLatin1String(objeto->metaObject()->className()) &&
        !qobject_cast<QDialog *>(objeto) && !qobject_cast<QMainWindow *>(objeto))
        return new QAccessibleWidget(janela, QAccessible::Window);
    return nullptr;
}

} // namespace

QString NomeDaLista(const QComboBox &lista)
{
    if (!lista.accessibleName().isEmpty())
        return lista.accessibleName();
    for (const QLabel *rotulo : lista.window()->findChildren<QLabel *>())
        if (rotulo->buddy() == &lista)
            return SemMnemonico(rotulo->text()).trimmed();
    // A list alone in a titled group is named by the group.
    if (const auto *grupo = qobject_cast<const QGroupBox *>(lista.parentWidget()))
        return SemMnemonico(grupo->title()).trimmed();
    return {};
}

void InstalarInterfacesAcessiveis()
{
    QAccessible::installFactory(&FabricaInterfaces);
    const QString nome = QStringLiteral("termiva-cursor-ja-informado");
    if (qApp && !qApp->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly)) {
        auto *filtro = new CursorJaInformado(qApp);
        filtro->setObjectName(nome);
        qApp->installEventFilter(filtro);
    }
}

} // namespace termiva
