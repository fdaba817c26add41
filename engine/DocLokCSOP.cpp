/*
 * Divides the groups of the subjects over holders, which are teachers or rooms, with a
 * backtracking search. The solver's m_houders records which subject each slot of a holder is for,
 * while a state records which group fills that slot, 0 for none; slots and holders must therefore
 * be removed from both together. Prepare builds an index of this, after which the search goes
 * through the subjects, NextValue trying arrangements and Consistent testing them.
 * SchrijfResultaat finally turns the current state into the table that GetHouderVoorGroep reads.
 */
#include "engine/DocLokCSOP.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "model/TijdwensDatabase.h"
#include "platform/Archive.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

// Escape takes a key press from the window system's queue, which is too
// dear for every value step.
constexpr unsigned kEscapeInterval = 64;

}  // namespace

// --- State ---------------------------------------------------------------

DocLokCSOPState::DocLokCSOPState(DocLokCSOP& solver) : CSOPState(solver) {}

// The cast holds because the constructor accepts no other kind of solver.
DocLokCSOP& DocLokCSOPState::Solver() const {
    return static_cast<DocLokCSOP&>(GetSolver());
}

void DocLokCSOPState::Clear() {
    for (auto& houder : m_groep) houder.fill(0);
}

void DocLokCSOPState::CopyFrom(const CSOPState& other) {
    m_groep = static_cast<const DocLokCSOPState&>(other).m_groep;
}

// The random filling made here is the arrangement from which NextValue starts each subject.
void DocLokCSOPState::PrepareWork() {
    Solver().VulWillekeurig(*this);
}

// Later slots move up one place, just as in the holder's own list: 4, 7, 2 without slot 1 becomes
// 4, 2, 0. Used on one of the two alone, it would attach groups to the wrong subjects.
void DocLokCSOPState::RemoveSlot(int houder, int slot) {
    auto& rij = m_groep[static_cast<std::size_t>(houder)];
    for (int s = slot; s + 1 < kSlots; ++s)
        rij[static_cast<std::size_t>(s)] = rij[static_cast<std::size_t>(s + 1)];
    rij[kSlots - 1] = 0;
}

void DocLokCSOPState::RemoveHouder(int houder) {
    for (int h = houder; h + 1 < kHouders; ++h)
        m_groep[static_cast<std::size_t>(h)] = m_groep[static_cast<std::size_t>(h + 1)];
    m_groep[kHouders - 1].fill(0);
}

// Two states are equal for a subject when its groups have the same holders, whatever the slots. A
// teacher with two slots for the subject may hold groups 1 and 2 in either order. The comparison
// leans on the index, so BouwIndex must have run.
bool DocLokCSOPState::Equal(const CSOPState& otherState, unsigned positie) const {
    const auto& other = static_cast<const DocLokCSOPState&>(otherState);
    const DocLokCSOP& solver = Solver();
    const int v = solver.m_positieVak[positie];
    const int aantal = solver.m_aantalGroepen[static_cast<std::size_t>(v)];
    const auto& groepen = solver.m_vakGroepen[static_cast<std::size_t>(v)];
    for (int i = 0; i < aantal; ++i) {
        const int g = groepen[static_cast<std::size_t>(i)];
        if (solver.HouderVan(v, g, *this) != solver.HouderVan(v, g, other)) return false;
    }
    return true;
}

// Copies just the slots of the subject at this position, so the choices made for other subjects
// stay as they are.
void DocLokCSOPState::KopieerVak(const DocLokCSOPState& other, unsigned positie) {
    const DocLokCSOP& solver = Solver();
    const int v = solver.m_positieVak[positie];
    for (const auto& ref : solver.m_vakSlots[static_cast<std::size_t>(v)])
        m_groep[ref.houder][ref.slot] = other.m_groep[ref.houder][ref.slot];
}

// The slots are looked up first and written afterwards, so a number just written cannot be taken
// for the other group. A group without a holder has no slot: if A is with holder 3 and B with
// none, B takes over the slot and A is left without.
void DocLokCSOPState::WisselHouders(int vakNummer, int groepA, int groepB) {
    const DocLokCSOP& solver = Solver();
    std::uint16_t* slotA = nullptr;
    std::uint16_t* slotB = nullptr;
    for (const auto& ref : solver.m_vakSlots[static_cast<std::size_t>(vakNummer)]) {
        std::uint16_t& g = m_groep[ref.houder][ref.slot];
        if (g == groepA && !slotA) {
            slotA = &g;
        } else if (g == groepB && !slotB) {
            slotB = &g;
        }
    }
    if (slotA) *slotA = static_cast<std::uint16_t>(groepB);
    if (slotB) *slotB = static_cast<std::uint16_t>(groepA);
}

