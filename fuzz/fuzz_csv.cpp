// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the CSV reader of designs. Besides not crashing:
// every accepted row must validate through the byte path exactly as the
// window's texts do, refused rows must carry their line, and what is written
// must read back to the same designs in both dialects.

#include "data/csv_projetos.h"
#include "model/analise.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace termiva;

[[noreturn]] void Falha() { std::abort(); }

void ConferirMesmoProjeto(const ProjetoCsv &a, const ProjetoCsv &b)
{
    const TextosEntrada &x = a.textos, &y = b.textos;
    if (a.nome != b.nome || x.comprimento != y.comprimento || x.largura != y.largura ||
        x.peDireito != y.peDireito || x.numPavimentos != y.numPavimentos ||
        x.pessoasPavimento != y.pessoasPavimento || x.potInstaladaIlumin != y.potInstaladaIlumin ||
        x.potInstaladaEquip != y.potInstaladaEquip || x.tipoDeVidro != y.tipoDeVidro ||
        x.posTipoDeVidro != y.posTipoDeVidro || x.fatorSolar != y.fatorSolar ||
        x.areaDeVidroFachada != y.areaDeVidroFachada ||
        x.fatorProtecaoBrise != y.fatorProtecaoBrise || x.tipoDeCobertura != y.tipoDeCobertura ||
        x.posTipoDeCobertura != y.posTipoDeCobertura || x.transmitancia != y.transmitancia ||
        x.corDaCobertura != y.corDaCobertura || x.posCorDaCobertura != y.posCorDaCobertura ||
        x.absortividade != y.absortividade || x.posHorasOcupDia != y.posHorasOcupDia)
        Falha();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const QByteArrayView entrada(dados, static_cast<qsizetype>(tamanho));

    LeitorCsv leitor(entrada);
    LinhaCsv linha;
    qint64 anterior = 1;
    std::vector<ProjetoCsv> projetos;
    while (leitor.proxima(linha)) {
        if (linha.linha <= anterior)
            Falha();
        anterior = linha.linha;
        if (linha.recusa) {
            if (!linha.recusa->startsWith(QStringLiteral("Linha %1: ").arg(linha.linha)))
                Falha();
            continue;
        }
        // The byte path and the window's path agree on the values, and on the
        // message as a file writes it.
        const char decimal = leitor.separadorDecimal();
        const ProjetoCsv projeto = ProjetoDaLinha(linha, decimal, QLatin1Char(decimal));
        EntradasModelo bytes{};
        const std::optional<FalhaValidacaoBytes> falhaBytes =
            ValidarELerEntradas(linha.textos, decimal, bytes);
        const std::optional<FalhaValidacao> falha =
            ValidarEntradas(projeto.textos, QLatin1Char(decimal));
        if (falha.has_value() != falhaBytes.has_value())
            Falha();
        if (falha) {
            if (falha->passo != falhaBytes->passo ||
                MensagemDaFalha(*falha).toStdString() != falhaBytes->mensagem)
                Falha();
        } else {
            const EntradasModelo janela = LerEntradas(projeto.textos, QLatin1Char(decimal));
            for (double EntradasModelo::*campo : kCamposModelo)
                if (janela.*campo != bytes.*campo)
                    Falha();
        }
        projetos.push_back(ProjetoDaLinha(linha, decimal, u','));
    }

    const LeituraCsv leitura = LerProjetosCsv(entrada, u',');
    if (leitura.erroArquivo.has_value() != leitor.erroArquivo().has_value() ||
        leitura.projetos.size() != projetos.size())
        Falha();
    if (leitura.erroArquivo)
        return 0;
    for (std::size_t i = 0; i < projetos.size(); ++i)
        ConferirMesmoProjeto(projetos[i], leitura.projetos[i]);

    // Written and read again, in either dialect, the designs come back as they
    // were. A number text the window refuses for holding only the other mark
    // ("20.5" where the comma is the mark) is written as it stands and reads
    // back with the mark a spreadsheet would mean: such a design keeps its
    // row, and the file its dialect only when every design has the right mark.
    std::vector<bool> exatos;
    for (const ProjetoCsv &p : projetos) {
        bool trocada = false;
        for (const DescricaoEntrada &e : kEntradas)
            if (e.ehNumero()) {
                const QString &texto = p.textos.*e.texto;
                trocada = trocada || (texto.contains(u'.') && !texto.contains(u','));
            }
        exatos.push_back(!trocada);
    }
    const bool todosExatos = std::all_of(exatos.begin(), exatos.end(), [](bool e) { return e; });
    for (const DialetoCsv dialeto : {DialetoCsv::Padrao, DialetoCsv::Regional}) {
        const LeituraCsv relida =
            LerProjetosCsv(EscreverProjetosCsv(projetos, u',', dialeto), u',');
        if (relida.erroArquivo || !relida.recusas.isEmpty() ||
            (todosExatos && relida.dialeto != dialeto) || relida.projetos.size() != projetos.size())
            Falha();
        for (std::size_t i = 0; i < projetos.size(); ++i)
            if (exatos[i])
                ConferirMesmoProjeto(projetos[i], relida.projetos[i]);
    }
    return 0;
}
