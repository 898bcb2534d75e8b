#include "update/resposta_http.h"

#include "update/limites.h"

#include <QList>

#include <cstring>
#include <limits>
#include <utility>

namespace zembo {
namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }
bool Branco(char c) { return c == ' ' || c == '\t'; }

int Hexa(char c) {
    if (Digito(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

QByteArray SemBrancos(const QByteArray& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && Branco(texto[inicio])) ++inicio;
    while (fim > inicio && Branco(texto[fim - 1])) --fim;
    return texto.mid(inicio, fim - inicio);
}

// "HTTP/1.x ddd" followed by a blank and the reason, or by nothing; a
// status is 100 or more. versao1_1: HTTP/1.1 or a later 1.x.
bool LinhaDeStatus(const QByteArray& linha, int& status, bool& versao1_1) {
    if (linha.size() < 12 || !linha.startsWith("HTTP/1.") || !Digito(linha[7]) || linha[8] != ' ') return false;
    if (!Digito(linha[9]) || !Digito(linha[10]) || !Digito(linha[11])) return false;
    if (linha.size() > 12 && linha[12] != ' ') return false;
    status = (linha[9] - '0') * 100 + (linha[10] - '0') * 10 + (linha[11] - '0');
    versao1_1 = linha[7] != '0';
    return status >= 100;
}

// A header name: visible characters other than separators.
bool Nome(const QByteArray& nome) {
    if (nome.isEmpty()) return false;
    for (const char c : nome)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == ':') return false;
    return true;
}

// A size written in digits of base (10 or 16), leading zeros allowed:
// -1 when it is no such number or its value does not fit in 64 bits.
qint64 Tamanho(QByteArrayView texto, int base) {
    if (texto.isEmpty()) return -1;
    qint64 n = 0;
    for (const char c : texto) {
        const int d = Hexa(c);
        if (d < 0 || d >= base || n > (std::numeric_limits<qint64>::max() - d) / base) return -1;
        n = n * base + d;
    }
    return n;
}

}  // namespace

void RespostaHttp::Invalidar() {
    m_estado = Estado::Invalida;
    m_linha.clear();
}

// Moves the bytes of entrada up to the end of a line into the line being
// read; true with the whole line (without its CR LF) in linha and the bytes
// it took in bruto. More than orcamento bytes without the line ending make
// the answer invalid.
bool RespostaHttp::LerLinha(QByteArrayView& entrada, qsizetype orcamento, qsizetype& bruto, QByteArray& linha) {
    const void* quebra = std::memchr(entrada.data(), '\n', static_cast<size_t>(entrada.size()));
    const qsizetype n = quebra ? static_cast<const char*>(quebra) - entrada.data() + 1 : entrada.size();
    if (m_linha.size() + n > orcamento) {
        Invalidar();
        return false;
    }
    m_linha.append(entrada.first(n));
    entrada = entrada.sliced(n);
    if (!quebra) return false;
    linha = std::exchange(m_linha, QByteArray());
    bruto = linha.size();
    linha.chop(1);
    if (linha.endsWith('\r')) linha.chop(1);
    return true;
}

bool RespostaHttp::Campo(const QByteArray& linha) {
    const qsizetype doisPontos = linha.indexOf(':');
    if (doisPontos < 0) return false;
    const QByteArray nome = linha.left(doisPontos).toLower();
    const QByteArray valor = SemBrancos(linha.mid(doisPontos + 1));
    if (!Nome(nome)) return false;
    if (nome == "content-length") {
        // Repeated, or a list: every value must be the same size.
        for (const QByteArray& item : valor.split(',')) {
            const qint64 n = Tamanho(SemBrancos(item), 10);
            if (n < 0 || (m_anunciado >= 0 && n != m_anunciado)) return false;
            m_anunciado = n;
        }
    } else if (nome == "transfer-encoding") {
        // We asked for the data as they are: chunks are the only framing we
        // take, and only from HTTP/1.1, which brought it; an HTTP/1.0 answer
        // that names one has faulty framing (RFC 9112, section 6.1).
        if (!m_versao1_1 || valor.toLower() != "chunked") return false;
        m_emPedacos = true;
    } else if (nome == "location") {
        m_destino = valor;
    }
    return true;
}

void RespostaHttp::FimDoCabecalho(Passo& passo) {
    passo.cabecalhoPronto = true;
    m_estado = Estado::Dados;
    if (m_status == 204 || m_status == 304) {
        // No data follow these, whatever the lines said.
        m_anunciado = 0;
        m_estado = Estado::Completa;
    } else if (m_emPedacos) {
        m_anunciado = -1;
        m_corpo = Corpo::EmPedacos;
        m_pedaco = Pedaco::Tamanho;
        m_linhas = 0;  // the lines after the data have a bound of their own
    } else if (m_anunciado >= 0) {
        m_corpo = Corpo::PeloTamanho;
        m_restante = m_anunciado;
        if (m_restante == 0) m_estado = Estado::Completa;
    } else {
        m_corpo = Corpo::AteOFim;
    }
}

