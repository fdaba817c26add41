// Reads a tree record and then a set record from the input. Beyond not
// crashing, whatever loads must hold the readers' promises: the tree stores
// back to bytes that reload to the same tree, its enumeration ascends, and a
// set never holds a number outside 1..1001.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/BBoom.h"
#include "model/DruvSet.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"

namespace {

std::vector<std::uint8_t> Store(const BBoom& tree, const RecordContext& ctx) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    tree.Serialize(ar, ctx);
    return sink.bytes();
}

void CheckTree(BBoom& tree, const RecordContext& ctx) {
    const std::vector<std::uint8_t> stored = Store(tree, ctx);
    if (stored.size() != 4 + 8 * static_cast<std::size_t>(tree.GetCount())) __builtin_trap();
    BBoom again;
    ArchiveReader ar(stored);
    again.Serialize(ar, ctx);
    if (!ar.AtEnd() || Store(again, ctx) != stored) __builtin_trap();

    tree.MakeEnumeratie();
    if (tree.GetEnumeratieCount() != tree.GetCount()) __builtin_trap();
    for (std::int32_t i = 0; i < tree.GetEnumeratieCount(); ++i) {
        const std::int32_t key = tree.GetEnumeratieElement(i);
        if (!tree.Contains(key)) __builtin_trap();
        if (i > 0 && tree.GetEnumeratieElement(i - 1) >= key) __builtin_trap();
    }
    tree.FreeEnumeratie();
}

void CheckSet(const DruvSet& s) {
    if (s.Contains(0) || s.Contains(1002)) __builtin_trap();
    int members = 0;
    for (int n = 1; n <= DruvSet::kMaxNummer; ++n) members += s.Contains(n) ? 1 : 0;
    if (members != s.Count(DruvSet::kMaxNummer) || members != s.Count(5000)) __builtin_trap();
    DruvSet rebuilt;
    for (int n = 1; n <= DruvSet::kMaxNummer; ++n)
        if (s.Contains(n)) rebuilt.Add(n);
    if (!(rebuilt == s)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RecordContext ctx;
    ArchiveReader ar(data, size);
    try {
        BBoom tree;
        tree.Serialize(ar, ctx);
        CheckTree(tree, ctx);

        DruvSet s;
        s.Serialize(ar, ctx);
        CheckSet(s);
    } catch (const ArchiveError&) {
        // A damaged record is refused; that is all a reader owes.
    }
    return 0;
}
