// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/textos_projeto.h"

#include "model/catalogos.h"
#include "support/exemplo_projeto.h"

#include <gtest/gtest.h>

using namespace termiva;

// A record shown and saved again keeps every input, on either separator.
TEST(TextosProjeto, AbrirEGuardarDevolvemOsMesmosDados)
{
    TDadosProjeto d = teste::EntradasDoExemplo();
    d.TipoDeVidro = QStringLiteral("vidro verde 3mm"); // a list matched ignoring case
    d.ValorFatorSolarDosVidros = 66.5;
    d.ConsumoAnual = 123; // results and identification are not inputs
    d.NomeEdif = QStringLiteral("Sede");
    for (const QChar s : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(QString(s).toStdString());
        const TextosEntrada t = TextosDoProjeto(d, s, s);
        EXPECT_EQ(t.tipoDeVidro, QStringLiteral("Vidro verde 3mm"));
        EXPECT_EQ(t.posHorasOcupDia, 1);
        EXPECT_EQ(t.fatorSolar, s == u',' ? QStringLiteral("66,50") : QStringLiteral("66.50"));
        TDadosProjeto guardado;
        guardado.ConsumoAnual = 7;
        GuardarTextos(guardado, t, s);
        TDadosProjeto esperado = d;
        esperado.TipoDeVidro = t.tipoDeVidro; // as the list shows it
        esperado.ConsumoAnual = 7;
        esperado.NomeEdif.clear();
        EXPECT_EQ(guardado, esperado);
    }
}

// The projection factor's list keeps the separator it was built with; a
// factor off the list is typed with the system's. Names that no entry has
// leave the list empty.
TEST(TextosProjeto, FatorDeProjecaoEListasSemEntrada)
{
    TDadosProjeto d = teste::EntradasDoExemplo();
    d.FatorProtecaoBrise = 0.4;
    d.CorDaCobertura = QStringLiteral("Xadrez");
    d.HorasOcupDia.clear();
    TextosEntrada t = TextosDoProjeto(d, u'.', u',');
    EXPECT_EQ(t.fatorProtecaoBrise, QStringLiteral("0,4"));
    EXPECT_EQ(t.posCorDaCobertura, -1);
    EXPECT_TRUE(t.corDaCobertura.isEmpty());
    EXPECT_EQ(t.posHorasOcupDia, -1);
    d.FatorProtecaoBrise = 0.45;
    t = TextosDoProjeto(d, u'.', u',');
    EXPECT_EQ(t.fatorProtecaoBrise, QStringLiteral("0.45"));

    TDadosProjeto guardado;
    guardado.HorasOcupDia = QStringLiteral("8 horas");
    GuardarTextos(guardado, t, u'.');
    EXPECT_TRUE(guardado.HorasOcupDia.isEmpty());
    EXPECT_DOUBLE_EQ(guardado.FatorProtecaoBrise, 0.45);
}
