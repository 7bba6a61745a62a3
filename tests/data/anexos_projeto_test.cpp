// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/anexos_projeto.h"
#include "data/armazem_variantes.h"
#include "data/descricao_estudo.h"

#include "support/arquivos_teste.h"
#include "support/fila_teste.h"
#include "support/lista_variantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

using namespace termiva;
using termiva::teste::Escrever;
#ifdef Q_OS_UNIX
using termiva::teste::FilaComEscritor;
#endif
using termiva::teste::Ler;
using termiva::teste::Lista;
using termiva::teste::Texto;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kAgora(QDate(2026, 12, 15), QTime(14, 5, 9));

QString NoArquivo(const QString &caminho)
{
    return Texto(LerVariantes(Ler(caminho), u',').projetos);
}

QByteArray Csv(const QString &lista)
{
    return EscreverProjetosCsv(Lista(lista), u',', DialetoCsv::Padrao);
}

// A study with what makes the format work: a catalogue entry and numbers
// with the decimal comma, options holding ';', a quote, costs by key.
DescricaoEstudo Exemplo()
{
    DescricaoEstudo d;
    d.separador = u',';
    d.meta = u"150,5"_s;
    d.orcamento = u"20000"_s;
    d.tarifa = u"0,85"_s;
    d.medidas.push_back({Campo::AreaDeVidroFachada,
                         u"20; 30,5; 40"_s,
                         {{200000, u"1500,50"_s}, {305000, u"3000"_s}}});
    d.medidas.push_back({Campo::TipoDeVidro, u"Vidro \"verde\"; Vidro 6,0mm"_s, {{2, u"900"_s}}});
    d.medidas.push_back({Campo::FatorProtecaoBrise, u"0,2:1:0,2"_s, {}});
    return d;
}

QStringList Copiar(const QString &de, const QString &para, DestinoAnexos destino)
{
    return CopiarAnexos(ArquivoVariantesDoProjeto(de), ArquivoEstudoDoProjeto(de), para, destino,
                        u',', [] { return kAgora; });
}

} // namespace

// Beside the project, named after it without ".tmv": dots in the folder or
// the name, accents, another extension or none.
TEST(AnexosProjeto, NomesAoLadoDoProjeto)
{
    const struct {
        QString projeto, variantes, estudo;
    } casos[] = {
        {u"/p/obra.tmv"_s, u"/p/obra.variantes.csv"_s, u"/p/obra.estudo.csv"_s},
        {u"/p/obra.TMV"_s, u"/p/obra.variantes.csv"_s, u"/p/obra.estudo.csv"_s},
        {u"/p/obra.v2.tmv"_s, u"/p/obra.v2.variantes.csv"_s, u"/p/obra.v2.estudo.csv"_s},
        {u"/p/a.b/obra"_s, u"/p/a.b/obra.variantes.csv"_s, u"/p/a.b/obra.estudo.csv"_s},
        {u"/p/Edifício São João.tmv"_s, u"/p/Edifício São João.variantes.csv"_s,
         u"/p/Edifício São João.estudo.csv"_s},
        {u"/p/obra.dat"_s, u"/p/obra.dat.variantes.csv"_s, u"/p/obra.dat.estudo.csv"_s},
        {u"/p/.tmv"_s, u"/p/.tmv.variantes.csv"_s, u"/p/.tmv.estudo.csv"_s},
        {u"obra.tmv"_s, u"obra.variantes.csv"_s, u"obra.estudo.csv"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.projeto.toStdString());
        EXPECT_EQ(ArquivoVariantesDoProjeto(c.projeto), c.variantes);
        EXPECT_EQ(ArquivoEstudoDoProjeto(c.projeto), c.estudo);
    }
}

