// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/topicos_ajuda.h"
#include "forms/uPrincipal.h"
#include "platform/servicos_qt.h"
#include "platform/visualizador_ajuda.h"
#include "support/arquivos_teste.h"
#include "support/doubles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace termiva;
using namespace termiva::teste;

namespace {
// Reads the guide from the source tree, whose path is joined on at compile time, so the checks run
// on the file as it is edited. A failed open is only recorded with EXPECT, because ASSERT needs a
// void function. The caller then gets an empty string.
QString Guia()
{
    QFile arquivo(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return QString::fromUtf8(arquivo.readAll());
}

// Typed key by key, accents included (keyClicks takes ASCII only).
void Digitar(QWidget *caixa, const QString &texto)
{
    // A line edit inserts the text carried by the event, so an unknown key code is enough. One
    // event goes out per UTF-16 unit, which suits the accented letters used here but would split a
    // character that needs a surrogate pair.
    for (QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

TEST(Ajuda, ConteudoEIndiceDoGuia)
{
    const QString html = Guia();
    const QList<TopicoAjuda> topicos = LerConteudoAjuda(html);
    const QList<EntradaIndiceAjuda> indice = LerIndiceAjuda(html);
    // An empty list would let the loops below pass without checking anything, so both lists must
    // have entries first.
    ASSERT_FALSE(topicos.isEmpty());
    EXPECT_EQ(topicos.first().nivel, 1);
    ASSERT_FALSE(indice.isEmpty());
    // Every section F1 opens from a control or window is in the guide.
    for (const QString &ancora : AncorasAjuda())
        EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\"").arg(ancora)))
            << ancora.toStdString();
    // Every contents and index entry leads somewhere.
    for (const auto &t : topicos)
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(t.ancora)))
            << t.ancora.toStdString();
    // The match is on literal markup: the anchor has to be written with name as the first
    // attribute and in double quotes, or a working link would still count as missing.
    for (const auto &e : indice)
        EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\"").arg(e.ancora)))
            << e.termo.toStdString();
    // Every picture it shows is beside it, where the viewer looks for it.
    QTextBrowser leitor;
    leitor.setSearchPaths({QStringLiteral(TERMIVA_FONTES "/resources/help")});
    int imagens = 0;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html)) {
        ++imagens;
        // A picture that is not found gives an empty byte array and one that cannot be decoded
        // gives a null image, so the single isNull check covers both.
        const QVariant imagem =
            leitor.loadResource(QTextDocument::ImageResource, QUrl(m.captured(1)));
        EXPECT_FALSE(QImage::fromData(imagem.toByteArray()).isNull())
            << m.captured(1).toStdString();
    }
    // Guards the pattern itself: if the guide put another attribute before src, nothing would
    // match and the loop would pass unnoticed.
    EXPECT_GT(imagens, 0);
}

TEST(Ajuda, LeituraDeTitulosEEntradas)
{
    const QString html = QStringLiteral(
        "<html><head><meta name=\"indice\" content=\"Largura|dim\"><meta name=\"indice\" "
        "content=\"Área|area\">"
        "<meta name=\"indice\" content=\"sem âncora|\"></head><body>"
        "<h1><a name=\"intro\"></a>Introdução &amp; uso</h1><h2><a name=\"dim\"></a>Dimensões</h2>"
        "<h2>Sem âncora</h2><h3><a name=\"x\"></a>Nível três</h3></body></html>");
    const auto topicos = LerConteudoAjuda(html);
    // Of the four headings two remain: the second h2 has no anchor to lead to, and the h3 is too
    // deep for the contents even though it has one.
    ASSERT_EQ(topicos.size(), 2);
    EXPECT_EQ(topicos[0].titulo, QStringLiteral("Introdução & uso"));
    EXPECT_EQ(topicos[1].nivel, 2);
    EXPECT_EQ(topicos[1].ancora, QStringLiteral("dim"));
    const auto indice = LerIndiceAjuda(html);
    // The third entry has nothing after the bar, so it is dropped.
    ASSERT_EQ(indice.size(), 2);
    // Entries come back sorted, not in file order, and the sort must heed accents: by plain
    // character code "Área" (U+00C1) would land after "Largura" (U+004C).
    EXPECT_EQ(indice[0].termo, QStringLiteral("Área"));
    EXPECT_EQ(indice[1].ancora, QStringLiteral("dim"));
}

