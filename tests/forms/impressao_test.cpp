// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/linhas_relatorio.h"
#include "forms/impressao_relatorio.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "platform/impressao_qt.h"
#include "platform/impressao_texto.h"
#include "support/dialogos_teste.h"
#include "support/falha_gravacao.h"
#include "support/janela_principal.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace termiva;
using namespace termiva::teste;

namespace {

// Both messages are compared with the recorded ones as whole strings, accents included, so a
// change of wording in the program must be made here too.
const QString kErroImpressao =
    QStringLiteral("Erro de Impressão! Verifique se a impressora está pronta");
const QString kCopiasInvalidas = QStringLiteral("Valor inválido para o número de cópias");

// Builds the report directly from fixed inputs, without a window. The print command test compares
// it for equality with what the main window calculates from its own sample, so the two sets of
// inputs must stay the same.
TDadosRelatorio RelatorioDoExemplo()
{
    // The values are matched to the fields of the structure by position, so a field added or moved
    // there changes the meaning of this list without a compile error as long as the types convert.
    const EntradasModelo e{20, 10, 3, 2, 10, 12, 15, 87, 0.4, 0.4, 2, 0.5};
    TDadosRelatorio rel;
    PreencherRelatorioCalculo(rel, e, CalcularConsumo(kCoeficientesModelo, e, 1.0),
                              {QStringLiteral("Definido pelo usuário"),
                               QStringLiteral("Definido pelo usuário"),
                               QStringLiteral("Definido pelo usuário"), QStringLiteral("10 horas")},
                              QLatin1Char(','));
    return rel;
}

// The default arguments are the same identification that the tests give to definirIdentificacao,
// so calling this with no arguments yields the lines expected from the window. Date and program
// name are fixed, which means the test window has to print these very texts for the comparisons to
// hold.
QStringList LinhasDoExemplo(const QString &nome = QStringLiteral("Sede"),
                            const QString &endereco = QStringLiteral("Rua A, 1"),
                            const QString &analista = QStringLiteral("Ana"))
{
    return LinhasRelatorio(RelatorioDoExemplo(), nome, endereco, analista,
                           QStringLiteral("15/12/2026"), QStringLiteral("Termiva-NEV 1.0"));
}

// Adds the five blanks that ImprimirLinhas puts before a report line. It suits lines that fit the
// page width; the continuation of a wrapped line has no such margin.
QStringList ComMargem(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas)
        r << QStringLiteral("     ") + l;
    return r;
}

// Keeps the texts in the order they were written and drops positions and page numbers, so the
// tests that care about layout check x, y and pagina separately.
QStringList Textos(const SuperficieGravada &s)
{
    QStringList r;
    for (const auto &l : s.linhas)
        r << l.texto;
    return r;
}

// Types into the edit box of the list as a user would. The Delete key matters when texto is empty:
// keyClicks then sends nothing, and the selected old count would otherwise remain.
void DigitarCopias(TfrmDadosCabecaParaRelatorio &d, const QString &texto)
{
    QLineEdit *edicao = Controle<QComboBox>(d, "cmbNumCopias")->lineEdit();
    edicao->selectAll();
    QTest::keyClick(edicao, Qt::Key_Delete);
    QTest::keyClicks(edicao, texto);
}

// A spooler that breaks down instead of giving a printer.
class ImpressoraQueLanca final : public Impressoras {
public:
    std::unique_ptr<SuperficieImpressao> padrao() override
    {
        // Thrown before any surface exists, so there is no document to abandon and the print
        // command itself has to turn the exception into its error message.
        throw std::runtime_error("spooler gone");
    }
};

// A printer service over a PDF file, to print through a real QPrinter.
class ImpressoraPdf final : public Impressoras {
public:
    // Inside the initialiser the parameter hides the member of the same name, so the move takes
    // from the parameter and fills the member.
    explicit ImpressoraPdf(QString arquivo) : arquivo(std::move(arquivo)) {}
    // Makes a new QPrinter at each call and hands its ownership to the surface. A second call
    // would target the same file name again.
    std::unique_ptr<SuperficieImpressao> padrao() override
    {
        auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(arquivo);
        return CriarSuperficieImpressora(std::move(impressora));
    }
    QString arquivo;
};

// The text of each page of a PDF, as pdftotext lays it out; nothing when the
// tool is missing.
std::optional<QStringList> PaginasDoPdf(const QString &arquivo, const QStringList &opcoes = {})
{
    // A missing tool gives nullopt, on which the caller skips the test. An empty list means
    // something else: the tool was there but failed, and that failure has already been recorded.
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return std::nullopt;
    QProcess p;
    // The caller's options come first, then the input file, and the final dash sends the text to
    // standard output instead of a file beside the PDF.
    p.start(programa, QStringList(opcoes) << QStringLiteral("-enc") << QStringLiteral("UTF-8")
                                          << arquivo << QStringLiteral("-"));
    // waitForFinished also returns false when the process could not start or runs beyond 30
    // seconds, so the exit code is read only after a finished run.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << p.readAllStandardError().toStdString();
        return QStringList();
    }
    // pdftotext closes every page with a form feed, so two pages split into three pieces, the last
    // of them empty.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Removes just that one trailing piece. A blank page in the middle, or one before the final
    // form feed, still counts, so the page counts of the tests stay true.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The lines of a page that carry text, without the blanks around them.
QStringList LinhasComTexto(const QString &pagina)
{
    QStringList r;
    // With -layout the tool shows margins as blanks and vertical gaps as empty lines. Both are
    // dropped here, so the result compares with the report lines before ComMargem is applied.
    for (const QString &l : pagina.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    return r;
}

} // namespace

// ---- The line layout on a recording surface ----

