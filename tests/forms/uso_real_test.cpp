// SPDX-License-Identifier: GPL-3.0-or-later

// What a user meets through Qt's own objects: real message boxes, keypad keys,
// a restore from the taskbar, the clipboard, the right mouse button, quitting.

#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uTipoCobertura.h"
#include "platform/acessibilidade.h"
#include "platform/servicos_qt.h"
#include "platform/visualizador_ajuda.h"
#include "support/dialogos_teste.h"
#include "support/janela_principal.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>
#include <optional>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

namespace {

void ClicarBotao(QWidget &caixa, QMessageBox::StandardButton botao)
{
    static_cast<QMessageBox &>(caixa).button(botao)->click();
}

const QString kStatusCalculado = QStringLiteral("Consumo calculado com sucesso !");

} // namespace

// Escape answers No, as a Yes/No box always did; the close box and Alt+F4
// leave the box without an answer, which is not a No.
TEST(UsoReal, PerguntaRespondidaPelaCaixaDeVerdade)
{
    const struct {
        const char *gesto;
        std::function<void(QWidget &)> fazer;
        Mensagens::Resposta resposta;
        bool continuaAberta;
    } casos[] = {
        {"Sim", [](QWidget &c) { ClicarBotao(c, QMessageBox::Yes); }, Mensagens::Resposta::Sim,
         false},
        {"Não", [](QWidget &c) { ClicarBotao(c, QMessageBox::No); }, Mensagens::Resposta::Nao,
         true},
        {"Escape", [](QWidget &c) { QTest::keyClick(&c, Qt::Key_Escape); },
         Mensagens::Resposta::Nao, true},
        {"caixa de fechar", [](QWidget &c) { c.close(); }, Mensagens::Resposta::Fechada, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.gesto);
        MensagensQt real;
        {
            auto gesto = NaCaixaModal(c.fazer);
            EXPECT_EQ(real.confirmar(nullptr, QStringLiteral("Deseja encerrar o programa?")),
                      c.resposta);
        }

        // The same answer to the main window's "Sair": only No keeps the program.
        JanelaPrincipal t;
        Plataforma p{real,
                     t.plataforma.arquivos,
                     t.plataforma.ajuda,
                     t.plataforma.navegador,
                     t.plataforma.regional,
                     t.plataforma.impressoras};
        Janelas janelas = CriarJanelas(p);
        janelas.frmPrincipal->show();
        auto gesto = NaCaixaModal(c.fazer);
        janelas.frmPrincipal->findChild<QPushButton *>(QStringLiteral("btnFecha"))->click();
        EXPECT_EQ(janelas.frmPrincipal->isVisible(), c.continuaAberta);
    }
}

TEST(UsoReal, FecharAJanelaPrincipalEncerraComOGuiaAberto)
{
    // Windows other tests left on screen would keep the loop alive on their own.
    const auto abertas = QApplication::topLevelWidgets();
    for (QWidget *w : abertas)
        w->hide();

    JanelaPrincipal t;
    t.janela().show();
    VisualizadorAjuda guia;
    QString erro;
    ASSERT_TRUE(guia.carregar(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"), &erro))
        << erro.toStdString();
    guia.mostrarConteudo();
    ASSERT_TRUE(guia.isVisible());

    bool esgotado = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [&esgotado] {
        esgotado = true;
        QCoreApplication::quit();
    });
    limite.start(20000);
    QTimer::singleShot(0, &t.janela(), [&t] { t.janela().close(); });
    QApplication::exec();
    EXPECT_FALSE(esgotado) << "the open guide kept the program running";
}

TEST(UsoReal, RestaurarAJanelaPrincipalMantemOFoco)
{
    JanelaPrincipal t;
    t.janela().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.janela()));
    EXPECT_EQ(t.janela().focusWidget(), t.caixa("edtComprimento"));

    t.caixa("edtLargura")->setFocus();
    t.janela().showMinimized();
    t.janela().showNormal();
    EXPECT_EQ(t.janela().focusWidget(), t.caixa("edtLargura"));
}

