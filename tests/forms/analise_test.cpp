// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/janela_analise.h"
#include "model/analise.h"
#include "model/faixas_projeto.h"
#include "support/arquivos_teste.h"
#include "support/graficos_teste.h"
#include "support/janela_principal.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

namespace {

// The main window with the worked example calculated and the analysis window open.
struct ComAnalise {
    JanelaPrincipal t;
    QWidget *analise = nullptr;

    explicit ComAnalise(QChar separador = u',') : t(separador)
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
    // The window at its smallest, on the Sensibilidade tab, laid out.
    void sensibilidadeNoTamanhoMinimo()
    {
        analise->resize(analise->minimumSize());
        filho<QTabWidget>("pgcAnalise")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Picks the curve's input in its list, as a user would.
    void curvaCom(DadoAnalise dado)
    {
        auto *lista = filho<QComboBox>("cmbCurvaDado");
        const int posicao = lista->findData(int(dado));
        ASSERT_GE(posicao, 0);
        lista->setCurrentIndex(posicao);
        QCoreApplication::processEvents();
    }
};

// The chart's series that the legend names `nome` and that a user sees.
QList<QXYSeries *> SeriesVisiveis(QChart &grafico, const QString &nome)
{
    QList<QXYSeries *> series;
    for (QAbstractSeries *serie : grafico.series())
        if (serie->isVisible() && serie->name() == nome)
            if (auto *xy = qobject_cast<QXYSeries *>(serie))
                series << xy;
    return series;
}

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

    // The tornado's order, largest swing first, is the order of the curve list;
    // the inputs left out of the tornado follow, in the main window's order.
    auto *curva = a.filho<QComboBox>("cmbCurvaDado");
    ASSERT_EQ(curva->count(), 13);
    EXPECT_EQ(curva->itemText(0), u"Horas de ocupação por dia"_s);
    EXPECT_EQ(curva->itemText(7), u"Absortividade"_s);
    EXPECT_EQ(curva->itemText(8), u"Comprimento"_s);
    EXPECT_EQ(curva->itemText(12), u"Pessoas por pavimento"_s);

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

// Every window that listens to the main window's inputs hears each change,
// whichever opened last; a window destroyed stops listening, the others go on.
TEST(JanelaAnalise, DuasJanelasOuvemAsMesmasEntradas)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    // The main window hands itself to the plugin as its source, as it does on
    // the menu's command; a C cast reaches the base it keeps private.
    auto &fonte = (FonteAnalise &)a.t.janela();
    auto *segunda = CriarJanelaAnalise(fonte, a.t.plataforma.servicos, &a.t.janela());
    ASSERT_NE(segunda, nullptr);
    segunda->show();
    QCoreApplication::processEvents();
    const auto rotuloDe = [](QWidget *janela) {
        return janela->findChild<QLabel *>(u"lblConsumoAtual"_s)->text().section(u' ', 2, 2);
    };
    EXPECT_EQ(rotuloDe(a.analise), u"188,35"_s);
    EXPECT_EQ(rotuloDe(segunda), u"188,35"_s);

