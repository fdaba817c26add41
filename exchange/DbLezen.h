#pragma once
// Reading one department from the timetable product's database: the classes
// offered to the planner, then the department rebuilt from the students of
// the chosen classes, their choices and the lessons behind them.

#include <string>
#include <vector>

class CAfdeling;
class CDbIdMap;
class COdbcVerbinding;

struct CDbKlassen {
    static constexpr std::size_t kMaxKlassen = 500;
    std::vector<std::string> namen;  // trimmed, upper case
    std::vector<bool> voorgekozen;
};

// The class rows; a database error is shown and ends the list there.
CDbKlassen DbLeesKlassen(COdbcVerbinding& db, const std::string& afdelingNaam);

// Number of students in the chosen classes; -1, after the error message,
// when the database fails.
int DbTelLeerlingen(COdbcVerbinding& db, const std::vector<std::string>& klassen);

enum class DbLeesUitkomst {
    Gelukt,
    // A database error in one of the phases (shown): the caller puts the
    // document back as it was.
    Onvolledig,
    // More subjects than the department holds (shown); put back as well.
    TeVeelVakken,
};

// Rebuilds the department in place and fills the id map. Remarks that need
// no answer (students outside the department's classes) go into remarks.
DbLeesUitkomst DbLeesAfdeling(COdbcVerbinding& db, CAfdeling& afd, CDbIdMap& idMap,
                              const std::string& afdelingNaam,
                              const std::vector<std::string>& klassen,
                              std::vector<std::string>& remarks);

// Texts of the read.
extern const char kDbTeVeelLeerlingen[];
extern const char kDbTeVeelVakken[];
extern const char kDbAndereKlas[];
