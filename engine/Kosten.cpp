// The quality measure and the tables it reads.

#include "engine/Kosten.h"

#include <algorithm>
#include <cstdint>

#include "engine/IndeelHulp.h"
#include "model/Afdeling.h"
#include "model/Check.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

// Prices a department's present placement, and one student's share in it, from tables of group
// sizes and idle periods. TelGroepen rebuilds the group tables from the students' placements and
// then the idle tables that follow from them. TelNietIngedeelden and ComputeRoosterbreedte fill
// the other figures. BerekenKostenTermen only reads all these, so they must be current before
// ComputeKosten. The functions per student price a placement against the group tables as they
// stand and change nothing, so their results serve to compare placements. Weights are in
// hundredths of a student, and lines and positions count from 1, cut off at the last matrix index.
int Lijnen(const CAfdeling& afd) {
    return std::min<int>(afd.m_aantalLijnen, kMatrixLijnen - 1);
}

int Vakken(const CAfdeling& afd) {
    return std::min<int>(afd.m_aantalVakken, kMatrixVakken - 1);
}

double Kwadraat(double x) {
    return x * x;
}

// A group's terms of the cost at the given weight; the maximum term only
// above the maximum, the class-cluster term only with klassencluster.
struct GroepTermen {
    double optimum = 0.0;
    double maximum = 0.0;
    double klassencluster = 0.0;
};

// Squares the distance to the optimum on either side, but to the maximum only above it. Weight
// 2650 with optimum 25 and maximum 26 gives 2.25 and 0.25 times their factors; a group exactly at
// its maximum pays no maximum term.
GroepTermen BerekenGroepTermen(const CAfdeling& afd, int v, int l, std::int32_t gewicht,
                               bool klassencluster) {
    GroepTermen t;
    const double e = VerwachteGrootte(gewicht);
    const double max = afd.m_maxima(v, l);
    t.optimum = Kwadraat(e - afd.m_optima(v, l)) * afd.m_faktorOptimum;
    if (e > max) t.maximum = Kwadraat(e - max) * afd.m_faktorMaximum;
    if (klassencluster)
        t.klassencluster =
            Kwadraat(e - afd.m_klassenclusterGewicht * 0.01) * afd.m_faktorKlassencluster;
    return t;
}

}  // namespace

// 2650 becomes 26.5. The product is formed in double and then narrowed to float; callers widen it
// again, so that rounding is part of every cost and another return type would shift the last bits.
float VerwachteGrootte(std::int32_t gewicht) {
    return static_cast<float>(gewicht * 0.01);
}

void TelGroepen(CAfdeling& afd) {
    const int lijnen = Lijnen(afd);
    for (int a = 1; a <= Vakken(afd); ++a)
        for (int l = 1; l <= lijnen; ++l) {
            afd.m_groepAantal(a, l) = 0;
            afd.m_groepGewicht(a, l) = 0;
        }
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (CVak* v = ll.m_eersteVak; !IsLegeVak(v);) {
            const CLeerlingVak& e = PositieEntry(ll, v);
            const int l = e.m_cluster;
            // Cluster 0 means the subject is not placed; a line past the matrices has no cell to
            // count in.
            if (l != 0 && l <= lijnen) {
                afd.m_groepAantal(v->m_positie, l) += 1;
                afd.m_groepGewicht(v->m_positie, l) += ll.GetKans();
            }
            v = e.m_volgendVak;
        }
    }
    // The idle tables are derived from the group tables just filled, so this must come last.
    BerekenLeegloop(afd);
}

