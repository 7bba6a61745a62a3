// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QPointer>

namespace termiva {

class VisualizadorAjuda;

class MensagensQt final : public Mensagens {
public:
    void informar(QWidget *pai, const QString &texto) override;
    Resposta confirmar(QWidget *pai, const QString &texto) override;
};

class DialogosArquivoQt final : public DialogosArquivo {
public:
    std::optional<QString> abrir(QWidget *pai, const OpcoesDialogoArquivo &opcoes) override;
    std::optional<QString> salvar(QWidget *pai, const OpcoesDialogoArquivo &opcoes) override;
};

class AjudaQt final : public Ajuda {
public:
    explicit AjudaQt(Mensagens &mensagens) : m_mensagens(mensagens) {}
    ~AjudaQt() override;
    void abrirConteudo(QWidget *pai, const QString &arquivo) override;

private:
    Mensagens &m_mensagens;
    QPointer<VisualizadorAjuda> m_visualizador; // built on first use
};

class NavegadorQt final : public Navegador {
public:
    bool abrir(const QUrl &endereco) override;
};

// A QLocale time format without its time-zone part ("HH:mm:ss t" -> "HH:mm:ss").
QString FormatoHoraSemFuso(const QString &formato);

class ConfiguracaoRegionalQt final : public ConfiguracaoRegional {
public:
    QChar separadorDecimal() const override;
    QString dataCurta(const QDate &data) const override;
    QString horaLonga(const QTime &hora) const override;
    QDateTime agora() const override;
};

class ImpressorasQt final : public Impressoras {
public:
    std::unique_ptr<SuperficieImpressao> padrao() override;
};

// The real services, owned together for the program's run.
class PlataformaQt {
public:
    PlataformaQt();
    Plataforma &servicos() { return m_servicos; }

private:
    MensagensQt m_mensagens;
    DialogosArquivoQt m_arquivos;
    AjudaQt m_ajuda{m_mensagens};
    NavegadorQt m_navegador;
    ConfiguracaoRegionalQt m_regional;
    ImpressorasQt m_impressoras;
    Plataforma m_servicos;
};

} // namespace termiva
