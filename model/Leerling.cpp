/*
 * Keeps one student's choice of subjects, the cluster line of each, the pins, and per line the
 * hours in use, while passing counts, weights and pin marks on to the department. Entries are
 * found by subject number, but walks follow a linked list in department order that MaakVakLijst
 * builds. Changes to the choice, chance, pins or home class call InvalidateSort; counting verifies
 * the sorted state, and saving, restoring and comparing rely on the same list. A cluster of 0
 * means not placed, and the hour sets must follow every change of cluster.
 */
#include "model/Leerling.h"

#include <algorithm>

#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/Check.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"

namespace {

// Plain text, no catalogue entry: the placement in a home class whose line
// carries no home-class group.
constexpr char kGeenStamklasGroep[] =
    "Plaatsing van %% in stamklas nummer %% is niet mogelijk omdat \nhet aantal stamklassen "
    "%% is. \nDeze wordt nu geplaatst in stamklas nummer %%.";
constexpr char kGeenStamklassen[] =
    "Plaatsing van %% in stamklas nummer %% is niet mogelijk omdat \ner geen stamklassen zijn.";

}  // namespace

// The department must already hold its idle subject in slot 0, because every entry first points to
// it. The home class is set before the home-class subject is taken; this works since SetCluster
// does not ask whether a subject is taken.
CLeerling::CLeerling(const std::string& achternaam, const std::string& voornaam, int geslacht,
                     int volgnummer, CAfdeling* afdeling, const std::string& vorigeKlas, int kans)
    : m_achternaam(achternaam),
      m_voornaam(voornaam),
      m_vorigeKlas(vorigeKlas),
      m_geslacht(geslacht != 0 ? 1 : 0),
      m_kans(kans),
      m_volgnummer(static_cast<std::uint16_t>(volgnummer)),
      m_afdeling(afdeling) {
    const int capaciteit = afdeling->m_periodeCapaciteit;
    const std::uint16_t* perioden = &afdeling->m_aantalPerioden;
    for (CPeriodeSet& s : m_lijnUren) s.Resize(capaciteit, perioden, 0);
    m_lesUren.Resize(capaciteit, perioden, 0);
    m_totaalUren.Resize(capaciteit, perioden, 0);

    // Entries by number; subjects in use win over idle slots that happen to
    // carry the same number.
    CVak* leeg = LegeVak();
    for (CLeerlingVak& e : m_vakken) e.m_vak = e.m_vorigVak = e.m_volgendVak = leeg;
    // The first subject to claim a number keeps it, which is why the slots in use, 0 up to the
    // subject count, are offered before the rest.
    std::array<bool, kMaxVakken> gezet{};
    auto koppel = [&](CVak* v) {
        if (v && v->m_nummer < kMaxVakken && !gezet[v->m_nummer]) {
            m_vakken[v->m_nummer].m_vak = v;
            gezet[v->m_nummer] = true;
        }
    };
    const int aantal = std::min<int>(afdeling->m_aantalVakken, kMaxVakken - 1);
    for (int i = 0; i <= aantal; ++i) koppel(afdeling->m_vakken[i]);
    for (int i = aantal + 1; i < kMaxVakken; ++i) koppel(afdeling->m_vakken[i]);
    m_eersteVak = m_laatsteVak = leeg;

    SetStamklas(0);
    if (afdeling->m_stamVak) AddVak(afdeling->m_stamVak);
}

CLeerling::~CLeerling() = default;

CVak* CLeerling::LegeVak() const {
    return m_afdeling->m_vakken[0];
}

CLeerlingVak& CLeerling::GetEntry(int nummer) {
    CCheck::VerifyWith(nummer >= 0 && nummer < kMaxVakken, CCheck::kFatal,
                       [&] { return "Vaknummer buiten de tabel: " + IntToString(nummer); });
    return m_vakken[static_cast<std::size_t>(nummer)];
}

const CLeerlingVak& CLeerling::GetEntry(int nummer) const {
    // The cast only lets both versions share one range check; the other version changes nothing.
    return const_cast<CLeerling*>(this)->GetEntry(nummer);
}

// GetEntry is called for its range check alone, as m_bewaard is indexed by the same number.
CLeerling::BewaardeClusters& CLeerling::GetBewaard(int nummer) {
    GetEntry(nummer);
    return m_bewaard[static_cast<std::size_t>(nummer)];
}

CLeerlingVak& CLeerling::Entry(const CVak* vak) {
    return GetEntry(vak->m_nummer);
}
const CLeerlingVak& CLeerling::Entry(const CVak* vak) const {
    return GetEntry(vak->m_nummer);
}

