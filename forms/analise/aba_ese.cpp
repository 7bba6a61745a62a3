// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/aba_ese.h"

#include "forms/analise/graficos.h"
#include "forms/analise/guardar_variantes.h"
#include "forms/analise/tabela_grafico.h"
#include "forms/comando.h"
#include "model/catalogos.h"
#include "model/escala_grafico.h"

#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QValueAxis>
#include <cmath>

namespace termiva {

namespace {

// Grey bars are the main window's design, blue ones the design tried here; mostrarResultados
// counts on the sets being added in that order.
const QColor kCorPrincipal(0xa6, 0xa6, 0xa6);
const QColor kCorEse(0x4f, 0x81, 0xbd);

// "edtComprimento" -> "sldEseComprimento": the main window's control with its kind's prefix.
QString NomeControle(const char *prefixo, const char *controlePrincipal)
{
    // The name must begin with a three-letter prefix, which + 3 skips.
    return QLatin1String(prefixo) + QStringLiteral("Ese") + QLatin1String(controlePrincipal + 3);
}

// A datum whose unit is an empty text gets its name alone, without empty parentheses. With `curto`
// the short caption stands in for the full name.
QString ComUnidade(const DescricaoDado &d, bool curto = false)
{
    const QString nome = QString::fromUtf16(curto ? d.rotulo : d.nome);
    return *d.unidade ? QStringLiteral("%1 (%2)").arg(nome, QString::fromUtf16(d.unidade)) : nome;
}

} // namespace

// Only builds the widgets. m_base stays empty until recomecar() has read a design that passes, and
// until then the handlers of sliders, boxes and lists return without doing anything. `fonte` and
// `plataforma` are kept as references and must outlive the tab.
AbaEse::AbaEse(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai)
    : QWidget(pai), m_fonte(fonte), m_plataforma(plataforma)
{
    setObjectName(QStringLiteral("tabEse"));
    // Read before anything is built, because montarResultados creates the chart with this
    // separator.
    m_separador = m_fonte.separadorAnalise();
    auto *layout = new QVBoxLayout(this);
    auto *explicacao = new QLabel(
        QStringLiteral("Mude os dados aqui e veja o consumo na hora; a janela principal só muda "
                       "com \"Levar à janela principal\"."),
        this);
    explicacao->setWordWrap(true);
    layout->addWidget(explicacao);

    auto *corpo = new QHBoxLayout;
    layout->addLayout(corpo, 1);
    // Thirteen rows need more height than the window's smallest size gives.
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("scrEse"));
    // Not a stop of its own: the boxes inside are, and the area scrolls to each.
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setAccessibleName(QStringLiteral("Dados de E se..."));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->viewport()->setAutoFillBackground(false);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_controles = new QWidget;
    // The rows go in before setWidget: Qt wants the widget's layout in place when the scroll area
    // takes it.
    montarLinhas(*m_controles);
    rolagem->setWidget(m_controles);
    // setWidget turns the automatic background on, so it can only be turned off after that call.
    m_controles->setAutoFillBackground(false);
    // There is no horizontal scroll bar, so the area must never be narrower than its rows plus the
    // vertical bar, or the boxes at the right would be out of reach.
    rolagem->setMinimumWidth(m_controles->minimumSizeHint().width() +
                             rolagem->verticalScrollBar()->sizeHint().width());
    corpo->addWidget(rolagem, 1);
    corpo->addWidget(montarResultados(), 1);

    m_lblEseMensagem = new QLabel(this);
    m_lblEseMensagem->setObjectName(QStringLiteral("lblEseMensagem"));
    m_lblEseMensagem->setWordWrap(true);
    m_lblEseMensagem->setTextFormat(Qt::PlainText);
    layout->addWidget(m_lblEseMensagem);

