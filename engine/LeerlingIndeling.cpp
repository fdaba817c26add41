// One student's placement search.

#include "engine/LeerlingIndeling.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/IndeelHulp.h"
#include "engine/IndelingRekenaar.h"
#include "engine/IndelingZoeker.h"
#include "engine/Kosten.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/Check.h"
#include "model/Leerling.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/Clock.h"
#include "platform/UserInterface.h"

namespace {

constexpr int kIndeelblokSeconden = 3;
constexpr int kMaxIndeelblokWaarde = 65536;

// The placed line of s after line c (the first for c = 0); 0 at the end. c
// need not be placed on s. A subject has few groups, so the walk is short.
int VolgendeGeplaatst(const CVak* s, int c) {
    int l = s->NextPlace(0);
    while (l != 0 && l <= c) l = s->NextPlace(l);
    return l;
}

// The next placed line after c, wrapping from the last to the first.
int VolgendeCyclisch(const CVak* s, int c) {
    const int q = VolgendeGeplaatst(s, c);
    return q != 0 ? q : s->NextPlace(0);
}

const CAfdeling& Afd(const CLeerling& ll) {
    return *ll.GetAfdeling();
}

// Moves s from its present cluster to the next allowed line; false, with s
// unplaced, when none is left.
bool VolgendeLijn(CLeerling& ll, CVak* s) {
    CLeerlingVak& e = PositieEntry(ll, s);
    const int c = e.m_cluster;
    ZetCluster(ll, e, s, 0);
    // From a placed line the list's own link leads on.
    for (int l = VolgendeGeplaatst(s, c); l != 0; l = s->NextPlace(l)) {
        if (IsToegestaan(ll, s, l)) {
            ZetCluster(ll, e, s, l);
            return true;
        }
    }
    return false;
}

// The same over the cyclic order that starts at the preferred line.
bool VolgendeVoorkeurLijn(CLeerling& ll, CVak* s) {
    int voorkeur = ll.m_voorkeur[s->m_positie];
    // A preference that is no placed line (left from an earlier scheme) falls
    // back to the first line.
    if (voorkeur != 0 && !s->IsPlacedAt(voorkeur)) voorkeur = s->NextPlace(0);
    CLeerlingVak& e = PositieEntry(ll, s);
    const int c = e.m_cluster;
    ZetCluster(ll, e, s, 0);
    if (voorkeur == 0) return false;
    int l = c == 0 ? voorkeur : VolgendeCyclisch(s, c);
    if (c != 0 && l == voorkeur) return false;
    for (;;) {
        if (IsToegestaan(ll, s, l)) {
            ZetCluster(ll, e, s, l);
            return true;
        }
        l = VolgendeCyclisch(s, l);
        if (l == voorkeur || l == 0) return false;
    }
}

// Steps between two looks at the optional stop test.
constexpr unsigned kPeilStappen = 4096;

bool NooitGestopt() {
    return false;
}

// The stop test ends the walk as if nothing were left.
template <class Stap, class Gestopt = bool (*)()>
bool Backtrack(CLeerling& ll, CVak* s, Stap stap, Gestopt gestopt = NooitGestopt) {
    CVak* v = s;
    unsigned stappen = 0;
    for (;;) {
        if (IsLegeVak(v)) return false;
        if (++stappen % kPeilStappen == 0 && gestopt()) return false;
        const CLeerlingVak& e = PositieEntry(ll, v);
        if (stap(ll, v)) {
            if (v == s) return true;
            // The subjects after v were exhausted and start again from their
            // first line.
            v = e.m_volgendVak;
        } else {
            v = e.m_vorigVak;
        }
    }
}

// Places every subject in list order; stops at the first failure.
template <class Stap>
bool EersteIndelingMet(CLeerling& ll, Stap stap) {
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v); v = PositieEntry(ll, v).m_volgendVak)
        if (!Backtrack(ll, v, stap)) return false;
    return true;
}

}  // namespace

bool LijnVrij(const CLeerling& ll, const CVak* s, int l) {
    if (l == 0) return true;
    return ll.m_lijnUren[static_cast<std::size_t>(l)].IsDisjoint(s->m_uren);
}

