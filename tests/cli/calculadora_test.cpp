// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/calculadora.h"
#include "cli/varredura.h"

#include "data/projeto.h"
#include "model/analise.h"
#include "model/catalogos.h"
#include "model/modelo.h"
#include "support/exemplo_projeto.h"
#include "support/falha_gravacao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>
#include <streambuf>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// TERMIVA_TESTES_CLI has to expand to a string literal: QStringLiteral needs one, and
// ProjetoDanificadoERecusado joins another literal to it to reach the fuzz corpus.
const QString kPastaTestes = QStringLiteral(TERMIVA_TESTES_CLI);
// A run with no CSV to follow writes as the system's decimal mark asks: a
// point here, on any machine.
[[maybe_unused]] const bool kSistemaDePonto = [] {
    // The lambda runs while the globals are initialized, ahead of the test bodies. A test that
    // sets another default locale must put QLocale::c() back, or later runs on a project file
    // would come out with another separator and decimal mark.
    QLocale::setDefault(QLocale::c());
    return true;
}();
// Goes with position 0 in the three catalogue lists: there the property beside the list (solar
// factor, transmittance, absorptance) is the typed text and not a catalogue value.
const QString kUsuario = QString::fromUtf16(kDefinidoPeloUsuario);

// What one run leaves behind. The tests in this file expect status 0 for a run without errors, 1
// when some row of the output carries an error, and 2 when the run itself is refused or fails, as
// for a bad option or a missing file.
struct Execucao {
    int status;
    std::string saida;
    std::string erros;
};

// Runs the calculator inside the test process, with string streams in place of the standard ones.
// `argumentos` leaves out the program's name, so an empty list means a command line with no
// arguments. `entrada` is what the input named "-" reads.
Execucao Executar(const QStringList &argumentos, const std::string &entrada = {})
{
    std::istringstream in(entrada);
    std::ostringstream out, err;
    const int status = ExecutarCalculadora(argumentos, in, out, err);
    return {status, out.str(), err.str()};
}

// A small RFC 4180 reader of the output, apart from the program's own.
std::vector<std::vector<std::string>> Registros(std::string_view csv, char separador)
{
    // Output with a decimal comma starts with a UTF-8 byte order mark. Left in place, it would
    // become part of the first column's name.
    if (csv.starts_with("\xEF\xBB\xBF"))
        csv.remove_prefix(3);
    // `campos` is the record being built. It starts with one empty field because even an empty
    // record has one, and each separator adds the next.
    std::vector<std::vector<std::string>> registros;
    std::vector<std::string> campos(1);
    bool aspas = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (aspas) {
            // Inside quotes the doubled quote has to be tested first: in "a""b" the second quote
            // is followed by another, so one quote goes into the field and reading goes on. A
            // quote followed by anything else closes the field.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                campos.back() += csv[++i];
            else if (c == '"')
                aspas = false;
            else
                campos.back() += c;
        } else if (c == '"') {
            // Opens quoted text wherever the quote stands, and adds nothing to the field. From
            // here separators and line ends are plain text until the closing quote.
            aspas = true;
        } else if (c == separador) {
            campos.emplace_back();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            // Only a CRLF pair outside quotes ends a record. A lone CR or LF stays in the field as
            // text, so output with the wrong line ends shows up as odd fields or a wrong number of
            // records.
            registros.push_back(std::move(campos));
            // The vector was just moved from, so its content is unspecified; assign brings it back
            // to a single empty field for the next record.
            campos.assign(1, {});
            ++i;
        } else {
            campos.back() += c;
        }
    }
    // After a final CRLF exactly one empty field is pending. Anything else is text that was never
    // closed by a line end. The check is an EXPECT because gtest's ASSERT macros return without a
    // value and cannot be used in a function that returns one.
    EXPECT_TRUE(campos.size() == 1 && campos[0].empty()) << "a última linha não termina em CRLF";
    return registros;
}

// Reads a number whole, whatever the locale: std::from_chars knows only the point as decimal mark,
// so a comma is turned into one first. `texto` is taken by value because it is edited.
double LerDouble(std::string texto, char decimal)
{
    if (decimal == ',') {
        // Checked before the replacement, which would otherwise hide a point that slipped into
        // output meant to have decimal commas.
        EXPECT_EQ(texto.find('.'), std::string::npos) << texto;
        std::replace(texto.begin(), texto.end(), ',', '.');
    }
    // std::from_chars leaves the value untouched when it finds no number. Starting from NaN means
    // that a failed read also fails the caller's comparison, since NaN equals nothing.
    double valor = std::nan("");
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // Both conditions are needed: "12x" parses as 12 without an error, and only the end pointer
    // shows that a character was left over. An empty text fails through the error code.
    EXPECT_TRUE(erro == std::errc{} && fim == texto.data() + texto.size()) << texto;
    return valor;
}

// What the window shows for a design: the six results, or the chain's message
// in one line, naming its input, as the variants window shows it.
struct Esperado {
    // Set exactly when `erro` is empty, as Janela fills either one or the other.
    // ConferirResultados takes its absence as the sign of a row with an error.
    std::optional<ResultadoModelo> resultado;
    std::string erro;
};
// Builds the expected outcome from the model's own functions, without going through the
// calculator. `separador` is the decimal mark the texts were typed with, not the mark between
// fields.
Esperado Janela(const TextosEntrada &t, QChar separador)
{
    try {
        // Validation comes first, so a design that it refuses gets its message even where
        // LerEntradas would also have thrown one for the same texts.
        if (const auto falha = ValidarEntradas(t, separador))
            return {std::nullopt, MensagemDaFalha(*falha).toStdString()};
        return {CalcularConsumo(kCoeficientesModelo, LerEntradas(t, separador),
                                *FatorHorasOcupacao(t.posHorasOcupDia)),
                {}};
    } catch (const ErroConversao &erro) {
        // Only conversion errors count as an expected outcome. Another exception passes through
        // and fails the test that called.
        return {std::nullopt, erro.mensagem().toStdString()};
    }
}

// Output columns after the inputs.
constexpr std::size_t kResultados = kColunasEntrada;
// Six result columns stand between the inputs and the message, and the message is the last column.
// A complete row therefore has kErro + 1 fields, the size the tests check before they index into
// it.
constexpr std::size_t kErro = kColunasEntrada + 6;

// A result as written by default: to_chars's four decimals, zero unsigned.
std::string QuatroCasas(double valor, char decimal)
{
    // Enough for any finite double in fixed notation: the largest has 309 digits before the point,
    // and a sign, the point and four decimals bring it to 315 characters.
    char texto[400];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, 4);
    std::string s(texto, fim.ptr);
    // std::to_chars keeps the sign of a negative that rounds to nothing, so -0.00001 comes out as
    // "-0.0000". The calculator's output is expected without that sign.
    if (s == "-0.0000")
        s = "0.0000";
    // Done last, so that the comparison with "-0.0000" above needs only the form with a point.
    std::replace(s.begin(), s.end(), '.', decimal);
    return s;
}

// With `precisaoTotal`, the results read back to the very doubles; otherwise
// they are those doubles rounded to four decimals.
void ConferirResultados(const std::vector<std::string> &campos, const Esperado &esperado,
                        char decimal, const std::string &rotulo, bool precisaoTotal)
{
    // ASSERT returns from this helper alone; the calling test goes on to its next row. It guards
    // the indexing below against a row that is too short.
    ASSERT_EQ(campos.size(), kErro + 1) << rotulo;
    EXPECT_EQ(campos[kErro], esperado.erro) << rotulo;
    // A row with an error must leave the six results blank, so that no figure can be taken for a
    // valid one.
    if (!esperado.resultado) {
        for (std::size_t k = kResultados; k < kErro; ++k)
            EXPECT_EQ(campos[k], "") << rotulo;
        return;
    }
    const ResultadoModelo &r = *esperado.resultado;
    // In the order of the output columns. E comes fourth, which is why other tests read the annual
    // consumption at kResultados + 3.
    const double valores[] = {r.Acob, r.Afach, r.Atot, r.E, r.S, r.W};
    for (std::size_t k = 0; k < 6; ++k)
        if (precisaoTotal)
            EXPECT_EQ(LerDouble(campos[kResultados + k], decimal), valores[k])
                << rotulo << " " << k;
        else
            EXPECT_EQ(campos[kResultados + k], QuatroCasas(valores[k], decimal))
                << rotulo << " " << k;
}

// The input columns alone, closed by CRLF. ExemploDoArquivoDeProjeto cuts those two bytes off to
// add the result columns, and ErrosDeUso uses the line as a CSV that has a header and no project.
std::string Cabecalho(char separador)
{
    std::string linha;
    for (std::string_view nome : kNomesColunasEntrada) {
        // The separator goes before each name but the first, so the line has no trailing one that
        // would count as an extra column. The test on `linha` works as long as the first name is
        // not empty.
        if (!linha.empty())
            linha += separador;
        linha += nome;
    }
    return linha + "\r\n";
}

} // namespace

// The worked example's project file gives the window's figures, which were
// worked out apart (by hand and by a script in the equation's order).
TEST(Calculadora, ExemploDoArquivoDeProjeto)
{
    const Execucao e = Executar({kPastaTestes + u"/exemplo.tmv"_s});
    EXPECT_EQ(e.status, 0) << e.erros;
    EXPECT_EQ(e.erros, "");
    // The whole output is compared, header included. The areas can be checked by hand: 20 x 10 =
    // 200 of roof, 2 x (20 + 10) x 3 x 2 floors = 360 of façade, and 200 x 2 = 400 built. Summer
    // and winter add up to the year: 99.8242 + 88.5234 = 188.3476.
    EXPECT_EQ(e.saida, Cabecalho(',').substr(0, Cabecalho(',').size() - 2) +
                           ",area_cobertura,area_fachadas,area_construida,consumo_anual,"
                           "consumo_verao,consumo_inverno,erro\r\n"
                           "Exemplo,20.00,10.00,3.00,2,10,12.00,15.00,,87.00,40.00,0.4,,2.00,,"
                           "50.00,10,200.0000,360.0000,400.0000,188.3476,99.8242,88.5234,\r\n");
    // With full precision, every digit of the doubles.
    const Execucao total = Executar({u"--precisao-total"_s, kPastaTestes + u"/exemplo.tmv"_s});
    EXPECT_EQ(total.status, 0) << total.erros;
    // Only the end is compared, since the header was checked above. Without the four fixed
    // decimals whole numbers lose theirs, so the roof area reads 200 and not 200.0000.
    EXPECT_TRUE(total.saida.ends_with("\r\nExemplo,20.00,10.00,3.00,2,10,12.00,15.00,,87.00,40.00,"
                                      "0.4,,2.00,,50.00,10,200,360,400,188.34762080000002,"
                                      "99.82423902400001,88.52338177600001,\r\n"))
        << total.saida;
}

