// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"

#include "support/arquivos_teste.h"
#include "support/exemplo_projeto.h"
#include "support/fila_teste.h"
#include "support/lista_variantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

using namespace termiva;
using termiva::teste::Ler;
#ifdef Q_OS_UNIX
using termiva::teste::FilaComEscritor;
#endif
using termiva::teste::Lista;
using termiva::teste::Texto;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kAgora(QDate(2026, 12, 15), QTime(14, 5, 9));

void Gravar(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

// What the file holds, as a store that has just read it sees it.
QString NoArquivo(const QString &caminho)
{
    return Texto(LerVariantes(Ler(caminho), u',').projetos);
}

struct Pasta {
    QTemporaryDir dir;
    QString loja = dir.filePath(u"variantes.csv"_s);
    ArmazemVariantes novo() const
    {
        return ArmazemVariantes(loja, u',', [] { return kAgora; });
    }
};

void Acrescentar(std::vector<ProjetoCsv> &lista, const QString &texto)
{
    for (ProjetoCsv &p : Lista(texto))
        lista.push_back(std::move(p));
}

} // namespace

// A file written by a store reads back whole, in another store, in either
// separator; a missing file is an empty list.
TEST(ArmazemVariantes, GravaELeDeNovo)
{
    Pasta pasta;
    ArmazemVariantes a = pasta.novo();
    QStringList avisos;
    EXPECT_FALSE(a.ler(avisos));
    EXPECT_TRUE(a.variantes().empty());
    EXPECT_TRUE(avisos.isEmpty());

    EXPECT_TRUE(a.alterar([](auto &lista) { Acrescentar(lista, u"A=1 B=2,5"_s); }).isEmpty());
    EXPECT_EQ(Texto(a.variantes()), u"A=1 B=2,5"_s);
    EXPECT_EQ(NoArquivo(pasta.loja), u"A=1 B=2,5"_s);

    ArmazemVariantes b = pasta.novo();
    EXPECT_TRUE(b.ler(avisos));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(Texto(b.variantes()), u"A=1 B=2,5"_s);
    // Nothing new in the file: nothing changes.
    EXPECT_FALSE(b.ler(avisos));

    b.trocarSeparador(u'.');
    EXPECT_EQ(Texto(b.variantes()), u"A=1 B=2.5"_s);
    ArmazemVariantes c(pasta.loja, u'.', [] { return kAgora; });
    EXPECT_TRUE(c.ler(avisos));
    EXPECT_EQ(Texto(c.variantes()), u"A=1 B=2.5"_s);
}

// Two stores on one file: each change is made on what the file holds then,
// and each store takes in the other's on its next read.
TEST(ArmazemVariantes, DuasNoMesmoArquivoMesclam)
{
    Pasta pasta;
    ArmazemVariantes a = pasta.novo();
    ArmazemVariantes b = pasta.novo();
    QStringList avisos;
    a.ler(avisos);
    b.ler(avisos);

    a.alterar([](auto &lista) { Acrescentar(lista, u"A=1 B=2"_s); });
    // B has not read A's rows yet: its change is made on them.
    b.alterar([](auto &lista) { Acrescentar(lista, u"X=9"_s); });
    EXPECT_EQ(Texto(b.variantes()), u"A=1 B=2 X=9"_s);
    EXPECT_EQ(NoArquivo(pasta.loja), u"A=1 B=2 X=9"_s);

    a.alterar([](auto &lista) { lista.erase(lista.begin()); });
    EXPECT_EQ(NoArquivo(pasta.loja), u"B=2 X=9"_s);
    EXPECT_TRUE(b.ler(avisos));
    EXPECT_EQ(Texto(b.variantes()), u"B=2 X=9"_s);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
}

