/*
 * Runs one computation at a time on a worker thread and publishes its progress as a snapshot.
 * Start resets the snapshot, sets the run's flags and only then creates the thread; the job builds
 * a run context from the seed, the clock and a stop token. The follower objects carry the solvers'
 * news into the snapshot, which m_lock guards, while m_wachtLock serves only the wait for the
 * worker's end. A worker that returns by itself leaves the run active: StopRun must still join it,
 * clear the run kind and let the document recalculate.
 */
#include "engine/RunController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/BewaardeIndeling.h"
#include "engine/Indeler.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "engine/SchemaMaker.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TijdwensDatabase.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kInterneFout[] = "Interne fout tijdens de berekening: ";

// A steady clock does not jump when the system time is set, so the difference of two calls is a
// true duration. It is apart from Nu, which follows the clock the caller handed in.
std::int64_t SteadyMicroseconden() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Told by the rest-cluster solver on the worker: the snapshot follows, and
// the assignment of every better plan is kept for a stop that cuts the final
// assignment short.
class RestVolger : public RestCSOPVolger {
  public:
    RestVolger(CRunController& controller, const CAfdeling& afd)
        : m_controller(controller), m_afd(afd) {}

    void OnNieuweBeste(const RestCSOP& solver) override {
        // The solver has to be passed: during a rest-cluster run UpdateFromAfdeling returns at
        // once without one.
        m_controller.UpdateFromAfdeling(m_afd, &solver);
        beste.Bewaar(m_afd);
    }
    void OnStatus(const RestCSOP& solver) override { m_controller.SetCount(solver); }

    CBewaardeIndeling beste;

  private:
    CRunController& m_controller;
    const CAfdeling& m_afd;
};

// The scheme maker's figures, mode and improvements into the snapshot.
class SchemaVolger : public CSchemaMakerVolger {
  public:
    explicit SchemaVolger(CRunController& controller) : m_controller(controller) {}

    void OnStatistiek(const CSchemaMakerStatistiek& statistiek) override {
        m_controller.PubliceerStatistiek(statistiek);
    }
    void OnAangeslagen(bool aangeslagen) override { m_controller.SetAangeslagen(aangeslagen); }
    void OnVerbetering(const CAfdeling& afd) override {
        // No solver here, so the improvement count comes from the statistics published last.
        m_controller.UpdateFromAfdeling(afd, nullptr);
    }

  private:
    CRunController& m_controller;
};

// The data of the department that no run changes.
void VasteGegevens(CRunStatus& s, const CAfdeling& afd) {
    // Takes no lock itself; the caller holds m_lock.
    s.aantalPerioden = afd.GetAantalPerioden();
    // The matrices are indexed from 1, so their last usable line is kMatrixLijnen - 1. Subjects
    // are limited in the same way.
    s.aantalLijnen = std::min<int>(afd.GetAantalClusterlijnen(), kMatrixLijnen - 1);
    s.aantalVakken = std::min<int>(afd.GetAantalVakken(), kMatrixVakken - 1);
    s.maxima = afd.m_maxima;
    s.maximaControle = afd.m_absoluutMaximum;
    s.klassikaal = afd.m_identiekMerk;
}

}  // namespace

CRunController::CRunController() {
    m_status.stamklasGewicht.fill(100);
}

CRunController::~CRunController() {
    if (m_werker.joinable()) {
        // Both stops are asked for at once, without the grace time StopRun gives. The join is
        // needed because destroying a joinable std::thread terminates the program.
        m_stop.request_stop();
        m_afbreken.request_stop();
        m_werker.join();
    }
}

std::int64_t CRunController::Nu() const {
    // Loaded once, so that the test and the use see the same pointer. It is null until the first
    // start, and then the system clock serves.
    const Clock* clock = m_clock.load();
    return (clock ? *clock : SystemClock::Instance()).Seconds();
}

