// The department: construction, its students, the busy flags and the sorted
// state.

#include "model/Afdeling.h"

#include <algorithm>

#include "model/Check.h"
#include "model/LeerlingGrid.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kTeveelLeerlingen[] = "Teveel leerlingen in afdeling. ";
constexpr int kGridKopKolommen = 8;
constexpr int kGridKopRijen = 2;
// The row count a missing student number is reported with.
constexpr int kOngeldigNummer = 65535;

}  // namespace

CAfdeling::CAfdeling(int lijnen, int periodeCapaciteit, int perioden)
    : CClusterSchema(lijnen, periodeCapaciteit, perioden) {
    m_doorsnedeKoppelingen.SetAfdeling(this, false);
    m_identiekKoppelingen = std::make_unique<CKoppelTabel>();
    m_identiekKoppelingen->SetAfdeling(this, true);
    SetMakingSchema(false);
    // Without lines there is no home class to make, and nothing to tell.
    SetAantalStamklassen(std::min(1, static_cast<int>(m_aantalLijnen)));

    // The grid has one row more than there are students, here and after each add or remove, so an
    // empty department has one row.
    m_leerlingGrid =
        std::make_unique<CLeerlingGrid>(0, m_aantalLeerlingen + 1, kGridKopKolommen, kGridKopRijen);
    m_leerlingGrid->m_afdeling = this;

    // The sentinel takes the home-class subject like any student; the
    // per-subject counts are zeroed after it, since it is no student.
    m_leerlingen[0] = std::make_unique<CLeerling>("", "", 1, 0, this, "", CLeerling::kVolleKans);
    // With nobody selected the current student is the sentinel, not null.
    m_huidigeLeerling = m_leerlingen[0].get();
    m_vakLeerlingen.fill(0);
    m_vakGewicht.fill(0);
    m_nietIngedeeldPerVak.fill(0);

    m_maxima.Fill(static_cast<std::uint16_t>(m_standaardMaximum));
    m_optima.Clear();
    m_groepAantal.Clear();
    m_groepGewicht.Clear();
    m_lijnBreedte = std::make_unique<CPeriodeSetMatrix>(m_periodeCapaciteit, &m_aantalPerioden);

    m_maxBreedte.Resize(m_periodeCapaciteit, &m_aantalPerioden, 40);
    m_faktorBreedte.Resize(m_periodeCapaciteit, &m_aantalPerioden, 50);
    m_faktorOverschrijdingBreedte.Resize(m_periodeCapaciteit, &m_aantalPerioden, 5000);
    m_nettoBreedte.Resize(m_periodeCapaciteit, &m_aantalPerioden, 0);
    m_maxLeerlingUren.Resize(m_periodeCapaciteit, &m_aantalPerioden, 0);
    // The max keeps a negative capacity from turning into a huge unsigned size.
    m_leegloopGewicht.assign(
        kMatrixLijnen,
        std::vector<int>(static_cast<std::size_t>(std::max(m_periodeCapaciteit, 0)), 0));
    for (CPeriodeSet& s : m_leegloop) s.Resize(m_periodeCapaciteit, &m_aantalPerioden, 0);

    // An empty list is one whose head is the sentinel, so slot 0 must be filled before these heads
    // are set.
    m_pakketKop = m_indeelVolgorde = GetSentinel();
    m_vakLijstKop.fill(GetSentinel());
}

// The students are removed in the body, while the grid, the sentinel and the count tables that
// RemoveLeerling relies on still exist.
CAfdeling::~CAfdeling() {
    RemoveAllLeerlingen();
}

