/*
 * Recomputes the cost of an assignment and counts its broken placement rules. Controleer first
 * copies the subjects into slots and then the students, whose clusters build up the head count and
 * weight of each group. The later passes work mostly from those copies: placement per student,
 * links, group sizes, timetable width, idle periods and home classes. Subjects are addressed by
 * slot, while links and limits use subject numbers, so slotVanNummer translates between them.
 * Slots, lines and students count from 1, periods from 0.
 */
#include "bench/Checker.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

// Size of the per-line arrays. Index 0 is not a line, so the highest usable line is kLijnen - 1.
constexpr std::size_t kLijnen = kMatrixLijnen;

// What the checker knows of one subject slot, copied out once.
struct Vak {
    const CVak* vak = nullptr;
    int nummer = 0;
    bool klassikaal = false;
    bool stam = false;
    std::vector<int> uren;           // per period
    std::array<bool, kLijnen> op{};  // lines with a group
    std::array<int, kLijnen> aantal{};
    // Sum of kans per line. Times 0.01 it is the expected group size: students with kans 100 and
    // 50 together count as 1.5.
    std::array<std::int64_t, kLijnen> gewicht{};
};

// What the checker knows of one student: per slot its taken flag and cluster.
struct Leerling {
    int kans = 0;
    int geslacht = 0;
    std::vector<char> neemt;   // by slot
    std::vector<int> cluster;  // by slot
    // 0 means the subject is not pinned.
    std::vector<int> pin;      // by slot
};

// True when both subjects have hours in the same period. Hours 2/0 and 0/3 share none, while 2/1
// and 0/3 meet in the second period. Both vectors must have the same length, which holds because
// each gets one value per period.
bool GemeenUur(const Vak& a, const Vak& b) {
    for (std::size_t t = 0; t < a.uren.size(); ++t)
        if (a.uren[t] > 0 && b.uren[t] > 0) return true;
    return false;
}

double Kwadraat(double x) {
    return x * x;
}

}  // namespace

