// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/comum.h"
#include "platform/aplicacao.h"
#include "support/janela_principal.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace termiva;
using namespace termiva::teste;

// Drives the main window through widgets looked up by object name and checks what a user would
// see: start state, clock, catalogue picks, closing, help, layout, labels, tab order, toolbar and
// menus. Each test builds its own JanelaPrincipal, so nothing typed or picked in one reaches
// another. Input goes in as keystrokes, clicks, triggered actions or list picks, and results are
// read back from the widgets or from the doubles in plataforma, which record questions and help
// requests. An answer to a question has to be queued before the click that raises it. Checks on
// keyboard focus first show the window and wait until it is active.
TEST(Principal, EstadoInicial)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    w.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Termiva-NEV 1.0"));
    EXPECT_EQ(QApplication::focusWidget(), t.caixa("edtComprimento"));
    EXPECT_EQ(t.lista("cmbHorasOcupDia")->currentText(), QStringLiteral("8 horas"));
    // Index -1 means nothing chosen yet. It differs from index 0, which in the glass and roof
    // lists is the entry "Definido pelo usuário" and would unlock the box.
    for (const char *nome :
         {"cmbTipoDeVidro", "cmbTipoDeCobertura", "cmbCorDaCobertura", "cmbFatorProtecaoBrise"})
        EXPECT_EQ(t.lista(nome)->currentIndex(), -1) << nome;
    // An editable combo keeps its text apart from its index, so index -1 alone does not prove that
    // the field is blank.
    EXPECT_TRUE(t.texto("cmbFatorProtecaoBrise").isEmpty());

    // Fechar1 in the menu starts disabled while tlbFechar, checked below, starts enabled: the two
    // are separate actions with states of their own.
    for (const char *nome :
         {"Fechar1", "Salvar1", "SalvarComo1", "Imprimir1", "tlbSalvar", "tlbImprimir"})
        EXPECT_FALSE(t.acao(nome)->isEnabled()) << nome;
    for (const char *nome : {"Novo1", "Abrir1", "Encerrarprograma1", "Comousar1", "Sobre1",
                             "tlbNovo", "tlbAbrir", "tlbFechar", "tlbAjuda"})
        EXPECT_TRUE(t.acao(nome)->isEnabled()) << nome;
    EXPECT_TRUE(w.textoStatus().isEmpty());
    EXPECT_FALSE(w.Calculado() || w.Modificado() || w.DocumentoAberto());

    // Property boxes: glass and roof locked until "Definido pelo usuário", absorptance open.
    EXPECT_TRUE(EstaEmEstadoCatalogo(*t.caixa("edtValorFatorSolarDosVidros")));
    EXPECT_TRUE(EstaEmEstadoCatalogo(*t.caixa("edtTransmitancia")));
    EXPECT_FALSE(t.caixa("edtAbsortividade")->isReadOnly());
    // Key events respect read-only, which setText would bypass. That is why the same kind of
    // typing lands "55" in the open box and leaves the locked one empty.
    QTest::keyClicks(t.caixa("edtAbsortividade"), QStringLiteral("55"));
    QTest::keyClicks(t.caixa("edtTransmitancia"), QStringLiteral("2"));
    EXPECT_EQ(t.texto("edtAbsortividade"), QStringLiteral("55"));
    EXPECT_TRUE(t.texto("edtTransmitancia").isEmpty());

    // The clock shows nothing before its first tick.
    EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("pnlDataHora"))->text().isEmpty());
}

// The expected text is a fixed date and time, so the panel has to take its instant from the test
// platform and not from the computer's clock. The date is in the short form and the time in the
// long form, with seconds.
TEST(Principal, RelogioMostraDataCurtaEHoraLonga)
{
    JanelaPrincipal t;
    auto *relogio = t.janela().findChild<QTimer *>(QStringLiteral("tmrHora"));
    ASSERT_NE(relogio, nullptr);
    EXPECT_TRUE(relogio->isActive());
    EXPECT_EQ(relogio->interval(), 1000);
    auto *painel = t.janela().findChild<QLabel *>(QStringLiteral("pnlDataHora"));
    // A tick, as the timer gives it, without waiting for the second to pass.
    ASSERT_TRUE(QMetaObject::invokeMethod(relogio, "timeout"));
    EXPECT_EQ(painel->text(), QStringLiteral("15/12/2026  -  14:05:09"));
}

