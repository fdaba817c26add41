/*
 * Exercises BBoom, a binary search tree from 32-bit keys to 32-bit values, through inserting,
 * looking up, enumerating and storing. Record spells out the stored bytes by hand, so Store's
 * output is checked against an encoding the archive had no part in. Store and Load pass a tree
 * through an archive in memory, and trees are compared by their stored bytes. Those bytes list the
 * pairs in pre-order, which fixes the shape of a search tree, so equal bytes mean equal shape as
 * well as equal content. The death tests put a StderrUi in the dying process, whose error output
 * is what the parent can match.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/BBoom.h"
#include "model/Check.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value low byte first, so 258 becomes 02 01 00 00. The cast to unsigned makes -1 four
// FF bytes and keeps the shifts independent of the sign.
void PutI32(Bytes& b, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// A record as the file holds it: the count, then key and value pairs.
Bytes Record(std::int32_t count, const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    // The count is written as given and not compared with the number of pairs, which lets the
    // damaged records below claim more pairs than they hold.
    Bytes b;
    PutI32(b, count);
    for (const auto& [k, v] : pairs) {
        PutI32(b, k);
        PutI32(b, v);
    }
    return b;
}

Bytes Store(const BBoom& tree) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    tree.Serialize(ar, RecordContext{});
    return sink.bytes();
}

// Loads into the tree as it stands, old content included. The AtEnd check fails a loader that
// stops before the last pair, which the tree alone might not show.
void Load(BBoom& tree, const Bytes& bytes) {
    ArchiveReader ar(bytes);
    tree.Serialize(ar, RecordContext{});
    EXPECT_TRUE(ar.AtEnd());
}

// Each key k gets the value 10 k (wrapping, for the extreme keys).
BBoom Build(std::initializer_list<std::int32_t> keys) {
    BBoom tree;
    // The product is taken unsigned because it would overflow for the extremes: INT32_MAX gives
    // -10 and INT32_MIN gives 0.
    for (std::int32_t k : keys)
        tree.Insert(k, static_cast<std::int32_t>(static_cast<std::uint32_t>(k) * 10u));
    return tree;
}

// Needs a tree that is not const, since the snapshot is kept in the tree itself. It is freed
// before returning, so a snapshot made earlier by the caller is gone too.
std::vector<std::int32_t> Enumerate(BBoom& tree) {
    std::vector<std::int32_t> keys;
    tree.MakeEnumeratie();
    for (std::int32_t i = 0; i < tree.GetEnumeratieCount(); ++i)
        keys.push_back(tree.GetEnumeratieElement(i));
    tree.FreeEnumeratie();
    return keys;
}

// Shows messages on stderr, so a death test can see what was shown.
class StderrUi : public ScriptedUserInterface {
  public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                              const std::string& caption) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return ScriptedUserInterface::ShowMessage(text, buttons, icon, caption);
    }
};

TEST(BBoomTest, InsertLookupAndSetValue) {
    BBoom tree;
    EXPECT_TRUE(tree.Insert(5, 1));
    // A second insert of a key is refused and leaves the first value, as the lookup below shows
    // with 1 instead of 2.
    EXPECT_FALSE(tree.Insert(5, 2));
    EXPECT_EQ(tree.GetCount(), 1);
    std::int32_t value = -7;
    ASSERT_TRUE(tree.Lookup(5, value));
    EXPECT_EQ(value, 1);

    // The odd start value shows that a failed lookup leaves its output argument untouched.
    value = -7;
    EXPECT_FALSE(tree.Lookup(6, value));
    EXPECT_EQ(value, -7);
    // SetValue changes existing keys and does not add one: key 6 is still absent and the count
    // still 1.
    EXPECT_FALSE(tree.SetValue(6, 3));
    EXPECT_FALSE(tree.Contains(6));
    EXPECT_EQ(tree.GetCount(), 1);

    EXPECT_TRUE(tree.SetValue(5, 4));
    ASSERT_TRUE(tree.Lookup(5, value));
    EXPECT_EQ(value, 4);

    tree.RemoveAll();
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_FALSE(tree.Contains(5));
    EXPECT_EQ(tree.GetRootKey(), -1);
}

TEST(BBoomTest, RootIsFirstKeyAndEnumerationAscends) {
    // An empty tree answers -1, which is also a legal key (the wide tree below holds it), so
    // GetRootKey cannot tell the two apart.
    EXPECT_EQ(BBoom().GetRootKey(), -1);
    EXPECT_EQ(Build({7, 3, 9}).GetRootKey(), 7);

    BBoom tree = Build({7, 3, 9, 1});
    EXPECT_EQ(Enumerate(tree), (std::vector<std::int32_t>{1, 3, 7, 9}));
    // Negative keys and the extremes sort too.
    BBoom wide = Build({0, INT32_MIN, -1, INT32_MAX, 5});
    EXPECT_EQ(Enumerate(wide), (std::vector<std::int32_t>{INT32_MIN, -1, 0, 5, INT32_MAX}));
}

TEST(BBoomTest, StoresPairsInPreOrder) {
    const BBoom tree = Build({7, 3, 9, 1});
    // 7 is the root, 3 its left child with 1 below it, and 9 its right child. Parent, left side,
    // right side gives 7, 3, 1, 9.
    EXPECT_EQ(Store(tree), Record(4, {{7, 70}, {3, 30}, {1, 10}, {9, 90}}));
    EXPECT_EQ(Store(BBoom()), Record(0, {}));
}

TEST(BBoomTest, ReloadRebuildsTheSameShape) {
    BBoom tree;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The shift leaves 24 bits, so the cast cannot turn negative and the keys run from -1000
        // to 999. Repeats are refused by Insert, so the expected count comes from the tree and not
        // from the loop. The fixed seed makes each run alike.
        tree.Insert(static_cast<std::int32_t>(seed >> 8) % 2000 - 1000, i);
    }
    const Bytes stored = Store(tree);

    BBoom reloaded = Build({4, 2, 8});  // old content must go
    Load(reloaded, stored);
    EXPECT_EQ(reloaded.GetCount(), tree.GetCount());
    EXPECT_EQ(reloaded.GetRootKey(), tree.GetRootKey());
    EXPECT_EQ(Store(reloaded), stored);
}

// Loading must place every key where Insert would, whatever order the record
// lists them in, and skip repeated keys.
TEST(BBoomTest, LoadAgreesWithInsertForAnyOrder) {
    const std::vector<std::vector<std::int32_t>> orders = {
        {5, 3, 8, 4},     // not a pre-order: 4 hangs under 3, not 8
        {1, 2, 3, 4, 5},  // chain to the right
        {5, 4, 3, 2, 1},  // chain to the left
        {2, 4, 6, 8, 1, 3, 5, 7, 9},
        {5, 5, 3, 5, 3, 9},  // repeats
        {0, -5, 5, -10, 10},
    };
    for (const auto& order : orders) {
        BBoom inserted;
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The value is the place in the order, so the bytes also show which of several equal
            // keys was kept: 5, 5, 3, 5, 3, 9 must leave 5 with 0, 3 with 2 and 9 with 5.
            inserted.Insert(order[i], static_cast<std::int32_t>(i));
            pairs.emplace_back(order[i], static_cast<std::int32_t>(i));
        }
        BBoom loaded;
        Load(loaded, Record(static_cast<std::int32_t>(pairs.size()), pairs));
        EXPECT_EQ(Store(loaded), Store(inserted)) << "order starting " << order.front();
    }

    BBoom dup;
    Load(dup, Record(3, {{5, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(dup.GetCount(), 2);
    std::int32_t value = 0;
    ASSERT_TRUE(dup.Lookup(5, value));
    EXPECT_EQ(value, 1);
}

// A chain of many keys: every walk keeps its own stack, so nothing overflows.
TEST(BBoomTest, LongChainsWalkWithoutRecursion) {
    constexpr std::int32_t kKeys = 100000;
    for (const bool ascending : {true, false}) {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (std::int32_t i = 0; i < kKeys; ++i)
            pairs.emplace_back(ascending ? i : kKeys - 1 - i, i);
        const Bytes record = Record(kKeys, pairs);

        BBoom tree;
        Load(tree, record);
        ASSERT_EQ(tree.GetCount(), kKeys);
        EXPECT_EQ(tree.GetRootKey(), ascending ? 0 : kKeys - 1);
        // The new key lies beyond the far end of the chain: 100000 to the right of 99999, or -1 to
        // the left of 0.
        EXPECT_TRUE(tree.Insert(ascending ? kKeys : -1, 0));  // walks the whole chain
        EXPECT_TRUE(tree.Contains(ascending ? kKeys : -1));
        EXPECT_FALSE(tree.Insert(kKeys / 2, 0));

        tree.MakeEnumeratie();
        ASSERT_EQ(tree.GetEnumeratieCount(), kKeys + 1);
        EXPECT_EQ(tree.GetEnumeratieElement(0), ascending ? 0 : -1);
        EXPECT_EQ(tree.GetEnumeratieElement(kKeys), ascending ? kKeys : kKeys - 1);
        tree.FreeEnumeratie();

        const Bytes stored = Store(tree);
        EXPECT_EQ(stored.size(), 4u + 8u * (kKeys + 1));
        // The counts differ, so both first four bytes are skipped. In a chain pre-order is the
        // order of insertion, so the added pair comes last and all the pairs before it must match
        // the loaded record.
        EXPECT_TRUE(std::equal(record.begin() + 4, record.end(), stored.begin() + 4));
        BBoom copy = tree;
        copy.RemoveAll();
        EXPECT_EQ(copy.GetCount(), 0);
    }  // the trees are destroyed here, chain and all
}

TEST(BBoomTest, EnumerationIsASnapshot) {
    BBoom empty;
    empty.MakeEnumeratie();
    EXPECT_EQ(empty.GetEnumeratieCount(), 0);

    BBoom tree = Build({7, 3});
    tree.MakeEnumeratie();
    // Neither 1 nor 9 may show up in the snapshot, which keeps its two keys.
    tree.Insert(1, 0);
    tree.Insert(9, 0);
    ASSERT_EQ(tree.GetEnumeratieCount(), 2);
    EXPECT_EQ(tree.GetEnumeratieElement(0), 3);
    EXPECT_EQ(tree.GetEnumeratieElement(1), 7);

    tree.MakeEnumeratie();  // replaces the old snapshot
    ASSERT_EQ(tree.GetEnumeratieCount(), 4);
    EXPECT_EQ(tree.GetEnumeratieElement(3), 9);

    // Emptying or reloading the tree leaves the snapshot alone.
    tree.RemoveAll();
    EXPECT_EQ(tree.GetEnumeratieCount(), 4);
    tree.FreeEnumeratie();
    EXPECT_EQ(tree.GetEnumeratieCount(), 0);
}

TEST(BBoomDeathTest, IndexOutsideTheSnapshotEndsTheProgram) {
    // In this style the child process starts the test program afresh and runs this test up to the
    // statement that must die.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* kText = "message: Systeemfout in opsomming elementen";

    // The tree has grown past the snapshot: its count is no valid bound.
    BBoom grown = Build({7, 3});
    grown.MakeEnumeratie();
    grown.Insert(9, 0);
    // Index 2 would be the third key of the tree, but the snapshot holds just 0 and 1. The
    // interface is set inside the statement, so it is replaced in the child and not in the parent.
    EXPECT_EXIT(
        {
            StderrUi ui;
            SetUserInterface(&ui);
            grown.GetEnumeratieElement(2);
        },
        ::testing::ExitedWithCode(CCheck::kFatalExitCode), kText);

    BBoom tree = Build({7, 3});
    tree.MakeEnumeratie();
    // With two elements, 2 is the first index past the end; -1 and INT32_MAX try both far sides of
    // the range check.
    for (const std::int32_t index : {-1, 2, INT32_MAX}) {
        EXPECT_EXIT(
            {
                StderrUi ui;
                SetUserInterface(&ui);
                tree.GetEnumeratieElement(index);
            },
            ::testing::ExitedWithCode(CCheck::kFatalExitCode), kText)
            << index;
    }

    // After FreeEnumeratie there is no snapshot, so every index is outside it.
    tree.FreeEnumeratie();
    EXPECT_EXIT(
        {
            StderrUi ui;
            SetUserInterface(&ui);
            tree.GetEnumeratieElement(0);
        },
        ::testing::ExitedWithCode(CCheck::kFatalExitCode), kText);
}

TEST(BBoomTest, DamagedRecordsRaiseAndLeaveTheTree) {
    struct Case {
        const char* name;
        Bytes bytes;
        ArchiveError::Kind kind;
    };
    // Count 1 and the key 42, with the four bytes of its value left out.
    Bytes halfPair = Record(1, {});
    PutI32(halfPair, 42);
    // A negative count is a bad value in itself, while a count that is too high shows when the
    // bytes run out. The huge count must end that way too, so memory for INT32_MAX pairs cannot
    // simply be claimed beforehand.
    const std::vector<Case> cases = {
        {"empty", {}, ArchiveError::Kind::EndOfFile},
        {"short count", {1, 0}, ArchiveError::Kind::EndOfFile},
        {"negative count", Record(-1, {{1, 1}}), ArchiveError::Kind::BadValue},
        {"lowest count", Record(INT32_MIN, {}), ArchiveError::Kind::BadValue},
        {"count past the bytes", Record(3, {{1, 1}, {2, 2}}), ArchiveError::Kind::EndOfFile},
        {"huge count", Record(INT32_MAX, {{1, 1}}), ArchiveError::Kind::EndOfFile},
        {"half a pair", halfPair, ArchiveError::Kind::EndOfFile},
    };
    for (const Case& c : cases) {
        BBoom tree = Build({7, 3, 9});
        ArchiveReader ar(c.bytes);
        try {
            tree.Serialize(ar, RecordContext{});
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
        }
        // The case with count 3 holds two whole pairs before its bytes end, yet neither may
        // appear: the old content has to stay until the entire record has been read.
        EXPECT_EQ(Store(tree), Store(Build({7, 3, 9}))) << c.name;
    }
}

}  // namespace
