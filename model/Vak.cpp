/*
 * Keeps, for one subject, the cluster lines on which its groups are placed, and steps through the
 * possible placements. The lines form a doubly linked list in two arrays indexed by line, in
 * ascending order, with 0 as head and the line count plus 1 as end. Two saved copies have the same
 * shape; the first is also the starting point at which a round of NextCombination ends. Fixed
 * groups stay where they are, and flagged lines take no group. Place and Unplace keep links and
 * group count in step, while restoring a copy counts the groups anew.
 */
#include "model/Vak.h"

#include <algorithm>
#include <vector>

#include "model/Check.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"
#include "platform/Random.h"

CVak::CVak(int lijnen, int nummer, int positie, int capaciteit,
           const std::uint16_t* periodeAantal) {
    Init("**", lijnen, nummer, positie, 0, capaciteit, periodeAantal);
}

void CVak::Init(const std::string& naam, int lijnen, int nummer, int positie, int groepen,
                int capaciteit, const std::uint16_t* periodeAantal) {
    lijnen = std::clamp(lijnen, 0, kMaxLijnen);
    groepen = std::clamp(groepen, 0, lijnen);
    m_naam = naam;
    m_aantalLijnen = static_cast<std::uint16_t>(lijnen);
    m_aantalGroepen = static_cast<std::uint16_t>(groepen);
    m_nummer = static_cast<std::uint16_t>(nummer);
    m_positie = static_cast<std::uint16_t>(positie);
    m_capaciteit = std::max(capaciteit, 0);
    // The pointer itself is kept, so the count it points at must outlive the subject.
    m_periodeAantal = periodeAantal;
    m_uren.Resize(m_capaciteit, m_periodeAantal, 0);
    m_combinatieActief = 0;
    m_vast.fill(0);
    m_gevlagd.fill(0);
    m_klassikaal = 0;
    // Links of lines outside the list are undefined; keep them 0, never garbage.
    m_vorige = Lijst{};
    m_volgende = Lijst{};
    m_bewaard2Vorige = Lijst{};
    m_bewaard2Volgende = Lijst{};
    InitPlacementList();
    NextCombination();
}

bool CVak::HasHours() const {
    for (int i = 0; i < m_uren.Capacity(); ++i)
        if (m_uren.At(i) != 0) return true;
    return false;
}

std::uint16_t CVak::GetUren(int periode) const {
    if (periode < 0 || periode >= m_uren.Capacity()) return 0;
    return m_uren.At(periode);
}

void CVak::SetUren(int periode, std::uint16_t uren) {
    if (periode < 0 || periode >= m_uren.Capacity()) return;
    m_uren.At(periode) = uren;
}

void CVak::SetCapaciteit(int capaciteit) {
    m_capaciteit = std::max(capaciteit, 0);
    m_uren.Resize(m_capaciteit, m_periodeAantal, 0);
}

// Walks the list instead of looking at the links of p, because Unplace leaves those behind and
// they prove nothing.
bool CVak::IsPlacedAt(int p) const {
    if (!InLijst(p)) return false;
    // Bounded walk: every link stays inside the arrays whatever happened.
    int q = m_volgende[0];
    for (int stappen = 0; stappen < kMaxLijnen && q >= 1 && q <= m_aantalLijnen; ++stappen) {
        if (q == p) return true;
        q = m_volgende[q];
    }
    return false;
}

void CVak::Place(int p) {
    CCheck::Verify(InLijst(p), CCheck::kFatal, "Poging vak te plaatsen buiten de clusterlijnen");
    CCheck::Verify(!m_gevlagd[p], CCheck::kFatal,
                   "Poging vak te plaatsen op een gevlagde clusterplaats");
    CCheck::Verify(!IsPlacedAt(p), CCheck::kFatal,
                   "Poging vak te plaatsen op clusterplaats terwijl het daar al zit");
    // The end takes part as a real node, so inserting after the last group needs no special case.
    // With groups on 2 and 5, placing 4 stops at voor 2 and na 5 and gives 2, 4, 5.
    const int einde = m_aantalLijnen + 1;
    int voor = 0;
    int na = m_volgende[0];
    while (na != einde && na < p) {
        voor = na;
        na = m_volgende[na];
    }
    m_volgende[voor] = static_cast<std::uint16_t>(p);
    m_vorige[p] = static_cast<std::uint16_t>(voor);
    m_volgende[p] = static_cast<std::uint16_t>(na);
    m_vorige[na] = static_cast<std::uint16_t>(p);
    ++m_aantalGroepen;
}