TEST(LayoutImpressao, UmaCopiaLinhaALinha)
{
    SuperficieGravada s; // text height 20, so a line advances 22 units
    const QStringList linhas = LinhasDoExemplo();
    ASSERT_TRUE(ImprimirLinhas(s, QStringLiteral("Relatório de análise"), linhas, 1));

    EXPECT_EQ(s.documento, QStringLiteral("Relatório de análise"));
    EXPECT_EQ(s.pontos, 11);
    EXPECT_TRUE(s.terminada);
    EXPECT_FALSE(s.abortada);
    EXPECT_EQ(s.paginas, 1);
    // This check stops the test on a mismatch, because the loop below indexes the recorded lines
    // up to kLinhasPorRelatorio.
    ASSERT_EQ(s.linhas.size(), std::size_t(kLinhasPorRelatorio));
    EXPECT_EQ(Textos(s), ComMargem(linhas));
    for (int i = 0; i < kLinhasPorRelatorio; ++i) {
        EXPECT_EQ(s.linhas[std::size_t(i)].x, 0) << i;
        // The first line sits at the very top and the last, number 46, at 22 x 46 = 1012. One page
        // was counted, so the default recording page is high enough to hold them all.
        EXPECT_EQ(s.linhas[std::size_t(i)].y, 22 * i) << i;
    }
}

TEST(LayoutImpressao, NumeroDeCopias)
{
    const QStringList linhas = LinhasDoExemplo();
    // Zero and negative counts write no line but still have one page, the one that beginning the
    // document opens. The smallest int is spelled as a subtraction because 2147483648 does not fit
    // an int and so could not simply be negated. For the others the lines are 47 a copy: 12 x 47 =
    // 564.
    const struct {
        int copias, paginas, linhasGravadas;
    } casos[] = {{0, 1, 0},  {-1, 1, 0},  {-2147483647 - 1, 1, 0},
                 {1, 1, 47}, {3, 3, 141}, {12, 12, 564}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.copias);
        SuperficieGravada s;
        ASSERT_TRUE(ImprimirLinhas(s, QStringLiteral("doc"), linhas, c.copias));
        // Even an empty document is begun and ended.
        EXPECT_TRUE(s.iniciada);
        EXPECT_TRUE(s.terminada);
        EXPECT_EQ(s.paginas, c.paginas);
        ASSERT_EQ(s.linhas.size(), std::size_t(c.linhasGravadas));
        for (std::size_t i = 0; i < s.linhas.size(); ++i) {
            // Every copy is the same page from its top.
            EXPECT_EQ(s.linhas[i].pagina, int(i) / 47 + 1);
            EXPECT_EQ(s.linhas[i].y, 22 * (int(i) % 47));
            EXPECT_EQ(s.linhas[i].texto, QStringLiteral("     ") + linhas[qsizetype(i % 47)]);
        }
    }
}

TEST(LayoutImpressao, QuebraDePaginaPertoDoPe)
{
    // Advance 22 on a page 220 high: a new page once y passes 220 - 44 = 176,
    // so nine lines a page (the ninth at 176).
    SuperficieGravada s;
    s.alturaDaPagina = 220;
    ASSERT_TRUE(ImprimirLinhas(s, QStringLiteral("doc"), LinhasDoExemplo(), 2));
    // Two copies of 47 lines. The checks below index up to 47, so a shorter result must stop the
    // test here.
    ASSERT_EQ(s.linhas.size(), 94u);
    const auto &l = s.linhas;
    EXPECT_EQ(l[8].pagina, 1);
    EXPECT_EQ(l[8].y, 176);
    EXPECT_EQ(l[9].pagina, 2);
    EXPECT_EQ(l[9].y, 0);
    // 47 = 5 x 9 + 2: the first copy ends with two lines on page 6, and the
    // second copy starts at the top of page 7.
    EXPECT_EQ(l[46].pagina, 6);
    EXPECT_EQ(l[46].y, 22);
    EXPECT_EQ(l[47].pagina, 7);
    EXPECT_EQ(l[47].y, 0);
    // Six pages for each copy. Had the second copy carried on below the two lines of page 6, 94
    // lines at nine a page would need only 11.
    EXPECT_EQ(s.paginas, 12);

    // A page one unit shorter takes the ninth line no more.
    for (const auto &[altura, linhasNaPrimeira] : {std::pair{220, 9}, std::pair{219, 8}}) {
        SuperficieGravada t;
        // At 219 the limit is 219 - 44 = 175. The eighth line is at 22 x 7 = 154 and still fits,
        // while the ninth, at 176, is past the limit by one unit and goes to the next page.
        t.alturaDaPagina = altura;
        ASSERT_TRUE(ImprimirLinhas(t, QStringLiteral("doc"), LinhasDoExemplo(), 1));
        int naPrimeira = 0;
        for (const auto &linha : t.linhas)
            naPrimeira += linha.pagina == 1;
        EXPECT_EQ(naPrimeira, linhasNaPrimeira) << altura;
    }
}

TEST(LayoutImpressao, LinhaLargaContinuaSemMargem)
{
    SuperficieGravada s; // 10 units a character
    // The five blanks of the margin count towards the width, so the first piece holds 5 + 15
    // characters. The next holds 20 and the last the remaining 11, which adds up to 15 + 20 + 11 =
    // 46. A piece exactly 200 units wide is accepted as fitting.
    s.largura = 200;     // 20 characters
    const QString nome =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij"); // 46 characters
    ASSERT_TRUE(ImprimirLinhas(s, QStringLiteral("doc"),
                               {QStringLiteral("curta"), nome, QStringLiteral("fim")}, 1));
    // The remainder is cut again where it is still too wide.
    EXPECT_EQ(Textos(s),
              (QStringList{QStringLiteral("     curta"), QStringLiteral("     ABCDEFGHIJKLMNO"),
                           QStringLiteral("PQRSTUVWXYZ012345678"), QStringLiteral("9abcdefghij"),
                           QStringLiteral("     fim")}));
    for (std::size_t i = 0; i < s.linhas.size(); ++i) {
        EXPECT_EQ(s.linhas[i].x, 0);
        // Each piece of a wrapped line takes a full line advance, so the line after it moves down
        // and nothing is written over.
        EXPECT_EQ(s.linhas[i].y, 22 * int(i));
    }

    // A page narrower than one character still advances, one character a line.
    SuperficieGravada estreita;
    // Here even one character, 10 units, is wider than the page. If the cut took as many
    // characters as fit, it would take none and the loop would not end, so one character has to be
    // taken regardless.
    estreita.largura = 5;
    ASSERT_TRUE(ImprimirLinhas(estreita, QStringLiteral("doc"), {QStringLiteral("ab")}, 1));
    EXPECT_EQ(Textos(estreita).size(), 7); // five blanks, "a", "b"
}

