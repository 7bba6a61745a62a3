// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/janela_analise.h"
#include "model/e_se.h"

#include <QWidget>
#include <array>
#include <optional>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace termiva {

// "E se...": the main window's design in a copy whose inputs move by slider,
// typing or a list's pick, each move recomputed at once and compared with the
// main window's design, which stays as it is. The copy goes back there, or
// into the variants, only by its buttons.
class AbaEse : public QWidget {
    Q_OBJECT

public:
    AbaEse(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai = nullptr);
    ~AbaEse() override;

    // Starts again from the main window's design as it stands now.
    void recomecar();

private:
    struct Linha {
        DadoAnalise dado;
        QSlider *deslizante = nullptr; // numbers only
        QLineEdit *caixa = nullptr;    // numbers only
        QComboBox *lista = nullptr;    // a catalogue beside its property, or the hours
    };

    void montarLinhas(QWidget &area);
    QWidget *montarResultados();
    void deslizanteMovido(const Linha &linha, int passo);
    void caixaEditada(const Linha &linha, const QString &texto);
    void listaEscolhida(const Linha &linha, int posicao);
    // The design with one change: taken and shown when it passes the checks,
    // else its message shown and the last good design kept.
    bool tentar(const TextosEntrada &candidato, const QLineEdit *digitando);
    void mostrarControles(const QLineEdit *digitando);
    void mostrarResultados(const ComparacaoEse &comparacao);
    void mostrarMensagem(const QString &texto, bool erro);
    void atualizarBotoes();
    QString consumo(double valor) const;

    void btnEseAplicarClick();
    void btnEseVarianteClick();
    void btnEseVoltarClick();

    FonteAnalise &m_fonte;
    Plataforma &m_plataforma;
    QChar m_separador = u',';
    // The main window's design as last read, and its annual consumption;
    // empty while it fails a check.
    std::optional<TextosEntrada> m_base;
    double m_consumoBase = 0;
    ParcelasConsumo m_partesBase{};
    // The "what if" design: always one that passes the checks.
    TextosEntrada m_textos;

    std::array<Linha, kDadosAnalise> m_linhas{};
    QWidget *m_controles = nullptr;
    QLabel *m_lblEseMensagem = nullptr;
    QLabel *m_lblEseConsumoAnual = nullptr;
    QLabel *m_lblEseConsumoVerao = nullptr;
    QLabel *m_lblEseConsumoInverno = nullptr;
    QLabel *m_lblEseDiferenca = nullptr;
    QLabel *m_lblEseDiferencaPercentual = nullptr;
    QChartView *m_chtEse = nullptr;
    QPushButton *m_btnEseAplicar = nullptr;
    QPushButton *m_btnEseVariante = nullptr;
    QPushButton *m_btnEseVoltar = nullptr;
};

} // namespace termiva
