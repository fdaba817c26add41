/*
 * Stores each link between two groups as a pair of list nodes, one in the bucket of either group,
 * and derives a flat list numbered from 1 by walking those buckets. The scheme must be set first,
 * because without one no pair is valid and nothing can be added. An accepted addition or a removal
 * changes the buckets and the count, then runs Rebuild, which renumbers the links and sets the
 * scheme's marks again. Rebuild only ever sets marks, so the removing code clears them itself.
 * Link numbers therefore hold only until the next change.
 */
#include "model/KoppelTabel.h"

#include <algorithm>
#include <string>

#include "model/Catalogus.h"
#include "model/Check.h"
#include "model/TekstHulp.h"
#include "platform/Archive.h"
#include "platform/UserInterface.h"

// The node count makes the empty case cheap: without nodes the walk over all kVakken by kLijnen
// buckets is skipped.
CKoppelTabel::~CKoppelTabel() {
    // Most tables hold nothing; a department is made for every file read.
    if (m_knopen == 0) return;
    for (int i = 0; i < kVakken; ++i)
        for (int j = 0; j < kLijnen; ++j) DeleteBucket(i, j);
}

// Frees only this side of the links. The mirror nodes in the partners' buckets stay, so the
// callers empty the whole table and reset m_aantal where the table lives on.
void CKoppelTabel::DeleteBucket(int vak, int lijn) {
    CKoppel* knoop = m_buckets[vak][lijn];
    while (knoop) {
        CKoppel* volgende = knoop->next;
        delete knoop;
        --m_knopen;
        knoop = volgende;
    }
    m_buckets[vak][lijn] = nullptr;
}

void CKoppelTabel::SetAfdeling(CClusterSchema* schema, bool identiek) {
    m_afdeling = schema;
    m_identiek = identiek;
}

// Picks the one mark matrix this table maintains. The result is a reference into the scheme, so
// m_afdeling must be set.
std::uint8_t& CKoppelTabel::Merk(int vak, int lijn) {
    return m_identiek ? m_afdeling->m_identiekMerk[vak][lijn]
                      : m_afdeling->m_doorsnedeMerk[vak][lijn];
}

// The argument order is both subjects, then both lines, unlike AddKoppel and FindKoppel, which
// take subject and line in turn. One bucket is enough to search, since each link also has a node
// on the other side.
bool CKoppelTabel::HasKoppel(int vakA, int vakB, int lijnA, int lijnB) const {
    if (!InBuckets(vakA, lijnA)) return false;
    for (const CKoppel* k = m_buckets[vakA][lijnA]; k; k = k->next)
        if (k->Is(vakB, lijnB)) return true;
    return false;
}

// New nodes go to the front of a bucket, so with several links to the same subject the one added
// last answers. Lines count from 1, which leaves 0 free to mean none.
int CKoppelTabel::GetGekoppeldeLijn(int vakA, int vakB, int lijnA) const {
    if (!InBuckets(vakA, lijnA)) return 0;
    for (const CKoppel* k = m_buckets[vakA][lijnA]; k; k = k->next)
        if (k->vak == vakB) return k->lijn;
    return 0;
}

bool CKoppelTabel::IsGeldigKoppel(int vakA, int lijnA, int vakB, int lijnB) const {
    if (!m_afdeling) return false;
    const int vakken = m_afdeling->GetAantalVakken();
    const int lijnen = m_afdeling->GetAantalLijnen();
    auto groep = [&](int v, int l) { return v >= 1 && v <= vakken && l >= 1 && l <= lijnen; };
    // A link within one subject could never be listed.
    return groep(vakA, lijnA) && groep(vakB, lijnB) && vakA != vakB;
}