TEST(LayoutImpressao, PassoQueFalhaAbandonaODocumento)
{
    // Steps count every call: 1 begins, 2..48 write the first copy, 49 starts
    // the page of the second copy, 50..96 write it, 97 ends.
    const struct {
        int passo;
        std::size_t linhasAntes;
    } casos[] = {{1, 0}, {2, 0}, {30, 28}, {49, 47}, {96, 93}, {97, 94}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.passo);
        SuperficieGravada s;
        s.falharNoPasso = c.passo;
        EXPECT_FALSE(ImprimirLinhas(s, QStringLiteral("doc"), LinhasDoExemplo(), 2));
        EXPECT_TRUE(s.abortada);
        EXPECT_FALSE(s.terminada);
        // The count also shows that giving up the document is not itself counted as a step.
        EXPECT_EQ(s.passos, c.passo); // nothing after the failing step
        EXPECT_EQ(s.linhas.size(), c.linhasAntes);
    }
}

// ---- The report configuration dialog ----

TEST(DadosCabecaRelatorio, ControlesDaJanela)
{
    JanelaPrincipal t;
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração do Relatório"));
    EXPECT_EQ(d.size(), QSize(413, 150));
    // Equal minimum and maximum sizes keep the user from resizing the dialog, which the fixed
    // geometry checked below depends on.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.parentWidget(), &t.janela());

    const struct {
        const char *nome;
        QRect geometria;
    } caixas[] = {
        // Six pixels right of the classic layout, so the wider sans captions keep a gap.
        {"edtNomeDaEdificacao", {140, 8, 266, 21}},
        {"edtEnderecoEdificacao", {140, 32, 266, 21}},
        {"edtAnalista", {140, 56, 266, 21}},
    };
    for (const auto &c : caixas) {
        auto *e = Controle<QLineEdit>(d, c.nome);
        EXPECT_EQ(e->geometry(), c.geometria) << c.nome;
        EXPECT_FALSE(e->isReadOnly()) << c.nome;
        EXPECT_EQ(e->palette().color(QPalette::Base), QColor(Qt::white)) << c.nome;
    }
    const struct {
        const char *nome;
        QPoint posicao;
        const char16_t *texto;
    } rotulos[] = {
        {"Label1", {16, 16}, u"Nome da edificação: "},
        {"Label3", {16, 40}, u"Endereço da edificação:"},
        {"Label2", {16, 64}, u"Analista:"},
        {"Label4", {8, 104}, u"Número de cópias:"},
    };
    for (const auto &r : rotulos) {
        auto *l = Controle<QLabel>(d, r.nome);
        EXPECT_EQ(l->pos(), r.posicao) << r.nome;
        EXPECT_EQ(l->text(), QString::fromUtf16(r.texto)) << r.nome;
        // The size hint depends on the font in use, so this compares it with the real width rather
        // than with a fixed number.
        EXPECT_GE(l->width(), l->sizeHint().width()) << r.nome << ": text clipped";
    }
    EXPECT_EQ(Controle<QFrame>(d, "Bevel1")->geometry(), QRect(0, 0, 413, 150));
    EXPECT_EQ(Controle<QFrame>(d, "Bevel2")->geometry().topLeft(), QPoint(7, 88));
    EXPECT_EQ(Controle<QFrame>(d, "Bevel2")->width(), 395);
    EXPECT_EQ(Controle<QFrame>(d, "Bevel2")->frameShape(), QFrame::HLine);

    auto *copias = Controle<QComboBox>(d, "cmbNumCopias");
    EXPECT_EQ(copias->geometry().topLeft(), QPoint(140, 96));
    EXPECT_EQ(copias->width(), 73);
    EXPECT_TRUE(copias->isEditable());
    EXPECT_TRUE(copias->font().bold());
    // Four characters bound what can be typed to counts from -999 to 9999, so a typed count cannot
    // overflow an int.
    EXPECT_EQ(copias->lineEdit()->maxLength(), 4);
    QStringList itens;
    for (int i = 0; i < copias->count(); ++i)
        itens << copias->itemText(i);
    EXPECT_EQ(itens, QStringLiteral("1 2 3 4 5 6 7 8 9").split(QLatin1Char(' ')));

    auto *ok = Controle<QPushButton>(d, "butOKImprimir");
    auto *cancela = Controle<QPushButton>(d, "butCancelaImprimir");
    EXPECT_EQ(ok->geometry(), QRect(240, 120, 75, 25));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancela->geometry(), QRect(328, 120, 75, 25));
    EXPECT_EQ(cancela->text(), QStringLiteral("Cancelar"));
    EXPECT_FALSE(cancela->isDefault());

    // Tab order from the name box round to Cancel.
    const QStringList esperada{
        QStringLiteral("edtNomeDaEdificacao"), QStringLiteral("edtEnderecoEdificacao"),
        QStringLiteral("edtAnalista"),         QStringLiteral("cmbNumCopias"),
        QStringLiteral("butOKImprimir"),       QStringLiteral("butCancelaImprimir")};
    QStringList nomes;
    QWidget *w = Controle<QLineEdit>(d, "edtNomeDaEdificacao");
    // The focus chain is a ring that also passes through widgets outside this test's interest, so
    // those that do not take Tab or are not expected are stepped over. The limit of 50 steps ends
    // the walk if an expected control is missing; the comparison then fails instead of the test
    // hanging.
    for (int passos = 0; nomes.size() < 6 && passos < 50; ++passos, w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && esperada.contains(w->objectName()))
            nomes << w->objectName();
    EXPECT_EQ(nomes, esperada);

    // Nothing confirmed before the first showing.
    EXPECT_FALSE(d.Confirmado());
    EXPECT_EQ(d.NumCopias(), 0);
}

