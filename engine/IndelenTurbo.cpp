// The turbo assignment: each student searches from randomly preferred lines,
// then from the lines nearest their groups' limits, and tries at most a fixed
// number of alternatives (40 x thoroughness) per pass instead of all its
// placements.

#include <algorithm>

#include "engine/IndeelHulp.h"
#include "engine/Indeler.h"
#include "engine/IndelingZoeker.h"
#include "engine/Kosten.h"
#include "engine/LeerlingIndeling.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

// In turbo mode the count only tests whether a preferred placement exists.
constexpr std::int64_t kTurboTelTijd = 10000;
constexpr int kAlternatievenPerGrondigheid = 40;
constexpr double kGeenKosten = 1e200;
constexpr char kEersteRondeMislukt[] = "Vorn2 systeemfout, tweede random indeling lukt niet meer";
constexpr char kTweedeRondeMislukt[] = "Druv systeemfout, tweede random indeling lukt niet meer";

// Tries up to aantal further placements from the preferred lines; a cost at
// most beste is taken into the snapshot. False when the stop ended it.
bool ProbeerAlternatieven(CAfdeling& afd, CLeerling& ll, int aantal, double& beste, bool& genomen,
                          const CRunContext& ctx) {
    CVak* volledig = VolledigeIndelingVak(afd);
    for (int i = 1; i <= aantal; ++i) {
        if (!VolgendeVoorkeur(ll, ll.m_laatsteVak)) break;
        const double kosten = ComputeKandidaatKosten(afd, ll);
        if (kosten <= beste) {
            beste = kosten;
            ll.SaveIndeling(volledig);
            genomen = true;
        }
        if (static_cast<unsigned>(i) % kIndeelPeilInterval == 0 && ctx.IsGestopt()) return false;
    }
    return true;
}

struct VoorkeurUitkomst {
    bool gevonden = false;  // the preferred search found a placement
    bool genomen = false;   // some placement was taken into the snapshot
    bool verder = true;     // not ended by the stop
};

// IndeelOptimaal, its placement taken when its cost is below beste (strikt)
// or at most beste, then up to aantal further placements from the preferred
// lines, each taken when its cost is at most beste. The snapshot ends as
// IndeelOptimaal and the takes leave it; the student's clusters are left to
// the caller.
VoorkeurUitkomst ZoekVoorkeur(CAfdeling& afd, CLeerling& ll, CIndelingZoeker& zoeker,
                              std::vector<std::uint16_t>& snapshot, int aantal, double& beste,
                              bool strikt, const CRunContext& ctx) {
    VoorkeurUitkomst u;
    auto neemEerste = [&](double kosten) {
        if (strikt ? kosten < beste : kosten <= beste) {
            beste = kosten;
            u.genomen = true;
        }
    };
    KiesVoorkeuren(ll);
    ll.ClearClusters();
    if (!zoeker.Begin(ll, true)) {
        u.gevonden = IndeelOptimaal(ll);
        if (!u.gevonden) return u;
        neemEerste(ComputeKandidaatKosten(afd, ll));
        u.verder = ProbeerAlternatieven(afd, ll, aantal, beste, u.genomen, ctx);
        return u;
    }
    u.gevonden = zoeker.Eerste();
    ll.m_aantalIndelingen = u.gevonden ? 1 : 0;
    snapshot = zoeker.Clusters();
    if (u.gevonden) {
        zoeker.BegroKosten(afd, true);
        neemEerste(zoeker.Kosten());
        for (int i = 1; i <= aantal; ++i) {
            if (!zoeker.Volgende()) break;
            const double kosten = zoeker.Kosten();
            if (kosten <= beste) {
                beste = kosten;
                snapshot = zoeker.Clusters();
                u.genomen = true;
            }
            if (static_cast<unsigned>(i) % kIndeelPeilInterval == 0 && ctx.IsGestopt()) {
                u.verder = false;
                break;
            }
        }
    }
    if (zoeker.IsGestopt()) u.verder = false;
    CIndelingZoeker::BewaarAlsSnapshot(ll, snapshot);
    return u;
}

}  // namespace

bool CIndeler::IndelenTurbo() {
    const double begin = NuMs();
    const double sorteren = m_statistiek.tijden.sorteren;
    m_statistiek = IndeelStatistiek{};
    m_statistiek.tijden.sorteren = sorteren;
    const bool klaar = Turbo();
    m_statistiek.tijden.indelen = NuMs() - begin;
    return klaar;
}