    a.t.escolher("cmbHorasOcupDia", 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(rotuloDe(a.analise), u"135,61"_s);
    EXPECT_EQ(rotuloDe(segunda), u"135,61"_s);

    delete segunda;
    a.t.escolher("cmbHorasOcupDia", 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(rotuloDe(a.analise), u"188,35"_s);
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty())
        << a.t.plataforma.mensagens.informadas.join(u'|').toStdString();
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

    const auto escolherNoMenu = [&](int posicao) { EscolherNoMenu(*grafico, posicao); };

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

// Saving a chart asks before replacing a file, as every save does, from both
// entries of its menu; a name without extension gets the kind of file picked
// in the dialog.
TEST(JanelaAnalise, GraficoSalvoPerguntaAntesDeSubstituirEUsaOTipoEscolhido)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto *grafico = a.filho<QChartView>("chtComposicao");
    auto &arquivos = a.t.plataforma.arquivos;
    auto &mensagens = a.t.plataforma.mensagens;
    const QString existente = pasta.filePath(u"existente.png"_s);
    const QString pergunta = u"O arquivo \"existente.png\" já existe.\rDeseja substituí-lo?"_s;

    for (const int entrada : {1, 2}) {
        SCOPED_TRACE(entrada);
        // "Não", or the question closed without an answer, leaves the file as it was.
        for (const auto resposta : {Mensagens::Resposta::Nao, Mensagens::Resposta::Fechada}) {
            ASSERT_TRUE(Escrever(existente, "antigo"));
            arquivos.escolhasSalvar.push_back(existente);
            mensagens.respostas.push_back(resposta);
            EscolherNoMenu(*grafico, entrada);
            EXPECT_EQ(mensagens.perguntas, QStringList{pergunta});
            mensagens.perguntas.clear();
            EXPECT_EQ(Ler(existente), "antigo");
        }
        // "Sim" replaces it.
        arquivos.escolhasSalvar.push_back(existente);
        mensagens.respostas.push_back(Mensagens::Resposta::Sim);
        EscolherNoMenu(*grafico, entrada);
        EXPECT_EQ(mensagens.perguntas, QStringList{pergunta});
        mensagens.perguntas.clear();
        EXPECT_EQ(QImage(existente).size(), grafico->size() * entrada);
    }

    const QString png = u"Imagem PNG (*.png)"_s, svg = u"Desenho SVG (*.svg)"_s;
    const struct {
        QString digitado, filtro, gravado;
        bool ehSvg;
    } casos[] = {
        {u"sensibilidade"_s, svg, u"sensibilidade.svg"_s, true},
        {u"composicao"_s, png, u"composicao.png"_s, false},
        {u"relatorio.v2"_s, svg, u"relatorio.v2.svg"_s, true},
        // A name that already ends in one of the offered kinds keeps it.
        {u"tornado.SVG"_s, png, u"tornado.SVG"_s, true},
        {u"barras.png"_s, svg, u"barras.png"_s, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        arquivos.escolhasSalvar.push_back(pasta.filePath(c.digitado));
        arquivos.filtrosSalvar.push_back(c.filtro);
        EscolherNoMenu(*grafico, 1);
        const QByteArray conteudo = Ler(pasta.filePath(c.gravado));
        if (c.ehSvg) {
            EXPECT_TRUE(conteudo.contains("<svg")) << conteudo.left(80).toStdString();
        } else {
            EXPECT_TRUE(conteudo.startsWith("\x89PNG")) << conteudo.left(80).toStdString();
        }
        if (c.gravado != c.digitado) {
            EXPECT_FALSE(QFileInfo::exists(pasta.filePath(c.digitado)));
        }
    }
    EXPECT_TRUE(mensagens.perguntas.isEmpty());
    EXPECT_TRUE(mensagens.informadas.isEmpty()) << mensagens.informadas.join(u'|').toStdString();
}

// The curve's "Valor atual" marker stays whole inside the plot when the
// current value is an end of its range, at the window's smallest size.
TEST(JanelaAnalise, MarcaDoValorAtualInteiraNosExtremosDaFaixa)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    a.sensibilidadeNoTamanhoMinimo();
    QChart &grafico = *a.filho<QChartView>("chtCurva")->chart();

    const struct {
        const char *caixa; // or the hours list
        QString texto;
        int horas;
        DadoAnalise dado;
    } casos[] = {
        {"edtAreaDeVidroFachada", u"0"_s, -1, DadoAnalise::AreaDeVidroFachada},
        {"edtAreaDeVidroFachada", u"100"_s, -1, DadoAnalise::AreaDeVidroFachada},
        {"edtComprimento", u"1"_s, -1, DadoAnalise::Comprimento},
        {"edtComprimento", u"200"_s, -1, DadoAnalise::Comprimento},
        {"edtPessoasPavimento", u"0"_s, -1, DadoAnalise::PessoasPavimento},
        {"edtPotInstaladaEquip", u"50"_s, -1, DadoAnalise::PotInstaladaEquip},
        {"edtPeDireito", u"10"_s, -1, DadoAnalise::PeDireito},
        {"cmbHorasOcupDia", {}, 0, DadoAnalise::HorasOcupDia},
        {"cmbHorasOcupDia", {}, 3, DadoAnalise::HorasOcupDia},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.texto.toStdString() + " " +
                     std::to_string(c.horas));
        if (c.horas >= 0)
            a.t.escolher(c.caixa, c.horas);
        else
            a.digitar(c.caixa, c.texto);
        a.curvaCom(c.dado);
        QCoreApplication::processEvents();
        ASSERT_TRUE(a.rotulo().startsWith(u"Consumo anual: "_s)) << a.rotulo().toStdString();
        const QList<QXYSeries *> marcas = SeriesVisiveis(grafico, u"Valor atual"_s);
        ASSERT_EQ(marcas.size(), 1);
        auto *marca = qobject_cast<QScatterSeries *>(marcas[0]);
        ASSERT_TRUE(marca);
        ASSERT_EQ(marca->count(), 1);
        const QPointF centro = grafico.mapToPosition(marca->at(0), marca);
        const qreal raio = marca->markerSize() / 2 + marca->pen().widthF();
        const QRectF area = grafico.plotArea();
        EXPECT_TRUE(area.adjusted(raio, raio, -raio, -raio).contains(centro))
            << "marker at (" << centro.x() << ", " << centro.y() << "), plot from (" << area.left()
            << ", " << area.top() << ") to (" << area.right() << ", " << area.bottom() << ")";
    }
}

// Only 8, 10, 12 and 24 hours exist: the hours curve is those four points with
// no line through hours nobody can choose; the other inputs keep their line.
TEST(JanelaAnalise, CurvaDasHorasSoOsQuatroPontos)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    a.sensibilidadeNoTamanhoMinimo();
    QChart &grafico = *a.filho<QChartView>("chtCurva")->chart();
    const auto linhasVisiveis = [&grafico] {
        int linhas = 0;
        for (QAbstractSeries *serie : grafico.series())
            if (serie->isVisible() && serie->type() == QAbstractSeries::SeriesTypeLine &&
                static_cast<QLineSeries *>(serie)->count() > 1)
                ++linhas;
        return linhas;
    };

    a.curvaCom(DadoAnalise::HorasOcupDia);
    const QList<QXYSeries *> consumo = SeriesVisiveis(grafico, u"Consumo anual"_s);
    ASSERT_EQ(consumo.size(), 1);
    EXPECT_EQ(consumo[0]->type(), QAbstractSeries::SeriesTypeScatter);
    QList<double> horas;
    for (const QPointF &ponto : consumo[0]->points())
        horas << ponto.x();
    EXPECT_EQ(horas, (QList<double>{8, 10, 12, 24}));
    EXPECT_EQ(linhasVisiveis(), 0);
    // The legend names what is drawn: the points, not a hidden line.
    int legendas = 0;
    for (QLegendMarker *marcador : grafico.legend()->markers())
        if (marcador->isVisible() && marcador->label() == u"Consumo anual"_s) {
            ++legendas;
            EXPECT_EQ(marcador->series(), consumo[0]);
        }
    EXPECT_EQ(legendas, 1);

    a.curvaCom(DadoAnalise::Comprimento);
    const QList<QXYSeries *> linha = SeriesVisiveis(grafico, u"Consumo anual"_s);
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0]->type(), QAbstractSeries::SeriesTypeLine);
    EXPECT_EQ(linha[0]->count(), 101);
    EXPECT_EQ(linhasVisiveis(), 1);
}