// What cannot be read is kept in a copy beside the file before the list is
// written over it, and told once per content; refused rows are kept the same
// way while the good ones are taken in.
TEST(ArmazemVariantes, ArquivoIlegivelPreservado)
{
    const QByteArray bom = EscreverProjetosCsv(Lista(u"A=1"_s), u',', DialetoCsv::Padrao);
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QString lidas;  // the list after the first read
        QString motivo; // in the message
    };
    const Caso casos[] = {
        {"sem cabeçalho", "isto não é um CSV", QString(),
         u"não nomeia nenhuma das colunas de um projeto"_s},
        {"uma linha recusada", bom + "B,20,10,3,2,10,12,15,,87,40,0.4,,2,,50,7\r\n", u"A=1"_s,
         u"Linhas recusadas:\rLinha 3"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Pasta pasta;
        Gravar(pasta.loja, c.bytes);
        ArmazemVariantes a = pasta.novo();
        QStringList avisos;
        a.ler(avisos);
        EXPECT_EQ(Texto(a.variantes()), c.lidas);
        const QString copia = pasta.dir.filePath(u"variantes-20261215-140509.csv"_s);
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].contains(c.motivo)) << avisos[0].toStdString();
        EXPECT_TRUE(avisos[0].endsWith(
            u"O arquivo foi preservado em \"%1\"."_s.arg(QDir::toNativeSeparators(copia))))
            << avisos[0].toStdString();
        EXPECT_EQ(Ler(copia), c.bytes);

        // Told once; the list is written over the file, the copy stays.
        avisos.clear();
        EXPECT_TRUE(a.alterar([](auto &lista) { Acrescentar(lista, u"C=3"_s); }).isEmpty());
        EXPECT_EQ(NoArquivo(pasta.loja), (c.lidas + u" C=3"_s).trimmed());
        EXPECT_EQ(Ler(copia), c.bytes);
        EXPECT_FALSE(a.protegido());
    }
}

// Another copy holds the lock: the change stays in the list, the failure is
// told once, and the next write once the lock is free takes every change
// along, on what other copies wrote meanwhile.
TEST(ArmazemVariantes, TravaDeOutraCopia)
{
    Pasta pasta;
    ArmazemVariantes a = pasta.novo();
    a.definirEsperaTrava(0);
    a.alterar([](auto &lista) { Acrescentar(lista, u"A=1"_s); });

    auto outra = std::make_unique<QLockFile>(pasta.loja + u".lock"_s);
    ASSERT_TRUE(outra->tryLock(0));
    const QStringList avisos = a.alterar([](auto &lista) { Acrescentar(lista, u"B=2"_s); });
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(u"Não foi possível guardar as variantes em"_s));
    EXPECT_EQ(Texto(a.variantes()), u"A=1 B=2"_s);
    EXPECT_EQ(NoArquivo(pasta.loja), u"A=1"_s);
    EXPECT_TRUE(a.alterar([](auto &lista) { Acrescentar(lista, u"C=3"_s); }).isEmpty());
    EXPECT_EQ(NoArquivo(pasta.loja), u"A=1"_s);

    outra.reset();
    ArmazemVariantes b = pasta.novo();
    b.alterar([](auto &lista) { Acrescentar(lista, u"X=9"_s); });
    EXPECT_TRUE(a.alterar([](auto &lista) { lista.erase(lista.begin()); }).isEmpty());
    EXPECT_EQ(NoArquivo(pasta.loja), u"X=9 B=2 C=3"_s);
    // Failing again is told again.
    outra = std::make_unique<QLockFile>(pasta.loja + u".lock"_s);
    ASSERT_TRUE(outra->tryLock(0));
    EXPECT_EQ(a.alterar([](auto &lista) { Acrescentar(lista, u"D=4"_s); }).size(), 1);
}

// A folder where the file should be: told once, and the list lives in memory.
TEST(ArmazemVariantes, PastaNoLugarDoArquivo)
{
    Pasta pasta;
    ASSERT_TRUE(QDir().mkpath(pasta.loja));
    ArmazemVariantes a = pasta.novo();
    QStringList avisos;
    a.ler(avisos);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(u"existe uma pasta com esse nome"_s));
    EXPECT_TRUE(a.protegido());
    EXPECT_TRUE(a.alterar([](auto &lista) { Acrescentar(lista, u"A=1"_s); }).isEmpty());
    EXPECT_EQ(Texto(a.variantes()), u"A=1"_s);
    EXPECT_TRUE(QFileInfo(pasta.loja).isDir());
}

// "Guardar atual" and the import name a new variant as the list stands.
TEST(ArmazemVariantes, NomeLivre)
{
    struct Caso {
        QStringList nomes;
        QString base, nome;
    };
    const Caso casos[] = {
        {{}, u"Sede"_s, u"Sede"_s},
        {{u"Sede"_s}, u"Sede"_s, u"Sede (2)"_s},
        {{u"Sede"_s, u"Sede (2)"_s}, u"Sede"_s, u"Sede (3)"_s},
        {{u"Sede"_s, u"Sede (3)"_s}, u"Sede"_s, u"Sede (2)"_s},
        {{}, QString(), u"Variante 1"_s},
        {{u"A"_s, u"B"_s}, QString(), u"Variante 3"_s},
        {{u"A"_s, u"Variante 2"_s}, QString(), u"Variante 3"_s},
        {{u"Variante 2"_s, u"Variante 3"_s}, QString(), u"Variante 4"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nomes.join(u'|').toStdString());
        std::vector<ProjetoCsv> lista;
        for (const QString &nome : c.nomes)
            lista.push_back({nome, {}});
        EXPECT_EQ(NomeLivre(lista, c.base), c.nome);
    }
}

