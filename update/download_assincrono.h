#pragma once
// The asynchronous HTTP download the downloader control stands on. Each
// request has a name; its data go into a file of their own beside the file
// the caller will move them to, and its notices arrive only while the program
// handles events.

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
    explicit DownloadAssincrono(QObject* parent = nullptr);
    ~DownloadAssincrono() override;

    // Fetches endereco anew from the server (never from a cache) under nome,
    // into a new file in the folder of vizinho. Returns false, and no notice
    // will follow, when the address is not one we fetch (HTTPS, or plain HTTP
    // to this machine) or no file can be made there. A request still pending
    // under the same name is dropped without notice.
    bool Iniciar(const QString& endereco, const QString& nome, const QString& vizinho);

    // Drops the pending request nome without notice; false when there is none.
    bool Cancelar(const QString& nome);

signals:
    // anunciados is 0 when the server announced no size.
    void Progresso(const QString& nome, qint64 lidos, qint64 anunciados);
    // arquivo holds the data when the download succeeded, and is empty when it
    // failed. A file that the receiver leaves there is deleted afterwards.
    void Concluido(const QString& nome, qint64 lidos, const QString& arquivo);

private:
    struct Pedido {
        QNetworkReply* reply = nullptr;
        QFile* arquivo = nullptr;
        qint64 lidos = 0;
        bool falhou = false;
    };

    void AoLer(const QString& nome);
    void AoTerminar(const QString& nome);
    void Descartar(Pedido& pedido);

    QNetworkAccessManager* m_rede;
    QHash<QString, Pedido> m_pedidos;
    QByteArray m_buffer;
};

}  // namespace zembo
