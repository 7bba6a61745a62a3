// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/estado_analise.h"
#include "data/projeto.h"
#include "data/projetos_recentes.h"
#include "forms/arquivo_projeto.h"
#include "platform/servicos.h"

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace termiva {

// The analysis as a document: the file it belongs to, the window's title, the
// recent projects and their menu, Novo/Abrir/Salvar/Salvar Como/Limpar/Fechar,
// and the state flags with the commands they enable. The window keeps its
// controls: it is told through signals what to show and is asked for the
// record to save.
class DocumentoProjeto : public QObject {
    Q_OBJECT

public:
    // `janela` carries the title and owns every question asked; `lerProjeto`
    // reads the window's controls into a record for a save.
    DocumentoProjeto(QWidget &janela, Plataforma &plataforma,
                     std::function<TDadosProjeto()> lerProjeto);

    // The commands that need results on screen, Fechar, and the menu of
    // recent projects (filled as it opens: the settings are not read at
    // start-up). Shows the state as it stands.
    void ligarComandos(const QList<QAction *> &doResultado, QAction &fechar, QMenu &recentes);

    const EstadoAnalise &estado() const { return m_estado; }
    // The file the analysis belongs to; empty when none.
    const QString &arquivoAtual() const { return m_arquivo.arquivoAtual(); }
    // The variants file the analysis uses while it belongs to no file (the
    // user's store): a first save copies them beside the project.
    void definirVariantesSemProjeto(std::function<QString()> arquivo)
    {
        m_variantesSemProjeto = std::move(arquivo);
    }

    void novo();
    void limpar();
    // Limpar, and the document is closed too.
    void fechar();
    void abrir();
    // Opens a project named outside the open dialog (the command line, a
    // drop, the recent projects) exactly as Abrir would.
    void abrirArquivo(const QString &caminho);
    void salvar();
    void salvarComo();

    // What the window reports.
    void calculado();
    void entradaAlterada();

Q_SIGNALS:
    // Novo, Limpar and Fechar: the window empties its controls before the
    // state changes, since emptying a box is itself an input change.
    void esvaziar();
    void mostrar(const TDadosProjeto &dados);
    // An input change withdrew the results: the window empties their boxes.
    void resultadosRetirados();
    void statusMudou(const QString &texto);
    // The analysis was opened from, saved to or taken from a file: the
    // variants and the study beside it may be others now.
    void projetoTrocado();

private:
    void aplicar(EventoAnalise evento);
    void mostrarComandos();
    // Save under the file dialog's title `titulo`.
    void gravar(const QString &titulo);
    void mostrarAberto(const ArquivoProjeto::Aberto &aberto);
    void definirTitulo(const QString &arquivo);
    void preencherRecentes();
    // After a save to a new name, the variants and study go with the project.
    void copiarAnexos(const QString &antes);

    QWidget &m_janela;
    Plataforma &m_plataforma;
    std::function<TDadosProjeto()> m_lerProjeto;
    ArquivoProjeto m_arquivo{m_plataforma};
    ProjetosRecentes m_recentes;
    EstadoAnalise m_estado;
    QList<QAction *> m_doResultado;
    QAction *m_fechar = nullptr;
    QMenu *m_menuRecentes = nullptr;
    std::function<QString()> m_variantesSemProjeto;
};

} // namespace termiva
