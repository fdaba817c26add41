// Reads arbitrary bytes as a KQC file: the subjects, the students, and (for
// small departments) the couplings into a rest-cluster problem; then merges
// the department into the same bytes as template. Beyond not crashing or
// touching memory out of bounds: the limits hold, every stored student
// record has its 90 columns, and every merged record is 30 columns.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "exchange/KqcBestand.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentUserInterface stil;
    SetUserInterface(&stil);
    const std::string_view inhoud(reinterpret_cast<const char*>(data), size);
    // One department for every run: making one costs more than a read.
    static CAfdeling afd(9, 20, 2);
    afd.RemoveAllLeerlingen();
    afd.SetAantalStamklassen(1);
    LeesKqcVakken(inhoud, afd);
    Expect(afd.m_aantalVakken <= CAfdeling::kMaxNieuweVakken);
    LeesKqcLeerlingen(inhoud, afd, [](const std::string& naam) {
        return naam.empty() ? 0 : static_cast<unsigned char>(naam.back()) % 70;
    });
    Expect(afd.GetAantalLeerlingen() <= CAfdeling::kMaxLeerlingen);
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
        Expect(afd.GetLeerling(i)->m_kqcRecords.size() == 90);

    RestCSOP rest(afd);
    if (afd.GetAantalLeerlingen() <= 50) {
        Random random(1);
        std::string melding;
        if (rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding)) {
            rest.Setup();
            LeesKqcKoppelingen(inhoud, afd, rest);
        }
    }
    ZoekKqcKlassenclusterLijn(afd);
    const CKqcSchrijfBron bron{afd, &rest, nullptr, nullptr,
                               [](int k) { return std::string("K") + static_cast<char>('A' + k); }};
    const std::string uit = MergeKqc(inhoud, bron, 1);
    for (std::size_t begin = 0; begin < uit.size();) {
        const auto eind = uit.find("\r\n", begin);
        Expect(eind != std::string::npos && eind - begin == 30);
        begin = eind + 2;
    }
    MaakKqcSkelet(bron);
    return 0;
}
