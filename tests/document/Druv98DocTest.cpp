// The document's state: defaults, modes, names, versions and the
// recalculation chain.

#include <gtest/gtest.h>

#include "document/DocumentHulp.h"
#include "document/EigStore.h"
#include "document/StamklasTabel.h"
#include "document/TempHome.h"
#include "model/Afdeling.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// The fixture gives each test its own TempHome and scripted user interface. home is declared
// first, so it is built before ui and destroyed after it.
class Druv98Doc : public ::testing::Test {
  protected:
    TempHome home;
    ScopedScriptedUi ui;
};

}  // namespace

TEST_F(Druv98Doc, NewDocumentDefaults) {
    CEigStore store;
    // Both sources are filled before the document is built, because the constructor picks the
    // values up. The 4 differs from the 0 that a document without a store gets below, so the check
    // on m_scratchSave shows that the store was read.
    store.SetInt("SCRATCHSAVE", 4, -1, '/');
    ASSERT_TRUE(IniFile(ProgramPaths::IniPath()).WriteInt("INDELER", "WACHTTIJD", 250));
    CDruv98Doc doc(CDocumentOmgeving{&store, nullptr});
    EXPECT_EQ(doc.m_versieMajor, 4);
    EXPECT_EQ(doc.m_versieMinor, 0);
    EXPECT_EQ(doc.GetAfdeling().GetAantalStamklassen(), 1);
    EXPECT_EQ(doc.GetAfdeling().m_aantalLijnen, 20);
    EXPECT_EQ(doc.GetAfdeling().m_periodeCapaciteit, 20);
    EXPECT_EQ(doc.GetAfdeling().m_aantalPerioden, 1);
    EXPECT_EQ(doc.m_schemaModus, 1);
    EXPECT_EQ(doc.m_maximaModus, 1);
    EXPECT_EQ(doc.m_scratchSave, 4);
    EXPECT_EQ(doc.m_wachttijd, 250);
    EXPECT_EQ(doc.GetUitwissel().GetDsn(), "Zarvo");
    EXPECT_EQ(doc.m_reserveTekst, "XX");
    EXPECT_EQ(doc.m_rekenOpties.metDocenten, 1);
    EXPECT_EQ(doc.m_rekenOpties.slechterIsGeen, 1);
    EXPECT_EQ(doc.m_weergave.printOndermarge, 30);
    EXPECT_EQ(doc.GetDocenten().GetNaam(), "docenten");
    EXPECT_EQ(doc.GetLokalen().GetNaam(), "lokalen");
    // ASSERT rather than EXPECT, because the next lines dereference the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(doc.m_font.has_value());
    EXPECT_EQ(*doc.m_font, CLettertype{});
    EXPECT_EQ(doc.m_font->m_hoogte, -11);
    EXPECT_EQ(doc.m_font->m_pitchEnFamilie, 0x22);

    // Without an environment m_scratchSave falls back to 0, while m_wachttijd is still 250: that
    // value comes from the ini file and does not depend on the store.
    CDruv98Doc zonder;
    EXPECT_EQ(zonder.m_scratchSave, 0);
    EXPECT_EQ(zonder.m_wachttijd, 250);
}

TEST_F(Druv98Doc, DepartmentNameFromTheTitle) {
    CDruv98Doc doc;
    // The name is the title without its extension, in capitals. The byte E9 becomes C9, so
    // capitals go beyond ASCII, and a title that is nothing but an extension gives an empty name.
    for (auto [titel, naam] : {std::pair{"havo4.vdc", "HAVO4"},
                               {"havo4", "HAVO4"},
                               {"v5.QDV", "V5"},
                               {"caf\xE9.vdc", "CAF\xC9"},
                               {".vdc", ""}}) {
        doc.SetTitle(titel);
        EXPECT_EQ(doc.GetAfdelingNaam(), naam) << titel;
    }
    // Setting a path also sets the title to its last part, here h4.vdc, extension included.
    doc.SetPathName("/school/2024/h4.vdc");
    EXPECT_EQ(doc.GetTitle(), "h4.vdc");
}