TEST(DadosCabecaRelatorio, CadaExibicaoRecomecaDaIdentificacaoEDeUmaCopia)
{
    JanelaPrincipal t;
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    // Set before the dialog is shown, because showing it is what loads the identification into the
    // boxes.
    t.janelas.frmDadosAdicionais->definirIdentificacao(
        QStringLiteral("Sede"), QStringLiteral("Rua A, 1"), QStringLiteral("Ana"));
    auto *analista = Controle<QLineEdit>(d, "edtAnalista");
    auto *copias = Controle<QComboBox>(d, "cmbNumCopias");

    d.show();
    // The focus widget of the application is defined only while one of its windows is active, so
    // the focus check has to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), Controle<QLineEdit>(d, "edtNomeDaEdificacao"));
    EXPECT_EQ(Controle<QLineEdit>(d, "edtNomeDaEdificacao")->text(), QStringLiteral("Sede"));
    EXPECT_EQ(Controle<QLineEdit>(d, "edtEnderecoEdificacao")->text(), QStringLiteral("Rua A, 1"));
    EXPECT_EQ(copias->currentText(), QStringLiteral("1"));
    analista->selectAll();
    // Typed over the selected text, so it replaces the loaded name instead of being added to it.
    QTest::keyClicks(analista, QStringLiteral("Bruno"));
    DigitarCopias(d, QStringLiteral("12"));
    // Enter from a text box presses OK, the default button.
    EXPECT_TRUE(Controle<QPushButton>(d, "butOKImprimir")->isDefault());
    QTest::keyClick(analista, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Confirmado());
    EXPECT_EQ(d.NumCopias(), 12);
    EXPECT_EQ(d.Analista(), QStringLiteral("Bruno"));
    EXPECT_EQ(d.NomeDaEdificacao(), QStringLiteral("Sede"));
    EXPECT_EQ(d.EnderecoEdificacao(), QStringLiteral("Rua A, 1"));
    // The header change is for that printout only.
    EXPECT_EQ(t.janelas.frmDadosAdicionais->AnalistaConfirmado(), QStringLiteral("Ana"));
    // An editable QComboBox can add typed text to its list when Enter is pressed. The count stays
    // at nine, so the 12 typed above has not become an item.
    EXPECT_EQ(Controle<QComboBox>(d, "cmbNumCopias")->count(), 9);

    // The next showing is unconfirmed, offers the identification again and one copy.
    d.show();
    // Showing the dialog is enough to clear the confirmation, before any button is pressed.
    EXPECT_FALSE(d.Confirmado());
    EXPECT_EQ(analista->text(), QStringLiteral("Ana"));
    EXPECT_EQ(copias->currentText(), QStringLiteral("1"));
    EXPECT_EQ(copias->currentIndex(), 0);
    d.reject();
    // The last confirmed values stay until a new OK.
    EXPECT_EQ(d.NumCopias(), 12);
    EXPECT_EQ(d.Analista(), QStringLiteral("Bruno"));
}

TEST(DadosCabecaRelatorio, LimitesDeDigitacaoNaoCortamTextoAberto)
{
    JanelaPrincipal t;
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    // Longer than both the 40 characters that can be typed in this box and the 255 kept on OK, so
    // the two limits can be told apart.
    const QString longo(300, QLatin1Char('n'));
    t.janelas.frmDadosAdicionais->definirIdentificacao(longo, QString(), QString());
    d.show();
    auto *nome = Controle<QLineEdit>(d, "edtNomeDaEdificacao");
    EXPECT_EQ(nome->text(), longo);
    // Moves the cursor to the end and drops any selection. With the text still selected, the next
    // key could replace it all instead of being refused.
    QTest::keyClick(nome, Qt::Key_End);
    QTest::keyClicks(nome, QStringLiteral("x"));
    EXPECT_EQ(nome->text(), longo);
    QTest::keyClick(nome, Qt::Key_Backspace);
    // Deleting works on a text over the limit and removes one character, without cutting the rest
    // down to 40.
    EXPECT_EQ(nome->text().size(), 299);
    Controle<QPushButton>(d, "butOKImprimir")->click();
    EXPECT_EQ(d.NomeDaEdificacao(), longo.left(255)); // cut to 255 characters on OK
    // Shown again because OK closed the dialog. The boxes are loaded afresh with the long name,
    // which is why each is cleared before its typing limit is measured.
    d.show();

    for (const auto &[caixa, limite] :
         {std::pair{"edtNomeDaEdificacao", 40}, std::pair{"edtEnderecoEdificacao", 40},
          std::pair{"edtAnalista", 30}}) {
        auto *e = Controle<QLineEdit>(d, caixa);
        e->clear();
        // Five characters more than allowed are typed, so 45 keystrokes must leave 40 in the name
        // box.
        QTest::keyClicks(e, QString(limite + 5, QLatin1Char('a')));
        EXPECT_EQ(e->text().size(), limite) << caixa;
    }
    QLineEdit *copias = Controle<QComboBox>(d, "cmbNumCopias")->lineEdit();
    // Without the selection the digits would follow the 1 already there, giving 1123 instead of
    // 1234.
    copias->selectAll();
    QTest::keyClicks(copias, QStringLiteral("123456"));
    EXPECT_EQ(copias->text(), QStringLiteral("1234"));
    d.reject();
}

TEST(DadosCabecaRelatorio, NumeroDeCopiasInvalidoMantemODialogo)
{
    // Empty text, a word, a number with a trailing blank and a lone sign. The blank is not trimmed
    // away: the text has to be a number as it stands.
    for (const char16_t *texto : {u"", u"dois", u"1 ", u"-"}) {
        SCOPED_TRACE(QString::fromUtf16(texto).toStdString());
        // A new window for every case keeps the recorded messages to the one that this case
        // produced.
        JanelaPrincipal t;
        TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        DigitarCopias(d, QString::fromUtf16(texto));
        Controle<QPushButton>(d, "butOKImprimir")->click();
        EXPECT_EQ(t.plataforma.mensagens.informadas, QStringList{kCopiasInvalidas});
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Confirmado());
        // A refused OK stores nothing, so the count keeps its initial value.
        EXPECT_EQ(d.NumCopias(), 0);
        // The line edit of an editable QComboBox passes its focus to the list, so the list is the
        // focus widget, not the edit box.
        EXPECT_EQ(QApplication::focusWidget(), Controle<QComboBox>(d, "cmbNumCopias"));
        // Corrected, Enter in the count presses OK.
        DigitarCopias(d, QStringLiteral("0"));
        QTest::keyClick(Controle<QComboBox>(d, "cmbNumCopias")->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.Confirmado());
        // Zero is a valid number of copies, unlike the texts above. The message is not repeated as
        // a refusal: the dialog closes and is confirmed.
        EXPECT_EQ(d.NumCopias(), 0);
    }
}

