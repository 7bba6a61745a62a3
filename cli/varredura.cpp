// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/varredura.h"

#include "model/analise.h"
#include "model/catalogos.h"
#include "model/modelo.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace termiva {

namespace {

QString Texto(std::string_view bytes) { return TextoDeUtf8(bytes); }

QString NomeDoNumero(int numero)
{
    return Texto(kNomesColunasEntrada[std::size_t(kColunasDosNumeros[std::size_t(numero)])]);
}

// The consumption along one input with every other one fixed. The input is a
// template argument so that the compiler sees which terms do not change along
// the row and computes them once; each point still goes through
// CalcularConsumo's own operations in its own order, so the figures are
// those of the window, bit for bit.
template <std::size_t N>
void ConsumosAoLongo(const EntradasModelo &base, double fh, const double *valores, double *saida,
                     std::size_t n)
{
    EntradasModelo e = base;
    for (std::size_t k = 0; k < n; ++k) {
        e.*kCamposModelo[N] = valores[k];
        saida[k] = CalcularConsumo(kCoeficientesModelo, e, fh).E;
    }
}

using FuncaoLinha = void (*)(const EntradasModelo &, double, const double *, double *, std::size_t);
constexpr auto kFuncoesLinha = []<std::size_t... N>(std::index_sequence<N...>)
{
    return std::array<FuncaoLinha, sizeof...(N)>{&ConsumosAoLongo<N>...};
}
(std::make_index_sequence<kNumerosEntrada>{});

// Inner rows up to this many points keep their values for the whole grid;
// longer ones are done in blocks of it.
constexpr std::size_t kBloco = 1 << 16;

} // namespace

std::optional<Decimal4> LerNumeroOpcao(QStringView texto)
{
    if (std::optional<Decimal4> valor = ConverterDecimal(texto, u'.'))
        return valor;
    return ConverterDecimal(texto, u',');
}

qint64 EixoVarredura::pontos() const
{
    // Unsigned arithmetic: fim - inicio may not fit a qint64, but fits a quint64.
    const quint64 intervalos =
        (quint64(fim.dezMilesimos) - quint64(inicio.dezMilesimos)) / quint64(passo.dezMilesimos);
    constexpr quint64 kMaximo = quint64(std::numeric_limits<qint64>::max());
    return intervalos >= kMaximo ? std::numeric_limits<qint64>::max() : qint64(intervalos + 1);
}

Decimal4 EixoVarredura::valor(qint64 k) const
{
    return Decimal4{
        qint64(quint64(inicio.dezMilesimos) + quint64(k) * quint64(passo.dezMilesimos))};
}

std::variant<EixoVarredura, QString> LerVariacao(QStringView texto)
{
    const qsizetype igual = texto.indexOf(u'=');
    const QList<QStringView> partes =
        igual < 0 ? QList<QStringView>() : texto.sliced(igual + 1).split(u':');
    if (partes.size() != 3)
        return QStringLiteral("--variar espera NOME=INÍCIO:FIM:PASSO, não \"%1\".").arg(texto);

    const QStringView nome = texto.first(igual);
    int numero = -1;
    QStringList nomes;
    for (int n = 0; n < kNumerosEntrada; ++n) {
        nomes << NomeDoNumero(n);
        if (nome == nomes.last())
            numero = n;
    }
    if (numero < 0)
        return QStringLiteral("--variar: \"%1\" não é um dado numérico; use %2.")
            .arg(nome, nomes.join(QStringLiteral(", ")));

    // The messages quote the numbers as typed: a value read otherwise (rounded
    // to four decimals) would leave the user guessing.
    std::array<Decimal4, 3> valores;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const QStringView parte = partes[qsizetype(i)];
        const std::optional<Decimal4> valor = LerNumeroOpcao(parte);
        if (!valor)
            return QStringLiteral("--variar %1: \"%2\" não é um número.").arg(nome, parte);
        if (CasasDecimais(parte) > 4)
            return QStringLiteral("--variar %1: \"%2\" tem mais de quatro casas decimais; os "
                                  "dados aceitam até quatro (o menor passo é 0,0001).")
                .arg(nome, parte);
        valores[i] = *valor;
    }
    const EixoVarredura eixo{numero, valores[0], valores[1], valores[2]};
    if (eixo.passo <= Decimal4{})
        return QStringLiteral("--variar %1: o passo \"%2\" deve ser maior que zero.")
            .arg(nome, partes[2]);
    if (eixo.inicio > eixo.fim)
        return QStringLiteral("--variar %1: o início \"%2\" é maior que o fim \"%3\".")
            .arg(nome, partes[0], partes[1]);
    return eixo;
}

