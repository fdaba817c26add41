#pragma once
// A thin layer over the ODBC C API: one connection with its environment,
// statements run with bound parameters and fetched whole into memory.
// Every failure throws CDbFout with the driver's text.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class CDbFout : public std::runtime_error {
  public:
    CDbFout(const std::string& tekst, std::string sqlState)
        : std::runtime_error(tekst), m_sqlState(std::move(sqlState)) {}
    const std::string& SqlState() const { return m_sqlState; }

  private:
    std::string m_sqlState;
};

// One value of a column or a parameter; NULL reads as 0 or "".
struct CDbWaarde {
    bool isNull = true;
    bool isLong = false;
    std::int32_t getal = 0;
    std::string tekst;

    static CDbWaarde Long(std::int32_t g) { return {false, true, g, {}}; }
    static CDbWaarde Tekst(std::string t) { return {false, false, 0, std::move(t)}; }
    static CDbWaarde Null(bool isLong) { return {true, isLong, 0, {}}; }
    friend bool operator==(const CDbWaarde&, const CDbWaarde&) = default;
};

using CDbRij = std::vector<CDbWaarde>;

class COdbcVerbinding {
  public:
    COdbcVerbinding();
    ~COdbcVerbinding();
    COdbcVerbinding(const COdbcVerbinding&) = delete;
    COdbcVerbinding& operator=(const COdbcVerbinding&) = delete;

    // Connects to a data source by name, which must pass
    // CUitwisselToestand::IsGeldigeDsn (else CDbFout with state "IM002" is
    // not tried: the name is refused before the driver manager sees it).
    void Open(const std::string& dsn);
    // Rolls back what is not committed, then disconnects.
    void Close();
    bool IsOpen() const { return m_dbc != nullptr; }

    // The identifier in the driver's quotes.
    std::string Quote(const std::string& naam) const;
    bool IsReadOnly();

    void SetAutocommit(bool aan);
    void Commit();
    void Rollback();

    // A statement with '?' parameters. Select fetches every row; each
    // column's kind comes from soorten (true: a long column).
    std::vector<CDbRij> Select(const std::string& sql, const std::vector<CDbWaarde>& parameters,
                               const std::vector<bool>& soorten);
    // Number of rows changed, 0 when the driver does not say.
    long Execute(const std::string& sql, const std::vector<CDbWaarde>& parameters = {});

  private:
    void VrijAlles();

    void* m_env = nullptr;
    void* m_dbc = nullptr;
    std::string m_quote = "\"";
    bool m_postgres = false;
    bool m_autocommit = true;
};