// At the window's smallest size every row of the tornado names its input in
// full: no label is cut short.
TEST(JanelaAnalise, RotulosDoTornadoInteirosNoTamanhoMinimo)
{
    ComAnalise a;
    ASSERT_NE(a.analise, nullptr);
    a.sensibilidadeNoTamanhoMinimo();
    auto *vista = a.filho<QChartView>("chtSensibilidade");
    auto *categorias = qobject_cast<QBarCategoryAxis *>(vista->chart()->axes(Qt::Vertical)[0]);
    ASSERT_TRUE(categorias);
    // Every input the default ranges swing.
    ASSERT_EQ(categorias->count(), 8);

    // What the scene draws, as text: elided labels end in an ellipsis.
    QStringList desenhados;
    for (QGraphicsItem *item : vista->scene()->items())
        if (auto *texto = dynamic_cast<QGraphicsTextItem *>(item); texto && texto->isVisible())
            desenhados << texto->toPlainText().simplified();
    for (const QString &rotulo : categorias->categories()) {
        SCOPED_TRACE(rotulo.toStdString());
        EXPECT_TRUE(
            desenhados.contains(QTextDocumentFragment::fromHtml(rotulo).toPlainText().simplified()))
            << desenhados.join(u" | "_s).toStdString();
    }
    for (const QString &texto : desenhados)
        EXPECT_FALSE(texto.contains(u"..."_s) || texto.contains(u'…')) << texto.toStdString();
}

