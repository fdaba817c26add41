#pragma once
// The base of the permutation-search solvers. A derived solver defines n
// variables 1..n, how each steps through its values, when a partial
// assignment is consistent and what a complete one costs; the base runs a
// depth-first search with chronological backtracking through the variables
// in the order of a permutation. Each variable's values are enumerated as a
// cycle that starts and ends at its value in the work solution, and every
// restart starts from the best solution found so far in another variable
// order, so the search spreads out from the best one known.
//
// A run takes its random source, clock and stop from the caller's context and
// keeps none of them after it returns.
//
// Threads: Run executes on the calling thread. Level, n, the total restarts,
// the improvements and the found flag may be read from another thread while
// it runs; nothing else may be touched until it returns. Setup and Cleanup
// must not be called during a run (the run controller stops it first).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/WrapsPermutatie.h"

class CRunContext;
class CSOP;
class Clock;
class Random;

// One assignment of values to the variables, of the derived solver's kind.
// Reading a state never changes it: a state is read from another thread
// (the views) while the solver may be writing it, so it must never grow or
// move on a read.
class CSOPState {
  public:
    explicit CSOPState(CSOP& solver) : m_solver(&solver) {}
    virtual ~CSOPState() = default;
    CSOPState(const CSOPState&) = delete;
    CSOPState& operator=(const CSOPState&) = delete;

    // The variable has the same value in both states.
    virtual bool Equal(const CSOPState& other, unsigned variable) const = 0;
    // Copies every variable's value (not the counter).
    virtual void CopyFrom(const CSOPState& other) = 0;
    // Prepares the work state for a restart while nothing has been found yet.
    virtual void PrepareWork() {}

    // The number of leading positions of the current order that hold a value
    // in this descent.
    unsigned GetCounter() const { return m_counter; }
    void SetCounter(unsigned counter) { m_counter = counter; }
    CSOP& GetSolver() const { return *m_solver; }

  private:
    unsigned m_counter = 0;
    CSOP* m_solver;
};

class CSOP {
  public:
    static constexpr double kNoCost = 1.0e308;
    // A cost must be lower than the best by more than this to count.
    static constexpr double kImprovementMargin = 0.00001;
    // CTijdwensDatabase's state in which time wishes are honoured.
    static constexpr int kTijdwensActief = 2;

    CSOP();
    virtual ~CSOP();
    CSOP(const CSOP&) = delete;
    CSOP& operator=(const CSOP&) = delete;

    // Makes the three states and sizes the orders for the current problem;
    // discards the states and so the stored result. Call it whenever the
    // problem size may have changed.
    void Setup();
    void Cleanup();
    // True when the states exist and were made for the current problem size.
    bool IsSetUp() const;

    // The search. ctx's random source serves the random orders and the
    // derived solver's random choices (GetRandom), its clock the time window,
    // and its stop (or deadline), polled at every value step, ends the run;
    // tijdwensState is the time-wish database's state at the start of the
    // run. Returns false, without searching, when the solver is not set up
    // for the current problem size (the problem changed since Setup): the
    // stored states are then left as they are.
    bool Run(const CRunContext& ctx, int tijdwensState);

    // Found is set and the time window has run out (whole seconds of the
    // clock's monotonic reading).
    bool IsTimeUp(const Clock& clock) const;
    // The variable has no value yet in this descent.
    bool BelowBound(unsigned variable) const;

    CSOPState* GetCurrent() { return m_current.get(); }
    CSOPState* GetBest() { return m_best.get(); }
    CSOPState* GetWork() { return m_work.get(); }
    const CSOPState* GetCurrent() const { return m_current.get(); }
    const CSOPState* GetBest() const { return m_best.get(); }
    const CSOPState* GetWork() const { return m_work.get(); }
    const CWrapsPermutatie& GetPi0() const { return m_pi0; }
    const CWrapsPermutatie& GetPi() const { return m_pi; }

    // Read by the run status panel while a run goes on.
    bool IsFound() const { return m_found.load(std::memory_order_relaxed); }
    unsigned GetLevel() const { return m_level.load(std::memory_order_relaxed); }
    unsigned GetN() const { return m_n.load(std::memory_order_relaxed); }
    unsigned GetTotalRestarts() const { return m_totalRestarts.load(std::memory_order_relaxed); }
    unsigned GetImprovements() const { return m_improvements.load(std::memory_order_relaxed); }

    bool IsImproved() const { return m_improved; }
    double GetBestCost() const { return m_bestCost; }
    bool IsStopped() const { return m_stop; }
    bool IsTijdwensCheck() const { return m_tijdwensCheck; }
    unsigned GetRestartsWithoutImprovement() const { return m_restartsWithoutImprovement; }
    unsigned GetSolutionsEvaluated() const { return m_solutionsEvaluated; }
    std::int64_t GetWindowStart() const { return m_windowStart; }