// Steps to the next arrangement in lexicographic order of the holders, comparing holder numbers
// and not groups, so equal holders give no duplicates. Holders 1, 2, 2 become 2, 1, 2, then 2, 2,
// 1, and after that 1, 2, 2 again. The result is true when the row has wrapped to its lowest
// order.
bool DocLokCSOPState::VolgendeToewijzing(unsigned positie) {
    const DocLokCSOP& solver = Solver();
    const int v = solver.m_positieVak[positie];
    const int n = solver.m_aantalGroepen[static_cast<std::size_t>(v)];
    // With fewer than two groups there is just one arrangement, so the step counts as a wrap at
    // once.
    if (n < 2) return true;
    const bool klassikaal = solver.m_klassikaal[static_cast<std::size_t>(v)];
    const auto& lijst = solver.m_vakGroepen[static_cast<std::size_t>(v)];
    // The sequence runs from the highest line down (stamklassen upward).
    std::array<std::uint16_t, DocLokCSOP::kLijnen> groep{};
    std::array<int, DocLokCSOP::kLijnen> houder{};
    for (int i = 0; i < n; ++i) {
        groep[static_cast<std::size_t>(i)] =
            lijst[static_cast<std::size_t>(klassikaal ? i : n - 1 - i)];
        houder[static_cast<std::size_t>(i)] =
            solver.HouderVan(v, groep[static_cast<std::size_t>(i)], *this);
    }
    auto wissel = [&](int a, int b) {
        // Exchanging two groups of the same holder would give the same arrangement, so the state
        // is not touched.
        if (houder[static_cast<std::size_t>(a)] == houder[static_cast<std::size_t>(b)]) return;
        WisselHouders(v, groep[static_cast<std::size_t>(a)], groep[static_cast<std::size_t>(b)]);
        std::swap(houder[static_cast<std::size_t>(a)], houder[static_cast<std::size_t>(b)]);
    };
    int i = n - 2;
    while (i >= 0 && houder[static_cast<std::size_t>(i)] >= houder[static_cast<std::size_t>(i + 1)])
        --i;
    if (i >= 0) {
        // The search from the right needs no bound, because the element after i is larger than the
        // one at i and stops it.
        int j = n - 1;
        while (houder[static_cast<std::size_t>(j)] <= houder[static_cast<std::size_t>(i)]) --j;
        wissel(i, j);
    }
    // The tail descends or stays level at this point, so reversing it gives its lowest order. If
    // no i was found, it is the whole row that returns to its first arrangement.
    for (int a = i + 1, b = n - 1; a < b; ++a, --b) wissel(a, b);
    return i < 0;
}

// --- Solver --------------------------------------------------------------

DocLokCSOP::DocLokCSOP(CAfdeling& afdeling, std::string naam)
    : m_afdeling(&afdeling),
      m_naam(std::move(naam)),
      m_vrijeSlots(DocLokCSOPState::kHouders),
      m_houderPerGroep(kVakken),
      m_vasteCodes(kVakken),
      m_vakSlots(kVakken),
      m_vakGroepen(kVakken),
      m_klasGekoppeld(kVakken),
      m_heeftGroep(kVakken) {
    for (auto& rij : m_vrijeSlots) rij.fill(0);
    for (auto& rij : m_houderPerGroep) rij.fill(0);
    SetTimeLimit(5);
}

DocLokCSOP::~DocLokCSOP() = default;

std::unique_ptr<CSOPState> DocLokCSOP::NewState() {
    return std::make_unique<DocLokCSOPState>(*this);
}

unsigned DocLokCSOP::NumVariables() const {
    return m_afdeling->GetAantalVakken();
}

DocLokCSOPState& DocLokCSOP::ZorgStates() {
    if (!GetCurrent()) {
        Setup();
    } else if (!IsSetUp()) {
        // The states do not depend on the number of subjects: keep them.
        auto bewaard = std::make_unique<DocLokCSOPState>(*this);
        // The contents of the current state alone are carried across the new setup.
        bewaard->CopyFrom(*GetCurrent());
        Setup();
        GetCurrent()->CopyFrom(*bewaard);
    }
    return *GetDocLokCurrent();
}

// A subject number outside the tables and a subject without a position both give null, which the
// callers treat as a subject that does not take part.
const CVak* DocLokCSOP::Vak(int vakNummer) const {
    if (vakNummer < 1 || vakNummer >= kVakken) return nullptr;
    const CVak* vak = m_afdeling->VindVakNummer(vakNummer);
    return vak && vak->GetPositie() != 0 ? vak : nullptr;
}

std::string DocLokCSOP::VakNaam(int vakNummer) const {
    const CVak* vak = Vak(vakNummer);
    return vak ? vak->GetNaam() : IntToString(vakNummer);
}

int DocLokCSOP::AantalStamklassen() const {
    // The upper bound keeps a class number usable as an index in tables of kLijnen entries, where
    // classes start at 1.
    return std::clamp(m_afdeling->GetAantalStamklassen(), 0, kLijnen - 1);
}

