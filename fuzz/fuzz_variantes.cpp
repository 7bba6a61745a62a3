// SPDX-License-Identifier: GPL-3.0-or-later

// The import of the variants window: the CSV reader with the window's further
// check, that every design passes the validation chain and calculates. A
// first byte '.' makes the window's decimal separator a point, any other a
// comma; the rest is the file.
// Besides not crashing: each design kept calculates, each row refused by the
// check carries its line and the chain's message, and the kept designs are
// those of the plain reader less the refused ones, in order.

#include "data/armazem_variantes.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace termiva;

[[noreturn]] void Falha() { std::abort(); }

// What the window's store does for a variant (CalcularVariante): nullopt
// when the design calculates, the chain's message in one line otherwise.
std::optional<QString> FalhaDoCalculo(const TextosEntrada &t, QChar separador)
{
    QString falha;
    if (CalcularVariante(t, separador, falha))
        return std::nullopt;
    return falha;
}

bool MesmoProjeto(const ProjetoCsv &a, const ProjetoCsv &b)
{
    const TextosEntrada &x = a.textos, &y = b.textos;
    return a.nome == b.nome && x.comprimento == y.comprimento && x.largura == y.largura &&
           x.peDireito == y.peDireito && x.numPavimentos == y.numPavimentos &&
           x.pessoasPavimento == y.pessoasPavimento &&
           x.potInstaladaIlumin == y.potInstaladaIlumin &&
           x.potInstaladaEquip == y.potInstaladaEquip && x.tipoDeVidro == y.tipoDeVidro &&
           x.posTipoDeVidro == y.posTipoDeVidro && x.fatorSolar == y.fatorSolar &&
           x.areaDeVidroFachada == y.areaDeVidroFachada &&
           x.fatorProtecaoBrise == y.fatorProtecaoBrise && x.tipoDeCobertura == y.tipoDeCobertura &&
           x.posTipoDeCobertura == y.posTipoDeCobertura && x.transmitancia == y.transmitancia &&
           x.corDaCobertura == y.corDaCobertura && x.posCorDaCobertura == y.posCorDaCobertura &&
           x.absortividade == y.absortividade && x.posHorasOcupDia == y.posHorasOcupDia;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const QChar separador = dados[0] == '.' ? u'.' : u',';
    const QByteArrayView arquivo(dados + 1, static_cast<qsizetype>(tamanho - 1));

    const LeituraCsv simples = LerProjetosCsv(arquivo, separador);
    std::vector<QString> motivos; // why the check refused each design, in order
    const LeituraCsv variantes =
        LerProjetosCsv(arquivo, separador, [&](const TextosEntrada &t) -> std::optional<QString> {
            std::optional<QString> falha = FalhaDoCalculo(t, separador);
            if (falha)
                motivos.push_back(*falha);
            return falha;
        });

    if (variantes.erroArquivo != simples.erroArquivo || variantes.dialeto != simples.dialeto)
        Falha();
    if (variantes.erroArquivo) {
        if (!variantes.projetos.empty() || !variantes.recusas.isEmpty())
            Falha();
        return 0;
    }
    if (variantes.projetos.size() + motivos.size() != simples.projetos.size() ||
        std::size_t(variantes.recusas.size()) !=
            std::size_t(simples.recusas.size()) + motivos.size())
        Falha();

    // Walk the plain reader's designs: each is either kept or refused by the check.
    std::size_t kept = 0, refused = 0;
    for (const ProjetoCsv &p : simples.projetos) {
        if (FalhaDoCalculo(p.textos, separador)) {
            ++refused;
            continue;
        }
        if (kept >= variantes.projetos.size() || !MesmoProjeto(p, variantes.projetos[kept]))
            Falha();
        ++kept;
    }
    if (kept != variantes.projetos.size() || refused != motivos.size())
        Falha();

    // Every refusal names its line; the plain reader's come through as they
    // were, and the check's carry the chain's message, both in file order.
    qsizetype doLeitor = 0;
    std::size_t daConferencia = 0;
    for (const QString &recusa : variantes.recusas) {
        if (!recusa.startsWith(QStringLiteral("Linha ")) || !recusa.contains(QStringLiteral(": ")))
            Falha();
        if (doLeitor < simples.recusas.size() && recusa == simples.recusas[doLeitor])
            ++doLeitor;
        else if (daConferencia < motivos.size() &&
                 recusa.endsWith(QStringLiteral(": ") + motivos[daConferencia]))
            ++daConferencia;
    }
    if (doLeitor != simples.recusas.size() || daConferencia != motivos.size())
        Falha();
    return 0;
}
