// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/analise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace termiva {

namespace {

using D = DadoAnalise;

constexpr std::array<DescricaoDado, kDadosAnalise> kDados{{
    {D::Comprimento, Campo::Comprimento, u"Comprimento", u"Comprimento", u"m", 1, 200, 2, true},
    {D::Largura, Campo::Largura, u"Largura", u"Largura", u"m", 1, 200, 2, true},
    {D::PeDireito, Campo::PeDireito, u"Pé direito", u"Pé direito", u"m", 1, 10, 2, false},
    {D::NumPavimentos, Campo::NumPavimentos, u"Número de pavimentos", u"Número de pavimentos", u"",
     1, 50, 0, true},
    {D::PessoasPavimento, Campo::PessoasPavimento, u"Pessoas por pavimento",
     u"Pessoas por pavimento", u"", 0, 300, 0, false},
    {D::PotInstaladaIlumin, Campo::PotInstaladaIlumin, u"Potência instalada em iluminação",
     u"Potência em iluminação", u"W/m²", 0, 50, 2, false},
    {D::PotInstaladaEquip, Campo::PotInstaladaEquip, u"Potência instalada em equipamentos",
     u"Potência em equipamentos", u"W/m²", 0, 50, 2, false},
    {D::FatorSolar, Campo::ValorFatorSolarDosVidros, u"Fator solar dos vidros",
     u"Fator solar dos vidros", u"%", 10, 100, 2, false},
    {D::AreaDeVidroFachada, Campo::AreaDeVidroFachada, u"Área de vidro na fachada",
     u"Área de vidro na fachada", u"%", 0, 100, 2, false},
    // Its box takes three characters: one decimal.
    {D::FatorProtecaoBrise, Campo::FatorProtecaoBrise, u"Fator de projeção dos brises",
     u"Fator de projeção dos brises", u"", 0, 1, 1, false},
    {D::Transmitancia, Campo::Transmitancia, u"Transmitância", u"Transmitância", u"W/m²K", 0.1, 6,
     2, false},
    {D::Absortividade, Campo::Absortividade, u"Absortividade", u"Absortividade", u"%", 20, 100, 2,
     false},
    {D::HorasOcupDia, Campo::HorasOcupDia, u"Horas de ocupação por dia",
     u"Horas de ocupação por dia", u"h", 8, 24, 0, false},
}};

double EmFracao(double percentual) { return percentual / 100; }

} // namespace

std::span<const DescricaoDado, kDadosAnalise> DadosAnalise() { return kDados; }

const DescricaoDado &Descricao(DadoAnalise dado) { return kDados[std::size_t(dado)]; }

QString NomeDoCampo(Campo campo)
{
    switch (campo) {
    case Campo::TipoDeVidro: return QStringLiteral("Tipo de vidro");
    case Campo::TipoDeCobertura: return QStringLiteral("Tipo de cobertura");
    case Campo::CorDaCobertura: return QStringLiteral("Cor da cobertura");
    default: break;
    }
    for (const DescricaoDado &d : kDados)
        if (d.campo == campo)
            return QString::fromUtf16(d.nome);
    return {};
}

QString MensagemDaFalha(const FalhaValidacao &falha)
{
    QString texto = falha.mensagem;
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(u'\r', u' ');
    // A range message ("Valor fora do intervalo ...") names no input: it gets the caption.
    if (texto.startsWith(QLatin1String("Valor fora do intervalo")))
        return NomeDoCampo(falha.campo) + QStringLiteral(": ") + texto;
    return texto;
}

