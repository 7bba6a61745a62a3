// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/visualizador_ajuda.h"

#include "platform/aplicacao.h"

#include <QAccessibleWidget>
#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace termiva {

QStringList PastasDeAjuda()
{
    const QString pastaPrograma = QCoreApplication::applicationDirPath();
    QStringList pastas{pastaPrograma, pastaPrograma + QStringLiteral("/../share/termiva-nev")};
    for (const QString &pasta :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        pastas << pasta + QStringLiteral("/termiva-nev");
    return pastas;
}

QString LocalizarArquivoAjuda(const QString &nomeArquivo, const QStringList &pastas)
{
    // Only a bare name is looked up, so a path can never point elsewhere.
    const QString nome = QFileInfo(nomeArquivo).fileName();
    if (nome.isEmpty() || nome != nomeArquivo)
        return {};
    for (const QString &pasta : pastas) {
        if (QDir::isRelativePath(pasta))
            continue;
        const QFileInfo info(pasta + QLatin1Char('/') + nome);
        if (info.isFile() && info.isReadable())
            return QDir::cleanPath(info.absoluteFilePath());
    }
    return {};
}

namespace {
QString TextoSimples(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}
} // namespace

QList<TopicoAjuda> LerConteudoAjuda(const QString &html)
{
    static const QRegularExpression titulo(
        QString::fromLatin1(R"re(<h([12])[^>]*>\s*<a\s+name="([^"]+)"\s*>\s*</a>(.*?)</h\1>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<TopicoAjuda> topicos;
    for (auto it = titulo.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        topicos.append({m.captured(1).toInt(), TextoSimples(m.captured(3)), m.captured(2)});
    }
    return topicos;
}

QList<EntradaIndiceAjuda> LerIndiceAjuda(const QString &html)
{
    static const QRegularExpression meta(
        QString::fromLatin1(R"re(<meta\s+name="indice"\s+content="([^"|]*)\|([^"]*)"\s*/?>)re"),
        QRegularExpression::CaseInsensitiveOption);
    QList<EntradaIndiceAjuda> entradas;
    for (auto it = meta.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString termo = TextoSimples(m.captured(1));
        if (!termo.isEmpty() && !m.captured(2).isEmpty())
            entradas.append({termo, m.captured(2)});
    }
    // The guide is Portuguese, so its index sorts as Portuguese whatever the system language.
    QCollator ordem{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entradas.begin(), entradas.end(), [&ordem](const auto &a, const auto &b) {
        return ordem.compare(a.termo, b.termo) < 0;
    });
    return entradas;
}

namespace {

const QString kNomeTextoAjuda = QStringLiteral("txtAjuda");

// The guide's text as a screen reader reads it by its caret: a read-only text
// of many lines, where Qt makes a read-only browser a "label". Each table
// cell starts with a frame mark (U+FDD0) and each table ends with one
// (U+FDD1), which a reader would run into the words around: here a cell
// after another in its row starts after a tab, anything else after a line
// break, one character for one so that every offset stays the document's.
class InterfaceTextoAjuda : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit InterfaceTextoAjuda(QTextBrowser *texto)
        : QAccessibleWidget(texto, QAccessible::EditableText)
    {
        m_mudou = QObject::connect(texto, &QTextEdit::textChanged, texto,
                                   [this] { m_textoLido.clear(); });
    }
    ~InterfaceTextoAjuda() override { QObject::disconnect(m_mudou); }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.readOnly = true;
        estado.editable = false;
        estado.multiLine = true;
        estado.selectableText = true;
        return estado;
    }

    QString text(int inicio, int fim) const override
    {
        const QString &todo = textoLido();
        inicio = std::clamp(inicio, 0, int(todo.size()));
        fim = std::clamp(fim, inicio, int(todo.size()));
        return todo.mid(inicio, fim - inicio);
    }
    int characterCount() const override { return int(textoLido().size()); }

    // A line is the line on screen, its break included, so that the lines
    // cover the text; a wrapped paragraph is read a line at a time.
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType tipo, int *inicio,
                         int *fim) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(posicao, tipo, inicio, fim);
        linha(std::clamp(posicao, 0, characterCount()), inicio, fim);
        return text(*inicio, *fim);
    }
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType tipo, int *inicio,
                             int *fim) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(posicao, tipo, inicio, fim);
        int atual = 0, fimAtual = 0;
        linha(std::clamp(posicao, 0, characterCount()), &atual, &fimAtual);
        if (atual == 0) {
            *inicio = *fim = 0;
            return {};
        }
        linha(atual - 1, inicio, fim);
        return text(*inicio, *fim);
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType tipo, int *inicio,
                            int *fim) const override
    {
        if (tipo != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(posicao, tipo, inicio, fim);
        int atual = 0, fimAtual = 0;
        linha(std::clamp(posicao, 0, characterCount()), &atual, &fimAtual);
        if (fimAtual >= characterCount()) {
            *inicio = *fim = characterCount();
            return {};
        }
        linha(fimAtual, inicio, fim);
        return text(*inicio, *fim);
    }

    int cursorPosition() const override { return texto()->textCursor().position(); }
    void setCursorPosition(int posicao) override
    {
        QTextCursor cursor = texto()->textCursor();
        cursor.setPosition(std::clamp(posicao, 0, characterCount()));
        texto()->setTextCursor(cursor);
    }
    int selectionCount() const override { return texto()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int indice, int *inicio, int *fim) const override
    {
        const QTextCursor cursor = texto()->textCursor();
        *inicio = *fim = 0;
        if (indice == 0 && cursor.hasSelection()) {
            *inicio = cursor.selectionStart();
            *fim = cursor.selectionEnd();
        }
    }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int) override
    {
        QTextCursor cursor = texto()->textCursor();
        cursor.clearSelection();
        texto()->setTextCursor(cursor);
    }
    void setSelection(int, int inicio, int fim) override
    {
        QTextCursor cursor = texto()->textCursor();
        cursor.setPosition(std::clamp(inicio, 0, characterCount()));
        cursor.setPosition(std::clamp(fim, 0, characterCount()), QTextCursor::KeepAnchor);
        texto()->setTextCursor(cursor);
    }
    // One run over the whole text: Qt 6.4's empty run makes a reader drop
    // the last character.
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return {};
    }
    QRect characterRect(int posicao) const override
    {
        QTextCursor cursor(texto()->document());
        cursor.setPosition(std::clamp(posicao, 0, characterCount()));
        QRect area = texto()->cursorRect(cursor);
        if (posicao < characterCount()) {
            cursor.setPosition(posicao + 1);
            const QRect seguinte = texto()->cursorRect(cursor);
            area.setWidth(seguinte.top() == area.top() && seguinte.left() > area.left()
                              ? seguinte.left() - area.left()
                              : texto()->fontMetrics().averageCharWidth());
        }
        return QRect(texto()->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    int offsetAtPoint(const QPoint &ponto) const override
    {
        const QPoint local = texto()->viewport()->mapFromGlobal(ponto);
        if (!texto()->viewport()->rect().contains(local))
            return -1;
        return texto()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int inicio, int fim) override
    {
        QTextCursor cursor(texto()->document());
        cursor.setPosition(std::clamp(fim, 0, characterCount()));
        const int baixo = texto()->cursorRect(cursor).bottom();
        cursor.setPosition(std::clamp(inicio, 0, characterCount()));
        const QRect area = texto()->cursorRect(cursor);
        if (area.top() < 0 || baixo > texto()->viewport()->height())
            texto()->verticalScrollBar()->setValue(texto()->verticalScrollBar()->value() +
                                                   area.top());
    }

private:
    QTextBrowser *texto() const { return static_cast<QTextBrowser *>(object()); }

    const QString &textoLido() const
    {
        if (!m_textoLido.isNull())
            return m_textoLido;
        const QTextDocument &documento = *texto()->document();
        // One character per position; the last paragraph's end is not text.
        QString todo = documento.toRawText().left(documento.characterCount() - 1);
        for (qsizetype i = 0; i < todo.size(); ++i) {
            const char16_t c = todo.at(i).unicode();
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == 0xFDD1) {
                todo[i] = u'\n';
            } else if (c == 0xFDD0) {
                QTextCursor cursor(const_cast<QTextDocument *>(&documento));
                cursor.setPosition(int(std::min(i + 1, todo.size())));
                const QTextTable *tabela = cursor.currentTable();
                todo[i] = tabela && tabela->cellAt(cursor).column() > 0 ? u'\t' : u'\n';
            }
        }
        m_textoLido = todo.isNull() ? QStringLiteral("") : todo;
        return m_textoLido;
    }

    // The line on screen that holds `posicao`, with the break that ends it.
    void linha(int posicao, int *inicio, int *fim) const
    {
        const QTextBlock bloco = texto()->document()->findBlock(posicao);
        if (!bloco.isValid()) {
            *inicio = *fim = characterCount();
            return;
        }
        const int ultimo = std::min(bloco.position() + bloco.length(), characterCount());
        *inicio = bloco.position();
        *fim = ultimo;
        const QTextLayout *desenho = bloco.layout();
        if (!desenho || desenho->lineCount() == 0)
            return;
        const QTextLine l = desenho->lineForTextPosition(posicao - bloco.position());
        if (!l.isValid())
            return;
        *inicio = bloco.position() + l.textStart();
        if (l.lineNumber() < desenho->lineCount() - 1)
            *fim = *inicio + l.textLength();
    }

    mutable QString m_textoLido;
    QMetaObject::Connection m_mudou;
};

