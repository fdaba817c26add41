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
// never chooses its job from flags that may change.
//
// Threads: the start, StopRun, the status paint and the handler of the finished
// notice run on the user-interface thread; the worker writes the department
// and the solvers without a lock while the run is active, so nobody else may
// touch them until StopRun has returned. The worker reaches the planner only
// through CRunMelder (queued, never waited for) and the document only through
// CRunDocument. Flags and counters shared between the threads are atomics;
// the snapshot is copied under one mutex and painted outside it.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/RestCSOP.h"
#include "model/ClusterSchema.h"
#include "model/PeriodeSet.h"
#include "model/TelMatrix.h"

class CAfdeling;
class CTijdwensDatabase;
class Clock;
class DocLokCSOP;

enum class RunSoort { Geen = 0, SchemaMaker = 1, Restclusters = 2 };

// What the worker tells the planner. Implemented by the GUI: each call queues
// its work to the user-interface thread and returns at once.
class CRunMelder {
  public:
    virtual ~CRunMelder() = default;
    // The scheme maker has searched everything (once per run, from the
    // worker). The user-interface thread answers with
    // CRunController::VerwerkZoekenKlaar (runNummer).
    virtual void SchemaMakerKlaar(std::uint64_t runNummer) = 0;
    // A message for the planner that arose on the worker.
    virtual void Melding(const std::string& tekst) = 0;
};

// What a run needs of its document. Implemented by the document.
class CRunDocument {
  public:
    virtual ~CRunDocument() = default;
    // Worker thread, scheme maker: writes the document to the next scratch
    // file, for the improvement numbered verbetering (counted from 0: the
    // count before this improvement). Touches no view and not the engines'
    // generator. Called only while the run's scratch count is above 0.
    virtual void SaveScratch(std::int32_t verbetering) = 0;
    // Worker thread: the teacher (room) placement became valid or not. The
    // views read the flag while the run goes on, so keep it in an atomic.
    virtual void SetDocOK(bool ok) = 0;
    virtual void SetLokOK(bool ok) = 0;
    // User-interface thread, inside StopRun after the worker has returned
    // and the run is no longer active, while the please-wait window shows:
    // the document's share of ending a run (after a rest-cluster run
    // UpdateAfdeling (1); after a scheme run RenumberScratchFiles; then the
    // modified mark, the views and the timer).
    virtual void RunBeeindigd(RunSoort soort) = 0;
    // User-interface thread, after the please-wait window has gone (the
    // warning about a class cluster that was asked for and not made).
    virtual void NaRun(RunSoort soort) { (void)soort; }
};

// The document's options for one scheme-maker run, taken at the start.
struct CSchemaMakerOpties {
    bool randomStart = false;  // "(Her)-starten random"
    bool metDocenten = false;  // "Rekening houden met docenten"
    bool metLokalen = true;    // "Rekening houden met lokalen", for the rest-cluster plan
    std::int32_t scratchSave = 0;
    std::int32_t wachttijd = 1000;  // ms, the final teacher placement's quick assignment
    // The application's time-wish database (or none): while its state is 2
    // the start brings its counts up to date for the teacher placement,
    // which reads the database the document gave its solver.
    CTijdwensDatabase* tijdwensen = nullptr;
};

// The document's options for one rest-cluster run.
struct CRestclusterOpties {
    // The teacher and room placement as far as it is valid now.
    RestHouders houders;
    // "Beschouw slechtere oplossing als geen oplossing", used with the
    // department's "Gebruik turbo".
    bool slechterIsGeen = true;
    int tijdwensState = 0;
};

// The parts a run works on. The document owns them and keeps them alive and
// untouched until StopRun has returned.
struct CRunDelen {
    CAfdeling* afdeling = nullptr;
    RestCSOP* restclusters = nullptr;  // may be null for a scheme run
    DocLokCSOP* docenten = nullptr;    // may be null: no teacher placement
    CRunDocument* document = nullptr;  // may be null
    CRunMelder* melder = nullptr;      // null: messages go to TheUserInterface()
    const Clock* clock = nullptr;      // null: the system clock
    // Of the run's own generator (the document draws it from the engines'
    // generator), so nothing on the worker touches that one.
    unsigned seed = 1;
};

// Figures of the scheme maker, published as it goes.
struct CSchemaMakerStatistiek {
    int rondes = 0;              // passes started (normal or aangeslagen)
    std::int64_t volledig = 0;   // complete placements assigned
    std::int32_t bruikbaar = 0;  // usable placements: the pass counter
    std::int32_t verbeteringen = 0;
    double besteKosten = 1e200;  // the best quality found
    double tijdBeste = 0.0;      // ms from the start to the last improvement
    double totaal = 0.0;         // ms of the whole run, once it has ended
    int afwijkingen = 0;         // assignments that counted other unplaced students
    bool zoekenKlaar = false;    // the search ended by itself
    bool gestopt = false;
    bool klaar = false;  // the scheme maker has returned
};

// The snapshot of the running computation that the status panel shows.
struct CRunStatus {
    using Merken = CClusterSchema::MerkMatrix;
    static constexpr int kMaxStamklassen = 500;

    RunSoort soort = RunSoort::Geen;
    int verbeteringen = 0;  // shown: the solver's during a rest-cluster run
    CPeriodeSet a, b, c;
    std::array<CPeriodeSet, kMatrixLijnen> lijnSets;
    int brutoBreedte = 0;
    int nettoBreedte = 0;
    // The rest-cluster solver: level, total restarts, variables and its
    // status word (trial assignments).
    int niveau = 0;
    int herstarts = 0;
    int variabelen = 0;
    int restStatus = 0;
    int nietIngedeeld = 0;
    int nietIngedeeldGewicht = 0;
    int stamklasAantal = 1;
    std::array<int, kMaxStamklassen> stamklasLeerlingen{};
    std::array<int, kMaxStamklassen> stamklasGewicht{};
    double kwaliteit = 0.0;
    // By subject number and line.
    CTelMatrix aantallen;
    CGewichtMatrix gewichten;
    Merken gekoppeld{};  // a "lege doorsnede" link (the rest-cluster couplings)
    Merken vast{};       // the subject is fixed or flagged there
    int verstreken = 0;  // seconds since the run start, as of the snapshot
    int klassenclusterLijn = 0;
    std::int32_t rondeTeller = 0;
    bool aangeslagen = false;

    // Department data no run changes, taken at the start.
    int aantalPerioden = 0;
    int aantalLijnen = 0;
    int aantalVakken = 0;
    CTelMatrix maxima;
    bool maximaControle = false;
    Merken klassikaal{};  // a class-wide ("identiek") link
};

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
    // Milliseconds from the stop flag of the last StopRun to the worker's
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
    bool Start(RunSoort soort, const CRunDelen& delen, std::function<void()> job);
    void KopieerVasteGegevens(const CAfdeling& afd);
    void WerkerKlaar();
    void DraaiSchemaMaker(const CRunDelen& delen, const CSchemaMakerOpties& opties);
    void DraaiRestclusters(const CRunDelen& delen, const CRestclusterOpties& opties);
    void Meld(const CRunDelen& delen, const std::string& tekst) const;
    std::int64_t Nu() const;

    // Guards m_status and m_statistiek.
    mutable std::mutex m_lock;
    CRunStatus m_status;
    CSchemaMakerStatistiek m_statistiek;

    std::atomic<RunSoort> m_soort{RunSoort::Geen};
    std::atomic<bool> m_workerBezig{false};
    // The stop of the search and the solvers; the stop of the final
    // assignment.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_afbreken{false};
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