void CVak::Unplace(int p) {
    // A fixed group is left in place without any message, so callers that must remove it clear
    // m_vast first.
    if (!IsPlacedAt(p) || m_vast[p]) return;
    const int voor = m_vorige[p];
    const int na = m_volgende[p];
    m_volgende[voor] = static_cast<std::uint16_t>(na);
    m_vorige[na] = static_cast<std::uint16_t>(voor);
    --m_aantalGroepen;
}

// Given 0 it returns the first group, and it returns 0 after the last one, so a loop can start and
// stop on 0. For a line without a group the answer may come from old links.
int CVak::NextPlace(int p) const {
    if (p < 0 || p > m_aantalLijnen) return 0;
    const int q = m_volgende[p];
    return q >= 1 && q <= m_aantalLijnen ? q : 0;
}

int CVak::PrevPlace(int p) const {
    if (p < 0 || p > m_aantalLijnen) return 0;
    // Going back from 0 starts at the end node, so PrevPlace(0) is the last group.
    const int q = p == 0 ? m_vorige[m_aantalLijnen + 1] : m_vorige[p];
    return q >= 1 && q <= m_aantalLijnen ? q : 0;
}

void CVak::VerzetKopie(Lijst& vorige, Lijst& volgende, int oudeLijnen, int nieuweLijnen) {
    const int oudEinde = oudeLijnen + 1;
    const int nieuwEinde = nieuweLijnen + 1;
    // Walk the copy; it may only hold lines of the new count.
    bool geldig = true;
    int p = volgende[0];
    for (int stappen = 0; p != oudEinde; ++stappen) {
        if (p < 1 || p > nieuweLijnen || stappen > kMaxLijnen) {
            geldig = false;
            break;
        }
        p = volgende[p];
    }
    if (!geldig) {
        Kopieer(m_vorige, m_volgende, vorige, volgende);
        return;
    }
    const int laatste = vorige[oudEinde];
    volgende[laatste] = static_cast<std::uint16_t>(nieuwEinde);
    vorige[nieuwEinde] = static_cast<std::uint16_t>(laatste);
}

void CVak::SetLineCount(int lijnen) {
    lijnen = std::clamp(lijnen, 0, kMaxLijnen);
    const int oud = m_aantalLijnen;
    if (lijnen == oud) return;
    // Groups above the new count would be cut off the list: unplace them, fixed
    // or not, so the list stays a list.
    for (int p = m_vorige[oud + 1]; p > lijnen; p = m_vorige[oud + 1]) {
        // Unplace refuses a fixed group, and the loop would then meet the same p forever.
        m_vast[p] = 0;
        Unplace(p);
    }
    const int laatste = m_vorige[oud + 1];
    // Changed only now, because Unplace still had to find lines above the new count.
    m_aantalLijnen = static_cast<std::uint16_t>(lijnen);
    m_volgende[laatste] = static_cast<std::uint16_t>(lijnen + 1);
    m_vorige[lijnen + 1] = static_cast<std::uint16_t>(laatste);
    VerzetKopie(m_bewaardVorige, m_bewaardVolgende, oud, lijnen);
    VerzetKopie(m_bewaard2Vorige, m_bewaard2Volgende, oud, lijnen);
}

void CVak::Kopieer(const Lijst& vanVorige, const Lijst& vanVolgende, Lijst& naarVorige,
                   Lijst& naarVolgende) const {
    // Head and end nodes are copied along: 8 lines take ten entries, 0..9.
    const int n = m_aantalLijnen + 1;
    std::copy_n(vanVorige.begin(), n + 1, naarVorige.begin());
    std::copy_n(vanVolgende.begin(), n + 1, naarVolgende.begin());
}

void CVak::TelGroepen() {
    int g = 0;
    for (int p = NextPlace(0); p != 0 && g < kMaxLijnen; p = NextPlace(p)) ++g;
    m_aantalGroepen = static_cast<std::uint16_t>(g);
}

void CVak::SavePlacement() {
    Kopieer(m_vorige, m_volgende, m_bewaardVorige, m_bewaardVolgende);
}

void CVak::RestorePlacement() {
    Kopieer(m_bewaardVorige, m_bewaardVolgende, m_vorige, m_volgende);
    // The copy may hold another number of groups than the list it replaces.
    TelGroepen();
    // Makes the next NextCombination step on from this placement instead of loading the first
    // saved copy again.
    m_combinatieActief = 1;
}

