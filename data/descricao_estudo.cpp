// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/descricao_estudo.h"

#include <QSettings>

#include <algorithm>

namespace termiva {

namespace {

// Turns a study between its typed form in memory, the text of its own file and the entries in the
// user's settings. Both stores name a measure by its input's column and write its costs as
// "key=cost" pairs through the same helpers. They differ in the mark that joins the pairs and in
// the treatment of a bad row, which the file reader reports and the settings reader drops.
// Options, costs and parameters stay as text, so a change of decimal separator is a separate step
// over the whole study.
const QString kChaveMedidas = QStringLiteral("estudo/medidas");
const QString kChaveSeparador = QStringLiteral("estudo/separador");
const QString kChaveMeta = QStringLiteral("estudo/meta");
const QString kChaveOrcamento = QStringLiteral("estudo/orcamento");
const QString kChaveTarifa = QStringLiteral("estudo/tarifa");

const QString kCabecalho = QStringLiteral("dado;opcoes;custos");
const QString kMeta = QStringLiteral("meta");
const QString kOrcamento = QStringLiteral("orcamento");
const QString kTarifa = QStringLiteral("tarifa");
const QString kSeparador = QStringLiteral("separador");

QString Coluna(Campo campo)
{
    const std::string_view coluna = Entrada(campo).coluna;
    return QString::fromLatin1(coluna.data(), qsizetype(coluna.size()));
}

// Undoes Coluna by trying the inputs in turn. The match is exact, capitals included; an unknown
// name gives nullopt, and the callers leave that row out.
std::optional<Campo> CampoDaColuna(const QString &coluna)
{
    const auto e = std::find_if(kEntradas.begin(), kEntradas.end(), [&](const DescricaoEntrada &d) {
        return Coluna(d.campo) == coluna;
    });
    if (e == kEntradas.end())
        return std::nullopt;
    return e->campo;
}

QString TrocarSeparadores(QString texto)
{
    // One pass for both marks: "1.234,5" becomes "1,234.5", while two replacements in a row would
    // turn both marks into the same one.
    for (QChar &c : texto)
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    return texto;
}

// "key=cost" pairs; a pair that does not read is left out and reported as false.
bool LerCustos(const QString &texto, QChar juncao, std::map<qint64, QString> &custos)
{
    bool inteiro = true;
    for (const QString &par : texto.split(juncao, Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        bool ok = false;
        // Without a '=' the position is -1, raised to 0 so that the key is empty and does not
        // convert. "25000=120,5" gives key 25000 and cost "120,5"; "=5" and "abc=5" are left out.
        // A key given twice keeps its last cost.
        const qint64 chave = par.first(std::max<qsizetype>(igual, 0)).trimmed().toLongLong(&ok);
        if (igual > 0 && ok)
            custos[chave] = par.sliced(igual + 1).trimmed();
        else
            inteiro = false;
    }
    return inteiro;
}

// Blank costs are dropped, so {10000: "5", 25000: ""} gives "10000=5", and an option without a
// cost comes back with no entry. The map puts the keys in ascending order.
QString TextoCustos(const std::map<qint64, QString> &custos, QChar juncao)
{
    QStringList pares;
    for (const auto &[chave, custo] : custos)
        if (!custo.trimmed().isEmpty())
            pares << QStringLiteral("%1=%2").arg(chave).arg(custo.trimmed());
    return pares.join(juncao);
}

QString CampoCsv(QString texto)
{
    // One line per row: a break typed into a cell would split it.
    texto.replace(u'\r', u' ').replace(u'\n', u' ');
    // The field a;b"c becomes "a;b""c", which Campos reads back. Commas need no quotes, as only
    // ';' parts the fields.
    if (!texto.contains(u';') && !texto.contains(u'"'))
        return texto;
    return u'"' + texto.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The fields of one line; nullopt when a quote is left open.
std::optional<QStringList> Campos(QStringView linha)
{
    QStringList campos;
    QString atual;
    // `inicio` holds only before a field's first character: a quote there opens a quoted field,
    // and one further on is plain text.
    bool entreAspas = false, inicio = true;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (entreAspas) {
            if (c == u'"' && i + 1 < linha.size() && linha[i + 1] == u'"') {
                atual += u'"';
                ++i;
            } else if (c == u'"') {
                entreAspas = false;
            } else {
                atual += c;
            }
        } else if (c == u'"' && inicio) {
            entreAspas = true;
            inicio = false;
        } else if (c == u';') {
            campos << atual;
            atual.clear();
            inicio = true;
        } else {
            atual += c;
            inicio = false;
        }
    }
    if (entreAspas)
        return std::nullopt;
    // The last field has no ';' after it, so "meta;5;" gives three fields, the third empty.
    campos << atual;
    return campos;
}

} // namespace

DescricaoEstudo ComSeparador(DescricaoEstudo d, QChar separador)
{
    // With the old mark unknown, or already the one wanted, there is nothing to swap: the texts
    // stay and only the mark is recorded.
    if ((d.separador != u',' && d.separador != u'.') || d.separador == separador) {
        d.separador = separador;
        return d;
    }
    for (QString *texto : {&d.meta, &d.orcamento, &d.tarifa})
        *texto = TrocarSeparadores(*texto);
    for (DescricaoEstudo::Medida &m : d.medidas) {
        // Catalogue names keep their commas and points.
        if (Entrada(m.campo).tipo != TipoEntrada::Lista)
            m.opcoes = TrocarSeparadores(m.opcoes);
        // Costs are numbers even where the options are names, so they are swapped for list
        // measures too.
        for (auto &[chave, custo] : m.custos)
            custo = TrocarSeparadores(custo);
    }
    d.separador = separador;
    return d;
}

QByteArray EscreverDescricaoEstudo(const DescricaoEstudo &d)
{
    QStringList linhas{kCabecalho};
    // The closing ';' leaves the costs field empty, since the reader refuses rows without exactly
    // three fields.
    const auto parametro = [&linhas](const QString &nome, const QString &valor) {
        linhas << nome + u';' + CampoCsv(valor) + u';';
    };
    // An unknown separator gets no row, and so stays null when the file is read.
    if (!d.separador.isNull())
        parametro(kSeparador, d.separador);
    parametro(kMeta, d.meta);
    parametro(kOrcamento, d.orcamento);
    parametro(kTarifa, d.tarifa);
    for (const DescricaoEstudo::Medida &m : d.medidas)
        linhas << QStringList{Coluna(m.campo), CampoCsv(m.opcoes),
                              CampoCsv(TextoCustos(m.custos, u'|'))}
                      .join(u';');
    return "\xEF\xBB\xBF" + (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

LeituraEstudo LerDescricaoEstudo(QByteArrayView bytes)
{
    LeituraEstudo leitura;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (bytes.contains('\0')) {
        leitura.erroArquivo = QStringLiteral("O arquivo não é texto.");
        return leitura;
    }
    const QStringList linhas = QString::fromUtf8(bytes).split(u'\n');
    qsizetype n = 0;
    while (n < linhas.size() && linhas[n].trimmed().isEmpty())
        ++n;
    if (n == linhas.size() || linhas[n].trimmed().compare(kCabecalho, Qt::CaseInsensitive) != 0) {
        leitura.erroArquivo =
            QStringLiteral("O arquivo não é um estudo de medidas: a primeira linha deveria ser "
                           "\"%1\".")
                .arg(kCabecalho);
        return leitura;
    }
    DescricaoEstudo &d = leitura.descricao;
    // Counted from the file's first line, blank ones included, so that the number in a refusal
    // points at the right row.
    for (qsizetype i = n + 1; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        // The split was on '\n' alone; a '\r' left here would end up in the last field.
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        const auto recusar = [&](const QString &motivo) {
            leitura.recusas << QStringLiteral("Linha %1: %2").arg(i + 1).arg(motivo);
        };
        const std::optional<QStringList> campos = Campos(linha);
        if (!campos) {
            recusar(QStringLiteral("aspas sem fechamento."));
            continue;
        }
        if (campos->size() != 3) {
            recusar(QStringLiteral("são esperados 3 campos (dado;opcoes;custos), há %1.")
                        .arg(campos->size()));
            continue;
        }
        const QString dado = (*campos)[0].trimmed();
        const QString valor = (*campos)[1].trimmed();
        // A parameter given twice keeps its last value, while a measure given twice makes two
        // entries.
        if (dado == kMeta) {
            d.meta = valor;
        } else if (dado == kOrcamento) {
            d.orcamento = valor;
        } else if (dado == kTarifa) {
            d.tarifa = valor;
        } else if (dado == kSeparador) {
            if (valor == u"," || valor == u".")
                d.separador = valor[0];
            else
                recusar(QStringLiteral("separador decimal \"%1\" desconhecido; use \",\" ou \".\".")
                            .arg(valor));
        } else if (const std::optional<Campo> campo = CampoDaColuna(dado)) {
            DescricaoEstudo::Medida medida{*campo, valor, {}};
            if (!LerCustos((*campos)[2], u'|', medida.custos))
                recusar(QStringLiteral("custos ilegíveis em \"%1\"; use opção=custo separados por "
                                       "\"|\". Os legíveis foram lidos.")
                            .arg((*campos)[2]));
            d.medidas.push_back(std::move(medida));
        } else {
            recusar(QStringLiteral("dado \"%1\" desconhecido.").arg(dado));
        }
    }
    return leitura;
}

DescricaoEstudo LerEstudoDaConfiguracao(const QSettings &configuracao)
{
    DescricaoEstudo d;
    const QString separador = configuracao.value(kChaveSeparador).toString();
    // Any other length leaves the separator null, which ComSeparador treats as unknown.
    if (separador.size() == 1)
        d.separador = separador[0];
    d.meta = configuracao.value(kChaveMeta).toString();
    d.orcamento = configuracao.value(kChaveOrcamento).toString();
    d.tarifa = configuracao.value(kChaveTarifa).toString();
    // One entry per measure: the input's CSV column, the options as typed and
    // "option=cost" pairs, separated by tabs and the pairs by "\x1f".
    for (const QString &linha : configuracao.value(kChaveMedidas).toStringList()) {
        const QStringList partes = linha.split(u'\t');
        // An entry of another shape is skipped without a word, and so are costs that do not read,
        // as there is no list of refusals here.
        if (partes.size() != 3)
            continue;
        if (const std::optional<Campo> campo = CampoDaColuna(partes[0])) {
            DescricaoEstudo::Medida medida{*campo, partes[1], {}};
            LerCustos(partes[2], u'\x1f', medida.custos);
            d.medidas.push_back(std::move(medida));
        }
    }
    return d;
}

void GuardarEstudoNaConfiguracao(QSettings &configuracao, const DescricaoEstudo &d)
{
    QStringList linhas;
    for (const DescricaoEstudo::Medida &m : d.medidas) {
        QString opcoes = m.opcoes;
        // A tab in the options would make a fourth part, and LerEstudoDaConfiguracao would skip
        // the measure.
        opcoes.replace(u'\t', u' ');
        linhas << QStringList{Coluna(m.campo), opcoes, TextoCustos(m.custos, u'\x1f')}.join(u'\t');
    }
    // All five keys are written, empty values too, so that nothing of the study kept before
    // remains.
    configuracao.setValue(kChaveMedidas, linhas);
    configuracao.setValue(kChaveSeparador, QString(d.separador));
    configuracao.setValue(kChaveMeta, d.meta);
    configuracao.setValue(kChaveOrcamento, d.orcamento);
    configuracao.setValue(kChaveTarifa, d.tarifa);
}

} // namespace termiva