TEST(DadosCabecaRelatorio, EscapeDeQualquerControleECaixaFecharNaoConfirmam)
{
    JanelaPrincipal t;
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    for (const char *nome :
         {"edtNomeDaEdificacao", "edtAnalista", "cmbNumCopias", "butOKImprimir"}) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget *alvo = Controle<QWidget>(d, nome);
        // Keys typed in an editable list go to its edit box, so Escape is sent there, to the
        // widget that would receive it from a user.
        if (auto *lista = qobject_cast<QComboBox *>(alvo))
            alvo = lista->lineEdit();
        alvo->setFocus();
        QTest::keyClick(alvo, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << nome;
        EXPECT_FALSE(d.Confirmado()) << nome;
    }
    d.show();
    // Stands for the close button in the title bar, which ends the dialog without passing through
    // OK or Cancel.
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Confirmado());
    // Leaving by any of these ways does not check the count, so no message about it appears.
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
}

// ---- The print command ----

TEST(ImprimirRelatorio, ExemploNaImpressoraPadrao)
{
    JanelaPrincipal t;
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    t.janelas.frmDadosAdicionais->definirIdentificacao(
        QStringLiteral("Sede"), QStringLiteral("Rua A, 1"), QStringLiteral("Ana"));
    // Through the toolbar button, which acts through the menu item, after a calculation.
    t.preencherExemplo();
    t.calcular();
    // Establishes first that the window calculated the same report, so that a difference in the
    // texts below points to the printing and not to the calculation.
    ASSERT_EQ(t.janela().relatorio(), RelatorioDoExemplo());
    // Arranged before the trigger, because the dialog is shown and answered within that call; by
    // the time it returns the job is complete and can be examined.
    AoMostrar(d, [&d] { Controle<QPushButton>(d, "butOKImprimir")->click(); });
    t.acao("tlbImprimir")->trigger();

    // The surface of the most recent job, or null if none was opened, hence the check before it is
    // used.
    SuperficieGravada *s = t.plataforma.impressoras.ultima;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->documento, QStringLiteral("Relatório de análise"));
    EXPECT_EQ(s->pontos, 11);
    EXPECT_EQ(s->paginas, 1);
    EXPECT_TRUE(s->terminada);
    EXPECT_EQ(Textos(*s), ComMargem(LinhasDoExemplo()));
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
}

TEST(ImprimirRelatorio, CopiasDigitadas)
{
    // Zero and negative counts are accepted by the dialog and passed on, so a job is opened and
    // ended with one blank page and no error message.
    const struct {
        const char16_t *texto;
        int paginas;
        std::size_t linhas;
    } casos[] = {{u"3", 3, 141}, {u"12", 12, 564}, {u"0", 1, 0}, {u"-2", 1, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        JanelaPrincipal t;
        TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
        AoMostrar(d, [&d, &c] {
            DigitarCopias(d, QString::fromUtf16(c.texto));
            Controle<QPushButton>(d, "butOKImprimir")->click();
        });
        ImprimirRelatorio(&t.janela(), d, t.plataforma.servicos, RelatorioDoExemplo());
        SuperficieGravada *s = t.plataforma.impressoras.ultima;
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->iniciada && s->terminada);
        EXPECT_EQ(s->paginas, c.paginas);
        EXPECT_EQ(s->linhas.size(), c.linhas);
        EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    }
}

// Minimising and restoring the dialog sends it a spontaneous show: what the
// user typed stays, and the printout is the one they asked for.
TEST(ImprimirRelatorio, RestaurarODialogoMantemOQueFoiDigitado)
{
    JanelaPrincipal t;
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    // No identification was set, so the box starts empty and the typed name is its whole text. The
    // texts are checked before OK is pressed, since the loss to guard against is a reload of the
    // initial values when the window comes back.
    AoMostrar(d, [&d] {
        QLineEdit *analista = Controle<QLineEdit>(d, "edtAnalista");
        analista->setFocus();
        QTest::keyClicks(analista, QStringLiteral("Bia"));
        DigitarCopias(d, QStringLiteral("3"));
        d.showMinimized();
        d.showNormal();
        EXPECT_EQ(analista->text(), QStringLiteral("Bia"));
        EXPECT_EQ(Controle<QComboBox>(d, "cmbNumCopias")->currentText(), QStringLiteral("3"));
        Controle<QPushButton>(d, "butOKImprimir")->click();
    });
    ImprimirRelatorio(&t.janela(), d, t.plataforma.servicos, RelatorioDoExemplo());
    SuperficieGravada *s = t.plataforma.impressoras.ultima;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->paginas, 3);
    // The header line is printed once a copy, so three matches show that the typed name reached
    // every copy.
    EXPECT_EQ(Textos(*s).filter(QStringLiteral("Analista: Bia")).size(), 3);
}

TEST(ImprimirRelatorio, CabecalhoVazioSemIdentificacao)
{
    JanelaPrincipal t;
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    AoMostrar(d, [&d] { Controle<QPushButton>(d, "butOKImprimir")->click(); });
    ImprimirRelatorio(&t.janela(), d, t.plataforma.servicos, RelatorioDoExemplo());
    ASSERT_NE(t.plataforma.impressoras.ultima, nullptr);
    const QStringList textos = Textos(*t.plataforma.impressoras.ultima);
    ASSERT_EQ(textos.size(), kLinhasPorRelatorio);
    EXPECT_EQ(textos.mid(5, 3), (QStringList{QStringLiteral("     Nome da Edificação: "),
                                             QStringLiteral("     Endereço da Edificação: "),
                                             QStringLiteral("     Analista: ")}));
}

TEST(ImprimirRelatorio, CancelarEscapeOuFecharNaoImprimem)
{
    enum class Saida { Cancelar, Escape, Fechar };
    for (Saida saida : {Saida::Cancelar, Saida::Escape, Saida::Fechar}) {
        SCOPED_TRACE(int(saida));
        JanelaPrincipal t;
        TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
        // A confirmed printout first, so that its values are there to be misused.
        AoMostrar(d, [&d] { Controle<QPushButton>(d, "butOKImprimir")->click(); });
        // Leaves confirmed values in the dialog, which persist after a cancelled showing. A
        // command that looked at those alone would print again.
        ImprimirRelatorio(&t.janela(), d, t.plataforma.servicos, RelatorioDoExemplo());
        ASSERT_NE(t.plataforma.impressoras.ultima, nullptr);
        // Cleared so that a null afterwards proves that the second command opened no job;
        // otherwise the surface of the first would still be there.
        t.plataforma.impressoras.ultima = nullptr;

        AoMostrar(d, [&d, saida] {
            switch (saida) {
            case Saida::Cancelar: Controle<QPushButton>(d, "butCancelaImprimir")->click(); break;
            case Saida::Escape:
                QTest::keyClick(Controle<QLineEdit>(d, "edtAnalista"), Qt::Key_Escape);
                break;
            case Saida::Fechar: d.close(); break;
            }
        });
        ImprimirRelatorio(&t.janela(), d, t.plataforma.servicos, RelatorioDoExemplo());
        EXPECT_EQ(t.plataforma.impressoras.ultima, nullptr); // no print job was opened
        EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    }
}

