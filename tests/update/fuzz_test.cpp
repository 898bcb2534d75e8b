// Random lines through the field splitter, the version weights and the
// handling of the server's answer: nothing may crash or hang, and the
// results keep their shape. A fixed seed, so a failure can be replayed.
#include "ambiente.h"

#include "update/dl.h"
#include "update/utilitarios.h"
#include "update/versao.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// character every time; nullopt when the text has grown past maximo
// characters without the search coming to an end. (The search may resume
// where a new occurrence could first overlap the last replacement: the text
// before it held none, and is unchanged. A replacement that holds the text
// it replaces leaves an occurrence behind every time: it never ends.)
std::optional<QString> SubstituirPasso(QString texto, const QString& procurado, const QString& substituto,
                                       qsizetype maximo) {
    qsizetype de = 0;
    for (int passo = 0; passo < 1000000; ++passo) {
        const qsizetype at = texto.indexOf(procurado, de);
        if (at < 0) return texto;
        if (substituto.contains(procurado)) return std::nullopt;
        texto.replace(at, procurado.size(), substituto);
        if (texto.size() > maximo) return std::nullopt;
        de = std::max<qsizetype>(0, at - procurado.size() + 1);
    }
    return std::nullopt;
}

// Replacements that shrink or keep the length always end: the result is the
// step-by-step one. Growing ones may go on for ever; their results are
// checked by what the search does:
// - one that ends with a text of modest length gives exactly that text;
// - any other gives either each occurrence of the text as given replaced
//   once, left to right, or the text at which the search truly ends.
TEST(Fuzz, SubstituirSearchesFromTheStartOrReplacesEachOccurrenceOnce) {
    constexpr unsigned kSementeSubstituir = kSemente + 4;
    Gerador g(kSementeSubstituir);
    const QString alfabeto[] = {"a", "b", "ab", "ba", "aab", " "};
    // Lengths that any sensible bound on growth leaves alone, and growth
    // that the cases here count as running away.
    constexpr qsizetype kModesto = 1000;
    constexpr qsizetype kDesenfreado = 20000;
    int encolhem = 0, crescemEAcabam = 0, desenfreados = 0;
    for (int i = 0; i < 20000; ++i) {
        QString texto;
        for (int k = g.Ate(30); k > 0; --k) texto += alfabeto[g.Ate(6)];
        QString procurado, substituto;
        for (int k = 1 + g.Ate(3); k > 0; --k) procurado += alfabeto[g.Ate(2)];
        for (int k = g.Ate(4); k > 0; --k) substituto += alfabeto[g.Ate(6)];
        const QString r = Substituir(texto, procurado, substituto);
        const QString umaVezCada = QString(texto).replace(procurado, substituto);
        const std::optional<QString> passo = SubstituirPasso(texto, procurado, substituto, kDesenfreado);
        const auto onde = [&] {
            return ::testing::Message() << "case " << i << " seed " << kSementeSubstituir << ": '" << texto.toStdString()
                                        << "' '" << procurado.toStdString() << "' -> '" << substituto.toStdString() << "'";
        };
        if (substituto.size() <= procurado.size() && !substituto.contains(procurado)) {
            ++encolhem;
            ASSERT_TRUE(passo.has_value()) << onde();
            EXPECT_EQ(r, *passo) << onde();
        } else if (passo && passo->size() <= kModesto) {
            ++crescemEAcabam;
            EXPECT_EQ(r, *passo) << onde();
            EXPECT_FALSE(r.contains(procurado)) << onde();
        } else {
            if (!passo) ++desenfreados;
            // Growth only: a search that ends at r never holds a longer text.
            if (r != umaVezCada) {
                EXPECT_EQ(SubstituirPasso(texto, procurado, substituto, r.size()), std::optional<QString>(r)) << onde();
            }
        }
    }
    // Every kind was met often.
    EXPECT_GT(encolhem, 100);
    EXPECT_GT(crescemEAcabam, 100);
    EXPECT_GT(desenfreados, 100);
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
