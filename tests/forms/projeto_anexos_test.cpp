// SPDX-License-Identifier: GPL-3.0-or-later

// The variants and the measures study travel with the project file, through
// the real main window: saved, opened again in another window, saved under
// another name, left for the user's own store by Novo.

#include "data/anexos_projeto.h"
#include "data/armazem_variantes.h"
#include "data/configuracao.h"
#include "data/descricao_estudo.h"
#include "support/arquivos_teste.h"
#include "support/duas_copias.h"
#include "support/exemplo_projeto.h"
#include "support/falha_gravacao.h"
#include "support/fila_teste.h"
#include "support/janela_principal.h"
#include "support/lista_variantes.h"

#include <QChartView>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QProgressBar>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

namespace {

// The variants in a file as "name=glazing" (see lista_variantes.h).
QString NoArquivo(const QString &caminho)
{
    return Texto(LerVariantes(Ler(caminho), u',').projetos);
}

// A run of the program: the main window with the worked example typed, its
// own variants (no project) kept in `loja`.
struct Programa {
    JanelaPrincipal t;

    explicit Programa(const QString &loja)
    {
        t.janela().definirArquivoVariantes(loja);
        t.preencherExemplo();
        t.janela().show();
    }

    QWidget *variantes()
    {
        t.acao("Variantes1")->trigger();
        return t.janela().janelaVariantes();
    }
    QWidget *estudo()
    {
        t.acao("EstudoMedidas1")->trigger();
        return t.janela().janelaEstudo();
    }
    template <typename T> T *filho(QWidget *janela, const char *nome) const
    {
        T *w = janela ? janela->findChild<T *>(QLatin1String(nome)) : nullptr;
        if (!w)
            ADD_FAILURE() << "no control named " << nome;
        return w;
    }
    // The names and glazing shares the variants window shows, as NoArquivo writes them.
    QString linhas()
    {
        auto *tabela = filho<QTableWidget>(t.janela().janelaVariantes(), "tabVariantes");
        if (!tabela)
            return {};
        int vidro = -1;
        for (int c = 0; c < tabela->columnCount(); ++c)
            if (tabela->horizontalHeaderItem(c)->text().startsWith(u"Área de vidro"_s))
                vidro = c;
        QStringList itens;
        for (int linha = 0; linha < tabela->rowCount(); ++linha)
            itens << tabela->item(linha, 0)->text() + u'=' + tabela->item(linha, vidro)->text();
        return itens.join(u' ');
    }
    void guardar(const QString &vidro)
    {
        t.digitar("edtAreaDeVidroFachada", vidro);
        filho<QPushButton>(t.janela().janelaVariantes(), "btnGuardarVariante")->click();
    }
    // Saving needs results on screen.
    void salvar(const QString &caminho, const char *acao = "Salvar1")
    {
        t.calcular();
        t.plataforma.arquivos.escolhasSalvar.push_back(caminho);
        t.acao(acao)->trigger();
    }
    QString titulo() { return t.janela().janelaVariantes()->windowTitle(); }
    QStringList mensagens() const { return t.plataforma.mensagens.informadas; }
    int medidas()
    {
        return filho<QTableWidget>(t.janela().janelaEstudo(), "grdMedidas")->rowCount();
    }
};

// The texts a chart shows now: its visible text items (axis labels, titles, legend).
QStringList TextosDoGrafico(QWidget *janela, const char *nome)
{
    auto *vista = janela ? janela->findChild<QChartView *>(QLatin1String(nome)) : nullptr;
    if (!vista) {
        ADD_FAILURE() << "no chart named " << nome;
        return {};
    }
    QCoreApplication::processEvents(); // the chart lays itself out on the next turn
    QStringList textos;
    for (QGraphicsItem *item : vista->scene()->items())
        if (auto *texto = qgraphicsitem_cast<QGraphicsTextItem *>(item);
            texto && texto->isVisible())
            textos << texto->toPlainText();
    return textos;
}

} // namespace

