// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/armazem_variantes.h"

#include "data/gravacao_segura.h"
#include "data/resumo_linhas.h"
#include "model/numeros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace termiva {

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

bool ArmazemVariantes::ler(QStringList &avisos)
{
    if (m_protegido)
        return false;
    const QFileInfo info(m_arquivo);
    if (info.isDir()) {
        m_protegido = true;
        avisos << QStringLiteral("As variantes não podem ser guardadas em \"%1\": existe uma "
                                 "pasta com esse nome.\rAs variantes desta sessão ficam só nesta "
                                 "janela até o programa ser encerrado; use \"Exportar CSV\" para "
                                 "gravá-las em outro lugar.")
                      .arg(QDir::toNativeSeparators(m_arquivo));
        return false;
    }
    // A content told already gives no message.
    const auto manter = [this, &avisos](const QByteArray &bytes, const QString &motivo) {
        if (QString texto = preservar(bytes, motivo); !texto.isEmpty())
            avisos << texto;
    };
    std::vector<ProjetoCsv> loja;
    QByteArray bytes;
    if (info.exists()) {
        QFile arquivo(m_arquivo);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            manter({}, arquivo.errorString());
            return false;
        }
        bytes = arquivo.readAll();
        if (bytes == m_bytesBase && !m_bytesBase.isNull())
            return false;
        // Counted before every row is calculated: a file of many thousands
        // would take that long for rows the list cannot hold.
        LeituraCsv leitura = LerProjetosCsv(bytes, m_separador);
        if (!leitura.erroArquivo && leitura.projetos.size() <= std::size_t(kMaximoVariantes))
            leitura = LerVariantes(bytes, m_separador);
        if (leitura.erroArquivo) {
            // Nothing to take in: this list is written over it, once kept.
            manter(bytes, *leitura.erroArquivo);
            return false;
        }
        if (leitura.projetos.size() > std::size_t(kMaximoVariantes)) {
            // Writing this list back would drop the rest: the file stays as it
            // is. A row of these that does not calculate shows as such.
            m_protegido = true;
            m_variantes.assign(leitura.projetos.begin(),
                               leitura.projetos.begin() + kMaximoVariantes);
            m_base = m_variantes;
            m_bytesBase = bytes;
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
            manter(bytes, QStringLiteral("Linhas recusadas:\r") + ResumirRecusas(leitura.recusas));
        loja = leitura.projetos;
    }
    m_bytesBase = bytes;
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
        QLockFile trava(m_arquivo + QStringLiteral(".lock"));
        // A write takes milliseconds; a lock this old was left by a copy that died.
        trava.setStaleLockTime(10000);
        const bool travada = !m_protegido && QDir().mkpath(QFileInfo(m_arquivo).absolutePath()) &&
                             trava.tryLock(m_esperaTrava);
        ler(avisos);
        mudanca(m_variantes);
        if (travada && !m_protegido)
            gravou = gravar();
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
