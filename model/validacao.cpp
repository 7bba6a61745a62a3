// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/validacao.h"

#include "model/catalogos.h"

#include <array>
#include <string>

namespace termiva {

namespace {

enum class Tipo {
    Numero,           // a box the user always types into
    NumeroDeCatalogo, // a property box, typed only beside "Definido pelo usuário"
    Lista,            // a list that needs a selection
};

// Inputs are named by their index, so that one table serves the window's texts
// and the calculator's bytes alike.
enum IndiceNumero { kC, kL, kH, kN, kP, kDPI, kDPE, kFS, kAVF, kFP, kU, kAlfa };
enum IndiceLista { kVidro, kCobertura, kCor, kHoras };

// The messages of a step, in the order of Motivo.
enum class Motivo { Vazio, Invalido, Faixa };
constexpr std::size_t kMotivos = 3;

struct Passo {
    Campo campo;
    Tipo tipo;
    int numero = -1; // the box, for the two numeric kinds
    int lista = -1;  // the list of a list step, or the catalogue beside a property box
    std::array<const char16_t *, kMotivos> mensagens{}; // a list step has only Vazio
    Decimal4 minimo{};
    Decimal4 maximo{};
};

constexpr Passo Numero(Campo campo, int numero, const char16_t *vazio, const char16_t *invalido,
                       qint64 minimo, qint64 maximo, const char16_t *faixa)
{
    return {campo,
            Tipo::Numero,
            numero,
            -1,
            {vazio, invalido, faixa},
            Decimal4::deInteiro(minimo),
            Decimal4::deInteiro(maximo)};
}

constexpr Passo NumeroDeCatalogo(Campo campo, int numero, int lista, const char16_t *vazio,
                                 const char16_t *invalido, Decimal4 minimo, Decimal4 maximo,
                                 const char16_t *faixa)
{
    return {campo, Tipo::NumeroDeCatalogo, numero, lista, {vazio, invalido, faixa}, minimo, maximo};
}

constexpr Passo Lista(Campo campo, int lista, const char16_t *mensagem)
{
    return {campo, Tipo::Lista, -1, lista, {mensagem, nullptr, nullptr}};
}

// Step k + 1 is row k. The range texts are fixed: the transmittance one keeps
// its comma whatever the system's separator.
constexpr std::array<Passo, 16> kPassos{{
    Numero(Campo::Comprimento, kC, u"Defina o valor do Comprimento",
           u"Valor inválido para o Comprimento", 1, 200, u"Valor fora do intervalo\r1 a 200"),
    Numero(Campo::Largura, kL, u"Defina o valor da Largura", u"Valor inválido para a Largura", 1,
           200, u"Valor fora do intervalo\r1 a 200"),
    Numero(Campo::PeDireito, kH, u"Defina o valor do Pé Direito",
           u"Valor inválido para o Pé Direito", 1, 10, u"Valor fora do intervalo\r1 a 10"),
    Numero(Campo::NumPavimentos, kN, u"Defina o valor do Número de Pavimentos",
           u"Valor inválido para o Número de Pavimentos", 1, 50,
           u"Valor fora do intervalo\r1 a 50"),
    Numero(Campo::PessoasPavimento, kP, u"Defina o valor de Pessoas por pavimento",
           u"Valor inválido para o Número de Pessoas por pavimento", 0, 300,
           u"Valor fora do intervalo\r0 a 300"),
    Numero(Campo::PotInstaladaIlumin, kDPI, u"Defina o valor da Potência instalada em iluminação",
           u"Valor inválido para a Potência instalada em iluminação", 0, 50,
           u"Valor fora do intervalo\r0 a 50"),
    Numero(Campo::PotInstaladaEquip, kDPE, u"Defina o valor da Potência instalada em equipamentos",
           u"Valor inválido para a Potência Instalada em Equipamentos", 0, 50,
           u"Valor fora do intervalo\r0 a 50"),
    Lista(Campo::TipoDeVidro, kVidro, u"Defina o tipo de vidro"),
    NumeroDeCatalogo(Campo::ValorFatorSolarDosVidros, kFS, kVidro,
                     u"Defina o Fator solar dos vidros",
                     u"Valor inválido para o Fator solar dos vidros", Decimal4::deInteiro(10),
                     Decimal4::deInteiro(100), u"Valor fora do intervalo\r10 a 100"),
    Numero(Campo::AreaDeVidroFachada, kAVF, u"Defina o valor da Área de vidro na fachada",
           u"Valor inválido para a Área de vidro na fachada", 0, 100,
           u"Valor fora do intervalo\r0 a 100"),
    Numero(Campo::FatorProtecaoBrise, kFP, u"Defina o valor do Fator de projeção dos brises",
           u"Valor inválido para o Fator de projeção dos brises", 0, 1,
           u"Valor fora do intervalo\r0 a 1"),
    Lista(Campo::TipoDeCobertura, kCobertura, u"Defina o tipo de cobertura"),
    NumeroDeCatalogo(Campo::Transmitancia, kU, kCobertura, u"Defina o valor da Transmitância",
                     u"Valor inválido para a Transmitância", Decimal4{1000}, Decimal4::deInteiro(6),
                     u"Valor fora do intervalo\r0,10 a 6,00"),
    Lista(Campo::CorDaCobertura, kCor, u"Defina a cor da cobertura"),
    NumeroDeCatalogo(Campo::Absortividade, kAlfa, kCor, u"Defina o valor da Absortividade",
                     u"Valor inválido para a Absortividade", Decimal4::deInteiro(20),
                     Decimal4::deInteiro(100), u"Valor fora do intervalo\r20 a 100"),
    Lista(Campo::HorasOcupDia, kHoras, u"Defina o valor das horas de ocupação"),
}};

// Where the window's texts keep each input.
using T = TextosEntrada;
constexpr std::array<QString T::*, kNumerosEntrada> kTextosNumeros{
    &T::comprimento,        &T::largura,          &T::peDireito,
    &T::numPavimentos,      &T::pessoasPavimento, &T::potInstaladaIlumin,
    &T::potInstaladaEquip,  &T::fatorSolar,       &T::areaDeVidroFachada,
    &T::fatorProtecaoBrise, &T::transmitancia,    &T::absortividade};
constexpr std::array<QString T::*, 3> kTextosListas{&T::tipoDeVidro, &T::tipoDeCobertura,
                                                    &T::corDaCobertura};
constexpr std::array<int T::*, kListasEntrada> kPosicoesListas{
    &T::posTipoDeVidro, &T::posTipoDeCobertura, &T::posCorDaCobertura, &T::posHorasOcupDia};

// The window's boxes. A property box is typed when its list shows the
// user-defined entry, whatever position the list reports.
struct FonteJanela {
    const TextosEntrada &t;
    QChar separador;

