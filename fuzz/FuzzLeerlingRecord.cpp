// Reads a student record into a small department. The first byte chooses the
// former format (no filler words). Beyond not crashing, whatever loads must
// hold the reader's promises: a refused record leaves the department as it
// was, a loaded one has clusters within the lines and counts that match the
// students, and it stores back to bytes that reload to the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/RecordContext.h"
#include "model/Vak.h"
#include "platform/Archive.h"

namespace {

constexpr int kLijnen = 5;

// One department for the whole run: every input adds one student and removes
// it again, which leaves the department as it was.
CAfdeling& Afdeling() {
    static std::unique_ptr<CAfdeling> afd = [] {
        auto a = std::make_unique<CAfdeling>(kLijnen, 20, 2);
        a->SetAantalStamklassen(2);
        const char* namen[] = {"wi", "ak", "du"};
        for (int i = 0; i < 3; ++i) {
            CVak* v = a->AddVakNaam(namen[i]);
            v->Place(i + 1);
            v->Place(i + 2);
            a->SetVakPeriodeWaarde(v, i + 1, 0);
        }
        a->AddLeerling("vast", "", 1, "", 100)->AddVak(a->m_vakken[2]);
        return a;
    }();
    return *afd;
}

std::vector<std::uint8_t> Store(const CLeerling& ll, const RecordContext& ctx) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    ll.Serialize(ar, ctx);
    return sink.bytes();
}

void CheckCounts(const CAfdeling& afd) {
    for (int n = 0; n < kMatrixVakken; ++n) {
        int aantal = 0;
        int gewicht = 0;
        for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
            if (afd.GetLeerling(i)->GetEntry(n).m_genomen) {
                ++aantal;
                gewicht += afd.GetLeerling(i)->GetKans();
            }
        if (aantal != afd.m_vakLeerlingen[n] || gewicht != afd.m_vakGewicht[n]) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    CAfdeling& afd = Afdeling();
    RecordContext ctx;
    ctx.oldFormat = (data[0] & 1) != 0;
    CLeerling* ll = afd.AddLeerling("", "", 1, "", 100);
    if (!ll) __builtin_trap();
    ArchiveReader ar(data + 1, size - 1);
    try {
        ll->Serialize(ar, ctx);
        for (int s = 0; s <= afd.m_aantalVakken; ++s) {
            const int c = ll->GetCluster(afd.m_vakken[s]);
            if (c < 0 || c > kLijnen) __builtin_trap();
        }
        CheckCounts(afd);
        const std::vector<std::uint8_t> stored = Store(*ll, ctx);
        CLeerling* again = afd.AddLeerling("", "", 1, "", 100);
        ArchiveReader ar2(stored);
        again->Serialize(ar2, ctx);
        if (!ar2.AtEnd() || Store(*again, ctx) != stored) __builtin_trap();
        afd.RemoveLeerling(again->GetVolgnummer());
    } catch (const ArchiveError&) {
        // A damaged record is refused and changes nothing of the student.
        if (!ll->GetAchternaam().empty() || ll->GetCluster(afd.m_vakken[2]) != 0) __builtin_trap();
    }
    afd.RemoveLeerling(ll->GetVolgnummer());
    CheckCounts(afd);
    if (afd.GetAantalLeerlingen() != 1) __builtin_trap();
    return 0;
}