namespace {

// The Sensibilidade tab's tables, and what the tornado draws.
struct ComFaixas : ComAnalise {
    using ComAnalise::ComAnalise;
    QTableWidget *faixas() const { return filho<QTableWidget>("grdFaixas"); }
    QTableWidget *valores() const { return filho<QTableWidget>("grdSensibilidade"); }
    QString mensagem() const { return filho<QLabel>("lblFaixaMensagem")->text(); }
    QBarCategoryAxis *categorias() const
    {
        return qobject_cast<QBarCategoryAxis *>(
            filho<QChartView>("chtSensibilidade")->chart()->axes(Qt::Vertical)[0]);
    }
    // The tornado's rows top to bottom (the axis runs bottom to top).
    QStringList barras() const
    {
        QStringList nomes = categorias()->categories();
        std::reverse(nomes.begin(), nomes.end());
        return nomes;
    }
    QStringList coluna(int c) const
    {
        QStringList textos;
        for (int linha = 0; linha < valores()->rowCount(); ++linha)
            textos << valores()->item(linha, c)->text();
        return textos;
    }
    // A user's typing in a cell of a range, as the cell's editor commits it.
    void digitarFaixa(DadoAnalise dado, int coluna, const QString &texto)
    {
        faixas()->item(int(dado), coluna)->setText(texto);
        QCoreApplication::processEvents();
    }
    void marcar(DadoAnalise dado, bool marcado)
    {
        faixas()->item(int(dado), 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        QCoreApplication::processEvents();
    }
};

QString Rotulo(DadoAnalise dado) { return QString::fromUtf16(Descricao(dado).rotulo); }

} // namespace

// The worked example's tornado over the default ranges: the choices a designer
// makes, each with its numbers; no geometry, no people.
TEST(JanelaAnalise, TornadoPadraoSemGeometriaEComNumeros)
{
    ComFaixas a;
    ASSERT_NE(a.analise, nullptr);
    auto *faixas = a.faixas();
    ASSERT_EQ(faixas->rowCount(), 13);
    for (int linha = 0; linha < 13; ++linha)
        EXPECT_TRUE(faixas->item(linha, 0)->text().startsWith(
            QString::fromUtf16(Descricao(DadoAnalise(linha)).nome)));
    EXPECT_EQ(faixas->item(int(DadoAnalise::PotInstaladaEquip), 1)->text(), u"5"_s);
    EXPECT_EQ(faixas->item(int(DadoAnalise::PotInstaladaEquip), 2)->text(), u"30"_s);
    EXPECT_EQ(faixas->item(int(DadoAnalise::Comprimento), 0)->checkState(), Qt::Unchecked);
    const std::optional<PontasCatalogo> vidros = PontasDoCatalogo(DadoAnalise::FatorSolar);
    ASSERT_TRUE(vidros);
    EXPECT_TRUE(faixas->item(int(DadoAnalise::FatorSolar), 3)->text().contains(vidros->baixa.nome));

    const QStringList barras = a.barras();
    EXPECT_EQ(barras.size(), 8);
    for (DadoAnalise dado : {DadoAnalise::Comprimento, DadoAnalise::Largura, DadoAnalise::PeDireito,
                             DadoAnalise::NumPavimentos, DadoAnalise::PessoasPavimento})
        EXPECT_FALSE(barras.contains(Rotulo(dado))) << Rotulo(dado).toStdString();
    EXPECT_EQ(barras.first(), Rotulo(DadoAnalise::HorasOcupDia));

    // The table holds the bars' rows in their order, with the ends' values and consumptions.
    auto *valores = a.valores();
    ASSERT_EQ(valores->rowCount(), barras.size());
    EXPECT_EQ(valores->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(valores->focusPolicy() & Qt::TabFocus);
    for (int linha = 0; linha < valores->rowCount(); ++linha)
        EXPECT_EQ(Rotulo(DadoAnalise(a.filho<QComboBox>("cmbCurvaDado")->itemData(linha).toInt())),
                  barras[linha]);
    EXPECT_EQ(a.coluna(1).first(), u"8 h"_s);
    EXPECT_EQ(a.coluna(2).first(), u"135,61"_s);
    EXPECT_EQ(a.coluna(3).first(), u"24 h"_s);
    EXPECT_TRUE(a.coluna(1).contains(vidros->baixa.nome)) << a.coluna(1).join(u'|').toStdString();
    EXPECT_TRUE(a.coluna(1).contains(u"5 W/m²"_s));
    // Largest swing first.
    double anterior = 1e9;
    for (const QString &texto : a.coluna(5)) {
        const double variacao = QString(texto).replace(u',', u'.').toDouble();
        EXPECT_LE(variacao, anterior);
        EXPECT_GT(variacao, 0);
        anterior = variacao;
    }

    // Each bar end's text is drawn in the chart, whole inside the view.
    auto *vista = a.filho<QChartView>("chtSensibilidade");
    a.sensibilidadeNoTamanhoMinimo();
    QStringList desenhados;
    for (QGraphicsItem *item : vista->scene()->items())
        if (auto *texto = dynamic_cast<QGraphicsSimpleTextItem *>(item);
            texto && texto->isVisible()) {
            desenhados << texto->text();
            const QRectF caixa = texto->sceneBoundingRect();
            EXPECT_TRUE(vista->chart()->plotArea().contains(caixa)) << texto->text().toStdString();
        }
    EXPECT_TRUE(desenhados.contains(u"8 h: 135,61"_s)) << desenhados.join(u'|').toStdString();
    EXPECT_TRUE(desenhados.contains(u"24 h: %1"_s.arg(a.coluna(4).first())));
}

// A tower, 40 × 15 m on 12 floors: ticking its length puts the length back in
// the tornado, over its whole accepted range, as the largest swing.
TEST(JanelaAnalise, ComprimentoMarcadoVoltaComoPrimeiraBarraDeUmaTorre)
{
    ComFaixas a;
    ASSERT_NE(a.analise, nullptr);
    a.digitar("edtComprimento", u"40"_s);
    a.digitar("edtLargura", u"15"_s);
    a.digitar("edtNumPavimentos", u"12"_s);
    ASSERT_TRUE(a.rotulo().startsWith(u"Consumo anual: "_s)) << a.rotulo().toStdString();
    EXPECT_FALSE(a.barras().contains(Rotulo(DadoAnalise::Comprimento)));

    a.marcar(DadoAnalise::Comprimento, true);
    ASSERT_FALSE(a.barras().isEmpty());
    EXPECT_EQ(a.barras().first(), Rotulo(DadoAnalise::Comprimento));
    EXPECT_EQ(a.coluna(0).first(), u"Comprimento"_s);
    EXPECT_EQ(a.coluna(1).first(), u"1 m"_s);
    EXPECT_EQ(a.coluna(3).first(), u"200 m"_s);
    EXPECT_EQ(a.valores()->rowCount(), 9);

    a.marcar(DadoAnalise::Comprimento, false);
    EXPECT_FALSE(a.barras().contains(Rotulo(DadoAnalise::Comprimento)));
}

// A range typed wrong says why below the table and keeps the bars of the last
// valid one; a valid one redraws at once; "Restaurar faixas" brings the defaults back.
TEST(JanelaAnalise, FaixaInvalidaAvisaEMantemAsBarras)
{
    ComFaixas a;
    ASSERT_NE(a.analise, nullptr);
    const QStringList antes = a.coluna(3);
    const int linhaEquip = int(a.coluna(0).indexOf(u"Potência instalada em equipamentos"_s));
    ASSERT_GE(linhaEquip, 0);

    const struct {
        DadoAnalise dado;
        int coluna;
        QString texto, mensagem;
    } casos[] = {
        {DadoAnalise::PotInstaladaEquip, 2, u"3"_s,
         u"Potência instalada em equipamentos: o início da faixa deve ser menor que o fim."_s},
        {DadoAnalise::PotInstaladaEquip, 2, u"abc"_s,
         u"Potência instalada em equipamentos: o fim da faixa, \"abc\", não é um número."_s},
        {DadoAnalise::HorasOcupDia, 1, u"9"_s,
         u"Horas de ocupação por dia: as pontas da faixa devem ser 8, 10, 12 ou 24 horas."_s},
        {DadoAnalise::PotInstaladaEquip, 2, u"60"_s, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const QString anterior = a.faixas()->item(int(c.dado), c.coluna)->text();
        a.digitarFaixa(c.dado, c.coluna, c.texto);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(a.mensagem().contains(u"a faixa deve ficar dentro de"_s))
                << a.mensagem().toStdString();
        } else {
            EXPECT_EQ(a.mensagem(), c.mensagem);
        }
        // The text stays to be mended; the bars stay as they were.
        EXPECT_EQ(a.faixas()->item(int(c.dado), c.coluna)->text(), c.texto);
        EXPECT_EQ(a.coluna(3), antes);
        a.digitarFaixa(c.dado, c.coluna, anterior);
        EXPECT_EQ(a.mensagem(), QString());
    }

    // A valid range redraws at once, with its message gone.
    a.digitarFaixa(DadoAnalise::PotInstaladaEquip, 2, u"40"_s);
    EXPECT_EQ(a.mensagem(), QString());
    const int linha = int(a.coluna(0).indexOf(u"Potência instalada em equipamentos"_s));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(a.coluna(3)[linha], u"40 W/m²"_s);
    a.digitarFaixa(DadoAnalise::AreaDeVidroFachada, 1, u"20,5"_s);
    const int vidro = int(a.coluna(0).indexOf(u"Área de vidro na fachada"_s));
    ASSERT_GE(vidro, 0);
    EXPECT_EQ(a.coluna(1)[vidro], u"20,5 %"_s);

    // Nothing ticked: no bars, no rows, and the curve still drawn.
    for (int linha = 0; linha < 13; ++linha)
        a.marcar(DadoAnalise(linha), false);
    EXPECT_TRUE(a.barras().isEmpty());
    EXPECT_EQ(a.valores()->rowCount(), 0);
    EXPECT_EQ(a.filho<QComboBox>("cmbCurvaDado")->count(), 13);
    EXPECT_FALSE(
        SeriesVisiveis(*a.filho<QChartView>("chtCurva")->chart(), u"Consumo anual"_s).isEmpty());

    a.filho<QPushButton>("btnFaixasPadrao")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(a.coluna(3), antes);
    EXPECT_EQ(a.faixas()->item(int(DadoAnalise::PotInstaladaEquip), 2)->text(), u"30"_s);
    EXPECT_EQ(a.faixas()->item(int(DadoAnalise::AreaDeVidroFachada), 1)->text(), u"10"_s);
}

// The ranges and ticks are the user's: a new window shows them as left.
TEST(JanelaAnalise, FaixasGuardadasParaANovaJanela)
{
    {
        ComFaixas a;
        ASSERT_NE(a.analise, nullptr);
        a.marcar(DadoAnalise::Largura, true);
        a.digitarFaixa(DadoAnalise::Largura, 2, u"60"_s);
        a.digitarFaixa(DadoAnalise::PotInstaladaIlumin, 1, u"8,5"_s);
        a.marcar(DadoAnalise::Absortividade, false);
        // A range left wrong is not kept.
        a.digitarFaixa(DadoAnalise::PotInstaladaEquip, 1, u"x"_s);
    }
    ComFaixas b;
    ASSERT_NE(b.analise, nullptr);
    auto *faixas = b.faixas();
    EXPECT_EQ(faixas->item(int(DadoAnalise::Largura), 0)->checkState(), Qt::Checked);
    EXPECT_EQ(faixas->item(int(DadoAnalise::Largura), 2)->text(), u"60"_s);
    EXPECT_EQ(faixas->item(int(DadoAnalise::PotInstaladaIlumin), 1)->text(), u"8,5"_s);
    EXPECT_EQ(faixas->item(int(DadoAnalise::Absortividade), 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(faixas->item(int(DadoAnalise::PotInstaladaEquip), 1)->text(), u"5"_s);
    EXPECT_TRUE(b.barras().contains(Rotulo(DadoAnalise::Largura)));
    EXPECT_FALSE(b.barras().contains(Rotulo(DadoAnalise::Absortividade)));

    b.filho<QPushButton>("btnFaixasPadrao")->click();
    ComFaixas c;
    ASSERT_NE(c.analise, nullptr);
    EXPECT_EQ(c.faixas()->item(int(DadoAnalise::Largura), 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(c.barras().size(), 8);
}

// The curve runs over the picked input's design range with its ends marked;
// today's value outside the range widens the plot and the tip says so; the
// hours are only their entries within the range, as points.
TEST(JanelaAnalise, CurvaSegueAFaixaDoDado)
{
    ComFaixas a;
    ASSERT_NE(a.analise, nullptr);
    a.sensibilidadeNoTamanhoMinimo();
    auto *vista = a.filho<QChartView>("chtCurva");
    QChart &grafico = *vista->chart();
    const auto pontas = [&grafico] {
        const QList<QXYSeries *> s = SeriesVisiveis(grafico, u"Pontas da faixa"_s);
        return s.size() == 1 ? s[0]->points() : QList<QPointF>();
    };

    a.curvaCom(DadoAnalise::PotInstaladaEquip);
    QList<QXYSeries *> linha = SeriesVisiveis(grafico, u"Consumo anual"_s);
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0]->points().constFirst().x(), 5);
    EXPECT_EQ(linha[0]->points().constLast().x(), 30);
    ASSERT_EQ(pontas().size(), 2);
    EXPECT_EQ(pontas()[0].x(), 5);
    EXPECT_EQ(pontas()[1].x(), 30);
    EXPECT_TRUE(vista->toolTip().isEmpty());

    // A range typed in the table is followed at once.
    a.digitarFaixa(DadoAnalise::PotInstaladaEquip, 1, u"12"_s);
    linha = SeriesVisiveis(grafico, u"Consumo anual"_s);
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0]->points().constFirst().x(), 12);

    // Today's 50 W/m² lies beyond the range: in the plot, and said.
    a.digitar("edtPotInstaladaEquip", u"50"_s);
    a.curvaCom(DadoAnalise::PotInstaladaEquip);
    const QList<QXYSeries *> marca = SeriesVisiveis(grafico, u"Valor atual"_s);
    ASSERT_EQ(marca.size(), 1);
    auto *eixo = qobject_cast<QValueAxis *>(grafico.axes(Qt::Horizontal)[0]);
    ASSERT_TRUE(eixo);
    EXPECT_GT(eixo->max(), 50);
    EXPECT_EQ(vista->toolTip(),
              u"O valor atual, 50 W/m², fica fora da faixa de 12 W/m² a 30 W/m²."_s);

    a.digitarFaixa(DadoAnalise::HorasOcupDia, 2, u"12"_s);
    a.curvaCom(DadoAnalise::HorasOcupDia);
    const QList<QXYSeries *> horas = SeriesVisiveis(grafico, u"Consumo anual"_s);
    ASSERT_EQ(horas.size(), 1);
    EXPECT_EQ(horas[0]->type(), QAbstractSeries::SeriesTypeScatter);
    QList<double> xs;
    for (const QPointF &p : horas[0]->points())
        xs << p.x();
    EXPECT_EQ(xs, (QList<double>{8, 10, 12}));
    a.filho<QPushButton>("btnFaixasPadrao")->click();
}

// The ranges are written and read with the window's decimal separator.
TEST(JanelaAnalise, FaixasComOSeparadorDaJanela)
{
    ComFaixas a(u'.');
    ASSERT_NE(a.analise, nullptr);
    const std::optional<PontasCatalogo> coberturas = PontasDoCatalogo(DadoAnalise::Transmitancia);
    ASSERT_TRUE(coberturas);
    EXPECT_EQ(a.faixas()->item(int(DadoAnalise::Transmitancia), 1)->text(),
              QString::number(coberturas->baixa.valor));
    a.digitarFaixa(DadoAnalise::PotInstaladaIlumin, 1, u"7,5"_s);
    EXPECT_EQ(a.mensagem(), u"Potência instalada em iluminação: o início da faixa, \"7,5\", não "
                            u"é um número."_s);
    a.digitarFaixa(DadoAnalise::PotInstaladaIlumin, 1, u"7.5"_s);
    EXPECT_EQ(a.mensagem(), QString());
    const int linha = int(a.coluna(0).indexOf(u"Potência instalada em iluminação"_s));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(a.coluna(1)[linha], u"7.5 W/m²"_s);
    a.filho<QPushButton>("btnFaixasPadrao")->click();
}

namespace {

// Where the tornado's value axis ends against what it must hold: the bars and
// the texts at their ends, in the axis's own values (relative to today's
// consumption), and the axis's tick step.
struct FimDoTornado {
    double fimEixo = 0, fimUsado = 0, passo = 0;
    int textos = 0;
};
FimDoTornado MedirFimDoTornado(QChartView &vista)
{
    QChart &grafico = *vista.chart();
    auto *eixo = qobject_cast<QCategoryAxis *>(grafico.axes(Qt::Horizontal)[0]);
    QAbstractSeries *serie = grafico.series()[0];
    FimDoTornado f;
    if (!eixo || eixo->count() < 2)
        return f;
    const QStringList marcas = eixo->categoriesLabels();
    f.passo = eixo->endValue(marcas[1]) - eixo->endValue(marcas[0]);
    f.fimEixo = eixo->max();
    f.fimUsado = -1e9;
    auto *conjuntos = qobject_cast<QAbstractBarSeries *>(serie);
    for (int i = 0; i < conjuntos->barSets()[0]->count(); ++i) {
        // Stacked: the positive parts one after another from today's consumption.
        double direita = 0;
        for (QBarSet *conjunto : conjuntos->barSets())
            direita += std::max(conjunto->at(i), 0.0);
        f.fimUsado = std::max(f.fimUsado, direita);
    }
    for (QGraphicsItem *item : grafico.childItems())
        if (auto *texto = dynamic_cast<QGraphicsSimpleTextItem *>(item);
            texto && texto->isVisible() && !texto->text().isEmpty()) {
            ++f.textos;
            const double direita = texto->mapRectToParent(texto->boundingRect()).right();
            f.fimUsado = std::max(f.fimUsado, grafico.mapToValue(QPointF(direita, 0), serie).x());
        }
    return f;
}

// A design typed into the main window, box by box.
void Digitar(ComAnalise &a, std::initializer_list<std::pair<const char *, QString>> caixas)
{
    for (const auto &[caixa, texto] : caixas)
        a.digitar(caixa, texto);
}

} // namespace

// The tornado's axis ends where its bars and their texts end, give or take a
// tick: on the first display of the tab, after a resize and on reopening the
// window, for the worked example and an office tower (values of 135 to 435).
TEST(JanelaAnalise, EixoDoTornadoJustoDesdeAPrimeiraVista)
{
    for (const bool torre : {false, true}) {
        SCOPED_TRACE(torre ? "tower" : "worked example");
        ComFaixas a;
        ASSERT_NE(a.analise, nullptr);
        if (torre) {
            // Typed before the window is shown again, as a design opened before it.
            a.analise->close();
            Digitar(a, {{"edtComprimento", u"40"_s},
                        {"edtLargura", u"15"_s},
                        {"edtPeDireito", u"3,2"_s},
                        {"edtNumPavimentos", u"12"_s},
                        {"edtPessoasPavimento", u"60"_s},
                        {"edtPotInstaladaEquip", u"25"_s}});
            a.t.acao("tlbAnalise")->trigger();
            QCoreApplication::processEvents();
        }
        auto *abas = a.filho<QTabWidget>("pgcAnalise");
        auto *vista = a.filho<QChartView>("chtSensibilidade");
        const auto conferir = [&](const char *quando) {
            SCOPED_TRACE(quando);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            const FimDoTornado f = MedirFimDoTornado(*vista);
            ASSERT_GT(f.textos, 0);
            ASSERT_GT(f.passo, 0);
            EXPECT_GE(f.fimEixo, f.fimUsado - 1e-6);
            EXPECT_LE(f.fimEixo - f.fimUsado, f.passo)
                << "axis to " << f.fimEixo << ", bars and texts to " << f.fimUsado << ", step "
                << f.passo;
        };
        abas->setCurrentIndex(1);
        conferir("first display");
        a.analise->resize(a.analise->size() + QSize(120, 40));
        conferir("resized");
        // Put away on another tab, reopened, then the tab shown again.
        abas->setCurrentIndex(0);
        a.analise->close();
        a.t.acao("tlbAnalise")->trigger();
        QCoreApplication::processEvents();
        abas->setCurrentIndex(1);
        conferir("reopened");
        // Reopened straight onto the tab.
        a.analise->close();
        a.analise->resize(a.analise->minimumSize());
        a.t.acao("tlbAnalise")->trigger();
        conferir("reopened on the tab, at its smallest");
    }
}

namespace {

// A school: 50 x 15 m on two floors, 200 people a floor, 12 W/m² of lighting,
// 6 W/m² of equipment, clear glass on 30 % of the facade, 10 hours a day:
// 226,92 kWh/m². 200 kWh/m² needs 3,82 W/m² of lighting, below its 5 to 20 W/m²
// range (5 W/m² gives 203,86 kWh/m²).
void DigitarEscola(ComAnalise &a)
{
    Digitar(a, {{"edtComprimento", u"50"_s},
                {"edtLargura", u"15"_s},
                {"edtPeDireito", u"3,2"_s},
                {"edtNumPavimentos", u"2"_s},
                {"edtPessoasPavimento", u"200"_s},
                {"edtPotInstaladaIlumin", u"12"_s},
                {"edtPotInstaladaEquip", u"6"_s},
                {"edtAreaDeVidroFachada", u"30"_s}});
    a.t.calcular();
    QCoreApplication::processEvents();
}

} // namespace

// The target is sought with the input's design range in view: a value outside
// it is said with the range, and applied only when the user confirms it.
TEST(JanelaAnalise, MetaForaDaFaixaDeProjetoPedeConfirmacao)
{
    ComFaixas a;
    ASSERT_NE(a.analise, nullptr);
    DigitarEscola(a);
    ASSERT_EQ(a.t.texto("edtConsumoAnual"), u"226,92"_s);
    auto *dado = a.filho<QComboBox>("cmbMetaDado");
    auto *meta = a.filho<QLineEdit>("edtMetaConsumo");
    auto *resultado = a.filho<QLineEdit>("edtMetaResultado");
    auto *explicacao = a.filho<QLabel>("lblMetaExplicacao");
    auto *aplicar = a.filho<QPushButton>("btnMetaAplicar");
    auto &mensagens = a.t.plataforma.mensagens;
    dado->setCurrentIndex(int(DadoAnalise::PotInstaladaIlumin));
    QTest::keyClicks(meta, u"200"_s);

    EXPECT_EQ(resultado->text(), u"3,82 W/m²"_s);
    EXPECT_TRUE(explicacao->text().startsWith(u"A meta pede Potência instalada em iluminação = "
                                              u"3,82 W/m², fora da faixa de projeto (5 a 20 "
                                              u"W/m²)"_s))
        << explicacao->text().toStdString();
    EXPECT_TRUE(explicacao->text().contains(u"203,86 kWh/m²"_s))
        << explicacao->text().toStdString();

    // "Não": the main window keeps its value.
    ASSERT_TRUE(aplicar->isEnabled());
    mensagens.respostas.push_back(Mensagens::Resposta::Nao);
    aplicar->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(mensagens.perguntas.size(), 1);
    EXPECT_TRUE(mensagens.perguntas[0].contains(u"fora da faixa de projeto (5 a 20 W/m²)"_s))
        << mensagens.perguntas[0].toStdString();
    EXPECT_EQ(a.t.texto("edtPotInstaladaIlumin"), u"12"_s);
    // Closed without an answer: the same.
    mensagens.respostas.push_back(Mensagens::Resposta::Fechada);
    aplicar->click();
    EXPECT_EQ(a.t.texto("edtPotInstaladaIlumin"), u"12"_s);
    // "Sim": written as the user would type it.
    mensagens.respostas.push_back(Mensagens::Resposta::Sim);
    aplicar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens.perguntas.size(), 3);
    EXPECT_EQ(a.t.texto("edtPotInstaladaIlumin"), u"3,82"_s);
    a.t.calcular();
    EXPECT_EQ(a.t.texto("edtConsumoAnual"), u"199,97"_s);

    // Within the range nothing is asked.
    a.digitar("edtPotInstaladaIlumin", u"12"_s);
    meta->setText(u"210"_s);
    EXPECT_EQ(resultado->text(), u"6,86 W/m²"_s);
    EXPECT_TRUE(explicacao->text().startsWith(u"Com Potência instalada em iluminação = 6,86"_s))
        << explicacao->text().toStdString();
    aplicar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens.perguntas.size(), 3);
    EXPECT_EQ(a.t.texto("edtPotInstaladaIlumin"), u"6,86"_s);

