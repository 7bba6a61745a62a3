// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"
#include "data/csv_projetos.h"
#include "forms/uDadosAdicionais.h"
#include "model/analise.h"
#include "support/arquivos_teste.h"
#include "support/duas_copias.h"
#include "support/fila_teste.h"
#include "support/graficos_teste.h"
#include "support/janela_principal.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QScatterSeries>
#include <QSet>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace termiva;
using namespace termiva::teste;
using namespace Qt::StringLiterals;

// Expected figures of the worked example with 40, 20 and 60 % of glazing
// (10 hours), worked out by hand from the model's equation beside the code:
// annual 188,35 / 172,71 / 203,99 kWh/m²; the glazing share moves only the
// "Vidros" part (40,60 / 20,30 / 60,90) and the shading part (-9,89 / -5,23 / -14,55).

namespace {

// The main window with the worked example typed, and the variants window
// kept in `arquivo` (a temporary folder unless given).
struct ComVariantes {
    QTemporaryDir pasta;
    QString arquivo;
    JanelaPrincipal t;
    QWidget *janela = nullptr;

    explicit ComVariantes(QChar separador = u',', QString loja = {}, QDateTime instante = {})
        : arquivo(loja.isEmpty() ? pasta.filePath(u"dados/variantes.csv"_s) : loja), t(separador)
    {
        if (instante.isValid())
            t.plataforma.regional.instante = instante;
        t.janela().definirArquivoVariantes(arquivo);
        t.preencherExemplo();
        t.janela().show();
        abrir();
    }

    void abrir()
    {
        t.acao("Variantes1")->trigger();
        janela = t.janela().janelaVariantes();
        if (!janela)
            ADD_FAILURE() << "the variants window did not open: "
                          << t.plataforma.mensagens.informadas.join(u'|').toStdString();
    }

    template <typename T> T *filho(const char *nome) const
    {
        T *w = janela ? janela->findChild<T *>(QLatin1String(nome)) : nullptr;
        if (!w)
            ADD_FAILURE() << "no control named " << nome;
        return w;
    }
    QTableWidget &tabela() const { return *filho<QTableWidget>("tabVariantes"); }
    void clicar(const char *botao) const { filho<QPushButton>(botao)->click(); }

    // The column whose header reads `titulo` (its line break as a blank).
    int coluna(const QString &titulo) const
    {
        for (int c = 0; c < tabela().columnCount(); ++c)
            if (tabela().horizontalHeaderItem(c)->text().replace(u'\n', u' ') == titulo)
                return c;
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return 0;
    }
    QStringList colunaTextos(const QString &titulo) const
    {
        QStringList textos;
        const int c = coluna(titulo);
        for (int linha = 0; linha < tabela().rowCount(); ++linha)
            textos << tabela().item(linha, c)->text();
        return textos;
    }
    QStringList nomes() const { return colunaTextos(u"Nome"_s); }
    QTableWidgetItem *celula(int linha, const QString &titulo) const
    {
        return tabela().item(linha, coluna(titulo));
    }
    bool marcada(int linha, const QString &titulo) const
    {
        return celula(linha, titulo)->toolTip() == u"Difere da referência"_s;
    }

    // The glazing share typed in the main window, then "Guardar atual".
    void guardarComVidro(const QString &area)
    {
        t.digitar("edtAreaDeVidroFachada", area);
        clicar("btnGuardarVariante");
    }
    void guardarTres()
    {
        for (const QString &area : {u"40"_s, u"20"_s, u"60"_s})
            guardarComVidro(area);
    }
    void escolherLinha(int linha) const { tabela().selectRow(linha); }

    // Renames in place as a user does: F2 on the name, type, Enter.
    void renomear(int linha, const QString &nome)
    {
        tabela().setCurrentCell(linha, coluna(u"Nome"_s));
        tabela().editItem(tabela().currentItem());
        // Editors closed before wait for the event loop to be deleted.
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : tabela().viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(nome);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits on the event loop's next turn.
        QCoreApplication::processEvents();
    }

    // The window brought to the front, as a click on it does after working in
    // another window.
    void ativar()
    {
        t.janela().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t.janela()));
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        QCoreApplication::processEvents();
    }

    // Each row as "name=glazing".
    QStringList linhas() const
    {
        QStringList texto;
        const QStringList vidros = colunaTextos(u"Área de vidro (%)"_s);
        for (int linha = 0; linha < tabela().rowCount(); ++linha)
            texto << nomes()[linha] + u'=' + vidros[linha];
        return texto;
    }

    // The designs in the store, as the next start will read them.
    std::vector<ProjetoCsv> loja() const
    {
        return LerProjetosCsv(Ler(arquivo), t.plataforma.regional.separador).projetos;
    }
};

// A tooltip as a user reads it: Qt shows one that looks like HTML as HTML.
QString TextoDaDica(const QString &dica)
{
    if (!Qt::mightBeRichText(dica))
        return dica;
    QTextDocument documento;
    documento.setHtml(dica);
    return documento.toPlainText().replace(QChar::Nbsp, u' ').replace(QChar(0x2028), u'\n');
}

QStringList Nomes(const std::vector<ProjetoCsv> &projetos)
{
    QStringList nomes;
    for (const ProjetoCsv &p : projetos)
        nomes << p.nome;
    return nomes;
}

QStringList Linhas(const std::vector<ProjetoCsv> &projetos)
{
    QStringList linhas;
    for (const ProjetoCsv &p : projetos)
        linhas << p.nome + u'=' + p.textos.areaDeVidroFachada;
    return linhas;
}

// Whether a cell is in sight, whole, in the table's viewport.
bool Visivel(QTableWidget &tabela, int linha)
{
    QTableWidgetItem *item = tabela.item(linha, 0);
    return item && tabela.viewport()->rect().contains(tabela.visualItemRect(item));
}

} // namespace

