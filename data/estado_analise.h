// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace termiva {

// What the status line says about the analysis.
enum class StatusAnalise { Vazio, Calculado, Modificado };

// The analysis as a document: whether results were calculated (or opened),
// whether an input changed after a calculation, whether a document is open,
// whether an input change withdrew the results on screen, and whether Fechar
// may be chosen. "Modificado" is never taken back within a run: only the
// window's creation starts it false.
struct EstadoAnalise {
    bool calculado = false;
    bool modificado = false;
    bool documentoAberto = false;
    bool resultadosRetirados = false;
    bool fecharAtivo = false;
    StatusAnalise status = StatusAnalise::Vazio;

    friend bool operator==(const EstadoAnalise &, const EstadoAnalise &) = default;
};

enum class EventoAnalise {
    Calculado,       // "Calcular consumo" passed its checks
    EntradaAlterada, // an input changed, by the user or from code
    Aberto,          // a project file was read and shown
    Salvo,           // the analysis was written to a file
    Novo,
    Limpo, // "Limpar"
    Fechado,
};

// The state after `evento`.
EstadoAnalise ProximoEstado(const EstadoAnalise &estado, EventoAnalise evento);

// Save, Save As, Print and PDF export need results on screen.
bool ComandosDoResultadoAtivos(const EstadoAnalise &estado);

QString TextoStatus(StatusAnalise status);

} // namespace termiva
