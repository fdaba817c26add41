// Scratch saves: their names, the rotation during a run and the renaming
// after it.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "document/DocumentHulp.h"
#include "document/TempHome.h"
#include "model/Afdeling.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// The settings file lies in the temporary home as well. Tests set the folder before they make the
// documents that are to use it.
class ScratchSaves : public ::testing::Test {
  protected:
    void SetMap(const std::string& map) {
        ASSERT_TRUE(IniFile(ProgramPaths::IniPath()).WriteString("SCRATCH", "FOLDER", map));
    }
    TempHome home;
    ScopedScriptedUi ui;
};

// Tells which save a file holds by the surname of student 1, which the rotation test changes
// before each save. A file that does not open gives a text, so the comparison fails readably.
std::string Achternaam(const std::string& pad) {
    CDruv98Doc doc;
    if (!doc.OnOpenDocument(pad)) return "(niet te openen)";
    return doc.GetAfdeling().GetLeerling(1)->GetAchternaam();
}

}  // namespace

TEST_F(ScratchSaves, NamesFollowThePath) {
    CDruv98Doc doc;
    doc.SetPathName("C:\\data\\havo4.vdc");
    // The number follows the stem in at least three digits, so 7 becomes 007 and 1234 stays whole.
    // The extension comes out in capitals whatever the path had.
    EXPECT_EQ(doc.GetScratchFileName(7), "C:\\data\\havo4007.VDC");
    EXPECT_EQ(doc.GetScratchFileName(1234), "C:\\data\\havo41234.VDC");
    CDruv98Doc linux;
    linux.SetPathName("/school/havo4.VDC");
    EXPECT_EQ(linux.GetScratchFileName(12), "/school/havo4012.VDC");
}

TEST_F(ScratchSaves, TheFolderSettingReplacesTheFolder) {
    SetMap("D:\\klad\\");
    {
        CDruv98Doc doc;
        doc.SetPathName("C:\\data\\havo4.vdc");
        EXPECT_EQ(doc.GetScratchFileName(7), "D:\\klad\\havo4007.VDC");
    }
    SetMap("D:\\klad");
    {
        CDruv98Doc doc;
        doc.SetPathName("C:\\data\\havo4.vdc");
        // The setting is put in front of the file name as it stands. No separator is added, so
        // without its closing backslash it runs on into the name.
        EXPECT_EQ(doc.GetScratchFileName(7), "D:\\kladhavo4007.VDC");
        // Untitled: whatever the setting holds.
        CDruv98Doc naamloos;
        EXPECT_EQ(naamloos.GetScratchFileName(7), "scratch7.VDC");
        CDruv98Doc qdv;
        qdv.SetPathName("/school/oud.qdv");
        // A path that is not a .vdc is named like an untitled document. The plain scratch7.VDC is
        // held by naamloos, which is still alive, so only the stem is checked.
        EXPECT_NE(qdv.GetScratchFileName(7).find("scratch"), std::string::npos);
    }
}

TEST_F(ScratchSaves, TwoDocumentsNeverShareAName) {
    CDruv98Doc a;
    CDruv98Doc b;
    EXPECT_EQ(a.GetScratchFileName(7), "scratch7.VDC");
    const std::string naamB = b.GetScratchFileName(7);
    // Document a has taken the plain name and is still alive, so b must get another.
    EXPECT_NE(naamB, "scratch7.VDC");
    EXPECT_EQ(b.GetScratchFileName(7), naamB);  // stable
    EXPECT_NE(b.GetScratchFileName(17), a.GetScratchFileName(17));

    // Same file name in two folders with the folder setting on, and stems
    // that differ by digits only.
    SetMap(home.path() + "/");
    // With one shared folder c and d would both give havo4007.VDC, and so would e: stem havo with
    // number 4007.
    CDruv98Doc c;
    c.SetPathName("/een/havo4.vdc");
    CDruv98Doc d;
    d.SetPathName("/twee/havo4.vdc");
    CDruv98Doc e;
    e.SetPathName("/drie/havo.vdc");
    EXPECT_NE(c.GetScratchFileName(7), d.GetScratchFileName(7));
    EXPECT_NE(c.GetScratchFileName(7), e.GetScratchFileName(4007));
    EXPECT_NE(d.GetScratchFileName(7), e.GetScratchFileName(4007));

    // A document that is gone gives its names back.
    {
        // The name is taken while this document lives and comes free when the block ends, so the
        // later document gets the same name without any addition.
        CDruv98Doc tijdelijk;
        tijdelijk.SetPathName("/vier/vwo.vdc");
        EXPECT_EQ(tijdelijk.GetScratchFileName(1), home.path() + "/vwo001.VDC");
    }
    CDruv98Doc later;
    later.SetPathName("/vijf/vwo.vdc");
    EXPECT_EQ(later.GetScratchFileName(1), home.path() + "/vwo001.VDC");
}

