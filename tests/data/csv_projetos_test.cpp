// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/csv_projetos.h"

#include "data/win1252.h"
#include "model/analise.h"
#include "model/catalogos.h"
#include "model/modelo.h"
#include "support/arquivos_teste.h"
#include "support/exemplo_projeto.h"
#include "support/lista_variantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace termiva;
using termiva::teste::Ler;
using termiva::teste::Lista;
using termiva::teste::Texto;
using namespace Qt::StringLiterals;

namespace {

// Checks that designs survive the trip between CSV bytes, the texts an input window holds and the
// calculated results, and that two diverging lists of designs merge as expected. Most reading
// cases build bytes in memory, pass them to LerProjetosCsv and then look at three separate
// outcomes: an error for the whole file, refusals by line, and the designs kept. Where figures
// matter, the texts go through the same validation and calculation chain, so a wrong text shows up
// as a wrong number or message. The later cases write designs and read them back, convert a
// project file to window texts, merge lists given in a short notation, and keep damaged store
// contents in a temporary folder.
const QString kUsuario = QString::fromUtf16(kDefinidoPeloUsuario);

// A u8 literal is an array of char8_t in C++20, which QByteArray does not take, hence the cast.
// The bytes are copied up to the terminating zero, so a text with an embedded zero would be cut
// there.
QByteArray Utf8(const char8_t *texto) { return QByteArray(reinterpret_cast<const char *>(texto)); }

// What "Calcular consumo" shows for a design, or the chain's message.
struct Calculo {
    // Empty exactly when validation failed, and then erro holds the message. With a result
    // present, erro is empty.
    std::optional<ResultadoModelo> resultado;
    QString erro;
};
// The texts and the separator must belong together: the separator is the decimal mark the texts
// were written with, and it goes to both the validation and the reading of the numbers.
Calculo Calcular(const TextosEntrada &t, QChar separador)
{
    // Validation has to come first, since the reading of the numbers and the dereferenced
    // occupancy factor below both count on texts that passed it.
    if (const auto falha = ValidarEntradas(t, separador))
        return {std::nullopt, falha->mensagem};
    return {CalcularConsumo(kCoeficientesModelo, LerEntradas(t, separador),
                            *FatorHorasOcupacao(t.posHorasOcupDia)),
            {}};
}

// The fields of a CSV line whose quoted fields hold no field separator or quote.
QStringList Campos(const QByteArray &linha, char separador)
{
    // Quotes are dropped before the split, so "200,0000" in a semicolon file becomes the single
    // field 200,0000. Empty fields are kept, which lets callers address a column by its index even
    // when those before it are blank.
    return QString::fromUtf8(linha).remove(u'"').split(QLatin1Char(separador));
}

} // namespace

