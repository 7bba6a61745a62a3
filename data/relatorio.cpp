// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/relatorio.h"

#include "model/numeros.h"

#include <cmath>

namespace termiva {

namespace {
// Fills the text block of the printed report from one of two sources: a calculation just made, or
// a record read from a file. Both routes write every slot, so no text of an earlier project stays
// behind. Calculated numbers go through Duas, while file numbers go through DoArquivo, which first
// checks that they are finite; both cut the text to the short-text limit.
QString Duas(double valor, QChar separador)
{
    return CortarTextoCurto(TextoDuasCasas(valor, separador));
}
QString DoArquivo(double valor, QChar separador)
{
    return CortarTextoCurto(TextoNumeroArquivo(valor, separador));
}
} // namespace

QString TextoNumeroArquivo(double valor, QChar separador)
{
    return std::isfinite(valor) ? TextoDuasCasas(valor, separador) : QStringLiteral("inválido");
}

void PreencherRelatorioCalculo(TDadosRelatorio &rel, const EntradasModelo &e,
                               const ResultadoModelo &r, const TextosListas &listas, QChar s)
{
    rel.relComprimento = Duas(e.C, s);
    rel.relLargura = Duas(e.L, s);
    rel.relPeDireito = Duas(e.h, s);
    rel.relPotIlumin = Duas(e.DPI, s);
    rel.relPotEquip = Duas(e.DPE, s);
    rel.relFatorSolar = Duas(e.FS, s);
    // The model holds this share as a fraction and the report shows a percentage: 0.4 becomes 40
    // before formatting. The absorptivity below is scaled the same way.
    rel.relAreaVidro = Duas(e.AVF * 100.0, s);
    rel.relFatorProjecao = Duas(e.FP, s);
    rel.relTransmitancia = Duas(e.U, s);
    rel.relAbsortividade = Duas(e.alfa * 100.0, s);
    rel.relAreaCobertura = Duas(r.Acob, s);
    rel.relAreaFachadas = Duas(r.Afach, s);
    rel.relAreaConstruida = Duas(r.Atot, s);
    rel.relConsumoAnual = Duas(r.E, s);
    // The counts take the number format here as well, while PreencherRelatorioProjeto prints them
    // as plain integers.
    rel.relNumPavimentos = Duas(e.N, s);
    rel.relPessoas = Duas(e.P, s);
    rel.relTipoCobertura = CortarTextoCurto(listas.tipoDeCobertura);
    rel.relCorCobertura = CortarTextoCurto(listas.corDaCobertura);
    rel.relTipoVidro = CortarTextoCurto(listas.tipoDeVidro);
    rel.relConsumoVerao = Duas(r.S, s);
    rel.relConsumoInverno = Duas(r.W, s);
    rel.relHorasOcupacao = CortarTextoCurto(listas.horasOcupDia);
}

void PreencherRelatorioProjeto(TDadosRelatorio &rel, const TDadosProjeto &d, QChar s)
{
    rel.relComprimento = DoArquivo(d.Comprimento, s);
    rel.relLargura = DoArquivo(d.Largura, s);
    rel.relPeDireito = DoArquivo(d.PeDireito, s);
    rel.relPotIlumin = DoArquivo(d.PotInstaladaIlumin, s);
    rel.relPotEquip = DoArquivo(d.PotInstaladaEquip, s);
    rel.relFatorSolar = DoArquivo(d.ValorFatorSolarDosVidros, s);
    // Already a percentage in the record, as is the absorptivity, so neither is multiplied by 100
    // as in PreencherRelatorioCalculo.
    rel.relAreaVidro = DoArquivo(d.AreaDeVidroFachada, s);
    rel.relFatorProjecao = DoArquivo(d.FatorProtecaoBrise, s);
    rel.relTransmitancia = DoArquivo(d.Transmitancia, s);
    rel.relAbsortividade = DoArquivo(d.Absortividade, s);
    rel.relAreaCobertura = DoArquivo(d.AreaDaCobertura, s);
    rel.relAreaFachadas = DoArquivo(d.AreaTotalDaFachada, s);
    rel.relAreaConstruida = DoArquivo(d.AreaTotalConstruida, s);
    rel.relConsumoAnual = DoArquivo(d.ConsumoAnual, s);
    // Counts are 32-bit integers and cannot be NaN or infinite, so they need no finite check and
    // no separator.
    rel.relNumPavimentos = QString::number(d.NumPavimentos);
    rel.relPessoas = QString::number(d.PessoasPavimento);
    rel.relTipoCobertura = CortarTextoCurto(d.TipoDeCobertura);
    rel.relCorCobertura = CortarTextoCurto(d.CorDaCobertura);
    rel.relTipoVidro = CortarTextoCurto(d.TipoDeVidro);
    rel.relConsumoVerao = DoArquivo(d.ConsumoVerao, s);
    rel.relConsumoInverno = DoArquivo(d.ConsumoInverno, s);
    rel.relHorasOcupacao = CortarTextoCurto(d.HorasOcupDia);
}

} // namespace termiva