TEST(Ajuda, ProcuraSoONomeSemPastaENuncaNaPastaDeTrabalho)
{
    QTemporaryDir programa, dados, trabalho;
    ASSERT_TRUE(Escrever(dados.filePath(QStringLiteral("NORDA.HLP")), "<h1>dados</h1>"));
    ASSERT_TRUE(Escrever(trabalho.filePath(QStringLiteral("NORDA.HLP")), "<h1>trabalho</h1>"));
    // The order of the folders is their priority. The file is at first only in the second one,
    // which must be used; once the first has a copy too, that copy wins.
    const QStringList pastas{programa.path(), dados.path()};
    EXPECT_EQ(LocalizarArquivoAjuda(QStringLiteral("NORDA.HLP"), pastas),
              QDir::cleanPath(dados.filePath(QStringLiteral("NORDA.HLP"))));
    ASSERT_TRUE(Escrever(programa.filePath(QStringLiteral("NORDA.HLP")), "<h1>programa</h1>"));
    EXPECT_EQ(LocalizarArquivoAjuda(QStringLiteral("NORDA.HLP"), pastas),
              QDir::cleanPath(programa.filePath(QStringLiteral("NORDA.HLP"))));
    // This file exists, so the empty result shows that a name carrying a folder is refused even
    // when it would lead to a real file.
    EXPECT_TRUE(
        LocalizarArquivoAjuda(dados.filePath(QStringLiteral("NORDA.HLP")), pastas).isEmpty());
    EXPECT_TRUE(LocalizarArquivoAjuda(QStringLiteral("../NORDA.HLP"), pastas).isEmpty());

    // The working folder belongs to the whole process, so it is put back at the end for later
    // tests and before the temporary folder is deleted.
    const QString anterior = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(trabalho.path()));
    // From here "." is the folder that holds a copy of the guide, so an empty result means that a
    // relative search folder is not followed.
    EXPECT_TRUE(
        LocalizarArquivoAjuda(QStringLiteral("NORDA.HLP"), {QStringLiteral(".")}).isEmpty());
    // With no list given the default folders are searched, and the working folder must not be
    // among them.
    EXPECT_TRUE(LocalizarArquivoAjuda(QStringLiteral("NORDA.HLP")).isEmpty())
        << "found " << LocalizarArquivoAjuda(QStringLiteral("NORDA.HLP")).toStdString();
    QDir::setCurrent(anterior);
}

TEST(Ajuda, ArquivoAusenteTemMensagemClara)
{
    // The two ways to ask for help, wrapped alike so that both must report a missing file in the
    // same words.
    const std::function<void(AjudaQt &, const QString &)> pedidos[] = {
        [](AjudaQt &a, const QString &arquivo) { a.abrirConteudo(nullptr, arquivo); },
        [](AjudaQt &a, const QString &arquivo) {
            a.abrirTopico(nullptr, arquivo, QStringLiteral("largura"));
        },
    };
    for (const auto &pedir : pedidos) {
        // A new recorder for each request keeps the count at one; a shared one would hold two
        // messages on the second pass.
        MensagensRoteirizadas mensagens;
        AjudaQt ajuda(mensagens);
        pedir(ajuda, QStringLiteral("NAOEXISTE.HLP"));
        ASSERT_EQ(mensagens.informadas.size(), 1);
        EXPECT_TRUE(mensagens.informadas[0].startsWith(
            QStringLiteral("O arquivo de ajuda \"NAOEXISTE.HLP\" não foi encontrado.")));
    }
}

