// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/modelo.h"
#include "model/numeros.h"

#include <QString>
#include <array>
#include <span>
#include <string_view>

// The sixteen inputs of a design, each described once: the windows, the
// validation chain, the analysis, the CSV files, the variants table and the
// calculator's help all read these rows, so that a caption, a range or a
// column name is changed in one place.
namespace termiva {

// The inputs in the order of the validation chain; the window moves the focus
// to the control of the failing one.
enum class Campo {
    Comprimento,
    Largura,
    PeDireito,
    NumPavimentos,
    PessoasPavimento,
    PotInstaladaIlumin,
    PotInstaladaEquip,
    TipoDeVidro,
    ValorFatorSolarDosVidros,
    AreaDeVidroFachada,
    FatorProtecaoBrise,
    TipoDeCobertura,
    Transmitancia,
    CorDaCobertura,
    Absortividade,
    HorasOcupDia,
};
inline constexpr int kCampos = 16;

// What the main window's controls show, as raw text and list positions (-1 = none).
struct TextosEntrada {
    QString comprimento, largura, peDireito, numPavimentos, pessoasPavimento, potInstaladaIlumin,
        potInstaladaEquip;
    QString tipoDeVidro;
    int posTipoDeVidro = -1;
    QString fatorSolar, areaDeVidroFachada, fatorProtecaoBrise;
    QString tipoDeCobertura;
    int posTipoDeCobertura = -1;
    QString transmitancia;
    QString corDaCobertura;
    int posCorDaCobertura = -1;
    QString absortividade;
    int posHorasOcupDia = -1;

    friend bool operator==(const TextosEntrada &, const TextosEntrada &) = default;
};

enum class TipoEntrada {
    Numero,           // a box the user always types into
    NumeroDeCatalogo, // a property box, typed only beside "Definido pelo usuário"
    Lista,            // a list that needs a selection
};

// The model's numbers (EntradasModelo), in the order of the chain:
// C, L, h, N, P, DPI, DPE, FS, AVF, FP, U, alfa.
inline constexpr int kNumerosEntrada = 12;
// The four lists: glass, roof, colour (position 0 is "Definido pelo usuário") and hours.
inline constexpr int kListasEntrada = 4;
inline constexpr int kListaHoras = 3;

struct DescricaoEntrada {
    Campo campo;
    TipoEntrada tipo;
    const char *controle;    // the main window's control (its objectName)
    const char *ancora;      // the guide's section about it
    std::string_view coluna; // its CSV column
    const char16_t *nome;    // caption, as the user knows the box
    const char16_t *rotulo;  // the caption in fewer words, for a chart's row of labels
    const char16_t *titulo; // a table's column title, in two lines; nullptr for the catalogue lists
    const char16_t *unidade; // empty when the value has none
    // The step's messages: empty, not a number (the out-of-range one is
    // built from the range). A list has the first only.
    const char16_t *vazio;
    const char16_t *invalido = nullptr;
    Decimal4 minimo{}, maximo{}; // accepted range as typed; the hours list's in hours
    int casas = 0;               // decimals of the values a target offers
    bool inverso = false;        // the consumption is linear in 1/x rather than in x
    bool percentual = false;     // typed in percent, a fraction in the model
    int numero = -1;             // its place among the model's numbers (0..11), -1 for a list
    int lista = -1;              // its list (0..3), or the catalogue beside a property box
    double EntradasModelo::*modelo = nullptr; // the model's value, numbers only
    // Where TextosEntrada keeps it: the number's text, or the list's text and
    // position (the hours list keeps a position only).
    QString TextosEntrada::*texto = nullptr;
    int TextosEntrada::*posicao = nullptr;