// The worked example saved with three variants: the program quits, another
// opens the project and the three are back; saved under another name, both
// projects have them and each goes on alone. A project with nothing beside
// it opens with no variants; Novo goes back to the user's own.
TEST(ProjetoAnexos, VariantesViajamComOProjeto)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString usuario = pasta.filePath(u"usuario/variantes.csv"_s);
    const QString obra = pasta.filePath(u"Edifício São João.tmv"_s);
    const QString copia = pasta.filePath(u"cópia.v2.tmv"_s);
    const QString variantesObra = pasta.filePath(u"Edifício São João.variantes.csv"_s);
    const QString variantesCopia = pasta.filePath(u"cópia.v2.variantes.csv"_s);
    const QString tres = u"Variante 1=40 Variante 2=20 Variante 3=60"_s;
    {
        Programa p(usuario);
        ASSERT_NE(p.variantes(), nullptr);
        for (const QString &vidro : {u"40"_s, u"20"_s, u"60"_s})
            p.guardar(vidro);
        EXPECT_EQ(p.titulo(), u"Variantes"_s);
        p.salvar(pasta.filePath(u"Edifício São João"_s));
        EXPECT_TRUE(p.mensagens().isEmpty()) << p.mensagens().join(u'|').toStdString();
        ASSERT_TRUE(QFileInfo::exists(obra));
        // The user's variants went along, and the user's store keeps its own.
        EXPECT_EQ(NoArquivo(variantesObra), tres);
        EXPECT_EQ(NoArquivo(usuario), tres);
        EXPECT_EQ(p.titulo(), u"Variantes - Edifício São João.tmv"_s);
        EXPECT_EQ(p.linhas(), tres);
    }
    // The project file itself is the one every program reads: nothing added.
    EXPECT_EQ(LerDadosProjeto(obra).has_value(), true);

    Programa p(pasta.filePath(u"outro/variantes.csv"_s));
    p.t.janela().abrirArquivo(obra);
    ASSERT_NE(p.variantes(), nullptr);
    EXPECT_EQ(p.linhas(), tres);
    EXPECT_EQ(p.titulo(), u"Variantes - Edifício São João.tmv"_s);

    p.salvar(copia, "SalvarComo1");
    EXPECT_TRUE(p.mensagens().isEmpty()) << p.mensagens().join(u'|').toStdString();
    EXPECT_EQ(NoArquivo(variantesCopia), tres);
    EXPECT_EQ(p.titulo(), u"Variantes - cópia.v2.tmv"_s);
    p.guardar(u"80"_s);
    EXPECT_EQ(NoArquivo(variantesCopia), tres + u" cópia.v2=80"_s);
    EXPECT_EQ(NoArquivo(variantesObra), tres);
    EXPECT_EQ(p.linhas(), tres + u" cópia.v2=80"_s);

    // Nothing beside it: no variants, and no file until one is kept.
    const QString sem = pasta.filePath(u"sem.tmv"_s);
    ASSERT_EQ(GravarDadosProjeto(sem, EntradasDoExemplo()), ResultadoGravacao::Ok);
    p.t.janela().abrirArquivo(sem);
    EXPECT_EQ(p.linhas(), QString());
    EXPECT_EQ(p.titulo(), u"Variantes - sem.tmv"_s);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(u"sem.variantes.csv"_s)));

    p.t.acao("Novo1")->trigger();
    EXPECT_EQ(p.titulo(), u"Variantes"_s);
    EXPECT_EQ(p.linhas(), QString());
    p.t.preencherExemplo();
    p.guardar(u"30"_s);
    EXPECT_EQ(NoArquivo(pasta.filePath(u"outro/variantes.csv"_s)), u"Variante 1=30"_s);

    p.t.plataforma.arquivos.escolhasAbrir.push_back(obra);
    p.t.acao("Abrir1")->trigger();
    EXPECT_EQ(p.linhas(), tres);
    EXPECT_TRUE(p.mensagens().isEmpty()) << p.mensagens().join(u'|').toStdString();
}

