/*
 * Checks a growing array template with its own in-place sort, used for numbers, strings, pointers
 * and arrays of arrays. Of fills a list through Add and Items copies it back to a vector, so most
 * cases compare plain vectors. Sort asks the virtual Less for the order and does not keep equal
 * elements in their original order, so their final places depend on the exact partition steps.
 * ReferenceSort repeats those steps on a vector, and the random case demands the same result
 * element by element. The other cases cover growth, copying, the string operations and the stack
 * use of the sort.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/SortArray.h"

namespace {

template <class T>
std::vector<T> Items(const CSortArray<T>& list) {
    return std::vector<T>(list.begin(), list.end());
}

// The calls with a braced list name T themselves, since such a list gives the compiler nothing to
// deduce it from.
template <class T>
CSortArray<T> Of(const std::vector<T>& items) {
    CSortArray<T> list;
    for (const T& x : items) list.Add(x);
    return list;
}

// The sort as it always was: recursive, first slot as pivot.
template <class T, class LessFn>
void ReferenceSort(std::vector<T>& v, int lo, int hi, LessFn less) {
    // Also ends the call for an empty vector, where hi is -1.
    if (lo >= hi) return;
    int j = lo + 1, i = hi;
    // Slots lo + 1 to j - 1 hold elements the pivot is not less than, slots i + 1 to hi those it
    // is less than. With 3, 1, 2 both others stay left, i remains 2, and the swap below gives 2,
    // 1, 3.
    while (j <= i) {
        if (less(v[lo], v[j])) {
            // The element that arrives from slot i has not been compared yet, so j stays where it
            // is.
            std::swap(v[j], v[i]);
            --i;
        } else {
            ++j;
        }
    }
    std::swap(v[lo], v[i]);
    // Slot i is final and left out of both halves. Each range therefore shrinks, and the recursion
    // ends even when less is no proper order.
    ReferenceSort(v, lo, i - 1, less);
    ReferenceSort(v, i + 1, hi, less);
}

// An order that is no strict weak order: equal values count as less.
struct LessOrEqual : CSortArray<std::pair<int, int>> {
    // Only first takes part in the order; second is a tag that shows where each of several equal
    // elements went.
    bool Less(const std::pair<int, int>& a, const std::pair<int, int>& b) const override {
        return a.first <= b.first;
    }
};

struct Descending : CSortArray<int> {
    bool Less(const int& a, const int& b) const override { return a > b; }
};

TEST(SortArrayTest, CapacityGrowsFromTenByDoubling) {
    CSortArray<int> list;
    EXPECT_EQ(list.capacity(), 0);
    // Each pair gives a count and the capacity expected there; 11, 21 and 41 are the first counts
    // that no longer fit.
    std::vector<std::pair<int, int>> expected = {{1, 10}, {10, 10}, {11, 20}, {21, 40}, {41, 80}};
    int added = 0;
    for (auto [count, capacity] : expected) {
        while (added < count) list.Add(added++);
        EXPECT_EQ(list.GetCount(), count);
        EXPECT_EQ(list.capacity(), capacity) << "after " << count;
    }
    for (int i = 0; i < added; ++i) EXPECT_EQ(list[i], i);
    list.RemoveAll();
    EXPECT_EQ(list.capacity(), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(SortArrayTest, FreshHundredthsSlotsHoldOneHundred) {
    EXPECT_EQ(CHonderdsten{}, 100);
    CSortArray<CHonderdsten> list;
    list.Add(5);
    ASSERT_EQ(list.capacity(), 10);
    // Slots 1 to 9 lie behind the count but inside the block, so they are reached through the
    // pointer from begin.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(list.begin()[i], 100) << i;
    CSortArray<CSortArray<CHonderdsten>> perLine;
    perLine.Add(CSortArray<CHonderdsten>());
    EXPECT_EQ(perLine[0].capacity(), 0);
}

TEST(SortArrayTest, AddOfOwnElementSurvivesGrowth) {
    CSortArray<std::string> list;
    for (int i = 0; i < 10; ++i) list.Add(std::string(40, static_cast<char>('a' + i)));
    ASSERT_EQ(list.capacity(), 10);
    // The argument refers into the block that this eleventh Add replaces, so its value must be
    // taken before the old block goes. Strings of 40 characters normally live on the heap, where a
    // stale reference is more likely to show.
    list.Add(list[0]);
    EXPECT_EQ(list.capacity(), 20);
    EXPECT_EQ(list[10], std::string(40, 'a'));
    EXPECT_EQ(list[0], std::string(40, 'a'));
}

TEST(SortArrayTest, CopiesKeepCountAndCapacityAndAreDeep) {
    CSortArray<int> never;
    EXPECT_EQ(CSortArray<int>(never).capacity(), 0);

    CSortArray<CSortArray<int>> outer;
    // Eleven elements in a block of 20 keep count and capacity apart, so a copy sized by the count
    // would be noticed.
    for (int i = 0; i < 11; ++i) outer.Add(Of<int>({i, i + 1}));
    ASSERT_EQ(outer.capacity(), 20);
    CSortArray<CSortArray<int>> copy(outer);
    EXPECT_EQ(copy.capacity(), 20);
    EXPECT_EQ(copy.GetCount(), 11);
    copy[3].Add(99);
    EXPECT_EQ(outer[3].GetCount(), 2);
    EXPECT_EQ(Items(copy[3]), (std::vector<int>{3, 4, 99}));

    CSortArray<CSortArray<int>> assigned;
    assigned.Add(Of<int>({7}));
    assigned = outer;
    EXPECT_EQ(assigned.capacity(), 20);
    EXPECT_EQ(assigned.GetCount(), 11);
    EXPECT_EQ(Items(assigned[10]), (std::vector<int>{10, 11}));

    auto& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.GetCount(), 11);
    EXPECT_EQ(Items(assigned[10]), (std::vector<int>{10, 11}));
}

TEST(SortArrayTest, SortIntegers) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Together with the largest it would also expose a comparison that subtracts.
    std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{}, {}},
        {{5}, {5}},
        {{3, 1, 2}, {1, 2, 3}},
        {{2, 2, 2}, {2, 2, 2}},
        {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}},
        {{0, -3, 7, -3, 2147483647, -2147483647 - 1}, {-2147483647 - 1, -3, -3, 0, 7, 2147483647}},
    };
    for (auto& [in, out] : cases) {
        CSortArray<int> list = Of(in);
        list.Sort();
        EXPECT_EQ(Items(list), out);
    }
}

TEST(SortArrayTest, SortStringsBytewiseUnsigned) {
    CSortArray<std::string> list = Of<std::string>({"b", "\xE9", "B", "a", "", "ab"});
    list.Sort();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"", "B", "a", "ab", "b", "\xE9"}));
}

TEST(SortArrayTest, SortBytesAndPointers) {
    CSortArray<std::uint8_t> bytes = Of<std::uint8_t>({200, 7, 255, 0});
    bytes.Sort();
    EXPECT_EQ(Items(bytes), (std::vector<std::uint8_t>{0, 7, 200, 255}));

    int objects[4];
    // All four point into one array, so their order is defined and follows the index.
    CSortArray<int*> pointers = Of<int*>({&objects[2], &objects[0], &objects[3], &objects[1]});
    pointers.Sort();
    EXPECT_EQ(Items(pointers),
              (std::vector<int*>{&objects[0], &objects[1], &objects[2], &objects[3]}));
}

TEST(SortArrayTest, OverriddenLessIsUsedThroughTheBase) {
    Descending list;
    for (int v : {3, 9, 1, 4}) list.Add(v);
    CSortArray<int>& base = list;
    // The call goes through the base type, so the descending order appears only if Sort reaches
    // Less by virtual dispatch.
    base.Sort();
    EXPECT_EQ(Items(base), (std::vector<int>{9, 4, 3, 1}));
}

// The order must equal that of the old recursive sort, also for the orders
// that are no strict weak order (lists of lists, less-or-equal).
TEST(SortArrayTest, SortMatchesTheRecursiveSortOnRandomInput) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        const int n = static_cast<int>(rng() % 60);
        const int spread = 1 + static_cast<int>(rng() % 8);  // plenty of duplicates
        std::vector<int> ints;
        std::vector<std::pair<int, int>> pairs;
        for (int i = 0; i < n; ++i) {
            ints.push_back(static_cast<int>(rng() % spread));
            pairs.push_back({ints.back(), i});
        }

        CSortArray<int> list = Of(ints);
        list.Sort();
        std::vector<int> expectedInts = ints;
        ReferenceSort(expectedInts, 0, n - 1, [](int a, int b) { return a < b; });
        // Equal ints look alike, so this checks the values only; the tagged pairs below also check
        // the place of each duplicate.
        EXPECT_EQ(Items(list), expectedInts) << "round " << round;

        LessOrEqual lessOrEqual;
        for (auto& p : pairs) lessOrEqual.Add(p);
        lessOrEqual.Sort();
        auto expectedPairs = pairs;
        ReferenceSort(expectedPairs, 0, n - 1, [](auto& a, auto& b) { return a.first <= b.first; });
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro argument.
        EXPECT_EQ((Items<std::pair<int, int>>(lessOrEqual)), expectedPairs) << "round " << round;

        CSortArray<CSortArray<int>> lists;
        std::vector<int> tags;
        for (int i = 0; i < n; ++i) {
            lists.Add(Of<int>({i}));
            tags.push_back(i);
        }
        lists.Sort();
        // For lists of ints every comparison is expected to answer true, which still moves
        // elements: the tags 0, 1, 2 end as 0, 2, 1.
        ReferenceSort(tags, 0, n - 1, [](int, int) { return true; });
        std::vector<int> got;
        for (const auto& inner : lists) got.push_back(inner[0]);
        EXPECT_EQ(got, tags) << "round " << round;
    }
}

// Equal elements make every partition one-sided; the sort must not need a
// stack frame per element.
TEST(SortArrayTest, SortOfEqualElementsRunsOnASmallStack) {
    struct Job {
        CSortArray<int> list;
        bool done = false;
    } job;
    for (int i = 0; i < 6000; ++i) job.list.Add(7);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 128 KiB over 6000 elements is under 22 bytes each, too little for a call frame per element.
    pthread_attr_setstacksize(&attr, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* p) -> void* {
                      auto* j = static_cast<Job*>(p);
                      j->list.Sort();
                      j->done = true;
                      return nullptr;
                  },
                  &job),
              0);
    // The job lives in this test's frame, so the thread must have ended before done and the list
    // are read and before the test returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_TRUE(job.done);
    EXPECT_EQ(job.list.GetCount(), 6000);
}

TEST(SortArrayTest, StringListOperations) {
    CSortArray<std::string> list = Of<std::string>({"Aap", "noot", "mies", "noot"});
    EXPECT_EQ(list.Find("noot"), 1);
    EXPECT_EQ(list.Find("aap"), -1);
    EXPECT_EQ(list.Find("Aap"), 0);
    EXPECT_EQ(list.Find(""), -1);

    EXPECT_EQ(Of<std::string>({"a", "b", "c"}).Join(","), "a,b,c");
    EXPECT_EQ(Of<std::string>({"a"}).Join(", "), "a");
    // Separators stand only between elements, so two empty strings give exactly one.
    EXPECT_EQ(Of<std::string>({"", ""}).Join(";"), ";");
    EXPECT_EQ(CSortArray<std::string>().Join(","), "");
}

TEST(SortArrayTest, IsLessByFirst) {
    auto L = [](std::vector<std::string> v) { return Of(v); };
    using S = CSortArray<std::string>;
    // An empty list on either side gives true, even when both are empty, so this is no strict
    // order. Otherwise only the first strings count, and equal ones give false.
    EXPECT_TRUE(S::IsLessByFirst(L({}), L({})));
    EXPECT_TRUE(S::IsLessByFirst(L({}), L({"a"})));
    EXPECT_TRUE(S::IsLessByFirst(L({"a"}), L({})));
    EXPECT_TRUE(S::IsLessByFirst(L({"a", "z"}), L({"b", "a"})));
    EXPECT_FALSE(S::IsLessByFirst(L({"b"}), L({"a", "z"})));
    EXPECT_FALSE(S::IsLessByFirst(L({"a", "b"}), L({"a", "c"})));
    EXPECT_FALSE(S::IsLessByFirst(L({"\xE9"}), L({"z"})));  // unsigned bytes
    EXPECT_TRUE(S::IsLessByFirst(L({"z"}), L({"\xE9"})));
}

TEST(SortArrayTest, ListsOfStringListsSortByFirst) {
    CSortArray<CStringLijst> lists;
    for (const char* first : {"wis", "ak", "ne", "bi"}) {
        CStringLijst l;
        l.Add(first);
        // The same second string everywhere, so only the first can decide the order.
        l.Add("rest");
        lists.Add(l);
    }
    lists.Sort();
    std::vector<std::string> firsts;
    for (const CStringLijst& l : lists) firsts.push_back(l[0]);
    EXPECT_EQ(firsts, (std::vector<std::string>{"ak", "bi", "ne", "wis"}));
}

TEST(SortArrayTest, SetAtGrow) {
    CSortArray<std::uint8_t> bytes;
    // Writing index 4 of an empty list makes the count 5 and leaves zeros in the skipped slots. An
    // index below the count, as next, only replaces the value.
    bytes.SetAtGrow(4, 7);
    EXPECT_EQ(Items(bytes), (std::vector<std::uint8_t>{0, 0, 0, 0, 7}));
    bytes.SetAtGrow(2, 9);
    EXPECT_EQ(Items(bytes), (std::vector<std::uint8_t>{0, 0, 9, 0, 7}));
    bytes.SetAtGrow(10, 1);
    EXPECT_EQ(bytes.GetCount(), 11);
    EXPECT_EQ(bytes.capacity(), 20);
}

}  // namespace
