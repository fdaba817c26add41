#pragma once
// The structs a run is made of: what the document hands the run controller
// (the parts, the options of each kind of run, the melder and the document's
// callbacks), the scheme maker's figures and the snapshot the status panel
// paints. A header of its own, so that the controller, the scheme maker and
// the document share them without including one another.

#include <array>
#include <cstdint>
#include <string>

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
    // The worker's run context is made of the clock, a generator of its own
    // and the controller's stop.
    const Clock* clock = nullptr;  // null: the system clock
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
    double tijdEerste = 0.0;     // ms from the start to the first improvement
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
