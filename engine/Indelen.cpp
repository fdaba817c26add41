// "Indelen": the normal assignment of all students. Every student's
// placements are counted; the students with the fewest go first, each to its
// cheapest placement, and then every student is improved once against the
// others. When counting outlasts the waiting time the turbo takes over.

#include <algorithm>
#include <chrono>

#include "engine/IndeelHulp.h"
#include "engine/Indeler.h"
#include "engine/IndelingRekenaar.h"
#include "engine/IndelingZoeker.h"
#include "engine/Kosten.h"
#include "engine/LeerlingIndeling.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/Check.h"
#include "model/TekstHulp.h"
#include "platform/Clock.h"

namespace {

// Without "Gebruik turbo" the count has, in effect, no deadline.
constexpr std::int64_t kGeenWachttijd = 100000;

// The first round keeps the earliest of equally cheap placements and prices
// without the idle terms; the improvement round lets later ones win ties and
// prices the candidate in full.
bool Goedkoper(double kosten, double beste, bool optimalisatie) {
    return optimalisatie ? kosten <= beste : kosten < beste;
}

// The zoeker's cheapest placement from its first one on, its clusters left in
// beste. True when the stop ended the walk.
bool ZoekGoedkoopste(CAfdeling& afd, CIndelingZoeker& zoeker, bool optimalisatie,
                     std::vector<std::uint16_t>& beste, const CRunContext& ctx) {
    zoeker.BegroKosten(afd, optimalisatie);
    double besteKosten = zoeker.Kosten();
    beste = zoeker.Clusters();
    // Placements that cost more than the best so far cannot win.
    zoeker.ZetGrens(besteKosten);
    unsigned stappen = 0;
    bool gestopt = false;
    zoeker.BezoekVolgende([&] {
        const double kosten = zoeker.Kosten();
        if (Goedkoper(kosten, besteKosten, optimalisatie)) {
            besteKosten = kosten;
            beste = zoeker.Clusters();
            zoeker.ZetGrens(besteKosten);
        }
        gestopt = ++stappen % kIndeelPeilInterval == 0 && ctx.IsGestopt();
        return !gestopt;
    });
    return gestopt || zoeker.IsGestopt();
}

// The same walk by Volgende, from the student's present placement on; the
// cheapest is saved in volledig. True when the stop ended the walk.
bool VolgGoedkoopste(CAfdeling& afd, CLeerling& ll, CVak* volledig, bool optimalisatie,
                     const CRunContext& ctx) {
    auto kostenVan = [&] {
        return optimalisatie ? ComputeKandidaatKosten(afd, ll) : ComputeLeerlingKosten(afd, ll);
    };
    double beste = kostenVan();
    unsigned stappen = 0;
    while (Volgende(ll, ll.m_laatsteVak)) {
        const double kosten = kostenVan();
        if (Goedkoper(kosten, beste, optimalisatie)) {
            beste = kosten;
            ll.SaveIndeling(volledig);
        }
        if (++stappen % kIndeelPeilInterval == 0 && ctx.IsGestopt()) return true;
    }
    return false;
}

}  // namespace

CIndeler::Rekening CIndeler::Reken(CIndelingRekenaar& rekenaar, const CLeerling& ll,
                                   bool optimalisatie, std::vector<std::uint16_t>& beste) const {
    if (m_alleenWandelen || !rekenaar.Begin(ll)) return Rekening::kLopen;
    switch (rekenaar.Goedkoopste(m_afd, optimalisatie, optimalisatie, beste)) {
        case CIndelingRekenaar::Uitkomst::kGevonden:
            return Rekening::kGevonden;
        case CIndelingRekenaar::Uitkomst::kGestopt:
            return Rekening::kGestopt;
        default:
            return Rekening::kLopen;
    }
}

CIndeler::CIndeler(CAfdeling& afdeling, const CRunContext& ctx) : m_afd(afdeling), m_ctx(ctx) {}

void CIndeler::ZetTellingenBewaren(bool aan) {
    m_telRekenaar.reset();
    if (!aan) return;
    m_telRekenaar = std::make_shared<CIndelingRekenaar>(&m_ctx);
    m_telRekenaar->ZetBlijvend(true);
}

