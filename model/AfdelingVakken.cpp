// The department's subjects, their limits, the cluster lines and the links.

#include <algorithm>
#include <cmath>

#include "model/Afdeling.h"
#include "model/BBoom.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kTeveelVakken[] =
    "Het aantal vakken is maximaal %%. Er kan geen vak meer worden toegevoegd.";
// The largest uint16 value, so that the cast in SetVakPeriodeWaarde cannot wrap.
constexpr int kMaxUren = 65535;

// Clamps before narrowing: 70000 becomes 65535 instead of wrapping to 4464, and a negative value
// becomes 0.
std::uint16_t AlsTelling(long long v) {
    return static_cast<std::uint16_t>(std::clamp<long long>(v, 0, 65535));
}

}  // namespace

CVak* CAfdeling::AddVak() {
    return AddVakNaam("Nieuw");
}

// Takes the CVak already standing in the slot after the last one in use and initialises it again.
// Returns null, after a message, when the limit is reached; otherwise the caller gets a pointer to
// that slot's object.
CVak* CAfdeling::AddVakNaam(const std::string& naam) {
    if (m_aantalVakken >= kMaxNieuweVakken) {
        TheUserInterface().ShowMessage(
            FillPlaceholders(kTeveelVakken, IntToString(kMaxNieuweVakken)));
        return nullptr;
    }
    const int slot = m_aantalVakken + 1;
    CVak* vak = m_vakken[static_cast<std::size_t>(slot)];

    // The slot keeps its number unless a subject in use carries it already
    // (after a load, numbers need not follow the slots).
    std::array<bool, kMatrixVakken> inGebruik{};
    // Slot 0 counts as in use too. The remainder keeps the index inside the array whatever number
    // a slot holds.
    for (int i = 0; i <= m_aantalVakken; ++i)
        inGebruik[m_vakken[static_cast<std::size_t>(i)]->m_nummer % kMatrixVakken] = true;
    int nummer = vak->m_nummer;
    // Falls back to the lowest free number from 1: with 0, 1, 2 and 4 in use it becomes 3.
    if (nummer <= 0 || nummer >= kMatrixVakken || inGebruik[static_cast<std::size_t>(nummer)]) {
        nummer = 1;
        while (inGebruik[static_cast<std::size_t>(nummer)]) ++nummer;
    }

    vak->Init(naam, m_aantalLijnen, nummer, slot, 0, m_periodeCapaciteit, &m_aantalPerioden);
    m_aantalVakken = static_cast<std::uint16_t>(slot);
    // The subject's marks follow the matrices from the start.
    for (int l = 1; l <= m_aantalLijnen; ++l) SyncVakLijn(nummer, l);
    // Entries are found by subject number, so the entry for this number must point at the new
    // subject for every student, the sentinel at index 0 included.
    for (int i = 0; i <= m_aantalLeerlingen; ++i)
        m_leerlingen[static_cast<std::size_t>(i)]->GetEntry(nummer).m_vak = vak;
    // Comes after Init, since the norm is derived from the subject's group count.
    InitVakMaxima(vak);
    InitVakNormen(vak);
    InvalidateSort();
    return vak;
}

void CAfdeling::InitVakMaxima(const CVak* vak) {
    for (int l = 1; l <= m_aantalLijnen; ++l)
        m_maxima(vak->m_nummer, l) = AlsTelling(m_standaardMaximum);
    InvalidateSort();
}

void CAfdeling::InitVakNormen(const CVak* vak) {
    const int groepen = vak->m_aantalGroepen;
    std::uint16_t norm = 0;
    if (groepen > 0) {
        // The constant rounds halves up despite the binary error of 0.01.
        const double waarde = m_vakGewicht[vak->m_nummer] * 0.01 / groepen + 0.5000001;
        norm = AlsTelling(static_cast<long long>(std::trunc(waarde)));
    }
    for (int l = 1; l <= m_aantalLijnen; ++l) m_optima(vak->m_nummer, l) = norm;
    InvalidateSort();
}

void CAfdeling::SetVakWaarde(CVak* vak, int waarde) {
    SetVakPeriodeWaarde(vak, waarde, m_huidigePeriode);
}

void CAfdeling::SetVakPeriodeWaarde(CVak* vak, int waarde, int periode) {
    vak->SetUren(periode, static_cast<std::uint16_t>(std::clamp(waarde, 0, kMaxUren)));
    InvalidateSort();
}

