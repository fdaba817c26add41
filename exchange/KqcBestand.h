#pragma once
// KQC files, the timetable product's fixed-column records (model/KqcRecord.h):
// reading the subjects (K records), the students (S records) and the
// couplings (N records), and writing them back, merged into the file last
// read or as one file per period.
//
// The readers take the file's whole contents and change the department (or
// the rest-cluster solver) they are given; records that cannot be used are
// skipped, and what the planner must know goes to the user interface.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAfdeling;
class DocLokCSOP;
class RestCSOP;

// The home-class index of a home-class name (0 when unknown), and the name
// of an index: the document's conversion table.
using KqcStamklasIndex = std::function<int(const std::string& naam)>;
using KqcStamklasNaam = std::function<std::string(int index)>;

// The scheme re-initialised and filled with the subjects of the K records.
void LeesKqcVakken(std::string_view inhoud, CAfdeling& afd);
// Every student replaced by those of the S records, each keeping its three
// records (90 characters) in m_kqcRecords.
void LeesKqcLeerlingen(std::string_view inhoud, CAfdeling& afd, const KqcStamklasIndex& index);
// The couplings of the N records as the plan of the solver, whose problem is
// built for the department as it is. True when they fit and became the plan;
// false leaves the solver without a computed plan.
bool LeesKqcKoppelingen(std::string_view inhoud, CAfdeling& afd, RestCSOP& rest);
// The first line whose subjects (one per home class, in number order) match
// every student's home class becomes the class-cluster line.
void ZoekKqcKlassenclusterLijn(CAfdeling& afd);
// Lines beyond the largest package are closed for every cluster subject.
void SluitKqcLijnen(CAfdeling& afd);

// What the KQC writers take from the document.
struct CKqcSchrijfBron {
    CAfdeling& afd;
    // The rest-cluster plan (each hour a block of its own when not
    // computed) and the teacher and room placements (none: no codes).
    const RestCSOP* rest = nullptr;
    const DocLokCSOP* docenten = nullptr;
    const DocLokCSOP* lokalen = nullptr;
    KqcStamklasNaam stamklasNaam;
};

// The home-class names, or the message when two of them are the same once
// cut to the 5 columns of a KQC file.
std::optional<std::string> KqcStamklasBotsing(const CKqcSchrijfBron& bron);
// The template with the department merged in, for the period (the current
// period is the same afterwards): header and other records copied (B1 with
// the number of lines), the student section at the first S record, the
// coupling section at the first N record (or after the last record), and
// one copy of each known subject's block per group at the end. CR LF.
std::string MergeKqc(std::string_view sjabloon, const CKqcSchrijfBron& bron, int periode);
// A per-period file before its merge: blank header records, the students
// (whose m_kqcRecords become the records written) and one skeleton block
// per subject.
std::string MaakKqcSkelet(const CKqcSchrijfBron& bron);
// The N5 records of a coupling block's items, four to a record, each 7
// columns; ';' takes the seventh column of the fourth.
std::vector<std::string> KqcN5Records(const std::vector<std::string>& items);
// The file name of period p: the chosen name's last character before
// ".KQC" raised by p; none when that character cannot be in a file name.
std::optional<std::string> KqcPeriodeNaam(const std::string& pad, int periode);