// The range test runs on the full int values: 65537 cut to 16 bits would be 1 and pass as a real
// subject. A refusal also clears the pending pair, so no later call can add a leftover.
bool CKoppelTabel::AddKoppel(int vakA, int lijnA, int vakB, int lijnB) {
    // Checked before the 16-bit pending records could wrap a value into range.
    if (!IsGeldigKoppel(vakA, lijnA, vakB, lijnB)) {
        m_nieuwEerste = CKoppel{};
        m_nieuwTweede = CKoppel{};
        return false;
    }
    m_nieuwEerste = {nullptr, static_cast<std::int16_t>(vakA), static_cast<std::int16_t>(lijnA)};
    m_nieuwTweede = {nullptr, static_cast<std::int16_t>(vakB), static_cast<std::int16_t>(lijnB)};
    return AddKoppel();
}

// Handles the pending pair in three ways: an existing link counts as success without new nodes, a
// full table gives messages and false, and otherwise both mirror nodes are made.
bool CKoppelTabel::AddKoppel() {
    const CKoppel a = m_nieuwEerste;
    const CKoppel b = m_nieuwTweede;
    bool toegevoegd = false;
    if (IsGeldigKoppel(a.vak, a.lijn, b.vak, b.lijn)) {
        if (HasKoppel(a.vak, b.vak, a.lijn, b.lijn)) {
            toegevoegd = true;
        } else if (m_aantal >= kMaxKoppelingen) {
            // A limit the planner can reach: tell, refuse this link, go on.
            TheUserInterface().ShowMessage(
                FillPlaceholders(Cat::MaxKoppelingen, IntToString(kMaxKoppelingen)));
            TheUserInterface().ShowMessage(Cat::TeVeelKoppelingenNodig);
        } else {
            // Each node is put in front of its bucket and names the other end. Linking (3,1) with
            // (5,2) puts {5,2} in bucket (3,1) and {3,1} in bucket (5,2), so m_knopen rises by two
            // and m_aantal by one.
            m_buckets[a.vak][a.lijn] = new CKoppel{m_buckets[a.vak][a.lijn], b.vak, b.lijn};
            m_buckets[b.vak][b.lijn] = new CKoppel{m_buckets[b.vak][b.lijn], a.vak, a.lijn};
            m_knopen += 2;
            ++m_aantal;
            toegevoegd = true;
        }
    }
    // The pending pair must still be filled here, because Rebuild compares it with every link to
    // make the added or already present one current. Clearing it first would leave m_huidig where
    // it was.
    if (toegevoegd) Rebuild();
    m_nieuwEerste = CKoppel{};
    m_nieuwTweede = CKoppel{};
    return toegevoegd;
}

// Numbers the links by subject, then line, then bucket order. After a removal the pending pair is
// normally empty, and its 0,0 matches no group, so m_huidig stays as the caller left it.
void CKoppelTabel::Rebuild() {
    if (!m_afdeling) return;
    const CKoppel& pa = m_nieuwEerste;
    const CKoppel& pb = m_nieuwTweede;
    int k = 0;
    const int vakken = std::min<int>(m_afdeling->GetAantalVakken(), kVakken - 1);
    const int lijnen = std::min<int>(m_afdeling->GetAantalLijnen(), kLijnen - 1);
    for (int i = 1; i <= vakken; ++i) {
        for (int j = 1; j <= lijnen; ++j) {
            for (const CKoppel* knoop = m_buckets[i][j]; knoop; knoop = knoop->next) {
                // Each link is met twice, once from either end, and is listed only from its lower
                // subject. For (3,1) and (5,2) the visit at i = 3 stores it and the visit at i = 5
                // skips it, so m_eerste holds the lower subject number.
                if (knoop->vak <= i) continue;
                ++k;
                // AddKoppel refuses beyond the maximum, so more is a fault here.
                CCheck::Verify(k <= kMaxKoppelingen, CCheck::kFatal,
                               FillPlaceholders(Cat::MaxKoppelingen, IntToString(kMaxKoppelingen)));
                // Since k is raised before storing, slot 0 stays an empty link, which GetEerste
                // and GetTweede return for an index outside the array range.
                m_eerste[k] = {nullptr, static_cast<std::int16_t>(i), static_cast<std::int16_t>(j)};
                m_tweede[k] = {nullptr, knoop->vak, knoop->lijn};
                Merk(i, j) = 1;
                m_afdeling->SyncVakLijn(i, j);
                Merk(knoop->vak, knoop->lijn) = 1;
                m_afdeling->SyncVakLijn(knoop->vak, knoop->lijn);
                if ((pa.Is(i, j) && pb.Is(knoop->vak, knoop->lijn)) ||
                    (pb.Is(i, j) && pa.Is(knoop->vak, knoop->lijn)))
                    m_huidig = k;
            }
        }
    }
    // Buckets and counter must agree, so m_aantal has to be updated before Rebuild is called.
    CCheck::Verify(k == m_aantal, CCheck::kFatal, "Aantal koppels niet in orde");
}