TEST(Variantes, TresVariantesComDiferencasMarcasEGrafico)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    EXPECT_EQ(v.janela->windowTitle(), u"Variantes"_s);
    EXPECT_TRUE(v.janela->isVisible());
    EXPECT_EQ(v.tabela().rowCount(), 0);
    EXPECT_FALSE(v.filho<QPushButton>("btnExportarCsv")->isEnabled());

    v.guardarTres();
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas.isEmpty())
        << v.t.plataforma.mensagens.informadas.join(u'|').toStdString();
    // No project file and no building name: numbered names.
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Variante 2"_s, u"Variante 3"_s}));
    EXPECT_EQ(v.colunaTextos(u"Área de vidro (%)"_s), (QStringList{u"40"_s, u"20"_s, u"60"_s}));
    EXPECT_EQ(v.colunaTextos(u"Consumo anual (kWh/m²)"_s),
              (QStringList{u"188,35"_s, u"172,71"_s, u"203,99"_s}));
    EXPECT_EQ(v.colunaTextos(u"Consumo verão (kWh/m²)"_s),
              (QStringList{u"99,82"_s, u"91,54"_s, u"108,11"_s}));
    EXPECT_EQ(v.colunaTextos(u"Área total construída (m²)"_s),
              (QStringList{u"400,00"_s, u"400,00"_s, u"400,00"_s}));
    EXPECT_EQ(v.colunaTextos(u"Diferença (kWh/m²)"_s),
              (QStringList{u"referência"_s, u"-15,64"_s, u"+15,64"_s}));
    EXPECT_EQ(v.colunaTextos(u"Diferença (%)"_s), (QStringList{QString(), u"-8,30"_s, u"+8,30"_s}));
    // The catalogue lists by name: the example's are all user-defined.
    EXPECT_EQ(v.colunaTextos(u"Vidro: fator solar (%)"_s), QStringList(3, u"87"_s));
    EXPECT_EQ(v.colunaTextos(u"Horas de ocupação"_s), QStringList(3, u"10 horas"_s));

    // Cells that differ from the reference are marked by colour, weight and tooltip.
    for (int linha = 0; linha < 3; ++linha) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(v.marcada(linha, u"Área de vidro (%)"_s), linha > 0);
        EXPECT_EQ(v.marcada(linha, u"Consumo anual (kWh/m²)"_s), linha > 0);
        EXPECT_FALSE(v.marcada(linha, u"Comprimento (m)"_s));
        EXPECT_FALSE(v.marcada(linha, u"Área total construída (m²)"_s));
        QTableWidgetItem *vidro = v.celula(linha, u"Área de vidro (%)"_s);
        EXPECT_EQ(vidro->font().bold(), linha > 0);
        EXPECT_EQ(vidro->background().style() != Qt::NoBrush, linha > 0);
    }

    // Renamed in place; an empty name is refused and the old one kept.
    v.renomear(0, u"Exemplo do guia"_s);
    v.renomear(2, u"   "_s);
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas[0].startsWith(
        u"O nome da variante não pode ficar vazio."_s));
    EXPECT_EQ(v.nomes(), (QStringList{u"Exemplo do guia"_s, u"Variante 2"_s, u"Variante 3"_s}));
    EXPECT_TRUE(v.filho<QLabel>("lblVariantes")->text().contains(u"\"Exemplo do guia\""_s));
    EXPECT_EQ(Nomes(v.loja()), v.nomes());

    // One stacked bar per variant, in the eight parts of the composition.
    QChart *grafico = v.filho<QChartView>("chtVariantes")->chart();
    auto *serie = qobject_cast<QStackedBarSeries *>(grafico->series().value(0));
    ASSERT_NE(serie, nullptr);
    ASSERT_EQ(serie->count(), kParcelas);
    const auto valores = [serie](Parcela parte) {
        QList<double> lista;
        QBarSet *conjunto = serie->barSets()[int(parte)];
        EXPECT_EQ(conjunto->label(), NomeDaParcela(parte));
        for (int i = 0; i < conjunto->count(); ++i)
            lista << std::round(conjunto->at(i) * 100) / 100;
        return lista;
    };
    EXPECT_EQ(valores(Parcela::Vidros), (QList<double>{40.60, 20.30, 60.90}));
    EXPECT_EQ(valores(Parcela::Brises), (QList<double>{-9.89, -5.23, -14.55}));
    EXPECT_EQ(valores(Parcela::Equipamentos), (QList<double>{49.41, 49.41, 49.41}));
    auto *eixo = qobject_cast<QBarCategoryAxis *>(grafico->axes(Qt::Horizontal).value(0));
    ASSERT_NE(eixo, nullptr);
    EXPECT_EQ(eixo->categories(), v.nomes());
    auto *totais = qobject_cast<QScatterSeries *>(grafico->series().value(1));
    ASSERT_NE(totais, nullptr);
    ASSERT_EQ(totais->count(), 3);
    EXPECT_NEAR(totais->at(2).y(), 203.99, 0.005);

    // Two rows of one name stay two bars.
    v.renomear(1, u"Exemplo do guia"_s);
    EXPECT_EQ(eixo->categories().size(), 3);
}

TEST(Variantes, ReordenarTornarReferenciaERemoverGravamALoja)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.guardarTres();
    auto *subir = v.filho<QPushButton>("btnSubirVariante");
    auto *descer = v.filho<QPushButton>("btnDescerVariante");
    auto *referencia = v.filho<QPushButton>("btnReferenciaVariante");

    // The glazing of 60 % made the reference: the others are compared with it.
    v.escolherLinha(2);
    EXPECT_TRUE(subir->isEnabled());
    EXPECT_FALSE(descer->isEnabled());
    referencia->click();
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 3"_s, u"Variante 1"_s, u"Variante 2"_s}));
    EXPECT_EQ(v.colunaTextos(u"Diferença (kWh/m²)"_s),
              (QStringList{u"referência"_s, u"-15,64"_s, u"-31,28"_s}));
    EXPECT_EQ(v.colunaTextos(u"Diferença (%)"_s),
              (QStringList{QString(), u"-7,67"_s, u"-15,33"_s}));
    EXPECT_EQ(v.tabela().verticalHeaderItem(0)->text(), u"Ref."_s);
    EXPECT_FALSE(v.marcada(0, u"Área de vidro (%)"_s));
    EXPECT_TRUE(v.marcada(1, u"Área de vidro (%)"_s));
    EXPECT_FALSE(referencia->isEnabled()) << "the reference row stays selected";
    EXPECT_EQ(Nomes(v.loja()), v.nomes());

    v.escolherLinha(0);
    EXPECT_FALSE(subir->isEnabled());
    descer->click();
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Variante 3"_s, u"Variante 2"_s}));
    EXPECT_EQ(v.colunaTextos(u"Diferença (kWh/m²)"_s),
              (QStringList{u"referência"_s, u"+15,64"_s, u"-15,64"_s}));
    v.escolherLinha(2);
    subir->click();
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Variante 2"_s, u"Variante 3"_s}));
    EXPECT_EQ(Nomes(v.loja()), v.nomes());

    // Removing asks; "Não" keeps the row.
    v.escolherLinha(1);
    v.t.plataforma.mensagens.respostas = {Mensagens::Resposta::Nao, Mensagens::Resposta::Sim};
    v.clicar("btnRemoverVariante");
    EXPECT_EQ(v.tabela().rowCount(), 3);
    v.clicar("btnRemoverVariante");
    EXPECT_EQ(v.t.plataforma.mensagens.perguntas,
              QStringList(2, u"Remover a variante \"Variante 2\"?"_s));
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Variante 3"_s}));
    EXPECT_EQ(Nomes(v.loja()), v.nomes());
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas.isEmpty());
    EXPECT_EQ(v.t.plataforma.mensagens.anunciadas.last(), u"Variante \"Variante 2\" removida."_s);
}