// Saving over another project the user agreed to replace replaces its
// variants too, once the question named them, and keeps them in a copy;
// saving beside variants whose project is gone joins them.
// A copy that fails is told; the project is saved all the same.
TEST(ProjetoAnexos, SalvarComoSobreOutroProjeto)
{
    QTemporaryDir pasta;
    const QString x = pasta.filePath(u"x.tmv"_s), y = pasta.filePath(u"y.tmv"_s),
                  z = pasta.filePath(u"z.tmv"_s), w = pasta.filePath(u"w.tmv"_s);
    ASSERT_EQ(GravarDadosProjeto(y, EntradasDoExemplo()), ResultadoGravacao::Ok);
    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(y),
                         EscreverProjetosCsv(Lista(u"Velha=10"_s), u',', DialetoCsv::Padrao)));
    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(z),
                         EscreverProjetosCsv(Lista(u"Solta=15"_s), u',', DialetoCsv::Padrao)));
    Programa p(pasta.filePath(u"usuario/variantes.csv"_s));
    ASSERT_NE(p.variantes(), nullptr);
    p.salvar(x);
    p.guardar(u"40"_s);
    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(x)), u"x=40"_s);

    // The question names what goes with the project; what it held is kept
    // in a copy, and the user told where.
    p.t.plataforma.regional.instante = QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9));
    p.t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Sim);
    p.salvar(y, "SalvarComo1");
    EXPECT_EQ(p.t.plataforma.mensagens.perguntas,
              QStringList{u"O arquivo \"y.tmv\" já existe.\rJunto com ele será substituído "
                          "\"y.variantes.csv\"; o conteúdo atual será guardado em uma cópia "
                          "datada na mesma pasta.\rDeseja substituí-lo?"_s});
    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(y)), u"x=40"_s);
    EXPECT_EQ(p.linhas(), u"x=40"_s);
    const QString copiaY = pasta.filePath(u"y.variantes-20261215-140509.csv"_s);
    EXPECT_EQ(NoArquivo(copiaY), u"Velha=10"_s);
    EXPECT_EQ(
        p.mensagens(),
        QStringList{u"As variantes que já estavam em \"%1\" foram preservadas em \"%2\"."_s.arg(
            QDir::toNativeSeparators(ArquivoVariantesDoProjeto(y)),
            QDir::toNativeSeparators(copiaY))});
    p.t.plataforma.mensagens.informadas.clear();

    p.salvar(z, "SalvarComo1");
    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(z)), u"Solta=15 x=40"_s);
    EXPECT_EQ(p.linhas(), u"Solta=15 x=40"_s);

    ASSERT_TRUE(QDir().mkpath(ArquivoVariantesDoProjeto(w)));
    p.salvar(w, "SalvarComo1");
    ASSERT_EQ(p.mensagens().size(), 2) << p.mensagens().join(u'|').toStdString();
    EXPECT_TRUE(p.mensagens()[0].startsWith(u"As variantes não puderam ser copiadas"_s));
    EXPECT_TRUE(QFileInfo::exists(w));
    EXPECT_EQ(p.t.janela().windowTitle().endsWith(u"w.tmv"_s), true);
    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(z)), u"Solta=15 x=40"_s);
}

