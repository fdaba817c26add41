// The subject dialog of the scheme view: a subject's name, its hours in one
// period, whether it is class-wide, and a new subject for the students who
// do not take it.

#include <algorithm>
#include <string>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "model/VakDialogen.h"
#include "platform/UserInterface.h"

namespace {

constexpr const char* kTitel = "Gegevens over vak %%";
constexpr const char* kLocksOpKlassen =
    "U kunt dit vak niet veranderen in een niet-klassikaal vak \nomdat er locks zitten op de "
    "betreffende clusterposities.";
// The two escapes are single bytes for an accented e. The letter n after them is no hexadecimal
// digit, so the second escape ends there.
constexpr const char* kEenStamklas =
    "U kunt dit vak niet veranderen in een niet-klassikaal vak \nomdat er slechts \xE9\xE9n "
    "stamklas is. Dat geeft problemen in de \ncommunicatie met Zarvo2002 omdat dit vak niet als "
    "'niet-klassikaal' \nherkend zou worden.";
constexpr const char* kNietAlleLeerlingen =
    "Dit vak kan niet als klassikaal vak geroosterd \nworden, omdat niet alle leerlingen het vak "
    "in "
    "het pakket hebben.";

// The search ends at the first student without the subject. A department without students gives
// true.
bool IederNeemt(const CAfdeling& afd, const CVak* vak) {
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
        if (!afd.GetLeerling(i)->HasVak(vak)) return false;
    return true;
}

}  // namespace

void CDruv98Doc::OnVakGegevens(int vak, int periode) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    CVak* v = vak >= 1 && vak <= afd.m_aantalVakken ? afd.VindVakNummer(vak) : nullptr;
    if (!v || v == afd.m_stamVak) return;
    // Periods count from 0 here and from 1 on the screen: period 0 is shown as "periode 1". Any
    // number outside the range opens the dialog without hours to edit.
    const bool opPeriode = periode >= 0 && periode < afd.m_aantalPerioden;
    const bool klassikaal = v->IsKlassikaal();

    CVakGegevensDlgData d;
    d.m_titel = FillPlaceholders(kTitel, v->m_naam);
    if (opPeriode) d.m_titel += ", periode " + IntToString(periode + 1);
    d.m_vaknaam = v->m_naam;
    d.m_uren = opPeriode ? v->GetUren(periode) : 0;
    d.m_urenAan = opPeriode;
    d.m_klassikaal = klassikaal;
    // The box stays available for a subject that is class-wide already, because otherwise it could
    // not be switched back.
    d.m_klassikaalAan = klassikaal || IederNeemt(afd, v);
    if (!TheUserInterface().RunDialog(d)) return;

    v->SetNaam(d.m_vaknaam);
    afd.InvalidateSort();
    ClearRestclusterFlags();
    ResetDocLokOK();
    if (opPeriode && d.IsGeldig() && d.m_uren != v->GetUren(periode)) {
        afd.SetVakPeriodeWaarde(v, static_cast<int>(d.m_uren), periode);
        UpdateAfdeling(true);
    }

    // Home class l belongs to line l, so the count is cut to the lines there are: 6 classes on 4
    // lines give 4.
    const int klassen = std::min<int>(afd.GetAantalStamklassen(), afd.m_aantalLijnen);
    if (klassikaal && !d.m_klassikaal) {
        bool locks = false;
        for (int l = 1; l <= klassen; ++l) {
            afd.SyncVakLijn(v->m_nummer, l);
            // The mark is read after the line has been synchronised, and the synchronising goes on
            // for the remaining lines once a lock has been found.
            locks = locks || v->HasMark(l);
        }
        if (locks) {
            TheUserInterface().ShowMessage(kLocksOpKlassen);
        } else if (afd.GetAantalStamklassen() == 1) {
            TheUserInterface().ShowMessage(kEenStamklas);
        } else {
            v->ResetClearedFlag();
            afd.ResetIndelingen();
            afd.InitVakNormen(v);
            // A class-wide subject is kept out of the students' packages; the opposite change
            // below removes it there. Here it is given back, with the HasVak test against adding
            // it twice.
            for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
                if (!afd.GetLeerling(i)->HasVak(v)) afd.GetLeerling(i)->AddVak(v);
            for (int l = 1; l <= klassen; ++l)
                if (!v->IsPlacedAt(l) && !v->IsGevlagd(l)) v->Place(l);
            afd.InvalidateSort();
            ClearRestclusterFlags();
        }
    } else if (!klassikaal && d.m_klassikaal) {
        // Tested again at the change itself, so that it does not depend on the dialog having kept
        // the box disabled.
        if (!IederNeemt(afd, v)) {
            TheUserInterface().ShowMessage(kNietAlleLeerlingen);
        } else {
            // The links go first, while the placement they refer to still exists.
            afd.RemoveVakKoppelingen(v);
            v->ClearPlacement();
            afd.ResetIndelingen();
            afd.InitVakNormen(v);
            for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) afd.GetLeerling(i)->RemoveVak(v);
            afd.InvalidateSort();
            ClearRestclusterFlags();
        }
    }

    if (d.m_nietDeelnemendGedrukt) {
        // AddVak refuses beyond the subject limit, with its message.
        if (CVak* nieuw = afd.AddVak()) {
            // The new subject goes to exactly those students who lack the old one after the
            // changes above.
            for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
                if (!afd.GetLeerling(i)->HasVak(v)) afd.GetLeerling(i)->AddVak(nieuw);
            afd.ResetIndelingen();
            NaNieuweVakken();
        }
    }
    UpdateAllViews();
    SetModifiedFlag();
}