TEST(Variantes, SeguemOSeparadorDoSistema)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.guardarComVidro(u"40"_s);
    v.guardarComVidro(u"20,5"_s);
    // The system's setting changed while the program runs: the next command shows it.
    v.t.plataforma.regional.separador = u'.';
    v.escolherLinha(0);
    v.clicar("btnDescerVariante");
    EXPECT_EQ(v.colunaTextos(u"Área de vidro (%)"_s), (QStringList{u"20.5"_s, u"40"_s}));
    EXPECT_EQ(v.colunaTextos(u"Fator de projeção"_s), (QStringList{u"0.4"_s, u"0.4"_s}));
    EXPECT_EQ(v.colunaTextos(u"Consumo anual (kWh/m²)"_s).last(), u"188.35"_s);
    EXPECT_EQ(v.loja().size(), 2u);
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas.isEmpty());
}

TEST(Variantes, GuardarComEntradaInvalidaMostraAMensagemEOFoco)
{
    struct Caso {
        const char *caixa;
        QString texto;
        QString mensagem;
    };
    const Caso casos[] = {
        {"edtComprimento", QString(), u"Defina o valor do Comprimento"_s},
        {"edtAreaDeVidroFachada", u"120"_s, u"Valor fora do intervalo\r0 a 100"_s},
        {"edtPessoasPavimento", u"1x"_s,
         u"Valor inválido para o Número de Pessoas por pavimento"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caixa);
        ComVariantes v;
        ASSERT_NE(v.janela, nullptr);
        v.t.digitar(c.caixa, c.texto);
        // "Calcular consumo" gives the same message.
        v.t.calcular();
        v.clicar("btnGuardarVariante");
        EXPECT_EQ(v.t.plataforma.mensagens.informadas, QStringList(2, c.mensagem));
        EXPECT_EQ(v.t.janela().focusWidget(), v.t.caixa(c.caixa));
        EXPECT_EQ(v.tabela().rowCount(), 0);
        EXPECT_FALSE(QFile::exists(v.arquivo));
    }
}

TEST(Variantes, NomeDoProjetoOuDoEdificio)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.t.janelas.frmDadosAdicionais->edtNomeEdif().setText(u"  Edifício Sede "_s);
    v.clicar("btnGuardarVariante");
    v.clicar("btnGuardarVariante");

    // Once saved, the file's name wins over the building's.
    v.t.calcular();
    v.t.plataforma.arquivos.escolhasSalvar.push_back(v.pasta.filePath(u"obra.tmv"_s));
    v.t.acao("Salvar1")->trigger();
    ASSERT_TRUE(v.t.plataforma.mensagens.informadas.isEmpty())
        << v.t.plataforma.mensagens.informadas.join(u'|').toStdString();
    v.clicar("btnGuardarVariante");
    v.clicar("btnGuardarVariante");
    EXPECT_EQ(v.nomes(),
              (QStringList{u"Edifício Sede"_s, u"Edifício Sede (2)"_s, u"obra"_s, u"obra (2)"_s}));
}

TEST(Variantes, LevarAJanelaPrincipalComoAbrir)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    // The example; the same with "8 horas" only; a catalogue glass on 20 %.
    v.clicar("btnGuardarVariante");
    v.t.escolher("cmbHorasOcupDia", 0);
    v.clicar("btnGuardarVariante");
    v.t.escolher("cmbTipoDeVidro", 16);
    v.t.digitar("edtAreaDeVidroFachada", u"20"_s);
    v.clicar("btnGuardarVariante");
    EXPECT_EQ(v.celula(2, u"Vidro: fator solar (%)"_s)->text(), u"60 (Vidro verde 6mm)"_s);
    EXPECT_TRUE(v.marcada(2, u"Vidro: fator solar (%)"_s));
    EXPECT_TRUE(v.marcada(1, u"Horas de ocupação"_s));
    EXPECT_FALSE(v.marcada(1, u"Vidro: fator solar (%)"_s));
    EXPECT_EQ(v.colunaTextos(u"Consumo anual (kWh/m²)"_s).last(), u"121,15"_s);

    // Calculated, then the reference brought back: every value shown, the
    // catalogue box white again, the analysis marked changed.
    v.t.calcular();
    ASSERT_EQ(v.t.janela().textoStatus(), u"Consumo calculado com sucesso !"_s);
    v.escolherLinha(0);
    v.clicar("btnRestaurarVariante");
    EXPECT_TRUE(v.t.plataforma.mensagens.perguntas.isEmpty()) << "the inputs were kept";
    EXPECT_EQ(v.t.lista("cmbTipoDeVidro")->currentIndex(), 0);
    EXPECT_EQ(v.t.texto("edtValorFatorSolarDosVidros"), u"87"_s);
    EXPECT_FALSE(v.t.caixa("edtValorFatorSolarDosVidros")->isReadOnly());
    EXPECT_EQ(v.t.texto("edtAreaDeVidroFachada"), u"40"_s);
    EXPECT_EQ(v.t.texto("cmbHorasOcupDia"), u"10 horas"_s);
    EXPECT_EQ(v.t.texto("cmbFatorProtecaoBrise"), u"0,4"_s);
    EXPECT_EQ(v.t.janela().textoStatus(), u"Dados modificados.Recalcule o consumo !"_s);
    EXPECT_TRUE(v.t.janela().Modificado());
    EXPECT_TRUE(v.t.texto("edtConsumoAnual").isEmpty());
    EXPECT_FALSE(v.t.acao("Salvar1")->isEnabled());
    v.t.calcular();
    EXPECT_EQ(v.t.texto("edtConsumoAnual"), u"188,35"_s);

    // Only a list differs: the analysis is still marked changed.
    v.escolherLinha(1);
    v.clicar("btnRestaurarVariante");
    EXPECT_EQ(v.t.texto("cmbHorasOcupDia"), u"8 horas"_s);
    EXPECT_EQ(v.t.janela().textoStatus(), u"Dados modificados.Recalcule o consumo !"_s);

    // The catalogue glass comes back picked, its box silver.
    v.escolherLinha(2);
    v.clicar("btnRestaurarVariante");
    EXPECT_EQ(v.t.texto("cmbTipoDeVidro"), u"Vidro verde 6mm"_s);
    EXPECT_TRUE(v.t.caixa("edtValorFatorSolarDosVidros")->isReadOnly());
    v.t.calcular();
    EXPECT_EQ(v.t.resultados().mid(3), (QStringList{u"121,15"_s, u"64,21"_s, u"56,94"_s}));

    // Inputs no variant keeps are replaced only after a "Sim".
    v.t.digitar("edtAreaDeVidroFachada", u"33"_s);
    v.escolherLinha(0);
    v.t.plataforma.mensagens.respostas = {Mensagens::Resposta::Nao, Mensagens::Resposta::Sim};
    const qsizetype ditas = v.t.plataforma.mensagens.anunciadas.size();
    v.clicar("btnRestaurarVariante");
    // "Não" left the inputs alone, and nothing was said.
    EXPECT_EQ(v.t.plataforma.mensagens.anunciadas.size(), ditas);
    EXPECT_EQ(v.t.texto("edtAreaDeVidroFachada"), u"33"_s);
    v.clicar("btnRestaurarVariante");
    EXPECT_EQ(v.t.texto("edtAreaDeVidroFachada"), u"40"_s);
    EXPECT_TRUE(v.t.plataforma.mensagens.anunciadas.contains(
        u"Dados da variante \"Variante 1\" levados à janela principal."_s));
    ASSERT_EQ(v.t.plataforma.mensagens.perguntas.size(), 2);
    EXPECT_TRUE(v.t.plataforma.mensagens.perguntas[0].contains(u"\"Variante 1\""_s));
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas.isEmpty());
}

