// SPDX-License-Identifier: GPL-3.0-or-later

// The whole road through the real windows, as a user takes it: type the
// worked example, calculate, identify the building, save, start a new
// analysis, open the file again, check what the window and the report show,
// print on the system's default printer, clear. The CUPS script points the
// default printer at a private queue and reads the printed pages back.
//
// Usage: termiva_ponta_a_ponta COPIES
// Prints every message the program showed, one a line, and every failed check
// as "FALHA: ...". Exit status: 0 nothing shown, 1 a message was shown (no
// printer), 2 a dialog could not be driven, 3 a check failed.

#include "app/janelas.h"
#include "app/programa.h"
#include "data/linhas_relatorio.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uPrincipal.h"
#include "platform/aplicacao.h"
#include "platform/servicos_qt.h"
#include "support/doubles.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <functional>

using namespace termiva;

namespace {

QTextStream saida(stdout);
int falhas = 0;
bool dialogosConduzidos = true;

void Conferir(bool ok, const QString &oque)
{
    if (!ok) {
        saida << "FALHA: " << oque << '\n';
        ++falhas;
    }
}

template <typename T> T &Controle(QWidget &janela, const char *nome)
{
    T *w = janela.findChild<T *>(QLatin1String(nome));
    if (!w) {
        saida << "FALHA: no control " << nome << '\n';
        std::exit(3);
    }
    return *w;
}

// Types as a user does; characters off the US keyboard are entered like an input method would.
void Digitar(QLineEdit &caixa, const QString &texto)
{
    caixa.selectAll();
    QTest::keyClick(&caixa, Qt::Key_Delete);
    for (QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(&caixa, char(c.unicode()));
        else
            caixa.insert(QString(c));
    }
}

void Escolher(QComboBox &lista, int posicao)
{
    lista.setCurrentIndex(posicao);
    Q_EMIT lista.activated(posicao);
}

// Runs `acao` once the modal dialog it opens is up, then `dentro` on that dialog.
void ComDialogo(QDialog &dialogo, const std::function<void()> &dentro,
                const std::function<void()> &acao)
{
    QTimer::singleShot(0, &dialogo, [&dialogo, dentro] {
        if (!dialogo.isVisible()) {
            dialogosConduzidos = false;
            return;
        }
        dentro();
        if (dialogo.isVisible()) {
            dialogosConduzidos = false;
            dialogo.reject();
        }
    });
    acao();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoTermiva app(argc, argv);
    const QString copias = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("1");

    // Everything but the printer is scripted, so that no box waits for a person.
    teste::MensagensRoteirizadas mensagens;
    teste::ArquivosRoteirizados arquivos;
    teste::AjudaRegistrada ajuda;
    teste::NavegadorRegistrado navegador;
    teste::RegionalFixa regional;
    ImpressorasQt impressoras;
    Plataforma servicos{mensagens, arquivos, ajuda, navegador, regional, impressoras};

    Janelas janelas = CriarJanelas(servicos);
    TfrmPrincipal &w = *janelas.frmPrincipal;
    w.show();
    Conferir(QTest::qWaitForWindowExposed(&w), QStringLiteral("main window shown"));

    // 1. The worked example, typed and picked.
    const std::pair<const char *, const char *> textos[] = {
        {"edtComprimento", "20"},      {"edtLargura", "10"},
        {"edtPeDireito", "3"},         {"edtNumPavimentos", "2"},
        {"edtPessoasPavimento", "10"}, {"edtPotInstaladaIlumin", "12"},
        {"edtPotInstaladaEquip", "15"}};
    for (const auto &[nome, texto] : textos)
        Digitar(Controle<QLineEdit>(w, nome), QString::fromLatin1(texto));
    Escolher(Controle<QComboBox>(w, "cmbTipoDeVidro"), 0);
    Digitar(Controle<QLineEdit>(w, "edtValorFatorSolarDosVidros"), QStringLiteral("87"));
    Digitar(Controle<QLineEdit>(w, "edtAreaDeVidroFachada"), QStringLiteral("40"));
    Escolher(Controle<QComboBox>(w, "cmbFatorProtecaoBrise"), 2);
    Escolher(Controle<QComboBox>(w, "cmbTipoDeCobertura"), 0);
    Digitar(Controle<QLineEdit>(w, "edtTransmitancia"), QStringLiteral("2"));
    Escolher(Controle<QComboBox>(w, "cmbCorDaCobertura"), 0);
    Digitar(Controle<QLineEdit>(w, "edtAbsortividade"), QStringLiteral("50"));
    Escolher(Controle<QComboBox>(w, "cmbHorasOcupDia"), 1);

    // 2. Calculate with Enter from the last box.
    QTest::keyClick(&Controle<QLineEdit>(w, "edtAbsortividade"), Qt::Key_Return);
    Conferir(Controle<QLineEdit>(w, "edtConsumoAnual").text() == QStringLiteral("188,35"),
             QStringLiteral("annual 188,35"));
    Conferir(w.textoStatus() == QStringLiteral("Consumo calculado com sucesso !"),
             QStringLiteral("status after calculating"));

    // 3. Identify the building through its dialog.
    TfrmDadosAdicionais &id = *janelas.frmDadosAdicionais;
    ComDialogo(
        id,
        [&] {
            Digitar(id.edtNomeEdif(), QStringLiteral("Edifício Sede"));
            Digitar(id.edtEnderecoEdf(), QStringLiteral("Rua das Flores, 100"));
            Digitar(id.edtAnalistaEdf(), QStringLiteral("Ana Souza"));
            QTest::keyClick(&id.edtAnalistaEdf(), Qt::Key_Return);
        },
        [&] { Controle<QPushButton>(w, "btnDadosAdicionais").click(); });
    Conferir(id.NomeConfirmado() == QStringLiteral("Edifício Sede"),
             QStringLiteral("confirmed building name"));

    // 4. Save, start anew, open again.
    QTemporaryDir pasta;
    arquivos.escolhasSalvar.push_back(pasta.filePath(QStringLiteral("obra")));
    Controle<QAction>(w, "tlbSalvar").trigger();
    Conferir(QFile::exists(pasta.filePath(QStringLiteral("obra.tmv"))),
             QStringLiteral("obra.tmv written"));
    Conferir(w.windowTitle() == QStringLiteral("Termiva-NEV 1.0 - obra"),
             QStringLiteral("caption after saving"));

    Controle<QAction>(w, "tlbNovo").trigger();
    Conferir(Controle<QLineEdit>(w, "edtComprimento").text().isEmpty() &&
                 id.edtNomeEdif().text().isEmpty(),
             QStringLiteral("Novo empties the fields"));

    arquivos.escolhasAbrir.push_back(pasta.filePath(QStringLiteral("obra.tmv")));
    Controle<QAction>(w, "tlbAbrir").trigger();
    const std::pair<const char *, const char16_t *> abertos[] = {
        {"edtComprimento", u"20,00"},
        {"edtLargura", u"10,00"},
        {"edtPeDireito", u"3,00"},
        {"edtNumPavimentos", u"2"},
        {"edtPessoasPavimento", u"10"},
        {"edtPotInstaladaIlumin", u"12,00"},
        {"edtPotInstaladaEquip", u"15,00"},
        {"edtValorFatorSolarDosVidros", u"87,00"},
        {"edtAreaDeVidroFachada", u"40,00"},
        {"edtTransmitancia", u"2,00"},
        {"edtAbsortividade", u"50,00"},
        {"edtAreaDaCobertura", u"200,00"},
        {"edtAreaTotalDaFachada", u"360,00"},
        {"edtAreaTotalConstruida", u"400,00"},
        {"edtConsumoAnual", u"188,35"},
        {"edtConsumoVerao", u"99,82"},
        {"edtConsumoInverno", u"88,52"}};
    for (const auto &[nome, texto] : abertos)
        Conferir(Controle<QLineEdit>(w, nome).text() == QString::fromUtf16(texto),
                 QStringLiteral("%1 shows %2").arg(QLatin1String(nome), QString::fromUtf16(texto)));
    const std::pair<const char *, const char16_t *> listas[] = {
        {"cmbTipoDeVidro", u"Definido pelo usuário"},
        {"cmbFatorProtecaoBrise", u"0,4"},
        {"cmbTipoDeCobertura", u"Definido pelo usuário"},
        {"cmbCorDaCobertura", u"Definido pelo usuário"},
        {"cmbHorasOcupDia", u"10 horas"}};
    for (const auto &[nome, texto] : listas)
        Conferir(Controle<QComboBox>(w, nome).currentText() == QString::fromUtf16(texto),
                 QStringLiteral("%1 shows %2").arg(QLatin1String(nome), QString::fromUtf16(texto)));
    Conferir(id.edtEnderecoEdf().text() == QStringLiteral("Rua das Flores, 100"),
             QStringLiteral("address after opening"));
    Conferir(w.windowTitle() == QStringLiteral("Termiva-NEV 1.0 - obra.tmv"),
             QStringLiteral("caption after opening"));
    const QStringList linhas =
        LinhasRelatorio(w.relatorio(), id.NomeConfirmado(), id.EnderecoConfirmado(),
                        id.AnalistaConfirmado(), QStringLiteral("15/12/2026"), TituloAplicacao());
    Conferir(linhas.size() == 47, QStringLiteral("47 report lines"));
    Conferir(linhas.value(13) == QStringLiteral("Número de pavimentos: 2 pavimentos"),
             QStringLiteral("floors after opening"));
    Conferir(linhas.value(41) == QStringLiteral("Consumo anual: 188,35 KWh/m²"),
             QStringLiteral("annual in the report"));

    // 5. Print through the menu, confirming the header with the copy count.
    TfrmDadosCabecaParaRelatorio &cabecalho = *janelas.frmDadosCabecaParaRelatorio;
    ComDialogo(
        cabecalho,
        [&] {
            Controle<QComboBox>(cabecalho, "cmbNumCopias").setEditText(copias);
            Controle<QPushButton>(cabecalho, "butOKImprimir").click();
        },
        [&] { Controle<QAction>(w, "Imprimir1").trigger(); });

    // 6. Clear.
    Controle<QPushButton>(w, "btnLimparAnalise").click();
    Conferir(Controle<QLineEdit>(w, "edtConsumoAnual").text().isEmpty() && !w.Calculado() &&
                 w.windowTitle() == QStringLiteral("Termiva-NEV 1.0"),
             QStringLiteral("Limpar empties the analysis"));

    for (const QString &m : mensagens.informadas)
        saida << m << '\n';
    saida.flush();
    if (falhas)
        return 3;
    if (!dialogosConduzidos)
        return 2;
    return mensagens.informadas.isEmpty() ? 0 : 1;
}