// A project file that holds what no project can (a number that is not
// finite, a negative count, random bytes) is refused whole, before anything
// is written.
TEST(Calculadora, ProjetoDanificadoERecusado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TDadosProjeto nan = teste::EntradasDoExemplo();
    nan.TipoDeVidro = u"Vidro verde 3mm"_s;
    nan.ValorFatorSolarDosVidros = std::nan("");
    // The write must succeed with the NaN inside: the refusal under test is the one made on
    // reading, and a file that was never written would give another message.
    ASSERT_EQ(GravarDadosProjeto(pasta.filePath(u"nan.tmv"_s), nan), ResultadoGravacao::Ok);
    TDadosProjeto pessoas = teste::EntradasDoExemplo();
    // Well formed as an integer, so what must stop it is a check of the value and not of the
    // file's layout.
    pessoas.PessoasPavimento = -1473514617;
    ASSERT_EQ(GravarDadosProjeto(pasta.filePath(u"pessoas.tmv"_s), pessoas), ResultadoGravacao::Ok);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TERMIVA_TESTES_CLI "/../../fuzz/corpus/aleatorio.tmv"),
                            pasta.filePath(u"aleatorio.tmv"_s)));
    // Each file is tried as a plain input and as the base of a sweep. Both ways must end in the
    // same line, with status 2 and not the 1 of a row error, and without a header on standard
    // output.
    for (const QString &nome : {u"nan.tmv"_s, u"pessoas.tmv"_s, u"aleatorio.tmv"_s}) {
        const QString arquivo = pasta.filePath(nome);
        for (const QStringList &argumentos :
             {QStringList{arquivo},
              QStringList{u"--base"_s, arquivo, u"--variar"_s, u"horas=8|10"_s}}) {
            const Execucao e = Executar(argumentos);
            EXPECT_EQ(e.status, 2) << nome.toStdString();
            EXPECT_EQ(e.saida, "") << nome.toStdString();
            EXPECT_EQ(e.erros, "termiva-nev-calc: " + arquivo.toStdString() +
                                   ": o arquivo está danificado ou não é um projeto do "
                                   "Termiva-NEV.\n");
        }
    }
}

// A thousand random designs, some broken in every way a row can be, through
// the calculator in both dialects: one row out per row in, each with the
// figures or the message of ValidarEntradas, LerEntradas and CalcularConsumo
// on the window's own texts.
TEST(Calculadora, MilProjetosAleatoriosComoAJanela)
{
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // are not specified bit for bit by the standard, so another library may draw other designs. An
    // added or removed draw also changes those that follow it.
    std::mt19937 gerador(20240611);
    // Gives 0 to n - 1, so n must be at least 1, and sorteio(size) is a valid index.
    const auto sorteio = [&](int n) {
        return int(std::uniform_int_distribution<>(0, n - 1)(gerador));
    };
    // True for `porCento` of the hundred possible draws: chance(3) is true for 0, 1 and 2.
    const auto chance = [&](int porCento) { return sorteio(100) < porCento; };

    // One input row in two forms: the fields that go into the CSV and the same design as the
    // window holds it. `recusada` marks a row stopped while the CSV is read, whose message starts
    // with its line. Rows with merely bad numbers stay unmarked, and Janela gives their message.
    struct Linha {
        std::vector<std::string> campos; // by column, as written
        TextosEntrada textos;            // as the window would hold them
        bool recusada = false;
    };
    // The same index k picks a catalogue, its name column in kListas and its value column in
    // kPropriedades: glass, roof, colour. The three arrays and `listas` further down must keep one
    // order.
    const auto catalogos = std::array{CatalogoVidros(), CatalogoCoberturas(), CatalogoCores()};
    constexpr ColunaCsv kListas[] = {Coluna(Campo::TipoDeVidro), Coluna(Campo::TipoDeCobertura),
                                     Coluna(Campo::CorDaCobertura)};
    constexpr ColunaCsv kPropriedades[] = {Coluna(Campo::ValorFatorSolarDosVidros),
                                           Coluna(Campo::Transmitancia),
                                           Coluna(Campo::Absortividade)};

    // Each pass reads one dialect and writes the other, so the fields have to be converted in both
    // directions.
    for (const auto &[entrada, saida] : {std::pair{DialetoCsv::Padrao, DialetoCsv::Regional},
                                         std::pair{DialetoCsv::Regional, DialetoCsv::Padrao}}) {
        const char separador = SeparadorCampos(entrada);
        const char decimal = SeparadorDecimal(entrada);
        const QChar decimalQ = QLatin1Char(decimal);
        // A number as someone might type it: mostly within the input's range,
        // with up to five decimals (the fifth rounds), now and then broken.
        const auto numero = [&](int n) -> std::string {
            // Three in a hundred numbers are broken: blank, not a number, negative, too large, or
            // with the wrong decimal mark. The row is not marked as refused, because the same text
            // goes to Janela, which tells what the output must say.
            if (chance(3)) {
                // A comma file reads "1,5" as the decimal comma a spreadsheet writes.
                const std::string ruins[] = {"",   "  ",   "1x", decimal == ',' ? "1.5" : "1,5.0",
                                             "-3", "1000", "e1"};
                return ruins[sorteio(7)];
            }
            // The range is drawn as a whole count of ten-thousandths, both ends included, so the
            // text is built from integers without any binary rounding.
            const auto [minimo, maximo] = FaixaDoNumero(n);
            const qint64 contagem = std::uniform_int_distribution<qint64>(
                minimo.dezMilesimos, maximo.dezMilesimos)(gerador);
            // The integer part; this split relies on a count of zero or more. A count of 23405
            // gives "2" here and "3405" as its decimals.
            std::string texto = std::to_string(contagem / 10000);
            // From 0 to 5 decimals. Cutting digits can push a value below its minimum: a
            // transmittance of 0.1050 written without decimals becomes "0", outside 0,10 to 6,00.
            // Both sides of the comparison see that same text.
            const int casas = sorteio(6);
            if (casas > 0) {
                // Adding 10000 before dropping the first digit keeps the leading zeros: 50 becomes
                // "10050" and then "0050", where a plain conversion would give "50".
                std::string fracao = std::to_string(10000 + contagem % 10000).substr(1);
                // A count holds only four decimals. When five are drawn, the four are kept and the
                // fifth is added at random below.
                fracao.resize(std::size_t(std::min(casas, 4)));
                if (casas == 5)
                    fracao += char('0' + sorteio(10));
                texto += decimal + fracao;
            }
            // One number in twenty gets spaces before, inside and after: "20.5" becomes " 2 0.5 ".
            // The calculator must treat them as the window does, whatever that is.
            if (chance(5))
                texto = " " + texto.substr(0, 1) + " " + texto.substr(1) + " ";
            return texto;
        };

        std::vector<Linha> linhas;
        for (int i = 0; i < 1000; ++i) {
            Linha l;
            l.campos.resize(kColunasEntrada);
            // Returns a reference into the row, so the same helper both reads and sets a field by
            // its column.
            const auto col = [&](ColunaCsv c) -> std::string & { return l.campos[std::size_t(c)]; };
            col(ColunaCsv::Nome) = "p" + std::to_string(i);
            // Fills the property columns as well. A catalogue pick in the next loop may replace
            // them; with an empty list name the number drawn here is the value used.
            for (int n = 0; n < kNumerosEntrada; ++n)
                col(kColunasDosNumeros[std::size_t(n)]) = numero(n);
            for (int k = 0; k < 3; ++k) {
                const auto itens = catalogos[std::size_t(k)];
                // In about six rows of ten a list is left blank, which stands for a value typed by
                // the user.
                if (chance(60))
                    continue;
                const std::size_t item = std::size_t(sorteio(int(itens.size())));
                QString nome = QString::fromUtf16(itens[item].nome);
                // Names are matched without regard to case, so an upper-case name must still find
                // its entry.
                if (chance(20))
                    nome = nome.toUpper();
                col(kListas[k]) = nome.toStdString();
                const QString valor = TextoValorCatalogo(itens[item].valor, decimalQ);
                // Of ten draws, one gives an unknown name, one a property that contradicts the
                // catalogue, two repeat the catalogue's value and six leave it blank. The first
                // two are refused; the others must be calculated with the catalogue's value.
                switch (sorteio(10)) {
                case 0:
                    col(kListas[k]) = "Nada disso";
                    l.recusada = true;
                    break;
                case 1:
                    // One more than the catalogue's value for that entry: the row names an item
                    // and denies its value, so neither can be chosen over the other.
                    col(kPropriedades[k]) =
                        TextoValorCatalogo(itens[item].valor + 1, decimalQ).toStdString();
                    l.recusada = true;
                    break;
                case 2:
                case 3: col(kPropriedades[k]) = valor.toStdString(); break;
                default: col(kPropriedades[k]) = "";
                }
            }
            const std::string horas[] = {"8", "10", "12", "24"};
            // A blank here is not marked as refused. It goes on to Janela with position -1, and
            // the message is expected from there, while the "9" below is refused as the row is
            // read.
            col(Coluna(Campo::HorasOcupDia)) = chance(5) ? "" : horas[sorteio(4)];
            if (chance(3)) {
                col(Coluna(Campo::HorasOcupDia)) = "9";
                l.recusada = true;
            }

            TextosEntrada &t = l.textos;
            // Reads the fields as they stand at this moment, so the window's texts must be filled
            // after the catalogue and hours steps above have made their changes.
            const auto texto = [&](ColunaCsv c) { return QString::fromStdString(col(c)); };
            t.comprimento = texto(Coluna(Campo::Comprimento));
            t.largura = texto(Coluna(Campo::Largura));
            t.peDireito = texto(Coluna(Campo::PeDireito));
            t.numPavimentos = texto(Coluna(Campo::NumPavimentos));
            t.pessoasPavimento = texto(Coluna(Campo::PessoasPavimento));
            t.potInstaladaIlumin = texto(Coluna(Campo::PotInstaladaIlumin));
            t.potInstaladaEquip = texto(Coluna(Campo::PotInstaladaEquip));
            t.areaDeVidroFachada = texto(Coluna(Campo::AreaDeVidroFachada));
            t.fatorProtecaoBrise = texto(Coluna(Campo::FatorProtecaoBrise));
            // A list picked by name fills its box, as the window does.
            const struct {
                QString *lista;
                int *posicao;
                QString *propriedade;
            } listas[] = {{&t.tipoDeVidro, &t.posTipoDeVidro, &t.fatorSolar},
                          {&t.tipoDeCobertura, &t.posTipoDeCobertura, &t.transmitancia},
                          {&t.corDaCobertura, &t.posCorDaCobertura, &t.absortividade}};
            for (int k = 0; k < 3; ++k) {
                // Position 0 is the user-defined entry, so a catalogue item sits one place later
                // in this list than in its catalogue: position 3 is item 2, hence the `posicao -
                // 1` below.
                const QStringList entradas = EntradasCatalogo(catalogos[std::size_t(k)]);
                const QString nome = texto(kListas[k]);
                // A blank name means position 0 and skips the search. Otherwise -1 means not found
                // yet, and the loop stops at the first match. A name that is never found keeps -1,
                // but such a row is marked as refused and its texts are not used.
                int posicao = nome.isEmpty() ? 0 : -1;
                for (qsizetype j = 0; j < entradas.size() && posicao < 0; ++j)
                    if (entradas[j].compare(nome, Qt::CaseInsensitive) == 0)
                        posicao = int(j);
                *listas[k].lista = entradas.value(posicao);
                *listas[k].posicao = posicao;
                *listas[k].propriedade =
                    posicao > 0
                        ? TextoValorCatalogo(
                              catalogos[std::size_t(k)][std::size_t(posicao - 1)].valor, decimalQ)
                        : texto(kPropriedades[k]);
            }
            t.posHorasOcupDia = int(
                std::find(std::begin(horas), std::end(horas), col(Coluna(Campo::HorasOcupDia))) -
                std::begin(horas));
            // std::find returns the end, index 4 of the four hours, when the field is blank or
            // "9". The window's texts use -1 for no choice.
            if (t.posHorasOcupDia == 4)
                t.posHorasOcupDia = -1;
            linhas.push_back(std::move(l));
        }

        // Columns in a shuffled order, an unknown one among them, a row or
        // two with a field missing.
        std::vector<std::size_t> ordem(kColunasEntrada);
        // 0, 1, 2 and so on, then shuffled once per dialect. The header and the rows are written
        // in this one order, so the calculator has to find its columns by name.
        std::iota(ordem.begin(), ordem.end(), 0);
        std::shuffle(ordem.begin(), ordem.end(), gerador);
        const auto campo = [&](const std::string &texto) {
            // Quotes are added only where the text needs them. In the comma dialect the broken
            // number 1,5.0 would otherwise split into two fields.
            if (texto.find_first_of(std::string{separador, '"'}) == std::string::npos)
                return texto;
            return '"' + QString::fromStdString(texto).replace(u"\""_s, u"\"\""_s).toStdString() +
                   '"';
        };
        std::string csv;
        for (std::size_t k : ordem)
            csv += std::string(kNomesColunasEntrada[k]) + separador;
        // Closes the header with a column the calculator does not know. Its name comes without a
        // separator after it, so header and complete rows have the same number of fields.
        csv += "observacao\n";
        for (Linha &l : linhas) {
            std::string linha;
            for (std::size_t k : ordem)
                linha += campo(l.campos[k]) + separador;
            if (chance(2)) {
                // Every field was written with a separator after it, and the "x" of the last
                // column is not added. Removing the final separator leaves the row one field short
                // of the header, where keeping it would leave an empty last field.
                linha.pop_back(); // one field short
                l.recusada = true;
            } else {
                linha += "x";
            }
            csv += linha + "\n";
        }

        // Full precision in one dialect, the default four decimals in the other.
        const bool precisaoTotal = saida == DialetoCsv::Padrao;
        // The output format is always asked for, because by default it would follow the input's
        // dialect and nothing would be converted.
        QStringList argumentos{saida == DialetoCsv::Regional ? u"--formato-regional"_s
                                                             : u"--formato=padrao"_s,
                               u"-"_s};
        if (precisaoTotal)
            argumentos.prepend(u"--precisao-total"_s);
        const Execucao e = Executar(argumentos, csv);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.erros, "");
        const std::vector<std::vector<std::string>> registros =
            Registros(e.saida, SeparadorCampos(saida));
        // One record per input row plus the header. This must hold before row i can be compared
        // with record i + 1.
        ASSERT_EQ(registros.size(), linhas.size() + 1);
        int calculadas = 0, recusadas = 0;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const std::vector<std::string> &campos = registros[i + 1];
            const std::string rotulo = "linha " + std::to_string(i + 2);
            ASSERT_EQ(campos.size(), kErro + 1) << rotulo;
            EXPECT_EQ(campos[0], linhas[i].campos[0]) << rotulo;
            if (linhas[i].recusada) {
                ++recusadas;
                // Only the start is compared, as the reasons differ. It is enough to tell these
                // rows from those whose message comes from the model and has no line number in
                // front.
                EXPECT_TRUE(campos[kErro].starts_with("Linha " + std::to_string(i + 2) + ": "))
                    << rotulo << ": " << campos[kErro];
                for (std::size_t k = kResultados; k < kErro; ++k)
                    EXPECT_EQ(campos[k], "") << rotulo;
                continue;
            }
            const Esperado esperado = Janela(linhas[i].textos, decimalQ);
            calculadas += esperado.resultado.has_value();
            ConferirResultados(campos, esperado, SeparadorDecimal(saida), rotulo, precisaoTotal);
            // The inputs come back in the output's dialect.
            QString comprimento = linhas[i].textos.comprimento;
            // Swaps the two decimal marks by way of '#', without which the second replacement
            // would undo the first. From comma to point, "20,5" goes through "20#5" to "20.5".
            // Both marks are swapped, so a broken "1.5" in a comma file is expected back as "1,5".
            comprimento.replace(decimalQ, u'#')
                .replace(QLatin1Char(SeparadorDecimal(saida)), decimalQ)
                .replace(u'#', QLatin1Char(SeparadorDecimal(saida)));
            EXPECT_EQ(campos[std::size_t(Coluna(Campo::Comprimento))], comprimento.toStdString())
                << rotulo;
        }
        // The draw must reach every kind of row.
        EXPECT_GT(calculadas, 50);
        // With this one and its neighbours, more than fifty rows must be calculated, refused on
        // reading, and rejected by the model. If the mix of draws changes, these checks keep the
        // test from passing without having tried one of the kinds.
        EXPECT_GT(recusadas, 50);
        EXPECT_GT(int(linhas.size()) - calculadas - recusadas, 50);
    }
}

