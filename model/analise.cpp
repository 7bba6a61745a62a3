// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/analise.h"

#include "model/faixas_projeto.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace termiva {

namespace {

using D = DadoAnalise;

// The twelve numbers in the model's order, then the hours list.
DescricaoDado DescricaoDe(DadoAnalise dado, const DescricaoEntrada &e)
{
    // The accepted limits are kept as decimals in the input table; they become doubles here
    // because the analysis computes with them.
    return {dado,
            e.campo,
            e.nome,
            e.rotulo,
            e.unidade,
            e.minimo.paraDouble(),
            e.maximo.paraDouble(),
            e.casas,
            e.inverso};
}

// Slot n describes DadoAnalise(n), which is what lets Descricao index the table by the enum's
// value.
const std::array<DescricaoDado, kDadosAnalise> kDados = [] {
    std::array<DescricaoDado, kDadosAnalise> dados{};
    for (int n = 0; n < kDadosNumericos; ++n)
        dados[std::size_t(n)] = DescricaoDe(DadoAnalise(n), EntradaNumerica(n));
    // The loop fills slots 0 to 11, so back() is slot 12, the value of HorasOcupDia.
    dados.back() = DescricaoDe(D::HorasOcupDia, Entrada(Campo::HorasOcupDia));
    return dados;
}();

double EmFracao(double percentual) { return percentual / 100; }

} // namespace

std::span<const DescricaoDado, kDadosAnalise> DadosAnalise() { return kDados; }

// The index is not checked: dado must be one of the thirteen enumerators.
const DescricaoDado &Descricao(DadoAnalise dado) { return kDados[std::size_t(dado)]; }

const DescricaoEntrada &EntradaDoDado(DadoAnalise dado)
{
    // The hours have no row among the numeric inputs, so they are singled out before the enum
    // value is used as an index there.
    return dado == D::HorasOcupDia ? Entrada(Campo::HorasOcupDia) : EntradaNumerica(int(dado));
}

QString TextoDoDado(const TextosEntrada &t, DadoAnalise dado)
{
    const DescricaoEntrada &e = EntradaDoDado(dado);
    // The hours are the one input here that is not a number. value() gives an empty text when the
    // position lies outside the list.
    if (!e.ehNumero())
        return EntradasHorasOcupacao().value(t.*e.posicao);
    const QString valor = (t.*e.texto).trimmed();
    // Position 0 of a catalogue list is the user-defined entry, which has no name worth showing. A
    // glass picked from the list reads "87 (Vidro transparente simples 3mm)"; the same 87 typed by
    // hand stays "87".
    if (const DescricaoEntrada &lista = EntradaDaLista(e.lista);
        e.tipo == TipoEntrada::NumeroDeCatalogo && t.*lista.posicao > 0)
        return QStringLiteral("%1 (%2)").arg(valor, t.*lista.texto);
    return valor;
}

QString ChaveDoDado(const TextosEntrada &t, DadoAnalise dado, QChar separador)
{
    const DescricaoEntrada &e = EntradaDoDado(dado);
    if (!e.ehNumero())
        return QString::number(t.*e.posicao);
    QString chave;
    try {
        // Counting in ten-thousandths makes the key independent of how the number was typed: "20"
        // and "20,00" both give 200000.
        chave = QString::number(LerNumero(t.*e.texto, separador).dezMilesimos);
    } catch (const ErroConversao &) {
        // A text that is no number still needs a key. The quotes keep it from equalling a numeric
        // key, and two such texts match when they are identical.
        chave = u'"' + t.*e.texto + u'"';
    }
    // Equal values from different entries must stay apart: both 3mm glasses, grey and green, are
    // worth 72, and the name after the bar tells them apart.
    if (const DescricaoEntrada &lista = EntradaDaLista(e.lista);
        e.tipo == TipoEntrada::NumeroDeCatalogo && t.*lista.posicao > 0)
        chave += u'|' + (t.*lista.texto).toCaseFolded();
    return chave;
}

bool NumerosVazios(const TextosEntrada &t)
{
    // List positions are not looked at, so a window where just a list entry was chosen still
    // counts as empty.
    for (const DescricaoEntrada *e : kEntradasNumericas)
        if (!TextoVazio(t.*e->texto))
            return false;
    return true;
}

QString NomeDoCampo(Campo campo) { return QString::fromUtf16(Entrada(campo).nome); }