double CIndeler::NuMs() const {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool CIndeler::Afbreken() {
    TelGroepen(m_afd);
    TelNietIngedeelden(m_afd);
    ComputeKosten(m_afd);
    m_afd.m_turboBezig = false;
    m_statistiek.gestopt = true;
    return false;
}

void CIndeler::TelIndelingen(CIndelingRekenaar* rekenaar, int& aantal, std::int64_t deadline,
                             bool& timedOut, std::int32_t& gewicht) {
    CAfdeling& afd = m_afd;
    afd.NotifyTekst(Cat::BepaaltAantalIndelingen);
    CCheck::Verify(afd.m_gesorteerd, CCheck::kFatal,
                   "Afdeling niet gesorteerd bij bepaling aantal indelingen");
    aantal = 0;
    gewicht = 0;
    timedOut = false;
    const int n = afd.GetAantalLeerlingen();
    for (int i = 1; i <= n; ++i) {
        if (i % 10 == 0) afd.NotifyPercentage(VoortgangPercentage(i, n));
        if (IsGestopt()) return;
        CLeerling& ll = *afd.GetLeerling(i);
        Indeel(ll, false, deadline, m_ctx, timedOut, m_alleenWandelen ? nullptr : rekenaar);
        m_statistiek.aantalIndelingen += ll.m_aantalIndelingen;
        m_statistiek.maxIndelingen = std::max(m_statistiek.maxIndelingen, ll.m_aantalIndelingen);
        if (timedOut) {
            m_statistiek.turboBijLeerling = i;
            return;
        }
        if (ll.m_aantalIndelingen == 0) {
            ++aantal;
            gewicht += ll.GetKans();
        }
    }
}

void CIndeler::SortLeerlingenOpIndelingen() {
    CAfdeling& afd = m_afd;
    CCheck::Verify(afd.m_gesorteerd, CCheck::kFatal,
                   "Afdeling niet gesorteerd voor sorteren op indeling");
    CLeerling* sentinel = afd.GetSentinel();
    const int n = afd.GetAantalLeerlingen();
    afd.m_indeelVolgorde = sentinel;
    if (n == 0) return;
    CLeerling* kop = afd.GetLeerling(1);
    kop->m_volgendeOpIndelingen = sentinel;
    for (int i = 2; i <= n; ++i) {
        CLeerling* s = afd.GetLeerling(i);
        if (s->m_aantalIndelingen < kop->m_aantalIndelingen) {
            s->m_volgendeOpIndelingen = kop;
            kop = s;
            continue;
        }
        // Before the first one after the head with at least as many: among
        // equal counts the later student comes first.
        CLeerling* vorig = kop;
        CLeerling* r = kop->m_volgendeOpIndelingen;
        while (r != sentinel && r->m_aantalIndelingen < s->m_aantalIndelingen) {
            vorig = r;
            r = r->m_volgendeOpIndelingen;
        }
        s->m_volgendeOpIndelingen = r;
        vorig->m_volgendeOpIndelingen = s;
    }
    afd.m_indeelVolgorde = kop;
}

void CIndeler::KiesKlassenclusterLijn(bool turbo) {
    CAfdeling& afd = m_afd;
    const int klassen = afd.GetAantalStamklassen();
    if (!afd.m_klassenclusterLijnVast) {
        afd.m_klassenclusterLijn = 0;
        // Without home classes no line can hold one group per class.
        if (afd.m_klassenclusterMaken && klassen > 0) {
            const int lijnen = std::min<int>(afd.m_aantalLijnen, kMatrixLijnen - 1);
            std::array<int, kMatrixLijnen> aantal{};
            for (int a = 1; a <= afd.m_aantalVakken; ++a) {
                const CVak* v = afd.GetVakOpPositie(a);
                if (v == afd.m_stamVak) continue;
                for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l))
                    if (l <= lijnen) aantal[static_cast<std::size_t>(l)] += 1;
            }
            int beste = 0;
            int besteLeegloop = 0;
            for (int l = 1; l <= lijnen; ++l) {
                if (aantal[static_cast<std::size_t>(l)] != klassen) continue;
                const int leegloop = afd.m_leegloop[static_cast<std::size_t>(l)].Sum();
                if (beste == 0 || leegloop < besteLeegloop) {
                    beste = l;
                    besteLeegloop = leegloop;
                }
            }
            afd.m_klassenclusterLijn = beste;
        }
    }
    afd.m_klassenclusterLeerlingen = 0;
    if (turbo) afd.m_klassenclusterGewicht = 0;
    if (afd.m_klassenclusterLijn > 0 && klassen > 0) {
        afd.m_klassenclusterLeerlingen = afd.GetAantalLeerlingen() / klassen;
        afd.m_klassenclusterGewicht = afd.GetTotaalGewicht() / klassen;
    }
}

