// Reads a KQN file and imports it into a document, every dialog answered
// with OK: all classes chosen, the marking and the class-wide subjects as
// the first byte's bits say. Beyond not crashing: an import that ends leaves
// the document's department in place, and one that succeeds stays within the
// department's limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/Druv98Doc.h"
#include "exchange/KqnBestand.h"
#include "exchange/KqnDialogen.h"
#include "fuzz/DocumentFuzz.h"
#include "model/Afdeling.h"

namespace {

class KiesAlles : public fuzzhulp::BitsUserInterface {
  public:
    bool RunDialog(DialogData& data) override {
        if (auto* d = dynamic_cast<CAfdelingKeuzeDlgData*>(&data)) {
            d->m_geselecteerd.assign(d->m_klassen.size(), 1);
            d->m_markeren = (m_bits & 1) != 0;
            return true;
        }
        if (auto* d = dynamic_cast<CKlassikaalMarkering*>(&data)) {
            d->m_metGeselecteerd.assign(d->m_met.size(), (m_bits & 2) ? 1 : 0);
            d->m_zonderGeselecteerd.assign(d->m_zonder.size(), (m_bits & 4) ? 1 : 0);
            d->OnWisselGeselecteerden();
            return true;
        }
        if (auto* d = dynamic_cast<CKlassikaleVakkenDlgData*>(&data)) {
            d->m_geselecteerd.assign(d->m_vakken.size(), (m_bits & 8) ? 1 : 0);
            return true;
        }
        return false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("VORN2_HOME", "/tmp/vorn2-fuzz-home", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzzhulp::ZetBits<KiesAlles>(data[0]);
    static auto* klok = new fuzzhulp::SnelleKlok;
    const std::string_view inhoud(reinterpret_cast<const char*>(data + 1), size - 1);

    CKqnBestand bestand;
    bestand.LeesInhoud(inhoud);
    for (int i = 0; i < bestand.GetAantalRegels(); ++i) {
        const CKqnRegel& r = bestand.GetRegel(static_cast<std::size_t>(i));
        if (r.Ouder() >= i) __builtin_trap();
        std::string vak, groep;
        r.SplitVakGroep(vak, groep);
    }

    CDruv98Doc doc;
    doc.SetClock(klok);
    doc.SetTitle((data[0] & 16) ? "4" : "4.VDC");
    const CAfdeling* voor = &doc.GetAfdeling();
    if (!doc.LeesKqn("fuzz.kqn", inhoud)) {
        if (&doc.GetAfdeling() != voor) __builtin_trap();
        return 0;
    }
    const CAfdeling& afd = doc.GetAfdeling();
    if (afd.GetAantalLeerlingen() > CAfdeling::kMaxLeerlingen ||
        afd.GetAantalVakken() > CAfdeling::kMaxNieuweVakken ||
        afd.GetAantalStamklassen() > afd.GetAantalClusterlijnen())
        __builtin_trap();
    return 0;
}
