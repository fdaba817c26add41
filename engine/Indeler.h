#pragma once
// The assignment engine of one department: the package analysis
// (SortPakketten), "Indelen" with its turbo fallback, the division over the
// home classes and the optimum search over the subjects' group placements.
//
//     Random random(seed);
//     std::stop_source stop;
//     CIndeler indeler(afdeling, CRunContext(random, SystemClock::Instance(), stop.get_token()));
//     indeler.SortPakketten();
//     indeler.Indelen();
//     KostenTermen termen = BerekenKostenTermen(afdeling);   // Som() == m_kosten
//     const IndeelStatistiek& s = indeler.GetStatistiek();    // phase times
//
// A CIndeler lives for one run and keeps its context (a copy) until it dies.
// The long loops (the count, the passes, the optimum search) look at the
// context's stop and their deadline every few hundred steps, so a stop takes
// effect within a fraction of a second. A run that was stopped leaves the
// department's group tables, unplaced count and cost in step with the
// placements made so far.
//
// Threads: a CIndeler runs on the thread that calls it; the stop may be asked
// for from any thread. The department is not locked: while a run is on,
// nobody else touches it (the run controller's protocol).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Kosten.h"
#include "engine/RunContext.h"

class CAfdeling;
class CIndelingRekenaar;
class CLeerling;
class CVak;

// Wall-clock milliseconds per phase of the last Indelen or IndelenTurbo (and
// of the last SortPakketten and VerdeelStamklassen); 0 for a phase that did
// not run.
struct IndeelTijden {
    double sorteren = 0.0;          // SortPakketten
    double tellen = 0.0;            // the normal count (up to the switch to the turbo)
    double eersteRonde = 0.0;       // first pass, fewest placements first
    double optimalisatie = 0.0;     // improvement pass
    double turboTellen = 0.0;       // random preferences and the turbo's count
    double turboEersteRonde = 0.0;  // turbo first pass
    double turboHerstel = 0.0;      // the group tables rebuilt between the passes
    double turboTweedeRonde = 0.0;  // turbo second pass
    double stamklassen = 0.0;       // VerdeelStamklassen
    double indelen = 0.0;           // the whole of the last Indelen or IndelenTurbo
};

struct IndeelStatistiek {
    IndeelTijden tijden;
    // The normal count: placements over all students and the most of one
    // student, as far as the count got.
    std::int64_t aantalIndelingen = 0;
    std::int32_t maxIndelingen = 0;
    // The turbo ran, and the student whose count reached the waiting time
    // (0 when the turbo was called directly).
    bool turbo = false;
    int turboBijLeerling = 0;
    // The last run ended early because of the stop.
    bool gestopt = false;
};

// Figures of the last ZoekSchema (and of ZoekOptimum calls since the last
// ResetZoekStatistiek).
struct ZoekStatistiek {
    std::int64_t combinaties = 0;    // group placements of one subject looked at
    std::int64_t afgewezen = 0;      // of those, cut off by the bound before placing students
    std::int64_t volledig = 0;       // complete placements of all subjects reached
    std::int64_t verbeteringen = 0;  // complete placements that lowered the best cost
    // Complete placements on which Indelen found another number of unplaced
    // students than the search counted (never, when both are right).
    std::int64_t afwijkingen = 0;
    double besteKosten = 0.0;
    double tijdTotEerste = 0.0;  // milliseconds from the start to the first improvement
    double tijdTotBeste = 0.0;   // milliseconds from the start to the last improvement
    double totaal = 0.0;         // milliseconds of the whole search
    bool uitgezocht = false;     // every placement was tried
    bool gestopt = false;
    bool tijdOverschreden = false;
};

class CIndeler {
  public:
    CIndeler(CAfdeling& afdeling, const CRunContext& ctx);

    CAfdeling& GetAfdeling() const { return m_afd; }
    const CRunContext& GetContext() const { return m_ctx; }

    // Package analysis; nothing when the department is sorted.
    void SortPakketten();