// The worked example in each dialect, with what each dialect allows around it:
// columns in another order, a byte-order mark, CRLF, quoted fields holding the
// separator, quotes and a line break, an unknown column, blanks in numbers.
TEST(LerProjetosCsv, OExemploNosDoisDialetos)
{
    // The name holds a comma, doubled quotes and a line feed, so the design takes two physical
    // lines but is one row. Glass, roof and colour are blank, which stands for the user-defined
    // entry, and their properties are therefore given.
    const QByteArray padrao =
        "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,"
        "iluminacao,equipamentos,vidro,fator_solar,area_vidro,fator_projecao,"
        "cobertura,transmitancia,cor,absortividade,horas\n"
        "\"Sede, \"\"A\"\"\nala 2\",20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\n";
    // A hexadecimal escape runs on for as long as hex digits follow. Here it ends because h is not
    // one; a header starting with a letter from a to f, such as cor, would be swallowed into the
    // mark unless the literal were split after it.
    const QByteArray regional = "\xEF\xBB\xBFhoras;obs;absortividade;cor;transmitancia;cobertura;"
                                "fator_projecao;area_vidro;fator_solar;vidro;equipamentos;"
                                "iluminacao;pessoas_pavimento;pavimentos;pe_direito;largura;"
                                "comprimento;nome\r\n"
                                "10;\"x;y\";50;;2;;0,4;40;87;;15;12;10;2;3;1 0;20,0;"
                                "\"Sede, \"\"A\"\"\r\nala 2\"\r\n";
    // The expected names differ only in their line break: a break inside quotes is kept as the
    // file has it, LF in one case and CRLF in the other.
    const struct {
        QByteArray dados;
        DialetoCsv dialeto;
        QString nome;
    } casos[] = {
        {padrao, DialetoCsv::Padrao, u"Sede, \"A\"\nala 2"_s},
        {regional, DialetoCsv::Regional, u"Sede, \"A\"\r\nala 2"_s},
    };
    for (const auto &caso : casos) {
        // The decimal mark of the file and that of the window are independent, so both dialects
        // are read for both windows, four combinations in total.
        for (const QChar separador : {QChar(u','), QChar(u'.')}) {
            SCOPED_TRACE(caso.dados.left(20).toStdString() + " " + char(separador.unicode()));
            const LeituraCsv leitura = LerProjetosCsv(caso.dados, separador);
            // The message after the assertion is evaluated only on failure, which is when
            // erroArquivo holds a value to dereference.
            ASSERT_FALSE(leitura.erroArquivo) << leitura.erroArquivo->toStdString();
            EXPECT_EQ(leitura.dialeto, caso.dialeto);
            EXPECT_TRUE(leitura.recusas.isEmpty()) << leitura.recusas.join(u'|').toStdString();
            // A fatal assertion, because the next line takes the first element.
            ASSERT_EQ(leitura.projetos.size(), 1u);
            const ProjetoCsv &p = leitura.projetos[0];
            EXPECT_EQ(p.nome, caso.nome);
            // The numbers carry the window's separator.
            const QString fp = separador == u',' ? u"0,4"_s : u"0.4"_s;
            EXPECT_EQ(p.textos.fatorProtecaoBrise, fp);
            // A blank glass field yields the full text of the user-defined entry and its position
            // 0, not an empty text with no selection.
            EXPECT_EQ(p.textos.tipoDeVidro, kUsuario);
            EXPECT_EQ(p.textos.posTipoDeVidro, 0);
            EXPECT_EQ(p.textos.posTipoDeCobertura, 0);
            EXPECT_EQ(p.textos.posCorDaCobertura, 0);
            // Positions follow the accepted hours 8, 10, 12 and 24, so 10 hours is position 1.
            EXPECT_EQ(p.textos.posHorasOcupDia, 1);
            const Calculo c = Calcular(p.textos, separador);
            ASSERT_TRUE(c.resultado) << c.erro.toStdString();
            // The areas follow from the inputs: 20 x 10 = 200 of roof, 2 x (20 + 10) x 3 x 2
            // floors = 360 of façade, and 200 x 2 floors = 400 built. The blank inside "1 0" and
            // the decimal in "20,0" must not alter them.
            EXPECT_EQ(c.resultado->Acob, 200);
            EXPECT_EQ(c.resultado->Afach, 360);
            EXPECT_EQ(c.resultado->Atot, 400);
            EXPECT_NEAR(c.resultado->E, 188.3476208, 1e-9);
        }
    }
}

// Rows that cannot be a design are refused with their line; the others go on.
TEST(LerProjetosCsv, RecusasComALinha)
{
    const QByteArray dados =
        "nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;"
        "equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;"
        "absortividade;horas\n"
        "a;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n"                           // 2
        "b;20;10;3;2;10;12;15;;87;40;0,4;;2;;50\n"                              // 3
        "\"c\n\nc\";20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n"                  // 4-6
        "d;20;10;3;2;10;12;15;Vidro azul;87;40;0,4;;2;;50;10\n"                 // 7
        "e;20;10;3;2;10;12;15;Vidro verde 3mm;70;40;0,4;;2;;50;10\n"            // 8
        "f;20;10;3;2;10;12;15;;87;40;0,4;Telha de barro sem forro;4,5;;50;10\n" // 9
        "g;20;10;3;2;10;12;15;;87;40;0,4;;2;Vinho;abc;10\n"                     // 10
        "h;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;9\n"                            // 11
        "\n"                                                                    // 12
        ";;;;;;;;;;;;;;;;\r\n"                                                  // 13
        "\"i\"x;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n"                      // 14
        "j;0;10;3;2;10;12;15;;87;40;0,4;;2;;50;\n"                              // 15
        "\"k;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n"                         // 16
        "l;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n";                          // 17
    const LeituraCsv leitura = LerProjetosCsv(dados, u',');
    ASSERT_FALSE(leitura.erroArquivo);
    // Refusals come in file order. A property that disagrees with its named entry is quoted as
    // typed beside the catalogue's value, and text that is no number, like abc, is reported as the
    // same kind of mismatch.
    const QStringList esperadas = {
        u"Linha 3: 16 campos, mas o cabeçalho tem 17."_s,
        u"Linha 7: vidro \"Vidro azul\" não está no catálogo."_s,
        u"Linha 8: fator_solar \"70\" não confere com vidro \"Vidro verde 3mm\", que tem 72."_s,
        u"Linha 9: transmitancia \"4,5\" não confere com cobertura \"Telha de barro sem forro\", "
        u"que tem 4,55."_s,
        u"Linha 10: absortividade \"abc\" não confere com cor \"Vinho\", que tem 85."_s,
        u"Linha 11: horas \"9\" não é 8, 10, 12 nem 24."_s,
        u"Linha 14: texto depois das aspas de fechamento."_s,
        // An open quote refuses its row; reading goes on at the next line.
        u"Linha 16: aspas sem fechamento."_s,
    };
    // Comparing the whole list also catches a refusal too many, such as one for the blank lines.
    EXPECT_EQ(leitura.recusas, esperadas);
    QStringList nomes;
    for (const ProjetoCsv &p : leitura.projetos)
        nomes << p.nome;
    // j is kept: its faults are the validation chain's to report.
    EXPECT_EQ(nomes, (QStringList{u"a"_s, u"c\n\nc"_s, u"j"_s, u"l"_s}));
    // Index 2 is j, after a and c. Its length of 0 is a readable number, so the reader keeps it
    // and validation gives the range message, whose two parts are parted by a carriage return.
    EXPECT_EQ(Calcular(leitura.projetos[2].textos, u',').erro,
              u"Valor fora do intervalo\r1 a 200"_s);
    EXPECT_EQ(leitura.projetos[2].textos.posHorasOcupDia, -1);
}

