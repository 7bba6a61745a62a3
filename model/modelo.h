// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <array>
#include <optional>

namespace termiva {

// c0..c9 of the fitted consumption equation.
using CoeficientesModelo = std::array<double, 10>;
inline constexpr CoeficientesModelo kCoeficientesModelo{0.9426,   33.097, 18.5129, 22.8195, 111.468,
                                                        -64.7343, 6.6649, -5.4853, -1.4294, 3.2942};

// Roof area, which is also the plan area of one floor, m².
constexpr double AreaCobertura(double C, double L) { return C * L; }

// Perimeter times total height, m².
constexpr double AreaFachadas(double h, double N, double C, double L)
{
    return 2 * h * N * (C + L);
}

// Total built floor area, m².
constexpr double AreaConstruida(double N, double C, double L) { return N * C * L; }

// Internal-load density, W/m²: 130 W per person spread over one floor.
constexpr double CargaInterna(double DPI, double DPE, double C, double L, double P)
{
    return DPI + DPE + 130 * P / (C * L);
}

// Solar factor (in percent) relative to clear 3 mm glass, 87 %.
constexpr double FatorSolarRelativo(double FS) { return FS / 87; }

// Factor of the occupation-hours list position; nullopt when nothing is selected.
constexpr std::optional<double> FatorHorasOcupacao(int posicao)
{
    constexpr std::array<double, 4> kFatores{0.72, 1.0, 1.17, 2.2};
    if (posicao < 0 || posicao >= int(kFatores.size()))
        return std::nullopt;
    return kFatores[std::size_t(posicao)];
}

// The occupation-hours list, in the order of FatorHorasOcupacao.
QStringList EntradasHorasOcupacao();

// Values as the model uses them: AVF and alfa as fractions, FS in percent.
struct EntradasModelo {
    double C, L, h, N, P, DPI, DPE, FS, AVF, FP, U, alfa;
};

struct ResultadoModelo {
    double Acob, Afach, Atot, CI, FSr, E, S, W;
};

// Annual consumption (kWh/m²) with its summer and winter shares. The terms are
// added in a fixed order and each product is evaluated left to right, so the
// two-decimal texts do not depend on how the compiler might regroup them.
constexpr ResultadoModelo CalcularConsumo(const CoeficientesModelo &c, const EntradasModelo &e,
                                          double Fh)
{
    ResultadoModelo r{};
    r.Afach = AreaFachadas(e.h, e.N, e.C, e.L);
    r.Acob = AreaCobertura(e.C, e.L);
    r.CI = CargaInterna(e.DPI, e.DPE, e.C, e.L, e.P);
    r.Atot = AreaConstruida(e.N, e.C, e.L);
    r.FSr = FatorSolarRelativo(e.FS);

    double soma = c[1] * r.Acob / r.Atot + c[0];
    soma += c[2] * r.Acob * e.U * e.alfa / r.Atot;
    soma += c[3] * r.Afach / r.Atot;
    soma += c[4] * r.Afach * e.AVF * r.FSr / r.Atot;
    soma += c[5] * r.Afach * e.AVF * r.FSr * e.FP / r.Atot;
    soma += c[6] * e.AVF;
    soma += c[7] * e.AVF * r.FSr;
    soma += c[8] * e.FP;
    soma += c[9] * r.CI;

    r.E = Fh * soma;
    r.S = 0.53 * r.E;
    r.W = 0.47 * r.E;
    return r;
}

} // namespace termiva
