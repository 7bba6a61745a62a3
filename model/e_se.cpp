// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/e_se.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace termiva {

namespace {

// Slider steps per unit of the input: two decimals give 100. The conversions below all use it, so
// a step number means the same value in both directions.
double Escala(DadoAnalise dado) { return std::pow(10.0, Descricao(dado).casas); }

} // namespace

int PassosDoDado(DadoAnalise dado)
{
    const DescricaoDado &d = Descricao(dado);
    // Rounded, not truncated: a product that lands just under a whole number would otherwise lose
    // the last step. A range of 0.1 to 6 at two decimals gives 590.
    return int(std::lround((d.maximo - d.minimo) * Escala(dado)));
}

double ValorNoPasso(DadoAnalise dado, int passo)
{
    const DescricaoDado &d = Descricao(dado);
    passo = std::clamp(passo, 0, PassosDoDado(dado));
    // Whole steps from the low end, rounded on the box's decimals: no 0.30000000000000004.
    const double escala = Escala(dado);
    return std::round((d.minimo + passo / escala) * escala) / escala;
}

int PassoDoValor(DadoAnalise dado, double valor)
{
    const DescricaoDado &d = Descricao(dado);
    // The inverse of ValorNoPasso: from a minimum of 1 at two decimals, 1.237 is 23.7 steps in, so
    // step 24, which reads back as 1.24.
    return std::clamp(int(std::lround((valor - d.minimo) * Escala(dado))), 0, PassosDoDado(dado));
}

ResultadoEse CalcularEse(const TextosEntrada &textos, QChar separador, double consumoBase,
                         const CoeficientesModelo &c)
{
    ResultadoCalculo calculo = CalcularEntradas(textos, separador, c);
    if (auto *falha = std::get_if<FalhaValidacao>(&calculo))
        return std::move(*falha);
    // The parts and differences start empty and are filled in below. `ce` refers to the copy held
    // inside `comparacao`, so the parts and differences come from the very figures that are
    // returned.
    ComparacaoEse comparacao{std::get<CalculoEntradas>(calculo), {}, 0, 0};
    const CalculoEntradas &ce = comparacao.calculo;
    comparacao.partes = DecomporConsumo(c, ce.entradas, ce.fatorHoras);
    comparacao.diferenca = ce.resultado.E - consumoBase;
    // Against a base of 100, a consumption of 80 gives -20 and -20 %. With a zero base the
    // absolute difference still stands and only the percentage is NaN.
    comparacao.diferencaPercentual = consumoBase != 0 ? 100 * comparacao.diferenca / consumoBase
                                                      : std::numeric_limits<double>::quiet_NaN();
    return comparacao;
}

TextosEntrada LevarAlteracoes(TextosEntrada destino, const TextosEntrada &base,
                              const TextosEntrada &alterados)
{
    // Either member pointer may be null: the hours list keeps no text and a number keeps no
    // position, so each is tested before it is followed.
    const auto levar = [&](const DescricaoEntrada &e) {
        if (e.texto)
            destino.*e.texto = alterados.*e.texto;
        if (e.posicao)
            destino.*e.posicao = alterados.*e.posicao;
    };
    // The comparison is with `base`, not with `destino`: what `destino` holds differently in an
    // untouched input is no change and stays there.
    const auto difere = [&](const DescricaoEntrada &e) {
        return (e.texto && base.*e.texto != alterados.*e.texto) ||
               (e.posicao && base.*e.posicao != alterados.*e.posicao);
    };
    for (const DescricaoEntrada &e : kEntradas) {
        if (!difere(e))
            continue;
        levar(e);
        // An entry of a catalogue fixes its box; a typed property needs its list's first entry.
        if (e.tipo == TipoEntrada::Lista && e.lista != kListaHoras) {
            // The box goes along even when its own text equals the base's, since `destino` may
            // hold another value there. Copying a pair twice does no harm, as both copies come
            // from `alterados`.
            for (const DescricaoEntrada &caixa : kEntradas)
                if (caixa.tipo == TipoEntrada::NumeroDeCatalogo && caixa.lista == e.lista)
                    levar(caixa);
        } else if (e.tipo == TipoEntrada::NumeroDeCatalogo) {
            levar(EntradaDaLista(e.lista));
        }
    }
    return destino;
}

} // namespace termiva
