// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/leitor_csv.h"

#include "data/win1252.h"
#include "model/catalogos.h"
#include "model/numeros.h"

#include <algorithm>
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

QString Texto(std::string_view bytes) { return TextoDeUtf8(bytes); }

} // namespace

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

} // namespace termiva
