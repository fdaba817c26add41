// The fast walk over one student's placements.

#include "engine/IndelingZoeker.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/IndeelHulp.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

// Steps between two looks at the stop: some tens of microseconds.
constexpr unsigned kStopInterval = 4096;

}  // namespace

bool CIndelingZoeker::Begin(const CLeerling& ll, bool voorkeur) {
    m_afd = ll.GetAfdeling();
    const CAfdeling& afd = *m_afd;
    // A line set holds the periods its first line's set holds; the masks
    // stand in for the sets only when all of them agree and fit.
    const int perioden = MaskerPerioden(ll);
    if (perioden < 0) return false;
    m_perioden = perioden;

    m_vakken.clear();
    m_masker.clear();
    m_begin.clear();
    m_lijn.clear();
    m_koppelBits.clear();
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v); v = PositieEntry(ll, v).m_volgendVak) {
        m_vakken.push_back(v);
        m_masker.push_back(UrenMasker(*v, perioden));
        const int eerste = static_cast<int>(m_lijn.size());
        m_begin.push_back(eerste);
        m_koppelBits.push_back(0);
        // The pin and the identiek requirement on the linked subjects depend
        // on the student's package alone.
        const int sn = v->m_nummer;
        auto neem = [&](int l) {
            if (ll.IsVerboden(v, l)) return;
            if (afd.m_identiekMerk[sn][l] && !IdentiekToegestaan(ll, v, l)) return;
            if (afd.m_doorsnedeMerk[sn][l] || v->m_heeftIdentiek)
                m_koppelBits.back() |= std::uint64_t{1}
                                       << (static_cast<int>(m_lijn.size()) - eerste);
            m_lijn.push_back(static_cast<std::uint8_t>(l));
        };
        if (!voorkeur) {
            for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) neem(l);
            continue;
        }
        // A preference that is no placed line falls back to the first line;
        // without one the subject has no line at all.
        int start = ll.m_voorkeur[v->m_positie];
        if (start != 0 && !v->IsPlacedAt(start)) start = v->NextPlace(0);
        if (start == 0) continue;
        for (int l = start; l != 0; l = v->NextPlace(l)) neem(l);
        for (int l = v->NextPlace(0); l != start; l = v->NextPlace(l)) neem(l);
    }
    m_aantal = static_cast<int>(m_vakken.size());
    m_begin.push_back(static_cast<int>(m_lijn.size()));
    if (!LijnenInMasker(m_begin)) return false;
    m_index.assign(static_cast<std::size_t>(m_aantal), -1);
    m_vrij.assign(static_cast<std::size_t>(m_aantal), 0);
    m_cluster.assign(static_cast<std::size_t>(m_aantal), 0);
    m_bezet.fill(0);
    m_som.assign(static_cast<std::size_t>(m_aantal) + 1, 0.0);
    m_termen.clear();
    m_geldig = 0;
    m_begroot = false;
    m_snoei = false;
    m_gestopt = false;
    m_stappen = 0;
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

void CIndelingZoeker::HaalLaatsteWeg() {
    const std::size_t du = static_cast<std::size_t>(m_aantal - 1);
    m_bezet[m_cluster[du]] &= ~m_masker[du];
    m_geldig = std::min(m_geldig, m_aantal - 1);
}

bool CIndelingZoeker::Zoek(int doel, int d) {
    // Every placement of every student passes here, several times: the
    // step of one subject is written out on local pointers, and a subject's
    // free lines are found for all of them at once when it starts afresh.
    const int* begin = m_begin.data();
    const std::uint64_t* masker = m_masker.data();
    const std::uint64_t* koppelBits = m_koppelBits.data();
    const std::uint8_t* lijnen = m_lijn.data();
    int* index = m_index.data();
    std::uint64_t* vrijNa = m_vrij.data();
    std::uint16_t* cluster = m_cluster.data();
    std::uint64_t* bezet = m_bezet.data();
    int geldig = m_geldig;
    bool gevonden = false;
    double* som = m_som.data();
    const int laatste = m_aantal - 1;
    while (d >= 0) {
        if (m_ctx && ++m_stappen % kStopInterval == 0 && m_ctx->IsGestopt()) {
            m_gestopt = true;
            Leeg();
            return false;
        }
        const std::uint64_t m = masker[d];
        const int b = begin[d];
        std::uint64_t vrij;
        if (index[d] < 0) {
            vrij = 0;
            for (int j = 0, n = begin[d + 1] - b; j < n; ++j)
                vrij |= std::uint64_t{(bezet[lijnen[b + j]] & m) == 0} << j;
        } else {
            // Subjects on one line never share a period, so taking its own
            // periods off its line leaves the others' there; its other lines
            // are as free as when it started.
            bezet[cluster[d]] &= ~m;
            vrij = vrijNa[d];
        }
        geldig = std::min(geldig, d);
        // The running sum of the subjects before d is at hand.
        const bool snoei = m_snoei && d < laatste && geldig == d;
        int j = -1;
        while (vrij != 0) {
            const int k = std::countr_zero(vrij);
            vrij &= vrij - 1;
            if ((koppelBits[d] >> k) & 1u && Conflict(d, lijnen[b + k])) continue;
            if (snoei) {
                const int l = lijnen[b + k];
                double met = som[d];
                TelOp(met, m_termen[static_cast<std::size_t>(b + k)], m_straf);
                const std::uint64_t bezetK =
                    m_kLijn > 0 ? bezet[m_kLijn] | (l == m_kLijn ? m : 0) : 0;
                if (met + m_restMin[static_cast<std::size_t>(d) + 1] +
                        LeegloopOndergrens(d, bezetK) - m_marge >
                    m_grens)
                    continue;
                som[d + 1] = met;
                geldig = d + 1;
            }
            j = k;
            break;
        }
        if (j >= 0) {
            index[d] = j;
            vrijNa[d] = vrij;
            cluster[d] = lijnen[b + j];
            bezet[lijnen[b + j]] |= m;
            if (d == doel) {
                gevonden = true;
                break;
            }
            // The subjects after d start again from their first line.
            ++d;
        } else {
            index[d] = -1;
            cluster[d] = 0;
            --d;
        }
    }
    m_geldig = geldig;
    return gevonden;
}