int DocLokCSOP::GroepenVan(const CVak& vak, Groepen& groepen) const {
    int n = 0;
    if (vak.IsKlassikaal()) {
        const int k = AantalStamklassen();
        for (int s = 1; s <= k; ++s)
            groepen[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(s);
    } else {
        for (int l = vak.NextPlace(0); l != 0 && n < kLijnen; l = vak.NextPlace(l))
            groepen[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(l);
    }
    return n;
}

int DocLokCSOP::Capaciteit(int vakNummer) const {
    const CVak* vak = Vak(vakNummer);
    if (!vak) return 0;
    return vak->IsKlassikaal() ? AantalStamklassen() : vak->GetAantalGroepen();
}

bool DocLokCSOP::GroepBestaat(const CVak& vak, int groep) const {
    if (groep < 1) return false;
    return vak.IsKlassikaal() ? groep <= AantalStamklassen() : vak.IsPlacedAt(groep);
}

bool DocLokCSOP::Compatibel(int vakA, int groepA, int vakB, int groepB) const {
    // An empty slot clashes with nothing. The same group twice does clash, even when no group
    // table is attached; any other pair is accepted without that table.
    if (groepA == 0 || groepB == 0) return true;
    if (vakA == vakB && groepA == groepB) return false;
    if (!m_groepen) return true;
    const int a = m_groepen->GetGroepNummer(vakA, groepA);
    const int b = m_groepen->GetGroepNummer(vakB, groepB);
    // A group the plan does not know may meet anything.
    if (a == 0 || b == 0) return false;
    return m_groepen->IsCompatibel(a, b);
}

// --- Holders -------------------------------------------------------------

int DocLokCSOP::FindCode(const std::string& code) const {
    // Holders are numbered from 1, which leaves 0 free to mean that the code is unknown.
    for (int h = 1; h <= m_aantalHouders; ++h)
        if (m_houders[static_cast<std::size_t>(h)].m_code == code) return h;
    return 0;
}

// Goes through the holders themselves and so works without the index, for edits between runs.
// HouderVan answers the same question from m_vakSlots and is right only if that was built after
// the last change of the holders. On failure slot is -1.
int DocLokCSOP::FindHouder(int vakNummer, int groep, int& slot,
                           const DocLokCSOPState& state) const {
    slot = -1;
    if (groep < 1) return 0;
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        for (int s = 0; s < houder.m_aantal; ++s) {
            if (houder.GetVak(s) == vakNummer && state.GetGroep(h, s) == groep) {
                slot = s;
                return h;
            }
        }
    }
    return 0;
}

int DocLokCSOP::HouderVan(int vakNummer, int groep, const DocLokCSOPState& state) const {
    if (groep < 1) return 0;
    for (const auto& ref : m_vakSlots[static_cast<std::size_t>(vakNummer)])
        if (state.GetGroep(ref.houder, ref.slot) == groep) return ref.houder;
    return 0;
}

// The extra state is added only if it is not one of the other three. Otherwise a removal would be
// carried out twice on it and take away a second slot. Entries can be null, so callers test them.
std::array<DocLokCSOPState*, 4> DocLokCSOP::States(DocLokCSOPState* extra) {
    std::array<DocLokCSOPState*, 4> states{static_cast<DocLokCSOPState*>(GetCurrent()),
                                           static_cast<DocLokCSOPState*>(GetBest()),
                                           static_cast<DocLokCSOPState*>(GetWork()), nullptr};
    if (extra && extra != states[0] && extra != states[1] && extra != states[2]) states[3] = extra;
    return states;
}

int DocLokCSOP::NieuweHouder(const std::string& code) {
    if (m_aantalHouders >= kMaxHouders) return 0;
    const int h = ++m_aantalHouders;
    DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
    houder.Clear();
    houder.m_code = code;
    // The new holder's row is emptied in the solver's states as well, so that its first subjects
    // do not inherit old group numbers.
    for (DocLokCSOPState* state : States(nullptr))
        if (state)
            for (int s = 0; s < kMaxSlots; ++s) state->SetGroep(h, s, 0);
    return h;
}

void DocLokCSOP::VerwijderSlot(int houder, int slot, DocLokCSOPState* extra) {
    m_houders[static_cast<std::size_t>(houder)].RemoveSlot(slot);
    for (DocLokCSOPState* state : States(extra))
        if (state) state->RemoveSlot(houder, slot);
}

// The holders behind it move down one number: after removing 2 out of 4, the former 3 is 2 and the
// former 4 is 3. A holder number obtained before this call may therefore point at another holder,
// and is to be looked up again by code.
void DocLokCSOP::VerwijderHouder(int houder, DocLokCSOPState* extra) {
    for (int h = houder; h < m_aantalHouders; ++h)
        m_houders[static_cast<std::size_t>(h)] = m_houders[static_cast<std::size_t>(h + 1)];
    m_houders[static_cast<std::size_t>(m_aantalHouders)].Clear();
    --m_aantalHouders;
    for (DocLokCSOPState* state : States(extra))
        if (state) state->RemoveHouder(houder);
}

void DocLokCSOP::MeldLimiet(const std::string& tekst) {
    // Once one limit has been reported, further messages are held back until the flag is reset, as
    // SetPlaatsing does for each entry.
    if (m_limietGemeld) return;
    m_limietGemeld = true;
    TheUserInterface().ShowMessage(tekst);
}

void DocLokCSOP::MeldHoudersVol(const std::string& code) {
    MeldLimiet(
        FillPlaceholders("Er kunnen niet meer dan %% %% worden opgenomen; %% wordt "
                         "overgeslagen.",
                         IntToString(kMaxHouders), m_naam, code));
}

void DocLokCSOP::MeldSlotsVol(const std::string& code, int vakNummer) {
    MeldLimiet(
        FillPlaceholders("Aan %% kunnen niet meer dan %% vakken worden toegewezen; %% "
                         "wordt overgeslagen.",
                         code, IntToString(kMaxSlots), VakNaam(vakNummer)));
}

bool DocLokCSOP::VoegPlaatsingToe(const std::string& code, int vakNummer, int groep,
                                  DocLokCSOPState& state) {
    // An empty code means that there is nothing to place, which counts as success.
    if (code.empty()) return true;
    if (vakNummer < 1 || vakNummer >= kVakken) return false;
    int h = FindCode(code);
    if (h == 0) h = NieuweHouder(code);
    if (h == 0) {
        MeldHoudersVol(code);
        return false;
    }
    DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
    if (houder.IsVol()) {
        MeldSlotsVol(code, vakNummer);
        return false;
    }
    const CVak* vak = Vak(vakNummer);
    int slot = 0;
    // A group that does not exist, or that already has a holder, is entered as 0. The subject
    // still gets its slot, so the search can give this holder another group of it.
    if (!vak || !GroepBestaat(*vak, groep) || FindHouder(vakNummer, groep, slot, state) != 0)
        groep = 0;
    // The count before AddVak is the index of the slot that AddVak fills.
    const int s = houder.m_aantal;
    houder.AddVak(vakNummer);
    state.SetGroep(h, s, groep);
    return true;
}

bool DocLokCSOP::SetPlaatsing(const std::string& code, int vakNummer, int groep,
                              DocLokCSOPState& state) {
    if (vakNummer < 1 || vakNummer >= kVakken) return false;
    // One entry of the planner's: a refusal is told every time, and it
    // changes nothing, so the group keeps its holder.
    m_limietGemeld = false;
    int slot = 0;
    int h = FindHouder(vakNummer, groep, slot, state);
    if (!code.empty()) {
        const int nieuw = FindCode(code);
        // A holder whose only slot is this one disappears with the move, and that makes room for a
        // new code even when the number of holders is at its maximum.
        const bool oudeGaat = h != 0 && m_houders[static_cast<std::size_t>(h)].m_aantal == 1;
        if (nieuw == 0 && m_aantalHouders >= kMaxHouders && !oudeGaat) {
            MeldHoudersVol(code);
            return false;
        }
        // A full holder is no obstacle if the group is already there, since its old slot is freed
        // before the new one is taken.
        if (nieuw != 0 && nieuw != h && m_houders[static_cast<std::size_t>(nieuw)].IsVol()) {
            MeldSlotsVol(code, vakNummer);
            return false;
        }
    }
    if (h != 0) {
        VerwijderSlot(h, slot, &state);
        if (m_houders[static_cast<std::size_t>(h)].m_aantal == 0) VerwijderHouder(h, &state);
    }
    if (code.empty()) return true;
    // The code is looked up again, because removing an emptied holder may have renumbered the
    // others.
    h = FindCode(code);
    if (h == 0) h = NieuweHouder(code);
    DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
    const int s = houder.m_aantal;
    houder.AddVak(vakNummer);
    state.SetGroep(h, s, groep);
    return true;
}

int DocLokCSOP::PositieInVak(int vakNummer, int groep) const {
    const CVak* vak = Vak(vakNummer);
    if (!vak || !GroepBestaat(*vak, groep)) return -1;
    if (vak->IsKlassikaal()) return groep - 1;
    int positie = 0;
    for (int l = vak->NextPlace(0); l != 0 && l < groep; l = vak->NextPlace(l)) ++positie;
    return positie;
}

std::string DocLokCSOP::GetVasteCode(int vakNummer, int groep) const {
    const int positie = PositieInVak(vakNummer, groep);
    // Fixed codes are kept by position and not by line, so the group's line has to be translated
    // before the table is read.
    if (positie < 0 || positie >= kLijnen) return {};
    return m_vasteCodes[static_cast<std::size_t>(vakNummer)][static_cast<std::size_t>(positie)];
}

void DocLokCSOP::SetGroepNaam(int vakNummer, int positie, const std::string& code) {
    if (vakNummer < 0 || vakNummer >= kVakken || positie < 0 || positie >= kLijnen) return;
    m_vasteCodes[static_cast<std::size_t>(vakNummer)][static_cast<std::size_t>(positie)] = code;
}

// Fixes the group to its present holder, or releases it if it was fixed to that holder already. A
// different fixed code is replaced by the present one. A group without a holder has nothing to be
// fixed to, so nothing changes and the result is false.
bool DocLokCSOP::LegVast(int vakNummer, int groep) {
    const int positie = PositieInVak(vakNummer, groep);
    const DocLokCSOPState* state = GetDocLokCurrent();
    if (positie < 0 || !state) return false;
    int slot = 0;
    const int h = FindHouder(vakNummer, groep, slot, *state);
    if (h == 0) return false;
    std::string& vast =
        m_vasteCodes[static_cast<std::size_t>(vakNummer)][static_cast<std::size_t>(positie)];
    const std::string& code = m_houders[static_cast<std::size_t>(h)].m_code;
    vast = vast == code ? std::string() : code;
    return true;
}

bool DocLokCSOP::LegVakVast(int vakNummer) {
    const CVak* vak = Vak(vakNummer);
    if (!vak) return false;
    Groepen groepen{};
    const int n = GroepenVan(*vak, groepen);
    bool gedaan = false;
    // Each group is toggled on its own: with group 1 fixed and group 2 loose, the call releases 1
    // and fixes 2.
    for (int i = 0; i < n; ++i)
        if (LegVast(vakNummer, groepen[static_cast<std::size_t>(i)])) gedaan = true;
    return gedaan;
}

bool DocLokCSOP::IsVrijeCode(const std::string& code) const {
    for (int i = 1; i <= m_aantalVrij; ++i)
        if (m_vrijeCodes[static_cast<std::size_t>(i)] == code) return true;
    return false;
}

// Builds the group list and finds the holders directly, so it can be used without an index.
// CheckVastIndex makes the same test on the index for use during the search. Groups without a
// fixed code are passed over.
bool DocLokCSOP::CheckVast(int vakNummer, const DocLokCSOPState& state, bool lenient) const {
    const CVak* vak = Vak(vakNummer);
    if (!vak) return true;
    Groepen groepen{};
    const int n = GroepenVan(*vak, groepen);
    const auto& vast = m_vasteCodes[static_cast<std::size_t>(vakNummer)];
    for (int i = 0; i < n; ++i) {
        const std::string& code = vast[static_cast<std::size_t>(i)];
        if (code.empty()) continue;
        int slot = 0;
        // A group without a holder goes on as holder 0, and CodePast judges that case together
        // with lenient.
        const int h = FindHouder(vakNummer, groepen[static_cast<std::size_t>(i)], slot, state);
        if (!CodePast(code, h, lenient)) return false;
    }
    return true;
}

bool DocLokCSOP::CheckVastIndex(int vakNummer, const DocLokCSOPState& state, bool lenient) const {
    // Index i serves both tables: m_vakGroepen was filled in the same ascending order as the
    // positions of the fixed codes. If the placement changes, the index must be rebuilt before
    // this pairing holds again.
    const auto& vast = m_vasteCodes[static_cast<std::size_t>(vakNummer)];
    const auto& groepen = m_vakGroepen[static_cast<std::size_t>(vakNummer)];
    const int n = m_aantalGroepen[static_cast<std::size_t>(vakNummer)];
    for (int i = 0; i < n; ++i) {
        const std::string& code = vast[static_cast<std::size_t>(i)];
        if (code.empty()) continue;
        const int h = HouderVan(vakNummer, groepen[static_cast<std::size_t>(i)], state);
        if (!CodePast(code, h, lenient)) return false;
    }
    return true;
}

void DocLokCSOP::SchrijfResultaat() {
    // Emptied before the state is looked at, so without a current state the table reads 0 for all
    // groups instead of an old result.
    for (auto& rij : m_houderPerGroep) rij.fill(0);
    const DocLokCSOPState* state = GetDocLokCurrent();
    if (!state) return;
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        for (int s = 0; s < houder.m_aantal; ++s) {
            const int v = houder.GetVak(s);
            const int g = state->GetGroep(h, s);
            if (v >= 1 && v < kVakken && g >= 1 && g < kLijnen)
                m_houderPerGroep[static_cast<std::size_t>(v)][static_cast<std::size_t>(g)] =
                    static_cast<std::uint16_t>(h);
        }
    }
}

