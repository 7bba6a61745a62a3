// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Scripted stand-ins for the platform services. Every message is recorded;
// a question or dialog nobody scripted fails the test at once instead of
// leaving a modal box waiting.

#include "app/janelas.h"
#include "platform/servicos.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <ostream>
#include <vector>

// Readable QString values in assertion messages.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace termiva::teste {

class MensagensRoteirizadas final : public Mensagens {
public:
    void informar(QWidget *pai, const QString &texto) override;
    Resposta confirmar(QWidget *pai, const QString &texto) override;
    // Every request, said or not: the platform's own service drops the replaced ones.
    void anunciar(QWidget *, const QString &texto, std::chrono::milliseconds) override
    {
        anunciadas << texto;
    }

    QStringList informadas;
    QStringList anunciadas;
    QStringList perguntas;
    std::deque<Resposta> respostas;
};

// The last line of the general error report in the widget tests, which the
// test main hands to the application object: an error that escaped every
// command to the event loop fails the running test, unless the test scripted
// its text in `esperados` (consumed in order).
class ErroGeralRoteirizado final : public Mensagens {
public:
    void informar(QWidget *pai, const QString &texto) override;
    Resposta confirmar(QWidget *pai, const QString &texto) override;
    // What the error report hands over is never an announcement.
    void anunciar(QWidget *, const QString &, std::chrono::milliseconds) override {}

    std::deque<QString> esperados;
};
ErroGeralRoteirizado &ErroGeralDosTestes();

class ArquivosRoteirizados final : public DialogosArquivo {
public:
    std::optional<QString> abrir(QWidget *pai, const OpcoesDialogoArquivo &opcoes) override;
    std::optional<ArquivoEscolhido> salvarComFiltro(QWidget *pai,
                                                    const OpcoesDialogoArquivo &opcoes) override;

    std::deque<std::optional<QString>> escolhasAbrir;
    std::deque<std::optional<QString>> escolhasSalvar;
    // The filter each save is chosen under; with none scripted, the dialog's first.
    std::deque<QString> filtrosSalvar;
    std::vector<OpcoesDialogoArquivo> pedidos;
};

class AjudaRegistrada final : public Ajuda {
public:
    void abrirConteudo(QWidget *, const QString &arquivo) override
    {
        pedidos << arquivo;
        ancoras << QString();
    }
    void abrirTopico(QWidget *, const QString &arquivo, const QString &ancora) override
    {
        pedidos << arquivo;
        ancoras << ancora;
    }
    QStringList pedidos;
    QStringList ancoras; // one per request, empty for the contents
};

class NavegadorRegistrado final : public Navegador {
public:
    bool abrir(const QUrl &endereco) override
    {
        enderecos.push_back(endereco);
        return aceita;
    }
    std::vector<QUrl> enderecos;
    bool aceita = true;
};

class RegionalFixa final : public ConfiguracaoRegional {
public:
    explicit RegionalFixa(QChar separador = QLatin1Char(',')) : separador(separador) {}
    QChar separadorDecimal() const override { return separador; }
    QString dataCurta(const QDate &data) const override
    {
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    }
    QString horaLonga(const QTime &hora) const override
    {
        return hora.toString(QStringLiteral("HH:mm:ss"));
    }
    QDateTime agora() const override { return instante; }

    QChar separador;
    QDateTime instante{QDate(2026, 12, 15), QTime(14, 5, 9)};
};

// Records every line and page instead of printing.
class SuperficieGravada final : public SuperficieImpressao {
public:
    struct Linha {
        int pagina, x, y;
        QString texto;
    };
    bool iniciar(const QString &nomeDocumento, int pontosFonte) override;
    int alturaTexto() const override { return altura; }
    int larguraTexto(const QString &texto) const override
    {
        return int(texto.size()) * larguraCaractere;
    }
    int larguraPagina() const override { return largura; }
    int alturaPagina() const override { return alturaDaPagina; }
    bool escrever(int x, int y, const QString &texto) override;
    bool novaPagina() override;
    bool terminar() override;
    void abortar() override { abortada = true; }

    int altura = 20, larguraCaractere = 10, largura = 2000, alturaDaPagina = 3000;
    int falharNoPasso = -1; // the step number (counting every call) that fails
    QString documento;
    int pontos = 0, paginas = 0, passos = 0;
    bool iniciada = false, terminada = false, abortada = false;
    std::vector<Linha> linhas;

private:
    bool passo() { return ++passos != falharNoPasso; }
};

// Hands out surfaces that record into pages this double keeps, so that what
// a command printed can be read after the command has dropped its surface.
class ImpressorasRoteirizadas final : public Impressoras {
public:
    std::unique_ptr<SuperficieImpressao> padrao() override;
    bool semImpressora = false;
    // When set, a real QPrinter writing this PDF file instead of a recording.
    QString arquivoPdf;
    int falharNoPasso = -1;              // given to every surface handed out
    SuperficieGravada *ultima = nullptr; // the latest recording, kept alive by this double

private:
    std::vector<std::unique_ptr<SuperficieGravada>> m_gravadas;
};

// All doubles together, and the six windows built over them.
struct PlataformaDeTeste {
    explicit PlataformaDeTeste(QChar separador = QLatin1Char(','));

    MensagensRoteirizadas mensagens;
    ArquivosRoteirizados arquivos;
    AjudaRegistrada ajuda;
    NavegadorRegistrado navegador;
    RegionalFixa regional;
    ImpressorasRoteirizadas impressoras;
    Plataforma servicos;
};

} // namespace termiva::teste
