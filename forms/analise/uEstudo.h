// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/descricao_estudo.h"
#include "forms/janela_analise.h"
#include "model/estudo.h"

#include <QTimer>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QTableWidgetItem;
class QValueAxis;

namespace termiva {

class GraficoEstudo;

// "Estudo de medidas": measures typed as inputs with options and their costs,
// every combination of them evaluated over the main window's design off the
// window's thread, and the best ones ranked, with the cheapest combination
// for each consumption drawn over all of them. The measures, the target, the
// budget and the tariff are kept beside the project file (X.estudo.csv), or in
// the user's settings while the analysis belongs to no file.
class TfrmEstudo : public QWidget {
    Q_OBJECT

public:
    TfrmEstudo(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai);
    ~TfrmEstudo() override;

    // A run is going on.
    bool calculando() const { return m_trabalho.joinable(); }

    // What the results show, for a report: the chart's data, the summary and
    // the first `linhas` rows of the ranking on screen, as their cells read.
    struct ResultadosNaTela {
        const ResultadoEstudo *resultado = nullptr;
        double consumoAtual = 0;
        std::optional<double> meta;
        QString resumo;
        QStringList titulos;
        std::vector<QStringList> linhas;
    };
    std::optional<ResultadosNaTela> resultadosNaTela(int linhas) const;

protected:
    void showEvent(QShowEvent *evento) override;

Q_SIGNALS:
    // A run ended: its results shown, or cancelled, or failed with a message.
    void estudoTerminado();

private:
    // A measure as typed: its input, its options' text and each option's cost
    // as typed, by option (a number's ten-thousandths, a list's position).
    struct LinhaMedida {
        Campo campo = Campo::TipoDeVidro;
        QString opcoes;
        std::map<qint64, QString> custos;
    };

    void montarMedidas(QWidget &area);
    void montarParametros(QWidget &area);
    void montarResultados(QWidget &area);
    void montarGrafico();

    // The study's description: beside the project file when the analysis
    // belongs to one (X.estudo.csv), else in the user's settings.
    void lerConfiguracao();
    DescricaoEstudo lerDescricao(QStringList &avisos);
    DescricaoEstudo descricaoAtual() const;
    void guardarConfiguracao();
    void projetoMudou();

    void mostrarMedidas();
    void mostrarLinhaMedida(int linha);
    void mostrarOpcoes();
    void atualizarContagem();
    void dadoEscolhido(int linha, int indice);
    void medidaEditada(QTableWidgetItem *item);
    void opcaoEditada(QTableWidgetItem *item);
    // The options of a row as its text reads now, or its message.
    std::variant<std::vector<OpcaoMedida>, QString> opcoesDaLinha(int linha) const;
    static qint64 ChaveOpcao(const OpcaoMedida &opcao);

    void btnEstudoAdicionarClick();
    void btnEstudoRemoverClick();
    void btnEstudoCalcularClick();
    void btnEstudoCancelarClick();
    void btnEstudoVarianteClick();
    void btnEstudoAplicarClick();

    void acompanhar();
    void terminar();
    void mostrarResultados();
    void mostrarGrafico();
    void cabecalhoClicado(int coluna);
    void mostrarMensagem(const QString &texto, bool erro);
    void habilitar();
    std::vector<qint64> indicesEscolhidos() const;
    QString numero(double valor, int casas) const;
    QString reais(double valor) const;

    FonteAnalise &m_fonte;
    Plataforma &m_plataforma;
    QChar m_separador = u',';
    std::vector<LinhaMedida> m_medidas;
    // The project's study file; empty for the user's settings.
    QString m_arquivoEstudo;
    // What the file holds as last read or written, so that an unchanged study is not rewritten.
    DescricaoEstudo m_descricaoArquivo;
    // The file could not be read whole and no copy of it could be kept: left alone.
    bool m_estudoProtegido = false;
    bool m_falhaEstudo = false; // a failed or unsynced write is told once until one succeeds
    bool m_mostrando = false;

    // The run: its study, its parameters and its thread; the result is handed
    // over through m_pronto and read once the thread is joined.
    std::optional<EstudoMedidas> m_estudo;
    ParametrosEstudo m_parametros;
    std::thread m_trabalho;
    std::atomic<bool> m_cancelar{false};
    std::atomic<bool> m_pronto{false};
    std::atomic<qint64> m_avaliadas{0};
    std::optional<ResultadoEstudo> m_resultadoNovo;
    QString m_falhaNova;
    qint64 m_inicio = 0; // ms since the epoch, for the time a run took
    QTimer m_tmrProgresso;
    // What the results show: the last finished run.
    std::optional<EstudoMedidas> m_estudoMostrado;
    std::optional<ResultadoEstudo> m_resultado;
    ParametrosEstudo m_parametrosMostrados;
    TextosEntrada m_textosBase;
    double m_segundos = 0;
    CriterioEstudo m_criterio = CriterioEstudo::Consumo;

    QTableWidget *m_grdMedidas = nullptr;
    QObject *m_listasMedidas = nullptr; // the keys of the lists in its cells
    QTableWidget *m_grdOpcoes = nullptr;
    QLabel *m_lblOpcoes = nullptr;
    QPushButton *m_btnEstudoAdicionar = nullptr;
    QPushButton *m_btnEstudoRemover = nullptr;
    QLineEdit *m_edtEstudoMeta = nullptr;
    QLineEdit *m_edtEstudoOrcamento = nullptr;
    QLineEdit *m_edtEstudoTarifa = nullptr;
    QLabel *m_lblEstudoCombinacoes = nullptr;
    QPushButton *m_btnEstudoCalcular = nullptr;
    QProgressBar *m_prgEstudo = nullptr;
    QPushButton *m_btnEstudoCancelar = nullptr;
    QLabel *m_lblEstudoMensagem = nullptr;
    QComboBox *m_cmbEstudoOrdem = nullptr;
    QCheckBox *m_chkEstudoMeta = nullptr;
    QCheckBox *m_chkEstudoOrcamento = nullptr;
    QLabel *m_lblEstudoResumo = nullptr;
    QTableWidget *m_grdResultados = nullptr;
    QPushButton *m_btnEstudoVariante = nullptr;
    QPushButton *m_btnEstudoAplicar = nullptr;
    QChartView *m_chtEstudo = nullptr;
    GraficoEstudo *m_graficoEstudo = nullptr; // lives with its chart
};

} // namespace termiva
