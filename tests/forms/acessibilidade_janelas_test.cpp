// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears in the variants, study, About and help windows,
// and the focus they show: through the accessible interfaces and the events
// Qt hands the AT-SPI bridge, driven by keys.

#include "data/configuracao.h"
#include "forms/uSobre.h"
#include "platform/visualizador_ajuda.h"
#include "support/dialogos_teste.h"
#include "support/guia_teste.h"
#include "support/janela_principal.h"

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

namespace {

// The accessibility events sent while it lives, as the bridge would get them.
// Offscreen Qt has no bridge, so it never turns accessibility on and its
// widgets send nothing; the platform's switch is turned on here, through
// Qt's private platform interface, and off again after.
class EventosAcessiveis {
public:
    struct Evento {
        QAccessible::Event tipo;
        QObject *objeto;
        int filho;
        QString nome;
    };

    EventosAcessiveis()
    {
        s_atual = this;
        m_anterior = QAccessible::installUpdateHandler(&Receber);
        Ligar(true);
    }
    ~EventosAcessiveis()
    {
        Ligar(false);
        QAccessible::installUpdateHandler(m_anterior);
        s_atual = nullptr;
    }

    std::vector<Evento> de(QAccessible::Event tipo) const
    {
        std::vector<Evento> achados;
        for (const Evento &e : eventos)
            if (e.tipo == tipo)
                achados.push_back(e);
        return achados;
    }

    std::vector<Evento> eventos;

private:
    static void Ligar(bool ligada)
    {
        QPlatformAccessibility *plataforma =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(plataforma, nullptr);
        plataforma->setActive(ligada);
        ASSERT_EQ(QAccessible::isActive(), ligada);
    }

    static void Receber(QAccessibleEvent *evento)
    {
        if (!s_atual)
            return;
        QAccessibleInterface *i = evento->accessibleInterface();
        s_atual->eventos.push_back({evento->type(), evento->object(), evento->child(),
                                    i ? i->text(QAccessible::Name) : QString()});
    }

    static inline EventosAcessiveis *s_atual = nullptr;
    QAccessible::UpdateHandler m_anterior = nullptr;
};

// The main window with the worked example typed and the variants kept in a
// temporary folder; the analysis windows are opened from the menu.
struct ComJanelas {
    QTemporaryDir pasta;
    JanelaPrincipal t;

    ComJanelas()
    {
        t.janela().definirArquivoVariantes(pasta.filePath(u"variantes.csv"_s));
        t.preencherExemplo();
        t.janela().show();
    }