bool CIndeler::Indelen() {
    CAfdeling& afd = m_afd;
    const double begin = NuMs();
    const double sorteren = m_statistiek.tijden.sorteren;
    m_statistiek = IndeelStatistiek{};
    m_statistiek.tijden.sorteren = sorteren;
    afd.NotifyTekst(Cat::IndelingZoekenDuurtLang);
    if (!afd.m_klassenclusterLijnVast) afd.m_klassenclusterLijn = 0;
    const std::int64_t nu = m_ctx.GetClock().Seconds();
    const std::int64_t deadline = nu + (afd.m_gebruikTurbo ? afd.m_turboWachttijd : kGeenWachttijd);

    double fase = NuMs();
    bool timedOut = false;
    int aantal = 0;
    std::int32_t gewicht = 0;
    // One reckoner for the count and both rounds: nothing a package depends
    // on changes in between, so the rounds take the parts the count built.
    CIndelingRekenaar eigen(&m_ctx);
    CIndelingRekenaar& rekenaar = m_telRekenaar ? *m_telRekenaar : eigen;
    rekenaar.BeginRonde();
    TelIndelingen(&rekenaar, aantal, deadline, timedOut, gewicht);
    afd.m_aantalNietIngedeeld = aantal;
    afd.m_gewichtNietIngedeeld = gewicht;
    m_statistiek.tijden.tellen = NuMs() - fase;
    if (IsGestopt()) return Afbreken();
    if (timedOut) {
        afd.NotifyTekst(
            FillPlaceholders(Cat::OverNaarTurboModus, IntToString(afd.m_turboWachttijd)));
        const bool klaar = Turbo();
        m_statistiek.tijden.indelen = NuMs() - begin;
        return klaar;
    }

    TelGroepen(afd);
    SortLeerlingenOpIndelingen();
    afd.NotifyTekst(Cat::EersteRondeIndelingen);
    fase = NuMs();
    CVak* volledig = VolledigeIndelingVak(afd);
    CLeerling* sentinel = afd.GetSentinel();
    const int n = afd.GetAantalLeerlingen();
    int k = 0;
    CIndelingZoeker zoeker(&m_ctx);
    std::vector<std::uint16_t> beste;
    for (CLeerling* ll = afd.m_indeelVolgorde; ll != sentinel; ll = ll->m_volgendeOpIndelingen) {
        if (++k % 5 == 0) afd.NotifyPercentage(VoortgangPercentage(k, n));
        if (ll->m_aantalIndelingen <= 0) continue;
        if (IsGestopt()) return Afbreken();
        switch (Reken(rekenaar, *ll, false, beste)) {
            case Rekening::kGevonden:
                CIndelingZoeker::Schrijf(*ll, beste);
                VoegToeAanGroepen(afd, *ll);
                continue;
            case Rekening::kGestopt:
                return Afbreken();
            case Rekening::kLopen:
                break;
        }
        // Its first placement, the one the count kept, then every later one.
        if (zoeker.Begin(*ll) && zoeker.Eerste()) {
            const bool gestopt = ZoekGoedkoopste(afd, zoeker, false, beste, m_ctx);
            CIndelingZoeker::Schrijf(*ll, beste);
            VoegToeAanGroepen(afd, *ll);
            if (gestopt) return Afbreken();
            continue;
        }
        ll->RestoreIndeling(volledig);
        const bool gestopt = VolgGoedkoopste(afd, *ll, volledig, false, m_ctx);
        ll->RestoreIndeling(volledig);
        VoegToeAanGroepen(afd, *ll);
        if (gestopt) return Afbreken();
    }
    m_statistiek.tijden.eersteRonde = NuMs() - fase;

    BerekenLeegloop(afd);
    KiesKlassenclusterLijn(false);
    afd.NotifyTekst(Cat::Optimalisatie);
    fase = NuMs();
    for (int i = 1; i <= n; ++i) {
        if (i % 5 == 0) afd.NotifyPercentage(VoortgangPercentage(i, n));
        CLeerling& ll = *afd.GetLeerling(i);
        if (ll.m_aantalIndelingen <= 0) continue;
        if (IsGestopt()) return Afbreken();
        HaalUitGroepen(afd, ll);
        const std::vector<std::uint16_t> huidig = LeesClusters(ll);
        switch (Reken(rekenaar, ll, true, beste)) {
            case Rekening::kGevonden:
                ll.ClearClusters();
                CIndelingZoeker::Schrijf(ll, beste);
                VoegToeAanGroepen(afd, ll);
                continue;
            case Rekening::kGestopt:
                VoegToeAanGroepen(afd, ll);
                return Afbreken();
            case Rekening::kLopen:
                break;
        }
        if (zoeker.Begin(ll)) {
            if (zoeker.Eerste()) {
                const bool gestopt = ZoekGoedkoopste(afd, zoeker, true, beste, m_ctx);
                ll.ClearClusters();
                CIndelingZoeker::Schrijf(ll, beste);
                VoegToeAanGroepen(afd, ll);
                if (gestopt) return Afbreken();
                continue;
            }
            ZetClusters(ll, huidig);
            VoegToeAanGroepen(afd, ll);
            continue;
        }
        if (!EersteIndeling(ll)) {
            // The groups moved under it since the count; it keeps its place.
            ZetClusters(ll, huidig);
            VoegToeAanGroepen(afd, ll);
            continue;
        }
        ll.SaveIndeling(volledig);
        const bool gestopt = VolgGoedkoopste(afd, ll, volledig, true, m_ctx);
        ll.RestoreIndeling(volledig);
        VoegToeAanGroepen(afd, ll);
        if (gestopt) return Afbreken();
    }
    m_statistiek.tijden.optimalisatie = NuMs() - fase;

    // The idle tables first: the class-cluster and marked-line terms read them.
    BerekenLeegloop(afd);
    ComputeKosten(afd);
    m_statistiek.tijden.indelen = NuMs() - begin;
    return true;
}
