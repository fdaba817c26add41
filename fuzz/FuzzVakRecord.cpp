// Reads arbitrary bytes as a subject record (or, by the first byte, as a
// whole scheme record). Beyond not crashing or touching memory out of
// bounds: a damaged record raises ArchiveError and leaves the subject as it
// was, and a record that reads stores again to the same subject.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/ClusterSchema.h"
#include "model/RecordContext.h"
#include "model/Vak.h"
#include "platform/Archive.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<int> Placement(const CVak& v) {
    std::vector<int> out;
    for (int p = v.NextPlace(0); p != 0; p = v.NextPlace(p)) out.push_back(p);
    return out;
}

// The lines must rise strictly, so a line listed twice fails just as one beyond the line count
// does, and the walk must find as many lines as the subject counts groups.
void ExpectSound(const CVak& v) {
    const std::vector<int> lijnen = Placement(v);
    Expect(static_cast<int>(lijnen.size()) == v.GetAantalGroepen());
    int vorige = 0;
    for (int p : lijnen) {
        Expect(p > vorige && p <= v.GetAantalLijnen());
        vorige = p;
    }
    for (int p = 1; p <= v.GetAantalLijnen(); ++p) {
        // A pinned line must hold a group and a flagged line must not, so no line can be both.
        if (v.IsVast(p)) Expect(v.IsPlacedAt(p));
        if (v.IsGevlagd(p)) Expect(!v.IsPlacedAt(p));
    }
}

bool SameSubject(const CVak& a, const CVak& b) {
    if (a.GetNaam() != b.GetNaam() || a.GetAantalLijnen() != b.GetAantalLijnen() ||
        a.GetNummer() != b.GetNummer() || a.GetPositie() != b.GetPositie() ||
        a.GetUren(0) != b.GetUren(0) || Placement(a) != Placement(b))
        return false;
    for (int p = 1; p <= a.GetAantalLijnen(); ++p)
        if (a.IsVast(p) != b.IsVast(p) || a.IsGevlagd(p) != b.IsGevlagd(p)) return false;
    return true;
}

void FuzzSubject(const uint8_t* data, size_t size, const RecordContext& ctx) {
    std::uint16_t perioden = 2;
    CVak vak(5, 3, 3, 4, &perioden);
    // One known placement lets the catch block tell an untouched subject from one that a failed
    // read emptied or half filled.
    vak.Place(2);
    ArchiveReader ar(data, size);
    try {
        vak.Serialize(ar, ctx);
    } catch (const ArchiveError&) {
        Expect(vak.GetNaam() == "**" && Placement(vak) == std::vector<int>{2});
        return;
    }
    ExpectSound(vak);

    MemorySink sink;
    ArchiveWriter w(sink);
    // Both the write and the read back use this context, so the two directions agree on the format
    // and neither has a filler.
    RecordContext zonderFiller = ctx;
    zonderFiller.filler = nullptr;
    vak.Serialize(w, zonderFiller);
    // Built with another number and other sizes than vak, so a match has to come from the record.
    CVak terug(1, 0, 0, 4, &perioden);
    ArchiveReader r(sink.bytes());
    terug.Serialize(r, zonderFiller);
    // The reader must consume exactly what the writer produced; a leftover byte fails even when
    // the subjects match.
    Expect(r.AtEnd() && SameSubject(vak, terug));

    // The enumeration stays inside the list whatever the record held.
    vak.SavePlacement();
    // The cap bounds the time spent on one input, since the number of combinations depends on the
    // record.
    for (int i = 0; i < 64 && vak.IsCombinatieActief(); ++i) {
        vak.NextCombination();
        ExpectSound(vak);
    }
}

void FuzzScheme(const uint8_t* data, size_t size, const RecordContext& ctx) {
    CClusterSchema schema(6, 4, 1);
    ArchiveReader ar(data, size);
    try {
        schema.Serialize(ar, ctx);
    } catch (const ArchiveError&) {
        // After a failed read the scheme must still hold just its home-class subject, in slot 1.
        Expect(schema.GetAantalVakken() == 1 && schema.m_stamVak == schema.m_vakken[1]);
        return;
    }
    Expect(schema.GetAantalVakken() <= CClusterSchema::kMaxVakken);
    for (int i = 1; i <= schema.GetAantalVakken(); ++i) {
        const CVak& v = *schema.m_vakken[i];
        Expect(v.GetPositie() == i && v.GetAantalLijnen() == schema.GetAantalLijnen());
        // Looking up each number must return this very object, so two subjects sharing a number
        // would fail here.
        Expect(schema.GetVak(v.GetNummer()) == &v);
        ExpectSound(v);
    }
    schema.SortVakken();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    RecordContext ctx;
    // Bit 0 picks the old format and bit 1 the scheme, so a first byte of 3 reads an old-format
    // scheme and 0 a current-format subject.
    ctx.oldFormat = (data[0] & 1) != 0;
    if (data[0] & 2)
        FuzzScheme(data + 1, size - 1, ctx);
    else
        FuzzSubject(data + 1, size - 1, ctx);
    return 0;
}
