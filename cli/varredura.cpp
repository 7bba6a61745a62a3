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

// Turns the text of --variar options into axes, crosses them over a base design, and evaluates the
// resulting grid either as bare consumptions or as CSV rows. LerVariacao builds one EixoVarredura
// per option; Varredura::Preparar then rejects axes that clash, works out which points of each
// axis the input accepts, and validates the inputs that are not swept just once. After that the
// object is only read: calcularConsumos fills an array through specialised row functions, while
// escrever formats and writes point by point. Both walk the axes with the same odometer, so a
// result's index and its row number agree, and both rely on m_falhaBase and each axis's accepted
// run of points to decide what fails.
QString Texto(std::string_view bytes) { return TextoDeUtf8(bytes); }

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
// Built at compile time, one instantiation per model number: entry N changes field
// kCamposModelo[N]. An axis's numero can therefore index this table directly, and the two orders
// must stay the same.
constexpr auto kFuncoesLinha = []<std::size_t... N>(std::index_sequence<N...>)
{
    return std::array<FuncaoLinha, sizeof...(N)>{&ConsumosAoLongo<N>...};
}
(std::make_index_sequence<kNumerosEntrada>{});

// Inner rows up to this many points keep their values for the whole grid;
// longer ones are done in blocks of it.
constexpr std::size_t kBloco = 1 << 16;

} // namespace

// The point is tried first and the comma only when that reading fails, so text that both would
// accept takes the point's reading. The result is nullopt when neither works.
std::optional<Decimal4> LerNumeroOpcao(QStringView texto)
{
    if (std::optional<Decimal4> valor = ConverterDecimal(texto, u'.'))
        return valor;
    return ConverterDecimal(texto, u',');
}

// Counts both ends when the step lands on them. A range needs passo above zero and inicio not
// above fim, which LerFaixaVariacao checks; a zero step would divide by zero here. For 1:2:0.3 the
// difference is 10000 ten-thousandths and the step 3000, giving 3 intervals and 4 points: 1, 1.3,
// 1.6 and 1.9.
qint64 EixoVarredura::pontos() const
{
    if (ehLista())
        return qint64(opcoes.size());
    // Unsigned arithmetic: fim - inicio may not fit a qint64, but fits a quint64.
    const quint64 intervalos =
        (quint64(fim.dezMilesimos) - quint64(inicio.dezMilesimos)) / quint64(passo.dezMilesimos);
    constexpr quint64 kMaximo = quint64(std::numeric_limits<qint64>::max());
    // Adding one to the largest count would not fit a qint64, so the count saturates. Preparar
    // then refuses it as over the grid's limit instead of seeing a negative number.
    return intervalos >= kMaximo ? std::numeric_limits<qint64>::max() : qint64(intervalos + 1);
}

Decimal4 EixoVarredura::valor(qint64 k) const
{
    if (ehLista())
        return opcoes[std::size_t(k)].valor;
    // The sum is done modulo 2^64, so a range from a negative start to a positive end works
    // without signed overflow. For k below pontos() the true result lies between inicio and fim
    // and converts back exactly.
    return Decimal4{
        qint64(quint64(inicio.dezMilesimos) + quint64(k) * quint64(passo.dezMilesimos))};
}

