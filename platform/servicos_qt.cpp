// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/servicos_qt.h"

#include "platform/acessibilidade.h"
#include "platform/aplicacao.h"
#include "platform/impressao_qt.h"
#include "platform/visualizador_ajuda.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>

namespace termiva {

namespace {
// Stored texts use a bare carriage return as the line break.
QString ComQuebras(QString texto)
{
    // The pair goes first: "a\r\nb" becomes "a\nb", while replacing the lone returns first would
    // leave two breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}
} // namespace

void MensagensQt::informar(QWidget *pai, const QString &texto)
{
    QMessageBox caixa(QMessageBox::NoIcon, TituloAplicacao(), ComQuebras(texto), QMessageBox::Ok,
                      pai);
    // Without this Qt guesses the format, and a text that looks like HTML would be rendered
    // instead of shown as written.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

void MensagensQt::anunciar(QWidget *janela, const QString &texto, std::chrono::milliseconds espera)
{
    if (!janela)
        return;
    // One per window, made on its first message and gone with it.
    QWidget *topo = janela->window();
    // Only direct children are searched, so an announcer that belongs to a nested window is not
    // taken for this one's.
    auto *anunciador = topo->findChild<Anunciador *>(QString(), Qt::FindDirectChildrenOnly);
    if (!anunciador)
        anunciador = new Anunciador(topo);
    anunciador->anunciar(texto, espera);
}

namespace {
// Escape answers No, but the close box and Alt+F4 close the box without an
// answer. QMessageBox reports both as its escape button, so a close that
// arrives before any button was clicked is noted here.
class CaixaPergunta final : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;
    // Read by confirmar after exec() returns.
    bool fechada = false;

protected:
    void closeEvent(QCloseEvent *evento) override
    {
        // clickedButton() is null until a button is clicked, which tells a bare close from an
        // answer.
        if (!clickedButton())
            fechada = true;
        QMessageBox::closeEvent(evento);
    }
};
} // namespace

Mensagens::Resposta MensagensQt::confirmar(QWidget *pai, const QString &texto)
{
    CaixaPergunta caixa(QMessageBox::Question, TituloAplicacao(), ComQuebras(texto),
                        QMessageBox::Yes | QMessageBox::No, pai);
    caixa.setTextFormat(Qt::PlainText);
    // Makes Escape give No; it is also what exec() reports for a close, hence the separate flag.
    caixa.setEscapeButton(QMessageBox::No);
    const int botao = caixa.exec();
    // Must come before the switch, where a closed box would otherwise count as No.
    if (caixa.fechada)
        return Resposta::Fechada;
    switch (botao) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    default: return Resposta::Fechada;
    }
}

namespace {
// The shared body of abrir and salvarComFiltro. It blocks until the user decides, and gives
// nothing on a cancel or when no file is selected.
std::optional<ArquivoEscolhido> ExecutarDialogo(QWidget *pai, const OpcoesDialogoArquivo &opcoes,
                                                QFileDialog::AcceptMode modo)
{
    QFileDialog dialogo(pai, opcoes.titulo, QString(), opcoes.filtro);
    dialogo.setAcceptMode(modo);
    // Opening demands a file that exists; saving accepts a name that does not exist yet.
    dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    // The caller asks before replacing, once it knows the file is not its own.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Qt appends this suffix to a name typed without an extension.
    if (!opcoes.extensaoPadrao.isEmpty())
        dialogo.setDefaultSuffix(opcoes.extensaoPadrao);
    // A name that carries a folder also moves the dialog to that folder.
    if (!opcoes.nomeInicial.isEmpty())
        dialogo.selectFile(opcoes.nomeInicial);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    return ArquivoEscolhido{dialogo.selectedFiles().constFirst(), dialogo.selectedNameFilter()};
}
} // namespace

std::optional<QString> DialogosArquivoQt::abrir(QWidget *pai, const OpcoesDialogoArquivo &opcoes)
{
    // The same dialog as for saving, with the chosen filter dropped because callers of abrir get
    // only a path.
    if (std::optional<ArquivoEscolhido> escolhido =
            ExecutarDialogo(pai, opcoes, QFileDialog::AcceptOpen))
        return escolhido->caminho;
    return std::nullopt;
}

std::optional<ArquivoEscolhido>
DialogosArquivoQt::salvarComFiltro(QWidget *pai, const OpcoesDialogoArquivo &opcoes)
{
    return ExecutarDialogo(pai, opcoes, QFileDialog::AcceptSave);
}

// The viewer is created without a parent, so it is deleted here. The QPointer reads as null if the
// viewer is already gone, and deleting null does nothing.
AjudaQt::~AjudaQt() { delete m_visualizador.data(); }

// Finds the file, builds the viewer if needed and loads the guide into it, without showing the
// window; the callers do that. Both failures are reported through m_mensagens before nullptr is
// returned.
VisualizadorAjuda *AjudaQt::carregar(QWidget *pai, const QString &arquivo)
{
    // Without fixed folders the list is worked out again on each request.
    const QString caminho = LocalizarArquivoAjuda(arquivo, m_pastas ? *m_pastas : PastasDeAjuda());
    if (caminho.isEmpty()) {
        m_mensagens.informar(pai, QStringLiteral("O arquivo de ajuda \"%1\" não foi encontrado.\r"
                                                 "Reinstale o programa para recuperá-lo.")
                                      .arg(arquivo));
        return nullptr;
    }
    // True on first use, and again if the viewer was destroyed in the meantime. Later requests
    // reuse the same window.
    if (!m_visualizador)
        m_visualizador = new VisualizadorAjuda;
    QString erro;
    // When the file cannot be opened, the viewer keeps the guide it already had.
    if (!m_visualizador->carregar(caminho, &erro)) {
        m_mensagens.informar(pai, erro);
        return nullptr;
    }
    return m_visualizador;
}

void AjudaQt::abrirConteudo(QWidget *pai, const QString &arquivo)
{
    if (VisualizadorAjuda *visualizador = carregar(pai, arquivo))
        visualizador->mostrarConteudo();
}

void AjudaQt::abrirTopico(QWidget *pai, const QString &arquivo, const QString &ancora)
{
    if (VisualizadorAjuda *visualizador = carregar(pai, arquivo)) {
        // The window is shown and activated first, then irPara moves the caret and the focus to
        // the section; true asks for the focus.
        visualizador->mostrarConteudo();
        visualizador->irPara(ancora, true);
    }
}

bool NavegadorQt::abrir(const QUrl &endereco) { return QDesktopServices::openUrl(endereco); }

QChar ConfiguracaoRegionalQt::separadorDecimal() const
{
    // Qt gives the separator as a string; its first character is used, or a point if it is empty.
    const QString ponto = QLocale::system().decimalPoint();
    return ponto.isEmpty() ? QLatin1Char('.') : ponto.front();
}

QString ConfiguracaoRegionalQt::dataCurta(const QDate &data) const
{
    return QLocale::system().toString(data, QLocale::ShortFormat);
}

QString FormatoHoraSemFuso(const QString &formato)
{
    // Drops every run of 't' outside quotes (Qt's time-zone letters) and the
    // blanks before it; quoted text is copied as it stands.
    QString resultado;
    bool entreAspas = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        // The quote itself is still copied below, so the result stays a valid Qt format. A doubled
        // quote toggles twice and leaves the state as it was.
        if (c == u'\'') {
            entreAspas = !entreAspas;
        } else if (!entreAspas && c == u't') {
            // For "HH:mm:ss tttt", the first 't' lands here, this loop skips the other three, and
            // the next one removes the blank already copied, leaving "HH:mm:ss".
            while (i + 1 < formato.size() && formato[i + 1] == u't')
                ++i;
            while (!resultado.isEmpty() && resultado.back().isSpace())
                resultado.chop(1);
            continue;
        }
        resultado.append(c);
    }
    // Covers a zone at the start: "t HH:mm" leaves " HH:mm", whose leading blank goes here.
    return resultado.trimmed();
}

QString ConfiguracaoRegionalQt::horaLonga(const QTime &hora) const
{
    // Qt's long format on Linux ends in the zone ("04:27:52 -03"), which reads
    // like a subtraction; the clock shows the time alone.
    const QLocale local = QLocale::system();
    // The pattern and the formatting come from the same locale object, so the order and separators
    // stay the user's own.
    return local.toString(hora, FormatoHoraSemFuso(local.timeFormat(QLocale::LongFormat)));
}

QDateTime ConfiguracaoRegionalQt::agora() const { return QDateTime::currentDateTime(); }

// Gives nullptr when the system has no default printer, so callers must check.
std::unique_ptr<SuperficieImpressao> ImpressorasQt::padrao() { return CriarImpressoraPadrao(); }

// The initializers follow the field order of Plataforma. They bind references to this object's own
// members, so whatever servicos() hands out is valid only while this object lives.
PlataformaQt::PlataformaQt()
    : m_servicos{m_mensagens, m_arquivos, m_ajuda, m_navegador, m_regional, m_impressoras}
{}

} // namespace termiva

#include "servicos_qt.moc"
