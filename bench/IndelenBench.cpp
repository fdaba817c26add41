// Google Benchmark cases of the assignment on the generated departments R1
// and R2: the placement count alone, and the whole of Indelen with the time
// of its two passes as counters (R2 switches to the turbo at once, as its
// settings ask).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "bench/Generator.h"
#include "engine/Indeler.h"
#include "engine/IndelingRekenaar.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

constexpr unsigned kSeed = 1;

struct Opstelling {
    BenchInstantie inst;
    Random random{kSeed};
    std::unique_ptr<CIndeler> indeler;
};

// One department per size for the whole program, sorted once.
Opstelling& Haal(const std::string& maat) {
    static std::map<std::string, std::unique_ptr<Opstelling>> cache;
    auto& o = cache[maat];
    if (!o) {
        o = std::make_unique<Opstelling>();
        std::string fout;
        if (!Genereer({maat, {}, kSeed}, o->inst, fout)) std::abort();
        o->indeler = std::make_unique<CIndeler>(*o->inst.afdeling,
                                                CRunContext(o->random, SystemClock::Instance()));
        o->indeler->SortPakketten();
    }
    return *o;
}

void Tellen(benchmark::State& state, const std::string& maat) {
    Opstelling& o = Haal(maat);
    std::int64_t plaatsingen = 0;
    for (auto _ : state) {
        int aantal = 0;
        bool timedOut = false;
        std::int32_t gewicht = 0;
        // A deadline far away: the count runs to its end.
        CIndelingRekenaar rekenaar;
        o.indeler->TelIndelingen(&rekenaar, aantal, SystemClock::Instance().Seconds() + 100000,
                                 timedOut, gewicht);
        benchmark::DoNotOptimize(aantal);
        plaatsingen = 0;
        for (int i = 1; i <= o.inst.afdeling->GetAantalLeerlingen(); ++i)
            plaatsingen += o.inst.afdeling->GetLeerling(i)->m_aantalIndelingen;
    }
    state.counters["placements"] = static_cast<double>(plaatsingen);
    state.counters["placements_per_s"] = benchmark::Counter(
        static_cast<double>(plaatsingen), benchmark::Counter::kIsIterationInvariantRate);
}

void Indelen(benchmark::State& state, const std::string& maat) {
    Opstelling& o = Haal(maat);
    double eerste = 0.0, tweede = 0.0, tellen = 0.0;
    for (auto _ : state) {
        o.indeler->Indelen();
        const IndeelTijden& t = o.indeler->GetStatistiek().tijden;
        tellen += t.tellen;
        eerste += t.eersteRonde + t.turboEersteRonde;
        tweede += t.optimalisatie + t.turboTweedeRonde;
        benchmark::DoNotOptimize(o.inst.afdeling->m_kosten);
    }
    state.counters["count_ms"] = benchmark::Counter(tellen, benchmark::Counter::kAvgIterations);
    state.counters["first_pass_ms"] =
        benchmark::Counter(eerste, benchmark::Counter::kAvgIterations);
    state.counters["second_pass_ms"] =
        benchmark::Counter(tweede, benchmark::Counter::kAvgIterations);
    state.counters["turbo"] = o.indeler->GetStatistiek().turbo ? 1 : 0;
}

BENCHMARK_CAPTURE(Tellen, R1, std::string("R1"))->Unit(benchmark::kMillisecond);
// R2's full count takes some 20 seconds.
BENCHMARK_CAPTURE(Tellen, R2, std::string("R2"))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Indelen, R1, std::string("R1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Indelen, R2, std::string("R2"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
