// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desenho_svg.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace termiva {

// Gives SVG resources as images of a logical size and scale, either rendered on the spot or read
// from pixels prepared earlier. The prepared form is bare premultiplied RGBA rows with no header,
// so size and scale survive only in the name RecursoDesenhoPronto builds. LerDesenhoPronto and
// GravarDesenhoPronto must therefore keep the same pixel layout.
QImage DesenhoSvg(const QString &recurso, QSize tamanho, qreal escala)
{
    QImage desenho(tamanho * escala, QImage::Format_ARGB32_Premultiplied);
    desenho.setDevicePixelRatio(escala);
    // A new QImage holds uninitialised pixels, which would show wherever the drawing paints
    // nothing.
    desenho.fill(Qt::transparent);
    QSvgRenderer svg(recurso);
    QPainter pintor(&desenho);
    // In logical units: the painter already applies the device pixel ratio set above.
    svg.render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return desenho;
}

QString RecursoDesenhoPronto(const QString &recurso, QSize tamanho, int escala)
{
    QString base = recurso;
    if (base.startsWith(QStringLiteral(":/")))
        base.remove(0, 2);
    if (base.endsWith(QStringLiteral(".svg")))
        base.chop(4);
    return QStringLiteral(":/raster/%1-%2x%3%4.rgba")
        .arg(base)
        .arg(tamanho.width())
        .arg(tamanho.height())
        .arg(escala == 1 ? QString() : QStringLiteral("@%1x").arg(escala));
}

QImage LerDesenhoPronto(const QString &recurso, QSize tamanho, int escala)
{
    QFile arquivo(RecursoDesenhoPronto(recurso, tamanho, escala));
    const QSize pixels = tamanho * escala;
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    // The exact length is the only check on the contents: 16x16 at scale 2 needs 32 * 32 * 4 =
    // 4096 bytes.
    if (pixels.isEmpty() || !arquivo.open(QIODevice::ReadOnly) || arquivo.size() != bytes)
        return {};
    QImage desenho(pixels, QImage::Format_RGBA8888_Premultiplied);
    // 32-bit rows carry no padding.
    if (arquivo.read(reinterpret_cast<char *>(desenho.bits()), bytes) != bytes)
        return {};
    desenho.setDevicePixelRatio(escala);
    return desenho;
}

bool GravarDesenhoPronto(const QImage &desenho, const QString &arquivo)
{
    const QImage rgba = desenho.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QFile saida(arquivo);
    if (rgba.isNull() || !saida.open(QIODevice::WriteOnly))
        return false;
    for (int linha = 0; linha < rgba.height(); ++linha) {
        const qint64 largura = qint64(rgba.width()) * 4;
        if (saida.write(reinterpret_cast<const char *>(rgba.constScanLine(linha)), largura) !=
            largura)
            return false;
    }
    // Buffered bytes may fail only here, after each write has reported success.
    return saida.flush();
}

} // namespace termiva
