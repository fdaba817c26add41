// "Overzicht opgeslagen schema's": the scratch files listed with their
// figures, unreadable ones shown as such, and the chosen one loaded in
// place of the document or beside it.

#include <gtest/gtest.h>

#include "document/RapportenFixture.h"
#include "document/SchemaOverzicht.h"
#include "document/TempHome.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Files and settings go to a temporary home, and messages to the scripted interface, where the
// tests count them.
class SchemaOverzicht : public ::testing::Test {
  protected:
    // A document of VulKlein saved to name; wiLijnen moves wi's second
    // group, so that the files differ.
    std::string Bewaar(const std::string& naam, int wiLijn2) {
        CDruv98Doc d;
        VulKlein(d);
        CAfdeling& afd = d.GetAfdeling();
        CVak* wi = afd.FindVak("wi");
        if (wiLijn2 != 2) {
            for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
                if (afd.GetLeerling(i)->GetCluster(wi) == 2) afd.GetLeerling(i)->SetCluster(wi, 0);
            wi->Unplace(2);
            wi->Place(wiLijn2);
            // The figures are saved with the department, so they must be computed again after the
            // move.
            Herbereken(d);
        }
        const std::string pad = home.File(naam);
        EXPECT_TRUE(d.OnSaveDocument(pad));
        return pad;
    }
    TempHome home;
    ScopedScriptedUi ui;
};

}  // namespace

TEST_F(SchemaOverzicht, RowsInListOrderWithTheirFiguresAndOkLoadsTheLast) {
    const std::string a = Bewaar("a.VDC", 2);
    const std::string b = Bewaar("b.VDC", 3);
    CDruv98Doc doc;
    VulKlein(doc);
    // A subject that neither file has, to see how the details treat it.
    doc.GetAfdeling().AddVakNaam("extra");
    CNaamLijst lijst;
    // The list value counts from 0 and the row shows one more: 4 becomes number 5, and 9 becomes
    // 10.
    lijst.Insert(a, 4);
    lijst.Insert(b, 9);
    CSchemaOverzicht o(doc);
    o.LoadAll(lijst, false);
    ASSERT_EQ(o.GetSamenvattingen().size(), 2u);
    // Loading selects the last row, index 1 of two.
    EXPECT_EQ(o.m_selectie, 1);
    const CSchemaSamenvatting& s = o.GetSamenvattingen()[0];
    EXPECT_EQ(s.m_nummer, 5);
    EXPECT_EQ(o.GetSamenvattingen()[1].m_nummer, 10);

    // The figures are those of the file opened as a document.
    CDruv98Doc los;
    ASSERT_TRUE(los.OnOpenDocument(a));
    EXPECT_EQ(s.m_nettoBreedte, los.GetNettoRoosterbreedte());
    // The summary holds a float. Without the cast the double would be compared at full precision
    // and could differ from its own rounded copy.
    EXPECT_EQ(s.m_nettoKwaliteit, static_cast<float>(los.GetNettoKwaliteit()));
    // The gross width shown is the computed width plus the class-wide hours, not the stored field
    // alone.
    EXPECT_EQ(s.m_brutoBreedte,
              los.GetAfdeling().m_brutoBreedte + los.GetAfdeling().GetKlassikaleUren());
    EXPECT_EQ(s.m_brutoKwaliteit, static_cast<float>(los.GetAfdeling().m_kosten));

    const std::vector<std::string> regels = o.TabelRegels();
    ASSERT_EQ(regels.size(), 3u);
    EXPECT_EQ(regels[0],
              "   nr.       Naam bestand              netto r.b.    netto kw.   "
              "bruto r.b.    bruto kw.");
    // The number is right-aligned in three places and followed by three blanks, so the file name
    // starts at position 6.
    EXPECT_EQ(regels[1].substr(0, 6), "  5   ");
    EXPECT_EQ(regels[2].substr(0, 6), " 10   ");
    // The name column is 30 wide. A longer path keeps its last 27 characters behind three dots,
    // which saves the file name; a shorter one is filled with blanks on the left.
    const std::string kort =
        a.size() > 30 ? "..." + a.substr(a.size() - 27) : std::string(30 - a.size(), ' ') + a;
    EXPECT_EQ(regels[1].substr(6, 30), kort);

    // Details: the lines of every subject of the current department, in the
    // chosen file; one the file lacks has none.
    CSchemaOverzichtDlgData dialoog(o);
    EXPECT_EQ(dialoog.m_regels, regels);
    // Dialog rows include the heading, so row 2 is summary 1 and row 0, the heading itself,
    // selects nothing.
    dialoog.OnSelChange(2);
    EXPECT_EQ(o.m_selectie, 1);
    // The subjects come from the current department and the lines from file b, where wi was moved
    // to 1 and 3.
    const std::vector<std::string> verwacht = {"stam: 1", "wi: 1  3", "ak: 3", "maatschappij: 1",
                                               "extra: "};
    EXPECT_EQ(dialoog.m_details, verwacht);
    dialoog.OnSelChange(0);
    EXPECT_EQ(o.m_selectie, -1);
    EXPECT_TRUE(dialoog.m_details.empty());
    // Without a selection nothing is loaded, and the department with the extra subject stays in
    // place.
    EXPECT_FALSE(o.LoadSelected());
    EXPECT_EQ(doc.GetAfdeling().FindVak("extra")->m_naam, "extra");

    // OK without a click loads the last file.
    o.LoadAll(lijst, false);
    EXPECT_TRUE(o.LoadSelected());
    EXPECT_TRUE(doc.GetAfdeling().FindVak("wi")->IsPlacedAt(3));
}