// The list is filled when the window is built, so each separator needs a window constructed with
// it.
TEST(Principal, ListaDeFatoresDeProjecaoUsaOSeparadorDoSistema)
{
    for (QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
        JanelaPrincipal t(separador);
        QComboBox *lista = t.lista("cmbFatorProtecaoBrise");
        QStringList entradas;
        for (int i = 0; i < lista->count(); ++i)
            entradas << lista->itemText(i);
        // Written with commas and then converted: for '.' the entry "0,2" becomes "0.2", and for
        // ',' the replacement changes nothing.
        QStringList esperadas{QStringLiteral("0,0"), QStringLiteral("0,2"), QStringLiteral("0,4"),
                              QStringLiteral("0,6"), QStringLiteral("0,8"), QStringLiteral("1,0")};
        esperadas.replaceInStrings(QStringLiteral(","), QString(separador));
        EXPECT_EQ(entradas, esperadas);
        EXPECT_TRUE(lista->isEditable());
        // Three characters are exactly one digit, the separator and one decimal. Typing "0,25"
        // therefore stops at "0,2".
        EXPECT_EQ(lista->lineEdit()->maxLength(), 3);
    }
}

// Runs a table of picks, each in a fresh window, and checks the value box beside the list: its
// text, its lock, its colour and the list's tooltip. Position 0 is the user-defined entry in all
// three lists, so it must leave the box empty and editable.
TEST(Principal, EscolhasNosCatalogos)
{
    struct Caso {
        const char *lista, *caixa;
        // Index in the list, counted from 0 with the user-defined entry included.
        int posicao;
        QChar separador;
        const char16_t *texto;
        // True when the box must end up locked with a catalogue value, false when it is left to
        // the user.
        bool catalogo;
        const char16_t *dica; // nullptr: the list has no tooltip
    };
    const QChar v = QLatin1Char(','), p = QLatin1Char('.');
    // Roof item 2 appears with both separators, giving "4,6" and "4.6" from one value. Item 3
    // gives "2" and item 1 gives "4.55", so decimals are shown only as far as the value has them,
    // without padding zeros.
    const Caso casos[] = {
        {"cmbTipoDeVidro", "edtValorFatorSolarDosVidros", 13, v, u"87", true,
         u"Vidro transparente simples 3mm"},
        {"cmbTipoDeVidro", "edtValorFatorSolarDosVidros", 1, v, u"64", true,
         u"Acrílico cinza ou bronze"},
        {"cmbTipoDeVidro", "edtValorFatorSolarDosVidros", 0, v, u"", false,
         u"Definido pelo usuário"},
        {"cmbTipoDeCobertura", "edtTransmitancia", 2, v, u"4,6", true,
         u"Telha de fibro-cimento sem forro"},
        {"cmbTipoDeCobertura", "edtTransmitancia", 2, p, u"4.6", true,
         u"Telha de fibro-cimento sem forro"},
        {"cmbTipoDeCobertura", "edtTransmitancia", 3, v, u"2", true,
         u"Telha de barro com forro de madeira"},
        {"cmbTipoDeCobertura", "edtTransmitancia", 1, p, u"4.55", true,
         u"Telha de barro sem forro"},
        {"cmbTipoDeCobertura", "edtTransmitancia", 12, v, u"0,62", true,
         u"Telha de barro, 5,0 cm lã de vidro, forro madeira"},
        {"cmbCorDaCobertura", "edtAbsortividade", 16, v, u"40", true, nullptr},
        {"cmbCorDaCobertura", "edtAbsortividade", 23, v, u"85", true, nullptr},
        {"cmbCorDaCobertura", "edtAbsortividade", 0, v, u"", false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.lista) + " #" + std::to_string(c.posicao));
        // The separator is fixed at construction, and a new window also keeps the text or tooltip
        // of the previous case from making this one pass.
        JanelaPrincipal t(c.separador);
        // The pick has to act as the user's own. Setting the index from code fills nothing, as
        // SelecaoFeitaPeloCodigoNaoAplicaOCatalogo shows.
        t.escolher(c.lista, c.posicao);
        QLineEdit *caixa = t.caixa(c.caixa);
        EXPECT_EQ(caixa->text(), QString::fromUtf16(c.texto));
        EXPECT_EQ(EstaEmEstadoCatalogo(*caixa), c.catalogo);
        EXPECT_EQ(caixa->isReadOnly(), c.catalogo);
        // Grey marks a locked box and white an editable one, so colour, read-only flag and
        // catalogue state must change together. This QColor constructor ignores alpha, so both
        // values are opaque.
        EXPECT_EQ(caixa->palette().color(QPalette::Base),
                  c.catalogo ? QColor(0xC0C0C0) : QColor(0xFFFFFF));
        // The colour list carries no tooltip, and a null dica is compared as an empty string.
        EXPECT_EQ(t.lista(c.lista)->toolTip(), c.dica ? QString::fromUtf16(c.dica) : QString());
    }
}