std::variant<Varredura, QString> Varredura::Preparar(const ProjetoCsv &base, QChar separador,
                                                     std::vector<EixoVarredura> eixos,
                                                     char decimalSaida)
{
    Varredura v;
    v.m_decimal = decimalSaida;
    v.m_campos = CamposDoProjeto(base, separador, decimalSaida);
    v.m_posicoes = {base.textos.posTipoDeVidro, base.textos.posTipoDeCobertura,
                    base.textos.posCorDaCobertura, base.textos.posHorasOcupDia};

    std::array<bool, kNumerosEntrada> variado{};
    for (const EixoVarredura &eixo : eixos) {
        if (variado[std::size_t(eixo.numero)])
            return QStringLiteral("--variar %1 aparece mais de uma vez.")
                .arg(NomeDoNumero(eixo.numero));
        variado[std::size_t(eixo.numero)] = true;

        const qint64 pontos = eixo.pontos();
        if (pontos > kPontosMaximosGrade || v.m_pontos > kPontosMaximosGrade / pontos)
            return QStringLiteral("A grade passaria de %1 pontos; use passos maiores ou "
                                  "faixas menores.")
                .arg(kPontosMaximosGrade);
        v.m_pontos *= pontos;

        // A catalogue entry fixes its property: sweeping it would only make
        // rows that disagree with the entry.
        const DescricaoEntrada &entrada = EntradaNumerica(eixo.numero);
        if (entrada.tipo == TipoEntrada::NumeroDeCatalogo &&
            v.m_posicoes[std::size_t(entrada.lista)] > 0) {
            const std::size_t lista = std::size_t(Coluna(EntradaDaLista(entrada.lista).campo));
            return QStringLiteral("--variar %1: o projeto base usa %2 \"%3\" do catálogo; "
                                  "para variar o valor, use \"%4\".")
                .arg(NomeDoNumero(eixo.numero), Texto(kNomesColunasEntrada[lista]),
                     Texto(v.m_campos[lista]), QString::fromUtf16(kDefinidoPeloUsuario));
        }

        // Sweep texts are numbers by construction, so only the range can fail
        // them, and the points within it are one run of k.
        const auto [minimo, maximo] = FaixaDoNumero(eixo.numero);
        const quint64 a = quint64(eixo.inicio.dezMilesimos);
        const quint64 s = quint64(eixo.passo.dezMilesimos);
        qint64 primeiro = 0;
        if (eixo.inicio < minimo) {
            const quint64 falta = quint64(minimo.dezMilesimos) - a;
            primeiro = qint64(std::min<quint64>(falta / s + (falta % s != 0), quint64(pontos)));
        }
        qint64 ultimo = -1;
        if (eixo.inicio <= maximo)
            ultimo = qint64(
                std::min<quint64>((quint64(maximo.dezMilesimos) - a) / s, quint64(pontos - 1)));
        v.m_eixos.push_back({eixo, PassoDoNumero(eixo.numero), primeiro, ultimo});
    }

    // The inputs not swept are checked once, in the chain's order.
    const TextosEntradaBytes textos = v.textosBase();
    for (int passo = 1; passo <= 16 && !v.m_falhaBase.passo; ++passo) {
        int numero = -1;
        for (int n = 0; n < kNumerosEntrada; ++n)
            if (PassoDoNumero(n) == passo)
                numero = n;
        if (numero >= 0 && variado[std::size_t(numero)])
            continue;
        try {
            Decimal4 valor;
            if (const auto falha = ValidarPasso(passo, textos, decimalSaida, &valor))
                v.m_falhaBase = {passo, std::string(falha->mensagem)};
            else if (numero >= 0)
                v.m_entradas.*kCamposModelo[std::size_t(numero)] = ValorModelo(numero, valor);
        } catch (const ErroConversao &erro) {
            v.m_falhaBase = {passo, erro.mensagem().toStdString()};
        }
    }
    if (!v.m_falhaBase.passo)
        v.m_fh = FatorHorasOcupacao(v.m_posicoes[3]).value();
    return v;
}

TextosEntradaBytes Varredura::textosBase() const
{
    TextosEntradaBytes t;
    for (std::size_t n = 0; n < kColunasDosNumeros.size(); ++n)
        t.numeros[n] = m_campos[std::size_t(kColunasDosNumeros[n])];
    t.posicoes = m_posicoes;
    return t;
}