// Save As whose folder cannot be synced after the rename: the new file is
// there under its name, so the window moves to it and copies the side files
// as after any Save As, and says the folder may not have reached the disk.
TEST(ProjetoAnexos, SalvarComoComPastaQueNaoVaiAoDisco)
{
    QTemporaryDir pasta;
    const QString x = pasta.filePath(u"x.tmv"_s), y = pasta.filePath(u"y.tmv"_s);
    Programa p(pasta.filePath(u"usuario/variantes.csv"_s));
    ASSERT_NE(p.variantes(), nullptr);
    p.salvar(x);
    p.guardar(u"40"_s);
    DescricaoEstudo estudo;
    estudo.separador = u',';
    estudo.meta = u"150"_s;
    ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(x), EscreverDescricaoEstudo(estudo)));
    ASSERT_TRUE(p.mensagens().isEmpty()) << p.mensagens().join(u'|').toStdString();

    {
        teste::FalhaNaGravacao falha(EtapaGravacao::SincronizarPasta, EIO);
        p.salvar(y, "SalvarComo1");
    }
    ASSERT_EQ(p.mensagens().size(), 1) << p.mensagens().join(u'|').toStdString();
    EXPECT_EQ(p.mensagens()[0],
              u"O arquivo \""_s + QDir::toNativeSeparators(y) +
                  u"\" foi gravado, mas não foi possível confirmar que a pasta onde ele está "
                  u"chegou ao disco (erro de entrada e saída (o disco pode estar com defeito ou "
                  u"ter sido desconectado)). Se o computador desligar antes disso, o arquivo pode "
                  u"voltar ao que era ou não aparecer. Grave-o de novo ou verifique o disco."_s);
    EXPECT_TRUE(LerDadosProjeto(y).has_value());
    EXPECT_TRUE(p.t.janela().windowTitle().endsWith(u" - y.tmv"_s))
        << p.t.janela().windowTitle().toStdString();
    EXPECT_EQ(p.titulo(), u"Variantes - y.tmv"_s);
    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(y)), u"x=40"_s);
    EXPECT_EQ(Ler(ArquivoEstudoDoProjeto(y)), Ler(ArquivoEstudoDoProjeto(x)));

    // y is the analysis's own file now: saving to it again asks nothing.
    p.salvar(y);
    EXPECT_TRUE(p.t.plataforma.mensagens.perguntas.isEmpty())
        << p.t.plataforma.mensagens.perguntas.join(u'|').toStdString();
    EXPECT_EQ(p.mensagens().size(), 1);
}