// The guide's text; the guide itself is a window through the program's own
// interfaces (InstalarInterfacesAcessiveis), as every window of ours.
QAccessibleInterface *InterfaceDoTexto(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String("QTextBrowser") && objeto &&
        objeto->objectName() == kNomeTextoAjuda)
        if (auto *texto = qobject_cast<QTextBrowser *>(objeto))
            return new InterfaceTextoAjuda(texto);
    return nullptr;
}
} // namespace

VisualizadorAjuda::VisualizadorAjuda(QWidget *pai)
    : QWidget(pai, Qt::Window), m_abas(new QTabWidget), m_conteudo(new QTreeWidget),
      m_busca(new QLineEdit), m_indice(new QListWidget),
      m_nadaEncontrado(new QLabel(QStringLiteral("Nada encontrado"))), m_texto(new QTextBrowser)
{
    setObjectName(QStringLiteral("VisualizadorAjuda"));
    // The guide never keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Ajuda - %1").arg(TituloAplicacao()));
    // Wide enough for the guide's widest table (the validation messages) without a scroll bar.
    resize(900, 600);

    m_conteudo->setHeaderHidden(true);
    m_conteudo->setObjectName(QStringLiteral("arvConteudo"));
    m_indice->setObjectName(QStringLiteral("lstIndice"));
    m_busca->setObjectName(QStringLiteral("edtBuscaIndice"));
    m_busca->setPlaceholderText(QStringLiteral("Digite a palavra procurada"));
    m_busca->setClearButtonEnabled(true);
    m_texto->setObjectName(kNomeTextoAjuda);
    m_texto->setOpenExternalLinks(true);
    // Tab walks the links of the text, each one selected as it takes the focus.
    m_texto->setTabChangesFocus(false);
    // A caret the arrows move, so a screen reader reads the text line by line.
    m_texto->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);

    QAccessible::installFactory(InterfaceDoTexto);
    // An interface made for the text while it was being built, before the
    // factory was there (a reader listening), gives way to the guide's own.
    if (QAccessibleInterface *antiga = QAccessible::queryAccessibleInterface(m_texto);
        antiga && !dynamic_cast<InterfaceTextoAjuda *>(antiga))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(antiga));
    // Not the tabs' own names, which the tab bar already speaks.
    m_conteudo->setAccessibleName(QStringLiteral("Tópicos do guia"));
    m_indice->setAccessibleName(QStringLiteral("Termos do índice"));
    m_texto->setAccessibleName(QStringLiteral("Texto da ajuda"));
    m_abas->setAccessibleName(QStringLiteral("Conteúdo e índice"));
    auto *fechar = new QShortcut(QKeySequence::Cancel, this);
    connect(fechar, &QShortcut::activated, this, &QWidget::close);

    auto *paginaIndice = new QWidget;
    auto *colunaIndice = new QVBoxLayout(paginaIndice);
    auto *rotulo = new QLabel(QStringLiteral("&Procurar:"));
    rotulo->setBuddy(m_busca);
    colunaIndice->addWidget(rotulo);
    colunaIndice->addWidget(m_busca);
    // Right under the search, where the eye already is.
    m_nadaEncontrado->setObjectName(QStringLiteral("lblNadaEncontrado"));
    m_nadaEncontrado->hide();
    colunaIndice->addWidget(m_nadaEncontrado);
    // Long entries (the messages) wrap rather than hide behind a scroll bar.
    m_indice->setWordWrap(true);
    m_indice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colunaIndice->addWidget(m_indice);

    m_abas->addTab(m_conteudo, QStringLiteral("&Conteúdo"));
    m_abas->addTab(paginaIndice, QStringLiteral("Í&ndice"));
    // A tab's letter shows its page and puts the focus in its list.
    m_abas->tabBar()->installEventFilter(this);

    auto *divisor = new QSplitter;
    divisor->addWidget(m_abas);
    divisor->addWidget(m_texto);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({260, 600});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(divisor);

    connect(m_conteudo, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { irPara(item->data(0, Qt::UserRole).toString()); });
    connect(m_conteudo, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { irPara(item->data(0, Qt::UserRole).toString()); });
    connect(m_indice, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { irPara(item->data(Qt::UserRole).toString()); });
    connect(m_indice, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { irPara(item->data(Qt::UserRole).toString()); });
    connect(m_busca, &QLineEdit::textChanged, this, &VisualizadorAjuda::filtrarIndice);
    connect(m_busca, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem *item = melhorEntrada()) {
            m_indice->setCurrentItem(item);
            irPara(item->data(Qt::UserRole).toString());
        }
    });
}

