#pragma once
// An independent recheck of an assignment: the cost recomputed from scratch
// from the students' clusters, the subjects' lines and hours, the limits and
// the settings, and the feasibility of every placement. It reads the
// department only through its plain data and shares no code with the
// engine's cost routines, so that a fault in either shows as a difference.

#include <cstdint>
#include <vector>

class CAfdeling;

struct CheckerKosten {
    double totaal = 0.0;
    double optimum = 0.0;         // Fopt x sum (e - opt)^2
    double maximum = 0.0;         // Fmax x sum (e - max)^2 over e > max
    double klassencluster = 0.0;  // Fkc x sum (e - g)^2 on the class-cluster line
    double nietIngedeeld = 0.0;   // unplaced kans x penalty x 0.01
    double breedteNetto = 0.0;    // sum over periods of Fb x net width
    double breedteBruto = 0.0;    // gross width x Fnb
    double breedteOver = 0.0;     // width above the maximum x Fover
    double geenKlassencluster = 0.0;
    double leegloopKlassencluster = 0.0;
    double gemarkeerdeLeegloop = 0.0;
};

struct CheckerUitkomst {
    CheckerKosten kosten;

    int nietIngedeeld = 0;
    std::int64_t gewichtNietIngedeeld = 0;
    std::vector<int> nettoBreedte;  // per period
    int brutoBreedte = 0;
    // Head counts above the group's maximum.
    int groepenBovenMaximum = 0;
    int overschrijdingTotaal = 0;
    int overschrijdingGrootste = 0;
    // Largest difference between the biggest and the smallest group of one
    // subject (head counts, subjects with two groups or more).
    int grootsteSpreiding = 0;
    // Per home class: students, boys, girls.
    std::vector<int> stamklasGrootte;
    std::vector<int> stamklasJongens;
    std::vector<int> stamklasMeisjes;

    int klassenclusterLijn = 0;
    // Whether that line carries one group per home class (non-stam subjects).
    bool klassenclusterKandidaat = true;
    // Total kans / home classes, as the class-cluster term uses it.
    std::int64_t klassenclusterGewicht = 0;

    // Feasibility; each count must be 0.
    int buitenGroepen = 0;    // a cluster on a line the subject has no group on
    int nietGenomen = 0;      // a cluster of a subject the student does not take
    int urenBotsingen = 0;    // two subjects of a student on one line with common hours
    int pinFouten = 0;        // a pinned subject placed on another line
    int doorsnedeFouten = 0;  // a student in both groups of a doorsnede link
    int identiekFouten = 0;   // a student breaking an identiek link
    int deelsIngedeeld = 0;   // some subjects placed, others not
    int zonderStamklas = 0;   // placed, but in no home class

    int Overtredingen() const {
        return buitenGroepen + nietGenomen + urenBotsingen + pinFouten + doorsnedeFouten +
               identiekFouten + deelsIngedeeld + zonderStamklas;
    }
};

CheckerUitkomst Controleer(const CAfdeling& afd);
