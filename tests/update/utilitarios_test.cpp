// The folder and text routines of the update path.
#include "ambiente.h"
#include "nomes.h"
#include "servidor_local.h"

#include "game/support/registro.h"
#include "update/frm_up.h"
#include "update/utilitarios.h"

#include <QDir>

#include <gtest/gtest.h>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

using teste::AmbienteUpdate;

// Registry key under which the tests store the "Personal" and "Cache" values that the folder
// look-ups below read back.
const QString kShellFolders = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

// Writes one value under that key for the current user, so a test can set what GetPastaPessoal or
// GetPastaTemp will find; an empty value makes both fall back, as the tests further down expect.
void Guardar(const QString& nome, const QString& valor) {
    GravaValorReg(plat::reg::Root::CurrentUser, kShellFolders, nome, valor);
}

// ---- GetCampo -------------------------------------------------------------

struct CasoCampo {
    const char* nome;
    const char* texto;
    const char* separador;
    // One-based: field 1 is the text up to the first separator. Zero, a negative index or one past
    // the last field gives an empty string.
    int indice;
    const char* esperado;
};

class GetCampoTabela : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(GetCampoTabela, PicksTheField) {
    const CasoCampo& c = GetParam();
    EXPECT_EQ(GetCampo(QString::fromUtf8(c.texto), QString::fromUtf8(c.separador), c.indice), QString::fromUtf8(c.esperado))
        << c.texto << " [" << c.indice << "]";
}

// A separator at the very start opens the text without making an empty field. So in
// "!*!Link!*!x!*!2.3.0!*!y", Link is field 1, x is field 2 and 2.3.0 is field 3. Two separators in
// a row still make an empty field between them.
INSTANTIATE_TEST_SUITE_P(
    Exemplos, GetCampoTabela,
    ::testing::Values(CasoCampo{"VersionOfTheOffer", "!*!Link!*!x!*!2.3.0!*!y", "!*!", 3, "2.3.0"},
                      CasoCampo{"FirstWithoutLeadingSeparator", "a!*!b", "!*!", 1, "a"},
                      CasoCampo{"LastBeforeClosingSeparator", "a!*!b!*!", "!*!", 2, "b"},
                      CasoCampo{"EmptyBetweenTwoSeparators", "a!*!!*!b", "!*!", 2, ""},
                      CasoCampo{"AfterAnEmptyField", "a!*!!*!b", "!*!", 3, "b"},
                      CasoCampo{"IndexZero", "a!*!b", "!*!", 0, ""},
                      CasoCampo{"IndexPastTheLast", "a!*!b", "!*!", 3, ""},
                      CasoCampo{"IndexFarPastTheLast", "a!*!b", "!*!", 5, ""},
                      CasoCampo{"NegativeIndex", "a!*!b", "!*!", -1, ""},
                      CasoCampo{"EmptyText", "", "!*!", 1, ""},
                      CasoCampo{"RevisionOfAVersion", "2.2.0", ".", 3, "0"},
                      CasoCampo{"MissingRevision", "2.3", ".", 3, ""},
                      CasoCampo{"MinorOfTwoFields", "2.3", ".", 2, "3"},
                      // The line break of an answer stays with the last field.
                      CasoCampo{"LineBreakStaysWithTheLastField", "!*!x!*!2.3.0!*!y\r\n", "!*!", 3, "y\r\n"},
                      CasoCampo{"ClosingSeparatorEndsTheField", "!*!x!*!2.3.0!*!y!*!\r\n", "!*!", 3, "y"},
                      // The separator alone: no field at all.
                      CasoCampo{"SeparatorAlone", "!*!", "!*!", 1, ""},
                      // Occurrences are taken left to right without overlap.
                      CasoCampo{"OverlappingSeparators", "!*!*!a", "!*!", 1, "*!a"},
                      CasoCampo{"OverlappingTwoCharSeparator", "aXXXb", "XX", 2, "Xb"}),
    teste::PeloNome());

// ---- Substituir -----------------------------------------------------------

struct CasoSubstituir {
    const char* nome;
    const char* texto;
    const char* procurado;
    const char* substituto;
    const char* esperado;
};

class SubstituirTabela : public ::testing::TestWithParam<CasoSubstituir> {};

// Every case compares the result in full, so a replacement that stops early or runs once too often
// fails here.
TEST_P(SubstituirTabela, ReplacesEveryOccurrence) {
    const CasoSubstituir& c = GetParam();
    EXPECT_EQ(Substituir(QString::fromUtf8(c.texto), QString::fromUtf8(c.procurado), QString::fromUtf8(c.substituto)),
              QString::fromUtf8(c.esperado))
        << c.texto;
}

