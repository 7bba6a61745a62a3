// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace termiva::teste {

// A window's control by its objectName; a missing one is a failure.
template <typename T> T *Controle(const QWidget &janela, const char *nome)
{
    T *c = janela.findChild<T *>(QLatin1String(nome));
    if (!c)
        ADD_FAILURE() << "no control named " << nome;
    return c;
}

// Runs `passos` once the modal dialog is on screen; a dialog they leave open is
// a failure and is closed so that the test goes on.
inline void AoMostrar(QDialog &d, std::function<void()> passos)
{
    QTimer::singleShot(0, &d, [&d, passos = std::move(passos)] {
        if (!d.isVisible()) {
            ADD_FAILURE() << "dialog not shown";
            return;
        }
        passos();
        if (d.isVisible()) {
            ADD_FAILURE() << "dialog left open";
            d.reject();
        }
    });
}

// Acts on the modal box a command opens, as soon as it is up; for a box
// made inside the command, which AoMostrar cannot be given beforehand.
inline std::unique_ptr<QTimer> NaCaixaModal(std::function<void(QWidget &)> gesto)
{
    auto relogio = std::make_unique<QTimer>();
    relogio->setInterval(5);
    QTimer *r = relogio.get();
    QObject::connect(r, &QTimer::timeout, r, [r, gesto = std::move(gesto)] {
        if (QWidget *caixa = QApplication::activeModalWidget()) {
            r->stop();
            gesto(*caixa);
        }
    });
    relogio->start();
    return relogio;
}

} // namespace termiva::teste
