#include "platform/aplicacao.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace termiva {

namespace {
QString &Titulo()
{
    static QString valor;
    return valor;
}
} // namespace

QString TituloAplicacao() { return Titulo(); }
void DefinirTituloAplicacao(const QString &novo) { Titulo() = novo; }

void InstalarTraducoesQt(QApplication &app)
{
    // Next to the program first (a Windows deployment), then Qt's own folder.
    const QStringList pastas{QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/translations"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto *tradutor = new QTranslator(&app);
    for (const QString &pasta : pastas) {
        if (tradutor->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
            QCoreApplication::installTranslator(tradutor);
            return;
        }
    }
    delete tradutor;
}

void InstalarFonteInterface(QApplication &app)
{
    // Metric-compatible faces first, so that the fixed layouts keep their room.
    // setFamilies lets the font matcher take the first one installed without
    // enumerating every font at start-up.
    QFont fonte = app.font();
    fonte.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                       QStringLiteral("DejaVu Sans")});
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSize(8);
    QApplication::setFont(fonte);
}

} // namespace termiva