// Starts each period of a line at the whole department and takes off the groups with hours then:
// of 30 students, groups of 12 and 10 in one period leave 8 idle. This needs a student's subjects
// on one line never to share a period, or the student would be taken off twice.
void BerekenLeegloop(CAfdeling& afd) {
    const int totaal = afd.GetTotaalGewicht();
    const int perioden = afd.m_aantalPerioden;
    const int lijnen = Lijnen(afd);
    for (int l = 1; l <= lijnen; ++l) {
        CPeriodeSet& leegloop = afd.m_leegloop[static_cast<std::size_t>(l)];
        std::vector<int>& gewicht = afd.m_leegloopGewicht[static_cast<std::size_t>(l)];
        leegloop.Fill(static_cast<std::uint16_t>(afd.GetAantalLeerlingen()));
        const int n = std::min<int>(perioden, static_cast<int>(gewicht.size()));
        std::fill(gewicht.begin(), gewicht.begin() + n, totaal);
        for (int j = 1; j <= Vakken(afd); ++j) {
            const CVak* v = afd.GetVakOpPositie(j);
            const int aantal = afd.m_groepAantal(j, l);
            const int gewichtJ = afd.m_groepGewicht(j, l);
            // Both must be zero to skip: students whose weights add up to 0 still lower the head
            // count.
            if (aantal == 0 && gewichtJ == 0) continue;
            for (int t = 0; t < n; ++t) {
                if (v->m_uren.At(t) == 0) continue;
                leegloop.At(t) = static_cast<std::uint16_t>(leegloop.At(t) - aantal);
                gewicht[static_cast<std::size_t>(t)] -= gewichtJ;
            }
        }
    }
}

// Judges a student by one subject: the first in the list that is not m_stamVak. A student without
// such a subject is not counted. The outcome thus hangs on the list order, hence the check on
// sorting.
void TelNietIngedeelden(CAfdeling& afd) {
    CCheck::Verify(afd.m_gesorteerd, CCheck::kFatal,
                   "Afdeling niet gesorteerd bij bepaling aantal niet ingedeelden");
    int aantal = 0;
    std::int32_t gewicht = 0;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        CVak* v = ll.m_eersteVak;
        while (!IsLegeVak(v) && v == afd.m_stamVak) v = ll.GetVolgendVak(v);
        if (!IsLegeVak(v) && ll.GetCluster(v) == 0) {
            ++aantal;
            gewicht += ll.GetKans();
        }
    }
    afd.m_aantalNietIngedeeld = aantal;
    afd.m_gewichtNietIngedeeld = gewicht;
}

bool KlassenclusterTelt(const CAfdeling& afd) {
    return afd.m_klassenclusterMaken && afd.m_klassenclusterLijn > 0;
}

KostenTermen BerekenKostenTermen(const CAfdeling& afd) {
    KostenTermen k;
    const bool klassencluster = KlassenclusterTelt(afd);
    const int kLijn = afd.m_klassenclusterLijn;
    const int perioden = afd.m_aantalPerioden;

    for (int a = 1; a <= Vakken(afd); ++a) {
        const CVak* s = afd.GetVakOpPositie(a);
        const int v = s->m_nummer;
        // Runs over the lines where the subject is placed, also when the group is still empty:
        // with optimum 20 an empty group costs 400 times the factor.
        for (int l = s->NextPlace(0); l != 0; l = s->NextPlace(l)) {
            const GroepTermen t = BerekenGroepTermen(afd, v, l, afd.m_groepGewicht(a, l),
                                                     klassencluster && l == kLijn);
            // The terms that do not apply are +0.0: adding them changes no bit.
            k.optimum += t.optimum;
            k.maximum += t.maximum;
            k.klassencluster += t.klassencluster;
        }
    }
    // The weight is in hundredths: 250 at penalty 40 costs 100.
    k.nietIngedeeld =
        static_cast<double>(afd.m_gewichtNietIngedeeld) * afd.m_strafNietIngedeeld * 0.01;
    k.roosterbreedte = afd.m_roosterbreedteKosten;
    if (afd.m_klassenclusterMaken) {
        if (kLijn == 0) {
            k.geenKlassencluster = afd.m_strafGeenKlassencluster;
        } else if (kLijn < kMatrixLijnen) {
            // Idle weight, not heads, hence the 0.01 below; the marked lines further on count
            // heads and go without it.
            const std::vector<int>& leeg = afd.m_leegloopGewicht[static_cast<std::size_t>(kLijn)];
            const int n = std::min<int>(perioden, static_cast<int>(leeg.size()));
            for (int t = 0; t < n; ++t)
                k.leegloopKlassencluster += static_cast<double>(afd.m_strafLeegloopKlassencluster) *
                                            leeg[static_cast<std::size_t>(t)] * 0.01;
        }
    }
    if (afd.m_strafGemarkeerdeLeegloop > 0) {
        for (int l = 1; l <= Lijnen(afd); ++l) {
            if (!afd.IsLijnGemarkeerd(l)) continue;
            const CPeriodeSet& leeg = afd.m_leegloop[static_cast<std::size_t>(l)];
            for (int t = 0; t < leeg.PeriodCount(); ++t)
                k.gemarkeerdeLeegloop +=
                    static_cast<double>(leeg.At(t)) * afd.m_strafGemarkeerdeLeegloop;
        }
    }
    return k;
}

