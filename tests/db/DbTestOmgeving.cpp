/*
 * Builds a fresh database for each test and makes it reachable through ODBC. The first Maak in a
 * process writes the driver manager's ini files and points the environment at them; every Maak
 * then clears what an earlier test left, opens a connection and creates the tables from the
 * program's own table definitions. File names, server details and the PostgreSQL database name are
 * shared by the whole process, so two TestDatabase objects of the same kind can't be alive at the
 * same time. The destructor closes the connection and drops the PostgreSQL database.
 */
#include "DbTestOmgeving.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "exchange/DbRecordsets.h"

namespace {

// The environment variable goes before the path built in at compile time. With neither the result
// is empty, the state file can't be opened, pgMap stays empty and Maak reports that there is no
// server.
std::string PgStaat() {
    const char* pad = std::getenv("VORN2_PG_STATE");
#ifdef VORN2_PG_STATE_FILE
    if (!pad) pad = VORN2_PG_STATE_FILE;
#endif
    return pad ? pad : "";
}

// No column gets a constraint or a default, so a column that an insert leaves out is NULL.
void MaakSchema(COdbcVerbinding& db) {
    for (const CDbTabel* t : AlleDbTabellen()) {
        std::string sql = "CREATE TABLE " + db.Quote(t->tabellen.front()) + " (";
        for (std::size_t k = 0; k < t->kolommen.size(); ++k) {
            if (k) sql += ", ";
            sql += db.Quote(t->kolommen[k].naam) +
                   (t->kolommen[k].isLong ? " INTEGER" : " VARCHAR(255)");
        }
        db.Execute(sql + ")");
    }
}

// The quotes keep different values apart in a comparison: the text 'NULL' from a real NULL, and
// the text '5' from the number 5.
std::string Tekst(const CDbWaarde& w) {
    if (w.isNull) return "NULL";
    return w.isLong ? std::to_string(w.getal) : "'" + w.tekst + "'";
}

}  // namespace

namespace {

// The driver manager reads its files once per process, so one folder and one
// pair of files serve every test of the process; each test gets the same
// names on a fresh database.
struct ProcesMap {
    TempFolder map;
    std::string pgMap, pgPoort, pgDatabase;
    // Set on the first SchrijfIni, so later tests reuse the files and the names in them.
    bool geschreven = false;
};

ProcesMap& Proces() {
    static ProcesMap p;
    return p;
}

}  // namespace

std::string DbSoortNaam(DbSoort soort) {
    return soort == DbSoort::Sqlite ? "SQLite" : "PostgreSQL";
}

std::unique_ptr<TestDatabase> TestDatabase::Maak(DbSoort soort, std::string& reden) {
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_soort = soort;
    // Has to come before the look at pgMap, which SchrijfIni fills.
    t->SchrijfIni();
    ProcesMap& p = Proces();
    t->m_dsn = soort == DbSoort::Sqlite ? "Zarvo" : "ZarvoPg";
    if (soort == DbSoort::Postgres) {
        if (p.pgMap.empty()) {
            reden =
                "no PostgreSQL test server (scripts/pg-test-server start STATEFILE, "
                "VORN2_PG_STATE)";
            return nullptr;
        }
        // Set once a server is known. On the return above it is still empty, which keeps the
        // destructor from connecting.
        t->m_pgDatabase = p.pgDatabase;
    } else {
        // The file has the same name in every test; removing it gives the new test an empty
        // database.
        std::remove(p.map.File("zarvo.db").c_str());
    }
    try {
        if (soort == DbSoort::Postgres) {
            COdbcVerbinding beheer;
            beheer.Open("Vorn2Beheer");
            // PostgreSQL can't drop a database from a connection to that same database, so this
            // goes through the one named postgres. FORCE ends sessions that are still open on it,
            // which would otherwise block the drop.
            beheer.Execute("DROP DATABASE IF EXISTS " + t->m_pgDatabase + " WITH (FORCE)");
            beheer.Execute("CREATE DATABASE " + t->m_pgDatabase + " ENCODING 'UTF8'");
            beheer.Close();
        }
        MaakSchema(t->Db());
    } catch (const CDbFout& e) {
        // A failure here becomes a reason to skip. Returning null also destroys t, which drops a
        // half-made database.
        reden = DbSoortNaam(soort) + " test database: " + e.what();
        return nullptr;
    }
    return t;
}