// Goes through the box's states in one window: catalogue, user, catalogue again. Going back to
// position 0 must both clear "1,92" and unlock the box, or the catalogue value would pass for one
// the user typed.
TEST(Principal, DefinidoPeloUsuarioDepoisDeUmItemDoCatalogo)
{
    JanelaPrincipal t;
    t.escolher("cmbTipoDeCobertura", 5);
    EXPECT_EQ(t.texto("edtTransmitancia"), QStringLiteral("1,92"));
    t.escolher("cmbTipoDeCobertura", 0);
    QLineEdit *caixa = t.caixa("edtTransmitancia");
    EXPECT_TRUE(caixa->text().isEmpty());
    EXPECT_FALSE(caixa->isReadOnly());
    QTest::keyClicks(caixa, QStringLiteral("3,3"));
    EXPECT_EQ(caixa->text(), QStringLiteral("3,3"));
    // A catalogue pick afterwards overwrites what the user typed.
    t.escolher("cmbTipoDeCobertura", 4);
    EXPECT_EQ(caixa->text(), QStringLiteral("2"));
    EXPECT_TRUE(EstaEmEstadoCatalogo(*caixa));
}

// Only a pick by the user applies the catalogue. Code that sets the index gets neither the value
// nor the tooltip, and has to fill the box itself if it wants one.
TEST(Principal, SelecaoFeitaPeloCodigoNaoAplicaOCatalogo)
{
    JanelaPrincipal t;
    t.lista("cmbTipoDeVidro")->setCurrentIndex(5);
    EXPECT_TRUE(t.texto("edtValorFatorSolarDosVidros").isEmpty());
    EXPECT_TRUE(t.lista("cmbTipoDeVidro")->toolTip().isEmpty());
}

// Covers the Sair button, which asks before closing. Dismissing the question without choosing
// counts as yes: only Nao keeps the window open.
TEST(Principal, PerguntaAoSair)
{
    struct Caso {
        Mensagens::Resposta resposta;
        bool continuaAberta;
    };
    for (const Caso c :
         {Caso{Mensagens::Resposta::Sim, false}, Caso{Mensagens::Resposta::Nao, true},
          Caso{Mensagens::Resposta::Fechada, false}}) {
        JanelaPrincipal t;
        t.janela().show();
        t.digitar("edtLargura", QStringLiteral("12"));
        // Queued before the click because the question is asked and answered while click() is
        // still running.
        t.plataforma.mensagens.respostas.push_back(c.resposta);
        t.botao("btnFecha")->click();
        EXPECT_EQ(t.plataforma.mensagens.perguntas,
                  QStringList{QStringLiteral("Deseja encerrar o programa?")});
        EXPECT_EQ(t.janela().isVisible(), c.continuaAberta);
        // Closing only hides the window here, so its boxes can still be read. The typed text must
        // survive either answer.
        EXPECT_EQ(t.texto("edtLargura"), QStringLiteral("12"));
    }
}

// Unlike the button btnFecha, the menu's exit command and the window's own close go straight
// through without a question.
TEST(Principal, SairDoMenuEBotaoDeFecharNaoPerguntam)
{
    JanelaPrincipal t;
    t.janela().show();
    t.acao("Encerrarprograma1")->trigger();
    EXPECT_FALSE(t.janela().isVisible());

    // A second window, since the first is already closed. Its double starts with an empty list of
    // questions.
    JanelaPrincipal u;
    u.janela().show();
    EXPECT_TRUE(u.janela().close());
    EXPECT_TRUE(u.plataforma.mensagens.perguntas.isEmpty());
}

