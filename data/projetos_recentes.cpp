// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/projetos_recentes.h"

#include "data/configuracao.h"

#include <QDir>
#include <QFileInfo>

namespace termiva {

namespace {
// Keeps the recent-projects list under one settings key: acrescentar and retirar each read the
// stored list through lista(), change that copy and hand it to gravar, so nothing is cached
// between calls.
const QString kChave = QStringLiteral("ProjetosRecentes/arquivos");

// Windows file names ignore case; elsewhere two spellings are two files.
constexpr Qt::CaseSensitivity kCaixaNomes =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// A relative path is resolved against the current directory and "." and ".." are folded away, so
// "a/../b.tmv" and "b.tmv" compare equal; symbolic links are not resolved.
QString Normalizado(const QString &caminho)
{
    return QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
}
} // namespace

QStringList ComRecente(QStringList lista, const QString &caminho, int maximo)
{
    // Dropping before prepending moves a repeated file to the front instead of listing it twice.
    lista.removeIf([&caminho](const QString &c) { return c.compare(caminho, kCaixaNomes) == 0; });
    lista.prepend(caminho);
    while (lista.size() > maximo)
        lista.removeLast();
    return lista;
}

QStringList ProjetosRecentes::lista() const
{
    QStringList lista = ConfiguracaoUsuario().value(kChave).toStringList();
    lista.removeAll(QString());
    while (lista.size() > kMaximo)
        lista.removeLast();
    return lista;
}

void ProjetosRecentes::acrescentar(const QString &caminho)
{
    gravar(ComRecente(lista(), Normalizado(caminho), kMaximo));
}

void ProjetosRecentes::retirar(const QString &caminho)
{
    QStringList l = lista();
    const QString alvo = Normalizado(caminho);
    l.removeIf([&alvo](const QString &c) { return c.compare(alvo, kCaixaNomes) == 0; });
    gravar(l);
}

void ProjetosRecentes::limpar() { gravar({}); }

void ProjetosRecentes::gravar(const QStringList &lista)
{
    QSettings configuracao = ConfiguracaoUsuario();
    // An empty list removes the key, which lista() then reads back as an empty list.
    if (lista.isEmpty())
        configuracao.remove(kChave);
    else
        configuracao.setValue(kChave, lista);
}

} // namespace termiva
