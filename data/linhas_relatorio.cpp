// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/linhas_relatorio.h"

#include <limits>

namespace termiva {

// Lays out the report as a list of text lines in a fixed order: heading and date, building data,
// the input sections, the intermediate results, the consumption and a closing title line. Each
// value is joined as it comes to its label and, where it has one, its unit, with no calculation,
// rounding or check. The number and position of the lines therefore do not depend on the data.
QStringList LinhasRelatorio(const TDadosRelatorio &rel, const QString &nome,
                            const QString &endereco, const QString &analista,
                            const QString &dataCurta, const QString &titulo)
{
    // One empty string stands for every blank line, both the spacing between sections and the
    // margins at the top and bottom.
    const QString vazia;
    // Units are added here, so the fields of `rel` must come as bare, already formatted text: a
    // relComprimento of "20,5" gives "Comprimento: 20,5 metros". An empty field does not drop its
    // line; the label and unit remain, so an empty relAreaVidro still leaves "Área de vidro na
    // fachada: " followed by " %". The projection factor and the hours of occupation carry no
    // unit. Adding or removing an entry shifts the index of every line after it.
    return {
        vazia,
        vazia,
        QStringLiteral("Relatório de dados - NORDA/UDRO/Quivra"),
        QStringLiteral("Data: ") + dataCurta,
        vazia,
        QStringLiteral("Nome da Edificação: ") + nome,
        QStringLiteral("Endereço da Edificação: ") + endereco,
        QStringLiteral("Analista: ") + analista,
        vazia,
        QStringLiteral("*Dimensões*"),
        QStringLiteral("Comprimento: ") + rel.relComprimento + QStringLiteral(" metros"),
        QStringLiteral("Largura: ") + rel.relLargura + QStringLiteral(" metros"),
        QStringLiteral("Pé direito: ") + rel.relPeDireito + QStringLiteral(" metros"),
        QStringLiteral("Número de pavimentos: ") + rel.relNumPavimentos +
            QStringLiteral(" pavimentos"),
        vazia,
        QStringLiteral("*Carga Interna*"),
        QStringLiteral("Pessoas por pavimento: ") + rel.relPessoas + QStringLiteral(" pessoas"),
        QStringLiteral("Potência instalada em iluminação: ") + rel.relPotIlumin +
            QStringLiteral(" W/m²"),
        QStringLiteral("Potência instalada em equipamentos: ") + rel.relPotEquip +
            QStringLiteral(" W/m²"),
        vazia,
        QStringLiteral("*Janelas*"),
        QStringLiteral("Tipo de vidro: ") + rel.relTipoVidro,
        QStringLiteral("Fator solar dos vidros: ") + rel.relFatorSolar + QStringLiteral(" %"),
        QStringLiteral("Área de vidro na fachada: ") + rel.relAreaVidro + QStringLiteral(" %"),
        QStringLiteral("Fator de projeção dos brises: ") + rel.relFatorProjecao,
        vazia,
        QStringLiteral("*Cobertura*"),
        QStringLiteral("Tipo de cobertura: ") + rel.relTipoCobertura,
        QStringLiteral("Transmitância: ") + rel.relTransmitancia + QStringLiteral(" W/m²K"),
        QStringLiteral("Cor: ") + rel.relCorCobertura,
        QStringLiteral("Absortividade: ") + rel.relAbsortividade + QStringLiteral(" %"),
        vazia,
        QStringLiteral("*Padrões de uso*"),
        QStringLiteral("Horas de ocupação por dia: ") + rel.relHorasOcupacao,
        vazia,
        QStringLiteral("*Resultados intermediários*"),
        QStringLiteral("Área da cobertura: ") + rel.relAreaCobertura + QStringLiteral(" m²"),
        QStringLiteral("Área total fachadas: ") + rel.relAreaFachadas + QStringLiteral(" m²"),
        QStringLiteral("Área total construída: ") + rel.relAreaConstruida + QStringLiteral(" m²"),
        vazia,
        QStringLiteral("*Resultados de Consumo*"),
        QStringLiteral("Consumo anual: ") + rel.relConsumoAnual + QStringLiteral(" KWh/m²"),
        QStringLiteral("Consumo verão: ") + rel.relConsumoVerao + QStringLiteral(" KWh/m²"),
        QStringLiteral("Consumo inverno: ") + rel.relConsumoInverno + QStringLiteral(" KWh/m²"),
        vazia,
        vazia,
        QStringLiteral("------") + titulo + QStringLiteral("------"),
    };
}

} // namespace termiva
