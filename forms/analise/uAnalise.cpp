// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/analise/uAnalise.h"

#include "forms/analise/aba_ese.h"
#include "forms/analise/graficos.h"
#include "forms/comando.h"
#include "model/numeros.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxLayout>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <cmath>
#include <initializer_list>

namespace termiva {

namespace {

const QColor kCorAumenta(0xc0, 0x50, 0x4d);
const QColor kCorReduz(0x4f, 0x81, 0xbd);
const QString kUnidadeConsumo = QStringLiteral("kWh/m²");

} // namespace

TfrmAnalise::TfrmAnalise(FonteAnalise &fonte, Plataforma &plataforma, QWidget *pai)
    : QWidget(pai, Qt::Window), m_fonte(fonte), m_plataforma(plataforma)
{
    setObjectName(QStringLiteral("TfrmAnalise"));
    setWindowTitle(QStringLiteral("Análise do consumo"));
    setAttribute(Qt::WA_QuitOnClose, false);
    m_separador = m_fonte.separadorAnalise();

    auto *layout = new QVBoxLayout(this);
    m_lblConsumoAtual = new QLabel(this);
    m_lblConsumoAtual->setObjectName(QStringLiteral("lblConsumoAtual"));
    m_lblConsumoAtual->setWordWrap(true);
    m_lblConsumoAtual->setTextFormat(Qt::PlainText);
    QFont destaque = m_lblConsumoAtual->font();
    destaque.setBold(true);
    m_lblConsumoAtual->setFont(destaque);
    layout->addWidget(m_lblConsumoAtual);

    m_pgcAnalise = new QTabWidget(this);
    m_pgcAnalise->setObjectName(QStringLiteral("pgcAnalise"));
    layout->addWidget(m_pgcAnalise, 1);
    montarComposicao();
    montarSensibilidade();
    m_abaEse = new AbaEse(m_fonte, m_plataforma);
    m_pgcAnalise->addTab(m_abaEse, QStringLiteral("E se..."));
    montarMeta();

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BotaoFechar(*this));
    layout->addLayout(botoes);

    // Heard while this window lives; a hidden one catches up when it is shown again.
    m_fonte.aoMudarEntradas(*this, [this] {
        if (isVisible())
            ExecutarComando(m_plataforma.mensagens, this, [this] { atualizar(); });
    });
    setMinimumSize(820, 540);
    resize(1000, 640);
}

TfrmAnalise::~TfrmAnalise() = default;

void TfrmAnalise::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    ExecutarComando(m_plataforma.mensagens, this, [this] { atualizar(); });
}

// ---- construction ----

void TfrmAnalise::montarComposicao()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabComposicao"));
    auto *layout = new QHBoxLayout(aba);

    m_grdComposicao = new QTableWidget(kParcelas + 1, 3, aba);
    m_grdComposicao->setObjectName(QStringLiteral("grdComposicao"));
    m_grdComposicao->setHorizontalHeaderLabels(
        {QStringLiteral("Parcela"), kUnidadeConsumo, QStringLiteral("% do total")});
    m_grdComposicao->verticalHeader()->hide();
    m_grdComposicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdComposicao->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdComposicao->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grdComposicao->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grdComposicao->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    for (int linha = 0; linha <= kParcelas; ++linha) {
        auto *nome = new QTableWidgetItem(linha < kParcelas ? NomeDaParcela(Parcela(linha))
                                                            : QStringLiteral("Total"));
        m_grdComposicao->setItem(linha, 0, nome);
        for (int coluna = 1; coluna < 3; ++coluna) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grdComposicao->setItem(linha, coluna, item);
        }
    }
    for (int coluna = 0; coluna < 3; ++coluna) {
        QFont negrito = m_grdComposicao->font();
        negrito.setBold(true);
        m_grdComposicao->item(kParcelas, coluna)->setFont(negrito);
    }
    m_grdComposicao->setMinimumWidth(300);
    m_grdComposicao->setMaximumWidth(340);
    layout->addWidget(m_grdComposicao);

    QChart *grafico = NovoGrafico(m_separador);
    grafico->setTitle(QStringLiteral("Parcelas do consumo anual (kWh/m²)"));
    auto *serie = new QHorizontalStackedBarSeries;
    serie->append(NovoConjunto(QStringLiteral("Aumenta o consumo"), kCorAumenta, kParcelas));
    serie->append(NovoConjunto(QStringLiteral("Reduz o consumo"), kCorReduz, kParcelas));
    serie->setBarWidth(0.6);
    grafico->addSeries(serie);
    auto *categorias = new QBarCategoryAxis;
    // The first part on top.
    for (int i = kParcelas - 1; i >= 0; --i)
        categorias->append(NomeDaParcela(Parcela(i)));
    grafico->addAxis(categorias, Qt::AlignLeft);
    serie->attachAxis(categorias);
    auto *valores = new QValueAxis;
    valores->setTitleText(QStringLiteral("Consumo (kWh/m²)"));
    grafico->addAxis(valores, Qt::AlignBottom);
    serie->attachAxis(valores);
    m_chtComposicao = NovaVista(QStringLiteral("chtComposicao"), grafico, *this, m_plataforma);
    layout->addWidget(m_chtComposicao, 1);

    m_pgcAnalise->addTab(aba, QStringLiteral("Composição"));
}

