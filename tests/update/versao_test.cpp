// Weighing versions and reading the server's answer line.
#include "nomes.h"
#include "platform/app_info.h"
#include "update/versao.h"

#include <gtest/gtest.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

// One row of the LerNumero table; nome only labels the case through teste::PeloNome.
struct CasoNumero {
    const char* nome;
    const char* texto;
    double esperado;
};

class LerNumeroTabela : public ::testing::TestWithParam<CasoNumero> {};

// The table shows the lenient reading: blanks between digits are skipped (" 1 2" gives 12), and
// reading stops at the first letter or comma ("1,5" gives 1). An exponent may be written with e or
// d ("2d1" gives 20). No leading number, a lone sign or an out-of-range value gives 0.
TEST_P(LerNumeroTabela, ReadsLeniently) {
    EXPECT_DOUBLE_EQ(LerNumero(QString::fromUtf8(GetParam().texto)), GetParam().esperado) << GetParam().texto;
}

INSTANTIATE_TEST_SUITE_P(Casos, LerNumeroTabela,
                         ::testing::Values(CasoNumero{"Digit", "3", 3}, CasoNumero{"BlanksInside", " 1 2", 12}, CasoNumero{"StopsAtALetter", "7abc", 7},
                                           CasoNumero{"NoNumber", "abc", 0}, CasoNumero{"Empty", "", 0}, CasoNumero{"Negative", "-4", -4},
                                           CasoNumero{"ExplicitPlus", "+4", 4}, CasoNumero{"ZeroWithLineBreak", "0\r\n", 0}, CasoNumero{"TwelveWithLineBreak", "12\r\n", 12},
                                           CasoNumero{"Exponent", "1e2", 100}, CasoNumero{"ExponentWithoutDigits", "1e", 1}, CasoNumero{"ExponentWithD", "2d1", 20},
                                           CasoNumero{"TabAndNewline", "\t5\n", 5}, CasoNumero{"CommaStops", "1,5", 1}, CasoNumero{"Fraction", "1.5", 1.5},
                                           CasoNumero{"OutOfRangeReadsZero", "1e999", 0}, CasoNumero{"SignAlone", "-", 0}, CasoNumero{"AccentFirst", "é9", 0}),
                         teste::PeloNome());

// One row of the MaiorVersion table; maior is whether remota counts as newer than local.
struct CasoVersao {
    const char* nome;
    const char* local;
    const char* remota;
    bool maior;
};

class MaiorVersionTabela : public ::testing::TestWithParam<CasoVersao> {};

// A missing third field, a trailing CR LF, an empty string and text without digits all appear in
// the table, so the server's raw line can be passed as it comes.
TEST_P(MaiorVersionTabela, ComparesTheWeights) {
    const CasoVersao& c = GetParam();
    EXPECT_EQ(MaiorVersion(QString::fromUtf8(c.local), QString::fromUtf8(c.remota)), c.maior) << c.local << " vs " << c.remota;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MaiorVersionTabela,
    ::testing::Values(CasoVersao{"MinorAhead", "2.2.0", "2.3.0", true}, CasoVersao{"Same", "2.2.0", "2.2.0", false},
                      CasoVersao{"MajorTen", "2.2.0", "10.0.0", true}, CasoVersao{"Older", "2.2.0", "0.9.9", false},
                      CasoVersao{"TwoFields", "2.2.0", "2.3", true}, CasoVersao{"RevisionAhead", "2.2.0", "2.2.1", true},
                      CasoVersao{"Empty", "2.2.0", "", false}, CasoVersao{"Garbage", "2.2.0", "lixo", false},
                      // The weights overlap once a part reaches 10.
                      CasoVersao{"MinorTenWeighsAsMajorThree", "3.0.0", "2.10.0", false}, CasoVersao{"RevisionTenWeighsAsMinorThree", "2.3.0", "2.2.10", false},
                      CasoVersao{"SameWithLineBreak", "2.2.0", "2.2.0\r\n", false}, CasoVersao{"NewerWithLineBreak", "2.2.0", "2.3.0\r\n", true}),
    teste::PeloNome());

// The shown version drops the revision field that the full version keeps.
TEST(Versao, RunningVersionShownAndInFull) {
    EXPECT_EQ(VersaoMostrada(), QStringLiteral("2.2"));
    EXPECT_EQ(VersaoCompleta(), QStringLiteral("2.2.0"));
}

// One row of the ResultadoDaConsulta table: the server's raw line and the text expected back.
struct CasoResposta {
    const char* nome;
    const char* resposta;
    const char* resultado;
};

class RespostaTabela : public ::testing::TestWithParam<CasoResposta> {};

TEST_P(RespostaTabela, GivesTheOfferOrTheMessage) {
    EXPECT_EQ(ResultadoDaConsulta(QString::fromUtf8(GetParam().resposta)), QString::fromUtf8(GetParam().resultado));
}

// A newer version gets "!*!Link" put before the line, which is otherwise unchanged; the same or an
// older version gets the up-to-date message. An empty line or one without the separator gets the
// connection message. A line that does not begin with the separator is still read ("!*!Linkx...").
INSTANTIATE_TEST_SUITE_P(
    Casos, RespostaTabela,
    ::testing::Values(
        CasoResposta{"Empty", "", "Não foi possível conectar ao servidor"},
        CasoResposta{"ErrorPage", "<html>erro</html>\r\n", "Não foi possível conectar ao servidor"},
        CasoResposta{"NewerOffer", "!*!x!*!2.3.0!*!https://a/b!*!\r\n", "!*!Link!*!x!*!2.3.0!*!https://a/b!*!\r\n"},
        CasoResposta{"SameVersion", "!*!x!*!2.2.0!*!https://a/b!*!\r\n", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"NotBeginningWithSeparator", "x!*!2.3.0!*!a\r\n", "!*!Linkx!*!2.3.0!*!a\r\n"},
        CasoResposta{"OlderVersion", "!*!x!*!0.9.9!*!a\r\n", "Você já está utilizando a versão mais recente do Zembo Velmor"}),
    teste::PeloNome());

}  // namespace
}  // namespace zembo