bool HeeftConflict(const CLeerling& ll, const CVak* s, int l) {
    if (l == 0) return false;
    const CAfdeling& afd = Afd(ll);
    const int sn = s->m_nummer;
    if (afd.m_doorsnedeMerk[sn][l]) {
        for (CVak* p = ll.GetVorigVak(s); !IsLegeVak(p); p = ll.GetVorigVak(p)) {
            const int pc = ll.GetCluster(p);
            if (pc != 0 && afd.m_doorsnedeKoppelingen.HasKoppel(sn, p->m_nummer, l, pc))
                return true;
        }
    }
    if (s->m_heeftIdentiek) {
        const CKoppelTabel& identiek = *afd.m_identiekKoppelingen;
        if (afd.m_identiekMerk[sn][l]) {
            for (CVak* p = ll.GetVorigVak(s); !IsLegeVak(p); p = ll.GetVorigVak(p)) {
                const int gekoppeld = identiek.GetGekoppeldeLijn(sn, p->m_nummer, l);
                const int pc = ll.GetCluster(p);
                if (gekoppeld != 0 && pc != 0 && gekoppeld != pc) return true;
            }
        }
        // An earlier group bound to another line of s keeps the student there.
        for (int andere = s->NextPlace(0); andere != 0; andere = s->NextPlace(andere)) {
            if (andere == l || !afd.m_identiekMerk[sn][andere]) continue;
            for (CVak* p = ll.GetVorigVak(s); !IsLegeVak(p); p = ll.GetVorigVak(p)) {
                const int pc = ll.GetCluster(p);
                if (pc != 0 && identiek.HasKoppel(sn, p->m_nummer, andere, pc)) return true;
            }
        }
    }
    return false;
}

bool IsToegestaan(const CLeerling& ll, const CVak* s, int l) {
    if (l == 0) return true;
    if (!LijnVrij(ll, s, l)) return false;
    // The link tests only where the marks say a link may bind.
    const CAfdeling& afd = Afd(ll);
    const int sn = s->m_nummer;
    if ((afd.m_doorsnedeMerk[sn][l] || s->m_heeftIdentiek) && HeeftConflict(ll, s, l)) return false;
    if (ll.IsVerboden(s, l)) return false;
    return !afd.m_identiekMerk[sn][l] || IdentiekToegestaan(ll, s, l);
}

bool Volgende(CLeerling& ll, CVak* s) {
    return Backtrack(ll, s, VolgendeLijn);
}

bool Volgende(CLeerling& ll, CVak* s, const std::function<bool()>& gestopt) {
    return Backtrack(ll, s, VolgendeLijn, [&] { return gestopt(); });
}

bool VolgendeVoorkeur(CLeerling& ll, CVak* s) {
    return Backtrack(ll, s, VolgendeVoorkeurLijn);
}

bool EersteIndeling(CLeerling& ll) {
    ll.ClearClusters();
    return EersteIndelingMet(ll, VolgendeLijn);
}

void Indeel(CLeerling& ll, bool keep, std::int64_t deadline, const CRunContext& ctx,
            bool& timedOut) {
    CIndelingRekenaar rekenaar(&ctx);
    Indeel(ll, keep, deadline, ctx, timedOut, &rekenaar);
}