    // Seconds without improvement that end a restart. A run raises it when
    // the first solution took longer; it never lowers it.
    unsigned GetTimeLimit() const { return m_timeLimit; }
    void SetTimeLimit(unsigned seconds) { m_timeLimit = seconds; }
    unsigned GetRestartLimit() const { return m_restartLimit; }
    void SetRestartLimit(unsigned limit) { m_restartLimit = limit; }
    bool GetPruneOnPartialCost() const { return m_pruneOnPartialCost; }
    void SetPruneOnPartialCost(bool prune) { m_pruneOnPartialCost = prune; }

  protected:
    // A new state of the solver's kind, counter 0.
    virtual std::unique_ptr<CSOPState> NewState() = 0;
    // Called before the search of every restart.
    virtual void Prepare() {}
    virtual unsigned NumVariables() const = 0;
    // The cost of the current complete assignment; lower is better.
    virtual double Cost() = 0;
    // The cost of the current partial assignment, used for pruning.
    virtual double PartialCost() = 0;
    // A lower bound of any completion.
    virtual double LowerBound() { return 0.0; }
    // first: set the variable to its value in work and return false.
    // Otherwise step it to its next value, cyclically, and return true when
    // the step has come back to work's value (the values are exhausted).
    virtual bool NextValue(unsigned variable, const CSOPState& work, bool first) = 0;
    // The number of values NextValue steps a variable through in one cycle.
    // A value loop that has made that many steps without coming back is
    // ended as exhausted (and reported), so a faulty cycle cannot loop for
    // ever.
    virtual std::uint64_t NumValues(unsigned variable) const = 0;
    // The value of the variable at this position agrees with the variables
    // at positions 1..level-1.
    virtual bool Consistent(unsigned level) = 0;
    // The value at this position is withdrawn.
    virtual void Retract(unsigned level) { (void)level; }
    // Fills the initial order through Set.
    virtual void InitialOrder(CWrapsPermutatie& pi0) = 0;
    // Called at each position of the first descent of a run while nothing
    // has been found.
    virtual void FirstDescentHook1(unsigned level) { (void)level; }
    virtual void FirstDescentHook2(unsigned level) { (void)level; }
    virtual void RandomOrder(CWrapsPermutatie& pi);
    // Called whenever the search arrives at a position.
    virtual void EnterLevel(unsigned level) { (void)level; }
    // Polled at every value step with the context's stop; true ends the
    // search.
    virtual bool StopRequested() { return false; }
    // Called after a better solution has been stored in best.
    virtual void OnNewBest() {}
    // Called at each position of a restart's first descent.
    virtual void ReportStatus() {}
    // After a restart: true starts another one. This one restarts while the
    // window ran out, the restarts without improvement stay within the limit
    // and no stop was asked.
    virtual bool ShouldRestart();
    // The time-wish check of the assignment of positions 1..level.
    virtual bool CheckTijdwensen(unsigned level) {
        (void)level;
        return true;
    }

    // The caller's context, its generator and clock; only valid during Run.
    const CRunContext& GetContext() const;
    Random& GetRandom() const;
    const Clock& GetClock() const;

  private:
    class RunScope;

    std::int64_t NowSeconds() const;
    bool IsTimeUp() const;
    bool PollStop();
    void Search();
    bool Descend(unsigned level);

    std::unique_ptr<CSOPState> m_current;
    std::unique_ptr<CSOPState> m_best;
    std::unique_ptr<CSOPState> m_work;
    std::atomic<bool> m_found{false};
    bool m_improved = false;
    double m_bestCost = kNoCost;
    CWrapsPermutatie m_pi0;
    CWrapsPermutatie m_pi;
    std::atomic<unsigned> m_level{0};
    std::atomic<unsigned> m_n{0};
    unsigned m_restartsWithoutImprovement = 0;
    std::atomic<unsigned> m_totalRestarts{0};
    bool m_stop = false;
    unsigned m_solutionsEvaluated = 0;
    std::atomic<unsigned> m_improvements{0};
    bool m_tijdwensCheck = false;
    unsigned m_timeLimit = 5;
    unsigned m_restartLimit = 100000;
    std::int64_t m_windowStart = 0;
    bool m_pruneOnPartialCost = true;

    // The context of the run in progress; nullptr outside Run.
    const CRunContext* m_ctx = nullptr;
    std::atomic<bool> m_running{false};
    // Per position, the value steps since its first visit; sized by Setup.
    std::vector<std::uint64_t> m_valueSteps;
    bool m_valueFaultShown = false;
};
