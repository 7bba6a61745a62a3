// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/estudo.h"

#include "model/analise.h"
#include "model/catalogos.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

namespace termiva {

namespace {

constexpr double kInfinito = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double EnergiaAnual(const ResultadoModelo &r) { return r.E * r.Atot; }

// The figures that rank a combination, from its consumption, built area and cost.
struct Figuras {
    double diferenca, economiaAnual, retorno, economiaPorMil;
};

// `energiaBase` is the current design's yearly kWh. The saving is in the
// building's yearly kWh, not in kWh/m²: a measure that changes the built
// area changes what one kWh/m² is worth.
Figuras CalcularFiguras(double consumo, double areaConstruida, qint64 custo, double consumoBase,
                        double energiaBase, const ParametrosEstudo &p)
{
    Figuras f{};
    f.diferenca = consumo - consumoBase;
    const double poupado = energiaBase - consumo * areaConstruida;
    const double reais = double(custo) / 10000.0;
    if (p.tarifa) {
        f.economiaAnual = poupado * *p.tarifa;
        f.retorno = f.economiaAnual <= 0 ? kInfinito : reais <= 0 ? 0 : reais / f.economiaAnual;
    } else {
        f.economiaAnual = f.retorno = kNaN;
    }
    f.economiaPorMil = reais > 0     ? poupado / (reais / 1000.0)
                       : poupado > 0 ? kInfinito
                                     : -kInfinito;
    return f;
}

// A ranking's order as two numbers to minimise, then the enumeration.
struct Chave {
    double primeira, segunda;
    qint64 indice;
};

bool Antes(const Chave &a, const Chave &b)
{
    if (a.primeira != b.primeira)
        return a.primeira < b.primeira;
    if (a.segunda != b.segunda)
        return a.segunda < b.segunda;
    return a.indice < b.indice;
}

// The best `capacidade` keys seen, as a heap with the worst on top; `limite`
// is that worst's first number once full, so most keys are turned away by
// one comparison.
struct Melhores {
    std::vector<Chave> heap;
    double limite = kInfinito;
    std::size_t capacidade = 0;

    // Most keys lose to the worst kept: one comparison, inlined in the loop.
    void oferecer(const Chave &c)
    {
        if (c.primeira <= limite) [[unlikely]]
            inserir(c);
    }

    void inserir(const Chave &c)
    {
        if (capacidade == 0)
            return;
        if (heap.size() < capacidade) {
            heap.push_back(c);
            std::push_heap(heap.begin(), heap.end(), Antes);
            if (heap.size() == capacidade)
                limite = heap.front().primeira;
            return;
        }
        if (!Antes(c, heap.front()))
            return;
        std::pop_heap(heap.begin(), heap.end(), Antes);
        heap.back() = c;
        std::push_heap(heap.begin(), heap.end(), Antes);
        limite = heap.front().primeira;
    }
};

// The cheapest-for-its-consumption points: cost rising, consumption falling.
struct Frente {
    std::vector<PontoFrente> pontos;
    // The last point that turned a combination away. Neighbours in the
    // enumeration differ little, so it mostly turns the next one away too; a
    // point later dropped from the front was dropped for one that dominates
    // it, so the test stays right. Only for combinations offered in the
    // enumeration's order: an equal one later in it is turned away too.
    qint64 custoRecusa = std::numeric_limits<qint64>::max();
    double consumoRecusa = kInfinito;

    void oferecerEmOrdem(qint64 custo, double consumo, qint64 indice)
    {
        if (custoRecusa <= custo && consumoRecusa <= consumo)
            return;
        auto depois = std::upper_bound(
            pontos.begin(), pontos.end(), custo,
            [](qint64 c, const PontoFrente &p) { return c < p.custo.dezMilesimos; });
        if (depois != pontos.begin() && (depois - 1)->consumo <= consumo) {
            custoRecusa = (depois - 1)->custo.dezMilesimos;
            consumoRecusa = (depois - 1)->consumo;
            return;
        }
        oferecer(custo, consumo, indice);
    }

