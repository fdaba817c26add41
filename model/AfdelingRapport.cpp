// The tab-separated department report that the document copies to the
// clipboard.

#include <vector>

#include "model/Afdeling.h"
#include "model/AfdelingRecord.h"
#include "model/TekstHulp.h"

namespace {

// The tab closes a cell instead of separating two, so an empty text still holds its column and a
// row built from cells ends in a tab before its line feed.
void Cel(std::string& uit, std::string_view tekst) {
    uit += tekst;
    uit += '\t';
}

void Cel(std::string& uit, int waarde) {
    Cel(uit, IntToString(waarde));
}

}  // namespace

// Appends to uit without clearing it. The blocks share one list of columns: the subject, period
// and line rows put two cells before the subject columns, the student rows put five.
void MaakRapport(const CAfdeling& afd, std::string& uit) {
    // The columns run over the subject numbers, whatever slot a sort gave them.
    const int aantal = afd.m_aantalVakken;
    std::vector<const CVak*> kolommen;
    // A null result stays in the list. Its column then gets an empty name and blank cells, so the
    // columns after it do not shift.
    for (int nummer = 1; nummer <= aantal; ++nummer) kolommen.push_back(afd.VindVakNummer(nummer));
    const CVak* stam = afd.m_stamVak;

    uit += "Vakken\t \t";
    for (const CVak* v : kolommen) Cel(uit, v ? v->m_naam : std::string());
    uit += '\n';

    uit += "Leerlingen\t \t";
    for (const CVak* v : kolommen) {
        // A blank stands for a missing subject, which keeps it apart from a real count of 0.
        if (!v)
            Cel(uit, " ");
        else
            Cel(uit,
                v->IsKlassikaal() ? afd.GetAantalLeerlingen() : afd.m_vakLeerlingen[v->m_nummer]);
    }
    uit += '\n';

    for (int t = 0; t < afd.m_aantalPerioden; ++t) {
        // Periods count from 0 here and from 1 in the report: t = 0 gives tijdvak1.
        uit += "Periode\ttijdvak" + IntToString(t + 1) + "\t";
        for (const CVak* v : kolommen) {
            if (v)
                Cel(uit, v->GetUren(t));
            else
                Cel(uit, " ");
        }
        uit += '\n';
    }

    uit += "Clusterlijn\tLeegloop\n";
    for (int l = 1; l <= afd.m_aantalLijnen; ++l) {
        Cel(uit, l);
        Cel(uit, afd.m_leegloop[static_cast<std::size_t>(l)].ToString());
        // Group sizes are indexed by the subject's position, the student totals above by its
        // number; the two can differ. A group without students shows 0, a line without a group a
        // blank.
        for (const CVak* v : kolommen) {
            if (v && v->IsPlacedAt(l))
                Cel(uit, afd.m_groepAantal(v->m_positie, l));
            else
                Cel(uit, " ");
        }
        uit += '\n';
    }

    uit += "\nStamklassen\tLeerlingen\tJongens\tMeisjes\t\n";
    for (int k = 0; k < afd.GetAantalStamklassen(); ++k) {
        uit += std::string(1, static_cast<char>('A' + k)) + "\t" +
               IntToString(afd.GetStamklasAantal(k)) + "\t" +
               IntToString(afd.TelStamklasGeslacht(k, 1)) + "\t" +
               IntToString(afd.TelStamklasGeslacht(k, 0)) + "\n";
    }

    uit += "\nNummer\tVoornaam\tAchternaam\tGeslacht\tIndelingen\t";
    for (const CVak* v : kolommen) Cel(uit, v ? v->m_naam : std::string());
    uit += '\n';

    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        Cel(uit, ll.m_nummer);
        Cel(uit, ll.GetVoornaam());
        Cel(uit, ll.GetAchternaam());
        Cel(uit, ll.m_geslacht ? "M" : "V");
        Cel(uit, ll.m_aantalIndelingen);
        const int stamklas = ll.GetStamklas();
        const std::string letter =
            stamklas >= 0 ? std::string(1, static_cast<char>('A' + stamklas)) : std::string("-");
        for (const CVak* v : kolommen) {
            // This test comes before HasVak, so the home-class subject and whole-class subjects
            // show the class letter and not a cluster number: home class 1 gives B, a negative one
            // a dash.
            if (v && (v == stam || v->IsKlassikaal()))
                Cel(uit, letter);
            else if (v && ll.HasVak(v))
                Cel(uit, ll.GetCluster(v));
            else
                Cel(uit, " ");
        }
        uit += '\n';
    }
}