// These faults stop the reading of the file as a whole: the outcome is one message and no designs,
// in contrast to the refusals by line.
TEST(LerProjetosCsv, ErrosDoArquivo)
{
    // A byte-order mark followed by line breaks still counts as an empty file. The header in the
    // third case lacks nome too, yet the message names only largura and horas: the name column is
    // optional. The repeated largura is an error even though no data row follows.
    const struct {
        QByteArray dados;
        QString erro;
    } casos[] = {
        {"", u"O arquivo está vazio."_s},
        {"\xEF\xBB\xBF\r\n\n", u"O arquivo está vazio."_s},
        {"comprimento,pe_direito,pavimentos,pessoas_pavimento,iluminacao,equipamentos,vidro,"
         "fator_solar,area_vidro,fator_projecao,cobertura,transmitancia,cor,absortividade\n"
         "20,3,2,10,12,15,,87,40,0.4,,2,,50\n",
         u"Faltam colunas no cabeçalho: largura, horas."_s},
        {"comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;equipamentos;"
         "vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;absortividade;"
         "horas;largura\n",
         u"A coluna \"largura\" aparece mais de uma vez no cabeçalho."_s},
        {"\"comprimento;largura\n", u"Linha 1: aspas sem fechamento no cabeçalho."_s},
        // Data without a header.
        {"20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n",
         u"A primeira linha não nomeia nenhuma das colunas de um projeto. O arquivo deve começar "
         u"pelo cabeçalho, com os nomes das colunas (comprimento, largura, ...) separados por "
         u"ponto e vírgula, vírgula ou tabulação."_s},
    };
    for (const auto &caso : casos) {
        const LeituraCsv leitura = LerProjetosCsv(caso.dados, u',');
        // Fatal, since the next line dereferences the message.
        ASSERT_TRUE(leitura.erroArquivo) << caso.dados.toStdString();
        EXPECT_EQ(*leitura.erroArquivo, caso.erro);
        EXPECT_TRUE(leitura.projetos.empty());
    }
}

