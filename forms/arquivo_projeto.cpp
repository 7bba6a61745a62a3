// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/arquivo_projeto.h"

#include "data/anexos_projeto.h"
#include "data/gravacao_segura.h"
#include "forms/comando.h"
#include "model/numeros.h"

#include <QDir>
#include <QFileInfo>

namespace termiva {

namespace {
const QString kErroSalvar = QStringLiteral(
    "Ocorreu um erro ao tentar salvar o arquivo\r\nVerifique a mídia ou permissão de acesso");
const QString kErroAbrir = QStringLiteral("Arquivo corrompido ou inválido");
} // namespace

QString NomeSemPasta(const QString &caminho) { return QFileInfo(caminho).fileName(); }

ArquivoProjeto::ArquivoProjeto(Plataforma &plataforma) : m_plataforma(plataforma)
{
    m_svdSalvarArquivo.filtro = QStringLiteral("Arquivo Termiva (*)");
    m_opdAbreArquivo.filtro = QStringLiteral("Arquivo Termiva (*.tmv)");
}

bool ArquivoProjeto::ehOProprio(const QString &caminho) const
{
    if (m_arquivoProjeto.isEmpty())
        return false;
    const QFileInfo a(caminho), b(m_arquivoProjeto);
    return a.absoluteFilePath() == b.absoluteFilePath() ||
           (a.exists() && a.canonicalFilePath() == b.canonicalFilePath());
}

std::optional<QString> ArquivoProjeto::salvar(QWidget *pai, const QString &titulo,
                                              const std::function<TDadosProjeto()> &lerDados)
{
    m_svdSalvarArquivo.titulo = titulo;
    const std::optional<QString> nome = m_plataforma.arquivos.salvar(pai, m_svdSalvarArquivo);
    if (!nome || nome->isEmpty())
        return std::nullopt;
    m_svdSalvarArquivo.nomeInicial = *nome;
    const QString caminho = ComExtensao(*nome, QStringLiteral(".tmv"));

    // Every box is read before anything is asked or touched, so a save that
    // fails for bad input never asked for nothing.
    const TDadosProjeto dados = lerDados();

    // Replacing a file is asked once, here, and never for the analysis's own
    // file; the variants and study beside it go with it, and are named.
    const bool outro = !ehOProprio(caminho);
    if (outro &&
        !ConfirmarSubstituicao(m_plataforma.mensagens, pai, caminho, AnexosExistentes(caminho)))
        return std::nullopt;
    const bool substitui = outro && QFileInfo::exists(caminho);

    QString aviso, motivo;
    const ResultadoGravacao r = GravarDadosProjeto(caminho, dados, &aviso, &motivo);
    if (r == ResultadoGravacao::Falhou) {
        m_plataforma.mensagens.informar(pai, ComMotivo(kErroSalvar, motivo));
        return std::nullopt;
    }
    // A folder that could not be synced still holds the new file under its
    // name: the save counts, and the user is told what may be missing.
    m_arquivoProjeto = caminho;
    m_substituiuOutro = substitui;
    if (r == ResultadoGravacao::PastaNaoSincronizada)
        m_plataforma.mensagens.informar(pai, AvisoPastaNaoSincronizada(caminho, motivo));
    if (!aviso.isEmpty())
        m_plataforma.mensagens.informar(pai, aviso);
    return nome;
}

std::optional<ArquivoProjeto::Aberto> ArquivoProjeto::abrir(QWidget *pai)
{
    const std::optional<QString> caminho = m_plataforma.arquivos.abrir(pai, m_opdAbreArquivo);
    if (!caminho || caminho->isEmpty())
        return std::nullopt;
    m_opdAbreArquivo.nomeInicial = *caminho;
    return ler(pai, *caminho);
}

std::optional<ArquivoProjeto::Aberto> ArquivoProjeto::abrir(QWidget *pai, const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile()) {
        m_plataforma.mensagens.informar(pai, MensagemProjetoInacessivel(caminho));
        return std::nullopt;
    }
    // Absolute, so that the caption, the recent projects and a later save
    // do not depend on the folder the program was started in.
    const QString absoluto = arquivo.absoluteFilePath();
    m_opdAbreArquivo.nomeInicial = absoluto;
    return ler(pai, absoluto);
}

std::optional<ArquivoProjeto::Aberto> ArquivoProjeto::ler(QWidget *pai, const QString &caminho)
{
    std::optional<TDadosProjeto> dados = LerDadosProjeto(caminho);
    // A projection factor that cannot be shown is refused before anything
    // changes, so the window never mixes two analyses.
    if (!dados || DadosProjetoDanificados(*dados) || !DecimalDeDouble(dados->FatorProtecaoBrise)) {
        m_plataforma.mensagens.informar(pai, kErroAbrir);
        return std::nullopt;
    }
    m_arquivoProjeto = caminho;
    ConferenciaProjeto conferencia = ConferirProjeto(*dados);
    return Aberto{caminho, std::move(*dados), std::move(conferencia)};
}

QString MensagemProjetoInacessivel(const QString &caminho)
{
    // Links are followed: a link to a device is what it leads to.
    const QFileInfo info(caminho);
    const QString nome = QDir::toNativeSeparators(caminho);
    if (info.isDir())
        return QStringLiteral("\"%1\" é uma pasta, não um projeto.").arg(nome);
    if (info.exists())
        return QStringLiteral("\"%1\" não é um arquivo comum e não pode ser aberto como projeto.")
            .arg(nome);
    return QStringLiteral("O projeto \"%1\" não foi encontrado.").arg(nome);
}

} // namespace termiva
