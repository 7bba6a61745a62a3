// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/gravacao_segura.h"
#include "data/projeto.h"
#include "support/exemplo_projeto.h"
#include "support/falha_gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/xattr.h>
#endif

using namespace termiva;

namespace termiva {
// Checks the 1928-byte project record and the way it is saved and opened. The first tests compare
// bytes at fixed offsets; the file tests then save into a temporary folder and check the result,
// the bytes under the name and what else is left in the folder. On Linux, system calls defined in
// this executable read global switches that a test sets and must reset, so that a sync, a
// permission change or an open fails on demand. Tests about permission bits run their subject in a
// forked child, which reports through its exit code.
static void PrintTo(ResultadoGravacao r, std::ostream *saida)
{
    *saida << (r == ResultadoGravacao::Ok                     ? "Ok"
               : r == ResultadoGravacao::PastaNaoSincronizada ? "PastaNaoSincronizada"
                                                              : "Falhou");
}
} // namespace termiva

#ifdef __linux__
// Failures of the system calls behind saving and opening a project, injected
// on demand. termiva_core is linked statically, so its calls (and Qt's) bind
// to these definitions in the test executable rather than to the C library's.
namespace {

// errno the call fails with while a test sets it; 0 passes the call through.
int falhaSincronizacao = 0;
// Read by fchmod alone, so a test can make the copying of permissions fail while writes and syncs
// still work.
int falhaPermissoes = 0;
// The same for fsync on a folder only.
int falhaSincronizacaoPasta = 0;

// While set, files without a name (O_TMPFILE) are refused, as on a USB stick
// or a network share.
bool recusarArquivoSemNome = false;

// While set, told of every descriptor fsync is asked to sync.
std::function<void(int)> aoSincronizar;

// While set, opening this path first puts a FIFO in its place, as if the file
// had been swapped after any check made by name.
const char *trocarPorFila = nullptr;
// Set at the moment of the swap, when the path was opened without O_NONBLOCK. It keeps its value
// afterwards, so a test clears it before the read it wants to judge.
bool filaAbertaComEspera = false;

// Arms one of the switches above for the length of a scope, so that a failing ASSERT, which
// returns from the test, cannot leave it set for the next test. The destructor writes 0 rather
// than the earlier value, so two guards on the same switch must not be nested.
class FalharChamada {
public:
    // In the body, falha is the parameter rather than the member; both refer to the same switch,
    // so the assignment arms it.
    FalharChamada(int &falha, int erro) : falha(falha) { falha = erro; }
    ~FalharChamada() { falha = 0; }
    // A copy would clear the switch when it was destroyed, while the original guard was still in
    // scope.
    FalharChamada(const FalharChamada &) = delete;
    FalharChamada &operator=(const FalharChamada &) = delete;

private:
    int &falha;
};

// RTLD_NEXT finds the next definition of nome after this executable's own, which is the C
// library's. Calling the function by its plain name from inside its replacement would recurse
// without end.
template <typename Funcao> Funcao Seguinte(const char *nome)
{
    return reinterpret_cast<Funcao>(::dlsym(RTLD_NEXT, nome));
}

// Follows the convention of the system calls it stands for: -1 as the result and the reason in
// errno.
int Falhar(int erro)
{
    errno = erro;
    return -1;
}

using FuncaoAbrir = int (*)(const char *, int, ...);

// The shared body of open and open64. It may refuse the call, swap the file for a FIFO first, or
// pass the call on with the flags and mode it was given. resto belongs to the caller, which starts
// and ends it.
int AbrirTrocandoPorFila(FuncaoAbrir abrir, const char *nome, int flags, va_list resto)
{
    // The mode is there only when the call creates a file.
    const int modo = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(resto, int) : 0;
    // O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared; testing for any
    // common bit would also refuse the plain opening of a folder.
    if (recusarArquivoSemNome && (flags & O_TMPFILE) == O_TMPFILE)
        return Falhar(EOPNOTSUPP);
    if (trocarPorFila != nullptr && std::strcmp(nome, trocarPorFila) == 0) {
        // Cleared before the swap, so it happens once and later opens of the path go through
        // unchanged. The null pointer also tells the test that the path was opened at all.
        trocarPorFila = nullptr;
        // mkfifo does not replace an existing name, so the file has to be unlinked first.
        if (::unlink(nome) != 0 || ::mkfifo(nome, 0600) != 0)
            return Falhar(EIO);
        // Without O_NONBLOCK the open would wait for a writer that never comes;
        // it is noted and added, so the test itself cannot hang.
        filaAbertaComEspera = (flags & O_NONBLOCK) == 0;
        flags |= O_NONBLOCK;
    }
    // When the call creates nothing, modo is 0 and the real function ignores it.
    return abrir(nome, flags, modo);
}

} // namespace

// The observer hears of each descriptor first, even when the call is then made to fail. A folder
// failure is tried next, and the general failure last, which applies to files and folders alike.
extern "C" int fsync(int fd)
{
    // Looked up once, on the first call, and kept for the later ones.
    static const auto real = Seguinte<int (*)(int)>("fsync");
    if (aoSincronizar)
        aoSincronizar(fd);
    struct stat info {};
    // A descriptor does not say by itself what it refers to, so fstat tells a folder from a file.
    // With this switch alone the data of the new file still syncs, and the failure comes only when
    // the folder is synced.
    if (falhaSincronizacaoPasta != 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        return Falhar(falhaSincronizacaoPasta);
    return falhaSincronizacao != 0 ? Falhar(falhaSincronizacao) : real(fd);
}

// Shares its switch with fsync, so a failing sync is seen whichever of the two the saving code
// calls. It neither informs aoSincronizar nor looks at the folder switch.
extern "C" int fdatasync(int fd)
{
    static const auto real = Seguinte<int (*)(int)>("fdatasync");
    return falhaSincronizacao != 0 ? Falhar(falhaSincronizacao) : real(fd);
}

// Only the call on a descriptor is replaced. chmod by path stays the C library's, so a test can
// still prepare its files. The noexcept repeats the C library's declaration, which a redefinition
// has to match.
extern "C" int fchmod(int fd, mode_t modo) noexcept
{
    static const auto real = Seguinte<int (*)(int, mode_t)>("fchmod");
    return falhaPermissoes != 0 ? Falhar(falhaPermissoes) : real(fd, modo);
}

// The optional mode can only be reached from a variadic function, so the list is started here and
// handed on instead of being read here.
extern "C" int open(const char *nome, int flags, ...)
{
    static const auto real = Seguinte<FuncaoAbrir>("open");
    va_list resto;
    va_start(resto, flags);
    const int fd = AbrirTrocandoPorFila(real, nome, flags, resto);
    va_end(resto);
    return fd;
}

// Code built for 64-bit file offsets binds to this name rather than to open, so both need the same
// treatment; otherwise the switches would miss some of the opens.
extern "C" int open64(const char *nome, int flags, ...)
{
    static const auto real = Seguinte<FuncaoAbrir>("open64");
    va_list resto;
    va_start(resto, flags);
    const int fd = AbrirTrocandoPorFila(real, nome, flags, resto);
    va_end(resto);
    return fd;
}
#endif

namespace {

// A file that is missing or cannot be opened gives the same empty array as an empty file, so
// comparisons are made against contents that are not empty.
QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the outcome instead of asserting, because it also runs in forked children, where a
// failed assertion would not reach the parent's test report.
bool EscreverBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// ASSERT returns from this helper only: the failure is recorded, but the calling test goes on.
void Escrever(const QString &caminho, const QByteArray &bytes)
{
    ASSERT_TRUE(EscreverBytes(caminho, bytes));
}

// Hidden and system entries are included so that a leftover temporary file, a pipe or a device
// shows up. Sorting by name lets tests compare the whole list with one expected value.
QStringList Conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A record that cannot be serialized becomes an empty array, which the size checks of 1928 then
// catch.
QByteArray Serializar(const TDadosProjeto &d)
{
    const std::optional<QByteArray> bytes = SerializarDadosProjeto(d);
    return bytes ? *bytes : QByteArray();
}

// Every field holds a value of its own, so a field written at another field's
// offset cannot go unnoticed.
TDadosProjeto RegistroCompleto()
{
    TDadosProjeto d;
    d.Comprimento = 12.3456;
    d.Largura = 8.5;
    d.PeDireito = 2.8;
    d.PotInstaladaIlumin = 12;
    d.PotInstaladaEquip = 15.25;
    d.ValorFatorSolarDosVidros = 87;
    d.AreaDeVidroFachada = 40;
    d.FatorProtecaoBrise = 0.2;
    d.Transmitancia = 4.55;
    d.Absortividade = 20.5;
    d.AreaDaCobertura = 104.94;
    d.AreaTotalDaFachada = 232.41;
    d.AreaTotalConstruida = 314.81;
    d.ConsumoAnual = 145.67;
    d.ConsumoVerao = 80.12;
    d.ConsumoInverno = 65.55;
    d.NumPavimentos = 3;
    // Negative so that the sign has to survive: in 32-bit two's complement -7 is stored as f9 ff
    // ff ff.
    d.PessoasPavimento = -7;
    d.TipoDeCobertura = QStringLiteral("Telha de barro sem forro");
    d.CorDaCobertura = QStringLiteral("Pérola");
    d.TipoDeVidro = QStringLiteral("Definido pelo usuário");
    d.HorasOcupDia = QStringLiteral("8 horas");
    // The curly quotes, the dash and the euro sign have codes between 0x80 and 0x9F in
    // Windows-1252, where that set differs from Latin-1. A Latin-1 conversion would lose them.
    d.NomeEdif = QStringLiteral("Edifício “Sede” — €");
    d.EnderecoEdf = QStringLiteral("Rua Ângelo Œster, 1");
    d.AnalistaEdf = QStringLiteral("José");
    return d;
}

// Rebuilds the number from its eight little-endian bytes whatever the byte order of the host. The
// caller must make sure that eight bytes lie beyond the offset.
double NumeroEm(const QByteArray &bytes, qsizetype deslocamento)
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(bytes.constData() + deslocamento));
}

