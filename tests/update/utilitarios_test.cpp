// The folder and text routines of the update path.
#include "ambiente.h"

#include "game/support/registro.h"
#include "update/utilitarios.h"

#include <QDir>

#include <gtest/gtest.h>

namespace zembo {
namespace {

using teste::AmbienteUpdate;

const QString kShellFolders = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

void Guardar(const QString& nome, const QString& valor) {
    GravaValorReg(plat::reg::Root::CurrentUser, kShellFolders, nome, valor);
}

// ---- GetCampo -------------------------------------------------------------

struct CasoCampo {
    const char* texto;
    const char* separador;
    int indice;
    const char* esperado;
};

class GetCampoTabela : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(GetCampoTabela, PicksTheField) {
    const CasoCampo& c = GetParam();
    EXPECT_EQ(GetCampo(QString::fromUtf8(c.texto), QString::fromUtf8(c.separador), c.indice), QString::fromUtf8(c.esperado))
        << c.texto << " [" << c.indice << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Exemplos, GetCampoTabela,
    ::testing::Values(CasoCampo{"!*!Link!*!x!*!2.3.0!*!y", "!*!", 3, "2.3.0"}, CasoCampo{"a!*!b", "!*!", 1, "a"},
                      CasoCampo{"a!*!b!*!", "!*!", 2, "b"}, CasoCampo{"a!*!!*!b", "!*!", 2, ""},
                      CasoCampo{"a!*!!*!b", "!*!", 3, "b"}, CasoCampo{"a!*!b", "!*!", 0, ""},
                      CasoCampo{"a!*!b", "!*!", 3, ""}, CasoCampo{"a!*!b", "!*!", 5, ""},
                      CasoCampo{"a!*!b", "!*!", -1, ""}, CasoCampo{"", "!*!", 1, ""},
                      CasoCampo{"2.2.0", ".", 3, "0"}, CasoCampo{"2.3", ".", 3, ""}, CasoCampo{"2.3", ".", 2, "3"},
                      // The line break of an answer stays with the last field.
                      CasoCampo{"!*!x!*!2.3.0!*!y\r\n", "!*!", 3, "y\r\n"},
                      CasoCampo{"!*!x!*!2.3.0!*!y!*!\r\n", "!*!", 3, "y"},
                      // The separator alone: no field at all.
                      CasoCampo{"!*!", "!*!", 1, ""},
                      // Occurrences are taken left to right without overlap.
                      CasoCampo{"!*!*!a", "!*!", 1, "*!a"}, CasoCampo{"aXXXb", "XX", 2, "Xb"}));

// ---- Substituir -----------------------------------------------------------

struct CasoSubstituir {
    const char* texto;
    const char* procurado;
    const char* substituto;
    const char* esperado;
};

class SubstituirTabela : public ::testing::TestWithParam<CasoSubstituir> {};

TEST_P(SubstituirTabela, ReplacesEveryOccurrence) {
    const CasoSubstituir& c = GetParam();
    EXPECT_EQ(Substituir(QString::fromUtf8(c.texto), QString::fromUtf8(c.procurado), QString::fromUtf8(c.substituto)),
              QString::fromUtf8(c.esperado))
        << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Exemplos, SubstituirTabela,
    ::testing::Values(CasoSubstituir{"Zembo Velmor", " ", "%20", "Zembo%20Velmor"},
                      CasoSubstituir{"Zembo Velmor", " ", "", "ZemboVelmor"},
                      CasoSubstituir{"Zembo", " ", "%20", "Zembo"},
                      // An occurrence formed by a replacement goes too.
                      CasoSubstituir{"aabb", "ab", "", ""}, CasoSubstituir{"aaabbb", "ab", "", ""},
                      CasoSubstituir{"xaabby", "ab", "", "xy"}, CasoSubstituir{"a  b", " ", "", "ab"},
                      CasoSubstituir{"aaab", "ab", "b", "b"},
                      // Letter case is compared exactly.
                      CasoSubstituir{"Zembo ZEMBO", "zembo", "x", "Zembo ZEMBO"},
                      // Replacements no shorter than what they replace go in one
                      // pass: searching again could go on for ever.
                      CasoSubstituir{"abc", "", "x", "abc"}, CasoSubstituir{"a a", "a", "aa", "aa aa"},
                      CasoSubstituir{"aab", "ab", "bbaa", "abbaa"}, CasoSubstituir{"aab", "ab", "ba", "aba"}));

// ---- The folders ----------------------------------------------------------

class Pastas : public AmbienteUpdate {};

TEST_F(Pastas, DocumentsFolderFromTheDesktopEndsInSlash) {
    EXPECT_EQ(GetPastaPessoal(), Pasta("Documentos") + u'/');
}

TEST_F(Pastas, StoredDocumentsFolderWithOrWithoutClosingSlash) {
    Criar("Docs");
    Guardar("Personal", Pasta("Docs"));
    EXPECT_EQ(GetPastaPessoal(), Pasta("Docs") + u'/');
    Guardar("Personal", Pasta("Docs") + u'/');
    EXPECT_EQ(GetPastaPessoal(), Pasta("Docs") + u'/');
}

TEST_F(Pastas, MissingOrEmptyDocumentsFolderFallsBackToHome) {
    const QString home = QDir::homePath() + u'/';
    Guardar("Personal", Pasta("nao-existe"));
    EXPECT_EQ(GetPastaPessoal(), home);
    Guardar("Personal", QString());
    Definir("XDG_DOCUMENTS_DIR", Pasta("tambem-nao-existe"));
    EXPECT_EQ(GetPastaPessoal(), home);
    // A hidden folder does not count, as in the Windows look-up.
    Criar(".oculta");
    Guardar("Personal", Pasta(".oculta"));
    EXPECT_EQ(GetPastaPessoal(), home);
}

TEST_F(Pastas, StoredPlainFileCountsAsExisting) {
    Escrever(Pasta("arquivo"), "x");
    Guardar("Personal", Pasta("arquivo"));
    EXPECT_EQ(GetPastaPessoal(), Pasta("arquivo") + u'/');
}

TEST_F(Pastas, TempFromTheEnvironment) {
    EXPECT_EQ(GetPastaTemp(), Pasta("tmp") + u'/');
    Definir("TEMP", Pasta("tmp") + u'/');
    EXPECT_EQ(GetPastaTemp(), Pasta("tmp") + u'/');
}

TEST_F(Pastas, TempFallsBackToTheCacheFolderUntested) {
    Remover("TEMP");
    EXPECT_EQ(GetPastaTemp(), Pasta("cache") + u'/');
    Guardar("Cache", QStringLiteral("/nao/existe/Cache"));
    EXPECT_EQ(GetPastaTemp(), QStringLiteral("/nao/existe/Cache/"));
    Definir("TEMP", Pasta("sumiu"));
    EXPECT_EQ(GetPastaTemp(), QStringLiteral("/nao/existe/Cache/"));
}

TEST_F(Pastas, NoTempAndNoCacheGivesTheRoot) {
    Remover("TEMP");
    Guardar("Cache", QString());
    EXPECT_EQ(GetPastaTemp(), QStringLiteral("/"));
}

TEST(LinkAtualizacao, KeepsItsLastValue) {
    LinkAtualizacao() = QStringLiteral("https://x/y");
    EXPECT_EQ(LinkAtualizacao(), QStringLiteral("https://x/y"));
    LinkAtualizacao().clear();
}

}  // namespace
}  // namespace zembo
