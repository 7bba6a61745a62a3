// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/analise.h"
#include "support/janela_principal.h"

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

namespace {

// The main window with the worked example calculated and the analysis window open.
struct ComAnalise {
    JanelaPrincipal t;
    QWidget *analise = nullptr;

    ComAnalise()
    {
        t.preencherExemplo();
        t.calcular();
        t.janela().show();
        t.acao("Analise1")->trigger();
        analise = t.janela().janelaAnalise();
        if (!analise)
            ADD_FAILURE() << "the analysis window did not open: "
                          << t.plataforma.mensagens.informadas.join(u'|').toStdString();
        QCoreApplication::processEvents();
    }

    template <typename T> T *filho(const char *nome) const
    {
        T *w = analise ? analise->findChild<T *>(QLatin1String(nome)) : nullptr;
        if (!w)
            ADD_FAILURE() << "no control named " << nome;
        return w;
    }
    QString rotulo() const { return filho<QLabel>("lblConsumoAtual")->text(); }
    QStringList coluna(int c) const
    {
        QStringList textos;
        auto *tabela = filho<QTableWidget>("grdComposicao");
        for (int linha = 0; linha < tabela->rowCount(); ++linha)
            textos << tabela->item(linha, c)->text();
        return textos;
    }
    // A user's typing in the main window, then the event loop's turn.
    void digitar(const char *nome, const QString &texto)
    {
        t.digitar(nome, texto);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(JanelaAnalise, MostraOExemploESegueADigitacao)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    EXPECT_TRUE(a.analise->isVisible());
    EXPECT_EQ(a.analise->windowTitle(), u"Análise do consumo"_s);
    EXPECT_EQ(a.coluna(0),
              (QStringList{u"Base"_s, u"Cobertura"_s, u"Fachadas"_s, u"Vidros"_s, u"Brises"_s,
                           u"Iluminação"_s, u"Equipamentos"_s, u"Pessoas"_s, u"Total"_s}));
    EXPECT_EQ(a.coluna(1), (QStringList{u"0,94"_s, u"25,80"_s, u"20,54"_s, u"40,60"_s, u"-9,89"_s,
                                        u"39,53"_s, u"49,41"_s, u"21,41"_s, u"188,35"_s}));
    EXPECT_EQ(a.coluna(2).last(), u"100,00"_s);
    EXPECT_TRUE(a.rotulo().startsWith(u"Consumo anual: 188,35 kWh/m²"_s))
        << a.rotulo().toStdString();

    // The tornado's order, largest swing first, is the order of the curve list.
    auto *curva = a.filho<QComboBox>("cmbCurvaDado");
    ASSERT_EQ(curva->count(), 13);
    EXPECT_EQ(curva->itemText(0), u"Comprimento"_s);
    EXPECT_EQ(curva->itemText(1), u"Pessoas por pavimento"_s);
    EXPECT_EQ(curva->itemText(3), u"Horas de ocupação por dia"_s);
    EXPECT_EQ(curva->itemText(12), u"Absortividade"_s);

    // Opening the window and reading the design leaves the main window alone.
    EXPECT_EQ(a.t.janela().textoStatus(), u"Consumo calculado com sucesso !"_s);
    EXPECT_FALSE(a.t.janela().Modificado());
    EXPECT_EQ(a.t.texto("edtConsumoAnual"), u"188,35"_s);

    // Every keystroke in the main window redraws the analysis: "8 horas" and a 30 m length.
    a.t.escolher("cmbHorasOcupDia", 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.coluna(1).last(), u"135,61"_s);
    a.digitar("edtComprimento", u"30"_s);
    a.t.calcular();
    QCoreApplication::processEvents();
    EXPECT_EQ(a.coluna(1).last(), a.t.texto("edtConsumoAnual"));
    EXPECT_NE(a.coluna(1).last(), u"135,61"_s);
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty());

