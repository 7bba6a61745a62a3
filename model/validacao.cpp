#include "model/validacao.h"

#include "model/catalogos.h"

#include <array>

namespace termiva {

namespace {

enum class Tipo {
    Numero,           // a box the user always types into
    NumeroDeCatalogo, // a property box, typed only beside "Definido pelo usuário"
    Lista,            // a list that needs a selection
};

struct Passo {
    Campo campo;
    Tipo tipo;
    QString TextosEntrada::*texto = nullptr; // the box, for the two numeric kinds
    QString TextosEntrada::*lista = nullptr; // the catalogue list beside a property box
    int TextosEntrada::*posicao = nullptr;   // the selection of a list step
    const char16_t *msgVazio = nullptr;      // also the message of a list step
    const char16_t *msgInvalido = nullptr;
    const char16_t *msgFaixa = nullptr;
    Decimal4 minimo{};
    Decimal4 maximo{};
};

constexpr Passo Numero(Campo campo, QString TextosEntrada::*texto, const char16_t *vazio,
                       const char16_t *invalido, qint64 minimo, qint64 maximo,
                       const char16_t *faixa)
{
    return {campo,
            Tipo::Numero,
            texto,
            nullptr,
            nullptr,
            vazio,
            invalido,
            faixa,
            Decimal4::deInteiro(minimo),
            Decimal4::deInteiro(maximo)};
}

constexpr Passo NumeroDeCatalogo(Campo campo, QString TextosEntrada::*texto,
                                 QString TextosEntrada::*lista, const char16_t *vazio,
                                 const char16_t *invalido, Decimal4 minimo, Decimal4 maximo,
                                 const char16_t *faixa)
{
    return {campo, Tipo::NumeroDeCatalogo, texto, lista, nullptr, vazio, invalido, faixa, minimo,
            maximo};
}

constexpr Passo Lista(Campo campo, int TextosEntrada::*posicao, const char16_t *mensagem)
{
    return {campo, Tipo::Lista, nullptr, nullptr, posicao, mensagem};
}

using T = TextosEntrada;

// Step k + 1 is row k. The range texts are fixed: the transmittance one keeps
// its comma whatever the system's separator.
constexpr std::array<Passo, 16> kPassos{{
    Numero(Campo::Comprimento, &T::comprimento, u"Defina o valor do Comprimento",
           u"Valor inválido para o Comprimento", 1, 200, u"Valor fora do intervalo\r1 a 200"),
    Numero(Campo::Largura, &T::largura, u"Defina o valor da Largura",
           u"Valor inválido para a Largura", 1, 200, u"Valor fora do intervalo\r1 a 200"),
    Numero(Campo::PeDireito, &T::peDireito, u"Defina o valor do Pé Direito",
           u"Valor inválido para o Pé Direito", 1, 10, u"Valor fora do intervalo\r1 a 10"),
    Numero(Campo::NumPavimentos, &T::numPavimentos, u"Defina o valor do Número de Pavimentos",
           u"Valor inválido para o Número de Pavimentos", 1, 50,
           u"Valor fora do intervalo\r1 a 50"),
    Numero(Campo::PessoasPavimento, &T::pessoasPavimento,
           u"Defina o valor de Pessoas por pavimento",
           u"Valor inválido para o Número de Pessoas por pavimento", 0, 300,
           u"Valor fora do intervalo\r0 a 300"),
    Numero(Campo::PotInstaladaIlumin, &T::potInstaladaIlumin,
           u"Defina o valor da Potência instalada em iluminação",
           u"Valor inválido para a Potência instalada em iluminação", 0, 50,
           u"Valor fora do intervalo\r0 a 50"),
    Numero(Campo::PotInstaladaEquip, &T::potInstaladaEquip,
           u"Defina o valor da Potência instalada em equipamentos",
           u"Valor inválido para a Potência Instalada em Equipamentos", 0, 50,
           u"Valor fora do intervalo\r0 a 50"),
    Lista(Campo::TipoDeVidro, &T::posTipoDeVidro, u"Defina o tipo de vidro"),
    NumeroDeCatalogo(Campo::ValorFatorSolarDosVidros, &T::fatorSolar, &T::tipoDeVidro,
                     u"Defina o Fator solar dos vidros",
                     u"Valor inválido para o Fator solar dos vidros", Decimal4::deInteiro(10),
                     Decimal4::deInteiro(100), u"Valor fora do intervalo\r10 a 100"),
    Numero(Campo::AreaDeVidroFachada, &T::areaDeVidroFachada,
           u"Defina o valor da Área de vidro na fachada",
           u"Valor inválido para a Área de vidro na fachada", 0, 100,
           u"Valor fora do intervalo\r0 a 100"),
    Numero(Campo::FatorProtecaoBrise, &T::fatorProtecaoBrise,
           u"Defina o valor do Fator de projeção dos brises",
           u"Valor inválido para o Fator de projeção dos brises", 0, 1,
           u"Valor fora do intervalo\r0 a 1"),
    Lista(Campo::TipoDeCobertura, &T::posTipoDeCobertura, u"Defina o tipo de cobertura"),
    NumeroDeCatalogo(Campo::Transmitancia, &T::transmitancia, &T::tipoDeCobertura,
                     u"Defina o valor da Transmitância", u"Valor inválido para a Transmitância",
                     Decimal4{1000}, Decimal4::deInteiro(6),
                     u"Valor fora do intervalo\r0,10 a 6,00"),
    Lista(Campo::CorDaCobertura, &T::posCorDaCobertura, u"Defina a cor da cobertura"),
    NumeroDeCatalogo(Campo::Absortividade, &T::absortividade, &T::corDaCobertura,
                     u"Defina o valor da Absortividade", u"Valor inválido para a Absortividade",
                     Decimal4::deInteiro(20), Decimal4::deInteiro(100),
                     u"Valor fora do intervalo\r20 a 100"),
    Lista(Campo::HorasOcupDia, &T::posHorasOcupDia, u"Defina o valor das horas de ocupação"),
}};

} // namespace

std::optional<FalhaValidacao> ValidarEntradas(const TextosEntrada &t, QChar separador)
{
    for (std::size_t k = 0; k < kPassos.size(); ++k) {
        const Passo &p = kPassos[k];
        const auto falha = [&](const char16_t *mensagem) {
            return FalhaValidacao{int(k) + 1, p.campo, QString::fromUtf16(mensagem)};
        };

        if (p.tipo == Tipo::Lista) {
            if (t.*p.posicao < 0)
                return falha(p.msgVazio);
            continue;
        }

        const QString &texto = t.*p.texto;
        const bool digitado =
            p.tipo == Tipo::Numero || t.*p.lista == QStringView(kDefinidoPeloUsuario);
        if (digitado) {
            if (TextoVazio(texto))
                return falha(p.msgVazio);
            if (!ConverterDecimal(RemoverEspacos(texto), separador))
                return falha(p.msgInvalido);
        }
        // Beside a catalogue entry the box was filled by the program, so a box
        // without a number is a fault, not a typing error: let it throw.
        const Decimal4 valor = LerNumero(texto, separador);
        if (valor < p.minimo || valor > p.maximo)
            return falha(p.msgFaixa);
    }
    return std::nullopt;
}

EntradasModelo LerEntradas(const TextosEntrada &t, QChar separador)
{
    const auto ler = [separador](const QString &texto) {
        return LerNumero(texto, separador).paraDouble();
    };
    // The percent as read, then divided by 100: the report multiplies back by
    // 100 and must land on the same two-decimal text as the typed value.
    const auto lerPercentual = [separador](const QString &texto) {
        return LerNumero(texto, separador).paraDouble() / 100.0;
    };

    EntradasModelo e{};
    e.C = ler(t.comprimento);
    e.L = ler(t.largura);
    e.h = ler(t.peDireito);
    e.N = ler(t.numPavimentos);
    e.P = ler(t.pessoasPavimento);
    e.DPI = ler(t.potInstaladaIlumin);
    e.DPE = ler(t.potInstaladaEquip);
    e.FS = ler(t.fatorSolar);
    e.AVF = lerPercentual(t.areaDeVidroFachada);
    e.FP = ler(t.fatorProtecaoBrise);
    e.U = ler(t.transmitancia);
    e.alfa = lerPercentual(t.absortividade);
    return e;
}

} // namespace termiva
