/*
 * Fills a CSchemaKopie with values taken from the department and the document, so that a later
 * paint can work from the copy alone. NeemSchemaKopie does this in one pass and clears or replaces
 * each list, so the same object can be filled again. The counts are copied first because the loops
 * after them run on k.perioden. KopieerKoppelingen replaces subject numbers by names, which spares
 * the reader of the copy a lookup in the department.
 */
#include "views/SchemaKopie.h"

#include <algorithm>

#include "document/Druv98Doc.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

std::vector<CSchemaKopie::Koppel> KopieerKoppelingen(const CAfdeling& afd,
                                                     const CKoppelTabel& tabel) {
    // A number without a subject gives an empty name; the pair is still copied, so the result has
    // as many entries as the table, in the same order.
    auto naam = [&](int nummer) {
        const CVak* v = afd.VindVakNummer(nummer);
        return v ? v->m_naam : std::string();
    };
    std::vector<CSchemaKopie::Koppel> uit;
    for (int k = 1; k <= tabel.GetAantal(); ++k) {
        const CKoppel& a = tabel.GetEerste(k);
        const CKoppel& b = tabel.GetTweede(k);
        uit.push_back({naam(a.vak), a.lijn, naam(b.vak), b.lijn});
    }
    return uit;
}

}  // namespace

void NeemSchemaKopie(CDruv98Doc& doc, CSchemaKopie& k) {
    CAfdeling& afd = doc.GetAfdeling();
    // Takes over only the CGrid part of the department, through the assignment that CSchemaRaster
    // defines for it.
    k.raster = afd;
    k.schemaGrootte = doc.GetSchemaSize();
    k.perioden = afd.GetAantalPerioden();
    k.lijnen = afd.GetAantalClusterlijnen();
    k.huidigePeriode = afd.GetHuidigePeriode();
    k.gesorteerd = afd.IsGesorteerd();
    k.turbo = afd.m_gebruikTurbo;
    k.klassenclusterLijn = afd.m_klassenclusterLijn;
    k.klassenclusterLijnVast = afd.m_klassenclusterLijnVast;

    k.vakken.clear();
    for (int i = 1; i <= afd.GetAantalVakken(); ++i) {
        // Walks by position, which gives the list its scheme order; the subject's number can
        // differ from its position and is what indexes the tables below.
        const CVak* v = afd.GetVakOpPositie(i);
        CSchemaKopie::Vak vak;
        vak.nummer = v->m_nummer;
        vak.naam = v->m_naam;
        vak.klassikaal = v->IsKlassikaal();
        vak.combinatieActief = v->IsCombinatieActief();
        for (int t = 0; t < k.perioden; ++t) vak.uren.push_back(v->GetUren(t));
        const auto n = static_cast<std::size_t>(v->m_nummer);
        // A class-wide subject has no look-up: it counts all students and their total weight. For
        // the others, a number past the end of the table leaves both figures at 0.
        if (vak.klassikaal) {
            vak.leerlingen = afd.GetAantalLeerlingen();
            vak.gewicht = afd.GetTotaalGewicht();
        } else if (n < afd.m_vakLeerlingen.size()) {
            vak.leerlingen = afd.m_vakLeerlingen[n];
            vak.gewicht = afd.m_vakGewicht[n];
        }
        k.vakken.push_back(std::move(vak));
    }

    k.parallel = KopieerKoppelingen(afd, afd.m_doorsnedeKoppelingen);
    k.identiek = KopieerKoppelingen(afd, *afd.m_identiekKoppelingen);

    k.minimumBreedte.clear();
    for (int t = 0; t < k.perioden; ++t) k.minimumBreedte.push_back(afd.m_maxLeerlingUren.At(t));

    k.stamklassen.clear();
    const int rij = doc.FindStamklasTabelIndex();
    const int klassen = std::max(afd.GetAantalStamklassen(), 0);
    for (int s = 0; s < klassen; ++s)
        k.stamklassen.push_back({doc.GetStamklasNaam(rij, s), afd.GetStamklasAantal(s),
                                 afd.GetStamklasGewicht(s), 0, 0});
    // TelStamklasGeslacht for every class in one pass over the students:
    // the copy is taken on every paint.
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        const int s = ll.GetStamklas();
        // A student whose class is outside 0 to klassen - 1 is left out, as the index would
        // otherwise fall outside the list just built.
        if (s < 0 || s >= klassen) continue;
        CSchemaKopie::Stamklas& klas = k.stamklassen[static_cast<std::size_t>(s)];
        // A flag other than 0 or 1 counts in neither figure, so the two need not add up to the
        // class's aantal.
        if (ll.m_geslacht == 1) ++klas.jongens;
        if (ll.m_geslacht == 0) ++klas.meisjes;
    }

    // Only a computed plan: the getter would otherwise build one.
    k.planBerekend = doc.GetRestclusters().IsComputed();
    // Without a plan the width is stored as 0; planBerekend is what tells that case from a
    // computed width.
    k.nettoRoosterbreedte = k.planBerekend ? doc.GetNettoRoosterbreedte() : 0;
    k.afdelingNaam = doc.GetAfdelingNaam();
}
