// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QByteArrayView>

#include <functional>
#include <memory>

class QPrinter;

namespace termiva {

// The system's default printer, or nothing when none is installed.
std::unique_ptr<SuperficieImpressao> CriarImpressoraPadrao();

// A surface over a printer the caller set up (a PDF file in tests).
std::unique_ptr<SuperficieImpressao>
CriarSuperficieImpressora(std::unique_ptr<QPrinter> impressora);

// Draws a PDF document through `desenhar` and puts it at `destino` only once
// it is whole: on any failure an earlier file there is left as it was.
bool GravarPdf(const QString &destino, const std::function<bool(SuperficieImpressao &)> &desenhar);

// Whether the bytes are a whole PDF document: its header, and a trailer that
// ends it and points at a cross-reference table inside it.
bool PdfCompleto(QByteArrayView pdf);

} // namespace termiva