// Takes each subject's Max() first and adds afterwards, so peaks from different periods add up.
// GetKlassikaalSet adds the sets themselves instead.
int CAfdeling::GetKlassikaleUren() const {
    int som = 0;
    for (int i = 1; i <= m_aantalVakken; ++i) {
        const CVak* v = m_vakken[static_cast<std::size_t>(i)];
        if (v->IsKlassikaal()) som += v->m_uren.Max();
    }
    return som;
}

void CAfdeling::GetKlassikaalSet(CPeriodeSet& uit) const {
    uit.Resize(m_periodeCapaciteit, &m_aantalPerioden, 0);
    for (int i = 1; i <= m_aantalVakken; ++i) {
        const CVak* v = m_vakken[static_cast<std::size_t>(i)];
        if (v->IsKlassikaal()) uit += v->m_uren;
    }
}

// Merges with MaxWith where GetKlassikaalSet adds. Without a class cluster line nothing is merged
// in after the resize.
void CAfdeling::GetStamklasvakSet(CPeriodeSet& uit) const {
    uit.Resize(m_periodeCapaciteit, &m_aantalPerioden, 0);
    if (m_klassenclusterLijn <= 0) return;
    for (int i = 1; i <= m_aantalVakken; ++i) {
        const CVak* v = m_vakken[static_cast<std::size_t>(i)];
        if (v->IsPlacedAt(m_klassenclusterLijn)) uit.MaxWith(v->m_uren);
    }
}

// Works from the dependants inward: links, home classes, students, then the groups. The links go
// first because SetAantalStamklassen refuses to lower the count while intersection or identity
// marks stand on the lines that go. Needs the old line count still in m_aantalLijnen.
void CAfdeling::VerwijderLijnenVanaf(int eerste) {
    const int oud = m_aantalLijnen;
    // Links that touch a line that goes.
    for (CKoppelTabel* tabel : {&m_doorsnedeKoppelingen, m_identiekKoppelingen.get()}) {
        // After a removal k stays put, because the next link now has that index and would
        // otherwise be skipped.
        for (int k = 1; k <= tabel->GetAantal();) {
            if (tabel->GetEerste(k).lijn >= eerste || tabel->GetTweede(k).lijn >= eerste)
                tabel->RemoveKoppel(k);
            else
                ++k;
        }
    }
    if (GetAantalStamklassen() >= eerste) SetAantalStamklassen(eerste - 1);
    // Students leave those lines, pins included.
    for (int i = 0; i <= m_aantalLeerlingen; ++i) {
        CLeerling& ll = *m_leerlingen[static_cast<std::size_t>(i)];
        for (int s = 0; s <= m_aantalVakken; ++s) {
            CVak* v = m_vakken[static_cast<std::size_t>(s)];
            // The pin is tested apart from the cluster, since it can name a line that goes while
            // the cluster does not.
            if (ll.GetVastLijn(v) >= eerste) ll.SetVastLijn(v, 0);
            if (ll.GetCluster(v) >= eerste) ll.SetCluster(v, 0);
        }
    }
    // Every slot's groups on those lines go, their marks first.
    for (CVak* v : m_vakken) {
        // A number outside the matrices has no marks to clear there, but its groups are still
        // taken off the lines.
        const int n = v->m_nummer;
        for (int l = eerste; l <= oud; ++l) {
            if (n < kMatrixVakken) {
                m_klassenclusterMerk[n][l] = m_vastMerk[n][l] = m_leerlingVastMerk[n][l] = 0;
                m_doorsnedeMerk[n][l] = m_identiekMerk[n][l] = 0;
                m_vastAantal(n, l) = 0;
            }
            // ToggleFlag flips, so it is called only when the mark is on.
            if (v->HasMark(l)) v->ToggleFlag(l);
            v->Unplace(l);
        }
    }
    if (m_klassenclusterLijn >= eerste) m_klassenclusterLijn = 0;
}

