// The database read and write through both drivers, on a small database.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "DbTestOmgeving.h"
#include "ZarvoFixture.h"
#include "exchange/DbLezen.h"
#include "exchange/DbSchrijven.h"
#include "model/Afdeling.h"
#include "model/DbIdMap.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Chosen columns of a table, '|'-joined, in the order given.
std::vector<std::string> Kolommen(TestDatabase& t, const char* tabel,
                                  std::vector<const char*> kolommen, const char* volgorde) {
    // tabel has to be the first name in one of the AlleDbTabellen definitions. def stays null for
    // another name and is dereferenced below for every column asked for.
    const CDbTabel* def = nullptr;
    for (const CDbTabel* d : AlleDbTabellen())
        if (std::strcmp(d->tabellen.front(), tabel) == 0) def = d;
    COdbcVerbinding& db = t.Db();
    std::string sql = "SELECT ";
    // Runs in step with kolommen and tells Select which columns to fetch as numbers. A column that
    // the definition doesn't list counts as text.
    std::vector<bool> soorten;
    for (const char* k : kolommen) {
        // soorten grows at the end of each round, so its being empty marks the first column, the
        // one without a comma in front.
        sql += (soorten.empty() ? "" : ", ") + db.Quote(k);
        bool lang = false;
        for (const auto& c : def->kolommen)
            if (std::strcmp(c.naam, k) == 0) lang = c.isLong;
        soorten.push_back(lang);
    }
    // volgorde goes into the SQL as it stands, so the caller quotes the column names in it.
    sql += " FROM " + db.Quote(tabel) + " ORDER BY " + volgorde;
    std::vector<std::string> uit;
    for (const CDbRij& rij : db.Select(sql, {}, soorten)) {
        std::string s;
        // The bar is added once s holds something, so an empty text in a later column still shows
        // as a gap: "10|1||stam|stam*" has an empty third value.
        for (const CDbWaarde& w : rij)
            s += (s.empty() ? "" : "|") + (w.isNull   ? "NULL"
                                           : w.isLong ? std::to_string(w.getal)
                                                      : w.tekst);
        uit.push_back(s);
    }
    return uit;
}

// Turns the department into one text, so that a single string comparison covers subjects, hours,
// lines, home classes and the cluster of every student. The round-trip tests take this text before
// and after a read. Subjects and students both count from 1. Database numbers are left out,
// because a write hands out new ones while the department itself has to stay the same.
std::string Beschrijf(const CAfdeling& afd) {
    std::ostringstream o;
    o << "K=" << afd.GetAantalStamklassen() << " kk=" << afd.m_klassenclusterLijn << "\n";
    for (int i = 1; i <= afd.m_aantalVakken; ++i) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
        o << v->GetNaam() << " " << v->GetUren(0) << (v->IsKlassikaal() ? " klassikaal" : "");
        // NextPlace gives the next line after l on which the subject is placed, and 0 ends the
        // walk; starting from 0 finds the first line.
        for (int l = v->NextPlace(0); l; l = v->NextPlace(l)) o << " @" << l;
        // The class index is shown just for subjects on the class cluster line. That line can be
        // 0, meaning there is none, and then IsPlacedAt is not asked.
        if (afd.m_klassenclusterLijn && v->IsPlacedAt(afd.m_klassenclusterLijn))
            o << " klas" << v->m_klasIndex;
        o << "\n";
    }
    for (int n = 1; n <= afd.GetAantalLeerlingen(); ++n) {
        const CLeerling* ll = afd.GetLeerling(n);
        o << ll->m_nummer << " " << ll->GetAchternaam() << " s" << ll->GetStamklas() << ":";
        for (int i = 1; i <= afd.m_aantalVakken; ++i) {
            const CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
            if (ll->HasVak(v)) o << " " << v->GetNaam() << ll->GetCluster(v);
        }
        o << "\n";
    }
    return o.str();
}