void CKoppelTabel::RemoveUitBucket(int vakA, int lijnA, int vakB, int lijnB) {
    // The pointer walks over the links themselves, not the nodes, so removing the first node and
    // removing a later one are the same assignment.
    CKoppel** plaats = InBuckets(vakA, lijnA) ? &m_buckets[vakA][lijnA] : nullptr;
    while (plaats && *plaats && !(*plaats)->Is(vakB, lijnB)) plaats = &(*plaats)->next;
    const bool gevonden = plaats && *plaats;
    CCheck::Verify(gevonden, CCheck::kFatal, "Gezocht koppel niet gevonden.");
    if (!gevonden) return;
    CKoppel* weg = *plaats;
    *plaats = weg->next;
    delete weg;
    --m_knopen;
}

// Both ends are copied first, since Rebuild overwrites the list they come from.
void CKoppelTabel::RemoveKoppel(int k) {
    if (k < 1 || k > m_aantal || !m_afdeling) return;
    const CKoppel a = m_eerste[k];
    const CKoppel b = m_tweede[k];
    RemoveUitBucket(a.vak, a.lijn, b.vak, b.lijn);
    RemoveUitBucket(b.vak, b.lijn, a.vak, a.lijn);
    --m_aantal;
    // Keeps the current link inside the shorter list: with 4 links and the fourth current, removal
    // makes the third current, and removing the only link leaves 0.
    if (m_huidig > m_aantal) m_huidig = m_aantal;
    // A group may have other links, so clearing its mark is provisional. If (3,1) is linked to
    // (5,2) and (6,1), removing the first link clears the mark of (3,1), and Rebuild sets it again
    // for the second.
    Merk(a.vak, a.lijn) = 0;
    m_afdeling->SyncVakLijn(a.vak, a.lijn);
    Merk(b.vak, b.lijn) = 0;
    m_afdeling->SyncVakLijn(b.vak, b.lijn);
    Rebuild();
}

void CKoppelTabel::RemoveVakKoppelingen(int vak) {
    // A removal rebuilds the list, so the same index is examined again.
    for (int k = 1; k <= m_aantal;) {
        // With the subject in links 1 and 2 of 3, removing link 1 moves the old link 2 to index 1,
        // where raising k would have missed it.
        if (m_eerste[k].vak == vak || m_tweede[k].vak == vak)
            RemoveKoppel(k);
        else
            ++k;
    }
}

void CKoppelTabel::RemoveAll() {
    // Every node goes, also any beyond the scheme's present counts.
    for (int i = 0; i < kVakken; ++i)
        for (int j = 0; j < kLijnen; ++j) DeleteBucket(i, j);
    // Marks are cleared directly, without Rebuild, as no link is left to mark. The flat list keeps
    // its old contents, and a count of 0 keeps the searches out of it.
    if (m_afdeling) {
        const int vakken = std::min<int>(m_afdeling->GetAantalVakken(), kVakken - 1);
        const int lijnen = std::min<int>(m_afdeling->GetAantalLijnen(), kLijnen - 1);
        for (int i = 1; i <= vakken; ++i) {
            for (int j = 1; j <= lijnen; ++j) {
                Merk(i, j) = 0;
                m_afdeling->SyncVakLijn(i, j);
            }
        }
    }
    m_aantal = 0;
    m_huidig = 0;
}

