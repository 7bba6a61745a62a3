// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"

#include "data/gravacao_segura.h"
#include "data/leitura_arquivo.h"
#include "data/resumo_linhas.h"
#include "model/numeros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace termiva {

namespace {
const QString kSoNestaJanela =
    QStringLiteral("As variantes desta sessão ficam só nesta janela até o programa ser encerrado; "
                   "use \"Exportar CSV\" para gravá-las em outro lugar.");

QString MensagemAusente(const QString &arquivo)
{
    return QStringLiteral("O arquivo de variantes \"%1\" não foi encontrado: foi movido, "
                          "renomeado ou apagado fora do programa.\r")
        .arg(QDir::toNativeSeparators(arquivo));
}

} // namespace

std::optional<CalculoVariante> CalcularVariante(const TextosEntrada &t, QChar separador,
                                                QString &falha)
{
    try {
        const ResultadoCalculo calculo = CalcularEntradas(t, separador);
        if (const auto *f = std::get_if<FalhaValidacao>(&calculo)) {
            falha = MensagemDaFalha(*f);
            return std::nullopt;
        }
        const CalculoEntradas &c = std::get<CalculoEntradas>(calculo);
        return CalculoVariante{c.resultado,
                               DecomporConsumo(kCoeficientesModelo, c.entradas, c.fatorHoras)};
    } catch (const ErroConversao &erro) {
        falha = erro.mensagem();
        return std::nullopt;
    }
}

LeituraCsv LerVariantes(QByteArrayView dados, QChar separador)
{
    return LerProjetosCsv(dados, separador,
                          [separador](const TextosEntrada &t) -> std::optional<QString> {
                              QString falha;
                              if (CalcularVariante(t, separador, falha))
                                  return std::nullopt;
                              return falha;
                          });
}

QString TextoListaCheia(qsizetype recusadas)
{
    return (recusadas == 1 ? QStringLiteral("A variante não foi guardada")
                           : QStringLiteral("%1 variantes não foram guardadas").arg(recusadas)) +
           QStringLiteral(": a lista já tem %1 variantes, o máximo que a janela Variantes "
                          "compara. Remova variantes que não servem mais ou guarde-as em outro "
                          "projeto.")
               .arg(kMaximoVariantes);
}

QString NomeLivre(const std::vector<ProjetoCsv> &variantes, const QString &base)
{
    const auto usado = [&variantes](const QString &nome) {
        return std::any_of(variantes.begin(), variantes.end(),
                           [&nome](const ProjetoCsv &v) { return v.nome == nome; });
    };
    if (!base.isEmpty() && !usado(base))
        return base;
    for (int n = base.isEmpty() ? int(variantes.size()) + 1 : 2;; ++n) {
        const QString nome = base.isEmpty() ? QStringLiteral("Variante %1").arg(n)
                                            : QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (!usado(nome))
            return nome;
    }
}

ArmazemVariantes::ArmazemVariantes(QString arquivo, QChar separador,
                                   std::function<QDateTime()> agora)
    : m_arquivo(std::move(arquivo)), m_separador(separador), m_agora(std::move(agora))
{}

bool ArmazemVariantes::ler(QStringList &avisos) { return ler(avisos, nullptr); }

// `sumiu`, when given, is told instead of the user that the file went
// missing: a change is about to write the list back, and says how it went.
bool ArmazemVariantes::ler(QStringList &avisos, bool *sumiu)
{
    if (m_protegido)
        return false;
    const QFileInfo info(m_arquivo);
    if (info.isDir()) {
        m_protegido = true;
        avisos << QStringLiteral("As variantes não podem ser guardadas em \"%1\": existe uma "
                                 "pasta com esse nome.\r%2")
                      .arg(QDir::toNativeSeparators(m_arquivo), kSoNestaJanela);
        return false;
    }
    // A content told already gives no message.
    const auto manter = [this, &avisos](const QByteArray &bytes, const QString &motivo) {
        if (QString texto = preservar(bytes, motivo); !texto.isEmpty())
            avisos << texto;
    };
    std::vector<ProjetoCsv> loja;
    const ArquivoLido lido = LerArquivoComum(m_arquivo);
    switch (lido.estado) {
    case EstadoLeitura::Falhou: manter({}, lido.motivo); return false;
    case EstadoLeitura::NaoComum:
        // A pipe would hold the window until someone writes into it; nothing
        // is written into it either.
        m_protegido = true;
        avisos << QStringLiteral("As variantes não podem ser lidas nem guardadas.\r%1\r%2")
                      .arg(MensagemNaoComum(m_arquivo), kSoNestaJanela);
        return false;
    case EstadoLeitura::Ausente:
        if (m_havia) {
            // Moved or deleted behind the program's back: that is no one's
            // wish to delete every variant, so the list stays and goes back
            // whole with the next change.
            if (m_avisouAusencia)
                return false;
            if (sumiu) {
                *sumiu = true;
                return false;
            }
            avisos << MensagemAusente(m_arquivo) +
                          QStringLiteral("As variantes mostradas continuam nesta janela e serão "
                                         "gravadas de novo nesse arquivo na próxima alteração.");
            m_avisouAusencia = true;
            return false;
        }
        break;
    case EstadoLeitura::Aberto: {
        if (lido.bytes == m_bytesBase && !m_bytesBase.isNull())
            return false;
        // Counted before every row is calculated: a file of many thousands
        // would take that long for rows the list cannot hold.
        LeituraCsv leitura = LerProjetosCsv(lido.bytes, m_separador);
        if (!leitura.erroArquivo && leitura.projetos.size() <= std::size_t(kMaximoVariantes))
            leitura = LerVariantes(lido.bytes, m_separador);
        if (leitura.erroArquivo) {
            // Nothing to take in: this list is written over it, once kept.
            manter(lido.bytes, *leitura.erroArquivo);
            return false;
        }
        if (leitura.projetos.size() > std::size_t(kMaximoVariantes)) {
            // Writing this list back would drop the rest: the file stays as it
            // is. A row of these that does not calculate shows as such.
            m_protegido = true;
            m_variantes.assign(leitura.projetos.begin(),
                               leitura.projetos.begin() + kMaximoVariantes);
            m_base = m_variantes;
            m_bytesBase = lido.bytes;
            m_havia = true;
            avisos << QStringLiteral("O arquivo de variantes \"%1\" tem %2 variantes; a janela "
                                     "Variantes compara no máximo %3.\rForam mostradas as %3 "
                                     "primeiras. O arquivo não será alterado até o programa ser "
                                     "encerrado; as mudanças desta sessão ficam só nesta janela.")
                          .arg(QDir::toNativeSeparators(m_arquivo))
                          .arg(leitura.projetos.size())
                          .arg(kMaximoVariantes);
            return true;
        }
        if (!leitura.recusas.isEmpty())
            manter(lido.bytes,
                   QStringLiteral("Linhas recusadas:\r") + ResumirRecusas(leitura.recusas));
        loja = leitura.projetos;
        break;
    }
    }
    m_bytesBase = lido.bytes;
    m_havia = lido.estado == EstadoLeitura::Aberto;
    const std::vector<ProjetoCsv> antes = m_variantes;
    m_variantes = MesclarProjetos(m_base, m_variantes, loja, m_separador);
    m_base = std::move(loja);
    return !std::equal(m_variantes.begin(), m_variantes.end(), antes.begin(), antes.end(),
                       [this](const ProjetoCsv &a, const ProjetoCsv &b) {
                           return MesmoProjeto(a, b, m_separador);
                       });
}

