// "Schema Opties", "Instellingen", the display font and "Random": what each
// dialog is filled with, what OK and Cancel write back, the refusals and
// their messages, and the ranges the dialogs hold.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/DocumentHulp.h"
#include "document/EigStore.h"
#include "document/OptieDialogen.h"
#include "document/StamklasTabel.h"
#include "document/TempHome.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "support/DialoogHulp.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Six lines, two periods, two home classes; wi and ne taken by all three
// students, ak by one, gs class-wide.
class Opties : public ::testing::Test {
  protected:
    // Also called by tests that loop over cases, so it has to build everything anew: the
    // department, the subject pointers, the view counts and the log.
    void SetUp() override {
        doc.SetViews(&views);
        doc.SeedRandom(3);
        doc.VervangAfdeling(std::make_unique<CAfdeling>(6, 20, 2));
        CAfdeling& afd = doc.GetAfdeling();
        afd.SetAantalStamklassen(2);
        wi = MaakVak(afd, "wi", {2, 3}, 0);
        ak = MaakVak(afd, "ak", {4}, 1);
        ne = MaakVak(afd, "ne", {3, 5}, 2);
        gs = MaakVak(afd, "gs", {}, 1);
        gs->ClearPlacement();
        for (int i = 0; i < 3; ++i) {
            std::vector<std::pair<CVak*, int>> vakken{{wi, 0}, {ne, 0}, {gs, 0}};
            // ak is taken by the first student alone, which keeps it out of the subjects that can
            // be linked to the home class.
            if (i == 0) vakken.push_back({ak, 0});
            MaakLeerling(afd, "L" + std::to_string(i), "", 1, 100, vakken, i % 2);
        }
        doc.UpdateAfdeling(true);
        // The set-up's own traces are wiped last, so that a test counts modifications, repaints
        // and messages from zero.
        doc.SetModifiedFlag(false);
        views = TViews{};
        ui.ui.Clear();
    }

    // Fetched anew on each call. A reference kept from before VervangAfdeling, or before the
    // settings recreate the department, would refer to the old object.
    CAfdeling& Afd() { return doc.GetAfdeling(); }

    // Schema Opties with OK after edit.
    void Opties_(std::function<void(CSchemaOptiesDlgData&)> edit) {
        // The answer is queued first, because the command opens its dialog and waits for the
        // result before it returns.
        QueueDialogOf<CSchemaOptiesDlgData>(ui.ui, [edit](CSchemaOptiesDlgData& d) {
            edit(d);
            return true;
        });
        doc.OnSchemaOptions();
    }
    void Instellingen(std::function<void(CInstellingenDlgData&)> edit) {
        QueueDialogOf<CInstellingenDlgData>(ui.ui, [edit](CInstellingenDlgData& d) {
            edit(d);
            return true;
        });
        doc.OnEditInstellingen();
    }

    TempHome home;
    ScopedScriptedUi ui;
    TViews views;
    CEigStore store;
    CStamklasTabel tabel;
    // Holds pointers to the store, the table and, after SetUp, the views. Being declared after
    // them, it is destroyed before them.
    CDruv98Doc doc{CDocumentOmgeving{&store, &tabel}};
    // These four point into the department made by SetUp and are not to be used once a test
    // replaces it.
    CVak* wi = nullptr;
    CVak* ak = nullptr;
    CVak* ne = nullptr;
    CVak* gs = nullptr;
};

