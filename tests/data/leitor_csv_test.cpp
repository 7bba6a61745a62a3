// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/leitor_csv.h"

#include "data/win1252.h"
#include "model/catalogos.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <random>

using namespace termiva;
using namespace Qt::StringLiterals;

namespace {

// A design as each spreadsheet would save it: a glass entry with an accent, a
// roof entry holding commas, decimal numbers and a name with both separators.
constexpr char16_t kCabecalho[] =
    u"nome|comprimento|largura|pe_direito|pavimentos|pessoas_pavimento|iluminacao|"
    u"equipamentos|vidro|fator_solar|area_vidro|fator_projecao|cobertura|transmitancia|cor|"
    u"absortividade|horas";
constexpr char16_t kLinha[] = u"Torre; bloco B, térreo|20#5|10|3|2|10|12#25|15||87|40|0#4|"
                              u"Telha de barro, 5,0 cm lã de vidro, forro madeira||Branco||10";

// The design's text in a dialect: fields joined by `campos`, decimals marked
// with `decimal`, and each field that holds a separator quoted.
QString Tabela(char16_t campos, char16_t decimal)
{
    QString texto;
    for (const QString &linha : {QString::fromUtf16(kCabecalho), QString::fromUtf16(kLinha)}) {
        QStringList saida;
        for (QString campo : linha.split(u'|')) {
            campo.replace(u'#', decimal);
            if (campo.contains(campos) || campo.contains(u',') || campo.contains(u';'))
                campo = u'"' + campo + u'"';
            saida << campo;
        }
        texto += saida.join(campos) + u"\r\n"_s;
    }
    return texto;
}

QByteArray Utf16(const QString &texto, QStringConverter::Encoding codificacao)
{
    QStringEncoder codificar(codificacao, QStringConverter::Flag::WriteBom);
    return codificar(texto);
}

// Hands out its bytes a few at a time, as a pipe may.
class FonteAosPoucos final : public FonteCsv {
public:
    FonteAosPoucos(QByteArray dados, unsigned semente)
        : m_dados(std::move(dados)), m_sorteio(semente)
    {}
    qint64 ler(char *destino, qint64 tamanho) override
    {
        const qint64 n = std::min<qint64>({tamanho, m_dados.size() - m_pos,
                                           std::uniform_int_distribution<qint64>(1, 7)(m_sorteio)});
        std::memcpy(destino, m_dados.constData() + m_pos, std::size_t(n));
        m_pos += n;
        return n;
    }

private:
    QByteArray m_dados;
    qint64 m_pos = 0;
    std::mt19937 m_sorteio;
};

// Every row as the reader hands it out, in one text per row.
QStringList Linhas(LeitorCsv &leitor)
{
    QStringList linhas;
    LinhaCsv linha;
    while (leitor.proxima(linha)) {
        QStringList campos{QString::number(linha.linha)};
        for (std::string_view campo : linha.campos)
            campos << TextoDeUtf8(campo);
        linhas << campos.join(u'|') + (linha.recusa ? u" => "_s + *linha.recusa : QString());
    }
    return linhas;
}

} // namespace