// Runs every test once per driver. Lees fills m_afd and m_map, and Schrijf uses both again, so a
// test that writes after reading works with the record numbers which that read left in the map.
class LeesSchrijfTest : public ::testing::TestWithParam<DbSoort> {
  protected:
    void SetUp() override {
        std::string reden;
        m_t = TestDatabase::Maak(GetParam(), reden);
        // A skip in SetUp keeps the test body from running, so the bodies can use m_t without a
        // null check. TearDown still runs.
        if (!m_t) GTEST_SKIP() << reden;
        SetUserInterface(&m_ui);
    }
    // m_ui is a member of the fixture, so the global pointer is cleared before the object behind
    // it goes away.
    void TearDown() override { SetUserInterface(nullptr); }

    DbLeesUitkomst Lees(const std::string& naam = "4H",
                        std::vector<std::string> klassen = {"4HA", "4HB"}) {
        // Reads over a connection of its own, apart from the one m_t keeps for seeding and
        // checking.
        COdbcVerbinding db;
        db.Open(m_t->Dsn());
        return DbLeesAfdeling(db, m_afd, m_map, naam, klassen, m_remarks);
    }
    DbSchrijfUitkomst Schrijf(bool nieuw, const std::string& naam = "4H") {
        // The style travels in the map, not as an argument of the write, so it is set anew before
        // each write.
        m_map.m_nieuweStijl = nieuw ? 1 : 0;
        return DbSchrijfAfdeling(m_t->Dsn(), m_afd, m_map, naam, &m_cijfers);
    }

    std::unique_ptr<TestDatabase> m_t;
    ScriptedUserInterface m_ui;
    CAfdeling m_afd;
    CDbIdMap m_map;
    std::vector<std::string> m_remarks;
    CDbSchrijfCijfers m_cijfers;
};

// GoogleTest accepts only letters, digits and underscores in a parameter name; DbSoortNaam returns
// plain letters.
std::string Naam(const ::testing::TestParamInfo<DbSoort>& info) {
    return DbSoortNaam(info.param);
}

const char kVerwacht[] =
    "K=2 kk=4\n"
    "stam 0 @1 @2\n"
    "NE 3 @3\n"
    "WI 4 @4 klas0\n"
    "LO 0 klassikaal\n"
    "EN 3 @3\n"
    "BI 4 @4 klas1\n"
    "1001 Jansen, Kind0 s0: stam1 NE3 WI4\n"
    "1002 de Vries, Kind1 s0: stam1 WI4 EN3\n"
    "1003 Bakker, Kind2 s1: stam2 NE3 BI4\n"
    "1004 Visser, Kind3 s1: stam2 EN3 BI4\n";

