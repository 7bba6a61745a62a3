// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/colunas_csv.h"
#include "model/validacao.h"

#include <QByteArrayView>
#include <QStringList>

#include <QIODevice>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading. The file is read in blocks, so that its size does not matter.
// - Encoding: a UTF-8 byte-order mark is skipped; UTF-16 with a byte-order
//   mark (what spreadsheets save as "Unicode text") is decoded. Otherwise
//   each line is read as UTF-8 when it is valid UTF-8 and as Windows-1252,
//   what a Brazilian spreadsheet saves, when it is not: one stray byte garbles
//   nothing but its own line. A spreadsheet or another file that is not text
//   is refused with a message that says what it is, and so is UTF-32. A zero
//   byte (or U+0000) refuses the row that holds it, and the file when it lies
//   in the header; a refused row's fields come with U+FFFD in its place.
// - Dialect: the field separator is the one the header line holds most of
//   (tab, semicolon or comma). With semicolons the decimal mark is the comma.
//   With commas or tabs a number is read with a decimal comma when it holds a
//   comma and no point ("20,5" in quotes, as a Portuguese spreadsheet writes
//   it) and with a decimal point otherwise.
// - Lines end in CRLF, LF or a lone CR. A field that starts with a double
//   quote runs to the closing quote, separators and line breaks included,
//   with "" for a quote; a quote elsewhere is an ordinary character. A quote
//   left open refuses its row, and reading goes on at the next line.
// - Header names are matched ignoring case, accents, blanks, underscores and
//   a unit in parentheses; the window's captions ("Pé direito", "Área de
//   vidro na fachada (%)") are names too. Unknown columns are ignored, so a
//   file written here (results included) reads back. A line with no text in
//   any field is not a design and is skipped.
// A row is the texts typed into the main window: numbers are read as a box
// reads them (blanks dropped, four decimals), so that the validation chain
// gives the window's messages. A catalogue column holds an entry's name,
// matched ignoring letter case, accents and outer blanks ("vidro verde 3MM"
// and "Perola" are found); empty means "Definido pelo usuário". Beside an
// entry, an empty property column takes the entry's value and a filled one
// must hold that value. horas is 8, 10, 12 or 24 (read as a number), or empty
// for no selection. A row is refused, with its line, when its fields do not
// match the header in number, its quotes are broken, or a catalogue name, a
// property or the hours cannot stand.
namespace termiva {

struct LeituraCsv {
    std::optional<QString> erroArquivo; // nothing could be read (no header, a missing column...)
    DialetoCsv dialeto = DialetoCsv::Padrao;
    std::vector<ProjetoCsv> projetos; // the rows that make a design, in file order
    QStringList recusas;              // one per refused row: "Linha 7: <reason in Portuguese>"
};

// A further check of each design read; a message refuses the row, with its line.
using ConferirProjetoCsv = std::function<std::optional<QString>(const TextosEntrada &)>;

// Reads a whole CSV file. `separador` is the decimal separator of the texts
// put into TextosEntrada (the main window's).
LeituraCsv LerProjetosCsv(QByteArrayView dados, QChar separador,
                          const ConferirProjetoCsv &conferir = {});

// One row as the reader hands it out; the views last until the next row.
struct LinhaCsv {
    qint64 linha = 0; // where the row starts, 1-based (the header is line 1)
    // The design's texts by column: numbers as written (beside a catalogue
    // entry, the entry's value as the window fills it in), the entry's own name
    // (empty for "Definido pelo usuário"), the hours as 8, 10, 12 or 24. A
    // refused row keeps the fields as written; a column the file lacks is empty.
    std::array<std::string_view, kColunasEntrada> campos;
    std::optional<QString> recusa; // "Linha 7: ..." for a refused row
    TextosEntradaBytes textos;     // the design of an accepted row
};

// Where a reader takes its bytes from, a block at a time.
class FonteCsv {
public:
    virtual ~FonteCsv() = default;
    // Up to `tamanho` bytes into `destino`: how many were read, 0 at the end,
    // -1 when the read failed.
    virtual qint64 ler(char *destino, qint64 tamanho) = 0;
};

// Bytes held in memory; they must outlive the source.
std::unique_ptr<FonteCsv> FonteDeMemoria(QByteArrayView dados);
// An open device (a file); it must outlive the source.
std::unique_ptr<FonteCsv> FonteDeDispositivo(QIODevice &dispositivo);
// A standard stream; it must outlive the source.
std::unique_ptr<FonteCsv> FonteDeFluxo(std::istream &fluxo);

// Reads the rows of a CSV file one at a time, without a QString per field,
// holding only a few blocks of it at once.
class LeitorCsv {
public:
    // Reads the header at once.
    explicit LeitorCsv(std::unique_ptr<FonteCsv> fonte);
    // `dados` must outlive the reader.
    explicit LeitorCsv(QByteArrayView dados);