    void oferecer(qint64 custo, double consumo, qint64 indice)
    {
        auto depois = std::upper_bound(
            pontos.begin(), pontos.end(), custo,
            [](qint64 c, const PontoFrente &p) { return c < p.custo.dezMilesimos; });
        if (depois != pontos.begin()) {
            PontoFrente &anterior = *(depois - 1);
            if (anterior.consumo < consumo ||
                (anterior.consumo == consumo && anterior.custo.dezMilesimos < custo))
                return;
            if (anterior.consumo == consumo) { // same cost and consumption
                anterior.indice = std::min(anterior.indice, indice);
                return;
            }
        }
        // Points at this cost or dearer that use as much or more are now dominated.
        auto inicio =
            std::lower_bound(pontos.begin(), depois, custo, [](const PontoFrente &p, qint64 c) {
                return p.custo.dezMilesimos < c;
            });
        auto fim = inicio;
        while (fim != pontos.end() && fim->consumo >= consumo)
            ++fim;
        inicio = pontos.erase(inicio, fim);
        pontos.insert(inicio, PontoFrente{Decimal4{custo}, consumo, indice});
    }
};

// One axis of the density grid.
struct Grade {
    double minimo = 0, escala = 0;
    int celulas = 1;

    Grade(double min, double max, int n) : minimo(min)
    {
        celulas = max > min ? std::max(n, 1) : 1;
        escala = max > min ? celulas / (max - min) : 0;
    }
    int celula(double v) const
    {
        const double x = (v - minimo) * escala;
        return x <= 0 ? 0 : x >= celulas - 1 ? celulas - 1 : int(x);
    }
};

// What one thread gathers; the threads' parts are merged at the end. Each on
// cache lines of its own: the threads write theirs all the time.
struct alignas(64) Parcial {
    qint64 avaliadas = 0, naMeta = 0, noOrcamento = 0, ambos = 0;
    std::array<std::array<Melhores, kFiltrosEstudo>, kCriteriosEstudo> melhores;
    Frente frente;
    std::vector<qint64> contagens;
};

// The consumption and built area along a row of the last measure's options,
// every other input fixed. The input is a template argument (its place among
// the model's numbers, or the hours' factor last) so that the compiler sees
// what does not change along the row and computes it once; each point still
// goes through CalcularConsumo's own operations in their order, so the
// figures are those of "Calcular consumo", bit for bit.
using FuncaoLinha = void (*)(const CoeficientesModelo &, const EntradasModelo &, double,
                             const double *, std::size_t, double *, double *);

template <int N>
void ConsumosDaLinha(const CoeficientesModelo &coeficientes, const EntradasModelo &base, double fh,
                     const double *valores, std::size_t n, double *consumos, double *areas)
{
    // Copies: writing the outputs must not make the compiler reload its inputs.
    const CoeficientesModelo c = coeficientes;
    EntradasModelo e = base;
    for (std::size_t k = 0; k < n; ++k) {
        if constexpr (N < 0)
            fh = valores[k];
        else
            e.*kCamposModelo[std::size_t(N)] = valores[k];
        const ResultadoModelo r = CalcularConsumo(c, e, fh);
        consumos[k] = r.E;
        areas[k] = r.Atot;
    }
}

// By the measure's number + 1: the hours' factor first.
constexpr auto kFuncoesLinha = []<std::size_t... N>(std::index_sequence<N...>)
{
    return std::array<FuncaoLinha, sizeof...(N)>{&ConsumosDaLinha<int(N) - 1>...};
}
(std::make_index_sequence<kNumerosEntrada + 1>{});

// Rows of at least this many combinations are handed to a thread at a time:
// small enough for a cancel to be felt and the threads to finish together,
// large enough for the hand-out to cost nothing.
constexpr qint64 kBloco = 1 << 15;

} // namespace

std::variant<EstudoMedidas, QString> EstudoMedidas::Preparar(const TextosEntrada &base,
                                                             QChar separador,
                                                             std::vector<Medida> medidas,
                                                             const CoeficientesModelo &c)
{
    EstudoMedidas estudo;
    const ResultadoCalculo calculo = CalcularEntradas(base, separador, c);
    if (const auto *falha = std::get_if<FalhaValidacao>(&calculo))
        return QStringLiteral("O projeto da janela principal não pode ser calculado: %1")
            .arg(MensagemDaFalha(*falha));
    if (medidas.empty())
        return QStringLiteral("Acrescente ao menos uma medida ao estudo.");
    const CalculoEntradas &calculoBase = std::get<CalculoEntradas>(calculo);

    // A catalogue list and its property box are one input.
    std::array<bool, kCampos> usado{};
    const auto chave = [](Campo campo) {
        const DescricaoEntrada &e = Entrada(campo);
        return e.tipo == TipoEntrada::NumeroDeCatalogo ? EntradaDaLista(e.lista).campo : campo;
    };
    qint64 combinacoes = 1;
    for (const Medida &m : medidas) {
        const DescricaoEntrada &e = Entrada(m.campo);
        const QString nome = QString::fromUtf16(e.nome);
        if (m.opcoes.empty())
            return QStringLiteral("A medida %1 não tem opções.").arg(nome);
        if (std::exchange(usado[std::size_t(chave(m.campo))], true))
            return QStringLiteral("%1 aparece em duas medidas; junte as opções numa só.").arg(nome);
        const qint64 n = qint64(m.opcoes.size());
        if (combinacoes > kCombinacoesMaximas / n)
            return QStringLiteral("O estudo passaria de %1 combinações; tire opções ou medidas.")
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kCombinacoesMaximas));
        combinacoes *= n;

