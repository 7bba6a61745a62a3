// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/leitor_csv.h"

#include "data/win1252.h"
#include "model/catalogos.h"
#include "model/numeros.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace termiva {

namespace {

// The catalogue columns: the list, its property column, and the list's index
// in TextosEntradaBytes::posicoes (also its catalogue's in Catalogo()).
struct ColunaCatalogo {
    ColunaCsv lista;
    ColunaCsv propriedade;
    int posicao;
};
constexpr std::array<ColunaCatalogo, 3> kColunasCatalogo = [] {
    std::array<ColunaCatalogo, 3> colunas{};
    for (const DescricaoEntrada &e : kEntradas)
        if (e.tipo == TipoEntrada::Lista && e.lista < kListaHoras)
            colunas[std::size_t(e.lista)].lista = Coluna(e.campo);
        else if (e.tipo == TipoEntrada::NumeroDeCatalogo)
            colunas[std::size_t(e.lista)] = {colunas[std::size_t(e.lista)].lista, Coluna(e.campo),
                                             e.lista};
    return colunas;
}();

// One catalogue prepared for byte rows: entry 0 is "Definido pelo usuário".
struct EntradaCatalogo {
    std::string nome;
    QString dobrado;
    std::array<std::string, 2> valor; // with '.' and with ','
    Decimal4 decimal;
};
using CatalogoBytes = std::vector<EntradaCatalogo>;

CatalogoBytes PrepararCatalogo(std::span<const ItemCatalogo> itens)
{
    CatalogoBytes catalogo;
    const QString usuario = QString::fromUtf16(kDefinidoPeloUsuario);
    catalogo.push_back({usuario.toStdString(), DobrarNome(usuario), {}, {}});
    for (const ItemCatalogo &item : itens) {
        const QString nome = QString::fromUtf16(item.nome);
        // The text the window puts into the property box, read as it reads it.
        const QString ponto = TextoValorCatalogo(item.valor, u'.');
        catalogo.push_back(
            {nome.toStdString(),
             DobrarNome(nome),
             {ponto.toStdString(), TextoValorCatalogo(item.valor, u',').toStdString()},
             ConverterDecimal(ponto, u'.').value()});
    }
    return catalogo;
}

const CatalogoBytes &Catalogo(int posicao)
{
    static const std::array<CatalogoBytes, 3> kCatalogos{PrepararCatalogo(CatalogoVidros()),
                                                         PrepararCatalogo(CatalogoCoberturas()),
                                                         PrepararCatalogo(CatalogoCores())};
    return kCatalogos[std::size_t(posicao)];
}

std::string_view Aparar(std::string_view texto)
{
    while (!texto.empty() && texto.front() == ' ')
        texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    return texto;
}

// Position of a name in a prepared catalogue, -1 when it has none.
int PosicaoNoCatalogo(const CatalogoBytes &catalogo, std::string_view nome)
{
    nome = Aparar(nome);
    for (std::size_t i = 0; i < catalogo.size(); ++i)
        if (catalogo[i].nome == nome)
            return int(i);
    const QString dobrado = DobrarNome(TextoDeUtf8(nome));
    for (std::size_t i = 0; i < catalogo.size(); ++i)
        if (catalogo[i].dobrado == dobrado)
            return int(i);
    return -1;
}

QString Texto(std::string_view bytes) { return TextoDeUtf8(bytes); }

} // namespace

// ---- Sources ----

namespace {

class FonteMemoria final : public FonteCsv {
public:
    explicit FonteMemoria(QByteArrayView dados) : m_dados(dados) {}
    qint64 ler(char *destino, qint64 tamanho) override
    {
        const qint64 n = std::min(tamanho, qint64(m_dados.size()) - m_pos);
        std::memcpy(destino, m_dados.data() + m_pos, std::size_t(n));
        m_pos += n;
        return n;
    }

private:
    QByteArrayView m_dados;
    qint64 m_pos = 0;
};

class FonteDispositivo final : public FonteCsv {
public:
    explicit FonteDispositivo(QIODevice &dispositivo) : m_dispositivo(dispositivo) {}
    // A file's reads block, a named pipe's included, so 0 is its end.
    qint64 ler(char *destino, qint64 tamanho) override
    {
        return m_dispositivo.read(destino, tamanho);
    }

private:
    QIODevice &m_dispositivo;
};

class FonteFluxo final : public FonteCsv {
public:
    explicit FonteFluxo(std::istream &fluxo) : m_fluxo(fluxo) {}
    qint64 ler(char *destino, qint64 tamanho) override
    {
        if (m_fluxo.bad())
            return -1;
        m_fluxo.read(destino, std::streamsize(tamanho));
        // What came before a failure counts; the failure shows on the next read.
        const qint64 lidos = qint64(m_fluxo.gcount());
        return lidos > 0 || !m_fluxo.bad() ? lidos : -1;
    }

private:
    std::istream &m_fluxo;
};

// Blocks of this size are read at a time.
constexpr std::size_t kBloco = std::size_t(1) << 18;
// A record (or a line not yet decoded) larger than this is not a design:
// it is refused rather than held, so that memory stays bounded.
constexpr std::size_t kMaximoRegistro = std::size_t(8) << 20;

// Windows-1252 bytes as UTF-8: each of the 256 bytes' character.
const std::array<std::string, 256> &TabelaWindows1252()
{
    static const std::array<std::string, 256> tabela = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            t[std::size_t(b)] = DecodificarWindows1252(QByteArrayView(&byte, 1)).toStdString();
        }
        return t;
    }();
    return tabela;
}

