/*
 * Keeps a fixed set of subjects reachable in two ways: by slot, whose order sorting changes, and
 * by number, which stays with the subject. Lookups fall back to slot 0 when nothing matches, so
 * callers must tell that subject from a real hit. The matrices hold the reasons for a mark, and
 * SyncVakLijn carries their combined result over to the subject, where DrawVakRow reads it back as
 * a colour. Reading a record either completes or leaves a freshly initialized scheme and throws.
 */
#include "model/ClusterSchema.h"

#include <algorithm>
#include <string>

#include "model/Palet.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

constexpr Color kGroen = Palet::Groen;
constexpr Color kKlassikaal = Palet::Lichtgeel;
constexpr Color kNietActief = Palet::Violet;
constexpr Color kParallelEnIdentiek = Palet::Rozeviolet;
constexpr Color kLijnA = Palet::Roze;
constexpr Color kLijnB = Palet::Lavendel;
constexpr Color kIdentiek = Palet::Blauw;
constexpr Color kDoorsnedeEnIdentiek = Palet::Paars;
constexpr Color kDoorsnede = Palet::Rood;
constexpr unsigned kCelFormaat = DtCenter | DtVCenter | DtSingleLine;

// Does not return, so the checks in the reader can run on without an else branch.
void Damaged(const char* what) {
    throw ArchiveError(ArchiveError::Kind::BadValue, std::string("scheme record: ") + what);
}

}  // namespace

// The line count is clamped here as well because the grid base is built before Initialize runs.
// The subjects must exist before that call, since Initialize stops early when slot 0 is empty.
CClusterSchema::CClusterSchema(int lijnen, int periodeCapaciteit, int perioden)
    : CGrid(0, std::clamp(lijnen, 0, kMaxLijnen), 8, perioden + 5) {
    m_aantalPerioden = static_cast<std::uint16_t>(perioden);
    // Initialize sets every subject up.
    for (int i = 0; i < kVakSlots; ++i) {
        m_eigenVakken[i] = std::make_unique<CVak>();
        m_vakken[i] = m_eigenVakken[i].get();
    }
    Initialize(lijnen, periodeCapaciteit, perioden);
}

CClusterSchema::CClusterSchema() : CGrid(0, 0, 8, 6) {}

CClusterSchema::~CClusterSchema() = default;

void CClusterSchema::Initialize(int lijnen, int periodeCapaciteit, int perioden) {
    lijnen = std::clamp(lijnen, 0, kMaxLijnen);
    m_periodeCapaciteit = periodeCapaciteit;
    m_aantalPerioden = static_cast<std::uint16_t>(perioden);
    m_aantalLijnen = static_cast<std::uint16_t>(lijnen);
    m_rows = m_aantalLijnen;
    m_headerRows = static_cast<std::uint16_t>(perioden + 5);
    m_aantalVakken = 0;
    m_stamVak = nullptr;
    m_huidigVak = nullptr;
    if (!m_vakken[0]) return;  // made for creation by type: no subjects
    // Number and position both start equal to the slot. The subjects get the address of
    // m_aantalPerioden, not its value.
    for (int i = 0; i < kVakSlots; ++i)
        m_vakken[i]->Init("**", lijnen, i, i, 0, periodeCapaciteit, &m_aantalPerioden);
    m_aantalVakken = 1;
    m_vakken[1]->SetNaam("stam");
    m_stamVak = m_vakken[1];
    m_huidigVak = m_vakken[0];
    ClearMatrices();
    ClearMarks();
    m_huidigePeriode = 0;
}

// Tries the slot equal to the number first, which hits as long as no sort has moved the subject.
// Otherwise it scans: if subject 3 was sorted into slot 7, slot 3 holds another number and the
// scan finds slot 7.
CVak* CClusterSchema::GetVak(int nummer) const {
    if (nummer >= 0 && nummer < kVakSlots && m_vakken[nummer] &&
        m_vakken[nummer]->m_nummer == nummer)
        return m_vakken[nummer];
    for (CVak* vak : m_vakken)
        if (vak && vak->m_nummer == nummer) return vak;
    TheUserInterface().ShowMessage("systeemfout vakplaats", MessageButtons::OkCancel);
    return m_vakken[0];
}

CVak* CClusterSchema::GetVakOpPositie(int i) const {
    return i >= 0 && i < kVakSlots ? m_vakken[i] : m_vakken[0];
}

// When two subjects share a name the lowest slot wins, so the answer can change after a sort.
CVak* CClusterSchema::FindVak(const std::string& naam) const {
    for (int i = 1; i <= m_aantalVakken && i < kVakSlots; ++i)
        if (m_vakken[i]->m_naam == naam) return m_vakken[i];
    return m_vakken[0];
}

