// Writing the VDC document file. Every file written has the program's own
// version (4, 0) and so every item of the layout, and the settings block
// after the trailer.

#include <algorithm>

#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/AfdelingRecord.h"
#include "model/RecordContext.h"
#include "model/VdcControle.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kVoorQdv[] = "Voor Q D V, gebruik bewaar als";

// The reader takes a count and then four 16-bit words per link, so the table's own Serialize has
// to keep to that layout.
void SchrijfKoppelingen(ArchiveWriter& ar, const CKoppelTabel& tabel) {
    tabel.Serialize(ar);
}

// Writes exactly capaciteit words whatever the size of the set, because the reader takes that many
// without a count per set. Periods past the set's end become 0: with capaciteit 40 and a set of
// 36, the last four words are zeros.
void SchrijfPeriodeSet(ArchiveWriter& ar, const CPeriodeSet& set, int capaciteit) {
    for (int t = 0; t < capaciteit; ++t) ar.WriteU16(t < set.Capacity() ? set.At(t) : 0);
}

// The pairs go out in the order the list holds them. The reader refuses a pair that sorts before
// its predecessor, and then drops the whole settings block.
void SchrijfGewichten(ArchiveWriter& ar, const CNaamLijst& lijst) {
    ar.WriteI32(lijst.GetCount());
    for (int i = 0; i < lijst.GetCount(); ++i) {
        ar.WriteString(lijst[i].m_naam);
        ar.WriteI32(lijst[i].m_waarde);
    }
}

// The order and widths must match LeesInstellingenInhoud item for item, as no item carries a tag.
// An item added without raising kInstellingenVersie leaves bytes over in the reader, which then
// drops the block.
void SchrijfInstellingenInhoud(ArchiveWriter& ar, const CDruv98Doc& doc) {
    const CAfdeling& afd = doc.GetAfdeling();
    ar.WriteI32(afd.m_faktorMaximum);
    ar.WriteI32(afd.m_faktorOptimum);
    ar.WriteU16(static_cast<std::uint16_t>(afd.m_maxNietIndeelbaar));
    ar.WriteI32(afd.m_strafNietIngedeeld);
    ar.WriteU8(afd.m_nietIndeelbaarAanpassen ? 1 : 0);
    // The reader accepts only the capacity its department was made with, which comes from the
    // header, so both places must write the same field.
    ar.WriteU16(static_cast<std::uint16_t>(afd.m_periodeCapaciteit));
    SchrijfPeriodeSet(ar, afd.m_maxBreedte, afd.m_periodeCapaciteit);
    SchrijfPeriodeSet(ar, afd.m_faktorBreedte, afd.m_periodeCapaciteit);
    SchrijfPeriodeSet(ar, afd.m_faktorOverschrijdingBreedte, afd.m_periodeCapaciteit);
    ar.WriteI32(afd.m_faktorNettoBruto);
    ar.WriteI32(afd.m_zoektijd);
    ar.WriteI32(afd.m_zoektijdAangeslagen);
    ar.WriteU16(static_cast<std::uint16_t>(afd.m_stamklasKoppelVak));
    ar.WriteI32(afd.m_faktorKlassencluster);
    ar.WriteU8(afd.m_gebruikTurbo ? 1 : 0);
    ar.WriteI32(afd.m_turboWachttijd);
    ar.WriteI32(afd.m_turboGrondigheid);
    ar.WriteU8(afd.m_absoluutMaximum ? 1 : 0);
    ar.WriteI32(afd.m_strafGemarkeerdeLeegloop);
    // All kMatrixLijnen marks are written, not just those of the lines in use, so the number of
    // bytes does not depend on the scheme.
    for (int l = 0; l < kMatrixLijnen; ++l) ar.WriteU8(afd.IsLijnGemarkeerd(l) ? 1 : 0);
    for (std::int32_t toon : {afd.m_toonGeslacht, afd.m_toonNummer, afd.m_toonAchternaam,
                              afd.m_toonVoornaam, afd.m_toonVorigeKlas, afd.m_toonKans})
        ar.WriteU8(toon != 0 ? 1 : 0);
    // The scheme grid goes before the student grid. The reader applies the same ranges to both, so
    // a swap would pass its checks unnoticed.
    for (const CGrid* grid :
         {static_cast<const CGrid*>(&afd), static_cast<const CGrid*>(&afd.GetLeerlingGrid())}) {
        ar.WriteU16(grid->m_leftMargin);
        ar.WriteU16(grid->m_topMargin);
    }

    for (std::uint8_t vlag :
         {doc.m_rekenOpties.randomStart, doc.m_rekenOpties.metDocenten, doc.m_rekenOpties.metLokalen, doc.m_rekenOpties.slechterIsGeen})
        ar.WriteU8(vlag != 0 ? 1 : 0);
    ar.WriteI32(doc.m_weergave.printOndermarge);
    ar.WriteI32(doc.m_weergave.parallelAfstand);
    ar.WriteI32(doc.m_weergave.groepenPerBlok);
    ar.WriteI32(doc.GetRestclusters().GetGrondigheid());

    SchrijfGewichten(ar, doc.m_mkLijst1);
    SchrijfGewichten(ar, doc.m_mkLijst2);
}