bool SoAscii(const char *d, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 palavra;
        std::memcpy(&palavra, d + i, 8);
        if (palavra & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(d[i]) & 0x80)
            return false;
    return true;
}

bool QuebraDeLinha(char c) { return c == '\n' || c == '\r'; }

// Eight bytes at a time: the high bit of each byte of `palavra` equal to
// `byte`. Only the lowest one is sure (a borrow may mark bytes above it),
// which is the one wanted.
inline quint64 BytesIguais(quint64 palavra, char byte)
{
    constexpr quint64 kUns = 0x0101010101010101ULL;
    const quint64 x = palavra ^ (kUns * static_cast<unsigned char>(byte));
    return (x - kUns) & ~x & (kUns << 7);
}

// Where an unquoted field from `p` ends: at the field separator, a line
// break or `n`. Fields are short; a word at a time still beats a byte at a
// time on most.
inline std::size_t FimDoCampo(const char *d, std::size_t p, std::size_t n, char separador)
{
    if constexpr (std::endian::native == std::endian::little) {
        for (; p + 8 <= n; p += 8) {
            quint64 palavra;
            std::memcpy(&palavra, d + p, 8);
            if (const quint64 achados = BytesIguais(palavra, separador) |
                                        BytesIguais(palavra, '\n') | BytesIguais(palavra, '\r'))
                return p + std::size_t(std::countr_zero(achados) / 8);
        }
    }
    while (p < n && d[p] != separador && !QuebraDeLinha(d[p]))
        ++p;
    return p;
}

} // namespace

std::unique_ptr<FonteCsv> FonteDeMemoria(QByteArrayView dados)
{
    return std::make_unique<FonteMemoria>(dados);
}

std::unique_ptr<FonteCsv> FonteDeDispositivo(QIODevice &dispositivo)
{
    return std::make_unique<FonteDispositivo>(dispositivo);
}

std::unique_ptr<FonteCsv> FonteDeFluxo(std::istream &fluxo)
{
    return std::make_unique<FonteFluxo>(fluxo);
}

// ---- Reading ----

LeitorCsv::LeitorCsv(QByteArrayView dados) : LeitorCsv(FonteDeMemoria(dados)) {}

LeitorCsv::LeitorCsv(std::unique_ptr<FonteCsv> fonte) : m_fonte(std::move(fonte)), m_bloco(kBloco)
{
    identificar();
    if (!m_erro)
        lerCabecalho();
    if (!m_erro)
        detectarDecimal();
}