#ifdef Q_OS_UNIX
// The permission bits of caminho, in octal; "none" when it cannot be examined.
std::string Modo(const QString &caminho)
{
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return "none";
    // The mask drops the file type and keeps the permission, set-id and sticky bits: a regular
    // file with st_mode 0100640 gives "640".
    return QByteArray::number(info.st_mode & 07777, 8).toStdString();
}
#endif

} // namespace

TEST(DadosProjetoBytes, ExemplosNosSeusDeslocamentos)
{
    TDadosProjeto d;
    d.Comprimento = 12.5;
    d.FatorProtecaoBrise = 0.2;
    d.NumPavimentos = 3;
    d.TipoDeVidro = QStringLiteral("Definido pelo usuário");
    d.HorasOcupDia = QStringLiteral("8 horas");
    const QByteArray b = Serializar(d);
    // The size follows from the layout: 16 doubles take 128 bytes, two 32-bit counts 8, and seven
    // texts of one length byte plus 255 characters 1792, which makes 1928.
    ASSERT_EQ(b.size(), 1928);

    // 12.5 is 0x4029000000000000 as a double; with the lowest byte first, its two nonzero bytes
    // come last.
    EXPECT_EQ(b.mid(0, 8), QByteArray::fromHex("0000000000002940"));
    EXPECT_EQ(b.mid(56, 8), QByteArray::fromHex("9a9999999999c93f"));
    EXPECT_EQ(b.mid(128, 4), QByteArray::fromHex("03000000"));

    // A text starts with its length in characters, here 21, and each character takes one byte, so
    // the accented a is the single byte e1 rather than the two of UTF-8.
    EXPECT_EQ(b.at(648), 21);
    EXPECT_EQ(b.mid(649, 21), QByteArray("Definido pelo usu\xe1rio"));

    EXPECT_EQ(b.mid(904, 8), QByteArray::fromHex("073820686f726173"));

    // Nothing else was set: every other byte, text tails included, is zero.
    QByteArray resto = b;
    resto.replace(0, 8, QByteArray(8, '\0'));
    resto.replace(56, 8, QByteArray(8, '\0'));
    resto.replace(128, 4, QByteArray(4, '\0'));
    // 22 bytes are the length byte and the 21 characters; the eight at 904 are likewise a length
    // of 7 and "8 horas".
    resto.replace(648, 22, QByteArray(22, '\0'));
    resto.replace(904, 8, QByteArray(8, '\0'));
    EXPECT_EQ(resto, QByteArray(1928, '\0'));
}

TEST(DadosProjetoBytes, CadaCampoNoSeuDeslocamento)
{
    const TDadosProjeto d = RegistroCompleto();
    const QByteArray b = Serializar(d);
    ASSERT_EQ(b.size(), 1928);

    const struct {
        qsizetype deslocamento;
        double valor;
    } numeros[] = {
        {0, d.Comprimento},          {8, d.Largura},
        {16, d.PeDireito},           {24, d.PotInstaladaIlumin},
        {32, d.PotInstaladaEquip},   {40, d.ValorFatorSolarDosVidros},
        {48, d.AreaDeVidroFachada},  {56, d.FatorProtecaoBrise},
        {64, d.Transmitancia},       {72, d.Absortividade},
        {80, d.AreaDaCobertura},     {88, d.AreaTotalDaFachada},
        {96, d.AreaTotalConstruida}, {104, d.ConsumoAnual},
        {112, d.ConsumoVerao},       {120, d.ConsumoInverno},
    };
    // The doubles are compared for exact equality, which is right here because the record copies
    // their bits and rounds nothing.
    for (const auto &n : numeros)
        EXPECT_EQ(NumeroEm(b, n.deslocamento), n.valor) << "offset " << n.deslocamento;

    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 128), 3);
    EXPECT_EQ(b.mid(132, 4), QByteArray::fromHex("f9ffffff"));

    // The text fields begin at 136 and lie 256 bytes apart. Some literals are split after a hex
    // escape because a following letter from a to f, as the c in "cio", would otherwise be read as
    // part of the escape.
    const struct {
        qsizetype deslocamento;
        QByteArray texto;
    } textos[] = {
        {136, "Telha de barro sem forro"},
        {392, "P\xe9rola"},
        {648, "Definido pelo usu\xe1rio"},
        {904, "8 horas"},
        {1160, "Edif\xed"
               "cio \x93Sede\x94 \x97 \x80"},
        {1416, "Rua \xc2"
               "ngelo \x8c"
               "ster, 1"},
        {1672, "Jos\xe9"},
    };
    for (const auto &t : textos) {
        SCOPED_TRACE(t.deslocamento);
        // The cast matters for lengths above 127, which a signed char would show as negative.
        EXPECT_EQ(static_cast<uchar>(b.at(t.deslocamento)), t.texto.size());
        EXPECT_EQ(b.mid(t.deslocamento + 1, t.texto.size()), t.texto);
        // The unused rest of the 255 characters must be zero, so nothing from memory or from an
        // earlier text gets into the file.
        EXPECT_EQ(b.mid(t.deslocamento + 1 + t.texto.size(), 255 - t.texto.size()),
                  QByteArray(255 - t.texto.size(), '\0'));
    }
}

TEST(DadosProjetoBytes, TextoLongoCortadoEm255Caracteres)
{
    TDadosProjeto d;
    // 257 characters: the cut at 255 keeps the 254 letters and the ç and drops both Z. The ç at
    // the very end shows that the limit counts stored bytes, one per character, and not UTF-8
    // bytes.
    d.NomeEdif = QString(254, u'a') + QStringLiteral("çZZ");
    const QByteArray b = Serializar(d);
    ASSERT_EQ(b.size(), 1928);
    EXPECT_EQ(static_cast<uchar>(b.at(1160)), 255);
    EXPECT_EQ(b.mid(1161, 255), QByteArray(254, 'a') + "\xe7");
    EXPECT_EQ(b.at(1416), 0) << "the cut must not spill into the next field";
    ASSERT_TRUE(DesserializarDadosProjeto(b).has_value());
    EXPECT_EQ(DesserializarDadosProjeto(b)->NomeEdif, QString(254, u'a') + QStringLiteral("ç"));
    // The public cut gives the same text as a save followed by a load, so a caller can know
    // beforehand what the file will hold.
    EXPECT_EQ(CortarTextoCurto(d.NomeEdif), QString(254, u'a') + QStringLiteral("ç"));
}

TEST(DadosProjetoBytes, TextoForaDoWindows1252NaoEGravado)
{
    // The last two would slip through a lenient conversion. U+0080 is a control character, while
    // byte 0x80 means the euro sign and would be read back as that; U+2015 merely resembles the em
    // dash and has no code of its own.
    for (const QString &texto : {QStringLiteral("Ł"), QStringLiteral("Prédio \U0001F3E2"),
                                 QString(QChar(0x0080)), QStringLiteral("a\u2015b")}) {
        TDadosProjeto d = RegistroCompleto();
        d.AnalistaEdf = texto;
        EXPECT_FALSE(SerializarDadosProjeto(d).has_value()) << qPrintable(texto);
    }
    // What lies beyond the cut is never stored, so it cannot be altered.
    TDadosProjeto d;
    // The Ł is character 256, just past the 255 that are kept.
    d.NomeEdif = QString(255, u'a') + QStringLiteral("Ł");
    EXPECT_TRUE(SerializarDadosProjeto(d).has_value());
}

