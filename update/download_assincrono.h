#pragma once
// The asynchronous HTTP download the downloader control stands on. Each
// request has a name; its data stream into a file of their own beside the
// file the caller will move them to, and its notices arrive only while the
// program handles events.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace zembo {

class DownloadAssincrono : public QObject {
    Q_OBJECT
public:
    // How a request started.
    enum class Inicio { Iniciado, EnderecoRecusado, SemArquivo };

    // The most bytes of a transfer held in memory at a time: the network stops
    // reading when this much waits for us, so a busy window never makes the
    // download pile up.
    static constexpr qint64 kBufferRede = 1 << 20;

    explicit DownloadAssincrono(QObject* parent = nullptr);
    ~DownloadAssincrono() override;

    // Which answers count as whole. An answer whose size the server states
    // is whole when all of it arrived. One without a stated size (ending with
    // the connection, or chunked) cannot be told reliably from one cut short:
    // the network layer reports a cut now and then as a clean end, so it is
    // whole only when the caller can live with that.
    enum class Fim { ComoChegar, Marcado };

    // Fetches endereco anew from the server (never from a cache) under nome,
    // into a new file in the folder of vizinho. An answer longer than limite
    // bytes (announced or counted) fails at once. No notice follows when the
    // address is not one we fetch (HTTPS, or plain HTTP to this machine) or
    // no file can be made there; the result tells which. A request still
    // pending under the same name is dropped without notice.
    Inicio Iniciar(const QString& endereco, const QString& nome, const QString& vizinho, qint64 limite, Fim fim);

    // Drops the pending request nome without notice, its file removed; false
    // when there is none.
    bool Cancelar(const QString& nome);

signals:
    // anunciados is 0 when the server announced no size.
    void Progresso(const QString& nome, qint64 lidos, qint64 anunciados);
    // arquivo holds the whole answer when the download succeeded, and is
    // empty when it failed (nothing of it is kept then). A file that the
    // receiver leaves there is deleted afterwards.
    void Concluido(const QString& nome, qint64 lidos, const QString& arquivo);

private:
    struct Pedido {
        QNetworkReply* reply = nullptr;
        QFile* arquivo = nullptr;
        qint64 lidos = 0;
        qint64 limite = 0;
        Fim fim = Fim::ComoChegar;
    };

    void AoCabecalho(const QString& nome);
    void AoLer(const QString& nome);
    void AoTerminar(const QString& nome);
    void Falhar(const QString& nome);
    void Descartar(Pedido& pedido);
    static qint64 Anunciado(const QNetworkReply* reply);
    static bool Inteiro(const Pedido& pedido);

    QNetworkAccessManager* m_rede;
    QHash<QString, Pedido> m_pedidos;
    QByteArray m_buffer;
};

}  // namespace zembo
