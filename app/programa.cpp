#include "app/programa.h"

#include "app/janelas.h"
#include "forms/comum.h"
#include "forms/uPrincipal.h"
#include "platform/aplicacao.h"
#include "platform/servicos_qt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace termiva {

AplicacaoTermiva::AplicacaoTermiva(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("termiva-nev"));
    setApplicationVersion(QStringLiteral(TERMIVA_VERSAO));
    DefinirTituloAplicacao(QStringLiteral("Termiva-NEV 1.0"));
    InstalarTraducoesQt(*this);
    InstalarFonteInterface(*this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/termiva.svg")));
}

bool AplicacaoTermiva::notify(QObject *destino, QEvent *evento)
{
    try {
        return QApplication::notify(destino, evento);
    } catch (...) {
        if (m_mensagens)
            RelatarErroGeral(*m_mensagens, activeWindow(), std::current_exception());
        return false;
    }
}

namespace {

void CentralizarNaTela(QWidget &janela)
{
    const QScreen *tela = janela.screen();
    if (!tela)
        return;
    QRect area = janela.frameGeometry();
    area.moveCenter(tela->availableGeometry().center());
    janela.move(area.topLeft());
}

} // namespace

LinhaDeComando LerLinhaDeComando(const QStringList &argumentos)
{
    QCommandLineParser leitor;
    leitor.setApplicationDescription(
        QStringLiteral("Estima o consumo anual de energia de uma edificação, em kWh/m²."));
    // Qt's own help and version options would describe themselves in English.
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Mostra esta ajuda."));
    const QCommandLineOption versao({QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Mostra a versão do programa."));
    leitor.addOption(ajuda);
    leitor.addOption(versao);
    leitor.addPositionalArgument(QStringLiteral("projeto"),
                                 QStringLiteral("Projeto (.tmv) a abrir ao iniciar."),
                                 QStringLiteral("[projeto]"));

    LinhaDeComando r;
    const QString uso = QStringLiteral("Uso: %1 [opções] [projeto]\n")
                            .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!leitor.parse(argumentos)) {
        // Both options are switches: an unknown option, or a value given to one.
        const QStringList desconhecidas = leitor.unknownOptionNames();
        r.saida = LinhaDeComando::Saida::Erro;
        r.texto =
            (desconhecidas.isEmpty() ? QStringLiteral("As opções -h e -v não recebem valor.\n")
                                     : QStringLiteral("Opção desconhecida: %1\n")
                                           .arg(desconhecidas.join(QStringLiteral(", ")))) +
            uso;
        return r;
    }
    if (leitor.isSet(ajuda)) {
        r.saida = LinhaDeComando::Saida::Texto;
        r.texto =
            uso + QStringLiteral("\n") + leitor.applicationDescription() +
            QStringLiteral("\n\nOpções:\n"
                           "  -h, --help     Mostra esta ajuda.\n"
                           "  -v, --version  Mostra a versão do programa.\n"
                           "  -platform, -style e as demais opções comuns a todo programa Qt.\n"
                           "\nArgumentos:\n"
                           "  projeto        Projeto (.tmv) a abrir ao iniciar.\n");
        return r;
    }
    if (leitor.isSet(versao)) {
        r.saida = LinhaDeComando::Saida::Texto;
        r.texto = QStringLiteral("Termiva-NEV %1\n").arg(QCoreApplication::applicationVersion());
        return r;
    }
    const QStringList projetos = leitor.positionalArguments();
    if (projetos.size() > 1) {
        r.saida = LinhaDeComando::Saida::Erro;
        r.texto = QStringLiteral("Informe um projeto só.\n") + uso;
        return r;
    }
    if (!projetos.isEmpty()) {
        // A desktop may hand over a file: address instead of a path.
        const QUrl url(projetos.constFirst());
        r.projeto = url.isLocalFile() ? url.toLocalFile() : projetos.constFirst();
    }
    return r;
}

int ExecutarPrograma(int &argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar)
{
    AplicacaoTermiva app(argc, argv);
    // Qt has taken out its own options (-platform, -style...) by now.
    const LinhaDeComando linha = LerLinhaDeComando(QCoreApplication::arguments());
    if (linha.saida != LinhaDeComando::Saida::Janela) {
        std::fputs(linha.texto.toLocal8Bit().constData(),
                   linha.saida == LinhaDeComando::Saida::Erro ? stderr : stdout);
        return linha.saida == LinhaDeComando::Saida::Erro ? 2 : 0;
    }
    PlataformaQt plataforma;
    app.definirMensagens(&plataforma.servicos().mensagens);

    Janelas janelas = CriarJanelas(plataforma.servicos());
    TfrmPrincipal &principal = *janelas.frmPrincipal;
    CentralizarNaTela(principal);
    principal.show();
    if (!linha.projeto.isEmpty())
        QTimer::singleShot(0, &principal,
                           [&principal, &linha] { principal.abrirArquivo(linha.projeto); });
    if (aoMostrar)
        QTimer::singleShot(0, &principal, [&principal, &aoMostrar] { aoMostrar(principal); });
    return QApplication::exec();
}

} // namespace termiva
