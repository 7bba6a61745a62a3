// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/validacao.h"
#include "platform/servicos.h"

#include <QMetaObject>
#include <QObject>
#include <QtPlugin>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace termiva {

// Who and when a report is for: the header of every page after the first.
struct CabecalhoRelatorio {
    QString nomeEdificacao;
    QString enderecoEdificacao;
    QString analista;
    QString data; // as the regional settings write it
};

// What the analysis window reads from the main window and writes back. Plain
// virtual calls only: the window lives in a plugin, loaded on first use so
// that its chart library costs nothing at start-up.
class FonteAnalise {
public:
    virtual ~FonteAnalise() = default;
    // The inputs as they stand, read the way "Calcular consumo" reads them.
    virtual TextosEntrada textosAnalise() const = 0;
    virtual QChar separadorAnalise() const = 0;
    // `aviso` is called, at most once per turn of the event loop, after any
    // input changed, for as long as `contexto` lives. Any number of windows
    // listen at once.
    virtual QMetaObject::Connection aoMudarEntradas(QObject &contexto,
                                                    std::function<void()> aviso) = 0;
    // Puts a value into an input as the user would type it.
    virtual void aplicarValorAnalise(Campo campo, const QString &texto) = 0;
    // Puts a whole design into the inputs as Open does: lists picked by their
    // text, each property box in the state its list gives it; a calculated
    // analysis is marked changed when anything differs.
    virtual void mostrarTextosAnalise(const TextosEntrada &textos) = 0;
    // The checks of "Calcular consumo" on the inputs as they stand: on a
    // failure its message, the focus on the failing control, and false.
    virtual bool conferirEntradasAnalise() = 0;
    // What the design is called: the project file's name without folder and
    // extension, else the building name of "Dados Adicionais"; empty if neither.
    virtual QString nomeProjetoAnalise() const = 0;
    // The file the variants window keeps its variants in, whether or not it
    // has been opened: a design may be added to them from elsewhere.
    virtual QString arquivoVariantesAnalise() const = 0;
    // The project file the analysis belongs to; empty when none. Its measures
    // study is kept beside it; without one, in the user's settings.
    virtual QString arquivoProjetoAnalise() const = 0;
    // `aviso` is called at once whenever the analysis is opened from, saved to
    // or taken from a file (the variants and the study may be others then),
    // for as long as `contexto` lives.
    virtual QMetaObject::Connection aoMudarProjeto(QObject &contexto,
                                                   std::function<void()> aviso) = 0;
};

// The notice that the main window's inputs changed, heard by every window
// that listens. Only the program's side connects to it: the plugin keeps to
// plain virtual calls.
class AvisoEntradas : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // `aviso` runs on every notice until `contexto` is destroyed.
    QMetaObject::Connection ouvir(QObject &contexto, std::function<void()> aviso)
    {
        return connect(this, &AvisoEntradas::entradasMudaram, &contexto, std::move(aviso));
    }

Q_SIGNALS:
    void entradasMudaram();
};

class FabricaJanelaAnalise {
public:
    virtual ~FabricaJanelaAnalise() = default;
    // Top-level windows owned by `pai`: the analysis, and the variants kept in
    // the CSV file `arquivoVariantes` (read now, written on every change).
    virtual QWidget *criar(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai) = 0;
    virtual QWidget *criarVariantes(FonteAnalise &fonte, Plataforma &plataforma,
                                    const QString &arquivoVariantes, QWidget *pai) = 0;
    // "Estudo de medidas" over the main window's design.
    virtual QWidget *criarEstudo(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai) = 0;
    // The full report's pages after the first, each begun with a new page on
    // `dispositivo` (where `pintor` is active and the first page is written):
    // composition, sensitivity, the variants when there are any, and the
    // study's best results when `janelaEstudo` shows them. The variants are
    // those `janelaVariantes` shows, when it was opened; else the store is
    // read, and what the user must hear of it (rows refused, a copy kept) is
    // added to `avisos`. False when they could not be drawn: the reason in
    // `erro`, unless the device failed.
    virtual bool desenharRelatorioCompleto(QPainter &pintor, QPagedPaintDevice &dispositivo,
                                           FonteAnalise &fonte, const CabecalhoRelatorio &cabecalho,
                                           QWidget *janelaEstudo, QWidget *janelaVariantes,
                                           QString *erro, QStringList *avisos) = 0;
};

// A new analysis or variants window; the plugin is loaded on the first call
// and kept. nullptr, after a message, when the plugin cannot be loaded.
QWidget *CriarJanelaAnalise(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai);
QWidget *CriarJanelaVariantes(FonteAnalise &fonte, Plataforma &plataforma,
                              const QString &arquivoVariantes, QWidget *pai);
QWidget *CriarJanelaEstudo(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai);

// Whether the plugin is there to draw the full report; if not, the user is told why.
bool ModuloRelatorioCompleto(Plataforma &plataforma, QWidget *pai);
// The full report's pages after the first, drawn by the plugin (see
// FabricaJanelaAnalise::desenharRelatorioCompleto).
bool DesenharRelatorioCompleto(QPainter &pintor, QPagedPaintDevice &dispositivo,
                               FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai,
                               const CabecalhoRelatorio &cabecalho, QWidget *janelaEstudo,
                               QWidget *janelaVariantes, QString *erro, QStringList *avisos);

// The plugin's file name, without the platform's prefix and suffix.
inline constexpr char16_t kModuloAnalise[] = u"termiva-nev-analise";

} // namespace termiva

#define TermivaFabricaJanelaAnalise_iid "org.termiva.nev.FabricaJanelaAnalise/7"
Q_DECLARE_INTERFACE(termiva::FabricaJanelaAnalise, TermivaFabricaJanelaAnalise_iid)
