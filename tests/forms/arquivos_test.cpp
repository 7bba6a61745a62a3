// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/projeto.h"
#include "data/textos_projeto.h"
#include "forms/uDadosAdicionais.h"
#include "model/validacao.h"
#include "platform/aplicacao.h"
#include "support/arquivos_teste.h"
#include "support/exemplo_projeto.h"
#include "support/falha_gravacao.h"
#include "support/janela_principal.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <variant>

using namespace termiva;
using namespace termiva::teste;

namespace {
// A project file for the worked example, as a save after calculating writes it.
TDadosProjeto Exemplo()
{
    // The three texts are the trimmed forms. The round-trip test types the building name with
    // spaces around it and then compares the file read back with this whole record, so a stray
    // space here would fail that comparison.
    TDadosProjeto d = ExemploCalculado();
    d.NomeEdif = QStringLiteral("Edifício Sede");
    d.EnderecoEdf = QStringLiteral("Rua das Flores, 100");
    d.AnalistaEdf = QStringLiteral("Ana");
    return d;
}

// The record with the results "Calcular consumo" gives for its inputs, as
// their boxes show them.
TDadosProjeto ComResultados(TDadosProjeto d)
{
    // The inputs must be ones the calculation accepts: when the variant holds anything else,
    // std::get throws and the test ends there. The numbers are written as text and read back with
    // the same '.' separator, so the separators in both calls must agree.
    const auto calculo =
        std::get<CalculoEntradas>(CalcularEntradas(TextosDoProjeto(d, u'.', u'.'), u'.'));
    const ResultadoModelo &r = calculo.resultado;
    // Rounds to two decimals, halves away from zero. For example 188.346 becomes 18834.6, rounds
    // to 18835 and gives 188.35. Unrounded results would carry digits that a box with two decimals
    // cannot show.
    const auto duas = [](double v) { return std::round(v * 100) / 100; };
    // Only the six results are replaced and the inputs stay as passed in. A test that changes an
    // input must therefore call this function afterwards, or the record keeps results of the
    // earlier inputs.
    d.AreaDaCobertura = duas(r.Acob);
    d.AreaTotalDaFachada = duas(r.Afach);
    d.AreaTotalConstruida = duas(r.Atot);
    d.ConsumoAnual = duas(r.E);
    d.ConsumoVerao = duas(r.S);
    d.ConsumoInverno = duas(r.W);
    return d;
}

// Each test gets an empty temporary folder and a new main window, so no file or open document
// passes from one test to the next. Members are destroyed in reverse order: the window goes first,
// then the folder with its files.
struct Arquivos : ::testing::Test {
    QTemporaryDir pasta;
    JanelaPrincipal t;
    // Builds the path without looking at the disk, so it also serves for files that must not
    // exist. The name is read as Latin-1, which suits the plain ASCII names used here.
    QString caminho(const char *nome) const { return pasta.filePath(QLatin1String(nome)); }

    // The chosen path must be queued before the trigger, because the command asks for it while it
    // runs. trigger() returns after the command has ended, so a test can check the window on its
    // next line.
    void abrir(const QString &arquivo)
    {
        t.plataforma.arquivos.escolhasAbrir.push_back(arquivo);
        t.acao("Abrir1")->trigger();
    }
    void salvar(const QString &nome)
    {
        t.plataforma.arquivos.escolhasSalvar.push_back(nome);
        t.acao("Salvar1")->trigger();
    }
    void gravar(const char *nome, const TDadosProjeto &d)
    {
        // A fatal assertion leaves only this helper, not the test that called it. If the write
        // fails, the test goes on and its later checks fail too, so the first failure reported is
        // the one to read.
        ASSERT_EQ(GravarDadosProjeto(caminho(nome), d), ResultadoGravacao::Ok);
    }
    void identificar(const QString &nome, const QString &endereco, const QString &analista)
    {
        TfrmDadosAdicionais &id = *t.janelas.frmDadosAdicionais;
        id.edtNomeEdif().setText(nome);
        id.edtEnderecoEdf().setText(endereco);
        id.edtAnalistaEdf().setText(analista);
        // Setting the boxes is not enough: the texts count as confirmed only once OK is pressed.
        // The click works without showing the dialog first.
        id.findChild<QPushButton *>(QStringLiteral("butOKDados"))->click();
    }
};
} // namespace

