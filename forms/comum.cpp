#include "forms/comum.h"

#include "model/numeros.h"

#include <QLineEdit>
#include <QPalette>

namespace termiva {

void ConfigurarDialogoFixo(QDialog &dialogo, const QString &titulo, QSize areaCliente)
{
    dialogo.setWindowTitle(titulo);
    dialogo.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    dialogo.setFixedSize(areaCliente);
    dialogo.setSizeGripEnabled(false);
}

namespace {
const QColor kPrata(0xC0, 0xC0, 0xC0);
const QColor kBranco(0xFF, 0xFF, 0xFF);

void pintarFundo(QLineEdit &caixa, const QColor &cor)
{
    QPalette paleta = caixa.palette();
    paleta.setColor(QPalette::Base, cor);
    caixa.setPalette(paleta);
}
} // namespace

void DefinirEstadoCatalogo(QLineEdit &caixa)
{
    pintarFundo(caixa, kPrata);
    caixa.setReadOnly(true);
}

void DefinirEstadoUsuario(QLineEdit &caixa)
{
    pintarFundo(caixa, kBranco);
    caixa.setReadOnly(false);
}

bool EstaEmEstadoCatalogo(const QLineEdit &caixa)
{
    return caixa.isReadOnly() && caixa.palette().color(QPalette::Base) == kPrata;
}

void RelatarErroGeral(Mensagens &mensagens, QWidget *pai, const std::exception_ptr &erro)
{
    QString texto;
    try {
        std::rethrow_exception(erro);
    } catch (const ErroConversao &e) {
        texto = e.mensagem();
    } catch (const std::exception &e) {
        texto = QString::fromUtf8(e.what());
    } catch (...) {
        texto = QStringLiteral("Erro inesperado.");
    }
    mensagens.informar(pai, texto);
}

} // namespace termiva
