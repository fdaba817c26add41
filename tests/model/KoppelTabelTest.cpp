/*
 * Exercises a table of links between groups, where a group is a subject number plus a line number.
 * Links are entered in either direction and read back as an ordered list numbered from 1. Each
 * table is bound to a scheme and writes its marks there, so the tests check the list, the scheme's
 * mark matrices and the subjects' own marks side by side. Two tables share one scheme, which shows
 * that each keeps its own matrix. The later tests write and read the links as byte records, feed
 * in damaged ones, and finish with a small integer matrix.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/KoppelTabel.h"
#include "platform/Archive.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The defaulted equality lets whole vectors of pairs be compared in one EXPECT_EQ.
struct Groep {
    int vak;
    int lijn;
    friend bool operator==(const Groep&, const Groep&) = default;
};
using Paar = std::pair<Groep, Groep>;

// A scheme of `vakken` subjects (the home class first) on `lijnen` lines with
// both tables bound to it, as the department binds them.
struct Fixture {
    // Declared before the tables because they are given its address: members are built in this
    // order and destroyed in reverse, so the scheme outlives both tables.
    CClusterSchema schema;
    CKoppelTabel doorsnede;
    CKoppelTabel identiek;
    explicit Fixture(int vakken = 6, int lijnen = 6) : schema(lijnen, 20, 1) {
        // Starts at 2 because subject 1 is the home class, which the tests use without naming it
        // here. The count is raised along with each name, so Fixture(6) ends with V2 to V6 and a
        // count of 6.
        for (int i = 2; i <= vakken; ++i) {
            schema.m_vakken[i]->SetNaam("V" + std::to_string(i));
            schema.m_aantalVakken = static_cast<std::uint16_t>(i);
        }
        doorsnede.SetAfdeling(&schema, false);
        identiek.SetAfdeling(&schema, true);
    }
    CVak& Vak(int nr) { return *schema.GetVak(nr); }
};

// Positions run from 1 up to and including GetAantal(), so the result keeps the table's own order
// and its index 0 is position 1.
std::vector<Paar> List(const CKoppelTabel& t) {
    std::vector<Paar> out;
    for (int k = 1; k <= t.GetAantal(); ++k)
        out.push_back(
            {{t.GetEerste(k).vak, t.GetEerste(k).lijn}, {t.GetTweede(k).vak, t.GetTweede(k).lijn}});
    return out;
}

TEST(KoppelTabelTest, LinkIsListedFromTheSmallerSubjectAndMarksBothGroups) {
    Fixture f;
    f.Vak(5).Place(4);
    // The pending pair is filled in with the larger subject first, so the listing below proves
    // that the ends are swapped.
    f.doorsnede.m_nieuwEerste = {nullptr, 5, 4};
    f.doorsnede.m_nieuwTweede = {nullptr, 3, 2};
    EXPECT_TRUE(f.doorsnede.AddKoppel());
    EXPECT_EQ(List(f.doorsnede), (std::vector<Paar>{{{3, 2}, {5, 4}}}));
    EXPECT_EQ(f.doorsnede.GetHuidig(), 1);
    EXPECT_TRUE(f.doorsnede.HasKoppel(3, 5, 2, 4));
    EXPECT_TRUE(f.doorsnede.HasKoppel(5, 3, 4, 2));
    EXPECT_FALSE(f.doorsnede.HasKoppel(3, 5, 2, 3));
    // Asks which line of subject 5 is linked to group (3,2). The answer is 0 when the two subjects
    // have no link on that line, as for subject 4 below.
    EXPECT_EQ(f.doorsnede.GetGekoppeldeLijn(3, 5, 2), 4);
    EXPECT_EQ(f.doorsnede.GetGekoppeldeLijn(3, 4, 2), 0);
    // The pending pair is cleared.
    EXPECT_EQ(f.doorsnede.m_nieuwEerste.vak, 0);
    EXPECT_EQ(f.doorsnede.m_nieuwTweede.lijn, 0);

    EXPECT_EQ(f.schema.m_doorsnedeMerk[3][2], 1);
    EXPECT_EQ(f.schema.m_doorsnedeMerk[5][4], 1);
    EXPECT_EQ(f.schema.m_identiekMerk[3][2], 0);
    EXPECT_TRUE(f.Vak(3).IsGevlagd(2));  // unplaced group: flagged
    EXPECT_TRUE(f.Vak(5).IsVast(4));     // placed group: fixed

    // The identiek table keeps the other matrix.
    EXPECT_TRUE(f.identiek.AddKoppel(2, 1, 4, 1));
    EXPECT_EQ(f.schema.m_identiekMerk[2][1], 1);
    EXPECT_EQ(f.schema.m_doorsnedeMerk[2][1], 0);
    EXPECT_EQ(f.doorsnede.GetAantal(), 1);
}

TEST(KoppelTabelTest, SameLinkTwiceCountsOnceAndBecomesCurrent) {
    Fixture f;
    EXPECT_TRUE(f.doorsnede.AddKoppel(2, 1, 3, 1));
    EXPECT_TRUE(f.doorsnede.AddKoppel(2, 2, 4, 5));
    EXPECT_TRUE(f.doorsnede.AddKoppel(2, 3, 3, 3));
    EXPECT_EQ(f.doorsnede.GetAantal(), 3);
    EXPECT_EQ(f.doorsnede.GetHuidig(), 3);
    EXPECT_TRUE(f.doorsnede.AddKoppel(4, 5, 2, 2));  // the second link, reversed
    EXPECT_EQ(f.doorsnede.GetAantal(), 3);
    // The repeated link lies at position 2, so the current position moves back from 3 to 2 while
    // the count stays at 3.
    EXPECT_EQ(f.doorsnede.GetHuidig(), 2);
    EXPECT_EQ(List(f.doorsnede),
              (std::vector<Paar>{{{2, 1}, {3, 1}}, {{2, 2}, {4, 5}}, {{2, 3}, {3, 3}}}));
}

TEST(KoppelTabelTest, ListOrderIsBySubjectThenLineThenNewestFirst) {
    Fixture f;
    f.doorsnede.AddKoppel(2, 1, 3, 1);
    f.doorsnede.AddKoppel(2, 1, 4, 2);  // newer in the same bucket: listed before
    // Stored as (3,4)-(5,6) after the swap, so it is listed under subject 3 and follows (3,1), the
    // lower line of that subject.
    f.doorsnede.AddKoppel(5, 6, 3, 4);
    f.doorsnede.AddKoppel(3, 1, 4, 1);
    EXPECT_EQ(List(f.doorsnede),
              (std::vector<Paar>{
                  {{2, 1}, {4, 2}}, {{2, 1}, {3, 1}}, {{3, 1}, {4, 1}}, {{3, 4}, {5, 6}}}));
    EXPECT_EQ(f.doorsnede.FindKoppel(5, 6, 3, 4), 4);
    EXPECT_EQ(f.doorsnede.FindKoppel(3, 4, 5, 6), 4);
    // Not found is -1 and not 0, though valid positions begin at 1.
    EXPECT_EQ(f.doorsnede.FindKoppel(3, 4, 5, 5), -1);
}

TEST(KoppelTabelTest, RemovingKeepsMarksWhereOtherLinksRemain) {
    Fixture f;
    f.doorsnede.AddKoppel(2, 1, 3, 1);
    f.doorsnede.AddKoppel(2, 1, 4, 2);
    f.doorsnede.AddKoppel(5, 2, 6, 2);
    const std::vector<Paar> before = List(f.doorsnede);
    // The list holds positions 1 to 3, so 0, 4 and -1 all fall outside it and must leave it
    // unchanged.
    f.doorsnede.RemoveKoppel(0);
    f.doorsnede.RemoveKoppel(4);
    f.doorsnede.RemoveKoppel(-1);
    EXPECT_EQ(List(f.doorsnede), before);

    f.doorsnede.RemoveKoppel(1);  // (2,1)-(4,2)
    EXPECT_EQ(List(f.doorsnede), (std::vector<Paar>{{{2, 1}, {3, 1}}, {{5, 2}, {6, 2}}}));
    EXPECT_FALSE(f.doorsnede.HasKoppel(4, 2, 2, 1));
    EXPECT_EQ(f.schema.m_doorsnedeMerk[2][1], 1);  // still linked to (3,1)
    EXPECT_TRUE(f.Vak(2).IsGevlagd(1));
    // Group (4,2) had no other link, so its mark goes, whereas (2,1) above keeps its mark for the
    // link to (3,1).
    EXPECT_EQ(f.schema.m_doorsnedeMerk[4][2], 0);
    EXPECT_FALSE(f.Vak(4).HasMark(2));

    // Current follows the count down.
    f.doorsnede.AddKoppel(5, 2, 6, 2);
    // Adding a link that exists makes it current, here position 2 of 2. Once that entry is
    // removed, position 2 no longer exists and the current position drops to 1.
    EXPECT_EQ(f.doorsnede.GetHuidig(), 2);
    f.doorsnede.RemoveKoppel(2);
    EXPECT_EQ(f.doorsnede.GetHuidig(), 1);
}

TEST(KoppelTabelTest, RemoveVakKoppelingenRemovesAdjacentEntries) {
    Fixture f;
    f.doorsnede.AddKoppel(2, 1, 3, 1);
    f.doorsnede.AddKoppel(2, 2, 3, 2);
    f.doorsnede.AddKoppel(4, 1, 5, 1);
    // Swapped to (3,3)-(5,3), so subject 3 is now the first end of one link and the second end of
    // two. The three lie at positions 1 to 3, and a loop that stepped on after each removal would
    // skip the entry that moved up.
    f.doorsnede.AddKoppel(5, 3, 3, 3);
    f.doorsnede.RemoveVakKoppelingen(3);
    EXPECT_EQ(List(f.doorsnede), (std::vector<Paar>{{{4, 1}, {5, 1}}}));
    for (int l = 1; l <= 6; ++l) {
        EXPECT_EQ(f.schema.m_doorsnedeMerk[3][l], 0) << l;
        EXPECT_FALSE(f.Vak(3).HasMark(l)) << l;
    }
    EXPECT_FALSE(f.Vak(5).HasMark(3));
    EXPECT_TRUE(f.Vak(5).HasMark(1));
}

TEST(KoppelTabelTest, RemoveAllClearsLinksAndMarksButNotTheOtherMatrix) {
    Fixture f;
    f.doorsnede.AddKoppel(2, 1, 3, 1);
    // Uses the last subject and the last line of the scheme, so clearing has to reach the upper
    // edge of the matrix.
    f.doorsnede.AddKoppel(4, 6, 6, 6);
    f.identiek.AddKoppel(2, 1, 5, 5);
    f.schema.m_vastMerk[3][1] = 1;  // another reason for the same mark
    f.doorsnede.RemoveAll();
    EXPECT_EQ(f.doorsnede.GetAantal(), 0);
    EXPECT_EQ(f.doorsnede.GetHuidig(), 0);
    EXPECT_FALSE(f.doorsnede.HasKoppel(2, 3, 1, 1));
    EXPECT_EQ(f.schema.m_doorsnedeMerk[2][1], 0);
    EXPECT_TRUE(f.Vak(2).HasMark(1));  // the identiek link holds it
    EXPECT_TRUE(f.Vak(3).HasMark(1));  // the fixed matrix holds it
    EXPECT_FALSE(f.Vak(4).HasMark(6));
    EXPECT_FALSE(f.Vak(6).HasMark(6));
    EXPECT_EQ(f.identiek.GetAantal(), 1);
    // The table works on afterwards.
    EXPECT_TRUE(f.doorsnede.AddKoppel(2, 1, 3, 1));
    EXPECT_EQ(f.doorsnede.GetAantal(), 1);
}

TEST(KoppelTabelTest, HomeClassLineIsFoundFromEitherEndWhereverTheSubjectStands) {
    Fixture f;
    f.doorsnede.AddKoppel(1, 2, 4, 3);  // stam is subject 1
    f.doorsnede.AddKoppel(5, 1, 1, 6);
    // Given a group of an ordinary subject, returns the home-class line linked to it: (4,3) is
    // linked to (1,2), hence 2. Without such a link the result is 0.
    EXPECT_EQ(f.doorsnede.GetGekoppeldeStamLijn(4, 3), 2);
    EXPECT_EQ(f.doorsnede.GetGekoppeldeStamLijn(5, 1), 6);
    EXPECT_EQ(f.doorsnede.GetGekoppeldeStamLijn(5, 2), 0);

    // The home-class subject with another number.
    Fixture g;
    g.schema.m_stamVak->SetNaam("V1");
    g.schema.m_vakken[4]->SetNaam("stam");
    // The home class is recognised by this pointer and not by number 1. Subject 1 is now an
    // ordinary subject and subject 4 takes the role, so it is the second end of both links.
    g.schema.m_stamVak = g.schema.m_vakken[4];
    g.doorsnede.AddKoppel(1, 2, 4, 3);
    g.doorsnede.AddKoppel(2, 5, 4, 1);
    EXPECT_EQ(g.doorsnede.GetGekoppeldeStamLijn(1, 2), 3);
    EXPECT_EQ(g.doorsnede.GetGekoppeldeStamLijn(2, 5), 1);
    // Group (4,3) belongs to the home class itself, so it has no home-class line to return.
    EXPECT_EQ(g.doorsnede.GetGekoppeldeStamLijn(4, 3), 0);
    g.schema.m_stamVak = nullptr;
    EXPECT_EQ(g.doorsnede.GetGekoppeldeStamLijn(1, 2), 0);
}

TEST(KoppelTabelTest, GroupsOutsideTheSchemeOrWithinOneSubjectAreRefused) {
    ScopedScriptedUi scoped;
    Fixture f(6, 6);
    // Covers zero, negative and too large values for subject and line, plus two groups of one
    // subject. The value 65538 is 65536 + 2: cut to 16 bits it would become subject 2 and pass as
    // valid, so the range check must come before any narrowing.
    const std::vector<std::pair<Groep, Groep>> bad = {
        {{0, 1}, {2, 1}},  {{2, 0}, {3, 1}},         {{7, 1}, {2, 1}},     {{2, 7}, {3, 1}},
        {{2, 1}, {2, 4}},  {{-1, 1}, {2, 1}},        {{2, -3}, {3, 1}},    {{200, 1}, {2, 1}},
        {{2, 70}, {3, 1}}, {{3, 2}, {32767, 32767}}, {{65538, 1}, {3, 1}},
    };
    for (const auto& [a, b] : bad) {
        EXPECT_FALSE(f.doorsnede.AddKoppel(a.vak, a.lijn, b.vak, b.lijn))
            << a.vak << "," << a.lijn << " " << b.vak << "," << b.lijn;
        // A refusal also empties the pending pair, so a bad group cannot linger into the next
        // call.
        EXPECT_EQ(f.doorsnede.m_nieuwEerste.vak, 0);
    }
    EXPECT_EQ(f.doorsnede.GetAantal(), 0);
    EXPECT_FALSE(f.doorsnede.HasKoppel(-1, 2, 1, 1));
    EXPECT_FALSE(f.doorsnede.HasKoppel(200, 2, 1, 1));
    EXPECT_EQ(f.doorsnede.GetGekoppeldeLijn(2, 3, 300), 0);
    // Invalid groups are refused without a message, unlike the full table in the next test.
    EXPECT_TRUE(scoped.ui.shown().empty());

    CKoppelTabel los;  // not bound to a scheme
    EXPECT_FALSE(los.AddKoppel(2, 1, 3, 1));
}

TEST(KoppelTabelTest, LinkBeyondTheMaximumIsRefusedWithBothMessages) {
    ScopedScriptedUi scoped;
    // Linking subjects 1 to 40 each to the next one on 20 lines gives 40 x 20 = 800 links, exactly
    // the maximum.
    Fixture f(41, 20);
    for (int v = 1; v <= 40; ++v)
        for (int l = 1; l <= 20; ++l) ASSERT_TRUE(f.doorsnede.AddKoppel(v, l, v + 1, l));
    ASSERT_EQ(f.doorsnede.GetAantal(), 800);
    EXPECT_TRUE(scoped.ui.shown().empty());

    EXPECT_FALSE(f.doorsnede.AddKoppel(1, 1, 3, 1));
    EXPECT_EQ(scoped.ui.Messages(),
              (std::vector<std::string>{
                  "Het maximale aantal koppelingen is 800. Raadpleeg uw leverancier.",
                  "Er zijn meer koppelingen nodig dan het maximale aantal."}));
    EXPECT_EQ(f.doorsnede.GetAantal(), 800);
    EXPECT_FALSE(f.doorsnede.HasKoppel(1, 3, 1, 1));
    EXPECT_EQ(f.doorsnede.m_nieuwEerste.vak, 0);

    // A link already there is still accepted, and removal makes room again.
    scoped.ui.Clear();
    // This is (1,5)-(2,5) reversed, which the loop already added. The search for an existing link
    // must therefore come before the check on the maximum.
    EXPECT_TRUE(f.doorsnede.AddKoppel(2, 5, 1, 5));
    f.doorsnede.RemoveKoppel(800);
    EXPECT_TRUE(f.doorsnede.AddKoppel(1, 1, 3, 1));
    EXPECT_EQ(f.doorsnede.GetAantal(), 800);
    EXPECT_TRUE(scoped.ui.shown().empty());
}

// ---- Records ----

void PutI16(Bytes& b, int v) {
    // Low byte first; a negative value keeps its two's complement form, so -2 becomes FE FF.
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutI32(Bytes& b, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// The count is passed apart from the links so that a record can claim more links than it holds. A
// link takes four 16-bit values, so a consistent record is 4 + 8 bytes per link long.
Bytes Record(std::int32_t count, const std::vector<std::vector<int>>& links) {
    Bytes b;
    PutI32(b, count);
    for (const auto& l : links)
        for (int v : l) PutI16(b, v);
    return b;
}

TEST(KoppelTabelRecordTest, RoundTripRebuildsTheSameListAndMarks) {
    Fixture f;
    f.doorsnede.AddKoppel(2, 1, 3, 1);
    f.doorsnede.AddKoppel(6, 6, 1, 2);
    f.doorsnede.AddKoppel(4, 2, 3, 5);
    MemorySink sink;
    ArchiveWriter w(sink);
    f.doorsnede.Serialize(w);
    // Written in list order with the smaller subject first: the link added as (6,6)-(1,2) comes
    // out as 1, 2, 6, 6 at the front.
    EXPECT_EQ(sink.bytes(), Record(3, {{1, 2, 6, 6}, {2, 1, 3, 1}, {3, 5, 4, 2}}));

    Fixture g;
    ArchiveReader r(sink.bytes());
    g.doorsnede.Serialize(r);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(List(g.doorsnede), List(f.doorsnede));
    EXPECT_EQ(g.schema.m_doorsnedeMerk, f.schema.m_doorsnedeMerk);
    for (int v = 1; v <= 6; ++v)
        for (int l = 1; l <= 6; ++l) EXPECT_EQ(g.Vak(v).HasMark(l), f.Vak(v).HasMark(l));
}

TEST(KoppelTabelRecordTest, DamagedLinkRecordsRaiseTheArchiveError) {
    ScopedScriptedUi scoped;
    struct Case {
        const char* what;
        Bytes bytes;
        ArchiveError::Kind kind;
    };
    using K = ArchiveError::Kind;
    const std::vector<Case> cases = {
        {"count 801", Record(801, {}), K::BadValue},
        {"negative count", Record(-1, {}), K::BadValue},
        {"count past the end", Record(2, {{2, 1, 3, 1}}), K::EndOfFile},
        {"half a link",
         [] {
             // Leaves 10 of the 12 bytes, so the last line number of the link is missing.
             Bytes b = Record(1, {{2, 1, 3, 1}});
             b.resize(b.size() - 2);
             return b;
         }(),
         K::EndOfFile},
        {"subject 0", Record(1, {{0, 1, 3, 1}}), K::BadValue},
        {"subject above count", Record(1, {{2, 1, 7, 1}}), K::BadValue},
        {"subject past the buckets", Record(1, {{2, 1, 122, 1}}), K::BadValue},
        {"negative subject", Record(1, {{-2, 1, 3, 1}}), K::BadValue},
        {"line 0", Record(1, {{2, 0, 3, 1}}), K::BadValue},
        {"line above the scheme", Record(1, {{2, 1, 3, 7}}), K::BadValue},
        {"line past the buckets", Record(1, {{2, 62, 3, 1}}), K::BadValue},
        {"one subject", Record(1, {{2, 1, 2, 3}}), K::BadValue},
        {"second link bad", Record(2, {{2, 1, 3, 1}, {4, 1, 4, 2}}), K::BadValue},
    };
    for (const Case& c : cases) {
        Fixture f;
        ArchiveReader r(c.bytes);
        // Caught by hand instead of with EXPECT_THROW, because the kind of error has to be checked
        // too.
        try {
            f.doorsnede.Serialize(r);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
        }
        // Links read before the fault may stay in the table: in the last case the first link is
        // valid and the second is not, so the count can be 1.
        EXPECT_LE(f.doorsnede.GetAantal(), 1) << c.what;
    }
    EXPECT_TRUE(scoped.ui.shown().empty());
}

TEST(KoppelTabelRecordTest, RecordBeyondTheMaximumInAFullTableIsDamaged) {
    ScopedScriptedUi scoped;
    Fixture f(41, 20);
    for (int v = 1; v <= 40; ++v)
        for (int l = 1; l <= 20; ++l) f.doorsnede.AddKoppel(v, l, v + 1, l);
    // The first link is already in the table and fits. The second is new and would be number 801,
    // so reading stops there with an error and no message.
    const Bytes bytes = Record(2, {{2, 1, 3, 1}, {1, 1, 3, 1}});
    ArchiveReader r(bytes);
    EXPECT_THROW(f.doorsnede.Serialize(r), ArchiveError);
    EXPECT_EQ(f.doorsnede.GetAantal(), 800);
    EXPECT_TRUE(scoped.ui.shown().empty());
}

// ---- Integer matrix ----

TEST(IntMatrixTest, CellsLieRowAfterRowAndTheRowMaximumStartsAtZero) {
    // Three columns by two rows, with the column given first in each call. Cell (2,1) gets 10 * 1
    // + 2 = 12, and going down one row moves the pointer by three cells.
    CIntMatrix m(3, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) m.SetCell(c, r, 10 * r + c);
    EXPECT_EQ(*m.GetCell(2, 1), 12);
    EXPECT_EQ(m.GetCell(0, 1) - m.GetCell(0, 0), 3);
    EXPECT_EQ(m.GetRijMaximum(1), 12);
    m.SetCell(0, 0, -3);
    m.SetCell(1, 0, -1);
    m.SetCell(2, 0, -7);
    // The largest cell of this row is -1, yet the result is 0 because the search starts from zero.
    EXPECT_EQ(m.GetRijMaximum(0), 0);
}

}  // namespace