        Eixo eixo;
        const DescricaoEntrada *numerica = e.ehNumero() ? &e : nullptr;
        if (e.tipo == TipoEntrada::Lista && e.lista != kListaHoras)
            for (const DescricaoEntrada &caixa : kEntradas)
                if (caixa.tipo == TipoEntrada::NumeroDeCatalogo && caixa.lista == e.lista)
                    numerica = &caixa;
        eixo.numero = numerica ? numerica->numero : -1;
        for (const OpcaoMedida &o : m.opcoes) {
            const QString recusa =
                QStringLiteral("%1: opção fora do que o cálculo aceita.").arg(nome);
            if (numerica) {
                if (e.tipo == TipoEntrada::Lista) {
                    const auto catalogo = CatalogoDaLista(e.lista);
                    if (o.posicao < 1 || o.posicao > int(catalogo.size()) ||
                        DecimalDeDouble(catalogo[std::size_t(o.posicao - 1)].valor) != o.valor)
                        return recusa;
                }
                if (o.valor < numerica->minimo || o.valor > numerica->maximo)
                    return recusa;
                eixo.valores.push_back(ValorModelo(numerica->numero, o.valor));
            } else {
                const std::optional<double> fator = FatorHorasOcupacao(o.posicao);
                if (!fator)
                    return recusa;
                eixo.valores.push_back(*fator);
            }
            eixo.custos.push_back(o.custo.dezMilesimos);
        }
        // The option the design has now, if any: a list by its entry, a
        // number by its value. Its cost is already paid, so every option of
        // the measure is costed from it.
        int atual = -1;
        for (std::size_t k = 0; k < m.opcoes.size() && atual < 0; ++k)
            if (e.tipo == TipoEntrada::Lista ? base.*e.posicao == m.opcoes[k].posicao
                                             : eixo.valores[k] == calculoBase.entradas.*e.modelo)
                atual = int(k);
        if (atual >= 0) {
            const qint64 pago = eixo.custos[std::size_t(atual)];
            for (qint64 &custo : eixo.custos)
                custo -= pago;
        }
        estudo.m_opcoesAtuais.push_back(atual);
        estudo.m_eixos.push_back(std::move(eixo));
    }
    estudo.m_textosBase = base;
    estudo.m_separador = separador;
    estudo.m_coeficientes = c;
    estudo.m_medidas = std::move(medidas);
    estudo.m_base = calculoBase;
    estudo.m_combinacoes = combinacoes;
    return estudo;
}

std::vector<int> EstudoMedidas::opcoesDe(qint64 indice) const
{
    std::vector<int> opcoes(m_medidas.size());
    for (std::size_t m = m_medidas.size(); m-- > 0;) {
        const qint64 n = qint64(m_medidas[m].opcoes.size());
        opcoes[m] = int(indice % n);
        indice /= n;
    }
    return opcoes;
}

qint64 EstudoMedidas::indiceDe(const std::vector<int> &opcoes) const
{
    qint64 indice = 0;
    for (std::size_t m = 0; m < m_medidas.size(); ++m)
        indice = indice * qint64(m_medidas[m].opcoes.size()) + opcoes[m];
    return indice;
}