// A refused row keeps its place and its fields as written; nothing is dropped.
// The erro column names the input a message is about when the message does
// not, as the variants window does: two inputs of the same range must not read
// alike. CSV rows, project files (as input and as a sweep's base) and the
// points of a sweep.
TEST(Calculadora, ErroNomeiaODado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Writes the example with one change and returns its path. The function pointer accepts only
    // lambdas without captures. The check is an EXPECT, as the lambda returns a value.
    const auto projeto = [&](const QString &nome, void (*mudar)(TDadosProjeto &)) {
        TDadosProjeto d = teste::EntradasDoExemplo();
        mudar(d);
        const QString arquivo = pasta.filePath(nome);
        EXPECT_EQ(GravarDadosProjeto(arquivo, d), ResultadoGravacao::Ok);
        return arquivo;
    };
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    // One below the smallest absorptance accepted, 20. The file itself is readable, so this is a
    // row error with status 1 and not a damaged project.
    const QString foraDaFaixa =
        projeto(u"fora.tmv"_s, [](TDadosProjeto &d) { d.Absortividade = 19; });
    // The header leaves out `nome`, which is not required. The caller gives the sixteen remaining
    // fields in this order.
    const auto csv = [](const char *linha) {
        return std::string("comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,"
                           "iluminacao,equipamentos,vidro,fator_solar,area_vidro,fator_projecao,"
                           "cobertura,transmitancia,cor,absortividade,horas\n") +
               linha + "\n";
    };
    const std::string kAbsortividade = "Absortividade: Valor fora do intervalo 20 a 100";
    // `registro` follows from the order of the grid. In the last case the points run 99.5/0,
    // 99.5/1, 100/0, 100/1, 100.5/0, so the fifth is the first with a glass area over 100. With
    // 199:201:1 the third point, 201, is the first over 200.
    const struct {
        QStringList argumentos;
        std::string entrada;
        std::size_t registro; // the output's row, 1 for the first after the header
        std::string erro;
    } casos[] = {
        {{u"-"_s},
         csv("0.5,10,3,2,10,12,15,,87,40,0.4,,2,,50,10"),
         1,
         "Comprimento: Valor fora do intervalo 1 a 200"},
        {{u"-"_s},
         csv("20,200.01,3,2,10,12,15,,87,40,0.4,,2,,50,10"),
         1,
         "Largura: Valor fora do intervalo 1 a 200"},
        {{u"-"_s},
         csv("20,10,3,2,10,12,15,,9.99,40,0.4,,2,,50,10"),
         1,
         "Fator solar dos vidros: Valor fora do intervalo 10 a 100"},
        {{u"-"_s},
         csv("20,10,3,2,10,12,15,,87,40,0.4,,6.01,,50,10"),
         1,
         "Transmitância: Valor fora do intervalo 0,10 a 6,00"},
        // A message that names its input stays as the window shows it.
        {{u"-"_s},
         csv("20,dez,3,2,10,12,15,,87,40,0.4,,2,,50,10"),
         1,
         "Valor inválido para a Largura"},
        {{foraDaFaixa}, "", 1, kAbsortividade},
        {{u"--base"_s, foraDaFaixa, u"--variar=largura=10:20:10"_s}, "", 2, kAbsortividade},
        {{u"--base=-"_s, u"--variar=comprimento=10:20:10"_s},
         csv("20,0.5,3,2,10,12,15,,87,40,0.4,,2,,50,10"),
         2,
         "Largura: Valor fora do intervalo 1 a 200"},
        {{u"--variar=comprimento=199:201:1"_s, exemplo},
         "",
         3,
         "Comprimento: Valor fora do intervalo 1 a 200"},
        {{u"--variar=area_vidro=99.5:100.5:0.5"_s, u"--variar=fator_projecao=0:1:1"_s, exemplo},
         "",
         5,
         "Área de vidro na fachada: Valor fora do intervalo 0 a 100"},
    };
    for (const auto &caso : casos) {
        const std::string rotulo = caso.argumentos.join(u' ').toStdString() + " " + caso.entrada;
        const Execucao e = Executar(caso.argumentos, caso.entrada);
        EXPECT_EQ(e.status, 1) << rotulo << e.erros;
        const auto registros = Registros(e.saida, ',');
        // Strictly greater, because record 0 is the header and `registro` is used as an index.
        ASSERT_GT(registros.size(), caso.registro) << rotulo;
        ASSERT_EQ(registros[caso.registro].size(), kErro + 1) << rotulo;
        EXPECT_EQ(registros[caso.registro][kErro], caso.erro) << rotulo;
    }
}

// Puts two kinds of refused row between two good ones. The good row at the end shows that reading
// picks up again at the right place after a row with too few fields, and each refused row is
// checked for its message and for the fields it did have.
TEST(Calculadora, LinhasRecusadasFicamNaSaida)
{
    const std::string csv = "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,"
                            "iluminacao,equipamentos,vidro,fator_solar,area_vidro,"
                            "fator_projecao,cobertura,transmitancia,cor,absortividade,horas\n"
                            "a,20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\n"
                            "b,20,10,3,2,10,12,15,Vidro lilás,87,40,0.4,,2,,50,10\n"
                            "c,20,10\n"
                            "d,20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\n";
    const Execucao e = Executar({u"-"_s}, csv);
    EXPECT_EQ(e.status, 1);
    const auto registros = Registros(e.saida, ',');
    ASSERT_EQ(registros.size(), 5u);
    EXPECT_EQ(registros[1][kErro], "");
    EXPECT_EQ(registros[2][kErro], "Linha 3: vidro \"Vidro lilás\" não está no catálogo.");
    EXPECT_EQ(registros[2][std::size_t(Coluna(Campo::TipoDeVidro))], "Vidro lilás");
    EXPECT_EQ(registros[3][kErro], "Linha 4: 3 campos, mas o cabeçalho tem 17.");
    // A short row keeps the fields it has under the columns they fall in, and the rest are blank.
    EXPECT_EQ(registros[3][std::size_t(Coluna(Campo::Largura))], "10");
    EXPECT_EQ(registros[3][std::size_t(Coluna(Campo::PeDireito))], "");
    EXPECT_EQ(registros[4][0], "d");
    EXPECT_EQ(registros[4][kErro], "");
}

