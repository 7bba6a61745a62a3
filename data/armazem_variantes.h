// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/csv_projetos.h"
#include "model/analise.h"
#include "model/modelo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace termiva {

// A variant's figures: what "Calcular consumo" shows and its parts.
struct CalculoVariante {
    ResultadoModelo resultado;
    ParcelasConsumo partes;
};

// A design through the validation chain and the model; nullopt, with the
// chain's message in one line, when it does not pass.
std::optional<CalculoVariante> CalcularVariante(const TextosEntrada &textos, QChar separador,
                                                QString &falha);

// The CSV reader's rows, a design that does not calculate refused too: a
// variant always calculates.
LeituraCsv LerVariantes(QByteArrayView dados, QChar separador);

// The most variants a store holds: the window compares variants side by
// side, row by row and bar by bar, which is no tool for thousands. A store
// found with more shows the first ones and is left alone for the rest of the
// run; an import or a new variant past it is refused.
inline constexpr int kMaximoVariantes = 200;
// Why a variant, or `recusadas` of them, was not added to a full list.
QString TextoListaCheia(qsizetype recusadas = 1);

// The name a new variant gets in `variantes`: `base` while no variant has it,
// else "base (2)", "base (3)"...; without a base, "Variante n" from the
// number the new one would be.
QString NomeLivre(const std::vector<ProjetoCsv> &variantes, const QString &base);

// The variants kept in a CSV file that every running copy of the program
// shares. This copy's list differs from the file by the changes not yet
// written; every read takes in what other copies wrote meanwhile
// (MesclarProjetos), and every change is made under the file's lock on what
// the file holds then, and written.
//
// A file that cannot be read whole is kept in a copy beside it
// (PreservarCopia) before this list is written over it, and told once per
// content. A folder of that name, anything else that is not a regular file
// (a pipe would hold the window), or unreadable content that no copy could
// keep, leaves the file alone for the rest of the run: the list lives in
// memory only; so does a file of more than kMaximoVariantes rows, of which
// the list holds the first. A file that was there and is gone was moved
// away, not emptied: the list stays, that is told once, and the next change
// writes it whole (a change that finds it gone says so once written, or that
// it could not be). The messages are for the user, in the order they arose.
class ArmazemVariantes {
public:
    // `agora` dates the copies of an unreadable file.
    ArmazemVariantes(QString arquivo, QChar separador, std::function<QDateTime()> agora);

    const QString &arquivo() const { return m_arquivo; }
    const std::vector<ProjetoCsv> &variantes() const { return m_variantes; }
    QChar separador() const { return m_separador; }
    // The file is left alone for the rest of the run.
    bool protegido() const { return m_protegido; }
    // The last change could not be written (it stays in the list).
    bool falhouGravacao() const { return m_falhaGravacao; }

    // Reads the file and takes in what changed there since this list last
    // read or wrote it, keeping the changes not yet written. True when the
    // list changed.
    bool ler(QStringList &avisos);

    // Under the file's lock: reads it, applies `mudanca` to the list, writes
    // it. Without the lock (another copy holds it longer than `espera`
    // milliseconds, a folder that cannot be written) the change stays in the
    // list and the next write takes it along; that is told once, until a
    // write succeeds again.
    QStringList alterar(const std::function<void(std::vector<ProjetoCsv> &)> &mudanca);

    // The texts rewritten with another decimal separator.
    void trocarSeparador(QChar separador);

    void definirEsperaTrava(int milissegundos) { m_esperaTrava = milissegundos; }

private:
    bool ler(QStringList &avisos, bool *sumiu);
    QString preservar(const QByteArray &bytes, const QString &motivo);
    bool gravar();

    QString m_arquivo;
    QChar m_separador;
    std::function<QDateTime()> m_agora;
    int m_esperaTrava = 2000;
    std::vector<ProjetoCsv> m_variantes;
    // The file as this list last read or wrote it.
    std::vector<ProjetoCsv> m_base;
    QByteArray m_bytesBase;
    // The unreadable content last kept in a copy: told once.
    QByteArray m_preservado;
    // The file was there when this list last read or wrote it.
    bool m_havia = false;
    bool m_avisouAusencia = false;
    bool m_falhaGravacao = false;
    bool m_protegido = false;
};

} // namespace termiva
