// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the windows need from the operating system, behind small interfaces
// so that every handler can be driven headless by scripted test doubles.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace termiva {

class Mensagens {
public:
    enum class Resposta { Sim, Nao, Fechada };

    virtual ~Mensagens() = default;
    // Message box captioned with the application title and a single OK.
    virtual void informar(QWidget *pai, const QString &texto) = 0;
    // Yes/No question; Fechada when the box was closed without an answer.
    virtual Resposta confirmar(QWidget *pai, const QString &texto) = 0;
    // Has a screen reader say `texto` with no box: a result or a status shown
    // away from the focus, which it would not hear otherwise. Said after
    // `espera` with no newer message for the same window (a newer one
    // replaces it), and only while that window is shown.
    virtual void anunciar(QWidget *janela, const QString &texto,
                          std::chrono::milliseconds espera = std::chrono::milliseconds(0)) = 0;
};

struct OpcoesDialogoArquivo {
    QString titulo;
    QString filtro;         // Qt form: "Arquivo Termiva (*.tmv)"
    QString extensaoPadrao; // without the dot
    QString nomeInicial;    // may carry a folder
};

// A name chosen in a save dialog and the filter it was chosen under.
struct ArquivoEscolhido {
    QString caminho;
    QString filtro; // one of OpcoesDialogoArquivo::filtro's entries, as written there
};

class DialogosArquivo {
public:
    virtual ~DialogosArquivo() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> abrir(QWidget *pai, const OpcoesDialogoArquivo &opcoes) = 0;
    // The name and the filter chosen with it, for a save that offers several
    // kinds of file; nothing when the user cancelled.
    virtual std::optional<ArquivoEscolhido> salvarComFiltro(QWidget *pai,
                                                            const OpcoesDialogoArquivo &opcoes) = 0;
    std::optional<QString> salvar(QWidget *pai, const OpcoesDialogoArquivo &opcoes)
    {
        if (std::optional<ArquivoEscolhido> escolhido = salvarComFiltro(pai, opcoes))
            return escolhido->caminho;
        return std::nullopt;
    }
};

class Ajuda {
public:
    virtual ~Ajuda() = default;
    // Opens the contents and index of a help file named without a folder.
    virtual void abrirConteudo(QWidget *pai, const QString &arquivo) = 0;
    // The same file, scrolled to the section named `ancora` (an <a name> in the file).
    virtual void abrirTopico(QWidget *pai, const QString &arquivo, const QString &ancora) = 0;
};

class Navegador {
public:
    virtual ~Navegador() = default;
    // Hands a web or mailto: address to the desktop; false when nothing took it.
    virtual bool abrir(const QUrl &endereco) = 0;
};

class ConfiguracaoRegional {
public:
    virtual ~ConfiguracaoRegional() = default;
    virtual QChar separadorDecimal() const = 0;
    virtual QString dataCurta(const QDate &data) const = 0;
    virtual QString horaLonga(const QTime &hora) const = 0;
    virtual QDateTime agora() const = 0;
};

// A page surface that plain-text lines are written on, in device units.
class SuperficieImpressao {
public:
    virtual ~SuperficieImpressao() = default;
    virtual bool iniciar(const QString &nomeDocumento, int pontosFonte) = 0;
    virtual int alturaTexto() const = 0;
    virtual int larguraTexto(const QString &texto) const = 0;
    virtual int larguraPagina() const = 0;
    virtual int alturaPagina() const = 0;
    virtual bool escrever(int x, int y, const QString &texto) = 0;
    virtual bool novaPagina() = 0;
    virtual bool terminar() = 0;
    virtual void abortar() = 0;
    // The painter and page device under the lines while a document is begun,
    // for pages drawn beside them; none on a surface that takes lines only.
    virtual QPainter *pintor() { return nullptr; }
    virtual QPagedPaintDevice *dispositivo() { return nullptr; }
};

class Impressoras {
public:
    virtual ~Impressoras() = default;
    // The system's default printer, or nothing when there is none.
    virtual std::unique_ptr<SuperficieImpressao> padrao() = 0;
};

struct Plataforma {
    Mensagens &mensagens;
    DialogosArquivo &arquivos;
    Ajuda &ajuda;
    Navegador &navegador;
    ConfiguracaoRegional &regional;
    Impressoras &impressoras;
};

} // namespace termiva
