// The fast walk over one student's placements.

#include "engine/IndelingZoeker.h"

#include <algorithm>

#include "engine/IndeelHulp.h"
#include "engine/LeerlingIndeling.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

constexpr int kMaskerBits = 64;

}  // namespace

bool CIndelingZoeker::Begin(const CLeerling& ll) {
    m_afd = ll.GetAfdeling();
    const CAfdeling& afd = *m_afd;
    // A line set holds the periods its first line's set holds; the masks
    // stand in for the sets only when all of them agree and fit.
    const int perioden = ll.m_lijnUren[0].PeriodCount();
    if (perioden > kMaskerBits) return false;
    for (const CPeriodeSet& set : ll.m_lijnUren)
        if (set.PeriodCount() != perioden) return false;
    m_perioden = perioden;

    m_vakken.clear();
    m_masker.clear();
    m_begin.clear();
    m_lijn.clear();
    m_koppelTest.clear();
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v); v = PositieEntry(ll, v).m_volgendVak) {
        m_vakken.push_back(v);
        // A line set takes a subject's hours in the periods both hold, and
        // the disjointness test looks at the same periods.
        std::uint64_t masker = 0;
        const int n = std::min(perioden, static_cast<int>(v->m_uren.Capacity()));
        for (int t = 0; t < n; ++t)
            if (v->m_uren.At(t) != 0) masker |= std::uint64_t{1} << t;
        m_masker.push_back(masker);
        m_begin.push_back(static_cast<int>(m_lijn.size()));
        // The pin and the identiek requirement on the linked subjects depend
        // on the student's package alone.
        const int sn = v->m_nummer;
        for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) {
            if (ll.IsVerboden(v, l)) continue;
            if (afd.m_identiekMerk[sn][l] && !IdentiekToegestaan(ll, v, l)) continue;
            m_lijn.push_back(static_cast<std::uint8_t>(l));
            m_koppelTest.push_back(afd.m_doorsnedeMerk[sn][l] || v->m_heeftIdentiek ? 1 : 0);
        }
    }
    m_aantal = static_cast<int>(m_vakken.size());
    m_begin.push_back(static_cast<int>(m_lijn.size()));
    m_index.assign(static_cast<std::size_t>(m_aantal), -1);
    m_cluster.assign(static_cast<std::size_t>(m_aantal), 0);
    m_bezet.fill(0);
    m_som.assign(static_cast<std::size_t>(m_aantal) + 1, 0.0);
    m_termen.clear();
    m_geldig = 0;
    return true;
}

bool CIndelingZoeker::Conflict(int d, int l) const {
    const CAfdeling& afd = *m_afd;
    const CVak* s = m_vakken[static_cast<std::size_t>(d)];
    const int sn = s->m_nummer;
    if (afd.m_doorsnedeMerk[sn][l]) {
        for (int j = 0; j < d; ++j) {
            const int pc = m_cluster[static_cast<std::size_t>(j)];
            const int pn = m_vakken[static_cast<std::size_t>(j)]->m_nummer;
            if (pc != 0 && afd.m_doorsnedeKoppelingen.HasKoppel(sn, pn, l, pc)) return true;
        }
    }
    if (s->m_heeftIdentiek) {
        const CKoppelTabel& identiek = *afd.m_identiekKoppelingen;
        if (afd.m_identiekMerk[sn][l]) {
            for (int j = 0; j < d; ++j) {
                const int pn = m_vakken[static_cast<std::size_t>(j)]->m_nummer;
                const int gekoppeld = identiek.GetGekoppeldeLijn(sn, pn, l);
                const int pc = m_cluster[static_cast<std::size_t>(j)];
                if (gekoppeld != 0 && pc != 0 && gekoppeld != pc) return true;
            }
        }
        for (int andere = s->NextPlace(0); andere != 0; andere = s->NextPlace(andere)) {
            if (andere == l || !afd.m_identiekMerk[sn][andere]) continue;
            for (int j = 0; j < d; ++j) {
                const int pc = m_cluster[static_cast<std::size_t>(j)];
                const int pn = m_vakken[static_cast<std::size_t>(j)]->m_nummer;
                if (pc != 0 && identiek.HasKoppel(sn, pn, andere, pc)) return true;
            }
        }
    }
    return false;
}