QString MensagemDaFalha(const FalhaValidacao &falha)
{
    QString texto = falha.mensagem;
    // The pair goes first so that it becomes one space; replacing the lone returns before it would
    // split the pair and leave its line feed behind.
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(u'\r', u' ');
    // A range message ("Valor fora do intervalo ...") names no input: it gets the caption.
    if (texto.startsWith(QLatin1String("Valor fora do intervalo")))
        return NomeDoCampo(falha.campo) + QStringLiteral(": ") + texto;
    return texto;
}

double ValorDigitado(const EntradasModelo &e, DadoAnalise dado)
{
    // EntradasModelo has no field for the hours, so there is no value to return.
    if (dado == D::HorasOcupDia)
        return std::numeric_limits<double>::quiet_NaN();
    const DescricaoEntrada &d = EntradaNumerica(int(dado));
    // Percent inputs are stored as fractions: 0.45 in the model is 45 in the box.
    return d.percentual ? e.*d.modelo * 100 : e.*d.modelo;
}

EntradasModelo ComValor(EntradasModelo e, DadoAnalise dado, double x)
{
    // The hours act through the factor passed beside the model's values, so the design comes back
    // unchanged.
    if (dado == D::HorasOcupDia)
        return e;
    // The same division the main window applies to what is typed.
    const DescricaoEntrada &d = EntradaNumerica(int(dado));
    // e is the function's own copy, so the caller's design keeps its value.
    e.*d.modelo = d.percentual ? EmFracao(x) : x;
    return e;
}

double Consumo(const CoeficientesModelo &c, const ProjetoAnalise &p)
{
    // posHoras must be a position that has a factor, 0 to 3, since value() is taken without a
    // test.
    return CalcularConsumo(c, p.entradas, FatorHorasOcupacao(p.posHoras).value()).E;
}

QString NomeDaParcela(Parcela parcela)
{
    static const std::array<QString, kParcelas> kNomes{
        QStringLiteral("Base"),         QStringLiteral("Cobertura"), QStringLiteral("Fachadas"),
        QStringLiteral("Vidros"),       QStringLiteral("Brises"),    QStringLiteral("Iluminação"),
        QStringLiteral("Equipamentos"), QStringLiteral("Pessoas")};
    return kNomes[std::size_t(parcela)];
}

// Slots follow the order of Parcela. atot and acob are divisors, so the dimensions must not make
// either of them zero.
ParcelasConsumo DecomporConsumo(const CoeficientesModelo &c, const EntradasModelo &e, double fh)
{
    const double acob = AreaCobertura(e.C, e.L);
    const double afach = AreaFachadas(e.h, e.N, e.C, e.L);
    const double atot = AreaConstruida(e.N, e.C, e.L);
    const double fsr = FatorSolarRelativo(e.FS);
    // Shared by the glazing and the shading parts, and zero when there is no glazing.
    const double vidro = afach * e.AVF * fsr / atot;

    ParcelasConsumo p{};
    p[0] = c[0];
    p[1] = c[1] * acob / atot + c[2] * acob * e.U * e.alfa / atot;
    p[2] = c[3] * afach / atot;
    p[3] = c[4] * vidro + c[6] * e.AVF + c[7] * e.AVF * fsr;
    // Every term with FP belongs here, and the glazing terms without it stay in the part above.
    p[4] = c[5] * vidro * e.FP + c[8] * e.FP;
    p[5] = c[9] * e.DPI;
    p[6] = c[9] * e.DPE;
    // People share the coefficient of lighting and equipment, so they are first turned into a
    // figure per area: 10 people over an acob of 200 count as 130 * 10 / 200 = 6.5.
    p[7] = c[9] * 130 * e.P / acob;
    for (double &parte : p)
        parte *= fh;
    return p;
}

// The design-range functions over the accepted ranges: one place swings an input.
Sensibilidades Sensibilidade(const CoeficientesModelo &c, const ProjetoAnalise &p)
{
    FaixasProjeto aceitas{};
    for (const DescricaoDado &d : DadosAnalise())
        aceitas[std::size_t(d.dado)] = {true, d.minimo, d.maximo};
    const std::vector<BarraSensibilidade> barras = SensibilidadeNasFaixas(c, p, aceitas);
    Sensibilidades linhas{};
    // The rows keep the order in which the bars arrive. The array has thirteen slots and the loop
    // does not check, so there must not be more bars than that.
    for (std::size_t k = 0; k < barras.size(); ++k)
        linhas[k] = {barras[k].dado, barras[k].consumoBaixo, barras[k].consumoAlto};
    return linhas;
}

