#pragma once
// Generated departments for the benchmark runner. A size id (S, R1, R2, L)
// and a seed give the same department every time: its subjects with hours,
// the groups planted on the cluster lines, the students with their packages,
// home classes, pins and links, and every setting of the quality measure.
//
// The scheme is planted: the groups are put on lines first, then every
// student's package is chosen so that it has a placement in that scheme (the
// planted placement), except for a few students whose package is spoilt on
// purpose. So at least 95% of the packages fit, and the planted placement is a
// known upper bound on what an assignment can reach.
//
// The department comes back unassigned: every cluster 0, each student in its
// home class. Everything is built through the department's own operations.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAfdeling;

// A teacher or a room of a generated department: its code and one subject
// number per group it takes. The planted group of each slot gives a
// placement without clashes (no holder on two groups of one line); the
// solver must find one of its own.
struct BenchHouder {
    std::string code;
    std::vector<int> vakken;   // subject numbers, one per slot
    std::vector<int> geplant;  // per slot: the line, or the home class 1..K when class-wide
};

// A group whose holder is fixed ("vaste code").
struct BenchVasteCode {
    int vak = 0;
    int groep = 0;
    std::string code;
};

struct BenchHouders {
    std::vector<BenchHouder> houders;
    std::vector<BenchVasteCode> vast;
};

struct BenchOpties {
    std::string maat;                    // S, R1, R2 or L
    std::vector<std::string> varianten;  // see BekendeVarianten()
    unsigned seed = 1;
};

struct BenchInstantie {
    BenchInstantie();
    ~BenchInstantie();
    BenchInstantie(BenchInstantie&&) noexcept;
    BenchInstantie& operator=(BenchInstantie&&) noexcept;

    BenchOpties opties;
    std::unique_ptr<CAfdeling> afdeling;
    // Per student number (index 0 unused): the planted (subject number, line)
    // pairs, home class included; empty for a student without one.
    std::vector<std::vector<std::pair<int, int>>> geplant;
    // Students whose whole package has a planted placement.
    int geplantPassend = 0;
    // Students whose package was spoilt on purpose (they may still fit).
    int verstoord = 0;
    // The line planted as class cluster; 0 when the variant is off.
    int geplantKlassencluster = 0;
    int doorsnedeKoppelingen = 0;
    int identiekKoppelingen = 0;
    int gepindeLeerlingen = 0;
    // The student with more taken subjects than the old snapshot held (L only).
    int veelVakkenLeerling = 0;
    // Teachers and rooms for every group but the home classes.
    BenchHouders docenten;
    BenchHouders lokalen;
};

// The size ids and the variant names the generator knows.
const std::vector<std::string>& BekendeMaten();
const std::vector<std::string>& BekendeVarianten();

// False, with a message in fout, on an unknown size or variant.
bool Genereer(const BenchOpties& opties, BenchInstantie& uit, std::string& fout);

// Teachers and rooms for the department's groups as they stand: each
// cluster subject's groups go to a pool of its teachers (some teaching a
// second subject), class-wide subjects to teachers of a few home classes;
// rooms by kind (labs, gym, studios, general rooms, the home classes' own
// rooms). About one group in ten gets its planted holder as fixed code:
// cluster groups only, or class-wide groups too with vastKlassikaal.
// Deterministic from the seed; draws nothing from the department's
// generator, so the department is the same with or without them.
void MaakHouders(const CAfdeling& afd, unsigned seed, bool vastKlassikaal, BenchHouders& docenten,
                 BenchHouders& lokalen);

// Puts every student on its planted placement, or takes it away again (the
// home classes stay). The class-cluster line follows.
void ZetGeplant(BenchInstantie& inst, bool aan);