// Taking a subject twice has no effect, so the department's totals count a student once. With
// m_kans 80 the subject gains 1 student and 80 weight. No line is assigned here.
void CLeerling::AddVak(CVak* vak) {
    CLeerlingVak& e = Entry(vak);
    if (e.m_genomen) return;
    e.m_genomen = 1;
    e.m_vak = vak;
    m_afdeling->m_vakLeerlingen[vak->m_nummer] += 1;
    m_afdeling->m_vakGewicht[vak->m_nummer] += m_kans;
    m_afdeling->InvalidateSort();
}

void CLeerling::RemoveVak(CVak* vak) {
    CLeerlingVak& e = Entry(vak);
    if (!e.m_genomen) return;
    // Only a real pin is released: toggling an unpinned subject would pin it.
    if (m_vastLijn[vak->m_nummer] > 0) LosVast(vak->m_nummer);
    SetCluster(vak, 0);
    e.m_genomen = 0;
    m_afdeling->m_vakLeerlingen[vak->m_nummer] -= 1;
    m_afdeling->m_vakGewicht[vak->m_nummer] -= m_kans;
    m_afdeling->InvalidateSort();
}

// Walks by number instead of along the linked list, so it also works when that list is out of
// date. The order of subjects is invalidated once, after all totals are adjusted.
void CLeerling::RemoveAlleVakken() {
    for (int n = 0; n < kMaxVakken; ++n) {
        CLeerlingVak& e = m_vakken[static_cast<std::size_t>(n)];
        if (!e.m_genomen) continue;
        if (m_vastLijn[n] > 0) LosVast(n);
        if (e.m_cluster != 0) m_lijnUren[e.m_cluster] -= e.m_vak->m_uren;
        e.m_cluster = 0;
        e.m_genomen = 0;
        m_afdeling->m_vakLeerlingen[n] -= 1;
        m_afdeling->m_vakGewicht[n] -= m_kans;
    }
    m_afdeling->InvalidateSort();
}

bool CLeerling::HasVak(const CVak* vak) const {
    return Entry(vak).m_genomen != 0;
}

int CLeerling::GetCluster(const CVak* vak) const {
    return Entry(vak).m_cluster;
}

void CLeerling::SetCluster(CVak* vak, int lijn) {
    CCheck::VerifyWith(lijn >= 0 && lijn < kLijnSets, CCheck::kFatal,
                       [&] { return "Clusterlijn buiten de tabel: " + IntToString(lijn); });
    CLeerlingVak& e = Entry(vak);
    if (e.m_cluster != 0) m_lijnUren[e.m_cluster] -= vak->m_uren;
    e.m_cluster = static_cast<std::uint16_t>(lijn);
    if (lijn != 0) m_lijnUren[static_cast<std::size_t>(lijn)] += vak->m_uren;
}

CVak* CLeerling::GetVorigVak(const CVak* vak) const {
    return Entry(vak).m_vorigVak;
}

CVak* CLeerling::GetVolgendVak(const CVak* vak) const {
    return Entry(vak).m_volgendVak;
}

void CLeerling::LijnSetsLeeg(int totLijn) {
    const int tot = std::clamp(totLijn, 0, kLijnSets - 1);
    for (int l = 0; l <= tot; ++l) m_lijnUren[static_cast<std::size_t>(l)].Clear();
}

// Pins are kept: only the placements and the hours per line go.
void CLeerling::ClearClusters() {
    for (CLeerlingVak& e : m_vakken) e.m_cluster = 0;
    LijnSetsLeeg(m_afdeling->m_aantalLijnen);
}

// Builds the list of taken subjects and the mask for Compare from the department's present order,
// so it has to run again when that order or the choice changes. The idle subject closes the list
// at both ends, which spares the walks a null test.
void CLeerling::MaakVakLijst() {
    const CAfdeling& afd = *m_afdeling;
    CVak* leeg = LegeVak();
    const int aantal = std::min<int>(afd.m_aantalVakken, kMaxVakken - 1);
    m_vakkenOpPositie.fill(nullptr);
    m_vakkenOpPositie[0] = &Entry(leeg);
    m_pakketMasker.fill(0);
    CLeerlingVak& leegEntry = Entry(leeg);
    leegEntry.m_vorigVak = leegEntry.m_volgendVak = leeg;

    CVak* vorig = leeg;
    m_eersteVak = leeg;
    for (int i = 1; i <= aantal; ++i) {
        CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
        CLeerlingVak& e = Entry(v);
        e.m_vak = v;
        // Every subject gets its position entry, also one not taken; only the list and the mask
        // skip those.
        m_vakkenOpPositie[static_cast<std::size_t>(i)] = &e;
        if (!e.m_genomen) continue;
        e.m_vorigVak = vorig;
        e.m_volgendVak = leeg;
        if (vorig == leeg)
            m_eersteVak = v;
        else
            Entry(vorig).m_volgendVak = v;
        vorig = v;
        // The first subject gets the highest bit. With 40 subjects, position 1 gives bit 39, which
        // is bit 7 of word 1, and position 40 gives bit 0 of word 0.
        const int bit = aantal - i;
        m_pakketMasker[static_cast<std::size_t>(bit / 32)] |= 1u << (bit % 32);
    }
    m_laatsteVak = vorig;
}

