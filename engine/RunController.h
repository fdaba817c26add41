#pragma once
// The run controller: "Maak schema" (the scheme maker) and
// "Restclusterkoppelingen" (the rest-cluster coupling) on a worker thread of
// their own, at most one per document, with a snapshot of the running
// computation for the status panel.
//
//     CRunController run;
//     run.Reset(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
//     run.StartSchemaMaker(delen, opties);   // false: a run is active already
//     ...                                    // the timer paints a copy, GetStatus()
//     run.StopRun();                         // every data-changing command
//
// Start protocol: the starter (the user-interface thread) sets the busy flag
// of the department, the run kind and the worker-running flag before the
// thread exists, so a stop right after a start is never lost, and the worker
// never chooses its job from flags that may change. Every run gets fresh stop
// sources; the worker's run context carries their tokens, and StopRun asks
// for the stop.
//
// Threads: the start, StopRun, the status paint and the handler of the finished
// notice run on the user-interface thread; the worker writes the department
// and the solvers without a lock while the run is active, so nobody else may
// touch them until StopRun has returned. The worker reaches the planner only
// through CRunMelder (queued, never waited for) and the document only through
// CRunDocument. Flags and counters shared between the threads are atomics;
// the snapshot is copied under one mutex and painted outside it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/RunDelen.h"

class CAfdeling;
class Clock;
class RestCSOP;

class CRunController {
  public:
    // How often StopRun calls the wait hook while the worker winds down.
    static constexpr std::chrono::milliseconds kWachtInterval{20};
    // How long StopRun lets the worker finish the final assignment of a run
    // that kept none (stopped before its first usable placement) before it
    // cuts that short too: the department is then whole but not assigned.
    static constexpr std::chrono::milliseconds kAfrondTijd{500};

    CRunController();
    // Ends a worker that is still running without any of StopRun's steps:
    // the owner calls StopRun first.
    virtual ~CRunController();
    CRunController(const CRunController&) = delete;
    CRunController& operator=(const CRunController&) = delete;

    // Sizes the period sets to the department's periods and zeroes the rest
    // of the snapshot and the pass counter (one stamklas).
    void Reset(int capaciteit, const std::uint16_t* aantalPerioden);

    // User-interface thread. False, and nothing started, while a run of
    // either kind is active or being stopped, or without a department. The
    // caller has ended the edit modes and emptied the scratch list first
    // (the worker must not race them) and starts the timer afterwards.
    bool StartSchemaMaker(const CRunDelen& delen, const CSchemaMakerOpties& opties);
    bool StartRestclusters(const CRunDelen& delen, const CRestclusterOpties& opties);

    // User-interface thread: stops an active run and waits for its worker,
    // showing the please-wait window and calling the wait hook meanwhile.
    // Nothing when no run is active, and nothing when called again from
    // inside the wait hook.
    void StopRun();
    // Called every kWachtInterval while StopRun waits, so that the GUI can
    // process its events (not the user's input) and the please-wait window
    // stays responsive.
    void SetWachtHook(std::function<void()> hook) { m_wachtHook = std::move(hook); }

    // A run is active from its start until StopRun, also after the worker
    // has returned by itself.
    bool IsRunning() const { return GetRunSoort() != RunSoort::Geen; }
    RunSoort GetRunSoort() const { return m_soort.load(); }
    bool IsWorkerBezig() const { return m_workerBezig.load(); }
    // Waits until the worker has returned; false when it still runs after
    // the timeout. For tests and benchmarks.
    bool WachtOpWorker(std::chrono::milliseconds timeout);
    // Numbers the runs, so that a late finished notice cannot end a newer
    // run.
    std::uint64_t GetRunNummer() const { return m_runNummer.load(); }
    // The scheme maker of the current run ended its search by itself.
    bool IsZoekenKlaar() const { return m_zoekenKlaar.load(); }

