#include "update/download_assincrono.h"

#include "platform/new_file.h"
#include "platform/private_folder.h"
#include "update/limites.h"
#include "update/servidor.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace zembo {
namespace {

// What is read from a connection at a time.
constexpr qsizetype kPedacoLido = 256 * 1024;

bool Redirecionamento(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "GET", the path and query as the address has them, and the few header
// lines we need: the data as they are, fetched anew, one request per
// connection.
QByteArray Pergunta(const QUrl& url) {
    QByteArray alvo = url.path(QUrl::FullyEncoded).toLatin1();
    if (alvo.isEmpty()) alvo = "/";
    if (url.hasQuery()) alvo += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray host = url.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1();
    return "GET " + alvo + " HTTP/1.1\r\nHost: " + host +
           "\r\nUser-Agent: Mozilla/5.0\r\nAccept-Encoding: identity\r\nCache-Control: no-cache\r\n"
           "Pragma: no-cache\r\nConnection: close\r\n\r\n";
}

}  // namespace

struct DownloadAssincrono::Pedido {
    quint64 serie = 0;
    QUrl url;
    QTcpSocket* socket = nullptr;
    RespostaHttp resposta;
    std::unique_ptr<plat::NewFile> arquivo;
    qint64 lidos = 0;
    qint64 limite = 0;
    Fim fim = Fim::ComoChegar;
    int redirecionamentos = 0;
    // The end of the connection is the server's own: over TLS only when it
    // sent close_notify; plain HTTP (this machine only) cannot tell.
    bool fimDoServidor = false;

    ~Pedido() { Fechar(); }

    // The connection ends now, whatever it was doing; nothing of it reaches us again.
    void Fechar() {
        if (!socket) return;
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
        socket = nullptr;
    }
};

DownloadAssincrono::DownloadAssincrono(QObject* parent) : QObject(parent) {}

DownloadAssincrono::~DownloadAssincrono() { m_pedidos.clear(); }

std::shared_ptr<DownloadAssincrono::Pedido> DownloadAssincrono::Achar(const QString& nome, quint64 serie) const {
    const auto pedido = m_pedidos.value(nome);
    return pedido && pedido->serie == serie ? pedido : nullptr;
}

DownloadAssincrono::Inicio DownloadAssincrono::Iniciar(const QString& endereco, const QString& nome,
                                                       const Arquivo& arquivo, qint64 limite, Fim fim) {
    const QUrl url(SemQuebraFinal(endereco), QUrl::StrictMode);
    if (!EnderecoPermitido(url)) return Inicio::EnderecoRecusado;

    const plat::PrivateFolder pasta(arquivo.pasta);
    if (pasta.check() == plat::PrivateFolder::Check::NotPrivate) return Inicio::PastaInsegura;
    if (pasta.check() != plat::PrivateFolder::Check::Private) return Inicio::SemArquivo;
    plat::RemoveLeftovers(pasta.fd(), arquivo.prefixo, arquivo.sufixo);
    auto novo = plat::NewFile::Create(pasta.fd(), pasta.realPath(), arquivo.prefixo, arquivo.sufixo);
    if (!novo) return Inicio::SemArquivo;

    Cancelar(nome);
    auto pedido = std::make_shared<Pedido>();
    pedido->serie = ++m_series;
    pedido->url = url;
    pedido->arquivo = std::move(novo);
    pedido->limite = limite;
    pedido->fim = fim;
    m_pedidos.insert(nome, pedido);
    Conectar(nome, *pedido);
    return Inicio::Iniciado;
}

bool DownloadAssincrono::Cancelar(const QString& nome) { return m_pedidos.remove(nome) > 0; }

void DownloadAssincrono::Conectar(const QString& nome, Pedido& pedido) {
    const bool seguro = pedido.url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    QTcpSocket* socket = seguro ? new QSslSocket(this) : new QTcpSocket(this);
    pedido.socket = socket;
    pedido.fimDoServidor = !seguro;
    socket->setReadBufferSize(kBufferRede);
    const quint64 serie = pedido.serie;
    connect(socket, &QIODevice::readyRead, this, [this, nome, serie] { AoLer(nome, serie); });
    connect(socket, &QAbstractSocket::disconnected, this, [this, nome, serie] { AoFimDaConexao(nome, serie); });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, nome, serie](QAbstractSocket::SocketError erro) {
        if (erro == QAbstractSocket::RemoteHostClosedError) AoFimDaConexao(nome, serie);
        else if (Achar(nome, serie)) Falhar(nome);
    });

    const QString host = pedido.url.host();
    const quint16 porta = static_cast<quint16>(pedido.url.port(seguro ? 443 : 80));
    // Started from the event loop: a failure to connect is then a notice
    // like any other, never one that arrives before Iniciar has returned.
    // A request dropped before then never opens its connection.
    const auto aindaPedido = [this, nome, serie, socket] {
        const auto atual = Achar(nome, serie);
        return atual && atual->socket == socket;
    };
    if (seguro) {
        auto* ssl = static_cast<QSslSocket*>(socket);
        connect(ssl, &QSslSocket::encrypted, this, [this, nome, serie] { Perguntar(nome, serie); });
        connect(ssl, &QSslSocket::alertReceived, this, [this, nome, serie](QSsl::AlertLevel, QSsl::AlertType tipo, const QString&) {
            if (const auto atual = Achar(nome, serie); atual && tipo == QSsl::AlertType::CloseNotify) atual->fimDoServidor = true;
        });
        QMetaObject::invokeMethod(ssl, [ssl, host, porta, aindaPedido] {
            if (aindaPedido()) ssl->connectToHostEncrypted(host, porta);
        }, Qt::QueuedConnection);
    } else {
        connect(socket, &QAbstractSocket::connected, this, [this, nome, serie] { Perguntar(nome, serie); });
        QMetaObject::invokeMethod(socket, [socket, host, porta, aindaPedido] {
            if (aindaPedido()) socket->connectToHost(host, porta);
        }, Qt::QueuedConnection);
    }
}