// The exact change in the group's terms when kans is added, found by pricing the group twice; the
// tables stay as they are. From weight 2400 with kans 100 and optimum 25 the optimum term goes
// from 1 to 0, a change of -1 times the factor.
double KostenToename(const CAfdeling& afd, const CVak* s, int l, std::int32_t kans) {
    const int a = s->m_positie;
    const int v = s->m_nummer;
    const bool klassencluster = KlassenclusterTelt(afd) && l == afd.m_klassenclusterLijn;
    auto groep = [&](std::int32_t gewicht) {
        const GroepTermen t = BerekenGroepTermen(afd, v, l, gewicht, klassencluster);
        return t.optimum + t.maximum + t.klassencluster;
    };
    const std::int32_t gewicht = afd.m_groepGewicht(a, l);
    double toename = groep(gewicht + kans) - groep(gewicht);

    int uren = 0;
    const int perioden = std::min<int>(afd.m_aantalPerioden, s->m_uren.PeriodCount());
    for (int t = 0; t < perioden; ++t)
        if (s->m_uren.At(t) != 0) ++uren;
    // Each hour of the subject takes kans off the idle weight: penalty 5, kans 100 and 3 hours
    // save 15.
    if (klassencluster)
        toename -= static_cast<double>(afd.m_strafLeegloopKlassencluster) * kans * uren * 0.01;
    // Marked lines count heads, so the student saves one full penalty per hour whatever kans is.
    if (afd.m_strafGemarkeerdeLeegloop > 0 && afd.IsLijnGemarkeerd(l))
        toename -= static_cast<double>(uren) * afd.m_strafGemarkeerdeLeegloop;
    return toename;
}

void ComputeKosten(CAfdeling& afd) {
    afd.m_kosten = BerekenKostenTermen(afd).Som();
}

// Sums in 64-bit integers and converts at the end, so no rounding creeps in per period.
// Whole-class hours count towards the excess only: breadth 5 plus 2 such hours against a maximum
// of 6 is 1 over, while the net term still uses 5.
RoosterbreedteTermen BerekenRoosterbreedteTermen(const CAfdeling& afd) {
    RoosterbreedteTermen r;
    CPeriodeSet klassikaal;
    afd.GetKlassikaalSet(klassikaal);
    const int perioden = afd.m_nettoBreedte.PeriodCount();
    std::int64_t netto = 0;
    std::int64_t over = 0;
    for (int t = 0; t < perioden; ++t) {
        const std::int64_t breedte = afd.m_nettoBreedte.At(t);
        netto += std::int64_t{afd.m_faktorBreedte.At(t)} * breedte;
        const std::int64_t totaal = breedte + klassikaal.At(t);
        const std::int64_t max = afd.m_maxBreedte.At(t);
        if (totaal > max) over += (totaal - max) * afd.m_faktorOverschrijdingBreedte.At(t);
    }
    r.netto = static_cast<double>(netto);
    r.bruto = static_cast<double>(std::int64_t{afd.m_brutoBreedte} * afd.m_faktorNettoBruto);
    r.overschrijding = static_cast<double>(over);
    return r;
}