void CRunController::Reset(int capaciteit, const std::uint16_t* aantalPerioden) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_status = CRunStatus{};
    // The sets are sized after the assignment above, which replaces them along with everything
    // else.
    m_status.a.Resize(capaciteit, aantalPerioden);
    m_status.b.Resize(capaciteit, aantalPerioden);
    m_status.c.Resize(capaciteit, aantalPerioden);
    for (CPeriodeSet& set : m_status.lijnSets) set.Resize(capaciteit, aantalPerioden);
    m_status.aantalPerioden = aantalPerioden ? *aantalPerioden : 0;
    m_status.rondeTeller = 0;
}

void CRunController::KopieerVasteGegevens(const CAfdeling& afd) {
    std::lock_guard<std::mutex> lock(m_lock);
    VasteGegevens(m_status, afd);
}

// --- Start and stop ----------------------------------------------------------

bool CRunController::StartSchemaMaker(const CRunDelen& delen, const CSchemaMakerOpties& opties) {
    // m_stoppen is tested as well because StopRun clears the run kind before it calls the
    // document; a start from inside those calls must still be refused.
    if (IsRunning() || m_stoppen || !delen.afdeling) return false;
    // The counts are the application's: made here, on the user-interface
    // thread, and only read by the worker.
    if (opties.tijdwensen && opties.tijdwensen->GetState() == CTijdwensDatabase::kActief)
        opties.tijdwensen->ComputeCounts();
    // The lambda holds copies of delen and opties, since the worker goes on after this call has
    // returned.
    return Start(RunSoort::SchemaMaker, delen,
                 [this, delen, opties](std::stop_token stop, std::stop_token afbreken) {
                     DraaiSchemaMaker(delen, opties, std::move(stop), std::move(afbreken));
                 });
}

bool CRunController::StartRestclusters(const CRunDelen& delen, const CRestclusterOpties& opties) {
    if (IsRunning() || m_stoppen || !delen.afdeling || !delen.restclusters) return false;
    return Start(RunSoort::Restclusters, delen,
                 [this, delen, opties](std::stop_token stop, std::stop_token) {
                     DraaiRestclusters(delen, opties, std::move(stop));
                 });
}

bool CRunController::Start(RunSoort soort, const CRunDelen& delen, Job job) {
    // A worker that returned by itself was joined by StopRun; this only
    // guards against a thread left over.
    if (m_werker.joinable()) m_werker.join();
    CAfdeling& afd = *delen.afdeling;
    // Copied before the thread exists, because the worker's error handlers read m_delen to report
    // a failure.
    m_delen = delen;
    // Must come before m_startTijd is set below, as Nu reads this clock.
    m_clock.store(delen.clock ? delen.clock : &SystemClock::Instance());
    Reset(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // After Reset, which would wipe these values and the run kind again.
        VasteGegevens(m_status, afd);
        m_status.soort = soort;
        m_statistiek = CSchemaMakerStatistiek{};
    }
    // A stop source cannot be reset, so the one of a stopped run would end the new worker at once.
    m_stop = std::stop_source();
    m_afbreken = std::stop_source();
    m_zoekenKlaar = false;
    m_aangeslagen = false;
    m_stopDuur = 0.0;
    m_startTijd = Nu();
    // Raised before the thread exists, so that the worker's finished notice carries the number of
    // its own run.
    m_runNummer.fetch_add(1);

    // Everything the worker and StopRun go by is set before the thread
    // exists.
    if (soort == RunSoort::SchemaMaker)
        afd.SetMakingSchema(true);
    else
        afd.SetMakingRestclusters(true);
    // Set here and not by the worker: a StopRun right after the start would otherwise see no busy
    // worker and skip its timed wait.
    m_workerBezig = true;
    m_soort = soort;
    try {
        m_werker = std::thread([this, job = std::move(job), stop = m_stop.get_token(),
                                afbreken = m_afbreken.get_token()] {
            // An exception that leaves a thread function terminates the program. Each one is
            // reported here instead, and WerkerKlaar follows in either case, so that StopRun does
            // not wait for a worker that has gone.
            try {
                job(stop, afbreken);
            } catch (const std::exception& e) {
                Meld(m_delen, std::string(kInterneFout) + e.what());
            } catch (...) {
                Meld(m_delen, kInterneFout);
            }
            WerkerKlaar();
        });
    } catch (const std::system_error&) {
        // The thread could not be created. The flags set above are taken back, so that IsRunning
        // is false again and a later start is possible; the run number stays raised, which does no
        // harm as it only has to differ between runs.
        m_workerBezig = false;
        m_soort = RunSoort::Geen;
        if (soort == RunSoort::SchemaMaker)
            afd.SetMakingSchema(false);
        else
            afd.SetMakingRestclusters(false);
        return false;
    }
    return true;
}