// Names are found ignoring case, accents and outer blanks; an empty property
// takes the entry's value, a given one that agrees is accepted.
TEST(LerProjetosCsv, CatalogosPorNome)
{
    // The first row leaves the glass and roof properties blank and gives 40,00 for the colour; the
    // second gives 72,0 for the glass and leaves the colour blank. Between them they cover filling
    // in a value and accepting one that agrees as a number though its text differs.
    const QByteArray dados = Utf8(
        u8"comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;equipamentos;"
        u8"vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;"
        u8"absortividade;horas\n"
        u8"20;10;3;2;10;12;15; vidro verde 3MM ;;40;0,4;TELHA DE FIBRO-CIMENTO SEM FORRO;;"
        u8"Perola;40,00;8\n"
        u8"20;10;3;2;10;12;15;Vidro verde 3mm;72,0;40;0,4;definido pelo usuario;3;Pérola;;24,0\n");
    const LeituraCsv leitura = LerProjetosCsv(dados, u',');
    ASSERT_TRUE(leitura.recusas.isEmpty()) << leitura.recusas.join(u'|').toStdString();
    ASSERT_EQ(leitura.projetos.size(), 2u);
    const TextosEntrada &a = leitura.projetos[0].textos;
    // The design takes the catalogue's own spelling, not the one typed in the file.
    EXPECT_EQ(a.tipoDeVidro, u"Vidro verde 3mm"_s);
    EXPECT_EQ(a.posTipoDeVidro, 15);
    EXPECT_EQ(a.fatorSolar, u"72"_s);
    EXPECT_EQ(a.tipoDeCobertura, u"Telha de fibro-cimento sem forro"_s);
    EXPECT_EQ(a.posTipoDeCobertura, 2);
    // Filled in from the catalogue and written with the window's decimal comma.
    EXPECT_EQ(a.transmitancia, u"4,6"_s);
    EXPECT_EQ(a.corDaCobertura, u"Pérola"_s);
    EXPECT_EQ(a.posCorDaCobertura, 16);
    // The file says 40,00, but the catalogue's text replaces a given value that agrees. The same
    // happens to 72,0 in the second row.
    EXPECT_EQ(a.absortividade, u"40"_s);
    EXPECT_EQ(a.posHorasOcupDia, 0);
    const TextosEntrada &b = leitura.projetos[1].textos;
    EXPECT_EQ(b.fatorSolar, u"72"_s);
    EXPECT_EQ(b.tipoDeCobertura, kUsuario);
    EXPECT_EQ(b.posTipoDeCobertura, 0);
    // The user-defined entry has no value of its own to compare with, so the one in the file
    // stands.
    EXPECT_EQ(b.transmitancia, u"3"_s);
    EXPECT_EQ(b.posCorDaCobertura, 16);
    // The hours are matched as a number too: 24,0 selects 24, the last position.
    EXPECT_EQ(b.posHorasOcupDia, 3);
    EXPECT_FALSE(ValidarEntradas(a, u','));
    EXPECT_FALSE(ValidarEntradas(b, u','));
}

// Matching ignores case and accents, so no two entries may meet that way.
TEST(LerProjetosCsv, NomesDoCatalogoDistintosSemAcentoNemCaixa)
{
    for (const auto &catalogo : {CatalogoVidros(), CatalogoCoberturas(), CatalogoCores()}) {
        // Started anew for each catalogue: a name has to be unique within its own list only, and
        // the same name may stand in several.
        QSet<QString> vistos;
        for (const QString &nome : EntradasCatalogo(catalogo)) {
            QString dobrado;
            // Decomposition turns é into e followed by a combining accent, and leaving out the
            // non-spacing marks keeps the plain e. With case folded as well, Pérola and PEROLA
            // both end up as perola.
            for (QChar c : nome.normalized(QString::NormalizationForm_D))
                if (c.category() != QChar::Mark_NonSpacing)
                    dobrado.append(c);
            EXPECT_FALSE(vistos.contains(dobrado.toCaseFolded())) << nome.toStdString();
            vistos.insert(dobrado.toCaseFolded());
        }
    }
}

// A file that is not UTF-8 is what a Brazilian spreadsheet saves: Windows-1252.
TEST(LerProjetosCsv, Windows1252)
{
    const QString texto =
        u"nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;"
        u"equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;"
        u"absortividade;horas\r\n"
        u"Edifício “Sé” — 2º;20;10;3;2;10;12;15;Vidro cinza (fumê) 3mm;;40;0,4;;2;Pérola;;10\r\n"_s;
    // value() throws if a character has no Windows-1252 code, so only characters of that set can
    // be used in the text above.
    const QByteArray dados = CodificarWindows1252(texto).value();
    // Guards the premise of the test: bytes that happened to be valid UTF-8 would never reach the
    // fallback. The í in the name is enough, as its single byte announces a longer UTF-8 sequence
    // and a plain c follows.
    ASSERT_FALSE(dados.isValidUtf8());
    const LeituraCsv leitura = LerProjetosCsv(dados, u',');
    ASSERT_TRUE(leitura.recusas.isEmpty()) << leitura.recusas.join(u'|').toStdString();
    ASSERT_EQ(leitura.projetos.size(), 1u);
    EXPECT_EQ(leitura.projetos[0].nome, u"Edifício “Sé” — 2º"_s);
    EXPECT_EQ(leitura.projetos[0].textos.posTipoDeVidro, 9);
    // The same position as Pérola has when read from UTF-8, so the accented name was decoded
    // before the lookup.
    EXPECT_EQ(leitura.projetos[0].textos.posCorDaCobertura, 16);
}

