#pragma once
// A fast walk over one student's placements for the loops that visit every
// placement of every student: the count and the two passes of Indelen, and
// the turbo's passes.
//
// It visits exactly the placements that Volgende (or VolgendeVoorkeur)
// visits, in the same order, but on a private copy of what the tests read:
// per subject the lines that its pin and the identiek requirement leave
// (neither changes while the student is searched), per line the periods in
// which the student is busy there as a bit mask, and the clusters in an
// array. The link tests that depend on the earlier subjects' groups are made
// as HeeftConflict makes them. The student is read, never changed, until
// Schrijf puts a placement into it.
//
// The candidate cost is kept as running sums over the subjects in list
// order, so a step that moves only the last subjects recounts only theirs.
// Each sum is formed term by term in the order ComputeLeerlingKosten and
// ComputeKandidaatKosten form it, so both give the same double, bit for bit,
// and the tie rules of the passes cannot tell them apart. A pass that has a
// best cost may let the walk pass over whole branches that cannot beat it
// (ZetGrens); the count always visits everything.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/Kosten.h"

class CAfdeling;
class CLeerling;
class CVak;
class CRunContext;

class CIndelingZoeker {
  public:
    // A search that steps on without finding a placement looks at ctx's stop
    // now and then (none without ctx); a stop ends it as if nothing were
    // left, with no clusters. ctx must outlive the walker.
    explicit CIndelingZoeker(const CRunContext* ctx = nullptr) : m_ctx(ctx) {}

    // Takes the student's subjects and the lines each may take. voorkeur: the
    // lines of each subject are taken cyclically from its preferred line, as
    // VolgendeVoorkeur takes them. False when the walk cannot stand in for
    // Volgende (more periods than a mask holds, line sets of unequal sizes);
    // the caller then steps the student itself.
    bool Begin(const CLeerling& ll, bool voorkeur = false);
    bool IsGestopt() const { return m_gestopt; }

    // The first placement; false when the student has none.
    bool Eerste();
    // The next placement after the present one; false when none is left.
    bool Volgende();
    // Every placement after the present one, in turn, until bezoek returns
    // false; the same as Volgende in a loop, but the last subject's lines are
    // run through on the spot.
    template <class Bezoek>
    void BezoekVolgende(Bezoek bezoek);
    // Counts the present placement and every later one, in batches: tel(m)
    // gets the placements that differ in the last subject only, and ends the
    // count by returning false. The student ends without a placement.
    template <class Tel>
    void TelVanaf(Tel tel);

    // The clusters of the present placement, in list order.
    const std::vector<std::uint16_t>& Clusters() const { return m_cluster; }

    // Prices every allowed line against the department's present group
    // tables and options. Call after Begin and before Kosten, and again when
    // those change. metLeegloop: Kosten is ComputeKandidaatKosten, else
    // ComputeLeerlingKosten.
    void BegroKosten(const CAfdeling& afd, bool metLeegloop);
    // The cost of the present placement, which must be complete.
    double Kosten();
    // From now on the walk may pass over placements whose cost is surely
    // above grens: those below a subject's line where a lower bound of them
    // all, less a margin far above any rounding, is above it. A pass that
    // takes only costs at most its best so far never misses one it would
    // take. Until Begin or BegroKosten; an infinite grens passes over nothing.
    void ZetGrens(double grens);

    // Gives the student these clusters (list order) as its placement and
    // keeps it as its full snapshot, as SaveIndeling and RestoreIndeling of
    // the scheme's last subject would.
    static void Schrijf(CLeerling& ll, const std::vector<std::uint16_t>& clusters);
    // Only the snapshot, the student keeping its present clusters.
    static void BewaarAlsSnapshot(CLeerling& ll, const std::vector<std::uint16_t>& clusters);

  private:
    // Takes the last subject off its line.
    void HaalLaatsteWeg();
    // Steps back and forth from subject d, each step moving one subject to
    // its next allowed line (or, when none is left, unplacing it and going
    // back to the one before), until subject doel is placed; false when the
    // subjects before d are exhausted.
    bool Zoek(int doel, int d);
    // Tests 2 and 3 of line l of subject d against the clusters of the
    // subjects before d.
    bool Conflict(int d, int l) const;
    void Leeg();
    // The least the idle term of the class-cluster line can come to when
    // the subjects up to d leave bezetK taken there.
    double LeegloopOndergrens(int d, std::uint64_t bezetK) const;

