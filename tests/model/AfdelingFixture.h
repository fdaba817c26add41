#pragma once
// A small department built in code, in a few lines:
//
//     AfdelingBouwer b(6);                 // 6 cluster lines, one home class
//     b.Stamklassen(2);
//     CVak* wi = b.Vak("wi", {1, 2}, 3);   // groups on lines 1 and 2, 3 hours
//     CLeerling* an = b.Leerling("An", {wi}, 100, 0);
//     b.Plaats(an, wi, 2);
//     b.Doorsnede(wi, 1, ak, 3);
//
// and the invariants every test may check after any change.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/Vak.h"

class AfdelingBouwer {
  public:
    explicit AfdelingBouwer(int lijnen = 6, int capaciteit = 20, int perioden = 1)
        : m_afdeling(std::make_unique<CAfdeling>(lijnen, capaciteit, perioden)) {}

    CAfdeling& afd() { return *m_afdeling; }
    CAfdeling* operator->() { return m_afdeling.get(); }

    void Stamklassen(int n) { m_afdeling->SetAantalStamklassen(n); }

    // A subject with groups on the given lines and the same hours in every
    // period.
    CVak* Vak(const std::string& naam, std::initializer_list<int> lijnen, int uren = 2) {
        CVak* v = m_afdeling->AddVakNaam(naam);
        if (!v) return nullptr;
        for (int l : lijnen) v->Place(l);
        for (int p = 0; p < m_afdeling->m_aantalPerioden; ++p)
            m_afdeling->SetVakPeriodeWaarde(v, uren, p);
        return v;
    }

    // sex 1 boy, 0 girl.
    CLeerling* Leerling(const std::string& naam, std::initializer_list<CVak*> vakken,
                        int kans = 100, int geslacht = 1) {
        CLeerling* ll = m_afdeling->AddLeerling(naam, "Voornaam", geslacht, "", kans);
        if (!ll) return nullptr;
        for (CVak* v : vakken) ll->AddVak(v);
        return ll;
    }

    void Plaats(CLeerling* ll, CVak* v, int lijn) { ll->SetCluster(v, lijn); }

    bool Doorsnede(CVak* a, int lijnA, CVak* b, int lijnB) {
        return m_afdeling->m_doorsnedeKoppelingen.AddKoppel(a->m_nummer, lijnA, b->m_nummer, lijnB);
    }
    bool Identiek(CVak* a, int lijnA, CVak* b, int lijnB) {
        return m_afdeling->m_identiekKoppelingen->AddKoppel(a->m_nummer, lijnA, b->m_nummer, lijnB);
    }

  private:
    std::unique_ptr<CAfdeling> m_afdeling;
};

// The department's bookkeeping against a count from the students themselves:
// per-subject counts and kans sums, pin counts and mark matrix 3, and each
// student's line sets against its clusters.
inline ::testing::AssertionResult InvariantenKloppen(const CAfdeling& afd) {
    // Counted from the students in one pass each.
    std::array<int, kMatrixVakken> aantal{};
    std::array<int, kMatrixVakken> gewicht{};
    CVakLijnMatrix<int> vast;
    for (int i = 0; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (int n = 0; n < kMatrixVakken; ++n) {
            const CLeerlingVak& e = ll.GetEntry(n);
            if (i > 0 && e.m_genomen) {
                ++aantal[n];
                gewicht[n] += ll.GetKans();
            }
            const CVak* v = e.m_vak;
            if (v && v->m_nummer == n) {
                const int l = ll.GetVastLijn(v);
                if (l > 0 && l < kMatrixLijnen) ++vast(n, l);
            }
        }
    }
    for (int n = 0; n < kMatrixVakken; ++n) {
        if (aantal[n] != afd.m_vakLeerlingen[n] || gewicht[n] != afd.m_vakGewicht[n])
            return ::testing::AssertionFailure()
                   << "subject " << n << ": " << afd.m_vakLeerlingen[n] << " students, kans "
                   << afd.m_vakGewicht[n] << "; counted " << aantal[n] << ", kans " << gewicht[n];
        for (int l = 1; l < kMatrixLijnen; ++l) {
            if (vast(n, l) != afd.m_vastAantal(n, l))
                return ::testing::AssertionFailure()
                       << "pins at (" << n << ", " << l << "): " << afd.m_vastAantal(n, l)
                       << ", counted " << vast(n, l);
            if ((vast(n, l) > 0) != (afd.m_leerlingVastMerk[n][l] != 0))
                return ::testing::AssertionFailure()
                       << "mark matrix 3 at (" << n << ", " << l << ") disagrees with "
                       << vast(n, l) << " pins";
        }
    }
    for (int i = 0; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (int l = 1; l <= afd.GetAantalClusterlijnen(); ++l) {
            CPeriodeSet verwacht(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
            for (int s = 1; s <= afd.m_aantalVakken; ++s) {
                const CVak* v = afd.m_vakken[s];
                if (ll.GetCluster(v) == l) verwacht += v->m_uren;
            }
            for (int p = 0; p < afd.m_aantalPerioden; ++p)
                if (verwacht.At(p) != ll.m_lijnUren[l].At(p))
                    return ::testing::AssertionFailure()
                           << "student " << i << " line " << l << " period " << p << ": "
                           << ll.m_lijnUren[l].At(p) << ", expected " << verwacht.At(p);
        }
    }
    return ::testing::AssertionSuccess();
}