// What is written reads back to the same designs, and its results, with full
// precision, read back to the very doubles the window calculates.
TEST(EscreverProjetosCsv, IdaEVolta)
{
    ProjetoCsv exemplo;
    exemplo.nome = u"Exemplo"_s;
    TextosEntrada &t = exemplo.textos;
    // The values go in by position, in the order in which TextosEntrada declares its members: each
    // list position (0, 0, 0) stands right after its text, and the last 1 selects 10 hours.
    // Reordering the members would shift these values.
    t = {u"20"_s, u"10"_s,  u"3"_s,   u"2"_s, u"10"_s, u"12"_s,  u"15"_s, kUsuario, 0, u"87"_s,
         u"40"_s, u"0,4"_s, kUsuario, 0,      u"2"_s,  kUsuario, 0,       u"50"_s,  1};
    // The vector takes a copy, so exemplo must be complete by now; t still refers to the original
    // alone.
    std::vector<ProjetoCsv> projetos{exemplo};
    // Odd values, so every digit of the shortest text matters.
    ProjetoCsv outro = exemplo;
    outro.nome = u"Outro"_s;
    outro.textos.comprimento = u"33,3333"_s;
    outro.textos.largura = u"7,1"_s;
    // The name, the position and the solar factor of 38 must agree with the catalogue, or the
    // reader would refuse the row on the way back.
    outro.textos.tipoDeVidro = u"Película reflexiva"_s;
    outro.textos.posTipoDeVidro = 5;
    outro.textos.fatorSolar = u"38"_s;
    outro.textos.areaDeVidroFachada = u"12,3457"_s;
    outro.textos.posHorasOcupDia = 3;
    projetos.push_back(outro);
    ProjetoCsv invalido = exemplo;
    invalido.nome = u"Inválido"_s;
    // A length of 0 fails validation. The design must still be written, with a message in place of
    // results, and must still read back.
    invalido.textos.comprimento = u"0"_s;
    projetos.push_back(invalido);

    for (const DialetoCsv dialeto : {DialetoCsv::Padrao, DialetoCsv::Regional}) {
        const char campo = SeparadorCampos(dialeto);
        const QByteArray csv = EscreverProjetosCsv(projetos, u',', dialeto, true);
        // Splitting at line feeds gives one piece per row only because none of these names
        // contains a line break.
        QList<QByteArray> linhas = csv.split('\n');
        ASSERT_EQ(linhas.size(), 5); // header, three rows, nothing after the last CRLF
        EXPECT_TRUE(linhas.takeLast().isEmpty());
        for (const QByteArray &linha : linhas)
            EXPECT_TRUE(linha.endsWith('\r'));
        EXPECT_EQ(linhas[0].startsWith("\xEF\xBB\xBF"), dialeto == DialetoCsv::Regional);

        // The file now carries result and error columns as well, which the reader must pass over
        // like other columns it does not know.
        const LeituraCsv lida = LerProjetosCsv(csv, u',');
        ASSERT_FALSE(lida.erroArquivo);
        EXPECT_EQ(lida.dialeto, dialeto);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(lida.projetos.size(), projetos.size());
        for (std::size_t i = 0; i < projetos.size(); ++i) {
            SCOPED_TRACE(projetos[i].nome.toStdString());
            const TextosEntrada &a = projetos[i].textos;
            const TextosEntrada &b = lida.projetos[i].textos;
            EXPECT_EQ(lida.projetos[i].nome, projetos[i].nome);
            EXPECT_EQ(b.comprimento, a.comprimento);
            EXPECT_EQ(b.areaDeVidroFachada, a.areaDeVidroFachada);
            EXPECT_EQ(b.tipoDeVidro, a.tipoDeVidro);
            EXPECT_EQ(b.posTipoDeVidro, a.posTipoDeVidro);
            EXPECT_EQ(b.posHorasOcupDia, a.posHorasOcupDia);

            // Row i stands one line further down because of the header. The carriage return is cut
            // off, as it would otherwise stay in the last field and an empty erro would not look
            // empty.
            const QStringList campos = Campos(linhas[qsizetype(i) + 1].chopped(1), campo);
            // The seven extra columns are the six results and the error message.
            ASSERT_EQ(campos.size(), kColunasEntrada + 7);
            const Calculo c = Calcular(a, u',');
            if (!c.resultado) {
                // The message in the file is built from the same failure that validation reports,
                // so the two are compared through MensagemDaFalha and not through the text of the
                // window.
                EXPECT_EQ(campos.last(), MensagemDaFalha(*ValidarEntradas(a, u',')));
                for (int k = 0; k < 6; ++k)
                    EXPECT_TRUE(campos[kColunasEntrada + k].isEmpty());
                // There is no result to dereference for this row.
                continue;
            }
            EXPECT_TRUE(campos.last().isEmpty());
            // In the order of the columns in the file; the index k below pairs the two.
            const double esperados[] = {c.resultado->Acob, c.resultado->Afach, c.resultado->Atot,
                                        c.resultado->E,    c.resultado->S,     c.resultado->W};
            for (int k = 0; k < 6; ++k) {
                QString texto = campos[kColunasEntrada + k];
                if (dialeto == DialetoCsv::Regional) {
                    EXPECT_FALSE(texto.contains(u'.'));
                    texto.replace(u',', u'.');
                }
                bool ok = false;
                // Compared for equality, not nearness: the shortest text that identifies a double
                // must give back that very double.
                EXPECT_EQ(texto.toDouble(&ok), esperados[k]) << texto.toStdString();
                // A failed conversion returns 0, so the flag tells an unreadable text from a true
                // zero.
                EXPECT_TRUE(ok);
            }
        }
    }
}