TEST_F(Opties, SchemaOptionsShowsTheOwnersValuesAndOkStoresEveryOne) {
    CAfdeling& afd = Afd();
    afd.m_strafGemarkeerdeLeegloop = 12;
    afd.m_maxBreedte.Parse("40/30");
    afd.m_stamklasKoppelVak = ne->m_nummer;
    store.SetInt("SCRATCHSAVE", 7, -1, '/');
    doc.GetRestclusters().SetGrondigheid(33);
    QueueDialogOf<CSchemaOptiesDlgData>(ui.ui, [&](CSchemaOptiesDlgData& d) {
        EXPECT_TRUE(d.m_klassenclusterToegestaan);
        // Just the subjects that all three students choose are offered: ak has one student, and gs
        // is class-wide.
        EXPECT_EQ(d.m_vakNamen, (std::vector<std::string>{"wi", "ne"}));
        EXPECT_EQ(d.KeuzeLijst(), (std::vector<std::string>{"< geen >", "wi", "ne"}));
        // Position 0 is "< geen >", so wi is 1 and ne, the subject linked above, is 2.
        EXPECT_EQ(d.m_vakPositie, 2);
        EXPECT_EQ(d.m_faktorMaximum, afd.m_faktorMaximum);
        EXPECT_EQ(d.m_strafGemarkeerdeLeegloop, 12);
        EXPECT_EQ(d.m_maxBreedte, "40/30");
        EXPECT_EQ(d.m_faktorBreedte, "50");
        EXPECT_EQ(d.m_aantalStamklassen, 2);
        EXPECT_EQ(d.m_grondigheidRest, 33);
        EXPECT_EQ(d.m_standaardGewicht, 1000);
        EXPECT_EQ(d.m_scratchSave, 7);
        EXPECT_TRUE(d.m_slechterIsGeen);
        EXPECT_TRUE(d.IsGeldig());

        // From here on the fields get values that differ from the ones shown, so that a field
        // which OK forgets to store is noticed.
        d.m_slechterIsGeen = false;
        d.m_gebruikTurbo = true;
        d.m_turboWachttijd = 40;
        d.m_turboGrondigheid = 80;
        d.m_faktorMaximum = 101;
        d.m_faktorOptimum = 3;
        d.m_maxNietIndeelbaar = 65535;
        d.m_strafNietIngedeeld = 999;
        d.m_zoektijdAangeslagen = 9;
        d.m_zoektijd = 2;
        d.m_nietIndeelbaarAanpassen = false;
        d.m_aantalStamklassen = 3;
        d.m_strafGeenKlassencluster = 5;
        d.m_strafLeegloopKlassencluster = 6;
        d.m_faktorKlassencluster = 7;
        d.m_strafGemarkeerdeLeegloop = 100000;
        d.m_randomStart = true;
        d.m_metDocenten = false;
        d.m_metLokalen = false;
        d.m_grondigheidRest = 100;
        // The list position and the name are separate fields of the dialog and are set together,
        // as a choice in the list would do.
        d.m_vakPositie = 1;
        d.m_vakNaam = "wi";
        d.m_faktorBreedte = "10/20";
        d.m_maxBreedte = "35";
        d.m_faktorOverschrijdingBreedte = "70000/1";
        d.m_faktorNettoBruto = 11;
        d.m_standaardGewicht = 1;
        d.m_scratchSave = 0;
        return true;
    });
    doc.OnSchemaOptions();

    EXPECT_TRUE(ui.ui.Messages().empty());
    // One flag on, for the random start; the other three were switched off in the dialog.
    EXPECT_EQ(doc.m_rekenOpties, (CRekenOpties{1, 0, 0, 0}));
    EXPECT_TRUE(afd.m_gebruikTurbo);
    EXPECT_EQ(afd.m_turboWachttijd, 40);
    EXPECT_EQ(afd.m_turboGrondigheid, 80);
    EXPECT_EQ(afd.m_faktorMaximum, 101);
    EXPECT_EQ(afd.m_faktorOptimum, 3);
    EXPECT_EQ(afd.m_maxNietIndeelbaar, 65535);
    EXPECT_EQ(afd.m_strafNietIngedeeld, 999);
    EXPECT_EQ(afd.m_zoektijdAangeslagen, 9);
    EXPECT_EQ(afd.m_zoektijd, 2);
    EXPECT_FALSE(afd.m_nietIndeelbaarAanpassen);
    EXPECT_EQ(afd.GetAantalStamklassen(), 3);
    EXPECT_EQ(afd.m_strafGeenKlassencluster, 5);
    EXPECT_EQ(afd.m_strafLeegloopKlassencluster, 6);
    EXPECT_EQ(afd.m_faktorKlassencluster, 7);
    EXPECT_EQ(afd.m_strafGemarkeerdeLeegloop, 100000);
    EXPECT_EQ(doc.GetRestclusters().GetGrondigheid(), 100);
    EXPECT_EQ(afd.m_stamklasKoppelVak, wi->m_nummer);
    EXPECT_EQ(afd.m_faktorBreedte.ToString(), "10/20");
    EXPECT_EQ(afd.m_maxBreedte.ToString(), "35");
    // A part too large for the stored field is limited instead of refused: 70000 becomes 65535,
    // while the 1 behind the slash stays.
    EXPECT_EQ(afd.m_faktorOverschrijdingBreedte.ToString(), "65535/1");
    EXPECT_EQ(afd.m_faktorNettoBruto, 11);
    // The 1000 passed here is the fallback, so reading 1 shows that the value was really written
    // to the store.
    EXPECT_EQ(store.GetInt("DEFAULTMAXBLAUWGEWICHT", 1000, -1, '/'), 1);
    // No scratch saves for the next run.
    EXPECT_EQ(store.GetInt("SCRATCHSAVE", 7, -1, '/'), 0);
    EXPECT_EQ(doc.m_scratchSave, 0);
    // A third home class: the home-class norms made anew.
    EXPECT_EQ(afd.m_optima(afd.m_stamVak->m_nummer, 1), 1);
    EXPECT_TRUE(afd.IsGesorteerd());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GE(views.updates, 1);
}

