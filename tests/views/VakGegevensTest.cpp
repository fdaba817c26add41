// The subject dialog, opened by a left click on a subject's name or period
// rows in the scheme view.

#include <gtest/gtest.h>

#include <string>

#include "ViewHulp.h"
#include "model/Leerling.h"
#include "model/Vak.h"
#include "model/VakDialogen.h"
#include "support/DialoogHulp.h"

namespace {

// Clicks in the scheme view and answers the subject dialog from a queued handler. The modified
// flag is cleared at the start, so that a test can tell whether the dialog changed the document.
class VakGegevensTest : public ::testing::Test {
  protected:
    VakGegevensTest() { s.doc.SetModifiedFlag(false); }
    CAfdeling& afd() { return s.afd(); }
    void Links(int kolom, int rij) {
        const Rect r = afd().GetCellRect(kolom, rij);
        s.view.OnLButtonDown({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // Opens the dialog on the subject's row with edit, and answers what it showed.
    CVakGegevensDlgData Open(const CVak* vak, int rij,
                             std::function<bool(CVakGegevensDlgData&)> edit) {
        // The copy is taken before edit runs, so it holds what the dialog showed and not what the
        // test filled in. The handler is queued before the click because the dialog is answered
        // during it; it also refers to this local, which is gone once Open returns. If no dialog
        // opens, the result is a default one.
        CVakGegevensDlgData gezien;
        QueueDialogOf<CVakGegevensDlgData>(s.ui.ui, [&gezien, edit](CVakGegevensDlgData& d) {
            gezien = d;
            return edit(d);
        });
        Links(vak->m_nummer, rij);
        return gezien;
    }
    int Nemers(const CVak* vak) {
        // Students are numbered from 1, and each HasVak that is true adds one.
        int n = 0;
        for (int i = 1; i <= afd().GetAantalLeerlingen(); ++i)
            n += afd().GetLeerling(i)->HasVak(vak);
        return n;
    }
    std::vector<std::string> Meldingen() { return s.ui.ui.Messages(); }

    SchemaDoc s;
};

}  // namespace

// Row 0 is the name, and the period rows start at -(p + 1). The second click adds 1 to that, so
// with p = 2 it lands on row -2, period 2, whose hours are GetUren(1), counted from 0. The title
// of the second dialog already carries the new name.
TEST_F(VakGegevensTest, NameRowRenamesPeriodRowSetsHours) {
    const int p = afd().m_aantalPerioden;
    const CVakGegevensDlgData naam = Open(s.wi, 0, [](CVakGegevensDlgData& d) {
        d.m_vaknaam = "wis";
        return true;
    });
    EXPECT_EQ(naam.m_titel, "Gegevens over vak wi");
    EXPECT_FALSE(naam.IsUrenAan());
    EXPECT_FALSE(naam.m_klassikaal);
    EXPECT_FALSE(naam.IsKlassikaalAan()) << "Visser does not take wi";
    EXPECT_TRUE(naam.IsNietDeelnemendAan());
    EXPECT_EQ(s.wi->m_naam, "wis");
    EXPECT_TRUE(s.doc.IsModified());

    const int oud = s.wi->GetUren(1);
    const CVakGegevensDlgData uren = Open(s.wi, -(p + 1) + 1, [](CVakGegevensDlgData& d) {
        d.m_uren = 4;
        return true;
    });
    EXPECT_EQ(uren.m_titel, "Gegevens over vak wis, periode 2");
    EXPECT_TRUE(uren.IsUrenAan());
    EXPECT_EQ(uren.m_uren, oud);
    EXPECT_EQ(s.wi->GetUren(1), 4);
    EXPECT_TRUE(afd().IsGesorteerd()) << "recalculated after the hours changed";
}

// The handler fills in new values but returns false, and neither they nor the modified flag may
// reach the document.
TEST_F(VakGegevensTest, CancelAndTheHomeClassesChangeNothing) {
    Open(s.ak, 0, [](CVakGegevensDlgData& d) {
        d.m_vaknaam = "xx";
        d.m_klassikaal = true;
        return false;
    });
    EXPECT_EQ(s.ak->m_naam, "ak");
    EXPECT_FALSE(s.doc.IsModified());
    // No handler is queued for this click, and the count of one below is the dialog that was
    // cancelled above.
    Links(afd().m_stamVak->m_nummer, 0);
    int dialogen = 0;
    for (const auto& shown : s.ui.ui.shown()) dialogen += shown.kind == "dialog";
    EXPECT_EQ(dialogen, 1);
}

// The handler ticks class-wide even where the dialog has that choice switched off, so the refusal
// is shown to come on accepting. For wi it gives a message and changes nothing.
TEST_F(VakGegevensTest, ClassWideOnlyWhenEveryStudentTakesIt) {
    const auto klassikaal = [](CVakGegevensDlgData& d) {
        d.m_klassikaal = true;
        return true;
    };
    Open(s.wi, 0, klassikaal);
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind("Dit vak kan niet als klassikaal vak geroosterd \nworden", 0),
              0u);
    EXPECT_FALSE(s.wi->IsKlassikaal());

    // A subject that every student takes, so that the change is allowed. Once it is class-wide it
    // loses its groups, and no student holds it as a choice any more.
    CVak* ne = MaakVak(afd(), "ne", {1, 3}, 0);
    for (int i = 1; i <= afd().GetAantalLeerlingen(); ++i) afd().GetLeerling(i)->AddVak(ne);
    s.doc.UpdateAfdeling(true);
    s.view.OnUpdate(nullptr);
    const CVakGegevensDlgData d = Open(ne, 0, klassikaal);
    EXPECT_TRUE(d.IsKlassikaalAan());
    EXPECT_TRUE(ne->IsKlassikaal());
    EXPECT_EQ(ne->NextPlace(0), 0) << "no groups";
    EXPECT_EQ(Nemers(ne), 0);
}

TEST_F(VakGegevensTest, BackToClusterSubjectUnlessLockedOrOneHomeClass) {
    const auto cluster = [](CVakGegevensDlgData& d) {
        d.m_klassikaal = false;
        return true;
    };
    // A lock on a home-class line keeps it class-wide.
    afd().m_vastMerk[s.gs->m_nummer][2] = 1;
    afd().SyncVakLijn(s.gs->m_nummer, 2);
    const CVakGegevensDlgData d = Open(s.gs, 0, cluster);
    EXPECT_TRUE(d.IsKlassikaalAan());
    EXPECT_FALSE(d.IsNietDeelnemendAan());
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind(
                  "U kunt dit vak niet veranderen in een niet-klassikaal vak \nomdat er locks", 0),
              0u);
    EXPECT_TRUE(s.gs->IsKlassikaal());

