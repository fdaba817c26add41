/*
 * Builds the per-period group lists of the clusters and answers lookups on the problem and its
 * plan. Groups and hours count from 1 and leave slot 0 unused, while clusters and periods count
 * from 0. A number outside the range gets a shared empty object, nullptr or 0, so a reader can ask
 * without checking first. MaakLijsten works from the group sets, so these must be complete before
 * it runs.
 */
#include "engine/RestCluster.h"

#include <algorithm>

namespace {

const std::vector<int>& GeenGroepen() {
    static const std::vector<int> geen;
    return geen;
}

const RestGroep& GeenGroep() {
    static const RestGroep geen;
    return geen;
}

}  // namespace

// The count is clamped before it is narrowed to 16 bits; a plain cast would turn 70000 into 4464.
RestCluster::RestCluster(int index, int lijn, int nummer, int perioden)
    : m_lijn(lijn),
      m_nummer(nummer),
      m_index(index),
      m_periodeAantal(static_cast<std::uint16_t>(std::clamp(perioden, 0, 65535))) {
    // Sized in the body because m_periodeAantal is declared after the sets and has no value yet
    // while they are constructed.
    m_groepen.Resize(m_periodeAantal, &m_periodeAantal);
    m_docenten.Resize(m_periodeAantal, &m_periodeAantal);
    m_lokalen.Resize(m_periodeAantal, &m_periodeAantal);
    m_leerlingen.Resize(m_periodeAantal, &m_periodeAantal);
    m_stamklassen.Resize(m_periodeAantal, &m_periodeAantal);
}

const std::vector<int>& RestCluster::GetGroepen(int periode) const {
    if (periode < 0 || periode >= static_cast<int>(m_groepLijst.size())) return GeenGroepen();
    return m_groepLijst[static_cast<std::size_t>(periode)];
}

void RestCluster::MaakLijsten(const std::vector<RestGroep>& groepen) {
    m_groepLijst.assign(m_periodeAantal, {});
    // Slot 0 holds no group, so the highest group number is one less than the size.
    const int aantal = static_cast<int>(groepen.size()) - 1;
    for (int t = 0; t < m_periodeAantal; ++t) {
        const DruvSet& set = *m_groepen.GetAt(t);
        DruvSet& stam = *m_stamklassen.GetAt(t);
        // Starts empty, so that a second call leaves no stamklas behind from the first.
        stam = DruvSet();
        for (int g = 1; g <= aantal; ++g) {
            if (!set.Contains(g)) continue;
            m_groepLijst[static_cast<std::size_t>(t)].push_back(g);
            const RestGroep& groep = groepen[static_cast<std::size_t>(g)];
            if (groep.klassikaal) stam.Add(groep.lijn);
        }
    }
}

RestProbleem::RestProbleem()
    : m_groepen(1),
      m_groepLeerlingen(1),
      m_uurCluster(1, -1),
      m_groepMap(static_cast<std::size_t>(kVakken * kLijnen), 0),
      m_groepOpPositie(static_cast<std::size_t>(kVakken * kLijnen), 0) {}

const RestGroep& RestProbleem::GetGroep(int g) const {
    if (g < 1 || g > GetAantalGroepen()) return GeenGroep();
    return m_groepen[static_cast<std::size_t>(g)];
}

const DruvSet& RestProbleem::GetGroepLeerlingen(int g) const {
    if (g < 1 || g >= static_cast<int>(m_groepLeerlingen.size())) return DruvSet::Empty();
    return m_groepLeerlingen[static_cast<std::size_t>(g)];
}

const RestCluster* RestProbleem::GetCluster(int i) const {
    if (i < 0 || i >= GetAantalClusters()) return nullptr;
    return m_clusters[static_cast<std::size_t>(i)].get();
}

const RestCluster* RestProbleem::GetUurCluster(int uur) const {
    if (uur < 1 || uur > GetAantalUren()) return nullptr;
    // The unused slot's -1 would come out as nullptr too, since GetCluster checks the index again.
    return GetCluster(m_uurCluster[static_cast<std::size_t>(uur)]);
}

int RestProbleem::GetGroepNummer(int vakNummer, int lijn) const {
    if (!InTabel(vakNummer, lijn)) return 0;
    return m_groepMap[static_cast<std::size_t>(vakNummer * kLijnen + lijn)];
}

int RestProbleem::GetGroepOpPositie(int positie, int lijn) const {
    if (!InTabel(positie, lijn)) return 0;
    return m_groepOpPositie[static_cast<std::size_t>(positie * kLijnen + lijn)];
}

int RestPlan::GetQuarp(int uur) const {
    if (uur < 1 || uur > GetAantalUren()) return 0;
    return quarps[static_cast<std::size_t>(uur)];
}

int RestPlan::CountQuarps() const {
    // A set counts a shared quarp once: hours on quarps 1, 1 and 3 give 2 here, while MaxQuarp
    // gives 3. A plan without a quarps vector has -1 hours, so both loops are skipped and both
    // answers are 0.
    DruvSet gebruikt;
    for (int h = 1; h <= GetAantalUren(); ++h) gebruikt.Add(quarps[static_cast<std::size_t>(h)]);
    return gebruikt.Count(DruvSet::kMaxNummer);
}

int RestPlan::MaxQuarp() const {
    int hoogste = 0;
    for (int h = 1; h <= GetAantalUren(); ++h)
        hoogste = std::max(hoogste, quarps[static_cast<std::size_t>(h)]);
    return hoogste;
}