// The worked example as bytes: the figures were computed apart, by hand and in
// a script repeating the equation's order of operations.
TEST(EscreverProjetosCsv, BytesDoExemplo)
{
    ProjetoCsv p;
    p.nome = u"Sede; \"A\"\nala 2"_s;
    // These texts use a decimal point, as the window's separator passed below says. The regional
    // dialect must therefore turn 0.4 into 0,4, and quote it because it now holds a comma.
    p.textos = {u"20"_s,  u"10"_s,  u"3"_s,  u"2"_s,  u"10"_s,  u"12"_s,  u"15"_s,
                kUsuario, 0,        u"87"_s, u"40"_s, u"0.4"_s, kUsuario, 0,
                u"2"_s,   kUsuario, 0,       u"50"_s, 1};
    // Without the last argument the results have four fixed decimals. The rounded summer and
    // winter figures still add up to the annual one: 99.8242 + 88.5234 = 188.3476.
    EXPECT_EQ(EscreverProjetosCsv({p}, u'.', DialetoCsv::Regional),
              "\xEF\xBB\xBFnome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;"
              "iluminacao;equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;"
              "transmitancia;cor;absortividade;horas;area_cobertura;area_fachadas;"
              "area_construida;consumo_anual;consumo_verao;consumo_inverno;erro\r\n"
              "\"Sede; \"\"A\"\"\nala 2\";20;10;3;2;10;12;15;;87;40;\"0,4\";;2;;50;10;"
              "\"200,0000\";\"360,0000\";\"400,0000\";\"188,3476\";\"99,8242\";\"88,5234\";\r\n");
    // One below the lower limit of 20, so the six result fields stay empty and erro names the
    // field and its range. The carriage return of the window's message becomes a blank, which
    // keeps the row on one line.
    p.textos.absortividade = u"19"_s;
    EXPECT_EQ(EscreverProjetosCsv({p}, u'.', DialetoCsv::Padrao),
              "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,"
              "iluminacao,equipamentos,vidro,fator_solar,area_vidro,fator_projecao,cobertura,"
              "transmitancia,cor,absortividade,horas,area_cobertura,area_fachadas,"
              "area_construida,consumo_anual,consumo_verao,consumo_inverno,erro\r\n"
              "\"Sede; \"\"A\"\"\nala 2\",20,10,3,2,10,12,15,,87,40,0.4,,2,,19,10,,,,,,,"
              "Absortividade: Valor fora do intervalo 20 a 100\r\n");
}

// A project file shows in the window as two-decimal texts and lists picked by
// their text; the calculation then gives the window's figures.
TEST(ProjetoDoArquivo, ComoAJanelaAbre)
{
    // Catalogue and hours names are matched whatever their case.
    TDadosProjeto d = teste::EntradasDoExemplo();
    d.TipoDeCobertura = u"definido PELO usuário"_s;
    d.HorasOcupDia = u"10 HORAS"_s;
    d.NomeEdif = u"Sede"_s;

    const ProjetoCsv p = ProjetoDoArquivo(d, u',', u',');
    EXPECT_EQ(p.nome, u"Sede"_s);
    EXPECT_EQ(p.textos.comprimento, u"20,00"_s);
    // A count of floors has no decimals, unlike the length above it.
    EXPECT_EQ(p.textos.numPavimentos, u"2"_s);
    // The text is that of the list entry, 0,4, and not the two-decimal form 0,40.
    EXPECT_EQ(p.textos.fatorProtecaoBrise, u"0,4"_s);
    EXPECT_EQ(p.textos.tipoDeCobertura, kUsuario);
    EXPECT_EQ(p.textos.posTipoDeCobertura, 0);
    EXPECT_EQ(p.textos.posHorasOcupDia, 1);
    const Calculo c = Calcular(p.textos, u',');
    ASSERT_TRUE(c.resultado);
    EXPECT_NEAR(c.resultado->E, 188.3476208, 1e-9);

    // Off the lists: no selection; the projection factor as saved, which calculates.
    d.FatorProtecaoBrise = 0.3;
    // The same d is used again, so the roof and hours changed above still apply here.
    d.CorDaCobertura = u"Azul celeste"_s;
    const ProjetoCsv q = ProjetoDoArquivo(d, u'.', u'.');
    EXPECT_EQ(q.textos.fatorProtecaoBrise, u"0.3"_s);
    EXPECT_EQ(q.textos.posCorDaCobertura, -1);
    // The unknown name is dropped, not shown, and validation then asks for a colour as if none had
    // been chosen.
    EXPECT_EQ(q.textos.corDaCobertura, QString());
    EXPECT_EQ(Calcular(q.textos, u'.').erro, u"Defina a cor da cobertura"_s);
}

