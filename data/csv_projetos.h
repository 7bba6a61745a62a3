// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/colunas_csv.h"
#include "data/escritor_csv.h"
#include "data/leitor_csv.h"
#include "data/projeto.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace termiva {

// The design the main window shows after opening a project file and before
// any change (TextosDoProjeto), named after the building.
ProjetoCsv ProjetoDoArquivo(const TDadosProjeto &dados, QChar separador, QChar separadorLista);

// ---- The store of variants ----

// Two running copies of the program may change the store of variants at the
// same time. Each keeps the list as it last read or wrote the store (`base`)
// beside its own (`minhas`); before it writes, it reads the store again
// (`loja`) and applies its own changes to what the store holds now:
// - A variant is the whole row as the store writes it, name included: a row
//   that differs in anything is another variant (the format has no column for
//   an identity, and adding one would break the spreadsheets and the
//   calculator that read these files).
// - A row of `base` missing from `minhas` was removed here: it is removed from
//   the store if the store still holds it (a row the other copy renamed is
//   not the row removed here, and stays).
// - A row of `minhas` missing from `base` was added here. A row the other
//   copy added too is kept once. When its inputs are those of a row removed
//   here that the store still holds, it is that row renamed and takes its
//   place. Otherwise a row added after every other row of `minhas` goes at the
//   end (after what the other copy added meanwhile), and one added between
//   rows goes right after the row before it in `minhas`.
// - When the rows kept from `base` are in another order in `minhas`, this
//   copy moved them, and they take that order in the places they hold in the
//   store; otherwise the store's order stands.
// Everything else, what the other copy added, removed, renamed or moved, is
// kept. `separador` is that of the designs' texts. MesmoProjeto tells
// whether two designs are the same row of the store.
bool MesmoProjeto(const ProjetoCsv &a, const ProjetoCsv &b, QChar separador);
std::vector<ProjetoCsv> MesclarProjetos(const std::vector<ProjetoCsv> &base,
                                        const std::vector<ProjetoCsv> &minhas,
                                        const std::vector<ProjetoCsv> &loja, QChar separador);

// Keeps `bytes`, read from `arquivo`, in a copy beside it named after it
// with the date and time of `instante` ("variantes-20261215-140509.csv"),
// unless a copy made so before holds the same bytes: that one is the copy
// then, and no other is made, however often the same content is kept. The
// copy's path, or nullopt when none could be written.
std::optional<QString> PreservarCopia(const QString &arquivo, QByteArrayView bytes,
                                      const QDateTime &instante);

} // namespace termiva