int DocLokCSOP::GetHouderVoorGroep(int vakNummer, int lijn) const {
    if (vakNummer < 0 || vakNummer >= kVakken || lijn < 0 || lijn >= kLijnen) return 0;
    return m_houderPerGroep[static_cast<std::size_t>(vakNummer)][static_cast<std::size_t>(lijn)];
}

DocLokPlaatsing DocLokCSOP::BewaarPlaatsing() const {
    DocLokPlaatsing plaatsing;
    // Entry 0 of m_houders is unused and left out, so holder h is stored at h - 1, whereas its
    // groups stay at row h. HerstelPlaatsing reads them back with the same shift.
    plaatsing.houders.assign(m_houders.begin() + 1, m_houders.begin() + 1 + m_aantalHouders);
    if (const DocLokCSOPState* state = GetDocLokCurrent())
        for (int h = 1; h <= m_aantalHouders; ++h)
            for (int s = 0; s < kMaxSlots; ++s)
                plaatsing.groepen[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)] =
                    static_cast<std::uint16_t>(state->GetGroep(h, s));
    return plaatsing;
}

void DocLokCSOP::HerstelPlaatsing(const DocLokPlaatsing& plaatsing) {
    ZorgStates();
    for (auto& houder : m_houders) houder.Clear();
    m_aantalHouders =
        static_cast<int>(std::min<std::size_t>(plaatsing.houders.size(), kMaxHouders));
    for (int h = 1; h <= m_aantalHouders; ++h)
        m_houders[static_cast<std::size_t>(h)] = plaatsing.houders[static_cast<std::size_t>(h - 1)];
    // All existing states get the same placement, so none of them keeps groups that belong to the
    // former holders.
    for (DocLokCSOPState* state : States(nullptr)) {
        if (!state) continue;
        state->Clear();
        for (int h = 1; h <= m_aantalHouders; ++h)
            for (int s = 0; s < kMaxSlots; ++s)
                state->SetGroep(
                    h, s,
                    plaatsing.groepen[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)]);
    }
}

