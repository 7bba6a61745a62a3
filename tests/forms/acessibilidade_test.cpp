// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"
#include "platform/visualizador_ajuda.h"
#include "support/janela_principal.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace termiva;
using namespace termiva::teste;

namespace {

bool EhControle(QAccessible::Role papel)
{
    switch (papel) {
    case QAccessible::PushButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Grouping:
    case QAccessible::Link:
    case QAccessible::Graphic:
    case QAccessible::StatusBar:
    case QAccessible::Clock:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::PageTabList: return true;
    default: return false;
    }
}

// What a screen reader speaks for a control, and where it comes from: on
// Linux Qt names a list by its current text and ties the list's label to it
// through a relation, which the reader speaks instead.
std::pair<QString, QObject *> NomeFalado(QAccessibleInterface *i)
{
    if (i->role() == QAccessible::ComboBox) {
        const auto rotulos = i->relations(QAccessible::Label);
        if (!rotulos.isEmpty())
            return {rotulos.first().first->text(QAccessible::Name).trimmed(),
                    rotulos.first().first->object()};
        auto *w = qobject_cast<QWidget *>(i->object());
        return {w ? w->accessibleName() : QString(), i->object()};
    }
    return {i->text(QAccessible::Name).trimmed(), i->object()};
}

// Walks a window's accessibility tree as a screen reader does and reports
// unnamed controls and images and names two controls share. The menu bar and
// toolbar repeat the window's commands, so they stay out of the name count;
// an editable list's own line edit belongs to the list.
void ConferirArvore(QWidget &janela)
{
    SCOPED_TRACE(janela.objectName().toStdString());
    QMap<QString, QObject *> nomes; // name -> where it comes from
    std::function<void(QAccessibleInterface *)> percorrer = [&](QAccessibleInterface *i) {
        const QAccessible::Role papel = i->role();
        if (papel == QAccessible::MenuBar || papel == QAccessible::ToolBar)
            return;
        auto *w = qobject_cast<QWidget *>(i->object());
        const QString id = w ? w->objectName() : QString();
        const auto [nome, fonte] = NomeFalado(i);
        const bool focavel = w && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
        if (focavel || papel == QAccessible::Graphic || papel == QAccessible::Link) {
            EXPECT_FALSE(nome.isEmpty()) << "unnamed: " << id.toStdString();
        }
        // A group that labels its list shares its name with the list, rightly.
        if (EhControle(papel) && !nome.isEmpty() && nomes.value(nome) != fonte) {
            EXPECT_FALSE(nomes.contains(nome))
                << nome.toStdString() << " names " << nomes.value(nome)->objectName().toStdString()
                << " and " << id.toStdString();
            nomes.insert(nome, i->object());
        }
        if (papel == QAccessible::ComboBox)
            return;
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface *filho = i->child(k))
                percorrer(filho);
    };
    QAccessibleInterface *raiz = QAccessible::queryAccessibleInterface(&janela);
    ASSERT_NE(raiz, nullptr);
    percorrer(raiz);
}

QAccessibleInterface *Interface(const QWidget &janela, const char *nome)
{
    auto *w = janela.findChild<QWidget *>(QLatin1String(nome));
    if (!w) {
        ADD_FAILURE() << "no control named " << nome;
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(w);
}

} // namespace

TEST(Acessibilidade, CadaJanelaTemControlesNomeadosSemRepeticao)
{
    JanelaPrincipal t;
    t.janela().show();
    ConferirArvore(t.janela());

    const std::vector<QDialog *> dialogos{
        t.janelas.frmTipoDeCobertura.get(), t.janelas.frmFatoresDeProtecaoBrise.get(),
        t.janelas.frmSobre.get(), t.janelas.frmDadosCabecaParaRelatorio.get(),
        t.janelas.frmDadosAdicionais.get()};
    for (QDialog *d : dialogos) {
        d->show();
        ConferirArvore(*d);
        d->close();
    }

    VisualizadorAjuda ajuda;
    QString erro;
    ASSERT_TRUE(ajuda.carregar(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"), &erro));
    ajuda.mostrarConteudo();
    ConferirArvore(ajuda);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&ajuda)->role(), QAccessible::Window);
    EXPECT_TRUE(ajuda.conteudo()->isHeaderHidden());
}

