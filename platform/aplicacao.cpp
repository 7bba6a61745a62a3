// SPDX-License-Identifier: GPL-3.0-or-later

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

namespace {
// Qt 6 moved the kinds shown in its file dialog's "Tipo" column (folder, drive)
// from QFileIconProvider to QAbstractFileIconProvider, and Qt 6.4's qtbase_pt_BR
// has no entry under the new name, so a folder read "Folder". Answers only that
// context; Qt asks the translators installed later first, and every other text
// falls through to Qt's own translation.
class TraducoesProvedorIcones final : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *contexto, const char *texto, const char * /*desambiguacao*/,
                      int /*n*/) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        static constexpr struct {
            const char *ingles;
            const char16_t *portugues;
        } kTextos[] = {{"Folder", u"Pasta"}, {"Drive", u"Unidade"}, {"Unknown", u"Desconhecido"}};
        for (const auto &t : kTextos)
            if (qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf16(t.portugues);
        return {};
    }
};
} // namespace

void InstalarTraducoesQt(QApplication &app)
{
    // Next to the program first (a Windows deployment), then Qt's own folder.
    const QStringList pastas{QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/translations"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto *tradutor = new QTranslator(&app);
    bool carregado = false;
    for (const QString &pasta : pastas) {
        if (tradutor->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
            QCoreApplication::installTranslator(tradutor);
            carregado = true;
            break;
        }
    }
    if (!carregado)
        delete tradutor;
    QCoreApplication::installTranslator(new TraducoesProvedorIcones(&app));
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

#include "aplicacao.moc"
