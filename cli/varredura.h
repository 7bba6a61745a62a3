// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/csv_projetos.h"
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

// A sweep of a base design over a grid of numeric inputs, for the calculator
// without windows.
namespace termiva {

// The most points a sweep may have: beyond it the output alone would run to
// tens of gigabytes.
inline constexpr qint64 kPontosMaximosGrade = 100'000'000;

// A number typed in an option: a point or a comma as the decimal mark, four
// decimals as everywhere else (LerVariacao refuses more rather than round them).
std::optional<Decimal4> LerNumeroOpcao(QStringView texto);

// One input swept from inicio to fim by passo: inicio + k * passo, exactly,
// for every k that does not pass fim.
struct EixoVarredura {
    int numero; // 0..11, in the order of kCamposModelo
    Decimal4 inicio, fim, passo;

    qint64 pontos() const;
    Decimal4 valor(qint64 k) const;
};

// "NOME=INÍCIO:FIM:PASSO" with NOME a numeric input's CSV column; the
// Portuguese reason when it is not, quoting the numbers as typed.
std::variant<EixoVarredura, QString> LerVariacao(QStringView texto);

// The grid over a base design, its points in the order of the axes with the
// last one varying fastest. Every point is validated as the window would
// validate its texts.
class Varredura {
public:
    // The Portuguese reason when the axes cannot make a grid: an input swept
    // twice, a grid over kPontosMaximosGrade, or a property swept beside a
    // catalogue entry, which fixes it.
    static std::variant<Varredura, QString> Preparar(const ProjetoCsv &base, QChar separador,
                                                     std::vector<EixoVarredura> eixos,
                                                     char decimalSaida);

    qint64 pontos() const { return m_pontos; }

    // The annual consumption of every point, in grid order; NaN where the
    // point fails validation. `consumos` holds pontos() values.
    void calcularConsumos(std::span<double> consumos) const;

    // Every point as a row with its results, handed to `despejar` a megabyte
    // at a time and at the end (false stops the run). The number of rows that
    // got an error, or nullopt when stopped.
    std::optional<qint64> escrever(EscritorCsv &escritor,
                                   const std::function<bool(std::string_view)> &despejar) const;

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
        bool valido(qint64 k) const { return k >= primeiro && k <= ultimo; }
    };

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