// Written and read back the same, the header first; a study typed with the
// other separator has its numbers rewritten and its catalogue names kept.
TEST(DescricaoEstudo, GravaELeDeNovo)
{
    const DescricaoEstudo d = Exemplo();
    const QByteArray bytes = EscreverDescricaoEstudo(d);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "dado;opcoes;custos\r\n"))
        << bytes.constData();
    const LeituraEstudo lida = LerDescricaoEstudo(bytes);
    ASSERT_FALSE(lida.erroArquivo) << lida.erroArquivo->toStdString();
    EXPECT_TRUE(lida.recusas.isEmpty()) << lida.recusas.join(u'|').toStdString();
    EXPECT_EQ(lida.descricao, d);

    const DescricaoEstudo ponto = ComSeparador(d, u'.');
    EXPECT_EQ(ponto.meta, u"150.5"_s);
    EXPECT_EQ(ponto.tarifa, u"0.85"_s);
    EXPECT_EQ(ponto.medidas[0].opcoes, u"20; 30.5; 40"_s);
    EXPECT_EQ(ponto.medidas[0].custos.at(200000), u"1500.50"_s);
    EXPECT_EQ(ponto.medidas[1].opcoes, d.medidas[1].opcoes) << "catalogue names kept";
    EXPECT_EQ(ponto.medidas[2].opcoes, u"0.2:1:0.2"_s);
    EXPECT_EQ(ComSeparador(ponto, u','), d);
    EXPECT_EQ(LerDescricaoEstudo(EscreverDescricaoEstudo({})).descricao, DescricaoEstudo{});
    EXPECT_TRUE(DescricaoEstudo{}.vazia());
}

// A file that is not a study is refused whole; a row that cannot be read is
// left out with its line and why, and the rest is read.
TEST(DescricaoEstudo, ArquivoRuimLidoComTolerancia)
{
    for (const QByteArray &ruim : {QByteArray(), QByteArray("nome;consumo\r\nA;1\r\n"),
                                   QByteArray("dado;opcoes;custos\0\1", 20)}) {
        const LeituraEstudo lida = LerDescricaoEstudo(ruim);
        ASSERT_TRUE(lida.erroArquivo) << ruim.constData();
        EXPECT_TRUE(lida.descricao.vazia());
    }
    const QByteArray texto = "\n"
                             "DADO;OPCOES;CUSTOS\n"
                             "meta;140;\n"
                             "altura;1;\n"
                             "area_vidro;\"20; 30;\n"
                             "area_vidro;20; 30;\n"
                             "separador;x;\n"
                             "\n"
                             "area_vidro;\"20; 40\";200000=10|lixo|400000=20\r\n"
                             "tarifa;0,9\n";
    const LeituraEstudo lida = LerDescricaoEstudo(texto);
    ASSERT_FALSE(lida.erroArquivo);
    EXPECT_EQ(lida.descricao.meta, u"140"_s);
    ASSERT_EQ(lida.descricao.medidas.size(), 1u);
    EXPECT_EQ(lida.descricao.medidas[0].opcoes, u"20; 40"_s);
    EXPECT_EQ(lida.descricao.medidas[0].custos,
              (std::map<qint64, QString>{{200000, u"10"_s}, {400000, u"20"_s}}));
    EXPECT_TRUE(lida.descricao.tarifa.isEmpty());
    const QStringList esperadas{u"Linha 4:"_s, u"Linha 5:"_s, u"Linha 6:"_s,
                                u"Linha 7:"_s, u"Linha 9:"_s, u"Linha 10:"_s};
    ASSERT_EQ(lida.recusas.size(), esperadas.size()) << lida.recusas.join(u'|').toStdString();
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_TRUE(lida.recusas[i].startsWith(esperadas[i])) << lida.recusas[i].toStdString();
    EXPECT_TRUE(lida.recusas[0].contains(u"\"altura\" desconhecido"_s));
}

// The settings keep what they kept before, keys and layout, and read it back.
TEST(DescricaoEstudo, ConfiguracaoDoUsuario)
{
    QTemporaryDir pasta;
    QSettings configuracao(pasta.filePath(u"c.ini"_s), QSettings::IniFormat);
    configuracao.setValue(u"estudo/medidas"_s, QStringList{u"area_vidro\t20; 30\t200000=15\x1f"
                                                           "300000=25"_s,
                                                           u"desconhecido\t1\t"_s, u"curta"_s});
    configuracao.setValue(u"estudo/separador"_s, u"."_s);
    configuracao.setValue(u"estudo/tarifa"_s, u"0.7"_s);
    const DescricaoEstudo lida = LerEstudoDaConfiguracao(configuracao);
    ASSERT_EQ(lida.medidas.size(), 1u);
    EXPECT_EQ(lida.medidas[0].custos,
              (std::map<qint64, QString>{{200000, u"15"_s}, {300000, u"25"_s}}));
    EXPECT_EQ(lida.separador, u'.');
    EXPECT_EQ(lida.tarifa, u"0.7"_s);

    GuardarEstudoNaConfiguracao(configuracao, Exemplo());
    EXPECT_EQ(LerEstudoDaConfiguracao(configuracao), Exemplo());
}

