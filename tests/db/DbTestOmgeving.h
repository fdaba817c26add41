#pragma once
// A database of the timetable product's tables behind a data source of its
// own: SQLite in a temporary file, or a fresh database on the throwaway
// PostgreSQL server that the test run starts (scripts/pg-test-server).

#include <memory>
#include <string>
#include <vector>

#include "exchange/Odbc.h"
#include "support/TempFolder.h"

enum class DbSoort { Sqlite, Postgres };

class TestDatabase {
  public:
    // nullptr, with the reason, when the kind is not available here.
    static std::unique_ptr<TestDatabase> Maak(DbSoort soort, std::string& reden);
    ~TestDatabase();

    const std::string& Dsn() const { return m_dsn; }
    DbSoort Soort() const { return m_soort; }
    // A data source on the same database that the driver opens read-only;
    // empty when the driver has no such setting.
    std::string AlleenLezenDsn() const {
        return m_soort == DbSoort::Postgres ? "ZarvoPgAlleenLezen" : "";
    }
    // A connection of the test's own, schema or rows to seed and check.
    COdbcVerbinding& Db();
    // Every row of a table in a fixed order, as text, to compare whole tables.
    std::vector<std::string> Rijen(const std::string& tabel);

  private:
    TestDatabase() = default;
    void SchrijfIni();

    DbSoort m_soort = DbSoort::Sqlite;
    std::string m_dsn;
    std::string m_pgDatabase;
    std::unique_ptr<COdbcVerbinding> m_db;
};

std::string DbSoortNaam(DbSoort soort);