TEST_F(Opties, SchemaOptionsCancelledStillRecalculatesAndMarksModified) {
    CAfdeling& afd = Afd();
    // Made invalid on purpose: finding the department sorted afterwards shows that the
    // recalculation runs after a cancel as well.
    afd.InvalidateSort();
    store.SetInt("SCRATCHSAVE", 4, -1, '/');
    QueueDialogOf<CSchemaOptiesDlgData>(ui.ui, [](CSchemaOptiesDlgData& d) {
        d.m_faktorMaximum = 5;
        d.m_zoektijd = 50;
        return false;
    });
    doc.OnSchemaOptions();
    // The values from before the dialog: the 5 and the 50 typed in it are dropped.
    EXPECT_EQ(afd.m_faktorMaximum, 100);
    EXPECT_EQ(afd.m_zoektijd, 5);
    // The store's value was taken on opening.
    EXPECT_EQ(doc.m_scratchSave, 4);
    EXPECT_TRUE(afd.IsGesorteerd());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(views.updates, 1);
}

TEST_F(Opties, ClassClusterAndHomeClassLinkRefusals) {
    // One row is a combination of wishes and obstacles, with the messages expected in their order
    // and what remains of both wishes afterwards.
    struct Geval {
        const char* naam;
        bool maken;
        const char* vak;  // chosen for the link, or none
        bool parallel;    // a parallel mark on a home-class line
        bool vast;        // a student's home class pinned
        std::vector<std::string> meldingen;
        bool klassencluster;
        bool gekoppeld;
    };
    // A class cluster and a link to the home class exclude each other. When both are asked for,
    // the class cluster is kept and the link is refused with this message.
    const std::string koppelCluster = FillPlaceholders(Cat::KoppelenKlassencluster, "ne");
    const std::vector<Geval> gevallen = {
        {"maken", true, nullptr, false, false, {}, true, false},
        {"maken, parallel",
         true,
         nullptr,
         true,
         false,
         {Cat::KlassenclusterDoorsnedeEisen},
         false,
         false},
        {"maken, pinned", true, nullptr, false, true, {Cat::KlassenclusterKlasLocks}, false, false},
        {"maken, both",
         true,
         nullptr,
         true,
         true,
         {Cat::KlassenclusterDoorsnedeEisen, Cat::KlassenclusterKlasLocks},
         false,
         false},
        {"link", false, "ne", false, false, {}, false, true},
        {"link with maken", true, "ne", false, false, {koppelCluster}, true, false},
        {"link, parallel",
         false,
         "ne",
         true,
         false,
         {FillPlaceholders(Cat::KoppelenDoorsnedeEisen, "ne")},
         false,
         false},
        {"link, pinned",
         false,
         "ne",
         false,
         true,
         {FillPlaceholders(Cat::KoppelenKlasLocks, "ne")},
         false,
         false},
        {"no subject", false, "< geen >", false, false, {}, false, false},
        // A name that is no subject links nothing and names nothing.
        {"unknown subject, parallel", false, "xx", true, false, {}, false, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Every row starts from a fresh department, since marks and pins of the previous row would
        // otherwise add refusals. The reference has to be taken after it.
        SetUp();
        CAfdeling& afd = Afd();
        // Pinned before the class cluster or a link would forbid it.
        if (g.vast) afd.GetLeerling(2)->ToggleVast(afd.m_stamVak);
        ASSERT_EQ(afd.HeeftStamklasvak(), g.vast);
        // Starts as the opposite of what is asked, so that an OK which stores nothing is noticed.
        afd.m_klassenclusterMaken = !g.maken;
        // A link to ak is in place beforehand. A refusal must therefore clear it to 0, not just
        // leave the old link standing.
        afd.m_stamklasKoppelVak = ak->m_nummer;
        if (g.parallel) {
            // The mark is written straight into the table, after which SyncVakLijn has to bring
            // the subject and line into step with it.
            afd.m_doorsnedeMerk[afd.m_stamVak->m_nummer][2] = 1;
            afd.SyncVakLijn(afd.m_stamVak->m_nummer, 2);
        }
        Opties_([&](CSchemaOptiesDlgData& d) {
            d.m_klassenclusterMaken = g.maken;
            // ne is second in the list, yet position 1 is passed with its name and ne is still the
            // one linked. So the name decides, and an unknown name such as "xx" links nothing.
            d.m_vakPositie = g.vak ? 1 : 0;
            d.m_vakNaam = g.vak ? g.vak : "< geen >";
        });
        EXPECT_EQ(ui.ui.Messages(), g.meldingen);
        EXPECT_EQ(afd.m_klassenclusterMaken, g.klassencluster);
        EXPECT_EQ(afd.m_stamklasKoppelVak, g.gekoppeld ? ne->m_nummer : 0);
    }
}

TEST_F(Opties, SchemaOptionsSubjectListAndAFixedClassClusterLine) {
    CAfdeling& afd = Afd();
    // A fourth student without wi or ne: no subject is taken by all.
    MaakLeerling(afd, "L3", "", 0, 100, {{ak, 0}}, 0);
    // A class cluster line that is pinned takes away the choice about making one, so the dialog
    // must show that option as not allowed.
    afd.m_klassenclusterLijn = 4;
    afd.m_klassenclusterLijnVast = true;
    QueueDialogOf<CSchemaOptiesDlgData>(ui.ui, [](CSchemaOptiesDlgData& d) {
        // The entry for no link remains, even when there is no subject to offer.
        EXPECT_EQ(d.KeuzeLijst(), std::vector<std::string>{"< geen >"});
        EXPECT_EQ(d.m_vakPositie, 0);
        EXPECT_FALSE(d.m_klassenclusterToegestaan);
        return false;
    });
    doc.OnSchemaOptions();
}

TEST_F(Opties, DialogRangesRefuseWhatTheFieldsCannotHold) {
    struct Geval {
        int control;
        // 64 bits wide, so that a row can hold 2147483648, one more than a 32-bit integer can, and
        // see it refused instead of wrapped.
        std::int64_t waarde;
        bool geldig;
    };
    // Puts one value at a time into the field that belongs to a control and checks whether the
    // dialog accepts it. It is generic because the two dialogs have different data types.
    auto probeer = [](auto data, const std::vector<Geval>& gevallen) {
        using Data = decltype(data);
        for (const Geval& g : gevallen) {
            // A new copy for each row keeps the other fields valid, so a refusal can come from the
            // probed field alone.
            Data d = data;
            const CGetalVeld<Data>* veld = nullptr;
            // The address of the entry is kept and later compared with EersteFout, so Velden has
            // to hand out the same table on every call.
            for (const auto& v : d.Velden())
                if (v.control == g.control) veld = &v;
            // A failure here leaves the lambda and skips its remaining rows, but the test itself
            // goes on with the next dialog.
            ASSERT_NE(veld, nullptr) << g.control;
            d.*veld->waarde = g.waarde;
            EXPECT_EQ(d.IsGeldig(), g.geldig) << g.control << " = " << g.waarde;
            if (!g.geldig) {
                EXPECT_EQ(d.EersteFout(), veld);
            }
        }
    };
    CSchemaOptiesDlgData schema;
    // These fields are filled so that the starting point is valid, which the assertion below
    // confirms before single values are tried.
    schema.m_zoektijd = schema.m_zoektijdAangeslagen = 5;
    schema.m_aantalStamklassen = schema.m_standaardGewicht = 1;
    ASSERT_TRUE(schema.IsGeldig());
    // Limits are probed from both sides where possible: control 1022 refuses 1 and takes 2,
    // control 1009 takes 65535 and refuses 65536.
    probeer(schema, {{1022, 1, false},
                     {1022, 2, true},
                     {1009, 65535, true},
                     {1009, 65536, false},
                     {1006, 2147483648LL, false},
                     {1029, 101, false},
                     {1093, 500, true},
                     {1093, 501, false},
                     {1091, -1, false}});
    CInstellingenDlgData inst;
    // Putting each field at its own minimum gives a valid start without naming the fields.
    for (const auto& v : inst.Velden()) inst.*v.waarde = v.min;
    ASSERT_TRUE(inst.IsGeldig());
    probeer(inst, {{1024, 60, true},
                   {1024, 61, false},
                   {1025, 65535, true},
                   {1025, 65536, false},
                   {1033, 19, false},
                   {1075, 151, false}});
    EXPECT_EQ(RangeMelding(2, 100000000), "Geef een geheel getal tussen 2 en 100000000.");
}

TEST_F(Opties, SettingsAdmitTheLinesAndMaximumTheDocumentAlreadyHolds) {
    // Both values start above what the dialog normally allows. It must still open as valid, or
    // such a document could not have any other setting changed.
    doc.VervangAfdeling(std::make_unique<CAfdeling>(CVak::kMaxLijnen, 20, 2));
    tabel.SetMax(200);
    Instellingen([](CInstellingenDlgData& d) {
        EXPECT_TRUE(d.IsGeldig());
        d.m_celBreedte = 41;
    });
    EXPECT_EQ(Afd().m_cellWidth, 41);
    EXPECT_EQ(Afd().GetAantalClusterlijnen(), CVak::kMaxLijnen);
    EXPECT_EQ(tabel.GetMax(), 200);
    EXPECT_TRUE(doc.IsModified());
    // Only the value held passes, nothing above it.
    Instellingen([](CInstellingenDlgData& d) {
        // One above the held value must be refused, and the maximum reported has to be that held
        // value. The old value is put back before the next field, both to test the fields
        // separately and to let the OK at the end succeed.
        for (auto [veld, waarde] : {std::pair{&d.m_aantalClusters, std::int64_t{CVak::kMaxLijnen}},
                                    std::pair{&d.m_maxAfdelingen, std::int64_t{200}}}) {
            const std::int64_t oud = *veld;
            *veld = waarde + 1;
            ASSERT_NE(d.EersteFout(), nullptr);
            EXPECT_EQ(d.EersteFout()->max, waarde);
            *veld = oud;
        }
        d.m_celBreedte = 42;
    });
    EXPECT_EQ(Afd().m_cellWidth, 42);
}

TEST_F(Opties, SettingsOkStoresTheDisplayValuesAndCancelNothing) {
    CAfdeling& afd = Afd();
    QueueDialogOf<CInstellingenDlgData>(ui.ui, [](CInstellingenDlgData& d) {
        d.m_celBreedte = 99;
        return false;
    });
    doc.OnEditInstellingen();
    // Unlike the schema options, a cancel here leaves no trace: nothing is stored, marked or
    // repainted.
    EXPECT_EQ(afd.m_cellWidth, 32);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(views.updates, 0);

    tabel.SetMax(40);
    Instellingen([&](CInstellingenDlgData& d) {
        EXPECT_EQ(d.m_doc, &doc);
        EXPECT_EQ(d.m_fontNaam, "Arial");
        // The department was made with 6 lines, room for 20 periods and 2 periods in use; the
        // dialog shows these three apart.
        EXPECT_EQ(d.m_aantalClusters, 6);
        EXPECT_EQ(d.m_maxPerioden, 20);
        EXPECT_EQ(d.m_aantalPerioden, 2);
        EXPECT_EQ(d.m_bovenmarge, 20);
        EXPECT_EQ(d.m_maxAfdelingen, 40);
        EXPECT_TRUE(d.m_metNummer);
        EXPECT_FALSE(d.m_metKans);
        EXPECT_TRUE(d.IsGeldig());
        d.m_standaardMaximum = 28;
        d.m_celBreedte = 41;
        d.m_celHoogte = 23;
        d.m_linkermarge = 12;
        d.m_bovenmarge = 25;
        d.m_ondermarge = 50;
        d.m_parallelAfstand = 3;
        d.m_groepenPerBlok = 4;
        d.m_metNummer = false;
        d.m_metKans = true;
        d.m_metVorigeKlas = true;
        // Lower than the table's: left as it is.
        d.m_maxAfdelingen = 20;
    });
    EXPECT_EQ(afd.m_standaardMaximum, 28);
    // The department's own grid and that of the students share their measures, so both must
    // receive them. The casts give the list one element type.
    for (const CGrid* g :
         {static_cast<const CGrid*>(&afd), static_cast<const CGrid*>(&afd.GetLeerlingGrid())}) {
        EXPECT_EQ(g->m_cellWidth, 41);
        EXPECT_EQ(g->m_cellHeight, 23);
        EXPECT_EQ(g->m_leftMargin, 12);
        EXPECT_EQ(g->m_topMargin, 25);
    }
    // In this order the distance between parallel groups, the bottom margin and the groups per
    // block, as entered above.
    EXPECT_EQ(doc.m_weergave, (CWeergaveOpties{3, 50, 4}));
    EXPECT_EQ(afd.m_toonNummer, 0);
    EXPECT_EQ(afd.m_toonKans, 1);
    EXPECT_EQ(afd.m_toonVorigeKlas, 1);
    EXPECT_EQ(tabel.GetMax(), 40);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(ui.ui.Messages().empty());

    // Raising works where lowering did not: 150 is above the 40 of the table and replaces it.
    Instellingen([](CInstellingenDlgData& d) { d.m_maxAfdelingen = 150; });
    EXPECT_EQ(tabel.GetMax(), 150);
}

TEST_F(Opties, SettingsChangeTheClusterLinesOfADepartmentWithStudents) {
    CAfdeling& afd = Afd();
    // Kept to see whether the department is changed in place or replaced by another object.
    const CAfdeling* zelfde = &afd;
    // Going from 6 lines to 5 is refused while there are students. The log then holds the dialog
    // at 0 and the message at 1, and the count stays 6.
    Instellingen([](CInstellingenDlgData& d) { d.m_aantalClusters = 5; });
    ASSERT_EQ(ui.ui.shown().size(), 2u);
    EXPECT_EQ(ui.ui.shown()[1].text, kAantalClustersTekst);
    EXPECT_EQ(ui.ui.shown()[1].caption, kAantalClustersTitel);
    EXPECT_EQ(afd.GetAantalClusterlijnen(), 6);

    ui.ui.Clear();
    // More lines at once; a new maximum of periods is ignored.
    Instellingen([](CInstellingenDlgData& d) {
        d.m_aantalClusters = 9;
        d.m_maxPerioden = 30;
    });
    EXPECT_TRUE(ui.ui.Messages().empty());
    EXPECT_EQ(&doc.GetAfdeling(), zelfde);
    EXPECT_EQ(afd.GetAantalClusterlijnen(), 9);
    // With students present the capacity stays at 20 in spite of the 30 entered.
    EXPECT_EQ(afd.m_periodeCapaciteit, 20);
    EXPECT_TRUE(wi->IsPlacedAt(3));
}

TEST_F(Opties, SettingsRecreateAnEmptyDepartmentKeepingTheSameOksValues) {
    // Without students or further subjects the settings may build a new department, which is how a
    // different maximum of periods can take effect.
    doc.VervangAfdeling(std::make_unique<CAfdeling>(6, 20, 2));
    doc.GetRestclusters().SetGrondigheid(70);
    // Teachers and rooms entered before the lines were chosen.
    for (auto [solver, code] : {std::pair{&doc.GetDocenten(), "JAN"}, {&doc.GetLokalen(), "L12"}}) {
        ASSERT_TRUE(solver->VoegPlaatsingToe(code, 1, 0, solver->ZorgStates()));
        solver->SetGroepNaam(1, 0, code);
    }
    // The address is kept to show below that the solvers are carried over, not made again.
    const DocLokCSOP* docenten = &doc.GetDocenten();
    Instellingen([](CInstellingenDlgData& d) {
        d.m_aantalClusters = 12;
        d.m_maxPerioden = 8;
        d.m_aantalPerioden = 3;
        d.m_celBreedte = 44;
        d.m_bovenmarge = 30;
        d.m_standaardMaximum = 25;
        d.m_metGeslacht = false;
    });
    // Taken after the dialog, because the department from before it has been replaced.
    const CAfdeling& afd = doc.GetAfdeling();
    EXPECT_EQ(afd.GetAantalClusterlijnen(), 12);
    EXPECT_EQ(afd.m_periodeCapaciteit, 8);
    EXPECT_EQ(afd.GetAantalPerioden(), 3);
    EXPECT_EQ(afd.m_cellWidth, 44);
    EXPECT_EQ(afd.GetLeerlingGrid().m_topMargin, 30);
    EXPECT_EQ(afd.m_standaardMaximum, 25);
    EXPECT_EQ(afd.m_toonGeslacht, 0);
    // Every part made for the department follows it.
    EXPECT_EQ(doc.GetRestclusters().GetGrondigheid(), 70);
    // Going from 2 to 3 periods in this empty department raises no question about copying hours.
    EXPECT_TRUE(ui.ui.Messages().empty());
    // The same solvers, now reading the new department.
    EXPECT_EQ(&doc.GetDocenten(), docenten);
    for (auto [solver, code] : {std::pair{&doc.GetDocenten(), "JAN"}, {&doc.GetLokalen(), "L12"}}) {
        EXPECT_EQ(solver->FindCode(code), 1);
        EXPECT_EQ(solver->GetAantalHouders(), 1);
        // Building the index has to work against the new department, which now has 12 lines
        // instead of 6.
        solver->BouwIndex();
    }

    // Periods beyond the new maximum are refused; the rest is made.
    Instellingen([](CInstellingenDlgData& d) {
        d.m_maxPerioden = 4;
        d.m_aantalPerioden = 6;
    });
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{FillPlaceholders(Cat::MaxPerioden, "4")});
    EXPECT_EQ(doc.GetAfdeling().m_periodeCapaciteit, 4);
    EXPECT_EQ(doc.GetAfdeling().GetAantalPerioden(), 3);
}

