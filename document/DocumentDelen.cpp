#include "document/DocumentDelen.h"

#include "engine/Indeler.h"
#include "engine/LeerlingIndeling.h"
#include "model/Afdeling.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"

namespace {

// A holder takes at least its code's length byte and its slot count; a slot
// two uint16.
constexpr std::size_t kMinHouder = 5;
constexpr std::size_t kSlotBytes = 4;

}  // namespace

void CDocLokBewaard::Serialize(ArchiveWriter& ar, const RecordContext&) {
    ar.WriteI32(static_cast<std::int32_t>(m_houders.size()));
    for (const CDocLokHouderInfo& h : m_houders) {
        ar.WriteString(h.code);
        ar.WriteI32(static_cast<std::int32_t>(h.slots.size()));
        for (const CDocLokSlot& s : h.slots) {
            ar.WriteU16(static_cast<std::uint16_t>(s.vak));
            ar.WriteU16(static_cast<std::uint16_t>(s.groep));
        }
    }
}

void CDocLokBewaard::Serialize(ArchiveReader& ar, const RecordContext&) {
    const int aantal = ar.ReadCount(kMaxHouders, kMinHouder);
    std::vector<CDocLokHouderInfo> houders(static_cast<std::size_t>(aantal));
    for (CDocLokHouderInfo& h : houders) {
        h.code = ar.ReadString();
        const int slots = ar.ReadCount(kMaxSlots, kSlotBytes);
        h.slots.resize(static_cast<std::size_t>(slots));
        for (CDocLokSlot& s : h.slots) {
            s.vak = ar.ReadU16();
            s.groep = ar.ReadU16();
            ArchiveReader::CheckRange(s.vak, 0, kVakken - 1, "vak van docent/lokaal");
            ArchiveReader::CheckRange(s.groep, 0, kGroepen - 1, "groep van docent/lokaal");
        }
    }
    m_houders = std::move(houders);
}

int CDocLokBewaard::PositieInVak(int vak, int groep) const {
    if (groep < 1) return -1;
    const CVak* v = m_afdeling.VindVakNummer(vak);
    if (!v || vak == 0) return -1;
    if (v->IsKlassikaal()) return groep <= m_afdeling.GetAantalStamklassen() ? groep - 1 : -1;
    int positie = 0;
    for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l), ++positie)
        if (l == groep) return positie;
    return -1;
}

std::string CDocLokBewaard::GetVasteCode(int vak, int groep) const {
    const int positie = PositieInVak(vak, groep);
    if (positie < 0 || positie >= kGroepen || vak < 0 || vak >= kVakken) return {};
    return m_vasteCodes[static_cast<std::size_t>(vak)][static_cast<std::size_t>(positie)];
}

void CDocLokBewaard::SetGroepNaam(int vak, int positie, const std::string& code) {
    if (vak < 0 || vak >= kVakken || positie < 0 || positie >= kGroepen) return;
    m_vasteCodes[static_cast<std::size_t>(vak)][static_cast<std::size_t>(positie)] = code;
}

bool CDocLokBewaard::VoegHouderToe(const CDocLokHouderInfo& houder) {
    if (static_cast<int>(m_houders.size()) >= kMaxHouders ||
        static_cast<int>(houder.slots.size()) > kMaxSlots)
        return false;
    for (const CDocLokSlot& s : houder.slots)
        if (s.vak < 0 || s.vak >= kVakken || s.groep < 0 || s.groep >= kGroepen) return false;
    m_houders.push_back(houder);
    return true;
}

bool CRestclusterBewaard::IsComputed() const {
    return m_berekend && m_afdeling.IsGesorteerd();
}

void CIndelerRekenwerk::SortPakketten(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler(afd, random, clock).SortPakketten();
}

int CIndelerRekenwerk::MaakIndeelblok(CAfdeling& afd, Random& random, const Clock& clock) {
    return ::MaakIndeelblok(afd, IndeelContext(random, clock));
}

void CIndelerRekenwerk::TweedeRandomIndeling(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler indeler(afd, random, clock);
    indeler.IndelenTurbo();
    indeler.VerdeelStamklassen();
}
