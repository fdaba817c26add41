// The teacher placement (docenten) and the room placement (lokalen): the
// document's placement driver on the department's assignment, as teacher
// entry starts it, the outcome checked against the final rest-cluster plan.

#include <iostream>
#include <stop_token>

#include "bench/BenchDocLok.h"
#include "bench/BenchDocument.h"
#include "bench/BenchRun.h"
#include "bench/StopNa.h"
#include "engine/Indeler.h"
#include "engine/PlaatsDocLok.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// The search runs until it finds a placement or has tried every one, which
// on a large department can take hours; a planner presses Escape long
// before.
constexpr int kStandaardSeconden = 60;

int Weiger(const std::string& tekst) {
    std::cerr << "vorn2-bench: " << tekst << '\n';
    return kExitArgumenten;
}

}  // namespace

int DraaiDocLok(BenchContext& ctx, JsonRegel& regel) {
    const Argumenten& arg = ctx.arg;
    const bool docenten = arg.engine == "docenten";
    CAfdeling& afd = ctx.afd;
    CBenchDocument& doc = *ctx.doc;
    DocLokCSOP& sop = doc.GetDocLok(docenten);
    if (sop.GetAantalHouders() == 0)
        return Weiger(std::string("the department has no ") + (docenten ? "teachers" : "rooms"));

    const int seconden = arg.seconden >= 0 ? arg.seconden : kStandaardSeconden;
    doc.SeedRandom(arg.seed);
    // A generated department comes unassigned; a file's assignment is what
    // its holders were placed on.
    auto t = std::chrono::steady_clock::now();
    CIndeler indeler(afd, CRunContext(doc.GetRandom(), SystemClock::Instance()));
    indeler.SortPakketten();
    const int vertegenwoordigers = TelVertegenwoordigers(afd);
    if (ctx.inst) {
        indeler.Indelen();
        indeler.VerdeelStamklassen();
        doc.ClearRestclusterFlags();
    }
    const double indelenMs = Ms(t);

    t = std::chrono::steady_clock::now();
    doc.UpdateAfdeling(true);
    if (doc.GetRestclusters().GetAantalGroepen() == 0)
        return Weiger("the rest-cluster problem was refused, so the groups cannot be placed");
    const int w0 = doc.GetNettoRoosterbreedte();
    const double planMs = Ms(t);

    // The document's placement driver with the runner's stop: the document's
    // own command hands it no stop (and the runner records no time wishes).
    std::stop_source stop;
    t = std::chrono::steady_clock::now();
    doc.StartKlok();
    bool ok = false;
    {
        CStopNa timer(stop, seconden);
        ok = PlaatsDocLok(doc, docenten, false,
                          CRunContext(doc.GetRandom(), SystemClock::Instance(), stop.get_token()));
    }
    const double plaatsMs = Ms(t);
    if (docenten)
        doc.SetDocOK(ok);
    else
        doc.SetLokOK(ok);
    doc.UpdateAfdeling(true);
    const int w1 = doc.GetNettoRoosterbreedte();

    const BenchHouders houders = HoudersVan(sop, afd);
    const DocLokControle c = ControleerDocLok(afd, houders, doc.GetRestclusters().GetPlan());
    // A placement that says it succeeded holds every group once, every slot
    // full, without clash, with the fixed codes; a failed one leaves the
    // last attempt, whose faults are figures and not the check's verdict.
    const int overtredingen = c.Overtredingen() + c.zonderHouder + c.legeSlots;

    // The first attempt that succeeded, or the last better one kept.
    const double totBeste = doc.GetBewaard() > 0 ? doc.GetTijdBewaard() : plaatsMs;
    const JsonRegel samenvatting = Samenvatting(w1, c.gehouden, c.groepen - c.gehouden,
                                                1 + doc.GetHerhalingen(), ok, totBeste);

    const auto vast = static_cast<std::int64_t>(houders.vast.size());
    JsonRegel plaatsing;
    plaatsing.Bool("ok", ok)
        .Geheel("net_width_before", w0)
        .Geheel("net_width_after", w1)
        .Geheel("attempts", 1 + doc.GetHerhalingen())
        .Geheel("attempts_kept", doc.GetBewaard())
        .Geheel("holders", sop.GetAantalHouders())
        .Geheel("free_holders", sop.GetAantalVrijeHouders())
        .Geheel("groups", c.groepen)
        .Geheel("held", c.gehouden)
        .Geheel("without_holder", c.zonderHouder)
        .Geheel("held_twice", c.dubbel)
        .Geheel("empty_slots", c.legeSlots)
        .Geheel("line_clashes", c.lijnBotsingen)
        .Geheel("quarp_clashes", c.quarpBotsingen)
        .Geheel("fixed_codes", vast)
        .Geheel("fixed_broken", c.vasteFouten)
        .Geheel("violations", overtredingen)
        .Geheel("restarts", sop.GetTotalRestarts())
        .Bool("stopped", stop.stop_requested())
        .Geheel("seconds", seconden);

    const RestPlan plan = doc.GetRestclusters().GetPlan();
    JsonRegel restJ;
    restJ.Geheel("hours", plan.GetAantalUren())
        .Geheel("groups", doc.GetRestclusters().GetAantalGroepen())
        .Geheel("clusters", plan.probleem ? plan.probleem->GetAantalClusters() : 0)
        .Bool("computed", plan.computed);

    JsonRegel resultaat;
    resultaat.Getal("m_kosten", afd.m_kosten)
        .Geheel("unplaced", afd.m_aantalNietIngedeeld)
        .Tekst("assignment_signature", Handtekening(afd));

    JsonRegel tijden = BouwTijden(ctx);
    tijden.Getal("assign", Afgerond(indelenMs))
        .Getal("plan", Afgerond(planMs))
        .Getal("place", Afgerond(plaatsMs));

    regel.Tekst("engine", arg.engine)
        .Object("instance", Instantie(ctx, vertegenwoordigers))
        .Object("summary", samenvatting)
        .Object("placement", plaatsing)
        .Object("rest_plan", restJ)
        .Object("result", resultaat);
    const double totEerste = doc.GetBewaard() > 0 ? doc.GetTijdEersteBewaard() : plaatsMs;
    TijdTotResultaat(regel, ok, totEerste, totBeste);
    Hulpbronnen(ctx, tijden, regel);

    if (ok && overtredingen > 0) {
        std::cerr << "vorn2-bench: " << overtredingen << " violation(s) in the placement\n";
        return kExitAfwijking;
    }
    return kExitOk;
}
