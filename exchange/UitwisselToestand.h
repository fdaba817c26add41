#pragma once
// What a document keeps for the exchange with the timetable product: the KQC
// file last read, the database link (its data source name, the department's
// record ids and whether the data came from it) and the working flags of the
// exchange-file writer. The document owns it and stores it in its file, and
// hands it to the exchange's readers, writers and the database link.
//
// Not the exchange file's parameter record, which its dialogs fill for one
// write.

#include <array>
#include <cstdint>
#include <string>

#include "model/DbIdMap.h"

class CUitwisselToestand {
  public:
    static constexpr char kStandaardDsn[] = "Zarvo";

    // Whether a data source name may be used: a plain ODBC name, 1 to 32
    // characters, no blank at either end, no control characters and none of
    // []{}(),;?*=!@\ so that it cannot add keywords to a connection string.
    static bool IsGeldigeDsn(const std::string& dsn);
    const std::string& GetDsn() const { return m_dsn; }
    // False, and nothing changed, for a name that is not valid.
    bool SetDsn(const std::string& dsn);

    // Path of the last KQC file read: the KQC writers' template and the
    // source of the teacher and room codes; empty when none.
    std::string m_kqcPad;
    // The department's record ids in the database.
    CDbIdMap m_dbIdMap;
    // The department was read from the database.
    std::uint8_t m_uitDatabase = 0;
    // Working flags of the tijdvak-mode exchange writer, which sets them
    // from the chosen time-slice method at the start of each write; not
    // stored.
    std::array<std::uint8_t, 3> m_uitwisselVlaggen{1, 0, 1};

  private:
    std::string m_dsn = kStandaardDsn;
};
