#include "update/dl.h"

#include "platform/timing.h"
#include "update/arquivos.h"
#include "update/download_assincrono.h"
#include "update/utilitarios.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace zembo {
namespace {

double Agora() { return plat::Clock(); }

// 495 twips: the control keeps this size whatever its window asks.
constexpr int kLadoPixels = 33;

// The answer of each check has a file of its own in the temporary folder,
// named "temp01.", the process id, six letters and ".dat" once it is whole.
const QString kPrefixoResposta = QStringLiteral("temp01");
const QString kSufixoResposta = QStringLiteral(".dat");

// The installer, while it arrives: a file beside its place, named after it.
const QString kSufixoParcial = QStringLiteral(".part");

}  // namespace

DL::DL(QWidget* parent) : QWidget(parent), m_download(new DownloadAssincrono(this)) {
    setObjectName(QStringLiteral("DL1"));
    setFixedSize(kLadoPixels, kLadoPixels);
    setEnabled(false);
    // It has no visible role: nothing of it is drawn while the program runs.
    setVisible(false);
    connect(m_download, &DownloadAssincrono::Progresso, this, &DL::AoProgresso);
    connect(m_download, &DownloadAssincrono::Concluido, this, &DL::AoConcluir);
}

bool DL::CancelDownload(const QString& sID) {
    if (!m_download->Cancelar(sID)) return false;
    // No completion will come for it: its destination would only catch the
    // file of a later request under the same name.
    m_destinos.remove(sID);
    m_estado = kCancelado;
    return true;
}

void DL::Interromper(const QString& sID) {
    m_download->Cancelar(sID);
    m_destinos.remove(sID);
    m_noLugar = false;
    m_estado = kCancelado;
}

void DL::Expirar(const QString& sID) {
    m_expirouTempo = true;
    // Nobody waits for it any more: the transfer stops and its file goes.
    m_download->Cancelar(sID);
    m_destinos.remove(sID);
}

bool DL::Comecar(const QString& endereco, const QString& sID, const QString& destino,
                 const DownloadAssincrono::Arquivo& arquivo, int TimeOut, qint64 limite, DownloadAssincrono::Fim fim) {
    m_tempoLimite = TimeOut;
    m_semArquivo = false;
    m_noLugar = false;
    // A new account may not have the folder yet.
    CriarPastaQueFalta(arquivo.pasta);
    // A name already pending keeps its earlier destination.
    if (!m_destinos.contains(sID)) m_destinos.insert(sID, destino);
    switch (m_download->Iniciar(endereco, sID, arquivo, limite, fim)) {
        case DownloadAssincrono::Inicio::Iniciado:
        // A refused address brings no notice: the wait then ends by time-out.
        case DownloadAssincrono::Inicio::EnderecoRecusado: return true;
        case DownloadAssincrono::Inicio::SemArquivo: m_semArquivo = true; break;
        // Another user could swap what we write there, or read it first.
        case DownloadAssincrono::Inicio::PastaInsegura: break;
    }
    // Waiting would only end in a time-out, and the next request must find
    // nothing of this one.
    m_download->Cancelar(sID);
    m_destinos.remove(sID);
    m_estado = kFalhou;
    return false;
}

QString DL::GetConteudo(const QString& sWWWFile, const QString& sID, int TimeOut) {
    m_estado = kRodando;
    m_duravel = false;  // read at once and deleted
    m_colocado = {};
    // A file of this request's own: no other check, of this copy of the game
    // or of another, writes or reads it, and no file left by one is read.
    // It stays where the transfer leaves it, under its own name.
    const DownloadAssincrono::Arquivo arquivo{GetPastaTemp(), kPrefixoResposta, kSufixoResposta};
    // A line of text, read for its form: an answer that ends with the
    // connection serves.
    QString texto;
    if (Comecar(sWWWFile, sID, QString(), arquivo, TimeOut, limites::kRespostaConsulta,
                DownloadAssincrono::Fim::ComoChegar)) {
        m_inicio = Agora();
        plat::EventWait espera;
        while (m_estado == kRodando) {
            if (Agora() > m_inicio + m_tempoLimite) {
                Expirar(sID);
                break;
            }
            espera.Step();
        }
        // Only an answer that arrived whole and was kept is read.
        if (m_estado != kRodando && m_noLugar) texto = LerArquivo(m_colocado.caminho, limites::kRespostaConsulta);
    }
    if (!m_colocado.caminho.isEmpty()) QFile::remove(m_colocado.caminho);
    return texto;
}

