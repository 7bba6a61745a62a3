// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "model/catalogos.h"
#include "model/entradas.h"

namespace termiva::teste {

// The worked example's inputs as a project file holds them: 20 x 10 m, 3 m, 2
// floors of 10 people, 12 and 15 W/m², user-defined glass 87 %, 40 %,
// projection 0,4, user-defined roof 2 W/m²K and colour 50 %, "10 horas"; no
// results and no identification. Tests change what they are about.
inline TDadosProjeto EntradasDoExemplo()
{
    TDadosProjeto d;
    d.Comprimento = 20;
    d.Largura = 10;
    d.PeDireito = 3;
    d.NumPavimentos = 2;
    d.PessoasPavimento = 10;
    d.PotInstaladaIlumin = 12;
    d.PotInstaladaEquip = 15;
    d.TipoDeVidro = d.TipoDeCobertura = d.CorDaCobertura = QString::fromUtf16(kDefinidoPeloUsuario);
    d.ValorFatorSolarDosVidros = 87;
    d.AreaDeVidroFachada = 40;
    d.FatorProtecaoBrise = 0.4;
    d.Transmitancia = 2;
    d.Absortividade = 50;
    d.HorasOcupDia = QStringLiteral("10 horas");
    return d;
}

// The example with the results its window shows, as Salvar stores them.
inline TDadosProjeto ExemploCalculado()
{
    TDadosProjeto d = EntradasDoExemplo();
    d.AreaDaCobertura = 200;
    d.AreaTotalDaFachada = 360;
    d.AreaTotalConstruida = 400;
    d.ConsumoAnual = 188.35;
    d.ConsumoVerao = 99.82;
    d.ConsumoInverno = 88.52;
    return d;
}

// The same example as the main window holds it, with a comma: 188,35 kWh/m².
inline TextosEntrada TextosDoExemplo()
{
    TextosEntrada t;
    t.comprimento = QStringLiteral("20");
    t.largura = QStringLiteral("10");
    t.peDireito = QStringLiteral("3");
    t.numPavimentos = QStringLiteral("2");
    t.pessoasPavimento = QStringLiteral("10");
    t.potInstaladaIlumin = QStringLiteral("12");
    t.potInstaladaEquip = QStringLiteral("15");
    t.tipoDeVidro = t.tipoDeCobertura = t.corDaCobertura = QString::fromUtf16(kDefinidoPeloUsuario);
    t.posTipoDeVidro = t.posTipoDeCobertura = t.posCorDaCobertura = 0;
    t.fatorSolar = QStringLiteral("87");
    t.areaDeVidroFachada = QStringLiteral("40");
    t.fatorProtecaoBrise = QStringLiteral("0,4");
    t.transmitancia = QStringLiteral("2");
    t.absortividade = QStringLiteral("50");
    t.posHorasOcupDia = 1;
    return t;
}

} // namespace termiva::teste
