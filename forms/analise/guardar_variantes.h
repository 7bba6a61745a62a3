// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/janela_analise.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QWidget;

namespace termiva {

// Adds designs (texts in `separador`) to the variants as "Guardar atual"
// does, each named after its proposed name: through the variants window
// when it is open, which shows them, else straight into the store every
// window and copy of the program shares. The names they got, in order;
// empty, after a message, when there is no store to write to. Into an empty
// list, `referencia` (when given) goes first: the first variant is the one the
// others are compared with, and designs derived from one are compared with it.
QStringList GuardarEntreVariantes(QWidget &janela, FonteAnalise &fonte, Plataforma &plataforma,
                                  QChar separador,
                                  const std::vector<std::pair<QString, TextosEntrada>> &projetos,
                                  const std::pair<QString, TextosEntrada> *referencia = nullptr);

} // namespace termiva