// Every point of the grid, the end where the step reaches it, in the order
// of the options with the last one fastest; each point as the window would
// calculate its texts.
TEST(Calculadora, VarreduraDaGradeInteira)
{
    // An axis has as many points as whole steps fit, plus one. For 10:20:3 three steps fit, giving
    // 10, 13, 16 and 19, as 22 is past the end. For 0.1:0.3:0.0999 the last is 0.2998, and the end
    // itself is not added. Values come out without trailing zeros and with the output's decimal
    // mark.
    const struct {
        QStringList variacoes;
        std::vector<std::vector<std::string>> valores; // by axis, as written
    } casos[] = {
        {{u"comprimento=10:20:5"_s}, {{"10", "15", "20"}}},
        {{u"comprimento=10:20:3"_s}, {{"10", "13", "16", "19"}}},
        {{u"fator_projecao=0:1:0,2"_s}, {{"0", "0.2", "0.4", "0.6", "0.8", "1"}}},
        {{u"fator_projecao=0.1:0.3:0.0999"_s}, {{"0.1", "0.1999", "0.2998"}}},
        {{u"largura=1:2:1"_s, u"area_vidro=99,5:100,5:0,5"_s},
         {{"1", "2"}, {"99.5", "100", "100.5"}}},
        // The first and last points fail the range: kept, with the message.
        {{u"pe_direito=0:11:5,5"_s, u"absortividade=10:30:10"_s, u"iluminacao=50:50:1"_s},
         {{"0", "5.5", "11"}, {"10", "20", "30"}, {"50"}}},
    };
    // In the same order as the `textos` pointers built for each point: the index found here
    // selects the text to replace there. A new swept column has to be added to both.
    const ColunaCsv kColunas[] = {
        Coluna(Campo::Comprimento),       Coluna(Campo::FatorProtecaoBrise),
        Coluna(Campo::Largura),           Coluna(Campo::AreaDeVidroFachada),
        Coluna(Campo::PeDireito),         Coluna(Campo::Absortividade),
        Coluna(Campo::PotInstaladaIlumin)};
    // Finds the column from the name before the '='. An unknown name fails the test, but a value
    // must still be returned, hence the Nome at the end.
    const auto coluna = [&](const QString &variacao) {
        const std::string nome = variacao.first(variacao.indexOf(u'=')).toStdString();
        for (ColunaCsv c : kColunas)
            if (kNomesColunasEntrada[std::size_t(c)] == nome)
                return c;
        ADD_FAILURE() << nome;
        return ColunaCsv::Nome;
    };

    for (const auto &caso : casos) {
        const std::string rotuloCaso = caso.variacoes.join(u' ').toStdString();
        QStringList argumentos;
        for (const QString &v : caso.variacoes)
            argumentos << u"--variar"_s << v;
        argumentos << kPastaTestes + u"/exemplo.tmv"_s;
        const Execucao e = Executar(argumentos);
        const auto registros = Registros(e.saida, ',');

        // The grid is the product of its axes; the last case has 3 x 3 x 1 = 9 points.
        std::size_t esperados = 1;
        for (const auto &valores : caso.valores)
            esperados *= valores.size();
        ASSERT_EQ(registros.size(), esperados + 1) << rotuloCaso << e.erros;

        bool algumErro = false;
        // One index per axis, counted like the digits of an odometer. It gives the expected order
        // of the rows without asking the sweep itself.
        std::vector<std::size_t> ks(caso.valores.size(), 0);
        for (std::size_t i = 0; i < esperados; ++i) {
            const std::string rotulo = rotuloCaso + " ponto " + std::to_string(i);
            const std::vector<std::string> &campos = registros[i + 1];
            ASSERT_EQ(campos.size(), kErro + 1) << rotulo;
            // The base as the window shows the project file, the swept texts in place.
            TextosEntrada t;
            // Every text is set anew for each point, so a value swept at one point cannot remain
            // in the next.
            t.comprimento = u"20.00"_s;
            t.largura = u"10.00"_s;
            t.peDireito = u"3.00"_s;
            t.numPavimentos = u"2"_s;
            t.pessoasPavimento = u"10"_s;
            t.potInstaladaIlumin = u"12.00"_s;
            t.potInstaladaEquip = u"15.00"_s;
            t.tipoDeVidro = t.tipoDeCobertura = t.corDaCobertura = kUsuario;
            t.posTipoDeVidro = t.posTipoDeCobertura = t.posCorDaCobertura = 0;
            t.fatorSolar = u"87.00"_s;
            t.areaDeVidroFachada = u"40.00"_s;
            t.fatorProtecaoBrise = u"0.4"_s;
            t.transmitancia = u"2.00"_s;
            t.absortividade = u"50.00"_s;
            // The hours are listed as 8, 10, 12 and 24, counted from 0, so position 1 is the
            // example's 10.
            t.posHorasOcupDia = 1;
            QString *textos[] = {&t.comprimento,        &t.fatorProtecaoBrise, &t.largura,
                                 &t.areaDeVidroFachada, &t.peDireito,          &t.absortividade,
                                 &t.potInstaladaIlumin};
            for (std::size_t j = 0; j < ks.size(); ++j) {
                const ColunaCsv c = coluna(caso.variacoes[qsizetype(j)]);
                const std::string &valor = caso.valores[j][ks[j]];
                // The swept value must also appear in the input column of the row, since that is
                // what tells the reader which point it is.
                EXPECT_EQ(campos[std::size_t(c)], valor) << rotulo;
                *textos[std::find(std::begin(kColunas), std::end(kColunas), c) -
                        std::begin(kColunas)] = QString::fromStdString(valor);
            }
            const Esperado esperado = Janela(t, u'.');
            // Decides the status expected at the end: a single point out of range makes the whole
            // sweep end in 1, though every point is written.
            algumErro = algumErro || !esperado.erro.empty();
            ConferirResultados(campos, esperado, '.', rotulo, false);

            // Advances the last axis and carries to the one before it only when it wraps to zero.
            // With axes of 2 and 3 values the pairs run 0,0 0,1 0,2 1,0 1,1 1,2.
            for (std::size_t j = ks.size(); j-- > 0;) {
                if (++ks[j] < caso.valores[j].size())
                    break;
                ks[j] = 0;
            }
        }
        EXPECT_EQ(e.status, algumErro ? 1 : 0) << rotuloCaso;
    }
}

// The consumption-only path of a sweep gives, point for point, the figures
// of the rows it writes: NaN exactly where a row has an error.
TEST(Varredura, ConsumosIguaisAsLinhas)
{
    ProjetoCsv base;
    // The values go by position into the structure, so they depend on the order of its fields:
    // each catalogue name is followed by its position and its property, and the final 1 is the
    // position of 10 hours.
    base.textos = {u"20"_s,  u"10"_s,  u"3"_s,  u"2"_s,  u"10"_s,  u"12"_s,  u"15"_s,
                   kUsuario, 0,        u"87"_s, u"40"_s, u"0,4"_s, kUsuario, 0,
                   u"2"_s,   kUsuario, 0,       u"50"_s, 1};
    // std::get throws if LerVariacao answered with a message instead of an axis, so a mistyped
    // axis fails the test at once.
    const auto eixo = [](const char16_t *texto) {
        return std::get<EixoVarredura>(LerVariacao(QStringView(texto)));
    };
    // Several ranges go past the accepted limits on purpose, to have points with errors inside a
    // row of the grid and not just at its end. The largest grid has 9 x 131 x 41 = 48339 points.
    const std::vector<EixoVarredura> grades[] = {
        {},
        {eixo(u"comprimento=0:201:0,7")},
        {eixo(u"pessoas_pavimento=-10:310:40"), eixo(u"transmitancia=0:6,5:0,05"),
         eixo(u"area_vidro=0:100:2,5")},
        {eixo(u"fator_projecao=0:1:0,25"), eixo(u"pavimentos=0:3:1")},
        // Lists: a catalogue entry innermost sets its property along the
        // row; the hours innermost vary the factor; outer lists of every kind.
        {eixo(u"horas=24|8"), eixo(u"area_vidro=10|0:100:25|99,5"),
         eixo(u"vidro=Vidro reflexivo|Acrílico claro|Tijolo de vidro")},
        {eixo(u"cor=Preto|Branco"), eixo(u"comprimento=0:201:50"), eixo(u"horas=8|10|12|24")},
        {eixo(u"cobertura=Telha de barro sem forro|Telha de barro com forro de madeira")},
    };
    for (const auto &eixos : grades) {
        // The base texts use a decimal comma and the output a point; the two marks are given
        // apart.
        const auto preparada = Varredura::Preparar(base, u',', eixos, '.');
        ASSERT_TRUE(std::holds_alternative<Varredura>(preparada));
        const Varredura &v = std::get<Varredura>(preparada);
        // calcularConsumos fills a buffer made by the caller, with one place per point in the
        // order in which the rows are written.
        std::vector<double> consumos(std::size_t(v.pontos()));
        v.calcularConsumos(consumos);

        EscritorCsv escritor(DialetoCsv::Padrao, false, true);
        std::string tudo;
        const std::optional<ContagemLinhas> contagem =
            v.escrever(escritor, [&](std::string_view bytes) {
                tudo += bytes;
                return true;
            });
        ASSERT_TRUE(contagem);
        EXPECT_EQ(contagem->linhas, v.pontos());
        const auto registros = Registros(tudo, ',');
        // This writer puts out no header, so record i is point i, without the offset of one that
        // the other tests need.
        ASSERT_EQ(registros.size(), consumos.size());
        qint64 nans = 0;
        for (std::size_t i = 0; i < consumos.size(); ++i) {
            const std::string &anual = registros[i][kResultados + 3];
            // NaN stands for a point without a result and does not equal even itself, so it has to
            // be asked for and cannot be compared with the text.
            if (std::isnan(consumos[i])) {
                ++nans;
                EXPECT_EQ(anual, "") << i;
            } else {
                // Compared for equality and not within a tolerance: both paths must do the same
                // arithmetic in the same order, and the text must read back to the same double.
                EXPECT_EQ(LerDouble(anual, '.'), consumos[i]) << i;
            }
        }
        // Ties the NaN count to the sweep's own count of rows with errors, so the two ways of
        // telling a failed point cannot drift apart.
        EXPECT_EQ(nans, contagem->comErro);
    }
}

