/*
 * Carries teachers or rooms into a placement solver, reads them back, and judges a placement
 * without asking that solver. VoegHoudersToe and HoudersVan are each other's reverse: a holder is
 * a code with two parallel lists, its subjects and the group each slot has, where group 0 means
 * none. The fixed codes travel beside the holders in a list of their own. ControleerDocLok needs
 * just such lists, the department and the plan, so it can test a solver's outcome or any other
 * list. It names a group by subject number plus line, or home class for a class-wide subject.
 */
#include "bench/BenchDocLok.h"

#include <map>
#include <set>
#include <utility>

#include "model/Afdeling.h"
#include "model/Vak.h"

bool VoegHoudersToe(DocLokCSOP& sop, const BenchHouders& houders, bool metGroepen,
                    std::string& fout) {
    DocLokCSOPState& state = sop.ZorgStates();
    for (const BenchHouder& h : houders.houders) {
        for (std::size_t s = 0; s < h.vakken.size(); ++s) {
            // geplant may be shorter than vakken; a slot past its end starts without a group.
            const int groep = metGroepen && s < h.geplant.size() ? h.geplant[s] : 0;
            // A refusal ends the work halfway: holders and slots added before it stay in the
            // solver.
            if (!sop.VoegPlaatsingToe(h.code, h.vakken[s], groep, state)) {
                fout = "too many " + sop.GetNaam() + " or slots for the solver (" + h.code + ")";
                return false;
            }
        }
    }
    for (const BenchVasteCode& v : houders.vast) {
        const int positie = sop.PositieInVak(v.vak, v.groep);
        // A fixed code whose group has no position in its subject is passed over, and the result
        // is still true.
        if (positie >= 0) sop.SetGroepNaam(v.vak, positie, v.code);
    }
    return true;
}

BenchHouders HoudersVan(const DocLokCSOP& sop, const CAfdeling& afd) {
    BenchHouders uit;
    // Without a current state the holders still come out with all their subjects, each slot on
    // group 0.
    const DocLokCSOPState* state = sop.GetDocLokCurrent();
    for (int i = 1; i <= sop.GetAantalHouders(); ++i) {
        const DocLokHouder& h = sop.GetHouder(i);
        BenchHouder b;
        b.code = h.m_code;
        for (int s = 0; s < h.m_aantal; ++s) {
            b.vakken.push_back(h.GetVak(s));
            b.geplant.push_back(state ? state->GetGroep(i, s) : 0);
        }
        uit.houders.push_back(std::move(b));
    }
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
        if (v == afd.m_stamVak) continue;
        // The group number counts home classes for a class-wide subject and cluster lines for the
        // others, so the upper bound differs.
        const int tot =
            v->IsKlassikaal() ? afd.GetAantalStamklassen() : afd.GetAantalClusterlijnen();
        for (int g = 1; g <= tot; ++g) {
            std::string code = sop.GetVasteCode(v->GetNummer(), g);
            if (!code.empty()) uit.vast.push_back({v->GetNummer(), g, std::move(code)});
        }
    }
    return uit;
}

DocLokControle ControleerDocLok(const CAfdeling& afd, const BenchHouders& houders,
                                const RestPlan& plan) {
    DocLokControle c;
    using Groep = std::pair<int, int>;  // subject number, line or home class
    std::map<Groep, int> gehouden;
    std::set<Groep> klassikaal;
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
        if (v == afd.m_stamVak) continue;
        if (v->IsKlassikaal()) {
            for (int k = 1; k <= afd.GetAantalStamklassen(); ++k) {
                // Every group starts at zero, so one that no slot takes is still found in the
                // final count.
                gehouden[{v->GetNummer(), k}] = 0;
                klassikaal.insert({v->GetNummer(), k});
            }
        } else {
            for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l))
                gehouden[{v->GetNummer(), l}] = 0;
        }
    }
    c.groepen = static_cast<int>(gehouden.size());

    // Where the plan teaches each group: (quarp, period) pairs.
    std::map<Groep, std::set<std::pair<int, int>>> momenten;
    if (plan.probleem) {
        for (int h = 1; h <= plan.GetAantalUren(); ++h) {
            const RestCluster* cluster = plan.probleem->GetUurCluster(h);
            if (!cluster) continue;
            for (int p = 0; p < cluster->GetPeriodeAantal(); ++p)
                for (int g : cluster->GetGroepen(p)) {
                    const RestGroep& rg = plan.probleem->GetGroep(g);
                    // Two hours on the same quarp give the same pair, which the set keeps once, so
                    // a group can't clash with itself through the plan.
                    momenten[{rg.vakNummer, rg.lijn}].insert({plan.GetQuarp(h), p});
                }
        }
    }

    for (const BenchHouder& h : houders.houders) {
        std::set<int> lijnen;
        std::set<std::pair<int, int>> bezet;
        for (std::size_t s = 0; s < h.vakken.size(); ++s) {
            const Groep g{h.vakken[s], s < h.geplant.size() ? h.geplant[s] : 0};
            if (g.second == 0) {
                ++c.legeSlots;
                continue;
            }
            const auto it = gehouden.find(g);
            // A pair the department doesn't have is not counted as held, yet it still goes through
            // the clash tests below.
            if (it != gehouden.end()) ++it->second;
            if (klassikaal.count(g)) continue;
            if (!lijnen.insert(g.second).second) ++c.lijnBotsingen;
            // Counts per shared moment: two groups that meet in two periods give two clashes.
            // Without a problem in the plan there are no moments, and this adds nothing.
            for (const auto& moment : momenten[g])
                if (!bezet.insert(moment).second) ++c.quarpBotsingen;
        }
    }
    for (const auto& [g, n] : gehouden) {
        // Each group falls under just one of these three, so together they add up to groepen.
        if (n == 0) ++c.zonderHouder;
        if (n == 1) ++c.gehouden;
        if (n > 1) ++c.dubbel;
    }
    for (const BenchVasteCode& v : houders.vast) {
        bool goed = false;
        for (const BenchHouder& h : houders.houders) {
            // Several holders may share a code; one of them having the group is enough.
            if (h.code != v.code) continue;
            for (std::size_t s = 0; s < h.vakken.size() && s < h.geplant.size(); ++s)
                if (h.vakken[s] == v.vak && h.geplant[s] == v.groep) goed = true;
        }
        if (!goed) ++c.vasteFouten;
    }
    return c;
}
