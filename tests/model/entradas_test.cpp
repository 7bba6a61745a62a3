// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/analise.h"
#include "model/entradas.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace termiva;

namespace {

QString Guia()
{
    QFile arquivo(QStringLiteral(TERMIVA_FONTES "/resources/help/NORDA.HLP"));
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

QString Texto(const char16_t *texto) { return texto ? QString::fromUtf16(texto) : QString(); }

} // namespace

// Every reader of the table relies on these: a row per Campo in its order, the
// model's numbers dense and in order (and the analysis's), each property box
// beside its list, and no two rows sharing a control, a column or an anchor.
TEST(Entradas, UmaLinhaPorDadoSemRepeticoes)
{
    QSet<QString> controles, colunas, ancoras;
    int numeros = 0;
    for (std::size_t k = 0; k < kEntradas.size(); ++k) {
        const DescricaoEntrada &e = kEntradas[k];
        SCOPED_TRACE(e.controle);
        EXPECT_EQ(int(e.campo), int(k));
        controles << QLatin1String(e.controle);
        colunas << QLatin1String(e.coluna);
        ancoras << QLatin1String(e.ancora);
        if (e.ehNumero()) {
            EXPECT_EQ(e.numero, numeros++);
            EXPECT_NE(e.modelo, nullptr);
            EXPECT_NE(e.texto, nullptr);
            EXPECT_LT(e.minimo, e.maximo);
        } else {
            EXPECT_EQ(e.tipo, TipoEntrada::Lista);
            EXPECT_NE(e.posicao, nullptr);
        }
        if (e.tipo == TipoEntrada::NumeroDeCatalogo) {
            EXPECT_EQ(EntradaDaLista(e.lista).tipo, TipoEntrada::Lista);
        }
    }
    EXPECT_EQ(numeros, kNumerosEntrada);
    // The analysis's names stand for the model's numbers in their order, then the hours.
    using D = DadoAnalise;
    const std::pair<DadoAnalise, Campo> analise[] = {
        {D::Comprimento, Campo::Comprimento},
        {D::Largura, Campo::Largura},
        {D::PeDireito, Campo::PeDireito},
        {D::NumPavimentos, Campo::NumPavimentos},
        {D::PessoasPavimento, Campo::PessoasPavimento},
        {D::PotInstaladaIlumin, Campo::PotInstaladaIlumin},
        {D::PotInstaladaEquip, Campo::PotInstaladaEquip},
        {D::FatorSolar, Campo::ValorFatorSolarDosVidros},
        {D::AreaDeVidroFachada, Campo::AreaDeVidroFachada},
        {D::FatorProtecaoBrise, Campo::FatorProtecaoBrise},
        {D::Transmitancia, Campo::Transmitancia},
        {D::Absortividade, Campo::Absortividade},
        {D::HorasOcupDia, Campo::HorasOcupDia},
    };
    for (const auto &[dado, campo] : analise)
        EXPECT_EQ(Descricao(dado).campo, campo) << int(dado);
    EXPECT_EQ(controles.size(), kCampos);
    EXPECT_EQ(colunas.size(), kCampos);
    EXPECT_EQ(ancoras.size(), kCampos);
}

// The guide's tables of ranges and of the checks' messages say what the
// program does: a range or a message changed in one place only fails here.
TEST(Entradas, OGuiaMostraAsFaixasEAsMensagensDaTabela)
{
    const QString guia = Guia();
    ASSERT_FALSE(guia.isEmpty());
    for (const DescricaoEntrada &e : kEntradas) {
        SCOPED_TRACE(e.controle);
        EXPECT_TRUE(guia.contains(QStringLiteral("<a name=\"%1\">").arg(QLatin1String(e.ancora))));
        const QString passo = QStringLiteral("<tr><td>%1</td><td>").arg(int(e.campo) + 1);
        const QString vazio = QStringLiteral("<tt>%1</tt></td>").arg(Texto(e.vazio));
        if (!e.ehNumero()) {
            const QRegularExpression linha(
                QRegularExpression::escape(passo) +
                QStringLiteral("[^<]*</td><td>(<a [^>]*></a>)?") +
                QRegularExpression::escape(vazio + QStringLiteral("<td>—</td><td>—</td></tr>")));
            EXPECT_TRUE(guia.contains(linha)) << linha.pattern().toStdString();
            continue;
        }
        const QString faixa = TextoFaixa(e);
        EXPECT_TRUE(guia.contains(
            QRegularExpression(QStringLiteral("<td>%1</td><td>[^<]*</td><td>%2</td></tr>")
                                   .arg(QRegularExpression::escape(Texto(e.nome)),
                                        QRegularExpression::escape(faixa)))))
            << "faixa " << faixa.toStdString();
        const QString mensagens =
            passo + Texto(e.nome) + QStringLiteral("</td><td>") + vazio +
            QStringLiteral(
                "<td><tt>%1</tt></td><td><tt>Valor fora do intervalo<br>%2</tt></td></tr>")
                .arg(Texto(e.invalido), faixa);
        EXPECT_TRUE(guia.contains(mensagens)) << mensagens.toStdString();
    }
}
