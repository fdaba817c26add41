// The eight text reports, byte for byte as they reach the file, and the
// export command's refusals and failures.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "document/Rapporten.h"
#include "document/RapportenFixture.h"
#include "engine/RestCSOP.h"
#include "support/FailingSink.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Tests start from VulRapport's department with its quarp plan computed. The scripted interface is
// declared before the document, so it is there before the document is built and outlives it.
class Rapporten : public ::testing::Test {
  protected:
    void SetUp() override { VulRapport(doc); }
    // Goes through the real export and reads the file back, so the result holds the bytes on disk,
    // line ends included. Repeated calls reuse r.txt, so a later report replaces the earlier one.
    std::string Schrijf(RapportSoort soort) {
        const std::string pad = map.File("r.txt");
        EXPECT_TRUE(doc.ExporteerRapport(soort, pad)) << static_cast<int>(soort);
        return TempFolder::Get(pad);
    }
    ScopedScriptedUi ui;
    TempFolder map;
    CDruv98Doc doc;
};

// A document whose report files fail after a number of bytes.
class TFaalDoc : public CDruv98Doc {
  public:
    explicit TFaalDoc(std::size_t limiet) : m_limiet(limiet) {}

  protected:
    // Puts the failing sink between the report and the real file. The budget is filled again on
    // each call, so the limit counts per file and not per document.
    ByteSink& SaveSink(ByteSink& bestand) override {
        m_sink.doel = &bestand;
        m_sink.over = m_limiet;
        return m_sink;
    }

  private:
    struct Sink : ByteSink {
        bool Write(const void* data, std::size_t size) override {
            // A write that does not fit is refused whole and takes nothing from the budget: with
            // 40 bytes over, a write of 41 passes nothing on and 40 stay over.
            if (size > over) return false;
            over -= size;
            return doel->Write(data, size);
        }
        // Borrowed from the caller of SaveSink and set there before the first write.
        ByteSink* doel = nullptr;
        std::size_t over = 0;
    };
    std::size_t m_limiet;
    Sink m_sink;
};

}  // namespace

// The names stand in the numeric order of RapportSoort, because the loop index is cast to it. A
// new kind in the middle would shift the golden files.
TEST_F(Rapporten, EachReportGolden) {
    const char* namen[] = {"rapport0-pakketten.txt",         "rapport1-doorsnede-groepen.txt",
                           "rapport2-doorsnede-vakken.txt",  "rapport3-tripeldoorsneden.txt",
                           "rapport4-leerlingenlijsten.txt", "rapport5-quarp-verticaal.txt",
                           "rapport6-quarp-horizontaal.txt", "rapport7-quarp-leerlingen.txt"};
    for (int r = 0; r < 8; ++r) {
        const std::string bytes = Schrijf(static_cast<RapportSoort>(r));
        EXPECT_TRUE(GelijkAanGolden(namen[r], bytes));
        // CR LF and nothing else ends a line.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') {
                // The test i > 0 comes first, so a report that opens with a line feed fails here
                // instead of reading before the buffer.
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << namen[r];
            }
    }
    // Exporting is silent on success and does not count as a change to the document.
    EXPECT_TRUE(ui.ui.Messages().empty());
    EXPECT_FALSE(doc.IsModified());
}

// Calls MaakRapport directly, so the text still has bare line feeds; the CR LF seen in the
// exported files is not in it yet.
TEST_F(Rapporten, HorizontalRowsStartingLaterAreIndentedByTheEarlierQuarps) {
    // Hour 1 alone on quarp 1, every other hour on quarp 2.
    RestCSOP& rest = doc.GetRestclusters();
    // Hours count from 1. The split gives the first quarp a single row and the second one all the
    // others.
    for (int h = 1; h <= rest.GetAantalUren(); ++h)
        rest.GetBestState()->SetValue(h, h == 1 ? 1 : 2);
    rest.SetComputed(true);
    doc.SetDocOK(false);
    doc.SetLokOK(false);
    const std::string t = MaakRapport(doc, RapportSoort::QuarpHorizontaal);
    const std::size_t kop = t.find("1\t2\t\n");
    ASSERT_NE(kop, std::string::npos) << t;
    std::vector<std::string> rijen;
    // Starts 5 characters on, past the digits, tabs and line feed of the heading, and stops at the
    // first empty line, where e equals b.
    for (std::size_t b = kop + 5, e; (e = t.find('\n', b)) != std::string::npos && e > b; b = e + 1)
        rijen.push_back(t.substr(b, e - b));
    ASSERT_GE(rijen.size(), 3u) << t;
    // Hour 1 fills the first row's quarp 1 cell. The later rows have nothing on quarp 1, so they
    // begin with exactly one tab.
    EXPECT_NE(rijen[0][0], '\t');
    for (std::size_t r = 1; r < rijen.size(); ++r) {
        EXPECT_EQ(rijen[r].substr(0, 1), "\t") << rijen[r];
        EXPECT_NE(rijen[r][1], '\t') << rijen[r];
    }
    // Without valid placements the individual plan has only group columns
    // and empty cells.
    const std::string ind = MaakRapport(doc, RapportSoort::QuarpLeerlingen);
    EXPECT_NE(ind.find("\t\t\t\t\t1 (gr)\t2 (gr)\t\n"), std::string::npos) << ind;
    // Dirk is student 4, hence number 104. His stamklas is -1 and shows as '@', the character
    // before 'A'; the two group cells after it are empty.
    EXPECT_NE(ind.find("M\t104\tDd\tDirk\t@\t\t\t\n"), std::string::npos) << ind;
}

