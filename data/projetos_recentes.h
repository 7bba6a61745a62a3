// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace termiva {

// The projects last opened or saved, most recent first, kept in the user's
// settings so that they outlive the run. Read on every use: another running
// copy of the program may have changed them.
class ProjetosRecentes {
public:
    static constexpr int kMaximo = 8;

    QStringList lista() const;
    void acrescentar(const QString &caminho);
    void retirar(const QString &caminho);
    void limpar();

private:
    void gravar(const QStringList &lista);
};

// `lista` with `caminho` first, an earlier entry for the same file dropped and
// at most `maximo` entries kept.
QStringList ComRecente(QStringList lista, const QString &caminho, int maximo);

} // namespace termiva
