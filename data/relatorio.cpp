#include "data/relatorio.h"

#include "model/numeros.h"

#include <cmath>

namespace termiva {

namespace {
QString duas(double valor, QChar separador)
{
    return CortarTextoCurto(TextoDuasCasas(valor, separador));
}
QString doArquivo(double valor, QChar separador)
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
    rel.relComprimento = duas(e.C, s);
    rel.relLargura = duas(e.L, s);
    rel.relPeDireito = duas(e.h, s);
    rel.relPotIlumin = duas(e.DPI, s);
    rel.relPotEquip = duas(e.DPE, s);
    rel.relFatorSolar = duas(e.FS, s);
    rel.relAreaVidro = duas(e.AVF * 100.0, s);
    rel.relFatorProjecao = duas(e.FP, s);
    rel.relTransmitancia = duas(e.U, s);
    rel.relAbsortividade = duas(e.alfa * 100.0, s);
    rel.relAreaCobertura = duas(r.Acob, s);
    rel.relAreaFachadas = duas(r.Afach, s);
    rel.relAreaConstruida = duas(r.Atot, s);
    rel.relConsumoAnual = duas(r.E, s);
    rel.relNumPavimentos = duas(e.N, s);
    rel.relPessoas = duas(e.P, s);
    rel.relTipoCobertura = CortarTextoCurto(listas.tipoDeCobertura);
    rel.relCorCobertura = CortarTextoCurto(listas.corDaCobertura);
    rel.relTipoVidro = CortarTextoCurto(listas.tipoDeVidro);
    rel.relConsumoVerao = duas(r.S, s);
    rel.relConsumoInverno = duas(r.W, s);
    rel.relHorasOcupacao = CortarTextoCurto(listas.horasOcupDia);
}

void PreencherRelatorioProjeto(TDadosRelatorio &rel, const TDadosProjeto &d, QChar s)
{
    rel.relComprimento = doArquivo(d.Comprimento, s);
    rel.relLargura = doArquivo(d.Largura, s);
    rel.relPeDireito = doArquivo(d.PeDireito, s);
    rel.relPotIlumin = doArquivo(d.PotInstaladaIlumin, s);
    rel.relPotEquip = doArquivo(d.PotInstaladaEquip, s);
    rel.relFatorSolar = doArquivo(d.ValorFatorSolarDosVidros, s);
    rel.relAreaVidro = doArquivo(d.AreaDeVidroFachada, s);
    rel.relFatorProjecao = doArquivo(d.FatorProtecaoBrise, s);
    rel.relTransmitancia = doArquivo(d.Transmitancia, s);
    rel.relAbsortividade = doArquivo(d.Absortividade, s);
    rel.relAreaCobertura = doArquivo(d.AreaDaCobertura, s);
    rel.relAreaFachadas = doArquivo(d.AreaTotalDaFachada, s);
    rel.relAreaConstruida = doArquivo(d.AreaTotalConstruida, s);
    rel.relConsumoAnual = doArquivo(d.ConsumoAnual, s);
    rel.relNumPavimentos = QString::number(d.NumPavimentos);
    rel.relPessoas = QString::number(d.PessoasPavimento);
    rel.relTipoCobertura = CortarTextoCurto(d.TipoDeCobertura);
    rel.relCorCobertura = CortarTextoCurto(d.CorDaCobertura);
    rel.relTipoVidro = CortarTextoCurto(d.TipoDeVidro);
    rel.relConsumoVerao = doArquivo(d.ConsumoVerao, s);
    rel.relConsumoInverno = doArquivo(d.ConsumoInverno, s);
    rel.relHorasOcupacao = CortarTextoCurto(d.HorasOcupDia);
}

} // namespace termiva