// A sweep over catalogue entries, hours, a list of numbers and a range gives,
// point by point, the row the same design gives when picked in the window and
// written as a CSV row, and the consumption CalcularEntradas gives for it.
TEST(Varredura, ListasComoOModelo)
{
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    const std::optional<TDadosProjeto> dados = LerDadosProjeto(exemplo);
    ASSERT_TRUE(dados);
    const struct {
        Campo campo;
        QString texto;
    } variacoes[] = {
        {Campo::TipoDeVidro, u"película REFLEXIVA|Vidro verde 6mm"_s},
        {Campo::AreaDeVidroFachada, u"20|35,5|50"_s},
        {Campo::HorasOcupDia, u"12 horas;8"_s},
        {Campo::FatorProtecaoBrise, u"0:1:0,5"_s},
    };
    // The same grid runs in both dialects. The axis texts do not change, so their decimal commas
    // must be read even when the output uses points.
    for (const bool regional : {false, true}) {
        SCOPED_TRACE(regional ? "regional" : "padrao");
        const DialetoCsv dialeto = regional ? DialetoCsv::Regional : DialetoCsv::Padrao;
        const char decimal = SeparadorDecimal(dialeto);
        const QChar separador = QLatin1Char(decimal);
        QStringList argumentos{regional ? u"--formato-regional"_s : u"--formato=padrao"_s};
        std::vector<std::vector<OpcaoMedida>> opcoes;
        for (const auto &v : variacoes) {
            argumentos << u"--variar"_s
                       << QString::fromUtf8(kNomesColunasEntrada[std::size_t(Coluna(v.campo))]) +
                              u'=' + v.texto;
            // Holds the options of each axis in the order of `variacoes`, read by the function
            // that serves the model and not by the sweep's parser.
            opcoes.push_back(
                std::get<std::vector<OpcaoMedida>>(LerOpcoesMedida(v.campo, v.texto, QChar())));
        }
        argumentos << exemplo;
        const Execucao e = Executar(argumentos);
        EXPECT_EQ(e.status, 0) << e.erros;
        QStringList linhas = QString::fromStdString(e.saida).split(u"\r\n"_s);
        // The grid has 2 x 3 x 2 x 3 = 36 points. Splitting at CRLF adds the header and an empty
        // piece after the last line end, 38 in all. That piece and the header are then removed, so
        // that `linhas` holds the points alone.
        ASSERT_EQ(linhas.size(), 2 + 2 * 3 * 2 * 3);
        ASSERT_EQ(linhas.takeLast(), u""_s);
        linhas.removeFirst();

        // The base texts are written with the decimal mark of the dialect being tested, the same
        // one ComOpcao and CalcularEntradas are given below.
        const ProjetoCsv base = ProjetoDoArquivo(*dados, separador, separador);
        std::array<std::size_t, std::size(variacoes)> ks{};
        for (const QString &linha : linhas) {
            // Each point starts from a fresh copy of the base and applies one option per axis, so
            // nothing is left over from the point before.
            ProjetoCsv projeto = base;
            for (std::size_t j = 0; j < ks.size(); ++j)
                projeto.textos =
                    ComOpcao(projeto.textos, variacoes[j].campo, opcoes[j][ks[j]], separador);
            const std::string rotulo = linha.toStdString();
            const ResultadoCalculo calculo = CalcularEntradas(projeto.textos, separador);
            ASSERT_TRUE(std::holds_alternative<CalculoEntradas>(calculo)) << rotulo;
            // The split removed the line end that Registros needs to close a record, so it is put
            // back.
            const auto campos = Registros(linha.toStdString() + "\r\n", dialeto.campos);
            ASSERT_EQ(campos.size(), 1u);
            ASSERT_EQ(campos[0].size(), kErro + 1) << rotulo;
            EXPECT_EQ(campos[0][kResultados + 3],
                      TextoResultado(std::get<CalculoEntradas>(calculo).resultado.E, decimal))
                << rotulo;
            // The whole row, inputs included: the catalogue's name and value,
            // the hours, the numbers as typed.
            const QStringList escrito =
                QString::fromUtf8(EscreverProjetosCsv({projeto}, separador, dialeto))
                    .split(u"\r\n"_s);
            // Header, the one row, and the empty piece after the final CRLF; the row is the middle
            // one.
            ASSERT_EQ(escrito.size(), 3);
            EXPECT_EQ(linha, escrito[1]);

            // Moves on to the next point with the last axis fastest, in step with the line taken
            // by the loop.
            for (std::size_t j = ks.size(); j-- > 0;) {
                if (++ks[j] < opcoes[j].size())
                    break;
                ks[j] = 0;
            }
        }
    }
    // A spot check of the columns, apart from the writer.
    const Execucao e = Executar({u"--formato=padrao"_s, u"--variar=vidro=vidro verde 6MM"_s,
                                 u"--variar=horas=24"_s, exemplo});
    // The base has a typed solar factor of 87. The entry given as "vidro verde 6MM" must bring the
    // catalogue's spelling and its own factor, 60, in place of that value.
    const auto registros = Registros(e.saida, ',');
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(registros[1][std::size_t(Coluna(Campo::TipoDeVidro))], "Vidro verde 6mm");
    EXPECT_EQ(registros[1][std::size_t(Coluna(Campo::ValorFatorSolarDosVidros))], "60");
    EXPECT_EQ(registros[1][std::size_t(Coluna(Campo::HorasOcupDia))], "24");
}

// The list forms as read: numbers with either decimal mark and ranges among
// them, catalogue entries by name whatever the case and accents, hours.
TEST(Varredura, LerVariacaoDeListas)
{
    // Positions of catalogue entries count from 1, as 0 is the user-defined one, while hours count
    // from 0: 12 is 2 and 24 is 3. `numero` is the index of the number an axis sets, so glass has
    // 7, the solar factor it fixes, next to 8 for the glass area. Hours set no such number and
    // have -1.
    const struct {
        const char16_t *texto;
        int numero;
        std::vector<qint64> valores; // ten-thousandths
        std::vector<int> posicoes;   // -1 for numbers
    } casos[] = {
        {u"area_vidro=20|35|50", 8, {200000, 350000, 500000}, {-1, -1, -1}},
        {u"area_vidro=50;20,5|35.25", 8, {500000, 205000, 352500}, {-1, -1, -1}},
        {u"area_vidro=5|10:30:10", 8, {50000, 100000, 200000, 300000}, {-1, -1, -1, -1}},
        {u"comprimento=12", 0, {120000}, {-1}},
        {u"vidro=PELICULA reflexiva|Vidro verde 6mm", 7, {380000, 600000}, {5, 16}},
        {u"cobertura=Telha de barro sem forro", 10, {45500}, {1}},
        {u"cor=preto|Pérola", 11, {900000, 400000}, {17, 16}},
        {u"horas=8|12 horas|24", -1, {80000, 120000, 240000}, {0, 2, 3}},
    };
    for (const auto &caso : casos) {
        const auto lido = LerVariacao(QStringView(caso.texto));
        const QString texto = QString::fromUtf16(caso.texto);
        // The message is read with std::get<QString> only if the check fails, when the variant
        // does hold a text; gtest does not evaluate the streamed part otherwise.
        ASSERT_TRUE(std::holds_alternative<EixoVarredura>(lido))
            << texto.toStdString() << ": " << std::get<QString>(lido).toStdString();
        const EixoVarredura &eixo = std::get<EixoVarredura>(lido);
        EXPECT_EQ(eixo.numero, caso.numero) << texto.toStdString();
        // A range inside a list counts with all its points: 5|10:30:10 gives four, not two.
        ASSERT_EQ(eixo.pontos(), qint64(caso.valores.size())) << texto.toStdString();
        for (std::size_t k = 0; k < caso.valores.size(); ++k) {
            EXPECT_EQ(eixo.valor(qint64(k)), Decimal4{caso.valores[k]}) << texto.toStdString();
            EXPECT_EQ(eixo.opcoes[k].posicao, caso.posicoes[k]) << texto.toStdString();
        }
    }
}

