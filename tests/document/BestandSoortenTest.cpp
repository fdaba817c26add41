// Paths the document meets that are no document: a FIFO, a device, a folder,
// a file too large, a settings file of the wrong kind, and a file the
// planner may not write.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "document/Druv98Doc.h"
#include "document/TempHome.h"
#include "platform/ProgramPaths.h"
#include "support/ScriptedUserInterface.h"
#include "support/SpecialFiles.h"

namespace {

// Confronts CDruv98Doc with paths it cannot use and checks that it returns, tells the planner why,
// and leaves its own state and the file alone. The first two tests go through each kind in
// kNotAFile, once as the document to open and once as the ini file. ReturnsWithoutHanging wraps
// the calls, since opening a FIFO for reading can block until a writer comes. The last test saves
// as another user over a read-only document.
TEST(BestandSoorten, OpeningWhatIsNoRegularFileIsRefusedWithTheFileMessage) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        TempHome home;
        ScopedScriptedUi ui;
        const std::string pad = home.File("x.vdc");
        ASSERT_TRUE(MakeNotAFile(kind, pad));
        CDruv98Doc doc;
        // Starts as true, so that the false below can only come from OnOpenDocument.
        bool geopend = true;
        ASSERT_TRUE(ReturnsWithoutHanging(kind, pad, [&] { geopend = doc.OnOpenDocument(pad); }));
        EXPECT_FALSE(geopend);
        EXPECT_EQ(doc.GetPathName(), "");
        // The sparse file is a regular file, so it is refused for its size and gets a different
        // text.
        const std::string melding =
            kind == NotAFile::Sparse513MiB
                ? "Het bestand " + pad + " is te groot voor een Vorn2-document."
                : "Kan bestand " + pad +
                      " niet openen\nHet pad wijst niet naar een gewoon bestand.";
        EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{melding});
    }
}

TEST(BestandSoorten, ANewDocumentReadsTheDefaultsWhenTheIniFileIsNoFile) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        TempHome home;
        const std::string ini = ProgramPaths::IniPath();
        ASSERT_TRUE(MakeNotAFile(kind, ini));
        int wachttijd = 0;
        // The constructor alone reads the setting, so building a temporary document is enough; the
        // 0 above shows that 1000 was really filled in.
        ASSERT_TRUE(
            ReturnsWithoutHanging(kind, ini, [&] { wachttijd = CDruv98Doc().m_wachttijd; }));
        EXPECT_EQ(wachttijd, 1000);
    }
}

TEST(BestandSoorten, ASaveOverADocumentThePlannerMayNotWriteIsRefused) {
    TempHome home;
    // The folder allows replacing the file, so the refusal has to come from the 0444 of the file
    // itself.
    ASSERT_EQ(::chmod(home.path().c_str(), 0777), 0);
    const std::string pad = home.File("havo4.vdc");
    TempHome::Put(pad, "van een ander");
    ASSERT_EQ(::chmod(pad.c_str(), 0444), 0);
    const int antwoord = RunAsOtherUser([&] {
        ScopedScriptedUi ui;
        CDruv98Doc doc;
        doc.SetModifiedFlag();
        if (doc.OnSaveDocument(pad)) return 1;
        // After a refused save the changes still count as unsaved.
        if (!doc.IsModified()) return 2;
        const std::string verwacht = "Kan bestand " + pad +
                                     " niet schrijven. Het document is niet opgeslagen.\n"
                                     "De toegang is geweigerd.";
        return ui.ui.Messages() == std::vector<std::string>{verwacht} ? 0 : 3;
    });
    EXPECT_EQ(antwoord, 0);
    EXPECT_EQ(TempHome::Get(pad), "van een ander");
}

}  // namespace
