#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stop_token>

#include "engine/IndeelFixture.h"
#include "engine/RunContext.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// Moves one millisecond on at every reading, so that a deadline comes while
// an engine runs, after a number of its polls; its seconds stand still, so
// that no time limit of the engine's own comes first.
class TikKlok : public Clock {
  public:
    std::int64_t Seconds() const override { return 1000; }
    std::int64_t Milliseconds() const override { return ++m_ms; }
    mutable std::int64_t m_ms = 0;
};

}  // namespace

TEST(RunContext, StopsOnItsTokenOrAtItsDeadlineAndPassesOnNeitherToAClosingStep) {
    Random random;
    ManualClock klok(0, 1000);
    std::stop_source stop;
    const CRunContext zonder(random, klok);
    const CRunContext metStop(random, klok, stop.get_token());
    const CRunContext metDeadline(random, klok, {}, 1500);
    EXPECT_EQ(&metDeadline.GetRandom(), &random);
    EXPECT_EQ(&metDeadline.GetClock(), &klok);
    EXPECT_EQ(metDeadline.GetDeadline(), std::optional<std::int64_t>(1500));

    EXPECT_FALSE(zonder.IsGestopt());
    EXPECT_FALSE(metStop.IsGestopt());
    EXPECT_FALSE(metDeadline.IsGestopt());
    klok.SetMilliseconds(1500);
    EXPECT_TRUE(metDeadline.IsGestopt()) << "the deadline's own millisecond counts";
    EXPECT_FALSE(metStop.IsGestopt());
    stop.request_stop();
    EXPECT_TRUE(metStop.IsGestopt());
    EXPECT_FALSE(zonder.IsGestopt());

    // A closing step keeps the random source and the clock, and only the
    // stop it is given.
    std::stop_source ander;
    const CRunContext slot = metDeadline.MetStop(ander.get_token());
    EXPECT_EQ(&slot.GetRandom(), &random);
    EXPECT_FALSE(slot.GetDeadline());
    EXPECT_FALSE(slot.IsGestopt());
    ander.request_stop();
    EXPECT_TRUE(slot.IsGestopt());
    EXPECT_FALSE(metStop.ZonderStop().IsGestopt());
}

TEST(RunContext, ADeadlineEndsAnAssignmentAsAStopDoes) {
    // Some 1e10 placements in vain: only the deadline can end the search, and
    // it comes after a hundred polls.
    IndeelBouwer b(20, 13);
    const auto [ll, z, vastgezet] = BouwVruchteloos(b);
    ASSERT_TRUE(vastgezet);
    b.Sorteer();
    TikKlok klok;
    CIndeler indeler(b.afd(), CRunContext(b.random, klok, {}, 100));
    // The walk: the reckoning sees at once that there is no placement.
    indeler.ZetAlleenWandelen(true);
    EXPECT_FALSE(indeler.Indelen());
    EXPECT_TRUE(indeler.GetStatistiek().gestopt);
    EXPECT_GE(klok.m_ms, 100);
    EXPECT_EQ(ll->GetCluster(z), 0);
    EXPECT_TRUE(TabellenKloppen(b.afd()));
}
