// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/armazem_variantes.h"
#include "forms/janela_analise.h"

#include <QAccessible>
#include <QWidget>
#include <functional>
#include <vector>

class QChartView;
class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace termiva {

class GraficoVariantes;

// "Variantes": designs kept from the main window side by side, the first one
// the reference the others are compared with, and their consumption split
// into parts in one stacked bar each. The list lives in a CSV file that every
// running copy of the program shares: read when the window is created, when
// it is activated and when the file changes (what changed there merged into
// the list shown), and on every change read again under a lock, the change
// made on what the file holds then and written: the store, ArmazemVariantes.
class TfrmVariantes : public QWidget {
    Q_OBJECT

public:
    TfrmVariantes(FonteAnalise &fonte, Plataforma &plataforma, const QString &arquivo,
                  QWidget *pai);
    ~TfrmVariantes() override;

    // Adds a design (texts in the main window's separator) as "Guardar atual"
    // does, named after `nome`, and chooses its row. The name it got.
    QString guardarVariante(const QString &nome, const TextosEntrada &textos);
    // The variants as the window lists them, their texts in `separador`.
    std::vector<ProjetoCsv> variantesNaTela(QChar separador) const;

protected:
    void changeEvent(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void montarBotoes();
    void montarTabela();
    void montarGrafico();
    bool lerLoja(QStringList &avisos);
    void avisar(const QStringList &avisos);
    void alterar(const std::function<void(std::vector<ProjetoCsv> &)> &mudanca);
    void vigiar();
    void lojaMudou();
    void reler();
    void acompanharSeparador();
    // The analysis was opened from, saved to or taken from a project file:
    // the window turns to the variants kept for it.
    void projetoMudou();
    void mostrarTitulo();
    void mostrar();
    void atualizarBotoes();
    int linhaAtual() const;
    int linhaDe(const ProjetoCsv &variante) const;
    bool nomeEmEdicao() const;
    void selecionar(int linha);
    bool entradasGuardadas(const TextosEntrada &textos) const;

    void btnGuardarVarianteClick();
    void btnRestaurarVarianteClick();
    void btnSubirVarianteClick();
    void btnDescerVarianteClick();
    void btnReferenciaVarianteClick();
    void btnRemoverVarianteClick();
    void btnExportarCsvClick();
    void btnImportarCsvClick();
    void mover(int linha, const std::function<int(int)> &destino);
    void nomeEditado(QTableWidgetItem *item);
    void anunciarNome(int linha);
    void contarCelula(int linha, QAccessible::Event tipo);

    FonteAnalise &m_fonte;
    Plataforma &m_plataforma;
    ArmazemVariantes m_loja;
    // A command runs (its questions may turn the event loop): rereading waits.
    bool m_emComando = false;
    bool m_relerPendente = false;
    bool m_releituraAgendada = false;
    // A name was stored from the editor: its row is told once the editor closes.
    int m_linhaRenomeada = -1;
    QFileSystemWatcher *m_vigia = nullptr;

    QLabel *m_lblVariantes = nullptr;
    QTableWidget *m_tabVariantes = nullptr;
    QChartView *m_chtVariantes = nullptr;
    GraficoVariantes *m_graficoVariantes = nullptr; // lives with its chart
    QPushButton *m_btnGuardarVariante = nullptr;
    QPushButton *m_btnRestaurarVariante = nullptr;
    QPushButton *m_btnSubirVariante = nullptr;
    QPushButton *m_btnDescerVariante = nullptr;
    QPushButton *m_btnReferenciaVariante = nullptr;
    QPushButton *m_btnRemoverVariante = nullptr;
    QPushButton *m_btnExportarCsv = nullptr;
    QPushButton *m_btnImportarCsv = nullptr;
};

} // namespace termiva
