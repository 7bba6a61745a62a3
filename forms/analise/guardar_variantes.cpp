// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/guardar_variantes.h"

#include "data/armazem_variantes.h"
#include "forms/analise/uVariantes.h"

#include <QWidget>

namespace termiva {

// Stores a batch of designs as variants by one of two routes. An open variants window, sought
// among the direct children of the calling window's parent, takes them one at a time through
// guardarVariante, and the function returns there. Otherwise the store is read and changed in a
// single alterar call, and its warnings are shown once that ends. On either route the result holds
// just the names given, so it can be shorter than `projetos`.
QStringList GuardarEntreVariantes(QWidget &janela, FonteAnalise &fonte, Plataforma &plataforma,
                                  QChar separador,
                                  const std::vector<std::pair<QString, TextosEntrada>> &projetos,
                                  const std::pair<QString, TextosEntrada> *referencia)
{
    QStringList nomes;
    const QString arquivo = fonte.arquivoVariantesAnalise();
    if (QWidget *principal = janela.window()->parentWidget()) {
        const auto abertas = principal->findChildren<TfrmVariantes *>(Qt::FindDirectChildrenOnly);
        if (!abertas.isEmpty()) {
            // The window's own list, not a second read of its store: that read
            // could keep an unreadable file in a copy nobody is told of.
            if (referencia && abertas.front()->variantesNaTela(separador).empty())
                abertas.front()->guardarVariante(referencia->first, referencia->second);
            for (const auto &[nome, textos] : projetos)
                if (QString guardado = abertas.front()->guardarVariante(nome, textos);
                    !guardado.isEmpty())
                    nomes << guardado;
            return nomes;
        }
    }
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
    // Names and count start afresh on entry, so a second run of this function would not add to
    // what a first one left.
    avisos += loja.alterar([&](std::vector<ProjetoCsv> &lista) {
        nomes.clear();
        recusadas = 0;
        if (referencia && lista.empty())
            lista.push_back({NomeLivre(lista, referencia->first), referencia->second});
        for (const auto &[nome, textos] : projetos) {
            // Tested for each design, as the reference and the designs before it take places too:
            // with two places left, five designs give two names and three refusals.
            if (lista.size() >= std::size_t(kMaximoVariantes)) {
                ++recusadas;
                continue;
            }
            // The name is chosen against the list as it now stands, designs just added included.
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