    afd().m_vastMerk[s.gs->m_nummer][2] = 0;
    afd().SyncVakLijn(s.gs->m_nummer, 2);
    Open(s.gs, 0, cluster);
    EXPECT_FALSE(s.gs->IsKlassikaal());
    EXPECT_TRUE(s.gs->IsPlacedAt(1));
    EXPECT_TRUE(s.gs->IsPlacedAt(2));
    EXPECT_FALSE(s.gs->IsPlacedAt(3));
    EXPECT_EQ(Nemers(s.gs), afd().GetAantalLeerlingen());
}

TEST_F(VakGegevensTest, OneHomeClassKeepsItClassWide) {
    // Both updates come before the click, so that the department and the view have taken in the
    // single home class.
    afd().SetAantalStamklassen(1);
    s.doc.UpdateAfdeling(true);
    s.view.OnUpdate(nullptr);
    Open(s.gs, 0, [](CVakGegevensDlgData& d) {
        d.m_klassikaal = false;
        return true;
    });
    ASSERT_EQ(Meldingen().size(), 1u);
    // The whole text is compared, with each accented letter as the single byte E9. The escape ends
    // before the n because that is not a hex digit.
    EXPECT_EQ(Meldingen()[0],
              "U kunt dit vak niet veranderen in een niet-klassikaal vak \nomdat er slechts "
              "\xE9\xE9n stamklas is. Dat geeft problemen in de \ncommunicatie met Zarvo2002 omdat "
              "dit vak niet als 'niet-klassikaal' \nherkend zou worden.");
    EXPECT_TRUE(s.gs->IsKlassikaal());
}

TEST_F(VakGegevensTest, NonTakersMoveToANewSubject) {
    const int vakken = afd().m_aantalVakken;
    Open(s.wi, 0, [](CVakGegevensDlgData& d) {
        // Accepting after this call adds a subject behind the last position, which is why the
        // count is read beforehand.
        d.OnNietDeelnemend();
        return true;
    });
    ASSERT_EQ(afd().m_aantalVakken, vakken + 1);
    const CVak* nieuw = afd().GetVakOpPositie(vakken + 1);
    EXPECT_EQ(nieuw->m_naam, "Nieuw");
    for (int i = 1; i <= afd().GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd().GetLeerling(i);
        // Unequal answers mean that each student has exactly one of the two subjects: takers of
        // the old one are left alone and nobody is missed.
        EXPECT_NE(ll.HasVak(s.wi), ll.HasVak(nieuw)) << ll.GetAchternaam();
    }
    EXPECT_TRUE(s.doc.IsModified());
}