// --- Persistence ---------------------------------------------------------

void DocLokCSOP::Serialize(ArchiveWriter& ar) const {
    // The order is a contract with the reader below: the number of holders, then per holder its
    // code, its slot count and a pair of subject and group for each slot. Without a current state
    // the groups are written as 0.
    const DocLokCSOPState* state = GetDocLokCurrent();
    ar.WriteI32(m_aantalHouders);
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        ar.WriteString(houder.m_code);
        ar.WriteI32(houder.m_aantal);
        for (int s = 0; s < houder.m_aantal; ++s) {
            ar.WriteU16(static_cast<std::uint16_t>(houder.GetVak(s)));
            ar.WriteU16(static_cast<std::uint16_t>(state ? state->GetGroep(h, s) : 0));
        }
    }
}

void DocLokCSOP::Serialize(ArchiveReader& ar) {
    // Everything is read and checked before anything is changed. A holder
    // takes at least its string length and its slot count.
    const int n = ar.ReadCount(kMaxHouders, 5);
    std::vector<DocLokHouder> houders(static_cast<std::size_t>(n));
    std::vector<std::array<std::uint16_t, kMaxSlots>> groepen(static_cast<std::size_t>(n));
    for (int h = 0; h < n; ++h) {
        DocLokHouder& houder = houders[static_cast<std::size_t>(h)];
        houder.m_code = ar.ReadString();
        // Each slot takes four bytes, two numbers of 16 bits.
        const int slots = ar.ReadCount(kMaxSlots, 4);
        for (int s = 0; s < slots; ++s) {
            const int vak = ar.ReadU16();
            const int groep = ar.ReadU16();
            ArchiveReader::CheckRange(vak, 0, kVakken - 1, "subject of a teacher or room");
            ArchiveReader::CheckRange(groep, 0, kLijnen - 1, "group of a teacher or room");
            houder.AddVak(vak);
            groepen[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)] =
                static_cast<std::uint16_t>(groep);
        }
    }

    DocLokCSOPState& state = GetDocLokCurrent() ? *GetDocLokCurrent() : ZorgStates();
    for (auto& houder : m_houders) houder.Clear();
    m_aantalHouders = n;
    m_aantalVrij = 0;
    state.Clear();
    for (int h = 1; h <= n; ++h) {
        m_houders[static_cast<std::size_t>(h)] = houders[static_cast<std::size_t>(h - 1)];
        // The loop covers all slots and not just those that were read; the remaining ones are 0
        // because the vector zeroes its arrays.
        for (int s = 0; s < kMaxSlots; ++s)
            state.SetGroep(h, s,
                           groepen[static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(s)]);
    }
}