void Varredura::calcularConsumos(std::span<double> consumos) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (m_falhaBase.passo) {
        std::fill(consumos.begin(), consumos.end(), kNaN);
        return;
    }
    if (m_eixos.empty()) {
        consumos[0] = CalcularConsumo(kCoeficientesModelo, m_entradas, m_fh).E;
        return;
    }

    const Eixo &interno = m_eixos.back();
    const int numeroInterno = interno.eixo.numero;
    const FuncaoLinha linha = kFuncoesLinha[std::size_t(numeroInterno)];
    const std::size_t n = std::size_t(interno.eixo.pontos());
    // The inner values, once for a short row, block by block for a long one.
    std::vector<double> valores(std::min(n, kBloco));
    const auto preencher = [&](std::size_t inicio, std::size_t quantos) {
        for (std::size_t k = 0; k < quantos; ++k)
            valores[k] = ValorModelo(numeroInterno, interno.eixo.valor(qint64(inicio + k)));
    };
    if (n <= kBloco)
        preencher(0, n);

    const std::size_t externos = m_eixos.size() - 1;
    std::vector<qint64> ks(externos, 0);
    EntradasModelo e = m_entradas;
    double *saida = consumos.data();
    for (;;) {
        bool valido = true;
        for (std::size_t j = 0; j < externos; ++j) {
            const Eixo &eixo = m_eixos[j];
            e.*kCamposModelo[std::size_t(eixo.eixo.numero)] =
                ValorModelo(eixo.eixo.numero, eixo.eixo.valor(ks[j]));
            valido = valido && eixo.valido(ks[j]);
        }
        if (!valido) {
            std::fill(saida, saida + n, kNaN);
        } else {
            for (std::size_t inicio = 0; inicio < n; inicio += kBloco) {
                const std::size_t quantos = std::min(kBloco, n - inicio);
                if (n > kBloco)
                    preencher(inicio, quantos);
                linha(e, m_fh, valores.data(), saida + inicio, quantos);
            }
            const std::size_t primeiro = std::size_t(std::min<qint64>(interno.primeiro, qint64(n)));
            std::fill(saida, saida + primeiro, kNaN);
            if (interno.ultimo + 1 < qint64(n))
                std::fill(saida + std::max<qint64>(interno.ultimo + 1, 0), saida + n, kNaN);
        }
        saida += n;

        // The odometer: the last outer axis turns fastest.
        std::size_t j = externos;
        while (j > 0 && ++ks[j - 1] == m_eixos[j - 1].eixo.pontos())
            ks[--j] = 0;
        if (j == 0)
            break;
    }
}

std::optional<std::string_view>
Varredura::falhaDoPonto(const std::vector<qint64> &ks, const std::vector<std::string> &textos) const
{
    int passo = m_falhaBase.passo;
    std::size_t eixo = m_eixos.size();
    for (std::size_t j = 0; j < m_eixos.size(); ++j)
        if (!m_eixos[j].valido(ks[j]) && (passo == 0 || m_eixos[j].passo < passo)) {
            passo = m_eixos[j].passo;
            eixo = j;
        }
    if (passo == 0)
        return std::nullopt;
    if (eixo == m_eixos.size())
        return m_falhaBase.mensagem;
    // The chain's own message for the text as written.
    TextosEntradaBytes t = textosBase();
    t.numeros[std::size_t(m_eixos[eixo].eixo.numero)] = textos[eixo];
    return ValidarPasso(passo, t, m_decimal).value().mensagem;
}

std::optional<qint64>
Varredura::escrever(EscritorCsv &escritor,
                    const std::function<bool(std::string_view)> &despejar) const
{
    constexpr std::size_t kDespejo = 1 << 20;
    std::array<std::string_view, kColunasEntrada> campos;
    std::copy(m_campos.begin(), m_campos.end(), campos.begin());
    std::vector<qint64> ks(m_eixos.size(), 0);
    std::vector<std::string> textos(m_eixos.size());
    qint64 comErro = 0;
    for (;;) {
        EntradasModelo e = m_entradas;
        for (std::size_t j = 0; j < m_eixos.size(); ++j) {
            const EixoVarredura &eixo = m_eixos[j].eixo;
            const Decimal4 valor = eixo.valor(ks[j]);
            textos[j] = TextoDecimal(valor, m_decimal);
            campos[std::size_t(kColunasDosNumeros[std::size_t(eixo.numero)])] = textos[j];
            e.*kCamposModelo[std::size_t(eixo.numero)] = ValorModelo(eixo.numero, valor);
        }
        if (const std::optional<std::string_view> falha = falhaDoPonto(ks, textos)) {
            escritor.escreverLinha(campos, m_decimal, nullptr, nullptr, *falha);
            ++comErro;
        } else {
            const ResultadoModelo r = CalcularConsumo(kCoeficientesModelo, e, m_fh);
            ParcelasConsumo parcelas{};
            if (escritor.composicao())
                parcelas = DecomporConsumo(kCoeficientesModelo, e, m_fh);
            escritor.escreverLinha(campos, m_decimal, &r, &parcelas, {});
        }
        if (escritor.bytes().size() >= kDespejo) {
            if (!despejar(escritor.bytes()))
                return std::nullopt;
            escritor.descartar();
        }

        std::size_t j = m_eixos.size();
        while (j > 0 && ++ks[j - 1] == m_eixos[j - 1].eixo.pontos())
            ks[--j] = 0;
        if (j == 0)
            break;
    }
    if (!despejar(escritor.bytes()))
        return std::nullopt;
    escritor.descartar();
    return comErro;
}

} // namespace termiva