TEST(Acessibilidade, NomesQueAJanelaNaoDiziaEUnidadesDasCaixas)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    struct Caso {
        const char *controle;
        const char16_t *nome; // nullptr: only the description is checked
        const char16_t *descricao;
    };
    const Caso casos[] = {
        {"spdDetaheCobertura", u"Tipos de cobertura", nullptr},
        {"spdDetalheFProtBrise", u"Fatores de projeção", nullptr},
        {"grbDimensoes", u"Dimensões", nullptr},
        {"grbJanelas", u"Janelas", nullptr},
        {"grbCargaInterna", u"Carga Interna", nullptr},
        {"grbDadosCobertura", u"Cobertura", nullptr},
        {"edtComprimento", u"Comprimento:", u"m"},
        {"edtLargura", nullptr, u"m"},
        {"edtPeDireito", nullptr, u"m"},
        {"edtPotInstaladaIlumin", nullptr, u"W/m²"},
        {"edtPotInstaladaEquip", nullptr, u"W/m²"},
        {"edtValorFatorSolarDosVidros", nullptr, u"%"},
        {"edtAreaDeVidroFachada", nullptr, u"%"},
        {"edtTransmitancia", nullptr, u"W/m²K"},
        {"edtAbsortividade", u"Absortividade:", u"%"},
        {"edtAreaDaCobertura", nullptr, u"m²"},
        {"edtAreaTotalDaFachada", nullptr, u"m²"},
        {"edtAreaTotalConstruida", nullptr, u"m²"},
        {"edtConsumoAnual", nullptr, u"kWh/m²"},
        {"edtConsumoVerao", nullptr, u"kWh/m², de outubro a março"},
        {"edtConsumoInverno", nullptr, u"kWh/m², de abril a setembro"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        QAccessibleInterface *i = Interface(w, c.controle);
        ASSERT_NE(i, nullptr);
        if (c.nome) {
            EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf16(c.nome));
        }
        if (c.descricao) {
            EXPECT_EQ(i->text(QAccessible::Description), QString::fromUtf16(c.descricao));
        }
    }

    TfrmDadosCabecaParaRelatorio &relatorio = *t.janelas.frmDadosCabecaParaRelatorio;
    for (auto [controle, nome] : {std::pair{"edtNomeDaEdificacao", u"Nome da edificação:"},
                                  std::pair{"edtEnderecoEdificacao", u"Endereço da edificação:"},
                                  std::pair{"edtAnalista", u"Analista:"},
                                  std::pair{"cmbNumCopias", u"Número de cópias:"}}) {
        QAccessibleInterface *i = Interface(relatorio, controle);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(NomeFalado(i).first, QString::fromUtf16(nome)) << controle;
    }

    TfrmSobre &sobre = *t.janelas.frmSobre;
    for (const char *link : {"lblSiteQuivra", "lblMailProgramador"}) {
        QAccessibleInterface *i = Interface(sobre, link);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Link) << link;
        EXPECT_EQ(i->text(QAccessible::Name),
                  sobre.findChild<QLabel *>(QLatin1String(link))->text());
    }

    // The description of a roof is read, not edited.
    TfrmTipoDeCobertura &coberturas = *t.janelas.frmTipoDeCobertura;
    auto *descricao = coberturas.findChild<QPlainTextEdit *>(QStringLiteral("memTipoDeCobertura"));
    EXPECT_TRUE(descricao->isReadOnly());
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(descricao)->text(QAccessible::Name).isEmpty());
}

TEST(Acessibilidade, DesenhosDosDialogosTemTextoAlternativo)
{
    JanelaPrincipal t;
    struct Caso {
        QWidget *dialogo;
        const char *pilha;
        const char *lista;
    };
    const Caso casos[] = {
        {t.janelas.frmTipoDeCobertura.get(), "ntbImagemsCobertura", "cmbDescricaoCoberturas"},
        {t.janelas.frmFatoresDeProtecaoBrise.get(), "ntbImagemFProtBrise",
         "cmbRelacaoFatorProtecao"},
    };
    for (const Caso &c : casos) {
        auto *pilha = c.dialogo->findChild<QStackedWidget *>(QLatin1String(c.pilha));
        auto *lista = c.dialogo->findChild<QComboBox *>(QLatin1String(c.lista));
        ASSERT_EQ(pilha->count(), lista->count() + 1) << c.pilha;
        for (int k = 1; k < pilha->count(); ++k) {
            SCOPED_TRACE(k);
            auto *imagem = pilha->widget(k)->findChild<QLabel *>();
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(imagem);
            // Named by the list entry the drawing shows, described beyond that.
            EXPECT_TRUE(i->text(QAccessible::Name).contains(lista->itemText(k - 1)));
            EXPECT_FALSE(i->text(QAccessible::Description).isEmpty());
        }
    }
}