// --- Index of the search ---------------------------------------------------

void DocLokCSOP::BouwIndex() {
    // The index is a snapshot of the placement, the current period and the holders' slots. It is
    // rebuilt from nothing, so that a subject which has lost its position leaves no entry behind.
    // Changing holders or groups afterwards makes it stale.
    m_positieVak.fill(0);
    m_vakPositie.fill(0);
    m_aantalGroepen.fill(0);
    m_klassikaal.fill(false);
    m_uren.fill(0);
    for (auto& slots : m_vakSlots) slots.clear();
    for (auto& rij : m_klasGekoppeld) rij.fill(false);
    for (auto& rij : m_heeftGroep) rij.fill(false);

    const int periode = m_afdeling->GetHuidigePeriode();
    const CKoppelTabel* identiek = m_afdeling->m_identiekKoppelingen.get();
    const int lijnen = std::min(m_afdeling->GetAantalClusterlijnen(), kLijnen - 1);
    const int n = std::min<int>(m_afdeling->GetAantalVakken(), kVakken - 1);
    for (int p = 1; p <= n; ++p) {
        const CVak* vak = m_afdeling->GetVakOpPositie(p);
        const int v = vak->GetNummer();
        // A skipped position keeps subject 0, and the loops over subject 0 then find no groups and
        // no slots.
        if (v < 1 || v >= kVakken) continue;
        const auto vi = static_cast<std::size_t>(v);
        m_positieVak[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(v);
        m_vakPositie[vi] = static_cast<std::uint16_t>(p);
        m_aantalGroepen[vi] = GroepenVan(*vak, m_vakGroepen[vi]);
        for (int i = 0; i < m_aantalGroepen[vi]; ++i)
            m_heeftGroep[vi][m_vakGroepen[vi][static_cast<std::size_t>(i)]] = true;
        m_klassikaal[vi] = vak->IsKlassikaal();
        m_uren[vi] = vak->GetUren(periode);
        if (identiek)
            for (int l = 1; l <= lijnen; ++l)
                m_klasGekoppeld[vi][static_cast<std::size_t>(l)] =
                    identiek->GetGekoppeldeStamLijn(v, l) != 0;
    }
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        // Each slot is filed under its subject, so the search can reach a subject's slots without
        // going through all holders. They are listed by rising holder and slot number.
        for (int s = 0; s < houder.m_aantal; ++s) {
            const int v = houder.GetVak(s);
            if (v >= 1 && v < kVakken)
                m_vakSlots[static_cast<std::size_t>(v)].push_back(
                    {static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(s)});
        }
    }

    // The time wishes: a private copy of what the run needs, so that nothing
    // of the database is written while the placement runs.
    m_tijdwensActief = m_tijdwensDb && m_tijdwensDb->GetState() == CTijdwensDatabase::kActief &&
                       m_aantalHouders > 0;
    // The value -1 stands for a holder without a teacher in the database. It is set before the
    // early return, so no link from an earlier run survives when the wishes are off.
    m_tijdwensDocent.fill(-1);
    if (!m_tijdwensActief) return;
    const CTijdwensDatabase& db = *m_tijdwensDb;
    m_tijdwensNiveau = db.GetNiveau();
    const int docenten = db.GetDocentCount();
    m_tijdwensMark.assign(static_cast<std::size_t>(docenten), 0);
    m_tijdwensVrijeUren.assign(static_cast<std::size_t>(docenten), 0);
    m_tijdwensCapaciteit.assign(static_cast<std::size_t>(docenten), 0);
    // The capacity is counted in the unit of the chosen level: days, half days or hours. An
    // unknown level gives 0.
    auto capaciteit = [this](const CDocentTijdwens& docent) {
        switch (m_tijdwensNiveau) {
            case CTijdwensDatabase::kDagNiveau:
                return docent.CountDays();
            case CTijdwensDatabase::kDagdeelNiveau:
                return docent.CountHalfDays();
            case CTijdwensDatabase::kUurNiveau:
                return docent.CountHours();
            default:
                return 0;
        }
    };
    for (int i = 0; i < docenten; ++i) {
        const CDocentTijdwens& docent = db.GetDocent(i);
        m_tijdwensVrijeUren[static_cast<std::size_t>(i)] = docent.CountHours();
        m_tijdwensCapaciteit[static_cast<std::size_t>(i)] = capaciteit(docent);
    }
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const std::string& code = m_houders[static_cast<std::size_t>(h)].m_code;
        for (int i = 0; i < docenten; ++i) {
            // The first teacher whose name matches the code is taken; a holder without a match
            // keeps -1.
            if (DocentNaamGelijk(db.GetDocent(i).GetNaam(), code)) {
                m_tijdwensDocent[static_cast<std::size_t>(h)] = i;
                break;
            }
        }
    }
    m_tijdwensLeeg.emplace(&db.GetDagIndelingen());
    // The running sum starts as a copy of the empty one, which is kept for starting afresh.
    m_tijdwensSom = m_tijdwensLeeg;
}

