// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/colunas_csv.h"
#include "model/validacao.h"

#include <QByteArrayView>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading: the dialect is the one whose field separator the header line holds
// more of. A UTF-8 byte-order mark is skipped; a file that is not valid UTF-8
// is read as Windows-1252, which is what a Brazilian spreadsheet saves. Lines
// end in CRLF, LF or a lone CR. A field that starts with a double quote runs
// to the closing quote, separators and line breaks included, with "" for a
// quote; a quote elsewhere is an ordinary character. Header names are matched
// exactly, blanks around them aside; unknown columns are ignored, so a file
// written here (results included) reads back. A line with no text in any field
// is not a design and is skipped.
//
// A row is the texts typed into the main window: numbers are read as a box
// reads them (blanks dropped, four decimals, the dialect's decimal separator),
// so that the validation chain gives the window's messages. A catalogue column
// holds an entry's name, matched ignoring letter case, accents and outer
// blanks ("vidro verde 3MM" and "Perola" are found); empty means "Definido
// pelo usuário". Beside an entry, an empty property column takes the entry's
// value and a filled one must hold that value. horas is 8, 10, 12 or 24 (read
// as a number), or empty for no selection. A row is refused, with its line,
// when its fields do not match the header in number, its quotes are broken,
// or a catalogue name, a property or the hours cannot stand.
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

// Reads the rows of a CSV file one at a time, without a QString per field.
class LeitorCsv {
public:
    // `dados` must outlive the reader (unless it is Windows-1252, which is
    // converted into a copy of its own).
    explicit LeitorCsv(QByteArrayView dados);

    // Set when the header cannot be used; there are no rows then.
    const std::optional<QString> &erroArquivo() const { return m_erro; }
    DialetoCsv dialeto() const { return m_dialeto; }
    char separadorDecimal() const { return SeparadorDecimal(m_dialeto); }

    // The next row, refused or not; false at the end.
    bool proxima(LinhaCsv &linha);

private:
    struct CampoBruto {
        std::size_t inicio, tamanho;
        bool noRascunho;
    };
    // The fields of the next record into m_campos; false at the end. A broken
    // quote sets `defeito` and skips to the end of the line it is found on.
    bool lerRegistro(qint64 &linhaInicial, const char *&defeito);
    void lerCabecalho();
    void interpretar(LinhaCsv &linha) const;
    std::string_view texto(const CampoBruto &c) const
    {
        return {(c.noRascunho ? m_rascunho.data() : m_dados.data()) + c.inicio, c.tamanho};
    }

    QByteArray m_convertido;
    std::string_view m_dados;
    std::size_t m_pos = 0;
    qint64 m_linha = 1;
    DialetoCsv m_dialeto = DialetoCsv::Padrao;
    char m_separador = ',';
    std::array<bool, 256> m_fimDeCampo{}; // the bytes that end an unquoted field
    std::optional<QString> m_erro;
    std::array<int, kColunasEntrada> m_indices{};
    std::size_t m_colunasCabecalho = 0;
    std::vector<CampoBruto> m_campos;
    std::vector<std::string_view> m_textos;
    std::string m_rascunho;
};

// An accepted row as the window's design, numbers with `separador`.
ProjetoCsv ProjetoDaLinha(const LinhaCsv &linha, char decimalDaLinha, QChar separador);

} // namespace termiva
