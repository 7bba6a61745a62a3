// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/textos_projeto.h"

#include "data/relatorio.h"
#include "model/catalogos.h"
#include "model/validacao.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace termiva {

namespace {

// Where the record keeps each input, in the order of Campo: a number, a
// count, or a list's text.
struct CampoRegistro {
    // Exactly one of the three pointers is set in each row of kRegistro; the functions below
    // choose how to treat an input by testing which one is not null.
    double TDadosProjeto::*numero = nullptr;
    qint32 TDadosProjeto::*contagem = nullptr;
    QString TDadosProjeto::*texto = nullptr;
};
using D = TDadosProjeto;
// Indexed by the numeric value of Campo, so a new or moved input must change both in step; a row
// out of place would read another input's member or follow a null pointer.
constexpr std::array<CampoRegistro, kCampos> kRegistro{{
    {.numero = &D::Comprimento},
    {.numero = &D::Largura},
    {.numero = &D::PeDireito},
    {.contagem = &D::NumPavimentos},
    {.contagem = &D::PessoasPavimento},
    {.numero = &D::PotInstaladaIlumin},
    {.numero = &D::PotInstaladaEquip},
    {.texto = &D::TipoDeVidro},
    {.numero = &D::ValorFatorSolarDosVidros},
    {.numero = &D::AreaDeVidroFachada},
    {.numero = &D::FatorProtecaoBrise},
    {.texto = &D::TipoDeCobertura},
    {.numero = &D::Transmitancia},
    {.texto = &D::CorDaCobertura},
    {.numero = &D::Absortividade},
    {.texto = &D::HorasOcupDia},
}};

} // namespace

TextosEntrada TextosDoProjeto(const TDadosProjeto &d, QChar separador, QChar separadorLista)
{
    TextosEntrada t;
    for (const DescricaoEntrada &e : kEntradas) {
        const CampoRegistro &r = kRegistro[std::size_t(e.campo)];
        // Must come before the general number case: this input has a numero pointer too and would
        // otherwise be caught there.
        if (e.campo == Campo::FatorProtecaoBrise)
            t.*e.texto = TextoFatorProjecao(d.*r.numero, separadorLista, separador);
        else if (r.numero)
            t.*e.texto = TextoNumeroArquivo(d.*r.numero, separador);
        else if (r.contagem)
            t.*e.texto = QString::number(d.*r.contagem);
        else if (const QString &nome = d.*r.texto; !nome.isEmpty()) {
            // As a list's findText does: the first entry equal ignoring case.
            const QStringList entradas = EntradasDaLista(e.lista);
            for (qsizetype i = 0; i < entradas.size(); ++i)
                if (entradas[i].compare(nome, Qt::CaseInsensitive) == 0) {
                    // A stored name that matches no entry never gets here, so the position and
                    // text keep their defaults.
                    t.*e.posicao = int(i);
                    // Some lists have only a position and no text member.
                    if (e.texto)
                        t.*e.texto = entradas[i];
                    break;
                }
        }
    }
    return t;
}

// The way back from TextosDoProjeto. Only the inputs are written; the six results and the
// identification texts in d stay as they were.
void GuardarTextos(TDadosProjeto &d, const TextosEntrada &t, QChar separador)
{
    for (const DescricaoEntrada &e : kEntradas) {
        const CampoRegistro &r = kRegistro[std::size_t(e.campo)];
        if (r.numero)
            d.*r.numero = LerNumeroParaArquivo(t.*e.texto, separador);
        else if (r.contagem)
            d.*r.contagem = LerContagemParaArquivo(t.*e.texto, separador);
        else if (e.texto)
            d.*r.texto = t.*e.texto;
        else if (const int posicao = t.*e.posicao; posicao >= 0)
            d.*r.texto = EntradasDaLista(e.lista).value(posicao);
        else
            (d.*r.texto).clear();
    }
}

namespace {

using Resultados = std::array<double, 6>;

// The order must match the one in Calcular, since ConferirProjeto compares the two arrays index by
// index.
Resultados ResultadosGuardados(const TDadosProjeto &d)
{
    return {d.AreaDaCobertura, d.AreaTotalDaFachada, d.AreaTotalConstruida,
            d.ConsumoAnual,    d.ConsumoVerao,       d.ConsumoInverno};
}

// The results "Calcular consumo" gives for the texts; none when they do not pass.
std::optional<Resultados> Calcular(const TextosEntrada &t)
{
    try {
        // The point is fixed as decimal separator, so callers must build the texts with it, as
        // ConferirProjeto does.
        const ResultadoCalculo calculo = CalcularEntradas(t, u'.');
        if (const auto *c = std::get_if<CalculoEntradas>(&calculo)) {
            const ResultadoModelo &r = c->resultado;
            return Resultados{r.Acob, r.Afach, r.Atot, r.E, r.S, r.W};
        }
    } catch (const ErroConversao &) {
    }
    return std::nullopt;
}

// A value as the message names it: two decimals, or short when it is huge.
QString TextoValor(double valor)
{
    // NaN and infinities fail this test too and take the short form; 1234567890 gives "1,235e+09".
    return std::abs(valor) < 1e9 ? TextoDuasCasas(valor, u',')
                                 : QString::number(valor, 'g', 4).replace(u'.', u',');
}

} // namespace

