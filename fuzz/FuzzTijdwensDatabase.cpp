// Reads the input as a time-wish database file. Beyond not crashing: a read
// either fails and leaves the database empty, or succeeds with day texts
// that are safe to index, and what it writes reads back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/TijdwensDatabase.h"
#include "platform/Archive.h"
#include "platform/TextFile.h"

namespace {

std::string Write(const CTijdwensDatabase& db) {
    MemorySink sink;
    if (!db.WriteDatabase(sink)) __builtin_trap();
    return std::string(sink.bytes().begin(), sink.bytes().end());
}

void CheckRecords(const CTijdwensDatabase& db) {
    for (int i = 0; i < db.GetDocentCount(); ++i) {
        const CDocentTijdwens& d = db.GetDocent(i);
        if (d.GetNaam().find(',') != std::string::npos) __builtin_trap();
        for (int dag = 0; dag < kTijdwensDagen; ++dag) {
            const std::string& s = d.GetDag(dag).Get();
            if (s.size() != CDagWensen::kUren) __builtin_trap();
            if (s.find_first_not_of("01X") != std::string::npos) __builtin_trap();
        }
        if (d.CountHours() > kTijdwensDagen * CDagWensen::kUren) __builtin_trap();
        if (d.CountHalfDays() > 2 * kTijdwensDagen) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CTijdwensDatabase db;
    db.SetPath("fuzz.vdb");
    TextFile file = TextFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    if (!db.ReadDatabase(file)) {
        if (db.GetState() != 0 || db.GetDocentCount() != 0 || !db.GetNamen().empty())
            __builtin_trap();
        return 0;
    }
    if (db.GetState() != 1 && db.GetState() != 2) __builtin_trap();
    CheckRecords(db);

    // Once written, the file reads back to a database that writes the same.
    const std::string first = Write(db);
    CTijdwensDatabase again;
    TextFile firstFile = TextFile::FromText(first);
    if (!again.ReadDatabase(firstFile) || again.GetState() != db.GetState()) __builtin_trap();
    if (Write(again) != first) __builtin_trap();
    return 0;
}