    // A range typed on the Sensibilidade tab is the one weighed: down to 3 W/m²
    // it holds the answer, and nothing is asked.
    a.digitar("edtPotInstaladaIlumin", u"12"_s);
    meta->setText(u"200"_s);
    a.digitarFaixa(DadoAnalise::PotInstaladaIlumin, 1, u"3"_s);
    EXPECT_TRUE(explicacao->text().startsWith(u"Com Potência instalada em iluminação = 3,82"_s))
        << explicacao->text().toStdString();
    aplicar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens.perguntas.size(), 3);
    EXPECT_EQ(a.t.texto("edtPotInstaladaIlumin"), u"3,82"_s);
    a.filho<QPushButton>("btnFaixasPadrao")->click();

    // At 12 hours not even no lighting reaches it: the nearest, outside the
    // range, is said and asked about too.
    a.digitar("edtPotInstaladaIlumin", u"12"_s);
    a.t.escolher("cmbHorasOcupDia", 2);
    QCoreApplication::processEvents();
    meta->setText(u"200"_s);
    EXPECT_EQ(resultado->text(), u"0,00 W/m²"_s);
    EXPECT_TRUE(explicacao->text().contains(u"não pode ser alcançada"_s));
    EXPECT_TRUE(explicacao->text().contains(u"fora da faixa de projeto (5 a 20 W/m²)"_s))
        << explicacao->text().toStdString();
    mensagens.respostas.push_back(Mensagens::Resposta::Nao);
    aplicar->click();
    EXPECT_EQ(mensagens.perguntas.size(), 4);
    EXPECT_EQ(a.t.texto("edtPotInstaladaIlumin"), u"12"_s);
    EXPECT_TRUE(mensagens.informadas.isEmpty()) << mensagens.informadas.join(u'|').toStdString();
}