// Trace of FormedBySameLengthReplacement: "aab" has "ab" at position 1, giving "aba". The search
// restarts at position 0 and finds "ab" there, giving "baa", which holds no "ab", so the loop
// ends.
INSTANTIATE_TEST_SUITE_P(
    Exemplos, SubstituirTabela,
    ::testing::Values(CasoSubstituir{"TitleForTheQuery", "Zembo Velmor", " ", "%20", "Zembo%20Velmor"},
                      CasoSubstituir{"TitleForTheFileName", "Zembo Velmor", " ", "", "ZemboVelmor"},
                      CasoSubstituir{"NothingToReplace", "Zembo", " ", "%20", "Zembo"},
                      // Every search starts again at the first character, so an
                      // occurrence formed by a replacement goes too.
                      CasoSubstituir{"FormedByRemoval", "aabb", "ab", "", ""},
                      CasoSubstituir{"FormedByRemovalTwice", "aaabbb", "ab", "", ""},
                      CasoSubstituir{"FormedByRemovalInside", "xaabby", "ab", "", "xy"},
                      CasoSubstituir{"TwoBlanks", "a  b", " ", "", "ab"},
                      CasoSubstituir{"FormedByShorterReplacement", "aaab", "ab", "b", "b"},
                      CasoSubstituir{"FormedBySameLengthReplacement", "aab", "ab", "ba", "baa"},
                      CasoSubstituir{"SameLengthRunsToTheEnd", "aaabb", "ab", "ba", "bbaaa"},
                      CasoSubstituir{"FormedByLongerReplacement", "aab", "ab", "bba", "bbbbaa"},
                      CasoSubstituir{"LongerWithoutNewOccurrence", "a b", " ", "%20", "a%20b"},
                      // Letter case is compared exactly.
                      CasoSubstituir{"CaseIsExact", "Zembo ZEMBO", "zembo", "x", "Zembo ZEMBO"},
                      // Where searching again would never end, nothing is searched
                      // for, or each occurrence of the text as given is replaced once.
                      CasoSubstituir{"EmptySearchText", "abc", "", "x", "abc"},
                      CasoSubstituir{"ReplacementHoldsTheSearchText", "a a", "a", "aa", "aa aa"},
                      CasoSubstituir{"ReplacementIsTheSearchText", "abab", "ab", "ab", "abab"},
                      CasoSubstituir{"ReplacementKeepsFormingNewOnes", "aab", "ab", "bbaa", "abbaa"}),
    teste::PeloNome());

// ---- The folders ----------------------------------------------------------

class Pastas : public AmbienteUpdate {};

// With nothing stored, the result is the environment's Documentos folder with one closing slash
// added.
TEST_F(Pastas, DocumentsFolderFromTheDesktopEndsInSlash) {
    EXPECT_EQ(GetPastaPessoal(), Pasta("Documentos") + u'/');
}

// A stored path that already ends in a slash gets no second one, so both forms give the same
// result.
TEST_F(Pastas, StoredDocumentsFolderWithOrWithoutClosingSlash) {
    Criar("Docs");
    Guardar("Personal", Pasta("Docs"));
    EXPECT_EQ(GetPastaPessoal(), Pasta("Docs") + u'/');
    Guardar("Personal", Pasta("Docs") + u'/');
    EXPECT_EQ(GetPastaPessoal(), Pasta("Docs") + u'/');
}

// Each of these falls back to the home folder with a slash: a stored path that does not exist, an
// empty stored value with XDG_DOCUMENTS_DIR pointing nowhere, and a stored folder whose name
// starts with a dot.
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

// Only existence is checked: a plain file is taken as the folder and gets a slash like one.
TEST_F(Pastas, StoredPlainFileCountsAsExisting) {
    Escrever(Pasta("arquivo"), "x");
    Guardar("Personal", Pasta("arquivo"));
    EXPECT_EQ(GetPastaPessoal(), Pasta("arquivo") + u'/');
}

// TEMP with or without its closing slash gives the same path ending in exactly one slash.
TEST_F(Pastas, TempFromTheEnvironment) {
    EXPECT_EQ(GetPastaTemp(), Pasta("tmp") + u'/');
    Definir("TEMP", Pasta("tmp") + u'/');
    EXPECT_EQ(GetPastaTemp(), Pasta("tmp") + u'/');
}

// Without TEMP, the stored Cache value is used as it stands, even when it does not exist, and gets
// a slash. A TEMP naming a missing folder is passed over for that same Cache value.
TEST_F(Pastas, TempFallsBackToTheCacheFolderUntested) {
    Remover("TEMP");
    EXPECT_EQ(GetPastaTemp(), Pasta("cache") + u'/');
    Guardar("Cache", QStringLiteral("/nao/existe/Cache"));
    EXPECT_EQ(GetPastaTemp(), QStringLiteral("/nao/existe/Cache/"));
    Definir("TEMP", Pasta("sumiu"));
    EXPECT_EQ(GetPastaTemp(), QStringLiteral("/nao/existe/Cache/"));
}

// With neither TEMP nor a Cache value, the result is the empty path plus its slash, the root.
TEST_F(Pastas, NoTempAndNoCacheGivesTheRoot) {
    Remover("TEMP");
    Guardar("Cache", QString());
    EXPECT_EQ(GetPastaTemp(), QStringLiteral("/"));
}

// The address the about window leaves is the one every later update window
// fetches, until the process ends: no window clears or changes it.
class LinkAtualizacaoTeste : public AmbienteUpdate {
protected:
    // The address lives for the whole process, so clearing it here keeps it from reaching later
    // tests.
    void TearDown() override {
        LinkAtualizacao().clear();
        AmbienteUpdate::TearDown();
    }
};

// Two windows run in turn against a 404. After each one the address is unchanged and the server
// count has grown by one, so the second window fetched the same address the first one left.
TEST_F(LinkAtualizacaoTeste, KeepsItsLastValueForEveryLaterUpdateWindow) {
    teste::ServidorLocal servidor;
    // Points the update server at the local one, so no window reaches beyond this test.
    Definir("ZEMBO_UPDATE_SERVER", servidor.Base());
    servidor.Rota("/inst.exe", teste::Resposta{404, "nao"});
    LinkAtualizacao() = servidor.Url("/inst.exe");
    for (int vez = 1; vez <= 2; ++vez) {
        FrmUp frm;
        frm.exec();
        EXPECT_EQ(LinkAtualizacao(), servidor.Url("/inst.exe")) << vez;
        EXPECT_EQ(servidor.Contar("/inst.exe"), vez) << "each window fetched the address it found";
    }
}

}  // namespace
}  // namespace zembo