TEST(Variantes, VoltamNoProximoInicioEFalhaDaLojaDitaUmaVez)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"loja/variantes.csv"_s);
    {
        ComVariantes v(u',', loja);
        ASSERT_NE(v.janela, nullptr);
        v.guardarTres();
        v.renomear(1, u"Menos vidro"_s);
    }
    // A new run: the variants are back when the window is opened.
    {
        ComVariantes v(u',', loja);
        ASSERT_NE(v.janela, nullptr);
        EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Menos vidro"_s, u"Variante 3"_s}));
        EXPECT_EQ(v.colunaTextos(u"Consumo anual (kWh/m²)"_s),
                  (QStringList{u"188,35"_s, u"172,71"_s, u"203,99"_s}));
        EXPECT_TRUE(v.t.plataforma.mensagens.informadas.isEmpty());
    }

    // A store that cannot be written: told once per failure, the rows kept.
    const QString bloqueio = pasta.filePath(u"bloqueio"_s);
    ASSERT_TRUE(Escrever(bloqueio, "um arquivo onde devia haver uma pasta"));
    ComVariantes v(u',', bloqueio + u"/variantes.csv"_s);
    ASSERT_NE(v.janela, nullptr);
    v.guardarComVidro(u"40"_s);
    v.guardarComVidro(u"20"_s);
    EXPECT_EQ(v.tabela().rowCount(), 2);
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas[0].startsWith(
        u"Não foi possível guardar as variantes em"_s));
    ASSERT_TRUE(QFile::remove(bloqueio));
    v.guardarComVidro(u"60"_s);
    EXPECT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_EQ(v.loja().size(), 3u) << "every row reached the store once it could be written";
    ASSERT_TRUE(QDir(bloqueio).removeRecursively());
    ASSERT_TRUE(Escrever(bloqueio, "de novo"));
    v.escolherLinha(0);
    v.clicar("btnDescerVariante");
    EXPECT_EQ(v.t.plataforma.mensagens.informadas.size(), 2);
}

TEST(Variantes, LojaIlegivelEPreservadaAntesDeSerSubstituida)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    const QByteArray estragado = "isto não é um CSV de variantes\n1;2;3\n";
    ASSERT_TRUE(Escrever(loja, estragado));
    ComVariantes v(u',', loja);
    ASSERT_NE(v.janela, nullptr);
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    const QString copia = pasta.filePath(u"variantes-20261215-140509.csv"_s);
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas[0].contains(QDir::toNativeSeparators(copia)))
        << v.t.plataforma.mensagens.informadas[0].toStdString();
    EXPECT_EQ(Ler(copia), estragado);
    v.clicar("btnGuardarVariante");
    EXPECT_EQ(v.loja().size(), 1u);
    EXPECT_EQ(Ler(copia), estragado);
}

TEST(Variantes, ExportarEImportarCsvNosDoisSeparadores)
{
    struct Caso {
        QChar separador;
        QByteArray cabecalho; // the dialect a spreadsheet of that system opens (BOM included)
        QString consumo;
    };
    const Caso casos[] = {
        {u',', "\xEF\xBB\xBFnome;comprimento;", u"172,71"_s},
        {u'.', "nome,comprimento,", u"172.71"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(1, char(c.separador.unicode())));
        ComVariantes origem(c.separador);
        ASSERT_NE(origem.janela, nullptr);
        origem.guardarTres();
        origem.renomear(1, u"Menos vidro; \"meio\""_s);
        const QString csv = origem.pasta.filePath(u"exportadas"_s);
        origem.t.plataforma.arquivos.escolhasSalvar.push_back(csv);
        origem.clicar("btnExportarCsv");
        ASSERT_TRUE(origem.t.plataforma.mensagens.informadas.isEmpty())
            << origem.t.plataforma.mensagens.informadas.join(u'|').toStdString();
        ASSERT_EQ(origem.t.plataforma.arquivos.pedidos.back().filtro, u"Arquivo CSV (*.csv)"_s);
        const QByteArray bytes = Ler(csv + u".csv"_s);
        EXPECT_TRUE(bytes.startsWith(c.cabecalho)) << bytes.left(80).toStdString();

        // Into another store: the same rows, names and figures.
        ComVariantes destino(c.separador);
        ASSERT_NE(destino.janela, nullptr);
        destino.t.plataforma.arquivos.escolhasAbrir.push_back(csv + u".csv"_s);
        destino.clicar("btnImportarCsv");
        EXPECT_TRUE(destino.t.plataforma.mensagens.informadas.isEmpty())
            << destino.t.plataforma.mensagens.informadas.join(u'|').toStdString();
        EXPECT_EQ(destino.nomes(), origem.nomes());
        for (const QString &titulo : {u"Área de vidro (%)"_s, u"Consumo anual (kWh/m²)"_s,
                                      u"Fator de projeção"_s, u"Diferença (%)"_s})
            EXPECT_EQ(destino.colunaTextos(titulo), origem.colunaTextos(titulo))
                << titulo.toStdString();
        EXPECT_EQ(destino.celula(1, u"Consumo anual (kWh/m²)"_s)->text(), c.consumo);
        EXPECT_EQ(Nomes(destino.loja()), origem.nomes());
    }
}

TEST(Variantes, ExportarPerguntaAntesDeSubstituirEAvisaAFalha)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.clicar("btnGuardarVariante");
    const QString existente = v.pasta.filePath(u"existente.csv"_s);
    ASSERT_TRUE(Escrever(existente, "antigo"));
    v.t.plataforma.arquivos.escolhasSalvar.push_back(existente);
    v.t.plataforma.mensagens.respostas.push_back(Mensagens::Resposta::Nao);
    v.clicar("btnExportarCsv");
    EXPECT_EQ(v.t.plataforma.mensagens.perguntas,
              QStringList{u"O arquivo \"existente.csv\" já existe.\rDeseja substituí-lo?"_s});
    EXPECT_EQ(Ler(existente), "antigo");

    v.t.plataforma.arquivos.escolhasSalvar.push_back(v.pasta.filePath(u"nao/existe.csv"_s));
    v.clicar("btnExportarCsv");
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_TRUE(
        v.t.plataforma.mensagens.informadas[0].startsWith(u"Não foi possível gravar o arquivo"_s));
}