TEST(DadosProjetoBytes, LeituraTomaNumerosETextosComoGravados)
{
    QByteArray b(1928, '\0');
    // A NaN with its quiet bit clear and a payload. Passing it through floating-point arithmetic
    // may change those bits, so the test asks for the exact pattern, which also gets round NaN
    // never being equal to itself.
    const double nanComCarga = std::bit_cast<double>(quint64(0x7ff4000000001234));
    const double inf = std::numeric_limits<double>::infinity();
    const double subnormal = std::numeric_limits<double>::denorm_min();
    qToLittleEndian(std::bit_cast<quint64>(nanComCarga), b.data() + 0);
    qToLittleEndian(std::bit_cast<quint64>(inf), b.data() + 56);
    qToLittleEndian(std::bit_cast<quint64>(-inf), b.data() + 64);
    qToLittleEndian(std::bit_cast<quint64>(-0.0), b.data() + 72);
    qToLittleEndian(std::bit_cast<quint64>(subnormal), b.data() + 120);
    qToLittleEndian<qint32>(std::numeric_limits<qint32>::min(), b.data() + 128);
    qToLittleEndian<qint32>(std::numeric_limits<qint32>::max(), b.data() + 132);
    // Length 0 with leftovers behind it, and a text of every byte but zero,
    // with the five bytes Windows-1252 leaves undefined among them.
    b.replace(392, 8,
              QByteArray("\x00"
                         "Branco",
                         7) +
                  'X');
    b[648] = char(255);
    // Byte i lands at character index i - 1, since position 648 itself holds the length. The
    // checks below therefore look up 0x80 - 1 and 0x81 - 1.
    for (int i = 1; i <= 255; ++i)
        b[648 + i] = char(i);
    b.replace(904, 9,
              QByteArray("\x03"
                         "8 horas!",
                         9)); // stale tail after 3 bytes

    const std::optional<TDadosProjeto> d = DesserializarDadosProjeto(b);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(std::bit_cast<quint64>(d->Comprimento), quint64(0x7ff4000000001234));
    EXPECT_EQ(d->FatorProtecaoBrise, inf);
    EXPECT_EQ(d->Transmitancia, -inf);
    // -0.0 compares equal to 0.0, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(d->Absortividade));
    EXPECT_EQ(d->ConsumoInverno, subnormal);
    EXPECT_EQ(d->NumPavimentos, std::numeric_limits<qint32>::min());
    EXPECT_EQ(d->PessoasPavimento, std::numeric_limits<qint32>::max());
    EXPECT_TRUE(d->CorDaCobertura.isEmpty());
    EXPECT_EQ(d->TipoDeVidro.size(), 255);
    EXPECT_EQ(d->TipoDeVidro.at(0x80 - 1), QChar(0x20AC));
    // Windows-1252 leaves byte 0x81 undefined. Reading maps it to the control character of the
    // same number, which lets the save below give the same byte back.
    EXPECT_EQ(d->TipoDeVidro.at(0x81 - 1), QChar(0x81));
    EXPECT_EQ(d->HorasOcupDia, QStringLiteral("8 h"));

    // Written back, the record gives the same bytes except the text tails,
    // which are now zero.
    QByteArray esperado = b;
    // The field at 392 has length 0, so the 7 bytes after it are leftovers. The one at 904 keeps
    // its length byte and three characters, which makes its leftovers start at 904 + 1 + 3 = 908;
    // 5 of the 9 bytes put there remain.
    esperado.replace(393, 7, QByteArray(7, '\0'));
    esperado.replace(908, 5, QByteArray(5, '\0'));
    EXPECT_EQ(Serializar(*d), esperado);
}

TEST(DadosProjetoBytes, DesserializarPedeAoMenos1928Bytes)
{
    EXPECT_FALSE(DesserializarDadosProjeto(QByteArray()).has_value());
    // One byte short of a record is refused outright, with no partly filled result. Exactly 1928
    // zero bytes are a valid record and equal a default-constructed one.
    EXPECT_FALSE(DesserializarDadosProjeto(QByteArray(1927, '\0')).has_value());
    const std::optional<TDadosProjeto> zeros = DesserializarDadosProjeto(QByteArray(1928, '\0'));
    ASSERT_TRUE(zeros.has_value());
    EXPECT_EQ(*zeros, TDadosProjeto{});
}

// Each test gets a fresh instance and with it an empty folder, which QTemporaryDir deletes
// afterwards. The exact folder listings below rely on nothing else being in it.
class DadosProjetoArquivo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    QString Caminho(const QString &nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
};

TEST_F(DadosProjetoArquivo, GravaELeORegistroCompleto)
{
    const TDadosProjeto d = RegistroCompleto();
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    ASSERT_EQ(GravarDadosProjeto(caminho, d), ResultadoGravacao::Ok);
    EXPECT_EQ(Ler(caminho), Serializar(d));
    // The listing shows that the save left no temporary file beside the project.
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("obra.tmv")});
    const std::optional<TDadosProjeto> lido = LerDadosProjeto(caminho);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(*lido, d);
}

TEST_F(DadosProjetoArquivo, TextoMaisCurtoNaoDeixaRestoDoAnterior)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    TDadosProjeto d = RegistroCompleto();
    d.NomeEdif = QString(255, u'N');
    d.CorDaCobertura = QStringLiteral("Alumínio polido");
    ASSERT_EQ(GravarDadosProjeto(caminho, d), ResultadoGravacao::Ok);
    // A longer, older file too: nothing of its tail may remain.
    Escrever(caminho, Ler(caminho) + QByteArray(72, 'T'));

    d.NomeEdif = QStringLiteral("Sede");
    d.CorDaCobertura = QString();
    ASSERT_EQ(GravarDadosProjeto(caminho, d), ResultadoGravacao::Ok);
    const QByteArray b = Ler(caminho);
    ASSERT_EQ(b.size(), 1928);
    // The old name filled all 255 characters. Now the length byte and "Sede" take five bytes, and
    // the remaining 251 of the 256-byte field must be zero; the emptied colour below must be zero
    // throughout, length included.
    EXPECT_EQ(b.mid(1160, 5), QByteArray("\x04Sede"));
    EXPECT_EQ(b.mid(1165, 251), QByteArray(251, '\0'));
    EXPECT_EQ(b.mid(392, 256), QByteArray(256, '\0'));
}

TEST_F(DadosProjetoArquivo, LeituraPorTamanhoDoArquivo)
{
    // The records are tried one byte short, at the exact size and with 72 bytes to spare. Bytes
    // beyond 1928 are ignored, so the 2000-byte file reads as the same project as the record
    // alone.
    const QByteArray registro = Serializar(RegistroCompleto());
    const struct {
        const char *nome;
        QByteArray bytes;
        bool le;
    } casos[] = {
        {"vazio", QByteArray(), false},
        {"1927", registro.left(1927), false},
        {"1928", registro, true},
        {"2000", registro + QByteArray(72, '\xff'), true},
        {"zeros", QByteArray(1928, '\0'), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = Caminho(QString::fromLatin1(c.nome));
        Escrever(caminho, c.bytes);
        const std::optional<TDadosProjeto> d = LerDadosProjeto(caminho);
        EXPECT_EQ(d.has_value(), c.le);
        if (d) {
            EXPECT_EQ(d, DesserializarDadosProjeto(c.bytes));
        }
        EXPECT_EQ(Ler(caminho), c.bytes) << "reading must not change the file";
    }
    EXPECT_EQ(LerDadosProjeto(Caminho(QStringLiteral("2000"))), RegistroCompleto());
    EXPECT_EQ(LerDadosProjeto(Caminho(QStringLiteral("zeros"))), TDadosProjeto{});
}

TEST_F(DadosProjetoArquivo, AbrirSoPedeLeitura)
{
    // A missing file, a folder and a pipe each give no value. The reader has to return by itself,
    // as nothing else in the test would end a wait.
    EXPECT_FALSE(LerDadosProjeto(Caminho(QStringLiteral("nao-existe.tmv"))).has_value());
    EXPECT_FALSE(LerDadosProjeto(pasta.path()).has_value()) << "a folder is not a project";
#ifdef Q_OS_UNIX
    // A pipe would block the reader forever.
    const QByteArray fifo = Caminho(QStringLiteral("fila.tmv")).toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    EXPECT_FALSE(LerDadosProjeto(QString::fromLocal8Bit(fifo)).has_value());
#endif

    const QString caminho = Caminho(QStringLiteral("somente-leitura.tmv"));
    Escrever(caminho, Serializar(RegistroCompleto()));
    // With no write permission for anyone, a reader that asked for read and write access would
    // fail for an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ReadOther));
    const std::optional<TDadosProjeto> d = LerDadosProjeto(caminho);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, RegistroCompleto());
}

TEST_F(DadosProjetoArquivo, GravacaoRecusadaPreservaArquivoAntigo)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    const QByteArray antigo = Serializar(RegistroCompleto());
    Escrever(caminho, antigo);

    TDadosProjeto d = RegistroCompleto();
    // Ω has no code in Windows-1252, so the record cannot be serialized. The refusal must reach
    // neither the old file nor the folder around it.
    d.NomeEdif = QStringLiteral("Prédio Ω");
    EXPECT_EQ(GravarDadosProjeto(caminho, d), ResultadoGravacao::Falhou);
    EXPECT_EQ(Ler(caminho), antigo);
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("obra.tmv")});
}

