// Reads arbitrary bytes as a Morv file (by the first byte: the student or
// the subject file) into a department that has subjects and lines. Beyond not
// crashing or touching memory out of bounds: the limits hold, every placed
// student's line is a group of the subject, and what the writers make of the
// result reads again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "exchange/MorvFormaat.h"
#include "exchange/QxdFormaat.h"
#include "model/Afdeling.h"
#include "platform/UserInterface.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

void ExpectSound(const CAfdeling& afd) {
    Expect(afd.GetAantalLeerlingen() <= CAfdeling::kMaxLeerlingen);
    Expect(afd.m_aantalVakken <= CAfdeling::kMaxNieuweVakken);
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling* ll = afd.GetLeerling(i);
        for (int s = 1; s <= afd.m_aantalVakken; ++s) {
            const CVak* vak = afd.m_vakken[static_cast<std::size_t>(s)];
            const int lijn = ll->GetCluster(vak);
            if (vak != afd.m_stamVak && lijn != 0) Expect(vak->IsPlacedAt(lijn));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentUserInterface stil;
    SetUserInterface(&stil);
    if (size == 0) return 0;
    const std::string_view inhoud(reinterpret_cast<const char*>(data) + 1, size - 1);
    // One department for every run: making one costs more than a read.
    static auto afd = std::make_unique<CAfdeling>(9, 20, 2);
    afd->RemoveAllLeerlingen();
    afd->Initialize(9, 20, 2);
    afd->SetAantalStamklassen(1);
    for (const char* naam : {"WI", "NE", "EN", "A"}) afd->AddVakNaam(naam)->Place(2);
    if (data[0] % 2)
        LeesMorvVakken(inhoud, *afd);
    else
        LeesMorvLeerlingen(inhoud, *afd);
    ExpectSound(*afd);
    const std::string qxd = MaakQxd(*afd);
    const std::string morv = MaakMorvLeerlingen(*afd);
    MaakMorvVakken(*afd);
    MaakMorvKoppelingen(*afd);
    const int leerlingen = afd->GetAantalLeerlingen();
    LeesQxdLeerlingen(qxd, *afd);
    ExpectSound(*afd);
    LeesMorvLeerlingen(morv, *afd);
    ExpectSound(*afd);
    Expect(afd->GetAantalLeerlingen() <= leerlingen);
    return 0;
}