// Reads the options once for a whole series of placements; a later change of options needs a new
// object. A penalty of zero or less becomes 0, which switches the marked-line work off.
LeerlingKostenFactoren::LeerlingKostenFactoren(const CAfdeling& afd)
    : fOpt(afd.m_faktorOptimum),
      fMax(afd.m_faktorMaximum),
      fKc(afd.m_faktorKlassencluster),
      g(afd.m_klassenclusterGewicht * 0.01),
      klassencluster(KlassenclusterTelt(afd)),
      kLijn(afd.m_klassenclusterLijn),
      straf(afd.m_strafGemarkeerdeLeegloop > 0 ? afd.m_strafGemarkeerdeLeegloop : 0),
      perioden(afd.m_aantalPerioden) {}

// Charges every marked line as idle in all periods, before any subject is looked at: 2 marked
// lines, 40 periods and penalty 3 give 240.
double LeerlingKostenBasis(const CAfdeling& afd, const LeerlingKostenFactoren& f) {
    double kosten = 0.0;
    if (f.straf > 0)
        for (int l = 1; l <= Lijnen(afd); ++l)
            if (afd.IsLijnGemarkeerd(l)) kosten += static_cast<double>(f.perioden) * f.straf;
    return kosten;
}

namespace {

// Inlined into the loop of ComputeLeerlingKosten, which the turbo runs for
// every placement it tries.
inline LeerlingVakTermen VakTermen(const CAfdeling& afd, const LeerlingKostenFactoren& f,
                                   const CVak* s, int l) {
    LeerlingVakTermen t;
    const int a = s->m_positie;
    const int v = s->m_nummer;
    const double e = VerwachteGrootte(afd.m_groepGewicht(a, l));
    const double max = afd.m_maxima(v, l);
    // The growth of the square when one whole student joins: (e + 1 - opt)² - (e - opt)² = 2(e -
    // opt) + 1. With optimum 25 a group of 24 gives -1 and one of 26 gives 3, so smaller groups
    // attract.
    t.optimum = (2.0 * (e - afd.m_optima(v, l)) + 1.0) * f.fOpt;
    // Tests the size with the student added: at maximum 25 a group of 25 pays 1 times the factor,
    // one of 24 nothing.
    t.metMaximum = e + 1.0 > max;
    if (t.metMaximum) t.maximum = (2.0 * (e - max) + 1.0) * f.fMax;
    t.metKlassencluster = f.klassencluster && l == f.kLijn;
    if (t.metKlassencluster) t.klassencluster = (2.0 * (e - f.g) + 1.0) * f.fKc;
    if (f.straf > 0 && l != 0 && afd.IsLijnGemarkeerd(l))
        for (int p = 0; p < s->m_uren.PeriodCount(); ++p)
            if (s->m_uren.At(p) != 0) ++t.gemarkeerdeUren;
    return t;
}

}  // namespace

// Shares VakTermen with ComputeLeerlingKosten, so prices that CIndelingZoeker works out beforehand
// match those of the direct sum.
LeerlingVakTermen BerekenLeerlingVakTermen(const CAfdeling& afd, const LeerlingKostenFactoren& f,
                                           const CVak* s, int l) {
    return VakTermen(afd, f, s, l);
}

// Adds the base first and then the subjects in list order. CIndelingZoeker::Kosten adds in the
// same order; changing it in one place only could make equal costs differ in their last bits.
double ComputeLeerlingKosten(const CAfdeling& afd, const CLeerling& ll) {
    const LeerlingKostenFactoren f(afd);
    double kosten = LeerlingKostenBasis(afd, f);
    for (CVak* s = ll.m_eersteVak; !IsLegeVak(s);) {
        const CLeerlingVak& entry = PositieEntry(ll, s);
        TelOp(kosten, VakTermen(afd, f, s, entry.m_cluster), f.straf);
        s = entry.m_volgendVak;
    }
    return kosten;
}

