// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace termiva {

// One analysis, the whole content of a project file (".tmv"). Numbers are
// doubles, counts 32-bit, texts at most kTamanhoMaximoTextoCurto characters.
// A default-constructed record is the zero-filled one the main window starts
// with.
struct TDadosProjeto {
    double Comprimento = 0;              // m
    double Largura = 0;                  // m
    double PeDireito = 0;                // m, one floor
    double PotInstaladaIlumin = 0;       // W/m²
    double PotInstaladaEquip = 0;        // W/m²
    double ValorFatorSolarDosVidros = 0; // %
    double AreaDeVidroFachada = 0;       // %
    double FatorProtecaoBrise = 0;       // 0 to 1
    double Transmitancia = 0;            // W/m²K
    double Absortividade = 0;            // %
    double AreaDaCobertura = 0;          // m², result
    double AreaTotalDaFachada = 0;       // m², result
    double AreaTotalConstruida = 0;      // m², result
    double ConsumoAnual = 0;             // kWh/m², result
    double ConsumoVerao = 0;             // kWh/m², result
    double ConsumoInverno = 0;           // kWh/m², result
    qint32 NumPavimentos = 0;
    qint32 PessoasPavimento = 0;
    QString TipoDeCobertura;
    QString CorDaCobertura;
    QString TipoDeVidro;
    QString HorasOcupDia;
    QString NomeEdif;
    QString EnderecoEdf;
    QString AnalistaEdf;

    friend bool operator==(const TDadosProjeto &, const TDadosProjeto &) = default;
};

// Size of the record on disk: 16 numbers, 2 counts, 7 texts, no padding.
inline constexpr qsizetype kTamanhoDadosProjeto = 16 * 8 + 2 * 4 + 7 * 256;
inline constexpr qsizetype kTamanhoMaximoTextoCurto = 255;

// The text without the characters of code 32 or less (blanks and control
// characters) at its start and end, as identification texts are confirmed and saved.
QString AparaTexto(const QString &texto);

// The first kTamanhoMaximoTextoCurto characters of texto.
QString CortarTextoCurto(const QString &texto);

// The kTamanhoDadosProjeto bytes of the record: little-endian numbers and
// counts, each text cut to 255 characters, its length byte, its Windows-1252
// bytes and zeros up to the end of its 256 bytes. nullopt when a text (after
// the cut) holds a character Windows-1252 cannot store.
std::optional<QByteArray> SerializarDadosProjeto(const TDadosProjeto &dados);

// The record in the first kTamanhoDadosProjeto bytes; nullopt when there are
// fewer. Any content is accepted: numbers come back as stored, NaN and
// infinities included, and the bytes after each text's length are ignored.
std::optional<TDadosProjeto> DesserializarDadosProjeto(QByteArrayView bytes);

// PastaNaoSincronizada: the file holds the record, but its folder may not
// have reached the disk (EstadoGravacao::PastaNaoSincronizada); it counts as saved.
enum class ResultadoGravacao { Ok, PastaNaoSincronizada, Falhou };

// Writes the record to caminho as GravarArquivoSeguro does: the existing file
// is replaced only by a whole new one with its permissions, owner and group.
// `aviso` as there: a sentence for the user when owner or group could not be
// kept. `motivo` receives why it failed or why the folder could not be synced.
[[nodiscard]] ResultadoGravacao GravarDadosProjeto(const QString &caminho,
                                                   const TDadosProjeto &dados,
                                                   QString *aviso = nullptr,
                                                   QString *motivo = nullptr);

// True when the record holds what no file of the program can: a number that
// is not finite or a negative count. Such a file is damaged or is not a
// project; a value merely outside an input's range is not this.
bool DadosProjetoDanificados(const TDadosProjeto &dados);

// Opens caminho for reading only and reads the record from its first
// kTamanhoDadosProjeto bytes; anything after them is ignored. nullopt when the
// file cannot be opened or read, is not a regular file or is shorter than that.
std::optional<TDadosProjeto> LerDadosProjeto(const QString &caminho);

} // namespace termiva