// The measures study is kept beside the project too: a first save takes the
// user's along, edits go to the project's file, Novo shows the user's again,
// and a project opened with a study of its own shows it, the earlier run's
// results cleared.
TEST(ProjetoAnexos, EstudoViajaComOProjeto)
{
    QTemporaryDir pasta;
    DescricaoEstudo doUsuario;
    doUsuario.separador = u',';
    doUsuario.meta = u"180"_s;
    doUsuario.tarifa = u"0,92"_s;
    doUsuario.medidas.push_back({Campo::AreaDeVidroFachada, u"20; 30"_s, {{300000, u"1200"_s}}});
    {
        QSettings configuracao = ConfiguracaoUsuario();
        configuracao.remove(u"estudo"_s);
        GuardarEstudoNaConfiguracao(configuracao, doUsuario);
    }
    const QString obra = pasta.filePath(u"obra.tmv"_s);
    Programa p(pasta.filePath(u"variantes.csv"_s));
    p.t.calcular();
    QWidget *estudo = p.estudo();
    ASSERT_NE(estudo, nullptr);
    EXPECT_EQ(p.medidas(), 1);

    p.salvar(obra);
    EXPECT_EQ(LerDescricaoEstudo(Ler(ArquivoEstudoDoProjeto(obra))).descricao, doUsuario);
    p.filho<QPushButton>(estudo, "btnEstudoAdicionar")->click();
    EXPECT_EQ(p.medidas(), 2);
    EXPECT_EQ(LerDescricaoEstudo(Ler(ArquivoEstudoDoProjeto(obra))).descricao.medidas.size(), 2u);
    EXPECT_EQ(LerEstudoDaConfiguracao(ConfiguracaoUsuario()), doUsuario);

    p.t.acao("Novo1")->trigger();
    EXPECT_EQ(p.medidas(), 1);

    // A project without a study: none, and the user's tariff.
    const QString sem = pasta.filePath(u"sem.tmv"_s);
    ASSERT_EQ(GravarDadosProjeto(sem, EntradasDoExemplo()), ResultadoGravacao::Ok);
    p.t.janela().abrirArquivo(sem);
    EXPECT_EQ(p.medidas(), 0);
    EXPECT_EQ(p.filho<QLineEdit>(estudo, "edtEstudoTarifa")->text(), u"0,92"_s);
    EXPECT_TRUE(p.filho<QLineEdit>(estudo, "edtEstudoMeta")->text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ArquivoEstudoDoProjeto(sem)));

    // A run on this one, then the other project: its study, no results.
    p.t.janela().abrirArquivo(obra);
    EXPECT_EQ(p.medidas(), 2);
    EXPECT_EQ(p.filho<QLineEdit>(estudo, "edtEstudoMeta")->text(), u"180"_s);
    p.t.calcular();
    p.filho<QTableWidget>(estudo, "grdMedidas")->setCurrentCell(1, 1);
    p.filho<QPushButton>(estudo, "btnEstudoRemover")->click();
    p.filho<QPushButton>(estudo, "btnEstudoCalcular")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!p.filho<QProgressBar>(estudo, "prgEstudo")->isVisible(), 60000);
    auto *resultados = p.filho<QTableWidget>(estudo, "grdResultados");
    ASSERT_GT(resultados->rowCount(), 0) << p.mensagens().join(u'|').toStdString();
    // "Guardar como variante", the variants window never opened: the project's variants.
    resultados->selectRow(0);
    p.filho<QPushButton>(estudo, "btnEstudoVariante")->click();
    const auto guardadas = LerVariantes(Ler(ArquivoVariantesDoProjeto(obra)), u',').projetos;
    // Into the empty list, the design the study ran on first, as the reference.
    ASSERT_EQ(guardadas.size(), 2u);
    EXPECT_FALSE(guardadas[0].nome.startsWith(u"Estudo"_s)) << guardadas[0].nome.toStdString();
    EXPECT_TRUE(guardadas[1].nome.startsWith(u"Estudo: "_s)) << guardadas[1].nome.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(u"variantes.csv"_s)));

    // Saved under another name: the same study on the same design keeps its results.
    p.salvar(pasta.filePath(u"outra.tmv"_s), "SalvarComo1");
    EXPECT_EQ(Ler(ArquivoEstudoDoProjeto(pasta.filePath(u"outra.tmv"_s))),
              Ler(ArquivoEstudoDoProjeto(obra)));
    EXPECT_GT(resultados->rowCount(), 0);

    p.t.janela().abrirArquivo(sem);
    EXPECT_EQ(p.medidas(), 0);
    EXPECT_EQ(resultados->rowCount(), 0);
    EXPECT_TRUE(p.mensagens().isEmpty()) << p.mensagens().join(u'|').toStdString();
}