// Appends the student behind the last one. The department keeps ownership; the returned pointer
// stays valid when slots shift or swap, because only the owning pointers move, and ends with the
// student's removal.
CLeerling* CAfdeling::AddLeerling(const std::string& achternaam, const std::string& voornaam,
                                  int geslacht, const std::string& vorigeKlas, int kans) {
    if (m_aantalLeerlingen >= kMaxLeerlingen) {
        TheUserInterface().ShowMessage(kTeveelLeerlingen);
        return nullptr;
    }
    const int nummer = m_aantalLeerlingen + 1;
    // The slot behind the last student must be empty, since the assignment below would destroy a
    // student still in it.
    CCheck::Verify(!m_leerlingen[static_cast<std::size_t>(nummer)], CCheck::kFatal,
                   "Leerling toevoegen niet mogelijk. ");
    m_leerlingen[static_cast<std::size_t>(nummer)] =
        std::make_unique<CLeerling>(achternaam, voornaam, geslacht, nummer, this, vorigeKlas, kans);
    // The count rises only after the constructor has run, so until then GetLeerling returns
    // nullptr for the new number.
    m_aantalLeerlingen = nummer;
    m_leerlingGrid->SetRows(m_aantalLeerlingen + 1);
    InvalidateSort();
    return m_leerlingen[static_cast<std::size_t>(nummer)].get();
}

void CAfdeling::RemoveLeerling(int nummer) {
    int slot = 0;
    for (int i = 1; i <= m_aantalLeerlingen; ++i)
        if (m_leerlingen[static_cast<std::size_t>(i)]->GetVolgnummer() == nummer) {
            slot = i;
            break;
        }
    // The search starts at slot 1, so number 0 ends up here and the sentinel cannot be removed.
    if (slot == 0) {
        TheUserInterface().ShowMessage("fout bij leerling weghalen llnum " +
                                       IntToString(kOngeldigNummer));
        return;
    }
    CLeerling* weg = m_leerlingen[static_cast<std::size_t>(slot)].get();
    // Moves the selection off the student before it is destroyed. This bypasses SelectLeerling;
    // the placement block is freed by InvalidateSort at the end.
    if (m_huidigeLeerling == weg) m_huidigeLeerling = GetSentinel();
    // The student gives up its subjects while it still exists, so that the per-subject counts and
    // pins no longer include it.
    weg->RemoveAlleVakken();
    m_leerlingen[static_cast<std::size_t>(slot)].reset();
    // Closes the gap and renumbers: removing slot 2 of 4 moves student 3 to slot 2 and 4 to slot
    // 3, and leaves slot 4 empty for the next AddLeerling.
    for (int i = slot; i < m_aantalLeerlingen; ++i) {
        m_leerlingen[static_cast<std::size_t>(i)] =
            std::move(m_leerlingen[static_cast<std::size_t>(i + 1)]);
        m_leerlingen[static_cast<std::size_t>(i)]->m_volgnummer = static_cast<std::uint16_t>(i);
    }
    m_leerlingen[static_cast<std::size_t>(m_aantalLeerlingen)].reset();
    --m_aantalLeerlingen;
    m_leerlingGrid->SetRows(m_aantalLeerlingen + 1);
    InvalidateSort();
}

// The student objects stay where they are in memory, so m_huidigeLeerling keeps pointing at the
// same student under its new number. The sorted flag and the placement block are left alone; a
// caller that disturbs the order has to call InvalidateSort itself.
void CAfdeling::WisselLeerlingen(int i, int j) {
    if (i == j || i < 1 || j < 1 || i > m_aantalLeerlingen || j > m_aantalLeerlingen) return;
    auto& a = m_leerlingen[static_cast<std::size_t>(i)];
    auto& b = m_leerlingen[static_cast<std::size_t>(j)];
    std::swap(a, b);
    // The references name slots, not students: after the swap a is slot i, now holding the student
    // that came from j.
    a->m_volgnummer = static_cast<std::uint16_t>(i);
    b->m_volgnummer = static_cast<std::uint16_t>(j);
}

// Works from the back so that no student has to shift. It relies on the last student's number
// being equal to its slot, as each removal looks the student up by number and lowers the count.
void CAfdeling::RemoveAllLeerlingen() {
    while (m_aantalLeerlingen > 0) RemoveLeerling(m_aantalLeerlingen);
}

