// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/entradas.h"
#include "model/modelo.h"
#include "model/numeros.h"

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace termiva {

// The first failing check: its step (1..16), the control to focus and the
// message box text ("\r" is a carriage return).
struct FalhaValidacao {
    int passo;
    Campo campo;
    QString mensagem;
};

// A property box beside a catalogue entry that holds no number. The window's
// general error report shows mensagem(), "'<texto>' não é um valor numérico
// válido."; a file, which has no box to focus, names the input.
class ErroPropriedadeCatalogo : public ErroConversao {
public:
    ErroPropriedadeCatalogo(Campo campo, QStringView texto);
    // "Fator solar dos vidros: '<texto>' não é um valor numérico válido."
    QString mensagemNomeada() const;

private:
    Campo m_campo;
};

// Runs the checks in order and stops at the first failure. A property box
// beside a catalogue entry that holds no number is not a user error: that
// conversion throws ErroPropriedadeCatalogo, for the general error report.
std::optional<FalhaValidacao> ValidarEntradas(const TextosEntrada &t, QChar separador);

// The twelve values as the model uses them (AVF and alfa divided by 100).
// Throws ErroConversao when a box does not hold a number.
EntradasModelo LerEntradas(const TextosEntrada &t, QChar separador);

// Where EntradasModelo keeps each numeric input, in the order of the chain.
inline constexpr std::array<double EntradasModelo::*, kNumerosEntrada> kCamposModelo = [] {
    std::array<double EntradasModelo::*, kNumerosEntrada> campos{};
    for (int n = 0; n < kNumerosEntrada; ++n)
        campos[std::size_t(n)] = EntradaNumerica(n).modelo;
    return campos;
}();

// A design checked and calculated from its texts.
struct CalculoEntradas {
    EntradasModelo entradas;
    int posHoras; // 0..3, as FatorHorasOcupacao
    double fatorHoras;
    ResultadoModelo resultado;
};
// What every window and file does with a design's texts, as "Calcular
// consumo" does it: the chain, then the model. Either the first failing check
// or the design with its results. Throws ErroConversao as ValidarEntradas does.
using ResultadoCalculo = std::variant<FalhaValidacao, CalculoEntradas>;
ResultadoCalculo CalcularEntradas(const TextosEntrada &t, QChar separador,
                                  const CoeficientesModelo &c = kCoeficientesModelo);

// The texts of a calculation as UTF-8 bytes, for the calculator without
// windows, which must not build a QString per field.
struct TextosEntradaBytes {
    std::array<std::string_view, kNumerosEntrada> numeros;
    std::array<int, kListasEntrada> posicoes{-1, -1, -1, -1};
};

// A failure of the chain over byte texts. The message is the one a file
// writes, UTF-8 and in one line: FalhaValidacao's as MensagemDaFalha gives it,
// naming its input where the message box does not (the box is focused there,
// a CSV row has no box). It lives as long as the program.
struct FalhaValidacaoBytes {
    int passo;
    Campo campo;
    std::string_view mensagem;
};

// The chain of ValidarEntradas over byte texts, with the same steps, ranges
// and messages; a property box is typed when its list is at position 0. On
// success `entradas` holds what LerEntradas would give. Throws ErroConversao
// where ValidarEntradas does, with ErroPropriedadeCatalogo::mensagemNomeada's
// text.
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
