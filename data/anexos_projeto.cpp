// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/anexos_projeto.h"

#include "data/armazem_variantes.h"
#include "data/configuracao.h"
#include "data/csv_projetos.h"
#include "data/descricao_estudo.h"
#include "data/gravacao_segura.h"
#include "data/leitura_arquivo.h"
#include "data/resumo_linhas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace termiva {

namespace {

// Copies an analysis's variants and measures study beside a newly saved project and gathers the
// messages for the user. CopiarAnexos derives both target names and runs the variants copy, then
// the study copy, so a failure in the first does not stop the second. Both check that the source
// can be read before they touch the target. Where a target is replaced whole, its old bytes must
// be kept by PreservarSubstituido before GravarArquivoSeguro runs; joined variants go through an
// ArmazemVariantes instead, which locks, reads and writes the target itself.
QString Anexo(const QString &projeto, QStringView sufixo)
{
    QString base = projeto;
    // The case is ignored: "obra.TMV" becomes "obra", and with the study's suffix
    // "obra.estudo.csv".
    if (base.endsWith(QStringLiteral(".tmv"), Qt::CaseInsensitive) &&
        !QFileInfo(base).fileName().startsWith(u'.') /* ".tmv" alone is a name */)
        base.chop(4);
    return base + sufixo.toString();
}

QString Nome(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// Why `caminho` cannot be read, for a source or a file about to be replaced;
// empty when it can (or is not there).
QString MotivoIlegivel(const QString &caminho, const ArquivoLido &lido)
{
    // Callers take an empty result as "go on", so an absent file passes here and each of them
    // decides what absence means. For the same reason a failed read has to bring a non-empty
    // `motivo`.
    switch (lido.estado) {
    case EstadoLeitura::Aberto:
    case EstadoLeitura::Ausente: return {};
    case EstadoLeitura::NaoComum:
        return QFileInfo(caminho).isDir() ? QStringLiteral("Existe uma pasta com esse nome.")
                                          : MensagemNaoComum(caminho);
    case EstadoLeitura::Falhou: break;
    }
    return lido.motivo;
}

// What the replaced file held goes to a dated copy beside it before `novo`
// takes its place, so that nothing of it vanishes: nullopt when no copy could
// be made (the file must not be replaced then); an empty text when there was
// nothing to keep (no file, or the same bytes); else `aviso` told where it
// went ("%1" the file, "%2" the copy).
std::optional<QString> PreservarSubstituido(const QString &caminho, const ArquivoLido &antigo,
                                            QByteArrayView novo, const QString &aviso,
                                            const std::function<QDateTime()> &agora)
{
    // Both callers have already returned on a target that MotivoIlegivel reports, so a state other
    // than Aberto here means that there is no file.
    if (antigo.estado != EstadoLeitura::Aberto || antigo.bytes == novo)
        return QString();
    const std::optional<QString> copia = PreservarCopia(caminho, antigo.bytes, agora());
    if (!copia)
        return std::nullopt;
    // Both names go in through one arg() call: a "%2" inside the first path is then left as it is,
    // which chained calls would replace.
    return aviso.arg(Nome(caminho), Nome(*copia));
}

// Substituir writes the source's bytes over the target unparsed; Juntar parses them and adds the
// missing designs through the target's store.
QStringList CopiarVariantes(const QString &de, const QString &para, DestinoAnexos destino,
                            QChar separador, const std::function<QDateTime()> &agora)
{
    const QString falha = QStringLiteral("As variantes não puderam ser copiadas para \"%1\".\r%2\r"
                                         "O projeto foi salvo; as variantes continuam em \"%3\".");
    const ArquivoLido origem = LerArquivoComum(de);
    if (const QString motivo = MotivoIlegivel(de, origem); !motivo.isEmpty())
        return {falha.arg(Nome(para), motivo, Nome(de))};
    const bool origemAusente = origem.estado == EstadoLeitura::Ausente;
    if (destino == DestinoAnexos::Substituir) {
        if (origemAusente && !QFileInfo::exists(para))
            return {};
        // Written whole, under the lock every copy of the program takes
        // before it writes there (named after the file the write replaces);
        // an absent source leaves an empty list.
        QLockFile trava(DestinoReal(para) + QStringLiteral(".lock"));
        // A lock older than 10 s counts as abandoned, and the wait ends after 2 s.
        // ArmazemVariantes uses the same lock name, the same age and, by default, the same wait.
        trava.setStaleLockTime(10000);
        if (!trava.tryLock(2000))
            return {
                falha.arg(Nome(para), QStringLiteral("O arquivo não pôde ser gravado."), Nome(de))};
        // Read only once the lock is held: a variant written by another copy of the program
        // between this read and the replacement would be missing from the preserved copy.
        const ArquivoLido antigo = LerArquivoComum(para);
        if (const QString motivo = MotivoIlegivel(para, antigo); !motivo.isEmpty())
            return {falha.arg(Nome(para), motivo, Nome(de))};
        const QByteArray conteudo =
            origemAusente ? EscreverProjetosCsv({}, separador, DialetoCsv::Padrao) : origem.bytes;
        const std::optional<QString> preservado = PreservarSubstituido(
            para, antigo, conteudo,
            QStringLiteral("As variantes que já estavam em \"%1\" foram preservadas em \"%2\"."),
            agora);
        if (!preservado)
            return {falha.arg(Nome(para),
                              QStringLiteral("Já existem variantes com esse nome, que não puderam "
                                             "ser preservadas; elas não foram alteradas."),
                              Nome(de))};
        if (!GravarArquivoSeguro(para, conteudo))
            return {
                falha.arg(Nome(para), QStringLiteral("O arquivo não pôde ser gravado."), Nome(de))};
        return preservado->isEmpty() ? QStringList() : QStringList{*preservado};
    }
    if (origemAusente)
        return {};
    // Rows that do not calculate are left out here and reported at the end; the others are still
    // copied.
    const LeituraCsv lidas = LerVariantes(origem.bytes, separador);
    if (lidas.erroArquivo)
        return {falha.arg(Nome(para), *lidas.erroArquivo, Nome(de))};
    ArmazemVariantes loja(para, separador, agora);
    QStringList avisos;
    // Fills the new store and collects what the target itself has to tell. `alterar` reads again
    // under the lock, which changes nothing when the bytes are the same and takes in a write made
    // in between.
    loja.ler(avisos);
    const QStringList escrita = loja.alterar([&](std::vector<ProjetoCsv> &lista) {
        for (const ProjetoCsv &v : lidas.projetos) {
            // Compared with the list as it grows, so designs added earlier in this loop count as
            // well.
            const bool presente = std::any_of(lista.begin(), lista.end(), [&](const ProjetoCsv &p) {
                return MesmoProjeto(p, v, separador);
            });
            // A different design under a name already taken is renamed: a second "Norte" enters as
            // "Norte (2)", or "Norte (3)" if that is taken too.
            if (!presente)
                lista.push_back({NomeLivre(lista, v.nome), v.textos});
        }
    });
    // The store's own words speak of its window: the copy says what happened.
    if (loja.protegido() || loja.falhouGravacao()) {
        // `alterar` applies the change in memory even when it cannot write, and this store ends
        // with the function, so the variants did not reach the file. The target is read again only
        // to find the reason.
        QString motivo = MotivoIlegivel(para, LerArquivoComum(para));
        if (motivo.isEmpty())
            motivo = QStringLiteral("O arquivo não pôde ser lido ou gravado.");
        return {falha.arg(Nome(para), motivo, Nome(de))};
    }
    avisos += escrita;
    if (!lidas.recusas.isEmpty())
        avisos << QStringLiteral("Algumas variantes de \"%1\" não puderam ser copiadas para "
                                 "\"%2\":\r%3")
                      .arg(Nome(de), Nome(para), ResumirRecusas(lidas.recusas));
    return avisos;
}

// The study is one whole, so both modes replace the target's; they differ only when there is no
// study to copy.
QStringList CopiarEstudo(const QString &de, const QString &para, DestinoAnexos destino,
                         const std::function<QDateTime()> &agora)
{
    const QString falha = QStringLiteral("O estudo de medidas não pôde ser copiado para "
                                         "\"%1\".\r%2\rO projeto foi salvo; o estudo continua %3.");
    // Stays null while there is no study to copy, which the isNull() test below relies on; an
    // absent source file must therefore come with null bytes.
    QByteArray conteudo;
    // Ends the sentence "o estudo continua ..." in `falha`, hence the preposition in both forms.
    const QString origem = de.isEmpty() ? QStringLiteral("nas configurações do usuário")
                                        : QStringLiteral("em \"%1\"").arg(Nome(de));
    if (de.isEmpty()) {
        const DescricaoEstudo estudo = LerEstudoDaConfiguracao(ConfiguracaoUsuario());
        if (!estudo.vazia())
            conteudo = EscreverDescricaoEstudo(estudo);
    } else {
        const ArquivoLido lido = LerArquivoComum(de);
        if (const QString motivo = MotivoIlegivel(de, lido); !motivo.isEmpty())
            return {falha.arg(Nome(para), motivo, origem)};
        conteudo = lido.bytes;
    }
    const ArquivoLido antigo = LerArquivoComum(para);
    const bool existe = antigo.estado != EstadoLeitura::Ausente;
    if (conteudo.isNull()) {
        // Without a study, joining leaves the one found alone, and replacing has nothing to empty
        // if no file is there. `existe` also covers a folder or an unreadable file, which the
        // check below then reports.
        if (destino == DestinoAnexos::Juntar || !existe)
            return {};
        // The replaced project's study goes with it.
        conteudo = EscreverDescricaoEstudo({});
    }
    if (const QString motivo = MotivoIlegivel(para, antigo); !motivo.isEmpty())
        return {falha.arg(Nome(para), motivo, origem)};
    // Replaced or joined, a study of that name that differs is kept first.
    const std::optional<QString> preservado = PreservarSubstituido(
        para, antigo, conteudo,
        QStringLiteral("O estudo de medidas que já estava em \"%1\" foi preservado em \"%2\"."),
        agora);
    if (!preservado)
        return {falha.arg(Nome(para),
                          QStringLiteral("Já existe um estudo com esse nome, que não pôde ser "
                                         "preservado; ele não foi alterado."),
                          origem)};
    if (!GravarArquivoSeguro(para, conteudo))
        return {falha.arg(Nome(para), QStringLiteral("O arquivo não pôde ser gravado."), origem)};
    return preservado->isEmpty() ? QStringList() : QStringList{*preservado};
}

} // namespace

QString ArquivoVariantesDoProjeto(const QString &projeto)
{
    return Anexo(projeto, u".variantes.csv");
}

QString ArquivoEstudoDoProjeto(const QString &projeto) { return Anexo(projeto, u".estudo.csv"); }

QStringList AnexosExistentes(const QString &projeto)
{
    // exists() follows links and is false for one whose target is gone; isSymLink() still lists
    // it, since the name is taken.
    QStringList anexos;
    for (const QString &anexo :
         {ArquivoVariantesDoProjeto(projeto), ArquivoEstudoDoProjeto(projeto)})
        if (QFileInfo::exists(anexo) || QFileInfo(anexo).isSymLink())
            anexos << anexo;
    return anexos;
}

QStringList CopiarAnexos(const QString &variantesAntes, const QString &estudoAntes,
                         const QString &projetoNovo, DestinoAnexos destino, QChar separador,
                         const std::function<QDateTime()> &agora)
{
    QStringList avisos;
    // An empty path skips the variants altogether, while an empty `estudoAntes` sends CopiarEstudo
    // to the user's settings.
    if (!variantesAntes.isEmpty())
        avisos += CopiarVariantes(variantesAntes, ArquivoVariantesDoProjeto(projetoNovo), destino,
                                  separador, agora);
    avisos += CopiarEstudo(estudoAntes, ArquivoEstudoDoProjeto(projetoNovo), destino, agora);
    return avisos;
}

} // namespace termiva
