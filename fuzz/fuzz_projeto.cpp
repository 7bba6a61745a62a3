// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the project-file reader. Whatever it accepts must
// write back to the same bytes (text tails aside, which are written as zeros)
// and read again to the same record.

#include "data/projeto.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The text fields' offsets; only the bytes after each text's length may differ.
constexpr qsizetype kTextos[] = {136, 392, 648, 904, 1160, 1416, 1672};

[[noreturn]] void Falha() { std::abort(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    using namespace termiva;
    const QByteArrayView entrada(dados, static_cast<qsizetype>(tamanho));
    const std::optional<TDadosProjeto> registro = DesserializarDadosProjeto(entrada);
    if (!registro) {
        if (entrada.size() >= kTamanhoDadosProjeto)
            Falha();
        return 0;
    }
    if (entrada.size() < kTamanhoDadosProjeto)
        Falha();

    const std::optional<QByteArray> escrito = SerializarDadosProjeto(*registro);
    if (!escrito || escrito->size() != kTamanhoDadosProjeto)
        Falha();

    QByteArray esperado = entrada.first(kTamanhoDadosProjeto).toByteArray();
    for (qsizetype inicio : kTextos) {
        const qsizetype n = static_cast<uchar>(esperado.at(inicio));
        esperado.replace(inicio + 1 + n, 255 - n, QByteArray(255 - n, '\0'));
    }
    if (*escrito != esperado)
        Falha();

    // Compared through the bytes: a NaN field would make the records unequal.
    const std::optional<TDadosProjeto> relido = DesserializarDadosProjeto(*escrito);
    if (!relido)
        Falha();
    const std::optional<QByteArray> reescrito = SerializarDadosProjeto(*relido);
    if (!reescrito || *reescrito != *escrito)
        Falha();
    return 0;
}