void CIndelingZoeker::Leeg() {
    std::fill(m_index.begin(), m_index.end(), -1);
    std::fill(m_cluster.begin(), m_cluster.end(), 0);
    m_bezet.fill(0);
    m_geldig = 0;
}

bool CIndelingZoeker::Eerste() {
    Leeg();
    if (m_gestopt) return false;
    for (int t = 0; t < m_aantal; ++t)
        if (!Zoek(t, t)) return false;
    return true;
}

bool CIndelingZoeker::Volgende() {
    return !m_gestopt && m_aantal > 0 && Zoek(m_aantal - 1, m_aantal - 1);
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

    // The bound: per subject its cheapest line. The sums of the walk and of
    // the bound round differently, by far less than the margin.
    m_restMin.assign(static_cast<std::size_t>(m_aantal) + 1, 0.0);
    m_kBereik.assign(static_cast<std::size_t>(m_aantal) + 1, 0);
    m_periodenMasker =
        m_perioden >= kMaskerBits ? ~std::uint64_t{0} : (std::uint64_t{1} << m_perioden) - 1;
    const double leegloop = m_kLijn > 0 ? static_cast<double>(m_perioden) * m_kStraf : 0.0;
    double grootte = std::abs(m_basis) + std::abs(leegloop);
    for (int d = m_aantal - 1; d >= 0; --d) {
        std::uint64_t bereik = m_kBereik[static_cast<std::size_t>(d) + 1];
        for (int j = m_begin[static_cast<std::size_t>(d)];
             j < m_begin[static_cast<std::size_t>(d) + 1]; ++j)
            if (m_kLijn > 0 && m_lijn[static_cast<std::size_t>(j)] == m_kLijn)
                bereik |= m_masker[static_cast<std::size_t>(d)];
        m_kBereik[static_cast<std::size_t>(d)] = bereik;
    }
    for (int d = m_aantal - 1; d >= 0; --d) {
        double minst = 0.0;
        double grootst = 0.0;
        for (int j = m_begin[static_cast<std::size_t>(d)];
             j < m_begin[static_cast<std::size_t>(d) + 1]; ++j) {
            const LeerlingVakTermen& t = m_termen[static_cast<std::size_t>(j)];
            double waarde = 0.0;
            TelOp(waarde, t, m_straf);
            minst = j == m_begin[static_cast<std::size_t>(d)] ? waarde : std::min(minst, waarde);
            // What the pieces can move a running sum by, one by one.
            grootst = std::max(
                grootst, std::abs(t.optimum) + std::abs(t.maximum) + std::abs(t.klassencluster) +
                             std::abs(static_cast<double>(m_straf)) * t.gemarkeerdeUren);
        }
        m_restMin[static_cast<std::size_t>(d)] = m_restMin[static_cast<std::size_t>(d) + 1] + minst;
        grootte += grootst;
    }
    m_marge = 1e-12 * (m_aantal + 2) * (grootte + 1.0);
    m_begroot = true;
    m_snoei = false;
}

double CIndelingZoeker::LeegloopOndergrens(int d, std::uint64_t bezetK) const {
    if (m_kLijn == 0) return 0.0;
    // Later subjects only add periods: a penalty counts at least where none
    // of them can reach, a bonus at most where the line is idle now.
    if (m_kStraf >= 0) bezetK |= m_kBereik[static_cast<std::size_t>(d) + 1];
    return static_cast<double>(m_kStraf) * std::popcount(m_periodenMasker & ~bezetK);
}

void CIndelingZoeker::ZetGrens(double grens) {
    m_grens = grens;
    m_snoei = m_begroot && std::isfinite(grens);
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
    CLeerling::BewaardeClusters& bewaard =
        ll.GetBewaard(VolledigeIndelingVak(*ll.GetAfdeling())->m_nummer);
    const std::size_t n = std::min(clusters.size(), bewaard.size());
    std::copy_n(clusters.begin(), n, bewaard.begin());
}

void CIndelingZoeker::Schrijf(CLeerling& ll, const std::vector<std::uint16_t>& clusters) {
    BewaarAlsSnapshot(ll, clusters);
    ll.RestoreIndeling(VolledigeIndelingVak(*ll.GetAfdeling()));
}
