// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/analise.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>
#include <vector>

// The ranges a designer actually weighs, for the sensitivity: swinging every
// input over all it accepts says that a building 1 m long uses a lot of
// energy, and shrinks the choices being made (glass, shading, roof, colour)
// to slivers. A design range is what the tornado and the curve swing instead.
namespace termiva {

struct FaixaProjeto {
    bool incluida = false; // swung in the tornado
    double minimo = 0;     // in the units typed; hours for the hours row
    double maximo = 0;
};
using FaixasProjeto = std::array<FaixaProjeto, kDadosAnalise>;

// The defaults:
// - geometry and people (length, width, ceiling height, floors, people) are
//   left out, over their accepted ranges for when they are ticked: they are
//   seldom chosen to save energy;
// - the catalogue inputs swing between the ends of their catalogues (see
//   PontasDoCatalogo);
// - hours from 8 to 24;
// - lighting 5 to 20 W/m², equipment 5 to 30 W/m², glazed share 10 to 80 %,
//   shading projection factor 0 to 1.
const FaixasProjeto &FaixasPadrao();

// The entries at each end of a catalogue input's range: the best and the worst
// glass by solar factor, the lowest and the highest roof transmittance, the
// lightest and the darkest colour. nullopt for an input with no catalogue.
struct PontaCatalogo {
    QString nome;
    double valor; // in the units typed
};
struct PontasCatalogo {
    PontaCatalogo baixa, alta;
};
std::optional<PontasCatalogo> PontasDoCatalogo(DadoAnalise dado);

// The entries of a catalogue input's catalogue that hold `valor`, every one
// that shares it in catalogue order ("Amarelo / Branco": two colours of 20 %);
// empty when none does or the input has no catalogue. The one rule that names
// a value wherever a range's end is shown: the ranges table, the tornado, its
// table and the report.
QString NomesNoCatalogo(DadoAnalise dado, double valor);

// A range's end as the user would type it: no trailing zeros.
QString TextoCurtoFaixa(double valor, QChar separador);
// An end of an input's range as the tornado and the tables name it: the
// catalogue entries at that value, the hours, or the value with its unit.
QString TextoDaPonta(DadoAnalise dado, double valor, QChar separador);

// A range typed by the user, both ends read with `separador` as the boxes read
// them and checked against what the input accepts (the hours: 8, 10, 12 or
// 24), the low end below the high one. The range, or the Portuguese message.
std::variant<FaixaProjeto, QString> LerFaixa(DadoAnalise dado, QStringView minimo,
                                             QStringView maximo, QChar separador);

// One bar of the tornado: the input at each end of its design range, with
// the consumption each end gives.
struct BarraSensibilidade {
    DadoAnalise dado;
    double valorBaixo, consumoBaixo; // the range's low end
    double valorAlto, consumoAlto;   // the range's high end
    double amplitude() const
    {
        return consumoAlto > consumoBaixo ? consumoAlto - consumoBaixo : consumoBaixo - consumoAlto;
    }
};
// The included inputs only, largest swing first; equal swings keep the order
// of DadoAnalise.
std::vector<BarraSensibilidade> SensibilidadeNasFaixas(const CoeficientesModelo &c,
                                                       const ProjetoAnalise &p,
                                                       const FaixasProjeto &faixas);

// The consumption along one input's design range, `pontos` evenly spaced
// values (at least 2) with the ends; the hours row has the entries of its
// list within the range, as points: no hours lie between them.
std::vector<PontoCurva> CurvaNaFaixa(const CoeficientesModelo &c, const ProjetoAnalise &p,
                                     DadoAnalise dado, const FaixaProjeto &faixa, int pontos = 101);

// A target sought through one input with its design range in view: the answer
// over all the input accepts, and the best the range alone allows.
struct MetaNaFaixa {
    SolucaoMeta solucao; // over the accepted range: what the target needs
    SolucaoMeta naFaixa; // within the design range
    // What `solucao` offers lies outside the design range: a value the
    // designer ruled out, to be applied only when confirmed.
    bool foraDaFaixa;
};
MetaNaFaixa ResolverMetaNaFaixa(const CoeficientesModelo &c, const ProjetoAnalise &p,
                                DadoAnalise dado, double alvo, const FaixaProjeto &faixa);

} // namespace termiva
