// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the bytes to a real file and opens it as a project, as the main
// window and the calculator do. The file road must read exactly what the
// record's own reader makes of the same bytes, and nothing more.

#include "data/projeto.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace termiva;

[[noreturn]] void Falha() { std::abort(); }

// A folder of its own, removed when the fuzzer ends normally.
const QString &Caminho()
{
    static QTemporaryDir pasta;
    static const QString caminho = pasta.filePath(QStringLiteral("projeto.tmv"));
    if (!pasta.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::exit(2);
    }
    return caminho;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const QByteArrayView entrada(dados, static_cast<qsizetype>(tamanho));
    {
        QFile arquivo(Caminho());
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            arquivo.write(entrada.data(), entrada.size()) != entrada.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Caminho()));
            std::exit(2);
        }
    }

    const std::optional<TDadosProjeto> lido = LerDadosProjeto(Caminho());
    const std::optional<TDadosProjeto> esperado = DesserializarDadosProjeto(entrada);
    if (lido.has_value() != esperado.has_value())
        Falha();
    if (!lido)
        return 0;
    // Compared through the bytes: a NaN field would make the records unequal.
    const std::optional<QByteArray> a = SerializarDadosProjeto(*lido);
    const std::optional<QByteArray> b = SerializarDadosProjeto(*esperado);
    if (!a || !b || *a != *b)
        Falha();
    return 0;
}