// The menu item, the button and the toolbar item must all ask for the same bare file name.
// Comparing with a list of three copies also proves that each one asks exactly once.
TEST(Principal, TresComandosDeAjudaPedemONomeSemPasta)
{
    JanelaPrincipal t;
    t.acao("Comousar1")->trigger();
    t.botao("btnAjuda")->click();
    t.acao("tlbAjuda")->trigger();
    EXPECT_EQ(t.plataforma.ajuda.pedidos, QStringList(3, QStringLiteral("NORDA.HLP")));
}

// Pins the layout in pixels. Positions in the table count from just under the menu bar, so the
// height of the menu bar, which varies with style and font, does not affect them.
TEST(Principal, BlocosNasPosicoesEComOsTextos)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    w.show();
    auto *central = w.centralWidget();
    // Client-area geometry: the menu bar sits above it.
    const int topoCliente = w.menuBar()->height();
    EXPECT_EQ(w.width(), 732);
    EXPECT_EQ(w.height() - topoCliente, 415);
    EXPECT_EQ(w.findChild<QToolBar *>(QStringLiteral("tlbPrincipal"))->geometry(),
              QRect(0, topoCliente, 732, 29));

    struct Bloco {
        const char *nome;
        QRect area;
        // Caption of a group box or button, with its '&' mark. It is nullptr for the panels, whose
        // text is not compared.
        const char16_t *texto;
    };
    const Bloco blocos[] = {
        {"grbDadosDoEdificio", {0, 29, 473, 363}, u"Dados do Edifício"},
        {"grbDimensoes", {8, 45, 185, 153}, u"Dimensões"},
        {"grbJanelas", {200, 45, 265, 153}, u"Janelas"},
        {"grbCargaInterna", {8, 205, 217, 153}, u"Carga Interna"},
        {"grbDadosCobertura", {232, 205, 233, 153}, u"Cobertura"},
        {"btnDadosAdicionais", {8, 360, 121, 28}, u"&Dados Adicionais"},
        {"pnlLogo", {501, 32, 209, 49}, nullptr},
        {"grbPadraoDeUso", {480, 84, 249, 49}, u"Padrão de uso"},
        {"grbDadosObtidos", {480, 136, 249, 217}, u"Dados obtidos"},
        {"btnLimparAnalise", {478, 364, 75, 25}, u"Limpar"},
        {"btnAjuda", {566, 364, 75, 25}, u"Ajuda"},
        {"btnFecha", {654, 364, 75, 25}, u"Sair"},
        {"pnlIndicacao", {0, 395, 732, 20}, nullptr},
    };
    for (const Bloco &b : blocos) {
        auto *bloco = w.findChild<QWidget *>(QLatin1String(b.nome));
        ASSERT_NE(bloco, nullptr) << b.nome;
        // The central widget starts below the toolbar, which is 29 pixels high. A block at (0, 0)
        // inside it is therefore at (0, 29) in the table. mapTo adds up the offsets of nested
        // blocks such as grbDimensoes.
        const QPoint origem = bloco->mapTo(central, QPoint(0, 0)) + QPoint(0, 29);
        EXPECT_EQ(QRect(origem, bloco->size()), b.area) << b.nome;
        // The widget's type decides where its caption is read from. A block that is neither a
        // group box nor a button is checked for geometry alone.
        if (auto *grupo = qobject_cast<QGroupBox *>(bloco)) {
            EXPECT_EQ(grupo->title(), QString::fromUtf16(b.texto));
        } else if (auto *botao = qobject_cast<QPushButton *>(bloco)) {
            EXPECT_EQ(botao->text(), QString::fromUtf16(b.texto));
        }
    }
    auto *relogio = w.findChild<QLabel *>(QStringLiteral("pnlDataHora"));
    EXPECT_EQ(relogio->width(), 259);
    // QRect::right() is left + width - 1, so 731 is the last column of a 732-pixel window. With a
    // width of 259 the clock starts at column 473.
    EXPECT_EQ(relogio->geometry().right(), 731);
    EXPECT_TRUE(t.botao("btnCalculaConsumo")->font().bold());
    EXPECT_EQ(t.caixa("edtConsumoVerao")->toolTip(), QStringLiteral("De outubro a março"));
    EXPECT_EQ(t.caixa("edtConsumoInverno")->toolTip(), QStringLiteral("De abril a setembro"));
}