void TfrmAnalise::montarSensibilidade()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabSensibilidade"));
    // The tornado needs the height for its thirteen rows; the curve sits beside it.
    auto *layout = new QHBoxLayout(aba);

    QChart *grafico = NovoGrafico(m_separador);
    auto *serie = new QHorizontalStackedBarSeries;
    serie->append(
        NovoConjunto(QStringLiteral("Dado no mínimo do intervalo"), kCorReduz, kDadosAnalise));
    serie->append(
        NovoConjunto(QStringLiteral("Dado no máximo do intervalo"), kCorAumenta, kDadosAnalise));
    serie->setBarWidth(0.7);
    grafico->addSeries(serie);
    auto *categorias = new QBarCategoryAxis;
    grafico->addAxis(categorias, Qt::AlignLeft);
    serie->attachAxis(categorias);
    auto *valores = new QCategoryAxis;
    valores->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    valores->setTitleText(QStringLiteral("Consumo anual (kWh/m²)"));
    grafico->addAxis(valores, Qt::AlignBottom);
    serie->attachAxis(valores);
    // Today's consumption, the axis the bars grow from.
    auto *atual = new QLineSeries;
    atual->setName(QStringLiteral("Consumo atual"));
    atual->setPen(QPen(Qt::black, 2));
    grafico->addSeries(atual);
    atual->attachAxis(valores);
    atual->attachAxis(categorias);
    m_chtSensibilidade =
        NovaVista(QStringLiteral("chtSensibilidade"), grafico, *this, m_plataforma);
    grafico->legend()->markers(atual).constFirst()->setVisible(false);
    connect(serie, &QAbstractBarSeries::clicked, this, [this](int indice, QBarSet *) {
        // Bars run bottom to top; the list runs top to bottom.
        m_cmbCurvaDado->setCurrentIndex(kDadosAnalise - 1 - indice);
    });
    layout->addWidget(m_chtSensibilidade, 3);

    auto *lado = new QVBoxLayout;
    layout->addLayout(lado, 2);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("&Curva do consumo com:"), aba);
    m_cmbCurvaDado = new QComboBox(aba);
    m_cmbCurvaDado->setObjectName(QStringLiteral("cmbCurvaDado"));
    m_cmbCurvaDado->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rotulo->setBuddy(m_cmbCurvaDado);
    linha->addWidget(rotulo);
    linha->addWidget(m_cmbCurvaDado);
    linha->addStretch(1);
    lado->addLayout(linha);
    connect(m_cmbCurvaDado, &QComboBox::currentIndexChanged, this,
            [this] { ExecutarComando(m_plataforma.mensagens, this, [this] { mostrarCurva(); }); });

    QChart *curva = NovoGrafico(m_separador);
    const QColor corCurva = kCorReduz.darker(120);
    m_linhaCurva = new QLineSeries;
    m_linhaCurva->setName(QStringLiteral("Consumo anual"));
    m_linhaCurva->setPen(QPen(corCurva, 2));
    m_pontosCurva = new QScatterSeries;
    m_pontosCurva->setName(QStringLiteral("Consumo anual"));
    m_pontosCurva->setMarkerSize(8);
    m_pontosCurva->setColor(corCurva);
    m_pontosCurva->setBorderColor(corCurva);
    m_marcaAtual = new QScatterSeries;
    m_marcaAtual->setName(QStringLiteral("Valor atual"));
    m_marcaAtual->setMarkerSize(10);
    m_marcaAtual->setColor(kCorAumenta);
    // Added last, drawn on top.
    for (QXYSeries *s :
         std::initializer_list<QXYSeries *>{m_linhaCurva, m_pontosCurva, m_marcaAtual})
        curva->addSeries(s);
    auto *eixoX = new QValueAxis;
    auto *eixoY = new QValueAxis;
    eixoY->setTitleText(QStringLiteral("Consumo anual (kWh/m²)"));
    curva->addAxis(eixoX, Qt::AlignBottom);
    curva->addAxis(eixoY, Qt::AlignLeft);
    for (QXYSeries *s :
         std::initializer_list<QXYSeries *>{m_linhaCurva, m_pontosCurva, m_marcaAtual}) {
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    }
    m_chtCurva = NovaVista(QStringLiteral("chtCurva"), curva, *this, m_plataforma);
    lado->addWidget(m_chtCurva, 1);

    m_pgcAnalise->addTab(aba, QStringLiteral("Sensibilidade"));
}

