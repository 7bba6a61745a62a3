// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>

namespace termiva::teste {

// Two real copies of the program (tests/forms/copia_variantes.cpp) on one
// variants file or project: both ready before either writes, then the first
// saves glass areas 1 to 10 and the second 11 to 20 at the same time.
class DuasCopias {
public:
    explicit DuasCopias(const QString &arquivo) : DuasCopias(arquivo, arquivo) {}

    // Each copy names the store its own way (a symbolic link and its target).
    DuasCopias(const QString &primeiro, const QString &segundo)
    {
        const std::array<QString, 2> arquivos{primeiro, segundo};
        for (std::size_t i = 0; i < m_copias.size(); ++i) {
            QProcess &copia = m_copias[i];
            copia.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copia.start(QStringLiteral(TERMIVA_COPIA_VARIANTES), {arquivos[i]});
            if (!copia.waitForStarted(-1))
                ADD_FAILURE() << copia.errorString().toStdString();
        }
        for (QProcess &copia : m_copias)
            EXPECT_EQ(linha(copia), QStringLiteral("pronto"));
        m_copias[0].write("guardar 1 10\n");
        m_copias[1].write("guardar 11 20\n");
        for (QProcess &copia : m_copias)
            EXPECT_EQ(linha(copia), QStringLiteral("feito"));
    }

    // What each copy's window shows, its rows joined by '|'; then each copy
    // ends, cleanly.
    std::array<QString, 2> encerrar()
    {
        std::array<QString, 2> linhas;
        for (std::size_t i = 0; i < m_copias.size(); ++i) {
            QProcess &copia = m_copias[i];
            copia.write("linhas\n");
            linhas[i] = linha(copia);
            copia.closeWriteChannel();
            EXPECT_TRUE(copia.waitForFinished(-1));
            EXPECT_EQ(copia.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(copia.exitCode(), 0);
        }
        return linhas;
    }

private:
    // A line the copy writes; empty when it ended first.
    static QString linha(QProcess &copia)
    {
        while (!copia.canReadLine())
            if (!copia.waitForReadyRead(-1))
                return QString();
        return QString::fromUtf8(copia.readLine()).trimmed();
    }

    std::array<QProcess, 2> m_copias;
};

} // namespace termiva::teste
