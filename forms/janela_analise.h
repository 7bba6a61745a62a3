#pragma once

#include "model/validacao.h"
#include "platform/servicos.h"

#include <QtPlugin>
#include <functional>

class QWidget;

namespace termiva {

// What the analysis window reads from the main window and writes back. Plain
// virtual calls only: the window lives in a plugin, loaded on first use so
// that its chart library costs nothing at start-up.
class FonteAnalise {
public:
    virtual ~FonteAnalise() = default;
    // The inputs as they stand, read the way "Calcular consumo" reads them.
    virtual TextosEntrada textosAnalise() const = 0;
    virtual QChar separadorAnalise() const = 0;
    // Called, at most once per turn of the event loop, after any input changed.
    virtual void aoMudarEntradas(std::function<void()> aviso) = 0;
    // Puts a value into an input as the user would type it.
    virtual void aplicarValorAnalise(Campo campo, const QString &texto) = 0;
};

class FabricaJanelaAnalise {
public:
    virtual ~FabricaJanelaAnalise() = default;
    // A top-level window owned by `pai`.
    virtual QWidget *criar(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai) = 0;
};

// A new analysis window; the plugin is loaded on the first call. nullptr,
// after a message, when the plugin cannot be loaded.
QWidget *CriarJanelaAnalise(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai);

// The plugin's file name, without the platform's prefix and suffix.
inline constexpr char16_t kModuloAnalise[] = u"termiva-nev-analise";

} // namespace termiva

#define TermivaFabricaJanelaAnalise_iid "org.termiva.nev.FabricaJanelaAnalise/1"
Q_DECLARE_INTERFACE(termiva::FabricaJanelaAnalise, TermivaFabricaJanelaAnalise_iid)