TEST(Variantes, ImportarComLinhasRecusadasFicaComAsBoas)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.clicar("btnGuardarVariante");
    const QString csv = v.pasta.filePath(u"lista.csv"_s);
    // Lines 3 and 5 are bad: a length that is no number, a glass no catalogue has.
    ASSERT_TRUE(Escrever(
        csv, "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,iluminacao,"
             "equipamentos,vidro,fator_solar,area_vidro,fator_projecao,cobertura,transmitancia,"
             "cor,absortividade,horas\r\n"
             "Boa A,20,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\r\n"
             "Ruim 1,vinte,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\r\n"
             "Boa B,20,10,3,2,10,12,15,Vidro verde 6mm,60,20,0.4,,2,,50,8\r\n"
             "Ruim 2,20,10,3,2,10,12,15,Vidro de papel,60,20,0.4,,2,,50,8\r\n"));
    v.t.plataforma.arquivos.escolhasAbrir.push_back(csv);
    v.clicar("btnImportarCsv");
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Boa A"_s, u"Boa B"_s}));
    EXPECT_EQ(v.colunaTextos(u"Consumo anual (kWh/m²)"_s),
              (QStringList{u"188,35"_s, u"188,35"_s, u"121,15"_s}));
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    const QString mensagem = v.t.plataforma.mensagens.informadas[0];
    EXPECT_TRUE(
        mensagem.startsWith(u"2 variantes importadas de \"lista.csv\".\r\rLinhas recusadas:\r"_s))
        << mensagem.toStdString();
    const QStringList recusadas = mensagem.section(u"Linhas recusadas:\r"_s, 1).split(u'\r');
    ASSERT_EQ(recusadas.size(), 2) << mensagem.toStdString();
    EXPECT_TRUE(recusadas[0].startsWith(u"Linha 3: "_s)) << recusadas[0].toStdString();
    EXPECT_TRUE(recusadas[1].startsWith(u"Linha 5: "_s)) << recusadas[1].toStdString();
    EXPECT_EQ(Nomes(v.loja()), v.nomes());

    // A file that is no variants list changes nothing.
    ASSERT_TRUE(Escrever(csv, "nada a ver\r\n1,2\r\n"));
    v.t.plataforma.arquivos.escolhasAbrir.push_back(csv);
    v.clicar("btnImportarCsv");
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 2);
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas[1].startsWith(
        u"Nenhuma variante foi importada de \"lista.csv\":\r"_s));
    EXPECT_EQ(v.tabela().rowCount(), 3);
}

// Thousands of rows: the refused ones are summarised with a count, and
// past the most a list holds the rest stay out, said with their number.
TEST(Variantes, ImportarMuitasLinhasResumeERespeitaOLimite)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.clicar("btnGuardarVariante");
    const QString csv = v.pasta.filePath(u"muitas.csv"_s);
    QByteArray bytes = "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,"
                       "iluminacao,equipamentos,vidro,fator_solar,area_vidro,fator_projecao,"
                       "cobertura,transmitancia,cor,absortividade,horas\r\n";
    for (int i = 1; i <= 300; ++i)
        bytes += "Boa " + QByteArray::number(i) + ",20,10,3,2,10,12,15,,87," +
                 QByteArray::number(1 + i % 90) + ",0.4,,2,,50,10\r\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "Ruim,vinte,10,3,2,10,12,15,,87,40,0.4,,2,,50,10\r\n";
    ASSERT_TRUE(Escrever(csv, bytes));
    v.t.plataforma.arquivos.escolhasAbrir.push_back(csv);
    v.clicar("btnImportarCsv");
    EXPECT_EQ(v.tabela().rowCount(), kMaximoVariantes);
    EXPECT_EQ(v.nomes().back(), u"Boa %1"_s.arg(kMaximoVariantes - 1));
    EXPECT_EQ(Nomes(v.loja()), v.nomes());
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    const QString mensagem = v.t.plataforma.mensagens.informadas[0];
    EXPECT_TRUE(mensagem.startsWith(
        u"199 variantes importadas de \"muitas.csv\".\r\r101 variantes não foram guardadas: a "
        u"lista já tem 200 variantes"_s))
        << mensagem.toStdString();
    const QStringList recusadas = mensagem.section(u"Linhas recusadas:\r"_s, 1).split(u'\r');
    ASSERT_EQ(recusadas.size(), 11) << mensagem.toStdString();
    EXPECT_TRUE(recusadas[0].startsWith(u"Linha 302: "_s)) << recusadas[0].toStdString();
    EXPECT_EQ(recusadas[10], u"... e mais 19990 linhas recusadas."_s);

    // Full: "Guardar atual" adds nothing and says why.
    v.t.digitar("edtAreaDeVidroFachada", u"33"_s);
    v.clicar("btnGuardarVariante");
    EXPECT_EQ(v.tabela().rowCount(), kMaximoVariantes);
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 2);
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas[1].startsWith(
        u"A variante não foi guardada: a lista já tem 200 variantes"_s));
}

// Names are plain text: what looks like HTML is shown as typed, under the
// bars and in the bar's tooltip.
TEST(Variantes, NomesComoHtmlSaoTextoSimplesNoGrafico)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.guardarTres();
    const QStringList nomes{u"<b>x</b>"_s, u"a&lt;b"_s, u"<font color=red size=7>F</font>"_s};
    for (int i = 0; i < 3; ++i)
        v.renomear(i, nomes[i]);
    ASSERT_EQ(v.nomes(), nomes);
    auto *vista = v.filho<QChartView>("chtVariantes");
    vista->resize(1200, 500);
    QCoreApplication::processEvents();
    QStringList textos;
    for (QGraphicsItem *item : vista->scene()->items())
        if (auto *texto = dynamic_cast<QGraphicsTextItem *>(item); texto && texto->isVisible())
            textos << texto->toPlainText();
    for (const QString &nome : nomes)
        EXPECT_TRUE(textos.contains(nome))
            << nome.toStdString() << " in " << textos.join(u'|').toStdString();

    auto *serie = qobject_cast<QStackedBarSeries *>(vista->chart()->series().value(0));
    ASSERT_NE(serie, nullptr);
    Q_EMIT serie->hovered(true, 0, serie->barSets()[int(Parcela::Vidros)]);
    EXPECT_TRUE(TextoDaDica(vista->toolTip()).startsWith(u"<b>x</b>\nVidros: 40,60 kWh/m²"_s))
        << vista->toolTip().toStdString();
}