// Makes two separate checks: each number against its accepted range, then the stored results
// against a fresh calculation from the texts the window would show. resultadosConferem is only
// ever turned false here, so a match leaves its default.
ConferenciaProjeto ConferirProjeto(const TDadosProjeto &d)
{
    ConferenciaProjeto conferencia;
    for (const DescricaoEntrada &e : kEntradas) {
        const CampoRegistro &r = kRegistro[std::size_t(e.campo)];
        if (!e.ehNumero())
            continue;
        const double valor = r.numero ? d.*r.numero : double(d.*r.contagem);
        // Written as "inside the range" so that NaN, which fails both comparisons, is reported.
        if (valor >= e.minimo.paraDouble() && valor <= e.maximo.paraDouble())
            continue;
        const QString unidade = QString::fromUtf16(e.unidade).isEmpty()
                                    ? QString()
                                    : u' ' + QString::fromUtf16(e.unidade);
        conferencia.foraDaFaixa << QStringLiteral("%1: %2 (aceito: %3%4)")
                                       .arg(QString::fromUtf16(e.nome),
                                            r.numero ? TextoValor(valor)
                                                     : QString::number(d.*r.contagem),
                                            TextoFaixa(e), unidade);
    }

    // The window shows numbers with two decimals, and a file saved right after
    // opening keeps them so, beside results calculated from the values typed
    // before (up to four decimals). So each shown number may be up to half a
    // hundredth off what the results came from: what that moves the results
    // by is allowed, measured by moving each number that far either way.
    const Resultados guardados = ResultadosGuardados(d);
    // All six results at zero, as in a default-constructed record, count as no calculation stored.
    conferencia.semResultados =
        std::all_of(guardados.begin(), guardados.end(), [](double r) { return r == 0; });
    const TextosEntrada textos = TextosDoProjeto(d, u'.', u'.');
    const std::optional<Resultados> calculados = Calcular(textos);
    if (!calculados || conferencia.semResultados) {
        conferencia.resultadosConferem = false;
        return conferencia;
    }
    // The result boxes, and so the file, keep two decimals.
    Resultados folga;
    // Rounding to two decimals moves a result by up to 0.005; the extra 0.0001 absorbs
    // floating-point error at that limit.
    folga.fill(0.0051);
    for (const DescricaoEntrada &e : kEntradas) {
        if (!e.ehNumero() || e.campo == Campo::FatorProtecaoBrise ||
            kRegistro[std::size_t(e.campo)].contagem)
            continue; // shown as stored
        const std::optional<Decimal4> mostrado = ConverterDecimal(textos.*e.texto, u'.');
        if (!mostrado)
            continue;
        Resultados desvio{};
        // In ten-thousandths, so 50 is 0.005: a shown 12.34 is 123400 and is tried as 12.3350 and
        // 12.3450.
        for (const qint64 passo : {-50, 50}) {
            TextosEntrada vizinho = textos;
            vizinho.*e.texto =
                QString::number(double(mostrado->dezMilesimos + passo) / 10000.0, 'f', 4);
            // A neighbour that does not pass the calculation's checks gives no results and adds no
            // allowance; otherwise the larger shift of the two directions counts.
            if (const std::optional<Resultados> outros = Calcular(vizinho))
                for (std::size_t i = 0; i < desvio.size(); ++i)
                    desvio[i] = std::max(desvio[i], std::abs((*outros)[i] - (*calculados)[i]));
        }
        // The shifts are added up over the inputs because all of them may have been rounded at
        // once.
        for (std::size_t i = 0; i < folga.size(); ++i)
            folga[i] += desvio[i];
    }
    for (std::size_t i = 0; i < guardados.size(); ++i)
        if (!(std::abs(guardados[i] - (*calculados)[i]) <= folga[i]))
            conferencia.resultadosConferem = false;
    return conferencia;
}

// Joins up to two paragraphs and returns an empty text when there is nothing to tell. Results that
// were never stored raise no complaint, although resultadosConferem is false for them.
QString MensagemConferencia(const ConferenciaProjeto &conferencia)
{
    QStringList partes;
    if (!conferencia.foraDaFaixa.isEmpty())
        partes << QStringLiteral("Valores deste projeto estão fora do intervalo aceito:\r\n") +
                      conferencia.foraDaFaixa.join(QStringLiteral("\r\n"));
    // With values out of range the user must correct them before calculating, so the advice
    // changes.
    if (!conferencia.resultadosConferem && !conferencia.semResultados)
        partes << (conferencia.foraDaFaixa.isEmpty()
                       ? QStringLiteral("Os resultados gravados no arquivo não correspondem aos "
                                        "dados do projeto e não são mostrados. Clique em "
                                        "Calcular consumo para obtê-los.")
                       : QStringLiteral("Os resultados gravados no arquivo não são mostrados. "
                                        "Corrija os valores e clique em Calcular consumo."));
    return partes.join(QStringLiteral("\r\n\r\n"));
}

} // namespace termiva
