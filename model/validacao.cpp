// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/validacao.h"

#include "model/analise.h"
#include "model/catalogos.h"

#include <array>
#include <string>

namespace termiva {

namespace {

using Tipo = TipoEntrada;

// The messages of a step, in the order of Motivo.
enum class Motivo { Vazio, Invalido, Faixa };
constexpr std::size_t kMotivos = 3;

QString Mensagem(const DescricaoEntrada &e, Motivo motivo)
{
    switch (motivo) {
    case Motivo::Vazio: return QString::fromUtf16(e.vazio);
    case Motivo::Invalido: return QString::fromUtf16(e.invalido);
    case Motivo::Faixa: break;
    }
    return MensagemFaixa(e);
}

// The window's boxes. A property box is typed when its list shows the
// user-defined entry, whatever position the list reports.
struct FonteJanela {
    const TextosEntrada &t;
    QChar separador;

    int posicao(int lista) const { return t.*EntradaDaLista(lista).posicao; }
    bool digitado(int lista) const
    {
        return t.*EntradaDaLista(lista).texto == QStringView(kDefinidoPeloUsuario);
    }
    const QString &texto(int numero) const { return t.*EntradaNumerica(numero).texto; }
    bool vazio(int numero) const { return TextoVazio(texto(numero)); }
    bool converter(int numero, Decimal4 &valor) const
    {
        const std::optional<Decimal4> lido = ConverterSemEspacos(texto(numero), separador);
        valor = lido.value_or(Decimal4{});
        return lido.has_value();
    }
    [[noreturn]] void semNumero(int numero) const
    {
        throw ErroPropriedadeCatalogo(EntradaNumerica(numero).campo, RemoverEspacos(texto(numero)));
    }
};

// The calculator's byte texts; the list positions stand for the list texts.
struct FonteBytes {
    const TextosEntradaBytes &t;
    char separador;