// Selecting the student that is already current keeps its placement block. With 3 students, asking
// for 7 selects the sentinel.
void CAfdeling::SelectLeerling(int i) {
    CLeerling* nieuw = i >= 1 && i <= m_aantalLeerlingen
                           ? m_leerlingen[static_cast<std::size_t>(i)].get()
                           : GetSentinel();
    // The placement block belongs to the current student.
    if (nieuw != m_huidigeLeerling) FreeIndeelblok();
    m_huidigeLeerling = nieuw;
}

CLeerling* CAfdeling::GetLeerling(int i) const {
    if (i < 0 || i > m_aantalLeerlingen) return nullptr;
    return m_leerlingen[static_cast<std::size_t>(i)].get();
}

void CAfdeling::ResetIndelingen() {
    for (int i = 1; i <= m_aantalLeerlingen; ++i)
        m_leerlingen[static_cast<std::size_t>(i)]->ClearClusters();
}

// Starts at slot 1 because the sentinel is made with a full kans and would inflate the sum.
int CAfdeling::GetTotaalGewicht() const {
    int som = 0;
    for (int i = 1; i <= m_aantalLeerlingen; ++i)
        som += m_leerlingen[static_cast<std::size_t>(i)]->GetKans();
    return som;
}

// Recounts from zero instead of adjusting. Two students with kans 100 and 50 who both take subject
// 3 give it a count of 2 and a weight of 150.
void CAfdeling::BerekenVakGewichten() {
    m_vakLeerlingen.fill(0);
    m_vakGewicht.fill(0);
    for (int i = 1; i <= m_aantalLeerlingen; ++i) {
        const CLeerling& ll = *m_leerlingen[static_cast<std::size_t>(i)];
        for (int n = 0; n < kMatrixVakken; ++n)
            if (ll.GetEntry(n).m_genomen) {
                m_vakLeerlingen[static_cast<std::size_t>(n)] += 1;
                m_vakGewicht[static_cast<std::size_t>(n)] += ll.GetKans();
            }
    }
}

// The lock covers just the read, so the answer can be outdated by the time the caller acts on it.
bool CAfdeling::IsMakingSchema() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_maakBezig;
}

void CAfdeling::SetMakingSchema(bool b) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_maakBezig = b;
}

bool CAfdeling::IsMakingRestclusters() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_restclusterBezig;
}

void CAfdeling::SetMakingRestclusters(bool b) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_restclusterBezig = b;
}

// The placement block goes together with the flag, since it was worked out for the state before
// the change.
void CAfdeling::InvalidateSort() {
    m_gesorteerd = false;
    FreeIndeelblok();
}

// Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
// Both vectors go together because the second holds the home class of each row in the first.
void CAfdeling::FreeIndeelblok() {
    std::vector<std::uint16_t>().swap(m_indeelblok);
    std::vector<std::int16_t>().swap(m_indeelblokStamklas);
}

// Searches by number because a subject's slot need not equal its number. The bound is inclusive,
// hence the cap at kMatrixVakken - 1, and slot 0 takes part in the search.
CVak* CAfdeling::VindVakNummer(int nummer) const {
    const int aantal = std::min<int>(m_aantalVakken, kMatrixVakken - 1);
    for (int i = 0; i <= aantal; ++i)
        if (m_vakken[static_cast<std::size_t>(i)]->m_nummer == nummer)
            return m_vakken[static_cast<std::size_t>(i)];
    return nullptr;
}

void CAfdeling::SelectieZetVak(int leerling, int vak, bool vast) {
    CLeerling* ll = GetLeerling(leerling);
    CVak* v = VindVakNummer(vak);
    // The null tests are not enough: student 0 yields the sentinel and number 0 may match the
    // subject in slot 0, and neither may be pinned.
    if (!ll || leerling == 0 || !v || vak == 0) return;
    CLeerlingGrid::PinVak(*ll, v, vast);
}

// Pins or releases a whole student; a number outside 1..count does nothing.
void CAfdeling::SelectieZetLeerling(int leerling, bool vast) {
    CLeerling* ll = GetLeerling(leerling);
    if (!ll || leerling == 0) return;
    CLeerlingGrid::PinLeerling(*ll, vast);
}