TEST(Variantes, GraficoSalvoEmPngESvg)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.guardarTres();
    auto *grafico = v.filho<QChartView>("chtVariantes");
    QCoreApplication::processEvents();

    const QString png = v.pasta.filePath(u"variantes.png"_s);
    v.t.plataforma.arquivos.escolhasSalvar.push_back(png);
    EscolherNoMenu(*grafico, 1);
    EXPECT_EQ(QImage(png).size(), grafico->size());
    const QString ampliada = v.pasta.filePath(u"variantes2.png"_s);
    v.t.plataforma.arquivos.escolhasSalvar.push_back(ampliada);
    EscolherNoMenu(*grafico, 2);
    EXPECT_EQ(QImage(ampliada).size(), grafico->size() * 2);

    const QString svg = v.pasta.filePath(u"variantes.svg"_s);
    v.t.plataforma.arquivos.escolhasSalvar.push_back(svg);
    EscolherNoMenu(*grafico, 1);
    const QByteArray conteudo = Ler(svg);
    EXPECT_TRUE(conteudo.contains("<svg")) << conteudo.left(200).toStdString();
    EXPECT_TRUE(conteudo.contains("Iluminação"));
    EXPECT_TRUE(conteudo.contains("Variante 3"));
    EXPECT_TRUE(v.t.plataforma.mensagens.informadas.isEmpty());
}

// Two copies of the program open "Variantes" on one store (two windows over one
// file run the same code as two processes): each one's changes reach the store
// without undoing the other's, whether or not its window had seen them yet.
TEST(Variantes, DuasJanelasNaMesmaLojaNaoPerdemAsMudancasUmaDaOutra)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    ComVariantes a(u',', loja);
    ComVariantes b(u',', loja);
    ASSERT_NE(a.janela, nullptr);
    ASSERT_NE(b.janela, nullptr);
    const auto naLoja = [&a] { return Linhas(a.loja()); };

    // Each adds one, neither having seen the other's: both kept, names unique.
    a.guardarComVidro(u"40"_s);
    b.guardarComVidro(u"20"_s);
    EXPECT_EQ(naLoja(), (QStringList{u"Variante 1=40"_s, u"Variante 2=20"_s}));
    EXPECT_EQ(b.linhas(), naLoja()) << "the writer shows what it merged";
    a.guardarComVidro(u"60"_s);
    EXPECT_EQ(naLoja(), (QStringList{u"Variante 1=40"_s, u"Variante 2=20"_s, u"Variante 3=60"_s}));
    // b has not seen "Variante 3": brought to the front, it shows it.
    EXPECT_EQ(b.tabela().rowCount(), 2);
    b.ativar();
    EXPECT_EQ(b.linhas(), naLoja());

    // Removed in b, renamed in a (whose list still holds the removed one).
    b.escolherLinha(0);
    b.t.plataforma.mensagens.respostas = {Mensagens::Resposta::Sim};
    b.clicar("btnRemoverVariante");
    a.renomear(2, u"Mais vidro"_s);
    EXPECT_EQ(naLoja(), (QStringList{u"Variante 2=20"_s, u"Mais vidro=60"_s}));
    EXPECT_EQ(a.linhas(), naLoja());

    // Moved down in b, whose list still holds "Variante 3": the row moves in
    // the store's list, which keeps a's rename.
    b.escolherLinha(0);
    b.clicar("btnDescerVariante");
    EXPECT_EQ(naLoja(), (QStringList{u"Mais vidro=60"_s, u"Variante 2=20"_s}));
    EXPECT_EQ(b.linhas(), naLoja());
    EXPECT_EQ(b.tabela().currentRow(), 1) << "the moved row stays chosen";

    // Imported in a, with a name b's list has: numbered against the store's rows.
    const QString csv = pasta.filePath(u"lista.csv"_s);
    ASSERT_TRUE(Escrever(
        csv, "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,iluminacao,"
             "equipamentos,vidro,fator_solar,area_vidro,fator_projecao,cobertura,transmitancia,"
             "cor,absortividade,horas\r\n"
             "Variante 2,20,10,3,2,10,12,15,,87,30,0.4,,2,,50,10\r\n"));
    a.t.plataforma.arquivos.escolhasAbrir.push_back(csv);
    a.clicar("btnImportarCsv");
    EXPECT_EQ(naLoja(),
              (QStringList{u"Mais vidro=60"_s, u"Variante 2=20"_s, u"Variante 2 (2)=30"_s}));
    EXPECT_EQ(a.linhas(), naLoja());

    // Made the reference in b, which has not seen the import: the import stays.
    a.escolherLinha(0);
    b.escolherLinha(1);
    b.clicar("btnReferenciaVariante");
    EXPECT_EQ(naLoja(),
              (QStringList{u"Variante 2=20"_s, u"Mais vidro=60"_s, u"Variante 2 (2)=30"_s}));
    EXPECT_EQ(b.linhas(), naLoja());
    a.ativar();
    b.ativar();
    EXPECT_EQ(a.linhas(), naLoja());
    EXPECT_EQ(b.linhas(), naLoja());
    EXPECT_EQ(a.tabela().currentRow(), 1) << "\"Mais vidro\" stays chosen where it went";
    EXPECT_FALSE(QFile::exists(loja + u".lock"_s)) << "the lock is let go";
    EXPECT_TRUE(a.t.plataforma.mensagens.informadas.isEmpty())
        << a.t.plataforma.mensagens.informadas.join(u'|').toStdString();
    EXPECT_TRUE(b.t.plataforma.mensagens.informadas.isEmpty())
        << b.t.plataforma.mensagens.informadas.join(u'|').toStdString();
}

// A lock another copy holds (and keeps, alive) is waited for, then the change
// stays in the window with one message, and reaches the store with the next
// change once the lock is free.
TEST(Variantes, TravaOcupadaGuardaDepois)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    ComVariantes v(u',', loja);
    ASSERT_NE(v.janela, nullptr);
    v.guardarComVidro(u"40"_s);
    {
        QLockFile outra(loja + u".lock"_s);
        ASSERT_TRUE(outra.tryLock(0));
        v.guardarComVidro(u"20"_s);
        EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Variante 2"_s}));
        EXPECT_EQ(v.loja().size(), 1u);
        ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
        EXPECT_TRUE(v.t.plataforma.mensagens.informadas[0].startsWith(
            u"Não foi possível guardar as variantes em"_s));
    }
    v.guardarComVidro(u"60"_s);
    EXPECT_EQ(Linhas(v.loja()),
              (QStringList{u"Variante 1=40"_s, u"Variante 2=20"_s, u"Variante 3=60"_s}));
    EXPECT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
}

