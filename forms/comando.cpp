// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/comando.h"

#include "model/numeros.h"

#include <QFileInfo>

namespace termiva {

// Rethrows the captured exception so the catch clauses can sort it by type; they are tried in
// order, and the first match supplies the text for the single message shown at the end.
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
        // A thrown value that is not a std::exception carries no text that could be read here, so
        // a fixed one stands in.
        texto = QStringLiteral("Erro inesperado.");
    }
    mensagens.informar(pai, texto);
}

void InformarAvisosGravacao(QWidget *pai, Mensagens &mensagens, const QString &caminho,
                            const ResultadoGravacaoSegura &resultado, const QString &aviso)
{
    if (resultado.estado == EstadoGravacao::PastaNaoSincronizada)
        mensagens.informar(pai, AvisoPastaNaoSincronizada(caminho, resultado.motivo));
    // Independent of the folder message above: both can appear, the folder's first, while after a
    // failed write the notice is dropped.
    if (resultado && !aviso.isEmpty())
        mensagens.informar(pai, aviso);
}

bool ConfirmarSubstituicao(Mensagens &mensagens, QWidget *pai, const QString &caminho,
                           const QStringList &anexos)
{
    const QFileInfo arquivo(caminho);
    // QFileInfo follows links, so a link whose target is gone counts as nothing there and no
    // question is asked.
    if (!arquivo.exists())
        return true;
    QString pergunta = QStringLiteral("O arquivo \"%1\" já existe.\r").arg(arquivo.fileName());
    if (!anexos.isEmpty()) {
        QStringList nomes;
        for (const QString &anexo : anexos)
            nomes << u'"' + QFileInfo(anexo).fileName() + u'"';
        // Three names become "a", "b" e "c"; a single one is taken as it is, since joining the
        // empty rest would leave a stray " e " in front.
        const QString lista =
            nomes.size() == 1
                ? nomes[0]
                : QStringList(nomes.mid(0, nomes.size() - 1)).join(QStringLiteral(", ")) +
                      QStringLiteral(" e ") + nomes.last();
        // The list is filled into its own sentence before being appended, so a "%1" inside the
        // main file's name is not replaced by it.
        pergunta += nomes.size() == 1
                        ? QStringLiteral("Junto com ele será substituído %1; o conteúdo atual "
                                         "será guardado em uma cópia datada na mesma pasta.\r")
                              .arg(lista)
                        : QStringLiteral("Junto com ele serão substituídos %1; o conteúdo atual "
                                         "deles será guardado em cópias datadas na mesma pasta.\r")
                              .arg(lista);
    }
    pergunta += QStringLiteral("Deseja substituí-lo?");
    // Any answer other than Sim counts as a refusal.
    return mensagens.confirmar(pai, pergunta) == Mensagens::Resposta::Sim;
}

QString ComExtensao(const QString &nome, const QString &extensao)
{
    // Case is ignored: with ".tmv", "casa.TMV" stays as it is, while "casa.v2" becomes
    // "casa.v2.tmv".
    return nome.endsWith(extensao, Qt::CaseInsensitive) ? nome : nome + extensao;
}

} // namespace termiva
