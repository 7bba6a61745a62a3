// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Qt 6 names the kind of each entry in its own file dialog through QAbstractFileIconProvider,
// a context that Qt 6.4's Brazilian Portuguese translation lacks. Under the program's
// translations (installed by the application object the tests run in) they are Portuguese.

namespace {

TEST(TraducoesQt, TiposDasEntradasDoDialogoDeArquivos)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("obras")));

    const struct {
        QString caminho;
        QString tipo;
    } casos[] = {
        {pasta.filePath(QStringLiteral("obras")), QStringLiteral("Pasta")},
        {QDir::rootPath(), QStringLiteral("Unidade")},
    };
    const QFileIconProvider provedor;
    for (const auto &caso : casos)
        EXPECT_EQ(provedor.type(QFileInfo(caso.caminho)), caso.tipo) << caso.caminho.toStdString();
}

// The column the user actually reads: "Tipo" in the list of Qt's own save dialog.
TEST(TraducoesQt, ColunaTipoDoDialogoDeSalvarMostraPasta)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString obras = pasta.filePath(QStringLiteral("obras"));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("obras")));

    QFileDialog dialogo(nullptr, QStringLiteral("Salvar"), pasta.path(),
                        QStringLiteral("Projeto Termiva (*.tmv)"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    auto *modelo = dialogo.findChild<QFileSystemModel *>();
    ASSERT_NE(modelo, nullptr);
    ASSERT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));

    // The model reads the folder on a thread of its own.
    const auto tipo = [&] { return modelo->index(obras, 2).data().toString(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tipo().isEmpty(); }, 5000));
    EXPECT_EQ(tipo(), QStringLiteral("Pasta"));
}

} // namespace