TEST_F(Opties, SettingsRaiseThePeriodsCopyingTheLastHoursOnYes) {
    for (const bool ja : {true, false}) {
        SCOPED_TRACE(ja ? "yes" : "no");
        SetUp();
        CAfdeling& afd = Afd();
        // If the two periods had equal hours, a copy taken from the wrong one would go unnoticed.
        ASSERT_NE(wi->GetUren(1), wi->GetUren(0));
        // Index 3 is the fourth period, beyond the two in use. The 9 is a leftover there: Yes must
        // overwrite it with the hours of period 2, and No must leave it.
        afd.SetVakPeriodeWaarde(ak, 9, 3);
        ui.ui.QueueAnswer(ja ? MessageAnswer::Yes : MessageAnswer::No);
        Instellingen([](CInstellingenDlgData& d) { d.m_aantalPerioden = 4; });
        ASSERT_EQ(ui.ui.Messages().size(), 1u);
        // The numbers in the message: from 2 to 4 periods, so periods 3 to 4 are new and would
        // take over the hours of period 2.
        EXPECT_EQ(ui.ui.Messages()[0],
                  FillPlaceholders(Cat::PeriodenVergroot, "2", "4", "3", "4", "2"));
        EXPECT_EQ(ui.ui.shown()[1].buttons, MessageButtons::YesNo);
        EXPECT_EQ(afd.GetAantalPerioden(), 4);
        for (const CVak* v : {wi, ak, ne}) {
            // Indices count from 0: index 2 is the first new period and index 1 the last old one.
            EXPECT_EQ(v->GetUren(2), ja ? v->GetUren(1) : 0) << v->m_naam;
        }
        EXPECT_EQ(ak->GetUren(3), ja ? ak->GetUren(1) : 9);
    }
}