    QWidget &abrir(const char *acao, QWidget *(TfrmPrincipal::*janela)() const)
    {
        t.acao(acao)->trigger();
        QWidget *aberta = (t.janela().*janela)();
        if (!aberta)
            throw std::runtime_error(acao);
        if (!QTest::qWaitFor([aberta] { return QApplication::activeWindow() == aberta; }))
            ADD_FAILURE() << "window not active: " << acao;
        return *aberta;
    }
    QWidget &variantes() { return abrir("Variantes1", &TfrmPrincipal::janelaVariantes); }
    QWidget &estudo() { return abrir("EstudoMedidas1", &TfrmPrincipal::janelaEstudo); }
    QWidget &analise() { return abrir("Analise1", &TfrmPrincipal::janelaAnalise); }
};

QTableWidget &Tabela(QWidget &janela, const char *nome)
{
    return *Controle<QTableWidget>(janela, nome);
}

// The visible editor open in a table's cell (closed ones wait to be deleted).
QLineEdit *Editor(QTableWidget &tabela)
{
    for (QLineEdit *e : tabela.viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

QColor Destaque(const QWidget &w)
{
    return w.palette().color(QPalette::Active, QPalette::Highlight);
}

// Whether any pixel of `imagem` inside `area` is `cor`.
bool TemCor(const QImage &imagem, const QRect &area, const QColor &cor)
{
    const QRect dentro = area.intersected(imagem.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            if (imagem.pixelColor(x, y) == cor)
                return true;
    return false;
}

} // namespace

// "Guardar atual" chooses the new row and keeps the keyboard on the button,
// which may be pressed again: a reader is told of no focus on the row. Once
// the table has the keyboard, moving between rows is told as before.
TEST(AcessibilidadeJanelas, GuardarVarianteDeixaOFocoDoLeitorNoBotao)
{
    ComJanelas j;
    QWidget &janela = j.variantes();
    auto *guardar = Controle<QPushButton>(janela, "btnGuardarVariante");
    QTableWidget &tabela = Tabela(janela, "tabVariantes");
    guardar->setFocus();
    ASSERT_TRUE(guardar->hasFocus());
    EventosAcessiveis eventos;
    for (int vez = 1; vez <= 2; ++vez) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_EQ(tabela.rowCount(), vez);
        EXPECT_EQ(QApplication::focusWidget(), guardar);
        EXPECT_EQ(tabela.currentRow(), vez - 1);
        EXPECT_TRUE(tabela.item(vez - 1, 0)->isSelected());
        // What the focus does not tell is said.
        EXPECT_EQ(
            j.t.plataforma.mensagens.anunciadas.last(),
            u"Variante \"%1\" guardada, linha %2 de %2."_s.arg(tabela.item(vez - 1, 0)->text())
                .arg(vez));
    }
    for (const auto &e : eventos.de(QAccessible::Focus))
        EXPECT_EQ(e.objeto, guardar) << "focus told on " << e.objeto->objectName().toStdString()
                                     << " " << e.nome.toStdString();

    tabela.setFocus(Qt::TabFocusReason);
    eventos.eventos.clear();
    QTest::keyClick(&tabela, Qt::Key_Up);
    ASSERT_EQ(tabela.currentRow(), 0);
    const auto focos = eventos.de(QAccessible::Focus);
    ASSERT_FALSE(focos.empty());
    EXPECT_EQ(focos.back().objeto, &tabela);
    EXPECT_EQ(focos.back().nome, tabela.item(0, 0)->text());
}

// F2 opens a named box for the name, the name in it selected, so that a
// reader hears it and typing replaces it; Enter stores it, and the cell
// tells a reader its new name. The study's tables name theirs by the column
// and keep what they hold unselected, for typing to add to it.
TEST(AcessibilidadeJanelas, EditorDoNomeNomeadoENovoNomeAnunciado)
{
    ComJanelas j;
    QWidget &janela = j.variantes();
    Controle<QPushButton>(janela, "btnGuardarVariante")->click();
    Controle<QPushButton>(janela, "btnGuardarVariante")->click();
    QTableWidget &tabela = Tabela(janela, "tabVariantes");
    tabela.setFocus();
    tabela.setCurrentCell(1, 0);
    EventosAcessiveis eventos;
    QTest::keyClick(&tabela, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name),
              u"Nome da variante"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->selectedText(), u"Variante 2"_s);
    const auto selecoes = eventos.de(QAccessible::TextSelectionChanged);
    EXPECT_TRUE(std::any_of(selecoes.begin(), selecoes.end(),
                            [editor](const auto &e) { return e.objeto == editor; }));
    QTest::keyClicks(editor, u"Menos vidro"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(tabela.item(1, 0)->text(), u"Menos vidro"_s);

    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(&tabela);
    const int celula = interface->indexOfChild(interface->tableInterface()->cellAt(1, 0));
    const auto nomes = eventos.de(QAccessible::NameChanged);
    EXPECT_TRUE(std::any_of(nomes.begin(), nomes.end(),
                            [&](const auto &e) {
                                return e.objeto == &tabela && e.filho == celula &&
                                       e.nome == u"Menos vidro"_s;
                            }))
        << nomes.size() << " name changes";
    // Back in the table, the renamed cell is told as the focus, as a reader speaks it.
    EXPECT_TRUE(tabela.hasFocus());
    const auto focos = eventos.de(QAccessible::Focus);
    ASSERT_FALSE(focos.empty());
    EXPECT_EQ(focos.back().objeto, &tabela);
    EXPECT_EQ(focos.back().filho, celula);
    EXPECT_EQ(focos.back().nome, u"Menos vidro"_s);

    QWidget &estudo = j.estudo();
    Controle<QPushButton>(estudo, "btnEstudoAdicionar")->click();
    QTableWidget &medidas = Tabela(estudo, "grdMedidas");
    const struct {
        int coluna;
        QString nome;
    } casos[] = {{1, u"Opções"_s}};
    for (const auto &c : casos) {
        medidas.setCurrentCell(0, c.coluna);
        medidas.editItem(medidas.currentItem());
        QLineEdit *caixa = Editor(medidas);
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(caixa)->text(QAccessible::Name), c.nome);
        QCoreApplication::processEvents();
        EXPECT_FALSE(caixa->hasSelectedText());
        QTest::keyClick(caixa, Qt::Key_Escape);
    }
}

// A cell that differs from the reference says so in what a reader hears of
// it, after the text it shows; the same cell of the reference, and an equal
// cell, say only their text.
TEST(AcessibilidadeJanelas, CelulaQueDifereDaReferenciaDizIsso)
{
    ComJanelas j;
    QWidget &janela = j.variantes();
    Controle<QPushButton>(janela, "btnGuardarVariante")->click();
    j.t.digitar("edtAreaDeVidroFachada", u"20"_s);
    Controle<QPushButton>(janela, "btnGuardarVariante")->click();
    QTableWidget &tabela = Tabela(janela, "tabVariantes");
    ASSERT_EQ(tabela.rowCount(), 2);
    int vidro = -1, largura = -1;
    for (int c = 0; c < tabela.columnCount(); ++c) {
        const QString titulo = tabela.horizontalHeaderItem(c)->text().replace(u'\n', u' ');
        if (titulo == u"Área de vidro (%)"_s)
            vidro = c;
        if (titulo.startsWith(u"Largura"_s))
            largura = c;
    }
    ASSERT_GE(vidro, 0);
    ASSERT_GE(largura, 0);
    QAccessibleTableInterface *celulas =
        QAccessible::queryAccessibleInterface(&tabela)->tableInterface();
    const struct {
        int linha, coluna;
        bool difere;
    } casos[] = {{1, vidro, true}, {0, vidro, false}, {1, largura, false}, {1, 1, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.linha << "," << c.coluna);
        const QString texto = tabela.item(c.linha, c.coluna)->text();
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_EQ(tabela.item(c.linha, c.coluna)->toolTip().isEmpty(), !c.difere);
        EXPECT_EQ(celulas->cellAt(c.linha, c.coluna)->text(QAccessible::Name),
                  c.difere ? texto + u", difere da referência"_s : texto);
    }
    // Shown as before: only the reader hears the words.
    EXPECT_EQ(tabela.item(1, vidro)->text(), u"20"_s);
}

// Put away by Esc or "Fechar" with the focus anywhere and opened again from
// the menu, a window starts on its list, or on the button that fills an
// empty one: a visible control, never nothing.
TEST(AcessibilidadeJanelas, ReabertaAJanelaComecaNoPrimeiroControle)
{
    ConfiguracaoUsuario().remove(u"estudo"_s);
    ComJanelas j;
    const auto fechar = [](QWidget &janela, bool comEsc) {
        if (comEsc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            Controle<QPushButton>(janela, "btnFechar")->click();
        EXPECT_FALSE(janela.isVisible());
    };
    const auto conferir = [](QWidget *esperado) {
        ASSERT_NE(esperado, nullptr);
        SCOPED_TRACE(esperado->objectName().toStdString());
        EXPECT_EQ(QApplication::focusWidget(), esperado)
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "nothing");
        EXPECT_TRUE(esperado->isVisible());
    };

    QWidget &variantes = j.variantes();
    auto *guardar = Controle<QPushButton>(variantes, "btnGuardarVariante");
    conferir(guardar);
    Controle<QWidget>(variantes, "btnImportarCsv")->setFocus();
    fechar(variantes, true);
    j.variantes();
    conferir(guardar);
    guardar->click();
    Controle<QWidget>(variantes, "chtVariantes")->setFocus();
    fechar(variantes, false);
    j.variantes();
    conferir(&Tabela(variantes, "tabVariantes"));
    // Put away while a name is typed: its editor is gone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
    fechar(variantes, false);
    j.variantes();
    conferir(&Tabela(variantes, "tabVariantes"));

    QWidget &estudo = j.estudo();
    auto *adicionar = Controle<QPushButton>(estudo, "btnEstudoAdicionar");
    Controle<QWidget>(estudo, "btnFechar")->setFocus();
    fechar(estudo, true);
    j.estudo();
    conferir(adicionar);
    adicionar->click();
    Controle<QWidget>(estudo, "chtEstudo")->setFocus();
    fechar(estudo, true);
    j.estudo();
    conferir(&Tabela(estudo, "grdMedidas"));
}

// The links of "Sobre" are stops of Tab after OK, named by their address and
// told what they do; Enter or Space opens the one with the focus through the
// program's browser service, which shows its focus ring.
TEST(AcessibilidadeJanelas, LinksDoSobrePeloTeclado)
{
    JanelaPrincipal t;
    TfrmSobre &d = *t.janelas.frmSobre;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto *ok = Controle<QPushButton>(d, "Button1");
    ASSERT_EQ(QApplication::focusWidget(), ok);
    const struct {
        const char *nome;
        Qt::Key tecla;
        QUrl endereco;
    } links[] = {
        {"lblSiteQuivra", Qt::Key_Return, QUrl(QString::fromUtf16(kEnderecoSite))},
        {"lblMailProgramador", Qt::Key_Space,
         QUrl(u"mailto:"_s + QString::fromUtf16(kEmailProgramador))},
    };
    std::vector<QUrl> esperados;
    for (const auto &l : links) {
        SCOPED_TRACE(l.nome);
        auto *rotulo = Controle<QLabel>(d, l.nome);
        const auto borda = [rotulo] {
            const QImage imagem = rotulo->grab().toImage();
            return imagem.pixelColor(0, imagem.height() / 2);
        };
        EXPECT_NE(borda(), Destaque(*rotulo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), rotulo);
        EXPECT_EQ(borda(), Destaque(*rotulo));

        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(rotulo);
        EXPECT_EQ(i->role(), QAccessible::Link);
        EXPECT_EQ(i->text(QAccessible::Name), rotulo->text());
        EXPECT_FALSE(i->text(QAccessible::Description).isEmpty());
        EXPECT_TRUE(i->state().focusable);
        EXPECT_TRUE(i->state().focused);

        QTest::keyClick(rotulo, l.tecla);
        esperados.push_back(l.endereco);
        EXPECT_EQ(t.plataforma.navegador.enderecos, esperados);
        EXPECT_TRUE(d.isVisible());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(t.plataforma.navegador.enderecos, esperados);
}

// Every chart and the tab bars of the analysis and help windows show the
// keyboard focus in the highlight colour, and nothing of it without.
TEST(AcessibilidadeJanelas, GraficosEAbasMostramOFoco)
{
    ComJanelas j;
    j.t.calcular();
    QWidget &variantes = j.variantes();
    Controle<QPushButton>(variantes, "btnGuardarVariante")->click();
    QWidget &estudo = j.estudo();
    QWidget &analise = j.analise();
    VisualizadorAjuda ajuda;
    ASSERT_NO_FATAL_FAILURE(CarregarGuia(ajuda));

    // One window on screen at a time: the offscreen platform activates the newest.
    const auto ativar = [&](QWidget &janela) {
        for (QWidget *outra : {static_cast<QWidget *>(&j.t.janela()), &variantes, &estudo, &analise,
                               static_cast<QWidget *>(&ajuda)})
            if (outra != &janela)
                outra->hide();
        janela.show();
        janela.activateWindow();
        return QTest::qWaitFor([&janela] { return QApplication::activeWindow() == &janela; });
    };
    auto *abas = Controle<QTabWidget>(analise, "pgcAnalise");
    struct Caso {
        QWidget *janela;
        const char *nome;
        bool emAba = false; // on a tab of the analysis window
    };
    const Caso casos[] = {
        {&analise, "chtComposicao", true},
        {&analise, "chtSensibilidade", true},
        {&analise, "chtCurva", true},
        {&variantes, "chtVariantes"},
        {&estudo, "chtEstudo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ativar(*c.janela));
        auto *vista = Controle<QChartView>(*c.janela, c.nome);
        for (int a = 0; c.emAba && !vista->isVisible() && a < abas->count(); ++a)
            abas->setCurrentIndex(a);
        ASSERT_TRUE(vista->isVisible());
        Controle<QWidget>(*c.janela, "btnFechar")->setFocus();
        const auto borda = [vista] {
            const QImage imagem = vista->viewport()->grab().toImage();
            return imagem.pixelColor(0, imagem.height() / 2);
        };
        EXPECT_NE(borda(), Destaque(*vista));
        vista->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(vista->hasFocus());
        EXPECT_EQ(borda(), Destaque(*vista));
    }

    struct Abas {
        QWidget *janela;
        QTabBar *barra;
        QWidget *outro; // takes the focus away
    };
    for (const Abas &a : {Abas{&analise, abas->tabBar(), Controle<QWidget>(analise, "btnFechar")},
                          Abas{&ajuda, ajuda.findChild<QTabWidget *>()->tabBar(), ajuda.texto()}}) {
        SCOPED_TRACE(a.janela->objectName().toStdString());
        ASSERT_TRUE(ativar(*a.janela));
        const QRect aba = a.barra->tabRect(a.barra->currentIndex());
        a.outro->setFocus();
        ASSERT_TRUE(a.outro->hasFocus());
        EXPECT_FALSE(TemCor(a.barra->grab().toImage(), aba, Destaque(*a.barra)));
        a.barra->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(a.barra->hasFocus());
        EXPECT_TRUE(TemCor(a.barra->grab().toImage(), aba, Destaque(*a.barra)));
    }
}

// The guide's text is a read-only text a reader reads by its caret, a line
// on screen at a time; a table's cells come as words apart, a row's cells
// after tabs and each row on a line of its own, at the document's offsets.
TEST(AcessibilidadeJanelas, TextoDaAjudaLidoPeloCursorComCelulasSeparadas)
{
    VisualizadorAjuda ajuda;
    ASSERT_NO_FATAL_FAILURE(AbrirGuia(ajuda));
    QTextBrowser &texto = *ajuda.texto();
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&texto);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::EditableText);
    EXPECT_EQ(i->text(QAccessible::Name), u"Texto da ajuda"_s);
    EXPECT_TRUE(i->state().readOnly);
    EXPECT_FALSE(i->state().editable);
    EXPECT_TRUE(i->state().multiLine);
    QAccessibleTextInterface *t = i->textInterface();
    ASSERT_NE(t, nullptr);

    // The same offsets as the document's, each character the document's but the marks.
    const QTextDocument &documento = *texto.document();
    const QString lido = t->text(0, t->characterCount());
    ASSERT_EQ(t->characterCount(), documento.characterCount() - 1);
    ASSERT_EQ(lido.size(), t->characterCount());
    int marcas = 0;
    for (qsizetype k = 0; k < lido.size(); ++k) {
        const QChar c = documento.characterAt(int(k));
        const bool marca = c == QChar(0xFDD0) || c == QChar(0xFDD1) ||
                           c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        marcas += marca;
        if (marca)
            EXPECT_TRUE(lido.at(k) == u'\n' || lido.at(k) == u'\t') << k;
        else
            ASSERT_EQ(lido.at(k), c) << k;
    }
    EXPECT_GT(marcas, 100);
    EXPECT_EQ(t->text(10, 30), lido.mid(10, 20));

    // The first table: its first row's cells after tabs, its second row on a line of its own.
    QTextTable *tabela = nullptr;
    for (QTextFrame *quadro : documento.rootFrame()->childFrames())
        if ((tabela = qobject_cast<QTextTable *>(quadro)))
            break;
    ASSERT_NE(tabela, nullptr);
    ASSERT_GE(tabela->columns(), 2);
    ASSERT_GE(tabela->rows(), 2);
    const auto celula = [&](int linha, int coluna) {
        const QTextTableCell c = tabela->cellAt(linha, coluna);
        return t->text(c.firstPosition() - 1, c.lastPosition());
    };
    for (int coluna = 0; coluna < tabela->columns(); ++coluna) {
        SCOPED_TRACE(coluna);
        const QString c = celula(0, coluna);
        EXPECT_EQ(c.front(), coluna == 0 ? u'\n' : u'\t') << c.toStdString();
        EXPECT_FALSE(c.mid(1).trimmed().isEmpty());
        EXPECT_EQ(celula(1, coluna).front(), coluna == 0 ? u'\n' : u'\t');
    }

    // Lines on screen cover the text, one after the other; a long paragraph
    // wraps, so some line ends without a break.
    int inicio = 0, fim = 0, linhas = 0, partidas = 0;
    QString junto;
    t->textAtOffset(0, QAccessible::LineBoundary, &inicio, &fim);
    ASSERT_EQ(inicio, 0);
    while (inicio < t->characterCount()) {
        ASSERT_GT(fim, inicio);
        const QString linha = t->text(inicio, fim);
        junto += linha;
        ++linhas;
        partidas += linha.back() != u'\n';
        int proximo = 0, fimProximo = 0;
        const QString seguinte =
            t->textAfterOffset(inicio, QAccessible::LineBoundary, &proximo, &fimProximo);
        if (fim >= t->characterCount())
            break;
        ASSERT_EQ(proximo, fim);
        int antes = 0, fimAntes = 0;
        t->textBeforeOffset(proximo, QAccessible::LineBoundary, &antes, &fimAntes);
        ASSERT_EQ(antes, inicio);
        inicio = proximo;
        fim = fimProximo;
        ASSERT_EQ(seguinte, t->text(inicio, fim));
    }
    EXPECT_EQ(junto, lido);
    EXPECT_GT(linhas, 300);
    EXPECT_GT(partidas, 10);

    // Down moves the caret a line on; the reader reads the line it is on.
    texto.setFocus();
    t->setCursorPosition(0);
    int primeiraFim = 0;
    t->textAtOffset(0, QAccessible::LineBoundary, &inicio, &primeiraFim);
    QTest::keyClick(&texto, Qt::Key_Down);
    EXPECT_EQ(t->cursorPosition(), texto.textCursor().position());
    t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &inicio, &fim);
    EXPECT_GE(inicio, primeiraFim);
    EXPECT_FALSE(t->text(inicio, fim).trimmed().isEmpty());
}
