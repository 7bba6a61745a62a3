#include "app/janelas.h"
#include "forms/uPrincipal.h"
#include "support/doubles.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace termiva;
using namespace termiva::teste;

TEST(Principal, Cria)
{
    PlataformaDeTeste p;
    Janelas j = CriarJanelas(p.servicos);
    EXPECT_EQ(j.frmPrincipal->windowTitle(), QStringLiteral("Termiva-NEV 1.0"));
}
