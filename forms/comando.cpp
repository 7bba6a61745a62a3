// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/comando.h"

#include "model/numeros.h"

#include <QFileInfo>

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

void InformarAvisosGravacao(QWidget *pai, Mensagens &mensagens, const QString &caminho,
                            const ResultadoGravacaoSegura &resultado, const QString &aviso)
{
    if (resultado.estado == EstadoGravacao::PastaNaoSincronizada)
        mensagens.informar(pai, AvisoPastaNaoSincronizada(caminho, resultado.motivo));
    if (resultado && !aviso.isEmpty())
        mensagens.informar(pai, aviso);
}

bool ConfirmarSubstituicao(Mensagens &mensagens, QWidget *pai, const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    return !arquivo.exists() ||
           mensagens.confirmar(pai,
                               QStringLiteral("O arquivo \"%1\" já existe.\rDeseja substituí-lo?")
                                   .arg(arquivo.fileName())) == Mensagens::Resposta::Sim;
}

QString ComExtensao(const QString &nome, const QString &extensao)
{
    return nome.endsWith(extensao, Qt::CaseInsensitive) ? nome : nome + extensao;
}

} // namespace termiva
