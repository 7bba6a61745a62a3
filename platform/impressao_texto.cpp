// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/impressao_texto.h"

namespace termiva {

namespace {

// Keeps the vertical position for ImprimirLinhas and turns each logical line into one or more
// lines on the surface. The surface is only borrowed and must outlive it.
class EscritorDeLinhas {
public:
    explicit EscritorDeLinhas(SuperficieImpressao &superficie) : m_superficie(superficie) {}

    bool escrever(QString texto)
    {
        const int largura = m_superficie.larguraPagina();
        // Runs at least once, so an empty text still takes up a line.
        do {
            const qsizetype cabe = quantosCabem(texto, largura);
            if (!m_superficie.escrever(0, m_y, texto.left(cabe)) || !proximaLinha())
                return false;
            texto.remove(0, cabe);
        } while (!texto.isEmpty());
        return true;
    }

    // Also called between copies, so the next copy starts at the top of a fresh page.
    bool novaPagina()
    {
        m_y = 0;
        return m_superficie.novaPagina();
    }

private:
    // How many leading characters fit the page width; at least one (or a whole
    // surrogate pair) so that a page narrower than a character cannot stall.
    qsizetype quantosCabem(const QString &texto, int largura) const
    {
        qsizetype n = texto.size();
        while (n > 1 && m_superficie.larguraTexto(texto.left(n)) > largura)
            --n;
        // A cut must not split a surrogate pair: it moves back one unit, or forward to 2 when only
        // the first half was kept.
        if (n < texto.size() && texto[n].isLowSurrogate())
            n += n > 1 ? -1 : 1;
        return n;
    }

    bool proximaLinha()
    {
        const int avanco = m_superficie.alturaTexto() + 2;
        m_y += avanco;
        // With a height of 18 the advance is 20, so a page of 100 takes lines at 0, 20, 40 and 60;
        // the next position, 80, is past 100 - 40 and starts a new page.
        if (m_y > m_superficie.alturaPagina() - 2 * avanco)
            return novaPagina();
        return true;
    }

    SuperficieImpressao &m_superficie;
    int m_y = 0;
};

} // namespace

bool ImprimirLinhas(SuperficieImpressao &superficie, const QString &documento,
                    const QStringList &linhas, int copias,
                    const std::function<bool(SuperficieImpressao &)> &depois)
{
    // Returns false so that each failing step can cancel the job and report it in one statement.
    const auto abandonar = [&superficie] {
        superficie.abortar();
        return false;
    };
    if (!superficie.iniciar(documento, kPontosTextoImpresso))
        return abandonar();
    // Created once the document has begun and shared by all copies, since it carries the position
    // from line to line.
    EscritorDeLinhas escritor(superficie);
    for (int copia = 1; copia <= copias; ++copia) {
        for (const QString &linha : linhas)
            if (!escritor.escrever(kMargemTextoImpresso.toString() + linha))
                return abandonar();
        if (depois && !depois(superficie))
            return abandonar();
        if (copia < copias && !escritor.novaPagina())
            return abandonar();
    }
    if (!superficie.terminar())
        return abandonar();
    return true;
}

} // namespace termiva