void RespostaHttp::LinhaDoCabecalho(const QByteArray& linha, Passo& passo) {
    if (m_naLinhaDeStatus) {
        if (!LinhaDeStatus(linha, m_status, m_versao1_1)) Invalidar();
        m_naLinhaDeStatus = false;
        return;
    }
    if (!linha.isEmpty()) {
        if (!Campo(linha)) Invalidar();
        return;
    }
    if (m_status >= 200) {
        FimDoCabecalho(passo);
        return;
    }
    // An interim answer ("100 Continue"): the real one follows. A switch to
    // another protocol is no answer to a download.
    if (m_status == 101) {
        Invalidar();
        return;
    }
    m_naLinhaDeStatus = true;
    m_anunciado = -1;
    m_emPedacos = false;
    m_destino.clear();
}

QByteArrayView RespostaHttp::TirarDados(QByteArrayView& entrada) {
    const qsizetype n = static_cast<qsizetype>(std::min<qint64>(m_restante, entrada.size()));
    const QByteArrayView dados = entrada.first(n);
    entrada = entrada.sliced(n);
    m_restante -= n;
    return dados;
}

RespostaHttp::Passo RespostaHttp::LerPedacos(QByteArrayView& entrada) {
    Passo passo;
    QByteArray linha;
    qsizetype bruto = 0;
    while (!entrada.isEmpty() && m_estado == Estado::Dados) {
        switch (m_pedaco) {
            case Pedaco::Tamanho: {
                if (!LerLinha(entrada, limites::kLinhaDePedaco, bruto, linha)) return passo;
                qsizetype i = 0;
                while (i < linha.size() && Hexa(linha[i]) >= 0) ++i;
                const qint64 tamanho = Tamanho(QByteArrayView(linha).first(i), 16);
                const QByteArray resto = SemBrancos(linha.mid(i));
                if (tamanho < 0 || (!resto.isEmpty() && resto[0] != ';')) {
                    Invalidar();
                    return passo;
                }
                m_restante = tamanho;
                m_pedaco = tamanho > 0 ? Pedaco::Dados : Pedaco::Rodape;
                break;
            }
            case Pedaco::Dados:
                passo.dados = TirarDados(entrada);
                if (m_restante == 0) m_pedaco = Pedaco::FimDosDados;
                return passo;
            case Pedaco::FimDosDados:
                // Nothing but the line break may follow a chunk's data.
                if (!LerLinha(entrada, 2, bruto, linha)) return passo;
                if (!linha.isEmpty()) {
                    Invalidar();
                    return passo;
                }
                m_pedaco = Pedaco::Tamanho;
                break;
            case Pedaco::Rodape:
                if (!LerLinha(entrada, limites::kCabecalhoResposta - m_linhas, bruto, linha)) return passo;
                m_linhas += bruto;
                if (linha.isEmpty()) m_estado = Estado::Completa;
                break;
        }
    }
    return passo;
}

RespostaHttp::Passo RespostaHttp::Ler(QByteArrayView& entrada) {
    Passo passo;
    if (m_estado == Estado::Cabecalho) {
        QByteArray linha;
        qsizetype bruto = 0;
        while (m_estado == Estado::Cabecalho && !entrada.isEmpty()) {
            if (!LerLinha(entrada, limites::kCabecalhoResposta - m_linhas, bruto, linha)) break;
            m_linhas += bruto;
            LinhaDoCabecalho(linha, passo);
            if (passo.cabecalhoPronto) break;
        }
        return passo;
    }
    if (m_estado != Estado::Dados || entrada.isEmpty()) return passo;
    switch (m_corpo) {
        case Corpo::EmPedacos: return LerPedacos(entrada);
        case Corpo::PeloTamanho:
            passo.dados = TirarDados(entrada);
            if (m_restante == 0) m_estado = Estado::Completa;
            return passo;
        case Corpo::AteOFim:
            passo.dados = entrada;
            entrada = QByteArrayView();
            return passo;
    }
    return passo;
}

void RespostaHttp::FimDaConexao() {
    if (m_estado == Estado::Dados && m_corpo == Corpo::AteOFim) m_estado = Estado::Completa;
    else if (m_estado != Estado::Completa) Invalidar();
}

}  // namespace zembo
