/*
 * Checks a list of names with values that stays sorted by name while it is being filled. The cases
 * fill a list with Insert, read the order back through Names, and then search it with Lookup or
 * BinarySearch. Lookup reports through its return value, the caller's variable and the list's
 * current position, so hits and misses are checked on all three.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/NaamLijst.h"

namespace {

std::vector<std::string> Names(const CNaamLijst& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list[i].m_naam);
    return names;
}

TEST(NaamLijstTest, InsertKeepsNamesAscendingAndLookupFinds) {
    CNaamLijst list;
    list.Insert("b", 2);
    list.Insert("a", 1);
    list.Insert("c", 3);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
    int value = 0;
    EXPECT_TRUE(list.Lookup("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(list.GetCurrent(), 1);

    // 42 shows that a miss leaves the caller's value alone. The position does change: the 1 of the
    // earlier hit becomes -1.
    value = 42;
    EXPECT_FALSE(list.Lookup("bb", value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(list.GetCurrent(), -1);
}

TEST(NaamLijstTest, LookupMisses) {
    int value = 5;
    CNaamLijst empty;
    EXPECT_FALSE(empty.Lookup("x", value));
    EXPECT_EQ(empty.GetCurrent(), -1);

    CNaamLijst one;
    one.Insert("b", 8);
    // Against the single "b", the names "B", "a" and "" sort before it and "c" after it, so both
    // sides of the search run empty.
    EXPECT_FALSE(one.Lookup("B", value));  // case-sensitive
    EXPECT_FALSE(one.Lookup("a", value));
    EXPECT_FALSE(one.Lookup("c", value));
    EXPECT_FALSE(one.Lookup("", value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(one.Lookup("b", value));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(one.GetCurrent(), 0);
}

TEST(NaamLijstTest, EqualNamesStayInInsertionOrder) {
    CNaamLijst list;
    list.Insert("b", 1);
    list.Insert("a", 0);
    list.Insert("b", 2);
    list.Insert("c", 3);
    list.Insert("b", 4);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "b", "b", "c"}));
    EXPECT_EQ(list[1].m_waarde, 1);
    EXPECT_EQ(list[2].m_waarde, 2);
    EXPECT_EQ(list[3].m_waarde, 4);
    int value = 0;
    EXPECT_TRUE(list.Lookup("b", value));
    // Which of the three equal names is found is left open: index 1, 2 or 3 will do.
    EXPECT_EQ(list[list.GetCurrent()].m_naam, "b");
}

TEST(NaamLijstTest, NamesCompareAsUnsignedBytes) {
    CNaamLijst list;
    // As an unsigned byte E9 is 233 and sorts after 'z' (122); as a signed char it would be -23
    // and come first.
    for (const char* n : {"\xE9t", "zon", "Zon", "aap"}) list.Insert(n, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Zon", "aap", "zon", "\xE9t"}));
    EXPECT_EQ(list.BinarySearch("\xE9t"), 3);
    EXPECT_EQ(list.BinarySearch("\xE9"), -1);
}

TEST(NaamLijstTest, EleventhInsertGrowsTheBlock) {
    CNaamLijst list;
    for (int i = 0; i < 10; ++i) list.Insert("n" + std::to_string(i), i);
    EXPECT_EQ(list.GetParen().capacity(), 10);
    list.Insert("x", 10);
    EXPECT_EQ(list.GetParen().capacity(), 20);
}

// Every inserted name is found, wherever it lands, and absent names are not.
TEST(NaamLijstTest, RandomInsertsAreAllFound) {
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        CNaamLijst list;
        std::vector<std::string> inserted;
        const int n = 1 + static_cast<int>(rng() % 80);
        for (int i = 0; i < n; ++i) {
            // One to three letters out of a to d give 4 + 16 + 64 = 84 possible names, so
            // duplicates are common.
            std::string name(1 + rng() % 3, 'a');
            for (char& c : name) c = static_cast<char>('a' + rng() % 4);
            list.Insert(name, i);
            inserted.push_back(name);
        }
        std::vector<std::string> sorted = inserted;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(Names(list), sorted);
        for (const std::string& name : inserted) {
            const int at = list.BinarySearch(name);
            // An assertion that stops here, because a -1 would otherwise be used as an index
            // below.
            ASSERT_GE(at, 0) << name;
            EXPECT_EQ(list[at].m_naam, name);
        }
        // The generator cannot make these: too short, a blank, a letter beyond d, or four letters.
        for (const char* absent : {"", "b b", "e", "aaaa", "dddd"})
            EXPECT_EQ(list.BinarySearch(absent), -1) << absent;
    }
}

TEST(NaamLijstTest, CopyAndRemoveAll) {
    CNaamLijst list;
    list.Insert("b", 2);
    list.Insert("a", 1);
    CNaamLijst copy;
    // The target starts filled, so the assignment must replace its content and not add to it.
    copy.Insert("z", 9);
    copy = list;
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"a", "b"}));
    auto& self = copy;
    copy = self;
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"a", "b"}));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.BinarySearch("a"), -1);
    EXPECT_EQ(copy.GetCount(), 2);
}

}  // namespace
