#include "update/download_assincrono.h"

#include "update/servidor.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

namespace zembo {

DownloadAssincrono::DownloadAssincrono(QObject* parent)
    : QObject(parent), m_rede(new QNetworkAccessManager(this)) {}

DownloadAssincrono::~DownloadAssincrono() {
    for (auto& pedido : m_pedidos) Descartar(pedido);
}

void DownloadAssincrono::Descartar(Pedido& pedido) {
    if (pedido.reply) {
        pedido.reply->disconnect(this);
        pedido.reply->abort();
        pedido.reply->deleteLater();
        pedido.reply = nullptr;
    }
    if (pedido.arquivo) {
        pedido.arquivo->remove();
        delete pedido.arquivo;
        pedido.arquivo = nullptr;
    }
}

DownloadAssincrono::Inicio DownloadAssincrono::Iniciar(const QString& endereco, const QString& nome,
                                                       const QString& vizinho, qint64 limite, Fim fim) {
    const QUrl url(SemQuebraFinal(endereco), QUrl::StrictMode);
    if (!EnderecoPermitido(url)) return Inicio::EnderecoRecusado;

    // Beside its final place, so that moving it there is one atomic rename
    // and no half file ever stands under the final name.
    const QFileInfo destino(vizinho);
    auto* temp = new QTemporaryFile(destino.absolutePath() + u'/' + destino.fileName() + QStringLiteral(".XXXXXX.part"));
    temp->setAutoRemove(false);
    if (!temp->open()) {
        delete temp;
        return Inicio::SemArquivo;
    }

    if (auto it = m_pedidos.find(nome); it != m_pedidos.end()) {
        Descartar(*it);
        m_pedidos.erase(it);
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // The bytes counted are the bytes announced: no compression on the way.
    request.setRawHeader("Accept-Encoding", "identity");
    // A redirect may not lead off the host we asked (nor down to plain HTTP).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // HTTP/1.1, whose reading stops when the buffer below is full; this Qt's
    // HTTP/2 keeps taking data regardless.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    Pedido pedido;
    pedido.arquivo = temp;
    pedido.limite = limite;
    pedido.fim = fim;
    pedido.reply = m_rede->get(request);
    pedido.reply->setReadBufferSize(kBufferRede);
    m_pedidos.insert(nome, pedido);

    QNetworkReply* reply = pedido.reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, nome] { AoCabecalho(nome); });
    connect(reply, &QIODevice::readyRead, this, [this, nome] { AoLer(nome); });
    connect(reply, &QNetworkReply::finished, this, [this, nome] { AoTerminar(nome); });
    return Inicio::Iniciado;
}

bool DownloadAssincrono::Cancelar(const QString& nome) {
    auto it = m_pedidos.find(nome);
    if (it == m_pedidos.end()) return false;
    Descartar(*it);
    m_pedidos.erase(it);
    return true;
}

qint64 DownloadAssincrono::Anunciado(const QNetworkReply* reply) {
    const QVariant tamanho = reply->header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 n = tamanho.toLongLong(&ok);
    return tamanho.isValid() && ok && n >= 0 ? n : -1;
}

bool DownloadAssincrono::Inteiro(const Pedido& pedido) {
    const qint64 anunciado = Anunciado(pedido.reply);
    if (anunciado >= 0) return pedido.lidos == anunciado;
    return pedido.fim == Fim::ComoChegar;
}

void DownloadAssincrono::Falhar(const QString& nome) {
    auto it = m_pedidos.find(nome);
    if (it == m_pedidos.end()) return;
    Pedido pedido = *it;
    m_pedidos.erase(it);
    Descartar(pedido);
    emit Concluido(nome, pedido.lidos, QString());
}

void DownloadAssincrono::AoCabecalho(const QString& nome) {
    auto it = m_pedidos.find(nome);
    if (it == m_pedidos.end() || !it->reply) return;
    // An error page, or more than we would ever take: no need to read it.
    const int status = it->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400 || Anunciado(it->reply) > it->limite) Falhar(nome);
}

void DownloadAssincrono::AoLer(const QString& nome) {
    auto it = m_pedidos.find(nome);
    if (it == m_pedidos.end() || !it->reply) return;
    // Through one buffer that stays: large downloads then cost no fresh
    // memory for every piece that arrives.
    if (m_buffer.isEmpty()) m_buffer.resize(256 * 1024);
    qint64 novos = 0;
    while (it->reply->bytesAvailable() > 0) {
        const qint64 n = it->reply->read(m_buffer.data(), m_buffer.size());
        if (n <= 0) break;
        if (it->lidos + novos + n > it->limite || it->arquivo->write(m_buffer.constData(), n) != n) {
            // Past the size we take, or a full disk: it cannot succeed.
            it->lidos += novos;
            Falhar(nome);
            return;
        }
        novos += n;
    }
    if (novos == 0) return;
    it->lidos += novos;
    // A notice for every piece that arrives: the time-out counts from the last.
    const qint64 anunciado = Anunciado(it->reply);
    emit Progresso(nome, it->lidos, anunciado > 0 ? anunciado : 0);
}

void DownloadAssincrono::AoTerminar(const QString& nome) {
    if (!m_pedidos.contains(nome)) return;
    AoLer(nome);  // its notice may have dropped the request
    auto it = m_pedidos.find(nome);
    if (it == m_pedidos.end()) return;
    Pedido pedido = *it;
    m_pedidos.erase(it);

    const bool ok = pedido.reply->error() == QNetworkReply::NoError && Inteiro(pedido) && pedido.arquivo->flush();
    const QString caminho = pedido.arquivo->fileName();
    pedido.arquivo->close();
    pedido.reply->deleteLater();
    pedido.reply = nullptr;
    if (!ok) QFile::remove(caminho);

    emit Concluido(nome, pedido.lidos, ok ? caminho : QString());

    // Whatever the receiver did not take away is ours to clean up.
    if (QFile::exists(caminho)) QFile::remove(caminho);
    delete pedido.arquivo;
}

}  // namespace zembo
