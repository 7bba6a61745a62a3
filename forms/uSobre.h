// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/servicos.h"

#include <QDialog>
#include <memory>

#if !defined(TERMIVA_PAGINA_WEB) || !defined(TERMIVA_EMAIL_CONTATO)
#error "CMake defines TERMIVA_PAGINA_WEB and TERMIVA_EMAIL_CONTATO on termiva_ui"
#endif

namespace Ui {
class TfrmSobre;
}

namespace termiva {

// Where the About box links lead, from the build's TERMIVA_PAGINA_WEB and
// TERMIVA_EMAIL_CONTATO so that the package and the program agree. The web link
// opens its caption, which shows this address; the mail link's caption shows
// the address without "mailto:".
inline constexpr char16_t kEnderecoSite[] = u"" TERMIVA_PAGINA_WEB;
inline constexpr char16_t kEmailProgramador[] = u"" TERMIVA_EMAIL_CONTATO;

// Program name with its full version, the credits and two links.
class TfrmSobre : public QDialog {
    Q_OBJECT

public:
    TfrmSobre(Plataforma &plataforma, QWidget *pai = nullptr);
    ~TfrmSobre() override;

protected:
    // The two link labels answer a click of the mouse and, with the focus,
    // Enter or Space; they draw the focus ring.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void lblSiteQuivraClick();
    void lblMailProgramadorClick();

    void FormCreate();

    Plataforma &m_plataforma;
    std::unique_ptr<Ui::TfrmSobre> ui;
};

} // namespace termiva