TEST(Ajuda, TopicoAbreOGuiaComASecaoNoAlto)
{
    MensagensRoteirizadas mensagens;
    AjudaQt ajuda(mensagens, QStringList{QStringLiteral(TERMIVA_FONTES "/resources/help")});
    // Items from the middle of the guide, so that each can reach the top, one
    // after the other, so that the second must scroll back.
    for (const char *ancora : {"transmitancia", "comprimento"}) {
        SCOPED_TRACE(ancora);
        ajuda.abrirTopico(nullptr, QStringLiteral("NORDA.HLP"), QLatin1String(ancora));
        // The window is looked up among the application's top-level widgets; if several viewers
        // were open, the last one listed would be taken.
        VisualizadorAjuda *guia = nullptr;
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<VisualizadorAjuda *>(janela))
                guia = v;
        ASSERT_NE(guia, nullptr);
        EXPECT_TRUE(guia->isVisible());
        // The point is in viewport coordinates, just inside the top left corner, so this is the
        // paragraph the user sees first.
        const QTextBlock noAlto = guia->texto()->cursorForPosition(QPoint(4, 4)).block();
        QStringList ancoras;
        // A named anchor does not show in the text; Qt keeps it in the character format of a
        // fragment, so each fragment of the block is examined.
        for (auto it = noAlto.begin(); !it.atEnd(); ++it)
            ancoras << it.fragment().charFormat().anchorNames();
        EXPECT_TRUE(ancoras.contains(QLatin1String(ancora)))
            << noAlto.text().left(60).toStdString();

        // The keyboard is in the text, its caret at the section, and the
        // arrows move the caret (a screen reader reads where it goes).
        QTextBrowser *texto = guia->texto();
        // Asks the window for its own focus widget, which does not depend on the window being the
        // active one on the desktop.
        EXPECT_EQ(guia->focusWidget(), texto);
        EXPECT_TRUE(texto->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QStringList ancorasDoCursor;
        const QTextBlock bloco = texto->textCursor().block();
        ancorasDoCursor << bloco.charFormat().anchorNames();
        for (auto it = bloco.begin(); !it.atEnd(); ++it)
            ancorasDoCursor << it.fragment().charFormat().anchorNames();
        EXPECT_TRUE(ancorasDoCursor.contains(QLatin1String(ancora)))
            << bloco.text().left(60).toStdString();
        // Strictly greater, so a Down key that only scrolled the page and left the caret in place
        // would fail.
        const int antes = texto->textCursor().position();
        QTest::keyClick(texto, Qt::Key_Down);
        EXPECT_GT(texto->textCursor().position(), antes);
    }
    EXPECT_TRUE(mensagens.informadas.isEmpty());
}

