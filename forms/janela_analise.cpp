// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/janela_analise.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace termiva {

namespace {

// Beside the program (as built, and on Windows), in the installed library
// folder, then Qt's library paths (where the tests add the build folder).
// Only absolute folders: the working folder is never searched.
QStringList PastasDoModulo()
{
    const QString programa = QCoreApplication::applicationDirPath();
    QStringList pastas{programa,
                       QDir::cleanPath(programa + QStringLiteral(TERMIVA_LIBDIR_RELATIVA))};
    const QStringList caminhos = QCoreApplication::libraryPaths();
    for (const QString &caminho : caminhos)
        if (QDir::isAbsolutePath(caminho) && !pastas.contains(caminho))
            pastas << caminho;
    return pastas;
}

FabricaJanelaAnalise *CarregarFabrica(QString &erro)
{
    for (const QString &pasta : PastasDoModulo()) {
        // The loader is left loaded for the whole run: the windows' code lives there.
        QPluginLoader carregador(pasta + u'/' + QString::fromUtf16(kModuloAnalise));
        QObject *instancia = carregador.instance();
        if (auto *fabrica = qobject_cast<FabricaJanelaAnalise *>(instancia))
            return fabrica;
        if (QFileInfo::exists(carregador.fileName()))
            erro = carregador.errorString();
    }
    return nullptr;
}

// The factory, loaded once; nullptr after telling the user why the window
// (`janela`, as a message names it) cannot open.
FabricaJanelaAnalise *Fabrica(Plataforma &plataforma, QWidget *pai, const QString &janela)
{
    static QString erro;
    static FabricaJanelaAnalise *const fabrica = CarregarFabrica(erro);
    if (!fabrica) {
        QString texto = QStringLiteral("Não foi possível abrir %1: o módulo %2 não foi "
                                       "encontrado junto ao programa.")
                            .arg(janela, QString::fromUtf16(kModuloAnalise));
        if (!erro.isEmpty())
            texto = QStringLiteral("Não foi possível abrir %1:\r%2").arg(janela, erro);
        plataforma.mensagens.informar(pai, texto);
    }
    return fabrica;
}

} // namespace

QWidget *CriarJanelaAnalise(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai)
{
    FabricaJanelaAnalise *fabrica =
        Fabrica(plataforma, pai, QStringLiteral("a análise do consumo"));
    return fabrica ? fabrica->criar(fonte, plataforma, pai) : nullptr;
}

QWidget *CriarJanelaVariantes(FonteAnalise &fonte, Plataforma &plataforma,
                              const QString &arquivoVariantes, QWidget *pai)
{
    FabricaJanelaAnalise *fabrica = Fabrica(plataforma, pai, QStringLiteral("as variantes"));
    return fabrica ? fabrica->criarVariantes(fonte, plataforma, arquivoVariantes, pai) : nullptr;
}

QWidget *CriarJanelaEstudo(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai)
{
    FabricaJanelaAnalise *fabrica = Fabrica(plataforma, pai, QStringLiteral("o estudo de medidas"));
    return fabrica ? fabrica->criarEstudo(fonte, plataforma, pai) : nullptr;
}

bool ModuloRelatorioCompleto(Plataforma &plataforma, QWidget *pai)
{
    return Fabrica(plataforma, pai, QStringLiteral("o relatório completo")) != nullptr;
}

bool DesenharRelatorioCompleto(QPainter &pintor, QPagedPaintDevice &dispositivo,
                               FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai,
                               const CabecalhoRelatorio &cabecalho, QWidget *janelaEstudo,
                               QWidget *janelaVariantes, QString *erro, QStringList *avisos)
{
    FabricaJanelaAnalise *fabrica =
        Fabrica(plataforma, pai, QStringLiteral("o relatório completo"));
    return fabrica &&
           fabrica->desenharRelatorioCompleto(pintor, dispositivo, fonte, cabecalho, janelaEstudo,
                                              janelaVariantes, erro, avisos);
}

} // namespace termiva
