#pragma once
// The quality measure of an assignment and the tables it reads: the group
// counts and weights, the idle tables, the unplaced students and the
// timetable width. Lower costs are better. Expected group sizes are the kans
// sums divided by 100, rounded to single precision as the stored results were.

#include <cstdint>

class CAfdeling;
class CLeerling;
class CVak;

// The terms of ComputeKosten. Som adds them in the order below, and
// ComputeKosten stores exactly that sum in m_kosten.
struct KostenTermen {
    double optimum = 0.0;         // Fopt x (e - opt)^2 over every group
    double maximum = 0.0;         // Fmax x (e - max)^2 over the groups above their maximum
    double klassencluster = 0.0;  // Fkc x (e - g)^2 over the groups on the class-cluster line
    double nietIngedeeld = 0.0;   // unplaced weight x penalty
    double roosterbreedte = 0.0;  // m_roosterbreedteKosten
    double geenKlassencluster = 0.0;
    double leegloopKlassencluster = 0.0;
    double gemarkeerdeLeegloop = 0.0;

    double Som() const {
        return optimum + maximum + klassencluster + nietIngedeeld + roosterbreedte +
               geenKlassencluster + leegloopKlassencluster + gemarkeerdeLeegloop;
    }
};

// The terms of the width cost as the last ComputeRoosterbreedte left them
// (m_nettoBreedte, m_brutoBreedte); their sum is m_roosterbreedteKosten.
struct RoosterbreedteTermen {
    double netto = 0.0;           // per period Fb x net width
    double bruto = 0.0;           // gross width x Fnb
    double overschrijding = 0.0;  // per period the excess over the maximum x its factor

    double Som() const { return netto + bruto + overschrijding; }
};

// Expected size of a group from its kans sum in hundredths.
float VerwachteGrootte(std::int32_t gewicht);

// Recounts m_groepAantal and m_groepGewicht from the placements, then
// BerekenLeegloop. Needs the students' subject lists (a sorted department).
void TelGroepen(CAfdeling& afd);
// Per line and period: the students (and their kans) who have no lesson on
// that line then.
void BerekenLeegloop(CAfdeling& afd);
// Students whose first taken subject other than the home-class subject has
// no cluster; needs a sorted department.
void TelNietIngedeelden(CAfdeling& afd);

KostenTermen BerekenKostenTermen(const CAfdeling& afd);
// The total cost into m_kosten.
void ComputeKosten(CAfdeling& afd);
RoosterbreedteTermen BerekenRoosterbreedteTermen(const CAfdeling& afd);

// Whether the class-cluster terms count: a class cluster is wanted and a line
// is chosen.
bool KlassenclusterTelt(const CAfdeling& afd);
// What the department's cost grows by when a student of weight kans joins
// group (s, l): the group's terms of BerekenKostenTermen after minus before,
// less the idle terms its hours on l take away. A placement's terms add up,
// since each subject is a group of its own and a line holds one lesson per
// period.
double KostenToename(const CAfdeling& afd, const CVak* s, int l, std::int32_t kans);
// The cost of adding one whole student to the groups of its present placement.
double ComputeLeerlingKosten(const CAfdeling& afd, const CLeerling& ll);

// The pieces of ComputeLeerlingKosten, for a caller that prices many placements
// of one student against the same group tables. The sum adds the terms one by
// one in this order, and the order decides its rounding.
struct LeerlingKostenFactoren {
    explicit LeerlingKostenFactoren(const CAfdeling& afd);
    double fOpt;
    double fMax;
    double fKc;
    double g;  // the class size the class-cluster groups aim at
    bool klassencluster;
    int kLijn;
    std::int32_t straf;  // per period on a marked line; 0 when it does not count
    int perioden;
};
// One subject's part on line l.
struct LeerlingVakTermen {
    double optimum = 0.0;
    double maximum = 0.0;         // only when metMaximum
    double klassencluster = 0.0;  // only when metKlassencluster
    bool metMaximum = false;
    bool metKlassencluster = false;
    // Periods in which the subject has hours, when l is a marked line.
    int gemarkeerdeUren = 0;
};
// The marked lines' part, the same for every placement.
double LeerlingKostenBasis(const CAfdeling& afd, const LeerlingKostenFactoren& f);
LeerlingVakTermen BerekenLeerlingVakTermen(const CAfdeling& afd, const LeerlingKostenFactoren& f,
                                           const CVak* s, int l);
inline void TelOp(double& kosten, const LeerlingVakTermen& t, std::int32_t straf) {
    kosten += t.optimum;
    if (t.metMaximum) kosten += t.maximum;
    if (t.metKlassencluster) kosten += t.klassencluster;
    for (int i = 0; i < t.gemarkeerdeUren; ++i) kosten -= straf;
}
// The same plus, when the class-cluster terms count, the idle penalty for
// every period in which the student has nothing on the class-cluster line:
// the cost the assignment passes compare.
double ComputeKandidaatKosten(const CAfdeling& afd, const CLeerling& ll);

// The width cost of the subjects in slots 1..a into m_roosterbreedteKosten,
// keeping the line widths of level a for the next level. Needs a sorted
// department.
void ComputeRoosterbreedte(CAfdeling& afd, int a);
// The lower bound of the group-size cost of the subjects whose limits are the
// same on every line, into m_vakKosten; 0 while unplaceable students are
// allowed.
void ComputeVakKosten(CAfdeling& afd);