TEST(Ajuda, VisualizadorMostraConteudoIndiceETexto)
{
    VisualizadorAjuda visualizador;
    QString erro;
    ASSERT_TRUE(
        visualizador.carregar(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"), &erro));
    visualizador.mostrarConteudo();
    EXPECT_TRUE(visualizador.isVisible());
    // Every chapter and every index entry of the guide, nothing more.
    const QList<TopicoAjuda> topicos = LerConteudoAjuda(Guia());
    // Only level 1 headings are counted, since level 2 ones must not appear at the top of the
    // tree.
    EXPECT_EQ(visualizador.conteudo()->topLevelItemCount(),
              std::count_if(topicos.begin(), topicos.end(),
                            [](const TopicoAjuda &t) { return t.nivel == 1; }));
    EXPECT_EQ(visualizador.indice()->count(), LerIndiceAjuda(Guia()).size());
    // The superscript two also shows that the file was decoded as UTF-8.
    EXPECT_TRUE(visualizador.texto()->toPlainText().contains(QStringLiteral("kWh/m²")));
    EXPECT_FALSE(visualizador.carregar(QStringLiteral("/nao/existe/NORDA.HLP"), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// Words users type into the index, as they type them: each must find an entry
// leading to the section that answers it.
TEST(Ajuda, IndiceEncontraAsPalavrasDosUsuarios)
{
    VisualizadorAjuda visualizador;
    QString erro;
    ASSERT_TRUE(
        visualizador.carregar(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"), &erro));
    // The window must be shown and the index tab selected before the search box counts as visible,
    // since a widget on another tab page stays hidden.
    visualizador.show();
    auto *busca = visualizador.findChild<QLineEdit *>(QStringLiteral("edtBuscaIndice"));
    auto *nada = visualizador.findChild<QLabel *>(QStringLiteral("lblNadaEncontrado"));
    auto *abas = visualizador.findChild<QTabWidget *>();
    ASSERT_TRUE(busca && nada && abas);
    abas->setCurrentIndex(1);
    ASSERT_TRUE(busca->isVisible());

    // The rows vary accents, hyphens, capitals and word order: "SOLAR fator" must reach
    // "fator-solar". A word listed twice, such as "laje", must offer both sections.
    const struct {
        const char *digitado;
        const char *ancora;
    } casos[] = {
        {"vidro", "tipo-vidro"},
        {"brises", "fator-projecao"},
        {"absortância", "absortividade"},
        {"transmitância térmica", "transmitancia"},
        {"pé-direito", "pe-direito"},
        {"pe direito", "pe-direito"},
        {"pavimentos", "numero-pavimentos"},
        {"ocupação", "horas-ocupacao"},
        {"iluminação", "potencia-iluminacao"},
        {"equipamentos", "potencia-equipamentos"},
        {"energia", "o-que-e-o-numero"},
        {"fibrocimento", "catalogo-coberturas"},
        {"mensagem", "mensagens"},
        {"vírgula", "separador-decimal"},
        {"somente leitura", "faq-abrir-erro"},
        {"sombreamento", "fator-projecao"},
        {"telhado", "tipo-cobertura"},
        {"laje", "tipo-cobertura"},
        {"laje", "transmitancia"},
        {"PAF", "area-vidro"},
        {"dpi", "potencia-iluminacao"},
        {"DPE", "potencia-equipamentos"},
        {"SOLAR fator", "fator-solar"},
        {"F1", "teclas-janela-principal"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // Typing adds to what is there, so without this the second search would read
        // "vidrobrises".
        busca->clear();
        Digitar(busca, QString::fromUtf8(c.digitado));
        QStringList ancoras;
        // The search hides entries and does not remove them, so count() stays at the full number
        // and each item's hidden state tells the result. The anchor is kept in the item's user
        // data.
        for (int i = 0; i < visualizador.indice()->count(); ++i)
            if (!visualizador.indice()->item(i)->isHidden())
                ancoras << visualizador.indice()->item(i)->data(Qt::UserRole).toString();
        // Other entries may remain in view; the expected section only has to be among them.
        EXPECT_TRUE(ancoras.contains(QLatin1String(c.ancora))) << ancoras.join(u' ').toStdString();
        EXPECT_FALSE(nada->isVisibleTo(&visualizador));
    }

    // Nothing found says so; clearing the search brings every entry back.
    busca->clear();
    // A string no entry contains, so the whole list must be hidden and the notice shown.
    Digitar(busca, QStringLiteral("xyzw"));
    EXPECT_TRUE(nada->isVisibleTo(&visualizador));
    for (int i = 0; i < visualizador.indice()->count(); ++i)
        EXPECT_TRUE(visualizador.indice()->item(i)->isHidden());
    busca->clear();
    EXPECT_FALSE(nada->isVisibleTo(&visualizador));
    for (int i = 0; i < visualizador.indice()->count(); ++i)
        EXPECT_FALSE(visualizador.indice()->item(i)->isHidden());

    // Enter takes the entry that starts with the word before one that only contains it.
    Digitar(busca, QStringLiteral("salvar"));
    // The box was left empty by the last clear, so it holds just "salvar". Return must make an
    // entry current, and the capital in "Salvar" shows that case is ignored.
    QTest::keyClick(busca, Qt::Key_Return);
    ASSERT_TRUE(visualizador.indice()->currentItem());
    EXPECT_TRUE(visualizador.indice()->currentItem()->text().startsWith(QStringLiteral("Salvar")))
        << visualizador.indice()->currentItem()->text().toStdString();
}
