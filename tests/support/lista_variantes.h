// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/csv_projetos.h"
#include "support/exemplo_projeto.h"

#include <QStringList>
#include <vector>

namespace termiva::teste {

// A list of variants written "A=1 B=2": the worked example named A with 1 %
// of glazing, B with 2 %. Rows of one number and two names are one design renamed.
inline std::vector<ProjetoCsv> Lista(const QString &texto)
{
    std::vector<ProjetoCsv> lista;
    for (const QString &item : texto.split(u' ', Qt::SkipEmptyParts)) {
        ProjetoCsv p = ProjetoDoArquivo(EntradasDoExemplo(), u',', u',');
        p.nome = item.section(u'=', 0, 0);
        p.textos.areaDeVidroFachada = item.section(u'=', 1, 1);
        lista.push_back(p);
    }
    return lista;
}

// The list written back the same way.
inline QString Texto(const std::vector<ProjetoCsv> &lista)
{
    QStringList itens;
    for (const ProjetoCsv &p : lista)
        itens << p.nome + u'=' + p.textos.areaDeVidroFachada;
    return itens.join(u' ');
}

} // namespace termiva::teste
