// The trials' assignments with the package counts kept from trial to trial
// against the same search counting every package afresh.

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/MaxKlassikaal.h"
#include "model/Catalogus.h"
#include "model/KoppelTabel.h"
#include "model/NaamLijst.h"
#include "model/TekstHulp.h"

namespace {

class Teksten : public CVoortgangObserver {
  public:
    // One percentage per trial: the search stops after so many of them, or
    // after two cycles.
    void Percentage(std::int32_t p) override {
        regels.push_back("% " + IntToString(p));
        if (++proeven == kProeven) stop->request_stop();
    }
    void TekstRegel(const std::string& tekst) override {
        regels.push_back(tekst);
        if (tekst == Cat::ZoekruimteDoorzocht || tekst == Cat::TimeOverNieuweRonde)
            if (++rondes == 2) stop->request_stop();
    }
    static constexpr int kProeven = 600;
    std::vector<std::string> regels;
    std::stop_source* stop = nullptr;
    int rondes = 0;
    int proeven = 0;
};

// A random department Maximaal Klassikaal can search: home classes on the
// first lines, subjects on random lines with hours in some periods only, a
// pin now and then, shared packages, doorsnede and identiek links of the
// planner's own, and kans that are no round figures.
void Bouw(IndeelBouwer& b, unsigned seed, int lijnen, int perioden) {
    std::mt19937 rng(seed);
    auto kies = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    CAfdeling& afd = b.afd();
    afd.SetAantalStamklassen(2 + kies(2));
    std::vector<CVak*> vakken;
    const int aantalVakken = 5 + kies(4);
    for (int i = 0; i < aantalVakken; ++i) {
        CVak* v = b.Vak("v" + std::to_string(i), {}, 0);
        for (int l = 1; l <= lijnen; ++l)
            if (kies(3) == 0) v->Place(l);
        if (v->m_aantalGroepen == 0) v->Place(1 + kies(lijnen));
        for (int p = 0; p < perioden; ++p)
            v->SetUren(p, static_cast<std::uint16_t>(kies(4) == 0 ? 0 : 1 + kies(2)));
        afd.InitVakNormen(v);
        vakken.push_back(v);
    }
    const int leerlingen = 10 + kies(12);
    std::vector<CVak*> pakket;
    for (int i = 0; i < leerlingen; ++i) {
        // Now and then the package of the one before.
        if (i == 0 || kies(3) != 0) {
            pakket.clear();
            for (CVak* v : vakken)
                if (kies(2) == 0) pakket.push_back(v);
        }
        CLeerling* ll = b.Leerling("L" + std::to_string(i), pakket, 17 + kies(84));
        if (!pakket.empty() && kies(5) == 0) {
            CVak* v = pakket[static_cast<std::size_t>(kies(static_cast<int>(pakket.size())))];
            ll->SetVastLijn(v, v->PrevPlace(0));
        }
    }
    for (int i = kies(3); i > 0; --i) {
        CVak* p = vakken[static_cast<std::size_t>(kies(aantalVakken))];
        CVak* q = vakken[static_cast<std::size_t>(kies(aantalVakken))];
        if (p == q) continue;
        CKoppelTabel& tabel = kies(2) ? afd.m_doorsnedeKoppelingen : *afd.m_identiekKoppelingen;
        tabel.AddKoppel(p->m_nummer, 1 + kies(lijnen), q->m_nummer, 1 + kies(lijnen));
    }
    afd.m_klassenclusterMaken = false;
}

// Everything a run leaves: its texts, its best links, the links in place,
// every student's clusters and home class, the cost to the bit and the next
// random number.
std::vector<std::string> Draai(unsigned seed, bool bewaren) {
    const int lijnen = 5 + static_cast<int>(seed % 4);
    const int perioden = 1 + static_cast<int>(seed % 3);
    IndeelBouwer b(lijnen, perioden);
    b.random.Seed(seed);
    Bouw(b, seed, lijnen, perioden);
    CAfdeling& afd = b.afd();
    b.Sorteer();
    b.indeler().Indelen();

    CNaamLijst groepen, vakken;
    Teksten teksten;
    teksten.stop = &b.stop;
    std::vector<std::string> uit;
    {
        CMaxKlassikaal mk(afd, groepen, vakken, 20 + static_cast<int>(seed % 7) * 15);
        mk.m_randomizer = 5;
        const std::string fout = mk.Check();
        if (!fout.empty()) return {fout};
        mk.ZetTellingenBewaren(bewaren);
        mk.AddObserver(&teksten);
        mk.Run(b.Context());
        mk.RemoveObserver(&teksten);
        uit = teksten.regels;
        uit.push_back("rondes " + IntToString(mk.GetRonde()) + " verbeteringen " +
                      IntToString(mk.GetVerbeteringenRun()));
        for (const CMkZet& zet : mk.GetBesteLijst())
            uit.push_back("zet " + IntToString(zet.m_vak) + " " + IntToString(zet.m_groep) + " " +
                          IntToString(zet.m_stamklas));
        uit.push_back("kwaliteit " +
                      std::to_string(std::bit_cast<std::uint64_t>(mk.GetBesteKwaliteit())));
    }
    const CKoppelTabel& tabel = *afd.m_identiekKoppelingen;
    for (int k = 1; k <= tabel.GetAantal(); ++k)
        uit.push_back("link " + IntToString(tabel.GetEerste(k).vak) + "/" +
                      IntToString(tabel.GetEerste(k).lijn) + " " +
                      IntToString(tabel.GetTweede(k).vak) + "/" +
                      IntToString(tabel.GetTweede(k).lijn));
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        std::string regel =
            "ll " + IntToString(ll.GetStamklas()) + " " + IntToString(ll.m_aantalIndelingen) + ":";
        for (int a = 1; a <= afd.m_aantalVakken; ++a)
            regel += " " + IntToString(ll.GetCluster(afd.GetVakOpPositie(a)));
        uit.push_back(regel);
    }
    uit.push_back("kosten " + std::to_string(std::bit_cast<std::uint64_t>(afd.m_kosten)) +
                  " niet " + IntToString(afd.m_aantalNietIngedeeld));
    uit.push_back("random " + IntToString(b.random.Next()));
    return uit;
}

}  // namespace

TEST(MaxKlassikaalTellingen, KeptCountsGiveTheSameRunAsCountingAfresh) {
    int verbeterd = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<std::string> vers = Draai(seed, false);
        const std::vector<std::string> bewaard = Draai(seed, true);
        ASSERT_GT(vers.size(), 1u) << vers.front();
        EXPECT_EQ(vers, bewaard);
        for (const std::string& r : vers) verbeterd += r.rfind("Verbetering nr. ", 0) == 0;
    }
    // The departments give the search something to find.
    EXPECT_GT(verbeterd, 30);
}
