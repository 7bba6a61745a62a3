// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/escala_grafico.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace termiva {

QString TextoNumero(double valor, int casas, QChar separador)
{
    // Half a unit of the last decimal shown: at two decimals, anything under 0.005 in size becomes
    // a plain zero before it is formatted.
    if (std::abs(valor) < 0.5 * std::pow(10.0, -casas))
        valor = 0; // no "-0,00"
    QString texto = QString::number(valor, 'f', casas);
    texto.replace(u'.', separador);
    return texto;
}

QString TextoNumeroAgrupado(double valor, int casas, const QLocale &local)
{
    if (std::abs(valor) < 0.5 * std::pow(10.0, -casas))
        valor = 0;
    return local.toString(valor, 'f', casas);
}

QString TextoDiferenca(double valor, QChar separador)
{
    const QString texto = TextoNumero(valor, 2, separador);
    // The sign follows the text as well as the value: 0.004 is positive but reads "0,00", so it
    // gets no plus. Negative values already carry their minus.
    return valor > 0 && texto != TextoNumero(0, 2, separador) ? u'+' + texto : texto;
}

Escala EscalaBonita(double minimo, double maximo, int marcas)
{
    // With equal ends the raw step would be zero and its logarithm infinite. The margin is 5 % of
    // the value, at least 1: 100 opens to 95 and 105, 0 to -1 and 1.
    if (!(maximo > minimo)) {
        const double folga = std::max(1.0, std::abs(minimo) * 0.05);
        minimo -= folga;
        maximo += folga;
    }
    const double bruto = (maximo - minimo) / marcas;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    // Taken when even 5 times the power is too small. Over 0 to 23 with 5 ticks the raw step is
    // 4.6, so 5 is chosen and the end becomes 25; a raw step of 7 gives 10.
    double passo = 10 * potencia;
    for (const double f : {1.0, 2.0, 5.0})
        if (f * potencia >= bruto) {
            passo = f * potencia;
            break;
        }
    // A step of 0.05 needs two decimals, and steps of 1 or more need none. The small addition
    // keeps a power of ten whose logarithm falls just short of a whole number from gaining a
    // decimal.
    const int casas = std::max(0, int(-std::floor(std::log10(passo) + 1e-9)));
    return {std::floor(minimo / passo) * passo, std::ceil(maximo / passo) * passo, passo, casas};
}

std::vector<double> MarcasDaEscala(const Escala &escala)
{
    std::vector<double> marcas;
    // Half a step of slack: the sum of steps may fall just short of the end.
    for (double marca = escala.inicio; marca <= escala.fim + escala.passo / 2;
         marca += escala.passo)
        marcas.push_back(marca);
    return marcas;
}

EixoCurva EixoDaCurva(double minimo, double maximo, bool horas)
{
    const double folga = kFolgaDaMarca * (maximo - minimo);
    if (horas)
        return {minimo - folga, maximo + folga, minimo, 2, 0};
    // Only the step and decimals are taken from the round scale. Its widened ends are left out, so
    // the curve keeps the same narrow margin on both sides.
    const Escala marcas = EscalaBonita(minimo, maximo, 5);
    return {minimo - folga, maximo + folga, 0, marcas.passo, marcas.casas};
}

Escala EscalaDaCurva(double menor, double maior)
{
    // A flat curve has no margin here; EscalaBonita then opens the range around its value.
    const double folga = kFolgaDaMarca * (maior - menor);
    return EscalaBonita(menor - folga, maior + folga, 5);
}

void Faixa::empilhar(std::span<const double> partes)
{
    // Summed apart so that opposite signs don't cancel: 3, -1 and 2 reach up to 5 and down to -1.
    // Further calls can only widen the range.
    double positivo = 0, negativo = 0;
    for (const double v : partes)
        (v < 0 ? negativo : positivo) += v;
    menor = std::min(menor, negativo);
    maior = std::max(maior, positivo);
}

QStringList NomesDistintos(const QStringList &nomes)
{
    // A set: a long list would otherwise be compared name by name with every other.
    QStringList distintos;
    QSet<QString> vistos;
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        QString nome = nomes[i];
        if (vistos.contains(nome))
            nome = QStringLiteral("%1 (%2)").arg(nome).arg(i + 1);
        vistos.insert(nome);
        distintos << nome;
    }
    return distintos;
}

RotulosBarras RotulosDasBarras(const QStringList &nomes, double largura,
                               const std::function<double(const QString &)> &medida)
{
    // One name too wide turns all the labels into numbers, so the two kinds never mix. An empty
    // list counts as fitting.
    const bool cabem = std::all_of(nomes.begin(), nomes.end(),
                                   [&](const QString &nome) { return medida(nome) <= largura; });
    if (cabem)
        return {nomes, false};
    QStringList rotulos;
    for (qsizetype linha = 0; linha < nomes.size(); ++linha)
        rotulos << (linha == 0 ? QStringLiteral("Ref.") : QString::number(linha + 1));
    const bool legiveis = std::all_of(rotulos.begin(), rotulos.end(), [&](const QString &numero) {
        return medida(numero) <= largura;
    });
    return {rotulos, true, legiveis};
}

} // namespace termiva
