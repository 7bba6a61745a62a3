// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace termiva::teste {

// A named pipe at `caminho` whose writer keeps coming back and writes
// nothing: a reader that opens it and waits for a writer, as a plain open
// does, gets one and reads an end of file. Code that must never wait on a
// pipe then fails its test on what it read instead of hanging it. Destroy it
// before the folder it is in.
class FilaComEscritor {
public:
    explicit FilaComEscritor(const QString &caminho) : m_nome(QFile::encodeName(caminho))
    {
        m_criada = ::mkfifo(m_nome.constData(), 0600) == 0;
        if (!m_criada)
            return;
        m_escritor = std::thread([nome = m_nome, parar = m_parar] {
            while (!*parar) {
                const int fd = ::open(nome.constData(), O_WRONLY | O_CLOEXEC);
                if (fd != -1)
                    ::close(fd);
                else if (errno != EINTR)
                    return;
            }
        });
    }
    FilaComEscritor(const FilaComEscritor &) = delete;
    FilaComEscritor &operator=(const FilaComEscritor &) = delete;

    ~FilaComEscritor()
    {
        if (!m_criada)
            return;
        // Held open until the writer has ended, so that its last open cannot wait.
        const int leitor = ::open(m_nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        *m_parar = true;
        if (leitor == -1) {
            // The pipe is gone: the writer waits on nothing that will come.
            m_escritor.detach();
            return;
        }
        m_escritor.join();
        ::close(leitor);
    }

    bool criada() const { return m_criada; }

    // Still a pipe: nothing replaced it with a file.
    bool aindaFila() const
    {
        struct stat info {};
        return ::lstat(m_nome.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    }

private:
    QByteArray m_nome;
    bool m_criada = false;
    std::shared_ptr<std::atomic<bool>> m_parar = std::make_shared<std::atomic<bool>>(false);
    std::thread m_escritor;
};

} // namespace termiva::teste

#endif
