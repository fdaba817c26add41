// The edit, lock, student and further document commands given while the
// scheme maker or the rest-cluster coupling works: each stops the run before
// it touches anything, or refuses and leaves the run alone, as its row of the
// command table says; the department stays whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Commandos.h"
#include "document/DocumentHulp.h"
#include "document/TempHome.h"
#include "engine/RunFixture.h"
#include "model/Afdeling.h"
#include "platform/Random.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"
#include "support/WachtTot.h"

namespace {

// Two home classes and eight subjects over seven lines, forty students: far
// more placements than a test waits for.
void GroteAfdeling(CDruv98Doc& doc) {
    doc.VervangAfdeling(std::make_unique<CAfdeling>(7, 20, 1));
    CAfdeling& afd = doc.GetAfdeling();
    afd.SetAantalStamklassen(2);
    std::vector<CVak*> vakken;
    for (int i = 0; i < 8; ++i) {
        CVak* v = afd.AddVakNaam("v" + std::to_string(i));
        for (int l : i % 2 ? std::vector<int>{3, 4, 5} : std::vector<int>{3, 6}) v->Place(l);
        v->SetUren(0, static_cast<std::uint16_t>(1 + i % 3));
        afd.InitVakNormen(v);
        vakken.push_back(v);
    }
    Random r(11);
    for (int s = 0; s < 40; ++s) {
        CLeerling* ll = afd.AddLeerling("L" + std::to_string(s), "", s % 2, "", 100);
        ll->SetStamklas(s % 2);
        for (CVak* v : vakken)
            if (r.Next() % 3 == 0) ll->AddVak(v);
    }
    afd.m_maxNietIndeelbaar = 1000;
    afd.SelectLeerling(3);
}

class CommandoRun : public DocumentTest {
  protected:
    RunMelder melder;
};

}  // namespace

TEST_F(CommandoRun, ThreadEachCommandStopsTheRunFirstOrRefuses) {
    for (const CCommando& c : CommandoTabel()) {
        for (const bool schema : {true, false}) {
            SCOPED_TRACE(std::string(c.naam) + (schema ? ", schema" : ", restclusters"));
            views = TViews{};
            auto d = std::make_unique<CDruv98Doc>();
            Richt(*d);
            d->SetRunMelder(&melder);
            GroteAfdeling(*d);
            d->SetPathName(home.File("run.vdc"));
            if (schema) {
                d->OnMakeSchema();
                ASSERT_TRUE(d->OnUpdateMakeSchema());
                // Well into the search: the worker writes the department now.
                ASSERT_TRUE(WachtTot([&] {
                    return d->GetRunController().GetSchemaMakerStatistiek().verbeteringen >= 1;
                }));
            } else {
                d->OnRestclusterkoppelingen();
                ASSERT_TRUE(d->OnUpdateRestclusterkoppelingen());
            }
            const int leerlingen = d->GetAfdeling().GetAantalLeerlingen();
            ui.ui.Clear();
            ((*d).*c.uitvoeren)();
            switch (c.gedrag.bijRun) {
                case BijRun::Stopt:
                    EXPECT_FALSE(d->GetRunController().IsRunning());
                    EXPECT_FALSE(d->IsThreadBusy());
                    EXPECT_FALSE(d->GetAfdeling().IsMakingSchema());
                    EXPECT_FALSE(d->GetAfdeling().IsMakingRestclusters());
                    break;
                case BijRun::Weigert:
                    EXPECT_TRUE(d->GetRunController().IsRunning());
                    EXPECT_EQ(ui.ui.Messages().size(), 1u);
                    d->StopRun();
                    EXPECT_EQ(d->GetAfdeling().GetAantalLeerlingen(), leerlingen);
                    break;
                case BijRun::Laat:
                    EXPECT_TRUE(d->GetRunController().IsRunning());
                    d->StopRun();
                    break;
            }
            d->OnAssignAllLeerlingen();
            EXPECT_TRUE(AfdelingHeel(d->GetAfdeling()));
        }
    }
}
