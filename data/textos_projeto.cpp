// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/textos_projeto.h"

#include "data/relatorio.h"
#include "model/catalogos.h"

#include <QStringList>
#include <array>

namespace termiva {

namespace {

// Where the record keeps each input, in the order of Campo: a number, a
// count, or a list's text.
struct CampoRegistro {
    double TDadosProjeto::*numero = nullptr;
    qint32 TDadosProjeto::*contagem = nullptr;
    QString TDadosProjeto::*texto = nullptr;
};
using D = TDadosProjeto;
constexpr std::array<CampoRegistro, kCampos> kRegistro{{
    {.numero = &D::Comprimento},
    {.numero = &D::Largura},
    {.numero = &D::PeDireito},
    {.contagem = &D::NumPavimentos},
    {.contagem = &D::PessoasPavimento},
    {.numero = &D::PotInstaladaIlumin},
    {.numero = &D::PotInstaladaEquip},
    {.texto = &D::TipoDeVidro},
    {.numero = &D::ValorFatorSolarDosVidros},
    {.numero = &D::AreaDeVidroFachada},
    {.numero = &D::FatorProtecaoBrise},
    {.texto = &D::TipoDeCobertura},
    {.numero = &D::Transmitancia},
    {.texto = &D::CorDaCobertura},
    {.numero = &D::Absortividade},
    {.texto = &D::HorasOcupDia},
}};

} // namespace

TextosEntrada TextosDoProjeto(const TDadosProjeto &d, QChar separador, QChar separadorLista)
{
    TextosEntrada t;
    for (const DescricaoEntrada &e : kEntradas) {
        const CampoRegistro &r = kRegistro[std::size_t(e.campo)];
        if (e.campo == Campo::FatorProtecaoBrise)
            t.*e.texto = TextoFatorProjecao(d.*r.numero, separadorLista, separador);
        else if (r.numero)
            t.*e.texto = TextoNumeroArquivo(d.*r.numero, separador);
        else if (r.contagem)
            t.*e.texto = QString::number(d.*r.contagem);
        else if (const QString &nome = d.*r.texto; !nome.isEmpty()) {
            // As a list's findText does: the first entry equal ignoring case.
            const QStringList entradas = EntradasDaLista(e.lista);
            for (qsizetype i = 0; i < entradas.size(); ++i)
                if (entradas[i].compare(nome, Qt::CaseInsensitive) == 0) {
                    t.*e.posicao = int(i);
                    if (e.texto)
                        t.*e.texto = entradas[i];
                    break;
                }
        }
    }
    return t;
}

void GuardarTextos(TDadosProjeto &d, const TextosEntrada &t, QChar separador)
{
    for (const DescricaoEntrada &e : kEntradas) {
        const CampoRegistro &r = kRegistro[std::size_t(e.campo)];
        if (r.numero)
            d.*r.numero = LerNumeroParaArquivo(t.*e.texto, separador);
        else if (r.contagem)
            d.*r.contagem = LerContagemParaArquivo(t.*e.texto, separador);
        else if (e.texto)
            d.*r.texto = t.*e.texto;
        else if (const int posicao = t.*e.posicao; posicao >= 0)
            d.*r.texto = EntradasDaLista(e.lista).value(posicao);
        else
            (d.*r.texto).clear();
    }
}

} // namespace termiva