bool CIndelingZoeker::Stap(int d) {
    const std::size_t du = static_cast<std::size_t>(d);
    const int begin = m_begin[du];
    const int einde = m_begin[du + 1];
    const std::uint64_t masker = m_masker[du];
    int& index = m_index[du];
    // Subjects on one line never share a period, so taking the subject's own
    // periods off its line leaves the others' there.
    if (index >= 0) m_bezet[m_cluster[du]] &= ~masker;
    m_geldig = std::min(m_geldig, d);
    for (int j = begin + index + 1; j < einde; ++j) {
        const int l = m_lijn[static_cast<std::size_t>(j)];
        if (m_bezet[static_cast<std::size_t>(l)] & masker) continue;
        if (m_koppelTest[static_cast<std::size_t>(j)] && Conflict(d, l)) continue;
        index = j - begin;
        m_cluster[du] = static_cast<std::uint16_t>(l);
        m_bezet[static_cast<std::size_t>(l)] |= masker;
        return true;
    }
    index = -1;
    m_cluster[du] = 0;
    return false;
}

bool CIndelingZoeker::Zoek(int doel, int d) {
    for (;;) {
        if (d < 0) return false;
        if (Stap(d)) {
            if (d == doel) return true;
            // The subjects after d start again from their first line.
            ++d;
        } else {
            --d;
        }
    }
}

bool CIndelingZoeker::Eerste() {
    std::fill(m_index.begin(), m_index.end(), -1);
    std::fill(m_cluster.begin(), m_cluster.end(), 0);
    m_bezet.fill(0);
    m_geldig = 0;
    for (int t = 0; t < m_aantal; ++t)
        if (!Zoek(t, t)) return false;
    return true;
}

bool CIndelingZoeker::Volgende() {
    return m_aantal > 0 && Zoek(m_aantal - 1, m_aantal - 1);
}

void CIndelingZoeker::BegroKosten(const CAfdeling& afd, bool metLeegloop) {
    const LeerlingKostenFactoren f(afd);
    m_basis = LeerlingKostenBasis(afd, f);
    m_straf = f.straf;
    m_termen.resize(m_lijn.size());
    for (int d = 0; d < m_aantal; ++d) {
        const CVak* s = m_vakken[static_cast<std::size_t>(d)];
        for (int j = m_begin[static_cast<std::size_t>(d)];
             j < m_begin[static_cast<std::size_t>(d) + 1]; ++j)
            m_termen[static_cast<std::size_t>(j)] =
                BerekenLeerlingVakTermen(afd, f, s, m_lijn[static_cast<std::size_t>(j)]);
    }
    m_kLijn = 0;
    if (metLeegloop && KlassenclusterTelt(afd) && afd.m_klassenclusterLijn < CLeerling::kLijnSets) {
        m_kLijn = afd.m_klassenclusterLijn;
        m_kStraf = afd.m_strafLeegloopKlassencluster;
    }
    m_som[0] = m_basis;
    m_geldig = 0;
}

double CIndelingZoeker::Kosten() {
    for (int d = m_geldig; d < m_aantal; ++d) {
        const std::size_t du = static_cast<std::size_t>(d);
        double som = m_som[du];
        TelOp(som, m_termen[static_cast<std::size_t>(m_begin[du] + m_index[du])], m_straf);
        m_som[du + 1] = som;
    }
    m_geldig = m_aantal;
    double kosten = m_som[static_cast<std::size_t>(m_aantal)];
    if (m_kLijn > 0) {
        const std::uint64_t bezet = m_bezet[static_cast<std::size_t>(m_kLijn)];
        for (int t = 0; t < m_perioden; ++t)
            if (!((bezet >> t) & 1u)) kosten += m_kStraf;
    }
    return kosten;
}

void CIndelingZoeker::BewaarAlsSnapshot(CLeerling& ll, const std::vector<std::uint16_t>& clusters) {
    CLeerlingVak& entry = ll.GetEntry(VolledigeIndelingVak(*ll.GetAfdeling())->m_nummer);
    const std::size_t n = std::min(clusters.size(), entry.m_bewaardeClusters.size());
    std::copy_n(clusters.begin(), n, entry.m_bewaardeClusters.begin());
}

void CIndelingZoeker::Schrijf(CLeerling& ll, const std::vector<std::uint16_t>& clusters) {
    BewaarAlsSnapshot(ll, clusters);
    ll.RestoreIndeling(VolledigeIndelingVak(*ll.GetAfdeling()));
}