TestDatabase::~TestDatabase() {
    // The own connection goes first, since the drop concerns the database it is connected to.
    m_db.reset();
    if (m_soort == DbSoort::Postgres && !m_pgDatabase.empty()) {
        try {
            COdbcVerbinding beheer;
            beheer.Open("Vorn2Beheer");
            beheer.Execute("DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)");
        } catch (const CDbFout&) {
        }
    }
}

// The SQLite driver by its full path, kept loaded for the life of the
// process: the driver manager unloads it at every disconnect, and the leak
// checker can only name (and so suppress) the driver's own leaks while it is
// loaded.
std::string SqliteDriver() {
    for (const char* pad :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"}) {
        if (::access(pad, R_OK) != 0) continue;
        ::dlopen(pad, RTLD_NOW | RTLD_NODELETE);
        return pad;
    }
    // With none of the paths readable, the bare name leaves the search to the dynamic loader.
    return "libsqlite3odbc.so";
}

void TestDatabase::SchrijfIni() {
    ProcesMap& p = Proces();
    if (p.geschreven) return;
    p.geschreven = true;
    std::ifstream staat(PgStaat());
    // Two words separated by white space: "/run/pg 5433" gives pgMap "/run/pg" and pgPoort "5433".
    // A folder name with a space in it would be cut. An unreadable file leaves both empty.
    staat >> p.pgMap >> p.pgPoort;
    // The process id keeps test programs that run side by side from dropping each other's
    // database.
    p.pgDatabase = "vorn2_" + std::to_string(::getpid());
    std::ostringstream inst, ini;
    inst << "[SQLite3]\nDriver=" << SqliteDriver()
         << "\n\n[PostgreSQL ANSI]\nDriver=psqlodbca.so\n";
    auto pg = [&](const std::string& naam, const std::string& database, const std::string& extra) {
        ini << "[" << naam << "]\nDriver=PostgreSQL ANSI\nServername=" << p.pgMap
            << "\nPort=" << p.pgPoort << "\nDatabase=" << database
            << "\nUsername=postgres\nSSLmode=disable\n"
            << extra << "\n";
    };
    auto sqlite = [&](const std::string& naam, const std::string& extra) {
        ini << "[" << naam << "]\nDriver=SQLite3\nDatabase=" << p.map.File("zarvo.db")
            << "\nTimeout=5000\n"
            << extra << "\n";
    };
    sqlite("Zarvo", "");
    pg("ZarvoPg", p.pgDatabase, "");
    // The same database as ZarvoPg, so a test can seed through one source and try to write through
    // the other.
    pg("ZarvoPgAlleenLezen", p.pgDatabase, "ReadOnly=1\n");
    pg("Vorn2Beheer", "postgres", "");
    // ODBCSYSINI names the folder in which odbcinst.ini is looked up, ODBCINI the data source file
    // itself. Both have to be set before the first connection.
    TempFolder::Put(p.map.File("odbcinst.ini"), inst.str());
    TempFolder::Put(p.map.File("odbc.ini"), ini.str());
    ::setenv("ODBCSYSINI", p.map.path().c_str(), 1);
    ::setenv("ODBCINI", p.map.File("odbc.ini").c_str(), 1);
}

COdbcVerbinding& TestDatabase::Db() {
    // Opened on first use and then kept, so seeding and checking share one session.
    if (!m_db) {
        m_db = std::make_unique<COdbcVerbinding>();
        m_db->Open(m_dsn);
    }
    return *m_db;
}

std::vector<std::string> TestDatabase::Rijen(const std::string& tabel) {
    for (const CDbTabel* t : AlleDbTabellen()) {
        if (t->tabellen.front() != tabel) continue;
        std::string sql = "SELECT ";
        std::vector<bool> soorten;
        for (std::size_t k = 0; k < t->kolommen.size(); ++k) {
            sql += (k ? ", " : "") + Db().Quote(t->kolommen[k].naam);
            soorten.push_back(t->kolommen[k].isLong);
        }
        sql += " FROM " + Db().Quote(tabel);
        std::vector<std::string> uit;
        for (const CDbRij& rij : Db().Select(sql, {}, soorten)) {
            std::string s;
            for (const CDbWaarde& w : rij) s += Tekst(w) + "|";
            uit.push_back(s);
        }
        // Sorting the finished text here instead of in SQL gives one byte order, free of the
        // collation of either database.
        std::sort(uit.begin(), uit.end());
        return uit;
    }
    return {};
}
