/*
 * Keeps the list of exchange formats and hands a file to the first one that recognises it.
 * LeesInvoer asks VindLezer for the format and LeesMet runs its Lees, collecting the remarks made
 * on the way. An empty optional means success; after an error the result holds no department. The
 * base class refuses both directions, so a format overrides just what it supports.
 */
#include "exchange/UitwisselFormaat.h"

#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kKanNietLezen[] = "Vorn2 kan geen %%-bestanden lezen.";
constexpr char kKanNietSchrijven[] = "Vorn2 kan geen %%-bestanden schrijven.";
constexpr char kOnbekendFormaat[] = "Het formaat van het bestand %% is onbekend.";

char Klein(char c) {
    // Only A to Z are folded; accented letters must match byte for byte.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool GelijkBehalveHoofdletters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i])) return false;
    return true;
}

}  // namespace

std::string CFormaatFout::Tekst() const {
    switch (plaats.soort) {
        case CFoutPlaats::Soort::Regel:
            return reden + " (regel " + std::to_string(plaats.waarde) + ")";
        case CFoutPlaats::Soort::Byte:
            return reden + " (byte " + std::to_string(plaats.waarde) + ")";
        case CFoutPlaats::Soort::Geen:
            break;
    }
    return reden;
}

bool CUitwisselFormaat::Herkent(const CInvoer&) const {
    // A format that does not override this is never picked by VindLezer, though Vind still finds
    // it by name.
    return false;
}

std::optional<CFormaatFout> CUitwisselFormaat::Lees(const CInvoer&, const CUitwisselBron&,
                                                    CLeesResultaat&) const {
    return CFormaatFout{FillPlaceholders(kKanNietLezen, Naam()), {}};
}

std::optional<CFormaatFout> CUitwisselFormaat::Schrijf(const CUitwisselBron&, ByteSink&) const {
    return CFormaatFout{FillPlaceholders(kKanNietSchrijven, Naam()), {}};
}

void CFormaatLijst::VoegToe(std::unique_ptr<CUitwisselFormaat> formaat) {
    // Dropping null here lets the searches below dereference every entry.
    if (formaat) m_formaten.push_back(std::move(formaat));
}

const CUitwisselFormaat* CFormaatLijst::Vind(std::string_view naam) const {
    for (const auto& f : m_formaten)
        if (GelijkBehalveHoofdletters(f->Naam(), naam)) return f.get();
    return nullptr;
}

const CUitwisselFormaat* CFormaatLijst::VindLezer(const CInvoer& invoer) const {
    // Order of adding decides when several formats recognise the same input.
    for (const auto& f : m_formaten)
        if (f->KanLezen() && f->Herkent(invoer)) return f.get();
    return nullptr;
}

std::vector<std::string> CFormaatLijst::Filters(bool schrijven) const {
    std::vector<std::string> filters;
    for (const auto& f : m_formaten)
        if (schrijven ? f->KanSchrijven() : f->KanLezen()) filters.push_back(f->Filter());
    return filters;
}

const CFormaatLijst& Uitwisselformaten() {
    // Each format adds itself here as it comes.
    static const CFormaatLijst formaten;
    return formaten;
}

std::optional<CFormaatFout> LeesMet(const CUitwisselFormaat& formaat, const CInvoer& invoer,
                                    const CUitwisselBron& huidig, CLeesResultaat& uit) {
    std::optional<CFormaatFout> fout;
    {
        RemarkCollector opmerkingen;
        fout = formaat.Lees(invoer, huidig, uit);
        // Remarks are copied while the collector still exists, after a failed read as well, behind
        // those already in uit.
        uit.opmerkingen.insert(uit.opmerkingen.end(), opmerkingen.Remarks().begin(),
                               opmerkingen.Remarks().end());
    }
    // A department that was only partly read must not reach the caller.
    if (fout) uit.afdeling.reset();
    return fout;
}

std::optional<CFormaatFout> LeesInvoer(const CFormaatLijst& formaten, const CInvoer& invoer,
                                       const CUitwisselBron& huidig, CLeesResultaat& uit) {
    const CUitwisselFormaat* formaat = formaten.VindLezer(invoer);
    if (!formaat) {
        uit.afdeling.reset();
        return CFormaatFout{FillPlaceholders(kOnbekendFormaat, invoer.pad), {}};
    }
    return LeesMet(*formaat, invoer, huidig, uit);
}
