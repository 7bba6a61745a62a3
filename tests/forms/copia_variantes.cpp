// SPDX-License-Identifier: GPL-3.0-or-later

// Another running copy of the program, for the variants tests: the main
// window and "Variantes" over scripted services, kept in the store named on
// the command line, or beside the project named there (a ".tmv" file, opened
// as the command line opens it), driven by lines on the standard input:
//   guardar DE ATE  "Guardar atual" with each glazing share from DE to ATE
//   linhas          the window brought to the front, then its rows
// It says "pronto" once the window is open and answers each command with one
// line: "feito", the rows as "name=glazing" joined by '|', or the messages
// the program showed, after "mensagens: ".

#include "app/programa.h"
#include "support/janela_principal.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace termiva;
using namespace termiva::teste;

namespace {

QString Linhas(const QWidget &janela)
{
    const auto *tabela = janela.findChild<QTableWidget *>(QStringLiteral("tabVariantes"));
    int vidro = -1;
    for (int c = 0; c < tabela->columnCount(); ++c)
        if (tabela->horizontalHeaderItem(c)->text().startsWith(QStringLiteral("Área de vidro")))
            vidro = c;
    QStringList linhas;
    for (int linha = 0; linha < tabela->rowCount(); ++linha)
        linhas << tabela->item(linha, 0)->text() + u'=' + tabela->item(linha, vidro)->text();
    return linhas.join(u'|');
}

bool Ativar(QWidget &janela)
{
    janela.activateWindow();
    return QTest::qWaitForWindowActive(&janela);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoTermiva app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir configuracao;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao.path());
    QCoreApplication::addLibraryPath(QStringLiteral(TERMIVA_PASTA_COMPILACAO));
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2)
        return 2;

    JanelaPrincipal t;
    if (argumentos[1].endsWith(QStringLiteral(".tmv"))) {
        // The user's own store stays apart from the project's.
        t.janela().definirArquivoVariantes(configuracao.filePath(QStringLiteral("variantes.csv")));
        t.janela().abrirArquivo(argumentos[1]);
        if (!t.plataforma.mensagens.informadas.isEmpty())
            return 5;
    } else {
        t.janela().definirArquivoVariantes(argumentos[1]);
    }
    t.preencherExemplo();
    t.janela().show();
    t.acao("Variantes1")->trigger();
    QWidget *janela = t.janela().janelaVariantes();
    if (!janela)
        return 3;
    auto *guardar = janela->findChild<QPushButton *>(QStringLiteral("btnGuardarVariante"));

    QTextStream saida(stdout);
    QTextStream entrada(stdin);
    saida << "pronto" << Qt::endl;
    QString comando;
    while (entrada.readLineInto(&comando)) {
        const QStringList partes = comando.split(u' ');
        t.plataforma.mensagens.informadas.clear();
        if (partes[0] == QStringLiteral("guardar") && partes.size() == 3) {
            for (int vidro = partes[1].toInt(); vidro <= partes[2].toInt(); ++vidro) {
                t.digitar("edtAreaDeVidroFachada", QString::number(vidro));
                guardar->click();
            }
            if (t.plataforma.mensagens.informadas.isEmpty())
                saida << "feito" << Qt::endl;
        } else if (partes[0] == QStringLiteral("linhas")) {
            // From the main window back to "Variantes", as a click does.
            if (!Ativar(t.janela()) || !Ativar(*janela))
                return 4;
            QCoreApplication::processEvents();
            if (t.plataforma.mensagens.informadas.isEmpty())
                saida << Linhas(*janela) << Qt::endl;
        } else {
            break;
        }
        if (!t.plataforma.mensagens.informadas.isEmpty())
            saida << "mensagens: " << t.plataforma.mensagens.informadas.join(u'|') << Qt::endl;
    }
    return 0;
}