    auto *botoes = new QHBoxLayout;
    // `membro` is filled at once through the reference, while the handler runs long after this
    // constructor ends, so the inner lambda keeps `this` and `manipulador` by value and nothing of
    // the local variables.
    const auto botao = [this, botoes](QPushButton *&membro, const char *nome, const QString &texto,
                                      const QString &dica, void (AbaEse::*manipulador)()) {
        membro = new QPushButton(texto, this);
        membro->setObjectName(QLatin1String(nome));
        membro->setToolTip(dica);
        botoes->addWidget(membro);
        LigarComando(membro, &QPushButton::clicked, this, m_plataforma.mensagens,
                     [this, manipulador] { (this->*manipulador)(); });
    };
    botao(m_btnEseAplicar, "btnEseAplicar", QStringLiteral("&Levar à janela principal"),
          QStringLiteral("Escreve na janela principal os dados mudados aqui; depois, recalcule "
                         "o consumo"),
          &AbaEse::btnEseAplicarClick);
    botao(m_btnEseVariante, "btnEseVariante", QStringLiteral("&Guardar como variante"),
          QStringLiteral("Guarda estes dados como uma nova variante"),
          &AbaEse::btnEseVarianteClick);
    botao(m_btnEseVoltar, "btnEseVoltar", QStringLiteral("V&oltar aos valores da janela principal"),
          QStringLiteral("Desfaz as mudanças feitas aqui"), &AbaEse::btnEseVoltarClick);
    botoes->addStretch(1);
    layout->addLayout(botoes);
    // With m_base still empty this disables all three buttons.
    atualizarBotoes();
}

AbaEse::~AbaEse() = default;

// ---- construction ----

void AbaEse::montarLinhas(QWidget &area)
{
    // Column 0 holds the captions, column 1 the slider or list, column 2 the box. Column 1 takes
    // the spare width, so the sliders grow with the window.
    auto *grade = new QGridLayout(&area);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setColumnStretch(1, 1);
    // A catalogue's list takes a line of its own above its property, as in the main window.
    int fila = 0;
    for (int i = 0; i < kDadosAnalise; ++i) {
        const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
        const DescricaoEntrada &e = EntradaDoDado(d.dado);
        // Row i of m_linhas belongs to entry i of DadosAnalise(). The connections below capture
        // the index and look the row up again when the signal comes.
        Linha &linha = m_linhas[std::size_t(i)];
        linha.dado = d.dado;
        // The short caption: the row must leave room for the figures beside it.
        auto *rotulo = new QLabel(ComUnidade(d, true) + u':', &area);
        rotulo->setToolTip(QString::fromUtf16(d.nome));

        if (!e.ehNumero()) {
            // The hours: only the list's entries exist.
            linha.lista = new QComboBox(&area);
            linha.lista->setObjectName(NomeControle("cmb", e.controle));
            linha.lista->addItems(EntradasHorasOcupacao());
            linha.lista->setAccessibleName(QString::fromUtf16(d.nome));
            rotulo->setBuddy(linha.lista);
            grade->addWidget(rotulo, fila, 0);
            // Spans the slider's and the box's columns, since this row has neither; aligned left,
            // the list keeps its own width.
            grade->addWidget(linha.lista, fila++, 1, 1, 2, Qt::AlignLeft);
            // `activated` comes only from the user's picks, so the setCurrentIndex calls in
            // mostrarControles do not come back here as changes.
            connect(linha.lista, &QComboBox::activated, this, [this, i](int posicao) {
                ExecutarComando(m_plataforma.mensagens, this, [this, i, posicao] {
                    listaEscolhida(m_linhas[std::size_t(i)], posicao);
                });
            });
            continue;
        }

        // Such a number takes two lines of the grid: the catalogue's list on the first, its slider
        // and box on the next.
        if (e.tipo == TipoEntrada::NumeroDeCatalogo) {
            const DescricaoEntrada &lista = EntradaDaLista(e.lista);
            linha.lista = new QComboBox(&area);
            linha.lista->setObjectName(NomeControle("cmb", lista.controle));
            linha.lista->addItems(EntradasDaLista(e.lista));
            linha.lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            // The list asks for room for 22 characters whatever its longest entry is, so a long
            // name does not widen the whole column.
            linha.lista->setMinimumContentsLength(22);
            linha.lista->setAccessibleName(QString::fromUtf16(lista.nome));
            // Entries may be longer than the list is wide; the tooltip gives each one whole.
            for (int k = 0; k < linha.lista->count(); ++k)
                linha.lista->setItemData(k, linha.lista->itemText(k), Qt::ToolTipRole);
            auto *rotuloLista = new QLabel(QString::fromUtf16(lista.nome) + u':', &area);
            rotuloLista->setBuddy(linha.lista);
            grade->addWidget(rotuloLista, fila, 0);
            grade->addWidget(linha.lista, fila++, 1, 1, 2);
            connect(linha.lista, &QComboBox::activated, this, [this, i](int posicao) {
                ExecutarComando(m_plataforma.mensagens, this, [this, i, posicao] {
                    listaEscolhida(m_linhas[std::size_t(i)], posicao);
                });
            });
        }

        linha.deslizante = new QSlider(Qt::Horizontal, &area);
        linha.deslizante->setObjectName(NomeControle("sld", e.controle));
        // The slider counts whole steps, not values: ValorNoPasso turns a step into the datum's
        // value and PassoDoValor turns a value into its step.
        linha.deslizante->setRange(0, PassosDoDado(d.dado));
        // Arrow keys move one decimal; Page Up/Down about a fiftieth of the range.
        linha.deslizante->setSingleStep(1);
        // With 1000 steps a page is 20; with 30 steps the division gives 0, which is raised to 1
        // so that the page keys still move the slider.
        linha.deslizante->setPageStep(std::max(1, PassosDoDado(d.dado) / 50));
        linha.deslizante->setMinimumWidth(80);
        linha.deslizante->setAccessibleName(QString::fromUtf16(d.nome));
        grade->addWidget(rotulo, fila, 0);
        grade->addWidget(linha.deslizante, fila, 1);
        // Unlike the lists' signal, valueChanged also fires when the program sets the slider,
        // which is why mostrarControles blocks it.
        connect(linha.deslizante, &QSlider::valueChanged, this, [this, i](int passo) {
            ExecutarComando(m_plataforma.mensagens, this, [this, i, passo] {
                deslizanteMovido(m_linhas[std::size_t(i)], passo);
            });
        });

        linha.caixa = new QLineEdit(&area);
        linha.caixa->setObjectName(NomeControle("edt", e.controle));
        linha.caixa->setMaxLength(12);
        linha.caixa->setMaximumWidth(64);
        linha.caixa->setAlignment(Qt::AlignRight);
        // The slider already has the bare name; the unit, or "(valor)" when there is none, lets a
        // screen reader tell the two apart.
        linha.caixa->setAccessibleName(
            *d.unidade ? ComUnidade(d)
                       : QStringLiteral("%1 (valor)").arg(QString::fromUtf16(d.nome)));
        rotulo->setBuddy(linha.caixa);
        // The line advances only here, after caption, slider and box have all been placed on it.
        grade->addWidget(linha.caixa, fila++, 2);
        // What the user types; text set from here is no edit.
        connect(linha.caixa, &QLineEdit::textEdited, this, [this, i](const QString &texto) {
            ExecutarComando(m_plataforma.mensagens, this,
                            [this, i, &texto] { caixaEditada(m_linhas[std::size_t(i)], texto); });
        });
    }
    // The empty line after the last row takes the spare height and keeps the rows together at the
    // top.
    grade->setRowStretch(fila, 1);
}

