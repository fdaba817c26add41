// The N records of a KQC file: the couplings of rest-cluster hours.

#include <array>
#include <vector>

#include "engine/RestCSOP.h"
#include "exchange/KqcBestand.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "model/DruvSet.h"
#include "model/KqcRecord.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kGedeeldeLeerlingen[] =
    "In uw KQC bestand is een koppeling aangebracht \ntussen de volgende groepen: %%. \nEr zijn "
    "echter leerlingen die in twee of meer van deze \ngroepen zitten. Daardoor is deze koppeling "
    "niet mogelijk.";
// The tables of the old reader.
constexpr std::size_t kMaxKoppelingen = 301;
constexpr std::size_t kLijnSets = 62;

struct Koppeling {
    DruvSet groepen;
    std::array<DruvSet, kLijnSets> lijnen;
};

const DruvSet* EerstePeriode(const RestCluster* c) {
    return c && c->m_groepen.GetSize() > 0 ? c->m_groepen.GetAt(0) : nullptr;
}

// An hour that a file cannot couple: one without groups in the first period
// (the file names the first period's groups only), or one of class-wide
// groups alone (which the reader passes over).
bool BuitenBestand(const RestCSOP& rest, const RestCluster* c) {
    // A missing cluster does not count as outside the file, so KenQuarpsToe refuses the whole read
    // when it meets such an hour.
    if (!c) return false;
    for (int g : c->GetGroepen(0))
        if (!rest.GetProbleem().GetGroep(g).klassikaal) return false;
    return true;
}

// Reads the blocks; false at the first record that does not fit.
bool LeesBlokken(std::string_view inhoud, const CAfdeling& afd, const RestCSOP& rest,
                 std::vector<Koppeling>& koppelingen) {
    const int lijnen = afd.GetAantalClusterlijnen();
    std::vector<KqcRecord> records;
    for (std::string& stuk : LeesStukken(inhoud, 249)) {
        while (!stuk.empty() && (stuk.back() == '\n' || stuk.back() == '\r')) stuk.pop_back();
        records.emplace_back(std::move(stuk));
    }
    std::size_t i = 0;
    while (i < records.size()) {
        if (!records[i].HeeftTag("N0")) {
            ++i;
            continue;
        }
        // The hour count is tested only when a group that is not class-wide turns up, so a block
        // of class-wide groups may have any number of hours.
        const int uren = StringToInt(records[i].Ruw(KqcRecord::kN0Uren));
        Koppeling blok;
        bool items = false;
        // Stops at the next N0 or at the first record that is not an N record, and leaves i there
        // so that the outer loop looks at that record itself.
        for (++i; i < records.size() && records[i].HeeftTag("N") && !records[i].HeeftTag("N0");
             ++i) {
            if (!records[i].HeeftTag("N5")) continue;
            for (int k = 0; k < KqcRecord::kN5Items; ++k) {
                const std::string item = records[i].Veld(KqcRecord::N5ItemGelezen(k));
                if (item.size() < 2) continue;
                std::string naam;
                int lijn = 0;
                SplitsKqcGroep(item, lijnen, naam, lijn);
                const CVak* vak = VindVakNaam(afd, naam);
                if (!vak || lijn == 0) return false;
                if (vak->IsKlassikaal()) continue;
                const int g = rest.GetGroepNummer(vak->m_nummer, lijn);
                // Group number 0 means that the rest problem has no such group. Each block becomes
                // one quarp, so only blocks of one hour are accepted.
                if (g == 0 || uren != 1) return false;
                blok.groepen.Add(g);
                blok.lijnen[static_cast<std::size_t>(lijn)].Add(g);
                items = true;
            }
        }
        // A block without usable items takes no place in the list. Quarp numbers follow from
        // positions in this list, not from the block numbers in the file.
        if (!items) continue;
        if (koppelingen.size() >= kMaxKoppelingen) return false;
        koppelingen.push_back(blok);
    }
    return true;
}

