/*
 * Copies each student's groups out of the department as pairs of subject number and line, and
 * later assigns them again, followed by a recount. Because numbers are kept instead of pointers, a
 * subject that has since disappeared is simply passed over. The fields of the class cluster travel
 * along with the students' groups.
 */
#include "engine/BewaardeIndeling.h"

#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/Vak.h"

void CBewaardeIndeling::Bewaar(const CAfdeling& afd) {
    const int n = afd.GetAantalLeerlingen();
    m_leerlingen.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        std::vector<Groep>& groepen = m_leerlingen[static_cast<std::size_t>(i - 1)];
        groepen.clear();
        for (int s = 1; s <= afd.m_aantalVakken; ++s) {
            const CVak* v = afd.m_vakken[static_cast<std::size_t>(s)];
            if (!v || !ll.HasVak(v)) continue;
            const int lijn = ll.GetCluster(v);
            if (lijn > 0)
                groepen.push_back(
                    {static_cast<std::uint16_t>(v->m_nummer), static_cast<std::uint16_t>(lijn)});
        }
    }
    m_klassenclusterLijn = afd.m_klassenclusterLijn;
    m_klassenclusterLeerlingen = afd.m_klassenclusterLeerlingen;
    m_klassenclusterGewicht = afd.m_klassenclusterGewicht;
    m_bewaard = true;
}

bool CBewaardeIndeling::Herstel(CAfdeling& afd) const {
    const int n = afd.GetAantalLeerlingen();
    if (!m_bewaard || static_cast<int>(m_leerlingen.size()) != n || !afd.IsGesorteerd())
        return false;
    for (int i = 1; i <= n; ++i) {
        CLeerling& ll = *afd.GetLeerling(i);
        // The old groups are cleared first, so that the hour test below compares a group with the
        // ones put back before it.
        ll.ClearClusters();
        for (const Groep& g : m_leerlingen[static_cast<std::size_t>(i - 1)]) {
            CVak* v = afd.VindVakNummer(g.vak);
            // A line is taken only where the subject has a group and the
            // student's other groups leave its hours free.
            if (!v || !ll.HasVak(v) || !v->IsPlacedAt(g.lijn) || g.lijn > afd.m_aantalLijnen)
                continue;
            if (!ll.m_lijnUren[g.lijn].IsDisjoint(v->m_uren)) continue;
            ll.SetCluster(v, g.lijn);
        }
    }
    // A class-cluster line that is held fixed wins over the kept one.
    if (!afd.m_klassenclusterLijnVast) afd.m_klassenclusterLijn = m_klassenclusterLijn;
    afd.m_klassenclusterLeerlingen = m_klassenclusterLeerlingen;
    afd.m_klassenclusterGewicht = m_klassenclusterGewicht;
    // The groups and unplaced students are counted before the cost is computed, so that the cost
    // follows the restored assignment.
    TelGroepen(afd);
    TelNietIngedeelden(afd);
    ComputeKosten(afd);
    return true;
}
