#pragma once

#include <QValidator>

class QLineEdit;

namespace termiva {

class Mensagens;

// Typing limits for the boxes whose texts go into a project file: at most
// `limite` characters from the keyboard (a longer text put there by a command
// stays whole and can still be shortened), and only characters the file's
// code page can hold. A refused paste of other characters is explained.
class ValidadorTextoCurto final : public QValidator {
public:
    ValidadorTextoCurto(QLineEdit &caixa, int limite);
    State validate(QString &texto, int &posicao) const override;

    bool recusouPorCaractere() const { return m_recusouPorCaractere; }

private:
    int m_limite;
    qsizetype m_tamanhoAtual = 0; // the box's text before the edit being validated
    mutable bool m_recusouPorCaractere = false;
};

// Installs the validator and the message for refused characters.
void LimitarTextoCurto(QLineEdit &caixa, int limite, Mensagens &mensagens);

} // namespace termiva
