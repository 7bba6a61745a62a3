// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>
#include <optional>

class QLocale;
class QPageSize;
class QPrinter;

namespace termiva {

// The paper of a PDF under the regional settings `local`: Letter where it is
// the usual paper (the United States, Canada, Mexico and some of Latin
// America and Asia), A4 elsewhere. A printer keeps its own paper.
QPageSize TamanhoPaginaRegional(const QLocale &local);

// The system's default printer, or nothing when none is installed.
std::unique_ptr<SuperficieImpressao> CriarImpressoraPadrao();

// A surface over a printer the caller set up (a PDF file in tests).
std::unique_ptr<SuperficieImpressao>
CriarSuperficieImpressora(std::unique_ptr<QPrinter> impressora);

// The bytes of a PDF document on the regional paper drawn through `desenhar`, once they are a whole
// document; nothing when the drawing or Qt's PDF engine failed. Where they go
// is the caller's business, so this layer writes no user file.
std::optional<QByteArray> DesenharPdf(const std::function<bool(SuperficieImpressao &)> &desenhar);

// Whether the bytes are a whole PDF document: its header, and a trailer that
// ends it and points at a cross-reference table inside it.
bool PdfCompleto(QByteArrayView pdf);

} // namespace termiva
