#pragma once
// The answer of an HTTP/1.1 server to one GET, read as its bytes arrive: the
// status line and the header lines (interim "1xx" answers skipped; a status
// below 100 is no answer), then the data by their stated size, in chunks (an
// HTTP/1.1 answer only), or up to the end of the connection.
// Everything it keeps is bounded: the lines before the data (interim answers
// included) and the lines after chunked data take at most
// limites::kCabecalhoResposta bytes each, a chunk's size line at most
// limites::kLinhaDePedaco; a server that sends more gets an invalid answer,
// however long it would go on.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace zembo {

class RespostaHttp {
public:
    enum class Estado { Cabecalho, Dados, Completa, Invalida };

    struct Passo {
        QByteArrayView dados;          // data of the answer, a view into the bytes given
        bool cabecalhoPronto = false;  // the header has just ended: status and size are known
    };

    // Takes bytes from the front of entrada: up to the end of the header
    // (then cabecalhoPronto), or one piece of the data. Call again while
    // entrada holds bytes and the answer is neither complete nor invalid;
    // bytes after a complete answer are left alone.
    Passo Ler(QByteArrayView& entrada);

    // The connection ended: an answer that runs to the end of the connection
    // is complete now; any other that is not complete was cut short.
    void FimDaConexao();

    Estado Situacao() const { return m_estado; }
    int Status() const { return m_status; }
    // The size the server stated; -1 when it stated none (chunked, or up to
    // the end of the connection).
    qint64 Anunciado() const { return m_anunciado; }
    // The "Location" header line, as sent.
    const QByteArray& Destino() const { return m_destino; }

private:
    enum class Corpo { PeloTamanho, EmPedacos, AteOFim };
    enum class Pedaco { Tamanho, Dados, FimDosDados, Rodape };

    bool LerLinha(QByteArrayView& entrada, qsizetype orcamento, qsizetype& bruto, QByteArray& linha);
    void LinhaDoCabecalho(const QByteArray& linha, Passo& passo);
    bool Campo(const QByteArray& linha);
    void FimDoCabecalho(Passo& passo);
    Passo LerPedacos(QByteArrayView& entrada);
    // Takes the data still to come, or as much of them as entrada holds.
    QByteArrayView TirarDados(QByteArrayView& entrada);
    void Invalidar();

    Estado m_estado = Estado::Cabecalho;
    Corpo m_corpo = Corpo::AteOFim;
    Pedaco m_pedaco = Pedaco::Tamanho;
    QByteArray m_linha;           // the line being read
    qsizetype m_linhas = 0;       // bytes of the lines read so far (header, or after the data)
    bool m_naLinhaDeStatus = true;
    int m_status = 0;
    bool m_versao1_1 = false;     // the answer is HTTP/1.1 (or a later 1.x), not 1.0
    qint64 m_anunciado = -1;
    qint64 m_restante = 0;        // data still to come: of the stated size, or of the current chunk
    bool m_emPedacos = false;
    QByteArray m_destino;
};

}  // namespace zembo
