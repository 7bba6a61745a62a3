// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/faixas_projeto.h"

#include "model/catalogos.h"
#include "model/escala_grafico.h"
#include "model/numeros.h"

#include <algorithm>
#include <cmath>

namespace termiva {

namespace {

using D = DadoAnalise;

// The catalogue list behind a catalogue input, -1 for none.
int ListaDoDado(DadoAnalise dado)
{
    // The hours return before EntradaNumerica is asked. PontasDoCatalogo and NomesNoCatalogo turn
    // the -1 into nullopt and an empty string.
    if (dado == D::HorasOcupDia)
        return -1;
    // The cast hands the enum's value over as the input's number, so DadoAnalise must keep the
    // order EntradaNumerica counts in.
    const DescricaoEntrada &e = EntradaNumerica(int(dado));
    return e.tipo == TipoEntrada::NumeroDeCatalogo ? e.lista : -1;
}

// A catalogue's ends by value: the glass that lets in the least sun, the roof
// that lets through the least heat, the lightest colour, and their opposites.
// Entries the input refuses (two colours of 15 %) are no end: the swing would
// start at a design that cannot be calculated.
PontasCatalogo Pontas(DadoAnalise dado, int lista)
{
    const DescricaoDado &d = Descricao(dado);
    // Both pointers are read after the loop ends, so the entries must live in storage that
    // outlasts the range CatalogoDaLista returns.
    const ItemCatalogo *menor = nullptr;
    const ItemCatalogo *maior = nullptr;
    for (const ItemCatalogo &item : CatalogoDaLista(lista)) {
        if (item.valor < d.minimo || item.valor > d.maximo)
            continue;
        // Strict comparisons keep the first entry of a tie: with values 20, 20 and 90 the low end
        // takes the name of the first 20. NomesNoCatalogo is what lists them all.
        if (!menor || item.valor < menor->valor)
            menor = &item;
        if (!maior || item.valor > maior->valor)
            maior = &item;
    }
    // Precondition: at least one entry lies within the accepted limits, or there is nothing to
    // point at. A single accepted entry would be both ends.
    return {{QString::fromUtf16(menor->nome), menor->valor},
            {QString::fromUtf16(maior->nome), maior->valor}};
}

// The full accepted range; `incluida` only decides whether the tornado swings it.
FaixaProjeto Aceita(DadoAnalise dado, bool incluida)
{
    const DescricaoDado &d = Descricao(dado);
    return {incluida, d.minimo, d.maximo};
}

} // namespace

const FaixasProjeto &FaixasPadrao()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // C++ makes this initialisation run once even with several threads.
    static const FaixasProjeto faixas = [] {
        // Every row starts excluded and 0 to 0. An input added to DadoAnalise but not set below
        // would stay out of the tornado with an empty range.
        FaixasProjeto f{};
        for (DadoAnalise dado :
             {D::Comprimento, D::Largura, D::PeDireito, D::NumPavimentos, D::PessoasPavimento})
            f[std::size_t(dado)] = Aceita(dado, false);
        f[std::size_t(D::PotInstaladaIlumin)] = {true, 5, 20};
        f[std::size_t(D::PotInstaladaEquip)] = {true, 5, 30};
        f[std::size_t(D::AreaDeVidroFachada)] = {true, 10, 80};
        f[std::size_t(D::FatorProtecaoBrise)] = Aceita(D::FatorProtecaoBrise, true);
        for (DadoAnalise dado : {D::FatorSolar, D::Transmitancia, D::Absortividade}) {
            // Pontas does not test for -1, so the three inputs of this loop must have a catalogue.
            const PontasCatalogo pontas = Pontas(dado, ListaDoDado(dado));
            // Only the values are stored; TextoDaPonta finds the names again from them.
            f[std::size_t(dado)] = {true, pontas.baixa.valor, pontas.alta.valor};
        }
        // Taking front and back as low and high needs kHorasOcupacao in ascending order.
        f[std::size_t(D::HorasOcupDia)] = {true, kHorasOcupacao.front(), kHorasOcupacao.back()};
        return f;
    }();
    return faixas;
}

std::optional<PontasCatalogo> PontasDoCatalogo(DadoAnalise dado)
{
    const int lista = ListaDoDado(dado);
    if (lista < 0)
        return std::nullopt;
    return Pontas(dado, lista);
}