// Both Enter keys: the focused button is pressed, anywhere else the window
// calculates.
TEST(UsoReal, AsDuasTeclasEnter)
{
    const struct {
        const char *controle;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        bool calcula;
    } casos[] = {
        {"edtComprimento", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"edtConsumoAnual", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"cmbHorasOcupDia", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"cmbFatorProtecaoBrise", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"btnCalculaConsumo", Qt::Key_Return, Qt::NoModifier, true},
        {"btnCalculaConsumo", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"btnLimparAnalise", Qt::Key_Return, Qt::NoModifier, false},
        {"btnLimparAnalise", Qt::Key_Enter, Qt::KeypadModifier, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.controle) + (c.tecla == Qt::Key_Enter ? " keypad" : ""));
        JanelaPrincipal t;
        t.preencherExemplo();
        t.janela().show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.janela()));
        QWidget *alvo = t.janela().findChild<QWidget *>(QLatin1String(c.controle));
        ASSERT_NE(alvo, nullptr);
        alvo->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.tecla, c.modificadores);
        if (c.calcula) {
            EXPECT_EQ(t.janela().textoStatus(), kStatusCalculado);
            EXPECT_EQ(t.texto("edtConsumoAnual"), QStringLiteral("188,35"));
        } else {
            EXPECT_EQ(t.texto("edtComprimento"), QString()) << "Limpar was not pressed";
            EXPECT_EQ(t.janela().textoStatus(), QString());
        }
    }
}

// A paste longer than the room left inserts what fits, as a length-limited box
// does; characters the project file cannot hold keep their message.
TEST(UsoReal, ColarNumaCaixaComLimite)
{
    const QString quarenta(40, u'x');
    const QString longo(50, u'L');
    const struct {
        const char *caso;
        QString antes;
        int inicio, selecionados;
        QString colado, depois;
        int cursor;
        bool avisa;
    } casos[] = {
        {"vazia", {}, 0, 0, QString(50, u'a'), QString(40, u'a'), 40, false},
        {"no meio", u"Sede nova"_s, 4, 0, QString(40, u'b'),
         u"Sede"_s + QString(31, u'b') + u" nova"_s, 35, false},
        {"sobre a seleção", quarenta, 0, 5, u"0123456789"_s, u"01234"_s + QString(35, u'x'), 5,
         false},
        {"cabe inteiro", u"Sede"_s, 4, 0, u" nova"_s, u"Sede nova"_s, 9, false},
        {"texto aberto mais longo", longo, 50, 0, u"abc"_s, longo, 50, false},
        {"caractere fora do arquivo", u"Sede"_s, 4, 0, u" Ω"_s, u"Sede"_s, 4, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        JanelaPrincipal t;
        TfrmDadosAdicionais &id = *t.janelas.frmDadosAdicionais;
        id.definirIdentificacao(c.antes, {}, {});
        QLineEdit &caixa = id.edtNomeEdif();
        caixa.setSelection(c.inicio, c.selecionados);
        if (c.selecionados == 0)
            caixa.setCursorPosition(c.inicio);
        QGuiApplication::clipboard()->setText(c.colado);
        caixa.paste();
        EXPECT_EQ(caixa.text(), c.depois);
        EXPECT_EQ(caixa.cursorPosition(), c.cursor);
        EXPECT_EQ(t.plataforma.mensagens.informadas.size(), c.avisa ? 1 : 0);

        // Whatever happened, the next keystroke past the limit is still refused.
        caixa.end(false);
        QTest::keyClicks(&caixa, QString(45, u'z'));
        EXPECT_EQ(caixa.text().size(), std::max<qsizetype>(40, c.depois.size()));
    }

    // The report header's boxes cut a paste the same way.
    JanelaPrincipal t;
    auto *analista = t.janelas.frmDadosCabecaParaRelatorio->findChild<QLineEdit *>(
        QStringLiteral("edtAnalista"));
    ASSERT_NE(analista, nullptr);
    QGuiApplication::clipboard()->setText(QString(35, u'c'));
    analista->paste();
    EXPECT_EQ(analista->text(), QString(30, u'c'));
}

TEST(UsoReal, RelogioSemFusoHorario)
{
    const struct {
        const char *formato, *semFuso;
    } casos[] = {
        {"HH:mm:ss t", "HH:mm:ss"},    {"h:mm:ss AP t", "h:mm:ss AP"},   {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"}, {"HH'h'mm't'ss", "HH'h'mm't'ss"}, {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatoHoraSemFuso(QString::fromLatin1(c.formato)),
                  QString::fromLatin1(c.semFuso))
            << c.formato;

    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(brasil.toString(QTime(4, 27, 52),
                              FormatoHoraSemFuso(brasil.timeFormat(QLocale::LongFormat))),
              QStringLiteral("04:27:52"));

    // The real service, under whatever settings the machine has.
    const QString hora = ConfiguracaoRegionalQt().horaLonga(QTime(4, 27, 52));
    EXPECT_TRUE(hora.contains(QStringLiteral("27:52"))) << hora.toStdString();
    const QString fuso = QDateTime::currentDateTime().timeZoneAbbreviation();
    EXPECT_FALSE(hora.contains(fuso)) << hora.toStdString();
}

TEST(UsoReal, BarraDeMenuSemMenuDeContexto)
{
    JanelaPrincipal t;
    t.janela().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.janela()));
    bool abriuMenu = false;
    QTimer::singleShot(0, [&abriuMenu] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            abriuMenu = true;
            menu->close();
        }
    });
    for (QWidget *alvo : {static_cast<QWidget *>(t.janela().menuBar()),
                          static_cast<QWidget *>(
                              t.janela().findChild<QToolBar *>(QStringLiteral("tlbPrincipal")))}) {
        ASSERT_NE(alvo, nullptr);
        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(300, 5),
                                 alvo->mapToGlobal(QPoint(300, 5)));
        QApplication::sendEvent(alvo, &clique);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriuMenu);
    EXPECT_TRUE(t.janela().findChild<QToolBar *>(QStringLiteral("tlbPrincipal"))->isVisible());
}

