// Google Benchmark case of reading the time-wish database: 40,000 teachers
// with distinct names, read from memory, so the figure is the reader's own.

#include <benchmark/benchmark.h>

#include <string>

#include "model/TijdwensDatabase.h"
#include "platform/TextFile.h"

namespace {

// Builds the whole database as one string before the timing starts, then parses that same string
// in each iteration, so the cost of making the text stays out of the figure. A failed read or a
// wrong number of teachers ends the case with an error.
std::string TijdwensTekst(int docenten) {
    std::string s = "1\r\n1\r\n\r\n\r\n1131\r\n5\r\n8,12,13,16\r\n";
    for (int f = 1; f <= 7; ++f) s += "0,0,0,0\r\n";
    s += std::to_string(docenten) + "\r\n";
    // A day is a comma and 25 characters, so the row of teacher 0 is 7 + 7 x 26 = 189 characters
    // long.
    const std::string dag = "," + std::string(9, '0') + "11" + std::string(14, 'X');
    for (int i = 0; i < docenten; ++i) {
        s += "Docent" + std::to_string(i);
        for (int d = 0; d < 7; ++d) s += dag;
        s += "\r\n";
    }
    return s;
}

void LeesTijdwensen(benchmark::State& state) {
    const int docenten = static_cast<int>(state.range(0));
    const std::string tekst = TijdwensTekst(docenten);
    // One object takes the reads of all iterations: a read that added to the teachers already
    // there would give 80000 on the second pass.
    CTijdwensDatabase db;
    db.SetPath("bench.vdb");
    for (auto _ : state) {
        TextFile file = TextFile::FromText(tekst);
        if (!db.ReadDatabase(file) || db.GetDocentCount() != docenten)
            state.SkipWithError("the database was not read");
    }
    state.counters["teachers"] = docenten;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tekst.size()));
}

BENCHMARK(LeesTijdwensen)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