TEST_F(SchemaOverzicht, RowTexts) {
    // The fractions used here, 12.5 and 1234.25, are exact in a float, so the texts do not depend
    // on rounding.
    CSchemaSamenvatting s;
    s.m_nummer = 12;
    s.m_bestand = std::string(30, 'x');
    s.m_nettoBreedte = 7;
    s.m_nettoKwaliteit = 12.5f;
    s.m_brutoBreedte = 11;
    s.m_brutoKwaliteit = 1234.25f;
    // Figures are right-aligned in ten places with three blanks after them: nine blanks and "7",
    // or three blanks and "1234.25".
    EXPECT_EQ(CSchemaOverzicht::Regel(s),
              " 12   " + std::string(30, 'x') + std::string(9, ' ') + "7   " + std::string(6, ' ') +
                  "12.5   " + std::string(8, ' ') + "11   " + std::string(3, ' ') + "1234.25   ");
    s.m_overLimiet = true;
    // One character over the width of 30: the y and three of the x's make way for the dots. The
    // star stands directly before the number.
    s.m_bestand = "y" + std::string(30, 'x');
    EXPECT_EQ(CSchemaOverzicht::Regel(s).substr(0, 36), "*12   ..." + std::string(27, 'x'));
    s.m_leesbaar = false;
    // The figures start at position 36, after 6 for the number and 30 for the name. The word takes
    // the place of all four of them.
    EXPECT_EQ(CSchemaOverzicht::Regel(s).substr(36), "onleesbaar   ");
}

TEST_F(SchemaOverzicht, DamagedFilesAreUnreadableAndGoneFilesLeftOut) {
    const std::string a = Bewaar("a.VDC", 2);
    const std::string bytes = TempFolder::Get(a);
    const std::string half = home.File("half.VDC");
    // Half the bytes keep a proper beginning, so the damage shows only while reading on; the next
    // file is wrong from its first byte.
    TempFolder::Put(half, bytes.substr(0, bytes.size() / 2));
    const std::string rommel = home.File("rommel.VDC");
    TempFolder::Put(rommel, "geen document");
    CNaamLijst lijst;
    lijst.Insert(a, 0);
    lijst.Insert(half, 1);
    lijst.Insert(rommel, 2);
    // This path is never written. It gets no row, so four entries give three rows.
    lijst.Insert(home.File("weg.VDC"), 3);
    CDruv98Doc doc;
    VulKlein(doc);
    CSchemaOverzicht o(doc);
    o.LoadAll(lijst, true);
    ASSERT_EQ(o.GetSamenvattingen().size(), 3u);
    EXPECT_TRUE(o.GetSamenvattingen()[0].m_leesbaar);
    EXPECT_FALSE(o.GetSamenvattingen()[1].m_leesbaar);
    EXPECT_FALSE(o.GetSamenvattingen()[2].m_leesbaar);
    // Listing damaged files shows nothing to the user; the message comes when one of them is
    // chosen.
    EXPECT_TRUE(ui.ui.shown().empty());

    // Choosing one tells why and leaves the document as it was.
    o.m_selectie = 1;
    EXPECT_FALSE(o.LoadSelected());
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_NE(ui.ui.Messages()[0].find("half.VDC is beschadigd"), std::string::npos);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 4);
}

TEST_F(SchemaOverzicht, OverLimitOnlyWithTheAbsoluteCheck) {
    // wi 2 holds two students against a maximum of 1 in VulKlein.
    const std::string a = Bewaar("a.VDC", 2);
    CNaamLijst lijst;
    lijst.Insert(a, 0);
    CDruv98Doc doc;
    CSchemaOverzicht o(doc);
    o.LoadAll(lijst, false);
    EXPECT_FALSE(o.GetSamenvattingen()[0].m_overLimiet);
    // Loading again on the same object replaces the rows, so index 0 is still the same file.
    o.LoadAll(lijst, true);
    EXPECT_TRUE(o.GetSamenvattingen()[0].m_overLimiet);
    EXPECT_EQ(CSchemaOverzicht::Regel(o.GetSamenvattingen()[0]).substr(0, 6), " *1   ");
}