void Indeel(CLeerling& ll, bool keep, std::int64_t deadline, const CRunContext& ctx, bool& timedOut,
            CIndelingRekenaar* rekenaar) {
    const CAfdeling& afd = Afd(ll);
    CVak* volledig = VolledigeIndelingVak(afd);
    if (keep) ll.SaveIndeling(volledig);
    ll.ClearClusters();
    ll.m_aantalIndelingen = 0;
    CIndelingZoeker zoeker(&ctx);
    if (afd.m_turboBezig) {
        bool gevonden = false;
        if (zoeker.Begin(ll, true)) {
            gevonden = zoeker.Eerste();
            if (!keep) CIndelingZoeker::BewaarAlsSnapshot(ll, zoeker.Clusters());
        } else {
            gevonden = EersteIndelingMet(ll, VolgendeVoorkeurLijn);
            if (!keep) ll.SaveIndeling(volledig);
        }
        if (gevonden) ll.m_aantalIndelingen = 1;
        ll.ClearClusters();
    } else {
        // The clock only every hundred placements: false when the count ends.
        auto kijk = [&]() {
            if (ctx.GetClock().Seconds() >= deadline) {
                timedOut = true;
                return false;
            }
            return !ctx.IsGestopt();
        };
        auto telEnKijk = [&]() {
            ll.m_aantalIndelingen += 1;
            return ll.m_aantalIndelingen % kTelInterval != 0 || kijk();
        };
        if (rekenaar && rekenaar->Begin(ll)) {
            std::vector<std::uint16_t> eerste;
            bool gevonden = false;
            const std::uint64_t aantal = rekenaar->TelPakket(eerste, gevonden);
            if (!keep) CIndelingZoeker::BewaarAlsSnapshot(ll, eerste);
            if (!rekenaar->IsGestopt()) {
                ll.m_aantalIndelingen = static_cast<std::int32_t>(
                    std::min<std::uint64_t>(aantal, std::numeric_limits<std::int32_t>::max()));
                // A count one by one would look at the clock at the hundredth
                // placement first; no time passes before the later looks.
                if (ll.m_aantalIndelingen >= kTelInterval && !kijk())
                    ll.m_aantalIndelingen = kTelInterval;
            }
        } else if (zoeker.Begin(ll)) {
            const bool gevonden = zoeker.Eerste();
            if (!keep) CIndelingZoeker::BewaarAlsSnapshot(ll, zoeker.Clusters());
            // A batch holds fewer placements than the interval, so it reaches
            // at most one multiple of it; a count that ends there ends at the
            // same number as one by one.
            if (gevonden)
                zoeker.TelVanaf([&](int m) {
                    const std::int32_t grens =
                        (ll.m_aantalIndelingen / kTelInterval + 1) * kTelInterval;
                    ll.m_aantalIndelingen += m;
                    if (ll.m_aantalIndelingen < grens || kijk()) return true;
                    ll.m_aantalIndelingen = grens;
                    return false;
                });
        } else {
            const bool gevonden = EersteIndelingMet(ll, VolgendeLijn);
            if (!keep) ll.SaveIndeling(volledig);
            if (gevonden)
                while (telEnKijk() && Volgende(ll, ll.m_laatsteVak)) {
                }
        }
        // Volgende leaves a clean slate once exhausted; after an early end
        // the student must have none either.
        ll.ClearClusters();
    }
    if (keep) ll.RestoreIndeling(volledig);
}

bool IndeelOptimaal(CLeerling& ll) {
    KiesVoorkeuren(ll);
    ll.ClearClusters();
    const bool gevonden = EersteIndelingMet(ll, VolgendeVoorkeurLijn);
    ll.m_aantalIndelingen = 0;
    ll.SaveIndeling(VolledigeIndelingVak(Afd(ll)));
    if (gevonden) ll.m_aantalIndelingen = 1;
    return gevonden;
}

void KiesVoorkeuren(CLeerling& ll) {
    const CAfdeling& afd = Afd(ll);
    for (CVak* s = ll.m_eersteVak; !IsLegeVak(s); s = ll.GetVolgendVak(s)) {
        int besteLijn = 0;
        double besteToename = 0.0;
        // The group that costs least to join, not the one nearest its
        // optimum now: that one keeps winning until it is far over.
        for (int c = s->NextPlace(0); c != 0; c = s->NextPlace(c)) {
            const double toename = KostenToename(afd, s, c, ll.GetKans());
            if (besteLijn == 0 || toename < besteToename) {
                besteLijn = c;
                besteToename = toename;
            }
        }
        ll.m_voorkeur[static_cast<std::size_t>(s->m_positie)] = besteLijn;
    }
}