// Novo, Fechar and opening another project leave nothing of the project before
// in the variants chart or the study's results: no variant names over an
// empty list, no column titles of the measures it had.
TEST(ProjetoAnexos, NadaDoProjetoAnteriorDepoisDeNovoFecharOuAbrir)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString obra = pasta.filePath(u"obra.tmv"_s), sem = pasta.filePath(u"sem.tmv"_s);
    for (const QString &arquivo : {obra, sem})
        ASSERT_EQ(GravarDadosProjeto(arquivo, EntradasDoExemplo()), ResultadoGravacao::Ok);
    ASSERT_TRUE(
        Escrever(ArquivoVariantesDoProjeto(obra),
                 EscreverProjetosCsv(Lista(u"Térreo=40 Mezanino=20"_s), u',', DialetoCsv::Padrao)));
    DescricaoEstudo estudoObra;
    estudoObra.separador = u',';
    estudoObra.medidas.push_back({Campo::AreaDeVidroFachada, u"20; 30"_s, {}});
    ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(obra), EscreverDescricaoEstudo(estudoObra)));
    {
        QSettings configuracao = ConfiguracaoUsuario();
        GuardarEstudoNaConfiguracao(configuracao, estudoObra);
    }

    Programa p(pasta.filePath(u"usuario/variantes.csv"_s));
    QWidget *variantes = p.variantes();
    QWidget *estudo = p.estudo();
    ASSERT_NE(variantes, nullptr);
    ASSERT_NE(estudo, nullptr);
    auto *resultados = p.filho<QTableWidget>(estudo, "grdResultados");
    const auto titulos = [resultados] {
        QStringList textos;
        for (int c = 0; c < resultados->columnCount(); ++c)
            textos << resultados->horizontalHeaderItem(c)->text();
        return textos;
    };
    // The project's variants in the chart, a run of its study in the table.
    const auto abrirObra = [&] {
        p.t.janela().abrirArquivo(obra);
        p.t.calcular();
        ASSERT_EQ(p.linhas(), u"Térreo=40 Mezanino=20"_s);
        ASSERT_TRUE(TextosDoGrafico(variantes, "chtVariantes").contains(u"Térreo"_s));
        p.filho<QPushButton>(estudo, "btnEstudoCalcular")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!p.filho<QProgressBar>(estudo, "prgEstudo")->isVisible(), 60000);
        ASSERT_EQ(resultados->rowCount(), 2) << p.mensagens().join(u'|').toStdString();
        ASSERT_TRUE(titulos().join(u' ').contains(u"vidro"_s, Qt::CaseInsensitive))
            << titulos().join(u'|').toStdString();
    };
    const struct {
        const char *nome;
        std::function<void()> trocar;
    } trocas[] = {
        {"Novo", [&p] { p.t.acao("Novo1")->trigger(); }},
        {"Fechar", [&p] { p.t.acao("Fechar1")->trigger(); }},
        {"Abrir outro", [&p, &sem] { p.t.janela().abrirArquivo(sem); }},
    };
    for (const auto &troca : trocas) {
        SCOPED_TRACE(troca.nome);
        abrirObra();
        troca.trocar();
        EXPECT_EQ(p.linhas(), QString());
        const QStringList textos = TextosDoGrafico(variantes, "chtVariantes");
        EXPECT_FALSE(textos.contains(u"Térreo"_s) || textos.contains(u"Mezanino"_s))
            << textos.join(u'|').toStdString();
        EXPECT_EQ(resultados->rowCount(), 0);
        EXPECT_EQ(titulos(), QStringList());
    }

    // With no project file before or after (the user's study): a run on the
    // typed design, then Novo.
    p.t.acao("Novo1")->trigger();
    p.t.preencherExemplo();
    p.t.calcular();
    p.filho<QPushButton>(estudo, "btnEstudoCalcular")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!p.filho<QProgressBar>(estudo, "prgEstudo")->isVisible(), 60000);
    ASSERT_GT(resultados->rowCount(), 0) << p.mensagens().join(u'|').toStdString();
    p.t.acao("Novo1")->trigger();
    EXPECT_EQ(resultados->rowCount(), 0);
    EXPECT_EQ(titulos(), QStringList());
    EXPECT_EQ(p.medidas(), 1); // the user's study stays
    EXPECT_TRUE(p.mensagens().isEmpty()) << p.mensagens().join(u'|').toStdString();
    ConfiguracaoUsuario().remove(u"estudo"_s);
}

