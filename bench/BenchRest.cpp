// The rest-cluster coupling: the command's refusals and start, the worker's
// run until the time budget is spent, its closing assignment; the plan
// checked against the final assignment.

#include <iostream>
#include <map>
#include <set>
#include <stop_token>
#include <utility>

#include "bench/BenchRun.h"
#include "bench/StopNa.h"
#include "engine/Indeler.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/Leerling.h"
#include "model/Vak.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

constexpr int kStandaardSeconden = 5;

// Records when the solver found each better plan.
class RestVolger : public RestCSOPVolger {
  public:
    // The first better plan sets both times; later ones move the best time and cost alone, so with
    // one improvement the two times are equal.
    void OnNieuweBeste(const RestCSOP& solver) override {
        ++verbeteringen;
        tijdTotBeste = Ms(start);
        if (verbeteringen == 1) tijdTotEerste = tijdTotBeste;
        besteKosten = solver.GetBestCost();
    }
    void OnStatus(const RestCSOP&) override {}

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    int verbeteringen = 0;
    double tijdTotEerste = 0.0;
    double tijdTotBeste = 0.0;
    double besteKosten = 0.0;
};

// Both counts must be zero for a successful exit.
struct PlanControle {
    int leerlingBotsingen = 0;  // a student in two clusters on one quarp in a period
    int clusterBotsingen = 0;   // two hours of one cluster on one quarp
};

// The plan against the students' final groups, read from the department
// itself: a cluster line group holds the students placed on that line, a
// class-wide group the students of its home class.
PlanControle ControleerPlan(const CAfdeling& afd, const RestPlan& plan) {
    PlanControle c;
    // Without a problem there are no hours to check, so both counts stay zero.
    if (!plan.probleem) return c;
    // Students per subject number and group, the same pair by which the plan's groups are looked
    // up below.
    std::map<std::pair<int, int>, std::vector<int>> leden;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        for (int a = 1; a <= afd.m_aantalVakken; ++a) {
            const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
            // A class-wide subject includes every student with a home class, even one whose
            // package does not list it.
            if (!ll.HasVak(v) && !v->IsKlassikaal()) continue;
            // Home classes count from 0 and groups from 1, so home class 0 becomes group 1. A
            // student without a placement gives 0 or less and is left out.
            const int groep = v->IsKlassikaal() ? ll.GetStamklas() + 1 : ll.GetCluster(v);
            if (groep > 0) leden[{v->GetNummer(), groep}].push_back(i);
        }
    }
    // Per quarp and period, the cluster each student is taught in.
    std::map<std::pair<int, int>, std::map<int, int>> bezet;
    std::set<std::pair<int, int>> clusterOpQuarp;
    for (int h = 1; h <= plan.GetAantalUren(); ++h) {
        const RestCluster* cluster = plan.probleem->GetUurCluster(h);
        if (!cluster) continue;
        const int q = plan.GetQuarp(h);
        // Inserting fails when the pair is already there. If hours 3 and 7 of cluster 2 both lie
        // on quarp 5, the second adds one clash, and a third hour there would add another.
        if (!clusterOpQuarp.insert({q, cluster->m_index}).second) ++c.clusterBotsingen;
        for (int p = 0; p < cluster->GetPeriodeAantal(); ++p) {
            std::map<int, int>& wie = bezet[{q, p}];
            for (int g : cluster->GetGroepen(p)) {
                const RestGroep& rg = plan.probleem->GetGroep(g);
                // The lookup creates an empty list for a group without students, so such a group
                // adds nothing.
                for (int i : leden[{rg.vakNummer, rg.lijn}]) {
                    const auto [it, nieuw] = wie.emplace(i, cluster->m_index);
                    // The first cluster met stays the student's entry, and meeting that same
                    // cluster again is no clash. Clusters 2 and 4 on one quarp in period 0 count
                    // once; if they also meet in period 1 the total is two, so this counts
                    // meetings, not distinct students.
                    if (!nieuw && it->second != cluster->m_index) ++c.leerlingBotsingen;
                }
            }
        }
    }
    return c;
}