// Saved under a new name: the variants and the study go along. Into a
// project the user agreed to replace they replace what was there (nothing
// copied: nothing left), which is kept in dated copies; beside a name only files had, the variants
// join theirs without repeating a design and the older study is kept in a copy.
TEST(AnexosProjeto, CopiadosAoSalvarComo)
{
    QTemporaryDir pasta;
    const QString x = pasta.filePath(u"x.tmv"_s), y = pasta.filePath(u"y.tmv"_s),
                  z = pasta.filePath(u"z.tmv"_s);
    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(x), Csv(u"A=10 B=20"_s)));
    ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(x), EscreverDescricaoEstudo(Exemplo())));

    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(y), Csv(u"C=30"_s)));
    const QString copiaY = pasta.filePath(u"y.variantes-20261215-140509.csv"_s);
    EXPECT_EQ(
        Copiar(x, y, DestinoAnexos::Substituir),
        QStringList{u"As variantes que já estavam em \"%1\" foram preservadas em \"%2\"."_s.arg(
            QDir::toNativeSeparators(ArquivoVariantesDoProjeto(y)),
            QDir::toNativeSeparators(copiaY))});
    EXPECT_EQ(Ler(copiaY), Csv(u"C=30"_s));
    EXPECT_EQ(Ler(ArquivoVariantesDoProjeto(y)), Ler(ArquivoVariantesDoProjeto(x)));
    EXPECT_EQ(Ler(ArquivoEstudoDoProjeto(y)), Ler(ArquivoEstudoDoProjeto(x)));

    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(z), Csv(u"A=10 B=25 C=30"_s)));
    const QByteArray estudoAntigo = EscreverDescricaoEstudo({});
    ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(z), estudoAntigo));
    const QStringList avisos = Copiar(x, z, DestinoAnexos::Juntar);
    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(z)), u"A=10 B=25 C=30 B (2)=20"_s);
    EXPECT_EQ(Ler(ArquivoEstudoDoProjeto(z)), Ler(ArquivoEstudoDoProjeto(x)));
    const QString copia = pasta.filePath(u"z.estudo-20261215-140509.csv"_s);
    EXPECT_EQ(Ler(copia), estudoAntigo);
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(avisos[0].contains(QDir::toNativeSeparators(copia)));

    // A project with nothing beside it replaces one that had both: an empty
    // list, an empty study, what they held in copies; nothing is made where
    // nothing was.
    const QString w = pasta.filePath(u"w.tmv"_s);
    const QStringList substituidos = Copiar(w, y, DestinoAnexos::Substituir);
    ASSERT_EQ(substituidos.size(), 2) << substituidos.join(u'|').toStdString();
    EXPECT_EQ(Ler(pasta.filePath(u"y.variantes-20261215-140509-2.csv"_s)),
              Ler(ArquivoVariantesDoProjeto(x)));
    EXPECT_EQ(Ler(pasta.filePath(u"y.estudo-20261215-140509.csv"_s)),
              Ler(ArquivoEstudoDoProjeto(x)));
    EXPECT_EQ(NoArquivo(ArquivoVariantesDoProjeto(y)), QString());
    EXPECT_TRUE(QFileInfo::exists(ArquivoVariantesDoProjeto(y)));
    EXPECT_TRUE(LerDescricaoEstudo(Ler(ArquivoEstudoDoProjeto(y))).descricao.vazia());
    const QString v = pasta.filePath(u"v.tmv"_s);
    EXPECT_EQ(Copiar(w, v, DestinoAnexos::Substituir), QStringList());
    EXPECT_EQ(Copiar(w, v, DestinoAnexos::Juntar), QStringList());
    EXPECT_FALSE(QFileInfo::exists(ArquivoVariantesDoProjeto(v)));
    EXPECT_FALSE(QFileInfo::exists(ArquivoEstudoDoProjeto(v)));
}

