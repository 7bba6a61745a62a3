#pragma once

#include "platform/servicos.h"

#include <memory>

class QPrinter;

namespace termiva {

// The system's default printer, or nothing when none is installed.
std::unique_ptr<SuperficieImpressao> CriarImpressoraPadrao();

// A surface over a printer the caller set up (a PDF file in tests).
std::unique_ptr<SuperficieImpressao>
CriarSuperficieImpressora(std::unique_ptr<QPrinter> impressora);

} // namespace termiva