TEST_F(SchemaOverzicht, ReplaceLeavesNoStaleLinksAndOpenBesideLeavesTheDocument) {
    const std::string a = Bewaar("a.VDC", 2);
    CNaamLijst lijst;
    lijst.Insert(a, 0);
    for (const auto actie :
         {CSchemaOverzichtDlgData::Actie::Vervang, CSchemaOverzichtDlgData::Actie::Naast}) {
        CDruv98Doc doc;
        TViews views;
        doc.SetViews(&views);
        doc.SetPathName(home.File("eigen.vdc"));
        VulRapport(doc);
        CAfdeling& afd = doc.GetAfdeling();
        // Links hold subject numbers. After another department is loaded, the same numbers mean
        // other subjects or none, so links that stayed behind would tie the wrong groups together.
        ASSERT_TRUE(afd.m_doorsnedeKoppelingen.AddKoppel(afd.FindVak("wi")->m_nummer, 1,
                                                         afd.FindVak("du")->m_nummer, 4));
        ASSERT_TRUE(afd.m_identiekKoppelingen->AddKoppel(afd.FindVak("wi")->m_nummer, 2,
                                                         afd.FindVak("ak")->m_nummer, 3));
        // Filling the document may have set the flag. It is cleared so that the checks below see
        // the effect of loading alone.
        doc.SetModifiedFlag(false);
        CSchemaOverzicht o(doc);
        o.LoadAll(lijst, false);
        if (actie == CSchemaOverzichtDlgData::Actie::Vervang) {
            ASSERT_TRUE(o.LoadSelected());
            EXPECT_TRUE(doc.IsModified());
            // The document keeps its own path and counts as modified, so a later save goes to its
            // own file and not over the listed one.
            EXPECT_EQ(doc.GetPathName(), home.File("eigen.vdc"));
            EXPECT_EQ(doc.GetAfdeling().m_doorsnedeKoppelingen.GetAantal(), 0);
            EXPECT_EQ(doc.GetAfdeling().m_identiekKoppelingen->GetAantal(), 0);
            // Only VulRapport has du. Looking up a name the department lacks gives subject number
            // 0.
            EXPECT_EQ(doc.GetAfdeling().FindVak("du")->m_nummer, 0);
            EXPECT_GE(views.updates, 1);
            CDruv98Doc los;
            ASSERT_TRUE(los.OnOpenDocument(a));
            // Compares the replaced document with the same file opened directly, which catches
            // anything left from the old department.
            ExpectGelijk(doc, los);
        } else {
            auto naast = o.OpenSelected({});
            ASSERT_TRUE(naast);
            EXPECT_TRUE(naast->IsModified());
            // The new document has no path, so it is not tied to the listed file, while its title
            // still shows where it came from.
            EXPECT_EQ(naast->GetPathName(), "");
            EXPECT_EQ(naast->GetTitle(), "a.VDC");
            EXPECT_EQ(naast->GetAfdeling().m_doorsnedeKoppelingen.GetAantal(), 0);
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(doc.GetAfdeling().m_doorsnedeKoppelingen.GetAantal(), 1);
        }
        // The views are declared after the document and destroyed before it, so the document must
        // let go of them first.
        doc.SetViews(nullptr);
    }
}

TEST_F(SchemaOverzicht, TheCommandListsTheScratchSavesAndReplacesOnOk) {
    CDruv98Doc doc;
    doc.SetPathName(home.File("havo.vdc"));
    VulKlein(doc);
    doc.m_scratchSave = 3;
    // The save takes this count as its list value, which the table shows as number 5.
    doc.m_aantalVerbeteringen = 4;
    doc.SaveScratch();
    const std::string eerste = doc.GetScratchFileName(2);
    // The current document changes after the save.
    doc.GetAfdeling().AddVakNaam("later");
    // Cleared so that the flag checked after the command can come only from the replacement.
    doc.SetModifiedFlag(false);

    std::vector<std::string> getoond;
    ui.ui.QueueDialog([&](DialogData& d) {
        auto& data = dynamic_cast<CSchemaOverzichtDlgData&>(d);
        getoond = data.m_regels;
        return true;
    });
    // Replacing in place hands back no document; the changed one is doc itself.
    EXPECT_EQ(doc.OnOverzichtSchemas(), nullptr);
    ASSERT_EQ(getoond.size(), 2u);
    EXPECT_EQ(getoond[1].substr(0, 6), "  5   ");
    EXPECT_TRUE(doc.IsModified());
    // The subject was added after the save, so its absence shows that the saved department is now
    // in place.
    EXPECT_EQ(doc.GetAfdeling().FindVak("later")->m_nummer, 0);

    // Cancel changes nothing; "open beside" hands back a new document.
    doc.SetModifiedFlag(false);
    ui.ui.QueueDialog([](DialogData&) { return false; });
    EXPECT_EQ(doc.OnOverzichtSchemas(), nullptr);
    ui.ui.QueueDialog([](DialogData& d) {
        // Same OK as before, but the action chosen in the dialog sends the file to a document of
        // its own.
        dynamic_cast<CSchemaOverzichtDlgData&>(d).m_actie = CSchemaOverzichtDlgData::Actie::Naast;
        return true;
    });
    auto naast = doc.OnOverzichtSchemas();
    ASSERT_TRUE(naast);
    EXPECT_FALSE(doc.IsModified());
    (void)eerste;
}