double ComputeKandidaatKosten(const CAfdeling& afd, const CLeerling& ll) {
    double kosten = ComputeLeerlingKosten(afd, ll);
    if (KlassenclusterTelt(afd) && afd.m_klassenclusterLijn < CLeerling::kLijnSets) {
        const CPeriodeSet& opK = ll.m_lijnUren[static_cast<std::size_t>(afd.m_klassenclusterLijn)];
        // Adds the penalty period by period rather than multiplying, as CIndelingZoeker::Kosten
        // does, to keep the rounding the same.
        for (int t = 0; t < opK.PeriodCount(); ++t)
            if (opK.At(t) == 0) kosten += afd.m_strafLeegloopKlassencluster;
    }
    return kosten;
}

// Row a holds, per line and period, the largest hours among the subjects at positions 1 to a. It
// builds on row a - 1, so after a change at some position the rows from there on must be redone in
// rising order. The totals cover the first a positions only; a position out of range leaves
// everything as it was.
void ComputeRoosterbreedte(CAfdeling& afd, int a) {
    CCheck::Verify(afd.m_gesorteerd, CCheck::kFatal,
                   "Afdeling niet gesorteerd bij berekenen roosterbreedte");
    if (a < 1 || a > Vakken(afd)) return;
    CPeriodeSetMatrix& breedte = *afd.m_lijnBreedte;
    const int lijnen = Lijnen(afd);
    for (int l = 1; l <= lijnen; ++l) {
        if (a == 1)
            breedte(1, l).Clear();
        else
            breedte(a, l) = breedte(a - 1, l);
    }
    const CVak* s = afd.GetVakOpPositie(a);
    for (int l = s->NextPlace(0); l != 0; l = s->NextPlace(l)) breedte(a, l).MaxWith(s->m_uren);

    // Net adds the lines per period, gross adds each line's peak. Lines with breadths 2, 1 and 0,
    // 3 give net 2, 4 and gross 5.
    afd.m_nettoBreedte.Clear();
    int bruto = 0;
    for (int l = 1; l <= lijnen; ++l) {
        afd.m_nettoBreedte += breedte(a, l);
        bruto += breedte(a, l).Max();
    }
    afd.m_brutoBreedte = bruto;
    afd.m_roosterbreedteKosten = BerekenRoosterbreedteTermen(afd).Som();
}

// Prices each subject as if its weight were spread evenly over its groups, whatever the actual
// placement. The result stays 0 when m_maxNietIndeelbaar is not zero.
void ComputeVakKosten(CAfdeling& afd) {
    afd.m_vakKosten = 0.0;
    if (afd.m_maxNietIndeelbaar != 0) return;
    const int lijnen = Lijnen(afd);
    if (lijnen < 1) return;
    for (int a = 1; a <= Vakken(afd); ++a) {
        const CVak* s = afd.GetVakOpPositie(a);
        const int g = s->m_aantalGroepen;
        if (g <= 0) continue;
        const int v = s->m_nummer;
        const int opt = afd.m_optima(v, 1);
        const int max = afd.m_maxima(v, 1);
        // One even size can be priced only if optimum and maximum are the same on every line;
        // otherwise it would matter which lines the groups get, and the subject is left out.
        bool gelijk = true;
        for (int l = 2; l <= lijnen && gelijk; ++l)
            gelijk = afd.m_optima(v, l) == opt && afd.m_maxima(v, l) == max;
        if (!gelijk) continue;
        // Weight 5000 over 2 groups gives 25 each; with optimum 24 that costs 1 per group, so 2
        // times the factor.
        const double m = (afd.m_vakGewicht[static_cast<std::size_t>(v)] * 0.01) / g;
        afd.m_vakKosten += Kwadraat(m - opt) * g * afd.m_faktorOptimum;
        if (m > max) afd.m_vakKosten += Kwadraat(m - max) * g * afd.m_faktorMaximum;
    }
}
