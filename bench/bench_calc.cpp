// SPDX-License-Identifier: GPL-3.0-or-later

// termiva-nev-calc on one core: CSV bytes in to CSV bytes out, and a sweep of
// a million grid points computing the annual consumption only.

#include "cli/calculadora.h"
#include "cli/varredura.h"
#include "model/catalogos.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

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

ProjetoCsv Exemplo()
{
    const QString usuario = QString::fromUtf16(kDefinidoPeloUsuario);
    ProjetoCsv p;
    p.textos = {u"20"_qs, u"10"_qs, u"3"_qs,  u"2"_qs,  u"10"_qs,  u"12"_qs, u"15"_qs,
                usuario,  0,        u"87"_qs, u"40"_qs, u"0,4"_qs, usuario,  0,
                u"2"_qs,  usuario,  0,        u"50"_qs, 1};
    return p;
}

Varredura Grade(std::initializer_list<const char16_t *> variacoes)
{
    std::vector<EixoVarredura> eixos;
    for (const char16_t *v : variacoes)
        eixos.push_back(std::get<EixoVarredura>(LerVariacao(QStringView(v))));
    return std::get<Varredura>(Varredura::Preparar(Exemplo(), u',', eixos, '.'));
}

// A million grid points (1000 lengths by 1000 glass areas), annual
// consumption only, no rows written. The innermost input is the one given
// last; the second case sweeps the length innermost, which enters every term.
void BM_VarreduraConsumos(benchmark::State &state)
{
    const Varredura v = state.range(0)
                            ? Grade({u"area_vidro=0:99,9:0,1", u"comprimento=1:100,9:0,1"})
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
    ->ArgName("comprimento_por_dentro")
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