TEST_F(Arquivos, SalvarEAbrirOExemploRestauraTudo)
{
    // The calculation has to come before the save, since the record compared below holds the six
    // results as well as the inputs.
    t.preencherExemplo();
    t.calcular();
    identificar(QStringLiteral("  Edifício Sede "), QStringLiteral("Rua das Flores, 100"),
                QStringLiteral("Ana"));
    // The name has no extension, so the file becomes obra.tmv while the title keeps "obra" as it
    // was given. After the file is opened, further down, the title shows "obra.tmv".
    salvar(caminho("obra"));
    EXPECT_EQ(t.plataforma.arquivos.pedidos.back().titulo, QStringLiteral("Salvar"));
    EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0 - obra"));
    // The size does not depend on how long the texts are: a record takes 1928 bytes. The test of
    // refused files relies on the same number when it cuts a record to 1927.
    EXPECT_EQ(Ler(caminho("obra.tmv")).size(), 1928);
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
        << t.plataforma.mensagens.informadas.join(u'|').toStdString();
    // Both sides are optionals, so a file that cannot be read makes the comparison fail instead of
    // dereferencing an empty value.
    EXPECT_EQ(LerDadosProjeto(caminho("obra.tmv")), std::optional<TDadosProjeto>(Exemplo()));

    // The report is copied before Novo1 starts an empty project. What the boxes show after opening
    // must then come from the file, not from values left on the screen.
    const TDadosRelatorio relatorioCalculo = t.janela().relatorio();
    t.acao("Novo1")->trigger();
    abrir(caminho("obra.tmv"));

    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    // Measures come back with two decimals and counts as whole numbers, whatever was typed: a
    // length typed as "20" returns as "20,00". The areas agree with the inputs: 20 x 10 = 200 for
    // the roof, 2 x (20 + 10) x 3 x 2 = 360 for the façade and 200 x 2 = 400 built.
    const std::pair<const char *, const char16_t *> esperados[] = {
        {"edtComprimento", u"20,00"},
        {"edtLargura", u"10,00"},
        {"edtPeDireito", u"3,00"},
        {"edtNumPavimentos", u"2"},
        {"edtPessoasPavimento", u"10"},
        {"edtPotInstaladaIlumin", u"12,00"},
        {"edtPotInstaladaEquip", u"15,00"},
        {"cmbTipoDeVidro", u"Definido pelo usuário"},
        {"edtValorFatorSolarDosVidros", u"87,00"},
        {"edtAreaDeVidroFachada", u"40,00"},
        {"cmbFatorProtecaoBrise", u"0,4"},
        {"cmbTipoDeCobertura", u"Definido pelo usuário"},
        {"edtTransmitancia", u"2,00"},
        {"cmbCorDaCobertura", u"Definido pelo usuário"},
        {"edtAbsortividade", u"50,00"},
        {"cmbHorasOcupDia", u"10 horas"},
        {"edtAreaDaCobertura", u"200,00"},
        {"edtAreaTotalDaFachada", u"360,00"},
        {"edtAreaTotalConstruida", u"400,00"},
        {"edtConsumoAnual", u"188,35"},
        {"edtConsumoVerao", u"99,82"},
        {"edtConsumoInverno", u"88,52"},
    };
    for (const auto &[nome, texto] : esperados)
        EXPECT_EQ(t.texto(nome), QString::fromUtf16(texto)) << nome;
    EXPECT_EQ(t.lista("cmbFatorProtecaoBrise")->currentIndex(), 2);

    // The report block comes from the file: counts as whole numbers.
    TDadosRelatorio esperado = relatorioCalculo;
    // These two fields alone may differ from the report of the calculation. Comparing the whole
    // structure catches any other field that the file loses or formats in another way.
    esperado.relNumPavimentos = QStringLiteral("2");
    esperado.relPessoas = QStringLiteral("10");
    EXPECT_EQ(t.janela().relatorio(), esperado);

    const TfrmDadosAdicionais &id = *t.janelas.frmDadosAdicionais;
    EXPECT_EQ(id.edtNomeEdif().text(), QStringLiteral("Edifício Sede"));
    // Opening a file confirms its identification as well as filling the boxes, so nobody has to
    // press OK in the dialog before the names count.
    EXPECT_EQ(id.NomeConfirmado(), QStringLiteral("Edifício Sede"));
    EXPECT_EQ(id.AnalistaConfirmado(), QStringLiteral("Ana"));

    EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0 - obra.tmv"));
    EXPECT_TRUE(t.janela().Calculado());
    EXPECT_TRUE(t.janela().DocumentoAberto());
    EXPECT_TRUE(t.acao("Fechar1")->isEnabled());
    EXPECT_TRUE(t.acao("Imprimir1")->isEnabled());
    EXPECT_TRUE(t.janela().textoStatus().isEmpty());

    // Saved again, the numbers are what the boxes show; the calculation still agrees.
    t.calcular();
    EXPECT_EQ(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
}

TEST_F(Arquivos, AbrirComResultadosNaTelaSubstituiTudoSemPerguntar)
{
    TDadosProjeto d = Exemplo();
    d.Comprimento = 30;
    // The results must be computed again for the length of 30. With those of 20 the file would
    // open with empty result boxes and a notice, and the checks below would fail.
    d = ComResultados(d);
    gravar("outra.tmv", d);
    t.preencherExemplo();
    t.calcular();
    abrir(caminho("outra.tmv"));
    EXPECT_EQ(t.texto("edtComprimento"), QStringLiteral("30,00"));
    EXPECT_EQ(t.texto("edtConsumoAnual"), TextoDuasCasas(d.ConsumoAnual, u','));
    // Guards the check above: if both projects gave the same consumption, a box that kept its old
    // text would pass unnoticed.
    EXPECT_NE(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
    EXPECT_TRUE(t.janela().textoStatus().isEmpty());
    // Right after opening, the window counts as modified although the status shows no request to
    // recalculate. The two are separate states, so one cannot be used to tell the other.
    EXPECT_TRUE(t.janela().Modificado());
    EXPECT_TRUE(t.plataforma.mensagens.perguntas.isEmpty());
    EXPECT_TRUE(t.acao("Salvar1")->isEnabled());
}

TEST_F(Arquivos, ListasPorTextoEFatorDeProjecaoPorValor)
{
    struct Caso {
        double fator;
        int posicao;
        const char16_t *texto;
    };
    // A factor selects an entry only when its value is in the list: 0.4 is at position 2 and 0.6
    // at position 3, but 0.3 lies between entries and gives -1. The text then shows the factor
    // itself, with at least one decimal and as many as it needs, so 0 is "0,0" and 0.0625 is
    // "0,0625".
    for (const Caso c :
         {Caso{0, 0, u"0,0"}, Caso{1, 5, u"1,0"}, Caso{0.3, -1, u"0,3"}, Caso{0.6, 3, u"0,6"},
          Caso{0.25, -1, u"0,25"}, Caso{0.0625, -1, u"0,0625"}}) {
        TDadosProjeto d = Exemplo();
        d.FatorProtecaoBrise = c.fator;
        // The glass type is found without regard to letter case, and the box then shows the list's
        // own spelling. The colour below is in no list: its list stays unselected, but the report
        // still carries the stored text.
        d.TipoDeVidro = QStringLiteral("vidro VERDE 6mm");
        d.CorDaCobertura = QStringLiteral("Fúcsia");
        gravar("listas.tmv", d);
        abrir(caminho("listas.tmv"));
        EXPECT_EQ(t.lista("cmbFatorProtecaoBrise")->currentIndex(), c.posicao) << c.fator;
        EXPECT_EQ(t.texto("cmbFatorProtecaoBrise"), QString::fromUtf16(c.texto)) << c.fator;
        EXPECT_EQ(t.texto("cmbTipoDeVidro"), QStringLiteral("Vidro verde 6mm"));
        EXPECT_EQ(t.lista("cmbCorDaCobertura")->currentIndex(), -1);
        EXPECT_EQ(t.janela().relatorio().relCorCobertura, QStringLiteral("Fúcsia"));
    }
    // The catalogue handlers do not run: boxes keep their state and the stored values.
    EXPECT_TRUE(t.caixa("edtValorFatorSolarDosVidros")->isReadOnly());
    EXPECT_EQ(t.texto("edtValorFatorSolarDosVidros"), QStringLiteral("87,00"));
    EXPECT_TRUE(t.lista("cmbTipoDeVidro")->toolTip().isEmpty());
}

// A factor the calculation accepts but the list does not offer comes back as
// it was saved, and the project calculates as before.
TEST_F(Arquivos, FatorDeProjecaoForaDaListaVoltaComoFoiSalvo)
{
    t.preencherExemplo();
    t.digitar("cmbFatorProtecaoBrise", QStringLiteral("0,9"));
    t.calcular();
    // The results are kept before the save so that the calculation after reopening can be compared
    // with them box by box, not just with one expected number.
    const QStringList calculados = t.resultados();
    salvar(caminho("fator.tmv"));
    ASSERT_TRUE(t.plataforma.mensagens.informadas.isEmpty());

    t.acao("Novo1")->trigger();
    abrir(caminho("fator.tmv"));
    EXPECT_EQ(t.texto("cmbFatorProtecaoBrise"), QStringLiteral("0,9"));
    t.calcular();
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
        << t.plataforma.mensagens.informadas.join(u'|').toStdString();
    EXPECT_EQ(t.resultados(), calculados);

    // Cleared, the box takes three characters again.
    TDadosProjeto d = Exemplo();
    // Opening may put more characters in the box than typing allows: "0,0625" has six. The limit
    // of three must return with Novo1, so of the five characters of "0,125" only "0,1" stays.
    d.FatorProtecaoBrise = 0.0625;
    gravar("longo.tmv", d);
    abrir(caminho("longo.tmv"));
    EXPECT_EQ(t.texto("cmbFatorProtecaoBrise"), QStringLiteral("0,0625"));
    t.acao("Novo1")->trigger();
    t.digitar("cmbFatorProtecaoBrise", QStringLiteral("0,125"));
    EXPECT_EQ(t.texto("cmbFatorProtecaoBrise"), QStringLiteral("0,1"));
}

// Each property box takes the state its list shows: beside "Definido pelo
// usuário" it is white and takes typing, beside a catalogue entry it is locked.
TEST_F(Arquivos, CaixasDePropriedadeNoEstadoDaSuaLista)
{
    TDadosProjeto d = Exemplo();
    // Only the roof type becomes a catalogue entry; glass and colour stay as the user's own. One
    // opening must therefore lock one box and free the other two, which a single state shared by
    // all three could not satisfy.
    d.TipoDeCobertura = QStringLiteral("Telha de barro sem forro");
    gravar("estados.tmv", d);
    abrir(caminho("estados.tmv"));
    for (const char *nome : {"edtValorFatorSolarDosVidros", "edtAbsortividade"}) {
        EXPECT_FALSE(t.caixa(nome)->isReadOnly()) << nome;
        EXPECT_EQ(t.caixa(nome)->palette().color(QPalette::Base), QColor(Qt::white)) << nome;
    }
    EXPECT_TRUE(t.caixa("edtTransmitancia")->isReadOnly());
    EXPECT_EQ(t.caixa("edtTransmitancia")->palette().color(QPalette::Base),
              QColor(0xC0, 0xC0, 0xC0));

    // The user types the value the list says is theirs.
    t.digitar("edtValorFatorSolarDosVidros", QStringLiteral("50"));
    EXPECT_EQ(t.texto("edtValorFatorSolarDosVidros"), QStringLiteral("50"));
}

// A record whose inputs are out of their ranges, or whose results are not
// what its inputs give, opens: the user is told which values are off, and the
// results wait for a new calculation instead of standing as calculated.
TEST_F(Arquivos, ForaDaFaixaOuResultadosAlheiosAbremParaRecalcular)
{
    TDadosProjeto enorme = Exemplo();
    // The number is enormous but finite, so the file is not treated as corrupt. An infinite length
    // is refused outright in the test of rejected files, while this one opens with a notice naming
    // the accepted range.
    enorme.Comprimento = 1e308;
    gravar("enorme.tmv", enorme);
    TDadosProjeto alheio = Exemplo();
    // The inputs are those of the example and give 188.35, so a single result that disagrees is
    // enough to have all six withheld.
    alheio.ConsumoAnual = 111.11;
    gravar("alheio.tmv", alheio);
    struct Caso {
        const char *nome;
        QString aviso;
    };
    // The order matters: the calculation after the loop works on the last file opened, which must
    // be the one with valid inputs. With the files swapped, the length would still be 1e308 and no
    // result would appear.
    const Caso casos[] = {
        {"enorme.tmv",
         QStringLiteral("Valores deste projeto estão fora do intervalo aceito:\r\n"
                        "Comprimento: 1e+308 (aceito: 1 a 200 m)\r\n\r\n"
                        "Os resultados gravados no arquivo não são mostrados. Corrija os valores "
                        "e clique em Calcular consumo.")},
        {"alheio.tmv",
         QStringLiteral("Os resultados gravados no arquivo não correspondem aos dados do projeto "
                        "e não são mostrados. Clique em Calcular consumo para obtê-los.")},
    };
    for (const Caso &c : casos) {
        t.plataforma.mensagens.informadas.clear();
        abrir(caminho(c.nome));
        // The whole list is compared, so exactly one notice may appear. The first file is both out
        // of range and at odds with its results, yet only the range is reported.
        EXPECT_EQ(t.plataforma.mensagens.informadas, QStringList{c.aviso}) << c.nome;
        EXPECT_TRUE(t.janela().DocumentoAberto()) << c.nome;
        EXPECT_EQ(t.texto("edtLargura"), QStringLiteral("10,00")) << c.nome;
        // All six result boxes must be empty. Showing part of the stored results would let them
        // pass for a calculation of these inputs.
        EXPECT_EQ(t.resultados(), QStringList(6, QString())) << c.nome;
        EXPECT_EQ(t.janela().textoStatus(),
                  QStringLiteral("Dados modificados.Recalcule o consumo !"))
            << c.nome;
        EXPECT_FALSE(t.acao("Salvar1")->isEnabled()) << c.nome;
        EXPECT_FALSE(t.acao("Imprimir1")->isEnabled()) << c.nome;
    }
    // The inputs are all there: a calculation gives the example's results.
    t.calcular();
    EXPECT_EQ(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
}

TEST_F(Arquivos, ArquivosRecusadosNaoMudamNada)
{
    QByteArray bytes = *SerializarDadosProjeto(Exemplo());
    // One byte less than a full record of 1928 is already too short; the reader does not fill in
    // the missing end.
    ASSERT_TRUE(Escrever(caminho("curto.tmv"), bytes.left(1927)));
    TDadosProjeto semFator = Exemplo();
    semFator.FatorProtecaoBrise = std::numeric_limits<double>::quiet_NaN();
    gravar("nan.tmv", semFator);
    TDadosProjeto enorme = Exemplo();
    // A factor of 1e300 is finite but still makes the file invalid, unlike a length of 1e308,
    // which opens with a range notice. The two fields follow different rules on loading.
    enorme.FatorProtecaoBrise = 1e300;
    gravar("enorme.tmv", enorme);
    // What no file of the program holds: a number that is not finite, a
    // negative count, and the random bytes of the fuzz corpus.
    TDadosProjeto infinito = Exemplo();
    infinito.Comprimento = std::numeric_limits<double>::infinity();
    gravar("inf.tmv", infinito);
    TDadosProjeto pessoas = Exemplo();
    pessoas.PessoasPavimento = -1;
    gravar("pessoas.tmv", pessoas);
    // QFile::copy never overwrites and returns false on failure, so the assertion stops the test
    // if the sample is missing from the source folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TERMIVA_FONTES "/fuzz/corpus/aleatorio.tmv"),
                            caminho("aleatorio.tmv")));

    // The window is filled and calculated only now, to have something on screen that each refused
    // file could damage. The results kept here are the reference for every round of the loop.
    t.preencherExemplo();
    t.calcular();
    const QStringList antes = t.resultados();
    for (const char *nome : {"curto.tmv", "nao-existe.tmv", "nan.tmv", "enorme.tmv", "inf.tmv",
                             "pessoas.tmv", "aleatorio.tmv"}) {
        t.plataforma.mensagens.informadas.clear();
        abrir(caminho(nome));
        EXPECT_EQ(t.plataforma.mensagens.informadas,
                  QStringList{QStringLiteral("Arquivo corrompido ou inválido")})
            << nome;
        EXPECT_EQ(t.resultados(), antes) << nome;
        // The box must read "20" as typed. "20,00" would mean that the boxes had been rewritten
        // from a record, even though the value is the same.
        EXPECT_EQ(t.texto("edtComprimento"), QStringLiteral("20")) << nome;
        EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0")) << nome;
        EXPECT_FALSE(t.janela().DocumentoAberto()) << nome;
    }
}

TEST_F(Arquivos, ArquivoSomenteLeituraAbre)
{
    gravar("leitura.tmv", Exemplo());
    // The permissions change only after the file is written, since the write itself needs access.
    // Opening must then succeed with read permission alone.
    QFile::setPermissions(caminho("leitura.tmv"),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    abrir(caminho("leitura.tmv"));
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    EXPECT_EQ(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
}

TEST_F(Arquivos, NomesExtensaoESubstituicao)
{
    t.preencherExemplo();
    t.calcular();
    // A name that already ends in .tmv, in any letter case, is written as it is.
    salvar(caminho("casa.TMV"));
    EXPECT_TRUE(QFile::exists(caminho("casa.TMV")));
    EXPECT_FALSE(QFile::exists(caminho("casa.TMV.tmv")));
    EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0 - casa.TMV"));

    // The dialog offers the last name again. Saving the project's own file
    // again asks nothing, however its name came back.
    salvar(caminho("obra"));
    // The last request belongs to the save just made, and its initial name is the full path of the
    // save before it, not the name chosen now.
    EXPECT_EQ(t.plataforma.arquivos.pedidos.back().nomeInicial, caminho("casa.TMV"));
    ASSERT_TRUE(QFile::exists(caminho("obra.tmv")));
    // A width of 11 marks what is saved from here on. The example has 10, so reading the width
    // back tells which version a file holds.
    t.digitar("edtLargura", QStringLiteral("11"));
    t.calcular();
    // "obra" and "obra.tmv" lead to the same file once the extension is added. The comparison with
    // the project's own file has to use the completed name, or one of these two saves would ask
    // before replacing it.
    salvar(caminho("obra"));
    salvar(caminho("obra.tmv"));
    EXPECT_TRUE(t.plataforma.mensagens.perguntas.isEmpty());
    EXPECT_EQ(LerDadosProjeto(caminho("obra.tmv"))->Largura, 11);

    // Another existing file is asked about, after the boxes were read: a box
    // that cannot be saved ends the command before any question.
    const QByteArray casa = Ler(caminho("casa.TMV"));
    t.digitar("edtNumPavimentos", QStringLiteral("2,5"));
    t.calcular();
    salvar(caminho("casa.TMV"));
    EXPECT_TRUE(t.plataforma.mensagens.perguntas.isEmpty());
    // value(0) gives an empty string when no message was shown, so the check fails in the ordinary
    // way instead of reading past the end of the list.
    EXPECT_EQ(t.plataforma.mensagens.informadas.value(0),
              QStringLiteral("'2,5' não é um número inteiro válido."));
    t.digitar("edtNumPavimentos", QStringLiteral("2"));
    t.calcular();
    // The answer has to be queued before the save that asks for it. Each save to casa.TMV from
    // here on uses one: no, closed, then yes.
    t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Nao);
    salvar(caminho("casa.TMV"));
    EXPECT_EQ(
        t.plataforma.mensagens.perguntas,
        QStringList{QStringLiteral("O arquivo \"casa.TMV\" já existe.\rDeseja substituí-lo?")});
    EXPECT_EQ(Ler(caminho("casa.TMV")), casa);
    t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Fechada);
    salvar(caminho("casa.TMV"));
    EXPECT_EQ(Ler(caminho("casa.TMV")), casa) << "a closed question is not a yes";
    t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Sim);
    salvar(caminho("casa.TMV"));
    EXPECT_EQ(LerDadosProjeto(caminho("casa.TMV"))->Largura, 11);
    // Three questions for three answers. The save stopped by "2,5" added none, and neither did the
    // saves of the project's own file.
    EXPECT_EQ(t.plataforma.mensagens.perguntas.size(), 3);

    // Save As asks with its own title; cancelling changes nothing.
    t.plataforma.arquivos.escolhasSalvar.push_back(std::nullopt);
    t.acao("SalvarComo1")->trigger();
    EXPECT_EQ(t.plataforma.arquivos.pedidos.back().titulo, QStringLiteral("Salvar Como"));
    EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0 - casa.TMV"));

    // Opened, the file is the project's own; after Novo it is any other file.
    abrir(caminho("obra.tmv"));
    salvar(caminho("obra"));
    EXPECT_EQ(t.plataforma.mensagens.perguntas.size(), 3);
    t.acao("Novo1")->trigger();
    // The example puts the width back to 10. That makes the last check meaningful: finding 11 in
    // the file shows that the answer "no" kept the old contents.
    t.preencherExemplo();
    t.calcular();
    t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Nao);
    salvar(caminho("obra"));
    EXPECT_EQ(t.plataforma.mensagens.perguntas.size(), 4);
    EXPECT_EQ(LerDadosProjeto(caminho("obra.tmv"))->Largura, 11) << "No keeps the file";
}