QString NomesNoCatalogo(DadoAnalise dado, double valor)
{
    const int lista = ListaDoDado(dado);
    if (lista < 0)
        return {};
    QStringList nomes;
    // Half the last decimal a range's end is read with.
    for (const ItemCatalogo &item : CatalogoDaLista(lista))
        if (std::abs(item.valor - valor) < 0.5e-4)
            nomes << QString::fromUtf16(item.nome);
    return nomes.join(QStringLiteral(" / "));
}

QString TextoCurtoFaixa(double valor, QChar separador)
{
    QString texto = TextoNumero(valor, 4, separador);
    // Zeros are cut only behind a decimal mark: "20,5000" becomes "20,5" and "20,0000" becomes
    // "20". Without this test a plain "100" would shrink to "1".
    if (texto.contains(separador)) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(separador))
            texto.chop(1);
    }
    return texto;
}

QString TextoDaPonta(DadoAnalise dado, double valor, QChar separador)
{
    // arg() writes a double in its shortest general form, so 8.0 gives "8 h".
    if (dado == D::HorasOcupDia)
        return QStringLiteral("%1 h").arg(valor);
    // Empty also for a value between two catalogue entries, which then falls through to the number
    // with its unit.
    if (const QString nomes = NomesNoCatalogo(dado, valor); !nomes.isEmpty())
        return nomes;
    const DescricaoDado &d = Descricao(dado);
    const QString unidade = QString::fromUtf16(d.unidade);
    return TextoCurtoFaixa(valor, separador) + (unidade.isEmpty() ? QString() : u' ' + unidade);
}

std::variant<FaixaProjeto, QString> LerFaixa(DadoAnalise dado, QStringView minimo,
                                             QStringView maximo, QChar separador)
{
    const DescricaoDado &d = Descricao(dado);
    const QString nome = QString::fromUtf16(d.nome);
    std::array<double, 2> valores{};
    const std::array<QStringView, 2> textos{minimo, maximo};
    const std::array<QString, 2> pontas{QStringLiteral("início"), QStringLiteral("fim")};
    for (std::size_t i = 0; i < 2; ++i) {
        // Blank is tested before the conversion so that it gets a request to type the end, not the
        // message about an invalid number.
        if (TextoVazio(textos[i]))
            return QStringLiteral("%1: digite o %2 da faixa.").arg(nome, pontas[i]);
        const std::optional<Decimal4> valor = ConverterSemEspacos(textos[i], separador);
        if (!valor)
            return QStringLiteral("%1: o %2 da faixa, \"%3\", não é um número.")
                .arg(nome, pontas[i], textos[i].trimmed());
        valores[i] = valor->paraDouble();
    }
    if (dado == D::HorasOcupDia) {
        // Exact comparison works because whole hours have exact doubles. Belonging to the list is
        // what counts: 9 lies between 8 and 24 and is still refused.
        for (double horas : valores)
            if (std::find(kHorasOcupacao.begin(), kHorasOcupacao.end(), horas) ==
                kHorasOcupacao.end())
                return QStringLiteral("%1: as pontas da faixa devem ser 8, 10, 12 ou 24 horas.")
                    .arg(nome);
    } else {
        const DescricaoEntrada &e = EntradaNumerica(int(dado));
        for (double valor : valores)
            if (valor < d.minimo || valor > d.maximo)
                return QStringLiteral("%1: a faixa deve ficar dentro de %2.")
                    .arg(nome, TextoFaixa(e));
    }
    // Equal ends are refused too: 20 to 20 leaves nothing to swing.
    if (valores[0] >= valores[1])
        return QStringLiteral("%1: o início da faixa deve ser menor que o fim.").arg(nome);
    // A range that was read comes back included, whatever the row held before.
    return FaixaProjeto{true, valores[0], valores[1]};
}

