// Runs the print command once on the system's default printer, as a user who
// confirms the report configuration dialog with a given copy count. The CUPS
// test script points it at a private server and reads the pages back.
//
// Usage: termiva_imprimir_cups COPIES
// Prints every message the command showed, one a line; exits 0 when there was
// none, 1 when there was one, 2 when the dialog could not be driven.

#include "app/janelas.h"
#include "data/relatorio.h"
#include "forms/impressao_relatorio.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uPrincipal.h"
#include "platform/aplicacao.h"
#include "platform/servicos_qt.h"
#include "support/doubles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

using namespace termiva;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefinirTituloAplicacao(QStringLiteral("Termiva-NEV 1.0"));
    InstalarFonteInterface(app);
    const QString copias = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("1");

    // Everything scripted but the printer, so that no message box can wait for a person.
    teste::MensagensRoteirizadas mensagens;
    teste::ArquivosRoteirizados arquivos;
    teste::AjudaRegistrada ajuda;
    teste::NavegadorRegistrado navegador;
    teste::RegionalFixa regional;
    ImpressorasQt impressoras;
    Plataforma servicos{mensagens, arquivos, ajuda, navegador, regional, impressoras};

    Janelas janelas = CriarJanelas(servicos);
    janelas.frmDadosAdicionais->definirIdentificacao(QStringLiteral("Edifício Sede"),
                                                     QStringLiteral("Rua das Flores, 100"),
                                                     QStringLiteral("Ana Souza"));

    // The worked example: 20 x 10 m, 3 m, 2 floors of 10 people, 12 and 15 W/m²,
    // 87 % glass on 40 % of the facades, projection 0,4, roof 2 W/m²K at 50 %, 10 hours.
    const EntradasModelo e{20, 10, 3, 2, 10, 12, 15, 87, 0.4, 0.4, 2, 0.5};
    TDadosRelatorio relatorio;
    const QString definido = QStringLiteral("Definido pelo usuário");
    PreencherRelatorioCalculo(relatorio, e, CalcularConsumo(kCoeficientesModelo, e, 1.0),
                              {definido, definido, definido, QStringLiteral("10 horas")},
                              QLatin1Char(','));

    TfrmDadosCabecaParaRelatorio &dialogo = *janelas.frmDadosCabecaParaRelatorio;
    bool dialogoConduzido = false;
    QTimer::singleShot(0, &dialogo, [&] {
        QLineEdit *numero =
            dialogo.findChild<QComboBox *>(QStringLiteral("cmbNumCopias"))->lineEdit();
        numero->setText(copias);
        dialogo.findChild<QPushButton *>(QStringLiteral("butOKImprimir"))->click();
        dialogoConduzido = !dialogo.isVisible();
        if (!dialogoConduzido)
            dialogo.reject();
    });
    ImprimirRelatorio(janelas.frmPrincipal.get(), dialogo, servicos, relatorio);

    QTextStream saida(stdout);
    for (const QString &m : mensagens.informadas)
        saida << m << '\n';
    if (!dialogoConduzido)
        return 2;
    return mensagens.informadas.isEmpty() ? 0 : 1;
}
