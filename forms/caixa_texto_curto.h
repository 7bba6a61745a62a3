// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

#include <functional>
#include <utility>

class QLineEdit;

namespace termiva {

class Mensagens;

// Typing limits for short texts: at most `limite` characters from the keyboard
// (a longer text put there by a command stays whole and can still be
// shortened, unlike QLineEdit::setMaxLength) and, for texts that go into a
// project file, only characters the file's code page can hold. A paste longer
// than the room left is cut to what fits, as a length-limited box does.
class ValidadorTextoCurto final : public QValidator {
    Q_OBJECT

public:
    ValidadorTextoCurto(QLineEdit &caixa, int limite, bool soWindows1252);
    State validate(QString &texto, int &posicao) const override;

    bool recusouPorCaractere() const { return m_recusouPorCaractere; }
    // An edit was refused or cut short by the length limit since the last
    // call. A cut edit is validated twice (the second time whole), hence kept
    // until asked for.
    bool tomarLimiteAtingido() { return std::exchange(m_atingiuLimite, false); }

private:
    int m_limite;
    bool m_soWindows1252;
    QString m_textoAtual; // the box's text before the edit being validated
    mutable bool m_recusouPorCaractere = false;
    mutable bool m_atingiuLimite = false;
};

// A box whose text goes into a project file: the length limit, the code page,
// and a message for a refused paste of other characters. `aoEditar`, when
// given, hears after each keystroke or paste whether the limit stopped it.
void LimitarTextoCurto(QLineEdit &caixa, int limite, Mensagens &mensagens,
                       std::function<void(bool atingiuLimite)> aoEditar = {});

// The length limit alone.
void LimitarDigitacao(QLineEdit &caixa, int limite);

// Puts a text from a command into a limited box whole. Were it validated, a
// refusal would leave the box flagged invalid, and QLineEdit then stops
// undoing refused keystrokes.
void ColocarTexto(QLineEdit &caixa, const QString &texto);

} // namespace termiva