// The next write would drop what could not be read: a copy keeps it, one per
// content however often it is found. The message, or nothing when this
// content was told already.
QString ArmazemVariantes::preservar(const QByteArray &bytes, const QString &motivo)
{
    if (!bytes.isNull() && bytes == m_preservado)
        return {};
    QString texto = QStringLiteral("As variantes guardadas em \"%1\" não puderam ser lidas por "
                                   "completo.\r%2\r\r")
                        .arg(QDir::toNativeSeparators(m_arquivo), motivo);
    const std::optional<QString> copia =
        bytes.isNull() ? std::nullopt : PreservarCopia(m_arquivo, bytes, m_agora());
    if (copia) {
        m_preservado = bytes;
        texto += QStringLiteral("O arquivo foi preservado em \"%1\".")
                     .arg(QDir::toNativeSeparators(*copia));
    } else {
        m_protegido = true;
        texto += QStringLiteral("O arquivo não será alterado até o programa ser encerrado; as "
                                "variantes desta sessão ficam só nesta janela.");
    }
    return texto;
}

QStringList ArmazemVariantes::alterar(const std::function<void(std::vector<ProjetoCsv> &)> &mudanca)
{
    QStringList avisos;
    bool gravou = false;
    {
        // Named after the file the write replaces: a copy that reaches it
        // through a symbolic link and one that names it directly take one lock.
        QLockFile trava(DestinoReal(m_arquivo) + QStringLiteral(".lock"));
        // A write takes milliseconds; a lock this old was left by a copy that died.
        trava.setStaleLockTime(10000);
        const bool travada = !m_protegido && QDir().mkpath(QFileInfo(m_arquivo).absolutePath()) &&
                             trava.tryLock(m_esperaTrava);
        bool sumiu = false;
        ler(avisos, &sumiu);
        mudanca(m_variantes);
        if (travada && !m_protegido)
            gravou = gravar();
        if (sumiu && gravou)
            avisos << MensagemAusente(m_arquivo) +
                          QStringLiteral("As variantes mostradas foram gravadas de novo nesse "
                                         "arquivo.");
    }
    if (!m_protegido && !gravou && !m_falhaGravacao)
        avisos << QStringLiteral("Não foi possível guardar as variantes em \"%1\".\rElas continuam "
                                 "nesta janela até o programa ser encerrado; use \"Exportar CSV\" "
                                 "para gravá-las em outro lugar.")
                      .arg(QDir::toNativeSeparators(m_arquivo));
    if (!m_protegido)
        m_falhaGravacao = !gravou;
    return avisos;
}

bool ArmazemVariantes::gravar()
{
    const QByteArray bytes = EscreverProjetosCsv(m_variantes, m_separador, DialetoCsv::Padrao);
    if (!GravarArquivoSeguro(m_arquivo, bytes))
        return false;
    // The list as the next read finds it, so that rows compare as the file's.
    LeituraCsv lida = LerVariantes(bytes, m_separador);
    if (!lida.erroArquivo && lida.recusas.isEmpty() && lida.projetos.size() == m_variantes.size())
        m_variantes = std::move(lida.projetos);
    m_base = m_variantes;
    m_bytesBase = bytes;
    m_havia = true;
    m_avisouAusencia = false;
    return true;
}

void ArmazemVariantes::trocarSeparador(QChar separador)
{
    if (separador == m_separador)
        return;
    for (std::vector<ProjetoCsv> *lista : {&m_variantes, &m_base}) {
        LeituraCsv leitura =
            LerProjetosCsv(EscreverProjetosCsv(*lista, m_separador, DialetoCsv::Padrao), separador);
        if (!leitura.erroArquivo && leitura.projetos.size() == lista->size())
            *lista = std::move(leitura.projetos);
    }
    m_separador = separador;
}

} // namespace termiva
