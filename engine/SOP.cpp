/*
 * Runs the restarts, the depth-first descent and the pruning that the derived solvers share. Setup
 * must have sized the states and orders before Run, which binds the caller's context and repeats
 * Search, each time with a chosen variable order. Search first fills the positions one by one
 * through Descend, then keeps asking Descend for the next value of the last position and stores
 * each assignment that is cheaper than the best. The counter in the current state ties these steps
 * together: it tells whether a position starts at its work value or steps on. The best cost
 * prunes, and the stop flag or the time window unwinds all the loops.
 */
#include "engine/SOP.h"

#include <limits>

#include "engine/RunContext.h"
#include "model/Check.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {
constexpr char kNotDuringRun[] = "Wraps system error: solver set up or started during its own run";
}  // namespace

// Binds the caller's context for the length of a run.
class CSOP::RunScope {
  public:
    RunScope(CSOP& sop, const CRunContext& ctx) : m_sop(sop) {
        // The exchange sets the flag and reads its old value in one step, so of two simultaneous
        // starts on one solver only one gets through.
        CCheck::Verify(!m_sop.m_running.exchange(true), CCheck::kFatal, kNotDuringRun);
        m_sop.m_ctx = &ctx;
    }
    ~RunScope() {
        // The context goes before the flag is released; the other way round, this could wipe the
        // context of a run that had just started.
        m_sop.m_ctx = nullptr;
        m_sop.m_running.store(false);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

  private:
    CSOP& m_sop;
};

CSOP::CSOP() = default;

CSOP::~CSOP() = default;

void CSOP::Setup() {
    Cleanup();
    m_current = NewState();
    const unsigned n = NumVariables();
    m_n.store(n, std::memory_order_relaxed);
    m_pi0.SetSize(n);
    m_pi.SetSize(n);
    // Positions count from 1, so entry 0 stays unused.
    m_valueSteps.assign(n + 1, 0);
    m_best = NewState();
    m_work = NewState();
}

void CSOP::Cleanup() {
    CCheck::Verify(!m_running.load(), CCheck::kFatal, kNotDuringRun);
    m_pi0.Free();
    m_pi.Free();
    m_current.reset();
    m_best.reset();
    m_work.reset();
}

bool CSOP::IsSetUp() const {
    // The stored size is compared with what the derived solver reports now, so a problem that grew
    // or shrank since Setup is noticed here.
    return m_current && m_best && m_work && GetN() == NumVariables() && m_pi0.GetSize() == GetN() &&
           m_pi.GetSize() == GetN() && m_valueSteps.size() == GetN() + 1;
}

std::int64_t CSOP::NowSeconds() const {
    // The monotonic clock, so that a change of the wall clock neither ends
    // nor stretches a time window.
    return m_ctx->GetClock().Milliseconds() / 1000;
}

bool CSOP::IsTimeUp(const Clock& clock) const {
    // Without a solution the window never runs out. The limit itself still falls inside: with a
    // limit of 5 and a start at second 10, second 15 is in time and second 16 is not.
    return IsFound() &&
           clock.Milliseconds() / 1000 - m_windowStart > static_cast<std::int64_t>(m_timeLimit);
}

bool CSOP::IsTimeUp() const {
    return IsFound() && NowSeconds() - m_windowStart > static_cast<std::int64_t>(m_timeLimit);
}

bool CSOP::BelowBound(unsigned variable) const {
    // With a counter of 3, positions 1 to 3 hold a value and position 4 is still new.
    return m_current->GetCounter() < m_pi.GetPosition(variable);
}

const CRunContext& CSOP::GetContext() const {
    CCheck::Verify(m_ctx != nullptr, CCheck::kFatal,
                   "Wraps system error: random generator used outside a run");
    return *m_ctx;
}

Random& CSOP::GetRandom() const {
    return GetContext().GetRandom();
}

const Clock& CSOP::GetClock() const {
    return GetContext().GetClock();
}

void CSOP::RandomOrder(CWrapsPermutatie& pi) {
    pi.Randomize(GetRandom());
}

bool CSOP::ShouldRestart() {
    // A stop persists for the rest of the run; restarting would only spin.
    return !m_stop && IsTimeUp() && m_restartsWithoutImprovement <= m_restartLimit;
}

bool CSOP::PollStop() {
    m_stop = m_ctx->IsGestopt() || StopRequested();
    return m_stop;
}

bool CSOP::Run(const CRunContext& ctx, int tijdwensState) {
    RunScope scope(*this, ctx);
    // Forgets the old cost but not the old best state, which stays until the first improvement
    // overwrites it.
    m_bestCost = kNoCost;
    m_stop = false;
    if (!IsSetUp()) {
        // The problem changed since Setup; the caller sets the solver up
        // again (which discards its result) before it searches.
        m_found.store(false, std::memory_order_relaxed);
        return false;
    }

    InitialOrder(m_pi0);
    CCheck::Verify(m_pi0.Check(), CCheck::kFatal, "Error checking Pi0. Program terminated.");

    m_found.store(false, std::memory_order_relaxed);
    m_restartsWithoutImprovement = 0;
    m_totalRestarts.store(0, std::memory_order_relaxed);
    m_solutionsEvaluated = 0;
    m_improvements.store(0, std::memory_order_relaxed);
    m_tijdwensCheck = tijdwensState == kTijdwensActief;
    m_valueFaultShown = false;

    // After a restart that improved, the order alternates between the
    // initial order and a fresh random one.
    bool alternate = false;
    do {
        // The first pass uses the initial order. If it improved, the next order is random, and
        // after another improvement the initial one returns. A pass without improvement is always
        // followed by a random order.
        if (IsFound()) {
            m_work->CopyFrom(*m_best);
            if (m_improved) {
                if (alternate) {
                    RandomOrder(m_pi);
                    alternate = false;
                } else {
                    m_pi.CopyFrom(m_pi0);
                    alternate = true;
                }
                m_restartsWithoutImprovement = 0;
            } else {
                RandomOrder(m_pi);
                alternate = false;
                ++m_restartsWithoutImprovement;
                m_totalRestarts.fetch_add(1, std::memory_order_relaxed);
            }
        } else {
            m_pi.CopyFrom(m_pi0);
            alternate = true;
            m_work->PrepareWork();
            ++m_restartsWithoutImprovement;
            m_totalRestarts.fetch_add(1, std::memory_order_relaxed);
        }
        // Set before Prepare, so the time spent there counts towards the window.
        m_windowStart = NowSeconds();
        Prepare();
        Search();
    } while (ShouldRestart());
    return true;
}

void CSOP::Search() {
    m_level.store(0, std::memory_order_relaxed);
    m_current->SetCounter(0);
    m_improved = false;
    const unsigned n = GetN();
    if (n == 0) return;

    // The first descent, position by position.
    bool ok = false;
    for (;;) {
        if (m_stop) return;
        const unsigned level = m_level.fetch_add(1, std::memory_order_relaxed) + 1;
        EnterLevel(level);
        ReportStatus();
        if (!IsFound()) {
            FirstDescentHook1(level);
            FirstDescentHook2(level);
        }
        // Descend may move earlier positions to get this one filled. When it returns true,
        // positions 1 to level agree with one another.
        ok = Descend(level);
        if (level >= n) break;
        if (!ok || IsTimeUp() || m_stop) return;
    }
    if (!ok || IsTimeUp()) return;

    m_found.store(true, std::memory_order_relaxed);
    // A problem whose first solution takes longer than the window gets a
    // window that fits it.
    const std::int64_t elapsed = NowSeconds() - m_windowStart;
    if (elapsed > static_cast<std::int64_t>(m_timeLimit)) {
        // A first solution after 20 seconds with a limit of 5 gives 28. The window start is left
        // alone, so 8 of those seconds remain.
        const std::int64_t raised = elapsed * 14 / 10;
        m_timeLimit = raised > std::numeric_limits<unsigned>::max()
                          ? std::numeric_limits<unsigned>::max()
                          : static_cast<unsigned>(raised);
    }
    EnterLevel(n);

    // Every consistent complete assignment, in depth-first order.
    for (;;) {
        if (m_stop) return;
        if (!m_tijdwensCheck || CheckTijdwensen(n)) {
            const double cost = Cost();
            ++m_solutionsEvaluated;
            // With a best of 12.5, a cost of 12.499995 does not count, which keeps rounding noise
            // from extending the window.
            if (cost < m_bestCost - kImprovementMargin) {
                m_best->CopyFrom(*m_current);
                m_bestCost = cost;
                m_improved = true;
                m_windowStart = NowSeconds();
                m_improvements.fetch_add(1, std::memory_order_relaxed);
                OnNewBest();
            }
        }
        // The counter still stands at n, so Descend steps the last position on instead of starting
        // it again.
        Retract(n);
        ok = Descend(n);
        if (!ok || IsTimeUp()) return;
        EnterLevel(n);
    }
}

// Returns true once this position holds an acceptable value, after moving earlier positions by
// recursion if needed. False means a stop, an expired window or no combinations left.
bool CSOP::Descend(unsigned level) {
    if (m_stop) return false;
    EnterLevel(level);
    // Backing up past position 1 ends here: every combination has been tried.
    if (level == 0) return false;

    for (;;) {
        bool ok = false;
        bool exhausted = false;
        for (;;) {
            if (PollStop()) return false;
            const unsigned variable = m_pi.Get(level);
            const bool first = BelowBound(variable);
            exhausted = NextValue(variable, *m_work, first);
            if (first) {
                // For a variable with 4 values, steps 1 to 3 give the other values and step 4 must
                // report the return; if it does not, the count reaches 4 and the loop is cut off.
                m_valueSteps[level] = 0;
            } else if (!exhausted && ++m_valueSteps[level] >= NumValues(variable)) {
                // The cycle did not come back to the work value; end it here
                // rather than loop without end.
                if (!m_valueFaultShown) {
                    m_valueFaultShown = true;
                    CCheck::Verify(false, CCheck::kShow,
                                   "Wraps system error: values of a variable do not wrap");
                }
                exhausted = true;
            }
            if (first && !exhausted) m_current->SetCounter(m_current->GetCounter() + 1);
            // Lowering the counter makes this position new again, so after the previous one has
            // moved it restarts from its work value.
            if (!first && exhausted) m_current->SetCounter(m_current->GetCounter() - 1);
            if (!exhausted) {
                if (LowerBound() < m_bestCost) {
                    ok = Consistent(level);
                    if (ok && m_pruneOnPartialCost && PartialCost() >= m_bestCost) {
                        ok = false;
                        // Consistent has already accepted the value here, so it must be withdrawn
                        // before the next one is tried.
                        Retract(level);
                    }
                }
            }
            if (ok || exhausted || IsTimeUp()) break;
        }

        // Values exhausted: the previous position moves to its next
        // consistent value, and this one starts again from its work value.
        bool back = false;
        if (exhausted) {
            // At position 1 this passes 0, so a derived Retract must accept level 0.
            Retract(level - 1);
            back = Descend(level - 1);
        }
        if (ok) return true;
        if (!back || IsTimeUp()) return false;
    }
}