// --- Search operations -----------------------------------------------------

void DocLokCSOP::VulWillekeurig(DocLokCSOPState& work) {
    // Gives each slot a random group of its subject that no earlier slot has received, so one
    // group does not end up with two holders.
    Random& random = GetRandom();
    std::vector<std::array<bool, kLijnen>> gebruikt(kVakken);
    for (auto& rij : gebruikt) rij.fill(false);
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        for (int s = 0; s < houder.m_aantal; ++s) {
            const auto v = static_cast<std::size_t>(houder.GetVak(s));
            if (v < 1 || v >= static_cast<std::size_t>(kVakken)) continue;
            int vrij = 0;
            for (int i = 0; i < m_aantalGroepen[v]; ++i)
                if (!gebruikt[v][m_vakGroepen[v][static_cast<std::size_t>(i)]]) ++vrij;
            // When a subject has more slots than groups, the slots that come too late are not
            // written.
            if (vrij == 0) continue;
            // The draw counts free groups only. With groups 1, 3 and 4, of which 3 is used, two
            // are free; a draw of 1 passes over 1, skips 3 and takes 4.
            int r = random.Next() % vrij;
            for (int i = 0; i < m_aantalGroepen[v]; ++i) {
                const int g = m_vakGroepen[v][static_cast<std::size_t>(i)];
                if (gebruikt[v][static_cast<std::size_t>(g)]) continue;
                if (r-- == 0) {
                    work.SetGroep(h, s, g);
                    gebruikt[v][static_cast<std::size_t>(g)] = true;
                    break;
                }
            }
        }
    }
}

bool DocLokCSOP::NextValue(unsigned positie, const CSOPState& workState, bool first) {
    DocLokCSOPState& current = *GetDocLokCurrent();
    const auto& work = static_cast<const DocLokCSOPState&>(workState);
    // The first value is the subject's arrangement in the work state. Later calls step on from the
    // current one and pass the work state along as the starting point of the round.
    if (first) {
        current.KopieerVak(work, positie);
        return false;
    }
    // The same tests as Consistent, which sees only what the step lands on.
    DocLokSnoei snoei;
    // Pruning is switched off when the time wishes are checked and binding, so that steps are then
    // not skipped on the strength of fixed codes and clashes alone.
    snoei.aan = !(IsTijdwensCheck() && TijdwensenBinden());
    snoei.lenient = true;
    snoei.botsingen = true;
    snoei.tot = 0;
    return StapToewijzing(current, positie, work, snoei);
}

std::uint64_t DocLokCSOP::NumValues(unsigned positie) const {
    // The distinct arrangements of the subject's holder sequence: a
    // multinomial coefficient over the holders' multiplicities.
    const DocLokCSOPState& current = *GetDocLokCurrent();
    const int v = m_positieVak[positie];
    const int n = m_aantalGroepen[static_cast<std::size_t>(v)];
    std::array<int, kLijnen> houder{};
    for (int i = 0; i < n; ++i)
        houder[static_cast<std::size_t>(i)] = HouderVan(
            v, m_vakGroepen[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)], current);
    // Sorting brings equal holders together, so that each run of equal numbers can be counted as
    // one multiplicity.
    std::sort(houder.begin(), houder.begin() + n);
    long double waarden = 1.0L;
    int gezien = 0;
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && houder[static_cast<std::size_t>(j)] == houder[static_cast<std::size_t>(i)])
            ++j;
        // Multiplies by one binomial coefficient per run. Holders 1, 1, 2 give 1 for the pair and
        // then 3 / 1 = 3 for the single one: the arrangements 112, 121 and 211. The function
        // returns that number plus one.
        for (int k = 1; k <= j - i; ++k) waarden = waarden * (gezien + k) / k;
        gezien += j - i;
        i = j;
    }
    // Very large counts are capped before the conversion, because converting a floating value that
    // does not fit in 64 bits is undefined.
    if (waarden >= 1.0e19L) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(std::ceil(waarden)) + 1;
}

