#include "platform/impressao_qt.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace termiva {

namespace {

class SuperficieQPrinter final : public SuperficieImpressao {
public:
    explicit SuperficieQPrinter(std::unique_ptr<QPrinter> impressora)
        : m_impressora(std::move(impressora))
    {
    }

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
        QFont fonte(QStringLiteral("Courier New"));
        fonte.setStyleHint(QFont::TypeWriter);
        fonte.setPointSize(pontosFonte);
        m_pintor.setFont(fonte);
        return true;
    }

    int alturaTexto() const override { return m_pintor.fontMetrics().height(); }
    int larguraTexto(const QString &texto) const override
    {
        return m_pintor.fontMetrics().horizontalAdvance(texto);
    }
    int larguraPagina() const override { return m_impressora->width(); }
    int alturaPagina() const override { return m_impressora->height(); }

    bool escrever(int x, int y, const QString &texto) override
    {
        // y is the top of the line, as on the original canvas.
        m_pintor.drawText(x, y + m_pintor.fontMetrics().ascent(), texto);
        return m_pintor.isActive();
    }

    bool novaPagina() override { return m_impressora->newPage(); }
    bool terminar() override { return m_pintor.end(); }
    void abortar() override
    {
        m_impressora->abort();
        m_pintor.end();
    }

private:
    std::unique_ptr<QPrinter> m_impressora;
    QPainter m_pintor;
};

} // namespace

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

} // namespace termiva