void TfrmAnalise::montarMeta()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabMeta"));
    auto *layout = new QVBoxLayout(aba);
    auto *explicacao =
        new QLabel(QStringLiteral("Escolha um dado e digite o consumo anual que deseja alcançar. O "
                                  "programa calcula o valor desse dado que leva o consumo à meta, "
                                  "com os demais dados como estão na janela principal."),
                   aba);
    explicacao->setWordWrap(true);
    layout->addWidget(explicacao);

    auto *formulario = new QFormLayout;
    formulario->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_cmbMetaDado = new QComboBox(aba);
    m_cmbMetaDado->setObjectName(QStringLiteral("cmbMetaDado"));
    for (int i = 0; i < kDadosNumericos; ++i) {
        const DescricaoDado &d = DadosAnalise()[std::size_t(i)];
        QString nome = QString::fromUtf16(d.nome);
        if (*d.unidade)
            nome += QStringLiteral(" (%1)").arg(QString::fromUtf16(d.unidade));
        m_cmbMetaDado->addItem(nome, i);
    }
    m_cmbMetaDado->setCurrentIndex(int(DadoAnalise::AreaDeVidroFachada));
    formulario->addRow(QStringLiteral("&Dado:"), m_cmbMetaDado);

    m_edtMetaConsumo = new QLineEdit(aba);
    m_edtMetaConsumo->setObjectName(QStringLiteral("edtMetaConsumo"));
    m_edtMetaConsumo->setMaxLength(12);
    m_edtMetaConsumo->setMaximumWidth(120);
    formulario->addRow(QStringLiteral("&Meta de consumo anual (kWh/m²):"), m_edtMetaConsumo);

    m_edtMetaResultado = new QLineEdit(aba);
    m_edtMetaResultado->setObjectName(QStringLiteral("edtMetaResultado"));
    m_edtMetaResultado->setReadOnly(true);
    m_edtMetaResultado->setMaximumWidth(120);
    formulario->addRow(QStringLiteral("&Valor do dado:"), m_edtMetaResultado);
    layout->addLayout(formulario);

    m_lblMetaExplicacao = new QLabel(aba);
    m_lblMetaExplicacao->setObjectName(QStringLiteral("lblMetaExplicacao"));
    m_lblMetaExplicacao->setWordWrap(true);
    m_lblMetaExplicacao->setTextFormat(Qt::PlainText);
    m_lblMetaExplicacao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_lblMetaExplicacao);

    auto *linha = new QHBoxLayout;
    m_btnMetaAplicar = new QPushButton(QStringLiteral("&Aplicar"), aba);
    m_btnMetaAplicar->setObjectName(QStringLiteral("btnMetaAplicar"));
    m_btnMetaAplicar->setToolTip(
        QStringLiteral("Escreve o valor na janela principal; depois, recalcule o consumo"));
    m_btnMetaAplicar->setEnabled(false);
    linha->addWidget(m_btnMetaAplicar);
    linha->addStretch(1);
    layout->addLayout(linha);
    layout->addStretch(1);

    const auto recalcular = [this] {
        ExecutarComando(m_plataforma.mensagens, this, [this] { calcularMeta(); });
    };
    connect(m_cmbMetaDado, &QComboBox::currentIndexChanged, this, recalcular);
    connect(m_edtMetaConsumo, &QLineEdit::textChanged, this, recalcular);
    connect(m_edtMetaConsumo, &QLineEdit::returnPressed, m_btnMetaAplicar, &QPushButton::click);
    LigarComando(m_btnMetaAplicar, &QPushButton::clicked, this, m_plataforma.mensagens,
                 [this] { btnMetaAplicarClick(); });

    m_pgcAnalise->addTab(aba, QStringLiteral("Meta"));
}

