// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/documento_projeto.h"

#include "data/anexos_projeto.h"
#include "forms/comando.h"
#include "platform/aplicacao.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>
#include <utility>

namespace termiva {

// The window and the platform are kept by reference and must outlive this object. m_arquivo is
// initialised from m_plataforma, so m_plataforma must stay declared before it. Title and commands
// are untouched until ligarComandos.
DocumentoProjeto::DocumentoProjeto(QWidget &janela, Plataforma &plataforma,
                                   std::function<TDadosProjeto()> lerProjeto)
    : m_janela(janela), m_plataforma(plataforma), m_lerProjeto(std::move(lerProjeto))
{}

void DocumentoProjeto::ligarComandos(const QList<QAction *> &doResultado, QAction &fechar,
                                     QMenu &recentes)
{
    m_doResultado = doResultado;
    m_fechar = &fechar;
    m_menuRecentes = &recentes;
    // The handlers capture `this`, so this object must still exist whenever the menu or one of its
    // entries is used.
    LigarComando(&recentes, &QMenu::aboutToShow, &m_janela, m_plataforma.mensagens,
                 [this] { preencherRecentes(); });
    definirTitulo(QString());
    mostrarComandos();
}

void DocumentoProjeto::mostrarComandos()
{
    // Works before ligarComandos as well: the list of actions is then empty and m_fechar null, so
    // nothing is touched.
    const bool ativos = ComandosDoResultadoAtivos(m_estado);
    for (QAction *acao : std::as_const(m_doResultado))
        acao->setEnabled(ativos);
    if (m_fechar)
        m_fechar->setEnabled(m_estado.fecharAtivo);
}

// The one place where m_estado changes. The commands are updated before statusMudou is emitted, so
// a listener finds them already matching the new state, and an event that leaves the status as it
// was emits nothing.
void DocumentoProjeto::aplicar(EventoAnalise evento)
{
    const StatusAnalise antes = m_estado.status;
    m_estado = ProximoEstado(m_estado, evento);
    mostrarComandos();
    if (m_estado.status != antes)
        Q_EMIT statusMudou(TextoStatus(m_estado.status));
}

void DocumentoProjeto::definirTitulo(const QString &arquivo)
{
    m_janela.setWindowTitle(arquivo.isEmpty() ? TituloAplicacao()
                                              : TituloAplicacao() + QStringLiteral(" - ") +
                                                    NomeSemPasta(arquivo));
}

void DocumentoProjeto::novo()
{
    Q_EMIT esvaziar();
    // The file is forgotten before projetoTrocado, so whoever asks for arquivoAtual() in answer to
    // that signal gets an empty name. The signal comes last, once file, state and title agree.
    m_arquivo.esquecer();
    aplicar(EventoAnalise::Novo);
    definirTitulo(QString());
    Q_EMIT projetoTrocado();
}

void DocumentoProjeto::limpar()
{
    Q_EMIT esvaziar();
    m_arquivo.esquecer();
    // limpar, novo and fechar take the same steps in the same order; only the event given to
    // ProximoEstado differs, and with it the flags that result.
    aplicar(EventoAnalise::Limpo);
    definirTitulo(QString());
    Q_EMIT projetoTrocado();
}

void DocumentoProjeto::fechar()
{
    Q_EMIT esvaziar();
    m_arquivo.esquecer();
    aplicar(EventoAnalise::Fechado);
    definirTitulo(QString());
    Q_EMIT projetoTrocado();
}

void DocumentoProjeto::calculado() { aplicar(EventoAnalise::Calculado); }

void DocumentoProjeto::entradaAlterada()
{
    // Every change after a calculation empties the result boxes, withdrawn or not.
    if (m_estado.calculado)
        Q_EMIT resultadosRetirados();
    // Applied even when nothing has been calculated yet. The test above comes first because it
    // must see the state as it was before this event.
    aplicar(EventoAnalise::EntradaAlterada);
}

void DocumentoProjeto::salvar() { gravar(QStringLiteral("Salvar")); }
void DocumentoProjeto::salvarComo() { gravar(QStringLiteral("Salvar Como")); }

void DocumentoProjeto::gravar(const QString &titulo)
{
    // A copy, not a reference: arquivoAtual() returns the member itself, which the save below may
    // change, and copiarAnexos needs the former name.
    const QString antes = m_arquivo.arquivoAtual();
    // Without a name from salvar, the title, the recent list, the state and the attachments all
    // stay as they were.
    if (const auto nome = m_arquivo.salvar(&m_janela, titulo, m_lerProjeto)) {
        definirTitulo(*nome);
        m_recentes.acrescentar(m_arquivo.arquivoAtual());
        aplicar(EventoAnalise::Salvo);
        // Runs before projetoTrocado, so that listeners looking beside the project find the
        // variants and study already copied.
        copiarAnexos(antes);
        Q_EMIT projetoTrocado();
    }
}

// The project file is written already: whatever happens here is told and
// the save still counts.
void DocumentoProjeto::copiarAnexos(const QString &antes)
{
    const QString &depois = m_arquivo.arquivoAtual();
    const QFileInfo a(antes), b(depois);
    // The same file needs no copying. Canonical paths also catch one reached through a symbolic
    // link, but they are empty for a file that does not exist, hence the exists() test: two
    // missing files would otherwise compare equal.
    if (!antes.isEmpty() && (a.absoluteFilePath() == b.absoluteFilePath() ||
                             (a.exists() && a.canonicalFilePath() == b.canonicalFilePath())))
        return;
    // Three sources: the variants beside the former project; for a first save, the store set by
    // definirVariantesSemProjeto; or none if that was not set. The study has no such store, so a
    // first save passes an empty name for it.
    const QString variantes = !antes.isEmpty()        ? ArquivoVariantesDoProjeto(antes)
                              : m_variantesSemProjeto ? m_variantesSemProjeto()
                                                      : QString();
    const QStringList avisos = CopiarAnexos(
        variantes, antes.isEmpty() ? QString() : ArquivoEstudoDoProjeto(antes), depois,
        m_arquivo.substituiuOutro() ? DestinoAnexos::Substituir : DestinoAnexos::Juntar,
        m_plataforma.regional.separadorDecimal(), [this] { return m_plataforma.regional.agora(); });
    for (const QString &aviso : avisos)
        m_plataforma.mensagens.informar(&m_janela, aviso);
}

void DocumentoProjeto::abrir()
{
    if (const std::optional<ArquivoProjeto::Aberto> aberto = m_arquivo.abrir(&m_janela))
        mostrarAberto(*aberto);
}

// A failed opening leaves the analysis on screen as it is; at most the recent list changes.
void DocumentoProjeto::abrirArquivo(const QString &caminho)
{
    if (const std::optional<ArquivoProjeto::Aberto> aberto = m_arquivo.abrir(&m_janela, caminho)) {
        mostrarAberto(*aberto);
        return;
    }
    // Only a project that is gone leaves the list; one that cannot be read
    // stays, since the user may mend it or it may sit on a disk not yet mounted.
    if (!QFileInfo(caminho).isFile())
        m_recentes.retirar(caminho);
}

void DocumentoProjeto::mostrarAberto(const ArquivoProjeto::Aberto &aberto)
{
    // Filling the controls counts as input changes, so it comes before the Aberto event, which
    // then settles the state over whatever those changes did.
    Q_EMIT mostrar(aberto.dados);
    definirTitulo(aberto.caminho);
    m_recentes.acrescentar(aberto.caminho);
    aplicar(EventoAnalise::Aberto);
    // Results the stored inputs cannot give are withdrawn as after an edit:
    // the analysis waits to be calculated again.
    if (!aberto.conferencia.resultadosConferem)
        entradaAlterada();
    Q_EMIT projetoTrocado();
    // Told last, when the window, title and state already show the opened project. An empty text
    // means there is nothing to tell.
    if (const QString aviso = MensagemConferencia(aberto.conferencia); !aviso.isEmpty())
        m_plataforma.mensagens.informar(&m_janela, aviso);
}

void DocumentoProjeto::preencherRecentes()
{
    QMenu &menu = *m_menuRecentes;
    // The menu is rebuilt at every opening; clear() deletes the actions it owns, and their
    // connections go with them.
    menu.clear();
    const QStringList recentes = m_recentes.lista();
    if (recentes.isEmpty()) {
        menu.addAction(QStringLiteral("Nenhum projeto recente"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recentes.size(); ++i) {
        const QString caminho = recentes[i];
        // "&&" keeps an ampersand in a file name from turning into a mnemonic.
        const QString nome = NomeSemPasta(caminho).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the mnemonic: the first entry reads "&1 name". The name is inserted last,
        // so a "%1" within a file name is not taken for a place marker.
        QAction *acao = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(nome));
        acao->setToolTip(QDir::toNativeSeparators(caminho));
        // The path is captured by value, since the local list is gone by the time the entry is
        // chosen.
        LigarComando(acao, &QAction::triggered, &m_janela, m_plataforma.mensagens,
                     [this, caminho] { abrirArquivo(caminho); });
    }
    menu.addSeparator();
    QAction *limpar = menu.addAction(QStringLiteral("&Limpar lista"));
    // Only the stored list is emptied here; the menu shows it the next time it opens.
    LigarComando(limpar, &QAction::triggered, &m_janela, m_plataforma.mensagens,
                 [this] { m_recentes.limpar(); });
}

} // namespace termiva