TEST_F(DadosProjetoArquivo, CaminhoInvalidoFalhaSemCriarNada)
{
    const QString arquivoComum = Caminho(QStringLiteral("comum"));
    Escrever(arquivoComum, "x");
    // Three targets that cannot be written: a path that goes through a plain file, one in a folder
    // that does not exist, and a folder itself. The save must not create the missing folder on its
    // own.
    EXPECT_EQ(GravarDadosProjeto(arquivoComum + QStringLiteral("/obra.tmv"), RegistroCompleto()),
              ResultadoGravacao::Falhou);
    EXPECT_EQ(
        GravarDadosProjeto(Caminho(QStringLiteral("nao-existe/obra.tmv")), RegistroCompleto()),
        ResultadoGravacao::Falhou);
    EXPECT_EQ(GravarDadosProjeto(pasta.path(), RegistroCompleto()), ResultadoGravacao::Falhou);
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("comum")});
    EXPECT_EQ(Ler(arquivoComum), QByteArray("x"));
}

#if defined(Q_OS_UNIX)
// The kernel refuses writes past RLIMIT_FSIZE, which is how a full disk looks
// to the writer: a short write, then an error. Sweeping the limit over the
// record makes the write fail after every possible number of bytes.
class LimiteDeTamanho {
public:
    explicit LimiteDeTamanho(rlim_t bytes)
    {
        // By default SIGXFSZ kills the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the saving code can handle.
        sinalAnterior = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &anterior);
        rlimit novo = anterior;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        novo.rlim_cur = bytes;
        ativo = setrlimit(RLIMIT_FSIZE, &novo) == 0;
    }
    // The limit goes back before the signal handler, so at no moment is the low limit in force
    // together with the default action that kills the process.
    ~LimiteDeTamanho()
    {
        setrlimit(RLIMIT_FSIZE, &anterior);
        std::signal(SIGXFSZ, sinalAnterior);
    }
    // False when the system refused the limit. Tests assert it, because without the limit the save
    // would succeed and prove nothing.
    bool ativo = false;

private:
    rlimit anterior{};
    void (*sinalAnterior)(int) = nullptr;
};

TEST_F(DadosProjetoArquivo, DiscoCheioEmQualquerPontoPreservaArquivoAntigo)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    const QString novo = Caminho(QStringLiteral("nova.tmv"));
    // Longer than a record by 100 bytes, so even a file cut back to the record's size would be
    // noticed.
    const QByteArray antigo = Serializar(RegistroCompleto()) + QByteArray(100, 'R');
    Escrever(caminho, antigo);
    TDadosProjeto d = RegistroCompleto();
    d.NomeEdif = QStringLiteral("Outro nome");
    d.ConsumoAnual = 1.5;

    // The limits run from 0 to 1927, each too small for the 1928 bytes of a record; exactly 1928
    // is tried after the loop and must be enough.
    for (rlim_t limite = 0; limite < 1928; ++limite) {
        ResultadoGravacao sobreAntigo, semAntigo;
        {
            // The limit binds the whole process, so this block ends before the checks and leaves
            // them and the test's own output unaffected.
            LimiteDeTamanho l(limite);
            ASSERT_TRUE(l.ativo);
            sobreAntigo = GravarDadosProjeto(caminho, d);
            semAntigo = GravarDadosProjeto(novo, d);
        }
        // A limit that lets a save through changes the file the next limits
        // check, so the sweep stops at the first one.
        ASSERT_EQ(sobreAntigo, ResultadoGravacao::Falhou) << "limit " << limite;
        ASSERT_EQ(semAntigo, ResultadoGravacao::Falhou) << "limit " << limite;
        ASSERT_EQ(Ler(caminho), antigo) << "limit " << limite;
        ASSERT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("obra.tmv")})
            << "limit " << limite;
    }

    ResultadoGravacao r;
    {
        LimiteDeTamanho l(1928);
        r = GravarDadosProjeto(caminho, d);
    }
    EXPECT_EQ(r, ResultadoGravacao::Ok);
    EXPECT_EQ(Ler(caminho), Serializar(d));
}
#endif

TEST_F(DadosProjetoArquivo, SubstituicaoMantemPermissoesDoArquivo)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    Escrever(caminho, QByteArray(10, 'x'));
    const QFileDevice::Permissions permissoes =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(caminho, permissoes));
    ASSERT_EQ(GravarDadosProjeto(caminho, RegistroCompleto()), ResultadoGravacao::Ok);
    // The User flags tell what the current user may do and depend on who runs the test, so they
    // are masked out; the owner and group flags are what the file itself stores.
    EXPECT_EQ(QFile::permissions(caminho) &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              permissoes);
}

#ifdef __linux__
TEST_F(DadosProjetoArquivo, FalhaAoSincronizarPreservaArquivoAntigo)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    const QByteArray antigo = Serializar(RegistroCompleto()) + QByteArray(100, 'R');
    Escrever(caminho, antigo);
    TDadosProjeto d = RegistroCompleto();
    d.ConsumoAnual = 1.5;

    // An input/output error and a full disk can both first show at the sync, after the writes
    // appeared to succeed. By then the old name must still lead to the old bytes.
    for (const int erro : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::strerror(erro));
        ResultadoGravacao sobreAntigo, semAntigo;
        {
            // Covers both a replacement and a new file. After the block the switch is back at 0,
            // which lets the final save succeed.
            FalharChamada falha(falhaSincronizacao, erro);
            sobreAntigo = GravarDadosProjeto(caminho, d);
            semAntigo = GravarDadosProjeto(Caminho(QStringLiteral("nova.tmv")), d);
        }
        EXPECT_EQ(sobreAntigo, ResultadoGravacao::Falhou);
        EXPECT_EQ(semAntigo, ResultadoGravacao::Falhou);
        EXPECT_EQ(Ler(caminho), antigo);
        EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("obra.tmv")});
    }

    // The same save goes through once the disk answers again.
    ASSERT_EQ(GravarDadosProjeto(caminho, d), ResultadoGravacao::Ok);
    EXPECT_EQ(Ler(caminho), Serializar(d));
}

TEST_F(DadosProjetoArquivo, FalhaAoCopiarPermissoesPreservaArquivoAntigo)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    const QByteArray antigo = Serializar(RegistroCompleto());
    Escrever(caminho, antigo);
    // Uses the path-based call, which the fchmod replacement leaves alone, and gives the file a
    // mode that the save will have to copy.
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0640), 0);
    TDadosProjeto d = RegistroCompleto();
    d.NumPavimentos = 12;

    ResultadoGravacao r;
    {
        // Armed around the save only. A replacement that cannot get the old mode counts as failed,
        // since going on would change who may read the project.
        FalharChamada falha(falhaPermissoes, EPERM);
        r = GravarDadosProjeto(caminho, d);
    }
    EXPECT_EQ(r, ResultadoGravacao::Falhou) << "the new file would not keep mode 0640";
    EXPECT_EQ(Ler(caminho), antigo);
    EXPECT_EQ(Modo(caminho), "640");
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("obra.tmv")});
}

// A folder that cannot be synced after the rename leaves the new file in
// place under its name: that is told apart from a file that was not written.
TEST_F(DadosProjetoArquivo, PastaQueNaoVaiAoDiscoDeixaOArquivoNovo)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    const QString novo = Caminho(QStringLiteral("nova.tmv"));
    Escrever(caminho, "antigo");
    TDadosProjeto d = RegistroCompleto();
    d.ConsumoAnual = 1.5;

    ResultadoGravacao sobreAntigo, semAntigo;
    QString motivo;
    {
        FalharChamada falha(falhaSincronizacaoPasta, EIO);
        // The reason is filled in for this result as well, although the file was written; the
        // caller tells the two cases apart by the returned state, not by an empty text.
        sobreAntigo = GravarDadosProjeto(caminho, d, nullptr, &motivo);
        semAntigo = GravarDadosProjeto(novo, d);
    }
    EXPECT_EQ(sobreAntigo, ResultadoGravacao::PastaNaoSincronizada);
    EXPECT_EQ(semAntigo, ResultadoGravacao::PastaNaoSincronizada);
    EXPECT_EQ(motivo, QStringLiteral("erro de entrada e saída (o disco pode estar com defeito ou "
                                     "ter sido desconectado)"));
    EXPECT_EQ(Ler(caminho), Serializar(d));
    EXPECT_EQ(Ler(novo), Serializar(d));
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(Conteudo(pasta.path()),
              (QStringList{QStringLiteral("nova.tmv"), QStringLiteral("obra.tmv")}));
}

