// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/analise.h"
#include "model/entradas.h"

#include <QChar>
#include <QString>

#include <array>
#include <string_view>

// Designs in CSV, shared by the variants window and the calculator without
// windows. A header is required and names the columns, in any order:
//   nome (optional), comprimento, largura, pe_direito, pavimentos,
//   pessoas_pavimento, iluminacao, equipamentos, vidro, fator_solar,
//   area_vidro, fator_projecao, cobertura, transmitancia, cor, absortividade,
//   horas
// and, on output, area_cobertura, area_fachadas, area_construida,
// consumo_anual, consumo_verao, consumo_inverno, erro.
namespace termiva {

// What separates the fields and what marks the decimals.
struct DialetoCsv {
    char campos = ',';
    char decimal = '.';

    static const DialetoCsv Padrao;   // RFC 4180: comma between fields, decimal point, UTF-8
    static const DialetoCsv Regional; // Brazilian spreadsheets: semicolon, decimal comma

    friend constexpr bool operator==(DialetoCsv, DialetoCsv) = default;
};
inline constexpr DialetoCsv DialetoCsv::Padrao{',', '.'};
inline constexpr DialetoCsv DialetoCsv::Regional{';', ','};

constexpr char SeparadorCampos(DialetoCsv dialeto) { return dialeto.campos; }
constexpr char SeparadorDecimal(DialetoCsv dialeto) { return dialeto.decimal; }

// One design as the main window shows it: its inputs as texts, with the
// separator given to the reader (catalogue entries by name, "Definido pelo
// usuário" where the CSV leaves the catalogue column empty).
struct ProjetoCsv {
    QString nome;
    TextosEntrada textos;
};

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

inline constexpr std::array<std::string_view, 4> kTextosHoras{"8", "10", "12", "24"};
inline constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

// Exchanges two characters throughout. Applied to a number typed with `de`
// as its decimal separator, it gives a text that reads under `para` exactly
// as the original reads under `de`, readable or not: each separator plays
// the other's part and every other character stays.
QString TrocarSeparador(QString texto, QChar de, QChar para);

} // namespace termiva