// What the first bytes say the file is: its encoding, or why it is no CSV.
void LeitorCsv::identificar()
{
    // Enough bytes to tell, however the source hands them out.
    std::size_t lidos = 0;
    while (lidos < 64 && !m_fimFonte) {
        const qint64 n = m_fonte->ler(m_bloco.data() + lidos, qint64(m_bloco.size() - lidos));
        if (n < 0) {
            m_erro = QStringLiteral("Não foi possível ler o arquivo.");
            return;
        }
        m_fimFonte = n == 0;
        lidos += std::size_t(n);
    }
    const std::string_view inicio(m_bloco.data(), lidos);
    const auto comeca = [&](std::string_view marca) { return inicio.starts_with(marca); };
    const QString comoSalvar =
        QStringLiteral("Abra-o na planilha e use Salvar como, com o tipo \"Texto CSV\" "
                       "(.csv), separado por ponto e vírgula ou por vírgula.");
    if (comeca("PK\x03\x04")) {
        m_erro = QStringLiteral("O arquivo é uma planilha (.xlsx ou .ods) ou outro arquivo "
                                "compactado, não um CSV. ") +
                 comoSalvar;
        return;
    }
    if (comeca(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) {
        m_erro = QStringLiteral("O arquivo é uma planilha no formato antigo (.xls), não um CSV. ") +
                 comoSalvar;
        return;
    }
    if (comeca("%PDF")) {
        m_erro = QStringLiteral("O arquivo é um PDF, não um CSV. Grave a tabela de projetos "
                                "num arquivo CSV na planilha.");
        return;
    }
    // UTF-32 is told apart before UTF-16, whose mark begins its LE one.
    const bool utf32 = comeca(std::string_view("\xFF\xFE\0\0", 4)) ||
                       comeca(std::string_view("\0\0\xFE\xFF", 4)) ||
                       (inicio.size() >= 4 && inicio[0] != 0 &&
                        inicio.substr(1, 3) == std::string_view("\0\0\0", 3)) ||
                       (inicio.size() >= 4 &&
                        inicio.substr(0, 3) == std::string_view("\0\0\0", 3) && inicio[3] != 0);
    if (utf32) {
        m_erro = QStringLiteral("O arquivo é um texto em UTF-32, codificação que não é lida aqui: "
                                "grave-o em UTF-8, UTF-16 ou Windows-1252. ") +
                 comoSalvar;
        return;
    }
    std::size_t pular = 0;
    if (comeca(kMarcaUtf8)) {
        pular = kMarcaUtf8.size();
    } else if (comeca("\xFF\xFE")) {
        m_codificacao = Codificacao::Utf16LE;
        pular = 2;
    } else if (comeca("\xFE\xFF")) {
        m_codificacao = Codificacao::Utf16BE;
        pular = 2;
    } else if (inicio.size() >= 2 && inicio[0] != 0 && inicio[1] == 0) {
        // UTF-16 without a mark: a header in plain letters has a zero byte in every pair.
        m_codificacao = Codificacao::Utf16LE;
    } else if (inicio.size() >= 2 && inicio[0] == 0 && inicio[1] != 0) {
        m_codificacao = Codificacao::Utf16BE;
    }
    // A zero byte (or a U+0000 in UTF-16) is dealt with where it lies: it
    // refuses its row, and the file when it lies in the header.
    decodificar(m_bloco.data() + pular, lidos - pular, m_fimFonte);
}

bool LeitorCsv::encher()
{
    if (m_fimFonte)
        return false;
    // What is done goes, so that the text holds at most the record being read and a block.
    if (m_pos > 0) {
        m_texto.erase(0, m_pos);
        m_pos = 0;
    }
    const qint64 n = m_fonte->ler(m_bloco.data(), qint64(m_bloco.size()));
    if (n < 0)
        m_erroLeitura = true;
    m_fimFonte = n <= 0;
    decodificar(m_bloco.data(), std::size_t(std::max<qint64>(n, 0)), m_fimFonte);
    return true;
}

void LeitorCsv::decodificar(const char *d, std::size_t n, bool fim)
{
    if (m_codificacao != Codificacao::Bytes) {
        // An odd byte waits for its pair; a lone one at the end is dropped.
        std::string pares = std::move(m_restoUtf16);
        pares.append(d, n);
        const std::size_t usados = pares.size() & ~std::size_t(1);
        m_restoUtf16 = pares.substr(usados);
        QString texto(qsizetype(usados / 2), Qt::Uninitialized);
        for (std::size_t i = 0; i < usados; i += 2) {
            const auto a = static_cast<unsigned char>(pares[i]);
            const auto b = static_cast<unsigned char>(pares[i + 1]);
            texto[qsizetype(i / 2)] =
                QChar(char16_t(m_codificacao == Codificacao::Utf16LE ? a | b << 8 : b | a << 8));
        }
        // A surrogate pair cut by the block: its first half waits too.
        if (!fim && !texto.isEmpty() && texto.back().isHighSurrogate()) {
            const char16_t alto = texto.back().unicode();
            texto.chop(1);
            const char par[2] = {
                char(m_codificacao == Codificacao::Utf16LE ? alto & 0xFF : alto >> 8),
                char(m_codificacao == Codificacao::Utf16LE ? alto >> 8 : alto & 0xFF)};
            m_restoUtf16.insert(0, par, 2);
        }
        m_texto += texto.toStdString();
        if (fim)
            m_restoUtf16.clear();
        return;
    }

    // Lines are decoded whole: the last one waits for its end.
    std::size_t fimLinhas = n;
    if (!fim) {
        while (fimLinhas > 0 && !QuebraDeLinha(d[fimLinhas - 1]))
            --fimLinhas;
    }
    std::size_t inicio = 0;
    if (!m_restoLinha.empty()) {
        // The line begun in an earlier block ends at the first break here.
        std::size_t quebra = 0;
        while (quebra < fimLinhas && !QuebraDeLinha(d[quebra]))
            ++quebra;
        if (quebra == fimLinhas && !fim && m_restoLinha.size() + n < kMaximoRegistro) {
            m_restoLinha.append(d, n);
            return;
        }
        quebra = std::min(quebra + 1, fimLinhas);
        m_restoLinha.append(d, quebra);
        acrescentarLinhas(m_restoLinha.data(), m_restoLinha.size());
        m_restoLinha.clear();
        inicio = quebra;
    }
    if (fimLinhas > inicio)
        acrescentarLinhas(d + inicio, fimLinhas - inicio);
    if (fimLinhas < n) {
        if (fimLinhas == 0 && n >= kMaximoRegistro)
            acrescentarLinhas(d, n); // no break in sight: decoded as it stands
        else
            m_restoLinha.assign(d + std::max(fimLinhas, inicio), d + n);
    }
}

void LeitorCsv::acrescentarLinhas(const char *d, std::size_t n)
{
    if (SoAscii(d, n) || QByteArrayView(d, qsizetype(n)).isValidUtf8()) {
        m_texto.append(d, n);
        return;
    }
    const std::array<std::string, 256> &tabela = TabelaWindows1252();
    for (std::size_t i = 0; i < n;) {
        std::size_t fim = i;
        while (fim < n && !QuebraDeLinha(d[fim]))
            ++fim;
        while (fim < n && QuebraDeLinha(d[fim]))
            ++fim;
        const QByteArrayView linha(d + i, qsizetype(fim - i));
        if (linha.isValidUtf8()) {
            m_texto.append(linha.data(), std::size_t(linha.size()));
        } else {
            for (char c : linha)
                m_texto += tabela[static_cast<unsigned char>(c)];
        }
        i = fim;
    }
}

LeitorCsv::Registro LeitorCsv::lerRegistro(qint64 &linhaInicial, const char *&defeito)
{
    for (;;) {
        const Registro r = tentarRegistro(linhaInicial, defeito);
        if (r != Registro::Incompleto)
            return r;
        const bool longo = m_texto.size() - m_pos > kMaximoRegistro;
        if (longo || !encher()) {
            // A record that never ends: refused at its first line, which is
            // skipped whole, however far it runs, and reading goes on at the
            // next one.
            linhaInicial = m_linha;
            m_campos.clear();
            saltarLinha();
            defeito = m_abertoEntreAspas || !longo ? "aspas sem fechamento"
                                                   : "registro longo demais (mais de 8 MB)";
            return Registro::Lido;
        }
    }
}

void LeitorCsv::saltarLinha()
{
    for (;;) {
        const std::size_t quebra = m_texto.find_first_of("\r\n", m_pos);
        if (quebra == std::string::npos) {
            // What is read so far goes; the line's end is further on.
            m_pos = m_texto.size();
            if (!encher())
                break;
            continue;
        }
        // A CR that ends what is read may be the first half of a CRLF.
        if (m_texto[quebra] == '\r' && quebra + 1 == m_texto.size() && !m_fimFonte) {
            m_pos = quebra;
            encher();
            continue;
        }
        m_pos = quebra + 1;
        if (m_texto[quebra] == '\r' && m_pos < m_texto.size() && m_texto[m_pos] == '\n')
            ++m_pos;
        break;
    }
    ++m_linha;
}

LeitorCsv::Registro LeitorCsv::tentarRegistro(qint64 &linhaInicial, const char *&defeito)
{
    m_campos.clear();
    m_rascunho.clear();
    defeito = nullptr;
    linhaInicial = m_linha;
    m_abertoEntreAspas = false;
    m_registroComAspas = false;
    m_registroComNulo = false;
    while (m_pos >= m_texto.size())
        if (!encher())
            return Registro::Fim;

    const char *const d = m_texto.data();
    const std::size_t inicioRegistro = m_pos;
    const std::size_t n = m_texto.size();
    // Everything is decoded once the source is at its end.
    const bool tudo = m_fimFonte;
    std::size_t p = m_pos;
    qint64 linha = m_linha;
    // CRLF, LF or a lone CR; false when a CR is the last byte read so far.
    const auto fimDeLinha = [&] {
        if (d[p] == '\r' && p + 1 == n && !tudo)
            return false;
        if (d[p] == '\r' && p + 1 < n && d[p + 1] == '\n')
            ++p;
        ++p;
        ++linha;
        return true;
    };
    const auto concluir = [&] {
        m_registroComNulo = std::memchr(d + inicioRegistro, 0, p - inicioRegistro) != nullptr;
        m_pos = p;
        m_linha = linha;
        return Registro::Lido;
    };
    for (;;) {
        if (p < n && d[p] == '"') {
            // A quoted field: its text goes to the scratch buffer only when it
            // holds a doubled quote.
            m_registroComAspas = true;
            const std::size_t inicio = ++p;
            bool dobrada = false;
            for (;;) {
                const char *aspa = static_cast<const char *>(std::memchr(d + p, '"', n - p));
                const std::size_t fim = aspa ? std::size_t(aspa - d) : n;
                linha += std::count(d + p, d + fim, '\n');
                // A lone CR inside the quotes is a line break of its own.
                for (std::size_t i = p; i < fim; ++i)
                    if (d[i] == '\r' && (i + 1 == fim || d[i + 1] != '\n'))
                        ++linha;
                p = fim;
                if (!aspa || (p + 1 == n && !tudo)) {
                    m_abertoEntreAspas = true;
                    return Registro::Incompleto;
                }
                if (p + 1 < n && d[p + 1] == '"') {
                    dobrada = true;
                    p += 2;
                    continue;
                }
                break;
            }
            const std::size_t fim = p++;
            if (dobrada) {
                const std::size_t offset = m_rascunho.size();
                for (std::size_t i = inicio; i < fim; ++i) {
                    m_rascunho += d[i];
                    if (d[i] == '"')
                        ++i;
                }
                m_campos.push_back({offset, m_rascunho.size() - offset, true, true});
            } else {
                m_campos.push_back({inicio, fim - inicio, false, true});
            }
            if (p < n && d[p] != m_separador && !QuebraDeLinha(d[p])) {
                defeito = "texto depois das aspas de fechamento";
                while (p < n && !QuebraDeLinha(d[p]))
                    ++p;
                if (p == n && !tudo)
                    return Registro::Incompleto;
                if (p < n && !fimDeLinha())
                    return Registro::Incompleto;
                return concluir();
            }
        } else {
            const std::size_t inicio = p;
            p = FimDoCampo(d, p, n, m_separador);
            if (p == n && !tudo)
                return Registro::Incompleto;
            m_campos.push_back({inicio, p - inicio, false, false});
        }
        if (p < n && d[p] == m_separador) {
            ++p;
            continue;
        }
        if (p == n && !tudo)
            return Registro::Incompleto;
        if (p < n && !fimDeLinha())
            return Registro::Incompleto;
        return concluir();
    }
}

namespace {

// A header name as it is compared: no accents, case, blanks, punctuation or
// unit in parentheses ("Pé direito (m)", "pe_direito" and "PE DIREITO" are one).
QString DobrarCabecalho(QStringView nome)
{
    if (const qsizetype parenteses = nome.indexOf(u'('); parenteses > 0)
        nome = nome.first(parenteses);
    const QString decomposto = nome.toString().normalized(QString::NormalizationForm_D);
    QString dobrado;
    for (QChar c : decomposto)
        if (c.isLetterOrNumber())
            dobrado.append(c);
    return dobrado.toCaseFolded();
}

// Every name a header may give each input column.
const std::vector<std::pair<QString, int>> &NomesDeCabecalho()
{
    static const std::vector<std::pair<QString, int>> nomes = [] {
        std::vector<std::pair<QString, int>> n;
        const auto acrescentar = [&n](QStringView nome, int coluna) {
            const QString dobrado = DobrarCabecalho(nome);
            if (std::none_of(n.begin(), n.end(), [&](const auto &p) { return p.first == dobrado; }))
                n.emplace_back(dobrado, coluna);
        };
        for (std::size_t k = 0; k < kNomesColunasEntrada.size(); ++k)
            acrescentar(TextoDeUtf8(kNomesColunasEntrada[k]), int(k));
        for (const DescricaoEntrada &e : kEntradas) {
            const int coluna = int(Coluna(e.campo));
            for (const char16_t *nome : {e.nome, e.rotulo, e.titulo})
                if (nome)
                    acrescentar(QString::fromUtf16(nome).replace(u'\n', u' '), coluna);
        }
        return n;
    }();
    return nomes;
}

} // namespace

int ColunaDoCabecalho(QStringView nome)
{
    const QString dobrado = DobrarCabecalho(nome);
    for (const auto &[outro, coluna] : NomesDeCabecalho())
        if (outro == dobrado)
            return coluna;
    return -1;
}

void LeitorCsv::lerCabecalho()
{
    m_indices.fill(-1);
    // The first line with some text, whole.
    std::size_t inicio = 0, fim = 0;
    for (;;) {
        inicio = m_texto.find_first_not_of(" \t\r\n");
        fim = inicio == std::string::npos ? inicio : m_texto.find_first_of("\r\n", inicio);
        if ((fim != std::string::npos || m_fimFonte) && inicio != std::string::npos)
            break;
        if (m_texto.size() > kMaximoRegistro || !encher())
            break;
    }
    if (inicio == std::string::npos) {
        m_erro = QStringLiteral("O arquivo está vazio.");
        return;
    }
    // The field separator: whichever of tab, semicolon and comma it holds most of, out of quotes.
    std::array<int, 3> contagem{};
    constexpr std::array<char, 3> kSeparadores{'\t', ';', ','};
    bool entreAspas = false;
    for (std::size_t i = inicio; i < std::min(fim, m_texto.size()); ++i) {
        const char c = m_texto[i];
        entreAspas = c == '"' ? !entreAspas : entreAspas;
        for (std::size_t s = 0; s < kSeparadores.size() && !entreAspas; ++s)
            contagem[s] += c == kSeparadores[s];
    }
    const std::size_t maior =
        std::size_t(std::max_element(contagem.begin(), contagem.end()) - contagem.begin());
    m_separador = contagem[maior] > 0 ? kSeparadores[maior] : ',';
    m_dialeto = {m_separador, m_separador == ';' ? ',' : '.'};

    qint64 linha = 0;
    const char *defeito = nullptr;
    // Blank lines before the header are skipped.
    Registro lido;
    while ((lido = lerRegistro(linha, defeito)) == Registro::Lido && !defeito &&
           m_campos.size() == 1 && Aparar(texto(m_campos[0])).empty()) {
    }
    if (lido == Registro::Fim) {
        m_erro = QStringLiteral("O arquivo está vazio.");
        return;
    }
    const QString naoETexto =
        QStringLiteral("O arquivo não é um texto (tem bytes nulos): não é um CSV. Abra-o na "
                       "planilha e use Salvar como, com o tipo \"Texto CSV\" (.csv), separado "
                       "por ponto e vírgula ou por vírgula.");
    if (m_registroComNulo) {
        m_erro = naoETexto;
        return;
    }
    if (defeito) {
        m_erro = QStringLiteral("Linha %1: %2 no cabeçalho.").arg(linha).arg(Texto(defeito));
        return;
    }
    m_colunasCabecalho = m_campos.size();
    int conhecidas = 0;
    for (std::size_t i = 0; i < m_campos.size(); ++i) {
        const QString nome = Texto(Aparar(texto(m_campos[i])));
        const int coluna = ColunaDoCabecalho(nome);
        if (coluna < 0)
            continue;
        ++conhecidas;
        int &indice = m_indices[std::size_t(coluna)];
        if (indice >= 0) {
            const QString primeiro = Texto(Aparar(texto(m_campos[std::size_t(indice)])));
            m_erro =
                primeiro == nome
                    ? QStringLiteral("A coluna \"%1\" aparece mais de uma vez no cabeçalho.")
                          .arg(nome)
                    : QStringLiteral("As colunas \"%1\" e \"%2\" do cabeçalho são a mesma "
                                     "(%3).")
                          .arg(primeiro, nome, Texto(kNomesColunasEntrada[std::size_t(coluna)]));
            return;
        }
        indice = int(i);
    }
    if (conhecidas == 0) {
        // A file of no text at all mostly shows it by zero bytes soon after.
        if (m_texto.find('\0') != std::string::npos) {
            m_erro = naoETexto;
            return;
        }
        m_erro = QStringLiteral(
                     "A primeira linha não nomeia nenhuma das colunas de um projeto. O arquivo "
                     "deve começar pelo cabeçalho, com os nomes das colunas (%1) separados por "
                     "ponto e vírgula, vírgula ou tabulação.")
                     .arg(QStringList{Texto(kNomesColunasEntrada[1]),
                                      Texto(kNomesColunasEntrada[2]), QStringLiteral("...")}
                              .join(QStringLiteral(", ")));
        return;
    }
    QStringList faltam;
    for (std::size_t k = 1; k < kNomesColunasEntrada.size(); ++k)
        if (m_indices[k] < 0)
            faltam << Texto(kNomesColunasEntrada[k]);
    if (!faltam.isEmpty())
        m_erro = QStringLiteral("Faltam colunas no cabeçalho: %1.")
                     .arg(faltam.join(QStringLiteral(", ")));
}

namespace {

// How a number of a file of commas or tabs marks its decimals: ',' for a
// comma and no point, '.' for a point and no comma, 0 when it cannot tell.
char MarcaDecimal(std::string_view texto)
{
    const bool virgula = texto.find(',') != std::string_view::npos;
    const bool ponto = texto.find('.') != std::string_view::npos;
    return virgula == ponto ? 0 : virgula ? ',' : '.';
}

} // namespace

// The decimal mark of a file of commas or tabs, from the rows read with the
// header: what an output that follows the file should use.
void LeitorCsv::detectarDecimal()
{
    if (m_separador == ';')
        return;
    // The rows of the first block or so: more are read while none tells,
    // as a pipe may hand out only a few at first.
    constexpr std::size_t kAmostra = std::size_t(1) << 20;
    std::array<int, 2> marcas{}; // point, comma
    for (;;) {
        const std::size_t pos = m_pos;
        const qint64 linhaAtual = m_linha;
        marcas = {};
        for (int linhas = 0; linhas < 1000 && m_pos < m_texto.size(); ++linhas) {
            qint64 linha = 0;
            const char *defeito = nullptr;
            if (tentarRegistro(linha, defeito) != Registro::Lido)
                break;
            for (ColunaCsv c : kColunasDosNumeros) {
                const int i = m_indices[std::size_t(c)];
                if (i >= 0 && std::size_t(i) < m_campos.size())
                    if (const char marca = MarcaDecimal(texto(m_campos[std::size_t(i)])))
                        ++marcas[marca == ',' ? 1 : 0];
            }
        }
        m_pos = pos;
        m_linha = linhaAtual;
        if (marcas[0] + marcas[1] > 0 || m_fimFonte || m_texto.size() - m_pos >= kAmostra ||
            !encher())
            break;
    }
    if (marcas[1] > marcas[0])
        m_dialeto.decimal = ',';
}

// In a file of commas or tabs, a number with a decimal comma is rewritten to
// the point the row's other numbers are read with.
void LeitorCsv::normalizarNumeros()
{
    // Between commas, only a quoted field can hold one.
    if (m_separador == ';' || (m_separador == ',' && !m_registroComAspas))
        return;
    for (ColunaCsv c : kColunasDosNumeros) {
        const int i = m_indices[std::size_t(c)];
        if (i < 0 || std::size_t(i) >= m_campos.size())
            continue;
        CampoBruto &campo = m_campos[std::size_t(i)];
        if (m_separador == ',' && !campo.entreAspas)
            continue;
        const std::string_view numero = texto(campo);
        if (numero.find(',') == std::string_view::npos || MarcaDecimal(numero) != ',')
            continue;
        // `numero` may itself lie in the scratch buffer (a quoted field with a
        // doubled quote), which the appending below can move: work on a copy.
        std::string ponto(numero);
        std::replace(ponto.begin(), ponto.end(), ',', '.');
        const std::size_t inicio = m_rascunho.size();
        m_rascunho += ponto;
        campo = {inicio, ponto.size(), true, true};
    }
}

// A refused row's fields are written back as they are; a zero byte among them
// becomes U+FFFD, so that what is written is text that reads again.
void LeitorCsv::trocarNulos()
{
    for (CampoBruto &campo : m_campos) {
        const std::string_view valor = texto(campo);
        if (valor.find('\0') == std::string_view::npos)
            continue;
        // `valor` may lie in the scratch buffer, which the appending can move.
        std::string trocado;
        for (const char c : valor)
            trocado += c == '\0' ? std::string_view("\xEF\xBF\xBD") : std::string_view(&c, 1);
        const std::size_t inicio = m_rascunho.size();
        m_rascunho += trocado;
        campo = {inicio, trocado.size(), true, campo.entreAspas};
    }
}

bool LeitorCsv::proxima(LinhaCsv &linha)
{
    if (m_erro)
        return false;
    for (;;) {
        const char *defeito = nullptr;
        if (lerRegistro(linha.linha, defeito) != Registro::Lido)
            return false;
        bool algumTexto = false;
        for (const CampoBruto &c : m_campos)
            algumTexto = algumTexto || c.tamanho > 0;
        if (!algumTexto && !defeito)
            continue;
        if (m_registroComNulo) {
            if (!defeito)
                defeito = "caractere nulo (byte zero), que não é texto";
            trocarNulos();
        }
        if (!defeito)
            normalizarNumeros();
        const std::size_t campos = m_campos.size();
        for (std::size_t k = 0; k < kColunasEntrada; ++k) {
            const int i = m_indices[k];
            linha.campos[k] = i >= 0 && std::size_t(i) < campos ? texto(m_campos[std::size_t(i)])
                                                                : std::string_view();
        }
        linha.recusa.reset();
        if (defeito) {
            linha.recusa = QStringLiteral("Linha %1: %2.").arg(linha.linha).arg(Texto(defeito));
        } else if (campos != m_colunasCabecalho) {
            QString recusa = QStringLiteral("Linha %1: %2 campos, mas o cabeçalho tem %3.")
                                 .arg(linha.linha)
                                 .arg(campos)
                                 .arg(m_colunasCabecalho);
            // The usual cause: decimal commas in a file whose fields are separated by commas.
            if (m_separador == ',' && campos > m_colunasCabecalho)
                recusa += QStringLiteral(
                    " Se os números têm vírgula decimal, separe os campos por ponto e vírgula "
                    "ou ponha os números entre aspas (\"20,5\").");
            linha.recusa = recusa;
        } else {
            interpretar(linha);
        }
        return true;
    }
}

void LeitorCsv::interpretar(LinhaCsv &linha) const
{
    const char decimal = separadorDecimal();
    const auto recusar = [&](const QString &motivo) {
        linha.recusa = QStringLiteral("Linha %1: %2").arg(linha.linha).arg(motivo);
    };
    auto &campos = linha.campos;
    const auto campo = [&](ColunaCsv c) -> std::string_view & { return campos[std::size_t(c)]; };

    // Checked before anything is rewritten, so a refused row keeps its fields as written.
    std::array<int, 3> posicoes{};
    for (std::size_t k = 0; k < kColunasCatalogo.size(); ++k) {
        const ColunaCatalogo &cc = kColunasCatalogo[k];
        const CatalogoBytes &catalogo = Catalogo(int(k));
        const std::string_view nome = campo(cc.lista);
        const int posicao = TextoVazio(nome) ? 0 : PosicaoNoCatalogo(catalogo, nome);
        if (posicao < 0) {
            recusar(
                QStringLiteral("%1 \"%2\" não está no catálogo.")
                    .arg(Texto(kNomesColunasEntrada[std::size_t(cc.lista)]), Texto(Aparar(nome))));
            return;
        }
        const std::string_view propriedade = campo(cc.propriedade);
        if (posicao > 0 && !TextoVazio(propriedade) &&
            ConverterSemEspacos(propriedade, decimal) != catalogo[std::size_t(posicao)].decimal) {
            // Numbers shown with the file's own decimal mark.
            const QChar marca = QLatin1Char(m_dialeto.decimal);
            recusar(QStringLiteral("%1 \"%2\" não confere com %3 \"%4\", que tem %5.")
                        .arg(Texto(kNomesColunasEntrada[std::size_t(cc.propriedade)]),
                             TrocarSeparador(Texto(propriedade), QLatin1Char(decimal), marca),
                             Texto(kNomesColunasEntrada[std::size_t(cc.lista)]),
                             Texto(catalogo[std::size_t(posicao)].nome),
                             Texto(catalogo[std::size_t(posicao)].valor[marca == u',' ? 1 : 0])));
            return;
        }
        posicoes[k] = posicao;
    }

    int horas = -1;
    if (const std::string_view texto = campo(Coluna(Campo::HorasOcupDia)); !TextoVazio(texto)) {
        // Mostly written as the list shows them; otherwise read as a number ("10,0").
        for (std::size_t k = 0; k < kTextosHoras.size(); ++k)
            if (texto == kTextosHoras[k])
                horas = int(k);
        const std::optional<Decimal4> valor =
            horas < 0 ? ConverterSemEspacos(texto, decimal) : std::nullopt;
        for (std::size_t k = 0; k < kHorasOcupacao.size() && valor; ++k)
            if (*valor == Decimal4::deInteiro(qint64(kHorasOcupacao[k])))
                horas = int(k);
        if (horas < 0) {
            recusar(QStringLiteral("horas \"%1\" não é 8, 10, 12 nem 24.").arg(Texto(texto)));
            return;
        }
    }

    for (std::size_t k = 0; k < kColunasCatalogo.size(); ++k) {
        const ColunaCatalogo &cc = kColunasCatalogo[k];
        const EntradaCatalogo &entrada = Catalogo(int(k))[std::size_t(posicoes[k])];
        linha.textos.posicoes[std::size_t(cc.posicao)] = posicoes[k];
        campo(cc.lista) = posicoes[k] == 0 ? std::string_view() : std::string_view(entrada.nome);
        if (posicoes[k] > 0)
            campo(cc.propriedade) = entrada.valor[decimal == ',' ? 1 : 0];
    }
    linha.textos.posicoes[3] = horas;
    campo(Coluna(Campo::HorasOcupDia)) =
        horas < 0 ? std::string_view() : kTextosHoras[std::size_t(horas)];
    for (std::size_t n = 0; n < kColunasDosNumeros.size(); ++n)
        linha.textos.numeros[n] = campo(kColunasDosNumeros[n]);
}

LeituraCsv LerProjetosCsv(QByteArrayView dados, QChar separador, const ConferirProjetoCsv &conferir)
{
    LeituraCsv leitura;
    LeitorCsv leitor(dados);
    leitura.erroArquivo = leitor.erroArquivo();
    leitura.dialeto = leitor.dialeto();
    LinhaCsv linha;
    while (leitor.proxima(linha)) {
        if (linha.recusa) {
            leitura.recusas << *linha.recusa;
            continue;
        }
        ProjetoCsv projeto = ProjetoDaLinha(linha, leitor.separadorDecimal(), separador);
        if (const std::optional<QString> falha = conferir ? conferir(projeto.textos) : std::nullopt)
            leitura.recusas << QStringLiteral("Linha %1: %2").arg(linha.linha).arg(*falha);
        else
            leitura.projetos.push_back(std::move(projeto));
    }
    return leitura;
}

ProjetoCsv ProjetoDaLinha(const LinhaCsv &linha, char decimalDaLinha, QChar separador)
{
    const QChar decimal = QLatin1Char(decimalDaLinha);
    const auto campo = [&](ColunaCsv c) { return Texto(linha.campos[std::size_t(c)]); };
    const auto numero = [&](ColunaCsv c) { return TrocarSeparador(campo(c), decimal, separador); };
    const auto lista = [&](ColunaCsv c) {
        const QString nome = campo(c);
        return nome.isEmpty() ? QString::fromUtf16(kDefinidoPeloUsuario) : nome;
    };
    ProjetoCsv p;
    p.nome = campo(ColunaCsv::Nome);
    for (const DescricaoEntrada &e : kEntradas) {
        if (e.ehNumero())
            p.textos.*e.texto = numero(Coluna(e.campo));
        else if (e.texto)
            p.textos.*e.texto = lista(Coluna(e.campo));
        if (e.posicao)
            p.textos.*e.posicao = linha.textos.posicoes[std::size_t(e.lista)];
    }
    return p;
}

} // namespace termiva
