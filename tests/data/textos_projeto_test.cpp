// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/textos_projeto.h"

#include "model/catalogos.h"
#include "model/validacao.h"
#include "support/exemplo_projeto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <variant>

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

using teste::ExemploCalculado;

// Stored results stand when the stored inputs give them, to the two decimals
// the file keeps, also after a save that rounded inputs typed with more;
// results the inputs cannot give, and any from inputs that do not pass, fall.
TEST(TextosProjeto, ConferenciaDosResultadosGuardados)
{
    struct Caso {
        const char *nome;
        std::function<void(TDadosProjeto &)> mudar;
        bool conferem;
    };
    const Caso casos[] = {
        {"como salvo", [](TDadosProjeto &) {}, true},
        // Typed 10,004 and 0,1004: calculated with them, reopened and saved as shown.
        {"entradas arredondadas ao salvar de novo",
         [](TDadosProjeto &d) {
             TextosEntrada t = teste::TextosDoExemplo();
             t.largura = QStringLiteral("10,004");
             t.transmitancia = QStringLiteral("2,0049");
             const auto calculo = std::get<CalculoEntradas>(CalcularEntradas(t, u','));
             const ResultadoModelo &r = calculo.resultado;
             d.AreaDaCobertura = std::round(r.Acob * 100) / 100;
             d.AreaTotalDaFachada = std::round(r.Afach * 100) / 100;
             d.AreaTotalConstruida = std::round(r.Atot * 100) / 100;
             d.ConsumoAnual = std::round(r.E * 100) / 100;
             d.ConsumoVerao = std::round(r.S * 100) / 100;
             d.ConsumoInverno = std::round(r.W * 100) / 100;
         },
         true},
        {"consumo de outro projeto", [](TDadosProjeto &d) { d.ConsumoAnual = 150.12; }, false},
        {"área trocada", [](TDadosProjeto &d) { d.AreaTotalConstruida = 401; }, false},
        {"sem resultados", [](TDadosProjeto &d) { d = teste::EntradasDoExemplo(); }, false},
        {"entrada fora da faixa", [](TDadosProjeto &d) { d.Comprimento = 250; }, false},
        {"vidro desconhecido", [](TDadosProjeto &d) { d.TipoDeVidro = QStringLiteral("?"); },
         false},
    };
    for (const Caso &c : casos) {
        TDadosProjeto d = ExemploCalculado();
        c.mudar(d);
        EXPECT_EQ(ConferirProjeto(d).resultadosConferem, c.conferem) << c.nome;
    }
}

// Inputs out of their ranges are named with their value and range; a record
// that holds nothing out of place has nothing to say.
TEST(TextosProjeto, ConferenciaNomeiaEntradasForaDaFaixa)
{
    const ConferenciaProjeto certo = ConferirProjeto(ExemploCalculado());
    EXPECT_TRUE(certo.foraDaFaixa.isEmpty());
    EXPECT_TRUE(MensagemConferencia(certo).isEmpty());
    // No results at all: none to show, and none wrong to tell about.
    const ConferenciaProjeto semResultados = ConferirProjeto(teste::EntradasDoExemplo());
    EXPECT_TRUE(semResultados.semResultados);
    EXPECT_FALSE(semResultados.resultadosConferem);
    EXPECT_TRUE(MensagemConferencia(semResultados).isEmpty());

    TDadosProjeto d = ExemploCalculado();
    d.Comprimento = 250;
    d.NumPavimentos = 1093151249;
    d.Transmitancia = 0.05;
    d.AreaDeVidroFachada = 1e150;
    const ConferenciaProjeto c = ConferirProjeto(d);
    EXPECT_EQ(c.foraDaFaixa,
              QStringList({QStringLiteral("Comprimento: 250,00 (aceito: 1 a 200 m)"),
                           QStringLiteral("Número de pavimentos: 1093151249 (aceito: 1 a 50)"),
                           QStringLiteral("Área de vidro na fachada: 1e+150 (aceito: 0 a 100 %)"),
                           QStringLiteral("Transmitância: 0,05 (aceito: 0,10 a 6,00 W/m²K)")}));
    EXPECT_FALSE(c.resultadosConferem);
    const QString mensagem = MensagemConferencia(c);
    EXPECT_TRUE(mensagem.contains(c.foraDaFaixa.join(QStringLiteral("\r\n"))))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("não são mostrados"))) << mensagem.toStdString();
}