    int posicao(int lista) const { return t.*kPosicoesListas[std::size_t(lista)]; }
    bool digitado(int lista) const
    {
        return t.*kTextosListas[std::size_t(lista)] == QStringView(kDefinidoPeloUsuario);
    }
    const QString &texto(int numero) const { return t.*kTextosNumeros[std::size_t(numero)]; }
    bool vazio(int numero) const { return TextoVazio(texto(numero)); }
    std::optional<Decimal4> converter(int numero) const
    {
        return ConverterSemEspacos(texto(numero), separador);
    }
    [[noreturn]] void semNumero(int numero) const
    {
        throw ErroConversao::ValorInvalido(RemoverEspacos(texto(numero)));
    }
};

// The calculator's byte texts; the list positions stand for the list texts.
struct FonteBytes {
    const TextosEntradaBytes &t;
    char separador;

    int posicao(int lista) const { return t.posicoes[std::size_t(lista)]; }
    bool digitado(int lista) const { return t.posicoes[std::size_t(lista)] == 0; }
    bool vazio(int numero) const { return TextoVazio(t.numeros[std::size_t(numero)]); }
    std::optional<Decimal4> converter(int numero) const
    {
        return ConverterSemEspacos(t.numeros[std::size_t(numero)], separador);
    }
    [[noreturn]] void semNumero(int numero) const
    {
        const std::string_view texto = t.numeros[std::size_t(numero)];
        throw ErroConversao::ValorInvalido(RemoverEspacos(TextoDeUtf8(texto)));
    }
};

// One step for either kind of text. Beside a catalogue entry the box was
// filled by the program, so a box without a number is a fault, not a typing
// error: it throws.
template <typename Fonte>
std::optional<Motivo> VerificarPasso(const Passo &p, const Fonte &fonte, Decimal4 &valor)
{
    if (p.tipo == Tipo::Lista) {
        if (fonte.posicao(p.lista) < 0)
            return Motivo::Vazio;
        return std::nullopt;
    }
    const bool digitado = p.tipo == Tipo::Numero || fonte.digitado(p.lista);
    // Converted first: a number is never blank, so only a text that does not
    // convert needs telling apart blank from invalid.
    const std::optional<Decimal4> lido = fonte.converter(p.numero);
    if (!lido) {
        if (digitado)
            return fonte.vazio(p.numero) ? Motivo::Vazio : Motivo::Invalido;
        fonte.semNumero(p.numero);
    }
    valor = *lido;
    if (valor < p.minimo || valor > p.maximo)
        return Motivo::Faixa;
    return std::nullopt;
}

// The messages as UTF-8, converted once.
const std::string &MensagemUtf8(std::size_t passo, Motivo motivo)
{
    static const auto kMensagens = [] {
        std::array<std::array<std::string, kMotivos>, kPassos.size()> mensagens;
        for (std::size_t k = 0; k < kPassos.size(); ++k)
            for (std::size_t m = 0; m < kMotivos; ++m)
                if (const char16_t *texto = kPassos[k].mensagens[m])
                    mensagens[k][m] = QString::fromUtf16(texto).toStdString();
        return mensagens;
    }();
    return kMensagens[passo][std::size_t(motivo)];
}

FalhaValidacaoBytes FalhaBytes(std::size_t k, Motivo motivo)
{
    return {int(k) + 1, kPassos[k].campo, MensagemUtf8(k, motivo)};
}

} // namespace

std::optional<FalhaValidacao> ValidarEntradas(const TextosEntrada &t, QChar separador)
{
    const FonteJanela fonte{t, separador};
    for (std::size_t k = 0; k < kPassos.size(); ++k) {
        Decimal4 valor;
        if (const std::optional<Motivo> motivo = VerificarPasso(kPassos[k], fonte, valor))
            return FalhaValidacao{int(k) + 1, kPassos[k].campo,
                                  QString::fromUtf16(kPassos[k].mensagens[std::size_t(*motivo)])};
    }
    return std::nullopt;
}

EntradasModelo LerEntradas(const TextosEntrada &t, QChar separador)
{
    EntradasModelo e{};
    for (int n = 0; n < kNumerosEntrada; ++n)
        e.*kCamposModelo[std::size_t(n)] =
            ValorModelo(n, LerNumero(t.*kTextosNumeros[std::size_t(n)], separador));
    return e;
}

std::optional<FalhaValidacaoBytes> ValidarELerEntradas(const TextosEntradaBytes &t, char separador,
                                                       EntradasModelo &entradas)
{
    const FonteBytes fonte{t, separador};
    for (std::size_t k = 0; k < kPassos.size(); ++k) {
        const Passo &p = kPassos[k];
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
            VerificarPasso(kPassos[k], FonteBytes{t, separador}, lido))
        return FalhaBytes(k, *motivo);
    if (valor)
        *valor = lido;
    return std::nullopt;
}

int PassoDoNumero(int numero)
{
    for (std::size_t k = 0; k < kPassos.size(); ++k)
        if (kPassos[k].numero == numero)
            return int(k) + 1;
    return 0;
}

std::pair<Decimal4, Decimal4> FaixaDoNumero(int numero)
{
    const Passo &p = kPassos[std::size_t(PassoDoNumero(numero) - 1)];
    return {p.minimo, p.maximo};
}

} // namespace termiva