namespace {

// The property box beside catalogue list `lista`.
const DescricaoEntrada &PropriedadeDaLista(int lista)
{
    // The table is searched for the number paired with this list. Both callers ask only after
    // EhCatalogo has accepted the entry; the first entry is returned for a list with no match,
    // since a reference has to refer to something.
    for (const DescricaoEntrada &e : kEntradas)
        if (e.tipo == TipoEntrada::NumeroDeCatalogo && e.lista == lista)
            return e;
    return kEntradas.front();
}

// The hours are a list too, but they set the occupation factor rather than a numeric property, so
// they are kept out of everything that looks for a paired property.
bool EhCatalogo(const DescricaoEntrada &e)
{
    return e.tipo == TipoEntrada::Lista && e.lista != kListaHoras;
}

// "INÍCIO:FIM:PASSO" of numeric input `numero`, with the messages this form
// has always had: they quote the numbers as typed, since a value read
// otherwise (rounded to four decimals) would leave the user guessing.
std::variant<EixoVarredura, QString> LerFaixaVariacao(QStringView texto, QStringView nome,
                                                      int numero)
{
    // The text must begin with nome followed by the equals sign; the extra one skips that sign.
    // Exactly three parts are needed, so a missing step is an error rather than a default.
    const QList<QStringView> partes = texto.sliced(nome.size() + 1).split(u':');
    if (partes.size() != 3)
        return QStringLiteral("--variar espera NOME=INÍCIO:FIM:PASSO ou NOME=VALOR|VALOR..., "
                              "não \"%1\".")
            .arg(texto);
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
    EixoVarredura eixo;
    eixo.numero = numero;
    eixo.campo = EntradaNumerica(numero).campo;
    eixo.inicio = valores[0];
    eixo.fim = valores[1];
    eixo.passo = valores[2];
    // This check keeps pontos() from dividing by zero. Equal start and end are accepted by the
    // next check and make an axis of one point.
    if (eixo.passo <= Decimal4{})
        return QStringLiteral("--variar %1: o passo \"%2\" deve ser maior que zero.")
            .arg(nome, partes[2]);
    if (eixo.inicio > eixo.fim)
        return QStringLiteral("--variar %1: o início \"%2\" é maior que o fim \"%3\".")
            .arg(nome, partes[0], partes[1]);
    return eixo;
}

} // namespace

std::variant<EixoVarredura, QString> LerVariacao(QStringView texto)
{
    const qsizetype igual = texto.indexOf(u'=');
    if (igual < 0)
        return QStringLiteral("--variar espera NOME=INÍCIO:FIM:PASSO ou NOME=VALOR|VALOR..., "
                              "não \"%1\".")
            .arg(texto);

    const QStringView nome = texto.first(igual);
    const QStringView valores = texto.sliced(igual + 1);
    const DescricaoEntrada *entrada = nullptr;
    QStringList nomes;
    for (const DescricaoEntrada &e : kEntradas) {
        // The loop runs on after a match so that the error message below can list every column
        // name when nothing matched.
        nomes << Texto(e.coluna);
        if (nome == nomes.last())
            entrada = &e;
    }
    if (!entrada)
        return QStringLiteral("--variar: \"%1\" não é um dado do projeto; use %2.")
            .arg(nome, nomes.join(QStringLiteral(", ")));

    // A lone range keeps its reading: every point, those the input refuses
    // as rows with the chain's message.
    if (entrada->ehNumero() && valores.contains(u':') && !valores.contains(u'|') &&
        !valores.contains(u';'))
        return LerFaixaVariacao(texto, nome, entrada->numero);

    // Everything that is not a lone range comes here: catalogue entries, hours, a single number,
    // and numeric text that mixes a colon with a list separator.
    std::variant<std::vector<OpcaoMedida>, QString> lidas =
        LerOpcoesMedida(entrada->campo, valores, QChar());
    if (const QString *erro = std::get_if<QString>(&lidas))
        return QStringLiteral("--variar %1: %2").arg(nome, *erro);
    EixoVarredura eixo;
    eixo.campo = entrada->campo;
    // A catalogue axis carries the index of its property, so later code sweeps it like any other
    // number. Only the hours get -1, which sends them to the factor instead of a model field.
    eixo.numero = entrada->ehNumero()    ? entrada->numero
                  : EhCatalogo(*entrada) ? PropriedadeDaLista(entrada->lista).numero
                                         : -1;
    eixo.opcoes = std::move(std::get<std::vector<OpcaoMedida>>(lidas));
    return eixo;
}