void CRunController::WerkerKlaar() {
    // Stamped before the flag falls, so that a waiter that sees the worker gone finds the time of
    // this run.
    m_werkerEindeUs = SteadyMicroseconden();
    {
        // The flag is atomic, yet it changes under the lock: otherwise it could fall between a
        // waiter's test and its sleep, and the notification would be missed until the timeout.
        std::lock_guard<std::mutex> lock(m_wachtLock);
        m_workerBezig = false;
    }
    m_wachtCv.notify_all();
}

bool CRunController::WachtOpWorker(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_wachtLock);
    // Gives the value of the condition, so it is true at once when no worker is busy, also before
    // any run. It neither joins the thread nor ends the run.
    return m_wachtCv.wait_for(lock, timeout, [this] { return !m_workerBezig.load(); });
}

void CRunController::StopRun() {
    if (m_stoppen) return;
    const RunSoort soort = m_soort.load();
    if (soort == RunSoort::Geen) return;
    m_stoppen = true;
    // Clears the flag on every way out, an exception from the hook or the document included; a
    // flag left set would block all later starts and stops.
    struct Klaar {
        bool& vlag;
        ~Klaar() { vlag = false; }
    } klaar{m_stoppen};

    UserInterface& ui = TheUserInterface();
    ui.ShowPleaseWait(Cat::BerekeningWordtAfgerond);
    // Read before the stop is asked for, to tell a worker that had already returned, whose stop
    // time counts as 0.
    const bool liep = m_workerBezig.load();
    const std::int64_t beginUs = SteadyMicroseconden();
    m_stop.request_stop();
    // The department's own flag falls along with the token; DraaiRestclusters looks at both before
    // it chooses its closing step.
    if (soort == RunSoort::Restclusters)
        m_delen.afdeling->SetMakingRestclusters(false);
    else
        m_delen.afdeling->SetMakingSchema(false);
    {
        std::unique_lock<std::mutex> lock(m_wachtLock);
        while (m_workerBezig.load()) {
            // Wakes when the worker reports its end, or after kWachtInterval to check the grace
            // time and call the hook.
            m_wachtCv.wait_for(lock, kWachtInterval, [this] { return !m_workerBezig.load(); });
            if (!m_workerBezig.load()) break;
            // Milliseconds against microseconds: the default of 500 becomes 500000. The second
            // stop is asked for at the first wake-up past that time, and asking again on later
            // rounds changes nothing.
            if (SteadyMicroseconden() - beginUs >= m_afrondTijd.count() * 1000)
                m_afbreken.request_stop();
            if (m_wachtHook) {
                // The lock is released for the hook, because WerkerKlaar needs it to report the
                // end while the hook processes events.
                lock.unlock();
                m_wachtHook();
                lock.lock();
            }
        }
    }
    // The flag falls just before the thread function returns, so the join is still needed before
    // the department is touched from here.
    if (m_werker.joinable()) m_werker.join();
    // A worker that ends between the reading of liep and beginUs gives a negative difference,
    // which counts as 0. With a request at 1245500 and an end at 1250000 microseconds the result
    // is 4.5 milliseconds.
    m_stopDuur =
        liep ? static_cast<double>(std::max<std::int64_t>(m_werkerEindeUs.load() - beginUs, 0)) /
                   1000.0
             : 0.0;

    // The run is over before the document recalculates and the views draw.
    m_soort = RunSoort::Geen;
    // RunBeeindigd is called with the please-wait window still up, NaRun after it has gone. In
    // both IsRunning is already false, but m_stoppen still holds, so a nested StopRun does
    // nothing.
    if (m_delen.document) m_delen.document->RunBeeindigd(soort);
    ui.HidePleaseWait();
    if (m_delen.document) m_delen.document->NaRun(soort);
}