// ---- figures ----

QString TfrmAnalise::numero(double valor, int casas) const
{
    return TextoNumero(valor, casas, m_separador);
}

QString TfrmAnalise::valorComUnidade(const DescricaoDado &d, double valor) const
{
    const QString unidade = QString::fromUtf16(d.unidade);
    return numero(valor, d.casas) + (unidade.isEmpty() ? QString() : u' ' + unidade);
}

void TfrmAnalise::atualizar()
{
    const QChar separador = m_fonte.separadorAnalise();
    if (separador != m_separador) {
        m_separador = separador;
        for (QChartView *vista : {m_chtComposicao, m_chtSensibilidade, m_chtCurva})
            vista->chart()->setLocale(LocaleDoSeparador(m_separador));
    }
    m_abaEse->recomecar();

    const TextosEntrada textos = m_fonte.textosAnalise();
    ResultadoModelo r{};
    try {
        const ResultadoCalculo calculo = CalcularEntradas(textos, m_separador);
        if (const auto *falha = std::get_if<FalhaValidacao>(&calculo)) {
            mostrarFalha(MensagemDaFalha(*falha));
            return;
        }
        const CalculoEntradas &c = std::get<CalculoEntradas>(calculo);
        m_projeto = ProjetoAnalise{c.entradas, c.posHoras};
        // The seasons as "Calcular consumo" splits them.
        r = c.resultado;
    } catch (const ErroConversao &erro) {
        mostrarFalha(erro.mensagem());
        return;
    }

    m_lblConsumoAtual->setText(QStringLiteral("Consumo anual: %1 kWh/m²  (verão %2, inverno %3)")
                                   .arg(numero(r.E), numero(r.S), numero(r.W)));
    m_lblConsumoAtual->setStyleSheet(QString());
    m_pgcAnalise->setEnabled(true);
    for (QChartView *vista : {m_chtComposicao, m_chtSensibilidade, m_chtCurva})
        vista->chart()->setOpacity(1.0);
    mostrarComposicao();
    mostrarSensibilidade();
    mostrarCurva();
    calcularMeta();
}

void TfrmAnalise::mostrarFalha(const QString &mensagem)
{
    m_projeto.reset();
    m_lblConsumoAtual->setText(mensagem);
    m_lblConsumoAtual->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_pgcAnalise->setEnabled(false);
    for (QChartView *vista : {m_chtComposicao, m_chtSensibilidade, m_chtCurva})
        vista->chart()->setOpacity(0.3);
    m_valorMeta.reset();
    m_btnMetaAplicar->setEnabled(false);
    m_edtMetaResultado->clear();
    m_lblMetaExplicacao->clear();
}

void TfrmAnalise::mostrarComposicao()
{
    const ProjetoAnalise &p = *m_projeto;
    const ParcelasConsumo partes =
        DecomporConsumo(kCoeficientesModelo, p.entradas, FatorHorasOcupacao(p.posHoras).value());
    double total = 0;
    for (const double parte : partes)
        total += parte;

    auto *serie = static_cast<QHorizontalStackedBarSeries *>(m_chtComposicao->chart()->series()[0]);
    double menor = 0, maior = 0;
    for (int i = 0; i < kParcelas; ++i) {
        const double v = partes[std::size_t(i)];
        m_grdComposicao->item(i, 1)->setText(numero(v));
        m_grdComposicao->item(i, 2)->setText(numero(100 * v / total));
        const int barra = kParcelas - 1 - i;
        serie->barSets()[0]->replace(barra, std::max(v, 0.0));
        serie->barSets()[1]->replace(barra, std::min(v, 0.0));
        menor = std::min(menor, v);
        maior = std::max(maior, v);
    }
    m_grdComposicao->item(kParcelas, 1)->setText(numero(total));
    m_grdComposicao->item(kParcelas, 2)->setText(numero(100));

    const Escala escala = EscalaBonita(menor, maior);
    AplicarEscala(*static_cast<QValueAxis *>(m_chtComposicao->chart()->axes(Qt::Horizontal)[0]),
                  escala);
}

