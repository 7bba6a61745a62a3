// SPDX-License-Identifier: GPL-3.0-or-later

// Renders every window to PNG without a display, for a look after layout changes:
//   QT_QPA_PLATFORM=offscreen renderizar_janelas <output folder>
#include "app/janelas.h"
#include "app/programa.h"
#include "data/configuracao.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uPrincipal.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"
#include "platform/servicos_qt.h"
#include "platform/visualizador_ajuda.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

using namespace termiva;

namespace {
// Shows the window, grabs it into "<pasta>/<nome>.png", prints the outcome and hides it again. The
// folder must already exist, and a name used twice overwrites the earlier picture. The window is
// left hidden, so a caller that next needs a live layout, such as a scroll range, has to call
// show() again.
bool Salvar(QWidget &janela, const QString &pasta, const QString &nome)
{
    janela.show();
    // Handles the events queued by show() and by the caller's changes, so that the layout has
    // settled before the picture is taken.
    QApplication::processEvents();
    const QString caminho = pasta + QLatin1Char('/') + nome + QStringLiteral(".png");
    const bool ok = janela.grab().save(caminho);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << caminho << '\n';
    janela.hide();
    return ok;
}

// The worked example, typed and picked as a user would.
void Digitar(TfrmPrincipal &p, const char *nome, const QString &valor)
{
    // The name is the widget's object name and has to match a QLineEdit in the window. setText
    // emits textChanged but not textEdited, so only handlers of the former react as they would to
    // typing.
    p.findChild<QLineEdit *>(QLatin1String(nome))->setText(valor);
}

// Picks a row of a combo box by its position, counted from 0. A change made in code emits
// currentIndexChanged but not activated, which Qt keeps for the user's own choice, so the signal
// is emitted by hand for handlers that listen to it.
void Escolher(TfrmPrincipal &p, const char *nome, int posicao)
{
    auto *lista = p.findChild<QComboBox *>(QLatin1String(nome));
    lista->setCurrentIndex(posicao);
    Q_EMIT lista->activated(posicao);
}

// The choices are list positions, not texts: adding or reordering entries in any of these lists
// changes the example without an error. The later sections type over some of these fields and
// count on the glazing being 40.
void PreencherExemplo(TfrmPrincipal &p)
{
    Digitar(p, "edtComprimento", QStringLiteral("20"));
    Digitar(p, "edtLargura", QStringLiteral("10"));
    Digitar(p, "edtPeDireito", QStringLiteral("3"));
    Digitar(p, "edtNumPavimentos", QStringLiteral("2"));
    Digitar(p, "edtPessoasPavimento", QStringLiteral("10"));
    Digitar(p, "edtPotInstaladaIlumin", QStringLiteral("12"));
    Digitar(p, "edtPotInstaladaEquip", QStringLiteral("15"));
    Escolher(p, "cmbTipoDeVidro", 13);
    Digitar(p, "edtAreaDeVidroFachada", QStringLiteral("40"));
    Escolher(p, "cmbFatorProtecaoBrise", 2);
    Escolher(p, "cmbTipoDeCobertura", 8);
    Escolher(p, "cmbCorDaCobertura", 16);
    Escolher(p, "cmbHorasOcupDia", 1);
}

// The guide's worked example, whose figures the guide quotes: its glass, roof
// and colour typed beside "Definido pelo usuário".
void PreencherExemploDoGuia(TfrmPrincipal &p)
{
    // Fills everything first and then replaces just the glass, roof and colour. Each list goes to
    // position 0 before its value is typed, so that the typed number is the last change made to
    // that input.
    PreencherExemplo(p);
    Escolher(p, "cmbTipoDeVidro", 0);
    Digitar(p, "edtValorFatorSolarDosVidros", QStringLiteral("87"));
    Escolher(p, "cmbTipoDeCobertura", 0);
    Digitar(p, "edtTransmitancia", QStringLiteral("2"));
    Escolher(p, "cmbCorDaCobertura", 0);
    Digitar(p, "edtAbsortividade", QStringLiteral("50"));
}

// Every page of a reference dialog, one picture per list position, the empty page first.
bool SalvarPaginas(QDialog &dialogo, const char *lista, const QString &pasta,
                   const QString &prefixo)
{
    auto *escolhas = dialogo.findChild<QComboBox *>(QLatin1String(lista));
    bool ok = true;
    // Begins at -1, which leaves the combo box with nothing selected. A list of 3 entries
    // therefore gives 4 pictures, for positions -1, 0, 1 and 2.
    for (int posicao = -1; posicao < escolhas->count(); ++posicao) {
        escolhas->setCurrentIndex(posicao);
        Q_EMIT escolhas->activated(posicao);
        // The number in the name is the position plus one, padded to two digits: -1 becomes
        // "-pagina-00" and 0 becomes "-pagina-01". The &= still calls Salvar after a failure, so
        // one bad picture does not stop the others.
        ok &= Salvar(dialogo, pasta,
                     prefixo +
                         QStringLiteral("-pagina-%1").arg(posicao + 1, 2, 10, QLatin1Char('0')));
    }
    return ok;
}
} // namespace

