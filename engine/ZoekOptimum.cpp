// The optimum search: depth first over the subjects in slot order, each level
// enumerating the group placements of one subject, placing the distinct
// packages that take it and cutting off what cannot beat the best cost by
// more than half a point.
//
// The search keeps its state in the subjects (their enumerations and saved
// placements) and in the representatives' snapshots, not on the stack: a call
// at a level goes on where the last one left off.

#include <algorithm>

#include "engine/IndeelHulp.h"
#include "engine/Indeler.h"
#include "engine/Kosten.h"
#include "engine/LeerlingIndeling.h"
#include "model/Afdeling.h"
#include "model/Check.h"
#include "platform/Clock.h"

namespace {

// The search looks at its flags and its clock this often: once per so many
// placements of a subject, and once per so many packages placed.
constexpr unsigned kPeilCombinaties = 64;
constexpr unsigned kPeilPakketten = 16;
constexpr double kMarge = 0.5;

}  // namespace

bool CIndeler::IsTijdOverschreden() const {
    const std::int64_t verstreken = m_ctx.GetClock().Seconds() - m_afd.m_startTijd;
    const int grens = m_afd.m_aangeslagen ? m_afd.m_zoektijdAangeslagen : m_afd.m_zoektijd;
    return verstreken > grens;
}

bool CIndeler::IsZoekGestopt() const {
    return IsGestopt() || !m_afd.IsMakingSchema();
}

void CIndeler::BewaarIndelingTotVak(CVak* vak) {
    CAfdeling& afd = m_afd;
    CCheck::Verify(afd.m_gesorteerd, CCheck::kFatal,
                   "Afdeling niet gesorteerd bij bewaren eerste indeling t/m vak");
    CLeerling* sentinel = afd.GetSentinel();
    for (CLeerling* r = afd.m_vakLijstKop[vak->m_positie]; r != sentinel;
         r = r->m_volgendeInVak[vak->m_positie])
        r->SaveIndeling(vak);
}

void CIndeler::BewaarVakken() {
    for (int a = 1; a <= m_afd.m_aantalVakken; ++a) m_afd.GetVakOpPositie(a)->SaveSecondPlacement();
}

void CIndeler::HerstelVakken() {
    for (int a = 1; a <= m_afd.m_aantalVakken; ++a)
        m_afd.GetVakOpPositie(a)->RestoreSecondPlacement();
}

void CIndeler::ZetStartNiveau(int a, CVak* s) {
    CAfdeling& afd = m_afd;
    afd.m_nietIngedeeldPerVak[static_cast<std::size_t>(a)] =
        afd.m_nietIngedeeldPerVak[static_cast<std::size_t>(a - 1)];
    CLeerling* sentinel = afd.GetSentinel();
    for (CLeerling* r = afd.m_vakLijstKop[s->m_positie]; r != sentinel;
         r = r->m_volgendeInVak[s->m_positie]) {
        r->m_zoekVast = 0;
        // Unplaceable at an earlier level: its snapshot there has no first
        // cluster, since a failed search leaves no clusters at all.
        const CVak* p = r->GetVorigVak(s);
        r->m_zoekWeg = !IsLegeVak(p) && r->GetBewaard(p->m_nummer)[0] == 0 ? 1 : 0;
    }
}

void CIndeler::ZoekOptimum(int a, bool& found, bool& stopped, bool& timedOut) {
    CAfdeling& afd = m_afd;
    stopped = IsZoekGestopt();
    timedOut = IsTijdOverschreden();
    if (stopped || timedOut) return;
    found = false;
    if (a <= 0 || a > afd.m_aantalVakken || a >= kMatrixVakken) return;

    CVak* s = afd.GetVakOpPositie(a);
    const std::size_t pos = s->m_positie;
    CLeerling* sentinel = afd.GetSentinel();
    auto& perVak = afd.m_nietIngedeeldPerVak;
    const double straf = afd.m_strafNietIngedeeld;
    auto grens = [&](int nietIngedeeld) {
        afd.m_grensKosten = nietIngedeeld * straf + afd.m_vakKosten + afd.m_roosterbreedteKosten;
        return afd.m_grensKosten;
    };
    auto peil = [&]() {
        stopped = IsZoekGestopt();
        timedOut = IsTijdOverschreden();
        if (stopped || timedOut) found = false;
        return stopped || timedOut;
    };

    for (;;) {
        ZetStartNiveau(a, s);
        const int vorigNiveau = perVak[static_cast<std::size_t>(a - 1)];
        unsigned combinaties = 0;
        for (;;) {
            s->NextCombination();
            if (!s->IsCombinatieActief()) break;
            ++m_zoekStatistiek.combinaties;
            if (++combinaties % kPeilCombinaties == 0 && peil()) return;
            ComputeRoosterbreedte(afd, a);
            if (!(grens(vorigNiveau) < afd.m_besteKosten - kMarge)) {
                ++m_zoekStatistiek.afgewezen;
                continue;
            }
            for (CLeerling* r = afd.m_vakLijstKop[pos]; r != sentinel;
                 r = r->m_volgendeInVak[pos]) {
                // Clear s first: its hours may sit on a line set the restore
                // below rebuilds anyway.
                r->SetCluster(s, 0);
                CVak* p = r->GetVorigVak(s);
                if (!IsLegeVak(p))
                    r->RestoreIndeling(p);
                else
                    r->ClearClusters();
            }
            // The count starts afresh for every placement of s: every package
            // is judged on this placement alone, so an early end on one
            // placement never leaves stale marks that count against the next.
            found = true;
            int nietIngedeeld = vorigNiveau;
            unsigned pakketten = 0;
            for (CLeerling* r = afd.m_vakLijstKop[pos]; r != sentinel && found;
                 r = r->m_volgendeInVak[pos]) {
                if (++pakketten % kPeilPakketten == 0 && peil()) return;
                if (r->m_zoekWeg) {
                    r->m_zoekVast = 1;
                    continue;
                }
                // One package can backtrack long through its earlier subjects.
                bool onderbroken = false;
                const bool geplaatst = Volgende(*r, s, [&] {
                    onderbroken = peil();
                    return onderbroken;
                });
                if (onderbroken) return;
                if (geplaatst) {
                    r->m_zoekVast = 0;
                } else {
                    r->m_zoekVast = 1;
                    nietIngedeeld += r->m_pakketAantal;
                    found = nietIngedeeld <= afd.m_maxNietIndeelbaar;
                }
            }
            perVak[static_cast<std::size_t>(a)] = nietIngedeeld;
            if (found && grens(nietIngedeeld) > afd.m_besteKosten - kMarge) found = false;
            if (found) {
                BewaarIndelingTotVak(s);
                return;
            }
        }
        // Every placement of s tried: the level below moves on, and s starts
        // again from its saved placement.
        for (CLeerling* r = afd.m_vakLijstKop[pos]; r != sentinel; r = r->m_volgendeInVak[pos])
            r->SetCluster(s, 0);
        bool lagerGevonden = false;
        ZoekOptimum(a - 1, lagerGevonden, stopped, timedOut);
        if (!lagerGevonden || stopped || timedOut) {
            found = false;
            return;
        }
    }
}