bool CRunController::VerwerkZoekenKlaar(std::uint64_t runNummer) {
    // The notice is queued and can come late. One from run 4 is dropped while run 5 is active, and
    // one from a run already stopped fails on the run kind.
    if (m_stoppen || runNummer != m_runNummer.load() || m_soort.load() != RunSoort::SchemaMaker ||
        !m_zoekenKlaar.load())
        return false;
    UserInterface& ui = TheUserInterface();
    ui.Beep();
    // The counter holds the bruikbaar figure the scheme maker published last; 0 selects the text
    // for no solution.
    ui.ShowMessage(GetRondeTeller() != 0 ? Cat::DoorzochtBesteOplossing
                                         : Cat::DoorzochtGeenOplossing);
    StopRun();
    return true;
}

void CRunController::Meld(const CRunDelen& delen, const std::string& tekst) const {
    if (delen.melder)
        delen.melder->Melding(tekst);
    else
        TheUserInterface().ShowMessage(tekst);
}

// --- The worker ----------------------------------------------------------------

void CRunController::DraaiSchemaMaker(const CRunDelen& delen, const CSchemaMakerOpties& opties,
                                      std::stop_token stop, std::stop_token afbreken) {
    // The context and the maker refer to random and volger, so these are declared first and
    // destroyed last.
    Random random(delen.seed);
    const CRunContext ctx(random, *m_clock.load(), std::move(stop));
    SchemaVolger volger(*this);
    CSchemaMaker maker(delen, opties, &volger);
    const CSchemaMakerStatistiek& s = maker.Run(ctx, std::move(afbreken));
    if (s.zoekenKlaar) {
        // Set before the notice goes out, because VerwerkZoekenKlaar refuses a notice while this
        // flag is false.
        m_zoekenKlaar = true;
        if (delen.melder) delen.melder->SchemaMakerKlaar(m_runNummer.load());
    }
}