// A study file spoilt by hand: what reads is shown, the rest told and kept in
// a copy before the window writes over it.
TEST(ProjetoAnexos, EstudoIlegivelEAvisadoEPreservado)
{
    QTemporaryDir pasta;
    const QString obra = pasta.filePath(u"obra.tmv"_s);
    ASSERT_EQ(GravarDadosProjeto(obra, EntradasDoExemplo()), ResultadoGravacao::Ok);
    const QByteArray estragado = "dado;opcoes;custos\r\narea_vidro;20; 30;\r\nvidro;;\r\n";
    ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(obra), estragado));
    Programa p(pasta.filePath(u"variantes.csv"_s));
    p.t.plataforma.regional.instante = QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9));
    p.t.janela().abrirArquivo(obra);
    QWidget *estudo = p.estudo();
    ASSERT_NE(estudo, nullptr);
    EXPECT_EQ(p.medidas(), 1);
    ASSERT_EQ(p.mensagens().size(), 1) << p.mensagens().join(u'|').toStdString();
    EXPECT_TRUE(p.mensagens()[0].contains(u"Linha 2"_s)) << p.mensagens()[0].toStdString();
    const QString copia = pasta.filePath(u"obra.estudo-20261215-140509.csv"_s);
    EXPECT_TRUE(p.mensagens()[0].contains(QDir::toNativeSeparators(copia)));
    EXPECT_EQ(Ler(copia), estragado);
    p.filho<QPushButton>(estudo, "btnEstudoAdicionar")->click();
    EXPECT_EQ(LerDescricaoEstudo(Ler(ArquivoEstudoDoProjeto(obra))).descricao.medidas.size(), 2u);
}

// Two real copies of the program open the same project and add ten variants
// each at the same time: the project's variants end with all twenty.
TEST(ProjetoAnexos, DuasCopiasNoMesmoProjeto)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString obra = pasta.filePath(u"obra.tmv"_s);
    ASSERT_EQ(GravarDadosProjeto(obra, EntradasDoExemplo()), ResultadoGravacao::Ok);
    DuasCopias copias(obra);

    const std::vector<ProjetoCsv> projetos =
        LerVariantes(Ler(ArquivoVariantesDoProjeto(obra)), u',').projetos;
    QSet<QString> vidros, nomes;
    for (const ProjetoCsv &v : projetos) {
        vidros << v.textos.areaDeVidroFachada;
        nomes << v.nome;
    }
    EXPECT_EQ(projetos.size(), 20u);
    for (int vidro = 1; vidro <= 20; ++vidro)
        EXPECT_TRUE(vidros.contains(QString::number(vidro))) << vidro;
    EXPECT_EQ(nomes.size(), 20) << "names apart";
    EXPECT_TRUE(nomes.contains(u"obra"_s));
    for (const QString &linhas : copias.encerrar())
        EXPECT_EQ(linhas.count(u'|'), 19);
}

// The fault's own case: b with five variants and a study with a target and a
// budget, a saved as b with Sim to the question that names both files. Both
// are a's now, and b's are in dated copies the messages name.
TEST(ProjetoAnexos, SalvarComoSobreProjetoComAnexosGuardaOsDele)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath(u"a.tmv"_s), b = pasta.filePath(u"b.tmv"_s);
    ASSERT_EQ(GravarDadosProjeto(b, EntradasDoExemplo()), ResultadoGravacao::Ok);
    const QString cinco = u"V1=11 V2=12 V3=13 V4=14 V5=15"_s;
    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(b),
                         EscreverProjetosCsv(Lista(cinco), u',', DialetoCsv::Padrao)));
    DescricaoEstudo deB;
    deB.separador = u',';
    deB.meta = u"120"_s;
    deB.orcamento = u"50000"_s;
    ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(b), EscreverDescricaoEstudo(deB)));

    Programa p(pasta.filePath(u"usuario/variantes.csv"_s));
    p.t.plataforma.regional.instante = QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9));
    ASSERT_NE(p.variantes(), nullptr);
    p.salvar(a);
    p.guardar(u"40"_s);
    p.t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Sim);
    p.salvar(b, "SalvarComo1");
    ASSERT_EQ(p.t.plataforma.mensagens.perguntas.size(), 1);
    EXPECT_TRUE(
        p.t.plataforma.mensagens.perguntas[0].contains(u"\"b.variantes.csv\" e \"b.estudo.csv\""_s))
        << p.t.plataforma.mensagens.perguntas[0].toStdString();

    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(b)), u"a=40"_s);
    const QString variantesAntigas = pasta.filePath(u"b.variantes-20261215-140509.csv"_s);
    const QString estudoAntigo = pasta.filePath(u"b.estudo-20261215-140509.csv"_s);
    EXPECT_EQ(NoArquivo(variantesAntigas), cinco);
    EXPECT_EQ(LerDescricaoEstudo(Ler(estudoAntigo)).descricao, deB);
    const QString ditas = p.mensagens().join(u'|');
    EXPECT_TRUE(ditas.contains(QDir::toNativeSeparators(variantesAntigas))) << ditas.toStdString();
    EXPECT_TRUE(ditas.contains(QDir::toNativeSeparators(estudoAntigo))) << ditas.toStdString();
}