// Builds the labels and the chart without any figures; mostrarResultados fills both each time a
// design is accepted.
QWidget *AbaEse::montarResultados()
{
    auto *lado = new QWidget(this);
    auto *layout = new QVBoxLayout(lado);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grupo =
        new QGroupBox(QStringLiteral("Resultado, comparado com a janela principal"), lado);
    auto *formulario = new QFormLayout(grupo);
    formulario->setVerticalSpacing(2);
    const auto valor = [grupo, formulario](QLabel *&membro, const char *nome,
                                           const QString &titulo) {
        membro = new QLabel(grupo);
        membro->setObjectName(QLatin1String(nome));
        membro->setTextFormat(Qt::PlainText);
        // Lets the user select a figure and copy it.
        membro->setTextInteractionFlags(Qt::TextSelectableByMouse);
        formulario->addRow(titulo, membro);
    };
    valor(m_lblEseConsumoAnual, "lblEseConsumoAnual", QStringLiteral("Consumo anual:"));
    valor(m_lblEseConsumoVerao, "lblEseConsumoVerao", QStringLiteral("Consumo no verão:"));
    valor(m_lblEseConsumoInverno, "lblEseConsumoInverno", QStringLiteral("Consumo no inverno:"));
    valor(m_lblEseDiferenca, "lblEseDiferenca", QStringLiteral("Diferença:"));
    valor(m_lblEseDiferencaPercentual, "lblEseDiferencaPercentual",
          QStringLiteral("Diferença em %:"));
    QFont destaque = m_lblEseConsumoAnual->font();
    destaque.setBold(true);
    m_lblEseConsumoAnual->setFont(destaque);
    m_lblEseDiferenca->setFont(destaque);
    layout->addWidget(grupo);

    // The parts beside those of the main window's design, the first part on top.
    QChart *grafico = NovoGrafico(m_separador);
    auto *serie = new QHorizontalBarSeries;
    // Both sets are created for kParcelas bars because mostrarResultados replaces values in place
    // and never appends.
    serie->append(NovoConjunto(QStringLiteral("Janela principal"), kCorPrincipal, kParcelas));
    serie->append(NovoConjunto(QStringLiteral("E se..."), kCorEse, kParcelas));
    serie->setBarWidth(0.8);
    // Added before the axes are made: Qt attaches an axis to a series only when both are in the
    // same chart.
    grafico->addSeries(serie);
    EixosDasParcelas(*grafico, *serie);
    // Beside the bars: below them it would leave the eight rows too little height for their names.
    grafico->legend()->setAlignment(Qt::AlignRight);
    m_chtEse = NovaVista(QStringLiteral("chtEse"), grafico, *this, m_plataforma);
    m_chtEse->setMinimumSize(250, 200);
    m_chtEse->setAccessibleName(QStringLiteral("Gráfico das parcelas: janela principal e E se"));
    m_chtEse->setAccessibleDescription(
        QStringLiteral("Consumo de cada parcela, em kWh/m², com os dados da janela principal e "
                       "com os de E se..., lado a lado.") +
        QString::fromUtf16(kDicaTabelaDoGrafico));
    LigarTabelaDoGrafico(*m_chtEse, *this);
    layout->addWidget(m_chtEse, 1);
    return lado;
}