// Compares the subject's groups with whatever else their holders have. A second slot of the same
// subject is compared too; only the slot itself is left out.
bool DocLokCSOP::GeenBotsing(int vakNummer, const DocLokCSOPState& state, unsigned tot) const {
    for (const auto& ref : m_vakSlots[static_cast<std::size_t>(vakNummer)]) {
        const int g = state.GetGroep(ref.houder, ref.slot);
        if (g == 0) continue;
        const DocLokHouder& houder = m_houders[ref.houder];
        for (int s = 0; s < houder.m_aantal; ++s) {
            if (s == ref.slot) continue;
            const int ander = houder.GetVak(s);
            if (ander < 1 || ander >= kVakken) continue;
            const int positie = m_vakPositie[static_cast<std::size_t>(ander)];
            if (positie == 0) continue;
            // The bound decides which other subjects count. With tot 0 it is BelowBound that rules
            // a position out; with tot 5, position 5 is still tested and position 6 is not.
            if (tot == 0 ? BelowBound(positie) : static_cast<unsigned>(positie) > tot) continue;
            if (!Compatibel(vakNummer, g, ander, state.GetGroep(ref.houder, s))) return false;
        }
    }
    return true;
}

// Tests the subject at this level against the choices already made, and the first failure ends it.
// The wishes are looked at only when their check is on, and the look ahead comes last, once the
// level itself has passed.
bool DocLokCSOP::Consistent(unsigned level) {
    const DocLokCSOPState& current = *GetDocLokCurrent();
    const int v = VakOpPositie(level, true);
    if (!CheckVastIndex(v, current, true)) return false;
    if (!GeenBotsing(v, current, 0)) return false;
    if (IsTijdwensCheck() && !CheckTijdwensen(level)) return false;
    return VooruitMogelijk(level);
}

void DocLokCSOP::InitialOrder(CWrapsPermutatie& pi0) {
    // The search begins with the subjects in the order of their positions.
    for (unsigned i = 1; i <= pi0.GetSize(); ++i) pi0.Set(i, i);
}

int DocLokCSOP::VakOpPositie(unsigned positie, bool viaPi) const {
    // A search level is not a position: the permutation translates one into the other, and viaPi
    // says which of the two is given. A value outside the table gives subject 0.
    const unsigned slot = viaPi ? GetPi().Get(positie) : positie;
    return slot < static_cast<unsigned>(kVakken) ? m_positieVak[slot] : 0;
}

void DocLokCSOP::Prepare() {
    if (m_groepen) m_groepen->BuildEqualGroupTable();
    // The search methods read the tables made here and not the department, so this has to come
    // before the first level is entered.
    BouwIndex();
    if (m_toonVoortgang) {
        m_voortgangTekst = FillPlaceholders(Cat::EvenGeduldToewijzing, m_naam);
        ToonVoortgang({});
    }
}

void DocLokCSOP::ToonVoortgang(const std::string& detail) {
    m_voortgangZichtbaar = true;
    TheUserInterface().ShowPleaseWait(m_voortgangTekst, detail);
}

void DocLokCSOP::HideProgress() {
    // The flag ensures that this solver closes only a message it has opened itself.
    if (!m_voortgangZichtbaar) return;
    m_voortgangZichtbaar = false;
    TheUserInterface().HidePleaseWait();
}

void DocLokCSOP::EnterLevel(unsigned level) {
    // Level 0 and levels beyond the last subject have no name to show.
    if (!m_toonVoortgang || level == 0 || level > GetN()) return;
    ToonVoortgang(FillPlaceholders(Cat::VakNummer, IntToString(static_cast<int>(level))) +
                  VakNaam(VakOpPositie(level, true)));
}

bool DocLokCSOP::EscapeGedrukt() {
    // The key is polled on the first call and then on every 64th. The counter runs only while
    // polling is on and no Escape has been seen, and once seen it stays seen, so later calls keep
    // answering true.
    if (!m_escapeGezien && m_escapePollen && m_escapeTeller++ % kEscapeInterval == 0)
        m_escapeGezien = TheUserInterface().IsEscapePressed();
    return m_escapeGezien;
}

bool DocLokCSOP::StopRequested() {
    // A solution that has been found ends the search in the same way as Escape.
    return IsFound() || EscapeGedrukt();
}

bool DocLokCSOP::Onderbroken(const CRunContext& ctx) {
    // A stopped run is recognised first, without touching the Escape counter.
    if (ctx.IsGestopt()) return true;
    return EscapeGedrukt();
}

void DocLokCSOP::ReportStatus() {
    const unsigned level = GetLevel();
    if (level == 0 || level > GetN()) return;
    m_afdeling->NotifyTekst("zoek oplossing t/m " + VakNaam(VakOpPositie(level, true)));
}

bool DocLokCSOP::CheckTijdwensen(unsigned level) {
    return CheckTijdwensenTot(level, *GetDocLokCurrent(), true);
}
