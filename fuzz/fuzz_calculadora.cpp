// SPDX-License-Identifier: GPL-3.0-or-later

// termiva-nev-calc as its main runs it. The bytes up to the first NUL are the
// arguments, one per line (UTF-8, as the system hands them over); the bytes
// after it are the standard input. The run happens in a folder of its own,
// which holds a project file (exemplo.tmv) and a CSV of designs
// (projetos.csv) to name, and is put back as it was after every run.
//
// What keeps a run inside that folder and short:
// - '/' and '\' in the arguments become '_', so every file named is in it;
// - an input whose sweeps could make more than kPontosMaximos points is
//   skipped (the program allows a hundred million);
// - the folder is in /dev/shm where there is one, since the program syncs
//   what it writes with -o.
//
// Besides not crashing: the exit status is 0, 1 or 2; 2 comes with exactly one
// line on standard error and nothing on standard output, 0 and 1 with nothing
// on standard error.

#include "cli/calculadora.h"
#include "cli/varredura.h"
#include "data/projeto.h"
#include "support/exemplo_projeto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

namespace {

using namespace termiva;

constexpr qint64 kPontosMaximos = 1000;

[[noreturn]] void Falha() { std::abort(); }

struct Fixo {
    QString nome;
    QByteArray bytes;
    ino_t inode = 0;
};

class Pasta {
public:
    Pasta()
        : m_pasta(QDir(QStringLiteral("/dev/shm")).exists()
                      ? QStringLiteral("/dev/shm/termiva_fuzz_calculadora-XXXXXX")
                      : QDir::temp().filePath(QStringLiteral("termiva_fuzz_calculadora-XXXXXX")))
    {
        if (!m_pasta.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            std::exit(2);
        }
        // The worked example, with a glass from the catalogue so that both
        // kinds of list entry are in the seed.
        TDadosProjeto exemplo = teste::EntradasDoExemplo();
        exemplo.TipoDeVidro = QStringLiteral("Vidro verde 3mm");
        m_fixos.push_back({QStringLiteral("exemplo.tmv"), *SerializarDadosProjeto(exemplo)});
        m_fixos.push_back(
            {QStringLiteral("projetos.csv"),
             QByteArrayLiteral("nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,"
                               "iluminacao,equipamentos,vidro,fator_solar,area_vidro,"
                               "fator_projecao,cobertura,transmitancia,cor,absortividade,horas\r\n"
                               "Exemplo,20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\r\n"
                               "Cinza,30,12,2.8,5,40,10,20,Vidro cinza 6mm,,60,0,"
                               "Laje sem isolamento,,Branca,,12\r\n")});
        for (Fixo &f : m_fixos)
            Gravar(f);
    }

    QString caminho() const { return m_pasta.path(); }

    // Removes what the run left and writes again a fixed file it replaced.
    void restaurar()
    {
        const QDir pasta(m_pasta.path());
        for (const QString &nome : pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot)) {
            bool fixo = false;
            for (const Fixo &f : m_fixos)
                fixo = fixo || f.nome == nome;
            // Joined by hand: QDir takes a name starting with ':' for a resource.
            if (!fixo && !QFile::remove(m_pasta.path() + u'/' + nome))
                Falha();
        }
        for (Fixo &f : m_fixos) {
            struct stat info {};
            if (::stat(QFile::encodeName(pasta.filePath(f.nome)).constData(), &info) != 0 ||
                info.st_ino != f.inode || info.st_size != f.bytes.size())
                Gravar(f);
        }
    }

private:
    void Gravar(Fixo &f)
    {
        const QString caminho = QDir(m_pasta.path()).filePath(f.nome);
        QFile::remove(caminho);
        QFile arquivo(caminho);
        struct stat info {};
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(f.bytes) != f.bytes.size() ||
            !arquivo.flush() || ::fstat(arquivo.handle(), &info) != 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
            std::exit(2);
        }
        f.inode = info.st_ino;
    }

    QTemporaryDir m_pasta;
    std::vector<Fixo> m_fixos;
};

// The most points the sweeps among the arguments could make, counting every
// argument that could be read as one (an upper bound of what the run does).
qint64 PontosPossiveis(const QStringList &argumentos)
{
    qint64 pontos = 1;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        QStringView valor;
        if (argumentos[i] == u"--variar" && i + 1 < argumentos.size())
            valor = argumentos[i + 1];
        else if (argumentos[i].startsWith(u"--variar="))
            valor = QStringView(argumentos[i]).sliced(9);
        else
            continue;
        const std::variant<EixoVarredura, QString> eixo = LerVariacao(valor);
        if (const EixoVarredura *e = std::get_if<EixoVarredura>(&eixo)) {
            const qint64 n = e->pontos();
            if (n > kPontosMaximos || pontos > kPontosMaximos / n)
                return std::numeric_limits<qint64>::max();
            pontos *= n;
        }
    }
    return pontos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    static Pasta pasta;

    const std::string_view bytes(reinterpret_cast<const char *>(dados), tamanho);
    const std::size_t nulo = bytes.find('\0');
    const std::string_view linhas = bytes.substr(0, nulo);
    QStringList argumentos;
    if (!linhas.empty())
        for (QString &a : QString::fromUtf8(linhas.data(), qsizetype(linhas.size())).split(u'\n'))
            argumentos << a.replace(u'/', u'_').replace(u'\\', u'_');
    if (PontosPossiveis(argumentos) > kPontosMaximos)
        return 0;

    std::istringstream entrada(
        nulo == std::string_view::npos ? std::string() : std::string(bytes.substr(nulo + 1)));
    std::ostringstream saida, erros;
    // Only for the run: a crash report of libFuzzer goes where it was started.
    const QString antes = QDir::currentPath();
    if (!QDir::setCurrent(pasta.caminho()))
        Falha();
    const int status = ExecutarCalculadora(argumentos, entrada, saida, erros);
    if (!QDir::setCurrent(antes))
        Falha();
    pasta.restaurar();

    const std::string out = saida.str(), err = erros.str();
    if (status == 2) {
        const std::string_view prefixo = "termiva-nev-calc: ";
        if (!out.empty() || !err.starts_with(prefixo) || err.size() == prefixo.size() + 1 ||
            err.find('\n') != err.size() - 1)
            Falha();
    } else if (status == 0 || status == 1) {
        if (!err.empty())
            Falha();
    } else {
        Falha();
    }
    return 0;
}
