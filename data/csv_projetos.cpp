// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/csv_projetos.h"

#include "data/gravacao_segura.h"
#include "data/textos_projeto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace termiva {

// Merges the changes that two running copies made to the list of variants, and keeps dated copies
// of a file's bytes. Rows carry no identity, so a design is turned into a key of texts, one per
// column, and both the comparison and the merge work on those keys. The merge first tells which
// base rows this copy kept or removed, then edits a list built from the store's rows and takes the
// result from it. It touches no file itself; only the keeping of copies does.
QString TrocarSeparador(QString texto, QChar de, QChar para)
{
    if (de == para)
        return texto;
    // Both marks change in one pass, so "1.234,5" with ',' and '.' becomes "1,234.5", and a second
    // call brings the first text back.
    for (QChar &c : texto) {
        if (c == de)
            c = para;
        else if (c == para)
            c = de;
    }
    return texto;
}

// ---- Project files ----

ProjetoCsv ProjetoDoArquivo(const TDadosProjeto &d, QChar separador, QChar separadorLista)
{
    return {d.NomeEdif, TextosDoProjeto(d, separador, separadorLista)};
}

// ---- The store of variants ----

namespace {

using ChaveProjeto = std::array<std::string, kColunasEntrada>;

// Texts are compared as typed, not as numbers: with a decimal comma, "2,5" and "2,50" give "2.5"
// and "2.50", two different keys.
ChaveProjeto Chave(const ProjetoCsv &projeto, QChar separador)
{
    return CamposDoProjeto(projeto, separador, '.');
}

// The key comes by value, so the caller's stays whole. With the name emptied, rows that differ in
// the name alone become equal, which is how a rename is found.
ChaveProjeto SemNome(ChaveProjeto chave)
{
    chave[std::size_t(ColunaCsv::Nome)].clear();
    return chave;
}

} // namespace

bool MesmoProjeto(const ProjetoCsv &a, const ProjetoCsv &b, QChar separador)
{
    return Chave(a, separador) == Chave(b, separador);
}

