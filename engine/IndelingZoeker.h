#pragma once
// A fast walk over one student's placements for the loops that visit every
// placement of every student: the count and the two passes of Indelen.
//
// It visits exactly the placements that Volgende visits, in the same order,
// but on a private copy of what the tests read: per subject the lines that
// its pin and the identiek requirement leave (neither changes while the
// student is searched), per line the periods in which the student is busy
// there as a bit mask, and the clusters in an array. The link tests that
// depend on the earlier subjects' groups are made as HeeftConflict makes
// them. The student is read, never changed, until Schrijf puts a placement
// into it.
//
// The candidate cost (ComputeKandidaatKosten) is kept as running sums over the
// subjects in list order, so a step that moves only the last subjects recounts
// only theirs. Each sum is formed term by term in the order ComputeKandidaatKosten
// forms it, so both give the same double, bit for bit, and the tie rules of the
// passes cannot tell them apart.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Kosten.h"

class CAfdeling;
class CLeerling;
class CVak;

class CIndelingZoeker {
  public:
    // Takes the student's subjects and the lines each may take. False when the
    // walk cannot stand in for Volgende (more periods than a mask holds, line
    // sets of unequal sizes); the caller then steps the student itself.
    bool Begin(const CLeerling& ll);

    // The first placement; false when the student has none.
    bool Eerste();
    // The next placement after the present one; false when none is left.
    bool Volgende();

    int AantalVakken() const { return m_aantal; }
    // The cluster of subject i (list order) in the present placement.
    std::uint16_t Cluster(int i) const { return m_cluster[static_cast<std::size_t>(i)]; }
    const std::vector<std::uint16_t>& Clusters() const { return m_cluster; }

    // Prices every allowed line against the department's present group
    // tables and options. Call after Begin and before Kosten, and again when
    // those change. metLeegloop: Kosten is ComputeKandidaatKosten, else
    // ComputeLeerlingKosten.
    void BegroKosten(const CAfdeling& afd, bool metLeegloop);
    // The cost of the present placement, which must be complete.
    double Kosten();

    // Gives the student these clusters (list order) as its placement and
    // keeps it as its full snapshot, as SaveIndeling and RestoreIndeling of
    // the scheme's last subject would.
    static void Schrijf(CLeerling& ll, const std::vector<std::uint16_t>& clusters);
    // Only the snapshot, the student keeping its present clusters.
    static void BewaarAlsSnapshot(CLeerling& ll, const std::vector<std::uint16_t>& clusters);

  private:
    // Moves subject d to its next allowed line; false, with d unplaced, when
    // none is left.
    bool Stap(int d);
    // Steps back and forth from subject d until subject doel is placed.
    bool Zoek(int doel, int d);
    // Tests 2 and 3 of line l of subject d against the clusters of the
    // subjects before d.
    bool Conflict(int d, int l) const;

    const CAfdeling* m_afd = nullptr;
    int m_aantal = 0;
    std::vector<const CVak*> m_vakken;
    std::vector<std::uint64_t> m_masker;  // per subject: the periods with hours
    // Per subject its allowed lines, from m_begin[d] to m_begin[d + 1] in the
    // flat arrays; whether a line needs the link tests, and its cost terms.
    std::vector<int> m_begin;
    std::vector<std::uint8_t> m_lijn;
    std::vector<std::uint8_t> m_koppelTest;
    std::vector<LeerlingVakTermen> m_termen;
    std::vector<int> m_index;  // per subject: index of its line, -1 when unplaced
    std::vector<std::uint16_t> m_cluster;
    std::array<std::uint64_t, 64> m_bezet{};  // per line: the periods taken
    // Running sums of the cost: m_som[d] holds the subjects before d; valid
    // up to the first subject that moved since the last Kosten.
    std::vector<double> m_som;
    int m_geldig = 0;
    double m_basis = 0.0;
    int m_perioden = 0;         // periods of the line sets
    int m_kLijn = 0;            // the class-cluster line when its idle term counts
    std::int32_t m_kStraf = 0;  // its penalty per idle period
    std::int32_t m_straf = 0;   // penalty per period on a marked line
};
