/*
 * Checks the table of departments and their class names, from single cells up to the settings file
 * and the dialog. A row is a department name plus a list of classes, and its row number is part of
 * the key under which the store keeps it. Empty names therefore hold their place, and the tests
 * follow them through saving and loading. Set cleans the text on entry, so that what the table
 * holds can be written and read back unchanged. The dialog data edits the given table directly and
 * rebuilds its own lines from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/EigStore.h"
#include "document/StamklasTabel.h"
#include "document/TempHome.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Row d as "name: class0|class1|...".
std::string Rij(const CStamklasTabel& t, int d) {
    // An empty class shows as nothing between two bars, so "|4hb" means an empty class 0 and 4hb
    // as class 1.
    return t.GetAfdeling(d) + ": " + t.GetStamklassen(d).Join("|");
}

std::vector<std::string> Rijen(const CStamklasTabel& t) {
    std::vector<std::string> rows;
    for (int d = 0; d < t.GetCount(); ++d) rows.push_back(Rij(t, d));
    return rows;
}

// The first text of a row is the department name, set through index -1; the text at position i
// becomes class i - 1. A row of one text has no classes.
CStamklasTabel TabelVan(const std::vector<std::vector<std::string>>& rows) {
    CStamklasTabel t;
    for (int d = 0; d < static_cast<int>(rows.size()); ++d) {
        t.Set(d, -1, rows[d][0]);
        for (int i = 1; i < static_cast<int>(rows[d].size()); ++i) t.Set(d, i - 1, rows[d][i]);
    }
    return t;
}

std::vector<std::string> KeysOf(const CEigStore& store) {
    std::vector<std::string> keys;
    for (const CEigEntry& e : store.Entries()) keys.push_back(e.m_key);
    return keys;
}

TEST(StamklasTabel, SetAddsMissingRowsAndEntries) {
    CStamklasTabel t;
    // Row 2 and class 1 do not exist yet, so rows 0 to 2 and an empty class 0 are made along with
    // them. The blanks around the text are cut off.
    t.Set(2, 1, " 4hb ");
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{": ", ": ", ": |4hb"}));
    // Negative rows, and entries below the -1 of the name, are ignored without changing the table.
    t.Set(-1, 0, "x");
    t.Set(-1, -1, "x");
    t.Set(0, -2, "x");
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{": ", ": ", ": |4hb"}));
    t.Set(1, -1, "\tH4\r\n");
    EXPECT_EQ(t.GetAfdeling(1), "H4");
    EXPECT_EQ(t.GetMax(), 15);
}

TEST(StamklasTabel, FindAfdelingByPrefix) {
    struct Case {
        std::vector<std::vector<std::string>> rows;
        const char* text;
        int expected;
    };
    // The first row whose name begins the text wins, not the longest name: with H before H4, "H4
    // 2008" gives row 0. An empty name would begin any text, so it is passed over.
    const std::vector<Case> cases = {
        {{{""}, {"H4"}, {"H"}}, "H4 2008", 1},
        {{{"H"}, {"H4"}}, "H4 2008", 0},
        {{{"V5"}, {"h4"}}, "H4 2008", 1},  // the planner's lower case matches
        {{{"H4"}}, "h4a", 0},              // and the other way round
        {{{"\xE9"}}, "\xC9T", 0},          // Windows-1252 letters fold too
        {{{"H4"}, {"V5"}}, "VWO5", -1},
        {{{"HAVO4"}}, "HAVO", -1},  // a name longer than the text
        {{{""}, {""}}, "H4", -1},   // empty names never match
        {{}, "H4", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TabelVan(c.rows).FindAfdelingByPrefix(c.text), c.expected);
    }
}

TEST(StamklasTabel, LookupsOutOfRange) {
    const CStamklasTabel t = TabelVan({{"H4", "h4a", "h4b"}, {"H5"}, {"V4", "v4a"}});
    // Rows and classes outside the table read as an empty text, so callers need no range check of
    // their own.
    EXPECT_EQ(t.GetStamklas(5, 0), "");
    EXPECT_EQ(t.GetStamklas(-1, 0), "");
    EXPECT_EQ(t.GetStamklas(0, 2), "");
    EXPECT_EQ(t.GetStamklas(0, -1), "");
    EXPECT_EQ(t.GetStamklas(0, 1), "h4b");
    EXPECT_EQ(t.FindStamklas("h4b", 0), 1);
    EXPECT_EQ(t.FindStamklas("H4B", 0), -1);  // exact
    // The search stays within the given row: h4a exists, but in row 0.
    EXPECT_EQ(t.FindStamklas("h4a", 1), -1);
    EXPECT_EQ(t.FindStamklas("h4a", 7), -1);
}

TEST(StamklasTabel, StartUpReadsRowsFromTheStoreAndExitWritesOnlyNamedRows) {
    CEigStore store;
    store.Add("MAXAFDELINGEN", "10");
    // The 3 in the key is the row, so rows 0 to 2 come into being empty.
    store.Add("AFDELINGSTAMKLASSEN3", "H4/H4A/H4B");
    store.Add("afdelingstamklassen1", "X/x1");  // the prefix is case-sensitive
    store.Add("AFDELINGSTAMKLASSEN", "Y/y1");   // no row number
    CStamklasTabel t;
    t.LoadFromStore(store);
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{": ", ": ", ": ", "H4: H4A|H4B"}));
    EXPECT_EQ(t.GetMax(), 15);  // 10 is below the standard maximum

    t.SaveToStore(store);
    EXPECT_EQ(store.GetString("AFDELINGSTAMKLASSEN3", "", -1, '/'), "H4/H4A/H4B");
    EXPECT_EQ(store.GetString("MAXAFDELINGEN", "", -1, '/'), "15");
    // The key without a row number is gone after saving, as the table's own keys are written anew.
    // The lower-case key does not count as one of them and stays.
    EXPECT_EQ(KeysOf(store), (std::vector<std::string>{"AFDELINGSTAMKLASSEN3",
                                                       "afdelingstamklassen1", "MAXAFDELINGEN"}));
}

TEST(StamklasTabel, StartUpKeysOutsideInput) {
    CEigStore store;
    store.Add("MAXAFDELINGEN", "40");
    store.Add("AFDELINGSTAMKLASSENabc", "A/a1");        // atoi gives row 0
    store.Add("AFDELINGSTAMKLASSEN-2", "B/b1");         // no such row
    // Ignored rather than obeyed, as making all rows up to that number would exhaust memory.
    store.Add("AFDELINGSTAMKLASSEN999999999", "C/c1");  // beyond any table
    store.Add("AFDELINGSTAMKLASSEN2", "");              // empty value, no row
    CStamklasTabel t;
    t.LoadFromStore(store);
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{"A: a1"}));
    // Above the standard maximum of 15 the stored value is taken over as it is.
    EXPECT_EQ(t.GetMax(), 40);
}

TEST(StamklasTabel, EmptyNamesKeepTheirPlaceThroughTheSettingsFile) {
    TempHome home;
    // Empty classes in the middle, at the front and at the end, since a separator can get lost in
    // any of these places.
    CStamklasTabel t = TabelVan({{"H4", "h4a", "", "h4c"}, {""}, {"V5", "", "v5b", ""}, {"H3"}});
    t.Set(1, 0, "orphan");  // a row without a name is not kept
    t.SetMax(20);
    {
        CEigStore store;
        store.Add("MRU", "/a.vdc");
        t.SaveToStore(store);
        EXPECT_EQ(store.GetString("AFDELINGSTAMKLASSEN0", "", -1, '/'), "H4/h4a//h4c");
        // The closing slash stands for the empty third class; without it the row would come back
        // with two.
        EXPECT_EQ(store.GetString("AFDELINGSTAMKLASSEN2", "", -1, '/'), "V5//v5b/");
        ASSERT_TRUE(store.Save());
    }
    // A new store, so that what follows can only come from the file.
    CEigStore store;
    ASSERT_TRUE(store.Load());
    CStamklasTabel loaded;
    loaded.LoadFromStore(store);
    // Row 1 had no name and was not written. It is back as an empty row because row 2 needs its
    // place, and its class is lost.
    EXPECT_EQ(Rijen(loaded), (std::vector<std::string>{"H4: h4a||h4c", ": ", "V5: |v5b|", "H3: "}));
    EXPECT_EQ(loaded.GetStamklas(0, 2), "h4c");
    EXPECT_EQ(loaded.GetStamklas(2, 1), "v5b");
    EXPECT_EQ(loaded.GetMax(), 20);
    EXPECT_EQ(store.GetString("MRU", "", -1, '/'), "/a.vdc");

    // A second start-up and exit keep the table as it is.
    loaded.SaveToStore(store);
    ASSERT_TRUE(store.Save());
    CEigStore again;
    ASSERT_TRUE(again.Load());
    CStamklasTabel twice;
    twice.LoadFromStore(again);
    EXPECT_EQ(Rijen(twice), Rijen(loaded));
}

TEST(StamklasTabel, NamesTheStoreCannotHoldAreCleaned) {
    CStamklasTabel t;
    t.Set(0, -1, "H/4");
    // The slash separates names in the store, so inside a name it becomes a hyphen. The carriage
    // return and the line feed each become a blank, which gives the two blanks in "a  b".
    t.Set(0, 0, " 4/5a ");
    t.Set(0, 1, "a\r\nb");
    EXPECT_EQ(Rij(t, 0), "H-4: 4-5a|a  b");
    CEigStore store;
    t.SaveToStore(store);
    CStamklasTabel loaded;
    loaded.LoadFromStore(store);
    // Holds because the cleaning was done in Set; the stored text needs no further change.
    EXPECT_EQ(Rijen(loaded), Rijen(t));
}

// The dialog.

TEST(StamklasTabelDlg, OpensWithoutSelectionAndShowsOneLinePerRow) {
    CStamklasTabel t = TabelVan({{"H4", "h4a", "h4b"}, {""}, {"HAVO4-PROFIEL", "x"}});
    CStamklasTabelDlgData dlg(t);
    EXPECT_EQ(dlg.m_selectie, -1);
    EXPECT_EQ(dlg.m_edit, "");
    ASSERT_EQ(dlg.m_regels.GetCount(), 3);
    // Name and colon fill 15 places before the classes: 3 plus 12 blanks here, and 14 plus one
    // blank for HAVO4-PROFIEL.
    EXPECT_EQ(dlg.m_regels[0], "H4:" + std::string(12, ' ') + "h4a, h4b");
    EXPECT_EQ(dlg.m_regels[1], ":              ");
    EXPECT_EQ(dlg.m_regels[2], "HAVO4-PROFIEL: x");

    dlg.OnSelectie(0);
    EXPECT_EQ(dlg.m_edit, "h4a, h4b");
    // A row that does not exist empties the edit, so no text of the earlier row is left in it.
    dlg.OnSelectie(9);
    EXPECT_EQ(dlg.m_edit, "");
}

TEST(StamklasTabelDlg, TypingReplacesTheSelectedRowsClasses) {
    CStamklasTabel t = TabelVan({{"H4", "old"}, {"V5"}});
    CStamklasTabelDlgData dlg(t);
    dlg.OnEditGewijzigd("ignored");  // no row selected
    EXPECT_EQ(Rij(t, 0), "H4: old");

    dlg.OnSelectie(0);
    // The text is split at the commas and the blanks around the pieces are cut off. Two commas in
    // a row give an empty class, which keeps its place.
    dlg.OnEditGewijzigd("h4a, h4b,,h4c");
    EXPECT_EQ(Rij(t, 0), "H4: h4a|h4b||h4c");
    // The line is rebuilt from the table and so has even commas and blanks, while the edit keeps
    // the text as it was typed.
    EXPECT_EQ(dlg.m_regels[0], "H4:" + std::string(12, ' ') + "h4a, h4b, , h4c");
    EXPECT_EQ(dlg.m_selectie, 0);
    EXPECT_EQ(dlg.m_edit, "h4a, h4b,,h4c");

    // An empty text leaves the row with no classes at all, not with one empty class; name and row
    // stay.
    dlg.OnEditGewijzigd("");
    EXPECT_EQ(Rij(t, 0), "H4: ");
    EXPECT_EQ(Rij(t, 1), "V5: ");
}

TEST(StamklasTabelDlg, RemovingSelectsTheSamePlaceOrTheFirstRow) {
    CStamklasTabel t = TabelVan({{"A", "a1"}, {"B", "b1"}, {"C", "c1"}});
    CStamklasTabelDlgData dlg(t);
    dlg.OnVerwijder();  // nothing selected
    EXPECT_EQ(t.GetCount(), 3);

    dlg.OnSelectie(1);
    // C moves up into place 1 and is selected there, with the edit following it.
    dlg.OnVerwijder();
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{"A: a1", "C: c1"}));
    EXPECT_EQ(dlg.m_selectie, 1);
    EXPECT_EQ(dlg.m_edit, "c1");

    dlg.OnVerwijder();  // the last row: the first is selected
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{"A: a1"}));
    EXPECT_EQ(dlg.m_selectie, 0);
    EXPECT_EQ(dlg.m_edit, "a1");

    dlg.OnVerwijder();  // the only row
    EXPECT_EQ(t.GetCount(), 0);
    EXPECT_EQ(dlg.m_regels.GetCount(), 0);
    EXPECT_EQ(dlg.m_selectie, -1);
    EXPECT_EQ(dlg.m_edit, "");
}

TEST(StamklasTabelDlg, AddingAName) {
    CStamklasTabel t = TabelVan({{"H4", "h4a"}});
    CStamklasTabelDlgData dlg(t);
    dlg.OnSelectie(0);
    ScriptedUserInterface ui;
    std::string proposed;
    // Three answers for the three calls below, used in the order in which they are queued.
    ui.QueueDialog([&](DialogData& d) {
        auto& naam = dynamic_cast<CAfdelingsnaamDlgData&>(d);
        // Read before it is overwritten, to see the name that the dialog proposes.
        proposed = naam.m_naam;
        naam.m_naam = "  V5 ";
        return true;
    });
    ui.QueueDialog([](DialogData& d) {
        dynamic_cast<CAfdelingsnaamDlgData&>(d).m_naam = "   ";
        return true;
    });
    ui.QueueDialog([](DialogData& d) {
        dynamic_cast<CAfdelingsnaamDlgData&>(d).m_naam = "X";
        return false;
    });

    dlg.OnVoegToe(ui);
    EXPECT_EQ(proposed, "nieuw");
    // The blanks around the typed name are gone, and the row starts without classes.
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{"H4: h4a", "V5: "}));
    EXPECT_EQ(dlg.m_regels.GetCount(), 2);
    EXPECT_EQ(dlg.m_selectie, 1);
    EXPECT_EQ(dlg.m_edit, "h4a");  // the edit keeps its text

    dlg.OnVoegToe(ui);  // blanks only
    dlg.OnVoegToe(ui);  // cancelled
    // Neither a name of blanks nor a cancelled dialog adds a row, even though the cancelled one
    // had a name filled in.
    EXPECT_EQ(t.GetCount(), 2);

    // The same name may occur twice.
    dlg.VoegAfdelingToe("H4");
    EXPECT_EQ(Rijen(t), (std::vector<std::string>{"H4: h4a", "V5: ", "H4: "}));
}

}  // namespace