int MaakIndeelblok(CAfdeling& afd, const CRunContext& ctx) {
    afd.FreeIndeelblok();
    CLeerling* ll = afd.m_huidigeLeerling;
    if (!ll || ll->GetVolgnummer() == 0) return 0;
    const int k = ll->CountVakken();
    CVak* volledig = VolledigeIndelingVak(afd);

    bool timedOut = false;
    Indeel(*ll, true, ctx.GetClock().Seconds() + kIndeelblokSeconden, ctx, timedOut);
    ll->SaveIndeling(volledig);
    int c = ll->m_aantalIndelingen;
    if (c > kMaxIndeelblokRijen) {
        TheUserInterface().ShowMessage(FillPlaceholders(Cat::TeVeelIndelingenLeerling,
                                                        ll->FormatNaam(), IntToString(c),
                                                        IntToString(kMaxIndeelblokRijen)));
        c = kMaxIndeelblokRijen;
    }
    CCheck::Verify(c < kMaxIndeelblokWaarde, CCheck::kFatal,
                   "Te veel leerling-indelingen mogelijk");

    const std::size_t breedte = static_cast<std::size_t>(k) + 1;
    afd.m_indeelblok.assign(breedte * static_cast<std::size_t>(c + 1), 0);
    afd.m_indeelblokStamklas.assign(static_cast<std::size_t>(c + 1), 0);
    afd.m_indeelblok[0] = static_cast<std::uint16_t>(c);
    afd.m_indeelblokStamklas[0] = static_cast<std::int16_t>(ll->GetStamklas());

    // The class index of each group on the class-cluster line, in number
    // order, as VerdeelStamklassen gives them; the subjects keep theirs.
    const int kLijn = afd.m_klassenclusterLijn;
    std::vector<int> klasIndex(CLeerling::kMaxVakken, -1);
    if (kLijn > 0) {
        std::vector<const CVak*> opK;
        for (int i = 1; i <= afd.m_aantalVakken; ++i) {
            const CVak* v = afd.GetVakOpPositie(i);
            if (v != afd.m_stamVak && v->IsPlacedAt(kLijn)) opK.push_back(v);
        }
        std::sort(opK.begin(), opK.end(),
                  [](const CVak* a, const CVak* b) { return a->m_nummer < b->m_nummer; });
        for (std::size_t b = 0; b < opK.size(); ++b)
            if (opK[b]->m_nummer < CLeerling::kMaxVakken)
                klasIndex[opK[b]->m_nummer] = static_cast<int>(b);
    }

    auto vulRij = [&](int r) {
        std::size_t pos = static_cast<std::size_t>(r) * breedte + 1;
        const std::size_t einde = pos + breedte - 1;
        for (CVak* v = ll->m_eersteVak; !IsLegeVak(v) && pos < einde; v = ll->GetVolgendVak(v))
            afd.m_indeelblok[pos++] = static_cast<std::uint16_t>(ll->GetCluster(v));
    };
    vulRij(0);

    ll->ClearClusters();
    bool er = EersteIndelingMet(*ll, VolgendeLijn);
    int gevondenRij = 0;
    for (int r = 1; r <= c && er; ++r) {
        vulRij(r);
        int stamklas = ll->GetStamklas();
        for (CVak* v = ll->m_eersteVak; !IsLegeVak(v); v = ll->GetVolgendVak(v))
            if (v != afd.m_stamVak && kLijn > 0 && ll->GetCluster(v) == kLijn &&
                v->m_nummer < CLeerling::kMaxVakken && klasIndex[v->m_nummer] >= 0)
                stamklas = klasIndex[v->m_nummer];
        afd.m_indeelblokStamklas[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(stamklas);
        if (gevondenRij == 0 &&
            std::equal(afd.m_indeelblok.begin() + static_cast<std::ptrdiff_t>(r * breedte + 1),
                       afd.m_indeelblok.begin() + static_cast<std::ptrdiff_t>((r + 1) * breedte),
                       afd.m_indeelblok.begin() + 1))
            gevondenRij = r;
        er = Volgende(*ll, ll->m_laatsteVak);
    }
    ll->RestoreIndeling(volledig);
    return gevondenRij;
}
