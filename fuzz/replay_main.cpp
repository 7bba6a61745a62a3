// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the fuzz target once over every file of a folder, so the corpus is
// replayed by any compiler as an ordinary test.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho);

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    std::error_code erro;
    std::filesystem::directory_iterator pasta(argv[1], erro);
    if (erro) {
        std::fprintf(stderr, "%s: %s\n", argv[1], erro.message().c_str());
        return 2;
    }
    int arquivos = 0;
    for (const auto &entrada : pasta) {
        if (!entrada.is_regular_file())
            continue;
        std::ifstream in(entrada.path(), std::ios::binary);
        std::vector<char> bytes(static_cast<std::size_t>(entrada.file_size()));
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "%s: cannot be read\n", entrada.path().string().c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
        ++arquivos;
    }
    // An empty or mistyped folder would otherwise pass without testing anything.
    if (arquivos == 0) {
        std::fprintf(stderr, "%s: no files\n", argv[1]);
        return 1;
    }
    std::printf("%d files replayed\n", arquivos);
    return 0;
}
