#pragma once

#include "data/relatorio.h"
#include "platform/servicos.h"

class QWidget;

namespace termiva {

class TfrmDadosCabecaParaRelatorio;

inline constexpr QStringView kNomeDocumentoRelatorio = u"Relatório de análise";

// The print command: asks for the header and the copy count, then sends the
// report's 47 lines per copy to the default printer. Without a printer, or
// when any printing step fails, the user is told to check the printer and
// nothing else changes.
void ImprimirRelatorio(QWidget *pai, TfrmDadosCabecaParaRelatorio &dialogo, Plataforma &plataforma,
                       const TDadosRelatorio &relatorio);

} // namespace termiva
