// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/janela_analise.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace termiva {

// The analysis, variants and measures-study windows a main window hosts: each built the first
// time it is asked for and kept; shown beside the main window, or where the
// user left it in an earlier run; its place kept whenever it is hidden and
// when the program closes.
class JanelasAoLado : public QObject {
    Q_OBJECT

public:
    // `preparar` runs once on each window as it is built (the help key).
    JanelasAoLado(QWidget &principal, FonteAnalise &fonte, Plataforma &plataforma,
                  std::function<void(QWidget &)> preparar);
    ~JanelasAoLado() override;

    void mostrarAnalise();
    void mostrarVariantes();
    void mostrarEstudo();

    // Once they have been opened.
    QWidget *analise() const { return m_analise; }
    QWidget *variantes() const { return m_variantes; }
    QWidget *estudo() const { return m_estudo; }
    // Where the variants are kept while the analysis belongs to no project
    // file (the user's store); by default "variantes.csv" in the user's data
    // folder. A project's own are beside it (FonteAnalise::arquivoVariantesAnalise).
    void definirArquivoVariantes(const QString &caminho) { m_arquivoVariantes = caminho; }
    QString arquivoVariantes() const;

private:
    void mostrarAoLado(QWidget &janela);

    QWidget &m_principal;
    FonteAnalise &m_fonte;
    Plataforma &m_plataforma;
    std::function<void(QWidget &)> m_preparar;
    QPointer<QWidget> m_analise;
    QPointer<QWidget> m_variantes;
    QPointer<QWidget> m_estudo;
    QString m_arquivoVariantes;
};

} // namespace termiva
