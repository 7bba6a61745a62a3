// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/doubles.h"

#include "platform/impressao_qt.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace termiva::teste {

// Plays the user and the printer from queues a test fills before the command runs. Answers leave
// each queue from the front; an empty one records a test failure and gives a refusal (Nao or
// nullopt), so no box is left waiting. For printing, the printers double keeps a recording and
// lends the command a thin surface that forwards to it, and the recording counts its steps so that
// a chosen one can fail. The test reads back the texts, requests and pages afterwards.
void MensagensRoteirizadas::informar(QWidget *, const QString &texto) { informadas << texto; }

Mensagens::Resposta MensagensRoteirizadas::confirmar(QWidget *, const QString &texto)
{
    perguntas << texto;
    if (respostas.empty()) {
        ADD_FAILURE() << "unscripted question: " << texto.toStdString();
        return Resposta::Nao;
    }
    const Resposta r = respostas.front();
    respostas.pop_front();
    return r;
}

void ErroGeralRoteirizado::informar(QWidget *, const QString &texto)
{
    // front() on an empty deque is undefined, so an unscripted report has to return here.
    if (esperados.empty()) {
        ADD_FAILURE() << "unexpected error report: " << texto.toStdString();
        return;
    }
    // EXPECT_EQ lets the code go on after a mismatch, so the entry is consumed either way and the
    // next report meets its own text.
    EXPECT_EQ(texto.toStdString(), esperados.front().toStdString());
    esperados.pop_front();
}

Mensagens::Resposta ErroGeralRoteirizado::confirmar(QWidget *, const QString &texto)
{
    ADD_FAILURE() << "the general error report asked: " << texto.toStdString();
    return Resposta::Nao;
}

ErroGeralRoteirizado &ErroGeralDosTestes()
{
    // Built on the first call and returned again by later ones, so a test scripts the same object
    // that receives the reports.
    static ErroGeralRoteirizado erroGeral;
    return erroGeral;
}

namespace {
// A queued nullopt is a scripted cancel and passes quietly; an empty queue gives the same result
// but fails the test.
std::optional<QString> Proxima(std::deque<std::optional<QString>> &fila, const char *qual)
{
    if (fila.empty()) {
        ADD_FAILURE() << "unscripted " << qual << " dialog";
        return std::nullopt;
    }
    auto escolha = fila.front();
    fila.pop_front();
    return escolha;
}
} // namespace

std::optional<QString> ArquivosRoteirizados::abrir(QWidget *, const OpcoesDialogoArquivo &opcoes)
{
    pedidos.push_back(opcoes);
    return Proxima(escolhasAbrir, "open");
}

std::optional<ArquivoEscolhido>
ArquivosRoteirizados::salvarComFiltro(QWidget *, const OpcoesDialogoArquivo &opcoes)
{
    pedidos.push_back(opcoes);
    const std::optional<QString> caminho = Proxima(escolhasSalvar, "save");
    const QStringList oferecidos = opcoes.filtro.split(QLatin1String(";;"));
    QString filtro = oferecidos.constFirst();
    if (!filtrosSalvar.empty()) {
        // Consumed even when the save is cancelled, which keeps both queues in step: with paths
        // {nullopt, "x"} and filters {F1, F2}, the second save gets F2.
        filtro = filtrosSalvar.front();
        filtrosSalvar.pop_front();
        if (!oferecidos.contains(filtro))
            ADD_FAILURE() << "the save dialog offers no filter " << filtro.toStdString();
    }
    if (!caminho)
        return std::nullopt;
    return ArquivoEscolhido{*caminho, filtro};
}

bool SuperficieGravada::iniciar(const QString &nomeDocumento, int pontosFonte)
{
    documento = nomeDocumento;
    pontos = pontosFonte;
    // Starting is step 1 of a fresh recording, so falharNoPasso = 1 fails here and 2 fails the
    // next write, page or end. The default -1 never matches, as the count only rises from 0.
    iniciada = passo();
    paginas = iniciada ? 1 : 0;
    return iniciada;
}

bool SuperficieGravada::escrever(int x, int y, const QString &texto)
{
    if (!passo())
        return false;
    linhas.push_back({paginas, x, y, texto});
    return true;
}

bool SuperficieGravada::novaPagina()
{
    if (!passo())
        return false;
    ++paginas;
    return true;
}

bool SuperficieGravada::terminar()
{
    terminada = passo();
    return terminada;
}

namespace {
// What the command owns: a view of a recording the double keeps.
class SuperficieEmprestada final : public SuperficieImpressao {
public:
    explicit SuperficieEmprestada(SuperficieGravada &g) : m_g(g) {}
    bool iniciar(const QString &nome, int pontos) override { return m_g.iniciar(nome, pontos); }
    int alturaTexto() const override { return m_g.alturaTexto(); }
    int larguraTexto(const QString &texto) const override { return m_g.larguraTexto(texto); }
    int larguraPagina() const override { return m_g.larguraPagina(); }
    int alturaPagina() const override { return m_g.alturaPagina(); }
    bool escrever(int x, int y, const QString &texto) override { return m_g.escrever(x, y, texto); }
    bool novaPagina() override { return m_g.novaPagina(); }
    bool terminar() override { return m_g.terminar(); }
    void abortar() override { m_g.abortar(); }

private:
    SuperficieGravada &m_g;
};
} // namespace

std::unique_ptr<SuperficieImpressao> ImpressorasRoteirizadas::padrao()
{
    if (semImpressora)
        return nullptr;
    if (!arquivoPdf.isEmpty()) {
        auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(arquivoPdf);
        return CriarSuperficieImpressora(std::move(impressora));
    }
    // Held by pointer, so a growing vector moves the pointers and not the recordings: `ultima` and
    // the references in lent surfaces stay valid.
    m_gravadas.push_back(std::make_unique<SuperficieGravada>());
    ultima = m_gravadas.back().get();
    ultima->falharNoPasso = falharNoPasso;
    return std::make_unique<SuperficieEmprestada>(*ultima);
}

PlataformaDeTeste::PlataformaDeTeste(QChar separador)
    : regional(separador), servicos{mensagens, arquivos, ajuda, navegador, regional, impressoras}
{}

} // namespace termiva::teste
