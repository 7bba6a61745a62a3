// SPDX-License-Identifier: GPL-3.0-or-later

// One whole "Calcular consumo" click on the real main window: validation,
// model, result boxes, report data and status line.
#include "app/janelas.h"
#include "app/programa.h"
#include "forms/uPrincipal.h"
#include "platform/servicos_qt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace termiva;

namespace {
// Times clicks on the calculate button of the real main window. main sets up the application
// object; the benchmark then builds and shows the windows, fills the form through its widgets, and
// makes one untimed click to check that a result appears before the timed loop. Widgets are found
// by object name, so the names here must match the form's.
void Preencher(TfrmPrincipal &p)
{
    const auto texto = [&p](const char *nome, const char *valor) {
        p.findChild<QLineEdit *>(QLatin1String(nome))->setText(QString::fromUtf8(valor));
    };
    const auto escolher = [&p](const char *nome, int posicao) {
        auto *lista = p.findChild<QComboBox *>(QLatin1String(nome));
        lista->setCurrentIndex(posicao);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // raised by hand.
        Q_EMIT lista->activated(posicao);
    };
    escolher("cmbTipoDeVidro", 0);
    escolher("cmbTipoDeCobertura", 0);
    escolher("cmbCorDaCobertura", 0);
    escolher("cmbHorasOcupDia", 1);
    texto("edtComprimento", "20");
    texto("edtLargura", "10");
    texto("edtPeDireito", "3");
    texto("edtNumPavimentos", "2");
    texto("edtPessoasPavimento", "10");
    texto("edtPotInstaladaIlumin", "12");
    texto("edtPotInstaladaEquip", "15");
    texto("edtValorFatorSolarDosVidros", "87");
    texto("edtAreaDeVidroFachada", "40");
    texto("edtTransmitancia", "2");
    texto("edtAbsortividade", "50");
    p.findChild<QComboBox *>(QStringLiteral("cmbFatorProtecaoBrise"))->setCurrentIndex(2);
}

void BM_CliqueCalcularConsumo(benchmark::State &estado)
{
    // Declared before the windows, so it is destroyed after them.
    PlataformaQt plataforma;
    Janelas janelas = CriarJanelas(plataforma.servicos());
    TfrmPrincipal &principal = *janelas.frmPrincipal;
    principal.show();
    // Delivers the events pending from show() now, outside the timed loop.
    QApplication::processEvents();
    Preencher(principal);
    auto *botao = principal.findChild<QPushButton *>(QStringLiteral("btnCalculaConsumo"));
    auto *anual = principal.findChild<QLineEdit *>(QStringLiteral("edtConsumoAnual"));
    botao->click();
    // An empty result box means nothing was calculated, and the loop would then time the wrong
    // path.
    if (anual->text().isEmpty()) {
        estado.SkipWithError("the worked example did not calculate");
        return;
    }
    for (auto _ : estado) {
        // click() emits its signals before returning, so directly connected slots have finished
        // when the text is read.
        botao->click();
        benchmark::DoNotOptimize(anual->text().size());
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_CliqueCalcularConsumo)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, which reads the variable when constructed. A value
    // already set wins; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                   ? qgetenv("QT_QPA_PLATFORM")
                                   : QByteArray("offscreen"));
    // Qt removes its own options from argc and argv here, before the benchmark library parses what
    // remains.
    AplicacaoTermiva app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
