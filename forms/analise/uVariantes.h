// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/csv_projetos.h"
#include "forms/janela_analise.h"

#include <QWidget>
#include <vector>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace termiva {

// "Variantes": designs kept from the main window side by side, the first one
// the reference the others are compared with, and their consumption split
// into parts in one stacked bar each. The list lives in a CSV file, written
// on every change and read when the window is created.
class TfrmVariantes : public QWidget {
    Q_OBJECT

public:
    TfrmVariantes(FonteAnalise &fonte, Plataforma &plataforma, const QString &arquivo,
                  QWidget *pai);
    ~TfrmVariantes() override;

private:
    void montarBotoes();
    void montarTabela();
    void montarGrafico();
    void carregar();
    void preservarArquivo(const QString &motivo);
    void guardar();
    void acompanharSeparador();
    void mostrar();
    void atualizarBotoes();
    int linhaAtual() const;
    void selecionar(int linha);
    QString nomeLivre(const QString &base) const;
    bool entradasGuardadas(const TextosEntrada &textos) const;

    void btnGuardarVarianteClick();
    void btnRestaurarVarianteClick();
    void btnSubirVarianteClick();
    void btnDescerVarianteClick();
    void btnReferenciaVarianteClick();
    void btnRemoverVarianteClick();
    void btnExportarCsvClick();
    void btnImportarCsvClick();
    void mover(int de, int para);
    void nomeEditado(QTableWidgetItem *item);

    FonteAnalise &m_fonte;
    Plataforma &m_plataforma;
    const QString m_arquivo;
    // The separator of the texts in m_variantes.
    QChar m_separador;
    std::vector<ProjetoCsv> m_variantes;
    // The store could not be written: told once, until a write succeeds again.
    bool m_falhaGravacao = false;
    // The store holds what could not be read and no copy could be made: it is
    // left alone for the rest of the run.
    bool m_arquivoProtegido = false;

    QLabel *m_lblVariantes = nullptr;
    QTableWidget *m_tabVariantes = nullptr;
    QChartView *m_chtVariantes = nullptr;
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
