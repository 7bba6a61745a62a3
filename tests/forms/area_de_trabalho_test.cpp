// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop hands the program: a project named on the command line,
// a file dropped on the window, the recent projects.

#include "app/programa.h"
#include "data/projetos_recentes.h"
#include "platform/aplicacao.h"
#include "support/janela_principal.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

namespace {
// Drives the ways a project can reach the main window: the argument parser is called on its own,
// then the window gets names through abrirArquivo, synthetic drag events and picks from the
// recent-projects menu. Dialog answers are queued in the platform double before the action that
// asks for them is triggered, and the messages shown pile up in mensagens.informadas for
// comparison in order. Project files come from a second window that calculates and saves the
// example. Both windows feed one recent-projects list, so it is cleared around each fixture test.
const QString kCorrompido = QStringLiteral("Arquivo corrompido ou inválido");

struct AreaDeTrabalho : ::testing::Test {
    QTemporaryDir pasta;
    // Built before SetUp() runs, so the window already exists when the list is cleared.
    JanelaPrincipal t;

    // The list outlives the ProjetosRecentes object used to reach it: a temporary here clears what
    // the windows have recorded. Clearing again in TearDown() leaves no entries pointing into the
    // deleted temporary folder.
    void SetUp() override { ProjetosRecentes().limpar(); }
    void TearDown() override { ProjetosRecentes().limpar(); }

