// The ODBC layer and the record sets, through both drivers.

#include <gtest/gtest.h>

#include "DbTestOmgeving.h"
#include "exchange/DbRecordsets.h"

namespace {

class DbTest : public ::testing::TestWithParam<DbSoort> {
  protected:
    // Skips when the database kind is missing; the test body, which uses m_t, then doesn't run.
    void SetUp() override {
        std::string reden;
        m_t = TestDatabase::Maak(GetParam(), reden);
        if (!m_t) GTEST_SKIP() << reden;
    }
    std::unique_ptr<TestDatabase> m_t;
};

std::string Naam(const ::testing::TestParamInfo<DbSoort>& info) {
    return DbSoortNaam(info.param);
}

TEST_P(DbTest, RecordsetBindsColumnsAndWalksRows) {
    CDBOO oo(m_t->Db());
    oo.Open();
    // On an empty table the record set is before the start and past the end at once.
    EXPECT_TRUE(oo.IsBOF());
    EXPECT_TRUE(oo.IsEOF());
    ASSERT_TRUE(oo.CanAppend());
    // Quotes, a semicolon and Windows-1252 letters go in and come out as bytes.
    const std::string naam = "d'Ar;t\xE9s \xEB";
    oo.AddNew();
    oo.Set("ID-KQN", 1);
    oo.Set("ID-Record", 7);
    oo.Set("OO2", std::string("K"));
    oo.Set("OO5", naam);
    oo.Update();
    // The value goes in as a parameter, so the quote and semicolon in naam don't touch the SQL
    // text. The filter takes effect with the Requery that follows.
    oo.SetFilter(oo.Q("OO5") + " = ?", {CDbWaarde::Tekst(naam)});
    oo.Requery();
    ASSERT_FALSE(oo.IsEOF());
    EXPECT_EQ(oo.Text("OO5"), naam);
    EXPECT_EQ(oo.Long("ID-Record"), 7);
    // Unset columns read as 0 and "".
    EXPECT_EQ(oo.Long("Volgnr"), 0);
    EXPECT_EQ(oo.Text("OO6"), "");
    oo.Edit();
    oo.Set("OO6", std::string("lang"));
    oo.Update();
    // Reads the row again, so the check sees what the database stored and not what Set left in the
    // buffer.
    oo.Requery();
    EXPECT_EQ(oo.Text("OO6"), "lang");
    oo.Delete();
    oo.Requery();
    EXPECT_TRUE(oo.IsEOF());
    // Pins the number and order of the columns in the table definitions, from which the tests also
    // build their tables.
    EXPECT_EQ(CDBOO::Tabel().kolommen.size(), 17u);
    EXPECT_EQ(CDBOOSUK::Tabel().kolommen.size(), 24u);
    EXPECT_EQ(CDBStatus::Tabel().kolommen[1].naam, std::string("NaamBestand"));
    EXPECT_EQ(CDBUZK::Tabel().kolommen.size(), 18u);
}

TEST_P(DbTest, RollbackUndoesAndErrorsCarryDriverText) {
    COdbcVerbinding& db = m_t->Db();
    // With autocommit off the insert stays pending, and Rollback has to take it away. Autocommit
    // goes back on before the table is read again.
    db.SetAutocommit(false);
    CDBUN un(db);
    un.AddNew();
    un.Set("ID-Record", 3);
    un.Set("UN2", std::string("4"));
    un.Update();
    db.Rollback();
    db.SetAutocommit(true);
    un.Open();
    EXPECT_TRUE(un.IsEOF());
    try {
        db.Execute("SELECT * FROM " + db.Quote("GeenTabel"));
        // Reached just when the query doesn't throw. FAIL returns from the test and raises
        // nothing, so the catch below doesn't swallow it.
        FAIL();
    } catch (const CDbFout& e) {
        EXPECT_NE(std::string(e.what()), "");
    }
}

// Needs no database, so it runs once and not per driver. A semicolon or equals sign in the name
// could add settings to the connection string: the first name would bring its own Database value.
TEST(OdbcTest, RefusesUnsafeDataSourceNamesBeforeConnecting) {
    for (const char* dsn : {"Zarvo;Database=/tmp/x", "a=b", "{Zarvo}", ""}) {
        COdbcVerbinding db;
        EXPECT_THROW(db.Open(dsn), CDbFout) << dsn;
        EXPECT_FALSE(db.IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DbTest, ::testing::Values(DbSoort::Sqlite, DbSoort::Postgres),
                         Naam);

}  // namespace