// ---- reading the main window ----

void AbaEse::recomecar()
{
    const QChar separador = m_fonte.separadorAnalise();
    // The texts in m_base and m_textos were written with the old separator. Forgetting the base
    // forces a full new start below, even if the main window's texts happen to be equal.
    if (separador != m_separador) {
        m_separador = separador;
        m_chtEse->chart()->setLocale(LocaleDosGraficos(m_separador));
        m_base.reset();
    }
    const TextosEntrada textos = m_fonte.textosAnalise();
    // Shown again with the main window as it was: the changes made here stay.
    if (m_base && textos == *m_base)
        return;
    // Cleared before the calculation, so that a design that fails leaves no base and the handlers
    // have nothing to change.
    m_base.reset();
    std::optional<ComparacaoEse> comparacao;
    try {
        // The consumption to compare with is what this call finds out, so 0 is passed; the
        // differences it returns have no meaning and are set to zero further down.
        const ResultadoEse r = CalcularEse(textos, m_separador, 0);
        // A failed check comes back as a value and a conversion error as an exception. Either way
        // the message is shown and `comparacao` stays empty.
        if (const auto *falha = std::get_if<FalhaValidacao>(&r))
            mostrarMensagem(MensagemDaFalha(*falha), true);
        else
            comparacao = std::get<ComparacaoEse>(r);
    } catch (const ErroConversao &erro) {
        mostrarMensagem(erro.mensagem(), true);
    }
    // Without a valid design the inputs are locked and the labels emptied, while the chart keeps
    // its earlier bars and is only faded.
    m_controles->setEnabled(comparacao.has_value());
    m_chtEse->chart()->setOpacity(comparacao ? 1.0 : 0.3);
    if (!comparacao) {
        for (QLabel *l : {m_lblEseConsumoAnual, m_lblEseConsumoVerao, m_lblEseConsumoInverno,
                          m_lblEseDiferenca, m_lblEseDiferencaPercentual})
            l->clear();
        atualizarBotoes();
        return;
    }
    // Base and copy start out equal, so applying and going back stay disabled until something
    // changes. The members are all set before the calls below, which read them.
    m_base = textos;
    m_textos = textos;
    m_consumoBase = comparacao->calculo.resultado.E;
    m_partesBase = comparacao->partes;
    mostrarMensagem(QString(), false);
    mostrarControles(nullptr);
    // The main window's design compared with itself: the differences replace those calculated
    // against 0.
    comparacao->diferenca = 0;
    comparacao->diferencaPercentual = 0;
    mostrarResultados(*comparacao);
    atualizarBotoes();
}

// ---- a user's changes ----

void AbaEse::deslizanteMovido(const Linha &linha, int passo)
{
    if (!m_base)
        return;
    const DescricaoEntrada &e = EntradaDoDado(linha.dado);
    // The change is made in a copy; m_textos takes it only if tentar accepts it.
    TextosEntrada candidato = m_textos;
    // The step's value is written as text with the datum's own number of decimals, so a slider's
    // change goes through the same reading and checks as a typed one. With no box given to tentar,
    // this row's box is rewritten too.
    candidato.*e.texto = TextoNumero(ValorNoPasso(linha.dado, passo), e.casas, m_separador);
    tentar(candidato, nullptr);
}

