// Saving a record when the stored hall of fame may have changed since this
// game read it: what another game saved meanwhile is merged, never lost.
#include "game/scoring.h"
#include "game/support/config.h"
#include "game/support/module1.h"
#include "platform/registry/registry.h"
#include "sandbox.h"
#include "stored_hall.h"

#include <gtest/gtest.h>

namespace {

using plat::reg::Root;
using zembo::kHallSize;
using zembo::module1;

using Entry = QPair<QString, int>;
using Hall = QList<Entry>;  // rank 1 first; missing ranks are "." with 0

// A..J with 100 down to 10.
Hall Base() {
    // Entry k gets the letter 'A' + k and 100 - 10k points, so k = 4 gives E with 60, and ranks
    // fall in score order.
    Hall hall;
    for (int k = 0; k < kHallSize; ++k) hall.append({QString(QChar('A' + k)), 100 - 10 * k});
    return hall;
}

// Inserts at index rank - 1 and then cuts back to kHallSize, so everything from that rank down
// moves one place and the last falls off: With(Base(), 5, {"Y", 65}) gives A..D, Y 65, E..I, and J
// 10 is gone.
Hall With(Hall hall, int rank, const Entry& entry) {
    hall.insert(rank - 1, entry);
    hall.resize(kHallSize);
    return hall;
}

// Ranks in module1 run from 1 to kHallSize, and any rank past the end of hall becomes "." with 0,
// so Put({}) clears every rank.
void Put(const Hall& hall) {
    auto& m = module1();
    for (int k = 1; k <= kHallSize; ++k) {
        const Entry e = k <= hall.size() ? hall[k - 1] : Entry{".", 0};
        m.recnomes[k] = e.first;
        m.recpontos[k] = e.second;
    }
}

Hall Held() {
    Hall hall;
    for (int k = 1; k <= kHallSize; ++k) hall.append({module1().recnomes[k], module1().recpontos[k]});
    return hall;
}

// Pads a shorter hall with "." and 0 to kHallSize, the length Held() always returns, so the two
// can be compared.
Hall Full(Hall hall) {
    while (hall.size() < kHallSize) hall.append({".", 0});
    return hall;
}

struct MergeCase {
    const char* label;
    Hall loaded;  // what this game read when it started
    Hall stored;  // what the store holds when the record is saved
    Entry record;
    Hall expected;
    int rank;  // recposicao afterwards
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.label; }

class RecordSave : public regtest::StoredGameTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(RecordSave, MergesWithWhatIsStoredNow) {
    const MergeCase& c = GetParam();
    Put(c.stored);
    regtest::StoreHall(zembo::module1());  // another game's save
    const QByteArray storedFile = regtest::ReadFile(plat::reg::RootFile(Root::CurrentUser).Path());

    // This game, which read the hall earlier, sets its record as the table does.
    Put(c.loaded);
    auto& m = module1();
    // The rank comes from the hall this game holds, not from the store: in NothingSavedMeanwhile,
    // 65 beats E's 60, so the rank is 5.
    const int rank = zembo::PosicaoNoRecorde(m, c.record.second);
    ASSERT_GT(rank, 0) << "the record must beat the hall this game holds";
    zembo::InsereRecorde(m, rank, c.record.first, c.record.second);
    zembo::GravarRecorde(c.record.first, c.record.second);

    EXPECT_EQ(Held(), Full(c.expected));
    // recposicao is the record's place in the merged hall: in OtherRecordAboveOurs, Y 85 would be
    // third in the loaded hall, but lands fourth under A 100, X 95 and B 90.
    EXPECT_EQ(m.recposicao, c.rank);
    // A fresh Module1 and LerConfiguracao read the hall back from the store, so the next check
    // sees what was written rather than what is held.
    module1() = zembo::Module1{};
    zembo::LerConfiguracao();
    EXPECT_EQ(Held(), Full(c.expected)) << "as stored";
    // A record that ranks nowhere, as Y 150 against Better()'s scores of 300 and just below, must
    // leave the stored file byte for byte as the other game saved it.
    if (c.rank == 0) {
        EXPECT_EQ(regtest::ReadFile(plat::reg::RootFile(Root::CurrentUser).Path()), storedFile);
    }
}

Hall Better() {
    Hall hall;
    for (int k = 0; k < kHallSize; ++k) hall.append({QString("Z%1").arg(k), 300 - k});
    return hall;
}

// In a tie the stored X 50 keeps its place and Y 50 goes under it. An emptied store keeps the
// loaded hall plus Y 55 at rank 6. The stored order is taken as it stands: Y 50 beats Z 5 for rank
// 1, and A 100 stays below Z.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSave,
    ::testing::Values(
        MergeCase{"NothingSavedMeanwhile", Base(), Base(), {"Y", 65}, With(Base(), 5, {"Y", 65}), 5},
        MergeCase{"OtherRecordAboveOurs", Base(), With(Base(), 2, {"X", 95}), {"Y", 85},
                  With(With(Base(), 2, {"X", 95}), 4, {"Y", 85}), 4},
        MergeCase{"OtherRecordBelowOurs", Base(), With(Base(), 8, {"X", 35}), {"Y", 85},
                  With(With(Base(), 8, {"X", 35}), 3, {"Y", 85}), 3},
        MergeCase{"TieGoesBelowTheOtherRecord", Base(), With(Base(), 7, {"X", 50}), {"Y", 50},
                  With(With(Base(), 7, {"X", 50}), 8, {"Y", 50}), 8},
        MergeCase{"SameNameAndScoreTwiceAreBothKept", Base(), With(Base(), 5, {"Ana", 64}), {"Ana", 64},
                  With(With(Base(), 5, {"Ana", 64}), 6, {"Ana", 64}), 6},
        MergeCase{"TenBetterSavedMeanwhile", Base(), Better(), {"Y", 150}, Better(), 0},
        MergeCase{"StoreEmptiedMeanwhileKeepsWhatThisGameShowed", Base(), {}, {"Y", 55},
                  With(Base(), 6, {"Y", 55}), 6},
        MergeCase{"StoredRanksAreNotResorted", {{"Z", 5}, {"A", 100}}, {{"Z", 5}, {"A", 100}}, {"Y", 50},
                  {{"Y", 50}, {"Z", 5}, {"A", 100}}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// A name beginning with U+FEFF is read and saved with it.
TEST(RecordSaveText, NameBeginningWithU_FEFFSurvivesReadAndSave) {
    regtest::XdgSandbox sandbox;
    // Copied so that the last line can put module1() back, since this plain test changes it
    // directly.
    const zembo::Module1 saved = module1();
    const QString name = QString(QChar(0xFEFF)) + "Ana";
    Put({{name, 80}});
    regtest::StoreHall(zembo::module1());
    module1() = zembo::Module1{};
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().recnomes[1], name);

    auto& m = module1();
    // Bia's 90 beats Ana's 80 for rank 1, so the name with the leading mark moves to rank 2 and
    // must come through a second save unchanged.
    zembo::InsereRecorde(m, zembo::PosicaoNoRecorde(m, 90), "Bia", 90);
    zembo::GravarRecorde("Bia", 90);
    module1() = zembo::Module1{};
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().recnomes[2], name);
    // In the file the name is written as the UTF-8 bytes of U+FEFF followed by Ana, inside the
    // quotes of value n2.
    EXPECT_TRUE(regtest::ReadFile(plat::reg::RootFile(Root::CurrentUser).Path()).contains("\"n2\"=sz:\"\xEF\xBB\xBF" "Ana\""));
    module1() = saved;
}

}  // namespace
