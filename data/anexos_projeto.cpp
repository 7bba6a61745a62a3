// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/anexos_projeto.h"

#include "data/armazem_variantes.h"
#include "data/configuracao.h"
#include "data/csv_projetos.h"
#include "data/descricao_estudo.h"
#include "data/gravacao_segura.h"
#include "data/resumo_linhas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace termiva {

namespace {

QString Anexo(const QString &projeto, QStringView sufixo)
{
    QString base = projeto;
    if (base.endsWith(QStringLiteral(".tmv"), Qt::CaseInsensitive) &&
        !QFileInfo(base).fileName().startsWith(u'.') /* ".tmv" alone is a name */)
        base.chop(4);
    return base + sufixo.toString();
}

QString Nome(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// The whole file, or nullopt with the reason; an absent file reads as null bytes.
std::optional<QByteArray> Ler(const QString &caminho, QString &motivo)
{
    if (!QFileInfo::exists(caminho))
        return QByteArray();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        motivo = arquivo.errorString();
        return std::nullopt;
    }
    return arquivo.readAll();
}

QStringList CopiarVariantes(const QString &de, const QString &para, DestinoAnexos destino,
                            QChar separador, const std::function<QDateTime()> &agora)
{
    const QString falha = QStringLiteral("As variantes não puderam ser copiadas para \"%1\".\r%2\r"
                                         "O projeto foi salvo; as variantes continuam em \"%3\".");
    QString motivo;
    const std::optional<QByteArray> bytes = Ler(de, motivo);
    if (!bytes)
        return {falha.arg(Nome(para), motivo, Nome(de))};
    const bool origemAusente = bytes->isNull();
    if (destino == DestinoAnexos::Substituir) {
        if (origemAusente && !QFileInfo::exists(para))
            return {};
        // Written whole, under the lock every copy of the program takes
        // before it writes there; an absent source leaves an empty list.
        QLockFile trava(para + QStringLiteral(".lock"));
        trava.setStaleLockTime(10000);
        const QByteArray conteudo =
            origemAusente ? EscreverProjetosCsv({}, separador, DialetoCsv::Padrao) : *bytes;
        if (!trava.tryLock(2000) || !GravarArquivoSeguro(para, conteudo))
            return {
                falha.arg(Nome(para), QStringLiteral("O arquivo não pôde ser gravado."), Nome(de))};
        return {};
    }
    if (origemAusente)
        return {};
    const LeituraCsv origem = LerVariantes(*bytes, separador);
    if (origem.erroArquivo)
        return {falha.arg(Nome(para), *origem.erroArquivo, Nome(de))};
    ArmazemVariantes loja(para, separador, agora);
    QStringList avisos;
    loja.ler(avisos);
    const QStringList escrita = loja.alterar([&](std::vector<ProjetoCsv> &lista) {
        for (const ProjetoCsv &v : origem.projetos) {
            const bool presente = std::any_of(lista.begin(), lista.end(), [&](const ProjetoCsv &p) {
                return MesmoProjeto(p, v, separador);
            });
            if (!presente)
                lista.push_back({NomeLivre(lista, v.nome), v.textos});
        }
    });
    // The store's own words speak of its window: the copy says what happened.
    if (loja.protegido() || loja.falhouGravacao())
        return {falha.arg(Nome(para),
                          QFileInfo(para).isDir()
                              ? QStringLiteral("Existe uma pasta com esse nome.")
                              : QStringLiteral("O arquivo não pôde ser lido ou gravado."),
                          Nome(de))};
    avisos += escrita;
    if (!origem.recusas.isEmpty())
        avisos << QStringLiteral("Algumas variantes de \"%1\" não puderam ser copiadas para "
                                 "\"%2\":\r%3")
                      .arg(Nome(de), Nome(para), ResumirRecusas(origem.recusas));
    return avisos;
}

QStringList CopiarEstudo(const QString &de, const QString &para, DestinoAnexos destino,
                         const std::function<QDateTime()> &agora)
{
    const QString falha = QStringLiteral("O estudo de medidas não pôde ser copiado para "
                                         "\"%1\".\r%2\rO projeto foi salvo; o estudo continua %3.");
    QByteArray conteudo;
    const QString origem = de.isEmpty() ? QStringLiteral("nas configurações do usuário")
                                        : QStringLiteral("em \"%1\"").arg(Nome(de));
    if (de.isEmpty()) {
        const DescricaoEstudo estudo = LerEstudoDaConfiguracao(ConfiguracaoUsuario());
        if (!estudo.vazia())
            conteudo = EscreverDescricaoEstudo(estudo);
    } else {
        QString motivo;
        const std::optional<QByteArray> bytes = Ler(de, motivo);
        if (!bytes)
            return {falha.arg(Nome(para), motivo, origem)};
        conteudo = *bytes;
    }
    const bool existe = QFileInfo::exists(para);
    if (conteudo.isNull()) {
        if (destino == DestinoAnexos::Juntar || !existe)
            return {};
        // The replaced project's study goes with it.
        conteudo = EscreverDescricaoEstudo({});
    }
    QStringList avisos;
    if (existe && destino == DestinoAnexos::Juntar) {
        QString motivo;
        const std::optional<QByteArray> antigo = Ler(para, motivo);
        const std::optional<QString> copia =
            antigo ? PreservarCopia(para, *antigo, agora()) : std::nullopt;
        if (!copia)
            return {falha.arg(Nome(para),
                              QStringLiteral("Já existe um estudo com esse nome, que não pôde ser "
                                             "preservado; ele não foi alterado."),
                              origem)};
        avisos << QStringLiteral("O estudo de medidas que já estava em \"%1\" foi preservado em "
                                 "\"%2\".")
                      .arg(Nome(para), Nome(*copia));
    }
    if (!GravarArquivoSeguro(para, conteudo))
        return {falha.arg(Nome(para), QStringLiteral("O arquivo não pôde ser gravado."), origem)};
    return avisos;
}

} // namespace

QString ArquivoVariantesDoProjeto(const QString &projeto)
{
    return Anexo(projeto, u".variantes.csv");
}

QString ArquivoEstudoDoProjeto(const QString &projeto) { return Anexo(projeto, u".estudo.csv"); }

QStringList CopiarAnexos(const QString &variantesAntes, const QString &estudoAntes,
                         const QString &projetoNovo, DestinoAnexos destino, QChar separador,
                         const std::function<QDateTime()> &agora)
{
    QStringList avisos;
    if (!variantesAntes.isEmpty())
        avisos += CopiarVariantes(variantesAntes, ArquivoVariantesDoProjeto(projetoNovo), destino,
                                  separador, agora);
    avisos += CopiarEstudo(estudoAntes, ArquivoEstudoDoProjeto(projetoNovo), destino, agora);
    return avisos;
}

} // namespace termiva
