// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/janelas.h"
#include "forms/uPrincipal.h"
#include "support/doubles.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

namespace termiva::teste {

// The six windows over scripted services, with a user's hands on the main window.
class JanelaPrincipal {
public:
    explicit JanelaPrincipal(QChar separador = QLatin1Char(','));

    TfrmPrincipal &janela() { return *janelas.frmPrincipal; }
    QLineEdit *caixa(const char *nome) const;
    QComboBox *lista(const char *nome) const;
    QAction *acao(const char *nome) const;
    QPushButton *botao(const char *nome) const;

    QString texto(const char *nome) const;
    void digitar(const char *nome, const QString &texto); // replaces the box's text by typing
    void escolher(const char *nome, int posicao);         // a user's pick
    void calcular();

    // Types and picks the worked example: 20 x 10 m, 3 m, 2 floors, user-defined glass 87 %,
    // 40 %, projection 0,4, user-defined roof 2 W/m²K and colour 50 %, "10 horas".
    void preencherExemplo();
    QStringList resultados() const; // the six result boxes, top to bottom

    PlataformaDeTeste plataforma;
    Janelas janelas;
};

} // namespace termiva::teste
