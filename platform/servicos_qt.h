// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QPointer>
#include <QStringList>
#include <optional>
#include <utility>

namespace termiva {

class VisualizadorAjuda;

class MensagensQt final : public Mensagens {
public:
    void informar(QWidget *pai, const QString &texto) override;
    Resposta confirmar(QWidget *pai, const QString &texto) override;
    void anunciar(QWidget *janela, const QString &texto, std::chrono::milliseconds espera) override;
};

class DialogosArquivoQt final : public DialogosArquivo {
public:
    std::optional<QString> abrir(QWidget *pai, const OpcoesDialogoArquivo &opcoes) override;
    std::optional<ArquivoEscolhido> salvarComFiltro(QWidget *pai,
                                                    const OpcoesDialogoArquivo &opcoes) override;
};

class AjudaQt final : public Ajuda {
public:
    // The file is looked for in `pastas`, else in PastasDeAjuda() as each request comes.
    explicit AjudaQt(Mensagens &mensagens, std::optional<QStringList> pastas = std::nullopt)
        : m_mensagens(mensagens), m_pastas(std::move(pastas))
    {}
    ~AjudaQt() override;
    void abrirConteudo(QWidget *pai, const QString &arquivo) override;
    void abrirTopico(QWidget *pai, const QString &arquivo, const QString &ancora) override;

private:
    // The viewer holding `arquivo`, or nullptr after telling the user why not.
    VisualizadorAjuda *carregar(QWidget *pai, const QString &arquivo);

    Mensagens &m_mensagens;
    std::optional<QStringList> m_pastas;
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