TEST(ImprimirRelatorio, FalhaDaImpressoraAvisaUmaVez)
{
    // No printer, a failing step of each kind (begin, a line, the page between
    // copies, the end), and a spooler that throws.
    const struct {
        bool semImpressora = false;
        int falharNoPasso = -1;
        bool lanca = false;
    } casos[] = {{true}, {false, 1}, {false, 20}, {false, 49}, {false, 97}, {false, -1, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message()
                     << c.semImpressora << ' ' << c.falharNoPasso << ' ' << c.lanca);
        JanelaPrincipal t;
        PlataformaDeTeste &p = t.plataforma;
        p.impressoras.semImpressora = c.semImpressora;
        p.impressoras.falharNoPasso = c.falharNoPasso;
        ImpressoraQueLanca quebrada;
        // The same test services except for the printer. The cast gives both branches the common
        // base type, so either printer can be chosen at run time; quebrada is declared before and
        // so outlives this object.
        Plataforma servicos{
            p.mensagens, p.arquivos,
            p.ajuda,     p.navegador,
            p.regional,  c.lanca ? static_cast<Impressoras &>(quebrada) : p.impressoras};

        TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
        AoMostrar(d, [&d] {
            // The step numbers above assume two copies. With one, the job would end at step 49,
            // after the begin and 47 lines, and step 97 would not be reached.
            DigitarCopias(d, QStringLiteral("2"));
            Controle<QPushButton>(d, "butOKImprimir")->click();
        });
        ImprimirRelatorio(&t.janela(), d, servicos, RelatorioDoExemplo());
        // One entry exactly: the failure must be told, and not a second time when the document is
        // abandoned.
        EXPECT_EQ(p.mensagens.informadas, QStringList{kErroImpressao});
        EXPECT_FALSE(d.isVisible());
        // The cases with no printer and with the throwing spooler create no surface, so there is
        // nothing to look at for them.
        if (c.falharNoPasso > 0) {
            ASSERT_NE(p.impressoras.ultima, nullptr);
            EXPECT_TRUE(p.impressoras.ultima->abortada);
            EXPECT_EQ(p.impressoras.ultima->passos, c.falharNoPasso); // stopped at once
        }
    }
}

// ---- Through a real QPrinter ----

TEST(ImpressaoPdf, ExemploTemUmaPaginaDe47LinhasPorCopia)
{
    const QString arquivo =
        QCoreApplication::applicationDirPath() + QStringLiteral("/impressao-exemplo.pdf");
    // The file lies in the folder of the test program and outlives the run, so an earlier one is
    // removed lest it pass for the output of this run.
    QFile::remove(arquivo);
    JanelaPrincipal t;
    ImpressoraPdf pdf(arquivo);
    PlataformaDeTeste &p = t.plataforma;
    // The real PDF printer replaces only the printer service; messages are still recorded, so a
    // printing error shows in the check below.
    Plataforma servicos{p.mensagens, p.arquivos, p.ajuda, p.navegador, p.regional, pdf};
    t.janelas.frmDadosAdicionais->definirIdentificacao(
        QStringLiteral("Sede"), QStringLiteral("Rua A, 1"), QStringLiteral("Ana"));
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    AoMostrar(d, [&d] {
        DigitarCopias(d, QStringLiteral("3"));
        Controle<QPushButton>(d, "butOKImprimir")->click();
    });
    ImprimirRelatorio(&t.janela(), d, servicos, RelatorioDoExemplo());
    ASSERT_TRUE(p.mensagens.informadas.isEmpty())
        << p.mensagens.informadas.join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo(arquivo).size() > 0);

    const auto paginas = PaginasDoPdf(arquivo, {QStringLiteral("-layout")});
    if (!paginas)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Blank report lines are left out because LinhasComTexto drops them from the extracted page as
    // well. Their place on the page is checked by the recording surface tests.
    QStringList esperadas;
    for (const QString &l : LinhasDoExemplo())
        if (!l.isEmpty())
            esperadas << l;
    ASSERT_EQ(paginas->size(), 3);
    for (const QString &pagina : *paginas)
        EXPECT_EQ(LinhasComTexto(pagina), esperadas);

    // 11 points: from "Relatório de dados" (line 3) to "Analista:" (line 8) are
    // five line advances of the text height plus 2 units, some 12 to 14 points each.
    const auto caixas =
        PaginasDoPdf(arquivo, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                               QStringLiteral("-l"), QStringLiteral("1")});
    ASSERT_TRUE(caixas && !caixas->isEmpty());
    // Takes the top of the first box whose whole text is palavra, so the earliest occurrence on
    // the page counts. A word not found gives -1; if both are missing the difference is 0 and the
    // lower bound below fails.
    auto topo = [&](const QString &palavra) {
        const QRegularExpression re(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>") + palavra +
                                    QStringLiteral("<"));
        const auto m = re.match(caixas->join(QString()));
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    // Averages over five lines, which evens out the rounding of the single positions.
    const double passo =
        (topo(QStringLiteral("Analista:")) - topo(QStringLiteral("Relatório"))) / 5;
    EXPECT_GT(passo, 12.0);
    EXPECT_LT(passo, 14.0);
}

TEST(ImpressaoPdf, ImpressoraQueNaoComecaFalha)
{
    QTemporaryDir pasta;
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setOutputFormat(QPrinter::PdfFormat);
    // The folders in this path do not exist, so the printer cannot open its output and the first
    // step, beginning the document, fails. ImprimirLinhas must report that by its result.
    impressora->setOutputFileName(pasta.path() + QStringLiteral("/nao/existe/relatorio.pdf"));
    auto superficie = CriarSuperficieImpressora(std::move(impressora));
    EXPECT_FALSE(
        ImprimirLinhas(*superficie, QStringLiteral("Relatório de análise"), LinhasDoExemplo(), 1));
}