// Axes that cannot form a grid return a message, but an invalid value in the base does not: it is
// stored in m_falhaBase and becomes the result of the points, so the sweep still yields all its
// rows. Each axis must have at least one point, since the size check divides by that count.
std::variant<Varredura, QString> Varredura::Preparar(const ProjetoCsv &base, QChar separador,
                                                     std::vector<EixoVarredura> eixos,
                                                     char decimalSaida)
{
    Varredura v;
    v.m_decimal = decimalSaida;
    v.m_campos = CamposDoProjeto(base, separador, decimalSaida);
    v.m_posicoes = {base.textos.posTipoDeVidro, base.textos.posTipoDeCobertura,
                    base.textos.posCorDaCobertura, base.textos.posHorasOcupDia};

    const auto coluna = [](Campo campo) {
        return Texto(kNomesColunasEntrada[std::size_t(Coluna(campo))]);
    };
    std::array<bool, kCampos> variado{}; // by Campo, which is the chain's step - 1
    // Kept apart from variado because a catalogue axis also supplies its property. The base's text
    // for that property must then be skipped in validation, although the user did not name it as
    // an axis.
    std::array<bool, kCampos> passoVariado{};
    for (EixoVarredura &eixo : eixos) {
        const DescricaoEntrada &entrada = Entrada(eixo.campo);
        if (variado[std::size_t(eixo.campo)])
            return QStringLiteral("--variar %1 aparece mais de uma vez.").arg(coluna(eixo.campo));
        // A catalogue entry fixes its property: a list and its property swept
        // together would set the same input twice.
        const DescricaoEntrada *par = nullptr;
        // The partner is looked up from either side, so the clash is found whichever of the two
        // options came first.
        if (EhCatalogo(entrada))
            par = &PropriedadeDaLista(entrada.lista);
        else if (entrada.tipo == TipoEntrada::NumeroDeCatalogo)
            par = &EntradaDaLista(entrada.lista);
        if (par && variado[std::size_t(par->campo)])
            return QStringLiteral("--variar %1 e --variar %2: um dado aparece duas vezes, pois "
                                  "o item do catálogo em %3 fixa %4; varie um ou outro.")
                .arg(coluna(par->campo), coluna(eixo.campo),
                     coluna(EhCatalogo(entrada) ? eixo.campo : par->campo),
                     coluna(EhCatalogo(entrada) ? par->campo : eixo.campo));
        variado[std::size_t(eixo.campo)] = true;
        passoVariado[std::size_t(eixo.campo)] = true;
        if (EhCatalogo(entrada))
            passoVariado[std::size_t(par->campo)] = true;

        const qint64 pontos = eixo.pontos();
        // Dividing the limit avoids an overflow in the product. With 20,000 points so far and an
        // axis of 10,000, the limit divided by 10,000 is 10,000, which 20,000 exceeds, so the grid
        // is refused; 10,000 by 10,000 just fits.
        if (pontos > kPontosMaximosGrade || v.m_pontos > kPontosMaximosGrade / pontos)
            return QStringLiteral("A grade passaria de %1 pontos; use passos maiores ou "
                                  "faixas menores.")
                .arg(kPontosMaximosGrade);
        v.m_pontos *= pontos;

        // A catalogue entry fixes its property: sweeping it would only make
        // rows that disagree with the entry.
        if (entrada.tipo == TipoEntrada::NumeroDeCatalogo &&
            v.m_posicoes[std::size_t(entrada.lista)] > 0) {
            const std::size_t lista = std::size_t(Coluna(EntradaDaLista(entrada.lista).campo));
            return QStringLiteral("--variar %1: o projeto base usa %2 \"%3\" do catálogo; "
                                  "para variar o valor, use \"%4\".")
                .arg(coluna(eixo.campo), Texto(kNomesColunasEntrada[lista]),
                     Texto(v.m_campos[lista]), QString::fromUtf16(kDefinidoPeloUsuario));
        }

        // The axis starts with all its points accepted, from 0 to pontos - 1. Lists keep that run;
        // only ranges narrow it below. The count was taken earlier because eixo is moved from
        // here.
        Eixo x{std::move(eixo), int(entrada.campo) + 1, 0, pontos - 1, 0, {}, {}};
        x.coluna = x.eixo.numero >= 0 ? std::size_t(kColunasDosNumeros[std::size_t(x.eixo.numero)])
                                      : std::size_t(Coluna(Campo::HorasOcupDia));
        if (EhCatalogo(entrada)) {
            // As the window picks an entry: its name in the list, its value
            // written into the box, and the box's text read as the model's.
            const auto catalogo = CatalogoDaLista(entrada.lista);
            const QChar decimal = QLatin1Char(decimalSaida);
            // The names and properties grow in step with the options, so escrever can use one k
            // for all three. Reading the value back from the formatted property keeps the figure
            // calculated equal to the one printed; the option's earlier value stays if that text
            // cannot be read.
            for (OpcaoMedida &opcao : x.eixo.opcoes) {
                const QString propriedade =
                    TextoValorCatalogo(catalogo[std::size_t(opcao.posicao - 1)].valor, decimal);
                opcao.valor = ConverterDecimal(propriedade, decimal).value_or(opcao.valor);
                x.nomes.push_back(TextoOpcao(entrada.campo, opcao, decimal).toStdString());
                x.propriedades.push_back(propriedade.toStdString());
            }
        } else if (!x.eixo.ehLista()) {
            // Range texts are numbers by construction, so only the input's
            // range can fail them, and the points within it are one run of k.
            const auto [minimo, maximo] = FaixaDoNumero(x.eixo.numero);
            const quint64 a = quint64(x.eixo.inicio.dezMilesimos);
            const quint64 s = quint64(x.eixo.passo.dezMilesimos);
            x.primeiro = 0;
            // The first accepted point is the shortfall divided by the step, rounded up. With a
            // minimum of 1, a start of 0.1 and a step of 0.4, 9000 / 4000 gives 2 with a
            // remainder, so k = 3, the value 1.3. Capping at pontos means no point reaches the
            // minimum.
            if (x.eixo.inicio < minimo) {
                const quint64 falta = quint64(minimo.dezMilesimos) - a;
                x.primeiro =
                    qint64(std::min<quint64>(falta / s + (falta % s != 0), quint64(pontos)));
            }
            // Stays -1, an empty run, when even the start is above the maximum. Otherwise the
            // division rounds down: with a maximum of 2 in the same example, 19000 / 4000 gives k
            // = 4, the value 1.7. A step that jumps over the whole accepted interval leaves
            // primeiro above ultimo, so valido refuses every point.
            x.ultimo = -1;
            if (x.eixo.inicio <= maximo)
                x.ultimo = qint64(
                    std::min<quint64>((quint64(maximo.dezMilesimos) - a) / s, quint64(pontos - 1)));
        }
        v.m_eixos.push_back(std::move(x));
    }

    // The inputs not swept are checked once, in the chain's order.
    const TextosEntradaBytes textos = v.textosBase();
    // Stops at the first failure because only that message is reported. Fields after it stay unset
    // in m_entradas, which is harmless as no point is calculated once m_falhaBase has a step.
    for (int passo = 1; passo <= kCampos && !v.m_falhaBase.passo; ++passo) {
        if (passoVariado[std::size_t(passo - 1)])
            continue;
        const DescricaoEntrada &entrada = kEntradas[std::size_t(passo - 1)];
        // A conversion error is thrown rather than returned, and is stored the same way so that it
        // too ends up in the rows.
        try {
            Decimal4 valor;
            if (const auto falha = ValidarPasso(passo, textos, decimalSaida, &valor))
                v.m_falhaBase = {passo, std::string(falha->mensagem)};
            else if (entrada.ehNumero())
                v.m_entradas.*kCamposModelo[std::size_t(entrada.numero)] =
                    ValorModelo(entrada.numero, valor);
        } catch (const ErroConversao &erro) {
            v.m_falhaBase = {passo, erro.mensagem().toStdString()};
        }
    }
    // Swept hours set the factor at every point.
    if (!v.m_falhaBase.passo && !variado[std::size_t(Campo::HorasOcupDia)])
        v.m_fh = FatorHorasOcupacao(v.m_posicoes[kListaHoras]).value();
    return v;
}