// Returns the exit code, so that a caller can refuse in a single statement.
int Weiger(const std::string& melding) {
    TheUserInterface().ShowMessage(melding);
    std::cerr << "vorn2-bench: the rest-cluster coupling refused this department\n";
    return kExitArgumenten;
}

}  // namespace

int DraaiRest(BenchContext& ctx, JsonRegel& regel) {
    const Argumenten& arg = ctx.arg;
    CAfdeling& afd = ctx.afd;
    // The coupling does not go together with a klassencluster or a home-class link subject; this
    // is settled before any student is assigned.
    if (afd.m_klassenclusterMaken || afd.m_stamklasKoppelVak != 0)
        return Weiger(Cat::RestclusterNietBijKlassencluster);
    const int seconden = arg.seconden >= 0 ? arg.seconden : kStandaardSeconden;
    const Clock& clock = SystemClock::Instance();
    Random random(arg.seed);

    auto t = std::chrono::steady_clock::now();
    int vertegenwoordigers = 0;
    const int maxNiet = BeginIndeling(afd, random, vertegenwoordigers);
    // Taken before the closing assignment below replaces these figures.
    const int beginNiet = afd.m_aantalNietIngedeeld;
    const double beginKosten = afd.m_kosten;
    const double indelenMs = Ms(t);

    // The command's greedy plan, then the worker's run on it.
    t = std::chrono::steady_clock::now();
    RestCSOP rest(afd);
    std::string melding;
    // Stays on from building the problem to the end of the closing assignment; the early return
    // has to clear it as well.
    afd.SetMakingRestclusters(true);
    if (!rest.BuildProblem(CRunContext(random, clock), {}, melding)) {
        afd.SetMakingRestclusters(false);
        return Weiger(melding);
    }
    rest.Setup();
    rest.BuildConflictMatrix();
    // The width of the greedy plan must be read before the run starts changing the plan. It is
    // also the fallback when the run finds nothing.
    const int gretig = rest.GetNettoRoosterbreedte();
    const double bouwMs = Ms(t);

    std::stop_source stop;
    RestVolger volger;
    // The solver holds a plain pointer to the observer, which is destroyed before the solver, so
    // it is taken away again after the run.
    rest.SetVolger(&volger);
    t = std::chrono::steady_clock::now();
    volger.start = t;
    {
        CStopNa timer(stop, seconden);
        rest.Run(CRunContext(random, clock, stop.get_token()), 0);
    }
    const double runMs = Ms(t);
    rest.SetVolger(nullptr);

    // The worker's close: the best plan's couplings, all students again.
    t = std::chrono::steady_clock::now();
    const bool gevonden = rest.IsFound();
    // Old links go even when no plan was found; the closing assignment then runs without any.
    afd.m_doorsnedeKoppelingen.RemoveAll();
    bool geregistreerd = true;
    // The best state is used only after a plan was found. Without one nothing had to be
    // registered, and the flag stays true.
    if (gevonden) geregistreerd = rest.GetBestState()->RegisterKoppelingen(rest.GetAantalUren());
    // The students still hold the placements of the starting assignment, which knew nothing of the
    // new links, so they are cleared before all are assigned again.
    afd.ResetIndelingen();
    {
        // This context is given no stop token, unlike that of the run: the closing assignment is
        // not part of the time budget.
        CIndeler indeler(afd, CRunContext(random, clock));
        indeler.SortPakketten();
        indeler.Indelen();
        indeler.VerdeelStamklassen();
    }
    if (gevonden) rest.SetComputed(true);
    afd.SetMakingRestclusters(false);
    const double slotMs = Ms(t);

    const RestPlan plan = rest.GetPlan();
    // Falls back on the greedy width, so the quality below can be computed with or without a plan.
    const int quarps = gevonden ? plan.CountQuarps() : gretig;
    // Without a plan found nothing was coupled: the greedy plan binds nothing.
    const PlanControle pc = gevonden ? ControleerPlan(afd, plan) : PlanControle{};
    const int klassikaleUren = afd.GetKlassikaleUren();
    // Replaces the gross width by the plan's quarps less the class-wide hours. With cost 500,
    // gross width 40, 34 quarps, 2 class-wide hours and factor 10 it is 500 - (40 - 34 + 2) * 10 =
    // 420; one quarp fewer gives 410.
    const double nettoKwaliteit =
        afd.m_kosten -
        static_cast<double>(afd.m_brutoBreedte - quarps + klassikaleUren) * afd.m_faktorNettoBruto;
    // Counted after the links were cleared and registered anew, so it holds those of this plan
    // alone.
    const int koppelingen = afd.m_doorsnedeKoppelingen.GetAantal();
    const int geplaatst = afd.GetAantalLeerlingen() - afd.m_aantalNietIngedeeld;

    const JsonRegel samenvatting =
        Samenvatting(nettoKwaliteit, geplaatst, afd.m_aantalNietIngedeeld, rest.GetTotalRestarts(),
                     gevonden, volger.tijdTotBeste);

    JsonRegel restJ;
    restJ.Bool("found", gevonden)
        .Geheel("hours", rest.GetAantalUren())
        .Geheel("groups", rest.GetAantalGroepen())
        .Geheel("clusters", plan.probleem ? plan.probleem->GetAantalClusters() : 0)
        .Geheel("quarps_greedy", gretig)
        .Geheel("quarps_best", quarps)
        .Geheel("gross_width", afd.m_brutoBreedte)
        .Geheel("class_wide_hours", klassikaleUren);
    // Without a plan the solver's best cost means nothing, so null is written.
    if (gevonden)
        restJ.Getal("best_cost", rest.GetBestCost());
    else
        restJ.Null("best_cost");
    restJ.Geheel("improvements", volger.verbeteringen)
        .Geheel("trial_assignments", rest.GetStatus())
        .Geheel("restarts", rest.GetTotalRestarts())
        .Geheel("doorsnede_links", koppelingen)
        .Bool("links_registered", geregistreerd)
        .Geheel("thoroughness", rest.GetGrondigheid())
        .Geheel("max_unplaced", afd.m_maxNietIndeelbaar)
        .Geheel("max_unplaced_before", maxNiet)
        .Geheel("unplaced_before", beginNiet)
        .Getal("m_kosten_before", beginKosten)
        .Geheel("student_clashes", pc.leerlingBotsingen)
        .Geheel("cluster_clashes", pc.clusterBotsingen)
        .Bool("stopped", rest.IsStopped())
        .Geheel("seconds", seconden);

    JsonRegel resultaat, checker;
    // This verdict covers the cost and the assignment; the plan has its own check, which joins in
    // at the exit code.
    const bool eens = EindOordeel(afd, resultaat, checker);

    JsonRegel tijden = BouwTijden(ctx);
    tijden.Getal("assign", Afgerond(indelenMs))
        .Getal("build", Afgerond(bouwMs))
        .Getal("run", Afgerond(runMs))
        .Getal("close", Afgerond(slotMs));

    regel.Tekst("engine", arg.engine)
        .Object("instance", Instantie(ctx, vertegenwoordigers))
        .Object("summary", samenvatting)
        .Object("rest", restJ)
        .Object("result", resultaat)
        .Object("checker", checker);
    // The times count from the start of the solver's run, not from the starting assignment.
    TijdTotResultaat(regel, gevonden, volger.tijdTotEerste, volger.tijdTotBeste);
    Hulpbronnen(ctx, tijden, regel);

    // Clashes are reported here because the general verdict does not look at the plan.
    if (pc.leerlingBotsingen + pc.clusterBotsingen > 0)
        std::cerr << "vorn2-bench: the plan puts " << pc.leerlingBotsingen << " student(s) and "
                  << pc.clusterBotsingen << " cluster(s) twice on one quarp\n";
    // The condition as a whole picks the code: a correct assignment with one clash in the plan
    // still ends as a deviation.
    return eens && pc.leerlingBotsingen + pc.clusterBotsingen == 0 ? kExitOk : kExitAfwijking;
}