void AbaEse::caixaEditada(const Linha &linha, const QString &texto)
{
    if (!m_base)
        return;
    TextosEntrada candidato = m_textos;
    // The text is taken just as typed. Passing the box on keeps tentar from rewriting it under the
    // user's cursor.
    candidato.*EntradaDoDado(linha.dado).texto = texto;
    tentar(candidato, linha.caixa);
}

void AbaEse::listaEscolhida(const Linha &linha, int posicao)
{
    if (!m_base || posicao < 0)
        return;
    const DescricaoEntrada &e = EntradaDoDado(linha.dado);
    TextosEntrada candidato = m_textos;
    // The hours have no catalogue value to copy: their position alone is the input.
    if (!e.ehNumero()) {
        candidato.*e.posicao = posicao;
    } else {
        // An entry of the catalogue fixes the property, as in the main window;
        // "Definido pelo usuário" frees it at the value it has.
        const DescricaoEntrada &lista = EntradaDaLista(e.lista);
        candidato.*lista.posicao = posicao;
        candidato.*lista.texto = linha.lista->itemText(posicao);
        // Entry 0 of the list is the user's own value, so the catalogue is one behind: entry 3
        // takes catalogo[2]. For entry 0, or one past the catalogue's end, the property's text
        // stays as it was.
        const std::span<const ItemCatalogo> catalogo = CatalogoDaLista(e.lista);
        if (posicao > 0 && posicao <= int(catalogo.size()))
            candidato.*e.texto =
                TextoValorCatalogo(catalogo[std::size_t(posicao - 1)].valor, m_separador);
    }
    tentar(candidato, nullptr);
}

// Changes from sliders, boxes and lists all pass through here as a complete set of texts.
// `digitando` is the box being typed in, or null when the change came from a slider or a list.
bool AbaEse::tentar(const TextosEntrada &candidato, const QLineEdit *digitando)
{
    std::optional<ComparacaoEse> comparacao;
    try {
        // Compared with the main window's consumption as recomecar() last kept it, not with the
        // previous change made here.
        const ResultadoEse r = CalcularEse(candidato, m_separador, m_consumoBase);
        if (const auto *falha = std::get_if<FalhaValidacao>(&r))
            mostrarMensagem(MensagemDaFalha(*falha), true);
        else
            comparacao = std::get<ComparacaoEse>(r);
    } catch (const ErroConversao &erro) {
        mostrarMensagem(erro.mensagem(), true);
    }
    // A box keeps a refused text, so a number can be typed through stages that fail. The buttons
    // meanwhile still work on m_textos, the last design accepted.
    if (!comparacao) {
        // The last good design stays, with its figures; a slider or list shows it again.
        if (!digitando)
            mostrarControles(nullptr);
        return false;
    }
    // Taken over before mostrarControles, which reads the design from m_textos and not from the
    // candidate.
    m_textos = candidato;
    mostrarMensagem(QString(), false);
    mostrarControles(digitando);
    mostrarResultados(*comparacao);
    atualizarBotoes();
    return true;
}

// ---- showing ----

void AbaEse::mostrarControles(const QLineEdit *digitando)
{
    // Whenever this runs, m_textos has already passed CalcularEse with this separator, so it is
    // read without a check of its own.
    const EntradasModelo valores = LerEntradas(m_textos, m_separador);
    for (const Linha &linha : m_linhas) {
        const DescricaoEntrada &e = EntradaDoDado(linha.dado);
        if (!e.ehNumero()) {
            linha.lista->setCurrentIndex(m_textos.*e.posicao);
            continue;
        }
        bool livre = true;
        if (linha.lista) {
            // A position above 0 is a catalogue entry that fixes the property; 0 or -1 leaves
            // slider and box free.
            const int posicao = m_textos.*EntradaDaLista(e.lista).posicao;
            linha.lista->setCurrentIndex(posicao);
            livre = posicao <= 0;
        }
        {
            // Without the block, setValue would call deslizanteMovido, which would replace a typed
            // number by the text of the nearest step and start another calculation from inside
            // this one.
            const QSignalBlocker bloqueio(linha.deslizante);
            linha.deslizante->setValue(
                PassoDoValor(linha.dado, ValorDigitado(valores, linha.dado)));
        }
        linha.deslizante->setEnabled(livre);
        // Read-only rather than disabled, so a value fixed by the catalogue can still be selected
        // and copied.
        linha.caixa->setReadOnly(!livre);
        // The box being typed in keeps what is typed; the others show the design.
        if (linha.caixa != digitando && linha.caixa->text() != m_textos.*e.texto)
            linha.caixa->setText(m_textos.*e.texto);
    }
}

