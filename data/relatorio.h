// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/projeto.h"
#include "model/modelo.h"

#include <QChar>
#include <QString>

namespace termiva {

// The ready-formatted texts the printed report takes every value from. They are
// written after a successful calculation or an open, never from the edit boxes.
struct TDadosRelatorio {
    QString relComprimento;
    QString relLargura;
    QString relPeDireito;
    QString relPotIlumin;
    QString relPotEquip;
    QString relFatorSolar;
    QString relAreaVidro;
    QString relFatorProjecao;
    QString relTransmitancia;
    QString relAbsortividade;
    QString relAreaCobertura;
    QString relAreaFachadas;
    QString relAreaConstruida;
    QString relConsumoAnual;
    QString relNumPavimentos;
    QString relPessoas;
    QString relTipoCobertura;
    QString relCorCobertura;
    QString relTipoVidro;
    QString relConsumoVerao;
    QString relConsumoInverno;
    QString relHorasOcupacao;

    friend bool operator==(const TDadosRelatorio &, const TDadosRelatorio &) = default;
};

// The current texts of the four lists at the moment of a calculation.
struct TextosListas {
    QString tipoDeCobertura;
    QString corDaCobertura;
    QString tipoDeVidro;
    QString horasOcupDia;
};

void PreencherRelatorioCalculo(TDadosRelatorio &rel, const EntradasModelo &entradas,
                               const ResultadoModelo &resultado, const TextosListas &listas,
                               QChar separador);

// A number read from a project file as its box and its slot show it: two
// decimals, or "inválido" for a value that is not finite, so that the next
// calculation or save reports it instead of using it.
QString TextoNumeroArquivo(double valor, QChar separador);

void PreencherRelatorioProjeto(TDadosRelatorio &rel, const TDadosProjeto &dados, QChar separador);

} // namespace termiva
