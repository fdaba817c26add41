#pragma once
// Small pieces the assignment passes, the placement walker and the student
// placement share; not part of the engine's API.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

// The passes look at the stop once per this many placements tried.
inline constexpr unsigned kIndeelPeilInterval = 256;
// The placement count looks at the clock and the stop every this many
// placements; Indelen's count hands over to the turbo at the first student
// whose count reaches it once its waiting time has passed.
inline constexpr int kTelInterval = 100;

// Progress of a pass over n students at the i-th.
inline int VoortgangPercentage(int i, int n) {
    return n > 0 ? i * 100 / n : 100;
}

// Periods (and lines) as bits of one word.
inline constexpr int kMaskerBits = 64;

// The number of periods of a student's line sets when all of them hold the
// same number and it fits a mask; -1 otherwise.
inline int MaskerPerioden(const CLeerling& ll) {
    const int perioden = ll.m_lijnUren[0].PeriodCount();
    if (perioden > kMaskerBits) return -1;
    for (const CPeriodeSet& set : ll.m_lijnUren)
        if (set.PeriodCount() != perioden) return -1;
    return perioden;
}

// A line set takes a subject's hours in the periods both hold, and the
// disjointness test looks at the same periods: those of 0..perioden-1 in
// which the subject has hours, as bits.
inline std::uint64_t UrenMasker(const CVak& v, int perioden) {
    std::uint64_t masker = 0;
    const int n = std::min(perioden, static_cast<int>(v.m_uren.Capacity()));
    for (int t = 0; t < n; ++t)
        if (v.m_uren.At(t) != 0) masker |= std::uint64_t{1} << t;
    return masker;
}

// Whether every subject's lines, begin[d]..begin[d + 1] in a flat list, fit
// a mask.
inline bool LijnenInMasker(const std::vector<int>& begin) {
    for (std::size_t d = 0; d + 1 < begin.size(); ++d)
        if (begin[d + 1] - begin[d] > kMaskerBits) return false;
    return true;
}

inline bool IsLegeVak(const CVak* v) {
    return v->m_positie == 0;
}

// The subject whose entry keeps a student's full placement.
inline CVak* VolledigeIndelingVak(const CAfdeling& afd) {
    return afd.GetVakOpPositie(afd.m_aantalVakken);
}

// Test 5 of an allowed line l of subject s for the student: the student
// takes every subject whose group is identiek-linked to (s, l). l = 0 (the
// end of the lines) passes.
inline bool IdentiekToegestaan(const CLeerling& ll, const CVak* s, int l) {
    if (l == 0) return true;
    const CAfdeling& afd = *ll.GetAfdeling();
    const int sn = s->m_nummer;
    if (!afd.m_identiekMerk[sn][l]) return true;
    const CKoppelTabel& identiek = *afd.m_identiekKoppelingen;
    for (int k = 1; k <= identiek.GetAantal(); ++k) {
        const CKoppel& a = identiek.GetEerste(k);
        const CKoppel& b = identiek.GetTweede(k);
        int ander = -1;
        if (a.Is(sn, l))
            ander = b.vak;
        else if (b.Is(sn, l))
            ander = a.vak;
        if (ander < 0) continue;
        if (ander >= CLeerling::kMaxVakken || !ll.GetEntry(ander).m_genomen) return false;
    }
    return true;
}

// A subject's entry of the student by the subject's position. The placement
// loops walk the student's subjects millions of times; while the department
// is sorted the entries by position are at hand without the checked lookup
// by number.
inline CLeerlingVak& PositieEntry(CLeerling& ll, const CVak* v) {
    CLeerlingVak& e = *ll.m_vakkenOpPositie[v->m_positie];
    assert(e.m_vak == v);
    return e;
}
inline const CLeerlingVak& PositieEntry(const CLeerling& ll, const CVak* v) {
    const CLeerlingVak& e = *ll.m_vakkenOpPositie[v->m_positie];
    assert(e.m_vak == v);
    return e;
}

// CLeerling::SetCluster on an entry at hand: the hours leave the old line's
// set and join the new one's.
inline void ZetCluster(CLeerling& ll, CLeerlingVak& e, const CVak* v, int lijn) {
    if (e.m_cluster != 0) ll.m_lijnUren[e.m_cluster] -= v->m_uren;
    e.m_cluster = static_cast<std::uint16_t>(lijn);
    if (lijn != 0) ll.m_lijnUren[static_cast<std::size_t>(lijn)] += v->m_uren;
}

// Adds the student (sign 1) to the groups of its clusters, or takes it out
// (sign -1).
inline void WijzigGroepen(CAfdeling& afd, const CLeerling& ll, int teken) {
    const int lijnen = afd.m_aantalLijnen;
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v);) {
        const CLeerlingVak& e = PositieEntry(ll, v);
        const int l = e.m_cluster;
        v = e.m_volgendVak;
        if (l == 0 || l > lijnen) continue;
        const int a = e.m_vak->m_positie;
        afd.m_groepAantal(a, l) = static_cast<std::uint16_t>(afd.m_groepAantal(a, l) + teken);
        afd.m_groepGewicht(a, l) += teken * ll.GetKans();
    }
}

inline void VoegToeAanGroepen(CAfdeling& afd, const CLeerling& ll) {
    WijzigGroepen(afd, ll, 1);
}

inline void HaalUitGroepen(CAfdeling& afd, const CLeerling& ll) {
    WijzigGroepen(afd, ll, -1);
}

// The student's clusters in list order, and back.
inline std::vector<std::uint16_t> LeesClusters(const CLeerling& ll) {
    std::vector<std::uint16_t> c;
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v); v = ll.GetVolgendVak(v))
        c.push_back(static_cast<std::uint16_t>(ll.GetCluster(v)));
    return c;
}

inline void ZetClusters(CLeerling& ll, const std::vector<std::uint16_t>& c) {
    ll.ClearClusters();
    std::size_t k = 0;
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v) && k < c.size(); v = ll.GetVolgendVak(v))
        ll.SetCluster(v, c[k++]);
}