// Pick-only lists are white like the edit boxes, not grey like buttons.
TEST(UsoReal, ListasDeEscolhaBrancas)
{
    JanelaPrincipal t;
    t.janela().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.janela()));
    auto *descricoes = t.janelas.frmTipoDeCobertura->findChild<QComboBox *>(
        QStringLiteral("cmbDescricaoCoberturas"));
    ASSERT_NE(descricoes, nullptr);
    descricoes->setCurrentIndex(-1);
    for (QComboBox *lista :
         {t.lista("cmbTipoDeVidro"), t.lista("cmbTipoDeCobertura"), t.lista("cmbCorDaCobertura"),
          t.lista("cmbHorasOcupDia"), descricoes}) {
        SCOPED_TRACE(lista->objectName().toStdString());
        lista->setCurrentIndex(-1);
        const QImage imagem = lista->grab().toImage();
        // The middle of the text field, where no text stands when nothing is picked.
        for (int x = imagem.width() / 4; x < imagem.width() / 2; x += 5)
            EXPECT_EQ(imagem.pixelColor(x, imagem.height() / 2), QColor(Qt::white)) << x;
    }
}

// Each identification label stands where it belongs, whole, with every font
// the program may fall back to.
TEST(UsoReal, RotulosDaIdentificacaoInteirosEmCadaFonte)
{
    JanelaPrincipal t;
    TfrmDadosAdicionais &id = *t.janelas.frmDadosAdicionais;
    const QFont original = id.font();
    for (const char *familia :
         {"Microsoft Sans Serif", "Tahoma", "Liberation Sans", "Arial", "DejaVu Sans"}) {
        QFont fonte(QString::fromLatin1(familia), 8);
        if (QFontInfo(fonte).family() != fonte.family())
            continue; // not installed here
        SCOPED_TRACE(familia);
        id.setFont(fonte);
        const struct {
            const char *rotulo, *caixa;
            int topo;
        } rotulos[] = {{"lblNomeEdif", "edtNomeEdif", 16},
                       {"lblEnderecoEdf", "edtEnderecoEdf", 48},
                       {"lblAnalistaEdf", "edtAnalistaEdf", 80}};
        for (const auto &r : rotulos) {
            SCOPED_TRACE(r.rotulo);
            auto *rotulo = id.findChild<QLabel *>(QLatin1String(r.rotulo));
            auto *caixa = id.findChild<QLineEdit *>(QLatin1String(r.caixa));
            ASSERT_TRUE(rotulo && caixa);
            EXPECT_EQ(rotulo->pos(), QPoint(16, r.topo));
            EXPECT_GE(rotulo->width(),
                      QFontMetrics(rotulo->font()).horizontalAdvance(rotulo->text()));
            EXPECT_LT(rotulo->geometry().right(), caixa->x());
        }
    }
    id.setFont(original);
}

// The decimal separator is the system's at the moment of each command; only
// the projection list keeps the one it was filled with.
TEST(UsoReal, SeparadorLidoACadaComando)
{
    JanelaPrincipal t;
    t.preencherExemplo();
    t.plataforma.regional.separador = u'.';
    t.digitar("edtComprimento", QStringLiteral("20.5"));
    t.digitar("cmbFatorProtecaoBrise", QStringLiteral("0.4"));
    t.calcular();
    EXPECT_TRUE(t.plataforma.mensagens.informadas.isEmpty());
    EXPECT_EQ(t.texto("edtAreaDaCobertura"), QStringLiteral("205.00"));
    EXPECT_EQ(t.lista("cmbFatorProtecaoBrise")->itemText(2), QStringLiteral("0,4"));
}