void CVak::SaveSecondPlacement() {
    Kopieer(m_vorige, m_volgende, m_bewaard2Vorige, m_bewaard2Volgende);
}

void CVak::RestoreSecondPlacement() {
    Kopieer(m_bewaard2Vorige, m_bewaard2Volgende, m_vorige, m_volgende);
    TelGroepen();
    m_combinatieActief = 1;
}

bool CVak::SameAsSaved() const {
    const int einde = m_aantalLijnen + 1;
    int p = m_volgende[0];
    int q = m_bewaardVolgende[0];
    for (int stappen = 0; stappen <= kMaxLijnen + 1; ++stappen) {
        // Both lists ascend, so the same set of lines gives the same walk. Comparing before the
        // end test also catches lists of different length.
        if (p != q) return false;
        if (p == einde) return true;
        if (p < 1 || p > einde) return false;
        p = m_volgende[p];
        q = m_bewaardVolgende[q];
    }
    return false;
}

void CVak::InitPlacementList() {
    const int g = m_aantalGroepen;
    const int einde = m_aantalLijnen + 1;
    m_bewaardVorige = Lijst{};
    m_bewaardVolgende = Lijst{};
    int voor = 0;
    for (int p = 1; p <= g; ++p) {
        m_bewaardVolgende[voor] = static_cast<std::uint16_t>(p);
        m_bewaardVorige[p] = static_cast<std::uint16_t>(voor);
        voor = p;
    }
    // Without groups voor is still 0, which links the head straight to the end: the empty list.
    m_bewaardVolgende[voor] = static_cast<std::uint16_t>(einde);
    m_bewaardVorige[einde] = static_cast<std::uint16_t>(voor);
}

// The limit itself is excluded, and 0 means that no line is free.
int CVak::EersteVrij(int from, int limit) const {
    for (int q = std::max(from, 1); q < limit; ++q)
        if (IsVrij(q)) return q;
    return 0;
}

void CVak::NextCombination() {
    if (!m_combinatieActief) {
        RestorePlacement();
        return;
    }
    const int einde = m_aantalLijnen + 1;
    int limit = einde;
    int p = m_vorige[einde];
    while (p > 0 && m_vast[p]) p = m_vorige[p];
    int moved = 0;
    int start = 0;
    for (;;) {
        // The search stops at the old line of the next loose group. The lines given up above it
        // are then enough for the groups still to be placed.
        const int q = EersteVrij(p + 1, limit);
        if (q != 0 && p > 0) {
            Unplace(p);
            ++moved;
            start = q;
            break;
        }
        // Reached when only fixed groups, or none, are left in front.
        if (p == 0) break;
        const int c = m_vorige[p];
        Unplace(p);
        ++moved;
        if (c == 0) break;
        limit = p;
        p = c;
        while (p > 0 && m_vast[p]) p = m_vorige[p];
    }
    // No group could move forward: wrap around to the first free lines.
    if (start == 0 && moved > 0) start = EersteVrij(1, einde);
    for (int q = start; moved > 0 && q != 0; q = EersteVrij(q + 1, einde)) {
        Place(q);
        --moved;
    }
    if (SameAsSaved()) m_combinatieActief = 0;
}

// Counts the ways to spread the m groups on free lines over all f free lines. For f = 5 and m = 2
// the steps are 5 / 2 = 2.5 and 2.5 * 4 = 10; the value in between need not be whole, hence the
// floating type. Without such groups the answer is 1.
long double CVak::CombinationCount() const {
    int f = 0;
    int m = 0;
    for (int p = 1; p <= m_aantalLijnen; ++p) {
        if (!IsVrij(p)) continue;
        ++f;
        if (IsPlacedAt(p)) ++m;
    }
    long double c = 1.0L;
    for (int k = m; k >= 1; --k) c = c * static_cast<long double>(f - m + k) / k;
    return c;
}

void CVak::RandomCombination(Random& random) {
    // The current placement becomes the start of the round, and the active mark makes the first
    // call below step at once.
    SavePlacement();
    m_combinatieActief = 1;
    const long double telling =
        std::min(CombinationCount(), static_cast<long double>(kMaxCombinaties));
    const int c = std::max(1, static_cast<int>(telling));
    // With 10 combinations r is 0..9, and 0 keeps the current placement. Above the cap only the
    // first kMaxCombinaties placements of the round can come up.
    const int r = random.Next() % c;
    for (int i = 0; i < r; ++i) NextCombination();
}

