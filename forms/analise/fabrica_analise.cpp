// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/relatorio_completo.h"
#include "forms/analise/uAnalise.h"
#include "forms/analise/uEstudo.h"
#include "forms/analise/uVariantes.h"

#include <QObject>

namespace termiva {

// The plugin's entry point: the program asks it for windows through FabricaJanelaAnalise.
class FabricaAnalise final : public QObject, public FabricaJanelaAnalise {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TermivaFabricaJanelaAnalise_iid)
    Q_INTERFACES(termiva::FabricaJanelaAnalise)

public:
    // Each call builds a new window and keeps no pointer to it, so calling twice gives two
    // windows. The result goes back as a plain QWidget, so the caller needs only the interface and
    // not the window's class.
    QWidget *criar(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai) override
    {
        return new TfrmAnalise(fonte, plataforma, pai);
    }
    // The variants window is the only one of the three that also takes a file path. It is passed
    // on unchanged and is not opened or checked here.
    QWidget *criarVariantes(FonteAnalise &fonte, Plataforma &plataforma,
                            const QString &arquivoVariantes, QWidget *pai) override
    {
        return new TfrmVariantes(fonte, plataforma, arquivoVariantes, pai);
    }
    QWidget *criarEstudo(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai) override
    {
        return new TfrmEstudo(fonte, plataforma, pai);
    }
    // Creates no window: the caller passes in the study and variants windows as plain QWidget
    // pointers, and they go on as received, null included. The bool, `erro` and `avisos` come
    // straight from the drawing function, with nothing added here.
    bool desenharRelatorioCompleto(QPainter &pintor, QPagedPaintDevice &dispositivo,
                                   FonteAnalise &fonte, const CabecalhoRelatorio &cabecalho,
                                   QWidget *janelaEstudo, QWidget *janelaVariantes, QString *erro,
                                   QStringList *avisos) override
    {
        return DesenharPaginasAnalise(pintor, dispositivo, fonte, cabecalho, janelaEstudo,
                                      janelaVariantes, erro, avisos);
    }
};

} // namespace termiva

#include "fabrica_analise.moc"
