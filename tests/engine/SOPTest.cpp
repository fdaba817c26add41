/*
 * Tests a restarting search for the cheapest assignment of values to variables, and the
 * permutation that orders those variables. A small colouring problem supplies the hooks that the
 * search calls and records what they see, so that tests can compare whole sequences of colourings,
 * orders and counters. A test first describes its problem, then calls Setup, which makes states of
 * the problem's size, and then Run with a context of random source, clock and stop. The solver's
 * time comes from a manual clock that the hooks advance, so limits and deadlines fall on a known
 * evaluation. The death tests at the end expect a fatal exit code and a message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <numeric>
#include <stop_token>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/RunContext.h"
#include "engine/SOP.h"
#include "model/Check.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Colours = std::vector<int>;  // slot 0 unused

class ToySOP;

class ToyState : public CSOPState {
  public:
    // Every vertex starts at colour 1, the lowest valid one. Slot 0 is set to 0 so that whole
    // vectors compare equal to the expected literals, such as {0, 1, 1} for two vertices.
    ToyState(CSOP& solver, unsigned n) : CSOPState(solver), colour(n + 1, 1) { colour[0] = 0; }
    bool Equal(const CSOPState& other, unsigned variable) const override {
        return colour[variable] == static_cast<const ToyState&>(other).colour[variable];
    }
    // The cast relies on NewState making no other kind of state. Only the colours are copied here;
    // the assignment counter of the base class is left alone.
    void CopyFrom(const CSOPState& other) override {
        colour = static_cast<const ToyState&>(other).colour;
    }
    void PrepareWork() override;

    Colours colour;
};

// Graph colouring with a cost: variables are vertices 1..n, values colours
// 1..k, stepped 1, 2, .., k, 1 from the work colour. Neighbours (or all
// vertices, with allDifferent) must differ; the cost is the sum of the
// vertex weights of the chosen colours, or a scripted value.
class ToySOP : public CSOP {
  public:
    // Both dimensions get one slot extra because vertices and colours count from 1. The clock is
    // held by reference and must outlive the solver.
    ToySOP(unsigned n, int k, ManualClock& clock) : n(n), k(k), clock(clock) {
        weight.assign(n + 1, std::vector<double>(k + 1, 0.0));
    }

    // The problem.
    unsigned n;
    int k;
    std::vector<std::pair<unsigned, unsigned>> edges;
    bool allDifferent = false;
    std::vector<std::vector<double>> weight;            // [vertex][colour]
    std::function<double(const ToySOP&)> scriptedCost;  // replaces the weights
    std::vector<unsigned> initialOrder;                 // empty: identity
    Colours startColours;                               // empty: all 1
    bool randomStart = false;
    bool brokenCycle = false;     // NextValue skips the work colour: never wraps
    std::uint64_t numValues = 0;  // 0: k
    bool neverConsistent = false;
    double lowerBound = 0.0;
    std::function<bool(const ToySOP&)> tijdwensOk;
    int maxSearches = -1;  // restarts in all, -1: the base's rule
    // Time passing inside the search.
    ManualClock& clock;
    // Milliseconds that Cost and Consistent add to the clock at each call. With both at 0 no time
    // passes, so a search can then end only by running out of values, by a stop or by its restart
    // rule.
    std::int64_t msPerCost = 0;
    std::int64_t msPerConsistent = 0;
    // Runs inside Cost after the colouring has been recorded, so evaluated.size() already counts
    // the current evaluation.
    std::function<void(ToySOP&)> onCost;
    std::function<bool()> stopWhen;

    // What happened.
    std::vector<Colours> evaluated;
    std::vector<std::vector<unsigned>> restartOrders;
    // Has one entry fewer than there are searches when the first search finds a solution, since
    // Prepare adds to it only once something is found.
    std::vector<bool> workWasBest;  // at each restart after the first solution
    int searches = 0;
    int prepareWorks = 0;
    int consistentCalls = 0;
    int tijdwensCalls = 0;
    std::vector<unsigned> retracted;
    // Atomic because one test reads it from the main thread while the search raises it on a
    // worker.
    std::atomic<long> nextValueCalls{0};
    bool countersRight = true;  // counter == n and every vertex assigned at each Cost

    // Cur and Best dereference the solver's states, so they may be used only between Setup and
    // Cleanup; after Cleanup the pointers are null.
    const ToyState& Cur() const { return static_cast<const ToyState&>(*GetCurrent()); }
    const ToyState& Best() const { return static_cast<const ToyState&>(*GetBest()); }
    Colours BestColours() const { return Best().colour; }
    Random& RunRandom() { return GetRandom(); }
    double WeightOf(unsigned v) const { return weight[v][Cur().colour[v]]; }

  protected:
    std::unique_ptr<CSOPState> NewState() override { return std::make_unique<ToyState>(*this, n); }
    unsigned NumVariables() const override { return n; }
    // Called at the start of each restart, which makes searches the number of restarts begun, the
    // current one included. It copies the order in use at that moment and, once a solution exists,
    // notes whether the work state equals the best one at every vertex.
    void Prepare() override {
        ++searches;
        std::vector<unsigned> order;
        for (unsigned i = 1; i <= n; ++i) order.push_back(GetPi().Get(i));
        restartOrders.push_back(order);
        if (IsFound()) {
            bool same = true;
            for (unsigned v = 1; v <= n; ++v) same = same && GetWork()->Equal(*GetBest(), v);
            workWasBest.push_back(same);
        }
    }
    // The order of the steps matters. The clock moves first, so an improvement is timed after its
    // own evaluation: with 1000 ms per cost the first one comes at 1 s. The colouring is recorded
    // before the callbacks, because scripted costs use evaluated.size() - 1 or searches - 1 as
    // their index.
    double Cost() override {
        clock.Advance(msPerCost);
        evaluated.push_back(Cur().colour);
        countersRight = countersRight && Cur().GetCounter() == n;
        for (unsigned v = 1; v <= n; ++v) countersRight = countersRight && !BelowBound(v);
        if (onCost) onCost(*this);
        if (scriptedCost) return scriptedCost(*this);
        double sum = 0;
        for (unsigned v = 1; v <= n; ++v) sum += WeightOf(v);
        return sum;
    }
    // Sums the weights of the assigned vertices only. With weights of zero or more this never
    // exceeds the full cost, so pruning on it loses no better colouring. Scripted costs are not
    // looked at: the tests that use them leave the weights at zero, so the partial cost stays 0.
    double PartialCost() override {
        double sum = 0;
        for (unsigned v = 1; v <= n; ++v)
            if (!BelowBound(v)) sum += WeightOf(v);
        return sum;
    }
    double LowerBound() override { return lowerBound; }
    // Returns true when the cycle is back at the work colour, which means that all values have
    // been tried. With k = 3 and work colour 2 the first call sets 2, the next ones give 3 and 1,
    // and the fourth sets 2 again and returns true.
    bool NextValue(unsigned v, const CSOPState& work, bool first) override {
        ++nextValueCalls;
        Colours& c = static_cast<ToyState&>(*GetCurrent()).colour;
        const int start = static_cast<const ToyState&>(work).colour[v];
        if (first) {
            c[v] = start;
            return false;
        }
        c[v] = c[v] % k + 1;
        // Steps past the work colour, so the comparison below can never hold when k is at least 2.
        // From work colour 1 with k = 3 the values run 1, 2, 3, 2, 3 and so on.
        if (brokenCycle && c[v] == start) c[v] = c[v] % k + 1;
        return c[v] == start;
    }
    std::uint64_t NumValues(unsigned) const override {
        return numValues != 0 ? numValues : static_cast<std::uint64_t>(k);
    }
    // Tests only the vertex at this position against the others already assigned; pairs of earlier
    // positions were tested when they were placed. The call is counted and its time spent even
    // when neverConsistent refuses everything.
    bool Consistent(unsigned level) override {
        ++consistentCalls;
        clock.Advance(msPerConsistent);
        if (neverConsistent) return false;
        const unsigned v = GetPi().Get(level);
        const Colours& c = Cur().colour;
        for (unsigned w = 1; w <= n; ++w) {
            if (w == v || BelowBound(w) || c[w] != c[v]) continue;
            if (allDifferent) return false;
            for (auto [a, b] : edges)
                if ((a == v && b == w) || (a == w && b == v)) return false;
        }
        return true;
    }
    void Retract(unsigned level) override { retracted.push_back(level); }
    // Positions count from 1 but initialOrder from 0, so a given order needs n entries. It is
    // passed on unchecked, which lets a death test hand the solver an order that is no
    // permutation.
    void InitialOrder(CWrapsPermutatie& pi0) override {
        for (unsigned i = 1; i <= n; ++i)
            pi0.Set(i, initialOrder.empty() ? i : initialOrder[i - 1]);
    }
    bool StopRequested() override { return stopWhen && stopWhen(); }
    // searches already includes the restart that has just ended, so maxSearches = 6 gives six in
    // all.
    bool ShouldRestart() override {
        return maxSearches < 0 ? CSOP::ShouldRestart() : searches < maxSearches;
    }
    // The check belongs to complete colourings, hence the expectation that the level is the last
    // position.
    bool CheckTijdwensen(unsigned level) override {
        ++tijdwensCalls;
        EXPECT_EQ(level, n);
        return !tijdwensOk || tijdwensOk(*this);
    }
};

// Sets the colours from which each value cycle starts. A random start goes before startColours;
// with neither, the state keeps what it has, which is 1 everywhere after construction. The draw
// comes from the generator of the run's context, so that a seed fixes the whole run.
void ToyState::PrepareWork() {
    ToySOP& sop = static_cast<ToySOP&>(GetSolver());
    ++sop.prepareWorks;
    for (unsigned v = 1; v < colour.size(); ++v) {
        if (sop.randomStart)
            colour[v] = sop.RunRandom().Next() % sop.k + 1;
        else if (!sop.startColours.empty())
            colour[v] = sop.startColours[v];
    }
}

// next_permutation yields every arrangement only from the sorted one, which iota provides. For n =
// 3 the six results run in lexicographic order from {0, 1, 2, 3} to {0, 3, 2, 1}, the order in
// which the search meets them when it starts from colour 1 everywhere.
std::vector<Colours> AllPermutations(int n) {
    Colours p(n);
    std::iota(p.begin(), p.end(), 1);
    std::vector<Colours> all;
    do {
        Colours c{0};
        c.insert(c.end(), p.begin(), p.end());
        all.push_back(c);
    } while (std::next_permutation(p.begin(), p.end()));
    return all;
}

// ---- The variable order ----

TEST(WrapsPermutatie, CheckAcceptsOnlyPermutationsAndRebuildsTheInverse) {
    struct Case {
        std::vector<unsigned> order;
        bool ok;
    };
    const std::vector<Case> cases = {
        {{3, 1, 2}, true},  {{1, 2, 3}, true},  {{0, 1, 2}, false},
        {{1, 4, 2}, false}, {{2, 2, 1}, false},
    };
    for (const Case& c : cases) {
        CWrapsPermutatie pi;
        pi.SetSize(3);
        // Set takes a value out of range, such as 4 in a permutation of three, and leaves it to
        // Check to refuse it; a position out of range is fatal at once, as the death tests show.
        for (unsigned i = 1; i <= 3; ++i) pi.Set(i, c.order[i - 1]);
        EXPECT_EQ(pi.Check(), c.ok) << c.order[0] << c.order[1] << c.order[2];
        if (c.ok) {
            // Holds only after a successful Check, which rebuilds the inverse: for {3, 1, 2} value
            // 3 is at position 1.
            for (unsigned i = 1; i <= 3; ++i) EXPECT_EQ(pi.GetPosition(pi.Get(i)), i);
        }
    }
    CWrapsPermutatie empty;
    EXPECT_TRUE(empty.Check());
}

TEST(WrapsPermutatie, CopyFromNeedsArraysOfTheSameSize) {
    CWrapsPermutatie a, b, none;
    // SetSize leaves the identity, so the two Set calls turn 1, 2, 3 into the permutation 3, 2, 1.
    a.SetSize(3);
    a.Set(1, 3);
    a.Set(3, 1);
    // More than a precondition: it also rebuilds the inverse of a, which b.GetPosition(3) reads
    // after the copy at the end.
    ASSERT_TRUE(a.Check());
    b.SetSize(4);
    EXPECT_FALSE(b.CopyFrom(a));
    EXPECT_EQ(b.GetSize(), 4u);
    EXPECT_EQ(b.Get(1), 1u);
    EXPECT_FALSE(none.CopyFrom(a));
    EXPECT_FALSE(none.HasArrays());
    b.SetSize(3);
    EXPECT_TRUE(b.CopyFrom(a));
    EXPECT_EQ(b.Get(1), 3u);
    EXPECT_EQ(b.GetPosition(3), 1u);
}

// Each call of order makes its own generator, so equal seeds must give equal orders. The
// inequalities at the end hold for these fixed seeds and don't depend on chance between runs.
TEST(WrapsPermutatie, RandomizeIsAPermutationFromTheCallersGenerator) {
    auto order = [](unsigned seed) {
        Random random(seed);
        CWrapsPermutatie pi;
        pi.SetSize(12);
        pi.Randomize(random);
        std::vector<unsigned> o;
        for (unsigned i = 1; i <= 12; ++i) {
            o.push_back(pi.Get(i));
            EXPECT_EQ(pi.GetPosition(pi.Get(i)), i);
        }
        return o;
    };
    std::vector<unsigned> sorted = order(7);
    std::sort(sorted.begin(), sorted.end());
    std::vector<unsigned> identity(12);
    std::iota(identity.begin(), identity.end(), 1u);
    EXPECT_EQ(sorted, identity);
    EXPECT_EQ(order(7), order(7));
    EXPECT_NE(order(7), order(8));
    EXPECT_NE(order(7), identity);
}

// ---- The search ----

class SOPTest : public ::testing::Test {
  protected:
    // The context refers to the fixture's generator and clock, so successive runs in one test go
    // on with both where the last one left them. Once stop has been requested, every later context
    // made here is stopped as well.
    CRunContext Ctx() { return CRunContext(random, clock, stop.get_token()); }

    ManualClock clock{0, 0};
    Random random{1};
    std::stop_source stop;
};

// The values of every position run from the work value round to it again,
// the last position fastest; the counter goes up and down with them.
TEST_F(SOPTest, TwoByTwoEnumeratesFromTheWorkValues) {
    struct Case {
        Colours start;
        std::vector<Colours> expected;
    };
    const std::vector<Case> cases = {
        {{0, 1, 1}, {{0, 1, 1}, {0, 1, 2}, {0, 2, 1}, {0, 2, 2}}},
        {{0, 2, 1}, {{0, 2, 1}, {0, 2, 2}, {0, 1, 1}, {0, 1, 2}}},
        {{0, 1, 2}, {{0, 1, 2}, {0, 1, 1}, {0, 2, 2}, {0, 2, 1}}},
    };
    for (const Case& c : cases) {
        ToySOP sop(2, 2, clock);
        sop.startColours = c.start;
        // A constant cost lets the search visit everything: no later colouring improves on the
        // first, and 1.0 stays above the lower bound and the partial cost, both 0 here. A cost of
        // 0.0 would end it after one evaluation.
        sop.scriptedCost = [](const ToySOP&) { return 1.0; };
        sop.Setup();
        ASSERT_TRUE(sop.Run(Ctx(), 0));
        EXPECT_EQ(sop.evaluated, c.expected);
        EXPECT_TRUE(sop.countersRight);
        EXPECT_EQ(sop.GetCurrent()->GetCounter(), 0u);
        EXPECT_TRUE(sop.IsFound());
        EXPECT_EQ(sop.searches, 1);  // exhausted inside the window: no restart
        EXPECT_EQ(sop.GetTotalRestarts(), 1u);
        EXPECT_EQ(sop.GetSolutionsEvaluated(), 4u);
    }
}

TEST_F(SOPTest, ThreeByThreeAllDifferentFollowsTheOrderOfTheVariables) {
    for (bool reversed : {false, true}) {
        ToySOP sop(3, 3, clock);
        sop.allDifferent = true;
        if (reversed) sop.initialOrder = {3, 2, 1};
        sop.scriptedCost = [](const ToySOP&) { return 1.0; };
        sop.Setup();
        ASSERT_TRUE(sop.Run(Ctx(), 0));
        std::vector<Colours> expected = AllPermutations(3);
        if (reversed) {
            // The last vertex is the first position: it varies slowest.
            std::sort(expected.begin(), expected.end(), [](const Colours& a, const Colours& b) {
                // Comparing from the back makes the last vertex the most significant. Slot 0 comes
                // last in this comparison and is 0 in every colouring, so it decides nothing.
                return std::vector<int>(a.rbegin(), a.rend()) <
                       std::vector<int>(b.rbegin(), b.rend());
            });
        }
        EXPECT_EQ(sop.evaluated, expected) << "reversed " << reversed;
        EXPECT_TRUE(sop.countersRight);
        EXPECT_EQ(sop.GetCurrent()->GetCounter(), 0u);
    }
}

// Two colours always leave two corners of the triangle alike, so the third position never takes a
// value and Cost is never reached. The search runs out of values in no time, so it does not
// restart.
TEST_F(SOPTest, NoColouringLeavesNothingFound) {
    ToySOP sop(3, 2, clock);  // a triangle in two colours
    sop.edges = {{1, 2}, {2, 3}, {1, 3}};
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    EXPECT_FALSE(sop.IsFound());
    EXPECT_EQ(sop.GetBestCost(), CSOP::kNoCost);
    EXPECT_TRUE(sop.evaluated.empty());
    EXPECT_EQ(sop.searches, 1);
    EXPECT_EQ(sop.GetCurrent()->GetCounter(), 0u);
}

// Without variables there is no position to fill and so no solution to evaluate: the run still
// succeeds, but finds nothing.
TEST_F(SOPTest, EmptyProblemEndsAfterOneRestart) {
    ToySOP sop(0, 2, clock);
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    EXPECT_FALSE(sop.IsFound());
    EXPECT_EQ(sop.GetBestCost(), CSOP::kNoCost);
    EXPECT_EQ(sop.searches, 1);
    EXPECT_EQ(sop.GetTotalRestarts(), 1u);
    EXPECT_EQ(sop.GetLevel(), 0u);
    EXPECT_EQ(sop.GetN(), 0u);
    EXPECT_EQ(sop.GetSolutionsEvaluated(), 0u);
}

// Only a cost lower by more than the margin is an improvement; only an
// improvement moves the window.
TEST_F(SOPTest, ImprovementNeedsMoreThanTheMargin) {
    struct Case {
        std::vector<double> costs;
        unsigned improvements;
        std::int64_t windowStart;  // seconds: one passes per evaluation
        int bestColour;
    };
    const std::vector<Case> cases = {
        {{5, 5}, 1, 1, 1},           {{5, 5 - 0.000005}, 1, 1, 1}, {{5, 5 - 0.00001}, 1, 1, 1},
        {{5, 5 - 0.00002}, 2, 2, 2}, {{5, 6, 4}, 2, 3, 3},
    };
    for (const Case& c : cases) {
        ToySOP sop(1, static_cast<int>(c.costs.size()), clock);
        // The clock is shared by all cases, and the expected window starts count from zero.
        clock.SetMilliseconds(0);
        sop.msPerCost = 1000;
        sop.SetPruneOnPartialCost(false);
        // One vertex with a colour for each cost: evaluation i uses colour i and gets costs[i -
        // 1]. For {5, 6, 4} the improvements come at 1 s and 3 s, so the window starts at 3 and
        // the best colour is 3.
        sop.scriptedCost = [&](const ToySOP& s) { return c.costs[s.evaluated.size() - 1]; };
        sop.Setup();
        ASSERT_TRUE(sop.Run(Ctx(), 0));
        EXPECT_EQ(sop.GetImprovements(), c.improvements) << c.costs[1];
        EXPECT_EQ(sop.GetWindowStart(), c.windowStart) << c.costs[1];
        EXPECT_EQ(sop.BestColours()[1], c.bestColour) << c.costs[1];
    }
}

// Costs of the 2x2 below: 11 = 3, 12 = 1, 21 = 13, 22 = 11.
TEST_F(SOPTest, BoundsAndPartialCostsRejectValues) {
    struct Case {
        const char* name;
        bool prune;
        double lowerBound;
        bool zeroWeights;
        std::vector<Colours> evaluated;
    };
    const std::vector<Case> cases = {
        {"nothing", false, 0.0, false, {{0, 1, 1}, {0, 1, 2}, {0, 2, 1}, {0, 2, 2}}},
        {"partial cost", true, 0.0, false, {{0, 1, 1}, {0, 1, 2}}},
        {"lower bound", false, 2.0, false, {{0, 1, 1}, {0, 1, 2}}},
        // With a best cost of 0.0 no further value passes the bound.
        {"zero cost", true, 0.0, true, {{0, 1, 1}}},
        {"zero cost, no pruning", false, 0.0, true, {{0, 1, 1}}},
    };
    for (const Case& c : cases) {
        ToySOP sop(2, 2, clock);
        // Vertex 1 costs 0 or 10, vertex 2 costs 3 or 1. After colouring 12 the best cost is 1, so
        // colour 2 for vertex 1 is refused at once, either by its partial cost of 10 or by a lower
        // bound of 2. That bound still let 12 through, as the best was then 3.
        if (!c.zeroWeights) sop.weight = {{}, {0, 0, 10}, {0, 3, 1}};
        sop.SetPruneOnPartialCost(c.prune);
        sop.lowerBound = c.lowerBound;
        sop.Setup();
        ASSERT_TRUE(sop.Run(Ctx(), 0));
        EXPECT_EQ(sop.evaluated, c.evaluated) << c.name;
        EXPECT_EQ(sop.BestColours(), (Colours{0, 1, c.zeroWeights ? 1 : 2})) << c.name;
        EXPECT_EQ(sop.GetCurrent()->GetCounter(), 0u) << c.name;
    }
}

// A restart ends once no better solution has come for more than the time
// limit; restarts go on while the restarts without improvement stay within
// their limit.
TEST_F(SOPTest, TimeWindowEndsARestart) {
    ToySOP sop(3, 4, clock);  // 64 colourings, all of the same cost
    sop.scriptedCost = [](const ToySOP&) { return 1.0; };
    sop.msPerCost = 1000;
    sop.SetRestartLimit(2);
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    // First restart: improved at 1 s, time up after the evaluation at 7 s.
    // Then four restarts of six evaluations without improvement; the last
    // one brings the restarts without improvement to 3, above the limit.
    EXPECT_EQ(sop.searches, 5);
    // The first window opens at 1 s: at 6 s it has lasted 5 s, which is not yet more than the
    // limit, and at 7 s it has lasted 6 s. A later restart improves nothing, so its window runs
    // from its own start, as from 7 s to 13 s, which is six evaluations.
    EXPECT_EQ(sop.GetSolutionsEvaluated(), 7u + 4 * 6);
    EXPECT_EQ(sop.GetImprovements(), 1u);
    // Five searches count as four restarts, because the second one follows an improving restart
    // and is not counted.
    EXPECT_EQ(sop.GetTotalRestarts(), 4u);
    EXPECT_EQ(sop.GetRestartsWithoutImprovement(), 3u);
    EXPECT_EQ(sop.GetTimeLimit(), 5u);
    EXPECT_EQ(sop.workWasBest, std::vector<bool>(4, true));
}

// With a single colour each run makes two checks and finds its solution at once. The new limit is
// 1.4 times the time that took: 2 x 5 s gives 14 and 2 x 10 s gives 28. The steps share one
// solver, so their order matters: the last two show that a quick solution leaves 28 standing.
TEST_F(SOPTest, FirstSolutionHasNoTimeLimitAndRaisesIt) {
    ToySOP sop(2, 1, clock);
    sop.Setup();
    struct Step {
        std::int64_t secondsPerConsistent;
        unsigned limitAfter;
    };
    // Two checks before the first solution; 10 s elapsed gives 14 s. The
    // limit is never lowered again.
    for (Step step : {Step{5, 14}, Step{5, 14}, Step{10, 28}, Step{1, 28}, Step{0, 28}}) {
        sop.msPerConsistent = step.secondsPerConsistent * 1000;
        ASSERT_TRUE(sop.Run(Ctx(), 0));
        EXPECT_TRUE(sop.IsFound());
        EXPECT_EQ(sop.GetTimeLimit(), step.limitAfter) << step.secondsPerConsistent;
        EXPECT_EQ(sop.searches, 1);
        // The solver's hooks never clear this count, so each step must start it again from zero.
        sop.searches = 0;
    }
}

// After an improving restart the order alternates between the initial order
// and a random one; after one without improvement it is random.
TEST_F(SOPTest, RestartsStartFromTheBestInAlternatingOrders) {
    ToySOP sop(6, 2, clock);
    sop.SetPruneOnPartialCost(false);
    sop.maxSearches = 6;
    // One cost per restart: improvements in restarts 1, 2, 4, 5 and 6.
    const std::vector<double> perRestart = {10, 8, 8, 6, 5, 4};
    // All 64 colourings of one restart cost the same, so only its first evaluation can improve.
    // Restart 3 repeats the 8 of restart 2 and improves nothing.
    sop.scriptedCost = [&](const ToySOP& s) { return perRestart[s.searches - 1]; };
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    ASSERT_EQ(sop.restartOrders.size(), 6u);
    const std::vector<unsigned> identity = {1, 2, 3, 4, 5, 6};
    // Restarts 2 and 3 both follow an improvement and take the random and then the initial order.
    // Restart 4 follows the one without improvement, so it is random, and the alternation goes on
    // with 5 and 6.
    const std::vector<bool> initial = {true, false, true, false, true, false};
    for (size_t r = 0; r < 6; ++r)
        EXPECT_EQ(sop.restartOrders[r] == identity, initial[r]) << "restart " << r + 1;
    EXPECT_NE(sop.restartOrders[1], sop.restartOrders[3]);
    EXPECT_EQ(sop.workWasBest, std::vector<bool>(5, true));
    EXPECT_EQ(sop.prepareWorks, 1);
    EXPECT_EQ(sop.GetTotalRestarts(), 2u);  // the first and the fourth
    EXPECT_EQ(sop.GetImprovements(), 5u);
    EXPECT_EQ(sop.GetBestCost(), 4.0);
    EXPECT_EQ(sop.GetSolutionsEvaluated(), 6u * 64);
}

// Without a best solution to start from, each restart prepares the work state afresh and keeps the
// initial order.
TEST_F(SOPTest, WorkIsPreparedAgainWhileNothingIsFound) {
    ToySOP sop(2, 2, clock);
    sop.neverConsistent = true;
    sop.maxSearches = 3;
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    EXPECT_EQ(sop.prepareWorks, 3);
    EXPECT_EQ(sop.GetTotalRestarts(), 3u);
    for (const auto& order : sop.restartOrders) EXPECT_EQ(order, (std::vector<unsigned>{1, 2}));
}

// Only state 2 switches the check on. All four colourings are then checked before their cost is
// taken, and the two with colour 2 for vertex 1 remain. In the other states the first colouring
// stays the best, as all costs are equal.
TEST_F(SOPTest, TimeWishesAreCheckedOnlyWhenTheDatabaseIsActive) {
    for (int state : {0, 1, 2}) {
        ToySOP sop(2, 2, clock);
        sop.SetPruneOnPartialCost(false);
        sop.scriptedCost = [](const ToySOP&) { return 1.0; };
        sop.tijdwensOk = [](const ToySOP& s) { return s.Cur().colour[1] == 2; };
        sop.Setup();
        ASSERT_TRUE(sop.Run(Ctx(), state));
        EXPECT_EQ(sop.IsTijdwensCheck(), state == 2);
        EXPECT_EQ(sop.tijdwensCalls, state == 2 ? 4 : 0);
        EXPECT_EQ(sop.evaluated.size(), state == 2 ? 2u : 4u);
        EXPECT_EQ(sop.BestColours()[1], state == 2 ? 2 : 1);
    }
}

// A fixed seed and a clock moved only by the search give the same run every
// time; another seed gives another one.
TEST_F(SOPTest, SameSeedAndClockGiveTheSameRun) {
    auto run = [](unsigned seed) {
        // The clock and generator are local to the run; the fixture's own would carry their state
        // from one run into the next, and equal seeds would no longer give equal runs.
        ManualClock clock(0, 0);
        Random random(seed);
        ToySOP sop(7, 3, clock);
        sop.edges = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}, {1, 4}};
        for (unsigned v = 1; v <= 7; ++v)
            for (int c = 1; c <= 3; ++c) sop.weight[v][c] = (v * 7 + c * 5) % 11;
        sop.randomStart = true;
        sop.msPerCost = 700;
        sop.msPerConsistent = 100;
        sop.SetTimeLimit(2);
        sop.SetRestartLimit(6);
        sop.Setup();
        sop.Run(CRunContext(random, clock), 0);
        return std::make_tuple(sop.evaluated, sop.restartOrders, sop.GetBestCost(),
                               sop.GetTotalRestarts(), sop.GetImprovements(), clock.Milliseconds());
    };
    const auto first = run(42);
    // Makes sure that the run is long enough to mean something: without several evaluations and
    // restarts the equality below would prove little.
    EXPECT_GE(std::get<0>(first).size(), 5u);
    EXPECT_GT(std::get<3>(first), 1u);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(std::get<1>(run(43)), std::get<1>(first));
}

// ---- Stopping ----

TEST_F(SOPTest, StopEndsTheRunAtOnce) {
    ToySOP sop(4, 3, clock);
    sop.SetPruneOnPartialCost(false);
    sop.scriptedCost = [](const ToySOP&) { return 1.0; };
    // The window has run out by the second evaluation; a stopped run must
    // not restart all the same.
    sop.msPerCost = 10000;
    // The request comes at 20 s, during the second evaluation, when the window opened at 10 s has
    // passed its limit of 5 s. Both reasons to end are then present, and the stop must win over
    // the restart.
    sop.onCost = [&](ToySOP& s) {
        if (s.evaluated.size() == 2) stop.request_stop();
    };
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    EXPECT_TRUE(sop.IsStopped());
    EXPECT_TRUE(sop.IsTimeUp(clock));
    EXPECT_EQ(sop.evaluated.size(), 2u);
    EXPECT_EQ(sop.searches, 1);
}

// The context's deadline stops the run as its stop does: at the first value
// step after the clock has reached it.
TEST_F(SOPTest, DeadlineEndsTheRunAtOnce) {
    ToySOP sop(4, 3, clock);
    sop.SetPruneOnPartialCost(false);
    sop.scriptedCost = [](const ToySOP&) { return 1.0; };
    sop.msPerCost = 1000;
    sop.Setup();
    // Evaluations end at 1000, 2000 and 3000 ms; the third is the first to pass 2500, so three are
    // recorded. The stop token is left empty, which leaves the deadline as the only thing that can
    // stop this run.
    ASSERT_TRUE(sop.Run(CRunContext(random, clock, {}, 2500), 0));
    EXPECT_TRUE(sop.IsStopped());
    EXPECT_EQ(sop.evaluated.size(), 3u);
    EXPECT_EQ(sop.searches, 1);
    EXPECT_FALSE(stop.stop_requested());
}

// Before any solution the time limit does not apply; a stop still ends a
// search whose values never run out.
TEST_F(SOPTest, StopRequestedEndsASearchBeforeTheFirstSolution) {
    ToySOP sop(2, 2, clock);
    sop.brokenCycle = true;
    sop.neverConsistent = true;
    // Lifts the bound on the number of value steps, which would otherwise end the broken cycle
    // after two.
    sop.numValues = std::numeric_limits<std::uint64_t>::max();
    // A minute per check goes far past the limit of 5 s, so the run would end early if that limit
    // applied before a solution.
    sop.msPerConsistent = 60000;
    sop.stopWhen = [&] { return sop.nextValueCalls >= 1000; };
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    EXPECT_FALSE(sop.IsFound());
    EXPECT_TRUE(sop.IsStopped());
    // An exact count, since the stop is asked for at every value step.
    EXPECT_EQ(sop.nextValueCalls.load(), 1000);
    EXPECT_EQ(sop.searches, 1);
}

// The search below can't end by itself, so the stop must be requested before the join. The wait
// has a limit of its own, so a worker that makes no progress fails the count of 10000 and doesn't
// hang the test.
TEST_F(SOPTest, StopFromAnotherThreadWhileItsCountersAreRead) {
    ToySOP sop(2, 2, clock);
    sop.brokenCycle = true;
    sop.neverConsistent = true;
    sop.numValues = std::numeric_limits<std::uint64_t>::max();
    sop.Setup();
    std::thread worker([&] { sop.Run(Ctx(), 0); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    unsigned seen = 0;
    while (sop.nextValueCalls < 10000 && std::chrono::steady_clock::now() < deadline) {
        seen = sop.GetLevel() + sop.GetN() + sop.GetTotalRestarts() + sop.GetImprovements();
        std::this_thread::yield();
    }
    stop.request_stop();
    worker.join();
    EXPECT_GE(sop.nextValueCalls.load(), 10000);
    // At most level 1, two variables, one restart and no improvements. The level cannot pass 1,
    // because the first position never gets a consistent value.
    EXPECT_LE(seen, 4u);
    EXPECT_EQ(sop.GetLevel(), 1u);
    EXPECT_FALSE(sop.IsFound());
}

// A cycle that never comes back to the work value ends after as many steps
// as the variable has values, and the fault is shown once.
TEST_F(SOPTest, ValueLoopThatCannotWrapIsBounded) {
    ScopedScriptedUi scoped;
    for (bool consistent : {false, true}) {
        // The scripted interface outlives the loop; without this the second case would also see
        // the message of the first.
        scoped.ui.Clear();
        ToySOP sop(2, 3, clock);
        // From colour 1 each vertex takes 1, 2 and 3, and is then cut off at its three values
        // before the cycle goes on with 2. Two vertices so give the nine evaluations expected
        // below.
        sop.brokenCycle = true;
        sop.neverConsistent = !consistent;
        sop.scriptedCost = [](const ToySOP&) { return 1.0; };
        sop.Setup();
        ASSERT_TRUE(sop.Run(Ctx(), 0));
        EXPECT_EQ(sop.IsFound(), consistent);
        EXPECT_EQ(sop.GetCurrent()->GetCounter(), 0u);
        EXPECT_EQ(scoped.ui.Messages(),
                  std::vector<std::string>{"Wraps system error: values of a variable do not wrap"});
        if (consistent) {
            EXPECT_EQ(sop.evaluated.size(), 9u);  // three colours of each vertex
        }
    }
}

// ---- Set-up and results ----

TEST_F(SOPTest, RunRefusesAProblemThatChangedSinceSetup) {
    ToySOP sop(2, 2, clock);
    EXPECT_FALSE(sop.IsSetUp());
    EXPECT_FALSE(sop.Run(Ctx(), 0));
    sop.Setup();
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    ASSERT_TRUE(sop.IsFound());
    // Only the address is kept, to show that a refused run leaves the state in place; the colours
    // are copied on the next line so that they can be compared by value.
    const CSOPState* best = sop.GetBest();
    const Colours kept = sop.BestColours();

    // The problem grew; its states are of the old size.
    sop.n = 3;
    // The weights must grow with n, because Cost reads a row for every vertex. A row holds k + 1 =
    // 3 slots.
    sop.weight.resize(4, std::vector<double>(3, 0.0));
    EXPECT_FALSE(sop.IsSetUp());
    EXPECT_FALSE(sop.Run(Ctx(), 0));
    EXPECT_FALSE(sop.IsFound());
    EXPECT_EQ(sop.GetBest(), best);
    EXPECT_EQ(sop.BestColours(), kept);

    // A new Setup makes states of the new size, after which Run accepts the problem again.
    sop.Setup();
    EXPECT_NE(sop.GetBest(), nullptr);
    ASSERT_TRUE(sop.Run(Ctx(), 0));
    EXPECT_TRUE(sop.IsFound());
    EXPECT_EQ(sop.GetN(), 3u);
    EXPECT_EQ(sop.BestColours().size(), 4u);

    sop.Cleanup();
    EXPECT_EQ(sop.GetCurrent(), nullptr);
    EXPECT_EQ(sop.GetBest(), nullptr);
    EXPECT_EQ(sop.GetWork(), nullptr);
}

TEST_F(SOPTest, ConstructionDefaults) {
    // No Setup is called, so these are the values that construction alone gives.
    ToySOP sop(2, 2, clock);
    EXPECT_EQ(sop.GetBestCost(), 1.0e308);
    EXPECT_EQ(sop.GetTimeLimit(), 5u);
    EXPECT_EQ(sop.GetRestartLimit(), 100000u);
    EXPECT_TRUE(sop.GetPruneOnPartialCost());
    EXPECT_FALSE(sop.IsFound());
    EXPECT_FALSE(sop.IsTimeUp(clock));
}

// Shows each message on stderr, where the death test reads it.
class EchoUi : public ScriptedUserInterface {
  public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                              const std::string& caption) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return ScriptedUserInterface::ShowMessage(text, buttons, icon, caption);
    }
};

// The interface is static and stays installed, because it must still exist when the fault ends the
// process. This happens in the child of a death test, so the parent's interface is not replaced.
void Echoed(const std::function<void()>& fault) {
    static EchoUi ui;
    SetUserInterface(&ui);
    fault();
}

// The problem is arranged before Setup, since Setup makes its states from the size the problem has
// at that moment.
void SolverRun(const std::function<void(ToySOP&)>& arrange) {
    ManualClock clock;
    Random random;
    ToySOP sop(3, 2, clock);
    arrange(sop);
    sop.Setup();
    sop.Run(CRunContext(random, clock), 0);
}

// Faults of the program end it.
TEST(SOPDeathTest, ProgramFaultsAreFatal) {
    // In this style the child process starts the test program anew and runs just this test, which
    // avoids forking a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto fatal = ::testing::ExitedWithCode(CCheck::kFatalExitCode);
    // The expected messages are regular expressions, so each literal full stop is escaped.
    const char* overflow = "Permutatie overflow in Wraps algoritme\\. NOTA BENE";
    EXPECT_EXIT(Echoed([] {
                    CWrapsPermutatie pi;
                    pi.SetSize(2);
                    pi.Set(3, 1);
                }),
                fatal, overflow);
    // Position 0 is out of range for any size, and this permutation has no arrays at all.
    EXPECT_EXIT(Echoed([] { CWrapsPermutatie().Set(0, 1); }), fatal, overflow);
    EXPECT_EXIT(Echoed([] { SolverRun([](ToySOP& sop) {
                                // Value 1 occurs twice and 3 is missing, so the order fails the
                                // check that the solver makes before it searches.
                                sop.initialOrder = {1, 1, 2};
                            }); }), fatal,
                "Error checking Pi0\\. Program terminated\\.");
    // The cost hook calls Setup while Run is still busy with the states that Setup would replace,
    // so the solver has to refuse it.
    EXPECT_EXIT(
        Echoed([] { SolverRun([](ToySOP& sop) { sop.onCost = [](ToySOP& s) { s.Setup(); }; }); }),
        fatal, "set up or started during its own run");
}

}  // namespace
