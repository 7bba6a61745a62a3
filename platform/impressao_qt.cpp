// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/impressao_qt.h"

#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace termiva {

namespace {

class SuperficieQPrinter final : public SuperficieImpressao {
public:
    explicit SuperficieQPrinter(std::unique_ptr<QPrinter> impressora)
        : m_impressora(std::move(impressora))
    {}

    ~SuperficieQPrinter() override
    {
        if (m_pintor.isActive())
            abortar();
    }

    bool iniciar(const QString &nomeDocumento, int pontosFonte) override
    {
        m_impressora->setDocName(nomeDocumento);
        // A QPrinter with no printer behind it still reports itself valid:
        // only begin() tells whether anything can be printed.
        if (!m_pintor.begin(m_impressora.get()))
            return false;
        // The report was laid out for "MS Sans Serif"; these faces stand in for
        // it, in order, wherever it is missing.
        QFont fonte;
        fonte.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"),
                           QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        fonte.setStyleHint(QFont::SansSerif);
        // Points become device units at the printer's own vertical resolution,
        // rounded to the nearest unit, so the size holds on any printer.
        fonte.setPixelSize(qMax(1, qRound(pontosFonte * m_impressora->logicalDpiY() / 72.0)));
        m_pintor.setFont(fonte);
        return EmOrdem();
    }

    int alturaTexto() const override { return m_pintor.fontMetrics().height(); }
    int larguraTexto(const QString &texto) const override
    {
        return m_pintor.fontMetrics().horizontalAdvance(texto);
    }
    // The printable area, whose top-left corner is the painter's origin.
    int larguraPagina() const override { return m_impressora->width(); }
    int alturaPagina() const override { return m_impressora->height(); }

    bool escrever(int x, int y, const QString &texto) override
    {
        // y is the top of the line; QPainter draws on the baseline.
        m_pintor.drawText(x, y + m_pintor.fontMetrics().ascent(), texto);
        return m_pintor.isActive() && EmOrdem();
    }

    bool novaPagina() override { return m_impressora->newPage() && EmOrdem(); }

    bool terminar() override { return m_pintor.end() && EmOrdem(); }

    // Neither the PDF nor the CUPS engine can cancel a job once begun, so
    // whatever was drawn is closed off as it stands.
    QPainter *pintor() override { return m_pintor.isActive() ? &m_pintor : nullptr; }
    QPagedPaintDevice *dispositivo() override
    {
        return m_pintor.isActive() ? m_impressora.get() : nullptr;
    }

    void abortar() override
    {
        m_impressora->abort();
        if (m_pintor.isActive())
            m_pintor.end();
    }

private:
    bool EmOrdem() const
    {
        return m_impressora->printerState() != QPrinter::Error &&
               m_impressora->printerState() != QPrinter::Aborted;
    }

    std::unique_ptr<QPrinter> m_impressora;
    QPainter m_pintor;
};

} // namespace

QPageSize TamanhoPaginaRegional(const QLocale &local)
{
    // Where Letter is the paper sold; A4 everywhere else.
    static constexpr QLocale::Territory kCarta[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,
        QLocale::Chile,        QLocale::Colombia,   QLocale::Venezuela,
        QLocale::Philippines,  QLocale::PuertoRico, QLocale::CostaRica,
        QLocale::Guatemala,    QLocale::Panama,     QLocale::DominicanRepublic};
    for (const QLocale::Territory territorio : kCarta)
        if (local.territory() == territorio)
            return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

std::unique_ptr<SuperficieImpressao> CriarImpressoraPadrao()
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull())
        return nullptr;
    auto impressora = std::make_unique<QPrinter>(padrao, QPrinter::HighResolution);
    return CriarSuperficieImpressora(std::move(impressora));
}

std::unique_ptr<SuperficieImpressao> CriarSuperficieImpressora(std::unique_ptr<QPrinter> impressora)
{
    return std::make_unique<SuperficieQPrinter>(std::move(impressora));
}

std::optional<QByteArray> DesenharPdf(const std::function<bool(SuperficieImpressao &)> &desenhar)
{
    // Qt's PDF engine writes to a named file: the document is drawn in a
    // private folder first, then handed over whole.
    const QTemporaryDir pasta;
    if (!pasta.isValid())
        return std::nullopt;
    const QString rascunho = pasta.filePath(QStringLiteral("documento.pdf"));
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setOutputFormat(QPrinter::PdfFormat);
    impressora->setOutputFileName(rascunho);
    impressora->setCreator(QStringLiteral("Termiva-NEV"));
    impressora->setPageSize(TamanhoPaginaRegional(QLocale::system()));
    {
        const std::unique_ptr<SuperficieImpressao> superficie =
            CriarSuperficieImpressora(std::move(impressora));
        if (!desenhar(*superficie))
            return std::nullopt;
    }
    QFile documento(rascunho);
    if (!documento.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Qt's PDF engine does not tell of a write that failed (a temporary
    // folder that filled up): the draft is checked whole before anyone uses it.
    QByteArray bytes = documento.readAll();
    if (!PdfCompleto(bytes))
        return std::nullopt;
    return bytes;
}

bool PdfCompleto(QByteArrayView pdf)
{
    if (!pdf.startsWith("%PDF-"))
        return false;
    QByteArrayView fim = pdf;
    while (!fim.isEmpty() && (fim.back() == '\n' || fim.back() == '\r' || fim.back() == ' '))
        fim.chop(1);
    if (!fim.endsWith("%%EOF"))
        return false;
    fim.chop(5);
    // The trailer names where the cross-reference table starts: a cut anywhere
    // before it, or a table that is not there, fails.
    const qsizetype marca = fim.lastIndexOf(QByteArrayView("startxref"));
    if (marca < 0)
        return false;
    bool ok = false;
    const qlonglong posicao = fim.sliced(marca + 9).trimmed().toLongLong(&ok);
    if (!ok || posicao <= 0 || posicao >= marca)
        return false;
    const QByteArrayView tabela = pdf.sliced(posicao);
    return tabela.startsWith("xref") || (tabela.front() >= '0' && tabela.front() <= '9');
}

} // namespace termiva
