#pragma once

#include "model/modelo.h"
#include "model/numeros.h"

#include <QChar>
#include <QString>
#include <optional>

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

} // namespace termiva