// Every failure says why, in the words the user reads after "não foi possível
// gravar"; the old file stays and nothing is left beside it. A folder that
// cannot be synced is the one failure after which the file is written.
TEST_F(DadosProjetoArquivo, CadaFalhaDizOMotivo)
{
    const QString cheio = QStringLiteral("o disco está cheio");
    const QString entradaSaida = QStringLiteral(
        "erro de entrada e saída (o disco pode estar com defeito ou ter sido desconectado)");
    const QString pastaSemPermissao = QStringLiteral("sem permissão para gravar na pasta");
    const QString somenteLeitura =
        QStringLiteral("sem permissão: o disco ou a pasta é somente leitura");
    using E = EtapaGravacao;
    // Each case pairs the step that fails with the system error. The step can change the wording:
    // EACCES while creating or swapping speaks of the folder, while ENOSPC reads the same at each
    // step listed.
    const struct {
        EtapaGravacao etapa;
        int erro;
        QString motivo;
    } casos[] = {
        {E::CriarTemporario, EACCES, pastaSemPermissao},
        {E::CriarTemporario, EROFS, somenteLeitura},
        {E::CriarTemporario, ENOSPC, cheio},
        {E::Escrever, ENOSPC, cheio},
        {E::Escrever, EDQUOT,
         QStringLiteral("o disco está cheio (a cota de espaço do usuário acabou)")},
        {E::Escrever, EIO, entradaSaida},
        {E::Escrever, EFBIG, QStringLiteral("o arquivo ficou grande demais para o disco")},
        {E::SincronizarArquivo, EIO, entradaSaida},
        {E::SincronizarArquivo, ENOSPC, cheio},
        {E::Trocar, EACCES, pastaSemPermissao},
        {E::Trocar, EROFS, somenteLeitura},
        // Any other error is named by the system, after its number.
        {E::Trocar, EXDEV,
         QStringLiteral("erro do sistema %1 (%2)").arg(EXDEV).arg(qt_error_string(EXDEV))},
    };
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    const QString novo = Caminho(QStringLiteral("nova.tmv"));
    Escrever(caminho, "antigo");
    for (const auto &c : casos) {
        SCOPED_TRACE(std::strerror(c.erro));
        SCOPED_TRACE(int(c.etapa));
        ResultadoGravacaoSegura sobreAntigo, semAntigo;
        {
            teste::FalhaNaGravacao falha(c.etapa, c.erro);
            // Each case runs over an existing file and on a name not yet used, because the failure
            // must be reported alike and leave nothing new in either situation.
            sobreAntigo = GravarArquivoSeguro(caminho, QByteArrayView("novo"));
            semAntigo = GravarArquivoSeguro(novo, QByteArrayView("novo"));
        }
        EXPECT_EQ(sobreAntigo.estado, EstadoGravacao::NaoGravado);
        EXPECT_EQ(sobreAntigo.motivo, c.motivo);
        EXPECT_EQ(semAntigo.estado, EstadoGravacao::NaoGravado);
        EXPECT_EQ(semAntigo.motivo, c.motivo);
        EXPECT_EQ(Ler(caminho), QByteArray("antigo"));
        EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("obra.tmv")});
    }

    QString motivo;
    ResultadoGravacao r;
    {
        // The reason equals that of a full disk during writing, yet the new record is in place.
        // Only the state separates this case from the one below, where the file keeps the contents
        // written here.
        teste::FalhaNaGravacao falha(EtapaGravacao::SincronizarPasta, ENOSPC);
        r = GravarDadosProjeto(caminho, RegistroCompleto(), nullptr, &motivo);
    }
    EXPECT_EQ(r, ResultadoGravacao::PastaNaoSincronizada);
    EXPECT_EQ(motivo, cheio);
    EXPECT_EQ(Ler(caminho), Serializar(RegistroCompleto()));

    // The same through the record's own save, and a text the file cannot hold.
    {
        teste::FalhaNaGravacao falha(EtapaGravacao::Escrever, ENOSPC);
        r = GravarDadosProjeto(caminho, RegistroCompleto(), nullptr, &motivo);
    }
    EXPECT_EQ(r, ResultadoGravacao::Falhou);
    EXPECT_EQ(motivo, cheio);
    TDadosProjeto d = RegistroCompleto();
    d.NomeEdif = QStringLiteral("Prédio Ω");
    EXPECT_EQ(GravarDadosProjeto(caminho, d, nullptr, &motivo), ResultadoGravacao::Falhou);
    EXPECT_EQ(motivo, QStringLiteral("um texto tem caracteres que o arquivo não consegue guardar"));
    EXPECT_EQ(GravarArquivoSeguro(pasta.path(), QByteArrayView("x")).motivo,
              QStringLiteral("o nome é de uma pasta, não de um arquivo"));
    EXPECT_EQ(
        GravarArquivoSeguro(Caminho(QStringLiteral("nao-ha/obra.tmv")), QByteArrayView("x")).motivo,
        QStringLiteral("a pasta não existe"));
}

namespace {

// The two attributes play different parts: the first governs access to the file or folder that
// carries it, the second exists on folders and is inherited by what is created inside.
constexpr char kAcl[] = "system.posix_acl_access";
constexpr char kAclPadrao[] = "system.posix_acl_default";

// An ACL as the kernel stores it in its extended attribute, the same bytes
// setfacl writes: a version, then (tag, permissions, id) per entry.
QByteArray Acl(std::initializer_list<std::array<quint32, 3>> entradas)
{
    // Four bytes of version, then eight for each entry: two for the tag, two for the permissions
    // and four for the id, all little-endian. The five entries of kAclDaemon come to 44 bytes.
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(2, bytes.data());
    for (const auto &[tag, permissoes, id] : entradas) {
        char entrada[8];
        qToLittleEndian<quint16>(quint16(tag), entrada);
        qToLittleEndian<quint16>(quint16(permissoes), entrada + 2);
        qToLittleEndian<quint32>(id, entrada + 4);
        bytes.append(entrada, 8);
    }
    return bytes;
}

// Fills the id of entries that name no particular user or group.
constexpr quint32 kSemId = 0xFFFFFFFF;
// Entries have to be listed in this ascending order, or the kernel rejects the attribute. kMascara
// limits what kUsuario and kGrupoDono grant.
constexpr quint32 kDono = 0x01, kUsuario = 0x02, kGrupoDono = 0x04, kMascara = 0x10, kOutros = 0x20;

// user::rw- user:daemon:rw- group::r-- mask::rw- other::---, as
// "setfacl -m u:daemon:rw" leaves a file of mode 0640.
const QByteArray kAclDaemon = Acl({{kDono, 6, kSemId},
                                   {kUsuario, 6, 1},
                                   {kGrupoDono, 4, kSemId},
                                   {kMascara, 6, kSemId},
                                   {kOutros, 0, kSemId}});

// A missing attribute, an unreadable path and a value over 4096 bytes all give no value. On
// success the buffer is cut to the length the kernel reported.
std::optional<QByteArray> Atributo(const QString &caminho, const char *nome)
{
    QByteArray valor(4096, '\0');
    const ssize_t n =
        ::getxattr(QFile::encodeName(caminho).constData(), nome, valor.data(), valor.size());
    return n < 0 ? std::nullopt : std::optional(valor.first(n));
}

// Flags of 0 create the attribute or replace an existing one. On failure errno is left for the
// caller to inspect.
bool DefinirAtributo(const QString &caminho, const char *nome, const QByteArray &valor)
{
    return ::setxattr(QFile::encodeName(caminho).constData(), nome, valor.constData(),
                      size_t(valor.size()), 0) == 0;
}

} // namespace

// A project shared through an ACL keeps it: the user the ACL names keeps
// write access, the group does not gain it, and the file's other extended
// attributes stay. A folder's default ACL does not give the replacement an
// ACL the old file did not have.
TEST_F(DadosProjetoArquivo, AclEAtributosDoArquivoSubstituidoFicam)
{
    const QString caminho = Caminho(QStringLiteral("equipe.tmv"));
    Escrever(caminho, "antigo");
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0640), 0);
    if (!DefinirAtributo(caminho, kAcl, kAclDaemon)) {
        // errno is read straight after the failed call, before anything else can overwrite it. A
        // file system without ACLs skips the test; any other error fails it.
        if (errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system of " << pasta.path().toStdString() << " refuses ACLs";
        FAIL() << std::strerror(errno);
    }
    ASSERT_TRUE(DefinirAtributo(caminho, "user.termiva.origem", "medição 3"))
        << std::strerror(errno);
    const std::optional<QByteArray> antes = Atributo(caminho, kAcl);
    ASSERT_TRUE(antes.has_value());
    // The owning group itself has only read in the ACL. Copying mode 660 without the ACL would
    // therefore give that group the write access this test says it must not gain.
    ASSERT_EQ(Modo(caminho), "660") << "the mask shows as the group's bits";

    ASSERT_EQ(GravarArquivoSeguro(caminho, QByteArrayView("novo")).estado, EstadoGravacao::Gravado);
    EXPECT_EQ(Ler(caminho), QByteArray("novo"));
    EXPECT_EQ(Atributo(caminho, kAcl), antes);
    EXPECT_EQ(Modo(caminho), "660");
    EXPECT_EQ(Atributo(caminho, "user.termiva.origem"), QByteArray("medição 3"));

    // Made before the folder had a default ACL, the file has none of its own.
    const QString sub = Caminho(QStringLiteral("compartilhada"));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("compartilhada")));
    const QString semAcl = sub + QStringLiteral("/obra.tmv");
    Escrever(semAcl, "antigo");
    ASSERT_EQ(::chmod(QFile::encodeName(semAcl).constData(), 0600), 0);
    // Set only after the file exists, so the file inherits nothing from it. A temporary file
    // created here during the save would inherit it, and that inherited ACL must not end up on the
    // replacement.
    ASSERT_TRUE(DefinirAtributo(sub, kAclPadrao,
                                Acl({{kDono, 7, kSemId},
                                     {kUsuario, 7, 1},
                                     {kGrupoDono, 5, kSemId},
                                     {kMascara, 7, kSemId},
                                     {kOutros, 5, kSemId}})))
        << std::strerror(errno);
    ASSERT_EQ(GravarArquivoSeguro(semAcl, QByteArrayView("novo")).estado, EstadoGravacao::Gravado);
    EXPECT_EQ(Atributo(semAcl, kAcl), std::nullopt);
    EXPECT_EQ(Modo(semAcl), "600");
}

