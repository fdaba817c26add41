// The runs of a document: "Maak schema" and "Restclusterkoppelingen" started
// and stopped from the document, their scratch files, and every
// data-changing command stopping a run first.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/DocumentHulp.h"
#include "document/SchemaOverzicht.h"
#include "document/TempHome.h"
#include "engine/RunFixture.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"
#include "support/WachtTot.h"

namespace {

using namespace std::chrono_literals;

CVak* Vak(CAfdeling& afd, const std::string& naam, std::initializer_list<int> lijnen, int uren) {
    CVak* v = afd.AddVakNaam(naam);
    for (int l : lijnen) v->Place(l);
    for (int p = 0; p < afd.m_aantalPerioden; ++p) v->SetUren(p, static_cast<std::uint16_t>(uren));
    afd.InitVakNormen(v);
    return v;
}

void Leerling(CAfdeling& afd, const std::string& naam, const std::vector<CVak*>& vakken) {
    CLeerling* ll = afd.AddLeerling(naam, "", 1, "", 100);
    for (CVak* v : vakken) ll->AddVak(v);
}

// Five subjects over four lines and ten students: the whole search is a few
// dozen placements, seven of them improvements found one after another.
void Proefafdeling(CDruv98Doc& doc) {
    doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 1));
    CAfdeling& afd = doc.GetAfdeling();
    CVak* ak = Vak(afd, "ak", {1}, 1);
    CVak* bi = Vak(afd, "bi", {1, 2}, 2);
    CVak* ch = Vak(afd, "ch", {1}, 3);
    CVak* du = Vak(afd, "du", {1, 2}, 2);
    CVak* en = Vak(afd, "en", {1}, 2);
    Leerling(afd, "A", {du, en});
    Leerling(afd, "B", {ak, ch, du});
    Leerling(afd, "C", {ak, bi, ch});
    Leerling(afd, "D", {ak, bi, ch, du});
    Leerling(afd, "E", {});
    Leerling(afd, "F", {ak, bi, ch, en});
    Leerling(afd, "G", {ak, ch, en});
    Leerling(afd, "H", {ak, bi, ch, du});
    Leerling(afd, "I", {ak, du});
    Leerling(afd, "J", {ch, du});
}

// Eight subjects over seven lines and forty students: far more placements
// than a test waits for.
void GroteAfdeling(CDruv98Doc& doc) {
    doc.VervangAfdeling(std::make_unique<CAfdeling>(7, 20, 1));
    CAfdeling& afd = doc.GetAfdeling();
    std::vector<CVak*> vakken;
    for (int i = 0; i < 8; ++i) {
        const std::string naam = "v" + std::to_string(i);
        vakken.push_back(i % 2 ? Vak(afd, naam, {1, 2, 3}, 1 + i % 3) : Vak(afd, naam, {1, 2}, 2));
    }
    Random r(11);
    for (int s = 0; s < 40; ++s) {
        std::vector<CVak*> pakket;
        for (CVak* v : vakken)
            if (r.Next() % 3 == 0) pakket.push_back(v);
        Leerling(afd, "L" + std::to_string(s), pakket);
    }
    // The rest-cluster command wants every student placed otherwise.
    afd.m_maxNietIndeelbaar = 1000;
}

std::string Drie(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

// What was shown of a kind, from entry vanaf on.
std::vector<std::string> Getoond(const ScriptedUserInterface& ui, const std::string& kind,
                                 std::size_t vanaf = 0) {
    std::vector<std::string> uit;
    const auto shown = ui.shown();
    for (std::size_t i = vanaf; i < shown.size(); ++i)
        if (shown[i].kind == kind) uit.push_back(shown[i].text);
    return uit;
}

// The document is declared last: it stops its run before the views and the
// melder go.
class DocumentRun : public DocumentTest {
  protected:
    DocumentRun() { Richt(doc); }

    void Richt(CDruv98Doc& d) {
        DocumentTest::Richt(d);
        d.SetRunMelder(&melder);
    }

    CRunController& Run() { return doc.GetRunController(); }

    RunMelder melder;
    CDruv98Doc doc;
};

}  // namespace