// A copy that cannot be written is told in Portuguese, and nothing is lost:
// the sources are untouched.
TEST(AnexosProjeto, FalhaAoCopiarNaoPerdeNada)
{
    QTemporaryDir pasta;
    const QString x = pasta.filePath(u"x.tmv"_s), y = pasta.filePath(u"y.tmv"_s);
    const QByteArray variantes = Csv(u"A=10"_s), estudo = EscreverDescricaoEstudo(Exemplo());
    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(x), variantes));
    ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(x), estudo));
    ASSERT_TRUE(QDir().mkpath(ArquivoVariantesDoProjeto(y)));
    ASSERT_TRUE(QDir().mkpath(ArquivoEstudoDoProjeto(y)));
    for (const DestinoAnexos destino : {DestinoAnexos::Substituir, DestinoAnexos::Juntar}) {
        const QStringList avisos = Copiar(x, y, destino);
        ASSERT_GE(avisos.size(), 2) << avisos.join(u'|').toStdString();
        EXPECT_TRUE(avisos.join(u'|').contains(u"não puderam ser copiadas"_s))
            << avisos.join(u'|').toStdString();
        EXPECT_TRUE(avisos.join(u'|').contains(u"não pôde ser copiado"_s))
            << avisos.join(u'|').toStdString();
        EXPECT_EQ(Ler(ArquivoVariantesDoProjeto(x)), variantes);
        EXPECT_EQ(Ler(ArquivoEstudoDoProjeto(x)), estudo);
        EXPECT_TRUE(QFileInfo(ArquivoVariantesDoProjeto(y)).isDir());
    }
}

namespace {

// The files a message names that are there.
QStringList ArquivosCitados(const QStringList &avisos)
{
    static const QRegularExpression citado(u"\"([^\"]+)\""_s);
    QStringList arquivos;
    for (const QString &aviso : avisos)
        for (const QRegularExpressionMatch &m : citado.globalMatch(aviso))
            if (const QString nome = QDir::fromNativeSeparators(m.captured(1));
                QFileInfo(nome).isFile() && !arquivos.contains(nome))
                arquivos << nome;
    return arquivos;
}

} // namespace

// Saved over b, replacing it or joining what it left: none of b's variants
// and nothing of its study vanish unsaid. What is not in b's files any more
// is in a copy that a message names.
TEST(AnexosProjeto, NadaDoProjetoSubstituidoSomeSemAviso)
{
    for (const DestinoAnexos destino : {DestinoAnexos::Substituir, DestinoAnexos::Juntar}) {
        SCOPED_TRACE(destino == DestinoAnexos::Substituir ? "Substituir" : "Juntar");
        QTemporaryDir pasta;
        const QString a = pasta.filePath(u"a.tmv"_s), b = pasta.filePath(u"b.tmv"_s);
        ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(a), Csv(u"A=10"_s)));
        ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(a), EscreverDescricaoEstudo(Exemplo())));
        const QString cinco = u"V1=11 V2=12 V3=13 V4=14 V5=15"_s;
        ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(b), Csv(cinco)));
        DescricaoEstudo deB;
        deB.separador = u',';
        deB.meta = u"120"_s;
        deB.orcamento = u"50000"_s;
        const QByteArray estudoB = EscreverDescricaoEstudo(deB);
        ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(b), estudoB));

        const QStringList avisos = Copiar(a, b, destino);
        QStringList onde = ArquivosCitados(avisos);
        onde << ArquivoVariantesDoProjeto(b) << ArquivoEstudoDoProjeto(b);
        QStringList variantes;
        bool estudoGuardado = false;
        for (const QString &arquivo : onde) {
            variantes << NoArquivo(arquivo).split(u' ');
            estudoGuardado = estudoGuardado || Ler(arquivo) == estudoB;
        }
        for (const QString &v : cinco.split(u' '))
            EXPECT_TRUE(variantes.contains(v))
                << v.toStdString() << " | " << avisos.join(u'|').toStdString();
        EXPECT_TRUE(estudoGuardado) << avisos.join(u'|').toStdString();
        // And a's went in.
        EXPECT_TRUE(NoArquivo(ArquivoVariantesDoProjeto(b)).contains(u"A=10"_s));
        EXPECT_EQ(LerDescricaoEstudo(Ler(ArquivoEstudoDoProjeto(b))).descricao, Exemplo());
    }
}