int CLeerling::CountVakken() const {
    CCheck::Verify(m_afdeling->m_gesorteerd, CCheck::kFatal,
                   "aantal vakken ll bepalen in niet-gesorteerde afdeling..");
    int n = 0;
    // The walk ends at the idle subject, recognised by position 0.
    for (CVak* v = m_eersteVak; v->m_positie != 0; v = GetVolgendVak(v)) ++n;
    return n;
}

int CLeerling::CountVakkenMetUren() const {
    CCheck::Verify(m_afdeling->m_gesorteerd, CCheck::kFatal,
                   "aantal vakken ll bepalen in niet-gesorteerde afdeling..");
    int n = 0;
    for (CVak* v = m_eersteVak; v->m_positie != 0; v = GetVolgendVak(v))
        if (v->HasHours()) ++n;
    return n;
}

// Saves the clusters from the start of the list up to and including vak, in a row belonging to
// vak, so each subject can have its own saved state. Only the order in the list ties a value to
// its subject.
void CLeerling::SaveIndeling(CVak* vak) {
    BewaardeClusters& doel = GetBewaard(vak->m_nummer);
    std::size_t k = 0;
    for (CVak* v = m_eersteVak; v->m_positie != 0 && k < doel.size(); v = GetVolgendVak(v)) {
        doel[k++] = Entry(v).m_cluster;
        if (v == vak) break;
    }
}

// Valid only while the list is the same as at the save. For a list A, B, C, restoring at B sets
// the clusters of A and B and fills the line sets with just their hours; C keeps its cluster, but
// its hours are no longer counted.
void CLeerling::RestoreIndeling(CVak* vak) {
    const BewaardeClusters& bron = GetBewaard(vak->m_nummer);
    for (int l = 1; l <= std::min<int>(m_afdeling->m_aantalLijnen, kLijnSets - 1); ++l)
        m_lijnUren[static_cast<std::size_t>(l)].Clear();
    std::size_t k = 0;
    for (CVak* v = m_eersteVak; v->m_positie != 0 && k < bron.size(); v = GetVolgendVak(v)) {
        CLeerlingVak& e = Entry(v);
        e.m_cluster = bron[k++];
        if (e.m_cluster != 0) m_lijnUren[e.m_cluster] += v->m_uren;
        if (v == vak) break;
    }
}

// Takes a home class counted from 0, with -1 for none, and stores it as cluster line k + 1 of the
// home-class subject. An impossible class is replaced by a possible one, with a message where
// there is something to tell.
void CLeerling::SetStamklas(int k) {
    const int lijnen = m_afdeling->m_aantalLijnen;
    // With 6 lines, k = 6 is reported as class 7 and becomes 5, the last. The number shown is
    // computed in 64 bits because k + 1 could overflow an int.
    if (k >= lijnen) {
        // Without lines there is no home class to name: nothing to tell.
        if (lijnen > 0)
            TheUserInterface().ShowMessage(FillPlaceholders(
                Cat::StamklasPlaatsingNietMogelijk, FormatNaam(),
                std::to_string(static_cast<std::int64_t>(k) + 1), IntToString(lijnen)));
        k = lijnen - 1;
    }
    if (k < -1) k = -1;
    CVak* stam = m_afdeling->m_stamVak;
    if (!stam) return;
    // If line k + 1 has no group, the line PrevPlace gives is used: a result of 4 makes k 3.
    // Without any group the student gets no home class, and this is told only for k above 0, so
    // the constructor's default stays silent.
    if (k >= 0 && !stam->IsPlacedAt(k + 1)) {
        // A home class beyond the home-class groups would count in no group.
        const int laatste = stam->PrevPlace(0);
        if (laatste == 0) {
            if (k > 0)
                TheUserInterface().ShowMessage(
                    FillPlaceholders(kGeenStamklassen, FormatNaam(), IntToString(k + 1)));
            k = -1;
        } else {
            TheUserInterface().ShowMessage(FillPlaceholders(
                kGeenStamklasGroep, FormatNaam(), IntToString(k + 1),
                IntToString(m_afdeling->GetAantalStamklassen()), IntToString(laatste)));
            k = laatste - 1;
        }
    }
    if (GetCluster(stam) != k + 1) {
        SetCluster(stam, k + 1);
        m_afdeling->InvalidateSort();
    }
}