// A file that was there and is gone was moved away, not emptied: the list
// stays, that is told once, and the next change writes the whole list back.
// A file that never was there is an empty store, with nothing to tell.
TEST(ArmazemVariantes, ArquivoQueSumiuNaoApagaALista)
{
    Pasta pasta;
    ArmazemVariantes a = pasta.novo();
    QStringList avisos;
    a.ler(avisos);
    EXPECT_TRUE(avisos.isEmpty());
    a.alterar([](auto &lista) { Acrescentar(lista, u"A=1 B=2 C=3"_s); });
    ArmazemVariantes b = pasta.novo();
    b.ler(avisos);

    const QString longe = pasta.dir.filePath(u"longe.csv"_s);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(QFile::rename(pasta.loja, longe));
        avisos.clear();
        EXPECT_FALSE(a.ler(avisos));
        EXPECT_EQ(Texto(a.variantes()), u"A=1 B=2 C=3"_s);
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].contains(QDir::toNativeSeparators(pasta.loja)))
            << avisos[0].toStdString();
        EXPECT_TRUE(avisos[0].contains(u"não foi encontrado"_s)) << avisos[0].toStdString();
        EXPECT_FALSE(a.ler(avisos));
        EXPECT_EQ(avisos.size(), 1) << "told once";

        EXPECT_TRUE(a.alterar([](auto &lista) { Acrescentar(lista, u"D=4"_s); }).isEmpty());
        EXPECT_EQ(NoArquivo(pasta.loja), u"A=1 B=2 C=3 D=4"_s);
        ASSERT_TRUE(QFile::remove(longe));
        a.alterar([](auto &lista) { lista.pop_back(); });
    }
    // Gone when a change comes, before any read saw it: the change writes the
    // list back and says so.
    ASSERT_TRUE(QFile::remove(pasta.loja));
    const QStringList escrita = a.alterar([](auto &lista) { Acrescentar(lista, u"E=5"_s); });
    ASSERT_EQ(escrita.size(), 1) << escrita.join(u'|').toStdString();
    EXPECT_TRUE(escrita[0].contains(u"foram gravadas de novo"_s)) << escrita[0].toStdString();
    EXPECT_EQ(NoArquivo(pasta.loja), u"A=1 B=2 C=3 E=5"_s);
    a.alterar([](auto &lista) { lista.pop_back(); });

    // Another copy that read the file before it went and after it came back
    // finds every variant there.
    avisos.clear();
    b.ler(avisos);
    EXPECT_EQ(Texto(b.variantes()), u"A=1 B=2 C=3"_s);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
}

// The lock is named after the file a write replaces: a copy working through
// a symbolic link and one naming the file itself take the same lock, and
// their changes, interleaved, all stay.
TEST(ArmazemVariantes, AtalhoTravaOArquivoGravado)
{
    Pasta pasta;
    const QString atalho = pasta.dir.filePath(u"atalho.csv"_s);
    ArmazemVariantes(pasta.loja, u',', [] { return kAgora; }).alterar([](auto &lista) {
        Acrescentar(lista, u"A=1"_s);
    });
    ASSERT_TRUE(QFile::link(pasta.loja, atalho));

    ArmazemVariantes peloAtalho(atalho, u',', [] { return kAgora; });
    peloAtalho.definirEsperaTrava(0);
    {
        QLockFile outra(pasta.loja + u".lock"_s);
        ASSERT_TRUE(outra.tryLock(0));
        const QStringList avisos =
            peloAtalho.alterar([](auto &lista) { Acrescentar(lista, u"B=2"_s); });
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].startsWith(u"Não foi possível guardar as variantes em"_s));
        EXPECT_EQ(NoArquivo(pasta.loja), u"A=1"_s) << "written under another copy's lock";
    }

    ArmazemVariantes peloAlvo = pasta.novo();
    QStringList avisos;
    peloAlvo.ler(avisos);
    for (int i = 0; i < 5; ++i) {
        peloAtalho.alterar(
            [i](auto &lista) { Acrescentar(lista, u"L%1=%2"_s.arg(i).arg(10 + i)); });
        peloAlvo.alterar([i](auto &lista) { Acrescentar(lista, u"T%1=%2"_s.arg(i).arg(20 + i)); });
    }
    EXPECT_EQ(LerVariantes(Ler(pasta.loja), u',').projetos.size(), 12u);
    EXPECT_TRUE(QFileInfo(atalho).isSymLink()) << "the link still leads to the file";
}