TEST_F(ScratchSaves, RotationDuringARunAndNumbersAfterIt) {
    ManualClock klok(1700000000);
    CDruv98Doc doc;
    doc.SetClock(&klok);
    VulRijk(doc, 20, 2);
    doc.SetPathName(home.File("havo4.vdc"));
    // Three files are kept. The one to write is the improvement count modulo 3, plus 1, so counts
    // 0 to 4 go to 001, 002, 003, 001 and 002.
    doc.m_scratchSave = 3;
    doc.LeegScratchLijst();
    const std::string stam = home.File("havo4");
    std::vector<std::string> geschreven;
    for (int k = 0; k < 5; ++k) {
        doc.GetAfdeling().GetLeerling(1)->SetAchternaam("verbetering" + std::to_string(k + 1));
        // Saved before the count goes up, so the first save is listed with value 0 and the fifth
        // with 4.
        doc.SaveScratch();
        doc.m_aantalVerbeteringen = k + 1;
        ASSERT_TRUE(doc.m_geenScratch);
    }
    EXPECT_EQ(Achternaam(stam + "001.VDC"), "verbetering4");
    EXPECT_EQ(Achternaam(stam + "002.VDC"), "verbetering5");
    EXPECT_EQ(Achternaam(stam + "003.VDC"), "verbetering3");
    const CNaamLijst lijst = doc.GetScratchLijst();
    ASSERT_EQ(lijst.GetCount(), 3);
    // The list stands in file order and the values are the counts at the save: 001 was last
    // written at count 3, 002 at 4, and 003 at 2.
    EXPECT_EQ(lijst[0].m_waarde, 3);
    EXPECT_EQ(lijst[1].m_waarde, 4);
    EXPECT_EQ(lijst[2].m_waarde, 2);

    // Gives the files the number value plus 1, so 001 becomes 004 and 002 becomes 005, while 003
    // keeps its name. The list then runs from the oldest save to the newest.
    doc.RenumberScratchFiles();
    EXPECT_EQ(Achternaam(stam + "003.VDC"), "verbetering3");
    EXPECT_EQ(Achternaam(stam + "004.VDC"), "verbetering4");
    EXPECT_EQ(Achternaam(stam + "005.VDC"), "verbetering5");
    EXPECT_FALSE(std::filesystem::exists(stam + "001.VDC"));
    EXPECT_FALSE(std::filesystem::exists(stam + "002.VDC"));
    const CNaamLijst na = doc.GetScratchLijst();
    ASSERT_EQ(na.GetCount(), 3);
    EXPECT_EQ(na[0].m_naam, stam + "003.VDC");
    EXPECT_EQ(na[2].m_naam, stam + "005.VDC");
}

TEST_F(ScratchSaves, NoneKeptNoneWritten) {
    CDruv98Doc doc;
    doc.SetPathName(home.File("havo4.vdc"));
    // Zero turns scratch saves off before a name or a list entry is made.
    doc.m_scratchSave = 0;
    doc.SaveScratch();
    EXPECT_EQ(doc.GetScratchLijst().GetCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(home.File("havo4001.VDC")));
}

TEST_F(ScratchSaves, AFileThatCannotBeWrittenIsSkippedSilently) {
    CDruv98Doc doc;
    doc.SetPathName(home.File("geen/map/havo4.vdc"));
    doc.m_scratchSave = 2;
    doc.SaveScratch();
    // The entry is listed although no file was written, and renumbering keeps it. Users of the
    // list must expect names without a file.
    EXPECT_EQ(doc.GetScratchLijst().GetCount(), 1);
    EXPECT_TRUE(ui.ui.Messages().empty());
    doc.RenumberScratchFiles();
    EXPECT_EQ(doc.GetScratchLijst().GetCount(), 1);
}

// The list is read by the user-interface thread while the worker saves.
TEST_F(ScratchSaves, ThreadTheListIsSafeToReadDuringARun) {
    CDruv98Doc doc;
    doc.SetPathName(home.File("havo4.vdc"));
    // More than the 40 saves made here, so no file is used twice and the list grows by one entry
    // per save.
    doc.m_scratchSave = 50;
    std::atomic<bool> klaar{false};
    std::thread werker([&] {
        for (int k = 0; k < 40; ++k) {
            doc.SaveScratch();
            doc.m_aantalVerbeteringen = k + 1;
        }
        klaar = true;
    });
    int gezien = 0;
    while (!klaar) gezien = std::max(gezien, doc.GetScratchLijst().GetCount());
    // The worker uses doc, so it must have ended before the final count is read and before doc is
    // destroyed.
    werker.join();
    EXPECT_EQ(doc.GetScratchLijst().GetCount(), 40);
    EXPECT_LE(gezien, 40);
}