TEST_F(Rapporten, QuarpReportsWithoutPlanAreRefusedBeforeTheFileIsTouched) {
    const std::string pad = map.File("oud.txt");
    TempFolder::Put(pad, "bewaard");
    // Drops the plan that SetUp computed, which is what the three quarp reports depend on.
    doc.ClearRestclusterFlags();
    for (RapportSoort soort : {RapportSoort::QuarpVerticaal, RapportSoort::QuarpHorizontaal,
                               RapportSoort::QuarpLeerlingen})
        EXPECT_FALSE(doc.ExporteerRapport(soort, pad));
    EXPECT_EQ(TempFolder::Get(pad), "bewaard");
    ASSERT_EQ(ui.ui.Messages().size(), 3u);
    EXPECT_EQ(ui.ui.Messages()[0], "Rooster-plan informatie niet beschikbaar of niet geldig.");
    // The other reports do not need it; report 1 builds its own problem.
    EXPECT_TRUE(doc.ExporteerRapport(RapportSoort::DoorsnedeGroepen, pad));
    // The same golden file as with a plan present, so this report does not change with the plan's
    // state.
    EXPECT_TRUE(GelijkAanGolden("rapport1-doorsnede-groepen.txt", TempFolder::Get(pad)));
}

TEST_F(Rapporten, AFailedWriteLeavesTheOldFileWhole) {
    const std::string pad = map.File("oud.txt");
    TempFolder::Put(pad, "bewaard");
    // Forty bytes are fewer than the package report needs, so the export breaks off while writing.
    TFaalDoc faal(40);
    VulRapport(faal);
    EXPECT_FALSE(faal.ExporteerRapport(RapportSoort::Pakketten, pad));
    EXPECT_EQ(TempFolder::Get(pad), "bewaard");
    // The old file is the only one in the folder, so the failed export leaves no half-written file
    // beside it.
    EXPECT_EQ(map.Count(), 1u);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    // rfind from position 0 tests for a prefix; what follows the line break is left open.
    EXPECT_EQ(ui.ui.Messages()[0].rfind("Kan bestand " + pad + " niet openen\n", 0), 0u);

    // A folder that is not there.
    EXPECT_FALSE(doc.ExporteerRapport(RapportSoort::Pakketten, map.File("weg/x.txt")));
    EXPECT_EQ(ui.ui.Messages().size(), 2u);

    // A folder that cannot be written (root writes it all the same).
    std::filesystem::create_directory(map.File("ro"));
    TempFolder::Put(map.File("ro/x.txt"), "bewaard");
    std::filesystem::permissions(
        map.File("ro"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Asks about the user who runs the test. The third message is expected only inside this
    // branch.
    if (::access(map.File("ro").c_str(), W_OK) != 0) {
        EXPECT_FALSE(doc.ExporteerRapport(RapportSoort::Pakketten, map.File("ro/x.txt")));
        EXPECT_EQ(TempFolder::Get(map.File("ro/x.txt")), "bewaard");
        EXPECT_EQ(ui.ui.Messages().size(), 3u);
    }
    // Gives back the write permission so that the temporary folder can be removed. The checks
    // above are EXPECTs, so this line is reached when they fail.
    std::filesystem::permissions(map.File("ro"), std::filesystem::perms::owner_all);
}

TEST_F(Rapporten, TheCommandAsksForTheReportAndThePathAndKeepsThePathsCase) {
    const std::string pad = map.File("Mixed/Rapport.txt");
    std::filesystem::create_directory(map.File("Mixed"));
    // OK without a choice: an empty file.
    ui.ui.QueueDialog([](DialogData&) { return true; });
    ui.ui.QueueFile(pad);
    doc.OnExportDiverseGegevens();
    ASSERT_TRUE(std::filesystem::exists(pad));
    EXPECT_EQ(TempFolder::Get(pad), "");

    ui.ui.QueueDialog([](DialogData& d) {
        // The choice counts from 0, like RapportSoort: 2 gives the report of golden file rapport2.
        // The reference cast throws if another dialog appears.
        dynamic_cast<CExportLeerlingDlgData&>(d).m_keuze = 2;
        return true;
    });
    ui.ui.QueueFile(pad);
    doc.OnExportDiverseGegevens();
    EXPECT_TRUE(GelijkAanGolden("rapport2-doorsnede-vakken.txt", TempFolder::Get(pad)));

    // Cancelled dialog or file choice: nothing written.
    ui.ui.QueueDialog([](DialogData&) { return false; });
    doc.OnExportDiverseGegevens();
    // OK in the dialog but no path queued, which stands for a cancelled file choice.
    ui.ui.QueueDialog([](DialogData&) { return true; });
    doc.OnExportDiverseGegevens();
    EXPECT_TRUE(GelijkAanGolden("rapport2-doorsnede-vakken.txt", TempFolder::Get(pad)));
    EXPECT_TRUE(ui.ui.Messages().empty());
}