TEST_F(Arquivos, FalhasAoSalvar)
{
    t.preencherExemplo();
    t.calcular();
    // A folder that cannot exist: its parent is a regular file.
    ASSERT_TRUE(Escrever(caminho("arquivo"), "x"));
    salvar(caminho("arquivo") + QStringLiteral("/obra"));
    EXPECT_EQ(t.plataforma.mensagens.informadas,
              QStringList{QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo\r\nVerifique "
                                         "a mídia ou permissão de acesso\r\nMotivo: a pasta não "
                                         "existe.")});
    EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0"));

    // A count with decimals, which the calculation accepts, stops the save before any file exists.
    t.plataforma.mensagens.informadas.clear();
    t.digitar("edtNumPavimentos", QStringLiteral("2,5"));
    t.calcular();
    salvar(caminho("fracao"));
    EXPECT_EQ(t.plataforma.mensagens.informadas,
              QStringList{QStringLiteral("'2,5' não é um número inteiro válido.")});
    EXPECT_FALSE(QFile::exists(caminho("fracao.tmv")));
    // Besides the target name, the whole folder is listed, so a file left under any other visible
    // name would also fail the test.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("arquivo")});

    // A full disk: the reason is told and nothing is left.
    t.plataforma.mensagens.informadas.clear();
    t.digitar("edtNumPavimentos", QStringLiteral("2"));
    t.calcular();
    {
        // The failure lasts only as long as this object, hence the inner block: writes outside it
        // work again. It strikes at the writing step with ENOSPC, the system's code for a full
        // disk.
        teste::FalhaNaGravacao falha(EtapaGravacao::Escrever, ENOSPC);
        salvar(caminho("cheio"));
    }
    EXPECT_EQ(t.plataforma.mensagens.informadas,
              QStringList{QStringLiteral("Ocorreu um erro ao tentar salvar o arquivo\r\nVerifique "
                                         "a mídia ou permissão de acesso\r\nMotivo: o disco está "
                                         "cheio.")});
    EXPECT_EQ(t.janela().windowTitle(), QStringLiteral("Termiva-NEV 1.0"));
    // Hidden entries are listed too, so that a partly written file with a hidden name cannot
    // escape the check.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("arquivo")});
}

