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

namespace {

// The last line of the general error report: whatever escapes a handler is
// shown and the event loop goes on.
class AplicacaoTermiva final : public QApplication {
public:
    using QApplication::QApplication;
    Mensagens *mensagens = nullptr;

    bool notify(QObject *destino, QEvent *evento) override
    {
        try {
            return QApplication::notify(destino, evento);
        } catch (...) {
            if (mensagens)
                RelatarErroGeral(*mensagens, activeWindow(), std::current_exception());
            return false;
        }
    }
};

void centralizarNaTela(QWidget &janela)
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
    QCoreApplication::setApplicationName(QStringLiteral("termiva-nev"));
    DefinirTituloAplicacao(QStringLiteral("Termiva-NEV 1.0"));
    InstalarTraducoesQt(app);
    InstalarFonteInterface(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/termiva.svg")));

    PlataformaQt plataforma;
    app.mensagens = &plataforma.servicos().mensagens;

    Janelas janelas = CriarJanelas(plataforma.servicos());
    TfrmPrincipal &principal = *janelas.frmPrincipal;
    centralizarNaTela(principal);
    principal.show();
    if (aoMostrar)
        QTimer::singleShot(0, &principal, [&principal, &aoMostrar] { aoMostrar(principal); });
    return QApplication::exec();
}

} // namespace termiva
