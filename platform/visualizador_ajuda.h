// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace termiva {

// Where a help file named without a folder is looked for: beside the program,
// then in the installed data folders. Never the working directory.
QStringList PastasDeAjuda();
QString LocalizarArquivoAjuda(const QString &nomeArquivo,
                              const QStringList &pastas = PastasDeAjuda());

struct TopicoAjuda {
    int nivel; // 1 or 2
    QString titulo;
    QString ancora;
};

struct EntradaIndiceAjuda {
    QString termo;
    QString ancora;
};

// The help file is HTML: headings with a leading <a name> make the contents,
// <meta name="indice" content="Term|anchor"> entries make the index.
QList<TopicoAjuda> LerConteudoAjuda(const QString &html);
QList<EntradaIndiceAjuda> LerIndiceAjuda(const QString &html);

class VisualizadorAjuda : public QWidget {
    Q_OBJECT

public:
    explicit VisualizadorAjuda(QWidget *pai = nullptr);

    bool carregar(const QString &caminho, QString *erro);
    void mostrarConteudo();
    // Scrolls the text to `ancora`; with `levarFoco` the keyboard caret goes
    // there too and the text takes the focus, where a reader starts reading.
    void irPara(const QString &ancora, bool levarFoco = false);

    QTreeWidget *conteudo() const { return m_conteudo; }
    QListWidget *indice() const { return m_indice; }
    QTextBrowser *texto() const { return m_texto; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void filtrarIndice(const QString &filtro);
    QListWidgetItem *melhorEntrada() const;

    QString m_caminho;
    QTabWidget *m_abas;
    QTreeWidget *m_conteudo;
    QLineEdit *m_busca;
    QListWidget *m_indice;
    QLabel *m_nadaEncontrado;
    QTextBrowser *m_texto;
};

} // namespace termiva
