// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/gravacao_segura.h"
#include "data/relatorio.h"
#include "forms/janela_analise.h"
#include "platform/servicos.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace termiva {

class TfrmDadosCabecaParaRelatorio;

inline constexpr QStringView kNomeDocumentoRelatorio = u"Relatório de análise";

// The full report's pages after the one-page report: `preparar` runs before
// any document begins (false, after telling the user why, stops the command),
// `desenhar` on the painter of the printer or PDF once the first page is
// written; false when it could not, with the reason for the user in `erro`
// unless the device itself failed.
struct PaginasAnalise {
    std::function<bool()> preparar;
    std::function<bool(QPainter &, QPagedPaintDevice &, const CabecalhoRelatorio &, QString &erro)>
        desenhar;
};

// The print command: asks for the header and the copy count, then sends the
// report's 47 lines per copy to the default printer, each copy followed by
// the analysis pages when the dialog's "Incluir análise e variantes" is ticked
// (offered only with `analise`). Without a printer, or when any printing step
// fails, the user is told to check the printer and nothing else changes.
void ImprimirRelatorio(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                       const TDadosRelatorio &relatorio, const PaginasAnalise *analise = nullptr);

// The PDF export: asks for the header (the copy count greyed at one), then for
// a file name under `opcoes` (which keeps the name chosen, for next time), asks
// before replacing another file, and writes the same page the printer gets.
// A failure is reported and leaves an earlier file of that name whole.
void ExportarRelatorioPdf(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo,
                          Plataforma &plataforma, const TDadosRelatorio &relatorio,
                          OpcoesDialogoArquivo &opcoes);

// "Exportar relatório completo (PDF)": as ExportarRelatorioPdf, the same
// first page followed by the analysis pages.
void ExportarRelatorioCompletoPdf(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo,
                                  Plataforma &plataforma, const TDadosRelatorio &relatorio,
                                  OpcoesDialogoArquivo &opcoes, const PaginasAnalise &analise);

// Draws a PDF document through `desenhar` and puts it at `destino` only once
// it is whole: on any failure an earlier file there is left as it was.
// `aviso` as for GravarArquivoSeguro.
ResultadoGravacaoSegura GravarPdf(const QString &destino,
                                  const std::function<bool(SuperficieImpressao &)> &desenhar,
                                  QString *aviso = nullptr);

} // namespace termiva
