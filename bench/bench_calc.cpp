// SPDX-License-Identifier: GPL-3.0-or-later

// termiva-nev-calc on one core: CSV bytes in to CSV bytes out, whole and by
// stage (reading, checking and calculating, writing), and a sweep of a
// million grid points computing the annual consumption only.

#include "cli/calculadora.h"
#include "cli/varredura.h"
#include "model/catalogos.h"
#include "model/validacao.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

using namespace termiva;

namespace {

// Designs as a spreadsheet would hold them: typed numbers with up to two
// decimals, a catalogue entry now and then, one row in fifty out of range.
std::string CsvDeProjetos(int linhas, DialetoCsv dialeto)
{
    const char campo = SeparadorCampos(dialeto);
    const char decimal = SeparadorDecimal(dialeto);
    std::mt19937 gerador(7);
    const auto sorteio = [&](int n) {
        return int(std::uniform_int_distribution<>(0, n - 1)(gerador));
    };
    const auto numero = [&](int minimo, int maximo) {
        std::string texto = std::to_string(minimo + sorteio(maximo - minimo));
        if (sorteio(2))
            texto += decimal + std::to_string(10 + sorteio(90));
        return texto;
    };
    std::string csv;
    for (std::string_view nome : kNomesColunasEntrada) {
        csv += nome;
        csv += nome == "horas" ? '\n' : campo;
    }
    const std::string horas[] = {"8", "10", "12", "24"};
    const std::string fatorProjecao = {'0', decimal, '4'};
    for (int i = 0; i < linhas; ++i) {
        std::string nome = "p";
        nome += std::to_string(i);
        const std::string vidro = sorteio(4) == 0 ? "Vidro verde 3mm" : "";
        const std::string cor = sorteio(4) == 0 ? "Branco" : "";
        const std::string campos[] = {nome,
                                      sorteio(50) == 0 ? "250" : numero(5, 100),
                                      numero(5, 100),
                                      numero(2, 6),
                                      std::to_string(1 + sorteio(20)),
                                      std::to_string(sorteio(100)),
                                      numero(0, 30),
                                      numero(0, 30),
                                      vidro,
                                      vidro.empty() ? numero(20, 90) : "",
                                      numero(0, 90),
                                      sorteio(2) ? fatorProjecao : "0",
                                      "",
                                      numero(1, 5),
                                      cor,
                                      cor.empty() ? numero(30, 90) : "",
                                      horas[sorteio(4)]};
        for (std::size_t k = 0; k < std::size(campos); ++k) {
            csv += campos[k];
            csv += k + 1 == std::size(campos) ? '\n' : campo;
        }
    }
    return csv;
}

// The whole road of a CSV file through the calculator, minus the disk: read,
// validate, calculate, write. The output is handed on a megabyte at a time,
// as it would be to standard output.
void BM_CsvParaCsv(benchmark::State &state)
{
    const DialetoCsv dialeto = state.range(0) ? DialetoCsv::Regional : DialetoCsv::Padrao;
    const int linhas = 200'000;
    const std::string csv = CsvDeProjetos(linhas, dialeto);
    std::size_t bytesSaida = 0;
    for (auto _ : state) {
        LeitorCsv leitor(QByteArrayView(csv.data(), qsizetype(csv.size())));
        EscritorCsv escritor(dialeto);
        escritor.escreverCabecalho();
        bytesSaida = 0;
        const auto contagem = CalcularLinhasCsv(leitor, escritor, [&](std::string_view bytes) {
            bytesSaida += bytes.size();
            benchmark::DoNotOptimize(bytes.data());
            return true;
        });
        bytesSaida += escritor.bytes().size();
        if (!contagem || contagem->linhas != linhas)
            state.SkipWithError("linhas perdidas");
    }
    state.SetItemsProcessed(state.iterations() * linhas);
    state.SetBytesProcessed(state.iterations() * qint64(csv.size()));
    state.counters["bytes_saida_por_linha"] = double(bytesSaida) / linhas;
}
BENCHMARK(BM_CsvParaCsv)->Arg(0)->Arg(1)->ArgName("regional")->Unit(benchmark::kMillisecond);

// The same road in its three stages, each over the rows the stage before
// gives, kept apart beforehand: reading only, checking and calculating only,
// writing only. The checking and writing stages go round the first
// kLinhasDistintas rows of the file: kept apart, every row takes a kilobyte,
// and walking 200 000 of them would time the memory instead of the stage.
struct LinhaGuardada {
    std::array<std::string, kColunasEntrada> campos;
    std::array<std::string, kNumerosEntrada> numeros;
    std::array<int, kListasEntrada> posicoes{};
    bool recusada = false;
    std::string recusa;

