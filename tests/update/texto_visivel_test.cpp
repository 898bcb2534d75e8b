// Text from the server made fit for a message box.
#include "nomes.h"

#include "update/limites.h"
#include "update/texto_visivel.h"

#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

namespace zembo {
namespace {

// Cases print by their names.
using teste::PrintTo;

struct CasoVisivel {
    const char* nome;
    QString texto;
    int maximo;
    QString esperado;
};

class TextoVisivelTabela : public ::testing::TestWithParam<CasoVisivel> {};

TEST_P(TextoVisivelTabela, CleanAndBounded) {
    const CasoVisivel& c = GetParam();
    EXPECT_EQ(TextoVisivel(c.texto, c.maximo), c.esperado);
}

const QString kAcento = QString::fromUtf8("e\xcc\x81");        // e and a combining acute accent
const QString kEmoji = QString::fromUtf8("\xf0\x9f\x83\x8f");  // one character, two UTF-16 units

// antes, the characters given by their code points, depois.
QString Com(const char* antes, std::initializer_list<char32_t> meio, const char* depois) {
    QString s = QString::fromUtf8(antes);
    for (const char32_t c : meio) s += QString::fromUcs4(&c, 1);
    return s + QString::fromUtf8(depois);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoVisivelTabela,
    ::testing::Values(
        CasoVisivel{"ShortTextUnchanged", "!*!Linkx!*!2.3.0", 300, "!*!Linkx!*!2.3.0"},
        CasoVisivel{"ExactlyAtTheBound", "abcde", 5, "abcde"},
        CasoVisivel{"OneCharacterOver", "abcdef", 5, "abcd…"},
        CasoVisivel{"LineBreaksBecomeOneBlank", "a\r\n\n\nb", 300, "a b"},
        CasoVisivel{"TabsAndNulsBecomeBlanks", QStringLiteral("a\t") + QChar(0) + QStringLiteral("b\x1b[2Jc"), 300, "a b [2Jc"},
        CasoVisivel{"C1ControlAndDelete", QStringLiteral("a") + QChar(0x85) + QStringLiteral("b") + QChar(0x7f) + "c", 300, "a b c"},
        CasoVisivel{"UnicodeLineSeparators", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029) + "c", 300, "a b c"},
        CasoVisivel{"BrokenSurrogateHalves", QStringLiteral("a") + QChar(0xd83c) + QStringLiteral("b") + QChar(0xdccf), 300, "a b "},
        CasoVisivel{"AccentNotTornFromItsLetter", "abc" + kAcento + "fgh", 5, "abc…"},
        CasoVisivel{"AccentKeptWhenItFits", "ab" + kAcento + "fgh", 5, "ab" + kAcento + "…"},
        CasoVisivel{"PairNotSplit", "abc" + kEmoji + "fgh", 5, "abc…"},
        CasoVisivel{"AccentedTextUnchanged", QString::fromUtf8("versão disponível"), 300, QString::fromUtf8("versão disponível")},
        // Characters that steer the direction of what follows, or draw
        // nothing, are dropped: they could reorder what the player reads.
        CasoVisivel{"EmbeddingsAndOverridesDropped", Com("2.", {0x202a, 0x202b, 0x202c, 0x202d, 0x202e}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"IsolatesDropped", Com("2.", {0x2066, 0x2067, 0x2068, 0x2069}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"DirectionMarksDropped", Com("2.", {0x200e, 0x200f, 0x061c}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"InvisibleFormatCharactersDropped", Com("2.", {0x200b, 0x2060, 0xfeff, 0x00ad}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"FormatCharacterBeyondTheBasicPlaneDropped", Com("2.", {0xe0001}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"DroppedBetweenBreaksLeavesOneBlank", Com("a\n", {0x202e}, "\nb"), 300, "a b"},
        // Every code point Unicode marks default-ignorable draws nothing:
        // fillers, the grapheme joiner, variation selectors, tags, and the
        // ranges kept for more of them. Each range's ends are tried.
        CasoVisivel{"HangulFillersDropped", Com("2.", {0x115f, 0x1160, 0x3164, 0xffa0}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"GraphemeJoinerDropped", Com("2.", {0x034f}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"VariationSelectorsDropped", Com("2.", {0x180b, 0x180f, 0xfe00, 0xfe0f, 0xe0100, 0xe01ef}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"KhmerInherentVowelsDropped", Com("2.", {0x17b4, 0x17b5}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"ReservedIgnorablesDropped", Com("2.", {0x2065, 0xfff0, 0xfff8, 0xe0000, 0xe0002, 0xe0080, 0xe01f0, 0xe0fff}, "3.0"),
                    300, "2.3.0"},
        CasoVisivel{"ShorthandAndMusicalFormatsDropped", Com("2.", {0x1bca0, 0x1bca3, 0x1d173, 0x1d17a}, "3.0"), 300, "2.3.0"},
        CasoVisivel{"TagsDropped", Com("2.", {0xe0020, 0xe007f}, "3.0"), 300, "2.3.0"},
        // Their neighbours draw something, and stay.
        CasoVisivel{"NeighboursOfTheIgnorablesKept", Com("", {0x115e, 0x1161, 0x3165, 0xffa1, 0x17b6, 0x180a, 0xfe10, 0x1d17b}, ""),
                    300, Com("", {0x115e, 0x1161, 0x3165, 0xffa1, 0x17b6, 0x180a, 0xfe10, 0x1d17b}, "")},
        CasoVisivel{"OnlyFillersGiveNothing", QString(200, QChar(0x3164)), 300, ""},
        CasoVisivel{"DroppedCharactersTakeNoRoom", Com("ab", {0x202e, 0x202e, 0x202e}, "cd"), 4, "abcd"}),
    teste::PeloNome());

// Random texts: never longer than the bound, never a control character or a
// broken character, always the start of the cleaned text.
TEST(TextoVisivelAleatorio, BoundedCleanAndAPrefix) {
    constexpr unsigned kSemente = 20240614;
    std::mt19937 rng(kSemente);
    // Characters that draw nothing, each of which must never be shown.
    const QString invisiveis[] = {QString(QChar(0x3164)), QString(QChar(0x034f)), QString(QChar(0xfe0f)),
                                  Com("", {0xe0100}, "")};
    const QString pecas[] = {"a", "b", " ", "\r", "\n", "\t", QString(QChar(0)), kAcento, kEmoji, QString(QChar(0xd83c)),
                             QString(QChar(0x0301)), QString(QChar(0x2028)), QString::fromUtf8("ã"), "!*!",
                             QString(QChar(0x202e)), QString(QChar(0x2066)), QString(QChar(0x200f)), invisiveis[0],
                             invisiveis[1], invisiveis[2], invisiveis[3]};
    for (int i = 0; i < 5000; ++i) {
        QString texto;
        for (int n = std::uniform_int_distribution<int>(0, 80)(rng); n > 0; --n)
            texto += pecas[std::uniform_int_distribution<int>(0, std::size(pecas) - 1)(rng)];
        const int maximo = std::uniform_int_distribution<int>(1, 40)(rng);
        const QString r = TextoVisivel(texto, maximo);
        ASSERT_LE(r.size(), maximo) << "seed " << kSemente << " case " << i;
        for (const QString& invisivel : invisiveis) ASSERT_FALSE(r.contains(invisivel)) << "seed " << kSemente << " case " << i;
        for (qsizetype k = 0; k < r.size(); ++k) {
            const QChar c = r[k];
            ASSERT_NE(c.category(), QChar::Other_Control) << "seed " << kSemente << " case " << i;
            ASSERT_NE(c.category(), QChar::Separator_Line) << "seed " << kSemente << " case " << i;
            ASSERT_NE(c.category(), QChar::Other_Format) << "seed " << kSemente << " case " << i;
            if (c.isHighSurrogate()) {
                ASSERT_TRUE(k + 1 < r.size() && r[k + 1].isLowSurrogate()) << "seed " << kSemente << " case " << i;
            }
            if (c.isLowSurrogate()) {
                ASSERT_TRUE(k > 0 && r[k - 1].isHighSurrogate()) << "seed " << kSemente << " case " << i;
            }
        }
        // Cut or not, what is shown is how the cleaned text begins.
        const QString semCorte = TextoVisivel(texto, 1 << 20);
        const QString inicio = r.endsWith(u'…') && !semCorte.endsWith(u'…') ? r.chopped(1) : r;
        ASSERT_TRUE(semCorte.startsWith(inicio)) << "seed " << kSemente << " case " << i;
        if (semCorte.size() <= maximo) {
            ASSERT_EQ(r, semCorte) << "seed " << kSemente << " case " << i;
        }
        // A cut falls where one character ends and the next begins.
        if (inicio.size() < semCorte.size()) {
            QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, semCorte);
            limites.setPosition(inicio.size());
            ASSERT_TRUE(limites.isAtBoundary()) << "seed " << kSemente << " case " << i;
        }
    }
}

TEST(TextoVisivelLimite, ServerTextOfAMegabyteGivesAFewHundredCharacters) {
    const QString mega(1 << 20, u'x');
    EXPECT_EQ(TextoVisivel(mega).size(), limites::kTextoDoServidor);
}

}  // namespace
}  // namespace zembo
