// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/caixa_texto_curto.h"

#include "data/win1252.h"
#include "platform/servicos.h"

#include <QLineEdit>

namespace termiva {

ValidadorTextoCurto::ValidadorTextoCurto(QLineEdit &caixa, int limite, bool soWindows1252)
    : QValidator(&caixa), m_limite(limite), m_soWindows1252(soWindows1252),
      m_textoAtual(caixa.text())
{
    // During validation the box already holds the edited text, so the accepted one is kept here.
    connect(&caixa, &QLineEdit::textChanged, this,
            [this](const QString &texto) { m_textoAtual = texto; });
}

QValidator::State ValidadorTextoCurto::validate(QString &texto, int &posicao) const
{
    m_recusouPorCaractere = m_soWindows1252 && !CabeEmWindows1252(texto);
    if (m_recusouPorCaractere)
        return Invalid;

    // An edit keeps the text after the cursor from the old text and puts what
    // was typed or pasted just before the cursor; the part they share in front
    // is the untouched start.
    const QString &antigo = m_textoAtual;
    const qsizetype cauda = texto.size() - posicao;
    if (posicao < 0 || cauda < 0 || cauda > antigo.size() ||
        QStringView(texto).right(cauda) != QStringView(antigo).right(cauda)) {
        if (texto.size() <= qMax<qsizetype>(m_limite, antigo.size()))
            return Acceptable;
        m_atingiuLimite = true;
        return Invalid;
    }
    const qsizetype restoAntigo = antigo.size() - cauda;
    qsizetype inicio = 0;
    while (inicio < posicao && inicio < restoAntigo && texto[inicio] == antigo[inicio])
        ++inicio;

    // The box may grow up to the limit, or keep a longer text a command put there.
    const qsizetype inserido = posicao - inicio;
    const qsizetype mantido = texto.size() - inserido;
    const qsizetype espaco = qMax<qsizetype>(m_limite, antigo.size()) - mantido;
    if (inserido <= espaco)
        return Acceptable;
    m_atingiuLimite = true;
    if (espaco <= 0 && mantido == antigo.size())
        return Invalid; // nothing fits and nothing was replaced: the keystroke is refused
    const qsizetype cabe = qMax<qsizetype>(espaco, 0);
    texto.remove(inicio + cabe, inserido - cabe);
    posicao = int(inicio + cabe);
    return Acceptable;
}

void LimitarTextoCurto(QLineEdit &caixa, int limite, Mensagens &mensagens,
                       std::function<void(bool)> aoEditar)
{
    auto *validador = new ValidadorTextoCurto(caixa, limite, true);
    caixa.setValidator(validador);
    QObject::connect(
        &caixa, &QLineEdit::inputRejected, &caixa, [&caixa, validador, &mensagens, aoEditar] {
            if (validador->recusouPorCaractere())
                mensagens.informar(caixa.window(),
                                   QStringLiteral("O texto tem caracteres que o arquivo de projeto "
                                                  "não pode guardar.\rUse apenas letras, números e "
                                                  "sinais comuns do português."));
            else if (validador->tomarLimiteAtingido() && aoEditar)
                aoEditar(true);
        });
    if (aoEditar)
        QObject::connect(&caixa, &QLineEdit::textEdited, &caixa,
                         [validador, aoEditar] { aoEditar(validador->tomarLimiteAtingido()); });
}

void LimitarDigitacao(QLineEdit &caixa, int limite)
{
    caixa.setValidator(new ValidadorTextoCurto(caixa, limite, false));
}

void ColocarTexto(QLineEdit &caixa, const QString &texto)
{
    const QValidator *limite = caixa.validator();
    caixa.setValidator(nullptr);
    caixa.setText(texto);
    caixa.setValidator(limite);
}

} // namespace termiva