// A store left unreadable gets one kept copy per content, not one per start,
// and each start's message names that copy.
TEST(Variantes, LojaIlegivelGuardaUmaCopiaPorConteudo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    const QByteArray estragado = "isto não é um CSV de variantes\n1;2;3\n";
    ASSERT_TRUE(Escrever(loja, estragado));
    const QString copia = pasta.filePath(u"variantes-20261215-140509.csv"_s);
    const auto copias = [&pasta] {
        return QDir(pasta.path()).entryList({u"variantes-*"_s}, QDir::Files, QDir::Name);
    };
    const QDateTime inicio(QDate(2026, 12, 15), QTime(14, 5, 9));
    for (int dia = 0; dia < 3; ++dia) {
        SCOPED_TRACE(dia);
        // Opened and closed without a change: the store stays as it was.
        ComVariantes v(u',', loja, inicio.addDays(dia));
        ASSERT_NE(v.janela, nullptr);
        ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
        EXPECT_TRUE(
            v.t.plataforma.mensagens.informadas[0].contains(QDir::toNativeSeparators(copia)))
            << v.t.plataforma.mensagens.informadas[0].toStdString();
        EXPECT_EQ(copias(), QStringList{u"variantes-20261215-140509.csv"_s});
        EXPECT_EQ(Ler(loja), estragado);
    }
    // Another content: a copy of its own.
    ASSERT_TRUE(Escrever(loja, "outro estrago\n"));
    ComVariantes v(u',', loja, inicio.addDays(5));
    ASSERT_NE(v.janela, nullptr);
    EXPECT_EQ(copias(), (QStringList{u"variantes-20261215-140509.csv"_s,
                                     u"variantes-20261220-140509.csv"_s}));
    EXPECT_EQ(Ler(copia), estragado);
}

// A folder where the store should be: one message says so at once, and the
// changes that follow stay in the window without another.
TEST(Variantes, LojaQueEPastaAvisaUmaVez)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    ASSERT_TRUE(QDir().mkpath(loja));
    ComVariantes v(u',', loja);
    ASSERT_NE(v.janela, nullptr);
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    const QString mensagem = v.t.plataforma.mensagens.informadas[0];
    EXPECT_TRUE(mensagem.contains(u"pasta"_s)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"Exportar CSV"_s)) << mensagem.toStdString();
    v.guardarComVidro(u"40"_s);
    v.guardarComVidro(u"20"_s);
    v.escolherLinha(1);
    v.clicar("btnReferenciaVariante");
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 2"_s, u"Variante 1"_s}));
    EXPECT_EQ(v.t.plataforma.mensagens.informadas, QStringList{mensagem});
    EXPECT_TRUE(QFileInfo(loja).isDir());
    EXPECT_TRUE(QDir(loja).isEmpty());
}

TEST(Variantes, ImportarSemLinhasENomesRepetidos)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.clicar("btnGuardarVariante");
    const QString csv = v.pasta.filePath(u"lista.csv"_s);
    const QByteArray cabecalho =
        "nome,comprimento,largura,pe_direito,pavimentos,pessoas_pavimento,iluminacao,"
        "equipamentos,vidro,fator_solar,area_vidro,fator_projecao,cobertura,transmitancia,"
        "cor,absortividade,horas\r\n";

    // A header and nothing else: said so, nothing changes.
    ASSERT_TRUE(Escrever(csv, cabecalho));
    v.t.plataforma.arquivos.escolhasAbrir.push_back(csv);
    v.clicar("btnImportarCsv");
    EXPECT_EQ(v.t.plataforma.mensagens.informadas,
              QStringList{u"O arquivo \"lista.csv\" não tem nenhuma variante: só o cabeçalho, "
                          u"sem linhas de dados. Nada foi importado."_s});
    EXPECT_EQ(v.nomes(), QStringList{u"Variante 1"_s});

    // Names that repeat in the file or the list are numbered as "Guardar atual" numbers them.
    ASSERT_TRUE(Escrever(csv, cabecalho + "Sede,20,10,3,2,10,12,15,,87,10,0.4,,2,,50,10\r\n"
                                          "Sede,20,10,3,2,10,12,15,,87,20,0.4,,2,,50,10\r\n"
                                          "Variante 1,20,10,3,2,10,12,15,,87,30,0.4,,2,,50,10\r\n"
                                          ",20,10,3,2,10,12,15,,87,50,0.4,,2,,50,10\r\n"
                                          "Sede (2),20,10,3,2,10,12,15,,87,60,0.4,,2,,50,10\r\n"));
    v.t.plataforma.arquivos.escolhasAbrir.push_back(csv);
    v.clicar("btnImportarCsv");
    EXPECT_EQ(v.nomes(), (QStringList{u"Variante 1"_s, u"Sede"_s, u"Sede (2)"_s,
                                      u"Variante 1 (2)"_s, u"Variante 5"_s, u"Sede (2) (2)"_s}));
    EXPECT_EQ(Nomes(v.loja()), v.nomes());
    EXPECT_EQ(v.tabela().currentRow(), 1) << "the first imported row is chosen";
    EXPECT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
}

// Fifteen variants: the new row comes into sight, chosen; the chart's labels
// are whole at the window's default and smallest size.
TEST(Variantes, MuitasVariantesLegiveisNaTabelaENoGrafico)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    QTableWidget &tabela = v.tabela();
    // The smallest window: room for the fewest rows.
    v.janela->resize(v.janela->minimumSize());
    QCoreApplication::processEvents();
    for (int i = 1; i <= 15; ++i) {
        v.guardarComVidro(QString::number(5 * i));
        QCoreApplication::processEvents();
        SCOPED_TRACE(i);
        ASSERT_EQ(tabela.rowCount(), i);
        EXPECT_EQ(tabela.currentRow(), i - 1);
        EXPECT_TRUE(Visivel(tabela, i - 1));
    }
    // The top in sight, the reference chosen, then a new one.
    v.escolherLinha(0);
    tabela.scrollToTop();
    v.guardarComVidro(u"99"_s);
    EXPECT_TRUE(Visivel(tabela, 15));

    auto *vista = v.filho<QChartView>("chtVariantes");
    QChart *grafico = vista->chart();
    auto *eixo = qobject_cast<QBarCategoryAxis *>(grafico->axes(Qt::Horizontal).value(0));
    ASSERT_NE(eixo, nullptr);
    for (const QSize tamanho : {QSize(1180, 720), v.janela->minimumSize()}) {
        SCOPED_TRACE(tamanho.width());
        v.janela->resize(tamanho);
        QCoreApplication::processEvents();
        const QStringList rotulos = eixo->categories();
        ASSERT_EQ(rotulos.size(), 16);
        const QFontMetricsF medida(eixo->labelsFont());
        for (const QString &rotulo : rotulos)
            EXPECT_LE(medida.horizontalAdvance(rotulo), grafico->plotArea().width() / 16)
                << rotulo.toStdString();
        // Numbered as the table's rows, whose headers they repeat.
        if (rotulos != v.nomes()) {
            for (int linha = 0; linha < 16; ++linha)
                EXPECT_EQ(rotulos[linha], tabela.verticalHeaderItem(linha)->text());
        }
    }
    // A bar names its variant where the pointer rests.
    auto *serie = qobject_cast<QStackedBarSeries *>(grafico->series().value(0));
    ASSERT_NE(serie, nullptr);
    Q_EMIT serie->hovered(true, 14, serie->barSets()[int(Parcela::Vidros)]);
    EXPECT_TRUE(TextoDaDica(vista->toolTip()).startsWith(u"Variante 15\n"_s))
        << vista->toolTip().toStdString();
    // Three variants at the default size: their names.
    ComVariantes poucas;
    ASSERT_NE(poucas.janela, nullptr);
    poucas.guardarTres();
    QCoreApplication::processEvents();
    auto *eixoPoucas = qobject_cast<QBarCategoryAxis *>(
        poucas.filho<QChartView>("chtVariantes")->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(eixoPoucas, nullptr);
    EXPECT_EQ(eixoPoucas->categories(), poucas.nomes());
}