TEST_F(DocumentRun, ThreadSchemeRunEndsByItselfAndItsScratchFilesAreRenumbered) {
    Proefafdeling(doc);
    doc.SetPathName(home.File("havo4.vdc"));
    doc.m_scratchSave = 3;
    doc.SetModifiedFlag(false);
    doc.OnMakeSchema();
    ASSERT_TRUE(doc.OnUpdateMakeSchema());
    EXPECT_FALSE(doc.OnUpdateRestclusterkoppelingen());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(views.timerStarts, 1);
    ASSERT_TRUE(Run().WachtOpWorker(10s));

    // The worker has returned; the run stays active until the notice is
    // handled.
    EXPECT_FALSE(doc.IsThreadBusy());
    EXPECT_TRUE(doc.OnUpdateMakeSchema());
    const std::uint64_t nummer = Run().GetRunNummer();
    EXPECT_EQ(melder.Klaar(), std::vector<std::uint64_t>{nummer});
    EXPECT_TRUE(melder.Meldingen().empty());
    const CSchemaMakerStatistiek s = Run().GetSchemaMakerStatistiek();
    const int n = s.verbeteringen;
    ASSERT_GE(n, 4);
    EXPECT_EQ(doc.m_aantalVerbeteringen, n - 1);
    // During the run the three files take the improvements in turn.
    const std::string stam = home.File("havo4");
    {
        const CNaamLijst lijst = doc.GetScratchLijst();
        ASSERT_EQ(lijst.GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lijst[i].m_naam, stam + Drie(i + 1) + ".VDC");
            EXPECT_EQ(lijst[i].m_waarde % 3, i);
            EXPECT_GE(lijst[i].m_waarde, n - 3);
        }
    }
    EXPECT_EQ(views.timerStops, 0);

    EXPECT_TRUE(doc.OnZoekenKlaar(nummer));
    EXPECT_FALSE(doc.OnUpdateMakeSchema());
    EXPECT_FALSE(doc.GetAfdeling().IsMakingSchema());
    EXPECT_EQ(views.timerStops, 1);
    EXPECT_EQ(ui.ui.beeps(), 1);
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{Cat::DoorzochtBesteOplossing});
    EXPECT_EQ(Getoond(ui.ui, "pleasewait").size(), 1u);
    EXPECT_EQ(doc.GetRondeTeller(), s.bruikbaar);
    EXPECT_TRUE(AfdelingHeel(doc.GetAfdeling()));
    // A late copy of the notice does nothing.
    EXPECT_FALSE(doc.OnZoekenKlaar(nummer));
    EXPECT_EQ(ui.ui.beeps(), 1);

    // Afterwards each kept file carries the number of its improvement; the
    // last holds the scheme the run left.
    for (int k = 1; k <= n; ++k)
        EXPECT_EQ(std::filesystem::exists(stam + Drie(k) + ".VDC"), k > n - 3) << k;
    const CNaamLijst na = doc.GetScratchLijst();
    ASSERT_EQ(na.GetCount(), 3);
    EXPECT_EQ(na[2].m_naam, stam + Drie(n) + ".VDC");
    CDruv98Doc laatste;
    ASSERT_TRUE(laatste.OnOpenDocument(stam + Drie(n) + ".VDC"));
    EXPECT_EQ(Plaatsing(laatste.GetAfdeling()), Plaatsing(doc.GetAfdeling()));
    CDruv98Doc eerder;
    ASSERT_TRUE(eerder.OnOpenDocument(stam + Drie(n - 1) + ".VDC"));
    EXPECT_NE(Plaatsing(eerder.GetAfdeling()), Plaatsing(doc.GetAfdeling()));
}

TEST_F(DocumentRun, ThreadTheCommandsToggleAndLeaveTheOtherRunAlone) {
    Proefafdeling(doc);
    doc.GetAfdeling().m_maxNietIndeelbaar = 10;
    doc.m_pakketWijzigen = 1;
    doc.OnMakeSchema();
    doc.OnRestclusterkoppelingen();
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_EQ(views.timerStarts, 0);
    doc.m_pakketWijzigen = 0;

    // During a rest-cluster run "Maak schema" does nothing, not even reset
    // the placements' validity that the worker reads.
    doc.SetDocOK(true);
    doc.OnRestclusterkoppelingen();
    ASSERT_TRUE(doc.OnUpdateRestclusterkoppelingen());
    EXPECT_TRUE(doc.GetAfdeling().IsMakingRestclusters());
    doc.OnMakeSchema();
    EXPECT_TRUE(doc.OnUpdateRestclusterkoppelingen());
    EXPECT_FALSE(doc.OnUpdateMakeSchema());
    EXPECT_TRUE(doc.IsDocOK());
    EXPECT_EQ(views.timerStarts, 1);
    doc.OnRestclusterkoppelingen();
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_FALSE(doc.GetAfdeling().IsMakingRestclusters());
    EXPECT_EQ(views.timerStops, 1);
    EXPECT_TRUE(AfdelingHeel(doc.GetAfdeling()));

    // Pressed twice, "Maak schema" starts and stops the scheme maker.
    doc.OnMakeSchema();
    EXPECT_TRUE(doc.OnUpdateMakeSchema());
    EXPECT_FALSE(doc.IsDocOK());
    doc.OnRestclusterkoppelingen();
    EXPECT_TRUE(doc.OnUpdateMakeSchema());
    doc.OnMakeSchema();
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_EQ(views.timerStarts, 2);
    EXPECT_EQ(views.timerStops, 2);
    EXPECT_TRUE(AfdelingHeel(doc.GetAfdeling()));
}

