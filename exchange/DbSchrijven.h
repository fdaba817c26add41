#pragma once
// Writing a department's result back into the timetable product's database:
// its lessons (old or new lesson numbering), their subjects, classes, hours
// and students, the students' choices and classes, and the elements the
// database lacks. Everything happens in one transaction: a failure leaves
// the database as it was.

#include <string>

class CAfdeling;
class CDbIdMap;

struct CDbSchrijfCijfers {
    int lessen = 0;
    int koppelingen = 0;
    int keuzes = 0;
    int elementen = 0;
    // Students without a record id (added after the read): not written.
    int zonderRecord = 0;
};

enum class DbSchrijfUitkomst { Gelukt, NietGeopend, NietUitbreidbaar, Fout };

// The department must be recalculated; the id map's new-style flag names the
// numbering. On success the id map names the new lessons.
DbSchrijfUitkomst DbSchrijfAfdeling(const std::string& dsn, const CAfdeling& afd, CDbIdMap& idMap,
                                    const std::string& afdelingNaam,
                                    CDbSchrijfCijfers* cijfers = nullptr);

// The two messages of a connection that does not open.
std::string DbOpenenMislukt(const std::string& dsn, bool metNaam);
