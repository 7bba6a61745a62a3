// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/controles_entrada.h"

#include "forms/comum.h"
#include "model/catalogos.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace termiva {

namespace {

// Lists are matched by text, ignoring letter case; no match leaves no selection.
void SelecionarPorTexto(QComboBox &lista, const QString &texto)
{
    // An empty text goes straight to -1 and is never searched for, so it cannot match an entry
    // that happens to be blank.
    lista.setCurrentIndex(texto.isEmpty() ? -1 : lista.findText(texto, Qt::MatchFixedString));
}

// A catalogue list picked by text, its property box in the state the pick
// gives it (no pick leaves the box as it is), then the design's value.
void MostrarCatalogo(QComboBox &lista, QLineEdit &caixa, const QString &nome, const QString &valor)
{
    SelecionarPorTexto(lista, nome);
    // Position 0 is the user-defined entry and the catalogue's own items start at 1. At -1 neither
    // branch runs.
    if (lista.currentIndex() == 0)
        DefinirEstadoUsuario(caixa);
    else if (lista.currentIndex() > 0)
        DefinirEstadoCatalogo(caixa);
    // Set whichever branch ran, and taken from the design, not looked up in the catalogue: a
    // stored value that differs from the catalogue's is shown as stored.
    caixa.setText(valor);
}

void PreencherLista(QComboBox &lista, const QStringList &entradas)
{
    lista.clear();
    lista.addItems(entradas);
    // Adding entries to an empty combo box makes Qt select the first one, so the selection has to
    // be removed after addItems, not before.
    lista.setCurrentIndex(-1);
}

} // namespace

ControlesEntrada::ControlesEntrada(QWidget &area)
{
    // The search covers all descendants of `area`, by objectName. The table's order is also the
    // order of m_caixas, which limparCaixas walks backwards, so moving an entry in kEntradas
    // changes the clearing order too.
    for (const DescricaoEntrada &e : kEntradas) {
        QWidget *controle = area.findChild<QWidget *>(QLatin1String(e.controle));
        Q_ASSERT(controle);
        m_controles[std::size_t(e.campo)] = controle;
        if (auto *caixa = qobject_cast<QLineEdit *>(controle))
            m_caixas.push_back(caixa);
    }
}

QComboBox &ControlesEntrada::lista(int lista) const
{
    // The cast is not checked at run time: the description EntradaDaLista gives must belong to a
    // QComboBox.
    return *static_cast<QComboBox *>(&controle(EntradaDaLista(lista).campo));
}

QLineEdit &ControlesEntrada::caixaDaLista(int lista) const
{
    // Only a catalogue list has a NumeroDeCatalogo entry pointing back to it. Asking for the box
    // of any other list runs past the loop into undefined behaviour, so callers must pass a
    // catalogue's number.
    for (const DescricaoEntrada &e : kEntradas)
        if (e.tipo == TipoEntrada::NumeroDeCatalogo && e.lista == lista)
            return *static_cast<QLineEdit *>(&controle(e.campo));
    Q_UNREACHABLE();
}

QComboBox &ControlesEntrada::fatorProjecao() const
{
    // The projection factor's control is filed under Campo::FatorProtecaoBrise; both names stand
    // for the same input here. It must be an editable list, since the other methods use its
    // lineEdit().
    return *static_cast<QComboBox *>(&controle(Campo::FatorProtecaoBrise));
}

void ControlesEntrada::preencherListas()
{
    for (int l = 0; l < kListasEntrada; ++l)
        PreencherLista(lista(l), EntradasDaLista(l));
    // These four are written out by hand, while the loop above follows kListasEntrada: a further
    // list would be filled but not painted white until it is named here.
    PintarListasDeBranco({&lista(0), &lista(1), &lista(2), &lista(3)});
    // Without this, pressing Enter on a typed factor would add it to the list as a new entry.
    fatorProjecao().setInsertPolicy(QComboBox::NoInsert);
    fatorProjecao().lineEdit()->setMaxLength(kTamanhoFatorProjecao);
}

void ControlesEntrada::preencherFatores(QChar separadorLista)
{
    // Refilling leaves nothing selected, so a factor on show when the separator changes must be
    // put back by the caller, for instance with mostrarFatorProjecao.
    PreencherLista(fatorProjecao(), EntradasFatorProjecao(separadorLista));
}