    std::array<std::string_view, kColunasEntrada> vistas() const
    {
        std::array<std::string_view, kColunasEntrada> v;
        std::copy(campos.begin(), campos.end(), v.begin());
        return v;
    }
    TextosEntradaBytes textos() const
    {
        TextosEntradaBytes t;
        std::copy(numeros.begin(), numeros.end(), t.numeros.begin());
        t.posicoes = posicoes;
        return t;
    }
};

std::vector<LinhaGuardada> LinhasLidas(const std::string &csv)
{
    std::vector<LinhaGuardada> guardadas;
    LeitorCsv leitor(QByteArrayView(csv.data(), qsizetype(csv.size())));
    LinhaCsv linha;
    while (leitor.proxima(linha)) {
        LinhaGuardada g;
        for (std::size_t k = 0; k < g.campos.size(); ++k)
            g.campos[k] = linha.campos[k];
        for (std::size_t k = 0; k < g.numeros.size(); ++k)
            g.numeros[k] = linha.textos.numeros[k];
        g.posicoes = linha.textos.posicoes;
        g.recusada = linha.recusa.has_value();
        if (linha.recusa)
            g.recusa = linha.recusa->toStdString();
        guardadas.push_back(std::move(g));
    }
    return guardadas;
}

struct Calculada {
    ResultadoModelo resultado{};
    ParcelasConsumo parcelas{};
    std::string_view erro;
};

// What CalcularLinhasCsv does between reading a row and writing it.
Calculada Calcular(const LinhaGuardada &linha, char decimal, bool composicao)
{
    Calculada c;
    if (linha.recusada) {
        c.erro = linha.recusa;
        return c;
    }
    try {
        const TextosEntradaBytes textos = linha.textos();
        EntradasModelo e;
        if (const auto falha = ValidarELerEntradas(textos, decimal, e)) {
            c.erro = falha->mensagem;
        } else {
            const double fh = FatorHorasOcupacao(textos.posicoes[3]).value();
            c.resultado = CalcularConsumo(kCoeficientesModelo, e, fh);
            if (composicao)
                c.parcelas = DecomporConsumo(kCoeficientesModelo, e, fh);
        }
    } catch (const ErroConversao &) {
        c.erro = "erro de conversão";
    }
    return c;
}

constexpr int kLinhasEtapas = 200'000;
constexpr int kLinhasDistintas = 2'000;
constexpr int kVoltas = kLinhasEtapas / kLinhasDistintas;

void BM_EtapaLeitura(benchmark::State &state)
{
    const DialetoCsv dialeto = state.range(0) ? DialetoCsv::Regional : DialetoCsv::Padrao;
    const std::string csv = CsvDeProjetos(kLinhasEtapas, dialeto);
    for (auto _ : state) {
        LeitorCsv leitor(QByteArrayView(csv.data(), qsizetype(csv.size())));
        LinhaCsv linha;
        int linhas = 0;
        while (leitor.proxima(linha)) {
            benchmark::DoNotOptimize(linha.textos.numeros[0].data());
            ++linhas;
        }
        if (linhas != kLinhasEtapas)
            state.SkipWithError("linhas perdidas");
    }
    state.SetItemsProcessed(state.iterations() * kLinhasEtapas);
}
BENCHMARK(BM_EtapaLeitura)->Arg(0)->Arg(1)->ArgName("regional")->Unit(benchmark::kMillisecond);

void BM_EtapaCalculo(benchmark::State &state)
{
    const DialetoCsv dialeto = state.range(0) ? DialetoCsv::Regional : DialetoCsv::Padrao;
    const std::vector<LinhaGuardada> linhas = LinhasLidas(CsvDeProjetos(kLinhasDistintas, dialeto));
    for (auto _ : state)
        for (int volta = 0; volta < kVoltas; ++volta)
            for (const LinhaGuardada &linha : linhas) {
                const Calculada c = Calcular(linha, dialeto.decimal, false);
                benchmark::DoNotOptimize(c);
            }
    state.SetItemsProcessed(state.iterations() * kVoltas * qint64(linhas.size()));
}
BENCHMARK(BM_EtapaCalculo)->Arg(0)->Arg(1)->ArgName("regional")->Unit(benchmark::kMillisecond);

// Writing, the second argument asking for the eight parts as well.
void BM_EtapaEscrita(benchmark::State &state)
{
    const DialetoCsv dialeto = state.range(0) ? DialetoCsv::Regional : DialetoCsv::Padrao;
    const bool composicao = state.range(1) != 0;
    const std::vector<LinhaGuardada> linhas = LinhasLidas(CsvDeProjetos(kLinhasDistintas, dialeto));
    std::vector<Calculada> calculadas;
    for (const LinhaGuardada &linha : linhas)
        calculadas.push_back(Calcular(linha, dialeto.decimal, composicao));
    std::vector<std::array<std::string_view, kColunasEntrada>> vistas;
    for (const LinhaGuardada &linha : linhas)
        vistas.push_back(linha.vistas());
    constexpr std::size_t kDespejo = 1 << 20;
    for (auto _ : state) {
        EscritorCsv escritor(dialeto, composicao);
        escritor.escreverCabecalho();
        for (int volta = 0; volta < kVoltas; ++volta)
            for (std::size_t i = 0; i < linhas.size(); ++i) {
                const Calculada &c = calculadas[i];
                escritor.escreverLinha(vistas[i], dialeto.decimal, &c.resultado, &c.parcelas,
                                       c.erro);
                if (escritor.bytes().size() >= kDespejo) {
                    benchmark::DoNotOptimize(escritor.bytes().data());
                    escritor.descartar();
                }
            }
        benchmark::DoNotOptimize(escritor.bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * kVoltas * qint64(linhas.size()));
}
BENCHMARK(BM_EtapaEscrita)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"regional", "composicao"})
    ->Unit(benchmark::kMillisecond);