TEST_F(Opties, TheFontChosenInTheSettingsStaysAfterCancel) {
    QueueDialogOf<CInstellingenDlgData>(ui.ui, [&](CInstellingenDlgData& d) {
        // Queued from within the settings dialog, because the font dialog is opened by its button
        // while that dialog is still on screen.
        QueueDialogOf<CLettertypeDlgData>(ui.ui, [](CLettertypeDlgData& f) {
            EXPECT_EQ(f.m_font.m_naam, "Arial");
            f.m_font.m_naam = "DejaVu Sans";
            f.m_font.m_hoogte = -14;
            return true;
        });
        d.OnLettertype();
        EXPECT_EQ(d.m_fontNaam, "DejaVu Sans");
        // The button has already stored the font in the document, so cancelling the settings
        // cannot undo it. That is also why the document counts as modified.
        return false;
    });
    doc.OnEditInstellingen();
    // Fatal on failure, since the next lines dereference the font.
    ASSERT_TRUE(doc.m_font);
    EXPECT_EQ(doc.m_font->m_naam, "DejaVu Sans");
    EXPECT_EQ(doc.m_font->m_hoogte, -14);
    EXPECT_TRUE(doc.IsModified());

    // Without a document the button does nothing.
    CInstellingenDlgData los;
    los.OnLettertype();
    EXPECT_TRUE(los.m_fontNaam.empty());
}