// The same design saved by each spreadsheet and system is read the same, and
// the reader tells the dialect an answer to it should use.
TEST(LeitorCsv, OsDialetosDasPlanilhas)
{
    const struct {
        const char *nome;
        QByteArray bytes;
        DialetoCsv dialeto;
    } casos[] = {
        {"padrão", Tabela(u',', u'.').toUtf8(), DialetoCsv::Padrao},
        {"regional", "\xEF\xBB\xBF" + Tabela(u';', u',').toUtf8(), DialetoCsv::Regional},
        // What a spreadsheet in Portuguese saves as CSV by default.
        {"vírgulas, decimais entre aspas, Windows-1252",
         CodificarWindows1252(Tabela(u',', u',')).value(), DialetoCsv{',', ','}},
        {"tabulação, vírgula decimal", Tabela(u'\t', u',').toUtf8(), DialetoCsv{'\t', ','}},
        {"tabulação, ponto decimal", Tabela(u'\t', u'.').toUtf8(), DialetoCsv{'\t', '.'}},
        // "Unicode text".
        {"UTF-16LE", Utf16(Tabela(u'\t', u','), QStringConverter::Utf16LE), DialetoCsv{'\t', ','}},
        {"UTF-16BE", Utf16(Tabela(u'\t', u','), QStringConverter::Utf16BE), DialetoCsv{'\t', ','}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const LeituraCsv leitura = LerProjetosCsv(caso.bytes, u',');
        ASSERT_FALSE(leitura.erroArquivo) << leitura.erroArquivo->toStdString();
        EXPECT_TRUE(leitura.recusas.isEmpty()) << leitura.recusas.join(u'\n').toStdString();
        EXPECT_EQ(leitura.dialeto, caso.dialeto);
        ASSERT_EQ(leitura.projetos.size(), 1u);
        const ProjetoCsv &p = leitura.projetos[0];
        EXPECT_EQ(p.nome, u"Torre; bloco B, térreo"_s);
        EXPECT_EQ(p.textos.comprimento, u"20,5"_s);
        EXPECT_EQ(p.textos.potInstaladaIlumin, u"12,25"_s);
        EXPECT_EQ(p.textos.fatorProtecaoBrise, u"0,4"_s);
        EXPECT_EQ(p.textos.tipoDeCobertura, u"Telha de barro, 5,0 cm lã de vidro, forro madeira"_s);
        EXPECT_EQ(p.textos.corDaCobertura, u"Branco"_s);
        EXPECT_EQ(p.textos.posHorasOcupDia, 1);
    }
}

// One stray byte garbles its own line only: the other lines keep their accents.
TEST(LeitorCsv, CadaLinhaComASuaCodificacao)
{
    const QByteArray dados =
        "nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;"
        "equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;"
        "absortividade;horas\n" +
        u"Película;20;10;3;2;10;12;15;Película reflexiva;;40;0,4;;2;;50;10\n"_s.toUtf8() +
        "Jo\xE3o;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n" +
        u"Pérola;20;10;3;2;10;12;15;;87;40;0,4;;2;Pérola;;10\n"_s.toUtf8();
    const LeituraCsv leitura = LerProjetosCsv(dados, u',');
    ASSERT_FALSE(leitura.erroArquivo);
    EXPECT_TRUE(leitura.recusas.isEmpty()) << leitura.recusas.join(u'\n').toStdString();
    ASSERT_EQ(leitura.projetos.size(), 3u);
    EXPECT_EQ(leitura.projetos[0].nome, u"Película"_s);
    EXPECT_EQ(leitura.projetos[0].textos.tipoDeVidro, u"Película reflexiva"_s);
    EXPECT_EQ(leitura.projetos[1].nome, u"João"_s);
    EXPECT_EQ(leitura.projetos[2].nome, u"Pérola"_s);
}

// Reading is the same however the bytes arrive: block edges may fall inside
// a quoted field, between CR and LF, inside a character or a surrogate pair.
TEST(LeitorCsv, QualquerTamanhoDeBloco)
{
    const QString texto =
        u"nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;"
        u"equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;"
        u"absortividade;horas\r\n"
        u"\"a;\r\nb\"\"c\";20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\r"
        u"Película 🏢;20,5;10;3;2;10;12;15;Película reflexiva;;40;0,4;;2;;50;24\n"
        u"\"x\"y;1;2\r\n"
        u"curta;1;2\r\n"
        u"\r\n"
        u"Pérola;20;10;3;2;10;12;15;;87;40;0,4;;2;Pérola;;10"_s;
    const std::pair<const char *, QByteArray> codificacoes[] = {
        {"UTF-8", texto.toUtf8()},
        // A line of Windows-1252 among UTF-8 ones (the emoji has no byte there).
        {"misto", texto.toUtf8().replace("curta", "\xE7urta")},
        {"UTF-16LE", Utf16(texto, QStringConverter::Utf16LE)},
        {"UTF-16BE", Utf16(texto, QStringConverter::Utf16BE)},
    };
    for (const auto &[nome, bytes] : codificacoes) {
        SCOPED_TRACE(nome);
        LeitorCsv inteiro(bytes);
        const QStringList esperadas = Linhas(inteiro);
        ASSERT_EQ(esperadas.size(), 5) << esperadas.join(u'\n').toStdString();
        EXPECT_TRUE(esperadas[1].contains(u"Película 🏢|20,5"_s)) << esperadas[1].toStdString();
        for (unsigned semente = 1; semente <= 20; ++semente) {
            LeitorCsv aosPoucos(std::make_unique<FonteAosPoucos>(bytes, semente));
            ASSERT_FALSE(aosPoucos.erroArquivo());
            EXPECT_EQ(Linhas(aosPoucos), esperadas) << "semente " << semente;
        }
    }
}

// A header may name the columns as the window's captions and titles do, in
// any case, with or without accents, blanks, underscores and units.
TEST(LeitorCsv, CabecalhoComAsLegendasDaJanela)
{
    for (const DescricaoEntrada &e : kEntradas) {
        const int coluna = int(Coluna(e.campo));
        for (const char16_t *nome : {e.nome, e.rotulo, e.titulo}) {
            if (!nome)
                continue;
            const QString legenda = QString::fromUtf16(nome).replace(u'\n', u' ');
            EXPECT_EQ(ColunaDoCabecalho(legenda), coluna) << legenda.toStdString();
            EXPECT_EQ(ColunaDoCabecalho(legenda.toUpper()), coluna) << legenda.toStdString();
        }
        EXPECT_EQ(ColunaDoCabecalho(TextoDeUtf8(e.coluna)), coluna);
    }
    for (const QString &nome : {u"Pé direito (m)"_s, u" PE_DIREITO "_s, u"pe-direito"_s})
        EXPECT_EQ(ColunaDoCabecalho(nome), int(Coluna(Campo::PeDireito))) << nome.toStdString();
    EXPECT_EQ(ColunaDoCabecalho(u"Nome"_s), int(ColunaCsv::Nome));
    EXPECT_EQ(ColunaDoCabecalho(u"consumo_anual"_s), -1);

    const QByteArray dados(
        "Nome;Comprimento (m);Largura;Pé direito;Número de pavimentos;Pessoas por pavimento;"
        "Iluminação (W/m²);Equipamentos (W/m²);Tipo de vidro;Fator solar dos vidros;"
        "Área de vidro na fachada;Fator de projeção dos brises;Tipo de cobertura;"
        "Transmitância;Cor da cobertura;Absortividade;Horas de ocupação por dia\n"
        "a;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n");
    const LeituraCsv leitura = LerProjetosCsv(dados, u',');
    ASSERT_FALSE(leitura.erroArquivo) << leitura.erroArquivo->toStdString();
    ASSERT_EQ(leitura.projetos.size(), 1u);
    EXPECT_EQ(leitura.projetos[0].textos.peDireito, u"3"_s);

    const LeituraCsv dobrada = LerProjetosCsv("vidro;Tipo de vidro\n", u',');
    ASSERT_TRUE(dobrada.erroArquivo);
    EXPECT_EQ(*dobrada.erroArquivo,
              u"As colunas \"vidro\" e \"Tipo de vidro\" do cabeçalho são a mesma (vidro)."_s);
}

// A file that is no CSV says what it is and how to make one of it.
TEST(LeitorCsv, ArquivosQueNaoSaoCsv)
{
    const struct {
        const char *nome;
        QByteArray bytes;
        QString comeco;
    } casos[] = {
        {"xlsx/ods", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(200, 'x'),
         u"O arquivo é uma planilha (.xlsx ou .ods)"_s},
        {"xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(200, '\0'),
         u"O arquivo é uma planilha no formato antigo (.xls)"_s},
        {"pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", u"O arquivo é um PDF"_s},
        {"binário",
         QByteArray("\x7F"
                    "ELF\x02\x01\x01\x00",
                    8),
         u"O arquivo não é um texto"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const LeituraCsv leitura = LerProjetosCsv(caso.bytes, u',');
        ASSERT_TRUE(leitura.erroArquivo);
        EXPECT_TRUE(leitura.erroArquivo->startsWith(caso.comeco))
            << leitura.erroArquivo->toStdString();
        if (caso.comeco.contains(u"planilha"_s)) {
            EXPECT_TRUE(leitura.erroArquivo->contains(u"Salvar como"_s));
        }
    }
}

// Decimal commas in a file separated by commas, unquoted, split the row:
// the refusal says what to do.
TEST(LeitorCsv, VirgulaDecimalSemAspas)
{
    const QByteArray dados =
        "comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,iluminacao,equipamentos,"
        "vidro,fator_solar,area_vidro,fator_projecao,cobertura,transmitancia,cor,absortividade,"
        "horas\n"
        "20,5,10,3,2,10,12,15,,87,40,0,4,,2,,50,10\n";
    const LeituraCsv leitura = LerProjetosCsv(dados, u',');
    ASSERT_EQ(leitura.recusas.size(), 1);
    EXPECT_EQ(
        leitura.recusas[0],
        u"Linha 2: 18 campos, mas o cabeçalho tem 16. Se os números têm vírgula decimal, "
        u"separe os campos por ponto e vírgula ou ponha os números entre aspas (\"20,5\")."_s);
}

// A quote that is never closed costs its own row only, however large the file.
TEST(LeitorCsv, AspasSemFechamentoNumArquivoGrande)
{
    QByteArray dados =
        "nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;"
        "equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;"
        "transmitancia;cor;absortividade;horas\n";
    const QByteArray boa = "b;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n";
    dados += "\"a;20;10\n";
    for (int i = 0; i < 300'000; ++i) // about 12 MB, past what one row may hold
        dados += boa;
    LeitorCsv leitor(dados);
    ASSERT_FALSE(leitor.erroArquivo());
    QStringList recusas;
    int aceitas = 0;
    LinhaCsv linha;
    while (leitor.proxima(linha)) {
        if (linha.recusa)
            recusas << *linha.recusa;
        else
            ++aceitas;
    }
    EXPECT_EQ(recusas, QStringList{u"Linha 2: aspas sem fechamento."_s});
    EXPECT_EQ(aceitas, 300'000);
}

// A quoted number with a doubled quote and a decimal comma lives in the
// scratch buffer already when its comma is rewritten; a long one moves that
// buffer while it is read (a use after free under the sanitizers).
TEST(LeitorCsv, NumeroComAspasDobradasEVirgulaDecimal)
{
    QByteArray dados = "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,"
                       "iluminacao,equipamentos,vidro,fator_solar,area_vidro,fator_projecao,"
                       "cobertura,transmitancia,cor,absortividade,horas\n";
    dados += "A,\"2,5\"\"" + QByteArray(200'000, 'x') + "\",10,3,2,10,12,15,,87,40,0.4,,2,,50,10\n";
    dados += "B,\"20,5\",10,3,2,10,12,15,,87,40,0.4,,2,,50,10\n";
    const LeituraCsv leitura = LerProjetosCsv(dados, u',');
    ASSERT_FALSE(leitura.erroArquivo);
    EXPECT_TRUE(leitura.recusas.isEmpty()) << leitura.recusas.join(u'\n').toStdString();
    ASSERT_EQ(leitura.projetos.size(), 2u);
    // Kept as written, for the validation to refuse as the window would.
    EXPECT_EQ(leitura.projetos[0].textos.comprimento, u"2,5\""_s + QString(200'000, u'x'));
    EXPECT_EQ(leitura.projetos[1].textos.comprimento, u"20,5"_s);
}

// A line longer than a record may be is refused whole, however far it runs:
// nothing of its tail becomes a row, and the lines after it keep the file's
// numbers.
TEST(LeitorCsv, LinhaLongaDemaisSaltaInteira)
{
    for (const QByteArray &fim : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        SCOPED_TRACE(fim.size() == 2 ? "CRLF" : fim == "\n" ? "LF" : "CR");
        QByteArray dados =
            "nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;"
            "equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;"
            "transmitancia;cor;absortividade;horas" +
            fim;
        dados += QByteArray(20 << 20, 'n') + ";20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10" + fim;
        dados += "b;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10" + fim;
        dados += "c;20;10;3;2;10;12;15;;87;40;0,4;;2;;50" + fim;
        LeitorCsv leitor(dados);
        ASSERT_FALSE(leitor.erroArquivo());
        QStringList linhas;
        LinhaCsv linha;
        while (leitor.proxima(linha))
            linhas << QString::number(linha.linha) + u' ' + TextoDeUtf8(linha.campos[0]).left(3) +
                          (linha.recusa ? u" => "_s + *linha.recusa : QString());
        EXPECT_EQ(linhas,
                  QStringList({u"2  => Linha 2: registro longo demais (mais de 8 MB)."_s, u"3 b"_s,
                               u"4 c => Linha 4: 16 campos, mas o cabeçalho tem 17."_s}));
    }
}

// A zero byte (U+0000 in UTF-16) is no text: the row that holds it is refused,
// wherever in the file it lies, and its fields come back without it; in the
// header it refuses the file. UTF-32 is told by its name.
TEST(LeitorCsv, BytesNulosEUtf32)
{
    const QString cabecalho =
        u"nome;comprimento;largura;pe_direito;pavimentos;pessoas_pavimento;iluminacao;"
        u"equipamentos;vidro;fator_solar;area_vidro;fator_projecao;cobertura;transmitancia;cor;"
        u"absortividade;horas\n"_s;
    const QString boa = u"b;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n"_s;
    const QString nula = u"a\u0000z;20;10;3;2;10;12;15;;87;40;0,4;;2;;50;10\n"_s;
    QString longe; // past the first blocks
    for (int i = 0; i < 30'000; ++i)
        longe += boa;
    const struct {
        const char *nome;
        QByteArray bytes;
        qint64 linhaNula;
    } casos[] = {
        {"UTF-8, no começo", (cabecalho + nula + boa).toUtf8(), 2},
        {"UTF-8, longe", (cabecalho + longe + nula + boa).toUtf8(), 30'002},
        {"Windows-1252, longe", (cabecalho + longe + nula + u"b\u00e7"_s + boa).toLatin1(), 30'002},
        {"UTF-16LE", Utf16(cabecalho + nula + boa, QStringConverter::Utf16LE), 2},
        {"UTF-16BE, longe", Utf16(cabecalho + longe + nula + boa, QStringConverter::Utf16BE),
         30'002},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        LeitorCsv leitor(caso.bytes);
        ASSERT_FALSE(leitor.erroArquivo()) << leitor.erroArquivo()->toStdString();
        QStringList recusas;
        QString nome;
        int aceitas = 0;
        LinhaCsv linha;
        while (leitor.proxima(linha)) {
            if (!linha.recusa) {
                ++aceitas;
                continue;
            }
            recusas << *linha.recusa;
            nome = TextoDeUtf8(linha.campos[0]);
        }
        EXPECT_EQ(recusas,
                  QStringList{u"Linha %1: caractere nulo (byte zero), que não é texto."_s.arg(
                      caso.linhaNula)});
        EXPECT_EQ(nome, u"a\uFFFDz"_s);
        EXPECT_EQ(aceitas, caso.linhaNula - 1);
    }

    const struct {
        const char *nome;
        QByteArray bytes;
        QString comeco;
    } arquivos[] = {
        {"nulo no cabeçalho", (u"nome\u0000;"_s + cabecalho + boa).toUtf8(),
         u"O arquivo não é um texto (tem bytes nulos)"_s},
        {"UTF-16 com nulo no cabeçalho",
         Utf16(u"nome\u0000;"_s + cabecalho + boa, QStringConverter::Utf16LE),
         u"O arquivo não é um texto (tem bytes nulos)"_s},
        {"UTF-32LE",
         QStringEncoder(QStringConverter::Utf32LE,
                        QStringConverter::Flag::WriteBom)(cabecalho + boa),
         u"O arquivo é um texto em UTF-32"_s},
        {"UTF-32BE",
         QStringEncoder(QStringConverter::Utf32BE,
                        QStringConverter::Flag::WriteBom)(cabecalho + boa),
         u"O arquivo é um texto em UTF-32"_s},
        {"UTF-32LE sem marca", QStringEncoder(QStringConverter::Utf32LE)(cabecalho + boa),
         u"O arquivo é um texto em UTF-32"_s},
    };
    for (const auto &caso : arquivos) {
        SCOPED_TRACE(caso.nome);
        const LeituraCsv leitura = LerProjetosCsv(caso.bytes, u',');
        ASSERT_TRUE(leitura.erroArquivo);
        EXPECT_TRUE(leitura.erroArquivo->startsWith(caso.comeco))
            << leitura.erroArquivo->toStdString();
    }
    const LeituraCsv utf32 = LerProjetosCsv(arquivos[2].bytes, u',');
    EXPECT_TRUE(utf32.erroArquivo->contains(u"UTF-8, UTF-16 ou Windows-1252"_s));
}
