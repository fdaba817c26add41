// The write of a large department, timed: the generated L department with
// its 1000 students, into SQLite.

#ifdef VORN2_MET_GENERATOR

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "DbTestOmgeving.h"
#include "ZarvoFixture.h"
#include "bench/Generator.h"
#include "exchange/DbLezen.h"
#include "exchange/DbSchrijven.h"
#include "model/Afdeling.h"
#include "model/DbIdMap.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Times the write of a generated department into SQLite, and runs the bench program as a child
// process to check its own database options. The first test builds the department in memory,
// stores matching classes and students in the database and then writes the lessons twice. The
// second fills a small database, lets the program read, write and save, and starts it again from
// the saved file. Both are skipped with a reason when the database can't be made.
TEST(DbBenchmark, WritesTheLDepartmentIntoSqliteInOneTransaction) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a timing: only in the build without sanitizers";
#endif
    std::string reden;
    auto t = TestDatabase::Maak(DbSoort::Sqlite, reden);
    if (!t) GTEST_SKIP() << reden;
    ScriptedUserInterface ui;
    // The global user interface now points at a local object, so it is set back to null before the
    // test ends.
    SetUserInterface(&ui);
    BenchInstantie inst;
    std::string fout;
    ASSERT_TRUE(Genereer({"L", {}, 1}, inst, fout)) << fout;
    ZetGeplant(inst, true);
    CAfdeling& afd = *inst.afdeling;
    const std::string naam = "5V";
    COdbcVerbinding& db = t->Db();
    // The preparation goes in as one transaction; with autocommit on, SQLite would commit after
    // each separate insert.
    db.SetAutocommit(false);
    // Classes get ids from 1 and a letter each: k = 0 gives id 1 and "5VA", k = 1 gives id 2 and
    // "5VB".
    for (int k = 0; k < afd.GetAantalStamklassen(); ++k)
        Element(db, 1 + k, "K", naam + static_cast<char>('A' + k));
    Status(db, 100000, 1000);
    CDbIdMap kaart;
    for (int n = 1; n <= afd.GetAantalLeerlingen(); ++n) {
        CLeerling* ll = afd.GetLeerling(n);
        ll->m_dbNummer = 1000 + n;
        ll->m_nummer = std::to_string(50000 + n);
        // Links the database number back to the student's place, 1001 to student 1 and 2000 to
        // student 1000; the write is handed this map.
        kaart.m_leerlingRecords.Insert(ll->m_dbNummer, n);
        // A negative home class is taken as 0, which puts that student in "5VA" and keeps the
        // letter from falling before 'A'.
        const int k = std::max(ll->GetStamklas(), 0);
        Leerling(db, ll->m_dbNummer, ll->m_nummer, "Naam" + std::to_string(n), "Voornaam",
                 naam + static_cast<char>('A' + k));
    }
    db.Commit();
    db.SetAutocommit(true);
    ASSERT_EQ(afd.GetAantalLeerlingen(), 1000);

    // The second round finds the lessons of the first already there and has to replace them.
    for (int ronde = 0; ronde < 2; ++ronde) {
        CDbSchrijfCijfers c;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(DbSchrijfAfdeling(t->Dsn(), afd, kaart, naam, &c), DbSchrijfUitkomst::Gelukt);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "L department write " << (ronde ? "(replacing)" : "(first)") << ": " << s
                  << " s, " << c.lessen << " lessons, " << c.keuzes << " choice rows\n";
        EXPECT_GT(c.keuzes, 5000);
        EXPECT_LT(s, 60.0);
    }
    SetUserInterface(nullptr);
}

// Runs the command through the shell and returns its standard output. The code is the raw status
// from pclose, or -1 when the process can't be started, so compare it with 0 only: an exit with 1
// arrives as 256.
std::string Uitvoer(const std::string& opdracht, int& code) {
    std::string uit;
    // The runner's driver leaks are the driver's: not checked in the child.
    const std::string omgeving = "ASAN_OPTIONS=detect_leaks=0 ";
    FILE* p = ::popen((omgeving + opdracht + " 2>/dev/null").c_str(), "r");
    char buffer[4096];
    while (p && std::fgets(buffer, sizeof buffer, p)) uit += buffer;
    code = p ? ::pclose(p) : -1;
    return uit;
}

TEST(DbBenchmark, RunnerReadsWritesAndKeepsTheDocument) {
    std::string reden;
    auto t = TestDatabase::Maak(DbSoort::Sqlite, reden);
    if (!t) GTEST_SKIP() << reden;
    VulZarvo(t->Db());
    TempFolder map;
    const std::string vdc = map.File("4h.vdc");
    int code = 0;
    std::string uit =
        Uitvoer(std::string(VORN2_BENCH_EXE) + " --db-read " + t->Dsn() +
                    " --afdeling 4H --klassen 4HA,4HB --db-write " + t->Dsn() + " --save " + vdc,
                code);
    EXPECT_EQ(code, 0) << uit;
    EXPECT_NE(uit.find("\"students\":4"), std::string::npos) << uit;
    EXPECT_NE(uit.find("\"lessons\":5"), std::string::npos) << uit;
    // The second run does not read the database; it writes from the saved file, so that file must
    // have kept the links to the database.
    uit = Uitvoer(std::string(VORN2_BENCH_EXE) + " --file " + vdc + " --db-write " + t->Dsn() +
                      " --nieuwe-stijl",
                  code);
    EXPECT_EQ(code, 0) << uit;
    EXPECT_NE(uit.find("\"lessons\":8"), std::string::npos) << uit;
    EXPECT_EQ(t->Rijen("OF").size(), 1u);
}

}  // namespace

#endif