    int posicao(int lista) const { return t.posicoes[std::size_t(lista)]; }
    bool digitado(int lista) const { return t.posicoes[std::size_t(lista)] == 0; }
    bool vazio(int numero) const { return TextoVazio(t.numeros[std::size_t(numero)]); }
    bool converter(int numero, Decimal4 &valor) const
    {
        return ConverterSemEspacos(t.numeros[std::size_t(numero)], separador, valor);
    }
    [[noreturn]] void semNumero(int numero) const
    {
        const std::string_view texto = t.numeros[std::size_t(numero)];
        throw ErroConversao(ErroPropriedadeCatalogo(EntradaNumerica(numero).campo,
                                                    RemoverEspacos(TextoDeUtf8(texto)))
                                .mensagemNomeada());
    }
};

// One step for either kind of text. Beside a catalogue entry the box was
// filled by the program, so a box without a number is a fault, not a typing
// error: it throws.
template <typename Fonte>
std::optional<Motivo> VerificarPasso(const DescricaoEntrada &p, const Fonte &fonte, Decimal4 &valor)
{
    if (p.tipo == Tipo::Lista) {
        if (fonte.posicao(p.lista) < 0)
            return Motivo::Vazio;
        return std::nullopt;
    }
    const bool digitado = p.tipo == Tipo::Numero || fonte.digitado(p.lista);
    // Converted first: a number is never blank, so only a text that does not
    // convert needs telling apart blank from invalid. A flag and an out
    // parameter, not an optional: GCC moves an optional through the stack by
    // parts and reads it back whole, a stall per number on the calculator's path.
    if (!fonte.converter(p.numero, valor)) {
        if (digitado)
            return fonte.vazio(p.numero) ? Motivo::Vazio : Motivo::Invalido;
        fonte.semNumero(p.numero);
    }
    if (valor < p.minimo || valor > p.maximo)
        return Motivo::Faixa;
    return std::nullopt;
}

// The messages as a file writes them (MensagemDaFalha), in UTF-8, made once:
// a failing row costs no allocation.
const std::string &MensagemUtf8(std::size_t passo, Motivo motivo)
{
    static const auto kMensagens = [] {
        std::array<std::array<std::string, kMotivos>, kCampos> mensagens;
        for (std::size_t k = 0; k < kEntradas.size(); ++k)
            for (std::size_t m = 0; m < kMotivos; ++m)
                if (kEntradas[k].tipo != Tipo::Lista || Motivo(m) == Motivo::Vazio)
                    mensagens[k][m] = MensagemDaFalha({int(k) + 1, kEntradas[k].campo,
                                                       Mensagem(kEntradas[k], Motivo(m))})
                                          .toStdString();
        return mensagens;
    }();
    return kMensagens[passo][std::size_t(motivo)];
}

FalhaValidacaoBytes FalhaBytes(std::size_t k, Motivo motivo)
{
    return {int(k) + 1, kEntradas[k].campo, MensagemUtf8(k, motivo)};
}

} // namespace

ErroPropriedadeCatalogo::ErroPropriedadeCatalogo(Campo campo, QStringView texto)
    : ErroConversao(ErroConversao::ValorInvalido(texto).mensagem()), m_campo(campo)
{}

QString ErroPropriedadeCatalogo::mensagemNomeada() const
{
    return NomeDoCampo(m_campo) + QStringLiteral(": ") + mensagem();
}

std::optional<FalhaValidacao> ValidarEntradas(const TextosEntrada &t, QChar separador)
{
    const FonteJanela fonte{t, separador};
    for (std::size_t k = 0; k < kEntradas.size(); ++k) {
        Decimal4 valor;
        if (const std::optional<Motivo> motivo = VerificarPasso(kEntradas[k], fonte, valor))
            return FalhaValidacao{int(k) + 1, kEntradas[k].campo, Mensagem(kEntradas[k], *motivo)};
    }
    return std::nullopt;
}

EntradasModelo LerEntradas(const TextosEntrada &t, QChar separador)
{
    EntradasModelo e{};
    for (int n = 0; n < kNumerosEntrada; ++n)
        e.*kCamposModelo[std::size_t(n)] =
            ValorModelo(n, LerNumero(t.*EntradaNumerica(n).texto, separador));
    return e;
}

ResultadoCalculo CalcularEntradas(const TextosEntrada &t, QChar separador,
                                  const CoeficientesModelo &c)
{
    if (std::optional<FalhaValidacao> falha = ValidarEntradas(t, separador))
        return std::move(*falha);
    CalculoEntradas calculo{LerEntradas(t, separador),
                            t.posHorasOcupDia,
                            FatorHorasOcupacao(t.posHorasOcupDia).value(),
                            {}};
    calculo.resultado = CalcularConsumo(c, calculo.entradas, calculo.fatorHoras);
    return calculo;
}

std::optional<FalhaValidacaoBytes> ValidarELerEntradas(const TextosEntradaBytes &t, char separador,
                                                       EntradasModelo &entradas)
{
    const FonteBytes fonte{t, separador};
    for (std::size_t k = 0; k < kEntradas.size(); ++k) {
        const DescricaoEntrada &p = kEntradas[k];
        Decimal4 valor;
        if (const std::optional<Motivo> motivo = VerificarPasso(p, fonte, valor))
            return FalhaBytes(k, *motivo);
        if (p.numero >= 0)
            entradas.*kCamposModelo[std::size_t(p.numero)] = ValorModelo(p.numero, valor);
    }
    return std::nullopt;
}

std::optional<FalhaValidacaoBytes> ValidarPasso(int passo, const TextosEntradaBytes &t,
                                                char separador, Decimal4 *valor)
{
    const std::size_t k = std::size_t(passo - 1);
    Decimal4 lido;
    if (const std::optional<Motivo> motivo =
            VerificarPasso(kEntradas[k], FonteBytes{t, separador}, lido))
        return FalhaBytes(k, *motivo);
    if (valor)
        *valor = lido;
    return std::nullopt;
}

int PassoDoNumero(int numero) { return int(EntradaNumerica(numero).campo) + 1; }

std::pair<Decimal4, Decimal4> FaixaDoNumero(int numero)
{
    const DescricaoEntrada &p = EntradaNumerica(numero);
    return {p.minimo, p.maximo};
}

} // namespace termiva
