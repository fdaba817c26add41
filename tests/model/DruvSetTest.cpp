/*
 * Checks a set of whole numbers limited to 1..1001 that carries a tag, and an array of such sets
 * of which a period count decides how many are in use. The sets are built with Of, read back
 * through Contains by Members, and turned into bytes by Store, so expectations can be written as
 * plain lists. The array reads its period count through a pointer to a variable of the test, so
 * changing that variable between calls changes what the next operation covers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/DruvSet.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Probes past 1001 up to 1100, so a number wrongly accepted just above the limit shows up as an
// extra member. The result is ascending whatever the order of adding, so expected lists must be
// sorted.
std::vector<int> Members(const DruvSet& s) {
    std::vector<int> m;
    for (int n = 0; n <= 1100; ++n)
        if (s.Contains(n)) m.push_back(n);
    return m;
}

Bytes Store(const DruvSet& s) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    s.Serialize(ar, RecordContext{});
    return sink.bytes();
}

// The tag defaults to 0, the same value the range constructor leaves.
DruvSet Of(std::initializer_list<int> numbers, std::int32_t tag = 0) {
    DruvSet s;
    for (int n : numbers) s.Add(n);
    s.SetTag(tag);
    return s;
}

TEST(DruvSetTest, OnlyOneToThousandOneAreMembers) {
    DruvSet s;
    // The storage is 32 words of 32 bits, so 1023 would still fit in it and 1024 is the first
    // number past it. Both must be refused just like 1002.
    for (int n : {0, 1002, 1023, 1024, -1, INT_MIN, INT_MAX}) s.Add(n);
    EXPECT_EQ(s, DruvSet::Empty());
    EXPECT_EQ(s.Count(1001), 0);

    s.Add(1);
    s.Add(1001);
    EXPECT_EQ(Members(s), (std::vector<int>{1, 1001}));
    for (int n : {0, 1002, -1, INT_MIN, INT_MAX}) EXPECT_FALSE(s.Contains(n)) << n;
}

TEST(DruvSetTest, RangeConstructor) {
    struct Case {
        unsigned first, last;
        std::vector<int> members;
    };
    // The first number is taken even when the last lies below it, so 5..3 gives 5. A first number
    // of 0 or above 1001 gives an empty set, and a last number above 1001 is cut off there.
    const std::vector<Case> cases = {
        {5, 3, {5}},
        {5, 5, {5}},
        {5, 8, {5, 6, 7, 8}},
        {0, 10, {}},
        {1000, 2000, {1000, 1001}},
        {1001, UINT_MAX, {1001}},  // must not loop on forever
        {1002, 1, {}},
        {2000, 3000, {}},
        {UINT_MAX, UINT_MAX, {}},
    };
    for (const Case& c : cases) {
        const DruvSet s(c.first, c.last);
        EXPECT_EQ(Members(s), c.members) << c.first << ".." << c.last;
        EXPECT_EQ(s.GetTag(), 0);
    }
    const DruvSet full(1, UINT_MAX);
    EXPECT_EQ(full.Count(1001), 1001);
    EXPECT_EQ(full, DruvSet(1, 1001));
}

TEST(DruvSetTest, AddListStopsAtTheFirstZero) {
    DruvSet s;
    s.AddList({7, 9, 0});
    EXPECT_EQ(Members(s), (std::vector<int>{7, 9}));
    DruvSet none;
    none.AddList({0});
    EXPECT_EQ(none, DruvSet::Empty());
    DruvSet early;
    early.AddList({3, 0, 4});
    EXPECT_EQ(Members(early), (std::vector<int>{3}));
}

TEST(DruvSetTest, CountUpToN) {
    // The members sit on word borders: 31 is the last bit of word 0, 32 the first of word 1, and
    // 63 and 64 repeat this one word on. Count includes n itself, so Count(63) finds 1, 31, 32, 33
    // and 63.
    const DruvSet s = Of({1, 31, 32, 33, 63, 64, 1000, 1001});
    struct Case {
        int n, count;
    };
    for (const Case c :
         {Case{-5, 0}, Case{0, 0}, Case{1, 1}, Case{30, 1}, Case{31, 2}, Case{32, 3}, Case{63, 5},
          Case{64, 6}, Case{999, 6}, Case{1000, 7}, Case{1001, 8}, Case{5000, 8}, Case{INT_MAX, 8}})
        EXPECT_EQ(s.Count(c.n), c.count) << c.n;
}

TEST(DruvSetTest, EqualityAndOperatorsIgnoreOrKeepTags) {
    const DruvSet a = Of({1, 2, 3, 500}, 11);
    const DruvSet b = Of({3, 4, 500}, 22);
    // Equality looks at the members and not at the tag or the order of adding, which is why tags
    // are compared separately throughout.
    EXPECT_EQ(Of({1, 2}, 1), Of({2, 1}, 2));
    EXPECT_NE(a, b);

    EXPECT_EQ(Members(a & b), (std::vector<int>{3, 500}));
    // The result takes the tag of the left operand, so swapping the operands changes the tag but
    // not the members.
    EXPECT_EQ((a & b).GetTag(), 11);
    EXPECT_EQ((b & a).GetTag(), 22);
    EXPECT_EQ(Members(a | b), (std::vector<int>{1, 2, 3, 4, 500}));
    EXPECT_EQ((b | a).GetTag(), 22);

    DruvSet c = a;
    c &= b;
    EXPECT_EQ(c.GetTag(), 11);
    c |= Of({1001});
    EXPECT_EQ(Members(c), (std::vector<int>{3, 500, 1001}));
    const DruvSet& same = c;
    c = same;  // self-assignment changes nothing
    EXPECT_EQ(Members(c), (std::vector<int>{3, 500, 1001}));

    EXPECT_FALSE(a.IsDisjoint(b));
    EXPECT_TRUE(Of({1, 2}).IsDisjoint(Of({3, 1001})));
    EXPECT_TRUE(DruvSet::Empty().IsDisjoint(DruvSet(1, 1001)));
}

TEST(DruvSetTest, RecordIsTagThenWords) {
    const DruvSet s = Of({1, 33, 1001}, -2);
    const Bytes stored = Store(s);
    // Four bytes of tag and 32 words of four bytes make 132. The bytes are little-endian, so tag
    // -2 starts with 0xFE.
    ASSERT_EQ(stored.size(), 132u);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(stored.begin() + 4, stored.begin() + 12),
              (Bytes{0x02, 0, 0, 0, 0x02, 0, 0, 0}));  // member 1 in word 0, 33 in word 1
    // 1001 is 31 * 32 + 9, so it is bit 9 of the last word, which is bit 1 of that word's second
    // byte.
    EXPECT_EQ(Bytes(stored.end() - 4, stored.end()), (Bytes{0x00, 0x02, 0, 0}));  // 1001: bit 9

    // The target starts with another member and tag, so a load that merged instead of replacing
    // would leave 7 behind.
    DruvSet loaded = Of({7}, 5);
    ArchiveReader ar(stored);
    loaded.Serialize(ar, RecordContext{});
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(loaded, s);
    EXPECT_EQ(loaded.GetTag(), -2);
}

TEST(DruvSetTest, LoadDropsBitsNoMemberHasAndStopsAtAShortRecord) {
    // Bit 0 and bits 1002 to 1023 belong to no member and have to be cleared on loading. Storing
    // the set again proves they are gone from the words too, not just hidden by Contains.
    Bytes allSet(132, 0xFF);
    DruvSet s;
    ArchiveReader ar(allSet);
    s.Serialize(ar, RecordContext{});
    EXPECT_EQ(s.GetTag(), -1);
    EXPECT_FALSE(s.Contains(0));
    EXPECT_EQ(s.Count(1001), 1001);
    EXPECT_EQ(s, DruvSet(1, 1001));
    EXPECT_EQ(Store(s), Store([] {
                  DruvSet full(1, 1001);
                  full.SetTag(-1);
                  return full;
              }()));

    // The sizes end the record before the tag, inside it, right after it and one byte before the
    // end. With 4 or 131 bytes the tag can already be read, yet the old tag must survive, so
    // nothing may be taken over until the whole record is in.
    for (const std::size_t size : {0u, 3u, 4u, 131u}) {
        DruvSet kept = Of({9}, 3);
        const Bytes shortRecord(allSet.begin(), allSet.begin() + size);
        ArchiveReader shortAr(shortRecord);
        try {
            kept.Serialize(shortAr, RecordContext{});
            ADD_FAILURE() << size << " bytes: no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), ArchiveError::Kind::EndOfFile) << size;
        }
        EXPECT_EQ(Members(kept), (std::vector<int>{9})) << size;
        EXPECT_EQ(kept.GetTag(), 3) << size;
    }
}

TEST(DruvSetArrayTest, WithoutPeriodCountNothingIsInUse) {
    DruvSetArray none;
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(none.GetPeriodeAantal(), 0);
    EXPECT_EQ(none.MaxCount(1001), 0);

    // The three sets exist and can be reached, but a null period count means none is in use. Hence
    // two arrays that both hold 5 still count as disjoint.
    DruvSetArray unowned(3, nullptr);
    unowned.GetAt(0)->Add(5);
    DruvSetArray other = unowned;
    EXPECT_EQ(unowned.GetPeriodeAantal(), 0);
    EXPECT_TRUE(unowned.IsDisjoint(other));
    unowned.UniteWith(none);
    EXPECT_EQ(unowned.MaxCount(1001), 0);
    EXPECT_EQ(Members(*(unowned & none).GetAt(0)), (std::vector<int>{5}));
}

TEST(DruvSetArrayTest, OperationsFollowTheOwnersPeriodCount) {
    std::uint16_t periods = 2;
    DruvSetArray a(4, &periods);
    DruvSetArray b(4, &periods);
    for (int i = 0; i < 4; ++i) {
        a.GetAt(i)->Add(10 + i);
        b.GetAt(i)->Add(20 + i);
    }
    b.GetAt(2)->Add(12);  // shares a member with a, but in period 3

    EXPECT_TRUE(a.IsDisjoint(b));
    periods = 3;
    // Raising the count to 3 brings index 2 into play, where both arrays hold 12. No call on the
    // arrays is needed for this.
    EXPECT_FALSE(a.IsDisjoint(b));
    EXPECT_EQ(Members(*(a & b).GetAt(2)), (std::vector<int>{12}));
    EXPECT_EQ(Members(*(a & b).GetAt(3)), (std::vector<int>{13}));  // past the periods: a's copy

    // Back at two periods, UniteWith must leave index 2 alone; with three it would have gained 22.
    periods = 2;
    a.UniteWith(b);
    EXPECT_EQ(Members(*a.GetAt(1)), (std::vector<int>{11, 21}));
    EXPECT_EQ(Members(*a.GetAt(2)), (std::vector<int>{12}));
    // MaxCount is the highest Count(n) among the sets in use: {10, 20} and {11, 21} give 2 up to
    // 1001, but 1 up to 15.
    EXPECT_EQ(a.MaxCount(1001), 2);
    EXPECT_EQ(a.MaxCount(15), 1);

    // The copy shares the period count but not the sets.
    DruvSetArray copy = a;
    copy.GetAt(0)->Add(99);
    EXPECT_FALSE(a.GetAt(0)->Contains(99));
    periods = 4;
    EXPECT_EQ(copy.GetPeriodeAantal(), 4);
}

TEST(DruvSetArrayTest, PeriodCountAboveTheSizeStaysInside) {
    std::uint16_t periods = 60000;
    DruvSetArray small(2, &periods);
    DruvSetArray smaller(1, &periods);
    small.GetAt(1)->Add(7);
    smaller.GetAt(0)->Add(7);
    EXPECT_EQ(small.GetPeriodeAantal(), 2);
    EXPECT_TRUE(small.IsDisjoint(smaller));  // the missing set is empty
    EXPECT_TRUE(smaller.IsDisjoint(small));
    small.UniteWith(smaller);
    EXPECT_EQ(Members(*small.GetAt(0)), (std::vector<int>{7}));
    // Index 1 is within the periods but absent from the smaller array, so it is intersected with
    // an empty set. Sets past the period count are copied from the left side instead.
    EXPECT_EQ(Members(*(small & smaller).GetAt(1)), (std::vector<int>{}));
    EXPECT_EQ(small.MaxCount(1001), 1);

    // Resizing discards the old contents as well: both sets held 7 before.
    small.Resize(3, &periods);
    EXPECT_EQ(small.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*small.GetAt(i), DruvSet::Empty());
        EXPECT_EQ(small.GetAt(i)->GetTag(), 0);
    }
}

}  // namespace