// QLabel sends a name-change event with each new text unless the label has
// an accessible name of its own; a status bar's name change is what a screen
// reader announces. The offscreen platform has no accessibility bridge, so
// Qt hands no event to an update handler there: the test checks the state
// that makes Qt send the event (or not) and what the reader then reads.
TEST(Acessibilidade, StatusComPapelDeBarraERelogioComNomeFixo)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    auto *status = w.findChild<QLabel *>(QStringLiteral("lblIndicacao"));
    auto *relogio = w.findChild<QLabel *>(QStringLiteral("pnlDataHora"));

    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(status);
    EXPECT_EQ(i->role(), QAccessible::StatusBar);
    EXPECT_TRUE(status->accessibleName().isEmpty());
    t.preencherExemplo();
    t.calcular();
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Consumo calculado com sucesso !"));
    t.digitar("edtLargura", QStringLiteral("12"));
    EXPECT_EQ(i->text(QAccessible::Name),
              QStringLiteral("Dados modificados.Recalcule o consumo !"));

    QAccessibleInterface *hora = QAccessible::queryAccessibleInterface(relogio);
    EXPECT_EQ(hora->role(), QAccessible::Clock);
    EXPECT_FALSE(relogio->accessibleName().isEmpty());
    t.plataforma.regional.instante = QDateTime(QDate(2024, 3, 1), QTime(9, 30, 5));
    w.tmrHoraTimer();
    const QString antes = relogio->text();
    t.plataforma.regional.instante = QDateTime(QDate(2024, 3, 1), QTime(9, 30, 6));
    w.tmrHoraTimer();
    ASSERT_NE(relogio->text(), antes);
    EXPECT_EQ(hora->text(QAccessible::Name), QStringLiteral("Data e hora"));
    EXPECT_EQ(hora->text(QAccessible::Description), relogio->text());
}

TEST(Acessibilidade, DialogosDeReferenciaAbremEFechamPeloTeclado)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    struct Caso {
        QDialog *dialogo;
        const char *acao;
        Qt::Key letra;
        Qt::Key fechar; // the roof dialog closes with Escape, the other ignores it
    };
    const Caso casos[] = {
        {t.janelas.frmTipoDeCobertura.get(), "TiposCobertura1", Qt::Key_C, Qt::Key_Escape},
        {t.janelas.frmFatoresDeProtecaoBrise.get(), "FatoresProjecao1", Qt::Key_F, Qt::Key_Return},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.acao);
        // Back from a dialog, the keys must reach the main window again.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&w] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == &w;
        }));
        QAction *acao = t.acao(c.acao);
        ASSERT_NE(acao, nullptr);
        // Listed in Ajuda, with its shortcut shown in the magnifier's tip.
        EXPECT_TRUE(w.findChild<QMenu *>(QStringLiteral("Ajuda1"))->actions().contains(acao));
        const QKeySequence atalho(Qt::CTRL | Qt::SHIFT | c.letra);
        EXPECT_EQ(acao->shortcut(), atalho);

        bool visto = false;
        QTimer::singleShot(0, c.dialogo, [&] {
            visto = c.dialogo->isVisible();
            QWidget *foco = c.dialogo->focusWidget() ? c.dialogo->focusWidget() : c.dialogo;
            QTest::keyClick(foco, c.fechar);
            if (c.dialogo->isVisible()) {
                ADD_FAILURE() << "the key left the dialog open";
                c.dialogo->close();
            }
        });
        QTest::keySequence(&w, atalho);
        EXPECT_TRUE(visto);
        EXPECT_FALSE(c.dialogo->isVisible());
    }
    EXPECT_TRUE(w.findChild<QToolButton *>(QStringLiteral("spdDetaheCobertura"))
                    ->toolTip()
                    .endsWith(QStringLiteral("(Ctrl+Shift+C)")));
    EXPECT_TRUE(w.findChild<QToolButton *>(QStringLiteral("spdDetalheFProtBrise"))
                    ->toolTip()
                    .endsWith(QStringLiteral("(Ctrl+Shift+F)")));
}

TEST(Acessibilidade, MnemonicosUnicosESemChocarComOsMenus)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    QMap<QChar, QString> letras;
    for (QAction *menu : w.menuBar()->actions()) {
        const QString texto = menu->text();
        letras.insert(texto.at(texto.indexOf(QLatin1Char('&')) + 1).toUpper(), texto);
    }
    QStringList textos;
    for (QLabel *rotulo : w.findChildren<QLabel *>())
        textos << rotulo->text();
    for (QPushButton *botao : w.findChildren<QPushButton *>())
        textos << botao->text();
    int comLetra = 0;
    for (const QString &texto : textos) {
        const qsizetype e = texto.indexOf(QLatin1Char('&'));
        if (e < 0 || e + 1 >= texto.size())
            continue;
        ++comLetra;
        const QChar letra = texto.at(e + 1).toUpper();
        EXPECT_FALSE(letras.contains(letra))
            << texto.toStdString() << " and " << letras.value(letra).toStdString();
        letras.insert(letra, texto);
    }
    EXPECT_GE(comLetra, 16);

    // Alt and a label's letter puts the focus in its box.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.caixa("edtAbsortividade"));
    QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.caixa("edtComprimento"));
}

