// Reads a KQN file as the exchange file's template and makes its time slices
// from a date text taken from the input's first line. Beyond not crashing:
// the counts never fall below the periods kept, and slices are made for
// every date or none.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/UitwisselInstellingen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view inhoud(reinterpret_cast<const char*>(data), size);
    CKqnTemplate t;
    t.LeesInhoud(inhoud);
    if (t.m_aantalPerioden < static_cast<int>(t.m_perioden.size())) std::abort();
    const std::string scheiding(inhoud.substr(0, inhoud.find('\n')));
    std::vector<CUitwisselTijdvak> tijdvakken;
    if (MaakTijdvakken(scheiding, t.m_eersteDatum, t.m_laatsteDatum, tijdvakken) &&
        tijdvakken.empty())
        std::abort();
    return 0;
}
