/*
 * Checks a buffer of 16-bit numbers, one for each period, whose length in use is read through a
 * pointer to a count kept by the owner. The fixture plays that owner: Make binds a set to
 * m_periods and then overwrites m_periods, so sets from Make share one count and the latest call
 * decides it. Many cases change m_periods between steps, either to limit what an operation touches
 * or to make the slots behind the limit visible to Values. The last cases do the same for a matrix
 * whose cells are such sets, and for resizing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/PeriodeSet.h"
#include "model/TelMatrix.h"
#include "support/ScriptedUserInterface.h"

namespace {

// An owner with its own period count, as the department keeps one.
class PeriodeSetTest : public ::testing::Test {
  protected:
    // The number of values becomes the count for every set already bound to m_periods: after
    // Make({1, 2, 3, 4}), a call Make({1, 1}) leaves both sets with two periods in use. At checks
    // against the capacity, so no more values than that may be passed. The returned set still
    // points into the fixture.
    CPeriodeSet Make(std::vector<uint16_t> values, int32_t capacity = 4) {
        CPeriodeSet set(capacity, &m_periods);
        m_periods = static_cast<uint16_t>(values.size());
        for (size_t i = 0; i < values.size(); ++i) set.At(static_cast<int32_t>(i)) = values[i];
        return set;
    }
    // Sees only the periods in use; raise m_periods first to inspect the slots behind them.
    static std::vector<uint16_t> Values(const CPeriodeSet& set) {
        std::vector<uint16_t> v;
        for (int32_t i = 0; i < set.PeriodCount(); ++i) v.push_back(set.At(i));
        return v;
    }

    uint16_t m_periods = 0;
};

TEST_F(PeriodeSetTest, ToStringGivesOneNumberWhenAllAreEqual) {
    struct Case {
        std::vector<uint16_t> values;
        std::string text;
    };
    // One number is given only when all periods agree. In 3/2/3 the first and last are equal,
    // which is not enough.
    const Case cases[] = {
        {{3, 3, 3}, "3"}, {{3, 2, 3}, "3/2/3"},    {{3, 3, 2}, "3/3/2"},
        {{7}, "7"},       {{0, 65535}, "0/65535"}, {{1000, 1000}, "1000"},
        {{}, "0"},  // no period in use
    };
    for (const Case& c : cases) EXPECT_EQ(Make(c.values).ToString(), c.text);
    EXPECT_EQ(CPeriodeSet().ToString(), "0");
    m_periods = 1;
    EXPECT_EQ(CPeriodeSet(0, &m_periods).ToString(), "0");  // count beyond an empty buffer
}

TEST_F(PeriodeSetTest, Parse) {
    struct Case {
        std::string text;
        uint16_t periods;
        std::vector<uint16_t> values;
    };
    // When the text has fewer numbers than there are periods, the last number is repeated: "4/2"
    // over three periods gives 4, 2, 2. Surplus numbers are dropped, and values are clamped to
    // 0..65535. An empty piece counts as a number 0, so "4/" gives 4, 0 and not 4, 4.
    const Case cases[] = {
        {"4", 3, {4, 4, 4}},
        {"4/2", 2, {4, 2}},
        {"4/2", 3, {4, 2, 2}},
        {"", 2, {0, 0}},
        {"70000/-5", 2, {65535, 0}},
        {"1/2/3/4", 2, {1, 2}},
        {"65535/65536", 2, {65535, 65535}},
        {"99999999999999999999999/3", 2, {65535, 3}},  // beyond every integer type
        {"-99999999999999999999999/-0", 2, {0, 0}},
        {" \t7x/ +8", 2, {7, 8}},  // atoi: blanks, a sign, digits up to the first other
        {"--3/+-3/x5", 3, {0, 0, 0}},
        {"4/", 2, {4, 0}},
        {"/5", 3, {0, 5, 5}},
        {"1 2/3", 2, {1, 3}},
        {"1.5/2,5", 2, {1, 2}},
        {"9", 0, {}},
    };
    for (const Case& c : cases) {
        CPeriodeSet set = Make({9, 9, 9, 9});
        // Must come after Make, which has just set the count to 4. The nines are the marks that
        // show which slots Parse wrote.
        m_periods = c.periods;
        set.Parse(c.text);
        EXPECT_EQ(Values(set), c.values) << '"' << c.text << "\" with " << c.periods;
        m_periods = 4;  // periods beyond those in use are left alone
        for (int32_t i = c.periods; i < 4; ++i) EXPECT_EQ(set.At(i), 9) << c.text;
    }
}

TEST_F(PeriodeSetTest, TextRoundTrip) {
    for (const std::vector<uint16_t>& values :
         std::vector<std::vector<uint16_t>>{{3, 2, 3}, {5, 5, 5}, {0, 0, 1}, {65535, 1}}) {
        CPeriodeSet set = Make(values);
        // Filled with 42 so that a period Parse skipped would stand out. Both sets have the same
        // size, so the second Make does not disturb the count of the first.
        CPeriodeSet back = Make(std::vector<uint16_t>(values.size(), 42));
        back.Parse(set.ToString());
        EXPECT_EQ(Values(back), values);
    }
}

TEST_F(PeriodeSetTest, Aggregates) {
    struct Case {
        std::vector<uint16_t> values;
        uint16_t max;
        int32_t sum;
        uint16_t minNonZero;
        bool any;
    };
    // MinNonZero gives 65535 when there is no non-zero value, the same answer as for a set of real
    // 65535s; only Any tells the two apart. The sum 3 x 65535 = 196605 shows that Sum is wider
    // than the elements.
    const Case cases[] = {
        {{}, 0, 0, 65535, false},      {{0, 0}, 0, 0, 65535, false},
        {{0, 4, 2}, 4, 6, 2, true},    {{65535, 65535, 65535}, 65535, 196605, 65535, true},
        {{0, 0, 0, 1}, 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        CPeriodeSet set = Make(c.values);
        EXPECT_EQ(set.Max(), c.max);
        EXPECT_EQ(set.Sum(), c.sum);
        EXPECT_EQ(set.MinNonZero(), c.minNonZero);
        EXPECT_EQ(set.Any(), c.any);
    }
    CPeriodeSet none;
    EXPECT_EQ(none.Max(), 0);
    EXPECT_EQ(none.Sum(), 0);
    EXPECT_EQ(none.MinNonZero(), 65535);
    EXPECT_FALSE(none.Any());
}

TEST_F(PeriodeSetTest, ArithmeticWrapsModulo65536) {
    CPeriodeSet a = Make({1, 65535, 7});
    CPeriodeSet b = Make({2, 1, 7});
    EXPECT_EQ(Values(a - b), (std::vector<uint16_t>{65535, 65534, 0}));
    EXPECT_EQ(Values(a + b), (std::vector<uint16_t>{3, 0, 14}));
    EXPECT_EQ(Values(a), (std::vector<uint16_t>{1, 65535, 7}));  // + and - leave a alone
    a += b;
    EXPECT_EQ(Values(a), (std::vector<uint16_t>{3, 0, 14}));
    // The first subtraction brings back 1, 65535, 7; the second wraps the first period, 1 - 2 =
    // 65535.
    a -= b;
    a -= b;
    EXPECT_EQ(Values(a), (std::vector<uint16_t>{65535, 65534, 0}));
}

TEST_F(PeriodeSetTest, DotIsSummedWideThenGivenAs32Bits) {
    EXPECT_EQ(Make({1, 2, 3}).Dot(Make({4, 5, 6})), 32);
    EXPECT_EQ(Make({1, 2, 3}).Dot(Make({0, 0, 0})), 0);
    // 3 x 65535^2 = 12884508675 does not fit; its low 32 bits are kept.
    EXPECT_EQ(Make({65535, 65535, 65535}).Dot(Make({65535, 65535, 65535})), -393213);
}

TEST_F(PeriodeSetTest, ElementWiseComparisons) {
    EXPECT_TRUE(Make({1, 0, 2}).IsDisjoint(Make({0, 3, 0})));
    // Only the third period is non-zero in both sets (2 and 1), and one such period is enough.
    EXPECT_FALSE(Make({1, 0, 2}).IsDisjoint(Make({0, 3, 1})));
    EXPECT_TRUE(Make({0, 0}).IsDisjoint(Make({0, 0})));

    CPeriodeSet a = Make({3, 1});
    // The result tells whether a value was lowered: 3 becomes 2 here, while below a value equal to
    // the limit does not count.
    EXPECT_TRUE(a.ClampMax(2));
    EXPECT_EQ(Values(a), (std::vector<uint16_t>{2, 1}));
    CPeriodeSet b = Make({1, 1});
    EXPECT_FALSE(b.ClampMax(1));
    EXPECT_EQ(Values(b), (std::vector<uint16_t>{1, 1}));

    CPeriodeSet c = Make({5, 0, 2});
    c.MaxWith(Make({1, 4, 2}));
    EXPECT_EQ(Values(c), (std::vector<uint16_t>{5, 4, 2}));

    CPeriodeSet d = Make({0, 7, 65535});
    EXPECT_EQ(Values(d.ToMask()), (std::vector<uint16_t>{0, 1, 1}));
    EXPECT_EQ(Values(d), (std::vector<uint16_t>{0, 7, 65535}));
    d.Fill(6);
    EXPECT_EQ(Values(d), (std::vector<uint16_t>{6, 6, 6}));
    d.Clear();
    EXPECT_EQ(Values(d), (std::vector<uint16_t>{0, 0, 0}));
    m_periods = 4;
    EXPECT_EQ(d.At(3), 0);  // Fill covered only the three periods in use
}

TEST_F(PeriodeSetTest, RaisingTheOwnersCountTakesEffectAtOnce) {
    CPeriodeSet a = Make({2, 2, 5});
    // Lowering the count hides the 5 but does not erase it. Text, sum and maximum follow the count
    // on each call, so no result may be cached in the set.
    m_periods = 2;
    EXPECT_EQ(a.ToString(), "2");
    EXPECT_EQ(a.Sum(), 4);
    EXPECT_EQ(a.Max(), 2);
    m_periods = 3;
    EXPECT_EQ(a.ToString(), "2/2/5");
    EXPECT_EQ(a.Sum(), 9);
    EXPECT_EQ(a.Max(), 5);
    EXPECT_EQ(a.PeriodCount(), 3);
}

TEST_F(PeriodeSetTest, CopyAndAssign) {
    CPeriodeSet a = Make({1, 2, 3, 4});
    m_periods = 2;
    CPeriodeSet copy(a);  // the whole buffer, whatever is in use
    m_periods = 4;
    EXPECT_EQ(Values(copy), (std::vector<uint16_t>{1, 2, 3, 4}));

    // Equal capacities: only the periods in use are copied.
    CPeriodeSet b = Make({9, 9, 9, 9});
    m_periods = 2;
    b = a;
    m_periods = 4;
    EXPECT_EQ(Values(b), (std::vector<uint16_t>{1, 2, 9, 9}));

    // Other capacity: a new buffer, and the other's count pointer.
    uint16_t otherPeriods = 3;
    CPeriodeSet wide(6, &otherPeriods);
    wide.Fill(5);
    // Make has now put m_periods at 2, but after Assign c follows otherPeriods and shows three
    // fives.
    CPeriodeSet c = Make({1, 1});
    c.Assign(wide);
    EXPECT_EQ(c.Capacity(), 6);
    EXPECT_EQ(Values(c), (std::vector<uint16_t>{5, 5, 5}));
    // Changing the variable after the assignment proves that c holds the pointer and not a copy of
    // the number.
    otherPeriods = 1;
    EXPECT_EQ(c.PeriodCount(), 1);

    c = CPeriodeSet();
    EXPECT_EQ(c.Capacity(), 0);
    EXPECT_EQ(c.ToString(), "0");
    const CPeriodeSet& self = a;
    // The count was still 2 from making c; all four values must be in view to check the
    // self-assignment.
    m_periods = 4;
    a = self;
    EXPECT_EQ(Values(a), (std::vector<uint16_t>{1, 2, 3, 4}));
}

TEST_F(PeriodeSetTest, IndexOutsideTheBufferIsReportedAndTouchesNothing) {
    ScopedScriptedUi scoped;
    CPeriodeSet a = Make({1, 2, 3});
    // The limit is the capacity 4, not the three periods in use. A write outside it lands in a
    // spare slot, which reads as 0 again on the next access.
    a.At(4) = 77;
    a.At(-1) = 78;
    // std::as_const selects the const overload, which must report in the same way.
    EXPECT_EQ(std::as_const(a).At(9), 0);
    EXPECT_EQ(a.At(100), 0);  // the spare slot never keeps what was written
    EXPECT_EQ(CPeriodeSet().At(0), 0);
    EXPECT_EQ(
        scoped.ui.Messages(),
        (std::vector<std::string>{"Error in Vorn2. \ni 4 size 4", "Error in Vorn2. \ni -1 size 4",
                                  "Error in Vorn2. \ni 9 size 4", "Error in Vorn2. \ni 100 size 4",
                                  "Error in Vorn2. \ni 0 size 0"}));
    // Brings slot 3 into view, to show that the write to index 4 did not end up in the last real
    // slot.
    m_periods = 4;
    EXPECT_EQ(Values(a), (std::vector<uint16_t>{1, 2, 3, 0}));
    EXPECT_EQ(a.At(3), 0);  // the last slot is inside: no message
    EXPECT_EQ(scoped.ui.Messages().size(), 5u);
}

// Owners keep the count within the capacity; a set must stay inside its own
// buffer, and inside the other's, when one does not.
TEST_F(PeriodeSetTest, CountBeyondACapacityStaysInsideTheBuffers) {
    CPeriodeSet a = Make({1, 2, 3}, 3);
    CPeriodeSet small(2, &m_periods);
    small.At(0) = 10;
    small.At(1) = 20;
    m_periods = 5;
    EXPECT_EQ(a.PeriodCount(), 3);
    EXPECT_EQ(a.ToString(), "1/2/3");
    // One number fills all three slots of a, hence the sum 21, even though the count asks for five
    // periods.
    a.Parse("7");
    EXPECT_EQ(a.Sum(), 21);
    // Only two periods have a partner in small: 7 + 10 = 17 and 7 + 20 = 27, while the third keeps
    // its 7.
    a += small;
    EXPECT_EQ(a.ToString(), "17/27/7");
    EXPECT_EQ(a.Dot(small), 17 * 10 + 27 * 20);
    // Changes nothing, since 17 and 27 already exceed 10 and 20; the subtraction below relies on
    // that to get back to 7, 7, 7.
    a.MaxWith(small);
    EXPECT_FALSE(a.IsDisjoint(small));
    EXPECT_EQ(Values(a - small), (std::vector<uint16_t>{7, 7, 7}));
}

// The matrix makes a subject's row when it is first written; before that
// every cell reads as a zero set of the capacity, bound to the owner's count.
TEST_F(PeriodeSetTest, MatrixCellsReadAsZeroSetsUntilWritten) {
    m_periods = 3;
    CPeriodeSetMatrix matrix(5, &m_periods);
    // The const view selects the reading operator; the non-const one is for writing.
    const CPeriodeSetMatrix& lezen = matrix;
    for (const auto& [vak, lijn] : {std::pair{0, 0}, {7, 3}, {121, 61}}) {
        EXPECT_EQ(lezen(vak, lijn).Capacity(), 5);
        EXPECT_EQ(lezen(vak, lijn).PeriodCount(), 3);
        EXPECT_FALSE(lezen(vak, lijn).Any());
    }
    matrix(7, 3).Fill(4);
    // Both sides are references into the matrix, so making the row of subject 8 must not
    // invalidate the cell of subject 7.
    matrix(8, 3) = matrix(7, 3);
    EXPECT_EQ(Values(lezen(8, 3)), (std::vector<uint16_t>{4, 4, 4}));
    // An unwritten cell in a row that exists; (9, 3) below lies in a row that was never written.
    EXPECT_EQ(lezen(7, 4).Capacity(), 5);
    EXPECT_FALSE(lezen(7, 4).Any());
    EXPECT_FALSE(lezen(9, 3).Any());
    matrix.Clear();
    EXPECT_FALSE(lezen(7, 3).Any());
    EXPECT_FALSE(lezen(8, 3).Any());
}

// Filling a set again keeps its size and replaces every value.
TEST_F(PeriodeSetTest, ResizeToTheSameCapacityFillsTheWholeBuffer) {
    CPeriodeSet a = Make({1, 2, 3, 4});
    a.Resize(4, &m_periods, 7);
    EXPECT_EQ(Values(a), (std::vector<uint16_t>{7, 7, 7, 7}));
    a.Resize(0, &m_periods, 7);
    EXPECT_EQ(a.Capacity(), 0);
    // Without a fill value the new slots are 0, and no 7 from the earlier fill comes back.
    a.Resize(2, &m_periods);
    EXPECT_EQ(a.Capacity(), 2);
    EXPECT_EQ(a.At(1), 0);
}

}  // namespace
