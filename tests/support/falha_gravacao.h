// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/gravacao_segura.h"

#include <optional>

namespace termiva::teste {

// While alive, every safe write of this process fails at `etapa` with the
// system error `erro`, as a full disk or a folder that cannot be synced would.
class FalhaNaGravacao {
public:
    FalhaNaGravacao(EtapaGravacao etapa, int erro)
    {
        SimularFalhaGravacao(FalhaGravacao{etapa, erro});
    }
    ~FalhaNaGravacao() { SimularFalhaGravacao(std::nullopt); }
    FalhaNaGravacao(const FalhaNaGravacao &) = delete;
    FalhaNaGravacao &operator=(const FalhaNaGravacao &) = delete;
};

} // namespace termiva::teste
