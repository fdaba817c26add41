// Maximaal Klassikaal: the command's refusals, the search until the time
// budget is spent, then the best links in place and every student assigned.

#include <iostream>
#include <stop_token>

#include "bench/BenchDocument.h"
#include "bench/BenchRun.h"
#include "bench/StopNa.h"
#include "engine/MaxKlassikaal.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/NaamLijst.h"
#include "model/VoortgangMelder.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

constexpr int kStandaardSeconden = 5;
// The settings store's default weight per home-class-identical group.
constexpr std::int32_t kStandaardGewicht = 1000;

// Records when the search found each better set of links: it reports every
// improvement as a text line.
class MkVolger : public CVoortgangObserver {
  public:
    // Keeps a reference, so the search object must outlive this observer.
    explicit MkVolger(const CMaxKlassikaal& mk) : m_mk(mk) {}
    void Percentage(std::int32_t) override {}
    void TekstRegel(const std::string&) override {
        // Text lines can arrive without a new improvement, so the counter decides. If it goes to 1
        // at 40 ms and to 2 at 90 ms, the first time stays 40 and the best becomes 90; lines in
        // between change nothing.
        if (m_mk.GetVerbeteringenRun() == m_gezien) return;
        m_gezien = m_mk.GetVerbeteringenRun();
        tijdTotBeste = Ms(start);
        if (tijdTotEerste < 0.0) tijdTotEerste = tijdTotBeste;
    }

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Negative means no improvement yet. The value can leave the run that way, so it is reported
    // together with a flag that says whether there was one.
    double tijdTotEerste = -1.0;
    double tijdTotBeste = 0.0;

  private:
    const CMaxKlassikaal& m_mk;
    int m_gezien = 0;
};

}  // namespace

// Refuses, assigns, searches and judges, in that order. Both refusals return before the JSON line
// is touched.
int DraaiMaxKlassikaal(BenchContext& ctx, JsonRegel& regel) {
    const Argumenten& arg = ctx.arg;
    CAfdeling& afd = ctx.afd;
    // Asked before the starting assignment, so a refusal here leaves the students as they were.
    if (const std::string nee = MaxKlassikaalNietMogelijk(afd); !nee.empty()) {
        TheUserInterface().ShowMessage(nee);
        std::cerr << "vorn2-bench: Maximaal Klassikaal refused this department\n";
        return kExitArgumenten;
    }
    const int seconden = arg.seconden >= 0 ? arg.seconden : kStandaardSeconden;
    const Clock& clock = SystemClock::Instance();
    Random random(arg.seed);

    auto t = std::chrono::steady_clock::now();
    int vertegenwoordigers = 0;
    const int maxNiet = BeginIndeling(afd, random, vertegenwoordigers);
    // Read now, because the search changes the assignment and this count with it.
    const int beginNiet = afd.m_aantalNietIngedeeld;
    const double indelenMs = Ms(t);

    // Declared outside the search block because the search takes its lists by reference and must
    // not outlive them.
    CNaamLijst eigenGroepen, eigenVakken;
    // The document's weights when there is one; it keeps what the search
    // writes back.
    CNaamLijst& groepGewichten = ctx.doc ? ctx.doc->m_mkLijst1 : eigenGroepen;
    CNaamLijst& vakGewichten = ctx.doc ? ctx.doc->m_mkLijst2 : eigenVakken;
    std::stop_source stop;
    JsonRegel samenvatting, mkJ;
    double runMs = 0.0;
    bool verbeterd = false;
    double totEerste = 0.0;
    double totBeste = 0.0;
    {
        // The search object lives in this block only; what the report needs afterwards is copied
        // out before it ends.
        CMaxKlassikaal mk(afd, groepGewichten, vakGewichten, kStandaardGewicht);
        if (const std::string fout = mk.Check(); !fout.empty()) {
            TheUserInterface().ShowMessage(fout);
            std::cerr << "vorn2-bench: Maximaal Klassikaal refused this department\n";
            return kExitArgumenten;
        }
        int kandidaten = 0;
        for (std::size_t r = 1; r < mk.GetVakken().size(); ++r)
            for (const CMkGroep& g : mk.GetVakken()[r].m_groepen)
                kandidaten += mk.GetStamLijn(g) == 0 && g.m_gewicht > 0;
        const double beginKwaliteit = mk.Kwaliteit();

        MkVolger volger(mk);
        mk.AddObserver(&volger);
        t = std::chrono::steady_clock::now();
        // Gives the improvement times the same zero as the run time.
        volger.start = t;
        {
            // The timer's scope closes with the run, before the run time is taken.
            CStopNa timer(stop, seconden);
            mk.Run(CRunContext(random, clock, stop.get_token()));
        }
        runMs = Ms(t);
        // The observer is destroyed before the search object, so its pointer is withdrawn first.
        mk.RemoveObserver(&volger);

        const int verbeteringen = mk.GetVerbeteringenRun();
        verbeterd = verbeteringen > 0;
        totEerste = volger.tijdTotEerste;
        totBeste = volger.tijdTotBeste;
        samenvatting = Samenvatting(
            mk.Kwaliteit(), afd.GetAantalLeerlingen() - afd.m_aantalNietIngedeeld,
            afd.m_aantalNietIngedeeld, mk.GetRonde(), verbeteringen > 0, volger.tijdTotBeste);
        // The best quality is what the search recorded; "quality_after" is computed on the
        // department as it stands now, so the two are reported separately.
        mkJ.Getal("quality_before", beginKwaliteit)
            .Getal("best_quality", mk.GetBesteKwaliteit())
            .Getal("quality_after", mk.Kwaliteit())
            .Geheel("candidate_groups", kandidaten)
            .Geheel("links", static_cast<std::int64_t>(mk.GetBesteLijst().size()))
            .Geheel("improvements", verbeteringen)
            .Geheel("rounds", mk.GetRonde())
            .Geheel("default_weight", kStandaardGewicht)
            .Geheel("max_unplaced", afd.m_maxNietIndeelbaar)
            .Geheel("max_unplaced_before", maxNiet)
            .Geheel("unplaced_before", beginNiet)
            .Bool("stopped", stop.stop_requested())
            .Geheel("seconds", seconden);
    }

    JsonRegel resultaat, checker;
    // Judges the department after the search has closed, and adds the result and checker objects.
    const bool eens = EindOordeel(afd, resultaat, checker);
    JsonRegel tijden = BouwTijden(ctx);
    tijden.Getal("assign", Afgerond(indelenMs)).Getal("run", Afgerond(runMs));

    regel.Tekst("engine", arg.engine)
        .Object("instance", Instantie(ctx, vertegenwoordigers))
        .Object("summary", samenvatting)
        .Object("maxklas", mkJ)
        .Object("result", resultaat)
        .Object("checker", checker);
    // Without an improvement the first time is still -1; the flag keeps it out of the report.
    TijdTotResultaat(regel, verbeterd, totEerste, totBeste);
    Hulpbronnen(ctx, tijden, regel);
    return eens ? kExitOk : kExitAfwijking;
}