TEST_F(Arquivos, SalvarDepoisDeAbrirUsaOQueAsCaixasMostram)
{
    TDadosProjeto d = ComResultados(Exemplo());
    d.Comprimento = 12.3456;
    // The results are taken again from the length 12.3456, so the file opens with them on screen
    // and can be saved without a new calculation.
    d = ComResultados(d);
    gravar("precisao.tmv", d);
    abrir(caminho("precisao.tmv"));
    EXPECT_EQ(t.texto("edtComprimento"), QStringLiteral("12,35"));
    salvar(caminho("de-novo"));
    // The digits beyond the second decimal are lost on purpose: 12.3456 is shown as "12,35" and
    // the save reads the box. Exact comparison works because the text 12.35 and the literal give
    // the same double.
    EXPECT_EQ(LerDadosProjeto(caminho("de-novo.tmv"))->Comprimento, 12.35);
}

// Whatever the calculation accepted saves, as the calculation read it.
TEST_F(Arquivos, SalvarGuardaOsNumerosComoOCalculoOsLeu)
{
    t.preencherExemplo();
    // Each text is an unusual but accepted way to write a number of the example: "2 0" reads as
    // 20, "10 " as 10, " 2,0" as 2 and "4E1" as 4 x 10 = 40. "2,0" can be saved as a count because
    // its decimals are zero, while "2,5" cannot.
    t.digitar("edtComprimento", QStringLiteral("2 0"));
    t.digitar("edtPessoasPavimento", QStringLiteral("10 "));
    t.digitar("edtNumPavimentos", QStringLiteral(" 2,0"));
    t.digitar("edtAreaDeVidroFachada", QStringLiteral("4E1"));
    t.calcular();
    // Confirms first that the calculation read the texts as the example's values. Otherwise the
    // checks on the saved record would compare against the wrong numbers.
    ASSERT_EQ(t.resultados().value(3), QStringLiteral("188,35"));
    salvar(caminho("espacos"));
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty())
        << t.plataforma.mensagens.informadas.join(u'|').toStdString();
    const std::optional<TDadosProjeto> gravado = LerDadosProjeto(caminho("espacos.tmv"));
    ASSERT_TRUE(gravado);
    EXPECT_EQ(gravado->Comprimento, 20);
    EXPECT_EQ(gravado->PessoasPavimento, 10);
    EXPECT_EQ(gravado->NumPavimentos, 2);
    EXPECT_EQ(gravado->AreaDeVidroFachada, 40);
    // The file keeps the consumption rounded to two decimals, as its box shows it, not the full
    // result of the calculation.
    EXPECT_EQ(gravado->ConsumoAnual, 188.35);
}

