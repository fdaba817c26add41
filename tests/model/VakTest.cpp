/*
 * Tests CVak, which keeps the groups of a subject on numbered lines as a doubly linked list in
 * ascending order, together with per-line marks and two saved copies of the placement. Small
 * helpers read the list in both directions and check its links, so the tests can compare
 * placements as plain vectors and recheck the structure after a change. The first tests cover
 * placing, marking, enumerating combinations and changing the line count. The record tests build
 * byte streams by hand, so that the stored layout is checked independently of the writer, and then
 * feed damaged and shortened records to the reader. A last test covers the value checks of the
 * dialog data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/Check.h"
#include "model/RecordContext.h"
#include "model/Vak.h"
#include "model/VakDialogen.h"
#include "platform/Archive.h"
#include "platform/Random.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<int>;

Lines Placement(const CVak& v) {
    Lines out;
    for (int p = v.NextPlace(0); p != 0; p = v.NextPlace(p)) out.push_back(p);
    return out;
}

// The list walked backwards from the sentinel, reversed again.
Lines PlacementBackwards(const CVak& v) {
    Lines out;
    for (int p = v.PrevPlace(0); p != 0; p = v.PrevPlace(p)) out.insert(out.begin(), p);
    return out;
}

// The list's structural invariants, with the sentinel n+1.
void ExpectSoundList(const CVak& v) {
    // Both walks must give the same lines; a change that updates only one of the two link arrays
    // shows up here.
    const Lines forward = Placement(v);
    EXPECT_EQ(forward, PlacementBackwards(v));
    EXPECT_EQ(static_cast<int>(forward.size()), v.GetAantalGroepen());
    // The arrays themselves close the list with n+1, while NextPlace reports that end as 0. That
    // is why the raw links are compared with einde and the walk with 0.
    const int einde = v.GetAantalLijnen() + 1;
    int vorige = 0;
    for (int p : forward) {
        EXPECT_GT(p, vorige);
        EXPECT_EQ(v.m_vorige[p], vorige);
        vorige = p;
    }
    // For an empty list vorige is still 0 here, so the two checks then demand that 0 and n+1 point
    // directly at each other.
    EXPECT_EQ(v.m_volgende[vorige], einde);
    EXPECT_EQ(v.m_vorige[einde], vorige);
    // One mark per line has two meanings: on a placed line it means fixed, on an empty line
    // flagged. A line may thus never be fixed without a group or flagged with one.
    for (int p = 1; p < einde; ++p) {
        if (v.IsVast(p)) {
            EXPECT_TRUE(v.IsPlacedAt(p)) << "fixed but unplaced " << p;
        }
        if (v.IsGevlagd(p)) {
            EXPECT_FALSE(v.IsPlacedAt(p)) << "flagged but placed " << p;
        }
    }
}

// Owns the period count that the subject receives by address. Members are initialised in order of
// declaration, so perioden must stay above vak to have its value before the constructor of CVak
// gets the pointer. The 7 and 3 come back as number and position. The default capacity of 4
// exceeds the 2 periods in use on purpose, which lets tests tell the two limits apart.
struct Subject {
    std::uint16_t perioden = 2;
    CVak vak;
    explicit Subject(int lijnen, int groepen = 0, int capaciteit = 4)
        : vak(lijnen, 7, 3, capaciteit, &perioden) {
        vak.Init("Wiskunde", lijnen, 7, 3, groepen, capaciteit, &perioden);
    }
};

TEST(VakTest, InitPlacesTheGroupsOnTheFirstLines) {
    Subject s(6, 3);
    EXPECT_EQ(Placement(s.vak), (Lines{1, 2, 3}));
    EXPECT_TRUE(s.vak.IsCombinatieActief());
    // Init also fills the saved copy, so a subject can be compared with it or restored without an
    // explicit SavePlacement.
    EXPECT_TRUE(s.vak.SameAsSaved());
    ExpectSoundList(s.vak);

    Subject leeg(6);
    EXPECT_TRUE(Placement(leeg.vak).empty());
    EXPECT_EQ(leeg.vak.GetAantalGroepen(), 0);
    EXPECT_EQ(leeg.vak.GetNaam(), "Wiskunde");
    EXPECT_FALSE(leeg.vak.HasHours());
    leeg.vak.SetUren(3, 2);  // beyond the periods in use, inside the capacity
    EXPECT_TRUE(leeg.vak.HasHours());
    EXPECT_EQ(leeg.vak.GetUren(3), 2);
    EXPECT_EQ(leeg.vak.GetUren(4), 0);  // outside the capacity
    ExpectSoundList(leeg.vak);

    // Without Init the constructor alone must already give a usable, empty list and a placeholder
    // name.
    CVak fresh(5, 2, 2, 20, &s.perioden);
    EXPECT_EQ(fresh.GetNaam(), "**");
    EXPECT_TRUE(Placement(fresh).empty());
}

TEST(VakTest, PlaceKeepsTheListSortedAndUnplaceRespectsFixedGroups) {
    Subject s(10);
    // The order covers an insertion into the empty list, before the first group, after the last
    // one and between two neighbours.
    for (int p : {7, 2, 10, 5, 1}) s.vak.Place(p);
    EXPECT_EQ(Placement(s.vak), (Lines{1, 2, 5, 7, 10}));
    ExpectSoundList(s.vak);
    EXPECT_EQ(s.vak.NextPlace(5), 7);
    EXPECT_EQ(s.vak.NextPlace(10), 0);
    EXPECT_EQ(s.vak.PrevPlace(1), 0);
    EXPECT_EQ(s.vak.PrevPlace(0), 10);
    EXPECT_FALSE(s.vak.IsPlacedAt(0));
    EXPECT_FALSE(s.vak.IsPlacedAt(11));  // the sentinel is no line

    s.vak.ToggleFlag(5);  // placed: fixed
    EXPECT_TRUE(s.vak.IsVast(5));
    // Unplace silently leaves a fixed group where it is, and it ignores an empty line just as
    // quietly. Only Place treats a wrong line as fatal.
    s.vak.Unplace(5);
    EXPECT_TRUE(s.vak.IsPlacedAt(5));
    s.vak.Unplace(3);  // not placed: nothing
    s.vak.Unplace(10);
    s.vak.Unplace(1);
    EXPECT_EQ(Placement(s.vak), (Lines{2, 5, 7}));
    ExpectSoundList(s.vak);

    s.vak.ToggleFlag(4);  // unplaced: flagged
    EXPECT_TRUE(s.vak.IsGevlagd(4));
    EXPECT_FALSE(s.vak.IsVast(4));
    s.vak.ToggleFlag(4);
    EXPECT_FALSE(s.vak.HasMark(4));
}

// With 61 lines the sentinel sits at index 62, so the link arrays need 63 entries counting index
// 0. Placing from 61 down to 1 puts each new group at the front, and a full scheme leaves C(61,
// 61) = 1 combination.
TEST(VakTest, SixtyOneLinesUseTheLastEntryAsSentinel) {
    Subject s(61);
    for (int p = 61; p >= 1; --p) s.vak.Place(p);
    EXPECT_EQ(s.vak.GetAantalGroepen(), 61);
    EXPECT_EQ(s.vak.m_vorige[62], 61);
    EXPECT_EQ(s.vak.m_volgende[0], 1);
    ExpectSoundList(s.vak);
    s.vak.SavePlacement();
    EXPECT_TRUE(s.vak.SameAsSaved());
    EXPECT_EQ(s.vak.CombinationCount(), 1.0L);
}

TEST(VakTest, ClearPlacementMakesTheSubjectClassWideWithoutGroupsOrMarks) {
    Subject s(6);
    s.vak.Place(2);
    s.vak.Place(4);
    s.vak.ToggleFlag(2);  // fixed
    s.vak.ToggleFlag(5);  // flagged
    s.vak.ClearPlacement();
    EXPECT_TRUE(s.vak.IsKlassikaal());
    EXPECT_TRUE(Placement(s.vak).empty());
    for (int p = 1; p <= 6; ++p) EXPECT_FALSE(s.vak.HasMark(p)) << p;
    ExpectSoundList(s.vak);
    // Resetting only withdraws the class-wide state; the groups that were cleared do not come
    // back.
    s.vak.ResetClearedFlag();
    EXPECT_FALSE(s.vak.IsKlassikaal());
    EXPECT_TRUE(Placement(s.vak).empty());
}

TEST(VakTest, NextCombinationEnumeratesInLexicographicOrderAndWraps) {
    Subject s(6, 3);
    std::vector<Lines> seen;
    for (int i = 0; i < 20; ++i) {
        s.vak.NextCombination();
        seen.push_back(Placement(s.vak));
        ExpectSoundList(s.vak);
        // C(6, 3) = 20 and the start (1,2,3) counts as one of them, so 19 steps reach new
        // combinations. The twentieth returns to the start and turns the activity off, which is
        // how a caller knows the round is complete.
        if (i < 19) {
            EXPECT_TRUE(s.vak.IsCombinatieActief()) << "step " << i;
        }
    }
    std::vector<Lines> expected;
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b)
            for (int c = b + 1; c <= 6; ++c) expected.push_back({a, b, c});
    expected.erase(expected.begin());  // (1,2,3) is where it starts
    expected.push_back({1, 2, 3});     // and where it wraps to
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(s.vak.IsCombinatieActief());
    EXPECT_EQ(s.vak.CombinationCount(), 20.0L);

    // Inactive: the next call restores the saved placement and starts again.
    s.vak.NextCombination();
    // This call does not advance to (1,2,4): leaving the inactive state uses up the whole step.
    EXPECT_EQ(Placement(s.vak), (Lines{1, 2, 3}));
    EXPECT_TRUE(s.vak.IsCombinatieActief());
}

TEST(VakTest, NextCombinationLeavesFixedGroupsAndSkipsFlaggedLines) {
    Subject s(6, 3);
    s.vak.ToggleFlag(2);  // fixed group
    s.vak.ToggleFlag(5);  // flagged line
    EXPECT_EQ(s.vak.CombinationCount(), 6.0L);
    std::vector<Lines> seen;
    for (int i = 0; i < 6; ++i) {
        s.vak.NextCombination();
        seen.push_back(Placement(s.vak));
        ExpectSoundList(s.vak);
    }
    const std::vector<Lines> expected = {{1, 2, 4}, {1, 2, 6}, {2, 3, 4},
                                         {2, 3, 6}, {2, 4, 6}, {1, 2, 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(s.vak.IsCombinatieActief());
    EXPECT_TRUE(s.vak.IsVast(2));
}

TEST(VakTest, NextCombinationWithOnlyFixedGroupsStopsAtOnce) {
    Subject s(4, 2);
    s.vak.ToggleFlag(1);
    s.vak.ToggleFlag(2);
    // No free groups on two free lines still counts as one combination, C(2, 0) = 1. The first
    // step is therefore already the wrap: nothing moves and the activity ends.
    EXPECT_EQ(s.vak.CombinationCount(), 1.0L);
    s.vak.NextCombination();
    EXPECT_EQ(Placement(s.vak), (Lines{1, 2}));
    EXPECT_FALSE(s.vak.IsCombinatieActief());
}

TEST(VakTest, CombinationCountStaysExactForTheLargestSchemes) {
    Subject s(61, 30);
    // C(61, 30) = 232714176627630544 needs the extended precision.
    EXPECT_NEAR(static_cast<double>(s.vak.CombinationCount()), 232714176627630544.0, 1e3);
    Random rng(5);
    s.vak.RandomCombination(rng);  // limited to the generator's range
    EXPECT_EQ(s.vak.GetAantalGroepen(), 30);
    ExpectSoundList(s.vak);
}

TEST(VakTest, RandomCombinationStepsAsManyTimesAsTheCallersGeneratorSays) {
    for (unsigned seed : {1u, 2u, 77u}) {
        Subject s(6, 3);
        Random rng(seed);
        Random twin(seed);
        // The twin has the same seed and so predicts the draw. Taken modulo the 20 combinations it
        // gives the number of steps, and 0 steps leaves the starting placement as it is.
        const int r = twin.Next() % 20;
        s.vak.RandomCombination(rng);
        Subject expected(6, 3);
        for (int i = 0; i < r; ++i) expected.vak.NextCombination();
        EXPECT_EQ(Placement(s.vak), Placement(expected.vak)) << "seed " << seed;
        // Equal states afterwards prove that RandomCombination used the caller's generator and
        // drew from it once; an extra draw would shift the random sequence for whatever the caller
        // does next.
        EXPECT_EQ(rng.state(), twin.state());  // one draw only
    }
}

TEST(VakTest, SecondSavedCopyIsIndependentOfTheFirst) {
    Subject s(8);
    s.vak.Place(2);
    s.vak.Place(6);
    s.vak.SavePlacement();
    s.vak.Unplace(6);
    s.vak.Place(7);
    s.vak.SaveSecondPlacement();
    // The list is now {7}, the first copy {2, 6} and the second {2, 7}. Three different placements
    // make it visible which copy a restore took, and that restoring one does not overwrite the
    // other.
    s.vak.Unplace(2);
    EXPECT_FALSE(s.vak.SameAsSaved());
    s.vak.RestoreSecondPlacement();
    EXPECT_EQ(Placement(s.vak), (Lines{2, 7}));
    EXPECT_TRUE(s.vak.IsCombinatieActief());
    s.vak.RestorePlacement();
    EXPECT_EQ(Placement(s.vak), (Lines{2, 6}));
    EXPECT_TRUE(s.vak.SameAsSaved());
    ExpectSoundList(s.vak);
}

TEST(VakTest, SetLineCountMovesTheSentinelOfTheListAndOfTheSavedCopies) {
    Subject s(10);
    s.vak.Place(3);
    s.vak.Place(8);
    s.vak.SavePlacement();
    s.vak.SaveSecondPlacement();

    // The end of the list moves from 11 to 21, in the saved copies as well. A copy still ending in
    // 11 would be wrong twice: SameAsSaved would see a difference without any change of groups,
    // and a restore would bring back a list that ends at an ordinary line.
    s.vak.SetLineCount(20);
    EXPECT_EQ(Placement(s.vak), (Lines{3, 8}));
    ExpectSoundList(s.vak);
    s.vak.Place(15);
    EXPECT_FALSE(s.vak.SameAsSaved());
    s.vak.Unplace(15);
    EXPECT_TRUE(s.vak.SameAsSaved());
    s.vak.Place(15);
    s.vak.RestorePlacement();  // the old sentinel 11 is a real line now
    EXPECT_EQ(Placement(s.vak), (Lines{3, 8}));
    ExpectSoundList(s.vak);
    s.vak.RestoreSecondPlacement();
    EXPECT_EQ(Placement(s.vak), (Lines{3, 8}));
    ExpectSoundList(s.vak);

    // Lower: the copies still fit and follow the new sentinel.
    s.vak.SetLineCount(9);
    s.vak.Unplace(8);
    s.vak.RestorePlacement();
    EXPECT_EQ(Placement(s.vak), (Lines{3, 8}));
    ExpectSoundList(s.vak);

    // A copy holding a line above the new count is replaced by the list.
    s.vak.Unplace(3);
    s.vak.SetLineCount(5);
    EXPECT_TRUE(Placement(s.vak).empty());
    ExpectSoundList(s.vak);
    s.vak.Place(1);
    s.vak.RestorePlacement();
    EXPECT_TRUE(Placement(s.vak).empty());
    ExpectSoundList(s.vak);
    EXPECT_TRUE(s.vak.SameAsSaved());
}

TEST(VakTest, SetLineCountTakesGroupsAboveTheNewCountOffTheList) {
    Subject s(10);
    s.vak.Place(2);
    s.vak.Place(9);
    s.vak.ToggleFlag(9);  // fixed, still goes: the line is gone
    s.vak.SetLineCount(6);
    EXPECT_EQ(Placement(s.vak), (Lines{2}));
    EXPECT_EQ(s.vak.GetAantalLijnen(), 6);
    ExpectSoundList(s.vak);
    s.vak.SetLineCount(10);
    EXPECT_FALSE(s.vak.IsPlacedAt(9));
    s.vak.Place(10);
    EXPECT_EQ(Placement(s.vak), (Lines{2, 10}));
    ExpectSoundList(s.vak);
}

// Fatal checks: the text goes to stderr so the death test can see it.
class PrintingUi : public ScriptedUserInterface {
  public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons b, MessageIcon i,
                              const std::string& c) override {
        // The brackets mark where the text begins and ends, so the patterns below match the whole
        // message and not just a part of it.
        std::fprintf(stderr, "[%s]\n", text.c_str());
        return ScriptedUserInterface::ShowMessage(text, b, i, c);
    }
};

TEST(VakDeathTest, PlacingOnAFlaggedOrPlacedLineIsAFaultOfTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the exit does not end the test run and the local ui
    // never becomes the interface of the parent.
    EXPECT_EXIT(
        {
            PrintingUi ui;
            SetUserInterface(&ui);
            Subject s(6);
            s.vak.ToggleFlag(4);
            s.vak.Place(4);
        },
        ::testing::ExitedWithCode(CCheck::kFatalExitCode),
        "\\[Poging vak te plaatsen op een gevlagde clusterplaats\\]");
    EXPECT_EXIT(
        {
            PrintingUi ui;
            SetUserInterface(&ui);
            Subject s(6);
            s.vak.Place(3);
            s.vak.Place(3);
        },
        ::testing::ExitedWithCode(CCheck::kFatalExitCode),
        "\\[Poging vak te plaatsen op clusterplaats terwijl het daar al zit\\]");
}

// ---- Records ----

void PutU16(Bytes& b, int v) {
    // Low byte first, and only the lowest 16 bits are kept: 500 becomes F4 01.
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutI32(Bytes& b, std::int32_t v) {
    // Going through the unsigned type keeps the shifts well defined for negative values. The bytes
    // go low first, so 300 becomes 2C 01 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Describes one record field by field; the defaults form a valid one, so a test changes only what
// it is about. The number of lines and the list of marks are separate on purpose, which allows
// records whose parts contradict each other.
struct RecordSpec {
    int filler = 0;  // -1: no filler count at all (old format)
    std::string naam = "Ak";
    int n = 8;
    int nummer = 4;
    int positie = 4;
    int uren = 3;
    Lines lijnen = {4, 7};
    std::vector<std::int32_t> merken = {0, 1, 0, 1, 0, 0, 0, 0};
};

// Writes the fields in the order the reader expects. The defaults take 53 bytes: 4 for the filler
// count, 3 for the name with its length, 10 for five 16-bit numbers, 4 for two lines and 32 for
// eight marks.
Bytes Record(const RecordSpec& r) {
    Bytes b;
    if (r.filler >= 0) {
        PutI32(b, r.filler);
        for (int i = 0; i < r.filler; ++i) PutI32(b, 1000 + i);
    }
    b.push_back(static_cast<std::uint8_t>(r.naam.size()));
    b.insert(b.end(), r.naam.begin(), r.naam.end());
    PutU16(b, r.n);
    PutU16(b, r.nummer);
    PutU16(b, r.positie);
    PutU16(b, r.uren);
    PutU16(b, static_cast<int>(r.lijnen.size()));
    for (int p : r.lijnen) PutU16(b, p);
    for (std::int32_t m : r.merken) PutI32(b, m);
    return b;
}

Bytes Store(const CVak& v, const RecordContext& ctx) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    v.Serialize(ar, ctx);
    return sink.bytes();
}

void Load(CVak& v, const Bytes& bytes, const RecordContext& ctx) {
    ArchiveReader ar(bytes);
    v.Serialize(ar, ctx);
    // The reader must use up exactly its own record; a leftover byte would shift whatever is read
    // after it from the same archive.
    EXPECT_TRUE(ar.AtEnd());
}

TEST(VakRecordTest, RoundTripKeepsPlacementFixedAndFlaggedLines) {
    Subject s(8);
    // The literal is split because a hex escape takes in all hex digits that follow: in one piece,
    // the a of "ais" would become part of the character code.
    s.vak.SetNaam(
        "Fran\xE7"
        "ais");
    s.vak.Place(4);
    s.vak.Place(7);
    s.vak.ToggleFlag(4);  // fixed
    s.vak.ToggleFlag(2);  // flagged
    s.vak.SetUren(0, 3);
    s.vak.SetUren(1, 5);  // other periods are the document's business

    Random filler(12345);
    RecordContext ctx;
    ctx.filler = &filler;
    const Bytes stored = Store(s.vak, ctx);

    // Starts with 3 lines instead of 8, so loading has to replace the line count and the sentinel
    // before groups on 4 and 7 can fit.
    Subject back(3);
    Load(back.vak, stored, ctx);
    EXPECT_EQ(back.vak.GetNaam(),
              "Fran\xE7"
              "ais");
    EXPECT_EQ(back.vak.GetNummer(), 7);
    EXPECT_EQ(back.vak.GetPositie(), 3);
    EXPECT_EQ(back.vak.GetAantalLijnen(), 8);
    EXPECT_EQ(Placement(back.vak), (Lines{4, 7}));
    EXPECT_TRUE(back.vak.IsVast(4));
    EXPECT_TRUE(back.vak.IsGevlagd(2));
    for (int p : {1, 3, 5, 6, 7, 8}) EXPECT_FALSE(back.vak.HasMark(p)) << p;
    EXPECT_EQ(back.vak.GetUren(0), 3);
    EXPECT_EQ(back.vak.GetUren(1), 0);
    EXPECT_EQ(back.vak.GetCapaciteit(), 4);  // its own capacity
    ExpectSoundList(back.vak);

    // The filler came from the private generator: at most 327 words.
    Random twin(12345);
    // The first draw divided by 100 gives the number of filler words. Even 327 is only 0x147, so
    // the two low bytes of the stored count are enough for the comparison.
    const int n = twin.Next() / 100;
    ASSERT_GE(stored.size(), 4u);
    EXPECT_EQ(stored[0] | (stored[1] << 8), n);
    EXPECT_LE(n, 327);
}

TEST(VakRecordTest, LayoutMatchesTheStoredFormat) {
    Subject s(8);
    s.vak.SetNaam("Ak");
    s.vak.m_nummer = 4;
    s.vak.m_positie = 4;
    // Placed in the reverse order of the expected record, since lines are stored ascending
    // whatever the order of placing.
    s.vak.Place(7);
    s.vak.Place(4);
    s.vak.ToggleFlag(4);
    s.vak.ToggleFlag(2);
    s.vak.SetUren(0, 3);
    RecordContext oud;
    oud.oldFormat = true;
    RecordSpec spec;
    spec.filler = -1;
    EXPECT_EQ(Store(s.vak, oud), Record(spec));
    // Without a generator the new format writes no filler words.
    spec.filler = 0;
    EXPECT_EQ(Store(s.vak, RecordContext{}), Record(spec));
}

TEST(VakRecordTest, FillerIsSkippedOnlyInTheNewFormat) {
    RecordSpec spec;
    spec.filler = 300;
    Subject s(3);
    Load(s.vak, Record(spec), RecordContext{});
    EXPECT_EQ(Placement(s.vak), (Lines{4, 7}));

    // An old record begins directly with the name length. The context alone tells the reader which
    // of the two layouts it has.
    spec.filler = -1;
    RecordContext oud;
    oud.oldFormat = true;
    Subject t(3);
    Load(t.vak, Record(spec), oud);
    EXPECT_EQ(Placement(t.vak), (Lines{4, 7}));
    EXPECT_TRUE(t.vak.IsVast(4));
}

TEST(VakRecordTest, SixtyOneLinesRoundTrip) {
    Subject s(61);
    for (int p = 1; p <= 61; p += 2) s.vak.Place(p);
    s.vak.ToggleFlag(61);
    s.vak.ToggleFlag(60);
    Subject back(2);
    Load(back.vak, Store(s.vak, RecordContext{}), RecordContext{});
    EXPECT_EQ(Placement(back.vak), Placement(s.vak));
    EXPECT_TRUE(back.vak.IsVast(61));
    EXPECT_TRUE(back.vak.IsGevlagd(60));
    ExpectSoundList(back.vak);
}

// One way to spoil a record with the kind of error it must raise. The text in what is more than a
// label: the test also uses it to pick the records it patches as bytes.
struct Damage {
    const char* what;
    RecordSpec spec;
    ArchiveError::Kind kind;
};

std::vector<Damage> Damages() {
    std::vector<Damage> d;
    // Each case starts from a fresh valid RecordSpec, so the error can only come from the change
    // made here.
    auto add = [&](const char* what, auto change, ArchiveError::Kind kind) {
        RecordSpec r;
        change(r);
        d.push_back({what, r, kind});
    };
    using K = ArchiveError::Kind;
    add(
        "62 lines",
        [](RecordSpec& r) {
            // One above the largest count of 61. All 62 marks are supplied, so the record is
            // complete and the error cannot be a mere end of data.
            r.n = 62;
            r.merken.assign(62, 0);
            r.lijnen = {1};
        },
        K::BadValue);
    add(
        "65535 lines",
        [](RecordSpec& r) {
            // No marks follow, yet BadValue is expected: the count must be refused before the
            // reader tries to fetch that many marks.
            r.n = 65535;
            r.lijnen = {};
            r.merken = {};
        },
        K::BadValue);
    add(
        "line 0",
        [](RecordSpec& r) {
            r.lijnen = {0, 4};
        },
        K::BadValue);
    add(
        "line above n",
        [](RecordSpec& r) {
            r.lijnen = {4, 9};
        },
        K::BadValue);
    add(
        "line at the sentinel",
        [](RecordSpec& r) {
            // With 61 lines, 62 is the index of the sentinel: it exists in the link arrays but is
            // not a line that can hold a group.
            r.n = 61;
            r.merken.assign(61, 0);
            r.lijnen = {62};
        },
        K::BadValue);
    add(
        "duplicate line",
        [](RecordSpec& r) {
            r.lijnen = {4, 4};
        },
        K::BadValue);
    add(
        "more groups than lines",
        [](RecordSpec& r) {
            r.n = 2;
            r.merken = {0, 0};
            r.lijnen = {1, 2, 1};
        },
        K::BadValue);
    add(
        "number 122", [](RecordSpec& r) { r.nummer = 122; }, K::BadValue);
    add(
        "position 500", [](RecordSpec& r) { r.positie = 500; }, K::BadValue);
    add(
        "negative filler", [](RecordSpec& r) { r.filler = 0; }, K::BadValue);  // patched below
    add(
        "huge filler", [](RecordSpec& r) { r.filler = 0; }, K::EndOfFile);  // patched below
    add(
        "marks missing", [](RecordSpec& r) { r.merken.resize(5); }, K::EndOfFile);
    return d;
}

TEST(VakRecordTest, DamagedRecordsRaiseTheArchiveErrorAndLeaveTheSubjectAlone) {
    for (const Damage& d : Damages()) {
        Bytes bytes = Record(d.spec);
        const std::string what = d.what;
        // The count is stored low byte first, so byte 3 carries the sign: 00 00 00 80 reads as
        // -2147483648. FF FF FF 7F is 2147483647, a legal count for which the data runs out. Both
        // rely on the spec having no filler, so that nothing but the count is altered.
        if (what == "negative filler") bytes[3] = 0x80;
        if (what == "huge filler") bytes[0] = bytes[1] = bytes[2] = 0xFF, bytes[3] = 0x7F;
        Subject s(6);
        s.vak.SetNaam("Oud");
        s.vak.Place(5);
        ArchiveReader ar(bytes);
        try {
            s.vak.Serialize(ar, RecordContext{});
            ADD_FAILURE() << what << ": no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), d.kind) << what << ": " << e.what();
        }
        // A failed load must leave the old state whole. With missing marks, for instance, the name
        // "Ak" has been read long before the error, so fields may not go into the subject until
        // the complete record is accepted.
        EXPECT_EQ(s.vak.GetNaam(), "Oud") << what;
        EXPECT_EQ(Placement(s.vak), (Lines{5})) << what;
        EXPECT_EQ(s.vak.GetAantalLijnen(), 6) << what;
    }
}

TEST(VakRecordTest, EveryTruncationRaisesEndOfFile) {
    RecordSpec spec;
    spec.filler = 3;
    const Bytes whole = Record(spec);
    // Three filler words bring the record to 65 bytes, and lengths 0 to 64 cut it within and
    // between all fields. A cut must be reported as end of data, not as a bad value made from half
    // a number.
    for (std::size_t len = 0; len < whole.size(); ++len) {
        Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(len));
        Subject s(6);
        ArchiveReader ar(part);
        try {
            s.vak.Serialize(ar, RecordContext{});
            ADD_FAILURE() << "length " << len << ": no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), ArchiveError::Kind::EndOfFile) << "length " << len;
        }
        EXPECT_EQ(s.vak.GetNaam(), "Wiskunde");
    }
}

TEST(VakDialogTest, HoursStayWithinSixteenBitsAndTheButtonFollowsClassWide) {
    CVakGegevensDlgData d;
    for (std::int64_t uren : {0, 65535}) {
        d.m_uren = uren;
        EXPECT_TRUE(d.IsGeldig()) << uren;
    }
    // Hours are stored in 16 bits, so 65536 would come back as 0. The values just outside both
    // ends must be refused while they are still held in a wider type.
    for (std::int64_t uren : {-1, 65536, 70000, 100000}) {
        d.m_uren = uren;
        EXPECT_FALSE(d.IsGeldig()) << uren;
    }
    EXPECT_TRUE(d.IsNietDeelnemendAan());
    d.m_klassikaal = true;
    EXPECT_FALSE(d.IsNietDeelnemendAan());
    // The handler only records the press. It does so here even though the subject is class-wide,
    // so keeping the button disabled is left to IsNietDeelnemendAan.
    d.OnNietDeelnemend();
    EXPECT_TRUE(d.m_nietDeelnemendGedrukt);
}

}  // namespace
