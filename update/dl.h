#pragma once
// The downloader control: turns the asynchronous download into two blocking
// calls that handle window events while they wait. A wait ends when the
// download completes or when no progress has come for TimeOut seconds.

#include "game/durations.h"
#include "platform/new_file.h"
#include "update/download_assincrono.h"
#include "update/limites.h"

#include <QHash>
#include <QString>
#include <QWidget>

namespace zembo {

class DL : public QWidget {
    Q_OBJECT
    // The largest file Download takes, in bytes; a longer answer fails at once.
    Q_PROPERTY(qint64 TamanhoMaximo READ TamanhoMaximo WRITE SetTamanhoMaximo)
public:
    // States of the current request.
    enum : int { kRodando = 0, kConcluido = 1, kCancelado = 2, kFalhou = 3 };

    explicit DL(QWidget* parent = nullptr);

    // Drops the pending download sID, its file removed; false (and Estado
    // unchanged) when there is none.
    bool CancelDownload(const QString& sID = QStringLiteral("Id"));

    // Ends the current wait at once as cancelled, whether or not a download
    // is pending (the window that waits is being closed); the transfer stops
    // and its file is removed.
    void Interromper(const QString& sID = QStringLiteral("Id"));

    // The last line of the answer followed by CR LF, or "" (time-out, failure,
    // an answer longer than a few lines, a temporary folder that others can
    // change). The answer goes through a file of this request's own in the
    // temporary folder (made when missing), without a name until the whole
    // answer has arrived, read only then, and deleted in every case.
    QString GetConteudo(const QString& sWWWFile, const QString& sID = QStringLiteral("Id"),
                        int TimeOut = durations::kUpdateQueryTimeoutSeconds);

    // Fetches sWWWFile into sDestination and sets the property "Value" of
    // objprogress to the percentage on every pass of the wait. Returns the
    // state at completion (1 done, 2 cancelled, 3 failed), or 3 on time-out;
    // 3 at once, asking nothing of the server, when the destination's folder
    // is one that others can change. The file is new, has no name while it
    // is written, and reaches the disk before it takes its place; it takes
    // that place only when the download is done, so a failed, cancelled or
    // timed-out one leaves sDestination as it was and nothing of its own.
    int Download(const QString& sWWWFile, const QString& sDestination, QObject* objprogress,
                 const QString& sID = QStringLiteral("Id"), int TimeOut = durations::kUpdateQueryTimeoutSeconds);

    qint64 TamanhoMaximo() const { return m_tamanhoMaximo; }
    void SetTamanhoMaximo(qint64 bytes) { m_tamanhoMaximo = bytes; }

    // True when the last request failed at once because no file could be
    // made for its data.
    bool SemArquivo() const { return m_semArquivo; }

    // The file the last completed request put in its place: where it really
    // stands and which file it is, so that what is used later is that file.
    struct ArquivoGravado {
        QString caminho;
        plat::FileId id;
    };
    const ArquivoGravado& ArquivoColocado() const { return m_colocado; }

    int Estado() const { return m_estado; }
    int Percentual() const { return m_percentual; }
    // Once a wait has run out of time, the control ignores every later notice;
    // the transfer that ran out of time is stopped and its file removed.
    bool ExpirouTempo() const { return m_expirouTempo; }

    // The last line of a text file followed by CR LF ("" for an empty or
    // missing file, or one longer than maximo bytes); a line ends at CR or
    // CR LF. The file is deleted.
    static QString LerArquivo(const QString& arquivo, qint64 maximo = limites::kRespostaConsulta);

signals:
    void Progress(qint64 DownLoadedBytes, qint64 TotalBytes, const QString& sID);
    void Completed(qint64 Bytes, const QString& sID);

private:
    // The notices of the download facility.
    void AoProgresso(const QString& nome, qint64 lidos, qint64 anunciados);
    void AoConcluir(const QString& nome, qint64 lidos, plat::NewFile* arquivo);
    // False when the request could not start (no file could be made, or the
    // folder is not private); it then stands as failed, with nothing left
    // pending under sID. destino "" keeps the file under its own name.
    bool Comecar(const QString& endereco, const QString& sID, const QString& destino,
                 const DownloadAssincrono::Arquivo& arquivo, int TimeOut, qint64 limite, DownloadAssincrono::Fim fim);
    // The wait ran out of time: from now on every notice is ignored.
    void Expirar(const QString& sID);
    // Keeps a whole file where its request wants it; false when it cannot.
    bool Guardar(const QString& nome, plat::NewFile& arquivo);

    DownloadAssincrono* m_download;
    QHash<QString, QString> m_destinos;  // destination of each pending request, by name ("" keeps its own name)
    bool m_expirouTempo = false;
    int m_percentual = 0;
    double m_inicio = 0.0;
    int m_tempoLimite = 0;
    int m_estado = kRodando;
    qint64 m_tamanhoMaximo = limites::kInstaladorPadrao;
    bool m_semArquivo = false;
    bool m_noLugar = false;  // the current request's file was put in its place
    ArquivoGravado m_colocado;
    bool m_duravel = false;  // the current request's file must reach the disk
};

}  // namespace zembo
