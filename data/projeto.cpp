// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/projeto.h"

#include "data/gravacao_segura.h"
#include "data/leitura_arquivo.h"
#include "data/win1252.h"

#include <QFile>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>

namespace termiva {

namespace {

// The on-disk layout, field by field, so neither the host's byte order nor a
// compiler's struct padding can reach the file.
struct CampoNumero {
    qsizetype deslocamento;
    double TDadosProjeto::*campo;
};
struct CampoContagem {
    qsizetype deslocamento;
    qint32 TDadosProjeto::*campo;
};
struct CampoTexto {
    qsizetype deslocamento;
    QString TDadosProjeto::*campo;
};

constexpr qsizetype kTamanhoTexto = 1 + kTamanhoMaximoTextoCurto;

// clang-format off
constexpr CampoNumero kNumeros[] = {
    {0, &TDadosProjeto::Comprimento},
    {8, &TDadosProjeto::Largura},
    {16, &TDadosProjeto::PeDireito},
    {24, &TDadosProjeto::PotInstaladaIlumin},
    {32, &TDadosProjeto::PotInstaladaEquip},
    {40, &TDadosProjeto::ValorFatorSolarDosVidros},
    {48, &TDadosProjeto::AreaDeVidroFachada},
    {56, &TDadosProjeto::FatorProtecaoBrise},
    {64, &TDadosProjeto::Transmitancia},
    {72, &TDadosProjeto::Absortividade},
    {80, &TDadosProjeto::AreaDaCobertura},
    {88, &TDadosProjeto::AreaTotalDaFachada},
    {96, &TDadosProjeto::AreaTotalConstruida},
    {104, &TDadosProjeto::ConsumoAnual},
    {112, &TDadosProjeto::ConsumoVerao},
    {120, &TDadosProjeto::ConsumoInverno},
};

constexpr CampoContagem kContagens[] = {
    {128, &TDadosProjeto::NumPavimentos},
    {132, &TDadosProjeto::PessoasPavimento},
};

constexpr CampoTexto kTextos[] = {
    {136, &TDadosProjeto::TipoDeCobertura},
    {392, &TDadosProjeto::CorDaCobertura},
    {648, &TDadosProjeto::TipoDeVidro},
    {904, &TDadosProjeto::HorasOcupDia},
    {1160, &TDadosProjeto::NomeEdif},
    {1416, &TDadosProjeto::EnderecoEdf},
    {1672, &TDadosProjeto::AnalistaEdf},
};
// clang-format on

static_assert(std::size(kNumeros) * 8 + std::size(kContagens) * 4 +
                  std::size(kTextos) * kTamanhoTexto ==
              kTamanhoDadosProjeto);
static_assert(kTextos[std::size(kTextos) - 1].deslocamento + kTamanhoTexto == kTamanhoDadosProjeto);

// Reads at most maximo bytes, going on after short reads; stops early only at
// the end of the file or on an error.
QByteArray LerAte(QFile &arquivo, qint64 maximo)
{
    QByteArray bytes(maximo, Qt::Uninitialized);
    qint64 lidos = 0;
    while (lidos < maximo) {
        const qint64 n = arquivo.read(bytes.data() + lidos, maximo - lidos);
        if (n <= 0)
            break;
        lidos += n;
    }
    bytes.truncate(lidos);
    return bytes;
}

} // namespace

QString AparaTexto(const QString &texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString CortarTextoCurto(const QString &texto) { return texto.left(kTamanhoMaximoTextoCurto); }

std::optional<QByteArray> SerializarDadosProjeto(const TDadosProjeto &dados)
{
    // Zero-filled, so the bytes after each text never carry an older value.
    QByteArray bytes(kTamanhoDadosProjeto, '\0');
    uchar *p = reinterpret_cast<uchar *>(bytes.data());

    for (const CampoNumero &c : kNumeros)
        qToLittleEndian(std::bit_cast<quint64>(dados.*c.campo), p + c.deslocamento);
    for (const CampoContagem &c : kContagens)
        qToLittleEndian(dados.*c.campo, p + c.deslocamento);
    for (const CampoTexto &c : kTextos) {
        const std::optional<QByteArray> texto =
            CodificarWindows1252(CortarTextoCurto(dados.*c.campo));
        if (!texto)
            return std::nullopt;
        p[c.deslocamento] = static_cast<uchar>(texto->size());
        std::memcpy(p + c.deslocamento + 1, texto->constData(),
                    static_cast<std::size_t>(texto->size()));
    }
    return bytes;
}

std::optional<TDadosProjeto> DesserializarDadosProjeto(QByteArrayView bytes)
{
    if (bytes.size() < kTamanhoDadosProjeto)
        return std::nullopt;
    const uchar *p = reinterpret_cast<const uchar *>(bytes.data());

    TDadosProjeto dados;
    // Bit patterns are copied, not converted, so NaN payloads survive as well.
    for (const CampoNumero &c : kNumeros)
        dados.*c.campo = std::bit_cast<double>(qFromLittleEndian<quint64>(p + c.deslocamento));
    for (const CampoContagem &c : kContagens)
        dados.*c.campo = qFromLittleEndian<qint32>(p + c.deslocamento);
    for (const CampoTexto &c : kTextos) {
        const qsizetype n = p[c.deslocamento];
        dados.*c.campo = DecodificarWindows1252(bytes.sliced(c.deslocamento + 1, n));
    }
    return dados;
}

bool DadosProjetoDanificados(const TDadosProjeto &dados)
{
    // Every number the program stores was read from a box or calculated from
    // such numbers, and every count from a whole-number box that refuses a
    // sign before a calculation lets the analysis be saved.
    for (const CampoNumero &c : kNumeros)
        if (!std::isfinite(dados.*c.campo))
            return true;
    for (const CampoContagem &c : kContagens)
        if (dados.*c.campo < 0)
            return true;
    return false;
}

ResultadoGravacao GravarDadosProjeto(const QString &caminho, const TDadosProjeto &dados,
                                     QString *aviso, QString *motivo)
{
    if (aviso)
        aviso->clear();
    const std::optional<QByteArray> bytes = SerializarDadosProjeto(dados);
    if (!bytes) {
        if (motivo)
            *motivo = QStringLiteral("um texto tem caracteres que o arquivo não consegue guardar");
        return ResultadoGravacao::Falhou;
    }
    const ResultadoGravacaoSegura r = GravarArquivoSeguro(caminho, *bytes, aviso);
    if (motivo)
        *motivo = r.motivo;
    switch (r.estado) {
    case EstadoGravacao::Gravado: return ResultadoGravacao::Ok;
    case EstadoGravacao::PastaNaoSincronizada: return ResultadoGravacao::PastaNaoSincronizada;
    case EstadoGravacao::NaoGravado: break;
    }
    return ResultadoGravacao::Falhou;
}

std::optional<TDadosProjeto> LerDadosProjeto(const QString &caminho)
{
    // Only a regular file: a pipe or device named by the user would block or never end.
    QFile arquivo;
    if (AbrirArquivoComum(arquivo, caminho) != EstadoLeitura::Aberto)
        return std::nullopt;
    return DesserializarDadosProjeto(LerAte(arquivo, kTamanhoDadosProjeto));
}

} // namespace termiva
