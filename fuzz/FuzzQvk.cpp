// Reads a QVK file into a document with a dialog that takes its columns as
// the first byte's bits say, over a department with students, groups and a
// link to carry over. Beyond not crashing: a refused read leaves the
// department in place, and one that succeeds stays within its limits and
// writes a file that reads back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/Druv98Doc.h"
#include "exchange/QvkKoppeling.h"
#include "fuzz/DocumentFuzz.h"
#include "model/Afdeling.h"
#include "platform/Archive.h"

namespace {

class Kies : public fuzzhulp::BitsUserInterface {
  public:
    bool RunDialog(DialogData& data) override {
        auto* d = dynamic_cast<CQvkKoppelingDlgData*>(&data);
        if (!d) return false;
        d->m_modus = m_bits & 1;
        for (std::size_t k = 0; k < d->m_kolommen.size(); ++k) {
            d->m_kolom1048[k] = (m_bits >> (1 + k % 3)) & 1;
            d->m_kolom1049[k] = (m_bits >> (4 + k % 3)) & 1;
        }
        d->m_maximum = (m_bits & 128) ? 1 : 30;
        return true;
    }
};

void Vul(CAfdeling& afd) {
    afd.SetAantalStamklassen(2);
    CVak* a = afd.AddVakNaam("A");
    CVak* b = afd.AddVakNaam("B");
    a->Place(1);
    b->Place(2);
    for (int i = 0; i < 3; ++i) {
        CLeerling* ll = afd.AddLeerling("L", "V", i & 1, "", 100);
        ll->m_nummer = std::to_string(i + 1);
        ll->AddVak(a);
        ll->SetCluster(a, 1);
        ll->AddVak(b);
        ll->SetCluster(b, 2);
    }
    afd.m_doorsnedeKoppelingen.AddKoppel(a->GetNummer(), 1, b->GetNummer(), 2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("VORN2_HOME", "/tmp/vorn2-fuzz-home", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzzhulp::ZetBits<Kies>(data[0]);
    static auto* klok = new fuzzhulp::SnelleKlok;
    const std::string_view inhoud(reinterpret_cast<const char*>(data + 1), size - 1);

    CDruv98Doc doc;
    doc.SetClock(klok);
    doc.SetTitle("4.VDC");
    Vul(doc.GetAfdeling());
    const CAfdeling* voor = &doc.GetAfdeling();
    if (!doc.LeesQvk(inhoud)) {
        if (&doc.GetAfdeling() != voor) __builtin_trap();
        return 0;
    }
    const CAfdeling& afd = doc.GetAfdeling();
    if (afd.GetAantalLeerlingen() > CAfdeling::kMaxLeerlingen ||
        afd.GetAantalVakken() > CAfdeling::kMaxNieuweVakken + 1 ||
        afd.GetAantalPerioden() > afd.GetPeriodeCapaciteit() ||
        afd.GetAantalStamklassen() > afd.GetAantalClusterlijnen())
        __builtin_trap();
    MemorySink sink;
    if (!SchrijfQvk(
            afd, [](int) { return std::string("K"); }, sink))
        __builtin_trap();
    CQvkBestand terug;
    const std::string tekst(sink.bytes().begin(), sink.bytes().end());
    if (terug.Lees(tekst) ||
        terug.m_leerlingen.size() != static_cast<std::size_t>(afd.GetAantalLeerlingen()))
        __builtin_trap();
    return 0;
}