ProjetoCsv Exemplo()
{
    const QString usuario = QString::fromUtf16(kDefinidoPeloUsuario);
    ProjetoCsv p;
    p.textos = {u"20"_qs, u"10"_qs, u"3"_qs,  u"2"_qs,  u"10"_qs,  u"12"_qs, u"15"_qs,
                usuario,  0,        u"87"_qs, u"40"_qs, u"0,4"_qs, usuario,  0,
                u"2"_qs,  usuario,  0,        u"50"_qs, 1};
    return p;
}

Varredura Grade(std::initializer_list<QStringView> variacoes)
{
    std::vector<EixoVarredura> eixos;
    for (QStringView v : variacoes)
        eixos.push_back(std::get<EixoVarredura>(LerVariacao(v)));
    return std::get<Varredura>(Varredura::Preparar(Exemplo(), u',', eixos, '.'));
}

// The glass areas of the grid below as a list of 1000 values, "0|0,1|...".
QString ListaDeAreas()
{
    QStringList valores;
    for (int k = 0; k < 1000; ++k)
        valores << QString::number(k / 10) + u',' + QString::number(k % 10);
    return u"area_vidro="_qs + valores.join(u'|');
}

// A million grid points (1000 lengths by 1000 glass areas), annual
// consumption only, no rows written. The innermost input is the one given
// last; the second case sweeps the length innermost, which enters every term;
// the third gives the glass areas as a list of values instead of a range.
void BM_VarreduraConsumos(benchmark::State &state)
{
    const QString lista = ListaDeAreas();
    const Varredura v =
        state.range(0) == 1   ? Grade({u"area_vidro=0:99,9:0,1", u"comprimento=1:100,9:0,1"})
        : state.range(0) == 2 ? Grade({u"comprimento=1:100,9:0,1", lista})
                              : Grade({u"comprimento=1:100,9:0,1", u"area_vidro=0:99,9:0,1"});
    std::vector<double> consumos(std::size_t(v.pontos()));
    for (auto _ : state) {
        v.calcularConsumos(consumos);
        benchmark::DoNotOptimize(consumos.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * v.pontos());
}
BENCHMARK(BM_VarreduraConsumos)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("caso")
    ->Unit(benchmark::kMillisecond);

// The same grid written as CSV rows, for comparison.
void BM_VarreduraLinhas(benchmark::State &state)
{
    const Varredura v = Grade({u"comprimento=1:100,9:0,1", u"area_vidro=0:99,9:0,1"});
    for (auto _ : state) {
        EscritorCsv escritor(DialetoCsv::Padrao);
        const auto erros = v.escrever(escritor, [](std::string_view bytes) {
            benchmark::DoNotOptimize(bytes.data());
            return true;
        });
        benchmark::DoNotOptimize(erros);
    }
    state.SetItemsProcessed(state.iterations() * v.pontos());
}
BENCHMARK(BM_VarreduraLinhas)->Unit(benchmark::kMillisecond);

} // namespace
