// Google Benchmark case of the exchange file's period-mode writer on the
// generated department L (1000 students) with its planted placement.

#include <benchmark/benchmark.h>

#include "bench/Generator.h"
#include "document/Druv98Doc.h"
#include "engine/RestCSOP.h"
#include "exchange/UitwisselBestand.h"
#include "model/Afdeling.h"
#include "platform/UserInterface.h"

namespace {

// Prepares one department in a document and then times the writer alone, which gets the same
// source, settings and clock text in each iteration. The interface lives on this function's stack,
// so both ways out unset it.
void BM_UitwisselPerioden(benchmark::State& state) {
    SilentUserInterface ui;
    SetUserInterface(&ui);
    BenchInstantie inst;
    std::string fout;
    if (!Genereer({"L", {}, 1}, inst, fout)) {
        state.SkipWithError(fout.c_str());
        SetUserInterface(nullptr);
        return;
    }
    // Planting works on the department inside inst, so it has to come before that department is
    // moved into the document; from then on it is reached through the document.
    ZetGeplant(inst, true);
    CDruv98Doc doc;
    doc.VervangAfdeling(std::move(inst.afdeling));
    doc.UpdateAfdeling(false);
    doc.GetRestclusters().CollectGroupStudents();
    CAfdeling& afd = doc.GetAfdeling();
    CUitwisselDocument bron{
        afd, doc.GetRestclusters(), doc.GetDocenten(), doc.GetLokalen(), false, false, "L", {}};
    CUitwisselInstellingen s;
    for (int p = 0; p < afd.GetAantalPerioden(); ++p) {
        // Each period maps to itself and is titled from 1: period 0 becomes Periode1.
        s.periodeMap.push_back(p);
        s.perioden.push_back({"Periode" + std::to_string(p + 1), "", "", ""});
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const CUitwisselUitkomst uit = WriteUitwisselPerioden(bron, s, {}, "17/12/2026 09:05:00");
        bytes = uit.tekst.size();
        benchmark::DoNotOptimize(bytes);
    }
    SetUserInterface(nullptr);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["students"] = afd.GetAantalLeerlingen();
}
BENCHMARK(BM_UitwisselPerioden)->Unit(benchmark::kMillisecond);

}  // namespace