void TfrmAnalise::mostrarSensibilidade()
{
    const ProjetoAnalise &p = *m_projeto;
    const double e = Consumo(kCoeficientesModelo, p);
    m_sensibilidades = Sensibilidade(kCoeficientesModelo, p);

    QChart *grafico = m_chtSensibilidade->chart();
    grafico->setTitle(QStringLiteral("Consumo anual com cada dado nos extremos do seu intervalo "
                                     "(atual: %1 kWh/m²)")
                          .arg(numero(e)));
    auto *serie = static_cast<QHorizontalStackedBarSeries *>(grafico->series()[0]);
    auto *categorias = static_cast<QBarCategoryAxis *>(grafico->axes(Qt::Vertical)[0]);
    QStringList nomes;
    double menor = e, maior = e;
    for (int i = 0; i < kDadosAnalise; ++i) {
        // Largest swing on top: the bars run bottom to top.
        const FaixaSensibilidade &f = m_sensibilidades[std::size_t(kDadosAnalise - 1 - i)];
        // Short enough to be read whole at the window's smallest size.
        nomes << QString::fromUtf16(Descricao(f.dado).rotulo);
        serie->barSets()[0]->replace(i, f.consumoMinimo - e);
        serie->barSets()[1]->replace(i, f.consumoMaximo - e);
        menor = std::min({menor, f.consumoMinimo, f.consumoMaximo});
        maior = std::max({maior, f.consumoMinimo, f.consumoMaximo});
    }
    if (categorias->categories() != nomes) {
        categorias->clear();
        categorias->append(nomes);
    }

    // Labels in absolute consumption, placed relative to today's.
    const Escala escala = EscalaBonita(menor, maior);
    auto *eixo = static_cast<QCategoryAxis *>(grafico->axes(Qt::Horizontal)[0]);
    const QStringList antigos = eixo->categoriesLabels();
    for (const QString &rotulo : antigos)
        eixo->remove(rotulo);
    eixo->setStartValue(escala.inicio - e - escala.passo);
    for (const double marca : MarcasDaEscala(escala))
        eixo->append(numero(marca, escala.casas), marca - e);
    eixo->setRange(escala.inicio - e, escala.fim - e);

    auto *atual = static_cast<QLineSeries *>(grafico->series()[1]);
    atual->replace({QPointF(0, -0.5), QPointF(0, kDadosAnalise - 0.5)});

    // Keep the picked input when the order changes.
    const int antes = m_cmbCurvaDado->currentIndex();
    const QVariant escolhido = antes >= 0 ? m_cmbCurvaDado->itemData(antes) : QVariant();
    const QSignalBlocker bloqueio(m_cmbCurvaDado);
    m_cmbCurvaDado->clear();
    int posicao = 0;
    for (int i = 0; i < kDadosAnalise; ++i) {
        const DadoAnalise dado = m_sensibilidades[std::size_t(i)].dado;
        m_cmbCurvaDado->addItem(QString::fromUtf16(Descricao(dado).nome), int(dado));
        if (escolhido.isValid() && escolhido.toInt() == int(dado))
            posicao = i;
    }
    m_cmbCurvaDado->setCurrentIndex(posicao);
}