// Gives -1 for a student without a home class, but 0 when the department has no home-class
// subject, the same value as for the first class.
int CLeerling::GetStamklas() const {
    const CVak* stam = m_afdeling->m_stamVak;
    if (!stam) return 0;
    return GetCluster(stam) - 1;
}

// A class-wide subject has no pin of its own here: the answer is that of the home class, or false
// without a home-class subject.
bool CLeerling::IsVast(const CVak* vak) const {
    if (vak->IsKlassikaal()) {
        vak = m_afdeling->m_stamVak;
        if (!vak) return false;
    }
    return m_vastLijn[vak->m_nummer] > 0;
}

bool CLeerling::IsVerboden(const CVak* vak, int lijn) const {
    Entry(vak);  // checks the number
    const int vast = m_vastLijn[vak->m_nummer];
    return lijn != 0 && vast > 0 && vast != lijn;
}

int CLeerling::GetVastLijn(const CVak* vak) const {
    Entry(vak);  // checks the number
    return m_vastLijn[vak->m_nummer];
}

// The department's mark is shared by all students pinned to this subject and line, so it goes only
// with the last of them: a count of 2 drops to 1 and the mark stays, the next release clears it.
// The test before subtracting keeps the unsigned count from wrapping.
void CLeerling::LosVast(int nummer) {
    const int l = m_vastLijn[static_cast<std::size_t>(nummer)];
    m_vastLijn[static_cast<std::size_t>(nummer)] = 0;
    if (l <= 0 || l >= kLijnSets) return;
    std::uint16_t& aantal = m_afdeling->m_vastAantal(nummer, l);
    if (aantal > 0) --aantal;
    if (aantal == 0) {
        m_afdeling->m_leerlingVastMerk[nummer][l] = 0;
        m_afdeling->SyncVakLijn(nummer, l);
    }
}

void CLeerling::PinVast(int nummer, int lijn) {
    m_vastLijn[static_cast<std::size_t>(nummer)] = lijn;
    if (lijn <= 0) return;
    m_afdeling->m_leerlingVastMerk[nummer][lijn] = 1;
    m_afdeling->SyncVakLijn(nummer, lijn);
    m_afdeling->m_vastAantal(nummer, lijn) += 1;
}

void CLeerling::ToggleVast(CVak* vak) {
    WisselVast(vak, 0);
}

// The line given matters only if the subject has no cluster. This is still a toggle, so a subject
// already pinned is released.
void CLeerling::HerstelVast(CVak* vak, int lijn) {
    WisselVast(vak, lijn >= 1 && lijn <= m_afdeling->m_aantalLijnen ? lijn : 0);
}

// Releases an existing pin, or else pins the subject to its present line.
void CLeerling::WisselVast(CVak* vak, int lijnZonderGroep) {
    CVak* stam = m_afdeling->m_stamVak;
    if (!HasVak(vak)) {
        // A class-wide subject is pinned through the student's home class.
        if (!vak->IsKlassikaal() || !stam || !HasVak(stam)) return;
        vak = stam;
    }
    const int n = vak->m_nummer;
    // The engines decide the home classes then; a pin would bind them.
    if (vak == stam && m_vastLijn[n] == 0 &&
        (m_afdeling->m_klassenclusterMaken || m_afdeling->m_stamklasKoppelVak != 0))
        return;
    m_afdeling->InvalidateSort();
    if (m_vastLijn[n] > 0) {
        LosVast(n);
    } else {
        // The present cluster goes before the fallback line. If both are 0, PinVast stores 0 and
        // the subject stays unpinned.
        const int lijn = GetCluster(vak);
        PinVast(n, lijn != 0 ? lijn : lijnZonderGroep);
    }
}

// Sets the pin to a stated line whatever the present cluster, and 0 releases it. All refusals come
// before the first change, so false means nothing was altered.
bool CLeerling::SetVastLijn(CVak* vak, int lijn) {
    const int n = vak->m_nummer;
    Entry(vak);
    if (lijn < 0 || lijn > m_afdeling->m_aantalLijnen) return false;
    if (lijn > 0 && !HasVak(vak)) return false;
    if (m_vastLijn[n] == lijn) return true;
    m_afdeling->InvalidateSort();
    if (m_vastLijn[n] > 0) LosVast(n);
    PinVast(n, lijn);
    return true;
}