void DownloadAssincrono::Perguntar(const QString& nome, quint64 serie) {
    if (const auto pedido = Achar(nome, serie); pedido && pedido->socket) pedido->socket->write(Pergunta(pedido->url));
}

DownloadAssincrono::Cabecalho DownloadAssincrono::AoCabecalho(const QString& nome, Pedido& pedido) {
    const int status = pedido.resposta.Status();
    if (Redirecionamento(status) && !pedido.resposta.Destino().isEmpty()) {
        // Followed only to a sound place on the host we asked, and only a few times.
        const QUrl alvo = DestinoDoRedirecionamento(pedido.url, pedido.resposta.Destino());
        if (!alvo.isValid() || ++pedido.redirecionamentos > limites::kRedirecionamentos) {
            Falhar(nome);
            return Cabecalho::Recusado;
        }
        pedido.Fechar();
        pedido.url = alvo;
        pedido.resposta = RespostaHttp();
        Conectar(nome, pedido);
        return Cabecalho::Redirecionado;
    }
    // An error page, or more than we would ever take: no need to read it.
    if (status < 200 || status > 299 || pedido.resposta.Anunciado() > pedido.limite) {
        Falhar(nome);
        return Cabecalho::Recusado;
    }
    return Cabecalho::Aceito;
}

void DownloadAssincrono::AoLer(const QString& nome, quint64 serie) {
    const auto pedido = Achar(nome, serie);
    if (!pedido || !pedido->socket) return;
    if (m_buffer.isEmpty()) m_buffer.resize(kPedacoLido);
    RespostaHttp& resposta = pedido->resposta;
    qint64 novos = 0;
    // A notice for every piece that arrives: the time-out counts from the
    // last. False when its receiver dropped the request.
    const auto avisar = [&] {
        if (novos == 0) return true;
        pedido->lidos += std::exchange(novos, 0);
        emit Progresso(nome, pedido->lidos, std::max<qint64>(resposta.Anunciado(), 0));
        return Achar(nome, serie) != nullptr;
    };
    while (pedido->socket && pedido->socket->bytesAvailable() > 0) {
        const qint64 n = pedido->socket->read(m_buffer.data(), m_buffer.size());
        if (n <= 0) break;
        QByteArrayView entrada(m_buffer.constData(), n);
        while (!entrada.isEmpty()) {
            const RespostaHttp::Passo passo = resposta.Ler(entrada);
            if (resposta.Situacao() == RespostaHttp::Estado::Invalida) {
                pedido->lidos += novos;
                Falhar(nome);
                return;
            }
            if (passo.cabecalhoPronto && AoCabecalho(nome, *pedido) != Cabecalho::Aceito) return;
            if (!passo.dados.isEmpty()) {
                // Past the size we take, or a full disk: it cannot succeed.
                if (pedido->lidos + novos + passo.dados.size() > pedido->limite ||
                    !pedido->arquivo->Write(passo.dados.data(), passo.dados.size())) {
                    pedido->lidos += novos;
                    Falhar(nome);
                    return;
                }
                novos += passo.dados.size();
            }
            if (resposta.Situacao() == RespostaHttp::Estado::Completa) {
                if (avisar()) Terminar(nome, true);
                return;
            }
        }
    }
    avisar();
}

void DownloadAssincrono::AoFimDaConexao(const QString& nome, quint64 serie) {
    AoLer(nome, serie);  // what is still waiting in the connection's buffer
    const auto pedido = Achar(nome, serie);
    if (!pedido) return;
    // Over TLS only the server's close_notify says the answer ends here: a
    // stream that merely stops may have been cut by anyone on the way.
    if (pedido->fimDoServidor) pedido->resposta.FimDaConexao();
    Terminar(nome, pedido->resposta.Situacao() == RespostaHttp::Estado::Completa);
}

void DownloadAssincrono::Terminar(const QString& nome, bool completa) {
    const auto pedido = m_pedidos.take(nome);
    if (!pedido) return;
    pedido->Fechar();
    const bool inteiro = completa && (pedido->resposta.Anunciado() >= 0 || pedido->fim == Fim::ComoChegar);
    emit Concluido(nome, pedido->lidos, inteiro ? pedido->arquivo.get() : nullptr);
}

}  // namespace zembo