    // User-interface thread, the answer to CRunMelder::SchemaMakerKlaar:
    // when runNummer is the active scheme run and its search ended by itself
    // it beeps, shows that everything was searched, and stops the run.
    // False when it did nothing.
    bool VerwerkZoekenKlaar(std::uint64_t runNummer);

    // The snapshot. UpdateFromAfdeling: during a rest-cluster run only with
    // the solver; otherwise without the solver's fields. SetCount: the
    // solver's level during a rest-cluster run.
    void UpdateFromAfdeling(const CAfdeling& afd, const RestCSOP* solver);
    void SetCount(const RestCSOP& solver);
    // The scheme maker's search mode, for the panel.
    void SetAangeslagen(bool aangeslagen) { m_aangeslagen.store(aangeslagen); }
    // The pass counter, under the lock.
    std::int32_t GetRondeTeller() const;
    void SetRondeTeller(std::int32_t n);
    // The scheme maker's figures; PubliceerStatistiek by the scheme maker.
    CSchemaMakerStatistiek GetSchemaMakerStatistiek() const;
    void PubliceerStatistiek(const CSchemaMakerStatistiek& statistiek);
    // A copy of the snapshot, taken under the lock.
    CRunStatus GetStatus() const;
    // Milliseconds from the stop request of the last StopRun to the worker's
    // return; 0 when the worker had returned before.
    double GetStopDuur() const { return m_stopDuur.load(); }
    void SetAfrondTijd(std::chrono::milliseconds tijd) { m_afrondTijd = tijd; }

    // Whole seconds since the run started (0 before any run), for the
    // status panel, which paints a copy of the snapshot (GetStatus).
    int GetSeconden() const {
        const std::int64_t start = m_startTijd.load();
        return start > 0 ? static_cast<int>(Nu() - start) : 0;
    }
    // Every paint is whole; nothing to clear.
    void ClearPaintedFlag() {}

  private:
    // The job gets the run's stop and the stop of the final assignment.
    using Job = std::function<void(std::stop_token stop, std::stop_token afbreken)>;
    bool Start(RunSoort soort, const CRunDelen& delen, Job job);
    void KopieerVasteGegevens(const CAfdeling& afd);
    void WerkerKlaar();
    void DraaiSchemaMaker(const CRunDelen& delen, const CSchemaMakerOpties& opties,
                          std::stop_token stop, std::stop_token afbreken);
    void DraaiRestclusters(const CRunDelen& delen, const CRestclusterOpties& opties,
                           std::stop_token stop);
    void Meld(const CRunDelen& delen, const std::string& tekst) const;
    std::int64_t Nu() const;

    // Guards m_status and m_statistiek.
    mutable std::mutex m_lock;
    CRunStatus m_status;
    CSchemaMakerStatistiek m_statistiek;

    std::atomic<RunSoort> m_soort{RunSoort::Geen};
    std::atomic<bool> m_workerBezig{false};
    // The stop of the search and the solvers; the stop of the final
    // assignment. Replaced at every start, before the worker exists, which
    // gets their tokens; afterwards only asked for (StopRun, the destructor).
    std::stop_source m_stop;
    std::stop_source m_afbreken;
    std::chrono::milliseconds m_afrondTijd = kAfrondTijd;
    std::atomic<bool> m_aangeslagen{false};
    std::atomic<bool> m_zoekenKlaar{false};
    std::atomic<std::uint64_t> m_runNummer{0};
    std::atomic<std::int64_t> m_startTijd{0};
    std::atomic<double> m_stopDuur{0.0};
    std::atomic<std::int64_t> m_werkerEindeUs{0};
    std::atomic<const Clock*> m_clock{nullptr};

    // The worker's end, for the wait in StopRun.
    std::mutex m_wachtLock;
    std::condition_variable m_wachtCv;
    std::function<void()> m_wachtHook;
    bool m_stoppen = false;  // user-interface thread only

    CRunDelen m_delen;  // of the active run; user-interface thread only
    std::thread m_werker;
};