std::vector<ProjetoCsv> MesclarProjetos(const std::vector<ProjetoCsv> &base,
                                        const std::vector<ProjetoCsv> &minhas,
                                        const std::vector<ProjetoCsv> &loja, QChar separador)
{
    // This copy's rows that come from the base: of equal rows, the first ones.
    // What is left in `removidas` was removed here.
    std::vector<ChaveProjeto> chavesBase;
    // Counts, not a set, because equal rows may occur: with A twice in the base and once in
    // `minhas`, one A is left over, and one A is removed from the store.
    std::map<ChaveProjeto, int> removidas;
    for (const ProjetoCsv &p : base) {
        chavesBase.push_back(Chave(p, separador));
        ++removidas[chavesBase.back()];
    }
    std::vector<ChaveProjeto> chaves;
    std::vector<bool> mantida(minhas.size());
    for (std::size_t i = 0; i < minhas.size(); ++i) {
        chaves.push_back(Chave(minhas[i], separador));
        if (const auto r = removidas.find(chaves[i]); r != removidas.end() && r->second > 0) {
            --r->second;
            mantida[i] = true;
        }
    }
    // The order of the kept rows in the base, to tell whether this copy moved them.
    std::map<ChaveProjeto, int> aVer;
    // These point into `chaves` and `chavesBase`, which must not grow from here on, or the
    // pointers would dangle.
    std::vector<const ChaveProjeto *> ordemMinha, ordemBase;
    for (std::size_t i = 0; i < minhas.size(); ++i)
        if (mantida[i]) {
            ++aVer[chaves[i]];
            ordemMinha.push_back(&chaves[i]);
        }
    // Both lists end up with the same keys, as many times each, so they can differ in order alone:
    // base A, B, C and `minhas` C, A give A, C against C, A, which counts as moved.
    for (const ChaveProjeto &c : chavesBase)
        if (const auto v = aVer.find(c); v != aVer.end() && v->second > 0) {
            --v->second;
            ordemBase.push_back(&c);
        }
    const bool movidas =
        !std::equal(ordemMinha.begin(), ordemMinha.end(), ordemBase.begin(), ordemBase.end(),
                    [](const auto *a, const auto *b) { return *a == *b; });

    // The store's rows: those removed here marked, the others paired with the
    // row of `minhas` they are (-1: added by the other copy).
    struct Linha {
        ProjetoCsv projeto;
        ChaveProjeto chave;
        int minha = -1;
        bool removida = false;
    };
    std::vector<Linha> linhas;
    for (const ProjetoCsv &p : loja) {
        Linha linha{p, Chave(p, separador)};
        if (const auto r = removidas.find(linha.chave); r != removidas.end() && r->second > 0) {
            --r->second;
            linha.removida = true;
        }
        linhas.push_back(std::move(linha));
    }
    for (std::size_t i = 0; i < minhas.size(); ++i) {
        if (!mantida[i])
            continue;
        // Each store row is taken once, so equal rows pair one to one. A kept row that finds no
        // partner was removed or changed by the other copy, and is not put back.
        for (Linha &linha : linhas)
            if (!linha.removida && linha.minha < 0 && linha.chave == chaves[i]) {
                linha.minha = int(i);
                break;
            }
    }

    // Moved here: the kept rows take this copy's order in the places they hold.
    if (movidas) {
        // Only paired rows move: with store X, A, B and `minhas` B, A, places 1 and 2 are refilled
        // as B, A, giving X, B, A, and the other copy's X stays where it was.
        std::vector<std::size_t> lugares;
        std::vector<Linha> mantidas;
        for (std::size_t k = 0; k < linhas.size(); ++k)
            if (linhas[k].minha >= 0) {
                lugares.push_back(k);
                mantidas.push_back(std::move(linhas[k]));
            }
        std::sort(mantidas.begin(), mantidas.end(),
                  [](const Linha &a, const Linha &b) { return a.minha < b.minha; });
        for (std::size_t k = 0; k < lugares.size(); ++k)
            linhas[lugares[k]] = std::move(mantidas[k]);
    }

    // Searched anew at each call, since inserting into `linhas` shifts rows and invalidates
    // iterators.
    const auto lugarDe = [&linhas](int minha) {
        return std::find_if(linhas.begin(), linhas.end(),
                            [minha](const Linha &l) { return l.minha == minha; });
    };
    for (std::size_t i = 0; i < minhas.size(); ++i) {
        if (mantida[i])
            continue;
        const ChaveProjeto &chave = chaves[i];
        // Added by both copies: kept once.
        if (const auto mesma = std::find_if(linhas.begin(), linhas.end(),
                                            [&chave](const Linha &l) {
                                                return !l.removida && l.minha < 0 &&
                                                       l.chave == chave;
                                            });
            mesma != linhas.end()) {
            mesma->minha = int(i);
            continue;
        }
        // A row removed here with the same inputs: renamed, in its place.
        const ChaveProjeto entradas = SemNome(chave);
        if (const auto antiga = std::find_if(
                linhas.begin(), linhas.end(),
                [&entradas](const Linha &l) { return l.removida && SemNome(l.chave) == entradas; });
            antiga != linhas.end()) {
            *antiga = Linha{minhas[i], chave, int(i)};
            continue;
        }
        // At the end when nothing this copy holds comes after it; else after the row before it.
        bool noFim = true;
        // Later rows that were added too do not count, as their turn comes after this one. With
        // store A, B, Y, `minhas` A, N, B puts N right after A, while A, B, N puts it after Y.
        for (std::size_t j = i + 1; j < minhas.size() && noFim; ++j)
            noFim = !mantida[j] || lugarDe(int(j)) == linhas.end();
        auto lugar = noFim ? linhas.end() : linhas.begin();
        if (!noFim)
            for (int j = int(i) - 1; j >= 0; --j)
                if (const auto antes = lugarDe(j); antes != linhas.end()) {
                    lugar = antes + 1;
                    break;
                }
        linhas.insert(lugar, Linha{minhas[i], chave, int(i)});
    }

    // Rows marked as removed stay in the list until now, because a renamed row takes their place.
    std::vector<ProjetoCsv> resultado;
    for (Linha &linha : linhas)
        if (!linha.removida)
            resultado.push_back(std::move(linha.projeto));
    return resultado;
}

std::optional<QString> PreservarCopia(const QString &arquivo, QByteArrayView bytes,
                                      const QDateTime &instante)
{
    const QFileInfo info(arquivo);
    const QDir pasta = info.absoluteDir();
    const QString nome = info.completeBaseName();
    const QString extensao = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // The copies made before: the name, a date and time, a number when two
    // were made in one second.
    const QRegularExpression copiaAnterior(
        QStringLiteral("^%1-\\d{8}-\\d{6}(-\\d+)?%2$")
            .arg(QRegularExpression::escape(nome), QRegularExpression::escape(extensao)));
    for (const QFileInfo &outra : pasta.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (outra.size() != bytes.size() || !copiaAnterior.match(outra.fileName()).hasMatch())
            continue;
        QFile copia(outra.filePath());
        if (copia.open(QIODevice::ReadOnly) && copia.readAll() == bytes)
            return outra.filePath();
    }
    const QString carimbo = instante.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Names run from the bare stamp through "-2" to "-99", passing over those in use; when all are
    // taken the result is nullopt. A failed write ends the search too, with no other name tried.
    for (int n = 1; n < 100; ++n) {
        const QString copia = pasta.filePath(
            n == 1 ? QStringLiteral("%1-%2%3").arg(nome, carimbo, extensao)
                   : QStringLiteral("%1-%2-%3%4").arg(nome, carimbo).arg(n).arg(extensao));
        if (!QFileInfo::exists(copia))
            return GravarArquivoSeguro(copia, bytes) ? std::optional(copia) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace termiva