QString AbaEse::consumo(double valor) const
{
    return TextoNumero(valor, 2, m_separador) + QStringLiteral(" kWh/m²");
}

void AbaEse::mostrarResultados(const ComparacaoEse &c)
{
    const ResultadoModelo &r = c.calculo.resultado;
    m_lblEseConsumoAnual->setText(consumo(r.E));
    m_lblEseConsumoVerao->setText(consumo(r.S));
    m_lblEseConsumoInverno->setText(consumo(r.W));
    m_lblEseDiferenca->setText(TextoDiferenca(c.diferenca, m_separador) +
                               QStringLiteral(" kWh/m²"));
    // A percentage that is not a number is shown as a dash.
    m_lblEseDiferencaPercentual->setText(std::isnan(c.diferencaPercentual)
                                             ? QStringLiteral("—")
                                             : TextoDiferenca(c.diferencaPercentual, m_separador) +
                                                   QStringLiteral(" %"));

    // The cast holds because montarResultados adds this bar series first; a series put in before
    // it would break this.
    auto *serie = static_cast<QHorizontalBarSeries *>(m_chtEse->chart()->series()[0]);
    // Both limits start at zero, so the scale includes the line the bars grow from even when every
    // part has the same sign.
    double menor = 0, maior = 0;
    for (int i = 0; i < kParcelas; ++i) {
        // Horizontal bars run from bottom to top, so the order is turned round: of eight parts,
        // part 0 goes to bar 7, at the top, and part 7 to bar 0.
        const int barra = kParcelas - 1 - i;
        const double antes = m_partesBase[std::size_t(i)], agora = c.partes[std::size_t(i)];
        serie->barSets()[0]->replace(barra, antes);
        serie->barSets()[1]->replace(barra, agora);
        menor = std::min({menor, antes, agora});
        maior = std::max({maior, antes, agora});
    }
    // One scale covers the parts of both designs, and it is found again after each change so that
    // no bar leaves the plot.
    AplicarEscala(*static_cast<QValueAxis *>(m_chtEse->chart()->axes(Qt::Horizontal)[0]),
                  EscalaBonita(menor, maior));
}

// An empty text clears the line, and an empty style sheet brings back the normal colour after an
// error.
void AbaEse::mostrarMensagem(const QString &texto, bool erro)
{
    m_lblEseMensagem->setText(texto);
    m_lblEseMensagem->setStyleSheet(erro ? QStringLiteral("color: #C00000;") : QString());
}

void AbaEse::atualizarBotoes()
{
    // Both designs are compared whole, so undoing a change by hand disables the two buttons again.
    const bool mudou = m_base && *m_base != m_textos;
    m_btnEseAplicar->setEnabled(mudou);
    m_btnEseVoltar->setEnabled(mudou);
    // A variant can be stored without any change; a valid base is enough.
    m_btnEseVariante->setEnabled(m_base.has_value());
}

// ---- commands ----

void AbaEse::btnEseAplicarClick()
{
    // m_base is not touched by this handler: the next recomecar() compares it with the main
    // window's texts and starts again if they differ.
    if (!m_base)
        return;
    // Only what changed here, as typed here; the rest as the main window has it now.
    m_fonte.mostrarTextosAnalise(LevarAlteracoes(m_fonte.textosAnalise(), *m_base, m_textos));
}

void AbaEse::btnEseVarianteClick()
{
    if (!m_base)
        return;
    const QString projeto = m_fonte.nomeProjetoAnalise().trimmed();
    // A project named "Casa" gives "Casa (E se)"; one with no name, or only spaces, gives "E se".
    const QString nome =
        projeto.isEmpty() ? QStringLiteral("E se") : QStringLiteral("%1 (E se)").arg(projeto);
    const QStringList guardados =
        GuardarEntreVariantes(*this, m_fonte, m_plataforma, m_separador, {{nome, m_textos}});
    // The message quotes the name that came back, not the one asked for. An empty list leaves the
    // earlier message in place.
    if (!guardados.isEmpty())
        mostrarMensagem(
            QStringLiteral("Guardado entre as variantes como \"%1\".").arg(guardados.front()),
            false);
}

void AbaEse::btnEseVoltarClick()
{
    // With the base still there, recomecar() would find the main window's texts unchanged and
    // return early, keeping the very changes this button undoes.
    m_base.reset();
    recomecar();
}

} // namespace termiva
