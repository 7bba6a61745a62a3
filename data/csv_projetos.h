// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "model/analise.h"
#include "model/entradas.h"
#include "model/validacao.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Designs in CSV, shared by the variants window and the calculator without
// windows. A header is required and names the columns, in any order:
//   nome (optional), comprimento, largura, pe_direito, pavimentos,
//   pessoas_pavimento, iluminacao, equipamentos, vidro, fator_solar,
//   area_vidro, fator_projecao, cobertura, transmitancia, cor, absortividade,
//   horas
// and, on output, area_cobertura, area_fachadas, area_construida,
// consumo_anual, consumo_verao, consumo_inverno, erro.
//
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
//
// Writing: the input columns above in that order, then the results, the eight
// parts of the consumption when asked for (parcela_base ... parcela_pessoas)
// and erro. Lines end in CRLF; a field is quoted when it holds the field
// separator, a quote or a line break. Results are the shortest text that reads
// back to the same double, with the dialect's decimal separator. The regional
// dialect starts with a UTF-8 byte-order mark so that spreadsheets take the
// accents right. A message's carriage returns are written as blanks: a quoted
// line break is legal CSV but spreadsheets split the row on it.
namespace termiva {

// Detected from the header line; chosen by the caller when writing.
enum class DialetoCsv {
    Padrao,   // RFC 4180: comma between fields, decimal point, UTF-8
    Regional, // Brazilian spreadsheets: semicolon between fields, decimal comma
};

// One design as the main window shows it: its inputs as texts, with the
// separator given to the reader (catalogue entries by name, "Definido pelo
// usuário" where the CSV leaves the catalogue column empty).
struct ProjetoCsv {
    QString nome;
    TextosEntrada textos;
};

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

// Writes designs with their results (calculated here, through the validation
// chain and the model; a design that fails gets the chain's message in erro
// and empty results). `separador` is that of the designs' texts.
QByteArray EscreverProjetosCsv(const std::vector<ProjetoCsv> &projetos, QChar separador,
                               DialetoCsv dialeto);

// ---- The pieces, for the calculator without windows ----

// The input columns: the design's name, then one per input in the order of
// Campo, which is the order they are written in.
enum class ColunaCsv { Nome };
inline constexpr int kColunasEntrada = 1 + kCampos;
constexpr ColunaCsv Coluna(Campo campo) { return ColunaCsv(int(campo) + 1); }

inline constexpr std::array<std::string_view, kColunasEntrada> kNomesColunasEntrada = [] {
    std::array<std::string_view, kColunasEntrada> nomes{"nome"};
    for (const DescricaoEntrada &e : kEntradas)
        nomes[std::size_t(Coluna(e.campo))] = e.coluna;
    return nomes;
}();
inline constexpr std::array<std::string_view, 6> kNomesColunasResultado{
    "area_cobertura", "area_fachadas", "area_construida",
    "consumo_anual",  "consumo_verao", "consumo_inverno"};
// In the order of Parcela.
inline constexpr std::array<std::string_view, kParcelas> kNomesColunasParcelas{
    "parcela_base",   "parcela_cobertura",  "parcela_fachadas",     "parcela_vidros",
    "parcela_brises", "parcela_iluminacao", "parcela_equipamentos", "parcela_pessoas"};
inline constexpr std::string_view kNomeColunaErro = "erro";

// The column of each numeric input, in the order of kCamposModelo.
inline constexpr std::array<ColunaCsv, kNumerosEntrada> kColunasDosNumeros = [] {
    std::array<ColunaCsv, kNumerosEntrada> colunas{};
    for (int n = 0; n < kNumerosEntrada; ++n)
        colunas[std::size_t(n)] = Coluna(EntradaNumerica(n).campo);
    return colunas;
}();

char SeparadorCampos(DialetoCsv dialeto);
char SeparadorDecimal(DialetoCsv dialeto);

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

// Builds the output CSV in memory; the caller takes the bytes away whenever
// it likes. A row is laid out in one pass into room made for it beforehand,
// which is what lets the calculator write millions of rows a second.
class EscritorCsv {
public:
    explicit EscritorCsv(DialetoCsv dialeto, bool composicao = false);

    // The byte-order mark (regional dialect) and the header line.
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
    std::array<bool, 256> m_especial{}; // the bytes that make a field quoted
    std::vector<char> m_buffer;         // its size is the room; m_usado of it is written
    std::size_t m_usado = 0;
};

// A design's texts by column as they are written, numbers with `decimal`
// (see LinhaCsv::campos).
std::array<std::string, kColunasEntrada> CamposDoProjeto(const ProjetoCsv &projeto, QChar separador,
                                                         char decimal);

// An accepted row as the window's design, numbers with `separador`.
ProjetoCsv ProjetoDaLinha(const LinhaCsv &linha, char decimalDaLinha, QChar separador);

// The design the main window shows after opening a project file and before
// any change (TextosDoProjeto), named after the building.
ProjetoCsv ProjetoDoArquivo(const TDadosProjeto &dados, QChar separador, QChar separadorLista);

// ---- The store of variants ----

// Two running copies of the program may change the store of variants at the
// same time. Each keeps the list as it last read or wrote the store (`base`)
// beside its own (`minhas`); before it writes, it reads the store again
// (`loja`) and applies its own changes to what the store holds now:
// - A variant is the whole row as the store writes it, name included: a row
//   that differs in anything is another variant (the format has no column for
//   an identity, and adding one would break the spreadsheets and the
//   calculator that read these files).
// - A row of `base` missing from `minhas` was removed here: it is removed from
//   the store if the store still holds it (a row the other copy renamed is
//   not the row removed here, and stays).
// - A row of `minhas` missing from `base` was added here. A row the other
//   copy added too is kept once. When its inputs are those of a row removed
//   here that the store still holds, it is that row renamed and takes its
//   place. Otherwise a row added after every other row of `minhas` goes at the
//   end (after what the other copy added meanwhile), and one added between
//   rows goes right after the row before it in `minhas`.
// - When the rows kept from `base` are in another order in `minhas`, this
//   copy moved them, and they take that order in the places they hold in the
//   store; otherwise the store's order stands.
// Everything else, what the other copy added, removed, renamed or moved, is
// kept. `separador` is that of the designs' texts. MesmoProjeto tells
// whether two designs are the same row of the store.
bool MesmoProjeto(const ProjetoCsv &a, const ProjetoCsv &b, QChar separador);
std::vector<ProjetoCsv> MesclarProjetos(const std::vector<ProjetoCsv> &base,
                                        const std::vector<ProjetoCsv> &minhas,
                                        const std::vector<ProjetoCsv> &loja, QChar separador);

// Keeps `bytes`, read from `arquivo`, in a copy beside it named after it
// with the date and time of `instante` ("variantes-20261215-140509.csv"),
// unless a copy made so before holds the same bytes: that one is the copy
// then, and no other is made, however often the same content is kept. The
// copy's path, or nullopt when none could be written.
std::optional<QString> PreservarCopia(const QString &arquivo, QByteArrayView bytes,
                                      const QDateTime &instante);

} // namespace termiva
