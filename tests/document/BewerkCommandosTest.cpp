// The scheme pane's edit modes, the student locks, adding and removing a
// student and the package-change mode, through the document's commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DocumentHulp.h"
#include "document/PakketDialogen.h"
#include "model/Afdeling.h"
#include "model/LeerlingDialogen.h"
#include "support/DialoogHulp.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Gives the tests one document with an empty department of four lines, and they call its commands
// directly as a menu would. Results are read from the mode fields, the modified mark, the students
// and the scripted user interface. A command that opens a box takes its answer from a handler
// queued beforehand with QueueDialogOf, so the queueing must come before the call. Where a test
// checks the modified mark after its own preparation, it clears the mark first.
class BewerkCommandos : public DocumentTest {
  protected:
    BewerkCommandos() {
        Richt(doc);
        doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 1));
    }
    CAfdeling& Afd() { return doc.GetAfdeling(); }

    CDruv98Doc doc;
};

}  // namespace

TEST_F(BewerkCommandos, NumericAndParallelModes) {
    doc.OnEditMaxima();
    EXPECT_EQ(doc.m_schemaModus, 0);
    EXPECT_EQ(doc.m_maximaModus, 1);
    // A second numeric command only switches the table.
    doc.OnEditOptima();
    // Maxima had already left the scheme mode; Optima keeps it off and only turns m_maximaModus
    // back to 0.
    EXPECT_EQ(doc.m_schemaModus, 0);
    EXPECT_EQ(doc.m_maximaModus, 0);
    EXPECT_FALSE(doc.IsModified());

    doc.m_parallelStap3 = 1;
    // Entering the parallel mode also resets m_parallelStap3, and unlike the numeric modes it
    // marks the document as modified.
    doc.OnEditParallellen();
    EXPECT_TRUE(doc.OnUpdateEditParallellen());
    EXPECT_EQ(doc.m_parallelStap3, 0);
    EXPECT_EQ(doc.m_schemaModus, 0);
    EXPECT_TRUE(doc.IsModified());
    doc.m_docentInvoer = 1;
    // The same command is a switch: the second call returns to the scheme mode and ends teacher
    // entry on the way.
    doc.OnEditParallellen();
    EXPECT_FALSE(doc.OnUpdateEditParallellen());
    EXPECT_EQ(doc.m_schemaModus, 1);
    EXPECT_EQ(doc.m_docentInvoer, 0);

    // The starting state is remembered instead of assumed; two calls must bring it back.
    const bool lock = doc.OnUpdateLockModus();
    doc.OnLockModus();
    EXPECT_NE(doc.OnUpdateLockModus(), lock);
    doc.OnLockModus();
    EXPECT_EQ(doc.OnUpdateLockModus(), lock);
}

TEST_F(BewerkCommandos, LockAndUnlock) {
    // The home class is every student's first subject: a student outside
    // the home classes counts as not assigned.
    Afd().SetAantalStamklassen(1);
    CVak* ak = MaakVak(Afd(), "ak", {2}, 0);
    CVak* bi = MaakVak(Afd(), "bi", {3}, 0);
    CLeerling* geplaatst = MaakLeerling(Afd(), "A", "", 1, 100, {{ak, 2}, {bi, 3}}, 0);
    // Both subjects have a group, but home class -1 leaves this student unassigned, so locking the
    // assigned ones passes it by.
    CLeerling* open = MaakLeerling(Afd(), "B", "", 1, 100, {{ak, 2}, {bi, 3}}, -1);
    CLeerling* leeg = MaakLeerling(Afd(), "C", "", 1, 100, {}, -1);
    doc.OnLockIngedeelden();
    EXPECT_TRUE(geplaatst->IsVast(ak));
    EXPECT_TRUE(geplaatst->IsVast(bi));
    EXPECT_FALSE(open->IsVast(bi));
    // Nothing to pin, and nothing released either.
    EXPECT_FALSE(leeg->IsVast(ak));

    // Lock alle leerlingen also works in package-change mode; Unlock not.
    doc.m_pakketWijzigen = 1;
    doc.OnLockAlleLeerlingen();
    EXPECT_TRUE(open->IsVast(bi));
    // In package-change mode the command does nothing, so the pin set just before stays.
    doc.OnUnlockAlleLeerlingen();
    EXPECT_TRUE(open->IsVast(bi));
    doc.m_pakketWijzigen = 0;
    doc.OnUnlockAlleLeerlingen();
    EXPECT_FALSE(open->IsVast(bi));
    EXPECT_FALSE(geplaatst->IsVast(ak));
}