    // Escape puts the window away; the toolbar button brings the same window back,
    // caught up with a change made while it was hidden.
    a.analise->activateWindow();
    QTest::keyClick(a.analise, Qt::Key_Escape);
    EXPECT_FALSE(a.analise->isVisible());
    a.t.escolher("cmbHorasOcupDia", 3);
    a.t.acao("tlbAnalise")->trigger();
    EXPECT_EQ(a.t.janela().janelaAnalise(), a.analise);
    EXPECT_TRUE(a.analise->isVisible());
    EXPECT_TRUE(a.rotulo().startsWith(u"Consumo anual: "_s));
    EXPECT_EQ(a.coluna(1).last(), a.rotulo().section(u' ', 2, 2));
    a.t.calcular();
    EXPECT_EQ(a.coluna(1).last(), a.t.texto("edtConsumoAnual"));
}

TEST(JanelaAnalise, EntradaInvalidaMostraAMensagemSemCaixa)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    auto *abas = a.filho<QTabWidget>("pgcAnalise");

    struct Caso {
        const char *caixa;
        QString texto;
        QString mensagem;
    };
    const Caso casos[] = {
        {"edtComprimento", u"0,5"_s, u"Comprimento: Valor fora do intervalo 1 a 200"_s},
        {"edtComprimento", u"abc"_s, u"Valor inválido para o Comprimento"_s},
        {"edtComprimento", u"  "_s, u"Defina o valor do Comprimento"_s},
        {"edtPotInstaladaEquip", u"51"_s,
         u"Potência instalada em equipamentos: Valor fora do "
         u"intervalo 0 a 50"_s},
        {"edtTransmitancia", u"7"_s, u"Transmitância: Valor fora do intervalo 0,10 a 6,00"_s},
    };
    for (const Caso &c : casos) {
        const QString antes = a.t.texto(c.caixa);
        a.digitar(c.caixa, c.texto);
        EXPECT_EQ(a.rotulo(), c.mensagem);
        EXPECT_FALSE(abas->isEnabled());
        a.digitar(c.caixa, antes);
        EXPECT_TRUE(abas->isEnabled()) << a.rotulo().toStdString();
        EXPECT_TRUE(a.rotulo().startsWith(u"Consumo anual: 188,35"_s));
    }
    // No message box, and no focus taken from the user.
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty());

    // The fields cleared: the first check that fails is the length's.
    a.t.botao("btnLimparAnalise")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(a.rotulo(), u"Defina o valor do Comprimento"_s);
}

