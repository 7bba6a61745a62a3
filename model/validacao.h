// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/modelo.h"
#include "model/numeros.h"

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace termiva {

// The inputs checked before a calculation, in the order of the checks; the
// window moves the focus to the control of the failing one.
enum class Campo {
    Comprimento,
    Largura,
    PeDireito,
    NumPavimentos,
    PessoasPavimento,
    PotInstaladaIlumin,
    PotInstaladaEquip,
    TipoDeVidro,
    ValorFatorSolarDosVidros,
    AreaDeVidroFachada,
    FatorProtecaoBrise,
    TipoDeCobertura,
    Transmitancia,
    CorDaCobertura,
    Absortividade,
    HorasOcupDia,
};

// What the main window's controls show, as raw text and list positions (-1 = none).
struct TextosEntrada {
    QString comprimento, largura, peDireito, numPavimentos, pessoasPavimento, potInstaladaIlumin,
        potInstaladaEquip;
    QString tipoDeVidro;
    int posTipoDeVidro = -1;
    QString fatorSolar, areaDeVidroFachada, fatorProtecaoBrise;
    QString tipoDeCobertura;
    int posTipoDeCobertura = -1;
    QString transmitancia;
    QString corDaCobertura;
    int posCorDaCobertura = -1;
    QString absortividade;
    int posHorasOcupDia = -1;
};

// The first failing check: its step (1..16), the control to focus and the
// message box text ("\r" is a carriage return).
struct FalhaValidacao {
    int passo;
    Campo campo;
    QString mensagem;
};

// Runs the checks in order and stops at the first failure. A property box
// beside a catalogue entry that holds no number is not a user error: that
// conversion throws ErroConversao, for the general error report.
std::optional<FalhaValidacao> ValidarEntradas(const TextosEntrada &t, QChar separador);

// The twelve values as the model uses them (AVF and alfa divided by 100).
// Throws ErroConversao when a box does not hold a number.
EntradasModelo LerEntradas(const TextosEntrada &t, QChar separador);

// The twelve numeric inputs, in the order of the chain (and of DadoAnalise):
// C, L, h, N, P, DPI, DPE, FS, AVF, FP, U, alfa.
inline constexpr int kNumerosEntrada = 12;
inline constexpr std::array<double EntradasModelo::*, kNumerosEntrada> kCamposModelo{
    &EntradasModelo::C,   &EntradasModelo::L,   &EntradasModelo::h,   &EntradasModelo::N,
    &EntradasModelo::P,   &EntradasModelo::DPI, &EntradasModelo::DPE, &EntradasModelo::FS,
    &EntradasModelo::AVF, &EntradasModelo::FP,  &EntradasModelo::U,   &EntradasModelo::alfa};

// A value as typed made the model's: the double of its four places, and the
// percents (AVF and alfa) divided by 100 afterwards, so that the report
// (which multiplies back by 100) lands on the same two-decimal text as the
// typed value.
inline double ValorModelo(int numero, Decimal4 valor)
{
    constexpr int kAVF = 8, kAlfa = 11;
    if (numero == kAVF || numero == kAlfa)
        return valor.paraDouble() / 100.0;
    return valor.paraDouble();
}

// The four lists: glass, roof, colour (position 0 is "Definido pelo usuário")
// and hours.
inline constexpr int kListasEntrada = 4;

// The texts of a calculation as UTF-8 bytes, for the calculator without
// windows, which must not build a QString per field.
struct TextosEntradaBytes {
    std::array<std::string_view, kNumerosEntrada> numeros;
    std::array<int, kListasEntrada> posicoes{-1, -1, -1, -1};
};

// A failure of the chain over byte texts; the message is UTF-8 with the same
// characters as FalhaValidacao's ("\r" included) and lives as long as the program.
struct FalhaValidacaoBytes {
    int passo;
    Campo campo;
    std::string_view mensagem;
};

// The chain of ValidarEntradas over byte texts, with the same steps, ranges
// and messages; a property box is typed when its list is at position 0. On
// success `entradas` holds what LerEntradas would give. Throws ErroConversao
// like ValidarEntradas.
std::optional<FalhaValidacaoBytes> ValidarELerEntradas(const TextosEntradaBytes &t, char separador,
                                                       EntradasModelo &entradas);

// One step (1..16) of that chain alone, for callers that vary some inputs
// and check the others once. `valor` receives a numeric step's value.
std::optional<FalhaValidacaoBytes> ValidarPasso(int passo, const TextosEntradaBytes &t,
                                                char separador, Decimal4 *valor = nullptr);

// The step (1..16) that checks numeric input `numero` (0..11), and the range
// it accepts.
int PassoDoNumero(int numero);
std::pair<Decimal4, Decimal4> FaixaDoNumero(int numero);

} // namespace termiva