int DL::Download(const QString& sWWWFile, const QString& sDestination, QObject* objprogress, const QString& sID,
                 int TimeOut) {
    // A program that will be run: only an answer known to be whole is kept,
    // and it is on disk before it takes its place.
    m_duravel = true;
    const QFileInfo destino(sDestination);
    const DownloadAssincrono::Arquivo arquivo{destino.absolutePath(), destino.fileName(), kSufixoParcial};
    if (!Comecar(sWWWFile, sID, sDestination, arquivo, TimeOut, m_tamanhoMaximo, DownloadAssincrono::Fim::Marcado))
        return m_estado;
    m_inicio = Agora();
    // The state is not reset: a control that has completed a request answers
    // with that request's state at once.

    plat::EventWait espera;
    while (true) {
        if (m_estado != kRodando) return m_estado;
        if (objprogress) objprogress->setProperty("Value", m_percentual);
        if (Agora() > m_inicio + m_tempoLimite) {
            Expirar(sID);
            return kFalhou;
        }
        espera.Step();
    }
}

void DL::AoProgresso(const QString& nome, qint64 lidos, qint64 anunciados) {
    if (m_expirouTempo) return;
    emit Progress(lidos, anunciados, nome);
    // 100 / (announced / read), to the nearest whole number (a half to the even
    // one); kept as it was when it cannot be worked out or does not fit.
    if (lidos != 0 && anunciados != 0) {
        const double p = 100.0 / (static_cast<double>(anunciados) / static_cast<double>(lidos));
        const double inteiro = std::nearbyint(p);
        if (std::isfinite(inteiro) && inteiro >= -32768.0 && inteiro <= 32767.0) m_percentual = static_cast<int>(inteiro);
    }
    // The time-out counts seconds without progress, not since the start.
    m_inicio = Agora();
}

// The whole file is kept under its own name (the check reads it whatever
// the percentage), or takes its place with one rename that replaces
// whatever stood there, but only as a download that is done: until then
// the file at that place keeps what it held.
bool DL::Guardar(const QString& nome, plat::NewFile& arquivo) {
    if (!m_destinos.contains(nome)) return false;
    const QString destino = m_destinos.value(nome);
    const bool guardado = destino.isEmpty() ? !arquivo.Keep().isEmpty()
                                            : m_percentual > 99 && arquivo.PlaceAt(QFileInfo(destino).fileName(), m_duravel);
    if (guardado) m_colocado = {arquivo.Path(), arquivo.Id()};
    return guardado;
}

void DL::AoConcluir(const QString& nome, qint64 lidos, plat::NewFile* arquivo) {
    if (m_expirouTempo) return;
    const bool noLugar = arquivo && Guardar(nome, *arquivo);
    m_noLugar = noLugar;
    m_destinos.remove(nome);
    emit Completed(lidos, nome);
    // Done only when the whole file is in its place and the percentage got
    // there; a transfer that broke off late is no success.
    m_estado = (m_percentual > 99 && noLugar) ? kConcluido : kFalhou;
}

QString DL::LerArquivo(const QString& arquivo, qint64 maximo) {
    const QFileInfo info(arquivo);
    if (!info.exists() || !info.isFile() || info.isHidden()) return {};
    QFile f(arquivo);
    QByteArray dados;
    // One byte past the bound tells a file that is too long.
    if (f.open(QIODevice::ReadOnly)) dados = f.read(maximo + 1);
    f.close();
    f.remove();
    if (dados.isEmpty() || dados.size() > maximo) return {};

    // Lines end at CR or at CR LF; only the last one is kept.
    if (dados.endsWith("\r\n")) dados.chop(2);
    else if (dados.endsWith('\r')) dados.chop(1);
    qsizetype inicio = dados.lastIndexOf('\r') + 1;
    if (inicio > 0 && inicio < dados.size() && dados[inicio] == '\n') ++inicio;
    return QString::fromUtf8(dados.mid(inicio)) + QStringLiteral("\r\n");
}

}  // namespace zembo
