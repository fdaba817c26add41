// The shared body of the fuzz targets that read students or subjects into a
// department and write the result back as QXD and Morv.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/MorvFormaat.h"
#include "exchange/QxdFormaat.h"
#include "model/Afdeling.h"
#include "platform/UserInterface.h"

namespace fuzzhulp {

inline void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

inline void ExpectSound(const CAfdeling& afd) {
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

using Lezer = void (*)(std::string_view, CAfdeling&);

// The first byte picks the reader: odd for the subjects, even for the students.
inline int LeesEnSchrijfTerug(const std::uint8_t* data, std::size_t size, Lezer vakken,
                              Lezer leerlingen) {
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
        vakken(inhoud, *afd);
    else
        leerlingen(inhoud, *afd);
    ExpectSound(*afd);
    const std::string qxd = MaakQxd(*afd);
    const std::string morv = MaakMorvLeerlingen(*afd);
    MaakMorvVakken(*afd);
    MaakMorvKoppelingen(*afd);
    const int aantal = afd->GetAantalLeerlingen();
    LeesQxdLeerlingen(qxd, *afd);
    ExpectSound(*afd);
    LeesMorvLeerlingen(morv, *afd);
    ExpectSound(*afd);
    Expect(afd->GetAantalLeerlingen() <= aantal);
    return 0;
}

}  // namespace fuzzhulp