TEST_F(DadosProjetoArquivo, ArquivoNovoTemAsPermissoesDaUmask)
{
    // A new file has no permissions to copy, so a failing fchmod cannot matter.
    FalharChamada falha(falhaPermissoes, EPERM);
    // Each mask takes its bits away from 0666: 022 leaves 644, 027 leaves 640 and 077 leaves 600.
    for (const mode_t mascara : {022, 027, 077}) {
        SCOPED_TRACE(mascara);
        const QString caminho = Caminho(QString::number(mascara) + QStringLiteral(".tmv"));
        // The umask belongs to the whole process. It is put back right after the save, ahead of
        // the ASSERT, which could return early and leave the other tests with it.
        const mode_t anterior = ::umask(mascara);
        const ResultadoGravacao r = GravarDadosProjeto(caminho, RegistroCompleto());
        ::umask(anterior);
        ASSERT_EQ(r, ResultadoGravacao::Ok);
        EXPECT_EQ(Modo(caminho), QByteArray::number(0666 & ~mascara, 8).toStdString());
        EXPECT_EQ(Ler(caminho), Serializar(RegistroCompleto()));
    }
}

TEST_F(DadosProjetoArquivo, FilaTrocadaAntesDeAbrirNaoBloqueiaALeitura)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    Escrever(caminho, Serializar(RegistroCompleto()));
    const QByteArray nome = QFile::encodeName(caminho);
    // The switch holds a bare pointer into nome, so the array has to outlive the read.
    trocarPorFila = nome.constData();
    filaAbertaComEspera = false;

    const std::optional<TDadosProjeto> d = LerDadosProjeto(caminho);
    // The replacement of open clears the pointer when it swaps the file, so null means that the
    // reader did reach the path.
    const bool trocada = trocarPorFila == nullptr;
    // Reset before the ASSERT, since returning with it set would leave the switch pointing into a
    // destroyed array.
    trocarPorFila = nullptr;
    ASSERT_TRUE(trocada) << "the reader never opened the path";
    EXPECT_FALSE(d.has_value());
    EXPECT_FALSE(filaAbertaComEspera) << "the reader would wait forever for a writer";
}

