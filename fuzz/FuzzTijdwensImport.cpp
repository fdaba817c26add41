// Reads bytes as a KQN time-wish file or as an element export (the first
// byte chooses) into a time-wish database. Beyond not crashing: every
// import that is taken leaves a database that writes a file its own start-up
// reads back whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/TijdwensImport.h"
#include "platform/Archive.h"
#include "platform/TextFile.h"
#include "platform/UserInterface.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static SilentUserInterface ui;
    SetUserInterface(&ui);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view inhoud(reinterpret_cast<const char*>(data + 1), size - 1);
    CTijdwensDatabase db;
    if (data[0] & 1) {
        if (ReadKqnTijdwensen(db, inhoud)) return 0;
        if (!db.CheckDagIndelingen()) __builtin_trap();
    } else {
        db.SetIedereDagGelijk((data[0] & 2) != 0);
        db.SetAantalDagen(5);
        db.SetFrame(0, {1, 4, 5, 8});
        for (int d = 1; d <= 7; ++d) db.SetFrame(d, {1, 2 + d, 0, 0});
        ReadTijdwensElementen(db, inhoud);
    }
    if (db.GetState() != CTijdwensDatabase::kActief) __builtin_trap();
    MemorySink sink;
    if (!db.WriteDatabase(sink)) __builtin_trap();
    TextFile bestand = TextFile::FromText(std::string(sink.bytes().begin(), sink.bytes().end()));
    CTijdwensDatabase later;
    if (!later.ReadDatabase(bestand) || later.GetDocentCount() != db.GetDocentCount())
        __builtin_trap();
    return 0;
}
