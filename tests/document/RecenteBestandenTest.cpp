/*
 * Checks the list of recently opened files, kept as one setting in which semicolons separate the
 * paths, the oldest first. AddOpenedPath changes that setting directly, while a list object reads
 * it newest first, filters it by extension and writes its own entries back after a removal. The
 * dialog data works on such a list and turns the selected row into a mark. KiesRecentBestand puts
 * these together and hands back the marked path after OK. The tests therefore look at the setting
 * as well as the list, since the two run in opposite order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/EigStore.h"
#include "document/RecenteBestanden.h"
#include "document/TempHome.h"
#include "support/ScriptedUserInterface.h"

namespace {

// The default differs from an empty text, so a missing setting can be told from an empty one.
std::string Mru(CEigStore& store) {
    return store.GetString("MRU", "<none>", -1, '/');
}

std::vector<std::string> Paden(const CRecenteBestandenLijst& lijst) {
    std::vector<std::string> paths;
    for (int i = 0; i < lijst.GetCount(); ++i) paths.push_back(lijst[i].m_pad);
    return paths;
}

TEST(RecenteBestanden, OpeningMovesThePathToTheNewestEnd) {
    // Opening A, B and A again takes the first A out and appends a new one, which leaves B;A.
    CEigStore store;
    for (const char* p : {"/s/A.vdc", "/s/B.vdc", "/s/A.vdc"})
        EXPECT_TRUE(CRecenteBestandenLijst::AddOpenedPath(store, p));
    EXPECT_EQ(Mru(store), "/s/B.vdc;/s/A.vdc");

    CRecenteBestandenLijst lijst(store, "VDC");
    EXPECT_EQ(Paden(lijst), (std::vector<std::string>{"/s/A.vdc", "/s/B.vdc"}));

    // Only the first equal piece goes, and the comparison is exact.
    store.SetString("MRU", "/x.VDC;/s/a.vdc;/x.VDC", -1, '/');
    CRecenteBestandenLijst::AddOpenedPath(store, "/x.VDC");
    EXPECT_EQ(Mru(store), "/s/a.vdc;/x.VDC;/x.VDC");
}

TEST(RecenteBestanden, TheListHoldsOnlyTheExtensionIgnoringCase) {
    CEigStore store;
    // The extension is compared without a dot, so xvdc passes. A piece that is nothing but the
    // extension does not, and neither does the empty one.
    store.SetString("MRU", "/a.VDC;/b.qdv;VDC;/c.vdc;;/d.Vdc;xvdc", -1, '/');
    CRecenteBestandenLijst lijst(store, "VDC");
    EXPECT_EQ(Paden(lijst), (std::vector<std::string>{"xvdc", "/d.Vdc", "/c.vdc", "/a.VDC"}));
    for (int i = 0; i < lijst.GetCount(); ++i) EXPECT_FALSE(lijst[i].m_gemarkeerd);

    // Removing any entry rewrites the setting from the list alone.
    lijst.MarkeerAlleen(1);
    EXPECT_EQ(lijst.GetSelectedPath(), "/d.Vdc");
    lijst.RemoveSelectedAndStore();
    // Written back oldest first, the reverse of the list. The .qdv path, the bare VDC and the
    // empty piece were not in the list, so they are gone from the setting too.
    EXPECT_EQ(Mru(store), "/a.VDC;/c.vdc;xvdc");
    EXPECT_EQ(Paden(lijst), (std::vector<std::string>{"xvdc", "/c.vdc", "/a.VDC"}));
}

TEST(RecenteBestanden, APathWithASemicolonComesBackInPieces) {
    CEigStore store;
    // Splits into /s/a and b.vdc. The first half has no matching extension and drops out of the
    // list; the second looks like a path of its own.
    CRecenteBestandenLijst::AddOpenedPath(store, "/s/a;b.vdc");
    CRecenteBestandenLijst::AddOpenedPath(store, "/s/x.vdc;/s/y.vdc");
    CRecenteBestandenLijst lijst(store, "VDC");
    EXPECT_EQ(Paden(lijst), (std::vector<std::string>{"/s/y.vdc", "/s/x.vdc", "b.vdc"}));
}

TEST(RecenteBestanden, APathWithALineBreakIsNotStored) {
    TempHome home;
    CEigStore store;
    CRecenteBestandenLijst::AddOpenedPath(store, "/s/a.vdc");
    EXPECT_FALSE(CRecenteBestandenLijst::AddOpenedPath(store, "/s/two\nlines.vdc"));
    EXPECT_FALSE(CRecenteBestandenLijst::AddOpenedPath(store, "/s/cr\r.vdc"));
    EXPECT_FALSE(CRecenteBestandenLijst::AddOpenedPath(store, ""));
    EXPECT_EQ(Mru(store), "/s/a.vdc");

    // A second setting, saved along with the paths, shows that the refused ones left the file
    // readable beyond the MRU line.
    store.SetInt("SCRATCHSAVE", 3, -1, '/');
    ASSERT_TRUE(store.Save());
    CEigStore loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(Mru(loaded), "/s/a.vdc");
    EXPECT_EQ(loaded.GetInt("SCRATCHSAVE", 0, -1, '/'), 3);
}

TEST(RecenteBestandenDlg, OpensOnTheNewestAndMarksExactlyTheSelection) {
    CEigStore store;
    store.SetString("MRU", "/a.vdc;/b.vdc;/c.vdc", -1, '/');
    CRecenteBestandenLijst lijst(store, "VDC");
    CRecenteBestandenDlgData dlg(lijst);
    EXPECT_EQ(dlg.m_regels.Join("|"), "/c.vdc|/b.vdc|/a.vdc");
    EXPECT_EQ(dlg.m_selectie, 0);
    // Opening the dialog marks row 0 at once, so OK without a click opens the newest file.
    EXPECT_EQ(lijst.GetSelectedPath(), "/c.vdc");

    dlg.OnSelectie(2);
    EXPECT_EQ(lijst.GetSelectedPath(), "/a.vdc");
    EXPECT_FALSE(lijst[0].m_gemarkeerd);
    EXPECT_FALSE(lijst[1].m_gemarkeerd);

    dlg.OnVerwijder();
    EXPECT_EQ(dlg.m_regels.Join("|"), "/c.vdc|/b.vdc");
    // Nothing is selected after a removal, so a second press cannot take the next path by
    // accident.
    EXPECT_EQ(dlg.m_selectie, -1);
    EXPECT_EQ(lijst.GetSelectedPath(), "");
    EXPECT_EQ(Mru(store), "/b.vdc;/c.vdc");
}

TEST(RecenteBestandenDlg, TheCommandOpensOnlyAMarkedPathAfterOk) {
    struct Case {
        const char* mru;
        std::function<bool(DialogData&)> planner;
        const char* opened;
        const char* mruAfter;
    };
    auto dlgOf = [](DialogData& d) -> CRecenteBestandenDlgData& {
        return dynamic_cast<CRecenteBestandenDlgData&>(d);
    };
    const std::vector<Case> cases = {
        {"", [](DialogData&) { return true; }, "", ""},
        {"/a.vdc;/b.vdc", [](DialogData&) { return true; }, "/b.vdc", "/a.vdc;/b.vdc"},
        {"/a.vdc;/b.vdc",
         [&](DialogData& d) {
             // Row 1 is the older path, because the rows run newest first.
             dlgOf(d).OnSelectie(1);
             return true;
         },
         "/a.vdc", "/a.vdc;/b.vdc"},
        // Removing and pressing OK without another selection opens nothing.
        {"/a.vdc;/b.vdc",
         [&](DialogData& d) {
             dlgOf(d).OnVerwijder();
             return true;
         },
         "", "/a.vdc"},
        // Cancel opens nothing; the removal stays.
        {"/a.vdc;/b.vdc;/q.qdv",
         [&](DialogData& d) {
             // Row 0 is /b.vdc, as the .qdv path is not listed. The removal rewrites the setting
             // without either of them, and the later selection counts for nothing because the
             // dialog is cancelled.
             dlgOf(d).OnVerwijder();
             dlgOf(d).OnSelectie(0);
             return false;
         },
         "", "/a.vdc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mru);
        CEigStore store;
        // An empty first column means that the setting is not stored at all, not that it is stored
        // empty.
        if (*c.mru) store.SetString("MRU", c.mru, -1, '/');
        ScriptedUserInterface ui;
        ui.QueueDialog(c.planner);
        EXPECT_EQ(KiesRecentBestand(store, ui), c.opened);
        EXPECT_EQ(Mru(store), c.mruAfter);
    }
}

}  // namespace
