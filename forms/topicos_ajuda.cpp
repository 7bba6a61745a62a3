// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/topicos_ajuda.h"

#include "model/entradas.h"

#include <QWidget>

namespace termiva {

namespace {

// Maps the focused widget to a section anchor of the guide and lists every anchor that can result.
// AncoraAjuda climbs from the focus through its parents and compares each objectName with
// kEntradas, then with the table below, ending at kInicio. AncorasAjuda walks the same two tables
// and the same fallback, so an entry added to either table reaches both functions. Matching is by
// exact name: renaming a control in its form silently sends its help to the nearest listed parent
// or to the start.
struct TopicoDeControle {
    const char *controle;
    const char *ancora;
};
// Beside the inputs, whose sections come from their descriptions.
constexpr TopicoDeControle kTopicosAjuda[] = {
    {"btnDadosAdicionais", "dados-adicionais"},
    {"btnCalculaConsumo", "calcular"},
    {"edtAreaDaCobertura", "area-cobertura"},
    {"edtAreaTotalDaFachada", "area-fachadas"},
    {"edtAreaTotalConstruida", "area-construida"},
    {"edtConsumoAnual", "consumo-anual"},
    {"edtConsumoVerao", "consumo-verao"},
    {"edtConsumoInverno", "consumo-inverno"},
    {"btnLimparAnalise", "limpar"},
    {"btnFecha", "sair"},
    {"TfrmAnalise", "analise"},
    {"TfrmVariantes", "variantes"},
    {"TfrmEstudo", "estudo"},
    {"TfrmTipoDeCobertura", "descricao-coberturas"},
    {"TfrmFatoresDeProtecaoBrise", "fatores-projecao"},
    {"TfrmDadosAdicionais", "dados-adicionais"},
    {"TfrmDadosCabecaParaRelatorio", "configuracao-relatorio"},
    {"TfrmSobre", "sobre"},
};

constexpr char16_t kInicio[] = u"janela-principal";

} // namespace

QString AncoraAjuda(const QWidget *foco)
{
    // The nearest listed widget wins: an unlisted button inside TfrmSobre climbs to the dialog and
    // gives "sobre". A null focus skips the loop.
    for (const QWidget *w = foco; w; w = w->parentWidget()) {
        for (const DescricaoEntrada &e : kEntradas)
            if (w->objectName() == QLatin1String(e.controle))
                return QLatin1String(e.ancora);
        for (const TopicoDeControle &t : kTopicosAjuda)
            if (w->objectName() == QLatin1String(t.controle))
                return QLatin1String(t.ancora);
    }
    return QString::fromUtf16(kInicio);
}

QStringList AncorasAjuda()
{
    // Anchors may repeat: "dados-adicionais" is listed for both the button and its dialog.
    QStringList ancoras{QString::fromUtf16(kInicio)};
    for (const DescricaoEntrada &e : kEntradas)
        ancoras << QLatin1String(e.ancora);
    for (const TopicoDeControle &t : kTopicosAjuda)
        ancoras << QLatin1String(t.ancora);
    return ancoras;
}

} // namespace termiva
