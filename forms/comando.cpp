// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/comando.h"

#include "model/numeros.h"

namespace termiva {

void RelatarErroGeral(Mensagens &mensagens, QWidget *pai, const std::exception_ptr &erro)
{
    QString texto;
    try {
        std::rethrow_exception(erro);
    } catch (const ErroConversao &e) {
        texto = e.mensagem();
    } catch (const std::exception &e) {
        texto = QString::fromUtf8(e.what());
    } catch (...) {
        texto = QStringLiteral("Erro inesperado.");
    }
    mensagens.informar(pai, texto);
}

} // namespace termiva
