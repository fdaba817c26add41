// The student's own stored record and its row in the student grid.

#include <algorithm>
#include <array>

#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/Palet.h"
#include "model/RecordContext.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/Archive.h"
#include "platform/Random.h"

// Writes the subjects by scheme slot, not by subject number, in ascending order; the reader looks
// them up in the same table.
void CLeerling::Serialize(ArchiveWriter& ar, const RecordContext& ctx) const {
    const CAfdeling& afd = *m_afdeling;
    ar.WriteString(m_achternaam);
    ar.WriteString(m_kqcRecords);
    // Slot 0 is the end mark, so slots start at 1. They stop at 121, the last index of the
    // reader's cluster table.
    const int aantal = std::min<int>(afd.m_aantalVakken, kMaxVakken - 1);
    for (int i = 1; i <= aantal; ++i) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
        const CLeerlingVak& e = Entry(v);
        if (!e.m_genomen) continue;
        ar.WriteU16(static_cast<std::uint16_t>(i));
        ar.WriteU16(e.m_cluster);
        // The reader takes a fixed 200 bytes here (50 words of 4), so without a generator zeros
        // are written rather than nothing.
        if (ctx.oldFormat) continue;
        // Filler without meaning, from the record's own generator.
        for (int w = 0; w < kVulWoorden; ++w) ar.WriteI32(ctx.filler ? ctx.filler->Next() : 0);
    }
    ar.WriteU16(0);
}

void CLeerling::Serialize(ArchiveReader& ar, const RecordContext& ctx) {
    const CAfdeling& afd = *m_afdeling;
    std::string achternaam = ar.ReadString();
    std::string kqcRecords = ar.ReadString();

    // Everything is read and checked before the student changes, so a damaged
    // record leaves it as it was.
    const int aantal = std::min<int>(afd.m_aantalVakken, kMaxVakken - 1);
    // Indexed by slot. -1 means the slot was not in the record; 0 cannot serve for that, because
    // it is a valid cluster: taken but not placed.
    std::array<std::int32_t, kMaxVakken> cluster;
    cluster.fill(-1);
    for (;;) {
        const int slot = ar.ReadU16();
        if (slot == 0) break;
        // Checked before the slot is used as an index below.
        ArchiveReader::CheckRange(slot, 1, aantal, "vakplaats van leerling");
        const int c = ar.ReadU16();
        ArchiveReader::CheckRange(c, 0, afd.m_aantalLijnen, "cluster van leerling");
        if (!ctx.oldFormat) {
            std::array<std::uint8_t, kVulWoorden * 4> vulling;
            ar.ReadBytes(vulling.data(), vulling.size());
        }
        // When a slot occurs twice, the later cluster replaces the earlier one.
        cluster[static_cast<std::size_t>(slot)] = c;
    }

    m_achternaam = std::move(achternaam);
    m_kqcRecords = std::move(kqcRecords);
    // Applies the subjects in scheme order, whatever order the record had. Each is added to the
    // package before its cluster is set, and a subject the record does not name is not touched
    // here.
    for (int i = 1; i <= aantal; ++i) {
        if (cluster[static_cast<std::size_t>(i)] < 0) continue;
        CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
        AddVak(v);
        SetCluster(v, cluster[static_cast<std::size_t>(i)]);
    }
}

namespace {

constexpr Color kGroen = Palet::Groen;
constexpr Color kStamKleur = Palet::Bleekgeel;
constexpr Color kStamVastKleur = Palet::Lichtgroen;
constexpr Color kKlasclusterKleur = Palet::Lichtgeel;
constexpr Color kVastOpKlasclusterKleur = Palet::Limoen;
constexpr unsigned kMidden = DtCenter | DtVCenter | DtSingleLine;
// The display name fills the six header columns left of the count.
constexpr int kNaamKolom = -6;
constexpr int kNaamKolommen = 6;

}  // namespace

// Draws the name and count only when the range starts at column 1, then one cell per subject
// number in the range. A cell shows either the line number of the student's group or the letter of
// the home class.
void CLeerling::DrawRij(Canvas& dc, int rij, Color achtergrond, int eersteKolom,
                        int laatsteKolom) const {
    CAfdeling& afd = *m_afdeling;
    CLeerlingGrid& grid = afd.GetLeerlingGrid();
    // The caller may have chosen the letters' colour (the current student's
    // row in red); every cell keeps it.
    const Color tekstKleur = dc.GetTextColor();

    if (eersteKolom == 1) {
        // The number of placements is shown only for a sorted department; a count of 0 gives an
        // empty white cell.
        if (afd.m_gesorteerd) {
            if (m_aantalIndelingen > 0)
                grid.DrawCell(dc, IntToString(m_aantalIndelingen), 0, rij, kGroen, 1, kMidden,
                              false, tekstKleur);
            else
                grid.DrawCell(dc, "", 0, rij, kWhite, 1, kMidden, false, tekstKleur);
        }
        grid.DrawCell(dc, FormatNaam(), kNaamKolom, rij, achtergrond, kNaamKolommen,
                      DtLeft | DtVCenter | DtSingleLine, false, tekstKleur);
    }

    CVak* stam = afd.m_stamVak;
    const bool stamVast = stam && IsVast(stam);
    const int klasLijn = afd.m_klassenclusterLijn;
    const int stamklas = GetStamklas();
    // Home class 0 becomes 'A' and 2 becomes 'C'; -1, no home class, becomes '-'.
    const std::string letter(1, stamklas >= 0 ? static_cast<char>('A' + stamklas) : '-');
    Color letterKleur = stamVast ? kStamVastKleur : kStamKleur;
    // The letter cells change colour when the student has hours on the class cluster line in the
    // current period. The upper limit keeps the index inside m_lijnUren, which has 62 sets.
    if (klasLijn > 0 && klasLijn < kLijnSets &&
        m_lijnUren[static_cast<std::size_t>(klasLijn)].At(afd.m_huidigePeriode) != 0)
        letterKleur = stamVast ? kGroen : kKlasclusterKleur;

    const int van = std::max(eersteKolom, 1);
    const int tot = std::min<int>(laatsteKolom, afd.m_aantalVakken);
    for (int c = van; c <= tot; ++c) {
        const CVak* v = afd.VindVakNummer(c);
        if (!v) continue;
        const CLeerlingVak& e = Entry(v);
        if (!e.m_genomen) {
            // A class-wide subject the student does not take itself still shows the home class
            // letter; other subjects not taken stay empty.
            if (v->IsKlassikaal())
                grid.DrawCell(dc, letter, c, rij, letterKleur, 1, kMidden, false, tekstKleur);
            else
                grid.DrawCell(dc, "", c, rij, achtergrond, 1, kMidden, false, tekstKleur);
            continue;
        }
        const bool opKlasLijn = klasLijn > 0 && e.m_cluster == klasLijn;
        if (v != stam && !opKlasLijn) {
            grid.DrawCell(dc, IntToString(e.m_cluster), c, rij, IsVast(v) ? kGroen : achtergrond, 1,
                          kMidden, false, tekstKleur);
        } else {
            // The pin of the home-class subject is already part of letterKleur, so only the other
            // subjects on the class line get the separate pinned colour.
            const bool vastVak = v != stam && IsVast(v);
            grid.DrawCell(dc, letter, c, rij, vastVak ? kVastOpKlasclusterKleur : letterKleur, 1,
                          kMidden, false, tekstKleur);
        }
    }
}