TEST(Identificacao, OkCancelarEscapeEAsCaixasNoNovo)
{
    JanelaPrincipal t;
    TfrmDadosAdicionais &id = *t.janelas.frmDadosAdicionais;
    auto *ok = id.findChild<QPushButton *>(QStringLiteral("butOKDados"));
    auto *cancelar = id.findChild<QPushButton *>(QStringLiteral("butCancelaDado"));
    ASSERT_TRUE(ok && cancelar);
    // The dialog must be visible before each gesture; otherwise the check that it closed would
    // pass without anything having happened.
    id.show();
    QTest::keyClicks(&id.edtNomeEdif(), QStringLiteral("  Casa  "));
    ok->click();
    EXPECT_FALSE(id.isVisible());
    EXPECT_EQ(id.NomeConfirmado(), QStringLiteral("Casa"));
    // Trimming applies to the confirmed name only. The box keeps the spaces as they were typed.
    EXPECT_EQ(id.edtNomeEdif().text(), QStringLiteral("  Casa  "));

    // Enter in any box presses OK, the default button.
    id.show();
    id.edtAnalistaEdf().setText(QStringLiteral(" Ana "));
    QTest::keyClick(&id.edtAnalistaEdf(), Qt::Key_Return);
    EXPECT_FALSE(id.isVisible());
    EXPECT_EQ(id.AnalistaConfirmado(), QStringLiteral("Ana"));

    // Cancel and Escape confirm nothing and keep what was typed.
    for (const char *gesto : {"Cancelar", "Escape"}) {
        id.show();
        id.edtNomeEdif().setText(QStringLiteral("Outra"));
        // Converting one side to std::string compares the characters. Two plain pointers would
        // compare addresses.
        if (gesto == std::string("Cancelar"))
            cancelar->click();
        else
            QTest::keyClick(&id.edtNomeEdif(), Qt::Key_Escape);
        EXPECT_FALSE(id.isVisible()) << gesto;
        EXPECT_EQ(id.NomeConfirmado(), QStringLiteral("Casa")) << gesto;
        EXPECT_EQ(id.edtNomeEdif().text(), QStringLiteral("Outra")) << gesto;
    }

    for (const char *comando : {"Novo1", "Fechar1"}) {
        // The text is set again in each round so that the second command also has something to
        // clear. The confirmed name survives both commands: emptying the boxes is not a
        // confirmation.
        id.edtAnalistaEdf().setText(QStringLiteral("Bia"));
        t.acao(comando)->trigger();
        EXPECT_TRUE(id.edtNomeEdif().text().isEmpty()) << comando;
        EXPECT_TRUE(id.edtAnalistaEdf().text().isEmpty()) << comando;
        EXPECT_EQ(id.NomeConfirmado(), QStringLiteral("Casa")) << comando;
    }
}