void CRunController::DraaiRestclusters(const CRunDelen& delen, const CRestclusterOpties& opties,
                                       std::stop_token stop) {
    CAfdeling& afd = *delen.afdeling;
    RestCSOP& rest = *delen.restclusters;
    Random random(delen.seed);
    const CRunContext ctx(random, *m_clock.load(), std::move(stop));
    RestVolger volger(*this, afd);
    // Removing the doorsnede links only frees the assignment, so the one the
    // run starts from stays valid whatever the run finds.
    volger.beste.Bewaar(afd);

    // However the run ends, an error included, the solver does not keep the
    // follower, which dies with this frame.
    struct LosVanRun {
        RestCSOP& rest;
        ~LosVanRun() { rest.SetVolger(nullptr); }
    } los{rest};
    std::string melding;
    // A false result only leads to a message; the steps below run all the same.
    if (!rest.BuildProblem(ctx, opties.houders, melding)) Meld(delen, melding);
    rest.Setup();
    if (afd.m_gebruikTurbo) rest.SetPruneOnPartialCost(opties.slechterIsGeen);
    rest.SetVolger(&volger);
    rest.Run(ctx, opties.tijdwensState);
    // The search is over, so the follower is detached here already; the guard above covers the
    // case that Run throws.
    rest.SetVolger(nullptr);

    // The old links go first, so that only those of the best state remain. Without a best state
    // there are none, and the assignment below runs without links.
    afd.m_doorsnedeKoppelingen.RemoveAll();
    const bool gevonden = rest.IsFound();
    if (const RestCSOPState* best = rest.GetBestState())
        best->RegisterKoppelingen(static_cast<unsigned>(rest.GetAantalUren()));
    afd.ResetIndelingen();
    if (!gevonden) rest.ClearRestclusterFlags();
    CIndeler indeler(afd, ctx);
    // Asked before SortPakketten, since the test below is about the order the packages had during
    // the run and not the one made here.
    const bool gesorteerd = afd.IsGesorteerd();
    indeler.SortPakketten();
    if (!gesorteerd) rest.ClearRestclusterFlags();

    // A stop puts the kept assignment back at once; otherwise the final
    // assignment runs, and a stop meanwhile cuts it short for the kept one.
    const bool gestopt = ctx.IsGestopt() || !afd.IsMakingRestclusters();
    // Herstel is only tried after a stop. When it restores nothing, the assignment below is still
    // attempted.
    bool ingedeeld = gestopt && volger.beste.Herstel(afd);
    if (!ingedeeld) {
        CIndeler slot(afd, ctx);
        ingedeeld = slot.Indelen();
        // An assignment that fails or is cut short gives way to the one kept during the run.
        if (!ingedeeld) volger.beste.Herstel(afd);
    }
    indeler.VerdeelStamklassen();
    // Marked last, once the department has its assignment, and only when the solver found a
    // solution.
    if (gevonden) rest.SetComputed(true);
}

// --- The snapshot ----------------------------------------------------------------