CombinacaoEstudo EstudoMedidas::combinacao(qint64 indice, const ParametrosEstudo &parametros) const
{
    CombinacaoEstudo c;
    c.indice = indice;
    c.opcoes = opcoesDe(indice);
    EntradasModelo e = m_base.entradas;
    double fh = m_base.fatorHoras;
    qint64 custo = 0;
    for (std::size_t m = 0; m < m_eixos.size(); ++m) {
        const Eixo &eixo = m_eixos[m];
        const double valor = eixo.valores[std::size_t(c.opcoes[m])];
        (eixo.numero < 0 ? fh : e.*kCamposModelo[std::size_t(eixo.numero)]) = valor;
        custo += eixo.custos[std::size_t(c.opcoes[m])];
    }
    c.resultado = CalcularConsumo(m_coeficientes, e, fh);
    c.custo = Decimal4{custo};
    const Figuras f = CalcularFiguras(c.resultado.E, c.resultado.Atot, custo, m_base.resultado.E,
                                      EnergiaAnual(m_base.resultado), parametros);
    c.diferenca = f.diferenca;
    c.economiaAnual = f.economiaAnual;
    c.retorno = f.retorno;
    c.economiaPorMil = f.economiaPorMil;
    return c;
}

TextosEntrada EstudoMedidas::textos(qint64 indice) const
{
    TextosEntrada t = m_textosBase;
    const std::vector<int> opcoes = opcoesDe(indice);
    for (std::size_t m = 0; m < m_medidas.size(); ++m)
        t = ComOpcao(std::move(t), m_medidas[m].campo, m_medidas[m].opcoes[std::size_t(opcoes[m])],
                     m_separador);
    return t;
}