// No header breaks a word with a hyphen, and each fits its column.
TEST(Variantes, TitulosDasColunasSemHifen)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.guardarTres();
    QCoreApplication::processEvents();
    QTableWidget &tabela = v.tabela();
    const QFontMetrics medida(tabela.horizontalHeader()->font());
    for (int c = 0; c < tabela.columnCount(); ++c) {
        const QString titulo = tabela.horizontalHeaderItem(c)->text();
        SCOPED_TRACE(titulo.toStdString());
        EXPECT_FALSE(titulo.contains(QChar(0x00AD)));
        for (const QString &linha : titulo.split(u'\n')) {
            EXPECT_FALSE(linha.endsWith(u'-'));
            EXPECT_LE(medida.horizontalAdvance(linha), tabela.columnWidth(c));
        }
    }
    EXPECT_EQ(v.colunaTextos(u"Absortividade da cor (%)"_s), QStringList(3, u"50"_s));
}

// Two real copies of the program, each with "Variantes" open on one store
// before either writes, save ten variants each at the same time: the store
// ends with all twenty, named apart, and each window shows them all.
TEST(Variantes, DuasCopiasDoProgramaAoMesmoTempo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    DuasCopias copias(loja);

    const std::vector<ProjetoCsv> projetos = LerProjetosCsv(Ler(loja), u',').projetos;
    QSet<QString> vidros, nomes;
    for (const ProjetoCsv &p : projetos) {
        vidros << p.textos.areaDeVidroFachada;
        nomes << p.nome;
    }
    EXPECT_EQ(projetos.size(), 20u);
    for (int vidro = 1; vidro <= 20; ++vidro)
        EXPECT_TRUE(vidros.contains(QString::number(vidro))) << vidro;
    EXPECT_EQ(nomes.size(), 20) << "names apart";
    for (const QString &linhas : copias.encerrar())
        EXPECT_EQ(linhas, Linhas(projetos).join(u'|'));
}

// The store moved away while the window is open (the user tidying the
// folder): the list stays, that is said once, and the next change writes
// every variant shown back.
TEST(Variantes, LojaQueSumiuContinuaNaJanela)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.guardarTres();
    const QStringList tres = v.linhas();
    ASSERT_EQ(tres.size(), 3);
    ASSERT_TRUE(QFile::rename(v.arquivo, v.pasta.filePath(u"longe.csv"_s)));
    v.ativar();
    EXPECT_EQ(v.linhas(), tres);
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    const QString mensagem = v.t.plataforma.mensagens.informadas[0];
    EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(v.arquivo))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"não foi encontrado"_s)) << mensagem.toStdString();
    v.ativar();
    EXPECT_EQ(v.t.plataforma.mensagens.informadas, QStringList{mensagem});

    v.guardarComVidro(u"80"_s);
    EXPECT_EQ(Linhas(v.loja()), v.linhas());
    EXPECT_EQ(v.linhas().size(), 4);
    EXPECT_EQ(v.t.plataforma.mensagens.informadas, QStringList{mensagem});
}

#ifdef Q_OS_UNIX
// A pipe where the store should be would hold the window for good: one
// message names it, the window goes on answering, and nothing is written
// into the pipe.
TEST(Variantes, LojaQueEPipeAvisaEAJanelaResponde)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    FilaComEscritor fila(loja);
    ASSERT_TRUE(fila.criada());
    {
        ComVariantes v(u',', loja);
        ASSERT_NE(v.janela, nullptr);
        ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
        const QString mensagem = v.t.plataforma.mensagens.informadas[0];
        EXPECT_TRUE(mensagem.contains(
            u"\"%1\" não é um arquivo comum"_s.arg(QDir::toNativeSeparators(loja))))
            << mensagem.toStdString();
        v.guardarComVidro(u"40"_s);
        v.ativar();
        v.guardarComVidro(u"20"_s);
        EXPECT_EQ(v.linhas(), (QStringList{u"Variante 1=40"_s, u"Variante 2=20"_s}));
        EXPECT_EQ(v.t.plataforma.mensagens.informadas, QStringList{mensagem});
    }
    EXPECT_TRUE(fila.aindaFila());
}

// A pipe picked in "Importar CSV..." is refused as the store refuses one,
// instead of holding the window until someone writes into it.
TEST(Variantes, ImportarUmPipeAvisaEAJanelaResponde)
{
    ComVariantes v;
    ASSERT_NE(v.janela, nullptr);
    v.clicar("btnGuardarVariante");
    const QString caminho = v.pasta.filePath(u"fila.csv"_s);
    {
        FilaComEscritor fila(caminho);
        ASSERT_TRUE(fila.criada());
        v.t.plataforma.arquivos.escolhasAbrir.push_back(caminho);
        v.clicar("btnImportarCsv");
        EXPECT_TRUE(fila.aindaFila());
    }
    ASSERT_EQ(v.t.plataforma.mensagens.informadas.size(), 1);
    EXPECT_EQ(
        v.t.plataforma.mensagens.informadas[0],
        u"Nenhuma variante foi importada.\r\"%1\" não é um arquivo comum (pode ser uma "
        "pasta, um pipe nomeado ou um dispositivo)."_s.arg(QDir::toNativeSeparators(caminho)));
    EXPECT_EQ(v.tabela().rowCount(), 1);
}
#endif

// One copy of the program works on the store through a symbolic link, the
// other on the file it leads to: both take the same lock, and the store ends
// with every variant of both.
TEST(Variantes, DuasCopiasPeloAtalhoEPeloArquivo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString loja = pasta.filePath(u"variantes.csv"_s);
    const QString atalho = pasta.filePath(u"atalho.csv"_s);
    ASSERT_TRUE(Escrever(loja, EscreverProjetosCsv({}, u',', DialetoCsv::Padrao)));
    ASSERT_TRUE(QFile::link(loja, atalho));
    DuasCopias copias(atalho, loja);

    const std::vector<ProjetoCsv> projetos = LerProjetosCsv(Ler(loja), u',').projetos;
    QSet<QString> vidros;
    for (const ProjetoCsv &p : projetos)
        vidros << p.textos.areaDeVidroFachada;
    EXPECT_EQ(projetos.size(), 20u);
    EXPECT_EQ(vidros.size(), 20);
    EXPECT_TRUE(QFileInfo(atalho).isSymLink());
    for (const QString &linhas : copias.encerrar())
        EXPECT_EQ(linhas, Linhas(projetos).join(u'|'));
}