// A label's '&' letter moves the focus to its buddy, so a wrong buddy would send the shortcut to
// another field. The labels of the results have no such letter but are still tied to their boxes.
TEST(Principal, RotulosSaoParceirosDosControles)
{
    JanelaPrincipal t;
    struct Rotulo {
        // The search key as well as the expected text: it must match exactly, including the '&'
        // and the trailing space that a few labels have.
        const char16_t *texto;
        const char *controle;
    };
    const Rotulo rotulos[] = {
        {u"Co&mprimento:", "edtComprimento"},
        {u"Lar&gura:", "edtLargura"},
        {u"Pé d&ireito:", "edtPeDireito"},
        {u"Núm&ero de pavimentos:", "edtNumPavimentos"},
        {u"Pe&ssoas por pavimento:", "edtPessoasPavimento"},
        {u"&Potência instalada em iluminação:", "edtPotInstaladaIlumin"},
        {u"Potência instalada em e&quipamentos:", "edtPotInstaladaEquip"},
        {u"Tipo de vid&ro:", "cmbTipoDeVidro"},
        {u"&Fator solar dos vidros:", "edtValorFatorSolarDosVidros"},
        {u"Área de &vidro na fachada:", "edtAreaDeVidroFachada"},
        {u"Fator de pro&jeção dos brises:", "cmbFatorProtecaoBrise"},
        {u"Tip&o:", "cmbTipoDeCobertura"},
        {u"Transmi&tância:", "edtTransmitancia"},
        {u"&Cor:", "cmbCorDaCobertura"},
        {u"A&bsortividade:", "edtAbsortividade"},
        {u"&Horas de ocupação por dia: ", "cmbHorasOcupDia"},
        {u"Área da cobertura:", "edtAreaDaCobertura"},
        {u"Área total fachadas:", "edtAreaTotalDaFachada"},
        {u"Área total construída:", "edtAreaTotalConstruida"},
        {u"Consumo anual:", "edtConsumoAnual"},
        {u"Consumo verão: ", "edtConsumoVerao"},
        {u"Consumo inverno:", "edtConsumoInverno"},
    };
    const auto todos = t.janela().findChildren<QLabel *>();
    for (const Rotulo &r : rotulos) {
        const QString texto = QString::fromUtf16(r.texto);
        const auto it =
            std::find_if(todos.begin(), todos.end(), [&](QLabel *l) { return l->text() == texto; });
        // Stops the test here, because the iterator is dereferenced next.
        ASSERT_NE(it, todos.end()) << r.controle;
        ASSERT_NE((*it)->buddy(), nullptr) << r.controle;
        EXPECT_EQ((*it)->buddy()->objectName(), QLatin1String(r.controle));
    }
}