#ifdef Q_OS_UNIX
// A pipe of the store's name would hold the window for good: it is neither
// read nor written, that is said naming it, and the list lives in memory.
TEST(ArmazemVariantes, PipeNaoELidoNemGravado)
{
    Pasta pasta;
    FilaComEscritor fila(pasta.loja);
    ASSERT_TRUE(fila.criada());
    ArmazemVariantes a = pasta.novo();
    QStringList avisos;
    EXPECT_FALSE(a.ler(avisos));
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(avisos[0].contains(
        u"\"%1\" não é um arquivo comum"_s.arg(QDir::toNativeSeparators(pasta.loja))))
        << avisos[0].toStdString();
    EXPECT_TRUE(a.protegido());
    EXPECT_TRUE(a.alterar([](auto &lista) { Acrescentar(lista, u"A=1"_s); }).isEmpty());
    EXPECT_EQ(Texto(a.variantes()), u"A=1"_s);
    EXPECT_TRUE(fila.aindaFila());
    EXPECT_EQ(QDir(pasta.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList())
        << "no copy of what was never read";
}
#endif

// A file of more variants than a list holds shows the first ones and is never
// written over: a write would drop the others.
TEST(ArmazemVariantes, ArquivoGrandeDemaisMostraOsPrimeirosENaoEhAlterado)
{
    for (const int linhas : {kMaximoVariantes, kMaximoVariantes + 1, 20000}) {
        SCOPED_TRACE(linhas);
        QStringList itens;
        for (int i = 1; i <= linhas; ++i)
            itens << u"V%1=%2"_s.arg(i).arg(1 + i % 90);
        Pasta pasta;
        const QByteArray bytes =
            EscreverProjetosCsv(Lista(itens.join(u' ')), u',', DialetoCsv::Padrao);
        Gravar(pasta.loja, bytes);
        ArmazemVariantes a = pasta.novo();
        QStringList avisos;
        EXPECT_TRUE(a.ler(avisos));
        ASSERT_EQ(a.variantes().size(), std::size_t(std::min(linhas, kMaximoVariantes)));
        EXPECT_EQ(Texto(a.variantes()), itens.mid(0, kMaximoVariantes).join(u' '));
        const bool demais = linhas > kMaximoVariantes;
        EXPECT_EQ(a.protegido(), demais);
        if (!demais) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos[0], u"O arquivo de variantes \"%1\" tem %2 variantes; a janela Variantes "
                             u"compara no máximo 200.\rForam mostradas as 200 primeiras. O "
                             u"arquivo não será alterado até o programa ser encerrado; as "
                             u"mudanças desta sessão ficam só nesta janela."_s
                                 .arg(QDir::toNativeSeparators(pasta.loja))
                                 .arg(linhas));
        // Changes live in the list; the file and its folder stay as they were.
        EXPECT_TRUE(a.alterar([](auto &lista) { lista.erase(lista.begin()); }).isEmpty());
        EXPECT_EQ(a.variantes().size(), std::size_t(kMaximoVariantes - 1));
        EXPECT_EQ(Ler(pasta.loja), bytes);
        EXPECT_EQ(QDir(pasta.dir.path()).entryList(QDir::Files), QStringList{u"variantes.csv"_s});
    }
}

// Refused rows in the message are summarised: the first ten and a count.
TEST(ArmazemVariantes, MuitasLinhasRecusadasResumidas)
{
    Pasta pasta;
    QByteArray bytes = EscreverProjetosCsv(Lista(u"A=1"_s), u',', DialetoCsv::Padrao);
    for (int i = 0; i < 5000; ++i)
        bytes += "B,20,10,3,2,10,12,15,,87,40,0.4,,2,,50,7\r\n";
    Gravar(pasta.loja, bytes);
    ArmazemVariantes a = pasta.novo();
    QStringList avisos;
    a.ler(avisos);
    EXPECT_EQ(Texto(a.variantes()), u"A=1"_s);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(u"Linha 12: "_s)) << avisos[0].toStdString();
    EXPECT_FALSE(avisos[0].contains(u"Linha 13: "_s)) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(u"\r... e mais 4990 linhas recusadas.\r"_s))
        << avisos[0].toStdString();
    EXPECT_LT(avisos[0].count(u'\r'), 20);
}