TEST(JanelaAnalise, MetaAplicadaNaJanelaPrincipal)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    auto *dado = a.filho<QComboBox>("cmbMetaDado");
    auto *meta = a.filho<QLineEdit>("edtMetaConsumo");
    auto *resultado = a.filho<QLineEdit>("edtMetaResultado");
    auto *explicacao = a.filho<QLabel>("lblMetaExplicacao");
    auto *aplicar = a.filho<QPushButton>("btnMetaAplicar");

    // 180 kWh/m² through the glazed share: 29,32 % gives 179,996, 29,33 % 180,004.
    dado->setCurrentIndex(int(DadoAnalise::AreaDeVidroFachada));
    QTest::keyClicks(meta, u"180"_s);
    EXPECT_EQ(resultado->text(), u"29,32 %"_s);
    EXPECT_TRUE(aplicar->isEnabled());
    aplicar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(a.t.texto("edtAreaDeVidroFachada"), u"29,32"_s);
    // An input change like any other: the user recalculates.
    EXPECT_EQ(a.t.janela().textoStatus(), u"Dados modificados.Recalcule o consumo !"_s);
    a.t.calcular();
    EXPECT_EQ(a.t.texto("edtConsumoAnual"), u"180,00"_s);

    // Out of reach: no glazing at all still gives 157,07.
    meta->setText(u"100"_s);
    EXPECT_TRUE(explicacao->text().contains(u"não pode ser alcançada"_s))
        << explicacao->text().toStdString();
    EXPECT_TRUE(explicacao->text().contains(u"157,07 kWh/m²"_s))
        << explicacao->text().toStdString();
    EXPECT_EQ(resultado->text(), u"0,00 %"_s);
    meta->setText(u"1x"_s);
    EXPECT_EQ(explicacao->text(), u"Valor inválido para a meta de consumo."_s);
    EXPECT_FALSE(aplicar->isEnabled());

    // A catalogue roof: "Aplicar" picks "Definido pelo usuário" first, as a user would.
    a.t.escolher("cmbTipoDeCobertura", 3);
    QCoreApplication::processEvents();
    dado->setCurrentIndex(int(DadoAnalise::Transmitancia));
    meta->setText(u"185"_s);
    ASSERT_TRUE(aplicar->isEnabled()) << explicacao->text().toStdString();
    const QString valor = resultado->text().section(u' ', 0, 0);
    aplicar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(a.t.lista("cmbTipoDeCobertura")->currentIndex(), 0);
    EXPECT_FALSE(a.t.caixa("edtTransmitancia")->isReadOnly());
    EXPECT_EQ(a.t.texto("edtTransmitancia"), valor);
    a.t.calcular();
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty())
        << a.t.plataforma.mensagens.informadas.join(u'|').toStdString();
    EXPECT_LE(a.t.texto("edtConsumoAnual").replace(u',', u'.').toDouble(), 185.0);

    // The projection factor's box holds three characters: one decimal.
    dado->setCurrentIndex(int(DadoAnalise::FatorProtecaoBrise));
    meta->setText(u"184"_s);
    ASSERT_TRUE(aplicar->isEnabled()) << explicacao->text().toStdString();
    aplicar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(a.t.texto("cmbFatorProtecaoBrise"), resultado->text());
    EXPECT_EQ(a.t.texto("cmbFatorProtecaoBrise").size(), 3);

    // With no glazing the glass's solar factor moves nothing: said, and nothing to apply.
    a.digitar("edtAreaDeVidroFachada", u"0"_s);
    dado->setCurrentIndex(int(DadoAnalise::FatorSolar));
    meta->setText(u"150"_s);
    EXPECT_TRUE(explicacao->text().contains(u"não altera o consumo anual"_s))
        << explicacao->text().toStdString();
    EXPECT_FALSE(aplicar->isEnabled());
}

TEST(JanelaAnalise, GraficoCopiadoESalvoEmPngESvg)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto *grafico = a.filho<QChartView>("chtComposicao");
    a.analise->resize(900, 620);
    QCoreApplication::processEvents();

    // Right-click, then the menu entry at `posicao`.
    const auto escolherNoMenu = [&](int posicao) {
        QTimer::singleShot(0, [posicao] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no context menu";
                return;
            }
            for (int i = 0; i <= posicao; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        Q_EMIT grafico->customContextMenuRequested(QPoint(10, 10));
    };

    QApplication::clipboard()->clear();
    escolherNoMenu(0);
    EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());

    const QString png = pasta.filePath(u"composicao.png"_s);
    a.t.plataforma.arquivos.escolhasSalvar.push_back(png);
    escolherNoMenu(1);
    EXPECT_EQ(QImage(png).size(), grafico->size());

    const QString ampliada = pasta.filePath(u"composicao2.png"_s);
    a.t.plataforma.arquivos.escolhasSalvar.push_back(ampliada);
    escolherNoMenu(2);
    EXPECT_EQ(QImage(ampliada).size(), grafico->size() * 2);

    const QString svg = pasta.filePath(u"composicao.svg"_s);
    a.t.plataforma.arquivos.escolhasSalvar.push_back(svg);
    escolherNoMenu(1);
    QFile arquivo(svg);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conteudo = arquivo.readAll();
    EXPECT_TRUE(conteudo.contains("<svg")) << conteudo.left(200).toStdString();
    EXPECT_TRUE(conteudo.contains("Fachadas"));

    // A folder that cannot be written says so.
    a.t.plataforma.arquivos.escolhasSalvar.push_back(pasta.filePath(u"nao/existe.png"_s));
    escolherNoMenu(1);
    ASSERT_EQ(a.t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_TRUE(
        a.t.plataforma.mensagens.informadas[0].startsWith(u"Não foi possível gravar a imagem"_s));
}
