// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/janelas_ao_lado.h"

#include "data/lugar_janelas.h"

#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace termiva {

JanelasAoLado::JanelasAoLado(QWidget &principal, FonteAnalise &fonte, Plataforma &plataforma,
                             std::function<void(QWidget &)> preparar)
    : m_principal(principal), m_fonte(fonte), m_plataforma(plataforma),
      m_preparar(std::move(preparar))
{}

JanelasAoLado::~JanelasAoLado()
{
    // Closing the program does not hide the windows it owns: their places
    // are kept here, before they go.
    for (QWidget *janela : {m_analise.data(), m_variantes.data(), m_estudo.data()})
        if (janela && janela->isVisible()) {
            if (QWindow *nativa = janela->windowHandle())
                QObject::disconnect(nativa, nullptr, this, nullptr);
            GuardarGeometria(janela->objectName(), janela->saveGeometry());
        }
}

void JanelasAoLado::mostrarAnalise()
{
    if (!m_analise) {
        m_analise = CriarJanelaAnalise(m_fonte, m_plataforma, &m_principal);
        if (m_analise)
            m_preparar(*m_analise);
    }
    if (m_analise)
        mostrarAoLado(*m_analise);
}

void JanelasAoLado::mostrarVariantes()
{
    if (!m_variantes) {
        // The project's variants, or the user's store: the window follows
        // the project from then on.
        m_variantes = CriarJanelaVariantes(m_fonte, m_plataforma, m_fonte.arquivoVariantesAnalise(),
                                           &m_principal);
        if (m_variantes)
            m_preparar(*m_variantes);
    }
    if (m_variantes)
        mostrarAoLado(*m_variantes);
}

void JanelasAoLado::mostrarEstudo()
{
    if (!m_estudo) {
        m_estudo = CriarJanelaEstudo(m_fonte, m_plataforma, &m_principal);
        if (m_estudo)
            m_preparar(*m_estudo);
    }
    if (m_estudo)
        mostrarAoLado(*m_estudo);
}

QString JanelasAoLado::arquivoVariantes() const
{
    if (!m_arquivoVariantes.isEmpty())
        return m_arquivoVariantes;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return pasta.isEmpty() ? QString() : pasta + QStringLiteral("/variantes.csv");
}

void JanelasAoLado::mostrarAoLado(QWidget &janela)
{
    // The first time: where the user left it in an earlier run, else beside
    // the main window, so that both can be seen while typing.
    const bool primeiraVez = !janela.windowHandle();
    if (primeiraVez) {
        const QByteArray guardada = GeometriaGuardada(janela.objectName());
        if (guardada.isEmpty() || !janela.restoreGeometry(guardada)) {
            if (const QScreen *tela = m_principal.screen()) {
                // Its own frame is not known before it is shown: the main window's stands in.
                const QRect dentro = m_principal.geometry(), fora = m_principal.frameGeometry();
                const QMargins moldura(dentro.left() - fora.left(), dentro.top() - fora.top(),
                                       fora.right() - dentro.right(),
                                       fora.bottom() - dentro.bottom());
                const QRect lugar =
                    LugarAoLado(fora, janela.size().grownBy(moldura), tela->availableGeometry());
                janela.move(lugar.topLeft());
            }
        }
    }
    // Minimised, showing it again would leave it on the taskbar: it comes
    // back as it was before (maximised or not).
    if (janela.isMinimized())
        janela.setWindowState(janela.windowState() & ~Qt::WindowMinimized);
    janela.show();
    janela.raise();
    janela.activateWindow();
    if (primeiraVez && janela.windowHandle())
        connect(janela.windowHandle(), &QWindow::visibleChanged, this,
                [janela = QPointer<QWidget>(&janela)](bool visivel) {
                    if (!visivel && janela)
                        GuardarGeometria(janela->objectName(), janela->saveGeometry());
                });
}

} // namespace termiva
