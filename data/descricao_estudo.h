// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/entradas.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class QSettings;

namespace termiva {

// What "Estudo de medidas" is asked, as typed: its measures with their
// options and costs, the target, the budget and the tariff. Kept in the
// user's settings, or beside a project in a file of its own (X.estudo.csv).
struct DescricaoEstudo {
    struct Medida {
        Campo campo = Campo::TipoDeVidro;
        QString opcoes;
        // Each option's cost as typed, by option: a number's ten-thousandths,
        // a list entry's position in the main window's list.
        std::map<qint64, QString> custos;
        friend bool operator==(const Medida &, const Medida &) = default;
    };
    std::vector<Medida> medidas;
    QString meta, orcamento, tarifa;
    // The decimal separator the texts were typed with; null when unknown.
    QChar separador;

    // Nothing typed: no measure, no target, no budget (a tariff alone is the
    // user's, not a study).
    bool vazia() const { return medidas.empty() && meta.isEmpty() && orcamento.isEmpty(); }
    friend bool operator==(const DescricaoEstudo &, const DescricaoEstudo &) = default;
};

// The texts rewritten for `separador` (a study typed on a system with the
// other one): numbers' decimal marks swapped, catalogue names kept as they are.
DescricaoEstudo ComSeparador(DescricaoEstudo descricao, QChar separador);

// The study file: UTF-8 with a byte-order mark, ';' between fields, CRLF, the
// header "dado;opcoes;custos", then one row per parameter (dado "meta",
// "orcamento", "tarifa" or "separador", its value in opcoes) and one per
// measure (dado the input's CSV column as in the designs' files, opcoes as
// typed, custos "option=cost" pairs joined by '|'). A field holding ';', a
// quote or a line break is quoted, "" for a quote.
QByteArray EscreverDescricaoEstudo(const DescricaoEstudo &descricao);

struct LeituraEstudo {
    // Nothing could be read: not a study file.
    std::optional<QString> erroArquivo;
    DescricaoEstudo descricao;
    // One per row left out: "Linha 4: ..."; the rest is read.
    QStringList recusas;
};
LeituraEstudo LerDescricaoEstudo(QByteArrayView bytes);

// The study kept in the user's settings (keys "estudo/...").
DescricaoEstudo LerEstudoDaConfiguracao(const QSettings &configuracao);
void GuardarEstudoNaConfiguracao(QSettings &configuracao, const DescricaoEstudo &descricao);

} // namespace termiva
