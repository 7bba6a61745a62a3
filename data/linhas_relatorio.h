// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/relatorio.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace termiva {

inline constexpr int kLinhasPorRelatorio = 47;

// The printed report, one entry per line and without the left-margin prefix,
// which belongs to the page layout. Every value comes ready-formatted from the
// data block; the header texts are the ones confirmed for this printout.
QStringList LinhasRelatorio(const TDadosRelatorio &rel, const QString &nome,
                            const QString &endereco, const QString &analista,
                            const QString &dataCurta, const QString &titulo);

} // namespace termiva