// ---- Export to PDF ----

namespace {
// Gives each test its own window with a calculated report and its own folder. The folder is
// declared first, so it is destroyed last and is still there while the window closes.
struct ExportarPdf : ::testing::Test {
    QTemporaryDir pasta;
    JanelaPrincipal t;
    QString caminho(const char *nome) const { return pasta.filePath(QLatin1String(nome)); }

    void SetUp() override
    {
        // The report has to be calculated before an export. The identification is that of
        // LinhasDoExemplo's defaults, so the exported text compares with it directly.
        t.preencherExemplo();
        t.calcular();
        t.janelas.frmDadosAdicionais->definirIdentificacao(
            QStringLiteral("Sede"), QStringLiteral("Rua A, 1"), QStringLiteral("Ana"));
    }
    // Confirms the header as shown, then picks `nome` in the save dialog.
    void exportar(const std::optional<QString> &nome)
    {
        // Both answers are set up before the action is triggered, as the whole export runs inside
        // that call. An empty nome cancels the save dialog. If the target exists, the test must
        // also have queued its reply to the overwrite question beforehand.
        TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
        AoMostrar(d, [&d] {
            // A PDF is one copy: the count is shown greyed at 1.
            EXPECT_FALSE(Controle<QComboBox>(d, "cmbNumCopias")->isEnabled());
            EXPECT_EQ(Controle<QComboBox>(d, "cmbNumCopias")->currentText(), u"1");
            Controle<QPushButton>(d, "butOKImprimir")->click();
        });
        t.plataforma.arquivos.escolhasSalvar.push_back(nome);
        t.acao("ExportarPdf1")->trigger();
    }
};

// The general part of the message. Where the cause is known a line with the reason follows it, so
// tests compare either this text alone or this text with the reason added.
const QString kErroExportar = QStringLiteral(
    "Ocorreu um erro ao tentar exportar o relatório\r\nVerifique a mídia ou permissão de acesso");
} // namespace

TEST_F(ExportarPdf, ORelatorioDoExemploEmUmaPaginaDe47Linhas)
{
    // The name is given without an extension and the result is read back below as relatorio.pdf,
    // so the export has to add it.
    exportar(caminho("relatorio"));
    ASSERT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
        << t.plataforma.mensagens.informadas.join(u'|').toStdString();
    const OpcoesDialogoArquivo &pedido = t.plataforma.arquivos.pedidos.back();
    EXPECT_EQ(pedido.titulo, u"Exportar PDF");
    EXPECT_EQ(pedido.filtro, u"Documento PDF (*.pdf)");
    EXPECT_EQ(pedido.extensaoPadrao, u"pdf");
    // Printing afterwards offers the copy count again.
    EXPECT_TRUE(
        Controle<QComboBox>(*t.janelas.frmDadosCabecaParaRelatorio, "cmbNumCopias")->isEnabled());

    const auto paginas = PaginasDoPdf(caminho("relatorio.pdf"), {QStringLiteral("-layout")});
    if (!paginas)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(paginas->size(), 1);
    QStringList esperadas;
    for (const QString &l : LinhasDoExemplo())
        if (!l.isEmpty())
            esperadas << l;
    EXPECT_EQ(LinhasComTexto(paginas->constFirst()), esperadas);
}