// The block after the trailer; its body is made first for its length.
void SchrijfInstellingen(ArchiveWriter& ar, const CDruv98Doc& doc) {
    MemorySink inhoud;
    ArchiveWriter inhoudAr(inhoud);
    SchrijfInstellingenInhoud(inhoudAr, doc);
    ar.WriteI32(kInstellingenTag);
    ar.WriteI32(kInstellingenVersie);
    // Counts the body alone, without the twelve bytes of tag, version and length in front of it.
    ar.WriteU32(static_cast<std::uint32_t>(inhoud.bytes().size()));
    ar.WriteBytes(inhoud.bytes().data(), inhoud.bytes().size());
}

}  // namespace

// The extension of doelPad decides, in either case of letters: for "plan.qdv" the planner gets the
// message and false comes back before a byte reaches the sink.
bool CDruv98Doc::SchrijfDocument(ByteSink& sink, const std::string& doelPad) {
    if (HeeftExtensie(doelPad, "QDV")) {
        TheUserInterface().ShowMessage(kVoorQdv);
        return false;
    }
    ArchiveWriter ar(sink);
    Schrijf(ar);
    return true;
}

// Writes the items in the order CVdcLezer::Lees takes them. Most have no tag or length of their
// own, so one word too many or too few shifts everything behind it. The version written makes the
// reader expect the items of every section from 2.0 to 4.0.
void CDruv98Doc::Schrijf(ArchiveWriter& ar) {
    const CAfdeling& afd = *m_afdeling;
    // The random word and the filler words come from a generator of this
    // write alone, seeded from the clock as the old program's was.
    Random vulling(static_cast<unsigned>(m_clock->Seconds()));
    RecordContext ctx;
    ctx.oldFormat = false;
    ctx.filler = &vulling;
    ctx.versionMajor = kVersieMajor;
    ctx.versionMinor = kVersieMinor;
    // Kept until the end: the trailer is computed from this word, and the reader repeats that
    // computation with the copy in the header.
    const std::int32_t randomWoord = vulling.Next();

    const int vakken = afd.m_aantalVakken;
    const int lijnen = afd.m_aantalLijnen;
    const int leerlingen = afd.GetAantalLeerlingen();
    // A number without a subject yields slot 0, so the loops below still write their full count of
    // items.
    auto vak = [&](int nummer) -> const CVak& {
        const CVak* v = afd.VindVakNummer(nummer);
        return v ? *v : *afd.m_vakken[0];
    };

    ar.WriteI32(kVersieMajor);
    ar.WriteI32(kVersieMinor);
    ar.WriteString(kVdcTag);
    for (std::int32_t w : kVdcKopWoorden) ar.WriteI32(w);
    ar.WriteI32(randomWoord);
    // Stands before the department record because the reader needs the capacity to construct the
    // department it reads into.
    ar.WriteI32(afd.m_periodeCapaciteit);
    ar.WriteU16(afd.m_aantalPerioden);
    ar.WriteI32(kVdcWoord45);
    SerializeAfdeling(afd, ar, ctx);

    if (m_font) {
        const CLettertype& f = *m_font;
        ar.WriteI32(1);
        for (std::int32_t w :
             {f.m_hoogte, f.m_breedte, f.m_escapement, f.m_orientatie, f.m_gewicht})
            ar.WriteI32(w);
        for (std::uint8_t b :
             {f.m_cursief, f.m_onderstreept, f.m_doorgestreept, f.m_tekenset, f.m_uitvoerPrecisie,
              f.m_clipPrecisie, f.m_kwaliteit, f.m_pitchEnFamilie})
            ar.WriteU8(b);
        ar.WriteString(f.m_naam);
    } else {
        // A zero stands alone: the reader then goes straight on to the cell size.
        ar.WriteI32(0);
    }
    // One size serves both grids; the reader gives it to the student grid as well.
    ar.WriteU16(afd.m_cellWidth);
    ar.WriteU16(afd.m_cellHeight);
    ar.WriteString(m_uitwissel.m_kqcPad);

    // 2.0
    ar.WriteI32(afd.m_klassenclusterMaken ? 1 : 0);
    ar.WriteI32(afd.GetAantalStamklassen());
    ar.WriteI32(afd.m_strafLeegloopKlassencluster);
    ar.WriteI32(afd.m_strafGeenKlassencluster);
    ar.WriteU16(static_cast<std::uint16_t>(afd.m_klassenclusterLijn));
    SchrijfKoppelingen(ar, afd.m_doorsnedeKoppelingen);

    // 2.1
    for (int n = 1; n <= vakken; ++n) {
        ar.WriteI32(vak(n).IsKlassikaal() ? 1 : 0);
        ar.WriteI32(vak(n).m_klasIndex);
    }
    for (int i = 1; i <= leerlingen; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        ar.WriteI32(ll.m_dbNummer);
        ar.WriteString(ll.m_nummer);
        ar.WriteI32(ll.GetStamklas());
    }
    m_uitwissel.m_dbIdMap.Serialize(ar, ctx);
    ar.WriteI32(m_uitwissel.m_uitDatabase ? 1 : 0);
    ar.WriteString(m_uitwissel.GetDsn());

    // 2.2
    ar.WriteI32(m_docOk ? 1 : 0);
    ar.WriteI32(m_lokOk ? 1 : 0);
    m_docenten->Serialize(ar);
    m_lokalen->Serialize(ar);
    m_restCsop->Serialize(ar, ctx);
    ar.WriteString(m_reserveTekst);
    SchrijfKoppelingen(ar, *afd.m_identiekKoppelingen);
    for (int i = 1; i <= leerlingen; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        // The reader skips this word but counts it when it checks that the pins fit: 100 students
        // with 12 subjects need 100 x 13 words, or 5200 bytes.
        ar.WriteI32(1);
        for (int n = 1; n <= vakken; ++n) ar.WriteI32(ll.GetVastLijn(&vak(n)));
    }

    // 3.0
    for (int i = 1; i <= leerlingen; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        ar.WriteString(ll.GetAchternaam());
        ar.WriteString(ll.GetVoornaam());
        // On reading, "M" becomes 1 and any other text 0.
        ar.WriteString(ll.m_geslacht ? "M" : "V");
    }
    // Starts at period 1, as the reader does: with three periods each subject gets two words.
    for (int n = 1; n <= vakken; ++n)
        for (int t = 1; t < afd.m_aantalPerioden; ++t) ar.WriteU16(vak(n).GetUren(t));

    // 4.0
    for (int i = 1; i <= leerlingen; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        ar.WriteString(ll.GetVorigeKlas());
        ar.WriteI32(ll.GetKans());
    }
    // Teacher code and room code alternate for each line, also where a subject has no group on it.
    // The reader takes both strings before it looks up the group, so 10 subjects on 6 lines need
    // 120 strings.
    for (int n = 1; n <= vakken; ++n)
        for (int l = 1; l <= lijnen; ++l) {
            ar.WriteString(m_docenten->GetVasteCode(n, l));
            ar.WriteString(m_lokalen->GetVasteCode(n, l));
        }

    ar.WriteI32(VdcAfsluiter(randomWoord));
    SchrijfInstellingen(ar, *this);
}