// Checks a range axis from its text to its points, all in whole ten-thousandths, then the text of
// single values, the largest possible range, and which steps are refused for having too many
// decimals.
TEST(Varredura, LerVariacao)
{
    const auto eixo = std::get<EixoVarredura>(LerVariacao(u"area_vidro=0,5:100.25:0.25"));
    EXPECT_EQ(eixo.numero, 8);
    EXPECT_EQ(eixo.inicio, Decimal4{5000});
    EXPECT_EQ(eixo.fim, Decimal4{1002500});
    EXPECT_EQ(eixo.passo, Decimal4{2500});
    // (1002500 - 5000) / 2500 = 399 whole steps, and the starting point makes 400. Point 399 is
    // then exactly the end, 100,25.
    EXPECT_EQ(eixo.pontos(), 400);
    EXPECT_EQ(TextoDecimal(eixo.valor(399), ','), "100,25");
    // The integer part is zero and has no sign of its own, so the minus must come from the value
    // as a whole.
    EXPECT_EQ(TextoDecimal(Decimal4{-5}, '.'), "-0.0005");
    EXPECT_EQ(TextoDecimal(Decimal4{-120000}, '.'), "-12");
    // Zeros at the end are dropped but not the one between the point and the 5: 10500 is 1,05, not
    // 1,5.
    EXPECT_EQ(TextoDecimal(Decimal4{10500}, ','), "1,05");

    // The widest range a four-place value allows does not overflow the count.
    const auto largo = std::get<EixoVarredura>(
        LerVariacao(u"comprimento=-922337203685477.5808:922337203685477.5807:0.0001"));
    // In ten-thousandths the ends are the lowest and highest qint64, and a step of 1 gives 2^64
    // points, which no qint64 holds. The count must stop at the largest value and not wrap to zero
    // or a negative.
    EXPECT_EQ(largo.pontos(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(largo.valor(0), Decimal4{std::numeric_limits<qint64>::min()});

    // Decimals are counted on the value written: zeros after the last digit
    // and the exponent count too.
    const struct {
        const char16_t *passo;
        qint64 dezMilesimos; // 0: refused for its decimals
    } passos[] = {
        {u"0.00010", 1}, {u"1e-4", 1},  {u"100e-6", 1},   {u"2,50000", 25000},
        {u"0.00001", 0}, {u"15e-5", 0}, {u"1e-99999", 0}, {u"0,00004", 0},
    };
    for (const auto &caso : passos) {
        const QString texto = u"largura=0:1000:"_s + QString::fromUtf16(caso.passo);
        const auto lido = LerVariacao(texto);
        // The cases marked with 0 are expected as a message. If one were read as a step instead,
        // it would be compared with a step of zero and fail. For example, 100e-6 is 0.0001 and
        // fits, while 15e-5 is 0.00015 and needs five places.
        if (const auto *eixo = std::get_if<EixoVarredura>(&lido))
            EXPECT_EQ(eixo->passo, Decimal4{caso.dezMilesimos}) << texto.toStdString();
        else
            EXPECT_TRUE(caso.dezMilesimos == 0 &&
                        std::get<QString>(lido).contains(u"mais de quatro casas decimais"))
                << texto.toStdString() << ": " << std::get<QString>(lido).toStdString();
    }
}

// A usage or file error: status 2, one Portuguese line on standard error,
// nothing on standard output.
TEST(Calculadora, ErrosDeUso)
{
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    // Names a catalogue glass and leaves its solar factor blank. A sweep of that factor would
    // contradict the glass, so it has to be refused once the base has been read.
    const std::string csvVidroDoCatalogo =
        "comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;equipamentos;"
        "vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;absortividade;"
        "horas\n20;10;3;2;10;12;15;Vidro verde 3mm;;40;0,4;;2;;50;10\n";
    // `mensagem` is the line without the program's name and the line end, which the loop adds. The
    // grid case asks for 10001 x 10001 = 100020001 points against a limit of 100000000. Repeated
    // options are found by value: 20 and 20,0 are the same.
    const struct {
        QStringList argumentos;
        std::string entrada;
        std::string mensagem;
    } casos[] = {
        {{}, "", "nenhuma entrada (veja --help)"},
        {{u"--bla"_s}, "", "opção desconhecida: --bla (veja --help)"},
        {{u"-x"_s, exemplo}, "", "opção desconhecida: -x (veja --help)"},
        {{exemplo, u"-o"_s}, "", "a opção -o pede um valor (veja --help)"},
        {{u"--variar"_s, u"comprimento"_s, exemplo},
         "",
         "--variar espera NOME=INÍCIO:FIM:PASSO ou NOME=VALOR|VALOR..., não \"comprimento\"."},
        {{u"--variar=largura=1:2"_s, exemplo},
         "",
         "--variar espera NOME=INÍCIO:FIM:PASSO ou NOME=VALOR|VALOR..., não \"largura=1:2\"."},
        {{u"--variar=core=1:2:1"_s, exemplo},
         "",
         "--variar: \"core\" não é um dado do projeto; use comprimento, largura, pe_direito, "
         "pavimentos, pessoas_pavimento, iluminacao, equipamentos, vidro, fator_solar, "
         "area_vidro, fator_projecao, cobertura, transmitancia, cor, absortividade, horas."},
        {{u"--variar=largura=1:x:1"_s, exemplo}, "", "--variar largura: \"x\" não é um número."},
        {{u"--variar=largura=1:2:0"_s, exemplo},
         "",
         "--variar largura: o passo \"0\" deve ser maior que zero."},
        {{u"--variar=largura=1:2:-0,5"_s, exemplo},
         "",
         "--variar largura: o passo \"-0,5\" deve ser maior que zero."},
        {{u"--variar=largura=3:2,50:1"_s, exemplo},
         "",
         "--variar largura: o início \"3\" é maior que o fim \"2,50\"."},
        // Never rounded to four decimals behind the user's back.
        {{u"--variar=area_vidro=0:1:0.00001"_s, exemplo},
         "",
         "--variar area_vidro: \"0.00001\" tem mais de quatro casas decimais; os dados "
         "aceitam até quatro (o menor passo é 0,0001)."},
        {{u"--variar=area_vidro=0,00005:1:0,1"_s, exemplo},
         "",
         "--variar area_vidro: \"0,00005\" tem mais de quatro casas decimais; os dados "
         "aceitam até quatro (o menor passo é 0,0001)."},
        {{u"--variar=largura=1:2:1"_s, u"--variar=largura=1:3:1"_s, exemplo},
         "",
         "--variar largura aparece mais de uma vez."},
        // 10001 * 10001 points: just over the limit.
        {{u"--variar=largura=0:1:0,0001"_s, u"--variar=comprimento=0:1:0,0001"_s, exemplo},
         "",
         "A grade passaria de 100000000 pontos; use passos maiores ou faixas menores."},
        {{u"--variar=largura=1:2:1"_s, exemplo, exemplo},
         "",
         "--variar pede um projeto base: --base PROJETO ou uma única ENTRADA (veja --help)"},
        {{u"--base"_s, exemplo, exemplo}, "", "com --base, não dê outras entradas (veja --help)"},
        {{u"--variar=fator_solar=10:20:5"_s, u"-"_s},
         csvVidroDoCatalogo,
         "--variar fator_solar: o projeto base usa vidro \"Vidro verde 3mm\" do catálogo; para "
         "variar o valor, use \"Definido pelo usuário\"."},
        {{u"nao-existe.csv"_s}, "", "nao-existe.csv: o arquivo não existe."},
        {{u"nao-existe.tmv"_s}, "", "nao-existe.tmv: o arquivo não existe."},
        {{exemplo, u"-"_s},
         "comprimento,largura\n1,2\n",
         "-: Faltam colunas no cabeçalho: pe_direito, pavimentos, pessoas_pavimento, "
         "iluminacao, equipamentos, vidro, fator_solar, area_vidro, fator_projecao, cobertura, "
         "transmitancia, cor, absortividade, horas."},
        {{u"--base=-"_s, u"--variar=largura=1:2:1"_s},
         Cabecalho(','),
         "-: nenhum projeto no arquivo."},
        // The list forms of --variar and --meta.
        {{u"--variar=vidro=Vidro lilás|Vidro verde 6mm"_s, exemplo},
         "",
         "--variar vidro: Tipo de vidro, opção \"Vidro lilás\": não está na lista."},
        {{u"--variar=vidro=definido PELO usuario"_s, exemplo},
         "",
         "--variar vidro: Tipo de vidro, opção \"definido PELO usuario\": para experimentar "
         "valores, varie Fator solar dos vidros."},
        // A colour whose absorptance the calculation refuses.
        {{u"--variar=cor=Preto|Azul claro"_s, exemplo},
         "",
         "--variar cor: Cor da cobertura, opção \"Azul claro\": Absortividade 15 fora do "
         "intervalo aceito (20 a 100)."},
        {{u"--variar=area_vidro=20|120"_s, exemplo},
         "",
         "--variar area_vidro: Área de vidro na fachada, opção \"120\": Valor fora do "
         "intervalo 0 a 100."},
        {{u"--variar=area_vidro=10|90:110:10"_s, exemplo},
         "",
         "--variar area_vidro: Área de vidro na fachada, opção \"90:110:10\": Valor fora do "
         "intervalo 0 a 100."},
        {{u"--variar=area_vidro=20|x"_s, exemplo},
         "",
         "--variar area_vidro: Área de vidro na fachada, opção \"x\": não é um número "
         "(separador decimal: ponto ou vírgula)."},
        {{u"--variar=area_vidro=20|30|20,0"_s, exemplo},
         "",
         "--variar area_vidro: Área de vidro na fachada, opção \"20\": aparece mais de uma vez."},
        {{u"--variar=cor=Preto|PRÉTO"_s, exemplo},
         "",
         "--variar cor: Cor da cobertura, opção \"Preto\": aparece mais de uma vez."},
        {{u"--variar=horas=9"_s, exemplo},
         "",
         "--variar horas: Horas de ocupação por dia, opção \"9\": as horas são 8, 10, 12 ou 24."},
        {{u"--variar=horas=8"_s, u"--variar=horas=12"_s, exemplo},
         "",
         "--variar horas aparece mais de uma vez."},
        {{u"--variar=vidro=Vidro reflexivo"_s, u"--variar=fator_solar=30|60"_s, exemplo},
         "",
         "--variar vidro e --variar fator_solar: um dado aparece duas vezes, pois o item do "
         "catálogo em vidro fixa fator_solar; varie um ou outro."},
        {{u"--variar=absortividade=30:40:10"_s, u"--variar=cor=Preto"_s, exemplo},
         "",
         "--variar absortividade e --variar cor: um dado aparece duas vezes, pois o item do "
         "catálogo em cor fixa absortividade; varie um ou outro."},
        {{u"--variar=fator_solar=30|60"_s, u"-"_s},
         csvVidroDoCatalogo,
         "--variar fator_solar: o projeto base usa vidro \"Vidro verde 3mm\" do catálogo; para "
         "variar o valor, use \"Definido pelo usuário\"."},
        {{u"--meta"_s, u"muito"_s, exemplo},
         "",
         "--meta espera o consumo anual máximo em kWh/m² (como 170 ou 165,5), não \"muito\"."},
        {{u"--meta=nan"_s, exemplo},
         "",
         "--meta espera o consumo anual máximo em kWh/m² (como 170 ou 165,5), não \"nan\"."},
        {{u"--meta=-1"_s, exemplo}, "", "--meta: o consumo \"-1\" não pode ser negativo."},
        {{u"--meta=170,00001"_s, exemplo},
         "",
         "--meta: \"170,00001\" tem mais de quatro casas decimais."},
        {{u"--meta=170"_s, u"--meta=180"_s, exemplo}, "", "--meta aparece mais de uma vez."},
        {{exemplo, u"--meta"_s}, "", "a opção --meta pede um valor (veja --help)"},
        {{u"-o"_s, u""_s, exemplo},
         "",
         "a opção -o pede o nome do arquivo de saída, não um nome vazio (veja --help)"},
        {{u"--saida="_s, exemplo},
         "",
         "a opção --saida pede o nome do arquivo de saída, não um nome vazio (veja --help)"},
    };
    for (const auto &caso : casos) {
        const Execucao e = Executar(caso.argumentos, caso.entrada);
        const std::string rotulo = caso.argumentos.join(u' ').toStdString();
        EXPECT_EQ(e.status, 2) << rotulo;
        // The whole of standard error is compared, so a second line or a missing line end also
        // fails.
        EXPECT_EQ(e.erros, "termiva-nev-calc: " + caso.mensagem + "\n") << rotulo;
        // Holds too where the first input is good and only the second is at fault: that must be
        // found before the first row is written.
        EXPECT_EQ(e.saida, "") << rotulo;
    }
}

namespace {

// A count as the messages write it: "1.234".
std::string Milhares(qint64 n)
{
    // Meant for counts of zero or more, as a minus sign would be taken for a digit when the points
    // are placed.
    std::string texto = std::to_string(n);
    // Works from the right, so an insertion does not move the places still to come: "1234567"
    // becomes "1234.567" and then "1.234.567". The index is signed because a text shorter than
    // three digits starts below zero, and i > 0 keeps a point from the front of "123".
    for (std::ptrdiff_t i = std::ptrdiff_t(texto.size()) - 3; i > 0; i -= 3)
        texto.insert(std::size_t(i), ".");
    return texto;
}

} // namespace

// --meta keeps the rows at or under the target and every row with an error,
// in order and byte for byte as without it, says on standard error how many
// were left out, and leaves the status as the rows make it. The expected
// rows come from the full-precision figures of a run without the target.
TEST(Calculadora, MetaDeixaDeForaAsLinhasAcima)
{
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    // Rows b and e carry errors, a projection factor over 1 and a glass that is not in the
    // catalogue. They have no consumption to compare with the target and must stay.
    const std::string csv = "nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;"
                            "iluminacao;equipamentos;vidro;fator_solar;area_vidro;"
                            "fator_projecao;cobertura;transmitancia;cor;absortividade;horas"
                            "\na;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10"
                            "\nb;20;10;3;2;10;12;15;;87;40;1,4;;2;;50;10"
                            "\nc;20;10;3;2;10;12;15;;87;5;0,4;;2;;50;10"
                            "\nd;20;10;3;2;10;12;15;;87;90;0;;2;;50;24"
                            "\ne;20;10;3;2;10;12;15;Vidro lilás;87;90;0;;2;;50;24\n";
    const struct {
        const char *nome;
        QStringList argumentos;
        std::string entrada;
        const char16_t *meta;
        // States whether the case should leave rows out. Without it, a case in which the target
        // filters nothing would pass unnoticed.
        bool algumaFora;
    } casos[] = {
        {"CSV com linhas com erro", {u"-"_s}, csv, u"170,5", true},
        {"projeto acima", {exemplo}, "", u"100", true},
        {"projeto abaixo", {exemplo}, "", u"188.35", false},
        {"variação grande", {u"--variar=area_vidro=0:100:0,05"_s, exemplo}, "", u"180", true},
        {"variação com pontos fora da faixa",
         {u"--variar=horas=8|24"_s, u"--variar=area_vidro=80:110:10"_s, exemplo},
         "",
         u"200",
         true},
        {"listas, nada de fora",
         {u"--variar=vidro=Vidro reflexivo|Acrílico claro"_s, exemplo},
         "",
         u"1000",
         false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Three runs of the same input: `tudo` with exact figures to decide which rows stay,
        // `todas` with the default four decimals for the bytes of each line, and `e` with the
        // target.
        const Execucao tudo =
            Executar(QStringList{u"--precisao-total"_s} + caso.argumentos, caso.entrada);
        const Execucao todas = Executar(caso.argumentos, caso.entrada);
        ASSERT_EQ(tudo.erros, "");
        const QString meta = QString::fromUtf16(caso.meta);
        const Execucao e = Executar(QStringList{u"--meta"_s, meta} + caso.argumentos, caso.entrada);
        EXPECT_EQ(e.status, todas.status);

        // The CSV case uses semicolons and decimal commas, and the output follows it. The project
        // cases follow the C locale, with commas and points.
        const char separador = caso.entrada.empty() ? ',' : ';';
        const char decimal = caso.entrada.empty() ? '.' : ',';
        const double limite = LerDouble(meta.toStdString(), meta.contains(u',') ? ',' : '.');
        const auto exatos = Registros(tudo.saida, separador);
        const QStringList linhas = QString::fromStdString(todas.saida).split(u"\r\n"_s);
        // The split leaves an empty piece after the last CRLF, so it has one item more than the
        // records. With no line breaks inside fields, record i and line i are the same row.
        ASSERT_EQ(qsizetype(exatos.size()) + 1, linhas.size());
        QStringList esperadas{linhas[0]};
        // The exact figure is compared with the target, not the printed one. A consumption of
        // 170.50004 would print as 170.5000 and still be over a target of 170,5.
        for (std::size_t i = 1; i < exatos.size(); ++i)
            if (!exatos[i][kErro].empty() ||
                LerDouble(exatos[i][kResultados + 3], decimal) <= limite)
                esperadas << linhas[qsizetype(i)];
        // The empty item makes the join end in CRLF, as the output does.
        esperadas << QString();
        EXPECT_EQ(QString::fromStdString(e.saida), esperadas.join(u"\r\n"_s));

        const qint64 total = qint64(exatos.size()) - 1;
        // `esperadas` also holds the header and the final empty item, so two are taken off to
        // count the rows kept.
        const qint64 fora = total - (esperadas.size() - 2);
        EXPECT_EQ(fora > 0, caso.algumaFora) << fora;
        // Nothing is written when no row was left out. Otherwise the verb agrees with the number
        // of rows left out, "ficou" for one and "ficaram" for more.
        EXPECT_EQ(e.erros, fora == 0 ? std::string()
                                     : "termiva-nev-calc: --meta " + meta.toStdString() + ": " +
                                           Milhares(fora) + " de " + Milhares(total) + " linhas " +
                                           (fora == 1 ? "ficou" : "ficaram") +
                                           " de fora (consumo acima da meta).\n");
    }
}

// Both options must answer with status 0. The version text is written out in full, so it has to be
// changed along with the program's version.
TEST(Calculadora, AjudaEVersao)
{
    const Execucao versao = Executar({u"--version"_s});
    EXPECT_EQ(versao.status, 0);
    EXPECT_EQ(versao.saida, "termiva-nev-calc 1.0.1.1\n");
    for (const QString &opcao : {u"--help"_s, u"-h"_s}) {
        // The file named after the option does not exist: help has to be given before the inputs
        // are looked at, or the run would end with status 2.
        const Execucao ajuda = Executar({opcao, u"nao-existe.csv"_s});
        EXPECT_EQ(ajuda.status, 0);
        EXPECT_TRUE(ajuda.saida.starts_with("Uso: termiva-nev-calc [opções] ENTRADA...\n"));
        EXPECT_EQ(ajuda.erros, "");
    }
}

// -o writes the same bytes as standard output, and only a whole file replaces
// the one there.
TEST(Calculadora, SaidaEmArquivo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    // The accent in the name also tries the conversion of file names outside ASCII.
    const QString arquivo = pasta.filePath(u"saída.csv"_s);
    const Execucao padrao = Executar({u"--composicao"_s, exemplo, exemplo});
    ASSERT_EQ(padrao.status, 0);
    // The three ways of giving the name: as the next argument, after "=" in the long form, and
    // joined to the short option. They also stand at different places among the other arguments.
    for (const QStringList &argumentos :
         {QStringList{u"-o"_s, arquivo, u"--composicao"_s, exemplo, exemplo},
          QStringList{u"--composicao"_s, u"--saida="_s + arquivo, exemplo, exemplo},
          QStringList{u"--composicao"_s, u"-o"_s + arquivo, exemplo, exemplo}}) {
        // Without this, a run that wrote nothing would pass with the file left by the one before.
        QFile::remove(arquivo);
        const Execucao e = Executar(argumentos);
        EXPECT_EQ(e.status, 0) << e.erros;
        EXPECT_EQ(e.saida, "");
        QFile lido(arquivo);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll().toStdString(), padrao.saida);
    }
    // A file error after -o leaves the existing file as it was.
    const Execucao falha = Executar({u"-o"_s, arquivo, exemplo, u"nao-existe.csv"_s});
    EXPECT_EQ(falha.status, 2);
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll().toStdString(), padrao.saida);

    // The folder in the path does not exist, and the calculator is expected to say so and not to
    // create it.
    const QString semPasta = pasta.filePath(u"não-há/saída.csv"_s);
    const Execucao semLugar = Executar({u"-o"_s, semPasta, exemplo});
    EXPECT_EQ(semLugar.status, 2);
    EXPECT_EQ(semLugar.erros, "termiva-nev-calc: " + semPasta.toStdString() +
                                  ": não foi possível gravar o arquivo: a pasta não existe.\n");
}

// Qt reads a name that starts with ':' as one of the program's embedded
// resources: such files of the user's are read and written all the same, and
// a written one is not reported as a failure.
TEST(Calculadora, NomesQueComecamComDoisPontos)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString antes = QDir::currentPath();
    // A path starts with ':' only if it is relative, so the test has to work from inside the
    // folder.
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    // Restores the working directory however the test ends, also when an ASSERT returns early.
    // Being declared after `pasta`, it is destroyed first, so the process has left the folder
    // before QTemporaryDir removes it.
    const auto voltar = qScopeGuard([&antes] { QDir::setCurrent(antes); });
    // With "./" in front Qt takes the name as a plain file. The test uses that form for its own
    // access and gives the calculator the bare name.
    ASSERT_TRUE(QFile::copy(kPastaTestes + u"/exemplo.tmv"_s, u"./:exemplo.tmv"_s));
    const Execucao padrao = Executar({kPastaTestes + u"/exemplo.tmv"_s});
    ASSERT_EQ(padrao.status, 0);

    const Execucao e = Executar({u"-o:saida.csv"_s, u":exemplo.tmv"_s});
    EXPECT_EQ(e.status, 0) << e.erros;
    EXPECT_EQ(e.erros, "");
    QFile saida(u"./:saida.csv"_s);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    EXPECT_EQ(saida.readAll().toStdString(), padrao.saida);
    saida.close();

    // The output read as input gives the same bytes again: the result columns are not inputs, and
    // the figures are calculated anew from the input columns.
    const Execucao relida = Executar({u":saida.csv"_s});
    EXPECT_EQ(relida.status, 0) << relida.erros;
    EXPECT_EQ(relida.saida, padrao.saida);
    // Hidden files are listed too, so a temporary file left behind by the write would show.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u":exemplo.tmv"_s, u":saida.csv"_s}));
}

