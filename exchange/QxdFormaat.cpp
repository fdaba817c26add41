/*
 * Turns fixed-column student lines and slash-separated subject lists into a department's contents,
 * and writes the students back in the same columns. Both readers remove every student first, then
 * walk the pieces from LeesStukken and pass over one that repeats its predecessor. The student
 * reader finds subjects by name in the department, so they must be there beforehand: a code
 * without a match is dropped.
 */
#include "exchange/QxdFormaat.h"

#include <algorithm>

#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"

namespace {

// A line of 249 characters has room for the 30 name columns and 54 full subject groups of four.
constexpr std::size_t kRegelStuk = 249;
constexpr std::size_t kVakStuk = 99;
constexpr std::size_t kNaamBreedte = 30;

std::string ZonderRegeleinde(std::string_view stuk) {
    std::string uit(stuk);
    while (!uit.empty() && (uit.back() == '\n' || uit.back() == '\r')) uit.pop_back();
    return uit;
}

// Places the student on the line as the planner's fixed mark would allow.
void ZetGroep(CAfdeling& afd, CLeerling& ll, CVak* vak, int lijn) {
    afd.m_vastMerk[vak->m_nummer][static_cast<std::size_t>(lijn)] = 0;
    afd.SyncVakLijn(vak->m_nummer, lijn);
    if (!vak->IsPlacedAt(lijn) && !vak->IsGevlagd(lijn)) vak->Place(lijn);
    // The line may still not hold the subject here; the student then keeps the subject without a
    // group.
    if (vak->IsPlacedAt(lijn)) ll.SetCluster(vak, lijn);
}

}  // namespace

void LeesQxdLeerlingen(std::string_view inhoud, CAfdeling& afd) {
    afd.RemoveAllLeerlingen();
    afd.InvalidateSort();
    std::string vorige;
    bool eerste = true;
    for (const std::string& stuk : LeesStukken(inhoud, kRegelStuk)) {
        // Only neighbours are compared, so the same line further down adds a student again.
        if (!eerste && stuk == vorige) continue;
        eerste = false;
        vorige = stuk;
        if (stuk.size() < 3) continue;
        // The line end stays out of the name: a short line would otherwise
        // write a line break inside the next record.
        const std::string regel = ZonderRegeleinde(stuk) + "   ";
        CLeerling* ll = afd.AddLeerling(regel.substr(0, kNaamBreedte), "", 1, "", 100);
        if (!ll) break;
        for (std::size_t i = kNaamBreedte; i + 3 <= regel.size() && regel[i] != ' '; i += 4) {
            const std::string code = Getrimd(regel.substr(i, 3));
            const char c = i + 3 < regel.size() ? regel[i + 3] : ' ';
            const int lijn = c == ' ' ? 0 : c - '0';
            CVak* vak = VindVakNaam(afd, code);
            if (!vak) continue;
            ll->AddVak(vak);
            if (lijn >= 1 && lijn <= afd.GetAantalClusterlijnen()) ZetGroep(afd, *ll, vak, lijn);
        }
    }
}

std::string MaakQxd(const CAfdeling& afd) {
    std::string uit;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling* ll = afd.GetLeerling(i);
        uit += Gepad(ZonderStuurtekens(ll->FormatNaam()), kNaamBreedte);
        for (int n = 1; n <= afd.m_aantalVakken; ++n) {
            const CVak* vak = afd.VindVakNummer(n);
            if (!vak || !ll->HasVak(vak)) continue;
            uit += Gepad(ZonderStuurtekens(vak->m_naam), 3);
            uit += static_cast<char>('0' + ll->GetCluster(vak));
        }
        uit += "\r\n";
    }
    return uit;
}

void LeesQxdVakken(std::string_view inhoud, CAfdeling& afd) {
    afd.RemoveAllLeerlingen();
    afd.Initialize(afd.GetAantalClusterlijnen(), afd.m_periodeCapaciteit, afd.m_aantalPerioden);
    std::string vorige;
    for (const std::string& stuk : LeesStukken(inhoud, kVakStuk)) {
        const std::string naam = Getrimd(stuk.substr(0, stuk.find('/')));
        if (naam.empty() || naam == vorige) continue;
        CVak* vak = afd.AddVakNaam(naam);
        if (!vak) break;
        vorige = naam;
        afd.SetVakWaarde(vak, GetNumberAfterSeparator(stuk, '/', 1));
        const int groepen =
            std::min(afd.GetAantalClusterlijnen(), GetNumberAfterSeparator(stuk, '/', 2));
        for (int l = 1; l <= groepen; ++l)
            if (!vak->IsPlacedAt(l) && !vak->IsGevlagd(l)) vak->Place(l);
        afd.InitVakMaxima(vak);
        afd.InitVakNormen(vak);
    }
    afd.InvalidateSort();
}