    QString caminho(const QString &nome) const { return pasta.filePath(nome); }
    // The worked example, calculated and saved through the window under `nome`.
    QString salvarExemplo(const QString &nome)
    {
        // A separate window keeps t without a document and without messages. It is gone on return,
        // while the file and its recent-projects entry remain.
        JanelaPrincipal outra;
        outra.preencherExemplo();
        outra.calcular();
        // Must be queued first, since trigger() runs the save before it returns.
        outra.plataforma.arquivos.escolhasSalvar.push_back(caminho(nome));
        outra.acao("Salvar1")->trigger();
        EXPECT_TRUE(outra.plataforma.mensagens.informadas.isEmpty());
        return caminho(nome);
    }
    void conferirAberto(const QString &nome)
    {
        // The projects opened here all hold the same example, so only the title tells which file
        // is loaded; the length and the last result show that its data came in and was calculated.
        EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0 - ") + nome);
        EXPECT_TRUE(t.janela().Calculado());
        EXPECT_TRUE(t.janela().DocumentoAberto());
        EXPECT_TRUE(t.acao("Salvar1")->isEnabled());
        EXPECT_TRUE(t.acao("ExportarPdf1")->isEnabled());
        EXPECT_TRUE(t.acao("Fechar1")->isEnabled());
        EXPECT_EQ(t.texto("edtComprimento"), u"20,00");
        EXPECT_EQ(t.resultados().constLast(), u"88,52");
    }
    // The recent-projects submenu as the user sees it when it opens.
    QList<QAction *> recentes()
    {
        auto *menu = t.janela().findChild<QMenu *>(QStringLiteral("mnuRecentes"));
        EXPECT_NE(menu, nullptr);
        // No menu is popped up in the test, so the signal is emitted by hand before the actions
        // are read.
        Q_EMIT menu->aboutToShow();
        return menu->actions();
    }
    QStringList textosRecentes()
    {
        QStringList r;
        for (QAction *a : recentes())
            r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
};
} // namespace

TEST(LinhaDeComando, OpcoesEProjeto)
{
    using S = LinhaDeComando::Saida;
    // Each row gives the arguments after the program name. A file URL becomes a decoded path
    // ("a%20b" gives "a b"), and after "--" a name with a leading dash is a project. Unknown
    // options are reported whole and together, and an error leaves projeto empty even when
    // obra.tmv was given too.
    const struct {
        QStringList argumentos;
        S saida;
        QString projeto, trecho;
    } casos[] = {
        {{}, S::Janela, {}, {}},
        {{u"obra.tmv"_s}, S::Janela, u"obra.tmv"_s, {}},
        {{u"file:///tmp/a%20b.tmv"_s}, S::Janela, u"/tmp/a b.tmv"_s, {}},
        {{u"--"_s, u"-estranho.tmv"_s}, S::Janela, u"-estranho.tmv"_s, {}},
        {{u"--help"_s}, S::Texto, {}, u"Uso: "_s},
        {{u"-h"_s}, S::Texto, {}, u"Projeto (.tmv) a abrir ao iniciar."_s},
        {{u"--version"_s}, S::Texto, {}, u"Termiva-NEV 1.0.1.1\n"_s},
        {{u"-v"_s}, S::Texto, {}, u"Termiva-NEV 1.0.1.1\n"_s},
        {{u"--xyz"_s}, S::Erro, {}, u"Opção desconhecida: --xyz\n"_s},
        {{u"-xyz"_s, u"obra.tmv"_s}, S::Erro, {}, u"Opção desconhecida: -xyz\n"_s},
        {{u"--foo=1"_s, u"-q"_s}, S::Erro, {}, u"Opção desconhecida: --foo=1, -q\n"_s},
        {{u"--help=1"_s}, S::Erro, {}, u"não recebem valor"_s},
        {{u"a.tmv"_s, u"b.tmv"_s}, S::Erro, {}, u"Informe um projeto só."_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.argumentos.join(u' ').toStdString());
        // The program name goes first, as in argv; the empty first row shows that it is not
        // mistaken for a project.
        const LinhaDeComando l =
            LerLinhaDeComando(QStringList{QStringLiteral("termiva-nev")} + c.argumentos);
        EXPECT_EQ(l.saida, c.saida);
        EXPECT_EQ(l.projeto, c.projeto);
        // Only a fragment is compared; a row without one passes here, since any string contains
        // the empty string.
        EXPECT_TRUE(l.texto.contains(c.trecho)) << l.texto.toStdString();
    }
}

TEST_F(AreaDeTrabalho, AbrirPeloNomeComoAbrir)
{
    const QString obra = salvarExemplo(QStringLiteral("obra.tmv"));

    // A name relative to the folder the program started in.
    const QString antes = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back right after the call,
    // before any check can end the test.
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    t.janela().abrirArquivo(QStringLiteral("obra.tmv"));
    QDir::setCurrent(antes);
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    conferirAberto(QStringLiteral("obra.tmv"));
    // Abrir's dialog and a later Salvar go on from the same file.
    t.plataforma.arquivos.escolhasAbrir.push_back(std::nullopt);
    // The queued nullopt cancels the dialog, but the request is still recorded. Its initial name
    // is the full path although the project was opened by a relative one.
    t.acao("Abrir1")->trigger();
    EXPECT_EQ(t.plataforma.arquivos.pedidos.back().nomeInicial, obra);

    // A bad file is refused as Abrir refuses it; a missing one is named as missing.
    QFile ruim(caminho(QStringLiteral("ruim.tmv")));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("nao e um projeto");
    ruim.close();
    t.janela().abrirArquivo(ruim.fileName());
    t.janela().abrirArquivo(caminho(QStringLiteral("sumiu.tmv")));
    EXPECT_EQ(
        t.plataforma.mensagens.informadas,
        (QStringList{kCorrompido, QStringLiteral("O projeto \"%1\" não foi encontrado.")
                                      .arg(QDir::toNativeSeparators(caminho(u"sumiu.tmv"_s)))}));
    // Both refusals leave the project that was already open untouched.
    conferirAberto(QStringLiteral("obra.tmv"));
}

// A name that is there but is not a file says what it is rather than "not found".
TEST_F(AreaDeTrabalho, AbrirPeloNomeAlgoQueNaoEArquivo)
{
    // The folder carries the project extension, so its name alone gives no ground for refusing it.
    const QString sub = caminho(u"pasta.tmv"_s);
    ASSERT_TRUE(QDir(pasta.path()).mkdir(u"pasta.tmv"_s));
    QStringList esperadas{
        QStringLiteral("\"%1\" é uma pasta, não um projeto.").arg(QDir::toNativeSeparators(sub))};
    QStringList nomes{sub};
#ifdef Q_OS_UNIX
    const QString fila = caminho(u"fila.tmv"_s);
    // Opening a FIFO for reading normally waits for a writer, so the window has to recognise it
    // without a blocking open or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString atalho = caminho(u"zeros.tmv"_s);
    // The link leads to a device that never reaches an end of file; reading it whole would not
    // finish.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, atalho));
    for (const QString &nome : {fila, atalho}) {
        nomes << nome;
        esperadas << QStringLiteral(
                         "\"%1\" não é um arquivo comum e não pode ser aberto como projeto.")
                         .arg(QDir::toNativeSeparators(nome));
    }
#endif
    for (const QString &nome : nomes)
        t.janela().abrirArquivo(nome);
    EXPECT_EQ(t.plataforma.mensagens.informadas, esperadas);
    EXPECT_EQ(t.janela().windowTitle(), u"Termiva-NEV 1.0");
}

TEST_F(AreaDeTrabalho, ArrastarUmProjetoParaAJanelaOuUmaCaixa)
{
    const QString obra = salvarExemplo(QStringLiteral("obra.tmv"));
    // Returns true only when the target accepts both the enter and the drop and settles on a copy.
    const auto arrastar = [](QWidget *alvo, const QList<QUrl> &urls, const QString &texto) {
        // As a platform drag delivers them: the bytes of a text/uri-list,
        // decoded anew on every call to urls().
        QByteArray lista;
        for (const QUrl &url : urls)
            lista += url.toEncoded() + "\r\n";
        QMimeData dados;
        dados.setData(QStringLiteral("text/uri-list"), lista);
        dados.setText(texto);
        QDragEnterEvent entrada(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &dados,
                                Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &entrada);
        // A widget that refuses the enter gets no drop, as in a real drag.
        if (!entrada.isAccepted())
            return false;
        // Copy and move are both offered; the result must be a copy, because a move could let the
        // source remove the project file.
        QDropEvent soltar(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &soltar);
        // Runs whatever the drop left in the event queue, so callers can check the window at once.
        QCoreApplication::processEvents();
        return soltar.isAccepted() && soltar.dropAction() == Qt::CopyAction;
    };

    // Anything but one local project file is not taken by the window.
    const QUrl url = QUrl::fromLocalFile(obra);
    EXPECT_FALSE(arrastar(&t.janela(), {QUrl::fromLocalFile(caminho(u"notas.txt"_s))}, {}));
    EXPECT_FALSE(arrastar(&t.janela(), {url, url}, {}));
    EXPECT_FALSE(arrastar(&t.janela(), {QUrl(u"https://example.org/obra.tmv"_s)}, {}));
    EXPECT_EQ(t.janela().windowTitle(), u"Termiva-NEV 1.0");

    // On a box, the project opens instead of its name being pasted.
    QLineEdit *caixa = t.caixa("edtComprimento");
    // The path also travels as plain text, which a line edit would normally insert; conferirAberto
    // then finds 20,00 in this same box.
    EXPECT_TRUE(arrastar(caixa, {url}, obra));
    conferirAberto(QStringLiteral("obra.tmv"));
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());