// One switch with two meanings: on a line with a group it fixes or frees that group, on an empty
// line it closes or opens the line.
void CVak::ToggleFlag(int p) {
    if (!InLijst(p)) return;
    if (IsPlacedAt(p))
        m_vast[p] = m_vast[p] ? 0 : 1;
    else
        m_gevlagd[p] = m_gevlagd[p] ? 0 : 1;
}

void CVak::ClearPlacement() {
    m_klassikaal = 1;
    // Marks go first, as Unplace would skip the fixed groups.
    for (int p = 1; p <= m_aantalLijnen; ++p)
        if (m_vast[p] || m_gevlagd[p]) ToggleFlag(p);
    for (int p = NextPlace(0); p != 0;) {
        const int volgende = NextPlace(p);
        Unplace(p);
        p = volgende;
    }
}

void CVak::Serialize(ArchiveWriter& ar, const RecordContext& ctx) const {
    if (!ctx.oldFormat) {
        // Filler words that carry no information; 15-bit values keep N <= 327.
        const int n = ctx.filler ? ctx.filler->Next() / 100 : 0;
        ar.WriteI32(n);
        for (int i = 0; i < n; ++i) ar.WriteI32(ctx.filler->Next());
    }
    ar.WriteString(m_naam);
    ar.WriteU16(m_aantalLijnen);
    ar.WriteU16(m_nummer);
    ar.WriteU16(m_positie);
    ar.WriteU16(GetUren(0));
    ar.WriteU16(m_aantalGroepen);
    // The reader takes exactly as many lines as the group count just written, so count and list
    // must agree.
    for (int p = NextPlace(0); p != 0; p = NextPlace(p)) ar.WriteU16(static_cast<std::uint16_t>(p));
    for (int p = 1; p <= m_aantalLijnen; ++p) ar.WriteI32(HasMark(p) ? 1 : 0);
}

namespace {

// Does not return, so the checks that call it need no exit of their own.
void Damaged(const char* what) {
    throw ArchiveError(ArchiveError::Kind::BadValue, std::string("subject record: ") + what);
}

}  // namespace

void CVak::Serialize(ArchiveReader& ar, const RecordContext& ctx) {
    if (!ctx.oldFormat) {
        const std::int32_t n = ar.ReadI32();
        if (n < 0) Damaged("negative filler count");
        // Each filler takes four bytes, so a count the remaining data cannot hold is refused
        // before the loop starts.
        if (static_cast<std::size_t>(n) > ar.remaining() / 4)
            throw ArchiveError(ArchiveError::Kind::EndOfFile, "subject record: filler past end");
        for (std::int32_t i = 0; i < n; ++i) ar.ReadI32();
    }
    // Read and check everything before the subject changes.
    const std::string naam = ar.ReadString();
    const int n = ar.ReadU16();
    const int nummer = ar.ReadU16();
    const int positie = ar.ReadU16();
    const std::uint16_t uren = ar.ReadU16();
    const int g = ar.ReadU16();
    // Must precede the loops below, which use line numbers up to n as indexes into arrays of fixed
    // size.
    if (n > kMaxLijnen) Damaged("too many cluster lines");
    if (nummer > kMaxNummer) Damaged("subject number out of range");
    if (positie > kMaxNummer) Damaged("position out of range");
    if (g > n) Damaged("more groups than cluster lines");
    std::array<bool, kLijstGrootte> geplaatst{};
    std::vector<int> lijnen;
    lijnen.reserve(static_cast<std::size_t>(g));
    for (int i = 0; i < g; ++i) {
        const int p = ar.ReadU16();
        if (p < 1 || p > n) Damaged("line out of range");
        if (geplaatst[p]) Damaged("line placed twice");
        geplaatst[p] = true;
        lijnen.push_back(p);
    }
    std::array<bool, kLijstGrootte> gemerkt{};
    for (int p = 1; p <= n; ++p) gemerkt[p] = ar.ReadI32() != 0;

    // Starts with 0 groups although g is known: Init would put g groups on the first lines, while
    // Place adds them one by one and counts them itself.
    Init(naam, n, nummer, positie, 0, m_capaciteit, m_periodeAantal);
    SetUren(0, uren);
    for (int p : lijnen) Place(p);
    // Runs after the placing, because ToggleFlag looks at whether the line has a group. The other
    // way round, a fixed group's line would be flagged and Place would reject it.
    for (int p = 1; p <= n; ++p)
        if (gemerkt[p]) ToggleFlag(p);
}
