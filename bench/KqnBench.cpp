// Google Benchmark case of the KQN import: a generated file of 1000 students
// in ten classes, twelve clustered subjects on three lines each and one
// class-wide subject, with a teacher and a room per lesson.

#include <benchmark/benchmark.h>

#include <string>

#include "document/Druv98Doc.h"
#include "exchange/KqnDialogen.h"
#include "model/Afdeling.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

// Writes classes and subjects first, then the lessons, then the students, whose choices refer to
// those lessons by number.
std::string MaakKqn(int leerlingen, unsigned seed) {
    Random random(seed);
    const char* vakken[] = {"en", "wi", "bi", "ak", "gs", "fa",
                            "du", "na", "sk", "ec", "lo", "ckv"};
    constexpr int kVakken = 12;
    constexpr int kKlassen = 10;
    std::string kqn;
    const auto regel = [&kqn](const std::string& r) { kqn += r + "\r\n"; };
    // Becomes 4A,x,4B,x,4C and so on: each clustered lesson is open to all ten classes.
    std::string alle;
    for (int k = 0; k < kKlassen; ++k) {
        const std::string klas = std::string("4") + static_cast<char>('A' + k);
        regel("00K," + klas);
        alle += (k ? ",x," : "") + klas;
    }
    regel("00F,ne_");
    for (const char* v : vakken) regel(std::string("00F,") + v);
    // Subject v's lesson on line l is number 100 + 10 v + l.
    for (int v = 0; v < kVakken; ++v) {
        for (int l = 1; l <= 3; ++l) {
            const std::string les = std::to_string(100 + 10 * v + l * (v % 3 + 1));
            regel("0U," + les);
            regel("UN03");
            regel("Uk," + les + "," + alle);
            regel("Ul," + les + ",D" + les);
            regel("Ur," + les + ",L" + les);
            regel("Uf," + les + "," + vakken[v]);
        }
    }
    for (int k = 0; k < kKlassen; ++k) {
        const std::string les = std::to_string(900 + k);
        regel("0U," + les);
        regel("UN02");
        regel("Uk," + les + ",4" + static_cast<char>('A' + k));
        regel("Ul," + les + ",NE" + std::to_string(k));
        regel("Uf," + les + ",ne");
    }
    for (int s = 0; s < leerlingen; ++s) {
        const int k = s % kKlassen;
        regel("00T," + std::to_string(10000 + s) + ",Naam" + std::to_string(s));
        regel("Su" + std::to_string(s % 2) + ",Voor,x,4" + static_cast<char>('A' + k));
        regel("Sw2," + std::to_string(900 + k) + ",ne");
        // Steps of two from a random start give six different subjects, as 2 * i stays below 12:
        // start 3 gives 3, 5, 7, 9, 11, 1.
        const int eerste = random.Next() % kVakken;
        for (int i = 0; i < 6; ++i) {
            const int v = (eerste + 2 * i) % kVakken;
            const int l = random.Next() % 3 + 1;
            const int lijn = l * (v % 3 + 1);
            regel("Sw2," + std::to_string(100 + 10 * v + lijn) + "," + vakken[v] +
                  std::to_string(lijn));
        }
    }
    return kqn;
}

// Every dialog answered with its preselection.
class Preselectie : public SilentUserInterface {
  public:
    // Leaves the data as it came, so the preselection stands. Only the department choice gets
    // true; any other dialog gets false.
    bool RunDialog(DialogData& data) override {
        return dynamic_cast<CAfdelingKeuzeDlgData*>(&data) != nullptr;
    }
};

void BM_KqnImport(benchmark::State& state) {
    // Built once, before the loop, so generating the text is not timed.
    const std::string kqn = MaakKqn(1000, 1);
    Preselectie ui;
    SetUserInterface(&ui);
    for (auto _ : state) {
        // A new document per iteration, so no import meets the result of the one before; its
        // construction and destruction count in the time.
        CDruv98Doc doc;
        doc.SetTitle("4");
        if (!doc.LeesKqn("school.kqn", kqn)) state.SkipWithError("the import ended");
        benchmark::DoNotOptimize(doc.GetAfdeling().GetAantalLeerlingen());
    }
    // The preselection object lives on this stack frame, so the pointer to it must be withdrawn
    // before returning.
    SetUserInterface(nullptr);
    state.counters["bytes"] = static_cast<double>(kqn.size());
}
BENCHMARK(BM_KqnImport)->Unit(benchmark::kMillisecond);

}  // namespace
