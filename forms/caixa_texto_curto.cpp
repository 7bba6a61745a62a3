#include "forms/caixa_texto_curto.h"

#include "data/win1252.h"
#include "platform/servicos.h"

#include <QLineEdit>

namespace termiva {

ValidadorTextoCurto::ValidadorTextoCurto(QLineEdit &caixa, int limite, bool soWindows1252)
    : QValidator(&caixa), m_limite(limite), m_soWindows1252(soWindows1252),
      m_tamanhoAtual(caixa.text().size())
{
    // During validation the box already holds the edited text, so its accepted size is kept here.
    connect(&caixa, &QLineEdit::textChanged, this,
            [this](const QString &texto) { m_tamanhoAtual = texto.size(); });
}

QValidator::State ValidadorTextoCurto::validate(QString &texto, int &) const
{
    m_recusouPorCaractere = m_soWindows1252 && !CabeEmWindows1252(texto);
    if (m_recusouPorCaractere)
        return Invalid;
    if (texto.size() > m_limite && texto.size() > m_tamanhoAtual)
        return Invalid;
    return Acceptable;
}

void LimitarTextoCurto(QLineEdit &caixa, int limite, Mensagens &mensagens)
{
    auto *validador = new ValidadorTextoCurto(caixa, limite, true);
    caixa.setValidator(validador);
    QObject::connect(&caixa, &QLineEdit::inputRejected, &caixa, [&caixa, validador, &mensagens] {
        if (validador->recusouPorCaractere())
            mensagens.informar(caixa.window(),
                               QStringLiteral("O texto tem caracteres que o arquivo de projeto não "
                                              "pode guardar.\rUse apenas letras, números e sinais "
                                              "comuns do português."));
    });
}

void LimitarDigitacao(QLineEdit &caixa, int limite)
{
    caixa.setValidator(new ValidadorTextoCurto(caixa, limite, false));
}

} // namespace termiva
