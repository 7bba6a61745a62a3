// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/medidas.h"

#include "model/catalogos.h"
#include "model/modelo.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <set>

namespace termiva {

namespace {

// The index here becomes OpcaoMedida::posicao, so the order must be that of the hours list in the
// window.
constexpr std::array<int, 4> kHoras{8, 10, 12, 24};

QString Nome(Campo campo) { return QString::fromUtf16(Entrada(campo).nome); }

// "Área de vidro na fachada, opção \"120\": Valor fora do intervalo 0 a 100."
QString Recusa(Campo campo, QStringView opcao, const QString &motivo)
{
    // The three texts go in through one arg() call, which replaces the marks in a single pass: a
    // "%1" typed by the user is not substituted again.
    return QStringLiteral("%1, opção \"%2\": %3").arg(Nome(campo), TextoCitado(opcao), motivo);
}

std::optional<Decimal4> LerNumero(QStringView texto, QChar separador)
{
    // A given mark is the only one accepted. With a null one the point is tried first and the
    // comma second, so "20.5" and "20,5" both read as 20.5.
    if (!separador.isNull())
        return ConverterDecimal(texto, separador);
    if (std::optional<Decimal4> valor = ConverterDecimal(texto, u'.'))
        return valor;
    return ConverterDecimal(texto, u',');
}

// The mark numbers are written with; a comma where any would do.
char Decimal(QChar separador) { return separador == u'.' ? '.' : ','; }

QString TextoSeparador(QChar separador)
{
    return separador.isNull() ? QStringLiteral("ponto ou vírgula")
                              : QStringLiteral("\"%1\"").arg(separador);
}

// The property box beside a catalogue list, or nullptr for the hours.
const DescricaoEntrada *CaixaDaLista(int lista)
{
    // Bound by reference because the address of the element is returned; a copy would be gone when
    // the loop ends.
    for (const DescricaoEntrada &e : kEntradas)
        if (e.tipo == TipoEntrada::NumeroDeCatalogo && e.lista == lista)
            return &e;
    return nullptr;
}

std::variant<Decimal4, QString> LerValor(Campo campo, QStringView texto, QChar separador)
{
    const DescricaoEntrada &e = Entrada(campo);
    const std::optional<Decimal4> valor = LerNumero(texto, separador);
    if (!valor)
        return Recusa(campo, texto,
                      QStringLiteral("não é um número (separador decimal: %1).")
                          .arg(TextoSeparador(separador)));
    // Counted on the text, since Decimal4 holds only four decimals and could not tell that
    // "20,12345" had a fifth.
    if (CasasDecimais(texto) > 4)
        return Recusa(campo, texto, QStringLiteral("tem mais de quatro casas decimais."));
    if (*valor < e.minimo || *valor > e.maximo)
        return Recusa(campo, texto,
                      QStringLiteral("Valor fora do intervalo %1.").arg(TextoFaixa(e)));
    return *valor;
}

// INÍCIO:FIM:PASSO, every value that does not pass FIM; appended to `opcoes`.
std::optional<QString> LerFaixa(Campo campo, QStringView texto, QChar separador,
                                std::vector<OpcaoMedida> &opcoes)
{
    // Exactly three parts: "10:50" has two and is refused, as is a range with an extra colon.
    const QList<QStringView> partes = texto.split(u':');
    if (partes.size() != 3)
        return Recusa(campo, texto, QStringLiteral("uma faixa se escreve INÍCIO:FIM:PASSO."));
    std::array<Decimal4, 3> valores;
    for (std::size_t i = 0; i < 3; ++i) {
        // Blanks around each part are dropped, so "10 : 50 : 5" is read too.
        const QStringView parte = partes[qsizetype(i)].trimmed();
        const std::optional<Decimal4> valor = LerNumero(parte, separador);
        if (!valor || CasasDecimais(parte) > 4)
            return Recusa(campo, texto,
                          !valor ? QStringLiteral("\"%1\" não é um número (separador decimal: %2).")
                                       .arg(TextoCitado(parte), TextoSeparador(separador))
                                 : QStringLiteral("\"%1\" tem mais de quatro casas decimais.")
                                       .arg(TextoCitado(parte)));
        valores[i] = *valor;
    }
    const auto [inicio, fim, passo] = valores;
    // Must come before the divisions below, which a zero step would break; a negative one would
    // walk away from the end.
    if (passo <= Decimal4{})
        return Recusa(campo, texto, QStringLiteral("o passo deve ser maior que zero."));
    // Equal ends pass and give a single option.
    if (inicio > fim)
        return Recusa(campo, texto, QStringLiteral("o início é maior que o fim."));
    const DescricaoEntrada &e = Entrada(campo);
    // What the range reaches must be accepted, not its end: 0:105:10 stops at 100.
    if (inicio < e.minimo || inicio > e.maximo)
        return Recusa(campo, texto,
                      QStringLiteral("Valor fora do intervalo %1.").arg(TextoFaixa(e)));
    // An end above the input's maximum is cut to it here; whether that cut lost a value is decided
    // below.
    const Decimal4 limite = std::min(fim, e.maximo);
    // Both ends within the input's range: no overflow below.
    const qint64 quantas = (limite.dezMilesimos - inicio.dezMilesimos) / passo.dezMilesimos + 1;
    // Refused only when the part above the maximum would hold another value. With a maximum of
    // 100, 0:105:10 counts 11 values both ways and passes, while 0:110:10 counts 12 against 11.
    if (fim > e.maximo &&
        (fim.dezMilesimos - inicio.dezMilesimos) / passo.dezMilesimos + 1 > quantas)
        return Recusa(campo, texto,
                      QStringLiteral("Valor fora do intervalo %1.").arg(TextoFaixa(e)));
    // Tested before anything is appended, so a tiny step over a wide range costs no memory.
    // Options from earlier parts count as well.
    if (quantas + qint64(opcoes.size()) > kOpcoesMaximasMedida)
        return Recusa(
            campo, texto,
            QStringLiteral("passaria de %1 opções; use um passo maior.").arg(kOpcoesMaximasMedida));
    // Each value is a product from the start in whole ten-thousandths, so no rounding builds up
    // along the range.
    for (qint64 k = 0; k < quantas; ++k)
        opcoes.push_back({Decimal4{inicio.dezMilesimos + k * passo.dezMilesimos}, -1, {}});
    // Here nullopt means success; a string is the refusal.
    return std::nullopt;
}

std::variant<OpcaoMedida, QString> LerEntradaDeLista(Campo campo, QStringView texto)
{
    const DescricaoEntrada &e = Entrada(campo);
    if (e.lista == kListaHoras) {
        QString horas = texto.toString().toCaseFolded();
        // At most one ending is cut: "12 horas", "12h" and "12" all come down to 12.
        for (const QString &fim : {QStringLiteral("horas"), QStringLiteral("hora"),
                                   QStringLiteral("hs"), QStringLiteral("h")})
            if (horas.endsWith(fim)) {
                horas.chop(fim.size());
                break;
            }
        const std::optional<qint32> valor = ConverterInteiro(horas.trimmed());
        // The test of `valor` in the loop condition keeps an unreadable text from being
        // dereferenced; it falls to the same message as a number off the list, such as 9.
        for (std::size_t i = 0; valor && i < kHoras.size(); ++i)
            if (kHoras[i] == *valor)
                return OpcaoMedida{Decimal4::deInteiro(*valor), int(i), {}};
        return Recusa(campo, texto, QStringLiteral("as horas são 8, 10, 12 ou 24."));
    }
    // Three outcomes: 0 is the user-defined entry, which has no value of its own to try; a
    // negative number is no match; from 1 on it is a catalogue entry.
    const int posicao = PosicaoNaLista(e.lista, texto);
    if (posicao == 0)
        return Recusa(campo, texto,
                      QStringLiteral("para experimentar valores, varie %1.")
                          .arg(QString::fromUtf16(CaixaDaLista(e.lista)->nome)));
    if (posicao < 0)
        return Recusa(campo, texto, QStringLiteral("não está na lista."));
    // Must stay ahead of the conversion below: a property that does not convert to Decimal4 is
    // refused here, which is why the result can be dereferenced without a test.
    if (const QString recusa = RecusaDaEntrada(campo, posicao); !recusa.isEmpty())
        return Recusa(campo, texto, recusa + u'.');
    // List positions start at 1 for the catalogue, whose own index starts at 0.
    const double propriedade = CatalogoDaLista(e.lista)[std::size_t(posicao - 1)].valor;
    const std::optional<Decimal4> valor = DecimalDeDouble(propriedade);
    return OpcaoMedida{*valor, posicao, {}};
}

} // namespace

QString RecusaDaEntrada(Campo campo, int posicao)
{
    const DescricaoEntrada &e = Entrada(campo);
    const DescricaoEntrada *caixa = CaixaDaLista(e.lista);
    const auto catalogo = CatalogoDaLista(e.lista);
    // Empty here means there is nothing to judge: the hours have no property box, and position 0
    // or one past the catalogue names no entry. An empty result is therefore no proof that the
    // position exists.
    if (!caixa || posicao < 1 || posicao > int(catalogo.size()))
        return {};
    // A list may hold an entry its box would refuse (a colour under the
    // lowest absorptance): the calculation would refuse every combination.
    const double propriedade = catalogo[std::size_t(posicao - 1)].valor;
    // A property that cannot be converted counts as refused, like one out of range; both limits
    // are themselves accepted.
    const std::optional<Decimal4> valor = DecimalDeDouble(propriedade);
    if (valor && *valor >= caixa->minimo && *valor <= caixa->maximo)
        return {};
    // There is no separator parameter, so the property is written with a comma.
    return QStringLiteral("%1 %2 fora do intervalo aceito (%3)")
        .arg(QString::fromUtf16(caixa->nome), TextoValorCatalogo(propriedade, u','),
             TextoFaixa(*caixa));
}

std::variant<std::vector<OpcaoMedida>, QString> LerOpcoesMedida(Campo campo, QStringView texto,
                                                                QChar separador)
{
    const DescricaoEntrada &e = Entrada(campo);
    std::vector<OpcaoMedida> opcoes;
    QStringView resto = texto;
    while (!resto.isEmpty()) {
        qsizetype fim = 0;
        // Either mark ends a part, and both may appear in the same text.
        while (fim < resto.size() && resto[fim] != u';' && resto[fim] != u'|')
            ++fim;
        const QStringView parte = resto.first(fim).trimmed();
        // The text shrinks past the mark each time round; after the last part an empty view ends
        // the loop.
        resto = fim < resto.size() ? resto.sliced(fim + 1) : QStringView();
        if (parte.isEmpty())
            continue; // "20; 30;" is two options, as a user means it
        if (e.tipo == TipoEntrada::Lista) {
            auto lida = LerEntradaDeLista(campo, parte);
            if (auto *erro = std::get_if<QString>(&lida))
                return *erro;
            opcoes.push_back(std::get<OpcaoMedida>(lida));
        } else if (parte.contains(u':')) {
            // LerFaixa appends its values itself, so only a refusal comes back.
            if (auto erro = LerFaixa(campo, parte, separador, opcoes))
                return *erro;
        } else {
            auto lido = LerValor(campo, parte, separador);
            if (auto *erro = std::get_if<QString>(&lido))
                return *erro;
            opcoes.push_back({std::get<Decimal4>(lido), -1, {}});
        }
        // Checked after each part, so a long list stops at the first option over the limit instead
        // of being read to its end.
        if (qint64(opcoes.size()) > kOpcoesMaximasMedida)
            return Recusa(campo, parte,
                          QStringLiteral("as opções passariam de %1.").arg(kOpcoesMaximasMedida));
    }
    // Reached by a blank text and also by one made only of separators, such as "; ;".
    if (opcoes.empty())
        return QStringLiteral("%1: escreva as opções a experimentar, separadas por \";\".")
            .arg(Nome(campo));
    // A repeat only doubles rows of the results: refuse it, quoting it.
    std::vector<qint64> chaves;
    chaves.reserve(opcoes.size());
    // Lists are compared by position because different entries may share a value, as two colours
    // of 20 % do. Numbers are compared by value, so "20" and "20,0" are a repeat. One input yields
    // only one kind of key.
    for (const OpcaoMedida &o : opcoes)
        chaves.push_back(o.posicao >= 0 ? o.posicao : o.valor.dezMilesimos);
    // A copy is sorted, since `chaves` must keep the typed order for its indices to match
    // `opcoes`.
    std::vector<qint64> ordenadas = chaves;
    std::sort(ordenadas.begin(), ordenadas.end());
    // Finds the smallest repeated key: "30; 20; 30; 20" sorts to 20, 20, 30, 30 and reports 20.
    const auto repetida = std::adjacent_find(ordenadas.begin(), ordenadas.end());
    if (repetida != ordenadas.end()) {
        const auto i =
            std::size_t(std::find(chaves.begin(), chaves.end(), *repetida) - chaves.begin());
        // The text is rebuilt from the option, since a repeat may come from inside a range:
        // "10:30:10; 20" quotes 20.
        return Recusa(campo, TextoOpcao(campo, opcoes[i], separador.isNull() ? u',' : separador),
                      QStringLiteral("aparece mais de uma vez."));
    }
    return opcoes;
}

QString TextoOpcao(Campo campo, const OpcaoMedida &opcao, QChar separador)
{
    const DescricaoEntrada &e = Entrada(campo);
    if (e.tipo != TipoEntrada::Lista)
        return QString::fromStdString(TextoDecimal(opcao.valor, Decimal(separador)));
    const QStringList entradas = EntradasDaLista(e.lista);
    // The position indexes the window's list, where a catalogue has the user-defined entry at 0,
    // so nothing is subtracted. One outside the list gives an empty text.
    return opcao.posicao >= 0 && opcao.posicao < entradas.size() ? entradas[opcao.posicao]
                                                                 : QString();
}

std::variant<Decimal4, QString> LerCusto(QStringView texto, QChar separador)
{
    // Quotes the text as typed, not the stripped `t`, and shows an example in the marks in force.
    const auto invalido = [&] {
        return QStringLiteral("Custo inválido: \"%1\". Escreva o valor em R$, como %2, ou "
                              "deixe em branco para nenhum custo.")
            .arg(TextoCitado(texto),
                 separador == u'.' ? QStringLiteral("1,500.50") : QStringLiteral("1.500,50"));
    };
    QString t = texto.trimmed().toString();
    if (t.isEmpty())
        return Decimal4{};
    bool negativo = false;
    // Takes one sign off the front of `t` and tells whether it found one. The typographic minus,
    // U+2212, counts as a minus.
    const auto sinal = [&] {
        if (t.startsWith(u'-') || t.startsWith(u'+') || t.startsWith(u'\u2212')) {
            negativo = t.front() != u'+';
            t = t.sliced(1).trimmed();
            return true;
        }
        return false;
    };
    const bool antes = sinal();
    if (t.startsWith(QStringLiteral("R$"), Qt::CaseInsensitive))
        t = t.sliced(2).trimmed();
    // One sign is allowed, on either side of the currency mark: "-R$ 50" and "R$ -50" are both
    // -50. In "-R$ -50" the second sign stays in the text and fails the digit test.
    if (!antes)
        sinal();
    const QChar decimal = separador.isNull() ? QChar(u',') : separador;
    const QChar milhar = decimal == u',' ? QChar(u'.') : QChar(u',');
    // Digits in groups of three between thousands marks; at most two decimals.
    const qsizetype posDecimal = t.indexOf(decimal);
    const QString inteira = posDecimal < 0 ? t : t.first(posDecimal);
    const QString fracao = posDecimal < 0 ? QString() : t.sliced(posDecimal + 1);
    const auto digitos = [](QStringView s) {
        return !s.isEmpty() &&
               std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Doubled marks leave an empty group, which the digit test refuses; so does "R$" with nothing
    // after it.
    const QStringList grupos = inteira.split(milhar);
    if (!std::all_of(grupos.begin(), grupos.end(), digitos))
        return invalido();
    // Starts at the second group, so "1500" without marks passes. With a comma as decimal mark,
    // "1.500" passes, while "15.00" and "1500.500" do not.
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3 || grupos.front().size() > 3)
            return invalido();
    // A decimal mark needs one or two digits after it, so "15," is refused.
    if (posDecimal >= 0 && (!digitos(fracao) || fracao.size() > 2))
        return invalido();
    // Joined without thousands marks and with a point, whatever was typed: "1.500,50" becomes
    // "1500.50".
    const QString numero = grupos.join(QString()) + QStringLiteral(".") +
                           (fracao.isEmpty() ? QStringLiteral("0") : fracao);
    if (grupos.join(QString()).size() > 12)
        return invalido();
    std::optional<Decimal4> valor = ConverterDecimal(numero, u'.');
    constexpr Decimal4 kLimite = Decimal4::deInteiro(1'000'000'000);
    // Only the magnitude is compared; the sign is applied afterwards, which makes the limits the
    // same on both sides.
    if (!valor || *valor > kLimite)
        return QStringLiteral("Custo fora do intervalo: \"%1\". O custo vai de -1.000.000.000 a "
                              "1.000.000.000 R$.")
            .arg(TextoCitado(texto));
    return negativo ? Decimal4{-valor->dezMilesimos} : *valor;
}

// `textos` is a copy, so the caller's own texts stay as they were and one base can serve many
// options.
TextosEntrada ComOpcao(TextosEntrada textos, Campo campo, const OpcaoMedida &opcao, QChar separador)
{
    const DescricaoEntrada &e = Entrada(campo);
    switch (e.tipo) {
    case TipoEntrada::Numero:
        // The input's description holds a member pointer that says which field to write, so this
        // one line serves every plain number.
        textos.*e.texto = QString::fromStdString(TextoDecimal(opcao.valor, Decimal(separador)));
        break;
    case TipoEntrada::NumeroDeCatalogo: {
        // A typed property is "Definido pelo usuário" beside it.
        const DescricaoEntrada &lista = EntradaDaLista(e.lista);
        textos.*lista.texto = QString::fromUtf16(kDefinidoPeloUsuario);
        // Text and position of the list are set together with the box, or the list would go on
        // naming an entry the typed value does not belong to.
        textos.*lista.posicao = 0;
        textos.*e.texto = QString::fromStdString(TextoDecimal(opcao.valor, Decimal(separador)));
        break;
    }
    case TipoEntrada::Lista:
        textos.*e.posicao = opcao.posicao;
        // A list may have no text field, in which case its position alone carries the choice.
        if (e.texto)
            textos.*e.texto = TextoOpcao(campo, opcao, separador);
        // The hours have no property box, so they stop at the position. For a catalogue the box
        // must follow the entry, or it would keep the property of the previous choice.
        if (const DescricaoEntrada *caixa = CaixaDaLista(e.lista)) {
            const auto catalogo = CatalogoDaLista(e.lista);
            // Position 0 has no property in the catalogue and leaves the box as it is.
            if (opcao.posicao >= 1 && opcao.posicao <= int(catalogo.size()))
                textos.*caixa->texto =
                    TextoValorCatalogo(catalogo[std::size_t(opcao.posicao - 1)].valor, separador);
        }
        break;
    }
    return textos;
}

} // namespace termiva
