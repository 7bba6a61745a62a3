// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/configuracao.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"
#include "platform/visualizador_ajuda.h"
#include "support/dialogos_teste.h"
#include "support/guia_teste.h"
#include "support/janela_principal.h"

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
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

// What a screen reader speaks for a control, and where it comes from: a list
// alone in a group is named by the group's title.
std::pair<QString, QObject *> NomeFalado(QAccessibleInterface *i)
{
    const QString nome = i->text(QAccessible::Name).trimmed();
    if (i->role() == QAccessible::ComboBox)
        if (auto *grupo =
                qobject_cast<QGroupBox *>(static_cast<QWidget *>(i->object())->parentWidget());
            grupo && grupo->title().remove(u'&').trimmed() == nome)
            return {nome, grupo};
    return {nome, i->object()};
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

// The worked example calculated, one variant kept in a temporary folder, one
// measure in the study, and the three analysis windows open.
struct JanelasDeAnalise {
    QTemporaryDir pasta;
    JanelaPrincipal t;
    QWidget *analise = nullptr;
    QWidget *variantes = nullptr;
    QWidget *estudo = nullptr;

    explicit JanelasDeAnalise(QChar separador = u',') : t(separador)
    {
        ConfiguracaoUsuario().remove(QStringLiteral("estudo"));
        t.janela().definirArquivoVariantes(pasta.filePath(QStringLiteral("variantes.csv")));
        t.preencherExemplo();
        t.calcular();
        t.janela().show();
        t.acao("Analise1")->trigger();
        t.acao("Variantes1")->trigger();
        t.acao("EstudoMedidas1")->trigger();
        analise = t.janela().janelaAnalise();
        variantes = t.janela().janelaVariantes();
        estudo = t.janela().janelaEstudo();
        if (!analise || !variantes || !estudo) {
            ADD_FAILURE() << "an analysis window did not open";
            return;
        }
        variantes->findChild<QPushButton *>(QStringLiteral("btnGuardarVariante"))->click();
        estudo->findChild<QPushButton *>(QStringLiteral("btnEstudoAdicionar"))->click();
    }
    std::vector<QWidget *> janelas() const { return {analise, variantes, estudo}; }
};

// Brings `janela` to the front alone: the offscreen platform activates the newest.
void Ativar(QWidget &janela, JanelaPrincipal &t)
{
    for (QWidget *outra : {static_cast<QWidget *>(&t.janela()), t.janela().janelaAnalise(),
                           t.janela().janelaVariantes(), t.janela().janelaEstudo()})
        if (outra && outra != &janela)
            outra->hide();
    janela.show();
    janela.activateWindow();
    if (!QTest::qWaitFor([&janela] { return QApplication::activeWindow() == &janela; }))
        ADD_FAILURE() << "window not active: " << janela.objectName().toStdString();
}

// Shows the tab of the analysis window that holds `w`, if any.
void MostrarAba(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(
                p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(p) >= 0)
                abas->setCurrentWidget(p);
    QCoreApplication::processEvents();
}

bool Dentro(const QWidget *w, const QWidget *tabela)
{
    return w && (w == tabela || tabela->isAncestorOf(w));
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
    ASSERT_NO_FATAL_FAILURE(CarregarGuia(ajuda));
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

    // Away from the focus, the status and the result are said to the reader.
    const QStringList &ditas = t.plataforma.mensagens.anunciadas;
    EXPECT_EQ(ditas.last(), QStringLiteral("Dados modificados.Recalcule o consumo !"));
    const QString resultado =
        QStringLiteral("Consumo calculado com sucesso ! Consumo anual: 188,35 kWh/m²; Consumo "
                       "verão: 99,82 kWh/m²; Consumo inverno: 88,52 kWh/m².");
    t.digitar("edtLargura", QStringLiteral("10"));
    t.calcular();
    EXPECT_EQ(ditas.last(), resultado);
    // Calculated again with nothing changed: the status stays, the result is said again.
    const qsizetype jaDitas = ditas.size();
    t.calcular();
    EXPECT_EQ(ditas.size(), jaDitas + 1);
    EXPECT_EQ(ditas.last(), resultado);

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
    ASSERT_NO_FATAL_FAILURE(AbrirGuia(ajuda));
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

// Tab and Shift+Tab leave every table in one press, from the table itself,
// from a cell being edited (what was typed is kept) and from a list inside a
// cell; arrows still move between cells.
TEST(Acessibilidade, TabSaiDeCadaTabelaNumToque)
{
    JanelasDeAnalise j;
    ASSERT_NE(j.estudo, nullptr);
    int tabelas = 0, editadas = 0;
    for (QWidget *janela : j.janelas()) {
        Ativar(*janela, j.t);
        for (QTableWidget *tabela : janela->findChildren<QTableWidget *>()) {
            SCOPED_TRACE(tabela->objectName().toStdString());
            MostrarAba(tabela);
            ASSERT_TRUE(tabela->isVisible());
            // The study's results are empty until it runs: Tab leaves them too.
            if (tabela->rowCount() > 0)
                ++tabelas;
            for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
                tabela->setFocus(Qt::TabFocusReason);
                tabela->setCurrentCell(0, 0);
                ASSERT_TRUE(tabela->hasFocus()) << "enabled " << tabela->isEnabled();
                QTest::keyClick(tabela, tecla);
                EXPECT_FALSE(Dentro(QApplication::focusWidget(), tabela)) << "key " << tecla;
            }
            tabela->setFocus(Qt::TabFocusReason);
            tabela->setCurrentCell(0, 0);
            if (tabela->rowCount() > 1) {
                QTest::keyClick(tabela, Qt::Key_Down);
                EXPECT_EQ(tabela->currentRow(), 1);
            }

            // A cell being edited: Tab ends the edit, keeps its text and leaves.
            // The last editable cell: in the ranges, typed one after another,
            // Tab from an earlier one goes on to the next.
            QTableWidgetItem *editavel = nullptr;
            for (int l = tabela->rowCount() - 1; l >= 0 && !editavel; --l)
                for (int c = tabela->columnCount() - 1; c >= 0 && !editavel; --c)
                    if (QTableWidgetItem *item = tabela->item(l, c);
                        item && (item->flags() & Qt::ItemIsEditable) &&
                        tabela->editTriggers() != QAbstractItemView::NoEditTriggers &&
                        !tabela->cellWidget(l, c))
                        editavel = item;
            if (editavel) {
                ++editadas;
                tabela->setFocus(Qt::TabFocusReason);
                tabela->setCurrentItem(editavel);
                tabela->editItem(editavel);
                QWidget *editor = QApplication::focusWidget();
                ASSERT_TRUE(Dentro(editor, tabela));
                ASSERT_NE(editor, tabela);
                const QString antes = editavel->text();
                QTest::keyClick(editor, Qt::Key_Tab);
                EXPECT_FALSE(Dentro(QApplication::focusWidget(), tabela));
                EXPECT_EQ(editavel->text(), antes);
            }

            // A list in a cell opens from the keyboard and Tab goes on from the table.
            for (int c = 0; c < tabela->columnCount(); ++c) {
                auto *lista = qobject_cast<QComboBox *>(tabela->cellWidget(0, c));
                if (!lista)
                    continue;
                EXPECT_FALSE(lista->focusPolicy() & Qt::TabFocus);
                tabela->setFocus(Qt::TabFocusReason);
                tabela->setCurrentCell(0, c);
                QTest::keyClick(tabela, Qt::Key_F4);
                EXPECT_TRUE(lista->view()->isVisible());
                QWidget *foco = QApplication::focusWidget();
                EXPECT_TRUE(foco == lista || lista->view()->window()->isAncestorOf(foco));
                lista->hidePopup();
                // The offscreen platform leaves no window active after a popup.
                Ativar(*janela, j.t);
                lista->setFocus(Qt::PopupFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), lista);
                QTest::keyClick(lista, Qt::Key_Tab);
                EXPECT_FALSE(Dentro(QApplication::focusWidget(), tabela));
            }
        }
    }
    EXPECT_GE(tabelas, 6);
    EXPECT_GE(editadas, 3); // the ranges, the variants' names, the measures
}

// Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+PgDn/PgUp change the analysis window's tab
// from inside a table or a box; each tab has its own letter; back from Esc
// the window starts on its tabs.
TEST(Acessibilidade, AbasDaAnaliseTrocamPeloTecladoDeQualquerLugar)
{
    JanelasDeAnalise j;
    ASSERT_NE(j.analise, nullptr);
    QWidget &analise = *j.analise;
    Ativar(analise, j.t);
    auto *abas = analise.findChild<QTabWidget *>(QStringLiteral("pgcAnalise"));
    ASSERT_EQ(abas->count(), 4);
    abas->setCurrentIndex(0);
    auto *composicao = analise.findChild<QTableWidget *>(QStringLiteral("grdComposicao"));
    composicao->setFocus(Qt::TabFocusReason);
    QTest::keyClick(composicao, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(abas->currentIndex(), 1);
    // From inside a page the tabs take the focus, so the new page is told by its tab.
    EXPECT_EQ(QApplication::focusWidget(), abas->tabBar());
    // The pages' stack is no stop a reader names at every page.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(abas->findChild<QStackedWidget *>())->role(),
              QAccessible::Client);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(abas->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(abas->currentIndex(), 3);
    auto *meta = analise.findChild<QLineEdit *>(QStringLiteral("edtMetaConsumo"));
    meta->setFocus(Qt::TabFocusReason);
    QTest::keyClick(meta, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(abas->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(abas->currentIndex(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(abas->currentIndex(), 2);

    // One letter per tab and button, none used twice in the window.
    QMap<QChar, QString> letras;
    QStringList textos;
    for (int i = 0; i < abas->count(); ++i)
        textos << abas->tabText(i);
    for (QLabel *rotulo : analise.findChildren<QLabel *>())
        textos << rotulo->text();
    for (QAbstractButton *botao : analise.findChildren<QAbstractButton *>())
        textos << botao->text();
    for (const QString &texto : textos) {
        const qsizetype e = texto.indexOf(QLatin1Char('&'));
        if (e < 0 || e + 1 >= texto.size() || texto.at(e + 1) == u'&')
            continue;
        const QChar letra = texto.at(e + 1).toUpper();
        EXPECT_FALSE(letras.contains(letra))
            << texto.toStdString() << " and " << letras.value(letra).toStdString();
        letras.insert(letra, texto);
    }
    for (int i = 0; i < abas->count(); ++i)
        EXPECT_TRUE(abas->tabText(i).contains(u'&')) << i;
    EXPECT_TRUE(
        analise.findChild<QPushButton *>(QStringLiteral("btnFechar"))->text().contains(u'&'));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(abas->currentWidget()->objectName(), QStringLiteral("tabSensibilidade"));

    // Esc from inside a table, then open again: the focus is on the tabs.
    abas->setCurrentIndex(0);
    composicao->setFocus(Qt::TabFocusReason);
    QTest::keyClick(composicao, Qt::Key_Escape);
    ASSERT_FALSE(analise.isVisible());
    j.t.acao("Analise1")->trigger();
    ASSERT_TRUE(analise.isVisible());
    Ativar(analise, j.t);
    EXPECT_EQ(QApplication::focusWidget(), abas->tabBar());
}

// A list is named by its label, whatever entry it shows; the entry is its
// value, and follows each pick while the name stays.
TEST(Acessibilidade, ListaTemORotuloComoNomeEAEntradaComoValor)
{
    JanelasDeAnalise j;
    ASSERT_NE(j.analise, nullptr);
    std::vector<QWidget *> janelas = j.janelas();
    janelas.push_back(&j.t.janela());
    for (QWidget *d : {static_cast<QWidget *>(j.t.janelas.frmTipoDeCobertura.get()),
                       static_cast<QWidget *>(j.t.janelas.frmFatoresDeProtecaoBrise.get()),
                       static_cast<QWidget *>(j.t.janelas.frmDadosCabecaParaRelatorio.get())})
        janelas.push_back(d);
    int rotuladas = 0;
    for (QWidget *janela : janelas) {
        for (QComboBox *lista : janela->findChildren<QComboBox *>()) {
            SCOPED_TRACE(lista->objectName().toStdString());
            QString rotulo = lista->accessibleName();
            for (QLabel *l : janela->findChildren<QLabel *>())
                if (l->buddy() == lista && rotulo.isEmpty()) {
                    rotulo = l->text().remove(u'&').trimmed();
                    ++rotuladas;
                }
            if (auto *grupo = qobject_cast<QGroupBox *>(lista->parentWidget());
                grupo && rotulo.isEmpty())
                rotulo = grupo->title().remove(u'&').trimmed();
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(lista);
            ASSERT_NE(i, nullptr);
            EXPECT_EQ(i->role(), QAccessible::ComboBox);
            EXPECT_FALSE(rotulo.isEmpty());
            EXPECT_EQ(i->text(QAccessible::Name), rotulo);
            EXPECT_EQ(i->text(QAccessible::Value), lista->currentText());
            ASSERT_GE(i->childCount(), 1); // the drop-down list, as Qt gives it
            EXPECT_EQ(i->child(0)->object(), lista->view());
            EXPECT_EQ(i->indexOfChild(i->child(0)), 0);
            if (lista->isEditable()) {
                ASSERT_EQ(i->childCount(), 2);
                EXPECT_EQ(i->child(1)->object(), lista->lineEdit());
            }
        }
    }
    EXPECT_GE(rotuladas, 8);

    // Picks, by the user and by the program.
    struct Caso {
        QWidget *janela;
        const char *lista;
        const char16_t *nome;
    };
    const Caso casos[] = {
        {&j.t.janela(), "cmbHorasOcupDia", nullptr},
        {&j.t.janela(), "cmbCorDaCobertura", nullptr},
        {j.analise, "cmbCurvaDado", u"Curva do consumo com:"},
        {j.analise, "cmbMetaDado", u"Dado:"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista);
        auto *lista = c.janela->findChild<QComboBox *>(QLatin1String(c.lista));
        ASSERT_NE(lista, nullptr);
        ASSERT_GE(lista->count(), 2);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(lista);
        const QString nome = i->text(QAccessible::Name);
        if (c.nome) {
            EXPECT_EQ(nome, QString::fromUtf16(c.nome));
        }
        for (const int posicao : {1, 0, lista->count() - 1}) {
            lista->setCurrentIndex(posicao);
            Q_EMIT lista->activated(posicao);
            EXPECT_EQ(i->text(QAccessible::Value), lista->itemText(posicao));
            EXPECT_EQ(i->text(QAccessible::Name), nome);
            EXPECT_NE(nome, lista->itemText(posicao));
        }
    }
}

// A closed list's entry is its text, all of it selected, in and out of
// focus: a reader finds the value there (Qt 6.4 offers it no selection of
// items) and speaks a pick, told as the entry inserted, as selected text.
// An editable list leaves its text to its own line edit. (The insertion
// event itself needs an active accessibility bridge, which the offscreen
// platform lacks: tools/transcricao-orca.sh shows it spoken.)
TEST(Acessibilidade, EntradaDaListaEhTextoSelecionado)
{
    JanelasDeAnalise j;
    ASSERT_NE(j.analise, nullptr);
    struct Caso {
        QWidget *janela;
        const char *lista;
    };
    const Caso casos[] = {
        {&j.t.janela(), "cmbHorasOcupDia"},
        {&j.t.janela(), "cmbCorDaCobertura"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista);
        Ativar(*c.janela, j.t);
        auto *lista = c.janela->findChild<QComboBox *>(QLatin1String(c.lista));
        ASSERT_NE(lista, nullptr);
        MostrarAba(lista);
        ASSERT_GE(lista->count(), 3);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(lista);
        ASSERT_NE(i->textInterface(), nullptr);
        lista->setCurrentIndex(1);
        for (const auto &[tecla, posicao] :
             {std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Up, 1}, std::pair{Qt::Key_Home, 0}}) {
            QTest::keyClick(lista, tecla);
            ASSERT_EQ(lista->currentIndex(), posicao);
            const QString entrada = lista->itemText(posicao);
            QAccessibleTextInterface *texto = i->textInterface();
            EXPECT_EQ(texto->text(0, texto->characterCount()), entrada);
            ASSERT_EQ(texto->selectionCount(), 1);
            int inicio = -1, fim = -1;
            texto->selection(0, &inicio, &fim);
            EXPECT_EQ(inicio, 0);
            EXPECT_EQ(fim, entrada.size());
        }
        // Leaving the list changes nothing a reader would call "unselected".
        lista->setFocus();
        lista->clearFocus();
        EXPECT_EQ(i->textInterface()->selectionCount(), 1);
        // A pick by the program: the reader's text stays the entry.
        lista->setCurrentIndex(2);
        EXPECT_EQ(i->textInterface()->text(0, i->textInterface()->characterCount()),
                  lista->itemText(2));
    }

    // The projection factor is typed in its own line edit, which speaks it.
    auto *brise = j.t.lista("cmbFatorProtecaoBrise");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(brise)->textInterface(), nullptr);
}

// Tab into a line edit, empty or with the caret where typing left it,
// moves no caret: a line edit tells a reader of its caret during its focus-in,
// before Qt tells the focus, and Orca then takes the caret for the focus and
// speaks nothing of the box. The box's focus is told alone.
TEST(Acessibilidade, TabNumaCaixaNaoMoveOCursorAntesDoFoco)
{
    // The main window as it opens, every box empty, and the analysis window
    // with the boxes the program fills.
    JanelaPrincipal vazia;
    vazia.janela().show();
    JanelasDeAnalise j;
    ASSERT_NE(j.analise, nullptr);
    for (auto [janela, t] :
         {std::pair{static_cast<QWidget *>(&vazia.janela()), &vazia}, std::pair{j.analise, &j.t}}) {
        SCOPED_TRACE(janela->objectName().toStdString());
        Ativar(*janela, *t);
        int vistas = 0;
        for (QLineEdit *caixa : janela->findChildren<QLineEdit *>()) {
            // A list's own line edit gets its focus through the list.
            if (qobject_cast<QComboBox *>(caixa->parentWidget()) ||
                !(caixa->focusPolicy() & Qt::TabFocus) || caixa->isReadOnly())
                continue;
            MostrarAba(caixa);
            if (!caixa->isVisible())
                continue;
            SCOPED_TRACE(caixa->objectName().toStdString());
            int movimentos = 0;
            const auto ligacao = QObject::connect(caixa, &QLineEdit::cursorPositionChanged,
                                                  [&movimentos] { ++movimentos; });
            caixa->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(caixa->hasFocus());
            EXPECT_EQ(movimentos, 0) << "caret moved on focus";
            // Typed, left, and reached by Shift+Tab again.
            QTest::keyClicks(caixa, QStringLiteral("1"));
            caixa->clearFocus();
            movimentos = 0;
            caixa->setFocus(Qt::BacktabFocusReason);
            EXPECT_EQ(movimentos, 0) << "caret moved on focus after typing";
            QTest::keyClick(caixa, Qt::Key_Backspace);
            QObject::disconnect(ligacao);
            ++vistas;
        }
        EXPECT_GE(vistas, 3);
    }
}

// Every stop of the Tab key in the analysis, variants and study windows has
// a name; a chart is one stop, named and described, its numbers in the
// description with the window's separator; the windows are windows.
TEST(Acessibilidade, ParadasDoTabNomeadasEGraficosDescritos)
{
    for (const QChar separador : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(std::string(1, char(separador.unicode())));
        JanelasDeAnalise j(separador);
        ASSERT_NE(j.analise, nullptr);
        int paradas = 0, graficos = 0;
        for (QWidget *janela : j.janelas()) {
            SCOPED_TRACE(janela->objectName().toStdString());
            QAccessibleInterface *raiz = QAccessible::queryAccessibleInterface(janela);
            EXPECT_EQ(raiz->role(), QAccessible::Window);
            EXPECT_EQ(raiz->text(QAccessible::Name), janela->windowTitle());
            Ativar(*janela, j.t);
            auto *abas = janela->findChild<QTabWidget *>();
            for (int aba = 0; aba < (abas ? abas->count() : 1); ++aba) {
                if (abas)
                    abas->setCurrentIndex(aba);
                QCoreApplication::processEvents();
                for (QWidget *w = janela->nextInFocusChain(); w && w != janela;
                     w = w->nextInFocusChain()) {
                    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                        w->focusProxy())
                        continue;
                    ++paradas;
                    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
                    EXPECT_FALSE(i->text(QAccessible::Name).trimmed().isEmpty())
                        << "unnamed stop: " << w->metaObject()->className() << " "
                        << w->objectName().toStdString() << " in "
                        << (w->parentWidget() ? w->parentWidget()->metaObject()->className() : "");
                }
                for (QChartView *vista : janela->findChildren<QChartView *>()) {
                    if (!vista->isVisible())
                        continue;
                    SCOPED_TRACE(vista->objectName().toStdString());
                    ++graficos;
                    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(vista);
                    EXPECT_EQ(i->role(), QAccessible::Chart);
                    EXPECT_FALSE(i->text(QAccessible::Name).isEmpty());
                    EXPECT_FALSE(i->text(QAccessible::Description).isEmpty());
                    EXPECT_TRUE(vista->focusPolicy() & Qt::TabFocus);
                    EXPECT_FALSE(vista->viewport()->focusPolicy() & Qt::TabFocus);
                    // Its numbers in a table: one beside it on the same page, or Enter.
                    QWidget *pagina = abas ? abas->currentWidget() : janela;
                    const auto tabelas = pagina->findChildren<QTableWidget *>();
                    const bool aoLado = std::any_of(tabelas.begin(), tabelas.end(), [](auto *t) {
                        return t->isVisible() && (t->focusPolicy() & Qt::TabFocus);
                    });
                    EXPECT_TRUE(aoLado || !vista->findChildren<QShortcut *>().isEmpty());
                }
            }
        }
        EXPECT_GE(paradas, 30);
        EXPECT_EQ(graficos, 6);

        // The tornado's description holds each row of its table: the input and
        // both consumptions, as the table writes them; and follows a change.
        auto *tornado = j.analise->findChild<QChartView *>(QStringLiteral("chtSensibilidade"));
        auto *numeros = j.analise->findChild<QTableWidget *>(QStringLiteral("grdSensibilidade"));
        const auto conferir = [&]() -> QString {
            const QString descricao =
                QAccessible::queryAccessibleInterface(tornado)->text(QAccessible::Description);
            EXPECT_GE(numeros->rowCount(), 5);
            for (int l = 0; l < numeros->rowCount(); ++l) {
                const QString baixo = numeros->item(l, 2)->text(),
                              alto = numeros->item(l, 4)->text();
                EXPECT_TRUE(baixo.contains(separador)) << baixo.toStdString();
                EXPECT_TRUE(descricao.contains(
                    QStringLiteral("%1: %2 kWh/m² com %3, %4 kWh/m² com %5")
                        .arg(numeros->item(l, 0)->text(), baixo, numeros->item(l, 1)->text(), alto,
                             numeros->item(l, 3)->text())))
                    << descricao.toStdString();
            }
            return descricao;
        };
        Ativar(*j.analise, j.t);
        const QString antes = conferir();
        j.t.janela().show();
        j.t.digitar("edtLargura", QStringLiteral("12"));
        QCoreApplication::processEvents();
        EXPECT_NE(conferir(), antes);
        auto *composicao = j.analise->findChild<QChartView *>(QStringLiteral("chtComposicao"));
        auto *parcelas = j.analise->findChild<QTableWidget *>(QStringLiteral("grdComposicao"));
        const QString descricao =
            QAccessible::queryAccessibleInterface(composicao)->text(QAccessible::Description);
        for (int l = 0; l < parcelas->rowCount(); ++l)
            EXPECT_TRUE(descricao.contains(parcelas->item(l, 1)->text())) << l;
    }
}

// A header breaks its lines between words: no soft hyphen, no line ending in
// a hyphen ("absorti-vidade" is read as two words).
TEST(Acessibilidade, TitulosDasTabelasSemPalavraPartida)
{
    JanelasDeAnalise j;
    ASSERT_NE(j.analise, nullptr);
    int titulos = 0;
    for (QWidget *janela : j.janelas())
        for (QTableWidget *tabela : janela->findChildren<QTableWidget *>())
            for (int c = 0; c < tabela->columnCount(); ++c) {
                const QTableWidgetItem *item = tabela->horizontalHeaderItem(c);
                if (!item)
                    continue;
                ++titulos;
                const QString titulo = item->text();
                SCOPED_TRACE(titulo.toStdString());
                EXPECT_FALSE(titulo.contains(QChar(0x00AD)));
                for (const QString &linha : titulo.split(u'\n'))
                    EXPECT_FALSE(linha.trimmed().endsWith(u'-'));
            }
    EXPECT_GE(titulos, 30);
}

// In the guide, Alt and a tab's letter shows the tab and puts the focus in
// its list, from wherever it was.
TEST(Acessibilidade, AjudaLetrasDasAbasLevamFocoParaAsListas)
{
    VisualizadorAjuda ajuda;
    ASSERT_NO_FATAL_FAILURE(AbrirGuia(ajuda));
    auto *abas = ajuda.findChild<QTabWidget *>();
    ajuda.texto()->setFocus();
    QTest::keyClick(ajuda.texto(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(ajuda.indice()));
    QTest::keyClick(ajuda.indice(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(ajuda.conteudo()));
    ajuda.texto()->setFocus();
    QTest::keyClick(ajuda.texto(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(ajuda.indice()));
    ajuda.close();
}

// The Meta sentence is away from the focus: said once the typing stops.
TEST(Acessibilidade, FraseDaMetaAnunciada)
{
    JanelasDeAnalise j;
    ASSERT_NE(j.analise, nullptr);
    Ativar(*j.analise, j.t);
    auto *abas = j.analise->findChild<QTabWidget *>(QStringLiteral("pgcAnalise"));
    abas->setCurrentWidget(abas->widget(3));
    auto *meta = j.analise->findChild<QLineEdit *>(QStringLiteral("edtMetaConsumo"));
    meta->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(meta, QStringLiteral("170"));
    const QString frase =
        j.analise->findChild<QLabel *>(QStringLiteral("lblMetaExplicacao"))->text();
    EXPECT_TRUE(frase.startsWith(QStringLiteral("Com Área de vidro na fachada = ")))
        << frase.toStdString();
    EXPECT_EQ(j.t.plataforma.mensagens.anunciadas.last(), frase);
}

// A line edit is read as one run of text: Qt 6.4's empty runs made a reader
// drop the last character. The rest is Qt's own line edit interface.
TEST(Acessibilidade, CaixaDeTextoLidaInteiraNumSoTrecho)
{
    JanelaPrincipal t;
    t.janela().show();
    t.preencherExemplo();
    auto *largura = t.janela().findChild<QLineEdit *>(QStringLiteral("edtLargura"));
    largura->setText(QStringLiteral("10,5"));
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(largura);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::EditableText);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Largura:"));
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("10,5"));
    QAccessibleTextInterface *texto = i->textInterface();
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->characterCount(), 4);
    EXPECT_EQ(texto->text(0, 4), QStringLiteral("10,5"));
    for (int posicao : {0, 2, 3}) {
        int inicio = -1, fim = -1;
        texto->attributes(posicao, &inicio, &fim);
        EXPECT_EQ(inicio, 0) << posicao;
        EXPECT_EQ(fim, 4) << posicao;
    }
    int inicio = -1, fim = -1;
    EXPECT_EQ(texto->textAtOffset(1, QAccessible::LineBoundary, &inicio, &fim),
              QStringLiteral("10,5"));
    largura->setSelection(1, 2);
    EXPECT_EQ(texto->selectionCount(), 1);
    texto->selection(0, &inicio, &fim);
    EXPECT_EQ(std::pair(inicio, fim), std::pair(1, 3));
    const QRect primeira = texto->characterRect(0), segunda = texto->characterRect(1);
    EXPECT_FALSE(primeira.isEmpty());
    EXPECT_GT(segunda.x(), primeira.x());
    // Just inside a character's left edge is the caret position before it.
    EXPECT_EQ(texto->offsetAtPoint(segunda.topLeft() + QPoint(1, 1)), 1);
    EXPECT_EQ(texto->offsetAtPoint(primeira.topLeft() + QPoint(1, 1)), 0);
    EXPECT_EQ(segunda.x(), primeira.right() + 1);
    EXPECT_TRUE(i->state().editable);
    EXPECT_FALSE(i->state().readOnly);

    // Typed through the interface as through the keyboard; a read-only box says so.
    i->editableTextInterface()->replaceText(0, 2, QStringLiteral("12"));
    EXPECT_EQ(largura->text(), QStringLiteral("12,5"));
    auto *consumo = t.janela().findChild<QLineEdit *>(QStringLiteral("edtConsumoAnual"));
    QAccessibleInterface *resultado = QAccessible::queryAccessibleInterface(consumo);
    EXPECT_TRUE(resultado->state().readOnly);
    EXPECT_FALSE(resultado->state().editable);

    // A password box keeps its text to itself, as Qt's own interface does.
    QLineEdit senha;
    senha.setEchoMode(QLineEdit::Password);
    senha.setText(QStringLiteral("abc"));
    QAccessibleInterface *s = QAccessible::queryAccessibleInterface(&senha);
    EXPECT_EQ(s->text(QAccessible::Value), QStringLiteral("***"));
    EXPECT_TRUE(s->textInterface()->text(0, 3).isEmpty());
    EXPECT_TRUE(s->state().passwordEdit);
}

// A chart with no table of its numbers beside it shows them in one on Enter,
// with the window's separator; Esc gives the chart its focus back.
TEST(Acessibilidade, GraficoSemTabelaAoLadoMostraOsValoresComEnter)
{
    JanelasDeAnalise j;
    ASSERT_NE(j.analise, nullptr);
    Ativar(*j.analise, j.t);
    const struct {
        const char *grafico;
        QStringList titulos;
        QStringList linha; // one row the table must hold
    } casos[] = {
        {"chtCurva",
         {QStringLiteral("Série"), QStringLiteral("Horas de ocupação por dia (h)"),
          QStringLiteral("Consumo anual (kWh/m²)")},
         {QStringLiteral("Valor atual"), QStringLiteral("10"), QStringLiteral("188,35")}},
        {"chtEse",
         {QStringLiteral("Item"), QStringLiteral("Janela principal"), QStringLiteral("E se...")},
         {QStringLiteral("Vidros"), QStringLiteral("40,60"), QStringLiteral("40,60")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.grafico);
        auto *vista = j.analise->findChild<QChartView *>(QLatin1String(c.grafico));
        ASSERT_NE(vista, nullptr);
        MostrarAba(vista);
        vista->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(vista->hasFocus());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(vista)
                        ->text(QAccessible::Description)
                        .endsWith(QStringLiteral("Enter mostra os valores numa tabela.")));
        QStringList titulos;
        bool achou = false;
        const auto relogio = NaCaixaModal([&](QWidget &dialogo) {
            auto *tabela = dialogo.findChild<QTableWidget *>(QStringLiteral("grdValoresGrafico"));
            EXPECT_EQ(dialogo.focusWidget(), tabela);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(tabela)->text(QAccessible::Name),
                      vista->accessibleName());
            for (int k = 0; k < tabela->columnCount(); ++k)
                titulos << tabela->horizontalHeaderItem(k)->text();
            for (int l = 0; l < tabela->rowCount(); ++l) {
                QStringList linha;
                for (int k = 0; k < tabela->columnCount(); ++k)
                    linha << (tabela->item(l, k) ? tabela->item(l, k)->text() : QString());
                EXPECT_FALSE(linha.contains(QString())) << l;
                achou = achou || linha == c.linha;
            }
            QTest::keyClick(tabela, Qt::Key_Escape);
        });
        QTest::keyClick(vista, Qt::Key_Return);
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_TRUE(achou);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The window's focus, when it is active again (offscreen, not by itself).
        EXPECT_EQ(j.analise->focusWidget(), vista);
        Ativar(*j.analise, j.t);
    }
}

// The help window is a window to a reader, and each of its Tab stops, on
// either tab, is named.
TEST(Acessibilidade, AjudaEhJanelaComParadasNomeadas)
{
    VisualizadorAjuda ajuda;
    ASSERT_NO_FATAL_FAILURE(AbrirGuia(ajuda));
    QAccessibleInterface *raiz = QAccessible::queryAccessibleInterface(&ajuda);
    EXPECT_EQ(raiz->role(), QAccessible::Window);
    EXPECT_EQ(raiz->text(QAccessible::Name), ajuda.windowTitle());
    auto *abas = ajuda.findChild<QTabWidget *>();
    ASSERT_NE(abas, nullptr);
    int paradas = 0;
    for (int aba = 0; aba < abas->count(); ++aba) {
        abas->setCurrentIndex(aba);
        QCoreApplication::processEvents();
        for (QWidget *w = ajuda.nextInFocusChain(); w && w != &ajuda; w = w->nextInFocusChain()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                w->focusProxy())
                continue;
            ++paradas;
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)
                             ->text(QAccessible::Name)
                             .trimmed()
                             .isEmpty())
                << "unnamed stop: " << w->metaObject()->className() << " "
                << w->objectName().toStdString();
        }
    }
    EXPECT_GE(paradas, 4);
    ajuda.close();
}
