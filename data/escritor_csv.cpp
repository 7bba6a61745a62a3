// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/escritor_csv.h"

#include "model/analise.h"
#include "model/catalogos.h"
#include "model/numeros.h"
#include "model/validacao.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace termiva {

// ---- Writing ----

EscritorCsv::EscritorCsv(DialetoCsv dialeto, bool composicao, bool precisaoTotal)
    : m_dialeto(dialeto), m_separador(SeparadorCampos(dialeto)),
      m_decimal(SeparadorDecimal(dialeto)), m_composicao(composicao), m_precisaoTotal(precisaoTotal)
{
    for (char c : {m_separador, '"', '\r', '\n'})
        m_especial[static_cast<unsigned char>(c)] = true;
}

char *EscritorCsv::reservar(std::size_t tamanho)
{
    if (m_buffer.size() - m_usado < tamanho)
        m_buffer.resize(std::max(m_buffer.size() * 2, m_usado + tamanho));
    return m_buffer.data() + m_usado;
}

namespace {

// Short copies inline: most fields are a few bytes, where a call to memcpy
// costs more than the copy.
inline void Copiar(char *&p, std::string_view texto)
{
    if (texto.size() <= 16) {
        for (char c : texto)
            *p++ = c;
    } else {
        std::memcpy(p, texto.data(), texto.size());
        p += texto.size();
    }
}

// Room for a field in the worst case: every byte a doubled quote, two quotes
// around, a separator after.
constexpr std::size_t Espaco(std::string_view texto) { return 2 * texto.size() + 3; }

inline char Trocado(char c, char de, char para) { return c == de ? para : c == para ? de : c; }

// A field, quoted when it holds a byte marked in `especial` (the field
// separator, a quote, a line break). Copied while looking, since most fields
// need no quotes; the rare one that does is written again.
inline void EscreverCampo(char *&p, std::string_view texto, const std::array<bool, 256> &especial)
{
    char *const inicio = p;
    bool aspas = false;
    for (char c : texto) {
        *p++ = c;
        aspas |= especial[static_cast<unsigned char>(c)];
    }
    if (!aspas)
        return;
    p = inicio;
    *p++ = '"';
    for (char c : texto) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
}

// A number typed with the decimal separator `de`, rewritten to `para` (the
// two exchanged, so that it reads the same), then written as a field.
inline void EscreverNumeroTexto(char *&p, std::string_view texto, char de, char para,
                                const std::array<bool, 256> &especial)
{
    char trocado[64];
    std::string grande;
    char *destino = trocado;
    if (texto.size() > sizeof trocado) {
        grande.resize(texto.size());
        destino = grande.data();
    }
    std::transform(texto.begin(), texto.end(), destino,
                   [de, para](char c) { return Trocado(c, de, para); });
    EscreverCampo(p, std::string_view(destino, texto.size()), especial);
}

// The shortest text that reads back to the same double (at most 24 bytes).
inline void Numero(char *&p, double valor, char decimal)
{
    char *const inicio = p;
    p = std::to_chars(p, p + 32, valor).ptr;
    if (decimal != '.')
        std::replace(inicio, p, '.', decimal);
}

constexpr std::size_t kEspacoNumero = 33;

} // namespace

void EscritorCsv::escreverCabecalho()
{
    std::string linha;
    if (m_dialeto.decimal == ',')
        linha += kMarcaUtf8;
    const auto nome = [&](std::string_view n) {
        linha += n;
        linha += m_separador;
    };
    for (std::string_view n : kNomesColunasEntrada)
        nome(n);
    for (std::string_view n : kNomesColunasResultado)
        nome(n);
    if (m_composicao)
        for (std::string_view n : kNomesColunasParcelas)
            nome(n);
    linha += kNomeColunaErro;
    linha += "\r\n";
    char *p = reservar(linha.size());
    Copiar(p, linha);
    m_usado = std::size_t(p - m_buffer.data());
}

