// The assignment engines: Indelen, the turbo and the scheme search, with the
// cost terms of both sides and the time of each phase.

#include <cmath>

#include "bench/BenchRun.h"
#include "bench/Checker.h"
#include "engine/Indeler.h"
#include "engine/Kosten.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// Used when the arguments leave the seconds negative. Of the three engines here, just the scheme
// search spends this budget.
constexpr int kStandaardZoektijd = 5;

}  // namespace

// Runs one engine, then judges the department twice: as the run left it, and after a fresh package
// analysis. The exit code needs both, because violations are taken from the first state and
// agreement on the cost from the second.
int DraaiIndelen(BenchContext& ctx, JsonRegel& regel) {
    const Argumenten& arg = ctx.arg;
    CAfdeling& afd = ctx.afd;
    // Zero counts as a given budget: -1 becomes 5, while 0 stays 0.
    const int seconden = arg.seconden >= 0 ? arg.seconden : kStandaardZoektijd;

    Random random(arg.seed);
    CIndeler indeler(afd, CRunContext(random, SystemClock::Instance()));
    auto t = std::chrono::steady_clock::now();
    indeler.SortPakketten();
    const double sorteerMs = Ms(t);
    // The count needs a sorted department, so it follows SortPakketten. The clock restarts after
    // it, which keeps the counting out of both the sort time and the run time.
    const int vertegenwoordigers = TelVertegenwoordigers(afd);
    t = std::chrono::steady_clock::now();
    // Filled by the scheme search alone; the blocks below read it under the "zoek" test, so the
    // other engines never report these defaults.
    ZoekStatistiek zoek;
    if (arg.engine == "indelen") {
        indeler.Indelen();
        indeler.VerdeelStamklassen();
    } else if (arg.engine == "turbo") {
        indeler.IndelenTurbo();
        indeler.VerdeelStamklassen();
    } else {
        // An engine name other than the two above ends up here, so this function expects "zoek" as
        // the third. Both search times get the same budget, whatever the department held before.
        afd.m_zoektijd = seconden;
        afd.m_zoektijdAangeslagen = seconden;
        // The flag is on for the search alone and off again before the cost is read and the
        // department is checked.
        afd.SetMakingSchema(true);
        zoek = indeler.ZoekSchema();
        afd.SetMakingSchema(false);
    }
    const double runMs = Ms(t);
    // Copied before the second SortPakketten on this same indeler, so the reported counts and
    // phase times belong to the run.
    const IndeelStatistiek stat = indeler.GetStatistiek();
    // Kept apart because m_kosten is read again after the fresh analysis; the report shows both
    // values and compares each with the checker's cost for the same state.
    const double kostenNaRun = afd.m_kosten;

    // Feasibility as the engine left it, before a new analysis would mend it.
    t = std::chrono::steady_clock::now();
    const CheckerUitkomst naRun = Controleer(afd);
    const double controleMs = Ms(t);

    // The cost of the final state: a fresh analysis, then both sides.
    t = std::chrono::steady_clock::now();
    // The earlier analysis has to be dropped first, or the next call would not be the fresh one
    // that the final cost is based on.
    afd.InvalidateSort();
    indeler.SortPakketten();
    const double herSorteerMs = Ms(t);
    const KostenTermen termen = BerekenKostenTermen(afd);
    const RoosterbreedteTermen breedte = BerekenRoosterbreedteTermen(afd);
    const CheckerUitkomst eind = Controleer(afd);
    // Checker minus engine, so a positive figure means the checker finds the higher cost. With
    // 1200.0005 against 1200 the difference is 0.0005, within the tolerance of 0.001; with
    // 1200.002 the two disagree.
    const double verschil = eind.kosten.totaal - afd.m_kosten;
    const bool eens = std::fabs(verschil) <= kTolerantie;

    JsonRegel instantie;
    InstantieBasis(ctx, vertegenwoordigers, instantie);
    instantie.Geheel("placements_counted", stat.aantalIndelingen)
        .Geheel("placements_max", stat.maxIndelingen)
        .Bool("turbo", stat.turbo)
        .Geheel("turbo_at_student", stat.turboBijLeerling);
    InstantieGeplant(ctx, instantie);

    JsonRegel termenJ;
    termenJ.Getal("optimum", termen.optimum)
        .Getal("maximum", termen.maximum)
        .Getal("klassencluster", termen.klassencluster)
        .Getal("unplaced", termen.nietIngedeeld)
        .Getal("width", termen.roosterbreedte)
        .Getal("width_net", breedte.netto)
        .Getal("width_gross", breedte.bruto)
        .Getal("width_over", breedte.overschrijding)
        .Getal("no_klassencluster", termen.geenKlassencluster)
        .Getal("klassencluster_idle", termen.leegloopKlassencluster)
        .Getal("marked_idle", termen.gemarkeerdeLeegloop);

    // Copied period by period from 0, so that it can be laid beside the checker's own net widths.
    std::vector<int> netto;
    for (int p = 0; p < afd.GetAantalPerioden(); ++p) netto.push_back(afd.m_nettoBreedte.At(p));
    JsonRegel resultaat;
    // Apart from m_kosten_after_run, these figures describe the state after the fresh analysis.
    resultaat.Getal("m_kosten", afd.m_kosten)
        .Getal("m_kosten_after_run", kostenNaRun)
        .Object("terms", termenJ)
        .Geheel("unplaced", afd.m_aantalNietIngedeeld)
        .Geheel("unplaced_weight", afd.m_gewichtNietIngedeeld)
        .Geheel("groups_over_max", eind.groepenBovenMaximum)
        .Geheel("excess_total", eind.overschrijdingTotaal)
        .Geheel("excess_worst", eind.overschrijdingGrootste)
        .Geheel("group_spread_worst", eind.grootsteSpreiding)
        .Lijst("home_class_sizes", eind.stamklasGrootte)
        .Lijst("home_class_boys", eind.stamklasJongens)
        .Lijst("home_class_girls", eind.stamklasMeisjes)
        .Geheel("klassencluster_line", afd.m_klassenclusterLijn)
        .Bool("klassencluster_candidate", eind.klassenclusterKandidaat)
        .Lijst("net_width", netto)
        .Geheel("gross_width", afd.m_brutoBreedte)
        .Tekst("assignment_signature", Handtekening(afd));

    JsonRegel checker;
    // Two states meet in this object: "violations" holds what the run itself left,
    // "violations_after_resort" what remains after the new analysis.
    checker.Getal("cost", eind.kosten.totaal)
        .Object("terms", CheckerTermen(eind.kosten))
        .Getal("difference", verschil)
        .Bool("agrees", eens)
        .Getal("cost_after_run", naRun.kosten.totaal)
        .Getal("difference_after_run", naRun.kosten.totaal - kostenNaRun)
        .Geheel("unplaced", eind.nietIngedeeld)
        .Geheel("unplaced_weight", eind.gewichtNietIngedeeld)
        .Lijst("net_width", eind.nettoBreedte)
        .Geheel("gross_width", eind.brutoBreedte)
        .Object("violations", Overtredingen(naRun))
        .Geheel("violations_after_resort", eind.Overtredingen());

    // Refers into the copy taken after the run, so the second sort does not show up in these phase
    // times.
    const IndeelTijden& f = stat.tijden;
    JsonRegel tijden = BouwTijden(ctx);
    tijden.Getal("sort", Afgerond(sorteerMs))
        .Getal("count", Afgerond(f.tellen))
        .Getal("first_pass", Afgerond(f.eersteRonde))
        .Getal("improvement_pass", Afgerond(f.optimalisatie))
        .Getal("turbo_count", Afgerond(f.turboTellen))
        .Getal("turbo_first_pass", Afgerond(f.turboEersteRonde))
        .Getal("turbo_rebuild", Afgerond(f.turboHerstel))
        .Getal("turbo_second_pass", Afgerond(f.turboTweedeRonde))
        .Getal("home_classes", Afgerond(f.stamklassen))
        .Getal("indelen", Afgerond(f.indelen))
        .Getal("run", Afgerond(runMs))
        .Getal("check", Afgerond(controleMs))
        .Getal("resort", Afgerond(herSorteerMs));

    regel.Tekst("engine", arg.engine).Object("instance", instantie);
    // The key is written either way, so a reader of the JSON finds null instead of a missing
    // field.
    if (ctx.heeftGeplant)
        regel.Object("planted", ctx.geplant);
    else
        regel.Null("planted");
    regel.Object("result", resultaat)
        .Getal("checker_cost", eind.kosten.totaal)
        .Object("checker", checker);
    // A search without improvements has no result to time. The other engines deliver one result at
    // the end, so a run of 12 ms gives 12 ms for both the first and the best.
    if (arg.engine == "zoek")
        TijdTotResultaat(regel, zoek.verbeteringen > 0, zoek.tijdTotEerste, zoek.tijdTotBeste);
    else
        TijdTotResultaat(regel, true, runMs, runMs);
    Hulpbronnen(ctx, tijden, regel);
    // The statistics object is added for the scheme search alone, with the budget after the
    // default was applied.
    if (arg.engine == "zoek") {
        JsonRegel z;
        z.Geheel("combinations", zoek.combinaties)
            .Geheel("pruned", zoek.afgewezen)
            .Geheel("complete", zoek.volledig)
            .Geheel("improvements", zoek.verbeteringen)
            .Getal("best_cost", zoek.besteKosten)
            .Getal("time_to_first_ms", zoek.tijdTotEerste)
            .Getal("time_to_best_ms", zoek.tijdTotBeste)
            .Getal("total_ms", zoek.totaal)
            .Bool("exhausted", zoek.uitgezocht)
            .Bool("stopped", zoek.gestopt)
            .Bool("timed_out", zoek.tijdOverschreden)
            .Geheel("search_seconds", seconden);
        regel.Object("search", z);
    }

    // A matching cost is not enough: a violation in the state before the fresh analysis also gives
    // the deviation code, even if that analysis mended it.
    return Oordeel(eens, naRun) ? kExitOk : kExitAfwijking;
}
