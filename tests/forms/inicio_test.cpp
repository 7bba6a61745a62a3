// SPDX-License-Identifier: GPL-3.0-or-later

// The real start-up, as the program runs it: the tests themselves run inside
// the program's own application object.

#include "app/janelas.h"
#include "app/programa.h"
#include "forms/uDadosAdicionais.h"
#include "forms/uDadosCabecaRelatorio.h"
#include "forms/uFatorProtecaoBrise.h"
#include "forms/uPrincipal.h"
#include "forms/uSobre.h"
#include "forms/uTipoCobertura.h"
#include "platform/aplicacao.h"
#include "platform/desenho_svg.h"
#include "support/janela_principal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace termiva;
using namespace termiva::teste;

namespace {
AplicacaoTermiva *Aplicacao() { return qobject_cast<AplicacaoTermiva *>(qApp); }

// An object whose handler fails the way an unexpected error would.
class ManipuladorQueFalha final : public QObject {
public:
    bool event(QEvent *evento) override
    {
        if (evento->type() == QEvent::User)
            throw std::runtime_error("falha inesperada no manipulador");
        return QObject::event(evento);
    }
};
} // namespace

TEST(Inicio, TituloTextosDoQtFonteEIcone)
{
    ASSERT_NE(Aplicacao(), nullptr) << "the tests must run in the program's application object";
    EXPECT_EQ(TituloAplicacao(), QStringLiteral("Termiva-NEV 1.0"));

    // The Yes/No of the exit question and the file dialogs come from Qt's own translations.
    QMessageBox caixa(QMessageBox::Question, QString(), QString(),
                      QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(caixa.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
              QStringLiteral("Sim"));
    EXPECT_EQ(caixa.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
              QStringLiteral("Não"));

    const QFont fonte = QApplication::font();
    EXPECT_EQ(fonte.pointSize(), 8);
    // The installed faces of the list, in its order; the first is the one used.
    QStringList instaladas;
    for (const QString &familia : {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("DejaVu Sans")})
        if (QFontDatabase::families().contains(familia, Qt::CaseInsensitive))
            instaladas << familia;
    ASSERT_FALSE(instaladas.isEmpty());
    EXPECT_EQ(fonte.families(), instaladas);
    EXPECT_EQ(QFontInfo(fonte).family(), instaladas.constFirst());
    // The window icon gives every size asked for, from the nearest drawing.
    const QIcon icone = QApplication::windowIcon();
    for (const int lado : {16, 20, 48, 256, 512}) {
        const QPixmap desenho = icone.pixmap(QSize(lado, lado), 1.0);
        EXPECT_EQ(desenho.size(), QSize(lado, lado)) << lado;
        EXPECT_GT(qAlpha(desenho.toImage().pixel(lado / 2, lado / 2)), 0) << lado;
    }
}

TEST(Inicio, ErroQueEscapaDeUmManipuladorVaiAoRelatorioGeral)
{
    AplicacaoTermiva *app = Aplicacao();
    ASSERT_NE(app, nullptr);
    MensagensRoteirizadas mensagens;
    app->definirMensagens(&mensagens);
    ManipuladorQueFalha objeto;

    QEvent direto(QEvent::User);
    QCoreApplication::sendEvent(&objeto, &direto);
    QCoreApplication::postEvent(&objeto, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&objeto, QEvent::User);
    app->definirMensagens(&ErroGeralDosTestes());

    EXPECT_EQ(mensagens.informadas,
              QStringList(2, QStringLiteral("falha inesperada no manipulador")));
}

// In the tests the same report fails the running test, unless the test scripted it.
TEST(Inicio, ErroNaoRoteirizadoNoRelatorioGeralFalhaOTeste)
{
    ManipuladorQueFalha objeto;
    QEvent evento(QEvent::User);
    EXPECT_NONFATAL_FAILURE(QCoreApplication::sendEvent(&objeto, &evento),
                            "unexpected error report: falha inesperada no manipulador");

    ErroGeralDosTestes().esperados.push_back(QStringLiteral("falha inesperada no manipulador"));
    QCoreApplication::sendEvent(&objeto, &evento);
    EXPECT_TRUE(ErroGeralDosTestes().esperados.empty());
}

TEST(Inicio, CadaJanelaSeApresentaPeloProprioNome)
{
    PlataformaDeTeste plataforma;
    const Janelas j = CriarJanelas(plataforma.servicos);
    // Start-up builds the main window alone; each dialog waits for its first use.
    EXPECT_TRUE(j.frmPrincipal->findChildren<QDialog *>().isEmpty());
    EXPECT_FALSE(j.frmSobre.criado());
    const std::pair<const QObject *, const char *> janelas[] = {
        {j.frmPrincipal.get(), "termiva::TfrmPrincipal"},
        {j.frmTipoDeCobertura, "termiva::TfrmTipoDeCobertura"},
        {j.frmSobre, "termiva::TfrmSobre"},
        {j.frmDadosCabecaParaRelatorio, "termiva::TfrmDadosCabecaParaRelatorio"},
        {j.frmDadosAdicionais, "termiva::TfrmDadosAdicionais"},
        {j.frmFatoresDeProtecaoBrise, "termiva::TfrmFatoresDeProtecaoBrise"},
    };
    for (const auto &[janela, nome] : janelas)
        EXPECT_STREQ(janela->metaObject()->className(), nome);
    // Built once, then kept.
    EXPECT_EQ(j.frmSobre.get(), j.frmSobre.get());
    EXPECT_EQ(j.frmPrincipal->findChildren<TfrmSobre *>().size(), 1);
    EXPECT_EQ(j.frmPrincipal->findChildren<QDialog *>().size(), 5);
}

TEST(Inicio, DesenhosFeitosNaCompilacaoIguaisAoSvg)
{
    // The logo's box and the drawing made for it at build time, at both scales.
    JanelaPrincipal t;
    const auto *logo = t.janela().findChild<QLabel *>(QStringLiteral("imgLogos"));
    ASSERT_NE(logo, nullptr);
    const QString svg = QStringLiteral(":/icons/logo.svg");
    for (const int escala : {1, 2}) {
        const QImage pronto = LerDesenhoPronto(svg, logo->size(), escala);
        ASSERT_FALSE(pronto.isNull()) << escala;
        EXPECT_EQ(pronto.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  DesenhoSvg(svg, logo->size(), escala))
            << escala;
    }
    EXPECT_TRUE(LerDesenhoPronto(svg, logo->size() + QSize(1, 0), 1).isNull());

    // Each icon file as Qt's SVG engine draws the icon, at both scales (Qt
    // reads the @2x file only on a screen that needs it).
    const auto premultiplicada = [](const QImage &imagem) {
        return imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (const char *nome : {"novo", "abrir", "salvar", "fechar", "imprimir", "analise", "ajuda",
                             "detalhe", "dados_adicionais"}) {
        const QString base = QStringLiteral(":/icons/") + QLatin1String(nome);
        const QIcon vetor(base + QStringLiteral(".svg"));
        EXPECT_EQ(premultiplicada(QImage(base + QStringLiteral(".png"))),
                  premultiplicada(vetor.pixmap(QSize(16, 16), 1.0).toImage()))
            << nome;
        EXPECT_EQ(premultiplicada(QImage(base + QStringLiteral("@2x.png"))),
                  premultiplicada(vetor.pixmap(QSize(16, 16), 2.0).toImage()))
            << nome;
    }
}