void CRunController::UpdateFromAfdeling(const CAfdeling& afd, const RestCSOP* solver) {
    const bool rest = m_soort.load() == RunSoort::Restclusters;
    // A rest-cluster snapshot needs the solver's figures, so a call without them changes nothing.
    if (rest && !solver) return;
    const int verstreken = static_cast<int>(Nu() - m_startTijd.load());
    CPeriodeSet klassikaal(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
    afd.GetKlassikaalSet(klassikaal);
    CPeriodeSet stamvak(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
    afd.GetStamklasvakSet(stamvak);
    int netto = 0;
    if (rest) {
        const auto* best = static_cast<const RestCSOPState*>(solver->GetBest());
        // Before the first solution there is no best state, and the net width is shown as 0.
        netto = best ? best->CountQuarps(solver->GetAantalUren()) : 0;
    }
    const int lijnen = std::min<int>(afd.GetAantalClusterlijnen(), kMatrixLijnen - 1);
    const int vakken = std::min<int>(afd.GetAantalVakken(), kMatrixVakken - 1);
    const int klassen = std::clamp(afd.GetAantalStamklassen(), 0, CRunStatus::kMaxStamklassen);

    // The sets and counts above are worked out in locals first, which keeps the lock short for a
    // thread that wants to copy the snapshot.
    std::lock_guard<std::mutex> lock(m_lock);
    CRunStatus& s = m_status;
    VasteGegevens(s, afd);
    s.verbeteringen =
        rest ? static_cast<int>(solver->GetImprovements()) : m_statistiek.verbeteringen;
    s.a = afd.m_nettoBreedte;
    s.a += klassikaal;
    s.b = afd.m_nettoBreedte;
    s.b -= stamvak;
    // Taken from a and b after both are adjusted, so it must come last. With 30 net, 4 from
    // klassikaal and 6 from stamvak in a period, a is 34, b is 24 and c is 10.
    s.c = s.a;
    s.c -= s.b;
    for (int l = 0; l < kMatrixLijnen; ++l) {
        CPeriodeSet& set = s.lijnSets[static_cast<std::size_t>(l)];
        // Slot 0 and the lines past the last one are cleared, so that they keep no figures from an
        // earlier update; without subjects all of them are.
        if (l >= 1 && l <= lijnen && vakken >= 1)
            set = (*afd.m_lijnBreedte)(vakken, l);
        else
            set.Clear();
    }
    s.brutoBreedte = afd.m_brutoBreedte + afd.GetKlassikaleUren();
    // In a scheme run these fields keep the values they had.
    if (rest) {
        s.nettoBreedte = netto;
        s.niveau = static_cast<int>(solver->GetLevel());
        s.herstarts = static_cast<int>(solver->GetTotalRestarts());
        s.variabelen = static_cast<int>(solver->GetN());
        s.restStatus = solver->GetStatus();
    }
    s.nietIngedeeld = afd.m_aantalNietIngedeeld;
    s.nietIngedeeldGewicht = afd.m_gewichtNietIngedeeld;
    s.stamklasAantal = klassen;
    for (int k = 0; k < klassen; ++k) {
        s.stamklasLeerlingen[static_cast<std::size_t>(k)] = afd.GetStamklasAantal(k);
        s.stamklasGewicht[static_cast<std::size_t>(k)] = afd.GetStamklasGewicht(k);
    }
    s.kwaliteit = afd.m_kosten;
    // Emptied in full, because the loop below writes only the subjects the department has now; a
    // subject that went away would otherwise stay visible.
    s.aantallen.Clear();
    s.gewichten.Clear();
    for (auto& rij : s.gekoppeld) rij.fill(0);
    for (auto& rij : s.vast) rij.fill(0);
    for (int a = 1; a <= vakken; ++a) {
        const CVak* v = afd.GetVakOpPositie(a);
        const int n = v->m_nummer;
        // The department's group tables go by position a, the snapshot by subject number n: the
        // subject at position 2 with number 17 is read from row 2 and written to row 17. A number
        // that does not fit the matrices is skipped.
        if (n < 1 || n >= kMatrixVakken) continue;
        for (int l = 1; l <= lijnen; ++l) {
            s.aantallen(n, l) = afd.m_groepAantal(a, l);
            s.gewichten(n, l) = afd.m_groepGewicht(a, l);
            s.vast[static_cast<std::size_t>(n)][static_cast<std::size_t>(l)] = v->HasMark(l);
            s.gekoppeld[static_cast<std::size_t>(n)][static_cast<std::size_t>(l)] =
                afd.m_doorsnedeMerk[static_cast<std::size_t>(n)][static_cast<std::size_t>(l)];
        }
    }
    s.verstreken = verstreken;
    s.klassenclusterLijn = afd.m_klassenclusterLijn;
}

void CRunController::SetCount(const RestCSOP& solver) {
    // Outside a rest-cluster run the solver's figures would not belong to the snapshot.
    if (m_soort.load() != RunSoort::Restclusters) return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_status.niveau = static_cast<int>(solver.GetLevel());
    m_status.herstarts = static_cast<int>(solver.GetTotalRestarts());
    m_status.variabelen = static_cast<int>(solver.GetN());
    m_status.restStatus = solver.GetStatus();
}

std::int32_t CRunController::GetRondeTeller() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_status.rondeTeller;
}

void CRunController::SetRondeTeller(std::int32_t n) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_status.rondeTeller = n;
}

CSchemaMakerStatistiek CRunController::GetSchemaMakerStatistiek() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_statistiek;
}

void CRunController::PubliceerStatistiek(const CSchemaMakerStatistiek& statistiek) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Both change under one lock, so that the pass counter matches the statistics it was taken
    // from.
    m_statistiek = statistiek;
    m_status.rondeTeller = statistiek.bruikbaar;
}

CRunStatus CRunController::GetStatus() const {
    std::unique_lock<std::mutex> lock(m_lock);
    CRunStatus kopie(m_status);
    lock.unlock();
    // This flag lives in an atomic outside the lock and is added to the copy afterwards, so it can
    // be slightly newer than the other fields.
    kopie.aangeslagen = m_aangeslagen.load();
    return kopie;
}