TEST_F(DocumentRun, RestclusterRefusals) {
    struct Geval {
        const char* naam;
        std::function<void(CAfdeling&)> zet;
        const char* melding;
        bool gewijzigd;
    };
    const std::vector<Geval> gevallen = {
        {"klassencluster", [](CAfdeling& a) { a.m_klassenclusterMaken = true; },
         Cat::RestclusterNietBijKlassencluster, false},
        {"stamklassen gekoppeld", [](CAfdeling& a) { a.m_stamklasKoppelVak = 1; },
         Cat::RestclusterNietBijKlassencluster, false},
        // A subject without groups leaves its student unplaced.
        {"niet ingedeeld",
         [](CAfdeling& a) {
             CVak* leeg = Vak(a, "leeg", {}, 1);
             a.GetLeerling(1)->AddVak(leeg);
         },
         Cat::RestclusterGeenOplossing, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::size_t vanaf = ui.ui.shown().size();
        CDruv98Doc d;
        Richt(d);
        Proefafdeling(d);
        g.zet(d.GetAfdeling());
        d.SetModifiedFlag(false);
        d.OnRestclusterkoppelingen();
        EXPECT_FALSE(d.GetRunController().IsRunning());
        EXPECT_EQ(Getoond(ui.ui, "message", vanaf), std::vector<std::string>{g.melding});
        EXPECT_EQ(d.IsModified(), g.gewijzigd);
    }
    EXPECT_EQ(views.timerStarts, 0);
}

// Every command that changes the department, the solvers, the scratch list
// or what a scratch save writes stops the run and waits for its worker
// before it changes anything.
TEST_F(DocumentRun, ThreadACommandDuringARunStopsItFirst) {
    const std::string pad = home.File("a.vdc");
    struct Commando {
        const char* naam;
        std::function<void(CDruv98Doc&)> doe;
    };
    const std::vector<Commando> commandos = {
        {"Escape", [](CDruv98Doc& d) { d.StopRun(); }},
        {"Sorteer", [](CDruv98Doc& d) { d.OnSortLeerlingen(); }},
        {"Alle lln", [](CDruv98Doc& d) { d.OnAssignAllLeerlingen(); }},
        {"Tweede random indeling", [](CDruv98Doc& d) { d.OnTweedeRandomIndeling(); }},
        {"Docenten invoeren", [](CDruv98Doc& d) { d.OnDocentenInvoeren(); }},
        {"Lokalen invoeren", [](CDruv98Doc& d) { d.OnLokalenInvoeren(); }},
        {"Maximaal klassikaal", [](CDruv98Doc& d) { d.OnMaximaalKlassikaal(); }},
        {"Schema test", [](CDruv98Doc& d) { d.OnSchemaTest(); }},
        {"Opgeslagen schema's", [](CDruv98Doc& d) { d.OnOverzichtSchemas(); }},
        {"Export", [](CDruv98Doc& d) { d.OnExportDiverseGegevens(); }},
        {"Opslaan", [&](CDruv98Doc& d) { EXPECT_TRUE(d.OnSaveDocument(pad)); }},
        {"Openen", [&](CDruv98Doc& d) { EXPECT_TRUE(d.OnOpenDocument(pad)); }},
        {"Sluiten", [](CDruv98Doc& d) { d.OnCloseDocument(); }},
        {"Perioden", [](CDruv98Doc& d) { EXPECT_TRUE(d.SetAantalPerioden(1)); }},
        {"Andere afdeling",
         [](CDruv98Doc& d) { d.VervangAfdeling(std::make_unique<CAfdeling>(3, 20, 1)); }},
        {"Pad", [&](CDruv98Doc& d) { d.SetPathName(home.File("b.vdc")); }},
        {"Klok", [&](CDruv98Doc& d) { d.SetClock(&klok); }},
        {"Melder", [](CDruv98Doc& d) { d.SetRunMelder(nullptr); }},
        {"Schema opties", [](CDruv98Doc& d) { d.OnSchemaOptions(); }},
        {"Instellingen", [](CDruv98Doc& d) { d.OnEditInstellingen(); }},
        {"Lettertype", [](CDruv98Doc& d) { d.OnSelectFont(); }},
        {"Random", [](CDruv98Doc& d) { d.OnRandom(); }},
    };
    for (const Commando& c : commandos) {
        SCOPED_TRACE(c.naam);
        views = TViews{};
        auto d = std::make_unique<CDruv98Doc>();
        Richt(*d);
        GroteAfdeling(*d);
        ASSERT_TRUE(d->OnSaveDocument(pad));
        d->m_scratchSave = 2;
        d->OnMakeSchema();
        ASSERT_TRUE(d->OnUpdateMakeSchema());
        // Well into the search: the worker writes the department now.
        ASSERT_TRUE(WachtTot(
            [&] { return d->GetRunController().GetSchemaMakerStatistiek().verbeteringen >= 1; }));
        const std::size_t vanaf = ui.ui.shown().size();
        c.doe(*d);
        EXPECT_FALSE(d->GetRunController().IsRunning());
        EXPECT_FALSE(d->IsThreadBusy());
        EXPECT_FALSE(d->GetAfdeling().IsMakingSchema());
        EXPECT_EQ(views.timerStops, 1);
        const std::vector<std::string> wachten = Getoond(ui.ui, "pleasewait", vanaf);
        EXPECT_EQ(std::count(wachten.begin(), wachten.end(), Cat::BerekeningWordtAfgerond), 1);
        EXPECT_GE(d->GetScratchLijst().GetCount(), 1);
    }
}

TEST_F(DocumentRun, ThreadDestroyingTheDocumentDuringARunIsSafe) {
    for (const bool schema : {true, false}) {
        SCOPED_TRACE(schema ? "schema" : "restclusters");
        views = TViews{};
        auto d = std::make_unique<CDruv98Doc>();
        Richt(*d);
        GroteAfdeling(*d);
        d->SetPathName(home.File("weg.vdc"));
        d->m_scratchSave = 2;
        if (schema) {
            d->OnMakeSchema();
            ASSERT_TRUE(WachtTot([&] { return d->GetScratchLijst().GetCount() > 0; }));
        } else {
            // Gone right after the start.
            d->OnRestclusterkoppelingen();
            ASSERT_TRUE(d->OnUpdateRestclusterkoppelingen());
        }
        const int updates = views.updates;
        const std::size_t vanaf = ui.ui.shown().size();
        d.reset();
        // Stopped and joined without reaching a view or the planner.
        EXPECT_EQ(views.updates, updates);
        EXPECT_EQ(views.timerStops, 0);
        EXPECT_TRUE(Getoond(ui.ui, "message", vanaf).empty());
        if (schema) {
            // The scratch files still got their final names.
            CDruv98Doc lezer;
            int geopend = 0;
            for (const auto& e : std::filesystem::directory_iterator(home.path())) {
                const std::string naam = e.path().filename().string();
                if (naam.rfind("weg", 0) != 0 || naam == "weg.vdc") continue;
                EXPECT_TRUE(lezer.OnOpenDocument(e.path().string())) << naam;
                ++geopend;
            }
            EXPECT_GE(geopend, 1);
        }
    }
}

// Without a melder of the application's the worker's messages wait for the
// end of the run, and are shown on this thread.
TEST_F(DocumentRun, ThreadTheDocumentsOwnMelderShowsAfterTheRun) {
    Proefafdeling(doc);
    doc.SetRunMelder(nullptr);
    doc.OnMakeSchema();
    doc.GetRunMelder().Melding("van de werker");
    ASSERT_TRUE(Run().WachtOpWorker(10s));
    EXPECT_TRUE(ui.ui.Messages().empty());
    // The finished notice went nowhere: the run waits to be stopped.
    EXPECT_TRUE(doc.OnUpdateMakeSchema());
    doc.StopRun();
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{"van de werker"});
    EXPECT_TRUE(melder.Klaar().empty());
}