// Tries both orders because the list puts the lower subject first, whatever order the caller uses.
int CKoppelTabel::FindKoppel(int vakA, int lijnA, int vakB, int lijnB) const {
    for (int k = 1; k <= m_aantal; ++k) {
        const CKoppel& a = m_eerste[k];
        const CKoppel& b = m_tweede[k];
        if ((a.Is(vakA, lijnA) && b.Is(vakB, lijnB)) || (a.Is(vakB, lijnB) && b.Is(vakA, lijnA)))
            return k;
    }
    return -1;
}

// The home-class subject can be at either end of a listed link, depending on its number, so both
// ends are tested.
int CKoppelTabel::GetGekoppeldeStamLijn(int vak, int lijn) const {
    if (!m_afdeling || !m_afdeling->m_stamVak) return 0;
    const int stam = m_afdeling->m_stamVak->m_nummer;
    for (int k = 1; k <= m_aantal; ++k) {
        const CKoppel& a = m_eerste[k];
        const CKoppel& b = m_tweede[k];
        if (a.Is(vak, lijn) && b.vak == stam) return b.lijn;
        if (b.Is(vak, lijn) && a.vak == stam) return a.lijn;
    }
    return 0;
}

void CKoppelTabel::Serialize(ArchiveWriter& ar) const {
    ar.WriteI32(m_aantal);
    for (int k = 1; k <= m_aantal; ++k) {
        ar.WriteI16(m_eerste[k].vak);
        ar.WriteI16(m_eerste[k].lijn);
        ar.WriteI16(m_tweede[k].vak);
        ar.WriteI16(m_tweede[k].lijn);
    }
}

void CKoppelTabel::Serialize(ArchiveReader& ar) {
    // The 8 equals the size of one stored link, four 16-bit values.
    const int aantal = ar.ReadCount(kMaxKoppelingen, 8);
    for (int k = 0; k < aantal; ++k) {
        const int vakA = ar.ReadI16();
        const int lijnA = ar.ReadI16();
        const int vakB = ar.ReadI16();
        const int lijnB = ar.ReadI16();
        // Bad links are tested here, before AddKoppel, so that a damaged record ends in an
        // exception instead of a silent refusal or a message to the planner.
        if (!IsGeldigKoppel(vakA, lijnA, vakB, lijnB))
            throw ArchiveError(ArchiveError::Kind::BadValue, "link record: group out of range");
        // A repeated link is accepted even when the table is full, since it takes no new place.
        if (!HasKoppel(vakA, vakB, lijnA, lijnB) && m_aantal >= kMaxKoppelingen)
            throw ArchiveError(ArchiveError::Kind::BadValue, "link record: too many links");
        AddKoppel(vakA, lijnA, vakB, lijnB);
    }
}

// Negative sizes become 0, giving an empty matrix. The cell count is computed from the members
// already limited, which works because they are declared before m_cellen.
CIntMatrix::CIntMatrix(int kolommen, int rijen)
    : m_kolommen(std::max(kolommen, 0)),
      m_rijen(std::max(rijen, 0)),
      m_cellen(static_cast<std::size_t>(m_kolommen) * static_cast<std::size_t>(m_rijen)) {}

// The position is not checked, so the caller must stay within the matrix. With 4 columns, column 1
// of row 2 is element 1 + 2 * 4 = 9.
std::int32_t* CIntMatrix::GetCell(int kolom, int rij) {
    return &m_cellen[static_cast<std::size_t>(kolom + rij * m_kolommen)];
}

const std::int32_t* CIntMatrix::GetCell(int kolom, int rij) const {
    return &m_cellen[static_cast<std::size_t>(kolom + rij * m_kolommen)];
}

// A row with only negative values, or a matrix without columns, gives 0.
std::int32_t CIntMatrix::GetRijMaximum(int rij) const {
    std::int32_t maximum = 0;
    for (int k = 0; k < m_kolommen; ++k) maximum = std::max(maximum, *GetCell(k, rij));
    return maximum;
}