namespace {
// A pipe between a writing child and the test, one byte a signal.
struct Sinal {
    // Has to be created before the fork so that parent and child share the pipe. It carries
    // signals one way, which is why the test below uses two.
    int fd[2] = {-1, -1};
    Sinal() { EXPECT_EQ(::pipe(fd), 0); }
    ~Sinal()
    {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void dar() const { EXPECT_EQ(::write(fd[1], "x", 1), 1); }
    // Blocks until a byte arrives; an error or the end of the pipe gives false.
    bool esperar() const
    {
        char c = 0;
        return ::read(fd[0], &c, 1) == 1;
    }
};

int EsperarFilho(pid_t filho)
{
    int estado = 0;
    // A signal can interrupt waitpid without the child having ended, so EINTR tries again and
    // other errors give -1.
    while (::waitpid(filho, &estado, 0) == -1)
        if (errno != EINTR)
            return -1;
    // Follows the shell's convention for a child killed by a signal: SIGKILL, number 9, gives 137,
    // which cannot be confused with an exit code of 0 or 1.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}
} // namespace

// Where the system has no unnamed temporary files, a write killed part-way
// leaves one with a name. The next write to the folder removes it, but never
// one another write still holds, nor a file of the user's that merely looks alike.
TEST_F(DadosProjetoArquivo, TemporariosAbandonadosSaemNaProximaGravacao)
{
    recusarArquivoSemNome = true;
    // Turns the switch off on each way out, including the early returns of the ASSERTs.
    struct Restaurar {
        ~Restaurar() { recusarArquivoSemNome = false; }
    } restaurar;
    const QString obra = Caminho(QStringLiteral("obra.tmv"));
    const QByteArray antigo = Serializar(RegistroCompleto());
    Escrever(obra, antigo);
    // Two user files that begin like a temporary name for obra.tmv; both must survive the
    // clean-up.
    Escrever(Caminho(QStringLiteral("obra.tmv.antigo")), "do usuario");
    Escrever(Caminho(QStringLiteral("obra.tmv.ab12CD.txt")), "do usuario");

    // Killed in the middle of its write.
    const pid_t morto = ::fork();
    ASSERT_NE(morto, -1);
    if (morto == 0) {
        (void)GravarArquivoSeguro(obra, [](QIODevice &arquivo) {
            // SIGKILL cannot be caught, so no destructor or clean-up code runs after it and the
            // partly written file stays behind.
            arquivo.write(QByteArray(5000, 'p'));
            ::raise(SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    ASSERT_EQ(EsperarFilho(morto), 128 + SIGKILL);
    // The project, the two lookalikes and the temporary file of the killed child.
    ASSERT_EQ(Conteudo(pasta.path()).size(), 4) << Conteudo(pasta.path()).join(u' ').toStdString();

    // Still writing while another write to the folder runs.
    Sinal escrevendo, continuar;
    const pid_t vivo = ::fork();
    ASSERT_NE(vivo, -1);
    if (vivo == 0) {
        // The child writes, reports that it has started and then waits inside the callback, which
        // holds its temporary file open until the parent allows it to finish.
        const ResultadoGravacaoSegura gravou =
            GravarArquivoSeguro(Caminho(QStringLiteral("lenta.tmv")), [&](QIODevice &arquivo) {
                arquivo.write("lenta");
                escrevendo.dar();
                return continuar.esperar();
            });
        ::_exit(gravou ? 0 : 1);
    }
    // Without this wait the parent might save before the child had a temporary file, and the test
    // would not show that a live one is spared.
    ASSERT_TRUE(escrevendo.esperar());
    ASSERT_EQ(GravarDadosProjeto(Caminho(QStringLiteral("nova.tmv")), RegistroCompleto()),
              ResultadoGravacao::Ok);
    // Listed while the child is still held: the project, the two lookalikes, nova.tmv and the live
    // temporary file make five. The dead child's file would be a sixth.
    const QStringList durante = Conteudo(pasta.path());
    continuar.dar();
    EXPECT_EQ(EsperarFilho(vivo), 0) << "the write in progress was broken";

    EXPECT_EQ(durante.size(), 5) << durante.join(u' ').toStdString();
    EXPECT_EQ(Conteudo(pasta.path()),
              (QStringList{QStringLiteral("lenta.tmv"), QStringLiteral("nova.tmv"),
                           QStringLiteral("obra.tmv"), QStringLiteral("obra.tmv.ab12CD.txt"),
                           QStringLiteral("obra.tmv.antigo")}));
    EXPECT_EQ(Ler(obra), antigo);
    EXPECT_EQ(Ler(Caminho(QStringLiteral("lenta.tmv"))), QByteArray("lenta"));
}

// A power cut after a reported save must not bring the old file back: the
// folder, which holds the rename, reaches the disk before success is told.
TEST_F(DadosProjetoArquivo, PastaVaiAoDiscoDepoisDaTroca)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    Escrever(caminho, "antigo");
    TDadosProjeto d = RegistroCompleto();
    bool pastaSincronizadaComONovo = false;
    aoSincronizar = [&](int fd) {
        struct stat info {};
        // A folder sync counts only if the final name already gives the new bytes, that is, after
        // the rename. Syncing the folder earlier would not make the rename last.
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && Ler(caminho) == Serializar(d))
            pastaSincronizadaComONovo = true;
    };
    const ResultadoGravacao r = GravarDadosProjeto(caminho, d);
    // The function refers to local variables, so it is removed before an ASSERT can leave the
    // test.
    aoSincronizar = nullptr;
    ASSERT_EQ(r, ResultadoGravacao::Ok);
    EXPECT_TRUE(pastaSincronizadaComONovo);
}

// Replacing a pipe or a device would replace the device itself: they are
// written straight into. A pipe nobody reads is an error, not a wait.
TEST_F(DadosProjetoArquivo, ArquivoEspecialRecebeOsBytesSemSerTrocado)
{
    // Devices of our own, so that a fault here cannot replace the system's.
    const QString nulo = Caminho(QStringLiteral("nulo")), cheio = Caminho(QStringLiteral("cheio"));
    // Making device nodes needs privileges, so an ordinary user skips this part and goes on to the
    // pipe. The numbers are those Linux gives to /dev/null, which swallows the bytes, and
    // /dev/full, which answers each write with ENOSPC.
    if (::mknod(QFile::encodeName(nulo).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
        ::mknod(QFile::encodeName(cheio).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        EXPECT_TRUE(GravarArquivoSeguro(nulo, QByteArrayView("nada")));
        const ResultadoGravacaoSegura r = GravarArquivoSeguro(cheio, QByteArrayView("cheio"));
        EXPECT_EQ(r.estado, EstadoGravacao::NaoGravado);
        EXPECT_EQ(r.motivo, QStringLiteral("o disco está cheio"));
        for (const QString &dispositivo : {nulo, cheio}) {
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(dispositivo).constData(), &info), 0);
            EXPECT_TRUE(S_ISCHR(info.st_mode)) << dispositivo.toStdString();
            // Removed so that the folder listing at the end finds nothing but the pipe.
            ASSERT_EQ(::unlink(QFile::encodeName(dispositivo).constData()), 0);
        }
    }

    const QString fila = Caminho(QStringLiteral("fila"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    EXPECT_EQ(GravarArquivoSeguro(fila, QByteArrayView("sem leitor")).motivo,
              QStringLiteral("nenhum programa está lendo o pipe"));

    QByteArray lido;
    // Opening a pipe for reading waits for a writer, so the reader needs a thread of its own.
    // Asking the save to wait for a reader lets the two sides arrive in either order.
    std::thread leitor([&] { lido = Ler(fila); });
    const ResultadoGravacaoSegura gravado = GravarArquivoSeguro(
        fila, [](QIODevice &arquivo) { return arquivo.write("pela fila") == 9; }, nullptr,
        EsperaLeitor::Sim);
    // The join also makes lido ready to read, as the thread writes it without a lock.
    leitor.join();
    EXPECT_TRUE(gravado);
    EXPECT_EQ(lido, QByteArray("pela fila"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(fila).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("fila")});
}
#endif

#ifdef Q_OS_UNIX
namespace {

// Root ignores permission bits, so the tests about them run their subject in a
// child process that first becomes an ordinary user.
constexpr uid_t kUsuarioComum = 65534;
constexpr gid_t kGrupoComum = 65534;

// Exit codes of that child.
enum Saida : int {
    // The codes let the parent tell a wrong result from a failed preparation, and both from a
    // death by signal, which is reported as 128 or more.
    kComoEsperado = 0,
    kPreparoFalhou = 10,
    kResultadoErrado = 11,
    // Not a failure: the parent turns it into a skipped test, since an environment where the bits
    // do not bind the child can prove nothing about them.
    kSemRestricao = 77, // the permission bits do not bind the child
};

// Runs corpo in a child process, as kUsuarioComum when this process is root,
// and returns the child's exit code.
int ComoUsuarioComum(const std::function<int()> &corpo)
{
    // The child works on a copy of the memory, so changes that corpo makes to captured variables
    // are lost to the parent. Only the exit code and the files on disk come back.
    const pid_t filho = ::fork();
    if (filho == -1)
        return kPreparoFalhou;
    // The supplementary groups and the group are given up first and the user last, because after
    // setuid the process no longer has the right to change its groups.
    if (filho == 0) {
        // _exit: the parent's exit handlers (test report, leak check) are not the child's.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kGrupoComum) != 0 ||
                                 ::setuid(kUsuarioComum) != 0))
            ::_exit(kSemRestricao);
        ::_exit(corpo());
    }
    int estado = 0;
    while (::waitpid(filho, &estado, 0) == -1) {
        if (errno != EINTR)
            return kPreparoFalhou;
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

} // namespace

class DadosProjetoUsuarioComum : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The temporary folder belongs to its creator and is closed to others. When that is root,
        // it must be handed over before the ordinary user can create files in it.
        if (::geteuid() == 0) {
            ASSERT_EQ(
                ::chown(QFile::encodeName(pasta.path()).constData(), kUsuarioComum, kGrupoComum),
                0);
        }
    }
    QString Caminho(const QString &nome) const { return pasta.filePath(nome); }

    // Under /tmp rather than TMPDIR, so that the ordinary user can reach it.
    QTemporaryDir pasta{QStringLiteral("/tmp/termiva-XXXXXX")};
};

TEST_F(DadosProjetoUsuarioComum, ArquivoSemPermissaoDeLeituraFalha)
{
    const QString caminho = Caminho(QStringLiteral("fechado.tmv"));
    const int saida = ComoUsuarioComum([&] {
        if (!EscreverBytes(caminho, Serializar(RegistroCompleto())) ||
            !QFile::setPermissions(caminho, QFileDevice::Permissions()))
            return kPreparoFalhou;
        // Tries the forbidden access directly. If it succeeds the permission bits do not restrict
        // this user, and the result of the reader would mean nothing.
        if (QFile probe(caminho); probe.open(QIODevice::ReadOnly))
            return kSemRestricao;
        return LerDadosProjeto(caminho).has_value() ? kResultadoErrado : kComoEsperado;
    });
    if (saida == kSemRestricao)
        GTEST_SKIP() << "file permissions do not restrict this user";
    EXPECT_EQ(saida, kComoEsperado);
}

TEST_F(DadosProjetoUsuarioComum, PastaSemPermissaoDeEscritaFalha)
{
    const QString sub = Caminho(QStringLiteral("protegida"));
    const QString caminho = sub + QStringLiteral("/obra.tmv");
    const QByteArray antigo = Serializar(RegistroCompleto());
    // Gives the folder its write permission back on each way out; without it, an ordinary user
    // could not delete the project inside, and the temporary folder would remain.
    struct Restaurar {
        QString sub;
        ~Restaurar()
        {
            QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        }
    } restaurar{sub};

    const int saida = ComoUsuarioComum([&] {
        // The child creates the folder and the file itself, so it owns both, and then takes away
        // only the folder's write permission. The project stays writable, but no new file can be
        // created beside it.
        if (!QDir(pasta.path()).mkdir(QStringLiteral("protegida")) ||
            !EscreverBytes(caminho, antigo) ||
            !QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
            return kPreparoFalhou;
        if (QFile probe(sub + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly))
            return kSemRestricao;
        TDadosProjeto d = RegistroCompleto();
        d.Comprimento = 99;
        QString motivo;
        return GravarDadosProjeto(caminho, d, nullptr, &motivo) == ResultadoGravacao::Falhou &&
                       motivo == QStringLiteral("sem permissão para gravar na pasta")
                   ? kComoEsperado
                   : kResultadoErrado;
    });
    if (saida == kSemRestricao)
        GTEST_SKIP() << "folder permissions do not restrict this user";
    EXPECT_EQ(saida, kComoEsperado);
    EXPECT_EQ(Ler(caminho), antigo);
    EXPECT_EQ(Conteudo(sub), QStringList{QStringLiteral("obra.tmv")});
}

// A file its owner made read-only is not replaced, and the reason says so.
TEST_F(DadosProjetoUsuarioComum, ArquivoSomenteLeituraDizOMotivo)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    const int saida = ComoUsuarioComum([&] {
        if (!EscreverBytes(caminho, "antigo") ||
            ::chmod(QFile::encodeName(caminho).constData(), 0444) != 0)
            return kPreparoFalhou;
        // Append keeps the probe from truncating the file in an environment where the open
        // succeeds.
        if (QFile probe(caminho); probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return kSemRestricao;
        const ResultadoGravacaoSegura r = GravarArquivoSeguro(caminho, QByteArrayView("novo"));
        // The folder is writable here, so a rename over the file would succeed. The refusal must
        // therefore come from the file's own permissions.
        return r.estado == EstadoGravacao::NaoGravado &&
                       r.motivo == QStringLiteral("sem permissão: o arquivo é somente leitura")
                   ? kComoEsperado
                   : kResultadoErrado;
    });
    if (saida == kSemRestricao)
        GTEST_SKIP() << "file permissions do not restrict this user";
    EXPECT_EQ(saida, kComoEsperado);
    EXPECT_EQ(Ler(caminho), QByteArray("antigo"));
}

TEST_F(DadosProjetoUsuarioComum, ArquivoSoDeEscritaESubstituidoComSuasPermissoes)
{
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    TDadosProjeto d = RegistroCompleto();
    d.NomeEdif = QStringLiteral("Anexo");

    // Mode 0200 lets the owner write but not read, so the save must manage without reading the old
    // contents, and must not report failure because the finished file cannot be read either.
    const int saida = ComoUsuarioComum([&] {
        if (!EscreverBytes(caminho, Serializar(RegistroCompleto())) ||
            ::chmod(QFile::encodeName(caminho).constData(), 0200) != 0)
            return kPreparoFalhou;
        if (QFile probe(caminho); probe.open(QIODevice::ReadOnly))
            return kSemRestricao;
        return GravarDadosProjeto(caminho, d) == ResultadoGravacao::Ok ? kComoEsperado
                                                                       : kResultadoErrado;
    });
    if (saida == kSemRestricao)
        GTEST_SKIP() << "file permissions do not restrict this user";
    EXPECT_EQ(saida, kComoEsperado) << "a save that replaced the file must not report a failure";

    // Checked before the chmod below, which changes the mode to make the contents readable.
    EXPECT_EQ(Modo(caminho), "200");
    // An unprivileged parent, the file's owner, must allow itself to read it.
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0600), 0);
    EXPECT_EQ(Ler(caminho), Serializar(d));
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("obra.tmv")});
}

namespace {
struct Dono {
    uid_t usuario;
    gid_t grupo;
    mode_t modo;
};
// No value when the path cannot be examined. The mode is masked as in Modo but kept as a number,
// so it compares directly with octal constants.
std::optional<Dono> DonoDe(const QString &caminho)
{
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    return Dono{info.st_uid, info.st_gid, mode_t(info.st_mode & 07777)};
}
} // namespace

// A project in a shared folder keeps its group, so the team keeps write
// access; one saved through sudo stays its owner's.
TEST_F(DadosProjetoUsuarioComum, SubstituicaoMantemDonoEGrupo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString caminho = Caminho(QStringLiteral("equipe.tmv"));
    Escrever(caminho, "antigo");
    ASSERT_EQ(::chown(QFile::encodeName(caminho).constData(), kUsuarioComum, kGrupoComum), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0664), 0);