// Two copies of the program change the store at once: what one did while the
// other was changing its list is kept, and each copy's own change is applied
// to what the store holds now.
TEST(MesclarProjetos, AsMudancasDasDuasCopias)
{
    // The lists are written as name=number pairs, where the number stands for the inputs of the
    // row. Equal numbers under different names therefore describe a renamed design. base is the
    // list both copies started from, minhas is this copy's list and loja is what the store holds
    // now.
    struct Caso {
        const char *nome;
        QString base, minhas, loja, esperado;
    };
    // Take the row renamed here and moved there: B=2 became Z=2 here while the store went to C A
    // B, so the result keeps the store's order with the new name, C=3 A=1 Z=2. An order changed
    // here wins over the store's. A rename outlives a removal on the other side, and two different
    // renames keep both names. Equal rows are counted, so removing one of two leaves one.
    const Caso casos[] = {
        {"nada mudou", u"A=1 B=2"_s, u"A=1 B=2"_s, u"A=1 B=2"_s, u"A=1 B=2"_s},
        {"só a outra acrescentou", u"A=1"_s, u"A=1"_s, u"A=1 X=9"_s, u"A=1 X=9"_s},
        {"acrescentada aqui", u"A=1"_s, u"A=1 B=2"_s, u"A=1"_s, u"A=1 B=2"_s},
        {"as duas acrescentaram", u"A=1"_s, u"A=1 B=2"_s, u"A=1 X=9"_s, u"A=1 X=9 B=2"_s},
        {"a mesma linha nas duas", u"A=1"_s, u"A=1 B=2"_s, u"A=1 B=2"_s, u"A=1 B=2"_s},
        {"importadas aqui, uma lá", u"A=1"_s, u"A=1 P=5 Q=6"_s, u"A=1 X=9"_s, u"A=1 X=9 P=5 Q=6"_s},
        {"removida aqui, outra lá acrescentada", u"A=1 B=2"_s, u"A=1"_s, u"A=1 B=2 X=9"_s,
         u"A=1 X=9"_s},
        {"removida lá", u"A=1 B=2"_s, u"A=1 B=2"_s, u"B=2"_s, u"B=2"_s},
        {"removida nas duas", u"A=1 B=2"_s, u"B=2"_s, u"B=2"_s, u"B=2"_s},
        {"uma de duas iguais removida", u"A=1 A=1"_s, u"A=1"_s, u"A=1 A=1"_s, u"A=1"_s},
        {"tudo removido lá, uma acrescentada aqui", u"A=1"_s, u"A=1 B=2"_s, QString(), u"B=2"_s},
        {"renomeada aqui no fim, outra lá acrescentada", u"A=1 B=2"_s, u"A=1 Z=2"_s,
         u"A=1 B=2 X=9"_s, u"A=1 Z=2 X=9"_s},
        {"renomeada aqui, movida lá", u"A=1 B=2 C=3"_s, u"A=1 Z=2 C=3"_s, u"C=3 A=1 B=2"_s,
         u"C=3 A=1 Z=2"_s},
        {"renomeada aqui, removida lá: fica com o nome novo", u"A=1 B=2 C=3"_s, u"A=1 Z=2 C=3"_s,
         u"A=1 C=3"_s, u"A=1 Z=2 C=3"_s},
        {"renomeada lá, removida aqui: fica com o nome de lá", u"A=1 B=2"_s, u"A=1"_s, u"A=1 Y=2"_s,
         u"A=1 Y=2"_s},
        {"renomeada nas duas: os dois nomes", u"B=2"_s, u"Z=2"_s, u"Y=2"_s, u"Y=2 Z=2"_s},
        {"tornada referência aqui, outra lá acrescentada", u"A=1 B=2 C=3"_s, u"C=3 A=1 B=2"_s,
         u"A=1 B=2 C=3 X=9"_s, u"C=3 A=1 B=2 X=9"_s},
        {"movida aqui, removida lá", u"A=1 B=2 C=3"_s, u"C=3 A=1 B=2"_s, u"A=1 C=3"_s,
         u"C=3 A=1"_s},
        {"movida lá, acrescentada aqui", u"A=1 B=2"_s, u"A=1 B=2 D=4"_s, u"B=2 A=1"_s,
         u"B=2 A=1 D=4"_s},
        {"movida nas duas: vale a ordem daqui", u"A=1 B=2 C=3"_s, u"B=2 A=1 C=3"_s,
         u"C=3 A=1 B=2"_s, u"B=2 A=1 C=3"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The merged list is turned back into the same notation, so order, names and repeated rows
        // are compared at once.
        EXPECT_EQ(Texto(MesclarProjetos(Lista(c.base), Lista(c.minhas), Lista(c.loja), u',')),
                  c.esperado);
    }
}

// A row is the whole row: the name, and every input as the store writes it.
TEST(MesclarProjetos, MesmoProjetoEALinhaInteira)
{
    // Copied by value, as the list returned by Lista is gone at the end of this statement.
    const ProjetoCsv a = Lista(u"A=40"_s)[0];
    ProjetoCsv b = a;
    EXPECT_TRUE(MesmoProjeto(a, b, u','));
    b.nome = u"B"_s;
    EXPECT_FALSE(MesmoProjeto(a, b, u','));
    // Starting again from a makes the next comparison differ in a single member.
    b = a;
    b.textos.posHorasOcupDia = 0;
    EXPECT_FALSE(MesmoProjeto(a, b, u','));
    b = a;
    // Only the text of the glass changes and its position stays as it was, so the name alone has
    // to make the rows differ.
    b.textos.tipoDeVidro = u"Vidro verde 6mm"_s;
    EXPECT_FALSE(MesmoProjeto(a, b, u','));
}

// A store that stays unreadable is kept once per content, however often it is
// found so: the copy of the same bytes is found again, by its name and bytes.
TEST(PreservarCopia, UmaCopiaPorConteudo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The store itself is never created: its content is passed in as bytes, and its path supplies
    // the folder and the base of the copy's name.
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    // A fixed time makes the names of the copies predictable.
    const QDateTime antes(QDate(2026, 12, 15), QTime(14, 5, 9));
    const QByteArray estragado = "isto não é um CSV";

    const auto copia = PreservarCopia(loja, estragado, antes);
    ASSERT_TRUE(copia);
    EXPECT_EQ(*copia, pasta.filePath(u"variantes-20261215-140509.csv"_s));
    EXPECT_EQ(Ler(*copia), estragado);

    // Another start, later: the same copy.
    EXPECT_EQ(PreservarCopia(loja, estragado, antes.addDays(1)), copia);
    // Another content: another copy, even in the same second.
    const QByteArray outro = "isto também não";
    const auto segunda = PreservarCopia(loja, outro, antes);
    ASSERT_TRUE(segunda);
    // The name for this second is taken by other bytes, so a counter is added and the first copy
    // is not overwritten.
    EXPECT_EQ(*segunda, pasta.filePath(u"variantes-20261215-140509-2.csv"_s));
    EXPECT_EQ(PreservarCopia(loja, outro, antes.addSecs(60)), segunda);
    EXPECT_EQ(Ler(*segunda), outro);

    // Files of other names with those bytes are not copies of the store.
    for (const QString &nome :
         {u"outras-20261216-000000.csv"_s, u"variantes-20261216.csv"_s,
          u"variantes-20261216-000000.csv.bak"_s, u"xvariantes-20261216-000000.csv"_s}) {
        // Each of these holds exactly the bytes preserved next, so a search by content alone would
        // return one of them. The file is closed when it goes out of scope, which puts the bytes
        // on disk before the search.
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("de outro nome");
    }
    const auto terceira = PreservarCopia(loja, "de outro nome", antes.addDays(2));
    ASSERT_TRUE(terceira);
    EXPECT_EQ(*terceira, pasta.filePath(u"variantes-20261217-140509.csv"_s));
    // Three copies and the four files of other names; the repeated calls added none.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 7);

    // A folder that cannot be written in: no copy.
    EXPECT_FALSE(PreservarCopia(pasta.filePath(u"nao/existe/variantes.csv"_s), outro, antes));
}
