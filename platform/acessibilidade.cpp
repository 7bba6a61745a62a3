// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/acessibilidade.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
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
class InterfaceLista : public QAccessibleWidget {
public:
    explicit InterfaceLista(QComboBox *lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}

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

void InstalarInterfacesAcessiveis() { QAccessible::installFactory(&FabricaInterfaces); }

} // namespace termiva
