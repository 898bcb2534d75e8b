#pragma once
// The asynchronous HTTP download the downloader control stands on. Each
// request has a name and a connection of its own, read on this thread
// between the window's events; its data stream into a new file of the
// player's own in a private folder, and its notices arrive only while the
// program handles events. Dropping a request closes its connection at once,
// whatever the server is sending (a header that never ends included).

#include "update/resposta_http.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QTcpSocket;

namespace plat {
class NewFile;
}

namespace zembo {

class DownloadAssincrono : public QObject {
    Q_OBJECT
public:
    // How a request started.
    enum class Inicio { Iniciado, EnderecoRecusado, PastaInsegura, SemArquivo };

    // The most bytes of a transfer held in memory at a time: the connection
    // stops reading when this much waits for us, so a busy window never makes
    // the download pile up.
    static constexpr qint64 kBufferRede = 1 << 20;

    // Where the data go: a new file in pasta that, once it has a name, is
    // called prefixo, the process id, six letters and sufixo.
    struct Arquivo {
        QString pasta;
        QString prefixo;
        QString sufixo;
    };

    // Which answers count as whole. An answer whose size the server states
    // is whole when all of it arrived. One without a stated size (ending with
    // the connection, or chunked) cannot be told from one cut short by the
    // end of its connection alone: it is whole only when the caller can live
    // with that. One that ends with the connection needs, over TLS, the
    // server's close_notify: a stream that just stops was cut.
    enum class Fim { ComoChegar, Marcado };

    explicit DownloadAssincrono(QObject* parent = nullptr);
    ~DownloadAssincrono() override;

    // Fetches endereco anew from the server (never from a cache) under nome.
    // The folder must be private (plat::PrivateFolder): nothing is asked of
    // the server otherwise. Files that earlier requests of a process now gone
    // left there under the same pattern are removed first. An answer longer
    // than limite bytes (announced or counted) fails at once. No notice
    // follows when the address is not one we fetch (HTTPS, or plain HTTP to
    // this machine), the folder is not private or no file can be made there;
    // the result tells which. A request still pending under the same name is
    // dropped without notice. The connection opens once the event loop runs,
    // and only if the request is still wanted then. A redirect is followed
    // only to a sound place on the origin asked.
    Inicio Iniciar(const QString& endereco, const QString& nome, const Arquivo& arquivo, qint64 limite, Fim fim);

    // Drops the pending request nome without notice, its connection closed
    // and its file removed; false when there is none.
    bool Cancelar(const QString& nome);

signals:
    // anunciados is 0 when the server announced no size.
    void Progresso(const QString& nome, qint64 lidos, qint64 anunciados);
    // arquivo holds the whole answer when the download succeeded (the
    // receiver may keep it or put it in place), and is null when it failed.
    // A file the receiver did not keep is gone afterwards.
    void Concluido(const QString& nome, qint64 lidos, plat::NewFile* arquivo);

private:
    struct Pedido;
    enum class Cabecalho { Aceito, Redirecionado, Recusado };

    std::shared_ptr<Pedido> Achar(const QString& nome, quint64 serie) const;
    void Conectar(const QString& nome, Pedido& pedido);
    void Perguntar(const QString& nome, quint64 serie);
    void AoLer(const QString& nome, quint64 serie);
    void AoFimDaConexao(const QString& nome, quint64 serie);
    Cabecalho AoCabecalho(const QString& nome, Pedido& pedido);
    void Terminar(const QString& nome, bool inteiro);
    void Falhar(const QString& nome) { Terminar(nome, false); }

    QHash<QString, std::shared_ptr<Pedido>> m_pedidos;
    quint64 m_series = 0;
    QByteArray m_buffer;
};

}  // namespace zembo