// Each box says its limit where the user types, and to a screen reader; a
// keystroke or a paste stopped by it says why beside the buttons, and the
// next edit within the limit takes the notice away.
TEST(Identificacao, OLimiteEDitoNaCaixaEQuandoAtingido)
{
    JanelaPrincipal t;
    TfrmDadosAdicionais &id = *t.janelas.frmDadosAdicionais;
    // Taken before any notice has appeared, to show at the end that the notice does not make the
    // dialog grow.
    const QSize tamanho = id.size();
    auto *aviso = id.findChild<QLabel *>(QStringLiteral("lblLimiteDados"));
    ASSERT_NE(aviso, nullptr);
    const struct {
        QLineEdit &caixa;
        int limite;
    } caixas[] = {{id.edtNomeEdif(), 40}, {id.edtEnderecoEdf(), 40}, {id.edtAnalistaEdf(), 30}};
    for (const auto &c : caixas) {
        SCOPED_TRACE(c.caixa.objectName().toStdString());
        const QString limite = QStringLiteral("até %1 caracteres").arg(c.limite);
        EXPECT_EQ(c.caixa.placeholderText(), limite);
        EXPECT_TRUE(c.caixa.accessibleDescription().contains(limite, Qt::CaseInsensitive))
            << c.caixa.accessibleDescription().toStdString();

        // The box is filled exactly to its limit, which is still allowed and must give no notice.
        // With a limit of 40, the 41st key is the first one refused.
        c.caixa.clear();
        QTest::keyClicks(&c.caixa, QString(c.limite, u'a'));
        EXPECT_TRUE(aviso->text().isEmpty()) << aviso->text().toStdString();
        // Announcements pile up over the three boxes, so the count is taken just before the
        // refused key. One key over the limit must add exactly one announcement.
        const qsizetype anunciadas = t.plataforma.mensagens.anunciadas.size();
        QTest::keyClick(&c.caixa, Qt::Key_B);
        EXPECT_EQ(c.caixa.text().size(), c.limite);
        const QString dito = QStringLiteral("Limite de %1 caracteres.").arg(c.limite);
        EXPECT_EQ(aviso->text(), dito);
        ASSERT_EQ(t.plataforma.mensagens.anunciadas.size(), anunciadas + 1);
        EXPECT_EQ(t.plataforma.mensagens.anunciadas.last(), dito);

        QTest::keyClick(&c.caixa, Qt::Key_Backspace);
        EXPECT_TRUE(aviso->text().isEmpty());
        // A paste cut to what fits says it too.
        c.caixa.clear();
        // Five characters too many: for a limit of 40, 45 are pasted and 40 stay. The paste is cut
        // to size, not refused as a whole.
        QGuiApplication::clipboard()->setText(QString(c.limite + 5, u'c'));
        c.caixa.paste();
        EXPECT_EQ(c.caixa.text().size(), c.limite);
        EXPECT_EQ(aviso->text(), dito);
        // Leaves box and notice clean for the next round, which expects no notice while it types
        // up to its own limit.
        c.caixa.clear();
    }
    // The dialog keeps its size; the notice sits clear of the buttons, whole.
    EXPECT_EQ(id.size(), tamanho);
    auto *ok = id.findChild<QPushButton *>(QStringLiteral("butOKDados"));
    ASSERT_NE(ok, nullptr);
    EXPECT_LT(aviso->geometry().right(), ok->x());
    EXPECT_GE(aviso->width(),
              aviso->fontMetrics().horizontalAdvance(QStringLiteral("Limite de 40 caracteres.")));
    EXPECT_TRUE(id.rect().contains(aviso->geometry()));
}

