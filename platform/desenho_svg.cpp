#include "platform/desenho_svg.h"

#include <QPainter>
#include <QSvgRenderer>

namespace termiva {

QImage DesenhoSvg(const QString &recurso, QSize tamanho, qreal escala)
{
    QImage desenho(tamanho * escala, QImage::Format_ARGB32_Premultiplied);
    desenho.setDevicePixelRatio(escala);
    desenho.fill(Qt::transparent);
    QSvgRenderer svg(recurso);
    QPainter pintor(&desenho);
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
    return QStringLiteral(":/raster/%1-%2x%3%4.png")
        .arg(base)
        .arg(tamanho.width())
        .arg(tamanho.height())
        .arg(escala == 1 ? QString() : QStringLiteral("@%1x").arg(escala));
}

} // namespace termiva
