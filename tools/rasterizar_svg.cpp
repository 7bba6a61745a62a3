// SPDX-License-Identifier: GPL-3.0-or-later

// Draws, at build time, the pictures the main window shows at start, so that
// start-up reads small PNGs instead of parsing SVG (and loading Qt's SVG icon
// plugin). Each picture is written at 1x and 2x, with the same code the window
// would use:
//   rasterizar_svg <output folder> <qrc prefix of the SVGs> <source folder>
//       icone <svg> <size> <output name> ... icons, square, as <name>.png and <name>@2x.png
//       janela <svg> <size> <output name> ... one size of the window icon, as <name>.png
//       desenho <svg> <width> <height> ... picture boxes
#include "platform/desenho_svg.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

namespace {
bool Gravar(const QImage &imagem, const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (imagem.isNull() || !imagem.save(caminho, "PNG")) {
        std::fprintf(stderr, "rasterizar_svg: cannot write %s\n", qPrintable(caminho));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 4) {
        std::fprintf(stderr,
                     "usage: rasterizar_svg <output> <prefix> <sources> "
                     "{icone|janela <svg> <size> <name> | desenho <svg> <width> <height>}...\n");
        return 2;
    }
    const QDir saida(a[1]);
    const QString prefixo = a[2];
    const QDir fontes(a[3]);
    bool ok = true;
    for (int i = 4; i < a.size();) {
        if (a[i] == QStringLiteral("janela") && i + 3 < a.size()) {
            // One file per size: the window icon's engine picks the size.
            const QIcon icone(fontes.filePath(a[i + 1]));
            const int lado = a[i + 2].toInt();
            ok = Gravar(icone.pixmap(QSize(lado, lado), 1.0).toImage(),
                        saida.filePath(a[i + 3] + QStringLiteral(".png"))) &&
                 ok;
            i += 4;
        } else if (a[i] == QStringLiteral("icone") && i + 3 < a.size()) {
            const QString svg = a[i + 1];
            const int lado = a[i + 2].toInt();
            const QString nome = a[i + 3];
            // What the SVG icon engine would draw at that size, at each scale.
            const QIcon icone(fontes.filePath(svg));
            for (const int escala : {1, 2}) {
                const QPixmap pixmap = icone.pixmap(QSize(lado, lado), qreal(escala));
                const QString arquivo =
                    nome + (escala == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
                ok = Gravar(pixmap.toImage(), saida.filePath(arquivo)) && ok;
            }
            i += 4;
        } else if (a[i] == QStringLiteral("desenho") && i + 3 < a.size()) {
            const QString svg = a[i + 1];
            const QSize tamanho(a[i + 2].toInt(), a[i + 3].toInt());
            for (const int escala : {1, 2}) {
                const QString arquivo = saida.filePath(
                    termiva::RecursoDesenhoPronto(prefixo + svg, tamanho, escala).mid(2));
                QDir().mkpath(QFileInfo(arquivo).absolutePath());
                if (!termiva::GravarDesenhoPronto(
                        termiva::DesenhoSvg(fontes.filePath(svg), tamanho, escala), arquivo)) {
                    std::fprintf(stderr, "rasterizar_svg: cannot write %s\n", qPrintable(arquivo));
                    ok = false;
                }
            }
            i += 4;
        } else {
            std::fprintf(stderr, "rasterizar_svg: bad argument %s\n", qPrintable(a[i]));
            return 2;
        }
    }
    return ok ? 0 : 1;
}