#ifdef Q_OS_UNIX
// A project whose variants and study are pipes: opening Variantes and
// Estudo de medidas says each is not an ordinary file, the windows go on
// answering, Salvar Como says the pipes were not copied, and nothing is
// written into them.
TEST(ProjetoAnexos, AnexosQueSaoPipesNaoPrendemAJanela)
{
    QTemporaryDir pasta;
    const QString obra = pasta.filePath(u"obra.tmv"_s);
    ASSERT_EQ(GravarDadosProjeto(obra, EntradasDoExemplo()), ResultadoGravacao::Ok);
    FilaComEscritor variantes(ArquivoVariantesDoProjeto(obra));
    FilaComEscritor estudo(ArquivoEstudoDoProjeto(obra));
    ASSERT_TRUE(variantes.criada() && estudo.criada());
    const auto naoComum = [](const QString &arquivo) {
        return u"\"%1\" não é um arquivo comum"_s.arg(QDir::toNativeSeparators(arquivo));
    };
    {
        Programa p(pasta.filePath(u"usuario/variantes.csv"_s));
        p.t.janela().abrirArquivo(obra);
        ASSERT_NE(p.variantes(), nullptr);
        ASSERT_EQ(p.mensagens().size(), 1) << p.mensagens().join(u'|').toStdString();
        EXPECT_TRUE(p.mensagens()[0].contains(naoComum(ArquivoVariantesDoProjeto(obra))))
            << p.mensagens()[0].toStdString();
        p.guardar(u"40"_s);
        EXPECT_EQ(p.linhas(), u"obra=40"_s);

        p.t.calcular();
        QWidget *janelaEstudo = p.estudo();
        ASSERT_NE(janelaEstudo, nullptr);
        ASSERT_EQ(p.mensagens().size(), 2) << p.mensagens().join(u'|').toStdString();
        EXPECT_TRUE(p.mensagens()[1].contains(naoComum(ArquivoEstudoDoProjeto(obra))))
            << p.mensagens()[1].toStdString();
        p.filho<QPushButton>(janelaEstudo, "btnEstudoAdicionar")->click();
        EXPECT_EQ(p.medidas(), 1);

        p.t.plataforma.mensagens.informadas.clear();
        const QString outra = pasta.filePath(u"outra.tmv"_s);
        p.salvar(outra, "SalvarComo1");
        EXPECT_TRUE(QFileInfo::exists(outra));
        const QString ditas = p.mensagens().join(u'|');
        EXPECT_TRUE(ditas.contains(naoComum(ArquivoVariantesDoProjeto(obra))))
            << ditas.toStdString();
        EXPECT_TRUE(ditas.contains(naoComum(ArquivoEstudoDoProjeto(obra)))) << ditas.toStdString();
        p.guardar(u"60"_s);
        EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(outra)), u"outra=60"_s);
    }
    EXPECT_TRUE(variantes.aindaFila());
    EXPECT_TRUE(estudo.aindaFila());
}
#endif