double ValorDigitado(const EntradasModelo &e, DadoAnalise dado)
{
    switch (dado) {
    case D::Comprimento: return e.C;
    case D::Largura: return e.L;
    case D::PeDireito: return e.h;
    case D::NumPavimentos: return e.N;
    case D::PessoasPavimento: return e.P;
    case D::PotInstaladaIlumin: return e.DPI;
    case D::PotInstaladaEquip: return e.DPE;
    case D::FatorSolar: return e.FS;
    case D::AreaDeVidroFachada: return e.AVF * 100;
    case D::FatorProtecaoBrise: return e.FP;
    case D::Transmitancia: return e.U;
    case D::Absortividade: return e.alfa * 100;
    case D::HorasOcupDia: break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

EntradasModelo ComValor(EntradasModelo e, DadoAnalise dado, double x)
{
    switch (dado) {
    case D::Comprimento: e.C = x; break;
    case D::Largura: e.L = x; break;
    case D::PeDireito: e.h = x; break;
    case D::NumPavimentos: e.N = x; break;
    case D::PessoasPavimento: e.P = x; break;
    case D::PotInstaladaIlumin: e.DPI = x; break;
    case D::PotInstaladaEquip: e.DPE = x; break;
    // The same division the main window applies to what is typed.
    case D::FatorSolar: e.FS = x; break;
    case D::AreaDeVidroFachada: e.AVF = EmFracao(x); break;
    case D::FatorProtecaoBrise: e.FP = x; break;
    case D::Transmitancia: e.U = x; break;
    case D::Absortividade: e.alfa = EmFracao(x); break;
    case D::HorasOcupDia: break;
    }
    return e;
}

double Consumo(const CoeficientesModelo &c, const ProjetoAnalise &p)
{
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

ParcelasConsumo DecomporConsumo(const CoeficientesModelo &c, const EntradasModelo &e, double fh)
{
    const double acob = AreaCobertura(e.C, e.L);
    const double afach = AreaFachadas(e.h, e.N, e.C, e.L);
    const double atot = AreaConstruida(e.N, e.C, e.L);
    const double fsr = FatorSolarRelativo(e.FS);
    const double vidro = afach * e.AVF * fsr / atot;

    ParcelasConsumo p{};
    p[0] = c[0];
    p[1] = c[1] * acob / atot + c[2] * acob * e.U * e.alfa / atot;
    p[2] = c[3] * afach / atot;
    p[3] = c[4] * vidro + c[6] * e.AVF + c[7] * e.AVF * fsr;
    p[4] = c[5] * vidro * e.FP + c[8] * e.FP;
    p[5] = c[9] * e.DPI;
    p[6] = c[9] * e.DPE;
    p[7] = c[9] * 130 * e.P / acob;
    for (double &parte : p)
        parte *= fh;
    return p;
}

Sensibilidades Sensibilidade(const CoeficientesModelo &c, const ProjetoAnalise &p)
{
    const double fh = FatorHorasOcupacao(p.posHoras).value();
    Sensibilidades linhas{};
    for (int i = 0; i < kDadosNumericos; ++i) {
        const DescricaoDado &d = kDados[std::size_t(i)];
        linhas[std::size_t(i)] = {d.dado,
                                  CalcularConsumo(c, ComValor(p.entradas, d.dado, d.minimo), fh).E,
                                  CalcularConsumo(c, ComValor(p.entradas, d.dado, d.maximo), fh).E};
    }
    // The hours scale the whole sum, so the ends are one product each.
    const double e = Consumo(c, p);
    linhas.back() = {D::HorasOcupDia, e / fh * FatorHorasOcupacao(0).value(),
                     e / fh * FatorHorasOcupacao(3).value()};
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const FaixaSensibilidade &a, const FaixaSensibilidade &b) {
                         return a.amplitude() > b.amplitude();
                     });
    return linhas;
}

std::vector<PontoCurva> CurvaConsumo(const CoeficientesModelo &c, const ProjetoAnalise &p,
                                     DadoAnalise dado, int pontos)
{
    std::vector<PontoCurva> curva;
    if (dado == D::HorasOcupDia) {
        const double semHoras =
            CalcularConsumo(c, p.entradas, 1.0).E; // the sum before the hours factor
        for (int pos = 0; pos < int(kHorasOcupacao.size()); ++pos)
            curva.push_back(
                {kHorasOcupacao[std::size_t(pos)], semHoras * FatorHorasOcupacao(pos).value()});
        return curva;
    }
    const DescricaoDado &d = Descricao(dado);
    const double fh = FatorHorasOcupacao(p.posHoras).value();
    pontos = std::max(pontos, 2);
    curva.reserve(std::size_t(pontos));
    for (int i = 0; i < pontos; ++i) {
        const double x =
            i == pontos - 1 ? d.maximo : d.minimo + (d.maximo - d.minimo) * i / (pontos - 1);
        curva.push_back({x, CalcularConsumo(c, ComValor(p.entradas, dado, x), fh).E});
    }
    return curva;
}

SolucaoMeta ResolverMeta(const CoeficientesModelo &c, const ProjetoAnalise &p, DadoAnalise dado,
                         double alvo)
{
    const DescricaoDado &d = Descricao(dado);
    const double fh = FatorHorasOcupacao(p.posHoras).value();
    const auto consumo = [&](double x) {
        return CalcularConsumo(c, ComValor(p.entradas, dado, x), fh).E;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tolerancia = 1e-9 * std::max(1.0, std::abs(alvo));
    const double eMin = consumo(d.minimo);
    const double eMax = consumo(d.maximo);

    if (eMin == eMax) {
        // The input does not move the consumption: the target is met as things are, or never.
        const double atual = ValorDigitado(p.entradas, dado);
        const bool igual = std::abs(alvo - eMin) <= tolerancia;
        return {igual, igual ? atual : nan, atual, consumo(atual), true};
    }
    if (alvo < std::min(eMin, eMax) - tolerancia || alvo > std::max(eMin, eMax) + tolerancia) {
        const bool noMinimo = std::abs(alvo - eMin) < std::abs(alvo - eMax);
        return {false, nan, noMinimo ? d.minimo : d.maximo, noMinimo ? eMin : eMax};
    }

    // E = A + B·g(x) with g(x) = x or 1/x: interpolate in g between the two ends.
    const auto g = [&d](double x) { return d.inverso ? 1 / x : x; };
    const double t = std::clamp((alvo - eMin) / (eMax - eMin), 0.0, 1.0);
    const double gx = g(d.minimo) + t * (g(d.maximo) - g(d.minimo));
    const double exato = std::clamp(d.inverso ? 1 / gx : gx, d.minimo, d.maximo);

    // The two neighbours on the box's decimals; the one that keeps the
    // consumption at or under the target, as close to it as the decimals allow.
    const double escala = std::pow(10.0, d.casas);
    const double k = std::floor(exato * escala);
    double melhor = nan;
    double consumoMelhor = nan;
    for (const double candidato : {k / escala, (k + 1) / escala}) {
        const double x = std::clamp(candidato, d.minimo, d.maximo);
        const double e = consumo(x);
        const bool atende = e <= alvo + tolerancia;
        const bool melhorAtende = consumoMelhor <= alvo + tolerancia;
        if (std::isnan(melhor) || (atende && !melhorAtende) ||
            (atende == melhorAtende && std::abs(e - alvo) < std::abs(consumoMelhor - alvo))) {
            melhor = x;
            consumoMelhor = e;
        }
    }
    return {true, exato, melhor, consumoMelhor};
}

} // namespace termiva
