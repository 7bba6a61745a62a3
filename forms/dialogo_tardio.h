// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <functional>
#include <memory>

namespace termiva {

// A dialog built the first time something needs it, then kept for the rest of
// the run, so that start-up pays only for the main window. Copies share the
// one dialog. Once built, it lives as its parent decides; after that parent
// has destroyed it, it reads as null and is never built again.
template <typename T> class DialogoTardio {
public:
    DialogoTardio() = default;
    explicit DialogoTardio(std::function<T *()> criar)
        : m_estado(std::make_shared<Estado>(Estado{std::move(criar), {}, false}))
    {}

    T *get() const
    {
        if (!m_estado)
            return nullptr;
        if (!m_estado->criado) {
            m_estado->criado = true;
            m_estado->objeto = m_estado->criar();
        }
        return m_estado->objeto.data();
    }
    operator T *() const { return get(); }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    // Whether it has been built, without building it.
    bool criado() const { return m_estado && m_estado->criado; }

private:
    struct Estado {
        std::function<T *()> criar;
        QPointer<T> objeto;
        bool criado;
    };
    std::shared_ptr<Estado> m_estado;
};

} // namespace termiva
