#pragma once

#include "model/validacao.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Designs in CSV, shared by the variants window and the calculator without
// windows. A header is required and names the columns, in any order:
//   nome (optional), comprimento, largura, pe_direito, pavimentos,
//   pessoas_pavimento, iluminacao, equipamentos, vidro, fator_solar,
//   area_vidro, fator_projecao, cobertura, transmitancia, cor, absortividade,
//   horas
// and, on output, area_cobertura, area_fachadas, area_construida,
// consumo_anual, consumo_verao, consumo_inverno, erro.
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
    std::vector<ProjetoCsv> projetos;   // the rows that make a design, in file order
    QStringList recusas;                // one per refused row: "Linha 7: <reason in Portuguese>"
};

// Reads a whole CSV file. `separador` is the decimal separator of the texts
// put into TextosEntrada (the main window's).
LeituraCsv LerProjetosCsv(QByteArrayView dados, QChar separador);

// Writes designs with their results (calculated here, through the validation
// chain and the model; a design that fails gets the chain's message in erro
// and empty results). `separador` is that of the designs' texts.
QByteArray EscreverProjetosCsv(const std::vector<ProjetoCsv> &projetos, QChar separador,
                               DialetoCsv dialeto);

} // namespace termiva
