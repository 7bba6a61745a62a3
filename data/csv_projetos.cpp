// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/csv_projetos.h"

#include "data/gravacao_segura.h"
#include "data/relatorio.h"
#include "data/textos_projeto.h"
#include "data/win1252.h"
#include "model/catalogos.h"
#include "model/modelo.h"
#include "model/numeros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <span>

namespace termiva {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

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

// Names are found ignoring case, accents and outer blanks, so that a name
// typed on a keyboard without accents, or by a tool that changed the case, is
// still the entry it plainly means. No two entries of a catalogue fold to the
// same text (the tests check it).
QString Dobrar(QStringView nome)
{
    const QString decomposto = nome.trimmed().toString().normalized(QString::NormalizationForm_D);
    QString dobrado;
    dobrado.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            dobrado.append(c);
    return dobrado.toCaseFolded();
}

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
    catalogo.push_back({usuario.toStdString(), Dobrar(usuario), {}, {}});
    for (const ItemCatalogo &item : itens) {
        const QString nome = QString::fromUtf16(item.nome);
        // The text the window puts into the property box, read as it reads it.
        const QString ponto = TextoValorCatalogo(item.valor, u'.');
        catalogo.push_back(
            {nome.toStdString(),
             Dobrar(nome),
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
    const QString dobrado = Dobrar(TextoDeUtf8(nome));
    for (std::size_t i = 0; i < catalogo.size(); ++i)
        if (catalogo[i].dobrado == dobrado)
            return int(i);
    return -1;
}

constexpr std::array<std::string_view, 4> kTextosHoras{"8", "10", "12", "24"};

QString Texto(std::string_view bytes) { return TextoDeUtf8(bytes); }

// Exchanges two characters throughout. Applied to a number typed with `de`
// as its decimal separator, it gives a text that reads under `para` exactly
// as the original reads under `de`, readable or not: each separator plays
// the other's part and every other character stays.
QString TrocarSeparador(QString texto, QChar de, QChar para)
{
    if (de == para)
        return texto;
    for (QChar &c : texto) {
        if (c == de)
            c = para;
        else if (c == para)
            c = de;
    }
    return texto;
}

} // namespace

char SeparadorCampos(DialetoCsv dialeto) { return dialeto == DialetoCsv::Regional ? ';' : ','; }
char SeparadorDecimal(DialetoCsv dialeto) { return dialeto == DialetoCsv::Regional ? ',' : '.'; }

// ---- Reading ----

LeitorCsv::LeitorCsv(QByteArrayView dados)
{
    if (dados.startsWith(QByteArrayView(kMarcaUtf8.data(), qsizetype(kMarcaUtf8.size()))))
        dados = dados.sliced(qsizetype(kMarcaUtf8.size()));
    if (dados.isValidUtf8()) {
        m_dados = std::string_view(dados.data(), std::size_t(dados.size()));
    } else {
        m_convertido = DecodificarWindows1252(dados).toUtf8();
        m_dados = std::string_view(m_convertido.constData(), std::size_t(m_convertido.size()));
    }
    lerCabecalho();
}

bool LeitorCsv::lerRegistro(qint64 &linhaInicial, const char *&defeito)
{
    m_campos.clear();
    m_rascunho.clear();
    defeito = nullptr;
    linhaInicial = m_linha;
    if (m_pos >= m_dados.size())
        return false;

    const char *const d = m_dados.data();
    const std::size_t n = m_dados.size();
    std::size_t p = m_pos;
    const auto fimDeLinha = [&] {
        // CRLF, LF or a lone CR.
        if (d[p] == '\r' && p + 1 < n && d[p + 1] == '\n')
            ++p;
        ++p;
        ++m_linha;
    };
    for (;;) {
        if (p < n && d[p] == '"') {
            // A quoted field: its text goes to the scratch buffer only when it
            // holds a doubled quote.
            const std::size_t inicio = ++p;
            bool dobrada = false;
            for (;;) {
                const char *aspa = static_cast<const char *>(std::memchr(d + p, '"', n - p));
                const std::size_t fim = aspa ? std::size_t(aspa - d) : n;
                m_linha += std::count(d + p, d + fim, '\n');
                // A lone CR inside the quotes is a line break of its own.
                for (std::size_t i = p; i < fim; ++i)
                    if (d[i] == '\r' && (i + 1 == fim || d[i + 1] != '\n'))
                        ++m_linha;
                p = fim;
                if (!aspa) {
                    defeito = "aspas sem fechamento";
                    m_pos = n;
                    return true;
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
                m_campos.push_back({offset, m_rascunho.size() - offset, true});
            } else {
                m_campos.push_back({inicio, fim - inicio, false});
            }
            if (p < n && d[p] != m_separador && d[p] != '\n' && d[p] != '\r') {
                defeito = "texto depois das aspas de fechamento";
                while (p < n && d[p] != '\n' && d[p] != '\r')
                    ++p;
                if (p < n)
                    fimDeLinha();
                m_pos = p;
                return true;
            }
        } else {
            const std::size_t inicio = p;
            while (p < n && !m_fimDeCampo[static_cast<unsigned char>(d[p])])
                ++p;
            m_campos.push_back({inicio, p - inicio, false});
        }
        if (p < n && d[p] == m_separador) {
            ++p;
            continue;
        }
        if (p < n)
            fimDeLinha();
        m_pos = p;
        return true;
    }
}

void LeitorCsv::lerCabecalho()
{
    m_indices.fill(-1);
    // The dialect: whichever field separator the first line holds more of.
    const std::string_view primeira = m_dados.substr(0, m_dados.find_first_of("\r\n"));
    if (std::count(primeira.begin(), primeira.end(), ';') >
        std::count(primeira.begin(), primeira.end(), ','))
        m_dialeto = DialetoCsv::Regional;
    m_separador = SeparadorCampos(m_dialeto);
    for (char c : {m_separador, '\r', '\n'})
        m_fimDeCampo[static_cast<unsigned char>(c)] = true;

    qint64 linha = 0;
    const char *defeito = nullptr;
    // Blank lines before the header are skipped.
    bool lido = false;
    while ((lido = lerRegistro(linha, defeito)) && !defeito && m_campos.size() == 1 &&
           m_campos[0].tamanho == 0) {
    }
    if (!lido) {
        m_erro = QStringLiteral("O arquivo está vazio.");
        return;
    }
    if (defeito) {
        m_erro = QStringLiteral("Linha %1: %2 no cabeçalho.").arg(linha).arg(Texto(defeito));
        return;
    }
    m_colunasCabecalho = m_campos.size();
    for (std::size_t i = 0; i < m_campos.size(); ++i) {
        const std::string_view nome = Aparar(texto(m_campos[i]));
        const auto coluna =
            std::find(kNomesColunasEntrada.begin(), kNomesColunasEntrada.end(), nome);
        if (coluna == kNomesColunasEntrada.end())
            continue;
        int &indice = m_indices[std::size_t(coluna - kNomesColunasEntrada.begin())];
        if (indice >= 0) {
            m_erro = QStringLiteral("A coluna \"%1\" aparece mais de uma vez no cabeçalho.")
                         .arg(Texto(nome));
            return;
        }
        indice = int(i);
    }
    QStringList faltam;
    for (std::size_t k = 1; k < kNomesColunasEntrada.size(); ++k)
        if (m_indices[k] < 0)
            faltam << Texto(kNomesColunasEntrada[k]);
    if (!faltam.isEmpty())
        m_erro = QStringLiteral("Faltam colunas no cabeçalho: %1.")
                     .arg(faltam.join(QStringLiteral(", ")));
}

bool LeitorCsv::proxima(LinhaCsv &linha)
{
    if (m_erro)
        return false;
    for (;;) {
        const char *defeito = nullptr;
        if (!lerRegistro(linha.linha, defeito))
            return false;
        m_textos.clear();
        bool algumTexto = false;
        for (const CampoBruto &c : m_campos) {
            m_textos.push_back(texto(c));
            algumTexto = algumTexto || c.tamanho > 0;
        }
        if (!algumTexto && !defeito)
            continue;

        for (std::size_t k = 0; k < kColunasEntrada; ++k) {
            const int i = m_indices[k];
            linha.campos[k] = i >= 0 && std::size_t(i) < m_textos.size() ? m_textos[std::size_t(i)]
                                                                         : std::string_view();
        }
        linha.recusa.reset();
        if (defeito) {
            linha.recusa = QStringLiteral("Linha %1: %2.").arg(linha.linha).arg(Texto(defeito));
        } else if (m_textos.size() != m_colunasCabecalho) {
            linha.recusa = QStringLiteral("Linha %1: %2 campos, mas o cabeçalho tem %3.")
                               .arg(linha.linha)
                               .arg(m_textos.size())
                               .arg(m_colunasCabecalho);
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
            recusar(QStringLiteral("%1 \"%2\" não confere com %3 \"%4\", que tem %5.")
                        .arg(Texto(kNomesColunasEntrada[std::size_t(cc.propriedade)]),
                             Texto(propriedade), Texto(kNomesColunasEntrada[std::size_t(cc.lista)]),
                             Texto(catalogo[std::size_t(posicao)].nome),
                             Texto(catalogo[std::size_t(posicao)].valor[decimal == ',' ? 1 : 0])));
            return;
        }
        posicoes[k] = posicao;
    }

    int horas = -1;
    if (const std::string_view texto = campo(Coluna(Campo::HorasOcupDia)); !TextoVazio(texto)) {
        const std::optional<Decimal4> valor = ConverterSemEspacos(texto, decimal);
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

// ---- Writing ----

EscritorCsv::EscritorCsv(DialetoCsv dialeto, bool composicao)
    : m_dialeto(dialeto), m_separador(SeparadorCampos(dialeto)),
      m_decimal(SeparadorDecimal(dialeto)), m_composicao(composicao)
{
    for (char c : {m_separador, '"', '\r', '\n'})
        m_especial[static_cast<unsigned char>(c)] = true;
}

char *EscritorCsv::reservar(std::size_t tamanho)
{
    if (m_buffer.size() - m_usado < tamanho)
        m_buffer.resize(std::max(m_buffer.size() * 2, m_usado + tamanho));
    return m_buffer.data() + m_usado;
}

namespace {

// Short copies inline: most fields are a few bytes, where a call to memcpy
// costs more than the copy.
inline void Copiar(char *&p, std::string_view texto)
{
    if (texto.size() <= 16) {
        for (char c : texto)
            *p++ = c;
    } else {
        std::memcpy(p, texto.data(), texto.size());
        p += texto.size();
    }
}

// Room for a field in the worst case: every byte a doubled quote, two quotes
// around, a separator after.
constexpr std::size_t Espaco(std::string_view texto) { return 2 * texto.size() + 3; }

inline char Trocado(char c, char de, char para) { return c == de ? para : c == para ? de : c; }

// A field, quoted when it holds a byte marked in `especial` (the field
// separator, a quote, a line break). Copied while looking, since most fields
// need no quotes; the rare one that does is written again.
inline void EscreverCampo(char *&p, std::string_view texto, const std::array<bool, 256> &especial)
{
    char *const inicio = p;
    bool aspas = false;
    for (char c : texto) {
        *p++ = c;
        aspas |= especial[static_cast<unsigned char>(c)];
    }
    if (!aspas)
        return;
    p = inicio;
    *p++ = '"';
    for (char c : texto) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
}

// A number typed with the decimal separator `de`, rewritten to `para` (the
// two exchanged, so that it reads the same), then written as a field.
inline void EscreverNumeroTexto(char *&p, std::string_view texto, char de, char para,
                                const std::array<bool, 256> &especial)
{
    char trocado[64];
    std::string grande;
    char *destino = trocado;
    if (texto.size() > sizeof trocado) {
        grande.resize(texto.size());
        destino = grande.data();
    }
    std::transform(texto.begin(), texto.end(), destino,
                   [de, para](char c) { return Trocado(c, de, para); });
    EscreverCampo(p, std::string_view(destino, texto.size()), especial);
}

// The shortest text that reads back to the same double (at most 24 bytes).
inline void Numero(char *&p, double valor, char decimal)
{
    char *const inicio = p;
    p = std::to_chars(p, p + 32, valor).ptr;
    if (decimal != '.')
        std::replace(inicio, p, '.', decimal);
}

constexpr std::size_t kEspacoNumero = 33;

} // namespace

void EscritorCsv::escreverCabecalho()
{
    std::string linha;
    if (m_dialeto == DialetoCsv::Regional)
        linha += kMarcaUtf8;
    const auto nome = [&](std::string_view n) {
        linha += n;
        linha += m_separador;
    };
    for (std::string_view n : kNomesColunasEntrada)
        nome(n);
    for (std::string_view n : kNomesColunasResultado)
        nome(n);
    if (m_composicao)
        for (std::string_view n : kNomesColunasParcelas)
            nome(n);
    linha += kNomeColunaErro;
    linha += "\r\n";
    char *p = reservar(linha.size());
    Copiar(p, linha);
    m_usado = std::size_t(p - m_buffer.data());
}

void EscritorCsv::escreverLinha(const std::array<std::string_view, kColunasEntrada> &campos,
                                char separadorTextos, const ResultadoModelo *resultado,
                                const ParcelasConsumo *parcelas, std::string_view erro)
{
    static constexpr auto kNumericas = [] {
        std::array<bool, kColunasEntrada> numericas{};
        for (ColunaCsv c : kColunasDosNumeros)
            numericas[std::size_t(c)] = true;
        return numericas;
    }();
    std::size_t espaco =
        Espaco(erro) + (kNomesColunasResultado.size() + kParcelas) * kEspacoNumero + 2;
    for (std::string_view c : campos)
        espaco += Espaco(c);
    char *p = reservar(espaco);

    for (std::size_t k = 0; k < campos.size(); ++k) {
        if (kNumericas[k] && separadorTextos != m_decimal)
            EscreverNumeroTexto(p, campos[k], separadorTextos, m_decimal, m_especial);
        else
            EscreverCampo(p, campos[k], m_especial);
        *p++ = m_separador;
    }
    const bool calculado = resultado && erro.empty();
    for (double ResultadoModelo::*r :
         {&ResultadoModelo::Acob, &ResultadoModelo::Afach, &ResultadoModelo::Atot,
          &ResultadoModelo::E, &ResultadoModelo::S, &ResultadoModelo::W}) {
        if (calculado)
            Numero(p, resultado->*r, m_decimal);
        *p++ = m_separador;
    }
    if (m_composicao)
        for (int k = 0; k < kParcelas; ++k) {
            if (calculado && parcelas)
                Numero(p, (*parcelas)[std::size_t(k)], m_decimal);
            *p++ = m_separador;
        }
    if (!erro.empty()) {
        std::string umaLinha(erro);
        std::replace(umaLinha.begin(), umaLinha.end(), '\r', ' ');
        std::replace(umaLinha.begin(), umaLinha.end(), '\n', ' ');
        EscreverCampo(p, umaLinha, m_especial);
    }
    *p++ = '\r';
    *p++ = '\n';
    m_usado = std::size_t(p - m_buffer.data());
}

std::array<std::string, kColunasEntrada> CamposDoProjeto(const ProjetoCsv &projeto, QChar separador,
                                                         char decimalSaida)
{
    const TextosEntrada &t = projeto.textos;
    const QChar decimal = QLatin1Char(decimalSaida);
    const auto numero = [&](const QString &texto) {
        return TrocarSeparador(texto, separador, decimal);
    };
    const auto lista = [](const QString &texto) {
        return texto == QStringView(kDefinidoPeloUsuario) ? QString() : texto;
    };
    std::array<QString, kColunasEntrada> textos;
    textos[std::size_t(ColunaCsv::Nome)] = projeto.nome;
    for (const DescricaoEntrada &e : kEntradas) {
        QString &texto = textos[std::size_t(Coluna(e.campo))];
        if (e.ehNumero())
            texto = numero(t.*e.texto);
        else if (e.texto)
            texto = lista(t.*e.texto);
        else if (const int horas = t.*e.posicao; horas >= 0 && horas < int(kTextosHoras.size()))
            texto = Texto(kTextosHoras[std::size_t(horas)]);
    }
    std::array<std::string, kColunasEntrada> campos;
    for (std::size_t k = 0; k < campos.size(); ++k)
        campos[k] = textos[k].toStdString();
    return campos;
}

bool EscritorCsv::escreverProjeto(const ProjetoCsv &projeto, QChar separador)
{
    const std::array<std::string, kColunasEntrada> utf8 =
        CamposDoProjeto(projeto, separador, m_decimal);
    std::array<std::string_view, kColunasEntrada> campos;
    std::copy(utf8.begin(), utf8.end(), campos.begin());

    // As "Calcular consumo" does it, exceptions of the chain included.
    std::string erro;
    ResultadoModelo resultado{};
    ParcelasConsumo parcelas{};
    try {
        const ResultadoCalculo calculo = CalcularEntradas(projeto.textos, separador);
        if (const auto *falha = std::get_if<FalhaValidacao>(&calculo)) {
            erro = falha->mensagem.toStdString();
        } else {
            const CalculoEntradas &c = std::get<CalculoEntradas>(calculo);
            resultado = c.resultado;
            parcelas = DecomporConsumo(kCoeficientesModelo, c.entradas, c.fatorHoras);
        }
    } catch (const ErroConversao &falha) {
        erro = falha.mensagem().toStdString();
    }
    escreverLinha(campos, m_decimal, &resultado, &parcelas, erro);
    return erro.empty();
}

QByteArray EscreverProjetosCsv(const std::vector<ProjetoCsv> &projetos, QChar separador,
                               DialetoCsv dialeto)
{
    EscritorCsv escritor(dialeto);
    escritor.escreverCabecalho();
    for (const ProjetoCsv &projeto : projetos)
        (void)escritor.escreverProjeto(projeto, separador);
    const std::string_view bytes = escritor.bytes();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// ---- Project files ----

ProjetoCsv ProjetoDoArquivo(const TDadosProjeto &d, QChar separador, QChar separadorLista)
{
    return {d.NomeEdif, TextosDoProjeto(d, separador, separadorLista)};
}

// ---- The store of variants ----

namespace {

using ChaveProjeto = std::array<std::string, kColunasEntrada>;

ChaveProjeto Chave(const ProjetoCsv &projeto, QChar separador)
{
    return CamposDoProjeto(projeto, separador, '.');
}

ChaveProjeto SemNome(ChaveProjeto chave)
{
    chave[std::size_t(ColunaCsv::Nome)].clear();
    return chave;
}

} // namespace

bool MesmoProjeto(const ProjetoCsv &a, const ProjetoCsv &b, QChar separador)
{
    return Chave(a, separador) == Chave(b, separador);
}

std::vector<ProjetoCsv> MesclarProjetos(const std::vector<ProjetoCsv> &base,
                                        const std::vector<ProjetoCsv> &minhas,
                                        const std::vector<ProjetoCsv> &loja, QChar separador)
{
    // This copy's rows that come from the base: of equal rows, the first ones.
    // What is left in `removidas` was removed here.
    std::vector<ChaveProjeto> chavesBase;
    std::map<ChaveProjeto, int> removidas;
    for (const ProjetoCsv &p : base) {
        chavesBase.push_back(Chave(p, separador));
        ++removidas[chavesBase.back()];
    }
    std::vector<ChaveProjeto> chaves;
    std::vector<bool> mantida(minhas.size());
    for (std::size_t i = 0; i < minhas.size(); ++i) {
        chaves.push_back(Chave(minhas[i], separador));
        if (const auto r = removidas.find(chaves[i]); r != removidas.end() && r->second > 0) {
            --r->second;
            mantida[i] = true;
        }
    }
    // The order of the kept rows in the base, to tell whether this copy moved them.
    std::map<ChaveProjeto, int> aVer;
    std::vector<const ChaveProjeto *> ordemMinha, ordemBase;
    for (std::size_t i = 0; i < minhas.size(); ++i)
        if (mantida[i]) {
            ++aVer[chaves[i]];
            ordemMinha.push_back(&chaves[i]);
        }
    for (const ChaveProjeto &c : chavesBase)
        if (const auto v = aVer.find(c); v != aVer.end() && v->second > 0) {
            --v->second;
            ordemBase.push_back(&c);
        }
    const bool movidas =
        !std::equal(ordemMinha.begin(), ordemMinha.end(), ordemBase.begin(), ordemBase.end(),
                    [](const auto *a, const auto *b) { return *a == *b; });

    // The store's rows: those removed here marked, the others paired with the
    // row of `minhas` they are (-1: added by the other copy).
    struct Linha {
        ProjetoCsv projeto;
        ChaveProjeto chave;
        int minha = -1;
        bool removida = false;
    };
    std::vector<Linha> linhas;
    for (const ProjetoCsv &p : loja) {
        Linha linha{p, Chave(p, separador)};
        if (const auto r = removidas.find(linha.chave); r != removidas.end() && r->second > 0) {
            --r->second;
            linha.removida = true;
        }
        linhas.push_back(std::move(linha));
    }
    for (std::size_t i = 0; i < minhas.size(); ++i) {
        if (!mantida[i])
            continue;
        for (Linha &linha : linhas)
            if (!linha.removida && linha.minha < 0 && linha.chave == chaves[i]) {
                linha.minha = int(i);
                break;
            }
    }

    // Moved here: the kept rows take this copy's order in the places they hold.
    if (movidas) {
        std::vector<std::size_t> lugares;
        std::vector<Linha> mantidas;
        for (std::size_t k = 0; k < linhas.size(); ++k)
            if (linhas[k].minha >= 0) {
                lugares.push_back(k);
                mantidas.push_back(std::move(linhas[k]));
            }
        std::sort(mantidas.begin(), mantidas.end(),
                  [](const Linha &a, const Linha &b) { return a.minha < b.minha; });
        for (std::size_t k = 0; k < lugares.size(); ++k)
            linhas[lugares[k]] = std::move(mantidas[k]);
    }

    const auto lugarDe = [&linhas](int minha) {
        return std::find_if(linhas.begin(), linhas.end(),
                            [minha](const Linha &l) { return l.minha == minha; });
    };
    for (std::size_t i = 0; i < minhas.size(); ++i) {
        if (mantida[i])
            continue;
        const ChaveProjeto &chave = chaves[i];
        // Added by both copies: kept once.
        if (const auto mesma = std::find_if(linhas.begin(), linhas.end(),
                                            [&chave](const Linha &l) {
                                                return !l.removida && l.minha < 0 &&
                                                       l.chave == chave;
                                            });
            mesma != linhas.end()) {
            mesma->minha = int(i);
            continue;
        }
        // A row removed here with the same inputs: renamed, in its place.
        const ChaveProjeto entradas = SemNome(chave);
        if (const auto antiga = std::find_if(
                linhas.begin(), linhas.end(),
                [&entradas](const Linha &l) { return l.removida && SemNome(l.chave) == entradas; });
            antiga != linhas.end()) {
            *antiga = Linha{minhas[i], chave, int(i)};
            continue;
        }
        // At the end when nothing this copy holds comes after it; else after the row before it.
        bool noFim = true;
        for (std::size_t j = i + 1; j < minhas.size() && noFim; ++j)
            noFim = !mantida[j] || lugarDe(int(j)) == linhas.end();
        auto lugar = noFim ? linhas.end() : linhas.begin();
        if (!noFim)
            for (int j = int(i) - 1; j >= 0; --j)
                if (const auto antes = lugarDe(j); antes != linhas.end()) {
                    lugar = antes + 1;
                    break;
                }
        linhas.insert(lugar, Linha{minhas[i], chave, int(i)});
    }

    std::vector<ProjetoCsv> resultado;
    for (Linha &linha : linhas)
        if (!linha.removida)
            resultado.push_back(std::move(linha.projeto));
    return resultado;
}

std::optional<QString> PreservarCopia(const QString &arquivo, QByteArrayView bytes,
                                      const QDateTime &instante)
{
    const QFileInfo info(arquivo);
    const QDir pasta = info.absoluteDir();
    const QString nome = info.completeBaseName();
    const QString extensao = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // The copies made before: the name, a date and time, a number when two
    // were made in one second.
    const QRegularExpression copiaAnterior(
        QStringLiteral("^%1-\\d{8}-\\d{6}(-\\d+)?%2$")
            .arg(QRegularExpression::escape(nome), QRegularExpression::escape(extensao)));
    for (const QFileInfo &outra : pasta.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (outra.size() != bytes.size() || !copiaAnterior.match(outra.fileName()).hasMatch())
            continue;
        QFile copia(outra.filePath());
        if (copia.open(QIODevice::ReadOnly) && copia.readAll() == bytes)
            return outra.filePath();
    }
    const QString carimbo = instante.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString copia = pasta.filePath(
            n == 1 ? QStringLiteral("%1-%2%3").arg(nome, carimbo, extensao)
                   : QStringLiteral("%1-%2-%3%4").arg(nome, carimbo).arg(n).arg(extensao));
        if (!QFileInfo::exists(copia))
            return GravarArquivoSeguro(copia, bytes) ? std::optional(copia) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace termiva