// Sets the value without checking it, even for a point outside the accepted run; callers must test
// valido separately.
void Varredura::aplicar(const Eixo &eixo, qint64 k, EntradasModelo &e, double &fh)
{
    const int numero = eixo.eixo.numero;
    if (numero >= 0)
        e.*kCamposModelo[std::size_t(numero)] = ValorModelo(numero, eixo.eixo.valor(k));
    else
        fh = *FatorHorasOcupacao(eixo.eixo.opcoes[std::size_t(k)].posicao);
}

// Swept inputs still carry the base's text here. Preparar skips their steps, and falhaDoPonto
// replaces the text of the axis it is about to validate.
TextosEntradaBytes Varredura::textosBase() const
{
    TextosEntradaBytes t;
    for (std::size_t n = 0; n < kColunasDosNumeros.size(); ++n)
        t.numeros[n] = m_campos[std::size_t(kColunasDosNumeros[n])];
    t.posicoes = m_posicoes;
    return t;
}

// The last axis is handled as a contiguous row of n results and the others as an odometer around
// it, so the specialised functions do most of the work in a tight loop. Points that fail still
// take their place in the output, which keeps grid order intact.
void Varredura::calcularConsumos(std::span<double> consumos) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (m_falhaBase.passo) {
        std::fill(consumos.begin(), consumos.end(), kNaN);
        return;
    }
    // Without axes the grid is the base alone, one point, and there is no last axis to take below.
    if (m_eixos.empty()) {
        consumos[0] = CalcularConsumo(kCoeficientesModelo, m_entradas, m_fh).E;
        return;
    }

    const Eixo &interno = m_eixos.back();
    const int numeroInterno = interno.eixo.numero;
    const std::size_t n = std::size_t(interno.eixo.pontos());
    // The inner values, once for a short row, block by block for a long one:
    // the model's numbers, or the hours' factors.
    std::vector<double> valores(std::min(n, kBloco));
    const auto preencher = [&](std::size_t inicio, std::size_t quantos) {
        if (numeroInterno < 0) {
            for (std::size_t k = 0; k < quantos; ++k)
                valores[k] = FatorHorasOcupacao(interno.eixo.opcoes[inicio + k].posicao).value();
        } else if (interno.eixo.ehLista()) {
            for (std::size_t k = 0; k < quantos; ++k)
                valores[k] = ValorModelo(numeroInterno, interno.eixo.opcoes[inicio + k].valor);
        } else {
            for (std::size_t k = 0; k < quantos; ++k)
                valores[k] = ValorModelo(numeroInterno, interno.eixo.valor(qint64(inicio + k)));
        }
    };
    // The inner values do not depend on the outer axes, so a short row is filled once for the
    // whole grid. A longer one shares the buffer between blocks and must be refilled: 100,000
    // points take blocks of 65,536 and 34,464 on every outer step.
    if (n <= kBloco)
        preencher(0, n);
    // Null for the hours, whose values are factors passed as an argument rather than stored in a
    // model field.
    const FuncaoLinha linha =
        numeroInterno >= 0 ? kFuncoesLinha[std::size_t(numeroInterno)] : nullptr;

    const std::size_t externos = m_eixos.size() - 1;
    std::vector<qint64> ks(externos, 0);
    // These keep their values between outer steps. That is sound because every outer axis is
    // applied again at each step, so nothing stale remains.
    EntradasModelo e = m_entradas;
    double fh = m_fh;
    double *saida = consumos.data();
    for (;;) {
        bool valido = true;
        for (std::size_t j = 0; j < externos; ++j) {
            aplicar(m_eixos[j], ks[j], e, fh);
            valido = valido && m_eixos[j].valido(ks[j]);
        }
        if (!valido) {
            std::fill(saida, saida + n, kNaN);
        } else {
            for (std::size_t inicio = 0; inicio < n; inicio += kBloco) {
                const std::size_t quantos = std::min(kBloco, n - inicio);
                if (n > kBloco)
                    preencher(inicio, quantos);
                if (linha) {
                    linha(e, fh, valores.data(), saida + inicio, quantos);
                } else {
                    for (std::size_t k = 0; k < quantos; ++k)
                        saida[inicio + k] = CalcularConsumo(kCoeficientesModelo, e, valores[k]).E;
                }
            }
            // Inner points outside the accepted run are calculated along with the rest and then
            // overwritten, which spares the inner loop a test. With n = 10 and a run from 3 to 6,
            // positions 0 to 2 and 7 to 9 become NaN.
            const std::size_t primeiro = std::size_t(std::min<qint64>(interno.primeiro, qint64(n)));
            std::fill(saida, saida + primeiro, kNaN);
            if (interno.ultimo + 1 < qint64(n))
                std::fill(saida + std::max<qint64>(interno.ultimo + 1, 0), saida + n, kNaN);
        }
        saida += n;

        // The odometer: the last outer axis turns fastest.
        std::size_t j = externos;
        // An axis that reaches its count returns to 0 and carries into the one before it. With
        // outer axes of 2 and 3 points, (0,2) becomes (1,0); from (1,2) both wrap, j reaches 0 and
        // the loop ends. With no outer axis it ends after one row.
        while (j > 0 && ++ks[j - 1] == m_eixos[j - 1].eixo.pontos())
            ks[--j] = 0;
        if (j == 0)
            break;
    }
}