// Only the pointers in m_vakken move; m_eigenVakken keeps ownership in its old order, and
// m_stamVak and m_huidigVak still point to the same subjects. Slot 0 takes no part.
void CClusterSchema::SortVakken(bool random, Random& rng) {
    const int n = std::min<int>(m_aantalVakken, kMaxVakken);
    // Single precision on purpose: counts that float cannot tell apart tie,
    // and ties keep their order.
    std::array<float, kVakSlots> sleutel{};
    for (int i = 1; i <= n; ++i)
        sleutel[i] = random ? static_cast<float>(rng.Next())
                            : static_cast<float>(m_vakken[i]->CombinationCount());
    for (int einde = n; einde > 1; --einde) {
        for (int j = 1; j < einde; ++j) {
            // The key moves along with its subject. The strict comparison keeps ties in order:
            // keys 5, 2, 2 become 2, 5, 2 and then 2, 2, 5, with the two equal subjects never
            // exchanged.
            if (sleutel[j] > sleutel[j + 1]) {
                std::swap(sleutel[j], sleutel[j + 1]);
                std::swap(m_vakken[j], m_vakken[j + 1]);
            }
        }
    }
    // Restores position equal to slot, which the reader demands of a stored record.
    for (int i = 1; i <= n; ++i) m_vakken[i]->m_positie = static_cast<std::uint16_t>(i);
}

void CClusterSchema::SortVakken() {
    Random ongebruikt;
    SortVakken(false, ongebruikt);
}

void CClusterSchema::SetAantalLijnen(int n) {
    m_aantalLijnen = static_cast<std::uint16_t>(std::clamp(n, 0, kMaxLijnen));
}

void CClusterSchema::SetAantalPerioden(int p) {
    m_aantalPerioden = static_cast<std::uint16_t>(std::max(p, 0));
    m_headerRows = static_cast<std::uint16_t>(m_aantalPerioden + 5);
    // Periods count from 0, so the current one must stay below the count: going from 4 periods to
    // 2 turns period 3 into 1, and a count of 0 gives 0.
    if (m_huidigePeriode >= m_aantalPerioden)
        m_huidigePeriode = static_cast<std::uint16_t>(std::max(m_aantalPerioden - 1, 0));
}

void CClusterSchema::SetCurrentPeriode(int k) {
    m_huidigePeriode =
        static_cast<std::uint16_t>(std::clamp(k, 0, std::max(m_aantalPerioden - 1, 0)));
}

void CClusterSchema::ClearMarks() {
    m_lijnMerk.fill(0);
    m_vakMerk.fill(0);
}

void CClusterSchema::ClearMatrices() {
    for (MerkMatrix* m : {&m_klassenclusterMerk, &m_vastMerk, &m_leerlingVastMerk, &m_doorsnedeMerk,
                          &m_identiekMerk})
        for (auto& rij : *m) rij.fill(0);
}

bool CClusterSchema::HeeftMatrixMerk(int nummer, int lijn) const {
    if (!InMatrix(nummer, lijn)) return false;
    return m_klassenclusterMerk[nummer][lijn] || m_vastMerk[nummer][lijn] ||
           m_leerlingVastMerk[nummer][lijn] || m_doorsnedeMerk[nummer][lijn] ||
           m_identiekMerk[nummer][lijn];
}

// Several matrices can hold the same mark, so clearing one need not clear the subject's. The flag
// is toggled only when the two sides differ.
void CClusterSchema::SyncVakLijn(int nummer, int lijn) {
    if (!InMatrix(nummer, lijn) || !m_vakken[0]) return;
    CVak* vak = GetVak(nummer);
    if (HeeftMatrixMerk(nummer, lijn) != vak->HasMark(lijn)) vak->ToggleFlag(lijn);
}

void CClusterSchema::ApplySelectie(Canvas*) {
    if (!m_vakken[0]) return;
    // The anchor may lie on either side of the current cell: anchor 5 and current 2 give columns 2
    // to 5. Row and column 0 are left out, and a selection wholly outside the scheme gives an
    // empty loop.
    const int k1 = std::max(std::min(m_anchorColumn, m_currentColumn), 1);
    const int k2 = std::min<int>(std::max(m_anchorColumn, m_currentColumn), m_aantalVakken);
    const int r1 = std::max(std::min(m_anchorRow, m_currentRow), 1);
    const int r2 = std::min<int>(std::max(m_anchorRow, m_currentRow), m_aantalLijnen);
    for (int k = k1; k <= k2; ++k) {
        CVak* vak = GetVak(k);
        // The number test catches the slot 0 fallback of GetVak, which would otherwise be changed
        // in place of a missing subject.
        if (vak == m_stamVak || vak->IsKlassikaal() || vak->m_nummer != k) continue;
        for (int r = r1; r <= r2; ++r) {
            // Each cell flips by itself, so a mixed selection is inverted rather than made
            // uniform.
            m_vastMerk[k][r] = m_vastMerk[k][r] ? 0 : 1;
            SyncVakLijn(k, r);
        }
    }
}