bool VisualizadorAjuda::carregar(const QString &caminho, QString *erro)
{
    if (caminho == m_caminho)
        return true;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível abrir o arquivo de ajuda \"%1\".")
                        .arg(QDir::toNativeSeparators(caminho));
        return false;
    }
    const QString html = QString::fromUtf8(arquivo.readAll());
    m_texto->setSearchPaths({QFileInfo(caminho).absolutePath()});
    m_texto->setHtml(html);

    m_conteudo->clear();
    QTreeWidgetItem *secao = nullptr;
    for (const TopicoAjuda &topico : LerConteudoAjuda(html)) {
        auto *item = (topico.nivel > 1 && secao) ? new QTreeWidgetItem(secao)
                                                 : new QTreeWidgetItem(m_conteudo);
        item->setText(0, topico.titulo);
        item->setData(0, Qt::UserRole, topico.ancora);
        if (topico.nivel == 1 || !secao)
            secao = item;
    }
    m_conteudo->expandAll();

    m_indice->clear();
    for (const EntradaIndiceAjuda &entrada : LerIndiceAjuda(html)) {
        auto *item = new QListWidgetItem(entrada.termo, m_indice);
        item->setData(Qt::UserRole, entrada.ancora);
    }
    m_caminho = caminho;
    return true;
}