    // The normal assignment, switching to the turbo when counting outlasts the
    // waiting time. The department must be sorted. False when the stop ended
    // it.
    bool Indelen();
    // The randomised assignment; also the document's second random assignment.
    bool IndelenTurbo();
    // The unplaced figures Indelen would leave (the students with no
    // placement at all under the present links and pins), without placing
    // anyone; the students end without clusters. trekkingen: the numbers
    // Indelen would draw from the run's generator, which it does when its
    // count hands over to the turbo at once (waiting time 0), else 0. False
    // when the stop ended it. The department must be sorted.
    bool TelNietIndeelbaar(int& trekkingen);
    // Gives every student a home class from the class cluster or the
    // home-class link subject.
    void VerdeelStamklassen();

    // Counts every student's placements (Indeel without keep); stops at the
    // first student whose count reaches the deadline (seconds of the clock).
    // rekenaar: none to walk every placement (the turbo's count walks its own).
    void TelIndelingen(CIndelingRekenaar* rekenaar, int& aantal, std::int64_t deadline,
                       bool& timedOut, std::int32_t& gewicht);
    // m_indeelVolgorde: the students by number of placements, fewest first.
    void SortLeerlingenOpIndelingen();

    // One step of the optimum search at level (subject slot) a. stopped: the
    // scheme maker's busy flag is clear or the stop was asked for; timedOut: the
    // search time has passed. Before the first call of a pass every subject
    // must have saved its placement with its enumeration reset (ZoekSchema
    // shows how).
    void ZoekOptimum(int a, bool& found, bool& stopped, bool& timedOut);
    bool IsTijdOverschreden() const;
    // Every representative taking vak saves its placement up to vak.
    void BewaarIndelingTotVak(CVak* vak);
    // Every subject saves its placement as the best one, or takes it back.
    void BewaarVakken();
    void HerstelVakken();

    // One plain pass of the scheme search, for benchmarks and tests: the
    // search over all subjects from their present placements, with Indelen on
    // every complete placement and the best one kept, ending in the best
    // placement assigned (SortPakketten, Indelen, VerdeelStamklassen; its
    // figures then in GetStatistiek). The caller sets the busy flag
    // (SetMakingSchema) first; clearing it or the stop ends the search, and
    // the final assignment still runs to its end.
    const ZoekStatistiek& ZoekSchema();

    // The count and the passes of Indelen walk every placement one by one,
    // as before they were reckoned: the reference the tests hold the
    // reckoning to.
    void ZetAlleenWandelen(bool aan) { m_alleenWandelen = aan; }
    // The counts of Indelen are kept per package, with the links among its
    // subjects, from one Indelen to the next: trials that change a few
    // links recount only the packages those touch. Off: every Indelen
    // counts afresh.
    void ZetTellingenBewaren(bool aan);

    const IndeelStatistiek& GetStatistiek() const { return m_statistiek; }
    const ZoekStatistiek& GetZoekStatistiek() const { return m_zoekStatistiek; }
    void ResetZoekStatistiek() { m_zoekStatistiek = ZoekStatistiek{}; }

  private:
    double NuMs() const;
    bool IsGestopt() const { return m_ctx.IsGestopt(); }
    // The stop, or the scheme maker's busy flag cleared.
    bool IsZoekGestopt() const;
    // After a stop: tables, unplaced count and cost in step with the
    // placements made so far.
    bool Afbreken();
    void KiesKlassenclusterLijn(bool turbo);
    // The turbo's steps, without resetting the figures of the run.
    bool Turbo();
    void ZetStartNiveau(int a, CVak* vak);
    // A pass's choice for one student by the reckoner; kLopen: the pass walks.
    enum class Rekening { kGevonden, kGestopt, kLopen };
    Rekening Reken(CIndelingRekenaar& rekenaar, const CLeerling& ll, bool optimalisatie,
                   std::vector<std::uint16_t>& beste) const;

    CAfdeling& m_afd;
    CRunContext m_ctx;
    IndeelStatistiek m_statistiek;
    ZoekStatistiek m_zoekStatistiek;
    bool m_alleenWandelen = false;
    std::shared_ptr<CIndelingRekenaar> m_telRekenaar;  // kept over Indelen calls when set
};
