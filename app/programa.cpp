// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/programa.h"

#include "app/janelas.h"
#include "data/leitura_arquivo.h"
#include "forms/comum.h"
#include "forms/uPrincipal.h"
#include "platform/acessibilidade.h"
#include "platform/aplicacao.h"
#include "platform/servicos_qt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <optional>

namespace termiva {

namespace {
// The program's icon, drawn from its SVG at build time at the sizes desktops
// ask for, each file read only when a size is asked for: Qt's own engines
// would parse the SVG, or decode every file, before the window is shown.
class IconeJanela final : public QIconEngine {
public:
    QPixmap pixmap(const QSize &tamanho, QIcon::Mode, QIcon::State) override
    {
        const int pedido = qMax(tamanho.width(), tamanho.height());
        const auto lado =
            std::find_if(kLados.begin(), kLados.end(), [pedido](int l) { return l >= pedido; });
        QPixmap desenho(QStringLiteral(":/icons/termiva-%1.png")
                            .arg(lado == kLados.end() ? kLados.back() : *lado),
                        "PNG");
        if (!desenho.isNull() && desenho.size() != tamanho)
            desenho = desenho.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return desenho;
    }
    void paint(QPainter *pintor, const QRect &area, QIcon::Mode modo, QIcon::State estado) override
    {
        const qreal escala = pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
        QPixmap desenho = pixmap(area.size() * escala, modo, estado);
        desenho.setDevicePixelRatio(escala);
        pintor->drawPixmap(area, desenho);
    }
    QSize actualSize(const QSize &tamanho, QIcon::Mode, QIcon::State) override
    {
        const int lado = qMin(tamanho.width(), tamanho.height());
        return QSize(lado, lado);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> tamanhos;
        for (const int lado : kLados)
            tamanhos << QSize(lado, lado);
        return tamanhos;
    }
    QIconEngine *clone() const override { return new IconeJanela; }

private:
    static constexpr std::array<int, 7> kLados{16, 24, 32, 48, 64, 128, 256};
};
} // namespace

AplicacaoTermiva::AplicacaoTermiva(int &argc, char **argv) : QApplication(argc, argv)
{
    InstalarInterfacesAcessiveis();
    setApplicationName(QStringLiteral("termiva-nev"));
    setApplicationVersion(QStringLiteral(TERMIVA_VERSAO));
    DefinirTituloAplicacao(QStringLiteral("Termiva-NEV 1.0"));
    InstalarTraducoesQt(*this);
    InstalarFonteInterface(*this);
    InstalarEstiloInterface();
    setWindowIcon(QIcon(new IconeJanela));
#ifndef Q_OS_WIN
    // A file saved into a pipe whose reader went away is a failed save, told
    // as any other, not the end of the program and of the user's work.
    std::signal(SIGPIPE, SIG_IGN);
#endif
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

// The unknown options as the user typed them, dashes and all: the parser
// names them bare ("foo" for "--foo"), and "-xyz" in three letters.
QStringList OpcoesComoDigitadas(const QStringList &argumentos, const QCommandLineParser &leitor)
{
    const QStringList desconhecidas = leitor.unknownOptionNames();
    QStringList r;
    for (const QString &argumento : argumentos.mid(1)) {
        if (argumento == QStringLiteral("--"))
            break;
        if (argumento.size() < 2 || !argumento.startsWith(u'-'))
            continue;
        const bool longa = argumento.startsWith(QStringLiteral("--"));
        QString nome = argumento.mid(longa ? 2 : 1);
        nome = nome.left(nome.indexOf(u'='));
        const bool desconhecida = desconhecidas.contains(nome) ||
                                  (!longa && std::any_of(nome.cbegin(), nome.cend(), [&](QChar c) {
                                      return desconhecidas.contains(QString(c));
                                  }));
        if (desconhecida && !r.contains(argumento))
            r << argumento;
    }
    return r.isEmpty() ? desconhecidas : r;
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
                            .arg(QFileInfo(argumentos.value(0)).fileName());
    if (!leitor.parse(argumentos)) {
        // Both options are switches: an unknown option, or a value given to one.
        const QStringList desconhecidas = OpcoesComoDigitadas(argumentos, leitor);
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
        r.texto = QStringLiteral("Termiva-NEV %1\n").arg(QStringLiteral(TERMIVA_VERSAO));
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
        r.projeto = CaminhoLocal(url.isLocalFile() ? url.toLocalFile() : projetos.constFirst());
    }
    return r;
}

namespace {
// Help and version are answered before the window system is reached, so that
// they work on a machine with no display too.
std::optional<LinhaDeComando> AjudaOuVersao(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argumento(argv[i]);
        if (argumento == "--")
            break;
        if (argumento == "-h" || argumento == "--help" || argumento == "-v" ||
            argumento == "--version")
            return LerLinhaDeComando(
                {QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[i])});
    }
    return std::nullopt;
}
} // namespace

int ExecutarPrograma(int &argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar)
{
#ifndef Q_OS_WIN
    if (const auto texto = AjudaOuVersao(argc, argv)) {
        std::fputs(texto->texto.toLocal8Bit().constData(), stdout);
        return 0;
    }
#endif
    AplicacaoTermiva app(argc, argv);
    // Qt has taken out its own options (-platform, -style...) by now.
    const LinhaDeComando linha = LerLinhaDeComando(QCoreApplication::arguments());
    if (linha.saida != LinhaDeComando::Saida::Janela) {
        const bool erro = linha.saida == LinhaDeComando::Saida::Erro;
#ifdef Q_OS_WIN
        // A windowed program on Windows has no console to print to.
        QMessageBox caixa(erro ? QMessageBox::Warning : QMessageBox::Information, TituloAplicacao(),
                          linha.texto);
        caixa.setTextFormat(Qt::PlainText);
        caixa.exec();
#else
        std::fputs(linha.texto.toLocal8Bit().constData(), erro ? stderr : stdout);
#endif
        return erro ? 2 : 0;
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
