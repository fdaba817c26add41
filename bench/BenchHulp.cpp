// The figures every engine of the runner reports.

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>

#include "bench/BenchRun.h"
#include "bench/BenchUi.h"
#include "bench/Checker.h"
#include "engine/Indeler.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/Vak.h"
#include "platform/Clock.h"
#include "platform/Random.h"

// Uses the steady clock, so a change of the system time during a run doesn't disturb the figure.
double Ms(std::chrono::steady_clock::time_point van) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - van)
        .count();
}

// Keeps three decimals, that is whole microseconds: 12.34567 becomes 12345.67, rounds to 12346 and
// returns as 12.346.
double Afgerond(double ms) {
    return std::round(ms * 1000.0) / 1000.0;
}

// Counts distinct packages straight from the students, apart from the package chain that
// TelVertegenwoordigers walks. Students without any subject share the empty key and count as one
// package together.
int TelPakketten(const CAfdeling& afd) {
    std::map<std::vector<int>, int> pakketten;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        std::vector<int> sleutel;
        for (int n = 0; n < kMatrixVakken; ++n) {
            if (!ll.GetEntry(n).m_genomen) continue;
            sleutel.push_back(n);
            sleutel.push_back(ll.GetVastLijn(ll.GetEntry(n).m_vak));
        }
        ++pakketten[sleutel];
    }
    return static_cast<int>(pakketten.size());
}

// Follows the chain of representatives until null or the sentinel. Call it after SortPakketten, as
// BeginIndeling does.
int TelVertegenwoordigers(const CAfdeling& afd) {
    int n = 0;
    for (const CLeerling* r = afd.m_pakketKop; r && r != afd.GetSentinel(); r = r->m_volgendePakket)
        ++n;
    return n;
}

