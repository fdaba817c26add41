#pragma once
// Small departments for the assignment engine, built in a few lines:
//
//     IndeelBouwer b(4);                       // 4 cluster lines, 1 period
//     CVak* wi = b.Vak("wi", {1, 2}, 3);       // groups on lines 1 and 2, 3 hours
//     CLeerling* an = b.Leerling("An", {wi});
//     b.indeler().SortPakketten();
//     b.indeler().Indelen();
//
// with a random source, a manual clock and a stop source of the test's own;
// Context() hands them to an engine. The indeler() has the context of the
// stop source the fixture began with.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/Indeler.h"
#include "engine/Kosten.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/Vak.h"
#include "model/VoortgangMelder.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ManualClock.h"

class IndeelBouwer {
  public:
    explicit IndeelBouwer(int lijnen = 4, int perioden = 1, int capaciteit = 20)
        : m_afdeling(std::make_unique<CAfdeling>(lijnen, capaciteit, perioden)),
          m_indeler(*m_afdeling, Context()) {}

    CAfdeling& afd() { return *m_afdeling; }
    CIndeler& indeler() { return m_indeler; }
    CRunContext Context() { return CRunContext(random, klok, stop.get_token()); }

    // Groups on the given lines; the same hours in every period.
    CVak* Vak(const std::string& naam, std::initializer_list<int> lijnen, int uren = 2) {
        CVak* v = m_afdeling->AddVakNaam(naam);
        for (int l : lijnen) v->Place(l);
        for (int p = 0; p < m_afdeling->m_aantalPerioden; ++p) v->SetUren(p, uren);
        m_afdeling->InitVakNormen(v);
        return v;
    }
    // Hours per period given one by one.
    CVak* VakPerioden(const std::string& naam, std::initializer_list<int> lijnen,
                      std::initializer_list<int> uren) {
        CVak* v = Vak(naam, lijnen, 0);
        int p = 0;
        for (int u : uren) v->SetUren(p++, static_cast<std::uint16_t>(u));
        return v;
    }
    // The group on lijn becomes fixed for the search.
    void Vast(CVak* v, int lijn) {
        m_afdeling->m_vastMerk[v->m_nummer][lijn] = 1;
        m_afdeling->SyncVakLijn(v->m_nummer, lijn);
    }

    CLeerling* Leerling(const std::string& naam, std::initializer_list<CVak*> vakken,
                        int kans = 100) {
        return Leerling(naam, std::vector<CVak*>(vakken), kans);
    }
    CLeerling* Leerling(const std::string& naam, const std::vector<CVak*>& vakken, int kans = 100) {
        CLeerling* ll = m_afdeling->AddLeerling(naam, "", 1, "", kans);
        for (CVak* v : vakken) ll->AddVak(v);
        return ll;
    }

    void Sorteer() {
        m_afdeling->InvalidateSort();
        m_indeler.SortPakketten();
    }

    // The student's clusters of these subjects.
    static std::vector<int> Clusters(const CLeerling& ll,
                                     std::initializer_list<const CVak*> vakken) {
        std::vector<int> c;
        for (const CVak* v : vakken) c.push_back(ll.GetCluster(v));
        return c;
    }

    Random random{1};
    ManualClock klok{1000};
    std::stop_source stop;

  private:
    std::unique_ptr<CAfdeling> m_afdeling;
    CIndeler m_indeler;
};

// An observer that records the texts and can act on one.
class TekstVolger : public CVoortgangObserver {
  public:
    void Percentage(std::int32_t) override {}
    void TekstRegel(const std::string& tekst) override {
        teksten.push_back(tekst);
        if (bijTekst) bijTekst(tekst);
    }
    std::vector<std::string> teksten;
    std::function<void(const std::string&)> bijTekst;
};

// The group tables, unplaced figures and cost recomputed from the placements
// alone must equal what the engine left.
inline ::testing::AssertionResult TabellenKloppen(CAfdeling& afd) {
    const CGewichtMatrix gewicht = afd.m_groepGewicht;
    const CTelMatrix aantal = afd.m_groepAantal;
    const int nietIngedeeld = afd.m_aantalNietIngedeeld;
    const double kosten = afd.m_kosten;
    TelGroepen(afd);
    for (int a = 1; a <= afd.m_aantalVakken; ++a)
        for (int l = 1; l <= afd.m_aantalLijnen; ++l)
            if (gewicht(a, l) != afd.m_groepGewicht(a, l) ||
                aantal(a, l) != afd.m_groepAantal(a, l))
                return ::testing::AssertionFailure()
                       << "group (" << a << ", " << l << "): " << aantal(a, l) << "/"
                       << gewicht(a, l) << ", counted " << afd.m_groepAantal(a, l) << "/"
                       << afd.m_groepGewicht(a, l);
    TelNietIngedeelden(afd);
    if (afd.m_aantalNietIngedeeld != nietIngedeeld)
        return ::testing::AssertionFailure()
               << "unplaced " << nietIngedeeld << ", counted " << afd.m_aantalNietIngedeeld;
    const double herberekend = BerekenKostenTermen(afd).Som();
    if (std::abs(herberekend - kosten) > 1e-9)
        return ::testing::AssertionFailure() << "cost " << kosten << ", recomputed " << herberekend;
    return ::testing::AssertionSuccess();
}

// The lines a subject has groups on.
inline std::vector<int> LijnenVan(const CVak* v) {
    std::vector<int> r;
    for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) r.push_back(l);
    return r;
}

// A student whose placing runs in vain through some 1e10 placements: six
// groups of each of thirteen subjects, each in a period of its own, and a
// last subject z pinned to line 11, where it has no group. b needs 20 lines
// and 13 periods.
struct VruchtelozeLeerling {
    CLeerling* ll = nullptr;
    CVak* z = nullptr;
    bool vastgezet = false;  // the pin took
};

inline VruchtelozeLeerling BouwVruchteloos(IndeelBouwer& b) {
    std::vector<CVak*> vakken;
    for (int i = 0; i < 13; ++i) {
        CVak* v = b.Vak("v" + std::to_string(i), {1, 2, 3, 4, 5, 6}, 0);
        v->SetUren(i, 2);
        vakken.push_back(v);
    }
    VruchtelozeLeerling r;
    r.z = b.Vak("z", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1);
    vakken.push_back(r.z);
    r.ll = b.Leerling("L", vakken);
    r.vastgezet = r.ll->SetVastLijn(r.z, 11);
    return r;
}

// Runs doe while another thread asks for the stop after 50 ms; how long doe
// took, in milliseconds.
inline std::int64_t MsMetStopNa50Ms(std::stop_source& stop, const std::function<void()>& doe) {
    const auto begin = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.request_stop();
    });
    doe();
    const auto duur = std::chrono::steady_clock::now() - begin;
    stopper.join();
    return std::chrono::duration_cast<std::chrono::milliseconds>(duur).count();
}
