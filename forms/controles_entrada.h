// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/entradas.h"

#include <QChar>
#include <array>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace termiva {

// The main window's input controls, found by the objectNames of the inputs'
// descriptions: a design's texts are read from them and put into them here,
// so that the window itself only wires them to its commands.
class ControlesEntrada {
public:
    // What the user may type in the projection-factor list's box.
    static constexpr int kTamanhoFatorProjecao = 3;

    // `area` holds every input control.
    explicit ControlesEntrada(QWidget &area);

    QWidget &controle(Campo campo) const { return *m_controles[std::size_t(campo)]; }
    // A list (0..3, as DescricaoEntrada::lista) and the property box beside a catalogue's.
    QComboBox &lista(int lista) const;
    QLineEdit &caixaDaLista(int lista) const;
    QComboBox &fatorProjecao() const;
    // The eleven input boxes, top to bottom.
    const std::vector<QLineEdit *> &caixas() const { return m_caixas; }

    // The lists' entries, none selected; the projection factors apart, with
    // the separator they keep.
    void preencherListas();
    void preencherFatores(QChar separadorLista);

    TextosEntrada textos() const;
    // Puts a design's texts into the inputs as Open does: setText is an input
    // change for the boxes, lists are selected from code (which runs no
    // handler), and each property box takes the state its list shows.
    void mostrar(const TextosEntrada &textos);
    // The projection factor: its list entry, or the text itself when no entry has it.
    void mostrarFatorProjecao(const QString &texto);
    // Puts a catalogue pick into its property box; position 0 hands the box to the user.
    void aplicarCatalogo(int lista, QChar separador);
    // No selection in any list, the factor's typed text gone (lists last to first).
    void limparListas();
    // Every input box emptied, last to first.
    void limparCaixas();

private:
    std::array<QWidget *, kCampos> m_controles{};
    std::vector<QLineEdit *> m_caixas;
};

} // namespace termiva
