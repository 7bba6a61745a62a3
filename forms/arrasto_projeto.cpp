// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/arrasto_projeto.h"

#include "forms/comando.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

namespace termiva {

std::optional<QString> ProjetoArrastado(const QMimeData *dados)
{
    if (!dados || !dados->hasUrls())
        return std::nullopt;
    // urls() decodes the drag's bytes anew on every call: the list is kept,
    // not a reference into one of those temporaries.
    const QList<QUrl> urls = dados->urls();
    if (urls.size() != 1)
        return std::nullopt;
    const QUrl &url = urls.constFirst();
    if (!url.isLocalFile() ||
        !url.toLocalFile().endsWith(QStringLiteral(".tmv"), Qt::CaseInsensitive))
        return std::nullopt;
    return url.toLocalFile();
}

ArrastoProjeto::ArrastoProjeto(QWidget &janela, Mensagens &mensagens,
                               std::function<void(const QString &)> abrir)
    : m_janela(janela), m_mensagens(mensagens), m_abrir(std::move(abrir))
{
    janela.setAcceptDrops(true);
    janela.installEventFilter(this);
}

bool ArrastoProjeto::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: break;
    default: return QObject::eventFilter(objeto, evento);
    }
    auto &arrasto = *static_cast<QDropEvent *>(evento);
    const std::optional<QString> caminho = ProjetoArrastado(arrasto.mimeData());
    if (!caminho)
        return false;
    arrasto.setDropAction(Qt::CopyAction);
    arrasto.accept();
    if (arrasto.type() == QEvent::Drop) {
        // The file manager waits for the drop to return: any message the
        // opening shows comes after it.
        QTimer::singleShot(0, &m_janela, [this, arquivo = *caminho] {
            ExecutarComando(m_mensagens, &m_janela, [this, &arquivo] {
                m_janela.raise();
                m_janela.activateWindow();
                m_abrir(arquivo);
            });
        });
    }
    return true;
}

} // namespace termiva