    constexpr bool ehNumero() const { return numero >= 0; }
};

namespace detalhe {
constexpr Decimal4 Inteiro(qint64 n) { return Decimal4::deInteiro(n); }
using T = TextosEntrada;
using M = EntradasModelo;
using C = Campo;
using E = TipoEntrada;
} // namespace detalhe

// All sixteen, in the order of Campo. A change to an input's caption, range
// or column is a change to its row here.
// clang-format off
inline constexpr std::array<DescricaoEntrada, kCampos> kEntradas = [] {
    using namespace detalhe;
    return std::array<DescricaoEntrada, kCampos>{{
    {.campo = C::Comprimento, .tipo = E::Numero, .controle = "edtComprimento",
     .ancora = "comprimento", .coluna = "comprimento", .nome = u"Comprimento",
     .rotulo = u"Comprimento", .titulo = u"Comprimento\n(m)", .unidade = u"m",
     .vazio = u"Defina o valor do Comprimento", .invalido = u"Valor inválido para o Comprimento",
     .minimo = Inteiro(1), .maximo = Inteiro(200), .casas = 2, .inverso = true,
     .numero = 0, .modelo = &M::C, .texto = &T::comprimento},
    {.campo = C::Largura, .tipo = E::Numero, .controle = "edtLargura",
     .ancora = "largura", .coluna = "largura", .nome = u"Largura",
     .rotulo = u"Largura", .titulo = u"Largura\n(m)", .unidade = u"m",
     .vazio = u"Defina o valor da Largura", .invalido = u"Valor inválido para a Largura",
     .minimo = Inteiro(1), .maximo = Inteiro(200), .casas = 2, .inverso = true,
     .numero = 1, .modelo = &M::L, .texto = &T::largura},
    {.campo = C::PeDireito, .tipo = E::Numero, .controle = "edtPeDireito",
     .ancora = "pe-direito", .coluna = "pe_direito", .nome = u"Pé direito",
     .rotulo = u"Pé direito", .titulo = u"Pé direito\n(m)", .unidade = u"m",
     .vazio = u"Defina o valor do Pé Direito", .invalido = u"Valor inválido para o Pé Direito",
     .minimo = Inteiro(1), .maximo = Inteiro(10), .casas = 2,
     .numero = 2, .modelo = &M::h, .texto = &T::peDireito},
    {.campo = C::NumPavimentos, .tipo = E::Numero, .controle = "edtNumPavimentos",
     .ancora = "numero-pavimentos", .coluna = "pavimentos", .nome = u"Número de pavimentos",
     .rotulo = u"Número de pavimentos", .titulo = u"Pavimentos", .unidade = u"",
     .vazio = u"Defina o valor do Número de Pavimentos",
     .invalido = u"Valor inválido para o Número de Pavimentos",
     .minimo = Inteiro(1), .maximo = Inteiro(50), .casas = 0, .inverso = true,
     .numero = 3, .modelo = &M::N, .texto = &T::numPavimentos},
    {.campo = C::PessoasPavimento, .tipo = E::Numero, .controle = "edtPessoasPavimento",
     .ancora = "pessoas-pavimento", .coluna = "pessoas_pavimento", .nome = u"Pessoas por pavimento",
     .rotulo = u"Pessoas por pavimento", .titulo = u"Pessoas por\npavimento", .unidade = u"",
     .vazio = u"Defina o valor de Pessoas por pavimento",
     .invalido = u"Valor inválido para o Número de Pessoas por pavimento",
     .minimo = Inteiro(0), .maximo = Inteiro(300), .casas = 0,
     .numero = 4, .modelo = &M::P, .texto = &T::pessoasPavimento},
    {.campo = C::PotInstaladaIlumin, .tipo = E::Numero, .controle = "edtPotInstaladaIlumin",
     .ancora = "potencia-iluminacao", .coluna = "iluminacao",
     .nome = u"Potência instalada em iluminação", .rotulo = u"Potência em iluminação",
     .titulo = u"Iluminação\n(W/m²)", .unidade = u"W/m²",
     .vazio = u"Defina o valor da Potência instalada em iluminação",
     .invalido = u"Valor inválido para a Potência instalada em iluminação",
     .minimo = Inteiro(0), .maximo = Inteiro(50), .casas = 2,
     .numero = 5, .modelo = &M::DPI, .texto = &T::potInstaladaIlumin},
    {.campo = C::PotInstaladaEquip, .tipo = E::Numero, .controle = "edtPotInstaladaEquip",
     .ancora = "potencia-equipamentos", .coluna = "equipamentos",
     .nome = u"Potência instalada em equipamentos", .rotulo = u"Potência em equipamentos",
     .titulo = u"Equipamentos\n(W/m²)", .unidade = u"W/m²",
     .vazio = u"Defina o valor da Potência instalada em equipamentos",
     .invalido = u"Valor inválido para a Potência Instalada em Equipamentos",
     .minimo = Inteiro(0), .maximo = Inteiro(50), .casas = 2,
     .numero = 6, .modelo = &M::DPE, .texto = &T::potInstaladaEquip},
    {.campo = C::TipoDeVidro, .tipo = E::Lista, .controle = "cmbTipoDeVidro",
     .ancora = "tipo-vidro", .coluna = "vidro", .nome = u"Tipo de vidro",
     .rotulo = u"Tipo de vidro", .titulo = nullptr, .unidade = u"",
     .vazio = u"Defina o tipo de vidro",
     .lista = 0, .texto = &T::tipoDeVidro, .posicao = &T::posTipoDeVidro},
    // Its range is what the catalogue's glass may have; the box says "Fator solar".
    {.campo = C::ValorFatorSolarDosVidros, .tipo = E::NumeroDeCatalogo,
     .controle = "edtValorFatorSolarDosVidros", .ancora = "fator-solar", .coluna = "fator_solar",
     .nome = u"Fator solar dos vidros", .rotulo = u"Fator solar dos vidros",
     .titulo = u"Vidro: fator\nsolar (%)", .unidade = u"%",
     .vazio = u"Defina o Fator solar dos vidros",
     .invalido = u"Valor inválido para o Fator solar dos vidros",
     .minimo = Inteiro(10), .maximo = Inteiro(100), .casas = 2,
     .numero = 7, .lista = 0, .modelo = &M::FS, .texto = &T::fatorSolar},
    {.campo = C::AreaDeVidroFachada, .tipo = E::Numero, .controle = "edtAreaDeVidroFachada",
     .ancora = "area-vidro", .coluna = "area_vidro", .nome = u"Área de vidro na fachada",
     .rotulo = u"Área de vidro na fachada", .titulo = u"Área de vidro\n(%)", .unidade = u"%",
     .vazio = u"Defina o valor da Área de vidro na fachada",
     .invalido = u"Valor inválido para a Área de vidro na fachada",
     .minimo = Inteiro(0), .maximo = Inteiro(100), .casas = 2, .percentual = true,
     .numero = 8, .modelo = &M::AVF, .texto = &T::areaDeVidroFachada},
    // Its box takes three characters: one decimal.
    {.campo = C::FatorProtecaoBrise, .tipo = E::Numero, .controle = "cmbFatorProtecaoBrise",
     .ancora = "fator-projecao", .coluna = "fator_projecao",
     .nome = u"Fator de projeção dos brises", .rotulo = u"Fator de projeção dos brises",
     .titulo = u"Fator de\nprojeção", .unidade = u"",
     .vazio = u"Defina o valor do Fator de projeção dos brises",
     .invalido = u"Valor inválido para o Fator de projeção dos brises",
     .minimo = Inteiro(0), .maximo = Inteiro(1), .casas = 1,
     .numero = 9, .modelo = &M::FP, .texto = &T::fatorProtecaoBrise},
    {.campo = C::TipoDeCobertura, .tipo = E::Lista, .controle = "cmbTipoDeCobertura",
     .ancora = "tipo-cobertura", .coluna = "cobertura", .nome = u"Tipo de cobertura",
     .rotulo = u"Tipo de cobertura", .titulo = nullptr, .unidade = u"",
     .vazio = u"Defina o tipo de cobertura",
     .lista = 1, .texto = &T::tipoDeCobertura, .posicao = &T::posTipoDeCobertura},
    {.campo = C::Transmitancia, .tipo = E::NumeroDeCatalogo, .controle = "edtTransmitancia",
     .ancora = "transmitancia", .coluna = "transmitancia", .nome = u"Transmitância",
     .rotulo = u"Transmitância", .titulo = u"Cobertura: U\n(W/m²K)", .unidade = u"W/m²K",
     .vazio = u"Defina o valor da Transmitância",
     .invalido = u"Valor inválido para a Transmitância",
     .minimo = Decimal4{1000}, .maximo = Inteiro(6), .casas = 2,
     .numero = 10, .lista = 1, .modelo = &M::U, .texto = &T::transmitancia},
    {.campo = C::CorDaCobertura, .tipo = E::Lista, .controle = "cmbCorDaCobertura",
     .ancora = "cor-cobertura", .coluna = "cor", .nome = u"Cor da cobertura",
     .rotulo = u"Cor da cobertura", .titulo = nullptr, .unidade = u"",
     .vazio = u"Defina a cor da cobertura",
     .lista = 2, .texto = &T::corDaCobertura, .posicao = &T::posCorDaCobertura},
    {.campo = C::Absortividade, .tipo = E::NumeroDeCatalogo, .controle = "edtAbsortividade",
     .ancora = "absortividade", .coluna = "absortividade", .nome = u"Absortividade",
     .rotulo = u"Absortividade", .titulo = u"Absortividade\nda cor (%)", .unidade = u"%",
     .vazio = u"Defina o valor da Absortividade",
     .invalido = u"Valor inválido para a Absortividade",
     .minimo = Inteiro(20), .maximo = Inteiro(100), .casas = 2, .percentual = true,
     .numero = 11, .lista = 2, .modelo = &M::alfa, .texto = &T::absortividade},
    {.campo = C::HorasOcupDia, .tipo = E::Lista, .controle = "cmbHorasOcupDia",
     .ancora = "horas-ocupacao", .coluna = "horas", .nome = u"Horas de ocupação por dia",
     .rotulo = u"Horas de ocupação por dia", .titulo = u"Horas de\nocupação", .unidade = u"h",
     .vazio = u"Defina o valor das horas de ocupação",
     .minimo = Inteiro(8), .maximo = Inteiro(24), .casas = 0,
     .lista = kListaHoras, .posicao = &T::posHorasOcupDia},
    }};
}();
// clang-format on

constexpr const DescricaoEntrada &Entrada(Campo campo) { return kEntradas[std::size_t(campo)]; }

// The rows of the model's numbers, in their order.
inline constexpr std::array<const DescricaoEntrada *, kNumerosEntrada> kEntradasNumericas = [] {
    std::array<const DescricaoEntrada *, kNumerosEntrada> numeros{};
    for (const DescricaoEntrada &e : kEntradas)
        if (e.ehNumero())
            numeros[std::size_t(e.numero)] = &e;
    return numeros;
}();
constexpr const DescricaoEntrada &EntradaNumerica(int numero)
{
    return *kEntradasNumericas[std::size_t(numero)];
}

// The list `lista` (0..3): a catalogue beside its property box, or the hours.
constexpr const DescricaoEntrada &EntradaDaLista(int lista)
{
    for (const DescricaoEntrada &e : kEntradas)
        if (e.tipo == TipoEntrada::Lista && e.lista == lista)
            return e;
    return kEntradas.back();
}

// The range as the guide and the messages write it: "1 a 200", "0,10 a 6,00"
// (a fractional range in two decimals, with a comma whatever the system's
// separator, as it has always been shown).
QString TextoFaixa(const DescricaoEntrada &entrada);
// "Valor fora do intervalo\r" and the range.
QString MensagemFaixa(const DescricaoEntrada &entrada);

// A value as typed made the model's: the double of its four places, and the
// percents divided by 100 afterwards, so that the report (which multiplies
// back by 100) lands on the same two-decimal text as the typed value.
constexpr double ValorModelo(int numero, Decimal4 valor)
{
    const double v = double(valor.dezMilesimos) / 10000.0;
    return EntradaNumerica(numero).percentual ? v / 100.0 : v;
}

} // namespace termiva
