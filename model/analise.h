// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/entradas.h"
#include "model/modelo.h"
#include "model/validacao.h"

#include <array>
#include <span>
#include <vector>

// What the consumption equation says about a design beyond its one number:
// where the energy goes, what each input could change, and which value of one
// input reaches a target. The equation is a fixed linear sum, so all of it is
// exact and cheap enough to redo on every keystroke.
namespace termiva {

// The inputs the analysis varies: the twelve numbers in the model's order
// (DadoAnalise(n) is EntradaNumerica(n)), then the hours list.
enum class DadoAnalise {
    Comprimento,
    Largura,
    PeDireito,
    NumPavimentos,
    PessoasPavimento,
    PotInstaladaIlumin,
    PotInstaladaEquip,
    FatorSolar,
    AreaDeVidroFachada,
    FatorProtecaoBrise,
    Transmitancia,
    Absortividade,
    HorasOcupDia,
};
inline constexpr int kDadosNumericos = 12;
inline constexpr int kDadosAnalise = 13;

struct DescricaoDado {
    DadoAnalise dado;
    Campo campo;             // the main window's control
    const char16_t *nome;    // caption, as the user knows the box
    const char16_t *rotulo;  // the caption in fewer words, for a chart's row of labels
    const char16_t *unidade; // empty when the value has none
    double minimo, maximo;   // accepted range, in the units typed
    int casas;               // decimals of the values a target offers
    bool inverso;            // the consumption is linear in 1/x rather than in x
};

// All thirteen, in the order of DadoAnalise. The hours row gives its range in hours.
std::span<const DescricaoDado, kDadosAnalise> DadosAnalise();
const DescricaoDado &Descricao(DadoAnalise dado);

// The input behind each of the thirteen: the model's numbers, then the hours list.
const DescricaoEntrada &EntradaDoDado(DadoAnalise dado);

// An input of a design as a table shows it: the number as typed (a
// catalogue entry's name after its value), the hours list's entry.
QString TextoDoDado(const TextosEntrada &t, DadoAnalise dado);
// What two designs compare on: numbers by value ("20" is "20,00"), a
// catalogue entry by its name too (ignoring case), the hours by position.
QString ChaveDoDado(const TextosEntrada &t, DadoAnalise dado, QChar separador);
// No number typed at all: the inputs of a window never filled in.
bool NumerosVazios(const TextosEntrada &t);

// The caption of a validated control, for messages that do not name it.
QString NomeDoCampo(Campo campo);
// A failing check in one line, for a label or a file rather than a message
// box: an out-of-range message gets its input's caption.
QString MensagemDaFalha(const FalhaValidacao &falha);

// A design as the analysis sees it: the model's values and the hours position.
struct ProjetoAnalise {
    EntradasModelo entradas;
    int posHoras; // 0..3, as FatorHorasOcupacao
};

// The value of one numeric input in the units typed (AVF and alfa in percent).
double ValorDigitado(const EntradasModelo &e, DadoAnalise dado);
// The design with one numeric input set to a value in the units typed.
EntradasModelo ComValor(EntradasModelo e, DadoAnalise dado, double digitado);

// Hours of the occupation-hours positions, for the hours row and its curve.
inline constexpr std::array<double, 4> kHorasOcupacao{8, 10, 12, 24};

double Consumo(const CoeficientesModelo &c, const ProjetoAnalise &p);

// The annual consumption in eight parts, the hours factor applied to each.
enum class Parcela { Base, Cobertura, Fachadas, Vidros, Brises, Iluminacao, Equipamentos, Pessoas };
inline constexpr int kParcelas = 8;
using ParcelasConsumo = std::array<double, kParcelas>;
QString NomeDaParcela(Parcela parcela);
ParcelasConsumo DecomporConsumo(const CoeficientesModelo &c, const EntradasModelo &e, double fh);

// One row of the tornado: the consumption with the input at each end of its
// range, every other input as it is.
struct FaixaSensibilidade {
    DadoAnalise dado;
    double consumoMinimo; // input at the low end (hours: "8 horas")
    double consumoMaximo; // input at the high end (hours: "24 horas")
    double amplitude() const
    {
        return consumoMaximo > consumoMinimo ? consumoMaximo - consumoMinimo
                                             : consumoMinimo - consumoMaximo;
    }
};
using Sensibilidades = std::array<FaixaSensibilidade, kDadosAnalise>;
// Largest swing first; equal swings keep the order of DadoAnalise.
Sensibilidades Sensibilidade(const CoeficientesModelo &c, const ProjetoAnalise &p);

struct PontoCurva {
    double valor; // in the units typed; hours for the hours row
    double consumo;
};
// The consumption over the input's whole range in `pontos` evenly spaced
// values (at least 2), ends included; the hours row has its four entries.
std::vector<PontoCurva> CurvaConsumo(const CoeficientesModelo &c, const ProjetoAnalise &p,
                                     DadoAnalise dado, int pontos = 101);

struct SolucaoMeta {
    bool alcancavel;
    // The value that gives the target exactly (reachable only).
    double valorExato;
    // What to offer the user: reachable, the value on the box's decimals whose
    // consumption does not exceed the target and is nearest to it; otherwise
    // the end of the range whose consumption is nearest the target (the value
    // as it is when the input does not change the consumption at all).
    double valor;
    double consumo; // the consumption with `valor`
    // The input does not move the consumption at all (the solar factor with no glazing).
    bool semEfeito = false;
};
// The consumption is monotone in every numeric input (linear in x or in 1/x),
// so the answer is closed-form. `dado` must be one of the twelve numbers.
SolucaoMeta ResolverMeta(const CoeficientesModelo &c, const ProjetoAnalise &p, DadoAnalise dado,
                         double alvo);
// The same search within [minimo, maximo], a part of what the input accepts.
SolucaoMeta ResolverMeta(const CoeficientesModelo &c, const ProjetoAnalise &p, DadoAnalise dado,
                         double alvo, double minimo, double maximo);

} // namespace termiva