std::vector<BarraSensibilidade> SensibilidadeNasFaixas(const CoeficientesModelo &c,
                                                       const ProjetoAnalise &p,
                                                       const FaixasProjeto &faixas)
{
    // Takes the position in the hours list, not the number of hours. Every bar but the hours one
    // is computed at the design's own hours.
    const double fh = FatorHorasOcupacao(p.posHoras).value();
    std::vector<BarraSensibilidade> barras;
    for (int i = 0; i < kDadosAnalise; ++i) {
        const FaixaProjeto &f = faixas[std::size_t(i)];
        if (!f.incluida)
            continue;
        const DadoAnalise dado = DadoAnalise(i);
        if (dado == D::HorasOcupDia) {
            // The hours scale the whole sum: each end is one product.
            const double semHoras = CalcularConsumo(c, p.entradas, 1.0).E;
            const auto consumo = [&](double horas) {
                // The range's ends must be entries of the list, as FaixasPadrao and LerFaixa leave
                // them; any other number would give the position past the last entry.
                const auto pos = std::find(kHorasOcupacao.begin(), kHorasOcupacao.end(), horas);
                return semHoras * FatorHorasOcupacao(int(pos - kHorasOcupacao.begin())).value();
            };
            barras.push_back({dado, f.minimo, consumo(f.minimo), f.maximo, consumo(f.maximo)});
            continue;
        }
        const auto consumo = [&](double x) {
            // One input moves at a time, starting afresh from the design's entries, so the bars do
            // not build on each other.
            return CalcularConsumo(c, ComValor(p.entradas, dado, x), fh).E;
        };
        barras.push_back({dado, f.minimo, consumo(f.minimo), f.maximo, consumo(f.maximo)});
    }
    // The bars were added in enum order, which a stable sort preserves among equals. The amplitude
    // has no sign: a fall from 120 to 100 ranks with a rise from 100 to 120.
    std::stable_sort(barras.begin(), barras.end(),
                     [](const BarraSensibilidade &a, const BarraSensibilidade &b) {
                         return a.amplitude() > b.amplitude();
                     });
    return barras;
}

std::vector<PontoCurva> CurvaNaFaixa(const CoeficientesModelo &c, const ProjetoAnalise &p,
                                     DadoAnalise dado, const FaixaProjeto &faixa, int pontos)
{
    std::vector<PontoCurva> curva;
    if (dado == D::HorasOcupDia) {
        // The hours scale the whole sum: each entry is one product.
        const double semHoras = CalcularConsumo(c, p.entradas, 1.0).E;
        for (int pos = 0; pos < int(kHorasOcupacao.size()); ++pos) {
            const double horas = kHorasOcupacao[std::size_t(pos)];
            // Both ends count, so 8 to 12 gives the points 8, 10 and 12. `pontos` plays no part
            // for the hours.
            if (horas >= faixa.minimo && horas <= faixa.maximo)
                curva.push_back({horas, semHoras * FatorHorasOcupacao(pos).value()});
        }
        return curva;
    }
    const double fh = FatorHorasOcupacao(p.posHoras).value();
    // With one point the step below would divide by zero.
    pontos = std::max(pontos, 2);
    curva.reserve(std::size_t(pontos));
    for (int i = 0; i < pontos; ++i) {
        // The last point takes the maximum itself, free of rounding. For 10 to 80 in 101 points, i
        // = 50 gives 10 + 70 * 50 / 100 = 45.
        const double x = i == pontos - 1
                             ? faixa.maximo
                             : faixa.minimo + (faixa.maximo - faixa.minimo) * i / (pontos - 1);
        curva.push_back({x, CalcularConsumo(c, ComValor(p.entradas, dado, x), fh).E});
    }
    return curva;
}

MetaNaFaixa ResolverMetaNaFaixa(const CoeficientesModelo &c, const ProjetoAnalise &p,
                                DadoAnalise dado, double alvo, const FaixaProjeto &faixa)
{
    const SolucaoMeta solucao = ResolverMeta(c, p, dado, alvo);
    // The same search held to the design range, so the caller can show what the range allows
    // beside what the target needs.
    const SolucaoMeta naFaixa = ResolverMeta(c, p, dado, alvo, faixa.minimo, faixa.maximo);
    // An input that moves nothing is left as it is: no value is offered to rule out.
    const double folga = 0.5e-4;
    // The tolerance forgives rounding at the ends: with a maximum of 80, a solution of 80.00004 is
    // inside and 80.0002 is outside.
    const bool fora = !solucao.semEfeito && (solucao.valor < faixa.minimo - folga ||
                                             solucao.valor > faixa.maximo + folga);
    return {solucao, naFaixa, fora};
}

} // namespace termiva