TEST_F(Druv98Doc, HomeClassNamesAndIndices) {
    CStamklasTabel tabel;
    // Column -1 of a row holds the department's name; the class names start at column 0. Row 0 has
    // no classes and is there so that the row looked for is not the first.
    tabel.Set(0, -1, "V5");
    tabel.Set(1, -1, "h4");
    tabel.Set(1, 0, "h4a");
    tabel.Set(1, 1, "h4b");
    CDruv98Doc doc(CDocumentOmgeving{nullptr, &tabel});
    doc.SetTitle("h4.vdc");
    // The title gives H4 while the table has h4, so the match on the department name ignores case.
    EXPECT_EQ(doc.FindStamklasTabelIndex(), 1);
    EXPECT_EQ(doc.GetStamklasNaam(1, 1), "h4b");
    EXPECT_EQ(doc.GetStamklasNaam(1, 5), "");
    // With row -1 the table is not used and the name is made from the department name and a
    // letter: H4 with index 2 gives H4C.
    EXPECT_EQ(doc.GetStamklasNaam(-1, 2), "H4C");
    // Without a table row the last letter decides, after trimming and regardless of case: 4HC ends
    // in C, which is 2. A last character that is no letter, as in 4h1, gives 0, and so does a name
    // of one character.
    EXPECT_EQ(doc.GetStamklasIndex("  4HC  ", -1), 2);
    EXPECT_EQ(doc.GetStamklasIndex("4h1", -1), 0);
    EXPECT_EQ(doc.GetStamklasIndex("c", -1), 0);
    EXPECT_EQ(doc.GetStamklasIndex(" h4b ", 1), 1);
    // A name that the row does not have gives 0, the same answer as for the first class, so the
    // result alone does not tell the two apart.
    EXPECT_EQ(doc.GetStamklasIndex("h4z", 1), 0);

    doc.SetTitle("x.vdc");
    EXPECT_EQ(doc.FindStamklasTabelIndex(), -1);
    CDruv98Doc zonderTabel;
    EXPECT_EQ(zonderTabel.FindStamklasTabelIndex(), -1);
    EXPECT_EQ(zonderTabel.GetStamklasNaam(0, 0), "");
}

TEST_F(Druv98Doc, VersionComparison) {
    CDruv98Doc doc;
    struct Geval {
        int major, minor;
        bool minstens21;
    };
    // The major number decides first and the minor one counts only when the majors are equal: 3.0
    // passes although 0 is below 1, and 1.9 fails although 9 is above 1.
    for (Geval g : {Geval{2, 1, true}, Geval{2, 5, true}, Geval{3, 0, true}, Geval{2, 0, false},
                    Geval{1, 9, false}}) {
        doc.m_versieMajor = g.major;
        doc.m_versieMinor = g.minor;
        EXPECT_EQ(doc.IsVersionAtLeast(2, 1), g.minstens21) << g.major << "." << g.minor;
        EXPECT_EQ(doc.IsVersionBefore(2, 1), !g.minstens21);
    }
}

