// Random lines through the field splitter, the version weights and the
// handling of the server's answer: nothing may crash or hang, and the
// results keep their shape. A fixed seed, so a failure can be replayed.
#include "ambiente.h"

#include "update/dl.h"
#include "update/utilitarios.h"
#include "update/versao.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace zembo {
namespace {

class Gerador {
public:
    explicit Gerador(unsigned semente) : m_rng(semente) {}

    int Ate(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // Pieces that matter to the parsers, mixed with noise.
    QString Linha(int maximo = 60) {
        static const QString pecas[] = {"!*!", "!*", "*!", "!", "*", ".", "..", "0", "1", "2", "3", "9", "10", "2.3.0",
                                        "e", "E", "d", "-", "+", " ", "\t", "\r", "\n", "\r\n", "a", "Link", "é",
                                        "€", "\x01", "http://x/y", "99999999999999999999", "1e308"};
        QString s;
        const int n = Ate(maximo);
        for (int i = 0; i < n; ++i) s += pecas[Ate(static_cast<int>(std::size(pecas)))];
        return s;
    }

    QByteArray Bytes(int maximo) {
        QByteArray b;
        const int n = Ate(maximo);
        for (int i = 0; i < n; ++i) {
            const int k = Ate(8);
            b += k == 0 ? '\r' : k == 1 ? '\n' : k == 2 ? static_cast<char>(Ate(256)) : static_cast<char>('a' + Ate(4));
        }
        return b;
    }

private:
    std::mt19937 m_rng;
};

constexpr unsigned kSemente = 20240613;

TEST(Fuzz, GetCampoFieldsNeverHoldTheSeparator) {
    Gerador g(kSemente);
    const QString separadores[] = {"!*!", ".", "!", "ab", "!*"};
    for (int i = 0; i < 20000; ++i) {
        const QString texto = g.Linha();
        const QString& sep = separadores[g.Ate(static_cast<int>(std::size(separadores)))];
        const int indice = g.Ate(12) - 2;
        const QString campo = GetCampo(texto, sep, indice);
        EXPECT_FALSE(campo.contains(sep)) << i;
        EXPECT_TRUE((sep + texto + sep).contains(campo)) << i;
        if (indice < 1) {
            EXPECT_TRUE(campo.isEmpty()) << i;
        }
    }
}

TEST(Fuzz, GetCampoOnTextsBeyondSixteenBits) {
    Gerador g(kSemente + 1);
    QString longo;
    while (longo.size() < 70000) longo += g.Linha(200);
    for (int indice : {1, 2, 1000, 30000, 40000}) {
        const QString campo = GetCampo(longo, QStringLiteral("!*!"), indice);
        EXPECT_FALSE(campo.contains(QStringLiteral("!*!")));
    }
    const QString semSeparador(50000, u'x');
    EXPECT_EQ(GetCampo(semSeparador, QStringLiteral("!*!"), 1), semSeparador);
}

TEST(Fuzz, MaiorVersionIsAStrictOrder) {
    Gerador g(kSemente + 2);
    for (int i = 0; i < 20000; ++i) {
        const QString a = g.Linha(12), b = g.Linha(12);
        EXPECT_FALSE(MaiorVersion(a, a)) << i;
        EXPECT_FALSE(MaiorVersion(a, b) && MaiorVersion(b, a)) << i;
    }
}

TEST(Fuzz, AnswerGivesOneOfTheThreeResults) {
    Gerador g(kSemente + 3);
    const QString ultima = QStringLiteral("Você já está utilizando a versão mais recente do Zembo Velmor");
    for (int i = 0; i < 20000; ++i) {
        const QString resposta = g.Linha() + QStringLiteral("\r\n");
        const QString r = ResultadoDaConsulta(resposta);
        if (r == kMsgSemConexao) {
            EXPECT_FALSE(resposta.contains(QStringLiteral("!*!"))) << i;
        } else if (r != ultima) {
            ASSERT_EQ(r, QStringLiteral("!*!Link") + resposta) << i;
            EXPECT_TRUE(MaiorVersion(VersaoCompleta(), GetCampo(resposta, QStringLiteral("!*!"), 2))) << i;
            // What the window then reads from it never fails either.
            GetCampo(r, QStringLiteral("!*!"), 3);
            GetCampo(r, QStringLiteral("!*!"), 4);
        }
    }
}

// The replacement as the routine is described, searching from the first
// character every time; nullopt when it has not ended after many steps.
std::optional<QString> SubstituirPasso(QString texto, const QString& procurado, const QString& substituto) {
    for (int passo = 0; passo < 2000; ++passo) {
        const qsizetype at = texto.indexOf(procurado);
        if (at < 0) return texto;
        texto.replace(at, procurado.size(), substituto);
    }
    return std::nullopt;
}

TEST(Fuzz, SubstituirSearchesFromTheStartOrReplacesEachOccurrenceOnce) {
    Gerador g(kSemente + 4);
    const QString alfabeto[] = {"a", "b", "ab", "ba", "aab", " "};
    int aoFim = 0, umaVezCada = 0;
    for (int i = 0; i < 20000; ++i) {
        QString texto;
        for (int k = g.Ate(30); k > 0; --k) texto += alfabeto[g.Ate(6)];
        QString procurado, substituto;
        for (int k = 1 + g.Ate(3); k > 0; --k) procurado += alfabeto[g.Ate(2)];
        for (int k = g.Ate(4); k > 0; --k) substituto += alfabeto[g.Ate(6)];
        const QString r = Substituir(texto, procurado, substituto);
        const std::optional<QString> passo = SubstituirPasso(texto, procurado, substituto);
        if (substituto.size() <= procurado.size() && !substituto.contains(procurado)) {
            // These always end: exactly the step-by-step result.
            ASSERT_TRUE(passo.has_value()) << i;
            EXPECT_EQ(r, *passo) << i << " seed " << kSemente + 4;
        } else if (r == QString(texto).replace(procurado, substituto) && r != passo) {
            ++umaVezCada;  // the search would have gone on: each occurrence once
            EXPECT_TRUE(substituto.contains(procurado) || !passo.has_value() || passo->size() > 4 * (texto.size() + substituto.size()) + 1024)
                << i << " seed " << kSemente + 4;
        } else {
            ++aoFim;
            EXPECT_EQ(r, passo.value_or(QStringLiteral("(no end)"))) << i << " seed " << kSemente + 4;
        }
    }
    // Both kinds were met.
    EXPECT_GT(aoFim, 100);
    EXPECT_GT(umaVezCada, 100);
}

class FuzzArquivo : public teste::AmbienteUpdate {};

TEST_F(FuzzArquivo, LerArquivoGivesOneLineAndRemovesTheFile) {
    Gerador g(kSemente + 5);
    const QString caminho = Pasta("tmp") + QStringLiteral("/temp01.dat");
    for (int i = 0; i < 2000; ++i) {
        const QByteArray dados = g.Bytes(300);
        Escrever(caminho, dados);
        const QString linha = DL::LerArquivo(caminho);
        EXPECT_FALSE(QFile::exists(caminho)) << i;
        if (dados.isEmpty()) {
            EXPECT_TRUE(linha.isEmpty()) << i;
            continue;
        }
        ASSERT_TRUE(linha.endsWith(QStringLiteral("\r\n"))) << i;
        EXPECT_FALSE(linha.left(linha.size() - 2).contains(u'\r')) << i;
        ResultadoDaConsulta(linha);
    }
}

}  // namespace
}  // namespace zembo