TEST_F(Opties, FontCommandAndRandom) {
    QueueDialogOf<CLettertypeDlgData>(ui.ui, [](CLettertypeDlgData& f) {
        f.m_font.m_gewicht = 700;
        return false;
    });
    doc.OnSelectFont();
    EXPECT_EQ(doc.m_font->m_gewicht, 400);
    EXPECT_FALSE(doc.IsModified());
    QueueDialogOf<CLettertypeDlgData>(ui.ui, [](CLettertypeDlgData& f) {
        f.m_font.m_gewicht = 700;
        return true;
    });
    doc.OnSelectFont();
    EXPECT_EQ(doc.m_font->m_gewicht, 700);
    EXPECT_TRUE(doc.IsModified());
    // The one repaint belongs to the second dialog; the cancelled one caused none.
    EXPECT_EQ(views.updates, 1);

    doc.SetModifiedFlag(false);
    // OnUpdateRandom tells whether the option is on, and each OnRandom flips it.
    EXPECT_FALSE(doc.OnUpdateRandom());
    doc.OnRandom();
    EXPECT_TRUE(doc.OnUpdateRandom());
    doc.OnRandom();
    EXPECT_FALSE(doc.OnUpdateRandom());
    // Neither marked nor repainted.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(views.updates, 1);
}

TEST_F(Opties, NothingInPackageChangeMode) {
    // While this mode is on, all four commands must return at once. No answers are queued, so the
    // empty log shows that no dialog was opened, and the random option stays off.
    doc.m_pakketWijzigen = 1;
    doc.OnSchemaOptions();
    doc.OnEditInstellingen();
    doc.OnSelectFont();
    doc.OnRandom();
    EXPECT_TRUE(ui.ui.shown().empty());
    EXPECT_FALSE(doc.OnUpdateRandom());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(views.updates, 0);
}

}  // namespace
