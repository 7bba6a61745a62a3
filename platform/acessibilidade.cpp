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
#include <QStackedWidget>
#include <QTabWidget>
#include <QValidator>
#include <QtGlobal>

#include <utility>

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

// Qt's own line edit interface, but for its text attributes: Qt 6.4 reports
// an empty run at every offset, and Orca, reading the box by runs, drops its
// last character ("1" for 10). A line edit has one run over its whole text.
class InterfaceCaixaTexto : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit InterfaceCaixaTexto(QLineEdit *caixa)
        : QAccessibleWidget(caixa, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (tipo == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QString text(QAccessible::Text t) const override
    {
        QString texto;
        if (t == QAccessible::Value && caixa()->echoMode() == QLineEdit::Normal)
            texto = caixa()->text();
        else if (t == QAccessible::Value && caixa()->echoMode() != QLineEdit::NoEcho)
            texto = QString(caixa()->text().size(), u'*');
        if (texto.isEmpty())
            texto = QAccessibleWidget::text(t);
        if (texto.isEmpty() && t == QAccessible::Description)
            texto = caixa()->placeholderText();
        return texto;
    }
    void setText(QAccessible::Text t, const QString &texto) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, texto);
            return;
        }
        QString novo = texto;
        int posicao = 0;
        if (caixa()->validator() &&
            caixa()->validator()->validate(novo, posicao) != QValidator::Acceptable)
            return;
        caixa()->setText(novo);
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.readOnly = caixa()->isReadOnly();
        estado.editable = !caixa()->isReadOnly();
        estado.passwordEdit = caixa()->echoMode() != QLineEdit::Normal;
        estado.selectableText = true;
        return estado;
    }

    // Text: hidden for a password box, as Qt hides it.
    QString text(int inicio, int fim) const override
    {
        if (inicio > fim || !textoVisivel())
            return {};
        return caixa()->text().mid(inicio, fim - inicio);
    }
    int characterCount() const override { return int(caixa()->text().size()); }
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return {};
    }
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio,
                             int *fim) const override
    {
        if (!textoVisivel())
            return semTexto(inicio, fim);
        return QAccessibleTextInterface::textBeforeOffset(posicaoReal(posicao), limite, inicio,
                                                          fim);
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio,
                            int *fim) const override
    {
        if (!textoVisivel())
            return semTexto(inicio, fim);
        return QAccessibleTextInterface::textAfterOffset(posicaoReal(posicao), limite, inicio, fim);
    }
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio,
                         int *fim) const override
    {
        if (!textoVisivel())
            return semTexto(inicio, fim);
        return QAccessibleTextInterface::textAtOffset(posicaoReal(posicao), limite, inicio, fim);
    }

    int cursorPosition() const override { return caixa()->cursorPosition(); }
    void setCursorPosition(int posicao) override { caixa()->setCursorPosition(posicao); }
    int selectionCount() const override { return caixa()->hasSelectedText() ? 1 : 0; }
    void selection(int indice, int *inicio, int *fim) const override
    {
        *inicio = *fim = 0;
        if (indice != 0 || !caixa()->hasSelectedText())
            return;
        *inicio = caixa()->selectionStart();
        *fim = *inicio + int(caixa()->selectedText().size());
    }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int indice) override
    {
        if (indice == 0)
            caixa()->deselect();
    }
    void setSelection(int indice, int inicio, int fim) override
    {
        if (indice == 0)
            caixa()->setSelection(inicio, fim - inicio);
    }

    // Measured from the caret, which carries the box's scrolling.
    QRect characterRect(int posicao) const override
    {
        const QString letra = text(posicao, posicao + 1);
        if (letra.isEmpty())
            return {};
        const QFontMetrics medidas(caixa()->font());
        const QString visivel = caixa()->displayText();
        // Qt draws the caret's rectangle from 5 pixels left of the caret.
        const int x = CursorDaCaixa(*caixa()).x() + 5 +
                      medidas.horizontalAdvance(visivel.left(posicao)) -
                      medidas.horizontalAdvance(visivel.left(caixa()->cursorPosition()));
        QRect r(x, caixa()->textMargins().top(), medidas.horizontalAdvance(letra),
                medidas.height());
        r.moveTo(caixa()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint &ponto) const override
    {
        return caixa()->cursorPositionAt(caixa()->mapFromGlobal(ponto));
    }
    void scrollToSubstring(int inicio, int fim) override
    {
        caixa()->setCursorPosition(fim);
        caixa()->setCursorPosition(inicio);
    }

    void deleteText(int inicio, int fim) override
    {
        caixa()->setText(caixa()->text().remove(inicio, fim - inicio));
    }
    void insertText(int posicao, const QString &texto) override
    {
        caixa()->setText(caixa()->text().insert(posicao, texto));
    }
    void replaceText(int inicio, int fim, const QString &texto) override
    {
        caixa()->setText(caixa()->text().replace(inicio, fim - inicio, texto));
    }

private:
    QLineEdit *caixa() const { return static_cast<QLineEdit *>(object()); }
    bool textoVisivel() const { return caixa()->echoMode() == QLineEdit::Normal; }
    // -2 asks at the caret.
    int posicaoReal(int posicao) const { return posicao == -2 ? cursorPosition() : posicao; }
    static QString semTexto(int *inicio, int *fim)
    {
        *inicio = *fim = -1;
        return {};
    }
    // QLineEdit keeps its caret's rectangle to itself and its subclasses.
    struct Acesso : QLineEdit {
        static QRect cursor(const QLineEdit &caixa) { return (caixa.*(&Acesso::cursorRect))(); }
    };
    static QRect CursorDaCaixa(const QLineEdit &caixa) { return Acesso::cursor(caixa); }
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
    if (auto *anunciador = qobject_cast<Anunciador *>(objeto))
        return new QAccessibleWidget(anunciador, QAccessible::Notification);
    if (classe == QLatin1String("QComboBox"))
        if (auto *lista = qobject_cast<QComboBox *>(objeto))
            return new InterfaceLista(lista);
    if (classe == QLatin1String("QLineEdit"))
        if (auto *caixa = qobject_cast<QLineEdit *>(objeto))
            return new InterfaceCaixaTexto(caixa);
    // A chart's view is a scroll area to Qt, which a reader calls a filler.
    if (classe == QLatin1String("QChartView"))
        return new QAccessibleWidget(static_cast<QWidget *>(objeto), QAccessible::Chart);
    // A tab widget's pages sit in a stack that Orca speaks as "layered pane"
    // on every move into a page; the tab already says which page it is.
    if (classe == QLatin1String("QStackedWidget") && qobject_cast<QTabWidget *>(objeto->parent()))
        return new QAccessibleWidget(static_cast<QWidget *>(objeto), QAccessible::Client);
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

Anunciador::Anunciador(QWidget *janela) : QWidget(janela)
{
    setObjectName(QStringLiteral("anunciador"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    m_espera.setSingleShot(true);
    connect(&m_espera, &QTimer::timeout, this, &Anunciador::dizer);
    // Shown with its window, it would say its last message again.
    janela->installEventFilter(this);
}

bool Anunciador::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parent() && evento->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(objeto, evento);
}

void Anunciador::anunciar(const QString &mensagem, std::chrono::milliseconds espera)
{
    m_pendente = mensagem;
    m_espera.start(espera);
}

void Anunciador::dizer()
{
    QWidget *janela = window();
    if (m_pendente.isEmpty() || !janela || !janela->isVisible())
        return;
    m_dita = std::exchange(m_pendente, QString());
    ++m_ditas;
    setAccessibleName(m_dita);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From the window: this stand-in stays hidden and has no provider to speak for it.
    QAccessibleAnnouncementEvent evento(janela, m_dita);
    QAccessible::updateAccessibility(&evento);
#else
    hide();
    show();
#endif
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