// Hashes student, matrix place and cluster of every subject taken, in a fixed order. Equal
// assignments give equal text, so two runs can be compared by it; different ones could in
// principle collide.
std::string Handtekening(const CAfdeling& afd) {
    std::uint64_t h = 1469598103934665603ull;
    auto meng = [&](std::uint32_t w) {
        for (int b = 0; b < 4; ++b) {
            // Takes the bytes by shifting, lowest first, so the result doesn't depend on the byte
            // order of the machine.
            h ^= (w >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (int n = 0; n < kMatrixVakken; ++n) {
            const CLeerlingVak& e = ll.GetEntry(n);
            if (!e.m_genomen) continue;
            meng(static_cast<std::uint32_t>(i));
            meng(static_cast<std::uint32_t>(n));
            meng(e.m_cluster);
        }
    }
    // Sixteen hexadecimal digits and the closing zero; the padding keeps leading zeros, so the
    // length is constant.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

JsonRegel Overtredingen(const CheckerUitkomst& c) {
    JsonRegel j;
    j.Geheel("outside_groups", c.buitenGroepen)
        .Geheel("cluster_not_taken", c.nietGenomen)
        .Geheel("hour_clashes", c.urenBotsingen)
        .Geheel("pins", c.pinFouten)
        .Geheel("doorsnede", c.doorsnedeFouten)
        .Geheel("identiek", c.identiekFouten)
        .Geheel("partly_placed", c.deelsIngedeeld)
        .Geheel("placed_without_home_class", c.zonderStamklas)
        .Geheel("total", c.Overtredingen());
    return j;
}

JsonRegel CheckerTermen(const CheckerKosten& k) {
    JsonRegel j;
    j.Getal("optimum", k.optimum)
        .Getal("maximum", k.maximum)
        .Getal("klassencluster", k.klassencluster)
        .Getal("unplaced", k.nietIngedeeld)
        .Getal("width_net", k.breedteNetto)
        .Getal("width_gross", k.breedteBruto)
        .Getal("width_over", k.breedteOver)
        .Getal("no_klassencluster", k.geenKlassencluster)
        .Getal("klassencluster_idle", k.leegloopKlassencluster)
        .Getal("marked_idle", k.gemarkeerdeLeegloop);
    return j;
}

void InstantieBasis(const BenchContext& ctx, int vertegenwoordigers, JsonRegel& j) {
    const CAfdeling& afd = ctx.afd;
    int cluster = 0, klassikaal = 0, groepen = 0;
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
        // The home-class subject counts in neither kind, though m_aantalVakken below includes it,
        // so "subjects" can be one more than both kinds together.
        if (v == afd.m_stamVak) continue;
        if (v->IsKlassikaal()) {
            ++klassikaal;
        } else {
            ++cluster;
            // Only cluster subjects add to "groups"; ControleerDocLok also counts one group per
            // home class for each class-wide subject, so its total can be higher.
            groepen += v->m_aantalGroepen;
        }
    }
    if (ctx.inst)
        j.Tekst("size", ctx.arg.maat).TekstLijst("variants", ctx.arg.varianten);
    else
        j.Tekst("file", ctx.arg.bestand);
    j.Geheel("seed", ctx.arg.seed)
        .Geheel("students", afd.GetAantalLeerlingen())
        .Geheel("packages", TelPakketten(afd))
        .Geheel("package_representatives", vertegenwoordigers)
        .Geheel("cluster_subjects", cluster)
        .Geheel("class_wide_subjects", klassikaal)
        .Geheel("subjects", afd.m_aantalVakken)
        .Geheel("groups", groepen)
        .Geheel("home_classes", afd.GetAantalStamklassen())
        .Geheel("lines", afd.GetAantalClusterlijnen())
        .Geheel("periods", afd.GetAantalPerioden())
        .Geheel("total_kans", afd.GetTotaalGewicht());
}

void InstantieGeplant(const BenchContext& ctx, JsonRegel& j) {
    // A department read from a file has no planted figures, and these keys are then left out
    // altogether.
    if (!ctx.inst) return;
    const BenchInstantie& inst = *ctx.inst;
    j.Geheel("planted_fit", inst.geplantPassend)
        .Geheel("spoilt", inst.verstoord)
        .Geheel("planted_klassencluster", inst.geplantKlassencluster)
        .Geheel("doorsnede_links", inst.doorsnedeKoppelingen)
        .Geheel("identiek_links", inst.identiekKoppelingen)
        .Geheel("pinned_students", inst.gepindeLeerlingen)
        .Geheel("many_subjects_student", inst.veelVakkenLeerling);
}

JsonRegel Instantie(const BenchContext& ctx, int vertegenwoordigers) {
    JsonRegel j;
    InstantieBasis(ctx, vertegenwoordigers, j);
    InstantieGeplant(ctx, j);
    auto slots = [](const BenchHouders& h) {
        int n = 0;
        for (const BenchHouder& x : h.houders) n += static_cast<int>(x.vakken.size());
        return n;
    };
    j.Geheel("teachers", static_cast<std::int64_t>(ctx.docenten.houders.size()))
        .Geheel("teacher_slots", slots(ctx.docenten))
        .Geheel("teacher_fixed", static_cast<std::int64_t>(ctx.docenten.vast.size()))
        .Geheel("rooms", static_cast<std::int64_t>(ctx.lokalen.houders.size()))
        .Geheel("room_slots", slots(ctx.lokalen))
        .Geheel("room_fixed", static_cast<std::int64_t>(ctx.lokalen.vast.size()));
    return j;
}

// The times count only when something was found; otherwise both keys are written as null, whatever
// values the caller passed.
void TijdTotResultaat(JsonRegel& regel, bool gevonden, double eersteMs, double besteMs) {
    if (!gevonden) {
        regel.Null("seconds_first").Null("seconds_best");
        return;
    }
    // Rounds in milliseconds before dividing: 1234.5678 ms becomes 1234.568 and then 1.234568 s.
    regel.Getal("seconds_first", Afgerond(eersteMs) / 1000.0)
        .Getal("seconds_best", Afgerond(besteMs) / 1000.0);
}

JsonRegel Samenvatting(double kwaliteit, std::int64_t geplaatst, std::int64_t mislukt,
                       std::int64_t passes, bool gevonden, double tijdTotBesteMs) {
    JsonRegel j;
    j.Getal("quality", kwaliteit)
        .Geheel("placed", geplaatst)
        .Geheel("failed", mislukt)
        .Geheel("passes", passes);
    // The key is present either way, so a reader can tell "nothing found" from a time of zero.
    if (gevonden)
        j.Getal("time_to_best_ms", Afgerond(tijdTotBesteMs));
    else
        j.Null("time_to_best_ms");
    return j;
}

// Starts the object of times with the building of the department; the engine adds its own steps
// and Hulpbronnen closes it.
JsonRegel BouwTijden(const BenchContext& ctx) {
    JsonRegel j;
    j.Getal(ctx.inst ? "generate" : "load", Afgerond(ctx.bouwMs));
    return j;
}

// Passes only when the costs agree and the run left no violation. With a cost difference alone the
// message still ends in "0 violation(s)".
bool Oordeel(bool eens, const CheckerUitkomst& naRun) {
    if (eens && naRun.Overtredingen() == 0) return true;
    std::cerr << "vorn2-bench: " << (eens ? "" : "checker disagrees with m_kosten; ")
              << naRun.Overtredingen() << " violation(s)\n";
    return false;
}

// Checks the department twice: as the run left it, and after a fresh sort has recomputed m_kosten.
// The first shows what the run delivered, the second whether checker and program put the same cost
// on it.
bool EindOordeel(CAfdeling& afd, JsonRegel& resultaat, JsonRegel& checker) {
    // Taken before the new sort, which replaces m_kosten.
    const double kostenNaRun = afd.m_kosten;
    const CheckerUitkomst naRun = Controleer(afd);
    // A fresh analysis for the cost of the final state; it draws nothing at
    // random outside the aangeslagen search.
    Random random(1);
    // Marks the present sort as stale so that SortPakketten does its analysis again.
    afd.InvalidateSort();
    CIndeler(afd, CRunContext(random, SystemClock::Instance())).SortPakketten();
    const CheckerUitkomst eind = Controleer(afd);
    const double verschil = eind.kosten.totaal - afd.m_kosten;
    // The costs are floating-point sums, so they are compared within a tolerance. A cost that is
    // not a number fails the test as well.
    const bool eens = std::fabs(verschil) <= kTolerantie;

    resultaat.Getal("m_kosten", afd.m_kosten)
        .Getal("m_kosten_after_run", kostenNaRun)
        .Geheel("unplaced", afd.m_aantalNietIngedeeld)
        .Geheel("unplaced_weight", afd.m_gewichtNietIngedeeld)
        .Geheel("groups_over_max", eind.groepenBovenMaximum)
        .Geheel("excess_total", eind.overschrijdingTotaal)
        .Geheel("gross_width", afd.m_brutoBreedte)
        .Tekst("assignment_signature", Handtekening(afd));
    // The "violations" are those right after the run and decide the verdict; the count after the
    // new sort and "difference_after_run" are only reported.
    checker.Getal("cost", eind.kosten.totaal)
        .Object("terms", CheckerTermen(eind.kosten))
        .Getal("difference", verschil)
        .Bool("agrees", eens)
        .Getal("difference_after_run", naRun.kosten.totaal - kostenNaRun)
        .Geheel("unplaced", eind.nietIngedeeld)
        .Object("violations", Overtredingen(naRun))
        .Geheel("violations_after_resort", eind.Overtredingen());
    return Oordeel(eens, naRun);
}

// Makes the first assignment. The representatives are counted between the sort and Indelen, as in
// DraaiDocLok. Returns the m_maxNietIndeelbaar from before the call, which the caller can't read
// from the department once it has been raised.
int BeginIndeling(CAfdeling& afd, Random& random, int& vertegenwoordigers) {
    CIndeler indeler(afd, CRunContext(random, SystemClock::Instance()));
    indeler.SortPakketten();
    vertegenwoordigers = TelVertegenwoordigers(afd);
    indeler.Indelen();
    indeler.VerdeelStamklassen();
    const int oud = afd.m_maxNietIndeelbaar;
    // The bound rises to what this assignment left unplaced: with a bound of 5 and 8 unplaced it
    // becomes 8 and 5 is returned; with 3 unplaced nothing changes. After a raise the sort is done
    // anew, so that it works with the new bound.
    if (afd.m_aantalNietIngedeeld > oud) {
        afd.m_maxNietIndeelbaar = afd.m_aantalNietIngedeeld;
        afd.InvalidateSort();
        indeler.SortPakketten();
    }
    return oud;
}

// Adds the last two times and then puts the whole object into the line, so the engine's own times
// must be in tijden before this call.
void Hulpbronnen(const BenchContext& ctx, JsonRegel& tijden, JsonRegel& regel) {
    // Zeroed first, so a failing getrusage leaves zeros and not stray values.
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    // User and system time of the whole process, all threads together, so it can exceed the wall
    // time. 2 s and 500000 microseconds make 2000 + 500 = 2500 ms.
    const double cpuMs = (gebruik.ru_utime.tv_sec + gebruik.ru_stime.tv_sec) * 1000.0 +
                         (gebruik.ru_utime.tv_usec + gebruik.ru_stime.tv_usec) / 1000.0;
    tijden.Getal("wall", Afgerond(Ms(ctx.start))).Getal("cpu", Afgerond(cpuMs));
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB. It is the peak since the
    // process began, the building of the department included.
    regel.Object("time_ms", tijden)
        .Getal("peak_rss_mb", gebruik.ru_maxrss / 1024.0)
        .Geheel("messages", ctx.ui.Meldingen());
}