void TfrmAnalise::mostrarCurva()
{
    if (!m_projeto || m_cmbCurvaDado->currentIndex() < 0)
        return;
    const ProjetoAnalise &p = *m_projeto;
    const auto dado = DadoAnalise(m_cmbCurvaDado->currentData().toInt());
    const DescricaoDado &d = Descricao(dado);
    const std::vector<PontoCurva> pontos = CurvaConsumo(kCoeficientesModelo, p, dado);

    QList<QPointF> linha;
    double menor = pontos.front().consumo, maior = menor;
    for (const PontoCurva &ponto : pontos) {
        linha << QPointF(ponto.valor, ponto.consumo);
        menor = std::min(menor, ponto.consumo);
        maior = std::max(maior, ponto.consumo);
    }
    const bool horas = dado == DadoAnalise::HorasOcupDia;
    const double atual =
        horas ? kHorasOcupacao[std::size_t(p.posHoras)] : ValorDigitado(p.entradas, dado);

    QChart *grafico = m_chtCurva->chart();
    const QString nome = QString::fromUtf16(d.nome);
    grafico->setTitle(QStringLiteral("Consumo anual conforme %1").arg(nome));
    // Only four hours exist: their points alone, no line through hours nobody can pick.
    m_linhaCurva->replace(horas ? QList<QPointF>() : linha);
    m_pontosCurva->replace(horas ? linha : QList<QPointF>());
    m_linhaCurva->setVisible(!horas);
    m_pontosCurva->setVisible(horas);
    m_marcaAtual->replace({QPointF(atual, Consumo(kCoeficientesModelo, p))});

    auto *eixoX = static_cast<QValueAxis *>(grafico->axes(Qt::Horizontal)[0]);
    const QString unidade = QString::fromUtf16(d.unidade);
    eixoX->setTitleText(unidade.isEmpty() ? nome : QStringLiteral("%1 (%2)").arg(nome, unidade));
    const EixoCurva x = EixoDaCurva(d.minimo, d.maximo, horas);
    eixoX->setRange(x.inicio, x.fim);
    eixoX->setTickType(QValueAxis::TicksDynamic);
    eixoX->setTickAnchor(x.ancora);
    eixoX->setTickInterval(x.passo);
    eixoX->setLabelFormat(QStringLiteral("%.%1f").arg(x.casas));
    AplicarEscala(*static_cast<QValueAxis *>(grafico->axes(Qt::Vertical)[0]),
                  EscalaDaCurva(menor, maior));
}

void TfrmAnalise::calcularMeta()
{
    m_valorMeta.reset();
    m_btnMetaAplicar->setEnabled(false);
    m_edtMetaResultado->clear();
    if (!m_projeto)
        return;
    const QString texto = m_edtMetaConsumo->text();
    if (TextoVazio(texto)) {
        m_lblMetaExplicacao->setText(QStringLiteral("Digite a meta de consumo anual."));
        return;
    }
    const std::optional<Decimal4> alvo = ConverterDecimal(RemoverEspacos(texto), m_separador);
    if (!alvo) {
        m_lblMetaExplicacao->setText(QStringLiteral("Valor inválido para a meta de consumo."));
        return;
    }

    const auto dado = DadoAnalise(m_cmbMetaDado->currentData().toInt());
    const DescricaoDado &d = Descricao(dado);
    const QString nome = QString::fromUtf16(d.nome);
    const double meta = alvo->paraDouble();
    const SolucaoMeta s = ResolverMeta(kCoeficientesModelo, *m_projeto, dado, meta);
    m_valorMeta = numero(s.valor, d.casas);
    m_edtMetaResultado->setText(valorComUnidade(d, s.valor));
    m_btnMetaAplicar->setEnabled(true);

    if (s.alcancavel) {
        m_lblMetaExplicacao->setText(
            QStringLiteral("Com %1 = %2, o consumo anual fica em %3 kWh/m² (meta: %4 kWh/m²).")
                .arg(nome, valorComUnidade(d, s.valor), numero(s.consumo), numero(meta)));
        return;
    }
    if (s.semEfeito) {
        m_lblMetaExplicacao->setText(
            QStringLiteral("A meta não pode ser alcançada: com os demais dados como estão, %1 "
                           "não altera o consumo anual, que fica em %2 kWh/m².")
                .arg(nome, numero(s.consumo)));
        m_btnMetaAplicar->setEnabled(false);
        return;
    }
    m_lblMetaExplicacao->setText(
        QStringLiteral("A meta não pode ser alcançada variando só %1 no intervalo aceito (%2 a "
                       "%3). O consumo mais próximo da meta é %4 kWh/m², com %1 = %5.")
            .arg(nome, numero(d.minimo, d.casas), valorComUnidade(d, d.maximo), numero(s.consumo),
                 valorComUnidade(d, s.valor)));
}

void TfrmAnalise::btnMetaAplicarClick()
{
    if (!m_valorMeta)
        return;
    const auto dado = DadoAnalise(m_cmbMetaDado->currentData().toInt());
    m_fonte.aplicarValorAnalise(Descricao(dado).campo, *m_valorMeta);
}

} // namespace termiva