TEST(Acessibilidade, AjudaFechaComEscETabPercorreOsLinks)
{
    VisualizadorAjuda ajuda;
    QString erro;
    ASSERT_TRUE(ajuda.carregar(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"), &erro));
    ajuda.mostrarConteudo();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ajuda));
    QTextBrowser *texto = ajuda.texto();
    texto->setFocus();
    QTest::keyClick(texto, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), texto);
    // The link with the focus is selected, so it shows.
    EXPECT_TRUE(texto->textCursor().hasSelection());
    EXPECT_FALSE(texto->textCursor().charFormat().anchorHref().isEmpty());
    QTest::keyClick(texto, Qt::Key_Escape);
    EXPECT_FALSE(ajuda.isVisible());
}

TEST(Acessibilidade, ControleComFocoTemAnelNaCorDeDestaque)
{
    JanelaPrincipal t;
    TfrmTipoDeCobertura &coberturas = *t.janelas.frmTipoDeCobertura;
    // On the left edge, half-way down: where the ring lies, clear of the text.
    const auto borda = [](QWidget *controle, int coluna) {
        const QImage imagem = controle->grab().toImage();
        return imagem.pixelColor(coluna, imagem.height() / 2);
    };
    struct Caso {
        QWidget *controle;
        QWidget *outro; // takes the focus away
        int coluna = 1; // a text box's text covers all but its 1-pixel frame
    };
    const Caso casos[] = {
        {t.caixa("edtComprimento"), t.caixa("edtLargura")},
        {t.caixa("edtAbsortividade"), t.caixa("edtLargura")}, // catalogue silver or white alike
        {t.lista("cmbTipoDeVidro"), t.caixa("edtLargura")},
        {t.lista("cmbFatorProtecaoBrise"), t.caixa("edtLargura")},
        {t.botao("btnCalculaConsumo"), t.caixa("edtLargura")},
        {coberturas.findChild<QWidget *>(QStringLiteral("memTipoDeCobertura")),
         coberturas.findChild<QWidget *>(QStringLiteral("cmbDescricaoCoberturas")), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle->objectName().toStdString());
        // One window on screen at a time: the offscreen platform activates the newest.
        QWidget *janela = c.controle->window();
        for (QWidget *outra :
             {static_cast<QWidget *>(&t.janela()), static_cast<QWidget *>(&coberturas)})
            if (outra != janela)
                outra->hide();
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([janela] { return QApplication::activeWindow() == janela; }));
        const QColor destaque = c.controle->palette().color(QPalette::Active, QPalette::Highlight);
        c.outro->setFocus();
        ASSERT_TRUE(c.outro->hasFocus());
        EXPECT_NE(borda(c.controle, c.coluna), destaque);
        c.controle->setFocus();
        ASSERT_TRUE(c.controle->hasFocus());
        EXPECT_EQ(borda(c.controle, c.coluna), destaque);
    }
    coberturas.close();
}

// The Sensibilidade tab's numbers are a stop of the Tab key and a named table
// a screen reader walks, cell by cell; so are the ranges they come from.
TEST(Acessibilidade, SensibilidadeAlcancadaPeloTecladoComSuasTabelas)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.calcular();
    t.janela().show();
    t.acao("Analise1")->trigger();
    QWidget *analise = t.janela().janelaAnalise();
    ASSERT_NE(analise, nullptr);
    analise->findChild<QTabWidget *>(QStringLiteral("pgcAnalise"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto *aba = analise->findChild<QWidget *>(QStringLiteral("tabSensibilidade"));
    ASSERT_NE(aba, nullptr);
    ConferirArvore(*aba);

    for (const char *nome : {"grdFaixas", "grdSensibilidade"}) {
        SCOPED_TRACE(nome);
        QAccessibleInterface *tabela = Interface(*analise, nome);
        ASSERT_NE(tabela, nullptr);
        EXPECT_FALSE(tabela->text(QAccessible::Name).isEmpty());
        QAccessibleTableInterface *celulas = tabela->tableInterface();
        ASSERT_NE(celulas, nullptr);
        ASSERT_GT(celulas->rowCount(), 0);
        QAccessibleInterface *celula = celulas->cellAt(0, 0);
        ASSERT_NE(celula, nullptr);
        EXPECT_FALSE(celula->text(QAccessible::Name).isEmpty());
    }

    // Tab from the ranges reaches the tornado's numbers.
    auto *faixas = analise->findChild<QWidget *>(QStringLiteral("grdFaixas"));
    auto *valores = analise->findChild<QWidget *>(QStringLiteral("grdSensibilidade"));
    analise->activateWindow();
    faixas->setFocus(Qt::TabFocusReason);
    QStringList paradas;
    for (int i = 0; i < 20 && QApplication::focusWidget() != valores; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget())
            paradas << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(QApplication::focusWidget(), valores) << paradas.join(u'|').toStdString();
}