    t.acao("Fechar1")->trigger();
    // This file does not exist, yet the drop is taken: acceptance goes by the name, in either
    // letter case, and the missing file is reported on opening.
    EXPECT_TRUE(arrastar(&t.janela(), {QUrl::fromLocalFile(caminho(u"OUTRA.TMV"_s))}, {}));
    EXPECT_EQ(t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_TRUE(arrastar(&t.janela(), {url}, {}));
    conferirAberto(QStringLiteral("obra.tmv"));
}

TEST_F(AreaDeTrabalho, ProjetosRecentes)
{
    EXPECT_EQ(textosRecentes(), QStringList{u"Nenhum projeto recente"_s});
    EXPECT_FALSE(recentes().constFirst()->isEnabled());

    // Opened and saved projects, the most recent first, each once.
    const QString a = salvarExemplo(QStringLiteral("a.tmv"));
    const QString b = salvarExemplo(QStringLiteral("b & c.tmv"));
    t.plataforma.arquivos.escolhasAbrir.push_back(a);
    t.acao("Abrir1")->trigger();
    t.plataforma.arquivos.escolhasSalvar.push_back(caminho(u"copia"_s));
    t.acao("SalvarComo1")->trigger();
    t.janela().abrirArquivo(b);
    t.janela().abrirArquivo(a);
    // Saving a and b gives b, a; opening a gives a, b; the copy goes in front; opening b and then
    // a ends in a, b, copia. The ampersand in the file name is doubled so that the menu shows it
    // instead of making a shortcut.
    EXPECT_EQ(textosRecentes(), (QStringList{u"&1 a.tmv"_s, u"&2 b && c.tmv"_s, u"&3 copia.tmv"_s,
                                             u"-"_s, u"&Limpar lista"_s}));
    EXPECT_EQ(recentes()[1]->toolTip(), QDir::toNativeSeparators(b));
    EXPECT_EQ(ProjetosRecentes().lista(), (QStringList{a, b, caminho(u"copia.tmv"_s)}));

    // Picking one opens it as Abrir would.
    recentes()[1]->trigger();
    conferirAberto(QStringLiteral("b & c.tmv"));
    EXPECT_EQ(ProjetosRecentes().lista().constFirst(), b);

    // One that is gone says so and leaves the list; one that cannot be read stays.
    ASSERT_TRUE(QFile::remove(a));
    QFile ruim(caminho(u"copia.tmv"_s));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ruim.close();
    // The list is now b, a, copia, so index 1 is the deleted file. Its removal moves copia to
    // index 1, and the same line again picks the emptied file, which is refused but kept.
    recentes()[1]->trigger();
    recentes()[1]->trigger();
    EXPECT_EQ(
        t.plataforma.mensagens.informadas,
        (QStringList{
            QStringLiteral("O projeto \"%1\" não foi encontrado.").arg(QDir::toNativeSeparators(a)),
            kCorrompido}));
    EXPECT_EQ(ProjetosRecentes().lista(), (QStringList{b, caminho(u"copia.tmv"_s)}));
    conferirAberto(QStringLiteral("b & c.tmv"));

    // The last action is the one that clears the list, which brings back the placeholder entry.
    recentes().constLast()->trigger();
    EXPECT_EQ(textosRecentes(), QStringList{u"Nenhum projeto recente"_s});
}