TEST_F(BewerkCommandos, AddedStudentsNumber) {
    struct Geval {
        std::vector<std::string> nummers;
        std::string nieuw;
    };
    // The new number is the highest one found plus one: 12 gives 13 beside "7a" and "x", "007"
    // counts as 7 and gives 8, and without students it starts at 1.
    for (const Geval& g :
         std::vector<Geval>{{{}, "1"}, {{"12", "7a", "x"}, "13"}, {{"007", ""}, "8"}}) {
        CDruv98Doc d;
        d.SetClock(&klok);
        for (const std::string& n : g.nummers)
            d.GetAfdeling().AddLeerling("", "", 0, "", 50)->m_nummer = n;
        d.OnAddLeerling();
        const CAfdeling& afd = d.GetAfdeling();
        ASSERT_EQ(afd.GetAantalLeerlingen(), static_cast<int>(g.nummers.size()) + 1);
        // Students count from 1, so the total is also the index of the last one.
        EXPECT_EQ(afd.GetLeerling(afd.GetAantalLeerlingen())->m_nummer, g.nieuw);
    }
}

TEST_F(BewerkCommandos, AddStudentDialogOkAndCancel) {
    Afd().AddLeerling("Oud", "", 0, "3b", 50)->m_nummer = "4";
    // Cancel: a new student all the same, with empty names.
    QueueDialogOf<CLeerlingGegevensDlgData>(ui.ui, [](CLeerlingGegevensDlgData& d) {
        // The box opens already filled in: the number follows the existing 4, and 1 and 100 are
        // the same values the student keeps after a cancel.
        EXPECT_EQ(d.m_nummer, "5");
        EXPECT_EQ(d.m_geslacht, 1);
        EXPECT_EQ(d.m_kans, 100);
        // Typed in before the cancel, so it must not reach the student.
        d.m_achternaam = "Weg";
        return false;
    });
    doc.OnAddLeerling();
    ASSERT_EQ(Afd().GetAantalLeerlingen(), 2);
    const CLeerling* a = Afd().GetLeerling(2);
    EXPECT_EQ(a->GetAchternaam(), "");
    EXPECT_EQ(a->m_geslacht, 1);
    EXPECT_EQ(a->GetKans(), 100);
    EXPECT_TRUE(doc.IsModified());

    QueueDialogOf<CLeerlingGegevensDlgData>(ui.ui, [](CLeerlingGegevensDlgData& d) {
        d.m_achternaam = "Jansen";
        d.m_voornaam = "Ine";
        d.m_nummer = "77";
        d.m_geslacht = 0;
        d.m_kans = 80;
        d.m_vorigeKlas = "4a";
        return true;
    });
    doc.OnAddLeerling();
    // Jansen stands third, after Oud, although the name would come first; the numbers 4, 5 and 77
    // do ascend.
    const CLeerling* b = Afd().GetLeerling(3);
    EXPECT_EQ(b->GetAchternaam(), "Jansen");
    EXPECT_EQ(b->GetVoornaam(), "Ine");
    EXPECT_EQ(b->m_nummer, "77");
    EXPECT_EQ(b->m_geslacht, 0);
    EXPECT_EQ(b->GetKans(), 80);
    // The previous class entered in the box, 4a, is not taken over.
    EXPECT_EQ(b->GetVorigeKlas(), "");
    EXPECT_TRUE(Afd().IsGesorteerd());
}