    // Filled beforehand so that the final check proves the save empties the text, rather than
    // finding it empty because nobody touched it.
    QString aviso = QStringLiteral("não apagado");
    ASSERT_TRUE(GravarArquivoSeguro(caminho, QByteArrayView("novo"), &aviso));
    const std::optional<Dono> dono = DonoDe(caminho);
    ASSERT_TRUE(dono.has_value());
    // Root wrote the replacement, so without a change of owner it would be root's and the team
    // would lose its write access through the group.
    EXPECT_EQ(dono->usuario, kUsuarioComum);
    EXPECT_EQ(dono->grupo, kGrupoComum);
    EXPECT_EQ(dono->modo, mode_t(0664));
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_EQ(Ler(caminho), QByteArray("novo"));
}

#ifdef __linux__
// An attribute the saver may not set (security.*, which needs privileges) is
// left behind rather than failing the save; the ones the saver may set stay.
TEST_F(DadosProjetoUsuarioComum, AtributoQueOUsuarioNaoPodeDefinirNaoImpedeAGravacao)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can set a security attribute for the test";
    const QString caminho = Caminho(QStringLiteral("obra.tmv"));
    Escrever(caminho, "antigo");
    ASSERT_EQ(::chown(QFile::encodeName(caminho).constData(), kUsuarioComum, kGrupoComum), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0644), 0);
    if (!DefinirAtributo(caminho, "security.termiva", "rotulo"))
        GTEST_SKIP() << "this system does not let root set security.termiva: "
                     << std::strerror(errno);
    ASSERT_TRUE(DefinirAtributo(caminho, "user.termiva.origem", "medição 3"));

    const int saida = ComoUsuarioComum([&] {
        // Setting the attribute must be refused to the child; if it were allowed, the save could
        // copy it and the case under test would not arise.
        if (DefinirAtributo(caminho, "security.termiva", "outro"))
            return kSemRestricao;
        return GravarArquivoSeguro(caminho, QByteArrayView("novo")).estado ==
                       EstadoGravacao::Gravado
                   ? kComoEsperado
                   : kResultadoErrado;
    });
    if (saida == kSemRestricao)
        GTEST_SKIP() << "the ordinary user may set security attributes here";
    EXPECT_EQ(saida, kComoEsperado);
    EXPECT_EQ(Ler(caminho), QByteArray("novo"));
    // Only the attribute that could not be set may be missing; one failure must not stop the
    // copying of the others.
    EXPECT_EQ(Atributo(caminho, "user.termiva.origem"), QByteArray("medição 3"));
}
#endif

// An ordinary user cannot give the file back to its owner and group: the save
// goes through, and says so.
TEST_F(DadosProjetoUsuarioComum, DonoQueNaoSePodeManterEDito)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user's";
    const QString caminho = Caminho(QStringLiteral("alheio.tmv"));
    Escrever(caminho, "antigo");
    // Open to everyone, so the ordinary user may write the file without owning it; a read-only
    // file would be refused instead, as tested above.
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0666), 0);

    const int saida = ComoUsuarioComum([&] {
        QString aviso;
        if (!GravarArquivoSeguro(caminho, QByteArrayView("novo"), &aviso))
            return kResultadoErrado;
        // The warning has to name the previous owner, here root, because after the save the file
        // no longer shows who that was.
        return aviso.contains(QStringLiteral("não permitiu manter o dono e o grupo")) &&
                       aviso.contains(QStringLiteral("usuário root"))
                   ? kComoEsperado
                   : kResultadoErrado;
    });
    EXPECT_EQ(saida, kComoEsperado);
    EXPECT_EQ(Ler(caminho), QByteArray("novo"));
    // The replacement belongs to whoever saved it, while the mode of the old file is still carried
    // over.
    EXPECT_EQ(DonoDe(caminho)->usuario, kUsuarioComum);
    EXPECT_EQ(DonoDe(caminho)->modo, mode_t(0666));
}
#endif

TEST(AparaTexto, TiraBrancosECaracteresDeControleDasPontas)
{
    // Spaces and control characters go from both ends, but the double space inside a name stays.
    // The no-break space stays too, so this trims less than a Unicode-aware trim would.
    const struct {
        const char16_t *texto, *aparado;
    } casos[] = {
        {u"  Sede  ", u"Sede"},
        {u"\t\r\nSede\x1f", u"Sede"},
        {u" Sede  Nova ", u"Sede  Nova"},
        {u"   ", u""},
        {u"", u""},
        {u"\u00a0Sede", u"\u00a0Sede"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AparaTexto(QString::fromUtf16(c.texto)), QString::fromUtf16(c.aparado))
            << QString::fromUtf16(c.texto).toStdString();
}

// What no file of the program holds marks a record damaged; a value that is
// merely out of its input's range, or the zero-filled record, does not.
TEST(DadosProjetoBytes, NumerosNaoFinitosEContagensNegativasSaoDanos)
{
    // Read from the source tree through a path set at build time, so this test needs the sources
    // at hand when it runs.
    QFile aleatorio(QStringLiteral(TERMIVA_FONTES "/fuzz/corpus/aleatorio.tmv"));
    ASSERT_TRUE(aleatorio.open(QIODevice::ReadOnly));
    const std::optional<TDadosProjeto> lido = DesserializarDadosProjeto(aleatorio.readAll());
    // Random bytes still deserialize, since the reader checks only the length. Judging the
    // contents is left to DadosProjetoDanificados.
    ASSERT_TRUE(lido.has_value());
    EXPECT_TRUE(DadosProjetoDanificados(*lido)) << "random bytes";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char *nome;
        std::function<void(TDadosProjeto &)> mudar;
        bool danificado;
    };
    // Size alone is no damage: 1e300 and 1093151249 floors pass, as does a negative width. A
    // negative count, NaN or an infinity of either sign does mark the record, in a result field as
    // much as in an input.
    const Caso casos[] = {
        {"exemplo", [](TDadosProjeto &) {}, false},
        {"zeros", [](TDadosProjeto &d) { d = TDadosProjeto{}; }, false},
        {"enorme", [](TDadosProjeto &d) { d.Comprimento = 1e300; }, false},
        {"negativo", [](TDadosProjeto &d) { d.Largura = -3; }, false},
        {"pavimentos enormes", [](TDadosProjeto &d) { d.NumPavimentos = 1093151249; }, false},
        {"NaN", [nan](TDadosProjeto &d) { d.Comprimento = nan; }, true},
        {"infinito", [inf](TDadosProjeto &d) { d.Absortividade = inf; }, true},
        {"resultado -infinito", [inf](TDadosProjeto &d) { d.ConsumoInverno = -inf; }, true},
        {"pessoas negativas", [](TDadosProjeto &d) { d.PessoasPavimento = -1473514617; }, true},
        {"pavimentos negativos", [](TDadosProjeto &d) { d.NumPavimentos = -1; }, true},
    };
    for (const Caso &c : casos) {
        // Each case starts from a fresh example, so exactly one change is judged at a time.
        TDadosProjeto d = teste::EntradasDoExemplo();
        c.mudar(d);
        EXPECT_EQ(DadosProjetoDanificados(d), c.danificado) << c.nome;
    }
}