void EscritorCsv::escreverLinha(const std::array<std::string_view, kColunasEntrada> &campos,
                                char separadorTextos, const ResultadoModelo *resultado,
                                const ParcelasConsumo *parcelas, std::string_view erro)
{
    static constexpr auto kNumericas = [] {
        std::array<bool, kColunasEntrada> numericas{};
        for (ColunaCsv c : kColunasDosNumeros)
            numericas[std::size_t(c)] = true;
        return numericas;
    }();
    std::size_t espaco =
        Espaco(erro) + (kNomesColunasResultado.size() + kParcelas) * kEspacoNumero + 2;
    for (std::string_view c : campos)
        espaco += Espaco(c);
    char *p = reservar(espaco);

    for (std::size_t k = 0; k < campos.size(); ++k) {
        if (kNumericas[k] && separadorTextos != m_decimal)
            EscreverNumeroTexto(p, campos[k], separadorTextos, m_decimal, m_especial);
        else
            EscreverCampo(p, campos[k], m_especial);
        *p++ = m_separador;
    }
    const bool calculado = resultado && erro.empty();
    for (double ResultadoModelo::*r :
         {&ResultadoModelo::Acob, &ResultadoModelo::Afach, &ResultadoModelo::Atot,
          &ResultadoModelo::E, &ResultadoModelo::S, &ResultadoModelo::W}) {
        if (calculado)
            Numero(p, resultado->*r, m_decimal);
        *p++ = m_separador;
    }
    if (m_composicao)
        for (int k = 0; k < kParcelas; ++k) {
            if (calculado && parcelas)
                Numero(p, (*parcelas)[std::size_t(k)], m_decimal);
            *p++ = m_separador;
        }
    if (!erro.empty()) {
        std::string umaLinha(erro);
        std::replace(umaLinha.begin(), umaLinha.end(), '\r', ' ');
        std::replace(umaLinha.begin(), umaLinha.end(), '\n', ' ');
        EscreverCampo(p, umaLinha, m_especial);
    }
    *p++ = '\r';
    *p++ = '\n';
    m_usado = std::size_t(p - m_buffer.data());
}

std::array<std::string, kColunasEntrada> CamposDoProjeto(const ProjetoCsv &projeto, QChar separador,
                                                         char decimalSaida)
{
    const TextosEntrada &t = projeto.textos;
    const QChar decimal = QLatin1Char(decimalSaida);
    const auto numero = [&](const QString &texto) {
        return TrocarSeparador(texto, separador, decimal);
    };
    const auto lista = [](const QString &texto) {
        return texto == QStringView(kDefinidoPeloUsuario) ? QString() : texto;
    };
    std::array<QString, kColunasEntrada> textos;
    textos[std::size_t(ColunaCsv::Nome)] = projeto.nome;
    for (const DescricaoEntrada &e : kEntradas) {
        QString &texto = textos[std::size_t(Coluna(e.campo))];
        if (e.ehNumero())
            texto = numero(t.*e.texto);
        else if (e.texto)
            texto = lista(t.*e.texto);
        else if (const int horas = t.*e.posicao; horas >= 0 && horas < int(kTextosHoras.size()))
            texto = TextoDeUtf8(kTextosHoras[std::size_t(horas)]);
    }
    std::array<std::string, kColunasEntrada> campos;
    for (std::size_t k = 0; k < campos.size(); ++k)
        campos[k] = textos[k].toStdString();
    return campos;
}

bool EscritorCsv::escreverProjeto(const ProjetoCsv &projeto, QChar separador)
{
    const std::array<std::string, kColunasEntrada> utf8 =
        CamposDoProjeto(projeto, separador, m_decimal);
    std::array<std::string_view, kColunasEntrada> campos;
    std::copy(utf8.begin(), utf8.end(), campos.begin());

    // As "Calcular consumo" does it, exceptions of the chain included; the
    // message names its input, as the CSV rows' do.
    std::string erro;
    ResultadoModelo resultado{};
    ParcelasConsumo parcelas{};
    try {
        const ResultadoCalculo calculo = CalcularEntradas(projeto.textos, separador);
        if (const auto *falha = std::get_if<FalhaValidacao>(&calculo)) {
            erro = MensagemDaFalha(*falha).toStdString();
        } else {
            const CalculoEntradas &c = std::get<CalculoEntradas>(calculo);
            resultado = c.resultado;
            parcelas = DecomporConsumo(kCoeficientesModelo, c.entradas, c.fatorHoras);
        }
    } catch (const ErroPropriedadeCatalogo &falha) {
        erro = falha.mensagemNomeada().toStdString();
    } catch (const ErroConversao &falha) {
        erro = falha.mensagem().toStdString();
    }
    escreverLinha(campos, m_decimal, &resultado, &parcelas, erro);
    return erro.empty();
}

QByteArray EscreverProjetosCsv(const std::vector<ProjetoCsv> &projetos, QChar separador,
                               DialetoCsv dialeto)
{
    EscritorCsv escritor(dialeto);
    escritor.escreverCabecalho();
    for (const ProjetoCsv &projeto : projetos)
        (void)escritor.escreverProjeto(projeto, separador);
    const std::string_view bytes = escritor.bytes();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace termiva
