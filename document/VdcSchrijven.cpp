// Writing the VDC document file. Every file written has the program's own
// version (4, 0) and so every item of the layout.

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

void SchrijfKoppelingen(ArchiveWriter& ar, const CKoppelTabel& tabel) {
    tabel.Serialize(ar);
}

}  // namespace

bool CDruv98Doc::SchrijfDocument(ByteSink& sink, const std::string& doelPad) {
    if (HeeftExtensie(doelPad, "QDV")) {
        TheUserInterface().ShowMessage(kVoorQdv);
        return false;
    }
    ArchiveWriter ar(sink);
    Schrijf(ar);
    return true;
}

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
    const std::int32_t randomWoord = vulling.Next();

    const int vakken = afd.m_aantalVakken;
    const int lijnen = afd.m_aantalLijnen;
    const int leerlingen = afd.GetAantalLeerlingen();
    auto vak = [&](int nummer) -> const CVak& {
        const CVak* v = afd.VindVakNummer(nummer);
        return v ? *v : *afd.m_vakken[0];
    };

    ar.WriteI32(kVersieMajor);
    ar.WriteI32(kVersieMinor);
    ar.WriteString(kVdcTag);
    for (std::int32_t w : kVdcKopWoorden) ar.WriteI32(w);
    ar.WriteI32(randomWoord);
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
        ar.WriteI32(0);
    }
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
        ar.WriteI32(1);
        for (int n = 1; n <= vakken; ++n) ar.WriteI32(ll.GetVastLijn(&vak(n)));
    }

    // 3.0
    for (int i = 1; i <= leerlingen; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        ar.WriteString(ll.GetAchternaam());
        ar.WriteString(ll.GetVoornaam());
        ar.WriteString(ll.m_geslacht ? "M" : "V");
    }
    for (int n = 1; n <= vakken; ++n)
        for (int t = 1; t < afd.m_aantalPerioden; ++t) ar.WriteU16(vak(n).GetUren(t));

    // 4.0
    for (int i = 1; i <= leerlingen; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        ar.WriteString(ll.GetVorigeKlas());
        ar.WriteI32(ll.GetKans());
    }
    for (int n = 1; n <= vakken; ++n)
        for (int l = 1; l <= lijnen; ++l) {
            ar.WriteString(m_docenten->GetVasteCode(n, l));
            ar.WriteString(m_lokalen->GetVasteCode(n, l));
        }

    ar.WriteI32(VdcAfsluiter(randomWoord));
}
