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
};

// The size ids and the variant names the generator knows.
const std::vector<std::string>& BekendeMaten();
const std::vector<std::string>& BekendeVarianten();

// False, with a message in fout, on an unknown size or variant.
bool Genereer(const BenchOpties& opties, BenchInstantie& uit, std::string& fout);

// Puts every student on its planted placement, or takes it away again (the
// home classes stay). The class-cluster line follows.
void ZetGeplant(BenchInstantie& inst, bool aan);
