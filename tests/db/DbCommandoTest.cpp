// "DB lezen" and "DB schrijven" as document commands.

#include <gtest/gtest.h>

#include "DbTestOmgeving.h"
#include "ZarvoFixture.h"
#include "document/DbDialogen.h"
#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "platform/Archive.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Runs the document's database commands against a filled test database, once for each driver
// listed at the end. SetUp makes the database, installs the scripted user interface and gives the
// document the data source. A test then queues its dialog answers, calls the read or write command
// and compares the document, the messages and the database rows with what they should be. A write
// needs an earlier read, because the read supplies the links between the document and the
// database.
class DbCommandoTest : public ::testing::TestWithParam<DbSoort> {
  protected:
    void SetUp() override {
        std::string reden;
        m_t = TestDatabase::Maak(GetParam(), reden);
        // A skip here passes over the test body, but TearDown still runs.
        if (!m_t) GTEST_SKIP() << reden;
        SetUserInterface(&m_ui);
        VulZarvo(m_t->Db());
        ASSERT_TRUE(m_doc.WijzigUitwissel().SetDsn(m_t->Dsn()));
        m_doc.SetTitle("4h");
    }
    // The interface is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { SetUserInterface(nullptr); }

    // Answers the class dialog, checking what it offers.
    void KiesKlassen(std::vector<std::string> klassen) {
        // The names are captured by value because the dialog opens after this method has returned.
        // The reference cast throws if another kind of dialog appears.
        m_ui.QueueDialog([klassen](DialogData& d) {
            auto& k = dynamic_cast<CDbKlasKeuzeDlgData&>(d);
            EXPECT_EQ(k.m_afdelingNaam, "4H");
            // Three classes are offered, and the first two are ticked beforehand; the loop below
            // replaces those ticks with the caller's choice.
            EXPECT_EQ(k.m_gekozen, (std::vector<bool>{true, true, false}));
            for (std::size_t i = 0; i < k.m_klassen.size(); ++i)
                k.m_gekozen[i] =
                    std::find(klassen.begin(), klassen.end(), k.m_klassen[i]) != klassen.end();
            return true;
        });
    }

    std::unique_ptr<TestDatabase> m_t;
    ScriptedUserInterface m_ui;
    CDruv98Doc m_doc;
};

std::string Naam(const ::testing::TestParamInfo<DbSoort>& info) {
    return DbSoortNaam(info.param);
}

TEST_P(DbCommandoTest, ReadThenWriteThroughTheDocument) {
    // Nothing has been read yet, so the command is disabled, and calling it regardless gives just
    // the message.
    EXPECT_FALSE(m_doc.OnUpdateWriteDatabase());
    EXPECT_FALSE(m_doc.OnWriteDatabase());
    EXPECT_EQ(m_ui.Messages(), std::vector<std::string>{"Schrijven naar Zarvo database kan alleen "
                                                        "\nals de gegevens ook uit de database "
                                                        "gelezen zijn."});
    // Without this the refusal would still be among the messages.
    m_ui.Clear();
    KiesKlassen({"4HA", "4HB"});
    ASSERT_TRUE(m_doc.OnReadDatabase());
    EXPECT_EQ(m_doc.GetTitle(), "4H");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.OnUpdateWriteDatabase());
    EXPECT_EQ(m_doc.GetAfdeling().GetAantalLeerlingen(), 4);
    EXPECT_EQ(m_doc.GetAfdeling().m_klassenclusterLijn, 4);

    // The document keeps its id map through its file.
    MemorySink bestand;
    ASSERT_TRUE(m_doc.SchrijfDocument(bestand, "4H.VDC"));
    CDruv98Doc kopie;
    ASSERT_TRUE(kopie.LeesDocument(bestand.bytes().data(), bestand.bytes().size(), false).Gelukt());
    EXPECT_EQ(kopie.GetUitwissel().m_uitDatabase, 1);
    EXPECT_EQ(kopie.GetUitwissel().m_dbIdMap.m_leerlingRecords.GetCount(), 4);

    m_ui.QueueDialog([](DialogData& d) {
        auto& n = dynamic_cast<CLesnummeringDlgData&>(d);
        EXPECT_EQ(n.m_keuze, 0);
        n.m_keuze = 1;
        return true;
    });
    // Cleared so that the modified state checked below can come only from the write, which records
    // the numbering style in the document.
    m_doc.SetModifiedFlag(false);
    ASSERT_TRUE(m_doc.OnWriteDatabase());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetUitwissel().m_dbIdMap.m_nieuweStijl, 1);
    EXPECT_EQ(m_doc.GetDbCijfers().lessen, 8);
    EXPECT_EQ(m_t->Rijen("OF").size(), 1u);
    // Cancel in the numbering dialog writes nothing.
    const auto voor = AlleRijen(*m_t);
    m_ui.QueueDialog([](DialogData&) { return false; });
    EXPECT_FALSE(m_doc.OnWriteDatabase());
    // Compares the contents of the database and not a row count, so a changed value would be
    // noticed too.
    EXPECT_EQ(AlleRijen(*m_t), voor);
}

