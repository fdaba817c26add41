// Trial assignments that only ask whether the students can be placed: the
// unplaced figures of Indelen without placing anyone.

#include "engine/IndeelHulp.h"
#include "engine/Indeler.h"
#include "engine/IndelingZoeker.h"
#include "engine/LeerlingIndeling.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Check.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

// Whether the student has a placement at all, and (with telTot) whether it
// has at least telTot of them. The student ends without clusters. False in
// gestopt when the stop ended the walk.
bool HeeftIndeling(CLeerling& ll, int telTot, bool& veel, bool& gestopt, const CRunContext& ctx) {
    veel = false;
    ll.ClearClusters();
    CIndelingZoeker zoeker(&ctx);
    bool gevonden = false;
    if (zoeker.Begin(ll)) {
        gevonden = zoeker.Eerste();
        if (gevonden && telTot > 0) {
            int geteld = 0;
            zoeker.TelVanaf([&](int m) {
                geteld += m;
                return geteld < telTot;
            });
            veel = geteld >= telTot;
        }
        gestopt = zoeker.IsGestopt();
    } else {
        gevonden = EersteIndeling(ll);
        int geteld = gevonden ? 1 : 0;
        while (telTot > 0 && geteld > 0 && geteld < telTot && Volgende(ll, ll.m_laatsteVak))
            ++geteld;
        veel = telTot > 0 && geteld >= telTot;
    }
    ll.ClearClusters();
    return gevonden;
}

}  // namespace

bool CIndeler::TelNietIndeelbaar(int& trekkingen) {
    CAfdeling& afd = m_afd;
    CCheck::Verify(afd.m_gesorteerd, CCheck::kFatal,
                   "Afdeling niet gesorteerd bij bepaling aantal indelingen");
    trekkingen = 0;
    // With no waiting time the count hands over at the first student with a
    // hundred placements; with one, only a slow count would.
    const int telTot = afd.m_gebruikTurbo && afd.m_turboWachttijd <= 0 ? kTelInterval : 0;
    bool turbo = false;
    int aantal = 0;
    std::int32_t gewicht = 0;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        if (IsGestopt()) return false;
        CLeerling& ll = *afd.GetLeerling(i);
        bool veel = false;
        bool gestopt = false;
        const bool gevonden = HeeftIndeling(ll, turbo ? 0 : telTot, veel, gestopt, m_ctx);
        if (gestopt) return false;
        turbo = turbo || veel;
        if (!gevonden) {
            ++aantal;
            gewicht += ll.GetKans();
        }
    }
    afd.m_aantalNietIngedeeld = aantal;
    afd.m_gewichtNietIngedeeld = gewicht;
    // The turbo draws a preferred line for every subject with groups of every
    // student.
    if (turbo)
        for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
            const CLeerling& ll = *afd.GetLeerling(i);
            for (CVak* v = ll.m_eersteVak; !IsLegeVak(v); v = ll.GetVolgendVak(v))
                if (v->m_aantalGroepen > 0) ++trekkingen;
        }
    return true;
}