    const CAfdeling* m_afd = nullptr;
    const CRunContext* m_ctx = nullptr;
    bool m_gestopt = false;
    unsigned m_stappen = 0;
    int m_aantal = 0;
    std::vector<const CVak*> m_vakken;
    std::vector<std::uint64_t> m_masker;  // per subject: the periods with hours
    // Per subject its allowed lines, from m_begin[d] to m_begin[d + 1] in the
    // flat arrays with their cost terms; a subject's lines by index are bits.
    std::vector<int> m_begin;
    std::vector<std::uint8_t> m_lijn;
    std::vector<std::uint64_t> m_koppelBits;  // per subject: its lines that need the link tests
    std::vector<LeerlingVakTermen> m_termen;
    // Per subject: index of its line among its own, -1 when unplaced, and its
    // lines after that one that the subjects before it leave free.
    std::vector<int> m_index;
    std::vector<std::uint64_t> m_vrij;
    std::vector<std::uint16_t> m_cluster;
    std::array<std::uint64_t, 64> m_bezet{};  // per line: the periods taken
    // Running sums of the cost: m_som[d] holds the subjects before d; valid
    // up to m_geldig, the first subject that moved since they were formed.
    std::vector<double> m_som;
    int m_geldig = 0;
    double m_basis = 0.0;
    // Per subject: the least its subjects from there on can add, without the
    // idle term; the margin for rounding; the bound and whether it holds.
    std::vector<double> m_restMin;
    // Per subject: the periods that it and the subjects after it could still
    // fill on the class-cluster line.
    std::vector<std::uint64_t> m_kBereik;
    std::uint64_t m_periodenMasker = 0;
    double m_marge = 0.0;
    double m_grens = 0.0;
    bool m_begroot = false;
    bool m_snoei = false;
    int m_perioden = 0;         // periods of the line sets
    int m_kLijn = 0;            // the class-cluster line when its idle term counts
    std::int32_t m_kStraf = 0;  // its penalty per idle period
    std::int32_t m_straf = 0;   // penalty per period on a marked line
};

template <class Bezoek>
void CIndelingZoeker::BezoekVolgende(Bezoek bezoek) {
    if (m_gestopt || m_aantal == 0) return;
    const int d = m_aantal - 1;
    const std::size_t du = static_cast<std::size_t>(d);
    const int begin = m_begin[du];
    const std::uint64_t masker = m_masker[du];
    for (;;) {
        // The rest of the last subject's lines after the present one.
        HaalLaatsteWeg();
        for (std::uint64_t vrij = m_vrij[du]; vrij != 0;) {
            const int j = std::countr_zero(vrij);
            vrij &= vrij - 1;
            const int l = m_lijn[static_cast<std::size_t>(begin + j)];
            if ((m_koppelBits[du] >> j) & 1u && Conflict(d, l)) continue;
            m_index[du] = j;
            m_cluster[du] = static_cast<std::uint16_t>(l);
            m_bezet[static_cast<std::size_t>(l)] |= masker;
            m_geldig = std::min(m_geldig, d);
            if (!bezoek()) {
                m_vrij[du] = vrij;
                return;
            }
            m_bezet[static_cast<std::size_t>(l)] &= ~masker;
        }
        m_index[du] = -1;
        m_cluster[du] = 0;
        // The earlier subjects move on; the last starts again from its first line.
        if (!Zoek(d, d - 1) || !bezoek()) return;
    }
}

template <class Tel>
void CIndelingZoeker::TelVanaf(Tel tel) {
    if (m_aantal == 0) {
        tel(1);
        return;
    }
    const int d = m_aantal - 1;
    const std::size_t du = static_cast<std::size_t>(d);
    const int begin = m_begin[du];
    while (!m_gestopt) {
        // The present placement and the last subject's later lines that the
        // earlier subjects leave free.
        const std::uint64_t vrij = m_vrij[du];
        int m = 1 + std::popcount(vrij & ~m_koppelBits[du]);
        for (std::uint64_t test = vrij & m_koppelBits[du]; test != 0; test &= test - 1)
            if (!Conflict(d, m_lijn[static_cast<std::size_t>(begin + std::countr_zero(test))])) ++m;
        HaalLaatsteWeg();
        m_index[du] = -1;
        m_cluster[du] = 0;
        if (!tel(m) || !Zoek(d, d - 1)) break;
    }
    Leeg();
}