// A file that cannot be written is told with the reason, and the file that
// was there stays. One written whose folder may not be on disk is told too,
// with status 2: the promise of -o is a file on disk.
TEST(Calculadora, SaidaQueFalhaDizOMotivo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    const QString arquivo = pasta.filePath(u"saída.csv"_s);
    const Execucao padrao = Executar({exemplo});
    ASSERT_EQ(padrao.status, 0);
    // An unreadable file gives an empty text. `antigo` is checked not to be empty, so comparing
    // with it cannot succeed because the file has vanished.
    const auto lido = [&arquivo] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    const auto falha = [&arquivo](const std::string &motivo) {
        return "termiva-nev-calc: " + arquivo.toStdString() +
               ": não foi possível gravar o arquivo: " + motivo + ".\n";
    };

#ifdef Q_OS_LINUX
    // A full disk for real: the device that always is.
    if (QFileInfo(u"/dev/full"_s).exists()) {
        // Opening this device works and each write fails for lack of space, so the error comes
        // from the system itself and not from the simulation used further down.
        const Execucao cheio = Executar({u"-o"_s, u"/dev/full"_s, exemplo});
        EXPECT_EQ(cheio.status, 2);
        EXPECT_EQ(cheio.erros,
                  "termiva-nev-calc: /dev/full: não foi possível gravar o arquivo: o disco está "
                  "cheio.\n");
    }
#endif

    QFile::remove(arquivo);
    // Made with --composicao, which the failing runs below do not use, so the file on disk comes
    // from a different command than the one that fails.
    ASSERT_TRUE(Executar({u"-o"_s, arquivo, u"--composicao"_s, exemplo}).status == 0);
    const std::string antigo = lido();
    ASSERT_FALSE(antigo.empty());
    // Pairs the step of the write that fails with the system error it meets. The reason in the
    // message must come from the error, as the two cases of Escrever show.
    const struct {
        EtapaGravacao etapa;
        int erro;
        std::string motivo;
    } casos[] = {
        {EtapaGravacao::Escrever, ENOSPC, "o disco está cheio"},
        {EtapaGravacao::Escrever, EIO,
         "erro de entrada e saída (o disco pode estar com defeito ou ter sido desconectado)"},
        {EtapaGravacao::CriarTemporario, EACCES, "sem permissão para gravar na pasta"},
        {EtapaGravacao::Trocar, EROFS, "sem permissão: o disco ou a pasta é somente leitura"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motivo);
        Execucao e;
        {
            // Lives only in this block, so the simulated failure is over before the checks below
            // open the file and list the folder.
            teste::FalhaNaGravacao simulada(c.etapa, c.erro);
            e = Executar({u"-o"_s, arquivo, exemplo});
        }
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.erros, falha(c.motivo));
        // A failure at any of these steps, even at the final exchange of files, must leave the old
        // content. The listing below then shows that no temporary file remains.
        EXPECT_EQ(lido(), antigo);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"saída.csv"_s});
    }

    Execucao e;
    {
        // This step comes after the new file has taken its place. So the content is already the
        // new one, unlike in the cases above, and the status is still 2, because its presence on
        // disk could not be confirmed.
        teste::FalhaNaGravacao simulada(EtapaGravacao::SincronizarPasta, EIO);
        e = Executar({u"-o"_s, arquivo, exemplo});
    }
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(lido(), padrao.saida);
    EXPECT_EQ(e.erros,
              "termiva-nev-calc: O arquivo \"" + arquivo.toStdString() +
                  "\" foi gravado, mas não foi possível confirmar que a pasta onde ele está "
                  "chegou ao disco (erro de entrada e saída (o disco pode estar com defeito ou "
                  "ter sido desconectado)). Se o computador desligar antes disso, o arquivo pode "
                  "voltar ao que era ou não aparecer. Grave-o de novo ou verifique o disco.\n");
}

