// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/csv_projetos.h"
#include "model/medidas.h"
#include "model/numeros.h"
#include "model/validacao.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// A sweep of a base design over a grid of inputs (ranges or lists of numbers,
// catalogue entries, hours), for the calculator without windows.
namespace termiva {

// The rows of a run: every row considered, those that got an error, and those
// left out because their annual consumption passes the target (--meta).
struct ContagemLinhas {
    qint64 linhas = 0;
    qint64 comErro = 0;
    qint64 foraDaMeta = 0;
};

// The most points a sweep may have: beyond it the output alone would run to
// tens of gigabytes.
inline constexpr qint64 kPontosMaximosGrade = 100'000'000;

// A number typed in an option: a point or a comma as the decimal mark, four
// decimals as everywhere else (LerVariacao refuses more rather than round them).
std::optional<Decimal4> LerNumeroOpcao(QStringView texto);

// One input swept, in one of two ways:
// - a range of a numeric input: inicio + k * passo, exactly, for every k that
//   does not pass fim; points outside what the input accepts become rows with
//   the chain's message;
// - a list of options as LerOpcoesMedida reads them, every one accepted, in
//   the order given: numbers, catalogue entries (picked as the window picks
//   them, their property filled) or hours.
struct EixoVarredura {
    // The model's number it sets (0..11, in the order of kCamposModelo): the
    // input's own, or for a catalogue list its property's; -1 for the hours.
    int numero = -1;
    Decimal4 inicio{}, fim{}, passo{}; // a range, when `opcoes` is empty
    Campo campo = Campo::Comprimento;
    std::vector<OpcaoMedida> opcoes;

    bool ehLista() const { return !opcoes.empty(); }
    qint64 pontos() const;
    // A range's value, or the option's (a catalogue entry's property).
    Decimal4 valor(qint64 k) const;
};

// "NOME=INÍCIO:FIM:PASSO" with NOME a numeric input's CSV column, or
// "NOME=OPÇÃO|OPÇÃO..." (or ';') with NOME any input's column; the Portuguese
// reason when it is neither, quoting what was typed.
std::variant<EixoVarredura, QString> LerVariacao(QStringView texto);

// The grid over a base design, its points in the order of the axes with the
// last one varying fastest. Every point is validated as the window would
// validate its texts.
class Varredura {
public:
    // The Portuguese reason when the axes cannot make a grid: an input swept
    // twice, a catalogue list swept with its property, a grid over
    // kPontosMaximosGrade, or a property swept beside a catalogue entry of
    // the base, which fixes it.
    static std::variant<Varredura, QString> Preparar(const ProjetoCsv &base, QChar separador,
                                                     std::vector<EixoVarredura> eixos,
                                                     char decimalSaida);

    qint64 pontos() const { return m_pontos; }

    // The annual consumption of every point, in grid order; NaN where the
    // point fails validation. `consumos` holds pontos() values.
    void calcularConsumos(std::span<double> consumos) const;

    // Every point as a row with its results, handed to `despejar` a megabyte
    // at a time and at the end (false stops the run). With `meta`, a point
    // whose annual consumption is above it is left out (rows with an error
    // stay). The count of the rows, or nullopt when stopped.
    std::optional<ContagemLinhas> escrever(EscritorCsv &escritor,
                                           const std::function<bool(std::string_view)> &despejar,
                                           std::optional<double> meta = std::nullopt) const;

private:
    Varredura() = default;

    struct Falha {
        int passo = 0; // 0: none
        std::string mensagem;
    };
    struct Eixo {
        EixoVarredura eixo;
        int passo;               // the step of the chain that checks it
        qint64 primeiro, ultimo; // the points within its range
        std::size_t coluna;      // of its number (a catalogue list's: the property's)
        // A catalogue list's options as written: the entry's name, and its
        // property as the window fills the box.
        std::vector<std::string> nomes, propriedades;
        bool valido(qint64 k) const { return k >= primeiro && k <= ultimo; }
    };
    // Point k of `eixo` put into the model's values.
    static void aplicar(const Eixo &eixo, qint64 k, EntradasModelo &e, double &fh);

    TextosEntradaBytes textosBase() const;
    // The first failure of a point, `textos` being the swept inputs' texts.
    std::optional<std::string_view> falhaDoPonto(const std::vector<qint64> &ks,
                                                 const std::vector<std::string> &textos) const;

    std::array<std::string, kColunasEntrada> m_campos; // the base's texts
    std::array<int, kListasEntrada> m_posicoes{};
    char m_decimal = '.';
    EntradasModelo m_entradas{}; // the base's values, where they pass
    double m_fh = 1;
    Falha m_falhaBase; // the base's first failure among the inputs not swept
    std::vector<Eixo> m_eixos;
    qint64 m_pontos = 1;
};

} // namespace termiva