TEST_F(Druv98Doc, EndEditModes) {
    TViews views;
    CDruv98Doc doc;
    doc.SetViews(&views);
    // With true the editors are ended even though no mode is active, and ending them does not by
    // itself mark the document as modified.
    doc.EndEditModes(true);
    EXPECT_EQ(views.celEinde, 1);
    EXPECT_FALSE(doc.IsModified());
    doc.EndEditModes(false);
    EXPECT_EQ(views.celEinde, 1) << "no mode left, no editor ended";
    // Leaving a mode ends the editors even when the caller did not ask.
    doc.m_schemaModus = 0;
    doc.m_docentInvoer = 1;
    doc.EndEditModes(false);
    EXPECT_EQ(views.celEinde, 2);
    EXPECT_EQ(doc.m_schemaModus, 1);
    // Starting from a cleared flag, the first round of the loop shows that its own EndEditModes
    // call set it.
    doc.SetModifiedFlag(false);

    // A half-made link in the link edit mode: its first group's mark goes,
    // unless another link still holds the group.
    CAfdeling& afd = doc.GetAfdeling();
    CVak* wi = MaakVak(afd, "wi", {1, 2}, 0);
    CVak* ak = MaakVak(afd, "ak", {3}, 0);
    afd.m_doorsnedeKoppelingen.AddKoppel(wi->m_nummer, 2, ak->m_nummer, 3);
    for (auto [lijn, blijft] : {std::pair{1, false}, {2, true}}) {
        doc.m_schemaModus = 0;
        doc.m_parallelModus = 1;
        doc.m_parallelStap1 = 1;
        doc.m_parallelStap2 = 1;
        doc.m_docentInvoer = 1;
        afd.m_doorsnedeMerk[wi->m_nummer][lijn] = 1;
        afd.SyncVakLijn(wi->m_nummer, lijn);
        // lijn is an int, and brace initialization does not accept an int variable for a 16-bit
        // field without a cast.
        afd.m_doorsnedeKoppelingen.m_nieuwEerste = {
            nullptr, static_cast<std::int16_t>(wi->m_nummer), static_cast<std::int16_t>(lijn)};
        doc.EndEditModes(false);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.m_schemaModus, 1);
        // One sum checks four flags together; it is 0 when all of them have been reset.
        EXPECT_EQ(
            doc.m_parallelModus + doc.m_parallelStap1 + doc.m_parallelStap2 + doc.m_docentInvoer,
            0);
        // Subject number 0 means that no half-made link is pending.
        EXPECT_EQ(afd.m_doorsnedeKoppelingen.m_nieuwEerste.vak, 0);
        EXPECT_EQ(afd.m_doorsnedeMerk[wi->m_nummer][lijn] != 0, blijft) << "line " << lijn;
        EXPECT_EQ(wi->IsVast(lijn), blijft);
    }
}

TEST_F(Druv98Doc, RecalculationAndPeriods) {
    TViews views;
    CDruv98Doc doc;
    doc.SetViews(&views);
    CAfdeling& afd = doc.GetAfdeling();
    MaakVak(afd, "wi", {1, 2}, 0);
    EXPECT_FALSE(afd.IsGesorteerd());
    doc.UpdateAfdeling(false);
    EXPECT_TRUE(afd.IsGesorteerd());
    EXPECT_TRUE(doc.GetRestclusters().IsComputed());
    // Sorted with a computed plan: nothing changes.
    const double kosten = afd.m_kosten;
    doc.UpdateAfdeling(true);
    EXPECT_TRUE(doc.GetRestclusters().IsComputed());
    EXPECT_EQ(afd.m_kosten, kosten);

    // A new number of periods makes the earlier work stale: the department counts as unsorted, the
    // computed plan is dropped and the views are told once.
    EXPECT_TRUE(doc.SetAantalPerioden(3));
    EXPECT_EQ(afd.m_aantalPerioden, 3);
    EXPECT_FALSE(afd.IsGesorteerd());
    EXPECT_FALSE(doc.GetRestclusters().IsComputed());
    EXPECT_EQ(views.updates, 1);
    // A refused number returns false and leaves the 3 set above in place.
    EXPECT_FALSE(doc.SetAantalPerioden(21));
    EXPECT_FALSE(doc.SetAantalPerioden(0));
    EXPECT_EQ(afd.m_aantalPerioden, 3);

    // SetAantalPerioden has already dropped the plan, so it is computed again here; otherwise the
    // last check would hold without ResetDocLokOK doing anything.
    doc.UpdateAfdeling(false);
    doc.m_docOk = 1;
    doc.ResetDocLokOK();
    EXPECT_EQ(doc.m_docOk, 0);
    EXPECT_FALSE(doc.GetRestclusters().IsComputed());
}