std::vector<PontoCurva> CurvaConsumo(const CoeficientesModelo &c, const ProjetoAnalise &p,
                                     DadoAnalise dado, int pontos)
{
    const DescricaoDado &d = Descricao(dado);
    return CurvaNaFaixa(c, p, dado, {true, d.minimo, d.maximo}, pontos);
}

SolucaoMeta ResolverMeta(const CoeficientesModelo &c, const ProjetoAnalise &p, DadoAnalise dado,
                         double alvo)
{
    const DescricaoDado &d = Descricao(dado);
    return ResolverMeta(c, p, dado, alvo, d.minimo, d.maximo);
}

SolucaoMeta ResolverMeta(const CoeficientesModelo &c, const ProjetoAnalise &p, DadoAnalise dado,
                         double alvo, double minimo, double maximo)
{
    const DescricaoDado &d = Descricao(dado);
    const double fh = FatorHorasOcupacao(p.posHoras).value();
    const auto consumo = [&](double x) {
        return CalcularConsumo(c, ComValor(p.entradas, dado, x), fh).E;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Relative for large targets, with a floor of 1e-9: a target of 50000 is met within 0.00005.
    const double tolerancia = 1e-9 * std::max(1.0, std::abs(alvo));
    const double eMin = consumo(minimo);
    const double eMax = consumo(maximo);

    // Leaving here also keeps a zero out of the divisor of t below.
    if (eMin == eMax) {
        // The input does not move the consumption: the target is met as things are, or never.
        const double atual = ValorDigitado(p.entradas, dado);
        const bool igual = std::abs(alvo - eMin) <= tolerancia;
        return {igual, igual ? atual : nan, atual, consumo(atual), true};
    }
    // Consumption may rise or fall with the input, so either end can be the higher one. Out of
    // reach, the nearer end is offered and there is no exact value.
    if (alvo < std::min(eMin, eMax) - tolerancia || alvo > std::max(eMin, eMax) + tolerancia) {
        const bool noMinimo = std::abs(alvo - eMin) < std::abs(alvo - eMax);
        return {false, nan, noMinimo ? minimo : maximo, noMinimo ? eMin : eMax};
    }

    // E = A + B·g(x) with g(x) = x or 1/x: interpolate in g between the two ends.
    const auto g = [&d](double x) { return d.inverso ? 1 / x : x; };
    // The tolerance above lets a target lie a hair outside the two ends, hence the clamp.
    const double t = std::clamp((alvo - eMin) / (eMax - eMin), 0.0, 1.0);
    // With ends 100 and 200 and a target of 125, t is 0.25. For an inverse input over 2 to 10, g
    // runs from 0.5 to 0.1, gx is 0.4 and x is 2.5. Such an input needs a range without zero.
    const double gx = g(minimo) + t * (g(maximo) - g(minimo));
    const double exato = std::clamp(d.inverso ? 1 / gx : gx, minimo, maximo);

    // The two neighbours on the box's decimals; the one that keeps the
    // consumption at or under the target, as close to it as the decimals allow.
    const double escala = std::pow(10.0, d.casas);
    // With one decimal, 2.57 gives k = 25 and the candidates 2.5 and 2.6. Should rounding push an
    // exact 2.6 just below 26 here, the second candidate still finds it.
    const double k = std::floor(exato * escala);
    double melhor = nan;
    double consumoMelhor = nan;
    for (const double candidato : {k / escala, (k + 1) / escala}) {
        // A step up or down may leave the range, so it is pulled back to the limit.
        const double x = std::clamp(candidato, minimo, maximo);
        const double e = consumo(x);
        const bool atende = e <= alvo + tolerancia;
        const bool melhorAtende = consumoMelhor <= alvo + tolerancia;
        // The first candidate is taken as it comes. After that, meeting the target beats
        // closeness: for a target of 100, 98 is kept over 101. On a tie the lower value stays.
        if (std::isnan(melhor) || (atende && !melhorAtende) ||
            (atende == melhorAtende && std::abs(e - alvo) < std::abs(consumoMelhor - alvo))) {
            melhor = x;
            consumoMelhor = e;
        }
    }
    // The consumption returned belongs to the rounded value, so it can differ from the target.
    return {true, exato, melhor, consumoMelhor};
}

} // namespace termiva
