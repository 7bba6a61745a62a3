// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/guardar_variantes.h"

#include "data/armazem_variantes.h"
#include "forms/analise/uVariantes.h"

#include <QWidget>

namespace termiva {

QStringList GuardarEntreVariantes(QWidget &janela, FonteAnalise &fonte, Plataforma &plataforma,
                                  QChar separador,
                                  const std::vector<std::pair<QString, TextosEntrada>> &projetos)
{
    QStringList nomes;
    if (QWidget *principal = janela.window()->parentWidget()) {
        const auto abertas = principal->findChildren<TfrmVariantes *>(Qt::FindDirectChildrenOnly);
        if (!abertas.isEmpty()) {
            for (const auto &[nome, textos] : projetos)
                if (QString guardado = abertas.front()->guardarVariante(nome, textos);
                    !guardado.isEmpty())
                    nomes << guardado;
            return nomes;
        }
    }
    const QString arquivo = fonte.arquivoVariantesAnalise();
    if (arquivo.isEmpty()) {
        plataforma.mensagens.informar(
            &janela, QStringLiteral("Não foi possível guardar a variante: a pasta de dados do "
                                    "usuário não foi encontrada."));
        return nomes;
    }
    ArmazemVariantes loja(arquivo, separador,
                          [&plataforma] { return plataforma.regional.agora(); });
    QStringList avisos;
    loja.ler(avisos);
    // One change under one lock: either copy of the program sees all of them or none.
    qsizetype recusadas = 0;
    avisos += loja.alterar([&](std::vector<ProjetoCsv> &lista) {
        nomes.clear();
        recusadas = 0;
        for (const auto &[nome, textos] : projetos) {
            if (lista.size() >= std::size_t(kMaximoVariantes)) {
                ++recusadas;
                continue;
            }
            nomes << NomeLivre(lista, nome);
            lista.push_back({nomes.back(), textos});
        }
    });
    if (recusadas > 0)
        avisos << TextoListaCheia(recusadas);
    for (const QString &aviso : avisos)
        if (!aviso.isEmpty())
            plataforma.mensagens.informar(&janela, aviso);
    return nomes;
}

} // namespace termiva
