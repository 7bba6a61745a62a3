// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace termiva {

// The one local project file a drag carries, if that is all it carries.
std::optional<QString> ProjetoArrastado(const QMimeData *dados);

// A project file dragged over a window or one of its boxes: taken on the
// drop, opened once the drag is over, with the window brought to the front.
class ArrastoProjeto : public QObject {
    Q_OBJECT

public:
    ArrastoProjeto(QWidget &janela, Mensagens &mensagens,
                   std::function<void(const QString &)> abrir);

    // A box, where a dropped file would otherwise paste its name as text.
    void vigiar(QObject &controle) { controle.installEventFilter(this); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget &m_janela;
    Mensagens &m_mensagens;
    std::function<void(const QString &)> m_abrir;
};

} // namespace termiva
