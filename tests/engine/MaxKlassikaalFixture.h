#pragma once
// The small department the Maximaal Klassikaal tests search.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/MaxKlassikaal.h"
#include "model/KoppelTabel.h"
#include "model/NaamLijst.h"
#include "model/TekstHulp.h"

// Two home classes (stam on lines 1 and 2) and eight students taking ne and
// en, both on lines 3 and 4; the first three also take fa (line 5). Every
// group can be made identical to a home class: stam A = fa5 = ne3 = en4 (or
// the mirror image), stam B = the rest.
struct MkAfdeling {
    explicit MkAfdeling(unsigned seed = 1) : b(5) {
        b.random.Seed(seed);
        CAfdeling& afd = b.afd();
        afd.SetAantalStamklassen(2);
        ne = b.Vak("ne", {3, 4});
        en = b.Vak("en", {3, 4});
        fa = b.Vak("fa", {5});
        for (int i = 0; i < 8; ++i) {
            if (i < 3)
                b.Leerling("L" + IntToString(i), {ne, en, fa});
            else
                b.Leerling("L" + IntToString(i), {ne, en});
        }
        for (CVak* v : {ne, en, fa}) afd.InitVakNormen(v);
    }
    CAfdeling& afd() { return b.afd(); }
    std::unique_ptr<CMaxKlassikaal> Engine(std::int32_t standaard = 1000) {
        return std::make_unique<CMaxKlassikaal>(afd(), groepen, vakken, standaard);
    }
    int StamLijn(CVak* v, int l) {
        return b.afd().m_identiekKoppelingen->GetGekoppeldeStamLijn(v->m_nummer, l);
    }
    // The move of the group of v on line l to home class s.
    static CMkZet Zet(const CMaxKlassikaal& mk, const CVak* v, int l, int s) {
        const std::vector<CMkVak>& r = mk.GetVakken();
        for (std::size_t i = 0; i < r.size(); ++i)
            for (std::size_t g = 0; g < r[i].m_groepen.size(); ++g)
                if (r[i].m_vak == v && r[i].m_groepen[g].m_lijn == l)
                    return {static_cast<int>(i), static_cast<int>(g), s};
        ADD_FAILURE() << "no group " << v->GetNaam() << l;
        return {};
    }

    IndeelBouwer b;
    CVak* ne;
    CVak* en;
    CVak* fa;
    CNaamLijst groepen;
    CNaamLijst vakken;
};