TEST(Identificacao, LimitesDeDigitacaoECaracteresDoArquivo)
{
    JanelaPrincipal t;
    TfrmDadosAdicionais &id = *t.janelas.frmDadosAdicionais;
    QTest::keyClicks(&id.edtNomeEdif(), QString(45, QLatin1Char('a')));
    EXPECT_EQ(id.edtNomeEdif().text().size(), 40);
    QTest::keyClicks(&id.edtAnalistaEdf(), QString(35, QLatin1Char('b')));
    EXPECT_EQ(id.edtAnalistaEdf().text().size(), 30);

    // A longer text put there by a command stays whole and can be shortened.
    id.definirIdentificacao(QString(60, QLatin1Char('c')), QString(), QString());
    EXPECT_EQ(id.edtNomeEdif().text().size(), 60);
    // Moves the cursor to the end without selecting. With a selection, Backspace would remove all
    // of it instead of one character.
    id.edtNomeEdif().end(false);
    QTest::keyClick(&id.edtNomeEdif(), Qt::Key_Backspace);
    EXPECT_EQ(id.edtNomeEdif().text().size(), 59);
    // At 59 characters the text is still above 40, so typing adds nothing although a character was
    // just removed. Only shortening is possible until it is under the limit.
    QTest::keyClicks(&id.edtNomeEdif(), QStringLiteral("d"));
    EXPECT_EQ(id.edtNomeEdif().text().size(), 59);

    // Accents, € and typographic quotes fit the file; other characters are refused with a message.
    id.edtEnderecoEdf().clear();
    id.edtEnderecoEdf().insert(QStringLiteral("Praça São João – “A” €"));
    EXPECT_EQ(id.edtEnderecoEdf().text(), QStringLiteral("Praça São João – “A” €"));
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    // One unsupported character refuses the whole paste: even "mega", which would fit, is not
    // inserted. The box keeps its earlier text and a single message is shown.
    QGuiApplication::clipboard()->setText(QStringLiteral("Ωmega 北"));
    id.edtEnderecoEdf().paste();
    EXPECT_EQ(id.edtEnderecoEdf().text(), QStringLiteral("Praça São João – “A” €"));
    ASSERT_EQ(t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_TRUE(
        t.plataforma.mensagens.informadas[0].startsWith(QStringLiteral("O texto tem caracteres")));
}