TEST_P(DbCommandoTest, IncompleteReadLeavesTheDocumentAsItWas) {
    // A table is taken away so that the read fails after the classes have been chosen.
    m_t->Db().Execute("DROP TABLE " + m_t->Db().Quote("UN"));
    CAfdeling& afd = m_doc.GetAfdeling();
    // This subject marks the existing department: if the failed read had put another in its place,
    // the count taken below would no longer match.
    afd.AddVakNaam("GS");
    const int vakken = afd.m_aantalVakken;
    m_doc.SetModifiedFlag(false);
    KiesKlassen({"4HA", "4HB"});
    EXPECT_FALSE(m_doc.OnReadDatabase());
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    // rfind with position 0 looks at the start of the text only, so this tests for the prefix; the
    // rest depends on the driver.
    EXPECT_EQ(m_ui.Messages()[0].rfind("Database fout ===> ", 0), 0u);
    EXPECT_EQ(m_doc.GetAfdeling().m_aantalVakken, vakken);
    EXPECT_EQ(m_doc.GetAfdeling().GetAantalLeerlingen(), 0);
    EXPECT_EQ(m_doc.GetUitwissel().m_uitDatabase, 0);
    EXPECT_TRUE(m_doc.GetUitwissel().m_dbIdMap.m_leerlingRecords.IsEmpty());
    EXPECT_FALSE(m_doc.IsModified());
    // The title is the exception: it went from "4h" to "4H" although the read itself failed.
    EXPECT_EQ(m_doc.GetTitle(), "4H");
}

TEST_P(DbCommandoTest, CancelAndEmptyChoiceChangeNothingButTheTitle) {
    m_ui.QueueDialog([](DialogData&) { return false; });
    EXPECT_FALSE(m_doc.OnReadDatabase());
    EXPECT_EQ(m_doc.GetTitle(), "4h");
    m_ui.QueueDialog([](DialogData& d) {
        auto& k = dynamic_cast<CDbKlasKeuzeDlgData&>(d);
        k.m_afdelingNaam = "h4";
        // OK with no class ticked reads nothing, but the name typed in the dialog is still taken
        // over in capitals, "h4" as "H4".
        k.m_gekozen.assign(k.m_gekozen.size(), false);
        return true;
    });
    EXPECT_FALSE(m_doc.OnReadDatabase());
    EXPECT_EQ(m_doc.GetTitle(), "H4");
    EXPECT_EQ(m_doc.GetUitwissel().m_uitDatabase, 0);
    EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_P(DbCommandoTest, TooManyStudentsAreRefusedBeforeAnythingChanges) {
    COdbcVerbinding& db = m_t->Db();
    db.SetAutocommit(false);
    // These 1000 come on top of the four students the two classes already have, so the choice adds
    // up to 1004 and passes the limit.
    for (int i = 0; i < 1000; ++i) Leerling(db, 5000 + i, std::to_string(i), "X", "Y", "4HB");
    db.Commit();
    db.SetAutocommit(true);
    KiesKlassen({"4HA", "4HB"});
    EXPECT_FALSE(m_doc.OnReadDatabase());
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_NE(m_ui.Messages()[0].find("meer dan 1000 leerlingen"), std::string::npos);
    EXPECT_EQ(m_doc.GetUitwissel().m_uitDatabase, 0);
}

TEST_P(DbCommandoTest, UnknownSourceIsNamedInTheMessage) {
    // Any name is accepted at this point; the source is looked for when reading starts, and that
    // fails before a class dialog is needed.
    ASSERT_TRUE(m_doc.WijzigUitwissel().SetDsn("Onbekend"));
    EXPECT_FALSE(m_doc.OnReadDatabase());
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_NE(m_ui.Messages()[0].find("(nu: 'Onbekend')"), std::string::npos);
}

// Naam supplies the driver's name as the ending of each test name. A driver without a usable
// database is skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Drivers, DbCommandoTest,
                         ::testing::Values(DbSoort::Sqlite, DbSoort::Postgres), Naam);

}  // namespace
