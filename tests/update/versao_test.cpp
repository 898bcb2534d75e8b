// Weighing versions and reading the server's answer line.
#include "platform/app_info.h"
#include "update/versao.h"

#include <gtest/gtest.h>

namespace zembo {
namespace {

struct CasoNumero {
    const char* texto;
    double esperado;
};

class LerNumeroTabela : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(LerNumeroTabela, ReadsLeniently) {
    EXPECT_DOUBLE_EQ(LerNumero(QString::fromUtf8(GetParam().texto)), GetParam().esperado) << GetParam().texto;
}

INSTANTIATE_TEST_SUITE_P(Casos, LerNumeroTabela,
                         ::testing::Values(CasoNumero{"3", 3}, CasoNumero{" 1 2", 12}, CasoNumero{"7abc", 7},
                                           CasoNumero{"abc", 0}, CasoNumero{"", 0}, CasoNumero{"-4", -4},
                                           CasoNumero{"+4", 4}, CasoNumero{"0\r\n", 0}, CasoNumero{"12\r\n", 12},
                                           CasoNumero{"1e2", 100}, CasoNumero{"1e", 1}, CasoNumero{"2d1", 20},
                                           CasoNumero{"\t5\n", 5}, CasoNumero{"1,5", 1}, CasoNumero{"1.5", 1.5},
                                           CasoNumero{"1e999", 0}, CasoNumero{"-", 0}, CasoNumero{"é9", 0}));

struct CasoVersao {
    const char* local;
    const char* remota;
    bool maior;
};

class MaiorVersionTabela : public ::testing::TestWithParam<CasoVersao> {};

TEST_P(MaiorVersionTabela, ComparesTheWeights) {
    const CasoVersao& c = GetParam();
    EXPECT_EQ(MaiorVersion(QString::fromUtf8(c.local), QString::fromUtf8(c.remota)), c.maior) << c.local << " vs " << c.remota;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MaiorVersionTabela,
    ::testing::Values(CasoVersao{"2.2.0", "2.3.0", true}, CasoVersao{"2.2.0", "2.2.0", false},
                      CasoVersao{"2.2.0", "10.0.0", true}, CasoVersao{"2.2.0", "0.9.9", false},
                      CasoVersao{"2.2.0", "2.3", true}, CasoVersao{"2.2.0", "2.2.1", true},
                      CasoVersao{"2.2.0", "", false}, CasoVersao{"2.2.0", "lixo", false},
                      // The weights overlap once a part reaches 10.
                      CasoVersao{"3.0.0", "2.10.0", false}, CasoVersao{"2.3.0", "2.2.10", false},
                      CasoVersao{"2.2.0", "2.2.0\r\n", false}, CasoVersao{"2.2.0", "2.3.0\r\n", true}));

TEST(Versao, RunningVersionShownAndInFull) {
    EXPECT_EQ(VersaoMostrada(), QStringLiteral("2.2"));
    EXPECT_EQ(VersaoCompleta(), QStringLiteral("2.2.0"));
}

struct CasoResposta {
    const char* resposta;
    const char* resultado;
};

class RespostaTabela : public ::testing::TestWithParam<CasoResposta> {};

TEST_P(RespostaTabela, GivesTheOfferOrTheMessage) {
    EXPECT_EQ(ResultadoDaConsulta(QString::fromUtf8(GetParam().resposta)), QString::fromUtf8(GetParam().resultado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RespostaTabela,
    ::testing::Values(
        CasoResposta{"", "Não foi possível conectar ao servidor"},
        CasoResposta{"<html>erro</html>\r\n", "Não foi possível conectar ao servidor"},
        CasoResposta{"!*!x!*!2.3.0!*!https://a/b!*!\r\n", "!*!Link!*!x!*!2.3.0!*!https://a/b!*!\r\n"},
        CasoResposta{"!*!x!*!2.2.0!*!https://a/b!*!\r\n", "Você já está utilizando a versão mais recente do Zembo Velmor"},
        CasoResposta{"x!*!2.3.0!*!a\r\n", "!*!Linkx!*!2.3.0!*!a\r\n"},
        CasoResposta{"!*!x!*!0.9.9!*!a\r\n", "Você já está utilizando a versão mais recente do Zembo Velmor"}));

}  // namespace
}  // namespace zembo