#ifdef Q_OS_UNIX
// A pipe or a device named by -o is written into, never replaced; an output
// that is one of the inputs is refused before anything is read or written.
TEST(Calculadora, SaidaEspecialOuIgualAEntrada)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    const Execucao padrao = Executar({exemplo});
    ASSERT_EQ(padrao.status, 0);

    // A null device of our own, so that a fault here cannot replace the system's.
    struct stat info {};
    const QString nulo = pasta.filePath(u"nulo"_s);
    // Creates a character device with the numbers of Linux's null device, 1 and 3. This usually
    // needs administrator rights; where it is refused, this part of the test is skipped.
    if (::mknod(QFile::encodeName(nulo).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        const Execucao e = Executar({u"-o"_s, nulo, exemplo});
        EXPECT_EQ(e.status, 0) << e.erros;
        ASSERT_EQ(::stat(QFile::encodeName(nulo).constData(), &info), 0);
        // A write that put a new file in place of the old one would leave a regular file under
        // this name.
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }

    const QString fila = pasta.filePath(u"fila"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    QByteArray lido;
    // Opening a pipe to write waits until someone opens it to read, so the reader has to run in a
    // thread of its own while the calculator writes.
    std::thread leitor([&] {
        QFile f(fila);
        if (f.open(QIODevice::ReadOnly))
            lido = f.readAll();
    });
    const Execucao pelaFila = Executar({u"-o"_s, fila, exemplo});
    // `lido` is filled by the thread and may be read only after the join. Waiting also makes sure
    // the pipe was read to its end.
    leitor.join();
    EXPECT_EQ(pelaFila.status, 0) << pelaFila.erros;
    EXPECT_EQ(lido.toStdString(), padrao.saida);
    ASSERT_EQ(::stat(QFile::encodeName(fila).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // The same file under another name, or through a link.
    const QString estudo = pasta.filePath(u"estudo.csv"_s);
    // The calculator's own output serves as the input here, as it has all the input columns.
    const QByteArray csv = QByteArray::fromStdString(padrao.saida);
    QFile f(estudo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(csv) == csv.size());
    f.close();
    ASSERT_TRUE(QFile::link(estudo, pasta.filePath(u"atalho.csv"_s)));
    const QString copiaTmv = pasta.filePath(u"base.tmv"_s);
    ASSERT_TRUE(QFile::copy(exemplo, copiaTmv));
    // The output is named as the only input, as one of several, through a link with a "./" in its
    // path, and as the base of a sweep. Comparing the paths as text would miss the link.
    for (const QStringList &argumentos :
         {QStringList{u"-o"_s, estudo, estudo}, QStringList{exemplo, estudo, u"-o"_s, estudo},
          QStringList{u"-o"_s, pasta.filePath(u"./atalho.csv"_s), estudo},
          QStringList{u"--base"_s, copiaTmv, u"--variar"_s, u"area_vidro=0:100:50"_s,
                      u"--saida="_s + copiaTmv}}) {
        SCOPED_TRACE(argumentos.join(u' ').toStdString());
        const Execucao e = Executar(argumentos);
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(e.erros.ends_with(": a saída não pode ser um dos arquivos de entrada.\n"))
            << e.erros;
    }
    // The refusal must come before the output is opened, since opening it for writing could
    // already have emptied the input.
    QFile conferir(estudo);
    ASSERT_TRUE(conferir.open(QIODevice::ReadOnly));
    EXPECT_EQ(conferir.readAll(), csv);
    QFile base(copiaTmv), original(exemplo);
    ASSERT_TRUE(base.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(base.readAll(), original.readAll());
}
#endif

namespace {

// An input that breaks after its first bytes, as a disk or a network share
// may: the standard library reports that with an exception from the buffer.
class FluxoQueFalha final : public std::streambuf {
public:
    explicit FluxoQueFalha(std::string inicio) : m_inicio(std::move(inicio))
    {
        // The whole text is the readable area from the start. The pointers go into m_inicio, so
        // that member must not change while the buffer is in use.
        setg(m_inicio.data(), m_inicio.data(), m_inicio.data() + m_inicio.size());
    }

protected:
    // Called when the readable area is used up, which is where a plain buffer would report the end
    // of the data. The stream catches the exception and sets its bad bit, so a reader that looks
    // only for the end would take the cut text as complete.
    int_type underflow() override { throw std::ios_base::failure("falha de leitura"); }

private:
    std::string m_inicio;
};

// Has no line end, so that each test can add the one it needs, CRLF or LF.
const std::string kCabecalhoRegional =
    "nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;equipamentos;"
    "vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;absortividade;horas";

} // namespace

// The output answers in the input's dialect, or the one asked for, or, with
// no CSV to follow, the system's.
TEST(Calculadora, OFormatoDaSaida)
{
    const std::string regional =
        kCabecalhoRegional + "\r\nObra;20,5;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\r\n";
    // The semicolons become commas first, and then the two decimals that hold a comma are put in
    // quotes. Without the quotes, 20,5 and 0,4 would each split into two fields and the row would
    // not match the header.
    std::string virgulas = regional;
    std::replace(virgulas.begin(), virgulas.end(), ';', ',');
    virgulas.replace(virgulas.find("20,5"), 4, "\"20,5\"");
    virgulas.replace(virgulas.find("0,4"), 3, "\"0,4\"");
    std::string tabulacoes = regional;
    std::replace(tabulacoes.begin(), tabulacoes.end(), ';', '\t');
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    // `inicio` shows the byte order mark, the separator and the header at once. The cases with a
    // decimal comma expect the mark, also with tabs or commas between fields, and those with a
    // decimal point do not.
    const struct {
        const char *nome;
        QStringList argumentos;
        std::string entrada;
        QLocale sistema;
        std::string inicio; // of the output's first data row
    } casos[] = {
        {"regional", {u"-"_s}, regional, QLocale::c(), "\xEF\xBB\xBFnome;comprimento;"},
        {"vírgulas com decimais entre aspas",
         {u"-"_s},
         virgulas,
         QLocale::c(),
         "\xEF\xBB\xBFnome,comprimento,"},
        {"tabulações", {u"-"_s}, tabulacoes, QLocale::c(), "\xEF\xBB\xBFnome\tcomprimento\t"},
        {"pedido",
         {u"--formato"_s, u"padrao"_s, u"-"_s},
         regional,
         QLocale::c(),
         "nome,comprimento,"},
        {"projeto num sistema de vírgula",
         {exemplo},
         {},
         QLocale(QLocale::Portuguese, QLocale::Brazil),
         "\xEF\xBB\xBFnome;comprimento;"},
        {"projeto num sistema de ponto",
         {exemplo},
         {},
         QLocale(QLocale::English, QLocale::UnitedStates),
         "nome,comprimento,"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QLocale::setDefault(caso.sistema);
        const Execucao e = Executar(caso.argumentos, caso.entrada);
        // Set back before the checks, so that the next case and the tests that follow start again
        // from the C locale.
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(e.status, 0) << e.erros;
        EXPECT_TRUE(e.saida.starts_with(caso.inicio)) << e.saida;
    }
    // A decimal comma between commas comes back quoted, as it came in.
    const Execucao e = Executar({u"-"_s}, virgulas);
    // The project columns are written back with quotes around the two decimals alone, since no
    // other field holds the separator.
    EXPECT_NE(e.saida.find("\r\nObra,\"20,5\",10,3,2,10,12,15,,87,40,\"0,4\","), std::string::npos)
        << e.saida;

    const Execucao errado = Executar({u"--formato=excel"_s, u"-"_s}, regional);
    EXPECT_EQ(errado.status, 2);
    EXPECT_EQ(errado.erros,
              "termiva-nev-calc: --formato espera padrao ou regional, não \"excel\".\n");
}

// A CSV of commas and decimal points on a Portuguese system: the output keeps
// the input's format, and standard error says once which option gives the
// system's, so that a spreadsheet in its language reads numbers, not text.
// Nothing is said when the marks agree, when the user chose the format, for a
// project file, or under the C locale.
TEST(Calculadora, AvisoQuandoODecimalDaEntradaNaoEODoSistema)
{
    const std::string regional =
        kCabecalhoRegional + "\r\nObra;20,5;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\r\n";
    // The order matters: the decimal commas become points first, and then the semicolons become
    // commas. The other way round, the new commas would be turned into points as well.
    std::string pontos = regional;
    std::replace(pontos.begin(), pontos.end(), ',', '.');
    std::replace(pontos.begin(), pontos.end(), ';', ',');
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale eua(QLocale::English, QLocale::UnitedStates);
    const QString exemplo = kPastaTestes + u"/exemplo.tmv"_s;
    const std::string paraRegional =
        "termiva-nev-calc: a saída segue o CSV de entrada, com ponto decimal, e este sistema usa "
        "vírgula decimal: uma planilha no idioma do sistema pode ler os números como texto. Para "
        "ponto e vírgula entre os campos e vírgula decimal, use --formato regional.\n";
    const std::string paraPadrao =
        "termiva-nev-calc: a saída segue o CSV de entrada, com vírgula decimal, e este sistema usa "
        "ponto decimal: uma planilha no idioma do sistema pode ler os números como texto. Para "
        "vírgula entre os campos e ponto decimal, use --formato padrao.\n";
    // `aviso` is all that standard error may hold, empty where no notice is due. The status stays
    // 0 in each case, as the notice is not an error.
    const struct {
        const char *nome;
        QStringList argumentos;
        std::string entrada;
        QLocale sistema;
        std::string aviso;
        std::string inicio; // of the output
    } casos[] = {
        {"pontos num sistema de vírgula", {u"-"_s}, pontos, brasil, paraRegional, "nome,"},
        {"varredura de um CSV de pontos",
         {u"--variar"_s, u"area_vidro=20|30"_s, u"-"_s},
         pontos,
         brasil,
         paraRegional,
         "nome,"},
        {"regional num sistema de ponto", {u"-"_s}, regional, eua, paraPadrao, "\xEF\xBB\xBFnome;"},
        {"pontos num sistema de ponto", {u"-"_s}, pontos, eua, "", "nome,"},
        {"regional num sistema de vírgula", {u"-"_s}, regional, brasil, "", "\xEF\xBB\xBFnome;"},
        {"formato pedido", {u"--formato"_s, u"padrao"_s, u"-"_s}, pontos, brasil, "", "nome,"},
        {"formato regional pedido",
         {u"--formato-regional"_s, u"-"_s},
         regional,
         eua,
         "",
         "\xEF\xBB\xBFnome;"},
        {"projeto", {exemplo}, {}, brasil, "", "\xEF\xBB\xBFnome;"},
        {"locale C", {u"-"_s}, regional, QLocale::c(), "", "\xEF\xBB\xBFnome;"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QLocale::setDefault(caso.sistema);
        const Execucao e = Executar(caso.argumentos, caso.entrada);
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(e.status, 0) << e.erros;
        // An exact comparison, so a notice repeated for each row or each point of the sweep would
        // fail.
        EXPECT_EQ(e.erros, caso.aviso);
        EXPECT_TRUE(e.saida.starts_with(caso.inicio)) << e.saida;
    }
}

// A read that fails half way is an error of the run, not the end of the file.
TEST(Calculadora, LeituraQueFalha)
{
    std::string inicio = kCabecalhoRegional + "\n";
    // Good rows up to a million bytes, so that the failure comes after reading and calculating
    // have begun and not at the opening of the input.
    while (inicio.size() < 1'000'000) // past the first blocks read
        inicio += "Obra;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n";
    FluxoQueFalha fluxo(inicio);
    // The stream does not own the buffer it is given, so `fluxo` is declared first and outlives
    // it.
    std::istream entrada(&fluxo);
    std::ostringstream saida, erros;
    EXPECT_EQ(ExecutarCalculadora({u"-"_s}, entrada, saida, erros), 2);
    EXPECT_EQ(erros.str(), "termiva-nev-calc: não foi possível ler a entrada padrão até o fim.\n");
}

// A zero byte refuses its row wherever it lies, in UTF-8 past the first
// blocks as in UTF-16, and the output never carries one: it reads back.
TEST(Calculadora, BytesNulosRecusamALinhaESaidaRelida)
{
    const std::string cabecalho =
        "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,iluminacao,"
        "equipamentos,vidro,fator_solar,area_vidro,fator_projecao,cobertura,transmitancia,cor,"
        "absortividade,horas\n";
    const std::string boa = "b,20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\n";
    std::string longe;
    // Each row has 42 bytes, so the zero byte comes after some 840000 bytes of good rows.
    for (int i = 0; i < 20'000; ++i)
        longe += boa;
    // The length is given because a string built from the bare literal would stop at the zero and
    // hold just "a".
    const std::string nula = std::string("a\0z", 3) + ",20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\n";
    const QString texto = QString::fromUtf8(cabecalho + nula + boa);
    // Starts with the byte order mark in the machine's own order, from which the reader can tell
    // how the pairs of bytes are laid out.
    const std::u16string utf16 = u"\uFEFF" + texto.toStdU16String();
    // Two bytes per unit. In UTF-16 each ASCII character has a zero byte of its own, so only a
    // decoded zero character may refuse the row, not a zero among the raw bytes.
    const std::string bytesUtf16(reinterpret_cast<const char *>(utf16.data()), utf16.size() * 2);
    for (const std::string &entrada : {cabecalho + longe + nula + boa, bytesUtf16}) {
        const Execucao e = Executar({u"-"_s}, entrada);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.saida.find('\0'), std::string::npos);
        // Kept in a variable of its own because the reader takes its bytes from this stream while
        // it runs.
        std::istringstream relida(e.saida);
        LeitorCsv leitor(FonteDeFluxo(relida));
        ASSERT_FALSE(leitor.erroArquivo()) << leitor.erroArquivo()->toStdString();
        LinhaCsv linha;
        int recusadas = 0;
        // The output is read with the program's own CSV reader. No row may be refused this time,
        // not even the one that reports the zero byte.
        while (leitor.proxima(linha))
            recusadas += linha.recusa.has_value();
        EXPECT_EQ(recusadas, 0);
        // The three bytes are U+FFFD, the replacement character, in the place of the zero: the
        // name stays recognizable and the output remains text.
        EXPECT_NE(e.saida.find("a\xEF\xBF\xBDz"), std::string::npos);
        EXPECT_NE(e.saida.find("caractere nulo (byte zero), que não é texto."), std::string::npos);
    }
}