ResultadoEstudo CalcularEstudo(const EstudoMedidas &estudo, const ParametrosEstudo &parametros,
                               const std::atomic<bool> *cancelar, std::atomic<qint64> *avaliadas,
                               int linhas, int colunas, int linhasGrade)
{
    ResultadoEstudo resultado;
    const qint64 total = estudo.combinacoes();
    const auto &eixos = estudo.m_eixos;
    const std::size_t nEixos = eixos.size();
    const CoeficientesModelo &coef = estudo.m_coeficientes;
    const double consumoBase = estudo.m_base.resultado.E;
    const double energiaBase = EnergiaAnual(estudo.m_base.resultado);

    // The grid's ranges before the run, so that one pass does: the cost is a
    // sum, so its ends are the sums of each measure's cheapest and dearest;
    // the consumption is linear in each input the measures set (in 1/x for
    // the plan's sides and the floors), so its ends are at combinations of
    // each measure's extreme values.
    qint64 custoMin = 0, custoMax = 0;
    for (const auto &eixo : eixos) {
        custoMin += *std::min_element(eixo.custos.begin(), eixo.custos.end());
        custoMax += *std::max_element(eixo.custos.begin(), eixo.custos.end());
    }
    double consumoMin = kInfinito, consumoMax = -kInfinito;
    if (total > 0) {
        std::vector<std::array<double, 2>> extremos;
        for (const auto &eixo : eixos) {
            const auto [lo, hi] = std::minmax_element(eixo.valores.begin(), eixo.valores.end());
            extremos.push_back({*lo, *hi});
        }
        const std::size_t vertices = std::size_t(1) << nEixos;
        for (std::size_t v = 0; v < vertices; ++v) {
            EntradasModelo e = estudo.m_base.entradas;
            double fh = estudo.m_base.fatorHoras;
            for (std::size_t m = 0; m < nEixos; ++m)
                (eixos[m].numero < 0 ? fh : e.*kCamposModelo[std::size_t(eixos[m].numero)]) =
                    extremos[m][(v >> m) & 1];
            const double consumo = CalcularConsumo(coef, e, fh).E;
            consumoMin = std::min(consumoMin, consumo);
            consumoMax = std::max(consumoMax, consumo);
        }
    }
    const Grade gradeX(consumoMin, consumoMax, colunas);
    const Grade gradeY(double(custoMin), double(custoMax), linhasGrade);
    DensidadeEstudo &densidade = resultado.densidade;
    densidade.colunas = gradeX.celulas;
    densidade.linhas = gradeY.celulas;
    densidade.consumoMinimo = total > 0 ? consumoMin : 0;
    densidade.consumoMaximo = total > 0 ? consumoMax : 0;
    densidade.custoMinimo = double(custoMin) / 10000.0;
    densidade.custoMaximo = double(custoMax) / 10000.0;
    const std::size_t celulas = std::size_t(densidade.colunas) * std::size_t(densidade.linhas);

    const bool comMeta = parametros.meta.has_value();
    const double meta = parametros.meta.value_or(0);
    const qint64 orcamento = parametros.orcamento ? parametros.orcamento->dezMilesimos
                                                  : std::numeric_limits<qint64>::max();
    const std::size_t capacidade = std::size_t(std::max(parametros.melhores, 0));

    // The work is handed out in rows of the last measure's options (pieces of
    // at most kBloco of them): along a row only one input changes, which lets
    // the compiler compute the rest of the equation once per row.
    const auto &ultimo = eixos.back();
    const qint64 nUltimo = qint64(ultimo.valores.size());
    const qint64 pedacosPorLinha = (nUltimo + kBloco - 1) / kBloco;
    const qint64 pedacos = total > 0 ? total / nUltimo * pedacosPorLinha : 0;
    const qint64 pedacosPorVez = std::max<qint64>(1, kBloco / std::min(nUltimo, kBloco));
    const FuncaoLinha consumosDaLinha = kFuncoesLinha[std::size_t(ultimo.numero + 1)];
    const bool comTarifa = parametros.tarifa.has_value();

    std::atomic<qint64> proximo{0};
    const auto trabalhar = [&](Parcial &p) {
        for (auto &porCriterio : p.melhores)
            for (Melhores &m : porCriterio)
                m.capacidade = capacidade;
        p.contagens.assign(celulas, 0);
        const std::size_t nExternos = nEixos - 1;
        std::vector<int> opcoes(nExternos);
        std::vector<double *> destinos(nExternos);
        EntradasModelo e = estudo.m_base.entradas;
        double fh = estudo.m_base.fatorHoras;
        for (std::size_t m = 0; m < nExternos; ++m)
            destinos[m] =
                eixos[m].numero < 0 ? &fh : &(e.*kCamposModelo[std::size_t(eixos[m].numero)]);
        const std::size_t tamanhoBuffer = std::size_t(std::min(nUltimo, kBloco));
        std::vector<double> consumos(tamanhoBuffer), areas(tamanhoBuffer);

        // Counted in locals, which the compiler keeps in registers.
        qint64 naMetaTotal = 0, noOrcamentoTotal = 0, ambosTotal = 0;
        const auto registrar = [&](double consumo, double area, qint64 custo, qint64 indice) {
            const bool naMeta = comMeta && consumo <= meta;
            const bool noOrcamento = custo <= orcamento;
            naMetaTotal += naMeta;
            noOrcamentoTotal += noOrcamento;
            ambosTotal += naMeta && noOrcamento;
            ++p.contagens[std::size_t(gradeY.celula(double(custo))) *
                              std::size_t(densidade.colunas) +
                          std::size_t(gradeX.celula(consumo))];
            p.frente.oferecerEmOrdem(custo, consumo, indice);
            if (capacidade == 0)
                return;
            const Figuras f =
                CalcularFiguras(consumo, area, custo, consumoBase, energiaBase, parametros);
            const double reais = double(custo);
            const auto oferecer = [&](int filtro) {
                auto &m = p.melhores;
                const auto f0 = std::size_t(filtro);
                m[std::size_t(CriterioEstudo::Consumo)][f0].oferecer({consumo, reais, indice});
                m[std::size_t(CriterioEstudo::Custo)][f0].oferecer({reais, consumo, indice});
                m[std::size_t(CriterioEstudo::EconomiaPorCusto)][f0].oferecer(
                    {-f.economiaPorMil, consumo, indice});
                if (comTarifa) {
                    m[std::size_t(CriterioEstudo::EconomiaAnual)][f0].oferecer(
                        {-f.economiaAnual, reais, indice});
                    m[std::size_t(CriterioEstudo::Retorno)][f0].oferecer(
                        {f.retorno, -f.economiaAnual, indice});
                }
            };
            oferecer(kTodas);
            if (naMeta)
                oferecer(kNaMeta);
            if (noOrcamento)
                oferecer(kNoOrcamento);
            if (naMeta && noOrcamento)
                oferecer(kNaMetaENoOrcamento);
        };

        while (!(cancelar && cancelar->load(std::memory_order_relaxed))) {
            const qint64 inicio = proximo.fetch_add(pedacosPorVez, std::memory_order_relaxed);
            if (inicio >= pedacos)
                break;
            const qint64 fim = std::min(pedacos, inicio + pedacosPorVez);
            // The other measures' options at the first row, as an odometer.
            qint64 resto = inicio / pedacosPorLinha;
            qint64 custoExterno = 0;
            for (std::size_t m = nExternos; m-- > 0;) {
                const qint64 n = qint64(eixos[m].valores.size());
                opcoes[m] = int(resto % n);
                resto /= n;
                *destinos[m] = eixos[m].valores[std::size_t(opcoes[m])];
                custoExterno += eixos[m].custos[std::size_t(opcoes[m])];
            }
            qint64 feitas = 0;
            for (qint64 pedaco = inicio; pedaco < fim; ++pedaco) {
                const qint64 linha = pedaco / pedacosPorLinha;
                const qint64 primeira = pedaco % pedacosPorLinha * kBloco;
                const std::size_t n = std::size_t(std::min(kBloco, nUltimo - primeira));
                consumosDaLinha(coef, e, fh, ultimo.valores.data() + primeira, n, consumos.data(),
                                areas.data());
                const qint64 indice0 = linha * nUltimo + primeira;
                for (std::size_t k = 0; k < n; ++k)
                    registrar(consumos[k], areas[k],
                              custoExterno + ultimo.custos[std::size_t(primeira) + k],
                              indice0 + qint64(k));
                feitas += qint64(n);
                if (primeira + qint64(n) < nUltimo)
                    continue;
                // The row is done: the next one, the last of the others turning fastest.
                for (std::size_t m = nExternos; m-- > 0;) {
                    const auto &eixo = eixos[m];
                    custoExterno -= eixo.custos[std::size_t(opcoes[m])];
                    if (++opcoes[m] == int(eixo.valores.size()))
                        opcoes[m] = 0;
                    *destinos[m] = eixo.valores[std::size_t(opcoes[m])];
                    custoExterno += eixo.custos[std::size_t(opcoes[m])];
                    if (opcoes[m] != 0)
                        break;
                }
            }
            p.avaliadas += feitas;
            if (avaliadas)
                avaliadas->fetch_add(feitas, std::memory_order_relaxed);
        }
        p.naMeta = naMetaTotal;
        p.noOrcamento = noOrcamentoTotal;
        p.ambos = ambosTotal;
    };

    const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
    int nThreads = linhas > 0 ? linhas : int(nucleos);
    // Below a few blocks a thread costs more than it saves.
    nThreads = int(std::clamp<qint64>(pedacos / (4 * pedacosPorVez), 1, nThreads));
    std::vector<Parcial> parciais(static_cast<std::size_t>(nThreads));
    {
        std::vector<std::jthread> threads;
        for (int t = 1; t < nThreads; ++t)
            threads.emplace_back(trabalhar, std::ref(parciais[std::size_t(t)]));
        trabalhar(parciais[0]);
    }

    // Merged in a fixed order with total orders, so the threads' shares do
    // not show in the result.
    densidade.contagens.assign(celulas, 0);
    Frente frente;
    std::array<std::array<std::vector<Chave>, kFiltrosEstudo>, kCriteriosEstudo> chaves;
    for (Parcial &p : parciais) {
        resultado.avaliadas += p.avaliadas;
        resultado.naMeta += p.naMeta;
        resultado.noOrcamento += p.noOrcamento;
        resultado.naMetaENoOrcamento += p.ambos;
        for (std::size_t i = 0; i < celulas; ++i)
            densidade.contagens[i] += p.contagens[i];
        for (const PontoFrente &ponto : p.frente.pontos)
            frente.oferecer(ponto.custo.dezMilesimos, ponto.consumo, ponto.indice);
        for (std::size_t k = 0; k < kCriteriosEstudo; ++k)
            for (std::size_t f = 0; f < kFiltrosEstudo; ++f)
                chaves[k][f].insert(chaves[k][f].end(), p.melhores[k][f].heap.begin(),
                                    p.melhores[k][f].heap.end());
    }
    resultado.cancelado = resultado.avaliadas < total;
    resultado.frente = std::move(frente.pontos);
    for (std::size_t k = 0; k < kCriteriosEstudo; ++k)
        for (std::size_t f = 0; f < kFiltrosEstudo; ++f) {
            std::vector<Chave> &lista = chaves[k][f];
            std::sort(lista.begin(), lista.end(), Antes);
            if (lista.size() > capacidade)
                lista.resize(capacidade);
            for (const Chave &c : lista)
                resultado.melhores[k][f].push_back(estudo.combinacao(c.indice, parametros));
        }
    return resultado;
}

} // namespace termiva
