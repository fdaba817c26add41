/*
 * Checks the random generator against fixed sequences and the clocks against known readings. The
 * manual clock keeps a wall time and a running millisecond count; Advance moves both by the same
 * amount, while each setter changes one. The system clock is compared with the C library's time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ManualClock.h"

namespace {

TEST(Random, SequencesOfTheOldRuntime) {
    Random fresh;  // unseeded: as srand(1)
    const std::vector<int> seed1 = {41,    18467, 6334,  26500, 19169,
                                    15724, 11478, 29358, 26962, 24464};
    for (int expected : seed1) EXPECT_EQ(fresh.Next(), expected);

    Random r(12345);
    r.Seed(0);
    for (int expected : {38, 7719, 21238, 2437, 8855}) EXPECT_EQ(r.Next(), expected);
    // The state wraps at 32 bits.
    r.Seed(4294967295u);
    for (int expected : {35, 29739, 3374, 11141, 31308}) EXPECT_EQ(r.Next(), expected);

    Random again(1);
    int last = 0;
    // Ten thousand draws pin the state as well as the result: 3379307729 >> 16 is 51564, and its
    // low 15 bits are 18796, the last number drawn.
    for (int i = 0; i < 10000; ++i) {
        last = again.Next();
        ASSERT_GE(last, 0);
        ASSERT_LE(last, Random::kMax);
    }
    EXPECT_EQ(last, 18796);
    EXPECT_EQ(again.state(), 3379307729u);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(1000, 50);
    EXPECT_EQ(clock.Seconds(), 1000);
    EXPECT_EQ(clock.Milliseconds(), 50);
    clock.Advance(1999);
    EXPECT_EQ(clock.Seconds(), 1001);  // 1001.999 s
    EXPECT_EQ(clock.Milliseconds(), 2049);
    clock.Advance(1);
    EXPECT_EQ(clock.Seconds(), 1002);
    clock.SetSeconds(-1);
    // The wall time goes from -1000 to -999 ms; plain integer division would give 0 here.
    clock.Advance(1);
    EXPECT_EQ(clock.Seconds(), -1);  // -0.999 s rounds down
    clock.SetMilliseconds(7);
    EXPECT_EQ(clock.Milliseconds(), 7);
}

TEST(Clock, ManualClockDrivesADeadlineOnAnotherThread) {
    ManualClock clock;
    std::atomic<bool> done{false};
    const std::int64_t deadline = clock.Milliseconds() + 5000;
    std::thread worker([&] {
        while (clock.Milliseconds() < deadline) std::this_thread::yield();
        done = true;
    });
    for (int i = 0; i < 4; ++i) clock.Advance(1000);
    // At 4000 of 5000 ms. EXPECT, as an early return would destroy a thread not yet joined and end
    // the program.
    EXPECT_FALSE(done.load());
    clock.Advance(1000);
    worker.join();
    EXPECT_TRUE(done.load());
}

TEST(Clock, SystemClockFollowsRealTime) {
    const Clock& clock = SystemClock::Instance();
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_LE(std::abs(clock.Seconds() - now), 2);
    const std::int64_t a = clock.Milliseconds();
    const std::int64_t b = clock.Milliseconds();
    // Equal is allowed: both readings can fall in the same millisecond.
    EXPECT_LE(a, b);
}

}  // namespace