CheckerUitkomst Controleer(const CAfdeling& afd) {
    CheckerUitkomst u;
    // Capped so that a line number never runs past the fixed arrays.
    const int lijnen = std::min<int>(afd.m_aantalLijnen, static_cast<int>(kLijnen) - 1);
    const int perioden = afd.m_aantalPerioden;
    const int slots = afd.m_aantalVakken;
    const int aantalLeerlingen = afd.GetAantalLeerlingen();

    // Subjects, in slot order 1..count; slot 0 stays empty.
    std::vector<Vak> vakken(static_cast<std::size_t>(slots + 1));
    // Maps a subject number to its slot. 0 means no such subject, which works because slot 0 is
    // never filled.
    std::vector<int> slotVanNummer(kMatrixVakken, 0);
    int stamSlot = 0;
    for (int a = 1; a <= slots; ++a) {
        Vak& v = vakken[static_cast<std::size_t>(a)];
        v.vak = afd.m_vakken[static_cast<std::size_t>(a)];
        v.nummer = v.vak->m_nummer;
        v.klassikaal = v.vak->m_klassikaal != 0;
        v.stam = v.vak == afd.m_stamVak;
        if (v.stam) stamSlot = a;
        for (int t = 0; t < perioden; ++t) v.uren.push_back(v.vak->GetUren(t));
        for (int l = 1; l <= lijnen; ++l) v.op[static_cast<std::size_t>(l)] = v.vak->IsPlacedAt(l);
        if (v.nummer >= 0 && v.nummer < kMatrixVakken)
            slotVanNummer[static_cast<std::size_t>(v.nummer)] = a;
    }
    // The number of home classes is the number of lines on which the home class subject has a
    // group.
    int stamklassen = 0;
    if (stamSlot > 0)
        for (int l = 1; l <= lijnen; ++l)
            if (vakken[static_cast<std::size_t>(stamSlot)].op[static_cast<std::size_t>(l)])
                ++stamklassen;

    // Students, and the group counts and weights from their clusters.
    std::vector<Leerling> leerlingen(static_cast<std::size_t>(aantalLeerlingen + 1));
    std::int64_t totaalKans = 0;
    for (int i = 1; i <= aantalLeerlingen; ++i) {
        const CLeerling& bron = *afd.GetLeerling(i);
        Leerling& ll = leerlingen[static_cast<std::size_t>(i)];
        ll.kans = bron.GetKans();
        ll.geslacht = bron.m_geslacht;
        totaalKans += ll.kans;
        ll.neemt.assign(static_cast<std::size_t>(slots + 1), 0);
        ll.cluster.assign(static_cast<std::size_t>(slots + 1), 0);
        ll.pin.assign(static_cast<std::size_t>(slots + 1), 0);
        for (int a = 1; a <= slots; ++a) {
            Vak& v = vakken[static_cast<std::size_t>(a)];
            const CLeerlingVak& e = bron.GetEntry(v.nummer);
            const auto ua = static_cast<std::size_t>(a);
            ll.neemt[ua] = e.m_genomen != 0;
            ll.cluster[ua] = e.m_cluster;
            ll.pin[ua] = bron.GetVastLijn(v.vak);
            const int c = e.m_cluster;
            // Cluster 0 means not placed, so there is nothing to check or add up.
            if (c == 0) continue;
            // A cluster on a subject that is not taken counts as an error and stays out of the
            // group sizes.
            if (!ll.neemt[ua]) {
                ++u.nietGenomen;
                continue;
            }
            // The first test also guards the array index in the second. A misplaced student is
            // still added to the size of that line below, as long as the line fits the arrays.
            if (c > lijnen || !v.op[static_cast<std::size_t>(c)]) ++u.buitenGroepen;
            if (c < static_cast<int>(kLijnen)) {
                ++v.aantal[static_cast<std::size_t>(c)];
                v.gewicht[static_cast<std::size_t>(c)] += ll.kans;
            }
        }
    }

    // Feasibility of each student's own placement.
    for (int i = 1; i <= aantalLeerlingen; ++i) {
        const Leerling& ll = leerlingen[static_cast<std::size_t>(i)];
        int geplaatst = 0, open = 0;
        int eerste = 0;  // first taken subject other than the home class, by slot
        for (int a = 1; a <= slots; ++a) {
            const auto ua = static_cast<std::size_t>(a);
            if (!ll.neemt[ua]) continue;
            const int c = ll.cluster[ua];
            // An unplaced pinned subject is no pin error. This test comes before the home class is
            // skipped, so pins on the home class are checked as well.
            if (ll.pin[ua] > 0 && c != 0 && c != ll.pin[ua]) ++u.pinFouten;
            if (a == stamSlot) continue;
            if (eerste == 0) eerste = a;
            (c != 0 ? geplaatst : open) += 1;
            if (c == 0) continue;
            // Starting after a counts each clashing pair once. Three subjects that share a line
            // and a period give three clashes.
            for (int b = a + 1; b <= slots; ++b) {
                const auto ub = static_cast<std::size_t>(b);
                if (b == stamSlot || !ll.neemt[ub] || ll.cluster[ub] != c) continue;
                if (GemeenUur(vakken[ua], vakken[ub])) ++u.urenBotsingen;
            }
        }
        // The home class shares no hours with anything when it has none; when
        // it has hours it must not clash either.
        if (stamSlot > 0 && ll.neemt[static_cast<std::size_t>(stamSlot)]) {
            const int c = ll.cluster[static_cast<std::size_t>(stamSlot)];
            // The loop does not run when the home class is unplaced. These pairs were left out
            // above, so none is counted twice.
            for (int b = 1; b <= slots && c != 0; ++b) {
                const auto ub = static_cast<std::size_t>(b);
                if (b == stamSlot || !ll.neemt[ub] || ll.cluster[ub] != c) continue;
                if (GemeenUur(vakken[static_cast<std::size_t>(stamSlot)], vakken[ub]))
                    ++u.urenBotsingen;
            }
            if (geplaatst > 0 && c == 0) ++u.zonderStamklas;
        }
        // A student with every subject open is not partly placed, and neither is one with every
        // subject placed. The home class counts on neither side.
        if (geplaatst > 0 && open > 0) ++u.deelsIngedeeld;
        // Only the first taken subject decides whether a student counts as unplaced. If it is open
        // while a later one is placed, the student is counted here and as partly placed too.
        if (eerste > 0 && ll.cluster[static_cast<std::size_t>(eerste)] == 0) {
            ++u.nietIngedeeld;
            u.gewichtNietIngedeeld += ll.kans;
        }
    }

    // Links, by subject number.
    auto inGroep = [&](const Leerling& ll, int nummer, int lijn, bool& neemt) {
        // An unknown number gives slot 0, so the student neither takes the subject nor sits in its
        // group. The caller gets both answers: taking the subject through neemt, sitting in the
        // group on this line as the result.
        const int a = nummer >= 0 && nummer < kMatrixVakken
                          ? slotVanNummer[static_cast<std::size_t>(nummer)]
                          : 0;
        neemt = a > 0 && ll.neemt[static_cast<std::size_t>(a)];
        return neemt && ll.cluster[static_cast<std::size_t>(a)] == lijn;
    };
    const CKoppelTabel& doorsnede = afd.m_doorsnedeKoppelingen;
    for (int k = 1; k <= doorsnede.GetAantal(); ++k) {
        const CKoppel& x = doorsnede.GetEerste(k);
        const CKoppel& y = doorsnede.GetTweede(k);
        for (int i = 1; i <= aantalLeerlingen; ++i) {
            bool nx = false, ny = false;
            const Leerling& ll = leerlingen[static_cast<std::size_t>(i)];
            // One error per student and link when both groups hold the student. The second lookup
            // is skipped when the first already fails.
            if (inGroep(ll, x.vak, x.lijn, nx) && inGroep(ll, y.vak, y.lijn, ny))
                ++u.doorsnedeFouten;
        }
    }
    const CKoppelTabel& identiek = *afd.m_identiekKoppelingen;
    for (int k = 1; k <= identiek.GetAantal(); ++k) {
        const CKoppel& x = identiek.GetEerste(k);
        const CKoppel& y = identiek.GetTweede(k);
        for (int i = 1; i <= aantalLeerlingen; ++i) {
            bool nx = false, ny = false;
            const Leerling& ll = leerlingen[static_cast<std::size_t>(i)];
            const bool inX = inGroep(ll, x.vak, x.lijn, nx);
            const bool inY = inGroep(ll, y.vak, y.lijn, ny);
            // A student in neither group is fine. Being in one group only is an error, whether the
            // other subject is on another line, still open or not taken at all.
            if ((inX || inY) && (!nx || !ny || inX != inY)) ++u.identiekFouten;
        }
    }

    // Group sizes.
    const int K = afd.m_klassenclusterLijn;
    const bool kc = afd.m_klassenclusterMaken;
    u.klassenclusterLijn = K;
    // Whole-number division, so the fraction is dropped: a total kans of 2500 over 3 home classes
    // gives 833, and g becomes 8.33. Without home classes it is 0, which also avoids dividing by
    // zero.
    u.klassenclusterGewicht = stamklassen > 0 ? totaalKans / stamklassen : 0;
    const double g = static_cast<double>(u.klassenclusterGewicht) * 0.01;
    double somOpt = 0.0, somMax = 0.0, somKc = 0.0;
    for (int a = 1; a <= slots; ++a) {
        const Vak& v = vakken[static_cast<std::size_t>(a)];
        int kleinste = -1, grootste = -1;
        for (int l = 1; l <= lijnen; ++l) {
            const auto ul = static_cast<std::size_t>(l);
            if (!v.op[ul]) continue;
            // The expected size as the program keeps it: single precision.
            const float e = static_cast<float>(static_cast<double>(v.gewicht[ul]) * 0.01);
            const double opt = afd.m_optima(v.nummer, l);
            const double max = afd.m_maxima(v.nummer, l);
            // The cost works on expected sizes. With e = 27.5, an optimum of 25 and a maximum of
            // 26, somOpt grows by 6.25 and somMax by 2.25.
            somOpt += Kwadraat(static_cast<double>(e) - opt);
            if (static_cast<double>(e) > max) somMax += Kwadraat(static_cast<double>(e) - max);
            if (kc && K > 0 && l == K) somKc += Kwadraat(static_cast<double>(e) - g);

            // From here on real heads count, not kans. A group can therefore exceed its maximum in
            // this tally while its expected size stays below it, or the other way round.
            const int n = v.aantal[ul];
            const int m = afd.m_maxima(v.nummer, l);
            if (n > m) {
                ++u.groepenBovenMaximum;
                u.overschrijdingTotaal += n - m;
                u.overschrijdingGrootste = std::max(u.overschrijdingGrootste, n - m);
            }
            // -1 stands for no group seen yet. It cannot be confused with an empty group, whose
            // size 0 must count as the smallest.
            kleinste = kleinste < 0 ? n : std::min(kleinste, n);
            grootste = std::max(grootste, n);
        }
        if (!v.stam && kleinste >= 0 && grootste > kleinste)
            u.grootsteSpreiding = std::max(u.grootsteSpreiding, grootste - kleinste);
    }
    CheckerKosten& k = u.kosten;
    k.optimum = afd.m_faktorOptimum * somOpt;
    k.maximum = afd.m_faktorMaximum * somMax;
    k.klassencluster = afd.m_faktorKlassencluster * somKc;
    k.nietIngedeeld = static_cast<double>(u.gewichtNietIngedeeld) *
                      static_cast<double>(afd.m_strafNietIngedeeld) * 0.01;

    // Timetable width: the subjects alone.
    std::vector<int> klassikaal(static_cast<std::size_t>(perioden), 0);
    // Indexed by line and then period: the width of a line is the largest number of hours among
    // the subjects with a group on it, not their sum.
    std::vector<std::vector<int>> breedte(static_cast<std::size_t>(lijnen + 1),
                                          std::vector<int>(static_cast<std::size_t>(perioden), 0));
    for (int a = 1; a <= slots; ++a) {
        const Vak& v = vakken[static_cast<std::size_t>(a)];
        for (int t = 0; t < perioden; ++t) {
            const auto ut = static_cast<std::size_t>(t);
            // Hours of class-wide subjects are kept apart. They count only in the test against the
            // maximum width and are not part of the net width.
            if (v.klassikaal) klassikaal[ut] += v.uren[ut];
            for (int l = 1; l <= lijnen; ++l)
                if (v.op[static_cast<std::size_t>(l)])
                    breedte[static_cast<std::size_t>(l)][ut] =
                        std::max(breedte[static_cast<std::size_t>(l)][ut], v.uren[ut]);
        }
    }
    u.nettoBreedte.assign(static_cast<std::size_t>(perioden), 0);
    // Net width adds up the lines per period, while gross width takes each line at its widest
    // period. A line of width 3/4 adds 3 and 4 to the net widths and 4 to the gross width.
    for (int l = 1; l <= lijnen; ++l) {
        int hoogste = 0;
        for (int t = 0; t < perioden; ++t) {
            const int b = breedte[static_cast<std::size_t>(l)][static_cast<std::size_t>(t)];
            u.nettoBreedte[static_cast<std::size_t>(t)] += b;
            hoogste = std::max(hoogste, b);
        }
        u.brutoBreedte += hoogste;
    }
    for (int t = 0; t < perioden; ++t) {
        const auto ut = static_cast<std::size_t>(t);
        k.breedteNetto += static_cast<double>(afd.m_faktorBreedte.At(t)) * u.nettoBreedte[ut];
        // With a net width of 28, 3 class-wide hours and a maximum of 30, the excess is 1. Staying
        // under the maximum earns nothing back.
        const int over = u.nettoBreedte[ut] + klassikaal[ut] - afd.m_maxBreedte.At(t);
        if (over > 0)
            k.breedteOver += static_cast<double>(over) * afd.m_faktorOverschrijdingBreedte.At(t);
    }
    k.breedteBruto = static_cast<double>(u.brutoBreedte) * afd.m_faktorNettoBruto;

    // Idle periods: the students not in a group on the line while some
    // subject on it has hours.
    auto leeg = [&](int l, int t, bool gewogen) {
        // Starts from everybody and takes off the groups of subjects with hours in period t.
        // Weighted, the result is in kans, otherwise in heads. A student in two such groups on the
        // line is taken off twice, so the result can drop below zero.
        std::int64_t rest = gewogen ? totaalKans : aantalLeerlingen;
        for (int a = 1; a <= slots; ++a) {
            const Vak& v = vakken[static_cast<std::size_t>(a)];
            if (v.uren[static_cast<std::size_t>(t)] == 0) continue;
            rest -= gewogen ? v.gewicht[static_cast<std::size_t>(l)]
                            : v.aantal[static_cast<std::size_t>(l)];
        }
        return rest;
    };
    if (kc) {
        // Without a class-cluster line a flat penalty applies instead of idle time. A line above
        // the range in use adds neither.
        if (K == 0) {
            k.geenKlassencluster = afd.m_strafGeenKlassencluster;
        } else if (K <= lijnen) {
            for (int t = 0; t < perioden; ++t)
                k.leegloopKlassencluster += static_cast<double>(afd.m_strafLeegloopKlassencluster) *
                                            static_cast<double>(leeg(K, t, true)) * 0.01;
        }
    }
    if (afd.m_strafGemarkeerdeLeegloop > 0) {
        for (int l = 1; l <= lijnen; ++l) {
            if (!afd.IsLijnGemarkeerd(l)) continue;
            for (int t = 0; t < perioden; ++t) {
                // The idle table holds 16-bit counts.
                const auto idle = static_cast<std::uint16_t>(leeg(l, t, false));
                k.gemarkeerdeLeegloop += static_cast<double>(idle) * afd.m_strafGemarkeerdeLeegloop;
            }
        }
    }
    k.totaal = k.optimum + k.maximum + k.klassencluster + k.nietIngedeeld + k.breedteNetto +
               k.breedteBruto + k.breedteOver + k.geenKlassencluster + k.leegloopKlassencluster +
               k.gemarkeerdeLeegloop;

    // Without a class-cluster line the flag keeps its default, true.
    if (K > 0) {
        int groepen = 0;
        for (int a = 1; a <= slots; ++a)
            if (a != stamSlot && K <= lijnen &&
                vakken[static_cast<std::size_t>(a)].op[static_cast<std::size_t>(K)])
                ++groepen;
        // The home class subject itself was left out of groepen, so this compares the other
        // subjects' groups on line K with the number of home classes.
        u.klassenclusterKandidaat = groepen == stamklassen;
    }

    // Home classes.
    if (stamSlot > 0) {
        u.stamklasGrootte.assign(static_cast<std::size_t>(stamklassen), 0);
        u.stamklasJongens.assign(static_cast<std::size_t>(stamklassen), 0);
        u.stamklasMeisjes.assign(static_cast<std::size_t>(stamklassen), 0);
        for (int i = 1; i <= aantalLeerlingen; ++i) {
            const Leerling& ll = leerlingen[static_cast<std::size_t>(i)];
            const int c = ll.cluster[static_cast<std::size_t>(stamSlot)];
            if (c < 1 || c > stamklassen) continue;
            const auto uk = static_cast<std::size_t>(c - 1);
            ++u.stamklasGrootte[uk];
            // A nonzero geslacht counts as a boy; DumpInstantie writes the same test as M or V.
            ++(ll.geslacht ? u.stamklasJongens : u.stamklasMeisjes)[uk];
        }
    }
    return u;
}
