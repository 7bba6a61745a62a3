#include "platform/aplicacao.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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
    // Only installed faces are named: a missing face at the head of the list
    // sends the font matcher through the system's fallback list first.
    const QStringList instaladas = QFontDatabase::families();
    QStringList familias;
    for (const QString &familia : {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("DejaVu Sans")})
        if (instaladas.contains(familia, Qt::CaseInsensitive))
            familias << familia;
    QFont fonte = app.font();
    if (!familias.isEmpty())
        fonte.setFamilies(familias);
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSize(8);
    QApplication::setFont(fonte);
}

} // namespace termiva
