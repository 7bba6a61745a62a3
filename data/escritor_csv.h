// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/colunas_csv.h"
#include "model/modelo.h"

#include <QByteArray>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Writing: the input columns in the order of kNomesColunasEntrada, then the
// results, the eight parts of the consumption when asked for (parcela_base ...
// parcela_pessoas) and erro. Lines end in CRLF. A field is quoted when it
// holds a comma, a semicolon, a tab, a quote or a line break, whatever the
// dialect: a spreadsheet's text import splits on all three separators unless
// told otherwise, so 20,5 in a semicolon file is written as "20,5".
// Results have four decimals, correctly rounded from the double, or with
// precisaoTotal the shortest text that reads back to the same double; both
// with the dialect's decimal mark and never as a negative zero. A dialect with
// the decimal comma starts with a UTF-8 byte-order mark so that spreadsheets
// take the accents right. A message's line breaks are written as blanks: a
// quoted line break is legal CSV but spreadsheets split the row on it.
namespace termiva {

// Writes designs with their results (calculated here, through the validation
// chain and the model; a design that fails gets the chain's message in erro
// and empty results). `separador` is that of the designs' texts.
QByteArray EscreverProjetosCsv(const std::vector<ProjetoCsv> &projetos, QChar separador,
                               DialetoCsv dialeto, bool precisaoTotal = false);

// A result as the writer puts it in a field, before any quoting: four
// decimals (or the shortest round-trip text) with `decimal` as the mark.
std::string TextoResultado(double valor, char decimal, bool precisaoTotal = false);

// Builds the output CSV in memory; the caller takes the bytes away whenever
// it likes. A row is laid out in one pass into room made for it beforehand,
// which is what lets the calculator write millions of rows a second.
class EscritorCsv {
public:
    // With `precisaoTotal`, results are the shortest text that reads back to
    // the same double; otherwise four decimals.
    explicit EscritorCsv(DialetoCsv dialeto, bool composicao = false, bool precisaoTotal = false);

    // The byte-order mark (a dialect with the decimal comma) and the header line.
    void escreverCabecalho();

    // One row: the input texts by column, whose numbers use `separadorTextos`
    // (rewritten to the dialect's), then the results or, with `erro`
    // non-empty, empty results and the message.
    void escreverLinha(const std::array<std::string_view, kColunasEntrada> &campos,
                       char separadorTextos, const ResultadoModelo *resultado,
                       const ParcelasConsumo *parcelas, std::string_view erro);

    // A design as the main window holds it, calculated through the validation
    // chain and the model as "Calcular consumo" does. False when it got an error.
    bool escreverProjeto(const ProjetoCsv &projeto, QChar separador);

    bool composicao() const { return m_composicao; }
    // What was written since the last descartar().
    std::string_view bytes() const { return {m_buffer.data(), m_usado}; }
    void descartar() { m_usado = 0; }

private:
    char *reservar(std::size_t tamanho);

    DialetoCsv m_dialeto;
    char m_separador;
    char m_decimal;
    bool m_composicao;
    bool m_precisaoTotal;
    std::vector<char> m_buffer; // its size is the room; m_usado of it is written
    std::size_t m_usado = 0;
};

// A design's texts by column as they are written, numbers with `decimal`
// (see LinhaCsv::campos).
std::array<std::string, kColunasEntrada> CamposDoProjeto(const ProjetoCsv &projeto, QChar separador,
                                                         char decimal);

} // namespace termiva