void CClusterSchema::DrawVakRow(Canvas& dc, CVak* vak, int lijnA, int lijnB) {
    if (!vak) return;
    const int kolom = vak->m_nummer;
    const int n = m_aantalLijnen;
    if (!RangeVisible(dc, kolom, 0, kolom, n)) return;
    Color kop = vak->IsKlassikaal() ? kKlassikaal : kWhite;
    if (!vak->IsCombinatieActief()) kop = kNietActief;
    DrawCell(dc, vak->m_naam, kolom, 0, kop, 1, kCelFormaat);

    const bool vakMerk = kolom >= 0 && kolom < kVakSlots && m_vakMerk[kolom];
    auto gemarkeerd = [&](int lijn) { return vakMerk || m_lijnMerk[lijn] != 0; };
    // First pass: every line is drawn as an empty cell. The loop over the places then draws over
    // the lines that hold a group.
    for (int lijn = 1; lijn <= n; ++lijn)
        DrawCell(dc, "", kolom, lijn, vak->HasMark(lijn) ? kGroen : kWhite, 1, kCelFormaat,
                 gemarkeerd(lijn));

    auto merk = [&](const MerkMatrix& m, int lijn) {
        return InMatrix(kolom, lijn) && m[kolom][lijn] != 0;
    };
    for (int g = vak->NextPlace(0); g != 0; g = vak->NextPlace(g)) {
        const bool identiek = merk(m_identiekMerk, g);
        const bool doorsnede = merk(m_doorsnedeMerk, g);
        Color kleur;
        if (g == lijnA)
            kleur = g == lijnB || identiek ? kParallelEnIdentiek : kLijnA;
        else if (g == lijnB)
            kleur = doorsnede ? kParallelEnIdentiek : kLijnB;
        else if (!doorsnede)
            kleur = identiek ? kIdentiek : (vak->HasMark(g) ? kGroen : kWhite);
        else
            kleur = identiek ? kDoorsnedeEnIdentiek : kDoorsnede;
        DrawCellInt(dc, g, kolom, g, kleur, 1, kCelFormaat, gemarkeerd(g));
    }
}

void CClusterSchema::Serialize(ArchiveWriter& ar, const RecordContext& ctx) const {
    const int n = std::min<int>(m_aantalVakken, kMaxVakken);
    ar.WriteU16(static_cast<std::uint16_t>(n));
    for (int i = 1; i <= n; ++i) m_vakken[i]->Serialize(ar, ctx);
}

void CClusterSchema::Serialize(ArchiveReader& ar, const RecordContext& ctx) {
    if (!m_vakken[0]) Damaged("scheme without subjects");
    // The record holds no matrices, so marks of the previous scheme must not stay behind.
    ClearMatrices();
    const int aantal = ar.ReadU16();
    try {
        if (aantal > kMaxVakken) Damaged("too many subjects");
        std::array<bool, kVakSlots> gezien{};
        int lijnen = -1;
        for (int i = 1; i <= aantal; ++i) {
            CVak* vak = m_vakken[i];
            vak->SetCapaciteit(m_periodeCapaciteit);
            vak->Serialize(ar, ctx);
            // The program keeps numbers a permutation of 1..count, positions
            // equal to slots and one line count for all subjects.
            const int nummer = vak->m_nummer;
            // Within 1..count and without repeats, the numbers must form a permutation: 2, 3, 1
            // passes, while 2, 2, 1 fails at the second subject.
            if (nummer < 1 || nummer > aantal || gezien[nummer]) Damaged("bad subject number");
            gezien[nummer] = true;
            if (vak->m_positie != i) Damaged("position differs from slot");
            if (lijnen >= 0 && vak->m_aantalLijnen != lijnen) Damaged("line counts differ");
            lijnen = vak->m_aantalLijnen;
            m_aantalLijnen = static_cast<std::uint16_t>(lijnen);
        }
    } catch (const ArchiveError&) {
        // Leave a whole scheme behind: the subjects read so far are no use.
        Initialize(m_aantalLijnen, m_periodeCapaciteit, m_aantalPerioden);
        throw;
    }
    m_aantalVakken = static_cast<std::uint16_t>(aantal);
    // Unused slots become empty again with numbers of their own and the line
    // count, whatever an earlier sort left in them.
    for (int i = aantal + 1; i < kVakSlots; ++i)
        m_vakken[i]->Init("**", m_aantalLijnen, i, i, 0, m_periodeCapaciteit, &m_aantalPerioden);
    m_vakken[0]->SetLineCount(m_aantalLijnen);
    // FindVak gives slot 0 when no subject has the name; its position 0 tells that apart from a
    // real find.
    CVak* stam = FindVak("stam");
    m_stamVak = stam->m_positie != 0 ? stam : nullptr;
}
