#pragma once
// The scheme maker ("Maak schema"): searches placements of the subjects on
// the cluster lines with the optimum search, assigns all students to every
// complete placement found, optionally places the teachers on it, and keeps
// the placement with the best quality. Passes in the normal search mode
// alternate with passes in the aangeslagen mode after a time-out; the run
// ends when the search has been exhausted or when it is stopped.
//
//     std::stop_source stop, afbreken;
//     afd.SetMakingSchema(true);              // the search polls it
//     CSchemaMaker maker(delen, opties, &volger);
//     const CSchemaMakerStatistiek& s =
//         maker.Run(CRunContext(random, clock, stop.get_token()), afbreken.get_token());
//
// A stopped run still ends with the best placement found, assigned, within a
// bounded time: the assignment and teacher placement kept with the best
// placement are put back at once. Without a kept assignment the final
// assignment runs, honouring only the second stop (afbreken) that the run
// controller asks for when it has waited long enough; without a kept teacher
// placement none is made. The department's tables and cost are in step with
// its placements whatever cut the run short.
//
// Threads: runs on the thread that calls it (the run controller's worker);
// writes the department and the solvers without a lock. Either stop and the
// department's busy flag may be changed from any thread.

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/BewaardeIndeling.h"
#include "engine/DocLokCSOP.h"
#include "engine/Indeler.h"
#include "engine/RunContext.h"
#include "engine/RunDelen.h"

class CAfdeling;

// What the scheme maker publishes as it goes, for the run controller's
// snapshot. Called on the scheme maker's thread.
class CSchemaMakerVolger {
  public:
    virtual ~CSchemaMakerVolger() = default;
    // The figures as they stand.
    virtual void OnStatistiek(const CSchemaMakerStatistiek& statistiek) = 0;
    // The search mode: aangeslagen, or normal again.
    virtual void OnAangeslagen(bool aangeslagen) = 0;
    // A better placement is in the department, assigned.
    virtual void OnVerbetering(const CAfdeling& afd) = 0;
};

class CSchemaMaker {
  public:
    static constexpr double kGeenKosten = 1e200;
    // The teacher placement's quick assignment during the search, in ms.
    static constexpr int kSnelLimietZoeken = 2000;

    // volger may be null: no snapshot, no published figures.
    CSchemaMaker(const CRunDelen& delen, const CSchemaMakerOpties& opties,
                 CSchemaMakerVolger* volger = nullptr);

    // The run. ctx's stop (and deadline) ends the search and the teacher
    // placements, afbreken a final assignment that has no kept one to fall
    // back on.
    const CSchemaMakerStatistiek& Run(const CRunContext& ctx, std::stop_token afbreken = {});
    const CSchemaMakerStatistiek& GetStatistiek() const { return m_statistiek; }

  private:
    bool IsGestopt() const;
    double NuMs() const;
    // The package analysis; the rest-cluster flags go when it had to sort.
    void SortPakketten();
    void ClearRestclusterFlags();
    // The rest-cluster problem for the current placement when the plan is
    // not computed: every hour on a quarp of its own (identiteit), or the
    // greedy plan.
    void UpdateRestclusters(bool identiteit);
    void SetDocOK(bool ok);
    void Meld(const std::string& tekst);
    void Publiceer();

    // One pass; false when the passes end.
    bool Ronde();
    // A complete placement: assigned, perhaps teachers placed, kept when
    // better. False when a stop cut it short.
    bool Verwerk();
    void Verbetering();
    void Slot();
    void PlaatsDocentenSlot();

    CAfdeling& m_afd;
    CRunDelen m_delen;
    CSchemaMakerOpties m_opties;
    CSchemaMakerVolger* m_volger;
    // Of the run in progress; empty outside Run.
    const CRunContext* m_ctx = nullptr;
    std::stop_token m_afbreken;
    std::optional<CIndeler> m_indeler;

    CSchemaMakerStatistiek m_statistiek;
    double m_beginMs = 0.0;
    bool m_memo = false;
    bool m_gestopt = false;
    bool m_docOk = false;
    bool m_restMeldingGedaan = false;
    bool m_afwijkingGemeld = false;
    // The assignment and teacher placement of the best placement, for a stop
    // that cuts the final steps short.
    CBewaardeIndeling m_besteIndeling;
    std::optional<DocLokPlaatsing> m_besteDocenten;
};