// The sections share one main window and run in order, each starting from the inputs the one
// before left there. A section that cannot run clears ok and the run goes on, except for the guide
// at the end.
int main(int argc, char **argv)
{
    AplicacaoTermiva app(argc, argv);
    // Pictures at the windows' own sizes and places, never the user's last ones.
    const QTemporaryDir configuracao;
    // setPath affects only QSettings objects created afterwards, so this comes before the platform
    // services and the windows are built. The temporary folder is deleted when main returns.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao.path());
    QCoreApplication::addLibraryPath(QStringLiteral(TERMIVA_PASTA_COMPILACAO));
    const QString pasta =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(pasta);

    PlataformaQt plataforma;
    Janelas j = CriarJanelas(plataforma.servicos());
    j.frmPrincipal->tmrHoraTimer();
    bool ok = Salvar(*j.frmPrincipal, pasta, QStringLiteral("principal"));
    PreencherExemplo(*j.frmPrincipal);
    // click() runs directly connected handlers before it returns, so the next picture is taken
    // after they have finished.
    j.frmPrincipal->findChild<QPushButton *>(QStringLiteral("btnCalculaConsumo"))->click();
    ok &= Salvar(*j.frmPrincipal, pasta, QStringLiteral("principal-calculado"));
    ok &= Salvar(*j.frmTipoDeCobertura, pasta, QStringLiteral("tipo-cobertura"));
    ok &= Salvar(*j.frmSobre, pasta, QStringLiteral("sobre"));
    ok &= Salvar(*j.frmDadosCabecaParaRelatorio, pasta, QStringLiteral("dados-cabeca-relatorio"));
    ok &= Salvar(*j.frmDadosAdicionais, pasta, QStringLiteral("dados-adicionais"));
    ok &= Salvar(*j.frmFatoresDeProtecaoBrise, pasta, QStringLiteral("fatores-protecao-brise"));
    // The "-pagina-NN" suffix keeps these pictures from overwriting the one already saved under
    // the plain name.
    ok &= SalvarPaginas(*j.frmTipoDeCobertura, "cmbDescricaoCoberturas", pasta,
                        QStringLiteral("tipo-cobertura"));
    ok &= SalvarPaginas(*j.frmFatoresDeProtecaoBrise, "cmbRelacaoFatorProtecao", pasta,
                        QStringLiteral("fatores-protecao-brise"));

    // The analysis window on the worked example, one picture per tab.
    const auto definido = [&p = *j.frmPrincipal](const char *lista, const char *caixa,
                                                 const QString &valor) {
        // Does for one list what PreencherExemploDoGuia does for three, choosing position 0 and
        // then typing the value, while the other inputs stay as PreencherExemplo set them.
        auto *escolhas = p.findChild<QComboBox *>(QLatin1String(lista));
        escolhas->setCurrentIndex(0);
        Q_EMIT escolhas->activated(0);
        p.findChild<QLineEdit *>(QLatin1String(caixa))->setText(valor);
    };
    definido("cmbTipoDeVidro", "edtValorFatorSolarDosVidros", QStringLiteral("87"));
    definido("cmbTipoDeCobertura", "edtTransmitancia", QStringLiteral("2"));
    definido("cmbCorDaCobertura", "edtAbsortividade", QStringLiteral("50"));
    j.frmPrincipal->findChild<QAction *>(QStringLiteral("Analise1"))->trigger();
    if (QWidget *analise = j.frmPrincipal->janelaAnalise()) {
        auto *abas = analise->findChild<QTabWidget *>(QStringLiteral("pgcAnalise"));
        // Typed before the loop over the tabs, so that the target is already in place when each of
        // them is pictured.
        analise->findChild<QLineEdit *>(QStringLiteral("edtMetaConsumo"))
            ->setText(QStringLiteral("180"));
        // Matched to the tabs by position. The loop below runs to the tab count and indexes this
        // array, so a new or moved tab needs its name changed here too.
        const QString nomes[] = {QStringLiteral("analise-composicao"),
                                 QStringLiteral("analise-sensibilidade"),
                                 QStringLiteral("analise-ese"), QStringLiteral("analise-meta")};
        for (int aba = 0; aba < abas->count(); ++aba) {
            abas->setCurrentIndex(aba);
            ok &= Salvar(*analise, pasta, nomes[aba]);
        }
        // The curve's numbers, as Enter on the chart shows them.
        abas->setCurrentIndex(1);
        if (auto *curva = analise->findChild<QWidget *>(QStringLiteral("chtCurva"));
            curva && !curva->findChildren<QShortcut *>().isEmpty()) {
            // Queued before the shortcut is fired: a modal dialog that runs its own event loop
            // holds up the code after the emit until it closes. The timer then fires inside that
            // loop, saves the dialog and closes it. With no modal dialog open at that moment, the
            // run counts as failed.
            QTimer::singleShot(0, analise, [&ok, &pasta] {
                if (QWidget *dialogo = QApplication::activeModalWidget()) {
                    ok &= Salvar(*dialogo, pasta, QStringLiteral("analise-valores-curva"));
                    dialogo->close();
                } else {
                    ok = false;
                }
            });
            // Emits the shortcut's signal directly, so no key press or keyboard focus is needed.
            Q_EMIT curva->findChildren<QShortcut *>().constFirst()->activated();
        } else {
            ok = false;
        }
        // "E se..." with the glazing moved on its slider, at the first size and the smallest.
        abas->setCurrentIndex(2);
        // Salvar left the window hidden, so it is shown and laid out again before the slider
        // moves.
        analise->show();
        QApplication::processEvents();
        analise->findChild<QSlider *>(QStringLiteral("sldEseAreaDeVidroFachada"))->setValue(2000);
        ok &= Salvar(*analise, pasta, QStringLiteral("analise-ese-mudado"));
        analise->resize(analise->minimumSize());
        ok &= Salvar(*analise, pasta, QStringLiteral("analise-ese-minima"));
        // At its smallest: the tornado's labels, the four hours, and the current
        // value's marker at the end of its range (no glazing).
        analise->resize(analise->minimumSize());
        abas->setCurrentIndex(1);
        auto *curva = analise->findChild<QComboBox *>(QStringLiteral("cmbCurvaDado"));
        // findText gives -1 when no entry has this text, and the list would then be left with no
        // selection. The text has to follow the wording of the entry, accents included.
        curva->setCurrentIndex(curva->findText(QStringLiteral("Horas de ocupação por dia")));
        ok &= Salvar(*analise, pasta, QStringLiteral("analise-sensibilidade-minima"));
        auto *vidro =
            j.frmPrincipal->findChild<QLineEdit *>(QStringLiteral("edtAreaDeVidroFachada"));
        vidro->setText(QStringLiteral("0"));
        curva->setCurrentIndex(curva->findText(QStringLiteral("Área de vidro na fachada")));
        ok &= Salvar(*analise, pasta, QStringLiteral("analise-curva-no-extremo"));
        // Puts the example's glazing back, since the first variant below is kept from whatever the
        // main window holds.
        vidro->setText(QStringLiteral("40"));
        analise->resize(1000, 640);
    } else {
        ok = false;
    }

    // The variants window with the example and three alternatives, kept in a
    // folder of its own: never the user's store.
    QTemporaryDir loja;
    // Set before the action opens the window, so that the window is never opened on another file.
    j.frmPrincipal->definirArquivoVariantes(loja.filePath(QStringLiteral("variantes.csv")));
    j.frmPrincipal->findChild<QAction *>(QStringLiteral("Variantes1"))->trigger();
    if (QWidget *variantes = j.frmPrincipal->janelaVariantes(); variantes && loja.isValid()) {
        auto *guardar = variantes->findChild<QPushButton *>(QStringLiteral("btnGuardarVariante"));
        auto *vidro =
            j.frmPrincipal->findChild<QLineEdit *>(QStringLiteral("edtAreaDeVidroFachada"));
        // The four clicks keep, in order, the example with glazing 40, the same with 20, the same
        // with 60, and glazing 40 with the glass at position 16. The row numbers used below, 0 to
        // 3, depend on this order.
        guardar->click();
        for (const QString &area : {QStringLiteral("20"), QStringLiteral("60")}) {
            vidro->setText(area);
            guardar->click();
        }
        vidro->setText(QStringLiteral("40"));
        auto *vidros = j.frmPrincipal->findChild<QComboBox *>(QStringLiteral("cmbTipoDeVidro"));
        vidros->setCurrentIndex(16);
        Q_EMIT vidros->activated(16);
        guardar->click();
        auto *tabela = variantes->findChild<QTableWidget *>(QStringLiteral("tabVariantes"));
        tabela->item(0, 0)->setText(QStringLiteral("Exemplo do guia"));
        tabela->item(3, 0)->setText(QStringLiteral("Vidro verde 6mm"));
        tabela->selectRow(2);
        ok &= Salvar(*variantes, pasta, QStringLiteral("variantes"));
        // The inputs and areas past the first screen of columns.
        variantes->show();
        // The scroll bar's maximum comes from the laid-out columns, which is why the window is
        // shown again first.
        tabela->horizontalScrollBar()->setValue(tabela->horizontalScrollBar()->maximum());
        ok &= Salvar(*variantes, pasta, QStringLiteral("variantes-colunas"));
        // Fifteen variants, at the window's first size and at its smallest.
        tabela->horizontalScrollBar()->setValue(0);
        // Eleven values, 5 to 55 in steps of 5, join the four rows to make fifteen. The glass is
        // still at position 16, so the 40 in this loop repeats the inputs of row 3, and the total
        // relies on that click adding a row as well.
        for (int area = 5; area <= 55; area += 5) {
            vidro->setText(QString::number(area));
            guardar->click();
        }
        ok &= Salvar(*variantes, pasta, QStringLiteral("variantes-muitas"));
        const QSize tamanho = variantes->size();
        variantes->resize(variantes->minimumSize());
        ok &= Salvar(*variantes, pasta, QStringLiteral("variantes-muitas-minima"));
        variantes->resize(tamanho);
    } else {
        ok = false;
    }

    // "Estudo de medidas" on the worked example: glass, shading, colour and
    // lighting with their costs, a target and a tariff.
    ConfiguracaoUsuario().remove(QStringLiteral("estudo"));
    // The variants left the glazing at 55 and another glass selected. Filling in the whole example
    // again undoes both.
    PreencherExemploDoGuia(*j.frmPrincipal);
    j.frmPrincipal->findChild<QAction *>(QStringLiteral("EstudoMedidas1"))->trigger();
    if (QWidget *estudo = j.frmPrincipal->janelaEstudo()) {
        auto *medidas = estudo->findChild<QTableWidget *>(QStringLiteral("grdMedidas"));
        auto *opcoes = estudo->findChild<QTableWidget *>(QStringLiteral("grdOpcoes"));
        // Adds a measure and fills the last row, so it relies on new rows going to the end. An
        // empty text leaves the values cell alone, for measures whose options are ticked in the
        // other table instead.
        const auto adicionar = [&](Campo campo, const QString &texto) {
            estudo->findChild<QPushButton *>(QStringLiteral("btnEstudoAdicionar"))->click();
            const int linha = medidas->rowCount() - 1;
            auto *dado = qobject_cast<QComboBox *>(medidas->cellWidget(linha, 0));
            // Looks the field up by its Campo value rather than its position, so reordering the
            // list does no harm.
            const int indice = dado->findData(int(campo));
            dado->setCurrentIndex(indice);
            Q_EMIT dado->activated(indice);
            if (!texto.isEmpty())
                medidas->item(linha, 1)->setText(texto);
        };
        // Finds an option by the exact text shown, and does nothing if no row has it. All measures
        // share this one options table, so these calls must come right after the adicionar they
        // belong to.
        const auto opcao = [&](const QString &nome, const QString &custo, bool marcar) {
            for (int i = 0; i < opcoes->rowCount(); ++i)
                if (opcoes->item(i, 0)->text() == nome) {
                    // With marcar false the tick stays as it was; nothing here clears one.
                    if (marcar)
                        opcoes->item(i, 0)->setCheckState(Qt::Checked);
                    opcoes->item(i, 1)->setText(custo);
                }
        };
        adicionar(Campo::TipoDeVidro, {});
        opcao(QStringLiteral("Vidro transparente simples 3mm"), QString(), true);
        // Costs use Brazilian notation, with a dot for thousands and a comma for decimals: "9.000"
        // is nine thousand.
        opcao(QStringLiteral("Película reflexiva"), QStringLiteral("9.000"), true);
        opcao(QStringLiteral("Vidro verde 6mm"), QStringLiteral("18.000"), true);
        // Values are split by semicolons because the comma is the decimal mark. The 0,4 gets no
        // cost below, so its cell stays as the window filled it.
        adicionar(Campo::FatorProtecaoBrise, QStringLiteral("0; 0,4; 0,8; 1"));
        opcao(QStringLiteral("0"), QStringLiteral("-2.000"), false);
        opcao(QStringLiteral("0,8"), QStringLiteral("6.000"), false);
        opcao(QStringLiteral("1"), QStringLiteral("11.000"), false);
        adicionar(Campo::CorDaCobertura, {});
        opcao(QStringLiteral("Branco"), QStringLiteral("1.500"), true);
        opcao(QStringLiteral("Cinza pedra"), QString(), true);
        opcao(QStringLiteral("Marrom"), QString(), true);
        adicionar(Campo::PotInstaladaIlumin, QStringLiteral("8; 10; 12; 14"));
        opcao(QStringLiteral("8"), QStringLiteral("12.000"), false);
        opcao(QStringLiteral("10"), QStringLiteral("5.000"), false);
        opcao(QStringLiteral("14"), QStringLiteral("-1.000"), false);
        estudo->findChild<QLineEdit *>(QStringLiteral("edtEstudoMeta"))
            ->setText(QStringLiteral("175"));
        estudo->findChild<QLineEdit *>(QStringLiteral("edtEstudoTarifa"))
            ->setText(QStringLiteral("0,80"));
        medidas->setCurrentCell(0, 2); // the options shown whole, not in an editor
        estudo->findChild<QPushButton *>(QStringLiteral("btnEstudoCalcular"))->click();
        auto *progresso = estudo->findChild<QProgressBar *>(QStringLiteral("prgEstudo"));
        // Waits for the calculation by handling events until the progress bar disappears, at most
        // about 50 ms per pass. isVisible() is also false while a parent is hidden, so the study
        // window must stay shown until the loop ends.
        while (progresso->isVisible())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ok &= Salvar(*estudo, pasta, QStringLiteral("estudo"));
        // The chart alone, at the size the window shows it, for the guide.
        estudo->show();
        QApplication::processEvents();
        const QString grafico = pasta + QStringLiteral("/estudo-grafico.png");
        // Grabbed here rather than through Salvar, which would end by hiding the chart itself and
        // leave it missing from the later pictures of the window.
        const bool gravado =
            estudo->findChild<QWidget *>(QStringLiteral("chtEstudo"))->grab().save(grafico);
        QTextStream(stdout) << (gravado ? "wrote " : "FAILED ") << grafico << '\n';
        ok &= gravado;
        estudo->hide();
        estudo->findChild<QTableWidget *>(QStringLiteral("grdResultados"))->selectRow(0);
        estudo->findChild<QCheckBox *>(QStringLiteral("chkEstudoMeta"))->setChecked(true);
        auto *ordem = estudo->findChild<QComboBox *>(QStringLiteral("cmbEstudoOrdem"));
        ordem->setCurrentIndex(1);
        Q_EMIT ordem->activated(1);
        ok &= Salvar(*estudo, pasta, QStringLiteral("estudo-meta-custo"));
        const QSize tamanho = estudo->size();
        estudo->resize(estudo->minimumSize());
        ok &= Salvar(*estudo, pasta, QStringLiteral("estudo-minima"));
        estudo->resize(tamanho);
        ConfiguracaoUsuario().remove(QStringLiteral("estudo"));
    } else {
        ok = false;
    }

    // The guide: at a field's section as F1 opens it, then the index searched.
    VisualizadorAjuda guia;
    const QString arquivoGuia = LocalizarArquivoAjuda(QStringLiteral("NORDA.HLP"),
                                                      {QStringLiteral(TERMIVA_PASTA_COMPILACAO)});
    QString erro;
    // Ends the run at once, as every remaining picture needs the guide. An empty path skips
    // carregar.
    if (arquivoGuia.isEmpty() || !guia.carregar(arquivoGuia, &erro))
        return 1;
    guia.mostrarConteudo();
    guia.irPara(QStringLiteral("pe-direito"));
    ok &= Salvar(guia, pasta, QStringLiteral("ajuda-pe-direito"));
    guia.irPara(QStringLiteral("estudo"));
    ok &= Salvar(guia, pasta, QStringLiteral("ajuda-estudo"));
    guia.show();
    // Needs the window shown, since the end of the scroll range is known only once the text is
    // laid out.
    guia.conteudo()->scrollToBottom();
    ok &= Salvar(guia, pasta, QStringLiteral("ajuda-conteudo-fim"));
    // Without a name, findChild returns the first QTabWidget found, so this relies on the guide
    // having just one. Tab 1 has the index and its search box.
    guia.findChild<QTabWidget *>()->setCurrentIndex(1);
    auto *busca = guia.findChild<QLineEdit *>(QStringLiteral("edtBuscaIndice"));
    busca->setText(QStringLiteral("vidro"));
    ok &= Salvar(guia, pasta, QStringLiteral("ajuda-indice-vidro"));
    // A word chosen to match nothing, to picture the index with no results.
    busca->setText(QStringLiteral("xyzw"));
    ok &= Salvar(guia, pasta, QStringLiteral("ajuda-indice-nada"));
    // Returns 0 only if each picture was written and each window could be opened.
    return ok ? 0 : 1;
}