// Collects the names met along the focus chain from the first field and compares them with the
// expected order. The read-only result boxes are part of it, so they too can be reached with Tab.
TEST(Principal, OrdemDeTabulacao)
{
    JanelaPrincipal t;
    TfrmPrincipal &w = t.janela();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QStringList esperada{QStringLiteral("edtComprimento"),
                               QStringLiteral("edtLargura"),
                               QStringLiteral("edtPeDireito"),
                               QStringLiteral("edtNumPavimentos"),
                               QStringLiteral("edtPessoasPavimento"),
                               QStringLiteral("edtPotInstaladaIlumin"),
                               QStringLiteral("edtPotInstaladaEquip"),
                               QStringLiteral("cmbTipoDeVidro"),
                               QStringLiteral("edtValorFatorSolarDosVidros"),
                               QStringLiteral("edtAreaDeVidroFachada"),
                               QStringLiteral("cmbFatorProtecaoBrise"),
                               QStringLiteral("cmbTipoDeCobertura"),
                               QStringLiteral("edtTransmitancia"),
                               QStringLiteral("cmbCorDaCobertura"),
                               QStringLiteral("edtAbsortividade"),
                               QStringLiteral("btnDadosAdicionais"),
                               QStringLiteral("cmbHorasOcupDia"),
                               QStringLiteral("edtAreaDaCobertura"),
                               QStringLiteral("edtAreaTotalDaFachada"),
                               QStringLiteral("edtAreaTotalConstruida"),
                               QStringLiteral("btnCalculaConsumo"),
                               QStringLiteral("edtConsumoAnual"),
                               QStringLiteral("edtConsumoVerao"),
                               QStringLiteral("edtConsumoInverno"),
                               QStringLiteral("btnLimparAnalise"),
                               QStringLiteral("btnAjuda"),
                               QStringLiteral("btnFecha")};
    // Walk the focus chain as Tab does; an editable combo's line edit belongs to its combo.
    const auto dono = [](QWidget *w) {
        // qobject_cast accepts a null parent and returns null, so a widget without a parent simply
        // stands for itself.
        auto *lista = qobject_cast<QComboBox *>(w->parentWidget());
        return lista ? static_cast<QWidget *>(lista) : w;
    };
    QStringList vista;
    QWidget *atual = t.caixa("edtComprimento");
    // The focus chain is a ring with no end to test for, so the walk stops once it has as many
    // names as expected. A missing control shows up as a wrong name in the list.
    while (vista.size() < esperada.size()) {
        const QString nome = dono(atual)->objectName();
        // Widgets that do not take focus by Tab are passed over. An editable combo and its line
        // edit can both take it and yield the same name one after the other, so a repeat of the
        // last name is dropped.
        if ((atual->focusPolicy() & Qt::TabFocus) && (vista.isEmpty() || vista.last() != nome))
            vista << nome;
        // Advances whether or not the widget was recorded; otherwise the first label or panel
        // would hold the loop forever.
        atual = atual->nextInFocusChain();
    }
    EXPECT_EQ(vista, esperada);
}

// Flattens the toolbar and the menus into lists of strings, so a missing, extra or moved entry
// fails the comparison. Separators become "|" in the toolbar and "-" in the menus, which fixes the
// grouping too.
TEST(Principal, BarraDeFerramentasEMenus)
{
    JanelaPrincipal t;
    auto *barra = t.janela().findChild<QToolBar *>(QStringLiteral("tlbPrincipal"));
    QStringList dicas;
    for (QAction *a : barra->actions())
        dicas << (a->isSeparator() ? QStringLiteral("|") : a->toolTip());
    EXPECT_EQ(dicas, (QStringList{QStringLiteral("Novo Arquivo"), QStringLiteral("Abrir Arquivo"),
                                  QStringLiteral("Salvar Arquivo"),
                                  QStringLiteral("Fechar Arquivo"), QStringLiteral("|"),
                                  QStringLiteral("Imprimir Relatório"), QStringLiteral("|"),
                                  QStringLiteral("Composição e sensibilidade do consumo"),
                                  QStringLiteral("|"), QStringLiteral("Ajuda")}));
    for (QAction *a : barra->actions())
        EXPECT_TRUE(a->isSeparator() || !a->icon().isNull()) << a->objectName().toStdString();

    QStringList menus;
    for (QAction *m : t.janela().menuBar()->actions()) {
        menus << m->text();
        // Item texts lose their '&' here while the menu titles above keep it, so shortcut letters
        // are checked for the titles alone. Submenus are not entered: "Projetos recentes" counts
        // as one entry whatever it holds.
        for (QAction *a : m->menu()->actions())
            menus << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(QLatin1Char('&')));
    }
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Arquivo"),
                                  QStringLiteral("Novo"),
                                  QStringLiteral("Abrir"),
                                  QStringLiteral("Fechar"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Salvar"),
                                  QStringLiteral("Salvar Como"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Imprimir"),
                                  QStringLiteral("Exportar PDF..."),
                                  QStringLiteral("Exportar relatório completo (PDF)..."),
                                  QStringLiteral("-"),
                                  QStringLiteral("Projetos recentes"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Sair"),
                                  QStringLiteral("A&nálise"),
                                  QStringLiteral("Composição e sensibilidade..."),
                                  QStringLiteral("Variantes..."),
                                  QStringLiteral("Estudo de medidas..."),
                                  QStringLiteral("Aj&uda"),
                                  QStringLiteral("Como usar"),
                                  QStringLiteral("Tipos de cobertura..."),
                                  QStringLiteral("Fatores de projeção..."),
                                  QStringLiteral("-"),
                                  QStringLiteral("Sobre")}));
}
