// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/estado_analise.h"

#include <gtest/gtest.h>
#include <ostream>

namespace termiva {
// Runs a table of state transitions: each row gives a starting state and an event to
// ProximoEstado, then checks the returned state and what ComandosDoResultadoAtivos says of it.
// Rows carry their own starting state, so their order does not matter. PrintTo must stay in the
// namespace of EstadoAnalise, where GoogleTest finds it by argument-dependent lookup to print
// failed comparisons field by field.
void PrintTo(const EstadoAnalise &e, std::ostream *saida)
{
    *saida << "{calculado " << e.calculado << ", modificado " << e.modificado << ", documento "
           << e.documentoAberto << ", retirados " << e.resultadosRetirados << ", fechar "
           << e.fecharAtivo << ", status " << int(e.status) << "}";
}
} // namespace termiva

using namespace termiva;

namespace {
using S = StatusAnalise;
using E = EventoAnalise;
// calculado, modificado, documentoAberto, resultadosRetirados, fecharAtivo, status
constexpr EstadoAnalise kInicial{};
constexpr EstadoAnalise kNovo{false, false, true, false, true, S::Vazio};
constexpr EstadoAnalise kCalculado{true, false, true, false, true, S::Calculado};
// An input change after a calculation keeps calculado true; resultadosRetirados is what marks the
// results as withdrawn.
constexpr EstadoAnalise kRetirado{true, true, true, true, true, S::Modificado};
} // namespace

TEST(EstadoAnalise, CadaEventoLevaAoEstadoSeguinteEAosComandosDoResultado)
{
    const struct {
        const char *caso;
        EstadoAnalise antes;
        EventoAnalise evento;
        // From kRetirado, modificado stays true through Calculado, Limpo, Novo and Aberto, but
        // resultadosRetirados drops only on Calculado and Aberto.
        EstadoAnalise depois;
        // Status alone does not decide this: the Aberto rows end in S::Vazio and still expect
        // true.
        bool comandos;
    } casos[] = {
        {"alteração sem cálculo", kInicial, E::EntradaAlterada, kInicial, false},
        {"novo", kInicial, E::Novo, kNovo, false},
        {"cálculo", kNovo, E::Calculado, kCalculado, true},
        {"alteração retira os resultados", kCalculado, E::EntradaAlterada, kRetirado, false},
        {"recálculo continua modificado",
         kRetirado,
         E::Calculado,
         {true, true, true, false, true, S::Calculado},
         true},
        {"salvar não muda nada", kCalculado, E::Salvo, kCalculado, true},
        {"limpar deixa o documento aberto sem Fechar",
         kRetirado,
         E::Limpo,
         {false, true, true, true, false, S::Vazio},
         false},
        {"fechar", kCalculado, E::Fechado, {false, false, false, false, false, S::Vazio}, false},
        {"novo depois de um cálculo",
         kRetirado,
         E::Novo,
         {false, true, true, true, true, S::Vazio},
         false},
        {"abrir sobre resultados retirados",
         kRetirado,
         E::Aberto,
         {true, true, true, false, true, S::Vazio},
         true},
        {"abrir sem documento",
         kInicial,
         E::Aberto,
         {true, false, true, false, true, S::Vazio},
         true},
    };
    for (const auto &c : casos) {
        // Names the row in a failure, since all rows fail at the same lines.
        SCOPED_TRACE(c.caso);
        const EstadoAnalise depois = ProximoEstado(c.antes, c.evento);
        EXPECT_EQ(depois, c.depois);
        // Judges the state actually returned, so a wrong transition can fail here too.
        EXPECT_EQ(ComandosDoResultadoAtivos(depois), c.comandos);
    }
}