std::optional<std::string_view>
Varredura::falhaDoPonto(const std::vector<qint64> &ks, const std::vector<std::string> &textos) const
{
    // The earliest step wins, as it would in a single pass of validation. If the base fails at
    // step 5, a swept input refused at step 2 gives the message, while one refused at step 7 does
    // not. An eixo equal to the number of axes means the base's failure stands.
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
    // Only a range can get here, since lists accept all their points; its numero is thus a real
    // index and escrever has already written its text. The value() below relies on ValidarPasso
    // refusing exactly what FaixaDoNumero placed outside the run.
    t.numeros[std::size_t(m_eixos[eixo].eixo.numero)] = textos[eixo];
    return ValidarPasso(passo, t, m_decimal).value().mensagem;
}

std::optional<ContagemLinhas>
Varredura::escrever(EscritorCsv &escritor, const std::function<bool(std::string_view)> &despejar,
                    std::optional<double> meta) const
{
    constexpr std::size_t kDespejo = 1 << 20;
    std::array<std::string_view, kColunasEntrada> campos;
    // Columns not swept keep pointing at the base's texts for the whole run; the loop redirects
    // only the swept ones.
    std::copy(m_campos.begin(), m_campos.end(), campos.begin());
    std::vector<qint64> ks(m_eixos.size(), 0);
    // Owns the texts that campos points to for range and number axes. The vector never grows, and
    // each view is taken again after its string is assigned, since an assignment may move the
    // characters.
    std::vector<std::string> textos(m_eixos.size());
    ContagemLinhas contagem;
    for (;;) {
        EntradasModelo e = m_entradas;
        double fh = m_fh;
        for (std::size_t j = 0; j < m_eixos.size(); ++j) {
            const Eixo &eixo = m_eixos[j];
            const std::size_t k = std::size_t(ks[j]);
            const int numero = eixo.eixo.numero;
            if (numero < 0) {
                const int posicao = eixo.eixo.opcoes[k].posicao;
                fh = *FatorHorasOcupacao(posicao);
                campos[eixo.coluna] = kTextosHoras[std::size_t(posicao)];
                continue;
            }
            const Decimal4 valor = eixo.eixo.valor(ks[j]);
            e.*kCamposModelo[std::size_t(numero)] = ValorModelo(numero, valor);
            if (!eixo.nomes.empty()) {
                // A catalogue axis writes two columns, the entry's name and its property, so the
                // row reads as a consistent choice.
                campos[std::size_t(Coluna(eixo.eixo.campo))] = eixo.nomes[k];
                campos[eixo.coluna] = eixo.propriedades[k];
            } else {
                textos[j] = TextoDecimal(valor, m_decimal);
                campos[eixo.coluna] = textos[j];
            }
        }
        ++contagem.linhas;
        // Failures are settled before the target is considered, so a row with an error is written
        // whatever meta says.
        if (const std::optional<std::string_view> falha = falhaDoPonto(ks, textos)) {
            escritor.escreverLinha(campos, m_decimal, nullptr, nullptr, *falha);
            ++contagem.comErro;
        } else {
            const ResultadoModelo r = CalcularConsumo(kCoeficientesModelo, e, fh);
            // A consumption equal to the target is kept. A point left out here has still been
            // counted in linhas.
            if (meta && r.E > *meta) {
                ++contagem.foraDaMeta;
            } else {
                ParcelasConsumo parcelas{};
                // The breakdown costs a further calculation, so it is done only when the writer
                // has columns for it; otherwise zeros are passed.
                if (escritor.composicao())
                    parcelas = DecomporConsumo(kCoeficientesModelo, e, fh);
                escritor.escreverLinha(campos, m_decimal, &r, &parcelas, {});
            }
        }
        // Checked after each point, so the buffer can pass the threshold by about a row. The bytes
        // are discarded only once despejar has accepted them.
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
    // Hands over what is left below the threshold. It runs even just after a flush, so despejar
    // must cope with an empty view.
    if (!despejar(escritor.bytes()))
        return std::nullopt;
    escritor.descartar();
    return contagem;
}

} // namespace termiva