TextosEntrada ControlesEntrada::textos() const
{
    TextosEntrada t;
    for (const DescricaoEntrada &e : kEntradas) {
        if (const auto *lista = qobject_cast<const QComboBox *>(&controle(e.campo))) {
            // `texto` and `posicao` are pointers to members of TextosEntrada. A list may fill
            // either or both, and a null one is skipped; a box has no such test, so its `texto`
            // must be set.
            if (e.texto)
                t.*e.texto = lista->currentText();
            if (e.posicao)
                t.*e.posicao = lista->currentIndex();
        } else {
            t.*e.texto = static_cast<const QLineEdit &>(controle(e.campo)).text();
        }
    }
    return t;
}

void ControlesEntrada::mostrar(const TextosEntrada &t)
{
    for (const DescricaoEntrada &e : kEntradas) {
        // The factor is tested first because its typed text needs its own handling. A
        // NumeroDeCatalogo entry sets two controls: the list by the name kept in the list's own
        // entry, and the box by this entry's value.
        if (e.campo == Campo::FatorProtecaoBrise)
            mostrarFatorProjecao(t.*e.texto);
        else if (e.tipo == TipoEntrada::NumeroDeCatalogo)
            MostrarCatalogo(lista(e.lista), static_cast<QLineEdit &>(controle(e.campo)),
                            t.*EntradaDaLista(e.lista).texto, t.*e.texto);
        else if (e.tipo == TipoEntrada::Numero)
            static_cast<QLineEdit &>(controle(e.campo)).setText(t.*e.texto);
        else if (!e.texto) // the hours; a catalogue list goes with its box
            static_cast<QComboBox &>(controle(e.campo)).setCurrentIndex(t.*e.posicao);
    }
}

void ControlesEntrada::mostrarFatorProjecao(const QString &texto)
{
    QComboBox &fatores = fatorProjecao();
    // This match is exact and heeds case, unlike SelecionarPorTexto: "0.5" does not find "0,5".
    // With no match, setCurrentIndex(-1) removes the former selection before the text is put in.
    const int posicao = fatores.findText(texto);
    fatores.setCurrentIndex(posicao);
    if (posicao >= 0)
        return;
    // A value from elsewhere (a file, a variant) may be longer than can be
    // typed: the box widens for it rather than dropping digits, until cleared.
    fatores.lineEdit()->setMaxLength(std::max(kTamanhoFatorProjecao, int(texto.size())));
    // The limit has to be raised first, as QLineEdit cuts a text to its maximum length. "0,125"
    // has 5 characters, so the limit goes from 3 to 5; a text of 3 or fewer keeps it at 3.
    fatores.setEditText(texto);
}

void ControlesEntrada::aplicarCatalogo(int numeroLista, QChar separador)
{
    const std::span<const ItemCatalogo> catalogo = CatalogoDaLista(numeroLista);
    QLineEdit &caixa = caixaDaLista(numeroLista);
    const int posicao = lista(numeroLista).currentIndex();
    if (posicao == 0) {
        DefinirEstadoUsuario(caixa);
        caixa.clear();
    } else if (posicao > 0 && posicao <= int(catalogo.size())) {
        DefinirEstadoCatalogo(caixa);
        // Entry 0 has no catalogue item, so positions run one ahead of the catalogue: position 3
        // reads catalogo[2]. With 5 items, positions 1 to 5 are accepted; -1 and anything above 5
        // leave the box alone.
        caixa.setText(TextoValorCatalogo(catalogo[std::size_t(posicao - 1)].valor, separador));
    }
}

void ControlesEntrada::limparListas()
{
    for (auto e = kEntradas.crbegin(); e != kEntradas.crend(); ++e)
        if (auto *lista = qobject_cast<QComboBox *>(&controle(e->campo))) {
            lista->setCurrentIndex(-1);
            if (lista->isEditable())
                lista->clearEditText();
        }
    // Takes back the widening mostrarFatorProjecao may have done. The text is already gone by now,
    // so the shorter limit has nothing to cut.
    fatorProjecao().lineEdit()->setMaxLength(kTamanhoFatorProjecao);
}

void ControlesEntrada::limparCaixas()
{
    // Each box that held text signals its change as it is emptied, so handlers run while the boxes
    // above it are still filled.
    for (auto caixa = m_caixas.crbegin(); caixa != m_caixas.crend(); ++caixa)
        (*caixa)->clear();
}

} // namespace termiva
