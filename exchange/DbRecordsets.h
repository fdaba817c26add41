#pragma once
// The timetable product's tables as record sets: one class per table (and
// one for the join of elements with student classes), each binding its
// columns in a fixed order. A record set is a snapshot: Open fetches every
// row into memory and closes the statement, so rows can be edited and
// deleted while it is walked. A row is found again by all its bound columns.

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/Odbc.h"

struct CDbKolom {
    const char* naam;
    bool isLong;
    // Table that qualifies the column in a join; null otherwise.
    const char* tabel = nullptr;
};

struct CDbTabel {
    const char* klasse;
    // One table, or two for the join.
    std::vector<const char*> tabellen;
    std::vector<CDbKolom> kolommen;
};

class CDbRecordset {
  public:
    CDbRecordset(COdbcVerbinding& db, const CDbTabel& tabel);
    virtual ~CDbRecordset() = default;
    CDbRecordset(const CDbRecordset&) = delete;
    CDbRecordset& operator=(const CDbRecordset&) = delete;

    // FROM part of the statement, quoted for the driver.
    std::string GetDefaultSQL() const;
    std::string Q(const std::string& naam) const { return m_db.Quote(naam); }

    // The WHERE condition with '?' for each parameter; identifiers are
    // quoted by the caller through Q.
    void SetFilter(std::string filter, std::vector<CDbWaarde> parameters = {});
    void Open();
    void Requery() { Open(); }
    void Close();
    bool IsOpen() const { return m_open; }

    bool IsBOF() const { return m_rijen.empty() || m_huidig < 0; }
    bool IsEOF() const { return m_huidig >= static_cast<int>(m_rijen.size()) || m_rijen.empty(); }
    void MoveFirst();
    void MoveNext();
    int GetRecordCount() const { return static_cast<int>(m_rijen.size()); }

    // The current row's (or the edit buffer's) values; NULL reads as 0 or "".
    std::int32_t Long(const char* kolom) const;
    const std::string& Text(const char* kolom) const;
    void Set(const char* kolom, std::int32_t waarde);
    void Set(const char* kolom, const std::string& waarde);

    bool CanAppend();
    // A new row: every column unset until Set; Update inserts the set ones.
    void AddNew();
    // The current row into the buffer; Update changes the columns set.
    void Edit();
    void Update();
    void Delete();
    // Every row whose column holds the value, in one statement.
    void DeleteWaar(const char* kolom, std::int32_t waarde);

  private:
    int Index(const char* kolom) const;
    std::string KolomSql(std::size_t k) const;
    // The WHERE text matching the row exactly, NULLs included.
    std::string RijFilter(const CDbRij& rij, std::vector<CDbWaarde>& parameters) const;

    COdbcVerbinding& m_db;
    const CDbTabel& m_tabel;
    std::string m_filter;
    std::vector<CDbWaarde> m_parameters;
    std::vector<CDbRij> m_rijen;
    int m_huidig = -1;
    bool m_open = false;
    enum class Modus { Geen, Nieuw, Wijzig } m_modus = Modus::Geen;
    CDbRij m_buffer;
    std::vector<bool> m_gezet;
};

#define VORN2_DB_RECORDSET(naam)                                          \
    class naam : public CDbRecordset {                                    \
      public:                                                             \
        static const CDbTabel& Tabel();                                   \
        explicit naam(COdbcVerbinding& db) : CDbRecordset(db, Tabel()) {} \
    };

VORN2_DB_RECORDSET(CDBOF)
VORN2_DB_RECORDSET(CDBOFX)
VORN2_DB_RECORDSET(CDBOO)
VORN2_DB_RECORDSET(CDBOOSUK)
VORN2_DB_RECORDSET(CDBOU)
VORN2_DB_RECORDSET(CDBStatus)
VORN2_DB_RECORDSET(CDBSUK)
VORN2_DB_RECORDSET(CDBSWK)
VORN2_DB_RECORDSET(CDBUFK)
VORN2_DB_RECORDSET(CDBUKK)
VORN2_DB_RECORDSET(CDBULK)
VORN2_DB_RECORDSET(CDBUN)
VORN2_DB_RECORDSET(CDBURK)
VORN2_DB_RECORDSET(CDBUS)
VORN2_DB_RECORDSET(CDBUSX)
VORN2_DB_RECORDSET(CDBUZ)
VORN2_DB_RECORDSET(CDBUZK)
VORN2_DB_RECORDSET(CDBUZKX)
VORN2_DB_RECORDSET(CDBUZX)
VORN2_DB_RECORDSET(CDBZA)
VORN2_DB_RECORDSET(CDBZT)

#undef VORN2_DB_RECORDSET

// Every table of the 21 classes (the join not counted twice), for tests and
// schema checks.
const std::vector<const CDbTabel*>& AlleDbTabellen();