TEST_F(ExportarPdf, SubstituirPerguntaECancelarNaoGrava)
{
    // Begins like a real PDF, so the signature alone cannot tell the old file from a new one. That
    // is why the last part of this test also compares the whole content.
    const QByteArray antigo("%PDF-1.4 antigo");
    {
        QFile f(caminho("relatorio.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    // Opens the file anew at each call, so it sees a file that was replaced in the meantime. A
    // file that cannot be opened reads as empty, which differs from antigo and fails the
    // comparison.
    const auto conteudo = [this] {
        QFile f(caminho("relatorio.pdf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Closing the question without an answer must count as No, so both replies have to leave the
    // file as it was.
    for (const auto resposta : {Mensagens::Resposta::Nao, Mensagens::Resposta::Fechada}) {
        t.plataforma.mensagens.respostas.push_back(resposta);
        exportar(caminho("relatorio.pdf"));
        EXPECT_EQ(conteudo(), antigo);
    }
    EXPECT_EQ(t.plataforma.mensagens.perguntas.constLast(),
              u"O arquivo \"relatorio.pdf\" já existe.\rDeseja substituí-lo?");

    // Cancelling either dialog writes nothing and asks nothing.
    exportar(std::nullopt);
    TfrmDadosCabecaParaRelatorio &d = *t.janelas.frmDadosCabecaParaRelatorio;
    // The action is triggered directly here, since exportar would queue a file choice that this
    // cancelled run does not take and that would be left for the next export.
    AoMostrar(d, [&d] { Controle<QPushButton>(d, "butCancelaImprimir")->click(); });
    const auto pedidos = t.plataforma.arquivos.pedidos.size();
    t.acao("ExportarPdf1")->trigger();
    // No new request: the header dialog comes first, and cancelling it ends the export before a
    // file name is asked for.
    EXPECT_EQ(t.plataforma.arquivos.pedidos.size(), pedidos);
    // The two questions are those of the refused replacements above; neither cancelled run added
    // one.
    EXPECT_EQ(t.plataforma.mensagens.perguntas.size(), 2);
    EXPECT_EQ(conteudo(), antigo);

    t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Sim);
    exportar(caminho("relatorio.pdf"));
    EXPECT_TRUE(conteudo().startsWith("%PDF-"));
    EXPECT_NE(conteudo(), antigo);
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
}

TEST_F(ExportarPdf, FalhaAvisaEPreservaOArquivoAnterior)
{
    exportar(caminho("nao/existe/relatorio.pdf"));
    EXPECT_EQ(t.plataforma.mensagens.informadas,
              QStringList{kErroExportar + QStringLiteral("\r\nMotivo: a pasta não existe.")});
    // The missing folder is reported, not created.
    EXPECT_FALSE(QFileInfo::exists(caminho("nao")));

    // A drawing that fails half-way leaves the earlier PDF whole, and nothing beside it.
    const QByteArray antigo("%PDF-1.4 antigo");
    {
        QFile f(caminho("relatorio.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    // Calls the writer directly with a drawing that begins a document, writes one text and then
    // returns false, so the failure falls after output has started and the document is not ended.
    const ResultadoGravacaoSegura gravado =
        GravarPdf(caminho("relatorio.pdf"), [](SuperficieImpressao &s) {
            EXPECT_TRUE(s.iniciar(QStringLiteral("doc"), 11));
            EXPECT_TRUE(s.escrever(0, 0, QStringLiteral("meio")));
            return false;
        });
    EXPECT_FALSE(gravado);
    QFile f(caminho("relatorio.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antigo);
    // The listing holds the earlier file alone, so no partial draft was left in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("relatorio.pdf")});
}

// A PDF whose folder may not have reached the disk says so; one written over
// a file of another user's says, as the project save does, when the owner
// and group could not be kept.
TEST_F(ExportarPdf, PastaSemSincroniaEDonoNaoMantidoSaoDitos)
{
    const QString pdf = caminho("relatorio.pdf");
    {
        // The fault is in force as long as this object lives, and the block ends right after the
        // export. It strikes after the content is in place, so the outcome is a warning and not a
        // failed export.
        teste::FalhaNaGravacao falha(EtapaGravacao::SincronizarPasta, EIO);
        exportar(pdf);
    }
    ASSERT_EQ(t.plataforma.mensagens.informadas.size(), 1);
    // Only the beginning is compared; the message goes on after this text.
    EXPECT_TRUE(t.plataforma.mensagens.informadas[0].startsWith(
        QStringLiteral("O arquivo \"") + QDir::toNativeSeparators(pdf) +
        QStringLiteral("\" foi gravado, mas não foi possível confirmar que a pasta onde ele "
                       "está chegou ao disco (erro de entrada e saída")))
        << t.plataforma.mensagens.informadas[0].toStdString();
    QFile lido(pdf);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    // The file must be the new PDF in spite of the message.
    EXPECT_TRUE(lido.readAll().startsWith("%PDF-"));
    lido.close();

#ifdef Q_OS_UNIX
    // Changing the owner of a file to another user needs root, so for other users the test ends
    // here with the first half already checked.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user's here";
    ASSERT_EQ(::chown(QFile::encodeName(pdf).constData(), 65534, 65534), 0);
    // Forgets the message of the first export, so that the count of one below belongs to the
    // second.
    t.plataforma.mensagens.informadas.clear();
    {
        // Refused as it is to anyone but root.
        teste::FalhaNaGravacao recusa(EtapaGravacao::ManterDono, EPERM);
        // The file now exists, so the export asks before replacing it and needs this reply.
        t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Sim);
        exportar(pdf);
    }
    ASSERT_EQ(t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_TRUE(t.plataforma.mensagens.informadas[0].startsWith(
        QStringLiteral("O arquivo \"") + QDir::toNativeSeparators(pdf) +
        QStringLiteral("\" foi gravado, mas o sistema não permitiu manter o dono e o grupo "
                       "que ele tinha")))
        << t.plataforma.mensagens.informadas[0].toStdString();
#endif
}

// Qt's PDF engine says nothing when its draft cannot be written whole (a
// temporary folder nearly full): the earlier PDF stays and the failure is told.
TEST_F(ExportarPdf, RascunhoIncompletoNaoSubstituiOPdfAnterior)
{
    // A normal export gives a whole document, used below both as the source of the cuts and as the
    // earlier file to be kept.
    exportar(caminho("relatorio.pdf"));
    QFile lido(caminho("relatorio.pdf"));
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QByteArray inteiro = lido.readAll();
    lido.close();
    ASSERT_TRUE(PdfCompleto(inteiro));
    // The document must be larger than the size limit set below; a smaller one would be written
    // whole and the failure would not occur.
    ASSERT_GT(inteiro.size(), 8192);

    // Every cut of the document is told from the whole one.
    for (qsizetype corte = 0; corte < inteiro.size(); corte += 509)
        EXPECT_FALSE(PdfCompleto(QByteArrayView(inteiro).first(corte))) << corte;
    // Losing just the last two bytes must be noticed too, a cut the loop above may step over.
    EXPECT_FALSE(PdfCompleto(QByteArrayView(inteiro).chopped(2)));
    // Line ends after the document's end marker do not make it incomplete.
    EXPECT_TRUE(PdfCompleto(inteiro + "\r\n"));

#ifdef Q_OS_UNIX
    // Past 8 KB every write fails, as on a full disk: the draft ends there.
    t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Sim);
    {
        // By default SIGXFSZ ends a process that writes past its file size limit. Ignored, it lets
        // the write fail with an error instead, as a full disk would.
        const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit anterior{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &anterior), 0);
        rlimit limite = anterior;
        // Only the soft limit is lowered. The hard one stays as it was, so the earlier limit can
        // be restored without privileges.
        limite.rlim_cur = 8192;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
        exportar(caminho("relatorio.pdf"));
        ::setrlimit(RLIMIT_FSIZE, &anterior);
        // The limit and the signal handling belong to the whole process, so both are put back
        // before the checks and the tests that follow.
        std::signal(SIGXFSZ, sinal);
    }
    // The general message with no reason line, in contrast to the missing folder above.
    EXPECT_EQ(t.plataforma.mensagens.informadas, QStringList{kErroExportar});
    // Opened again by name, so this reads whatever file now stands at the path, from its start.
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), inteiro);
    // The truncated draft must not be left beside the earlier PDF.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("relatorio.pdf")});
#endif
}

TEST_F(ExportarPdf, OfereceONomeDoProjetoAoLadoDele)
{
    // Saving first gives the project a path. The export dialog should then propose the same folder
    // and base name with the pdf extension.
    t.plataforma.arquivos.escolhasSalvar.push_back(caminho("obra"));
    t.acao("Salvar1")->trigger();
    // Cancelling the save dialog is enough here, since the proposed name is recorded with the
    // request whatever the answer.
    exportar(std::nullopt);
    EXPECT_EQ(t.plataforma.arquivos.pedidos.back().nomeInicial, caminho("obra.pdf"));
}
