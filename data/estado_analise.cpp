// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/estado_analise.h"

#include <optional>

namespace termiva {

namespace {
// Moves the analysis from one state to the next by table lookup. ProximoEstado finds the event's
// row in kRegras and Aplicar turns its effects into flags kept, set or cleared. Nothing is stored
// here: the caller passes the old state in and keeps the one returned, from which the other
// functions derive command availability and status text.
enum class Efeito { Manter, Ligar, Desligar };

struct Regra {
    EventoAnalise evento;
    // An input change before any calculation has nothing to withdraw.
    bool soCalculado;
    // The rows of kRegras fill these by position, and all five share a type, so reordering them
    // compiles but silently swaps effects.
    Efeito calculado, modificado, documentoAberto, resultadosRetirados, fecharAtivo;
    std::optional<StatusAnalise> status; // none: the status line keeps its text
};

using enum Efeito;
constexpr Regra kRegras[] = {
    // evento                      soCalc calc      modif   doc       retirados fechar
    {EventoAnalise::Calculado, false, Ligar, Manter, Manter, Desligar, Manter,
     StatusAnalise::Calculado},
    {EventoAnalise::EntradaAlterada, true, Manter, Ligar, Manter, Ligar, Manter,
     StatusAnalise::Modificado},
    {EventoAnalise::Aberto, false, Ligar, Manter, Ligar, Desligar, Ligar, StatusAnalise::Vazio},
    {EventoAnalise::Salvo, false, Manter, Manter, Manter, Manter, Manter, std::nullopt},
    // Limpar leaves the document open but takes Fechar away; only Novo and
    // Abrir give it back.
    {EventoAnalise::Novo, false, Desligar, Manter, Ligar, Manter, Ligar, StatusAnalise::Vazio},
    {EventoAnalise::Limpo, false, Desligar, Manter, Manter, Manter, Desligar, StatusAnalise::Vazio},
    {EventoAnalise::Fechado, false, Desligar, Manter, Desligar, Manter, Desligar,
     StatusAnalise::Vazio},
};

void Aplicar(bool &bandeira, Efeito efeito)
{
    if (efeito != Manter)
        bandeira = efeito == Ligar;
}
} // namespace

EstadoAnalise ProximoEstado(const EstadoAnalise &estado, EventoAnalise evento)
{
    EstadoAnalise e = estado;
    for (const Regra &r : kRegras) {
        // With calculado false, EntradaAlterada matches no row and the state comes back unchanged.
        if (r.evento != evento || (r.soCalculado && !estado.calculado))
            continue;
        Aplicar(e.calculado, r.calculado);
        Aplicar(e.modificado, r.modificado);
        Aplicar(e.documentoAberto, r.documentoAberto);
        Aplicar(e.resultadosRetirados, r.resultadosRetirados);
        Aplicar(e.fecharAtivo, r.fecharAtivo);
        if (r.status)
            e.status = *r.status;
    }
    return e;
}

// Both flags matter: an input change after a calculation leaves calculado true but sets
// resultadosRetirados, giving false until Calculado or Aberto clears it.
bool ComandosDoResultadoAtivos(const EstadoAnalise &estado)
{
    return estado.calculado && !estado.resultadosRetirados;
}

QString TextoStatus(StatusAnalise status)
{
    switch (status) {
    // Leaves the switch for the empty text below.
    case StatusAnalise::Vazio: break;
    case StatusAnalise::Calculado: return QStringLiteral("Consumo calculado com sucesso !");
    case StatusAnalise::Modificado:
        return QStringLiteral("Dados modificados.Recalcule o consumo !");
    }
    return QString();
}

} // namespace termiva
