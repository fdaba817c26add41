// Reads a document file into a document. The first byte chooses the former
// format (QDV). Beyond not crashing: a refused file changes nothing of the
// document, and a file that is read saves to bytes that read again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The document reads its INI settings where ProgramPaths says; keep the
    // fuzzer away from the user's own.
    ::setenv("VORN2_HOME", "/tmp/vorn2-fuzz-home", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static CDruv98Doc* doc = new CDruv98Doc;
    const bool qdv = (data[0] & 1) != 0;
    const CAfdeling* voor = &doc->GetAfdeling();
    const CVdcLeesUitkomst uitkomst = doc->LeesDocument(data + 1, size - 1, qdv);
    if (!uitkomst.Gelukt()) {
        if (&doc->GetAfdeling() != voor) __builtin_trap();
        return 0;
    }
    MemorySink sink;
    if (!doc->SchrijfDocument(sink, "fuzz.vdc")) __builtin_trap();
    // Both documents live for the whole run: what a read changes is what
    // the next read replaces, and making a document per input took most of
    // the time.
    static CDruv98Doc* weer = new CDruv98Doc;
    const CVdcLeesUitkomst opnieuw =
        weer->LeesDocument(sink.bytes().data(), sink.bytes().size(), false);
    if (!opnieuw.Gelukt() || opnieuw.positie != sink.bytes().size()) __builtin_trap();
    if (weer->GetAfdeling().GetAantalLeerlingen() != doc->GetAfdeling().GetAantalLeerlingen())
        __builtin_trap();
    return 0;
}