bool CIndeler::Turbo() {
    CAfdeling& afd = m_afd;
    m_statistiek.turbo = true;
    afd.m_turboBezig = true;
    if (!afd.m_klassenclusterLijnVast) afd.m_klassenclusterLijn = 0;
    afd.NotifyTekst(Cat::EersteRondeIndelingenTurbo);
    const int n = afd.GetAantalLeerlingen();
    CVak* volledig = VolledigeIndelingVak(afd);

    double fase = NuMs();
    Random& random = m_ctx.GetRandom();
    for (int i = 1; i <= n; ++i) {
        if (i % 5 == 0) afd.NotifyPercentage(VoortgangPercentage(i, n));
        if (IsGestopt()) return Afbreken();
        CLeerling& ll = *afd.GetLeerling(i);
        for (CVak* v = ll.m_eersteVak; !IsLegeVak(v); v = ll.GetVolgendVak(v)) {
            const int g = v->m_aantalGroepen;
            int lijn = 0;
            if (g > 0) {
                const int r = random.Next() % g;
                lijn = v->NextPlace(0);
                for (int k = 0; k < r && lijn != 0; ++k) lijn = v->NextPlace(lijn);
            }
            ll.m_voorkeur[v->m_positie] = lijn;
        }
    }
    int aantal = 0;
    std::int32_t gewicht = 0;
    bool timedOut = false;
    // The figures of the normal count stay those of the normal count; this
    // one only tests for a placement.
    const IndeelStatistiek telling = m_statistiek;
    // The turbo's count only looks for a first placement: no reckoner.
    TelIndelingen(nullptr, aantal, m_ctx.GetClock().Seconds() + kTurboTelTijd, timedOut, gewicht);
    m_statistiek.aantalIndelingen = telling.aantalIndelingen;
    m_statistiek.maxIndelingen = telling.maxIndelingen;
    m_statistiek.turboBijLeerling = telling.turboBijLeerling;
    if (IsGestopt()) return Afbreken();
    // The unplaced figures are the turbo's own, not those of a count that
    // ran out of time before it.
    afd.m_aantalNietIngedeeld = aantal;
    afd.m_gewichtNietIngedeeld = gewicht;
    TelGroepen(afd);
    m_statistiek.tijden.turboTellen = NuMs() - fase;
    afd.NotifyTekst(Cat::OptimalisatieTurbo);

    const int alternatieven = kAlternatievenPerGrondigheid * afd.m_turboGrondigheid - 1;
    CIndelingZoeker zoeker(&m_ctx);
    std::vector<std::uint16_t> snapshot;
    fase = NuMs();
    for (int i = 1; i <= n; ++i) {
        if (i % 5 == 0) afd.NotifyPercentage(VoortgangPercentage(i, n));
        CLeerling& ll = *afd.GetLeerling(i);
        if (ll.m_aantalIndelingen <= 0) continue;
        if (IsGestopt()) return Afbreken();
        double beste = kGeenKosten;
        const VoorkeurUitkomst u =
            ZoekVoorkeur(afd, ll, zoeker, snapshot, alternatieven, beste, true, m_ctx);
        if (!u.verder) {
            if (u.genomen) ll.RestoreIndeling(volledig);
            VoegToeAanGroepen(afd, ll);
            return Afbreken();
        }
        if (!u.gevonden) {
            // No placement at all: trying on from nothing would place only
            // its last subjects.
            TheUserInterface().ShowMessage(kEersteRondeMislukt);
            continue;
        }
        ll.RestoreIndeling(volledig);
        VoegToeAanGroepen(afd, ll);
    }
    m_statistiek.tijden.turboEersteRonde = NuMs() - fase;

    fase = NuMs();
    afd.ResetIndelingen();
    TelGroepen(afd);
    SortLeerlingenOpIndelingen();
    CLeerling* sentinel = afd.GetSentinel();
    for (CLeerling* ll = afd.m_indeelVolgorde; ll != sentinel; ll = ll->m_volgendeOpIndelingen) {
        if (ll->m_aantalIndelingen <= 0) continue;
        ll->RestoreIndeling(volledig);
        VoegToeAanGroepen(afd, *ll);
    }
    BerekenLeegloop(afd);
    KiesKlassenclusterLijn(true);
    m_statistiek.tijden.turboHerstel = NuMs() - fase;
    afd.NotifyTekst(Cat::TweedeRondeOptimalisatieTurbo);

    fase = NuMs();
    for (int i = 1; i <= n; ++i) {
        if (i % 5 == 0) afd.NotifyPercentage(VoortgangPercentage(i, n));
        CLeerling& ll = *afd.GetLeerling(i);
        if (ll.m_aantalIndelingen <= 0) continue;
        if (IsGestopt()) return Afbreken();
        HaalUitGroepen(afd, ll);
        const std::vector<std::uint16_t> huidig = LeesClusters(ll);
        double beste = ComputeKandidaatKosten(afd, ll);
        ll.ClearClusters();
        // Whether the snapshot holds a placement at least as good as the
        // present one; otherwise the student stays where it was.
        const VoorkeurUitkomst u =
            ZoekVoorkeur(afd, ll, zoeker, snapshot, alternatieven, beste, false, m_ctx);
        if (!u.gevonden && u.verder) TheUserInterface().ShowMessage(kTweedeRondeMislukt);
        if (u.genomen) {
            ll.RestoreIndeling(volledig);
        } else {
            ZetClusters(ll, huidig);
            ll.SaveIndeling(volledig);
        }
        VoegToeAanGroepen(afd, ll);
        if (!u.verder) return Afbreken();
    }
    m_statistiek.tijden.turboTweedeRonde = NuMs() - fase;

    TelGroepen(afd);
    ComputeKosten(afd);
    BerekenLeegloop(afd);
    afd.m_turboBezig = false;
    return true;
}