// The overview of saved schemes while the run still writes its scratch
// files: the run stops first, and every file listed is whole.
TEST_F(DocumentRun, ThreadTheSavedSchemesOverviewDuringARun) {
    GroteAfdeling(doc);
    doc.SetPathName(home.File("lopend.vdc"));
    doc.m_scratchSave = 3;
    doc.OnMakeSchema();
    ASSERT_TRUE(WachtTot([&] { return doc.GetScratchLijst().GetCount() > 0; }));
    std::vector<std::string> regels;
    ui.ui.QueueDialog([&](DialogData& d) {
        EXPECT_FALSE(doc.GetRunController().IsRunning());
        EXPECT_FALSE(doc.IsThreadBusy());
        regels = dynamic_cast<CSchemaOverzichtDlgData&>(d).m_regels;
        return true;
    });
    EXPECT_EQ(doc.OnOverzichtSchemas(), nullptr);
    const CNaamLijst lijst = doc.GetScratchLijst();
    ASSERT_EQ(regels.size(), static_cast<std::size_t>(lijst.GetCount()) + 1);
    for (std::size_t r = 1; r < regels.size(); ++r)
        EXPECT_EQ(regels[r].find("onleesbaar"), std::string::npos) << regels[r];
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(AfdelingHeel(doc.GetAfdeling()));
}
