// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/lugar_janelas.h"

#include "data/configuracao.h"

#include <algorithm>

namespace termiva {

namespace {
// A gap the eye reads as two windows, not one.
constexpr int kEspaco = 8;

QString Chave(const QString &janela) { return QStringLiteral("janelas/%1/geometria").arg(janela); }
} // namespace

QRect LugarAoLado(const QRect &principal, const QSize &tamanho, const QRect &tela)
{
    // A window larger than the screen keeps its size; its top-left corner stays on screen.
    const QSize cabe = tamanho.boundedTo(tela.size());
    const int topo = std::clamp(principal.top(), tela.top(),
                                std::max(tela.top(), tela.bottom() + 1 - cabe.height()));
    const int direita = principal.right() + 1 + kEspaco;
    const int esquerda = principal.left() - kEspaco - cabe.width();
    if (direita + cabe.width() <= tela.right() + 1)
        return QRect(QPoint(direita, topo), tamanho);
    if (esquerda >= tela.left())
        return QRect(QPoint(esquerda, topo), tamanho);
    // No room on either side: toward the roomier one, inside the screen.
    const int folgaDireita = tela.right() - principal.right();
    const int folgaEsquerda = principal.left() - tela.left();
    const int x = folgaDireita >= folgaEsquerda ? tela.right() + 1 - cabe.width() : tela.left();
    return QRect(QPoint(x, topo), tamanho);
}

QByteArray GeometriaGuardada(const QString &janela)
{
    return ConfiguracaoUsuario().value(Chave(janela)).toByteArray();
}

void GuardarGeometria(const QString &janela, const QByteArray &geometria)
{
    ConfiguracaoUsuario().setValue(Chave(janela), geometria);
}

} // namespace termiva