TEST_P(LeesSchrijfTest, ReadsTheDepartmentOfTheChosenClasses) {
    VulZarvo(m_t->Db());
    {
        COdbcVerbinding db;
        db.Open(m_t->Dsn());
        const CDbKlassen k = DbLeesKlassen(db, "4H");
        EXPECT_EQ(k.namen, (std::vector<std::string>{"4HA", "4HB", "5HA"}));
        // Parallel to namen: the two classes whose names begin with "4H" are preselected, 5HA is
        // offered but not chosen.
        EXPECT_EQ(k.voorgekozen, (std::vector<bool>{true, true, false}));
        // The fixture holds five students; the one in 5HA doesn't count.
        EXPECT_EQ(DbTelLeerlingen(db, {"4HA", "4HB"}), 4);
    }
    ASSERT_EQ(Lees(), DbLeesUitkomst::Gelukt);
    EXPECT_EQ(Beschrijf(m_afd), kVerwacht);
    EXPECT_TRUE(m_remarks.empty());
    std::int32_t v = 0;
    // Record numbers start at 10 for student 1, so record 12 is student 3.
    EXPECT_TRUE(m_map.m_leerlingRecords.Lookup(12, v));
    EXPECT_EQ(v, 3);
    // Lesson numbers lead to the record of the lesson: 503 was seeded as record 102.
    EXPECT_TRUE(m_map.m_lesnummers.Lookup(503, v));
    EXPECT_EQ(v, 102);
    // Records 100, 102, 103 and 104. Record 150 belongs to lesson 900, which no student of these
    // classes has.
    EXPECT_EQ(m_map.m_lesRecords.GetCount(), 4);
    EXPECT_FALSE(m_map.m_leerlingRecords.Contains(20));
    EXPECT_EQ(m_afd.GetLeerling(1)->m_dbNummer, 10);
    EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_P(LeesSchrijfTest, OldStyleWriteGivesTheLessonsAndReadsBackTheSame) {
    VulZarvo(m_t->Db());
    ASSERT_EQ(Lees(), DbLeesUitkomst::Gelukt);
    ASSERT_EQ(Schrijf(false), DbSchrijfUitkomst::Gelukt);
    EXPECT_TRUE(m_ui.Messages().empty());
    // One lesson for NE and EN together, one each for WI and BI, and LO once per class.
    EXPECT_EQ(m_cijfers.lessen, 5);
    // Numbering goes on from the Status row, which starts at record 600, VOU 300 and lesson 700.
    // Records 601 to 610 are used up before the lessons, so those begin at 611. The kept lesson
    // 900 holds on to its record 150 but gets Volgnr 301, which leaves 302 to 306 for the new
    // ones. OU2 is text, and "900" sorts behind "705".
    EXPECT_EQ(Kolommen(*m_t, "OU", {"ID-Record", "OU2", "Volgnr"}, "\"OU2\""),
              (std::vector<std::string>{"611|701|302", "612|702|303", "613|703|304", "614|704|305",
                                        "615|705|306", "150|900|301"}));
    EXPECT_EQ(Kolommen(*m_t, "UN", {"ID-Record", "UN2"}, "\"ID-Record\""),
              (std::vector<std::string>{"611|3", "612|4", "613|4", "614|0", "615|0"}));
    EXPECT_EQ(Kolommen(*m_t, "UFK", {"ID-Record", "Volgnr", "Uf3"}, "\"ID-Record\", \"Volgnr\""),
              (std::vector<std::string>{"611|1|NE3", "611|2|EN3", "612|1|WI4", "613|1|BI4",
                                        "614|1|LO", "615|1|LO"}));
    EXPECT_EQ(Kolommen(*m_t, "UKK", {"ID-Record", "Volgnr", "Uk3"}, "\"ID-Record\", \"Volgnr\""),
              (std::vector<std::string>{"611|1|4HA", "611|2|4HB", "612|1|4HA", "613|1|4HB",
                                        "614|1|4HA", "615|1|4HB"}));
    EXPECT_EQ(Kolommen(*m_t, "SWK", {"ID-Record", "Volgnr", "Sw3", "Sw4", "Sw7"},
                       "\"ID-Record\", \"Volgnr\"")[0],
              "10|1||stam|stam*");
    const auto swk = Kolommen(*m_t, "SWK", {"ID-Record", "Volgnr", "Sw3", "Sw4", "Sw7"},
                              "\"ID-Record\", \"Volgnr\"");
    // Student 10 is in 4HA and therefore gets 704, the LO lesson of that class, and not 705. The
    // home class choice has no lesson number, so Sw3 is empty there.
    EXPECT_EQ(std::vector<std::string>(swk.begin(), swk.begin() + 4),
              (std::vector<std::string>{"10|1||stam|stam*", "10|2|701|NE3|NE*", "10|3|702|WI4|WI*",
                                        "10|4|704|LO|LO*"}));
    // The student of 5HA keeps the choice as seeded, though it stands in the same table.
    EXPECT_EQ(swk.back(), "20|1|900|GS1|GS*");
    EXPECT_EQ(Kolommen(*m_t, "USX", {"ID-Record", "Volgnr", "US7"}, "\"ID-Record\", \"Volgnr\"")[3],
              "611|4|1004");
    // The counters end on the last numbers handed out, so a next write can go on from there:
    // record 615, VOU 306, lesson 705.
    EXPECT_EQ(Kolommen(*m_t, "Status", {"ID-Record", "VOO", "VOU", "Lesnr"}, "\"ID-Record\""),
              std::vector<std::string>{"615|210|306|705"});
    std::int32_t v = 0;
    // A successful write also renews the map: the new lesson 703 leads to record 613 and the old
    // 501 is gone.
    EXPECT_TRUE(m_map.m_lesnummers.Lookup(703, v));
    EXPECT_EQ(v, 613);
    EXPECT_FALSE(m_map.m_lesnummers.Contains(501));

    const std::string voor = Beschrijf(m_afd);
    CDbIdMap eerste = m_map;
    ASSERT_EQ(Lees(), DbLeesUitkomst::Gelukt);
    EXPECT_EQ(Beschrijf(m_afd), voor);
    // A second write replaces what the first wrote.
    ASSERT_EQ(Schrijf(false), DbSchrijfUitkomst::Gelukt);
    // Had the first write's lessons stayed, 701 to 705 would show up here too. The numbers go on
    // from 705 instead of being used again.
    EXPECT_EQ(Kolommen(*m_t, "OU", {"OU2"}, "\"OU2\""),
              (std::vector<std::string>{"706", "707", "708", "709", "710", "900"}));
}

// In the new style each group has a lesson of its own, and groups that share a line are tied
// together by a coupling instead of by one shared lesson.
TEST_P(LeesSchrijfTest, NewStyleWriteGivesOneLessonPerGroupAndCouplings) {
    VulZarvo(m_t->Db());
    ASSERT_EQ(Lees(), DbLeesUitkomst::Gelukt);
    ASSERT_EQ(Schrijf(true), DbSchrijfUitkomst::Gelukt);
    // stam1, stam2, NE3, EN3, WI4, BI4 and LO per class.
    EXPECT_EQ(m_cijfers.lessen, 8);
    EXPECT_EQ(m_cijfers.koppelingen, 1);
    EXPECT_EQ(Kolommen(*m_t, "UFK", {"Uf3"}, "\"ID-Record\", \"Volgnr\""),
              (std::vector<std::string>{"stam1", "stam2", "NE3", "EN3", "WI4", "BI4", "LO", "LO"}));
    EXPECT_EQ(Kolommen(*m_t, "OF", {"OF2", "OF3", "OF4"}, "\"ID-Record\""),
              std::vector<std::string>{"2|4H_0|3"});
    EXPECT_EQ(Kolommen(*m_t, "OFX", {"Volgnr", "OF6"}, "\"Volgnr\""),
              (std::vector<std::string>{"1|703", "2|704"}));
    const std::string voor = Beschrijf(m_afd);
    ASSERT_EQ(Lees(), DbLeesUitkomst::Gelukt);
    EXPECT_EQ(Beschrijf(m_afd), voor);
    // Rewriting drops the old couplings with their lessons.
    ASSERT_EQ(Schrijf(true), DbSchrijfUitkomst::Gelukt);
    EXPECT_EQ(Kolommen(*m_t, "OF", {"OF3"}, "\"ID-Record\""), std::vector<std::string>{"4H_0"});
    // The first write used 701 to 708, so stam1 is now 709 and NE3 and EN3 are 711 and 712. Two
    // rows in total show that 703 and 704 were removed.
    EXPECT_EQ(Kolommen(*m_t, "OFX", {"OF6"}, "\"Volgnr\""),
              (std::vector<std::string>{"711", "712"}));
}

// Makes the database refuse a row late in the write and then checks that both the tables and the
// map in memory are back where they were.
TEST_P(LeesSchrijfTest, FailedWriteLeavesEveryTableAsItWas) {
    VulZarvo(m_t->Db());
    ASSERT_EQ(Lees(), DbLeesUitkomst::Gelukt);
    COdbcVerbinding& db = m_t->Db();
    // The lesson students come last but one: everything before them is written.
    if (GetParam() == DbSoort::Sqlite)
        db.Execute(
            "CREATE TRIGGER weiger BEFORE INSERT ON \"USX\" BEGIN "
            "SELECT RAISE(ABORT, 'geweigerd'); END");
    else
        db.Execute("ALTER TABLE \"USX\" ADD CONSTRAINT weiger CHECK (\"US7\" <> '1003')");
    // Taken after the trigger or constraint is in place and before the write, so that any
    // difference comes from the write itself.
    const auto voor = AlleRijen(*m_t);
    const CDbIdMap kaart = m_map;
    EXPECT_EQ(Schrijf(false), DbSchrijfUitkomst::Fout);
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    // rfind with position 0 tests for a prefix; the text behind it comes from the driver and
    // differs per database.
    EXPECT_EQ(m_ui.Messages()[0].rfind("Database fout ===> ", 0), 0u);
    EXPECT_EQ(AlleRijen(*m_t), voor);
    // New lesson numbers may not reach the map when the tables are rolled back, or the next write
    // would look for lessons that don't exist.
    EXPECT_EQ(m_map.m_lesnummers.GetCount(), kaart.m_lesnummers.GetCount());
    EXPECT_TRUE(m_map.m_lesnummers.Contains(501));
}

TEST_P(LeesSchrijfTest, AwkwardNamesRoundTrip) {
    // A quote and a semicolon would upset SQL that is pasted together, and \xC9 and \xE7 are
    // single Windows-1252 bytes, not valid UTF-8 here. The semicolon also ends the hex escape.
    const std::string afd = "D'\xC9;";
    const std::string vak = "Fr'a;n\xE7";
    VulZarvo(m_t->Db(), afd, vak);
    ASSERT_EQ(Lees(afd, {afd + "A", afd + "B"}), DbLeesUitkomst::Gelukt);
    ASSERT_NE(m_afd.FindVak(vak), nullptr);
    // Student 3 is in the second class, index 1, so the class was recognised despite the odd bytes
    // in its name.
    EXPECT_EQ(m_afd.GetLeerling(3)->GetStamklas(), 1);
    ASSERT_EQ(Schrijf(false, afd), DbSchrijfUitkomst::Gelukt);
    const auto ufk = Kolommen(*m_t, "UFK", {"Uf3"}, "\"ID-Record\", \"Volgnr\"");
    EXPECT_EQ(ufk[0], vak + "3");
    // Sorted by record, the third row is student 12, the first one of class B.
    EXPECT_EQ(Kolommen(*m_t, "SUK", {"Su6"}, "\"ID-Record\"")[2], afd + "B");
    const std::string voor = Beschrijf(m_afd);
    ASSERT_EQ(Lees(afd, {afd + "A", afd + "B"}), DbLeesUitkomst::Gelukt);
    EXPECT_EQ(Beschrijf(m_afd), voor);
}

TEST_P(LeesSchrijfTest, StudentsOfOtherClassesAreReportedAndKeepTheirClass) {
    VulZarvo(m_t->Db());
    // No class name begins with "BOVENBOUW", so the four students get no home class: one remark
    // each and index -1.
    ASSERT_EQ(Lees("BOVENBOUW", {"4HA", "4HB"}), DbLeesUitkomst::Gelukt);
    EXPECT_EQ(m_remarks.size(), 4u);
    EXPECT_EQ(m_afd.GetLeerling(1)->GetStamklas(), -1);
    ASSERT_EQ(Schrijf(false, "BOVENBOUW"), DbSchrijfUitkomst::Gelukt);
    // With index -1 there is no class to write, so Su6 has to keep the name it had instead of
    // being blanked.
    EXPECT_EQ(Kolommen(*m_t, "SUK", {"Su6"}, "\"ID-Record\""),
              (std::vector<std::string>{"4HA", "4HA", "4HB", "4HB", "5HA"}));
}

TEST_P(LeesSchrijfTest, ReadOnlySourceRefusesTheWrite) {
    if (m_t->AlleenLezenDsn().empty()) GTEST_SKIP() << "the SQLite driver has no read-only mode";
    VulZarvo(m_t->Db());
    ASSERT_EQ(Lees(), DbLeesUitkomst::Gelukt);
    const auto voor = AlleRijen(*m_t);
    // Set by hand, because Schrijf would write through the ordinary data source.
    m_map.m_nieuweStijl = 0;
    EXPECT_EQ(DbSchrijfAfdeling(m_t->AlleenLezenDsn(), m_afd, m_map, "4H"),
              DbSchrijfUitkomst::NietUitbreidbaar);
    EXPECT_EQ(m_ui.Messages(),
              std::vector<std::string>{"Kan OO tabel niet uitbreiden. Bewaren data afgebroken."});
    EXPECT_EQ(AlleRijen(*m_t), voor);
}

TEST_P(LeesSchrijfTest, UnknownSourceGivesTheOpenMessage) {
    // No section of the odbc.ini that the test environment writes has this name, so opening fails
    // and the empty department doesn't matter.
    EXPECT_EQ(DbSchrijfAfdeling("Bestaat niet", m_afd, m_map, "4H"),
              DbSchrijfUitkomst::NietGeopend);
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_EQ(m_ui.Messages()[0].rfind("Database openen lukt niet.", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, LeesSchrijfTest,
                         ::testing::Values(DbSoort::Sqlite, DbSoort::Postgres), Naam);

}  // namespace
