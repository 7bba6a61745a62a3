// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/visualizador_ajuda.h"

#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace termiva::teste {

// The program's own guide, loaded into `ajuda`: its source file in the tree.
inline void CarregarGuia(VisualizadorAjuda &ajuda)
{
    QString erro;
    ASSERT_TRUE(ajuda.carregar(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"), &erro))
        << erro.toStdString();
}

// The guide shown on its contents, as a window of its own, and active.
// Called within ASSERT_NO_FATAL_FAILURE.
inline void AbrirGuia(VisualizadorAjuda &ajuda)
{
    CarregarGuia(ajuda);
    ajuda.mostrarConteudo();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ajuda));
}

} // namespace termiva::teste
