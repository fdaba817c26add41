// Start-up and exit of the application's settings, in a temporary folder,
// and the file kinds of the file dialogs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "document/Applicatie.h"
#include "document/TempHome.h"
#include "support/ScriptedUserInterface.h"
#include "support/SpecialFiles.h"

namespace {

// Starts and exits CDruv98App on a temporary folder, with vorn2.ini and vorn2.eig seeded by hand,
// and checks what the getters return and what the exit writes back to the file. Folder gives
// InitInstance its path with a closing slash, and Waarde reads one value out of the written text.
// The permission tests do their work inside RunAsOtherUser, where the lambda's return number
// carries the verdict out: 0 is good, and another number tells which check failed. The last two
// tests leave the app aside and drive CBestandSoort, for its filter texts and for the answer to a
// chosen file.
std::string Folder(const TempHome& home) {
    return home.path() + "/";
}

// The value of key in an EIG file's line pairs, or "-" when absent.
std::string Waarde(const std::string& eig, const std::string& key) {
    // The line end is part of the search text, so AFDELINGSTAMKLASSEN1 does not match a line
    // AFDELINGSTAMKLASSEN12.
    const std::string zoek = key + "\r\n";
    std::size_t pos = 0;
    while ((pos = eig.find(zoek, pos)) != std::string::npos) {
        // A hit counts only at the start of a line; a longer line that merely ends in the key is
        // passed over.
        if (pos == 0 || eig[pos - 1] == '\n') {
            const std::size_t begin = pos + zoek.size();
            // For a last value without a line end, find gives npos; the length is then far too
            // large and substr stops at the end of the text.
            return eig.substr(begin, eig.find("\r\n", begin) - begin);
        }
        pos += zoek.size();
    }
    return "-";
}

TEST(Applicatie, NoWindowAndTheTimeWishSwitchesComeFromTheIniFile) {
    ScopedScriptedUi ui;
    TempHome home;
    TempHome::Put(home.File("vorn2.ini"),
                  "[hack]\r\nnowindow = 1\r\n[TIJDWENSEN]\r\nDATABASE=tw.vdb\r\n");
    CDruv98App app;
    app.InitInstance(Folder(home));
    EXPECT_TRUE(app.IsNoWindow());
    EXPECT_EQ(app.GetTijdwensDatabase().GetPath(), home.File("tw.vdb"));
    EXPECT_FALSE(app.GetTijdwensDatabase().GetToonMeldingen());

    // A second app on an empty folder shows the defaults: windows on, and vorn2.vdb as the
    // database.
    CDruv98App standaard;
    TempHome leeg;
    standaard.InitInstance(Folder(leeg));
    EXPECT_FALSE(standaard.IsNoWindow());
    EXPECT_EQ(standaard.GetTijdwensDatabase().GetPath(), leeg.File("vorn2.vdb"));
    EXPECT_TRUE(ui.ui.Messages().empty());
}

TEST(Applicatie, HomeClassRowsAndTheMaximumGoBackAsTheyCame) {
    ScopedScriptedUi ui;
    TempHome home;
    TempHome::Put(home.File("vorn2.eig"),
                  "MAXAFDELINGEN\r\n10\r\nAFDELINGSTAMKLASSEN3\r\nH4/H4A/H4B\r\n"
                  "AFDELINGSTAMKLASSEN5\r\nV5/a//c\r\nMRU\r\n/tmp/x.vdc\r\n");
    CDruv98App app;
    app.InitInstance(Folder(home));
    const CStamklasTabel& tabel = app.GetStamklasTabel();
    // The file asks for 10, yet the table holds 15, and 15 is also what the exit writes below.
    EXPECT_EQ(tabel.GetMax(), 15);
    // The highest row key is 5, so rows 0 to 5 exist; the ones without a key are there but empty.
    ASSERT_EQ(tabel.GetCount(), 6);
    for (int d : {0, 1, 2, 4}) EXPECT_EQ(tabel.GetAfdeling(d), "") << d;
    EXPECT_EQ(tabel.GetAfdeling(3), "H4");
    EXPECT_EQ(tabel.GetStamklas(3, 0), "H4A");
    EXPECT_EQ(tabel.GetStamklas(3, 1), "H4B");
    // An empty home-class name keeps the place of the one after it.
    EXPECT_EQ(tabel.GetStamklas(5, 1), "");
    EXPECT_EQ(tabel.GetStamklas(5, 2), "c");

    app.ExitInstance();
    const std::string eig = TempHome::Get(home.File("vorn2.eig"));
    EXPECT_EQ(Waarde(eig, "MAXAFDELINGEN"), "15");
    EXPECT_EQ(Waarde(eig, "AFDELINGSTAMKLASSEN3"), "H4/H4A/H4B");
    EXPECT_EQ(Waarde(eig, "AFDELINGSTAMKLASSEN5"), "V5/a//c");
    // Empty rows get no key at exit. The number in the key, not the order of the keys, tells the
    // row on the next start.
    for (const char* leeg : {"AFDELINGSTAMKLASSEN0", "AFDELINGSTAMKLASSEN1", "AFDELINGSTAMKLASSEN2",
                             "AFDELINGSTAMKLASSEN4"})
        EXPECT_EQ(Waarde(eig, leeg), "-") << leeg;
    // Nothing in this test touches the MRU value, so it has to survive from the start to the exit.
    EXPECT_EQ(Waarde(eig, "MRU"), "/tmp/x.vdc");
    EXPECT_TRUE(ui.ui.Messages().empty());
}

TEST(Applicatie, AHugeRowNumberInAKeyAddsNoRows) {
    ScopedScriptedUi ui;
    TempHome home;
    // Key 5 above made six rows; growing the same way here would take a billion.
    TempHome::Put(home.File("vorn2.eig"), "AFDELINGSTAMKLASSEN999999999\r\nH4/a\r\n");
    CDruv98App app;
    app.InitInstance(Folder(home));
    EXPECT_EQ(app.GetStamklasTabel().GetCount(), 0);
}

TEST(Applicatie, ASettingsFileThatCannotBeReadIsLeftAsItIs) {
    TempHome home;
    // Other users may create and replace files in this folder, so the folder's own rights do not
    // protect the settings file from being replaced.
    ASSERT_EQ(::chmod(home.path().c_str(), 0777), 0);
    const std::string eig = home.File("vorn2.eig");
    // The value 20 differs from the 15 the app falls back on, so both a successful read and an
    // overwrite would show.
    TempHome::Put(eig, "MAXAFDELINGEN\r\n20\r\n");
    ASSERT_EQ(::chmod(eig.c_str(), 0200), 0);
    const int antwoord = RunAsOtherUser([&] {
        ScopedScriptedUi ui;
        CDruv98App app;
        app.InitInstance(Folder(home));
        if (app.GetStamklasTabel().GetMax() != 15) return 1;
        app.ExitInstance();
        return 0;
    });
    EXPECT_EQ(antwoord, 0);
    // With mode 0200 even the owner has no read right, so the mode must change before the
    // comparison.
    ASSERT_EQ(::chmod(eig.c_str(), 0644), 0);
    EXPECT_EQ(TempHome::Get(eig), "MAXAFDELINGEN\r\n20\r\n");
}

TEST(Applicatie, AFolderThatCannotBeWrittenGivesNoMessageAtExit) {
    TempHome home;
    // The folder can be entered and listed but takes no new file, so the exit cannot create its
    // settings file.
    ASSERT_EQ(::chmod(home.path().c_str(), 0555), 0);
    const int antwoord = RunAsOtherUser([&] {
        ScopedScriptedUi ui;
        CDruv98App app;
        app.InitInstance(Folder(home));
        // Gives the exit a filled row to save.
        app.GetStamklasTabel().Set(0, -1, "H4");
        app.ExitInstance();
        // Looks at everything shown, not only at the messages.
        return ui.ui.shown().empty() ? 0 : 1;
    });
    EXPECT_EQ(antwoord, 0);
    // Without write permission on the folder its entries cannot be removed.
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
}

TEST(BestandSoort, FiltersMatchBothCases) {
    EXPECT_EQ(CBestandSoort(true, "VDC").Filters(),
              (std::vector<std::string>{"VDC Bestanden (*.vdc *.VDC)",
                                        "QDV Bestanden (*.qdv *.QDV)", "Alle Bestanden (*)"}));
    EXPECT_EQ(CBestandSoort(false, "WPX").Filters(),
              (std::vector<std::string>{"WPX Bestanden (*.wpx *.WPX)", "Alle Bestanden (*)"}));
    // Two letters are padded with a blank, four cut to three.
    EXPECT_EQ(CBestandSoort(true, "QV").GetExtensie(), "QV ");
    EXPECT_EQ(CBestandSoort(true, "QVKX").GetExtensie(), "QVK");
    // The padding blank ends up in both patterns too: "qv " plus the separating blank gives two
    // blanks, and "QV " leaves one before the bracket.
    EXPECT_EQ(CBestandSoort(true, "QV").Filters().front(), "QV  Bestanden (*.qv  *.QV )");
}

TEST(BestandSoort, AChosenFileThatCannotBeReadIsTold) {
    TempHome home;
    ASSERT_EQ(::chmod(home.path().c_str(), 0777), 0);
    const std::string pad = home.File("bezet.vdc");
    TempHome::Put(pad, "x");
    ASSERT_EQ(::chmod(pad.c_str(), 0200), 0);
    const int antwoord = RunAsOtherUser([&] {
        ScopedScriptedUi ui;
        ui.ui.QueueFile(pad);
        std::string gekozen;
        // Returns 1 when the unreadable file is accepted, 2 when the message is not exactly the
        // expected one.
        if (CBestandSoort(true, "VDC").ChooseFile(ui.ui, gekozen)) return 1;
        const std::string verwacht =
            "Het bestand " + pad +
            " bestaat wel, maar kan niet gelezen worden. Waarschijnlijk is dit bestand in "
            "gebruik door een ander programma, bijvoorbeeld Zarvo of Excel.";
        return ui.ui.Messages() == std::vector<std::string>{verwacht} ? 0 : 2;
    });
    EXPECT_EQ(antwoord, 0);

    ScopedScriptedUi ui;
    // No file chosen: ChooseFile returns false although gekozen already holds a proposal.
    ui.ui.QueueFile(std::nullopt);
    std::string gekozen = "voorstel.vdc";
    EXPECT_FALSE(CBestandSoort(true, "VDC").ChooseFile(ui.ui, gekozen));
    ASSERT_EQ(::chmod(pad.c_str(), 0644), 0);
    ui.ui.QueueFile(pad);
    // The same path is accepted once it can be read, and it replaces the proposal.
    EXPECT_TRUE(CBestandSoort(true, "VDC").ChooseFile(ui.ui, gekozen));
    EXPECT_EQ(gekozen, pad);
}

}  // namespace