// Old lines are emptied before the new count is set, because VerwijderLijnenVanaf uses the current
// count as its upper bound.
void CAfdeling::SetAantalClusterlijnen(int n) {
    n = std::clamp(n, 0, static_cast<int>(CVak::kMaxLijnen));
    const int oud = m_aantalLijnen;
    // Fewer lines: nothing may stay on the lines that go.
    if (n < oud) VerwijderLijnenVanaf(n + 1);
    SetAantalLijnen(n);
    SetRows(n);
    for (CVak* v : m_vakken) v->SetLineCount(n);
    for (int i = 1; i <= m_aantalVakken; ++i) {
        CVak* v = m_vakken[static_cast<std::size_t>(i)];
        if (v == m_stamVak || v->IsKlassikaal() || v->m_nummer >= kMatrixVakken) continue;
        for (int l = oud + 1; l <= n; ++l) {
            m_vastMerk[v->m_nummer][l] = 1;
            SyncVakLijn(v->m_nummer, l);
        }
    }
    InvalidateSort();
}

void CAfdeling::RemoveVakKoppelingen(const CVak* vak) {
    m_doorsnedeKoppelingen.RemoveVakKoppelingen(vak->m_nummer);
    m_identiekKoppelingen->RemoveVakKoppelingen(vak->m_nummer);
    InvalidateSort();
}

// Marks every line and subject reachable from the given group through identity links, passing over
// the table until a pass adds nothing. With the links B2-C3 and A1-B2 and a start at A1, the first
// pass reaches B2, the second C3 and the third ends it. Marks are set and never cleared here.
void CAfdeling::SluitKoppelingen(const CVak* vak, int lijn) {
    // Packs subject and line into one key, distinct as long as the line stays within 0 and
    // kMatrixLijnen - 1.
    auto sleutel = [](int v, int l) { return v * kMatrixLijnen + l; };
    BBoom bezocht;
    auto bezoek = [&](int v, int l) {
        // A group already visited returns false, so nieuw reports real additions and a ring of
        // links still ends.
        if (!bezocht.Insert(sleutel(v, l), 0)) return false;
        if (l >= 0 && l < kMatrixLijnen) m_lijnMerk[static_cast<std::size_t>(l)] = 1;
        if (v >= 0 && v < kMatrixVakken) m_vakMerk[static_cast<std::size_t>(v)] = 1;
        return true;
    };
    bezoek(vak->m_nummer, lijn);
    const CKoppelTabel& tabel = *m_identiekKoppelingen;
    for (bool nieuw = true; nieuw;) {
        nieuw = false;
        for (int k = 1; k <= tabel.GetAantal(); ++k) {
            const CKoppel& a = tabel.GetEerste(k);
            const CKoppel& b = tabel.GetTweede(k);
            const bool metA = bezocht.Contains(sleutel(a.vak, a.lijn));
            const bool metB = bezocht.Contains(sleutel(b.vak, b.lijn));
            if (metA && !metB) nieuw |= bezoek(b.vak, b.lijn);
            if (metB && !metA) nieuw |= bezoek(a.vak, a.lijn);
        }
    }
}

// Flips each subject's mark on the class cluster line instead of setting it, so a second call
// restores the first state.
void CAfdeling::ToggleLijnSelectie() {
    m_klassenclusterLijnVast = !m_klassenclusterLijnVast;
    const int k = m_klassenclusterLijn;
    if (k >= 1 && k <= m_aantalLijnen) {
        for (int i = 1; i <= m_aantalVakken; ++i) {
            const int n = m_vakken[static_cast<std::size_t>(i)]->m_nummer;
            if (n >= kMatrixVakken) continue;
            m_klassenclusterMerk[n][k] = m_klassenclusterMerk[n][k] ? 0 : 1;
            SyncVakLijn(n, k);
        }
    }
    InvalidateSort();
}

void CAfdeling::SetLijnGemarkeerd(int lijn, bool waarde) {
    if (lijn < 0 || lijn >= kMatrixLijnen) return;
    if (static_cast<std::size_t>(lijn) >= m_gemarkeerdeLijnen.size()) {
        std::size_t grootte = m_gemarkeerdeLijnen.empty() ? 10 : m_gemarkeerdeLijnen.size();
        while (grootte <= static_cast<std::size_t>(lijn)) grootte *= 2;
        m_gemarkeerdeLijnen.resize(grootte, 0);
    }
    m_gemarkeerdeLijnen[static_cast<std::size_t>(lijn)] = waarde ? 1 : 0;
    InvalidateSort();
}

// A line past the end of the table was never marked, so it answers false.
bool CAfdeling::IsLijnGemarkeerd(int lijn) const {
    if (lijn < 0 || static_cast<std::size_t>(lijn) >= m_gemarkeerdeLijnen.size()) return false;
    return m_gemarkeerdeLijnen[static_cast<std::size_t>(lijn)] != 0;
}
