// The scheme maker as the planner runs it: started by the run controller on
// its worker thread, stopped once the time budget is spent (or earlier when
// the search ends by itself), with the time the worker took to return after
// the stop, and the department checked as the run left it.

#include <algorithm>
#include <chrono>
#include <iostream>

#include "bench/BenchRun.h"
#include "bench/Checker.h"
#include "engine/RestCSOP.h"
#include "engine/RunController.h"
#include "engine/SchemaMaker.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

constexpr int kStandaardSeconden = 5;
// A pass times out after this share of the budget without an improvement,
// so that a run of a few seconds also sees the aangeslagen passes.
constexpr int kPassenPerBudget = 5;

}  // namespace

int DraaiSchemaMaker(BenchContext& ctx, JsonRegel& regel) {
    const Argumenten& arg = ctx.arg;
    CAfdeling& afd = ctx.afd;
    const int seconden = arg.seconden >= 0 ? arg.seconden : kStandaardSeconden;
    const int zoektijd = std::max(1, seconden / kPassenPerBudget);
    Random random(arg.seed);

    // A first assignment only for the allowance of unplaced students: the
    // scheme maker starts every pass from an empty assignment.
    auto t = std::chrono::steady_clock::now();
    int vertegenwoordigers = 0;
    const int maxNiet = BeginIndeling(afd, random, vertegenwoordigers);
    const double indelenMs = Ms(t);
    afd.m_zoektijd = zoektijd;
    afd.m_zoektijdAangeslagen = zoektijd;

    RestCSOP rest(afd);
    CRunController run;
    const CRunDelen delen{&afd, &rest, nullptr, nullptr, nullptr, nullptr, arg.seed};
    t = std::chrono::steady_clock::now();
    if (!run.StartSchemaMaker(delen, CSchemaMakerOpties{})) {
        std::cerr << "vorn2-bench: the run controller did not start the scheme maker\n";
        return kExitArgumenten;
    }
    const bool vanZelf = run.WachtOpWorker(std::chrono::seconds(seconden));
    const double wachtMs = Ms(t);
    const CSchemaMakerStatistiek voorStop = run.GetSchemaMakerStatistiek();
    const auto stopBegin = std::chrono::steady_clock::now();
    run.StopRun();
    const double stopRunMs = Ms(stopBegin);
    const double runMs = Ms(t);
    const CSchemaMakerStatistiek s = run.GetSchemaMakerStatistiek();
    const bool gevonden = s.besteKosten < CSchemaMaker::kGeenKosten;

    JsonRegel sm;
    sm.Geheel("passes", s.rondes)
        .Geheel("usable", s.bruikbaar)
        .Geheel("complete", s.volledig)
        .Geheel("improvements", s.verbeteringen);
    if (gevonden)
        sm.Getal("best_cost", s.besteKosten).Getal("time_to_best_ms", Afgerond(s.tijdBeste));
    else
        sm.Null("best_cost").Null("time_to_best_ms");
    sm.Bool("search_ended", s.zoekenKlaar)
        .Bool("worker_returned_before_stop", vanZelf)
        .Bool("stopped", s.gestopt)
        .Bool("finished", s.klaar)
        .Getal("stop_latency_ms", Afgerond(run.GetStopDuur()))
        .Getal("stop_run_ms", Afgerond(stopRunMs))
        .Geheel("improvements_at_stop", voorStop.verbeteringen)
        .Geheel("usable_at_stop", voorStop.bruikbaar)
        .Geheel("count_mismatches", s.afwijkingen)
        .Getal("maker_total_ms", Afgerond(s.totaal))
        .Geheel("max_unplaced", afd.m_maxNietIndeelbaar)
        .Geheel("max_unplaced_before", maxNiet)
        .Geheel("search_seconds", zoektijd)
        .Geheel("seconds", seconden);

    JsonRegel resultaat, checker;
    bool heel = EindOordeel(afd, resultaat, checker);
    // After the fresh analysis the department must hold no violation either.
    const int naSorteren = Controleer(afd).Overtredingen();
    if (naSorteren > 0) {
        std::cerr << "vorn2-bench: " << naSorteren << " violation(s) after the fresh analysis\n";
        heel = false;
    }

    JsonRegel tijden = BouwTijden(ctx);
    tijden.Getal("assign", Afgerond(indelenMs))
        .Getal("wait", Afgerond(wachtMs))
        .Getal("run", Afgerond(runMs));

    regel.Tekst("engine", arg.engine)
        .Object("instance", Instantie(ctx, vertegenwoordigers))
        .Object("schemamaker", sm)
        .Object("result", resultaat)
        .Object("checker", checker);
    TijdTotResultaat(regel, gevonden, s.tijdEerste, s.tijdBeste);
    Hulpbronnen(ctx, tijden, regel);
    return heel ? kExitOk : kExitAfwijking;
}
