// "Inlezen tijdwensen" through the document: the dialog's choices reach the
// database, and a file that cannot be read is told and changes nothing.

#include <gtest/gtest.h>

#include <functional>

#include "document/Druv98Doc.h"
#include "exchange/TijdwensImport.h"
#include "model/TijdwensDatabase.h"
#include "support/DialoogHulp.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempFolder.h"

namespace {

struct TijdwensImportCommandoTest : ::testing::Test {
    // doc takes the address of db, so db must stay declared before doc: members are built in that
    // order and destroyed in reverse. The body then gives db values that an import would visibly
    // change: frames {1, 4, 5, 6}, days that differ and one teacher, OUD.
    TijdwensImportCommandoTest() : doc(Omgeving()) {
        db.SetFrame(1, {1, 4, 5, 6});
        db.SetIedereDagGelijk(false);
        db.FindOrAddDocent("OUD");
        db.SetActive(true);
    }
    CDocumentOmgeving Omgeving() {
        CDocumentOmgeving o;
        o.tijdwensDatabase = &db;
        return o;
    }
    // The lambda keeps its own copy of edit because it runs later, inside OnInlezenTijdwensen.
    // Returning true accepts the dialog. An edit that captures locals by reference needs them
    // alive until that call is over.
    void Dialoog(std::function<void(CTijdwensImportDlgData&)> edit) {
        QueueDialogOf<CTijdwensImportDlgData>(s.ui, [edit](CTijdwensImportDlgData& d) {
            edit(d);
            return true;
        });
    }

    ScopedScriptedUi s;
    CTijdwensDatabase db;
    TempFolder tmp;
    CDruv98Doc doc;
};

TEST_F(TijdwensImportCommandoTest, ElementFileWithTheDialogsFrames) {
    const std::string pad = tmp.File("wensen.txt");
    TempFolder::Put(pad, "L\tJAN\t2\t3\t-3\r\n");
    Dialoog([&](CTijdwensImportDlgData& d) {
        // The 1 mirrors the fixture's SetIedereDagGelijk(false); the 0 set below comes back as
        // true after the import.
        EXPECT_EQ(d.m_dagSoort, 1);
        EXPECT_EQ(d.m_overzicht.size(), 1U);
        EXPECT_EQ(d.m_overzicht[0][0], "OUD");
        d.m_kquPad = pad;
        d.m_dagSoort = 0;
        d.m_aantalDagen = 5;
        d.m_frames[0] = {1, 4, 5, 8};
        d.m_niveau = CTijdwensDatabase::kUurNiveau;
    });
    doc.OnInlezenTijdwensen();
    EXPECT_EQ(db.GetLaatsteKqu(), pad);
    EXPECT_EQ(db.GetNiveau(), CTijdwensDatabase::kUurNiveau);
    EXPECT_TRUE(db.IsIedereDagGelijk());
    // Still one teacher: the import replaces the list instead of adding to it. In the text checked
    // next, the row's 3 is the 1 in third place, and the X in ninth place follows the 8 hours of
    // m_frames[0].
    ASSERT_EQ(db.GetDocentCount(), 1);
    EXPECT_EQ(db.GetDocent(0).GetDag(1).Get().substr(0, 9), "00100000X");
    EXPECT_EQ(db.GetDocent(0).GetDag(5).Get().substr(0, 1), "X");
}

TEST_F(TijdwensImportCommandoTest, UnreadableFileIsToldAndChangesNothing) {
    const std::string pad = tmp.File("wensen.txt");
    TempFolder::Put(pad, "L\tJAN\t2\t3\t-3\r\n");
    Dialoog([&](CTijdwensImportDlgData& d) {
        d.m_kquPad = pad;
        d.m_dagSoort = 0;
        d.m_aantalDagen = 5;
        d.m_frames[0] = {1, 4, 5, 8};
    });
    // Gone between the check and the read.
    std::filesystem::remove(pad);
    doc.OnInlezenTijdwensen();
    ASSERT_EQ(s.ui.Messages().size(), 1U);
    // rfind with position 0 tests for a prefix; what follows the line with error 2 (no such file)
    // is left open.
    EXPECT_EQ(
        s.ui.Messages()[0].rfind("Probleem openen bestand " + pad + "\nOS foutmelding 2\n", 0), 0U);
    ASSERT_EQ(db.GetDocentCount(), 1);
    EXPECT_EQ(db.GetDocent(0).GetNaam(), "OUD");
    EXPECT_EQ(db.GetState(), CTijdwensDatabase::kActief);
    EXPECT_FALSE(db.IsIedereDagGelijk());
    EXPECT_TRUE(db.GetLaatsteKqu().empty());
}

TEST_F(TijdwensImportCommandoTest, KqnFileAndItsRefusal) {
    const std::string pad = tmp.File("school.kqn");
    TempFolder::Put(pad, "AA13 0128 0000\r\n00L,JAN\r\nZA001\r\n");
    const auto kqn = [&](CTijdwensImportDlgData& d) {
        d.m_bron = 1;
        d.m_kqnPad = pad;
    };
    Dialoog(kqn);
    doc.OnInlezenTijdwensen();
    // The refused file leaves OUD in place. Both attempts share one path and one edit, but a
    // queued dialog serves a single run of the command, so it is queued again below.
    EXPECT_EQ(db.GetDocent(0).GetNaam(), "OUD");
    ASSERT_EQ(s.ui.Messages().size(), 1U);

    TempFolder::Put(pad, "AA13 0104 0000\r\n00L,JAN\r\nZA000001\r\n");
    Dialoog(kqn);
    doc.OnInlezenTijdwensen();
    ASSERT_EQ(db.GetDocentCount(), 1);
    EXPECT_EQ(db.GetDocent(0).GetDag(2).Get().substr(0, 5), "0001X");
    EXPECT_EQ(db.GetLaatsteKqn(), pad);
    EXPECT_EQ(s.ui.Messages().back(), "De tijdwensen zijn ingelezen.");
}

}  // namespace