TEST_F(BewerkCommandos, AFullDepartmentRefusesTheNextStudent) {
    for (int i = 0; i < CAfdeling::kMaxLeerlingen; ++i) Afd().AddLeerling("", "", 1, "", 100);
    doc.UpdateAfdeling(true);
    // The preparation must not count as a change, or the last check would say nothing about the
    // refused command.
    doc.SetModifiedFlag(false);
    doc.OnAddLeerling();
    EXPECT_EQ(Afd().GetAantalLeerlingen(), CAfdeling::kMaxLeerlingen);
    // No box is queued: the refusal is one message, and no student is added.
    EXPECT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(BewerkCommandos, RemoveTheCurrentStudent) {
    Afd().m_toonNummer = 0;
    for (const char* naam : {"Aa", "Bb", "Cc"}) Afd().AddLeerling(naam, "", 1, "", 100);
    doc.UpdateAfdeling(true);
    doc.SetModifiedFlag(false);
    // None current: nothing, not even the question.
    doc.OnRemoveLeerling();
    EXPECT_TRUE(ui.ui.shown().empty());

    Afd().SelectLeerling(2);
    // Built before the removal, while the student still exists to give its name.
    const std::string vraag = "Verwijderen " + Afd().GetLeerling(2)->FormatNaam() + "\n akkoord?";
    ui.ui.QueueAnswer(MessageAnswer::No);
    doc.OnRemoveLeerling();
    EXPECT_EQ(Afd().GetAantalLeerlingen(), 3);
    EXPECT_FALSE(doc.IsModified());
    // A refusal leaves the views without any update.
    EXPECT_EQ(views.updates, 0);

    // No answer is queued this time, and the scripted reply lets the removal go on.
    doc.OnRemoveLeerling();
    EXPECT_EQ(ui.ui.Messages(), (std::vector<std::string>{vraag, vraag}));
    ASSERT_EQ(Afd().GetAantalLeerlingen(), 2);
    // Cc moves up from place 3 to 2, and its sequence number moves along.
    EXPECT_EQ(Afd().GetLeerling(2)->GetAchternaam(), "Cc");
    EXPECT_EQ(Afd().GetLeerling(2)->GetVolgnummer(), 2);
    // No neighbour becomes current: the selection falls back to the sentinel and the highlight to
    // row 0.
    EXPECT_EQ(Afd().m_huidigeLeerling, Afd().GetSentinel());
    EXPECT_EQ(Afd().GetLeerlingGrid().m_highlightRow, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(BewerkCommandos, PackageChangeMode) {
    doc.m_individueel = 1;
    doc.m_docentInvoer = 1;
    doc.m_schemaModus = 0;
    // "Pakketten wijzigen is niet nodig": nothing changes.
    QueueDialogOf<CPakketWaarschuwingDlgData>(ui.ui,
                                              [](CPakketWaarschuwingDlgData&) { return true; });
    doc.OnPakkettenWijzigen();
    EXPECT_FALSE(doc.OnUpdatePakkettenWijzigen());
    EXPECT_EQ(doc.m_individueel, 1);
    EXPECT_EQ(doc.m_docentInvoer, 1);

    QueueDialogOf<CPakketWaarschuwingDlgData>(ui.ui,
                                              [](CPakketWaarschuwingDlgData&) { return false; });
    doc.OnPakkettenWijzigen();
    EXPECT_TRUE(doc.OnUpdatePakkettenWijzigen());
    // Entering the mode ends the individual view and teacher entry and returns to the scheme mode.
    EXPECT_EQ(doc.m_individueel, 0);
    EXPECT_EQ(doc.m_docentInvoer, 0);
    EXPECT_EQ(doc.m_schemaModus, 1);

    // Leaving it asks nothing.
    const std::size_t getoond = ui.ui.shown().size();
    doc.OnPakkettenWijzigen();
    EXPECT_FALSE(doc.OnUpdatePakkettenWijzigen());
    EXPECT_EQ(ui.ui.shown().size(), getoond);
}