    // Set when the file cannot be used (not text, no header, a missing
    // column...); there are no rows then.
    const std::optional<QString> &erroArquivo() const { return m_erro; }
    // Set when a read failed after the header; the rows stop there.
    bool erroLeitura() const { return m_erroLeitura; }
    // The file's own: its field separator and the decimal mark its first rows
    // use (a file of commas or tabs with no decimal comma among them: the point).
    DialetoCsv dialeto() const { return m_dialeto; }
    // The decimal mark of the numbers in LinhaCsv.
    char separadorDecimal() const { return m_separador == ';' ? ',' : '.'; }

    // The next row, refused or not; false at the end.
    bool proxima(LinhaCsv &linha);

private:
    struct CampoBruto {
        std::size_t inicio, tamanho;
        bool noRascunho;
        bool entreAspas;
    };
    enum class Registro { Fim, Lido, Incompleto };
    enum class Codificacao { Bytes, Utf16LE, Utf16BE };

    // Reads and decodes one more block into m_texto, keeping what is from
    // m_pos on; false when there was nothing more to read.
    bool encher();
    void decodificar(const char *dados, std::size_t tamanho, bool fim);
    void acrescentarLinhas(const char *dados, std::size_t tamanho);
    // The fields of the record at m_pos into m_campos. Incompleto when it may
    // run past what is read so far. A broken quote sets `defeito`.
    Registro tentarRegistro(qint64 &linhaInicial, const char *&defeito);
    // The same, reading more until the record is whole; Fim at the end.
    Registro lerRegistro(qint64 &linhaInicial, const char *&defeito);
    // Past the end of the line at m_pos, reading on as far as it runs.
    void saltarLinha();
    void identificar();
    void lerCabecalho();
    void detectarDecimal();
    void normalizarNumeros();
    void trocarNulos();
    void interpretar(LinhaCsv &linha) const;
    std::string_view texto(const CampoBruto &c) const
    {
        return {(c.noRascunho ? m_rascunho.data() : m_texto.data()) + c.inicio, c.tamanho};
    }

    std::unique_ptr<FonteCsv> m_fonte;
    Codificacao m_codificacao = Codificacao::Bytes;
    std::vector<char> m_bloco; // raw bytes as read
    std::string m_restoLinha;  // the raw start of a line whose end is not read yet
    std::string m_restoUtf16;  // an odd byte of UTF-16 left over
    bool m_fimFonte = false;
    bool m_abertoEntreAspas = false; // the record read last stopped inside quotes
    bool m_registroComAspas = false; // the record read last has a quoted field
    bool m_registroComNulo = false;  // the record read last holds a zero byte
    bool m_erroLeitura = false;
    std::string m_texto; // decoded text (UTF-8); what is before m_pos is done
    std::size_t m_pos = 0;
    qint64 m_linha = 1;
    DialetoCsv m_dialeto = DialetoCsv::Padrao;
    char m_separador = ',';
    std::optional<QString> m_erro;
    std::array<int, kColunasEntrada> m_indices{};
    std::vector<int> m_colunaDoIndice; // the input column of each field, -1 for none
    std::size_t m_colunasCabecalho = 0;
    std::vector<CampoBruto> m_campos;
    std::string m_rascunho;
};

// The input column (a ColunaCsv) a header name stands for, -1 for none.
int ColunaDoCabecalho(QStringView nome);

// An accepted row as the window's design, numbers with `separador`.
ProjetoCsv ProjetoDaLinha(const LinhaCsv &linha, char decimalDaLinha, QChar separador);

} // namespace termiva