// Qt's own save dialog tells which kind of file was picked with the name, and
// adds an extension only when asked for one: a save that offers several kinds
// (a chart: PNG or SVG) gets a bare name and adds the picked kind's itself.
TEST(UsoReal, DialogoDeSalvarDizOTipoEscolhido)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString imagens = u"Imagem PNG (*.png);;Desenho SVG (*.svg)"_s;
    const struct {
        QString filtro, extensaoPadrao;
        int tipo;
        QString digitado, caminho, filtroEscolhido;
    } casos[] = {
        {imagens, {}, 1, u"grafico"_s, u"grafico"_s, u"Desenho SVG (*.svg)"_s},
        {imagens, {}, 0, u"grafico"_s, u"grafico"_s, u"Imagem PNG (*.png)"_s},
        {u"Arquivo Termiva (*.tmv)"_s, u"tmv"_s, 0, u"obra"_s, u"obra.tmv"_s,
         u"Arquivo Termiva (*.tmv)"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.filtroEscolhido.toStdString());
        DialogosArquivoQt dialogos;
        const auto relogio = NaCaixaModal([&c](QWidget &caixa) {
            auto *tipos = caixa.findChild<QComboBox *>(u"fileTypeCombo"_s);
            auto *nome = caixa.findChild<QLineEdit *>(u"fileNameEdit"_s);
            if (!tipos || !nome) {
                ADD_FAILURE() << "not Qt's own file dialog";
                static_cast<QDialog &>(caixa).reject();
                return;
            }
            tipos->setCurrentIndex(c.tipo);
            Q_EMIT tipos->activated(c.tipo);
            nome->setText(c.digitado);
            QTest::keyClick(nome, Qt::Key_Return);
        });
        const std::optional<ArquivoEscolhido> escolhido = dialogos.salvarComFiltro(
            nullptr, {u"Salvar"_s, c.filtro, c.extensaoPadrao, pasta.filePath(u"x"_s)});
        ASSERT_TRUE(escolhido.has_value());
        EXPECT_EQ(escolhido->caminho, pasta.filePath(c.caminho));
        EXPECT_EQ(escolhido->filtro, c.filtroEscolhido);
    }
}

// A message for a screen reader is a notification named by it and shown
// anew, once per message: a newer one replaces one not yet said, and a
// hidden window says nothing. It takes no room and no focus.
TEST(UsoReal, AnuncioDitoUmaVezPorMensagem)
{
    MensagensQt qt;
    Mensagens &real = qt;
    QWidget janela;
    janela.resize(200, 100);
    real.anunciar(&janela, QStringLiteral("com a janela escondida"));
    QCoreApplication::processEvents();
    auto *anunciador = janela.findChild<Anunciador *>();
    ASSERT_NE(anunciador, nullptr);
    EXPECT_EQ(anunciador->mensagensDitas(), 0);

    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    int mostrado = 0;
    struct Contador : QObject {
        int &n;
        explicit Contador(int &total) : n(total) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::Show;
            return false;
        }
    } contador(mostrado);
    anunciador->installEventFilter(&contador);

    real.anunciar(&janela, QStringLiteral("primeira"));
    real.anunciar(&janela, QStringLiteral("segunda"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return anunciador->mensagensDitas() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(anunciador->mensagensDitas(), 1);
    EXPECT_EQ(anunciador->ultimaMensagem(), QStringLiteral("segunda"));
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(anunciador);
    EXPECT_EQ(i->role(), QAccessible::Notification);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("segunda"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(mostrado, 1);
#endif

    // Typing goes on: only the last message after the pause is said.
    for (const char *parcial : {"1", "17", "170"})
        real.anunciar(&janela, QString::fromLatin1(parcial), std::chrono::milliseconds(30));
    EXPECT_TRUE(QTest::qWaitFor([&] { return anunciador->mensagensDitas() == 2; }));
    EXPECT_EQ(anunciador->ultimaMensagem(), QStringLiteral("170"));
    QTest::qWait(60);
    EXPECT_EQ(anunciador->mensagensDitas(), 2);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(mostrado, 2);
#endif

    // Hidden with its window, so that showing the window says nothing again.
    janela.hide();
    EXPECT_FALSE(anunciador->isVisible());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_FALSE(anunciador->isVisible());

    // Still one per window.
    real.anunciar(&janela, QStringLiteral("terceira"));
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.findChildren<Anunciador *>().size(), 1);
    EXPECT_TRUE(anunciador->size().isEmpty());
    EXPECT_EQ(anunciador->focusPolicy(), Qt::NoFocus);
}
