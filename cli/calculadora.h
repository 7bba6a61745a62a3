// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/varredura.h"
#include "data/csv_projetos.h"

#include <QStringList>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// termiva-nev-calc, the calculator without windows.
namespace termiva {

// The whole run of the program: its arguments (without the program's name)
// and its standard streams. Returns the exit status: 0 when every row was
// calculated, 1 when some row got an error, 2 for a usage or file error (one
// line on `erros`).
int ExecutarCalculadora(const QStringList &argumentos, std::istream &entrada, std::ostream &saida,
                        std::ostream &erros);

// Takes the bytes written so far; false to stop (a write that failed).
using Despejo = std::function<bool(std::string_view)>;

// Every row of a CSV file calculated into `escritor`, in order, refused rows
// and rows that fail validation included; with `meta`, a row whose annual
// consumption is above it is left out (and counted). `despejar` is handed the
// writer's bytes whenever they pass a megabyte, which are then discarded;
// when it returns false the run stops with nullopt. The last bytes stay in
// the writer.
std::optional<ContagemLinhas> CalcularLinhasCsv(LeitorCsv &leitor, EscritorCsv &escritor,
                                                const Despejo &despejar,
                                                std::optional<double> meta = std::nullopt);

} // namespace termiva