// The ranges table names the catalogue entries at the ends the range has now,
// every entry that holds an end's value; the tornado's table names them alike.
TEST(JanelaAnalise, ItensDoCatalogoSeguemAFaixa)
{
    ComFaixas a;
    ASSERT_NE(a.analise, nullptr);
    const auto pontas = [&a](DadoAnalise dado) { return a.faixas()->item(int(dado), 3)->text(); };
    const auto linhaDoTornado = [&a](DadoAnalise dado) {
        return int(a.coluna(0).indexOf(QString::fromUtf16(Descricao(dado).nome)));
    };
    EXPECT_EQ(pontas(DadoAnalise::FatorSolar),
              u"Acrílico refletivo a Vidro transparente simples 3mm"_s);
    EXPECT_EQ(pontas(DadoAnalise::Absortividade), u"Amarelo / Branco a Preto"_s);
    const int cor = linhaDoTornado(DadoAnalise::Absortividade);
    ASSERT_GE(cor, 0);
    EXPECT_EQ(a.coluna(1)[cor], u"Amarelo / Branco"_s);
    EXPECT_TRUE(pontas(DadoAnalise::PotInstaladaIlumin).isEmpty());

    const struct {
        DadoAnalise dado;
        int coluna;
        QString texto, pontas;
    } casos[] = {
        {DadoAnalise::FatorSolar, 1, u"30"_s,
         u"Vidro reflexivo a Vidro transparente simples 3mm"_s},
        {DadoAnalise::FatorSolar, 2, u"85"_s,
         u"Vidro reflexivo a Acrílico claro / Policarbonato claro"_s},
        {DadoAnalise::FatorSolar, 2, u"86"_s, u"Vidro reflexivo a 86 %"_s},
        {DadoAnalise::Transmitancia, 1, u"2"_s,
         u"Telha de barro com forro de madeira / Telha de fibro-cimento com forro de madeira a "
         u"Telha de fibro-cimento sem forro"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        a.digitarFaixa(c.dado, c.coluna, c.texto);
        EXPECT_EQ(pontas(c.dado), c.pontas);
    }
    const int vidro = linhaDoTornado(DadoAnalise::FatorSolar);
    ASSERT_GE(vidro, 0);
    EXPECT_EQ(a.coluna(1)[vidro], u"Vidro reflexivo"_s);
    EXPECT_EQ(a.coluna(3)[vidro], u"86 %"_s);

    a.filho<QPushButton>("btnFaixasPadrao")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(pontas(DadoAnalise::FatorSolar),
              u"Acrílico refletivo a Vidro transparente simples 3mm"_s);
}

// The ranges are typed one after another from the keyboard: typing in a cell
// edits it, Enter and Tab keep what was typed and go on to the next start or
// end (Shift+Tab back); Tab outside an edit, or from the last end, leaves.
TEST(JanelaAnalise, FaixasDigitadasUmaAposAOutra)
{
    ComFaixas a;
    ASSERT_NE(a.analise, nullptr);
    a.sensibilidadeNoTamanhoMinimo();
    // One window on screen: the offscreen platform activates the newest.
    a.t.janela().hide();
    a.analise->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&a] { return QApplication::activeWindow() == a.analise; }));
    QTableWidget *tabela = a.faixas();
    const int luz = int(DadoAnalise::PotInstaladaIlumin);
    const int equip = int(DadoAnalise::PotInstaladaEquip);
    // Each key to whatever has the focus, as the keyboard sends it.
    const auto teclar = [](const QString &texto) {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto editando = [tabela] {
        QWidget *foco = QApplication::focusWidget();
        return foco && foco != tabela && tabela->isAncestorOf(foco);
    };
    tabela->setFocus(Qt::TabFocusReason);
    tabela->setCurrentCell(luz, 1);
    // A cell made current is not opened: typing opens it.
    ASSERT_TRUE(tabela->hasFocus()) << QApplication::focusWidget()->metaObject()->className();

    teclar(u"6"_s);
    ASSERT_TRUE(editando());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabela->item(luz, 1)->text(), u"6"_s);
    EXPECT_FALSE(editando());
    EXPECT_EQ(tabela->currentRow(), luz);
    EXPECT_EQ(tabela->currentColumn(), 2);

    teclar(u"18"_s);
    ASSERT_TRUE(editando());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabela->item(luz, 2)->text(), u"18"_s);
    EXPECT_EQ(tabela->currentRow(), equip);
    EXPECT_EQ(tabela->currentColumn(), 1);
    EXPECT_TRUE(tabela->hasFocus());

    teclar(u"7"_s);
    ASSERT_TRUE(editando());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabela->item(equip, 1)->text(), u"7"_s);
    EXPECT_EQ(tabela->currentRow(), luz);
    EXPECT_EQ(tabela->currentColumn(), 2);
    EXPECT_EQ(a.mensagem(), QString());
    // Both ranges in use.
    const int linha = int(a.coluna(0).indexOf(u"Potência instalada em iluminação"_s));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(a.coluna(1)[linha], u"6 W/m²"_s);
    EXPECT_EQ(a.coluna(3)[linha], u"18 W/m²"_s);

    // Not editing, Tab leaves at once.
    QTest::keyClick(tabela, Qt::Key_Tab);
    EXPECT_FALSE(tabela->isAncestorOf(QApplication::focusWidget()) ||
                 QApplication::focusWidget() == tabela);

    // From the last end, Tab keeps the text and leaves.
    const int ultima = tabela->rowCount() - 1;
    tabela->setFocus(Qt::TabFocusReason);
    tabela->setCurrentCell(ultima, 2);
    teclar(u"12"_s);
    ASSERT_TRUE(editando());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabela->item(ultima, 2)->text(), u"12"_s);
    EXPECT_FALSE(tabela->isAncestorOf(QApplication::focusWidget()) ||
                 QApplication::focusWidget() == tabela);
    a.filho<QPushButton>("btnFaixasPadrao")->click();
}
