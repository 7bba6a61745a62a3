// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace termiva {

// The files that travel beside a project X.tmv, in its folder: its variants
// (X.variantes.csv, the variants window's CSV) and its measures study
// (X.estudo.csv). Named after the project's file name without ".tmv" (any
// other extension is kept: "obra.dat" gives "obra.dat.variantes.csv"), so
// that the project file itself stays exactly as other programs read it.
QString ArquivoVariantesDoProjeto(const QString &projeto);
QString ArquivoEstudoDoProjeto(const QString &projeto);

// What a save to a new name does with the new project's older files beside it.
enum class DestinoAnexos {
    // The user agreed to replace the project: its variants and study become
    // the ones copied (none copied: none left); what they held is kept in a
    // dated copy beside them first.
    Substituir,
    // No project of that name was replaced, yet files of its name are there:
    // the variants copied join the ones found (a design already there is not
    // repeated), an older study is kept in a dated copy beside it and replaced.
    Juntar,
};

// The files beside `projeto` that are there now, variants first: what a
// save that replaces it replaces too.
QStringList AnexosExistentes(const QString &projeto);

// After the analysis was saved as `projetoNovo`: the variants of the file
// `variantesAntes` and the study of the file `estudoAntes` (or, when empty,
// of the user's settings) are copied beside it, each written safely and the
// variants under their lock, so that a copy of the program working on the
// new project loses nothing either. A source that is not there copies
// nothing; one that is not a regular file is not read (a pipe would hold the
// window) and a file there that is not a regular one is not written into.
// Nothing of the new project's older files vanishes unsaid: a file replaced
// by other content is kept in a dated copy (PreservarCopia) and told. The
// messages for the user, empty when all went well; a failure leaves the
// sources as they were.
QStringList CopiarAnexos(const QString &variantesAntes, const QString &estudoAntes,
                         const QString &projetoNovo, DestinoAnexos destino, QChar separador,
                         const std::function<QDateTime()> &agora);

} // namespace termiva
