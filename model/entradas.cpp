// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/entradas.h"

namespace termiva {

QString TextoFaixa(const DescricaoEntrada &entrada)
{
    constexpr qint64 kUnidade = 10000;
    // Both ends must be whole for the short form. From 0,10 to 6,00 the minimum is 1000
    // ten-thousandths, which leaves a remainder, so the whole 6 is written with two decimals too.
    const bool inteira =
        entrada.minimo.dezMilesimos % kUnidade == 0 && entrada.maximo.dezMilesimos % kUnidade == 0;
    const auto texto = [inteira](Decimal4 v) {
        return inteira ? QString::number(v.dezMilesimos / kUnidade)
                       : QString::number(v.paraDouble(), 'f', 2).replace(u'.', u',');
    };
    return texto(entrada.minimo) + QStringLiteral(" a ") + texto(entrada.maximo);
}

QString MensagemFaixa(const DescricaoEntrada &entrada)
{
    return QStringLiteral("Valor fora do intervalo\r") + TextoFaixa(entrada);
}

} // namespace termiva
