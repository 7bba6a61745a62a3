// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/janela_analise.h"
#include "model/analise.h"
#include "model/faixas_projeto.h"

#include <QWidget>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace termiva {

class AbaEse;
class GraficoTornado;

// The ranges kept by the user, as the window swings them: each one read and
// checked as if typed, the default where none is kept or it no longer passes.
FaixasProjeto FaixasGuardadas();

// "Análise do consumo": where the energy of the main window's design goes, what
// each input could change, and the value of one input that reaches a target.
// It follows the main window's inputs as they are typed; reading them changes
// nothing there. Only "Aplicar" writes to the main window, as typing would.
class TfrmAnalise : public QWidget {
    Q_OBJECT

public:
    TfrmAnalise(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai);
    ~TfrmAnalise() override;

    // Reads the main window again and redraws everything.
    void atualizar();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void montarComposicao();
    void montarSensibilidade();
    void montarMeta();
    void mostrarFalha(const QString &mensagem);
    void mostrarComposicao();
    void mostrarSensibilidade();
    void mostrarFaixas();
    void mostrarItensNasPontas(DadoAnalise dado);
    void faixaEditada(QTableWidgetItem *item);
    void btnFaixasPadraoClick();
    QString valorDaPonta(DadoAnalise dado, double valor) const;
    void mostrarCurva();
    void calcularMeta();
    void btnMetaAplicarClick();
    QString numero(double valor, int casas = 2) const;
    QString valorComUnidade(const DescricaoDado &d, double valor) const;

    FonteAnalise &m_fonte;
    Plataforma &m_plataforma;
    QChar m_separador = u',';
    // The design read last; empty while an input fails its check.
    std::optional<ProjetoAnalise> m_projeto;
    // The ranges swung, as last read valid; kept in the user's settings.
    FaixasProjeto m_faixas = FaixasPadrao();
    // The tornado's bars, largest swing first.
    std::vector<BarraSensibilidade> m_barras;
    // The value the target tab offers, for "Aplicar".
    std::optional<QString> m_valorMeta;
    // The question "Aplicar" asks first: the value lies outside its design range.
    QString m_perguntaMeta;

    QLabel *m_lblConsumoAtual = nullptr;
    QTabWidget *m_pgcAnalise = nullptr;
    QTableWidget *m_grdComposicao = nullptr;
    QChartView *m_chtComposicao = nullptr;
    QChartView *m_chtSensibilidade = nullptr;
    GraficoTornado *m_tornado = nullptr; // lives with its chart
    QTableWidget *m_grdFaixas = nullptr;
    QLabel *m_lblFaixaMensagem = nullptr;
    QPushButton *m_btnFaixasPadrao = nullptr;
    QTableWidget *m_grdSensibilidade = nullptr;
    QScatterSeries *m_pontasCurva = nullptr; // the range's ends
    QComboBox *m_cmbCurvaDado = nullptr;
    QChartView *m_chtCurva = nullptr;
    QLineSeries *m_linhaCurva = nullptr;
    QScatterSeries *m_pontosCurva = nullptr; // the hours: four values, nothing between them
    QScatterSeries *m_marcaAtual = nullptr;
    QComboBox *m_cmbMetaDado = nullptr;
    QLineEdit *m_edtMetaConsumo = nullptr;
    QLineEdit *m_edtMetaResultado = nullptr;
    QLabel *m_lblMetaExplicacao = nullptr;
    QPushButton *m_btnMetaAplicar = nullptr;
    AbaEse *m_abaEse = nullptr;
};

} // namespace termiva