// The replaced variants file is a symbolic link: the copy takes the lock of
// the file it replaces, which another copy of the program holds.
TEST(AnexosProjeto, AtalhoTravaOArquivoGravado)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath(u"a.tmv"_s), b = pasta.filePath(u"b.tmv"_s);
    const QString alvo = pasta.filePath(u"guardadas.csv"_s);
    ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(a), Csv(u"A=10"_s)));
    ASSERT_TRUE(Escrever(alvo, Csv(u"B=20"_s)));
    ASSERT_TRUE(QFile::link(alvo, ArquivoVariantesDoProjeto(b)));
    QLockFile outra(alvo + u".lock"_s);
    ASSERT_TRUE(outra.tryLock(0));
    const QStringList avisos = Copiar(a, b, DestinoAnexos::Substituir);
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_TRUE(avisos[0].startsWith(u"As variantes não puderam ser copiadas"_s))
        << avisos[0].toStdString();
    EXPECT_EQ(NoArquivo(alvo), u"B=20"_s);
    outra.unlock();
    EXPECT_EQ(Copiar(a, b, DestinoAnexos::Substituir).size(), 1) << "B=20 kept in a copy";
    EXPECT_EQ(NoArquivo(alvo), u"A=10"_s);
    EXPECT_TRUE(QFileInfo(ArquivoVariantesDoProjeto(b)).isSymLink());
}

#ifdef Q_OS_UNIX
// A pipe where a file to read or to replace should be would hold the window
// for good: it is neither read nor written, a message names it, and the
// other files are left as they were.
TEST(AnexosProjeto, PipeNaoELidoNemGravado)
{
    struct Caso {
        const char *nome;
        bool deOrigem; // the pipe is the saved project's, else the replaced one's
        bool variantes;
    };
    const Caso casos[] = {
        {"variantes de origem", true, true},
        {"estudo de origem", true, false},
        {"variantes substituídas", false, true},
        {"estudo substituído", false, false},
    };
    for (const Caso &c : casos)
        for (const DestinoAnexos destino : {DestinoAnexos::Substituir, DestinoAnexos::Juntar}) {
            SCOPED_TRACE(c.nome);
            SCOPED_TRACE(destino == DestinoAnexos::Substituir ? "Substituir" : "Juntar");
            QTemporaryDir pasta;
            const QString a = pasta.filePath(u"a.tmv"_s), b = pasta.filePath(u"b.tmv"_s);
            const QString qual = c.variantes ? ArquivoVariantesDoProjeto(c.deOrigem ? a : b)
                                             : ArquivoEstudoDoProjeto(c.deOrigem ? a : b);
            ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(a), Csv(u"A=10"_s)));
            ASSERT_TRUE(Escrever(ArquivoVariantesDoProjeto(b), Csv(u"B=20"_s)));
            ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(a), EscreverDescricaoEstudo(Exemplo())));
            ASSERT_TRUE(Escrever(ArquivoEstudoDoProjeto(b), EscreverDescricaoEstudo({})));
            ASSERT_TRUE(QFile::remove(qual));
            const QByteArray variantesB = Ler(ArquivoVariantesDoProjeto(b));
            FilaComEscritor fila(qual);
            ASSERT_TRUE(fila.criada());

            const QStringList avisos = Copiar(a, b, destino);
            const QString naoComum =
                u"\"%1\" não é um arquivo comum"_s.arg(QDir::toNativeSeparators(qual));
            EXPECT_EQ(avisos.filter(naoComum).size(), 1) << avisos.join(u'|').toStdString();
            EXPECT_TRUE(fila.aindaFila());
            if (c.variantes && c.deOrigem) {
                EXPECT_EQ(Ler(ArquivoVariantesDoProjeto(b)), variantesB);
            }
        }
}
#endif