TEST_F(Druv98Doc, ScrollSizes) {
    CDruv98Doc doc;
    CAfdeling& afd = doc.GetAfdeling();
    // The document takes ownership of the new department and drops the old one, so the reference
    // is fetched again as klein and afd is not used from here on.
    doc.VervangAfdeling(std::make_unique<CAfdeling>(2, 20, 1));
    CAfdeling& klein = doc.GetAfdeling();
    (void)afd;
    CVak* wi = MaakVak(klein, "wi", {1, 2}, 0);
    CVak* ak = MaakVak(klein, "ak", {1, 2}, 0);
    CVak* du = MaakVak(klein, "du", {1, 2}, 0);
    for (auto [a, b] : {std::pair{wi, ak}, {wi, du}, {ak, du}})
        klein.m_doorsnedeKoppelingen.AddKoppel(a->m_nummer, 1, b->m_nummer, 2);
    MaakLeerling(klein, "a", "", 1, 100, {}, 0);
    // The cell sizes are read from the department, so the expected sizes below keep holding when
    // the default cell size changes.
    const int w = klein.m_cellWidth;
    const int h = klein.m_cellHeight;
    const Size s = doc.GetSchemaSize();
    EXPECT_EQ(s.cx, (4 + klein.m_headerColumns + 1 + 9) * w + klein.m_leftMargin + 180);
    // Three links against two lines: one extra row.
    EXPECT_EQ(s.cy, h * (klein.m_headerRows + 2 + 1 + 1) + klein.m_topMargin + 30);
    const Size l = doc.GetLeerlingSchemaSize();
    EXPECT_EQ(l.cx, s.cx - 150);
    EXPECT_EQ(l.cy, h * (klein.m_headerRows + 1 + 1) + klein.m_topMargin + 30);
    doc.m_individueel = 1;
    EXPECT_EQ(doc.GetLeerlingSchemaSize().cy, l.cy);  // the sentinel: one row
}

TEST_F(Druv98Doc, RunStateUnderItsLocks) {
    CDruv98Doc doc;
    EXPECT_FALSE(doc.IsThreadBusy());
    doc.SetRondeTeller(12);
    EXPECT_EQ(doc.GetRondeTeller(), 12);
    // The document and its run controller must give the same count: a round set through the one is
    // read back through the other.
    EXPECT_EQ(doc.GetRunController().GetRondeTeller(), 12);
}

TEST_F(Druv98Doc, SchemaTestListsTheTeachers) {
    CDruv98Doc doc;
    CVak* wi = MaakVak(doc.GetAfdeling(), "wi", {1, 2}, 0);
    VoegHouderToe(doc.GetDocenten(), "JAN", {{wi->m_nummer, 1}, {wi->m_nummer, 2}});
    // A group already held goes to no one.
    VoegHouderToe(doc.GetDocenten(), "PIET", {{wi->m_nummer, 2}});
    doc.OnSchemaTest();
    EXPECT_EQ(ui.ui.Messages().back(),
              "aantal docenten 2 \nJAN 2 | [wi,1] [wi,2] \nPIET 1 | [wi,0] \n");
}

TEST_F(Druv98Doc, SecondRandomAssignment) {
    TViews views;
    // The document gets plain pointers to the clock and the views, so both are declared before it
    // and are destroyed after it.
    ManualClock klok(1700000000);
    CDruv98Doc doc;
    doc.SetClock(&klok);
    doc.SetViews(&views);
    CAfdeling& afd = doc.GetAfdeling();
    CVak* wi = MaakVak(afd, "wi", {1, 2}, 0);
    CVak* ak = MaakVak(afd, "ak", {3}, 1);
    CLeerling* ll = MaakLeerling(afd, "a", "", 1, 100, {{wi, 0}, {ak, 0}}, 0);

    // While m_pakketWijzigen is set the command does nothing: the student stays at 0, not placed,
    // and the document is not marked as modified.
    doc.m_pakketWijzigen = 1;
    doc.OnTweedeRandomIndeling();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ll->GetCluster(ak), 0);

    doc.m_pakketWijzigen = 0;
    doc.OnTweedeRandomIndeling();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ll->GetCluster(ak), 3);
    EXPECT_NE(ll->GetCluster(wi), 0);
    EXPECT_EQ(views.updates, 1);
    EXPECT_TRUE(ui.ui.Messages().empty());

    // A class cluster asked for and not made is reported.
    afd.m_klassenclusterMaken = true;
    afd.m_klassenclusterLijn = 0;
    doc.WarnKlassenclusterMislukt();
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_NE(ui.ui.Messages()[0].find("klassencluster is niet gelukt"), std::string::npos);
}
