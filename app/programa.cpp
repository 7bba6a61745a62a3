#include "app/programa.h"

#include "app/janelas.h"
#include "forms/comum.h"
#include "forms/uPrincipal.h"
#include "platform/aplicacao.h"
#include "platform/servicos_qt.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

namespace termiva {

AplicacaoTermiva::AplicacaoTermiva(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("termiva-nev"));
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

int ExecutarPrograma(int &argc, char **argv, const std::function<void(TfrmPrincipal &)> &aoMostrar)
{
    AplicacaoTermiva app(argc, argv);
    PlataformaQt plataforma;
    app.definirMensagens(&plataforma.servicos().mensagens);

    Janelas janelas = CriarJanelas(plataforma.servicos());
    TfrmPrincipal &principal = *janelas.frmPrincipal;
    CentralizarNaTela(principal);
    principal.show();
    if (aoMostrar)
        QTimer::singleShot(0, &principal, [&principal, &aoMostrar] { aoMostrar(principal); });
    return QApplication::exec();
}

} // namespace termiva
