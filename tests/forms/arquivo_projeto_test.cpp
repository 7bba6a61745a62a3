// SPDX-License-Identifier: GPL-3.0-or-later

// The project-file module alone, over scripted dialogs and messages.

#include "forms/arquivo_projeto.h"
#include "support/doubles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace termiva;
using namespace termiva::teste;

namespace {
// Checks saving and opening through ArquivoProjeto with no window, using queued dialog choices and
// answers. The salvar helper queues a name and saves a record whose Largura acts as a marker, and
// larguraGravada reads the file back to show which save reached the disk. The arquivo object
// remembers its current file between calls, and that decides whether overwriting raises a
// question, so the order of steps within a test matters.
struct ArquivoProjetoTeste : ::testing::Test {
    PlataformaDeTeste plataforma;
    // Takes its services from plataforma, which therefore has to be declared, and so constructed,
    // before it.
    ArquivoProjeto arquivo{plataforma.servicos};
    QTemporaryDir pasta;

    QString caminho(const char *nome) const { return pasta.filePath(QLatin1String(nome)); }
    static TDadosProjeto registro(double largura)
    {
        TDadosProjeto d;
        d.Largura = largura;
        return d;
    }
    std::optional<QString> salvar(const QString &nome, double largura)
    {
        plataforma.arquivos.escolhasSalvar.push_back(nome);
        return arquivo.salvar(nullptr, QStringLiteral("Salvar"),
                              [largura] { return registro(largura); });
    }
    double larguraGravada(const char *nome) const
    {
        const auto d = LerDadosProjeto(caminho(nome));
        // NaN equals nothing, itself included, so a file that cannot be read fails any EXPECT_EQ
        // on the width.
        return d ? d->Largura : std::numeric_limits<double>::quiet_NaN();
    }
};
} // namespace

TEST_F(ArquivoProjetoTeste, SalvarPedeNomeLeOsDadosEGrava)
{
    // The name comes back as it was chosen, while the file on disk gains the .tmv extension.
    EXPECT_EQ(salvar(caminho("obra"), 10), caminho("obra"));
    EXPECT_EQ(larguraGravada("obra.tmv"), 10);
    EXPECT_EQ(plataforma.arquivos.pedidos.back().titulo, QStringLiteral("Salvar"));
    EXPECT_EQ(plataforma.arquivos.pedidos.back().filtro, QStringLiteral("Arquivo Termiva (*)"));

    // Its own file again, by either name: no question.
    EXPECT_TRUE(salvar(caminho("obra"), 11));
    EXPECT_TRUE(salvar(caminho("obra.tmv"), 12));
    // The last request was made before "obra.tmv" was chosen, so it still offers the name of the
    // second save.
    EXPECT_EQ(plataforma.arquivos.pedidos.back().nomeInicial, caminho("obra"));
    EXPECT_EQ(larguraGravada("obra.tmv"), 12);
    EXPECT_TRUE(plataforma.mensagens.perguntas.isEmpty());

    // Cancelled: the record is not even read.
    plataforma.arquivos.escolhasSalvar.push_back(std::nullopt);
    bool lido = false;
    EXPECT_FALSE(arquivo.salvar(nullptr, QStringLiteral("Salvar Como"), [&lido] {
        lido = true;
        return TDadosProjeto{};
    }));
    EXPECT_FALSE(lido);
}

TEST_F(ArquivoProjetoTeste, OutroArquivoExistenteSoComSim)
{
    ASSERT_TRUE(salvar(caminho("outra"), 1));
    // Without this, outra.tmv would still count as the current file and the saves below would ask
    // nothing.
    arquivo.esquecer();
    const struct {
        Mensagens::Resposta resposta;
        double largura;
    } casos[] = {{Mensagens::Resposta::Nao, 1},
                 {Mensagens::Resposta::Fechada, 1},
                 {Mensagens::Resposta::Sim, 5}};
    // Sim has to come last: once that save succeeds the file is the current one and no further
    // question would appear. Refusing and closing the box both leave the width at 1.
    for (const auto &c : casos) {
        plataforma.mensagens.respostas.push_back(c.resposta);
        EXPECT_EQ(salvar(caminho("outra"), 5).has_value(), c.resposta == Mensagens::Resposta::Sim);
        EXPECT_EQ(larguraGravada("outra.tmv"), c.largura);
    }
    EXPECT_EQ(plataforma.mensagens.perguntas,
              QStringList(3, QStringLiteral("O arquivo \"outra.tmv\" já existe.\rDeseja "
                                            "substituí-lo?")));
}

TEST_F(ArquivoProjetoTeste, DadoIlegivelParaAntesDePerguntarOuGravar)
{
    ASSERT_TRUE(salvar(caminho("outra"), 1));
    arquivo.esquecer();
    plataforma.arquivos.escolhasSalvar.push_back(caminho("outra"));
    // The exception from the reader passes through salvar to the caller. The lambda needs its
    // explicit return type, since a body that only throws would be deduced as void.
    EXPECT_THROW(arquivo.salvar(nullptr, QStringLiteral("Salvar"),
                                []() -> TDadosProjeto { throw std::runtime_error("caixa"); }),
                 std::runtime_error);
    EXPECT_TRUE(plataforma.mensagens.perguntas.isEmpty());
    EXPECT_EQ(larguraGravada("outra.tmv"), 1);
    // The refused save adds no other file to the folder listing.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("outra.tmv")});
}

TEST_F(ArquivoProjetoTeste, AbrirLeOuAvisaArquivoCorrompido)
{
    TDadosProjeto fatorInvalido = registro(3);
    fatorInvalido.FatorProtecaoBrise = std::numeric_limits<double>::quiet_NaN();
    // Writing accepts the NaN factor, so it is reading that turns the file down.
    ASSERT_EQ(GravarDadosProjeto(caminho("nan.tmv"), fatorInvalido), ResultadoGravacao::Ok);
    ASSERT_EQ(GravarDadosProjeto(caminho("boa.tmv"), registro(7)), ResultadoGravacao::Ok);

    // A missing file gets the same message here as a damaged one.
    for (const char *ruim : {"nan.tmv", "nao-existe.tmv"}) {
        plataforma.arquivos.escolhasAbrir.push_back(caminho(ruim));
        EXPECT_FALSE(arquivo.abrir(nullptr)) << ruim;
    }
    EXPECT_EQ(plataforma.mensagens.informadas,
              QStringList(2, QStringLiteral("Arquivo corrompido ou inválido")));

    plataforma.arquivos.escolhasAbrir.push_back(caminho("boa.tmv"));
    const auto aberto = arquivo.abrir(nullptr);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(aberto->caminho, caminho("boa.tmv"));
    EXPECT_EQ(aberto->dados, registro(7));
    EXPECT_EQ(plataforma.arquivos.pedidos.back().filtro, QStringLiteral("Arquivo Termiva (*.tmv)"));

    // The opened file is the analysis's own: saving over it asks nothing.
    EXPECT_TRUE(salvar(caminho("boa"), 8));
    EXPECT_TRUE(plataforma.mensagens.perguntas.isEmpty());
}