// Each line set of each coupling takes the first free hour whose cluster has
// exactly those groups; every hour must get one.
bool KenQuarpsToe(const CAfdeling& afd, RestCSOP& rest, const std::vector<Koppeling>& koppelingen) {
    RestCSOPState& best = *rest.GetBestState();
    const int uren = rest.GetAantalUren();
    // Value 0 marks a free hour for the rest of this method, so old quarps must go before the
    // search starts.
    for (int u = 1; u <= uren; ++u) best.SetValue(u, 0);
    for (std::size_t c = 0; c < koppelingen.size(); ++c) {
        for (int l = 1; l <= afd.GetAantalClusterlijnen() && l < static_cast<int>(kLijnSets); ++l) {
            const DruvSet& set = koppelingen[c].lijnen[static_cast<std::size_t>(l)];
            if (set == DruvSet::Empty()) continue;
            int gevonden = 0;
            for (int u = 1; u <= uren && !gevonden; ++u) {
                const DruvSet* groepen = EerstePeriode(rest.GetProbleem().GetUurCluster(u));
                // The test for 0 lets equal group sets share out the hours: if hours 2 and 5 both
                // hold {3,4} and two couplings ask for {3,4}, the first gets hour 2 and the second
                // hour 5.
                if (groepen && *groepen == set && best.GetValue(u) == 0) gevonden = u;
            }
            if (!gevonden) return false;
            best.SetValue(gevonden, static_cast<int>(c) + 1);
        }
    }
    // What the file cannot couple keeps a quarp of its own.
    int volgende = static_cast<int>(koppelingen.size());
    // Numbering goes on after the couplings: with four couplings the first hour left over gets 5
    // and the next 6. An hour that the file could have named but did not fails the read.
    for (int u = 1; u <= uren; ++u) {
        if (best.GetValue(u) != 0) continue;
        if (!BuitenBestand(rest, rest.GetProbleem().GetUurCluster(u))) return false;
        best.SetValue(u, ++volgende);
    }
    return true;
}

// Gives names such as "wi3 na1 ", with a space after each group. A group whose subject is not
// found shows its line number only.
std::string GroepenTekst(const CAfdeling& afd, const RestCSOP& rest, const DruvSet& groepen) {
    std::string tekst;
    for (int g = 1; g <= rest.GetAantalGroepen(); ++g) {
        if (!groepen.Contains(g)) continue;
        const RestGroep& groep = rest.GetProbleem().GetGroep(g);
        const CVak* vak = afd.VindVakNummer(groep.vakNummer);
        tekst += (vak ? vak->m_naam : std::string()) + IntToString(groep.lijn) + " ";
    }
    return tekst;
}

// Coupled hours must not share a student.
bool Disjunct(const CAfdeling& afd, RestCSOP& rest) {
    rest.UniteGroupSets();
    const RestCSOPState& best = *rest.GetBestState();
    const int uren = rest.GetAantalUren();
    for (int a = 1; a <= uren; ++a) {
        for (int b = a + 1; b <= uren; ++b) {
            // Hours with a quarp of their own never match here, so only hours that the file
            // coupled are compared.
            if (best.GetValue(a) != best.GetValue(b)) continue;
            const RestCluster* ca = rest.GetProbleem().GetUurCluster(a);
            const RestCluster* cb = rest.GetProbleem().GetUurCluster(b);
            if (!ca || !cb || ca->m_leerlingen.GetSize() == 0 || cb->m_leerlingen.GetSize() == 0)
                continue;
            // Only the student sets of the first period are compared, as the file names that
            // period's groups.
            if (ca->m_leerlingen.GetAt(0)->IsDisjoint(*cb->m_leerlingen.GetAt(0))) continue;
            DruvSet samen;
            if (const DruvSet* s = EerstePeriode(ca)) samen |= *s;
            if (const DruvSet* s = EerstePeriode(cb)) samen |= *s;
            // The message names the groups of the first clashing pair; later pairs are not looked
            // at.
            TheUserInterface().ShowMessage(
                FillPlaceholders(kGedeeldeLeerlingen, GroepenTekst(afd, rest, samen)));
            return false;
        }
    }
    return true;
}

}  // namespace

bool LeesKqcKoppelingen(std::string_view inhoud, CAfdeling& afd, RestCSOP& rest) {
    std::vector<Koppeling> koppelingen;
    // Must come first, because KenQuarpsToe and Disjunct use the best state without a test of
    // their own.
    if (!rest.GetBestState()) return false;
    // The order matters: the blocks give the couplings, these give the hours their quarps, and
    // Disjunct compares those quarps. A step that fails stops the ones after it.
    const bool gelukt = LeesBlokken(inhoud, afd, rest, koppelingen) &&
                        KenQuarpsToe(afd, rest, koppelingen) && Disjunct(afd, rest);
    if (gelukt) {
        rest.SetComputed(true);
        rest.GetBestState()->RegisterKoppelingen(static_cast<unsigned>(rest.GetAantalUren()));
    }
    if (!rest.IsComputed()) rest.Cleanup();
    return gelukt && rest.IsComputed();
}