void VisualizadorAjuda::mostrarConteudo()
{
    m_abas->setCurrentIndex(0);
    show();
    raise();
    activateWindow();
}

namespace {
// Where the anchor `nome` starts in the text, or -1.
int PosicaoDaAncora(const QTextDocument &documento, const QString &nome)
{
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        if (bloco.charFormat().anchorNames().contains(nome))
            return bloco.position();
        for (auto parte = bloco.begin(); !parte.atEnd(); ++parte)
            if (parte.fragment().charFormat().anchorNames().contains(nome))
                return parte.fragment().position();
    }
    return -1;
}
} // namespace

void VisualizadorAjuda::irPara(const QString &ancora, bool levarFoco)
{
    if (ancora.isEmpty())
        return;
    if (levarFoco) {
        if (const int posicao = PosicaoDaAncora(*m_texto->document(), ancora); posicao >= 0) {
            QTextCursor cursor(m_texto->document());
            cursor.setPosition(posicao);
            m_texto->setTextCursor(cursor);
        }
        m_texto->setFocus(Qt::OtherFocusReason);
    }
    // After the caret, which scrolls only as far as it must: the section on top.
    m_texto->scrollToAnchor(ancora);
}

bool VisualizadorAjuda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_abas->tabBar() && evento->type() == QEvent::Shortcut) {
        const QKeySequence tecla = static_cast<QShortcutEvent *>(evento)->key();
        for (int i = 0; i < m_abas->count(); ++i)
            if (QKeySequence::mnemonic(m_abas->tabText(i)) == tecla) {
                m_abas->setCurrentIndex(i);
                QWidget *lista = i == 0 ? static_cast<QWidget *>(m_conteudo) : m_indice;
                lista->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
    }
    return QWidget::eventFilter(objeto, evento);
}

namespace {
// How a term and a search compare: "area" finds "Área", "pe-direito" finds
// "Pé direito", and case, accents, hyphens and repeated blanks never matter.
QString FormaDeBusca(const QString &texto)
{
    QString base;
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        base += c == QLatin1Char('-') ? QChar(u' ') : c.toCaseFolded();
    }
    return base.simplified();
}
} // namespace

void VisualizadorAjuda::filtrarIndice(const QString &filtro)
{
    // Every word typed must appear somewhere in the entry, in any order:
    // "vidro" finds "Área de vidro na fachada", "solar fator" finds "Fator solar".
    const QStringList palavras = FormaDeBusca(filtro).split(u' ', Qt::SkipEmptyParts);
    bool algum = false;
    for (int i = 0; i < m_indice->count(); ++i) {
        QListWidgetItem *item = m_indice->item(i);
        const QString termo = FormaDeBusca(item->text());
        const bool mostra = std::all_of(palavras.begin(), palavras.end(),
                                        [&termo](const QString &p) { return termo.contains(p); });
        item->setHidden(!mostra);
        algum = algum || mostra;
    }
    m_nadaEncontrado->setVisible(!algum);
}

// Enter in the search box: the first entry that starts with what was typed,
// else the first one shown.
QListWidgetItem *VisualizadorAjuda::melhorEntrada() const
{
    const QString procurado = FormaDeBusca(m_busca->text());
    QListWidgetItem *primeira = nullptr;
    for (int i = 0; i < m_indice->count(); ++i) {
        QListWidgetItem *item = m_indice->item(i);
        if (item->isHidden())
            continue;
        if (FormaDeBusca(item->text()).startsWith(procurado))
            return item;
        if (!primeira)
            primeira = item;
    }
    return primeira;
}

} // namespace termiva