// Class-wide subjects are passed over, because toggling one would act on the home class. Subjects
// not taken or not placed stay unpinned.
void CLeerling::FixAll() {
    const int aantal = std::min<int>(m_afdeling->m_aantalVakken, kMaxVakken - 1);
    for (int i = 1; i <= aantal; ++i) {
        CVak* v = m_afdeling->m_vakken[static_cast<std::size_t>(i)];
        if (!v->IsKlassikaal() && !IsVast(v)) ToggleVast(v);
    }
}

void CLeerling::ReleaseAll() {
    const int aantal = std::min<int>(m_afdeling->m_aantalVakken, kMaxVakken - 1);
    for (int i = 1; i <= aantal; ++i) {
        CVak* v = m_afdeling->m_vakken[static_cast<std::size_t>(i)];
        if (!v->IsKlassikaal() && IsVast(v)) ToggleVast(v);
    }
}

// Compares the choice of subjects first, from the highest word down, since that holds the first
// subjects. Equal masks mean equal lists, so one student's list serves for both; the first
// differing pin then decides, unpinned before pinned. Both masks must come from the same
// department order.
int CLeerling::Compare(const CLeerling& other) const {
    for (int w = 3; w >= 0; --w) {
        const std::uint32_t a = m_pakketMasker[static_cast<std::size_t>(w)];
        const std::uint32_t b = other.m_pakketMasker[static_cast<std::size_t>(w)];
        if (a != b) return a < b ? -1 : 1;
    }
    for (CVak* v = m_eersteVak; v->m_positie != 0; v = GetVolgendVak(v)) {
        const int a = m_vastLijn[v->m_nummer];
        const int b = other.m_vastLijn[v->m_nummer];
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

// The department's display flags choose the parts. With both names, previous class and chance on,
// the form is "last, first (class, 80%)".
std::string CLeerling::FormatNaam() const {
    const CAfdeling& afd = *m_afdeling;
    std::string s;
    if (afd.m_toonGeslacht) s += m_geslacht ? "M " : "V ";
    if (afd.m_toonNummer) s += m_nummer + " ";
    if (afd.m_toonAchternaam) s += m_achternaam;
    if (afd.m_toonVoornaam) s += ", " + m_voornaam;
    if (afd.m_toonVorigeKlas || afd.m_toonKans) {
        s += " (";
        if (afd.m_toonVorigeKlas) s += m_vorigeKlas;
        if (afd.m_toonVorigeKlas && afd.m_toonKans) s += ", ";
        if (afd.m_toonKans) s += IntToString(m_kans) + "%";
        s += ")";
    }
    return s;
}

// Rebuilds all line sets from the clusters, in department order, so of two clashing subjects the
// earlier keeps its line and the later goes to 0. Each subject taken off gives one line of text;
// an empty result means none was.
std::string CLeerling::CheckIndeling() {
    const CAfdeling& afd = *m_afdeling;
    const int lijnen = std::min<int>(afd.m_aantalLijnen, kLijnSets - 1);
    LijnSetsLeeg(kLijnSets - 1);
    std::string tekst;
    const int aantal = std::min<int>(afd.m_aantalVakken, kMaxVakken - 1);
    for (int i = 1; i <= aantal; ++i) {
        CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
        CLeerlingVak& e = Entry(v);
        if (e.m_cluster == 0) continue;
        // A subject the student does not take has no group of its own.
        if (!e.m_genomen) {
            e.m_cluster = 0;
            continue;
        }
        CPeriodeSet& lijn = m_lijnUren[e.m_cluster];
        // A line above the line count is no placement either.
        if (e.m_cluster > lijnen || !lijn.IsDisjoint(v->m_uren)) {
            tekst += FillPlaceholders(Cat::VakClusterWordtNul, FormatNaam(), v->GetNaam(),
                                      IntToString(e.m_cluster));
            tekst += "\n";
            e.m_cluster = 0;
        } else {
            lijn += v->m_uren;
        }
    }
    return tekst;
}

// Only the difference is passed on: going from 100 to 80 adds -20 to the weight of every subject
// taken. m_kans must change along with it, since RemoveVak later subtracts that value.
void CLeerling::SetKans(int kans) {
    if (kans == m_kans) return;
    const int verschil = kans - m_kans;
    for (int n = 0; n < kMaxVakken; ++n)
        if (m_vakken[static_cast<std::size_t>(n)].m_genomen)
            m_afdeling->m_vakGewicht[n] += verschil;
    m_kans = kans;
    m_afdeling->InvalidateSort();
}
