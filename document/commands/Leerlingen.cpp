// The student view's commands: the list's order, a student's home class and
// the package change; and "Leerlingen": a student added or removed.

#include <algorithm>
#include <functional>
#include <string>

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/LeerlingDialogen.h"
#include "model/LeerlingGrid.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"

bool CDruv98Doc::SorteerLeerlingen(int kolom) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    const int vakken = afd.m_aantalVakken;
    const int perioden = afd.m_aantalPerioden;
    const int n = afd.GetAantalLeerlingen();
    // True when slot a's student belongs after slot b's.
    std::function<bool(const CLeerling&, const CLeerling&)> naAchter;
    if (kolom >= -6 && kolom <= -1) {
        naAchter = [](const CLeerling& a, const CLeerling& b) {
            return a.GetAchternaam() > b.GetAchternaam();
        };
    } else if (kolom >= 1 && kolom <= vakken) {
        const CVak* vak = afd.VindVakNummer(kolom);
        if (!vak) return false;
        // The home classes and the class-wide subjects by home class, the
        // others by their line; both highest first.
        const bool klas = kolom == 1 || vak == afd.m_stamVak || vak->IsKlassikaal();
        naAchter = [vak, klas](const CLeerling& a, const CLeerling& b) {
            return klas ? a.GetStamklas() < b.GetStamklas() : a.GetCluster(vak) < b.GetCluster(vak);
        };
    } else if (kolom == vakken + 2) {
        if (!afd.IsGesorteerd()) UpdateAfdeling(false);
        naAchter = [](const CLeerling& a, const CLeerling& b) {
            return a.CountVakkenMetUren() > b.CountVakkenMetUren();
        };
    } else if (kolom >= vakken + 3 && kolom <= vakken + 2 + perioden) {
        const int t = kolom - vakken - 3;
        naAchter = [t](const CLeerling& a, const CLeerling& b) {
            return a.m_totaalUren.At(t) > b.m_totaalUren.At(t);
        };
    } else {
        return false;
    }
    bool gewisseld = false;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (naAchter(*afd.GetLeerling(i), *afd.GetLeerling(j))) {
                afd.WisselLeerlingen(i, j);
                gewisseld = true;
            }
    // The current student is the same one, now on its new slot.
    const CLeerling* huidig = afd.m_huidigeLeerling;
    afd.GetLeerlingGrid().m_highlightRow = static_cast<std::uint16_t>(
        huidig && huidig != afd.GetSentinel() ? huidig->GetVolgnummer() : 0);
    // The file keeps the students in slot order, which changed.
    if (gewisseld) SetModifiedFlag();
    UpdateAllViews();
    return gewisseld;
}

void CDruv98Doc::ZetStamklas(int leerling, int k) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    CLeerling* ll = afd.GetLeerling(leerling);
    if (!ll || leerling < 1 || k < 0 || k >= afd.GetAantalStamklassen()) return;
    const bool gesorteerd = afd.IsGesorteerd();
    ll->SetStamklas(k);
    SetModifiedFlag();
    if (gesorteerd) UpdateAllViews();
}

void CDruv98Doc::WisselPakketVak(int leerling, int vak) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    CLeerling* ll = afd.GetLeerling(leerling);
    CVak* v = afd.VindVakNummer(vak);
    if (!ll || leerling < 1 || !v || vak < 1 || vak > afd.m_aantalVakken) return;
    const bool gesorteerd = afd.IsGesorteerd();
    if (ll->HasVak(v))
        ll->RemoveVak(v);
    else
        ll->AddVak(v);
    ll->ClearClusters();
    SetModifiedFlag();
    if (gesorteerd)
        UpdateAllViews();
    else
        UpdateAllViewsHint(0, v);
}

namespace {

constexpr char kToevoegenBezig[] =
    "Leerling toevoegen niet mogelijk tijdens schemamaken / koppelen";
constexpr char kVerwijderenBezig[] =
    "Leerling verwijderen niet mogelijk tijdens schemamaken / koppelen";

// The leading decimal digits of a student's number text; 0 without them.
long long NummerWaarde(const std::string& tekst) {
    long long n = 0;
    for (char c : tekst) {
        if (c < '0' || c > '9') break;
        // Far beyond any school's numbers: the text counts as that cap.
        if (n > 100000000000LL) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

bool CDruv98Doc::WeigerLeerlingCommando(const char* melding) {
    const CAfdeling& afd = *m_afdeling;
    bool bezig = m_runController.IsRunning() || afd.IsMakingSchema() || afd.IsMakingRestclusters();
    // Outside a run an unsorted department is only a recalculation away.
    if (!bezig && !afd.IsGesorteerd()) {
        UpdateAfdeling(true);
        bezig = !afd.IsGesorteerd();
    }
    if (bezig)
        TheUserInterface().ShowMessage(melding, MessageButtons::Ok, MessageIcon::Information);
    return bezig;
}

void CDruv98Doc::OnAddLeerling() {
    if (!BeginCommando(32867) || WeigerLeerlingCommando(kToevoegenBezig)) return;
    CAfdeling& afd = *m_afdeling;
    long long hoogste = 0;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
        hoogste = std::max(hoogste, NummerWaarde(afd.GetLeerling(i)->m_nummer));
    // The department refuses a student beyond its maximum, and says so.
    CLeerling* ll = afd.AddLeerling("", "", 1, "", CLeerling::kVolleKans);
    if (!ll) return;
    ll->m_nummer = std::to_string(hoogste + 1);

    CLeerlingGegevensDlgData dlg;
    dlg.Vul(*ll);
    // The form keeps OK back while the kans is out of range; a value that
    // reached here all the same is not stored.
    if (TheUserInterface().RunDialog(dlg) && dlg.IsGeldig()) dlg.Bewaar(*ll);
    afd.InvalidateSort();
    EindCommando(32867);
}

void CDruv98Doc::OnRemoveLeerling() {
    if (!BeginCommando(32868) || WeigerLeerlingCommando(kVerwijderenBezig)) return;
    CAfdeling& afd = *m_afdeling;
    CLeerling* ll = afd.m_huidigeLeerling;
    if (!ll || ll == afd.GetSentinel()) return;
    const std::string vraag = "Verwijderen " + ll->FormatNaam() + "\n" + " akkoord?";
    if (TheUserInterface().ShowMessage(vraag, MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
        return;
    afd.InvalidateSort();
    afd.RemoveLeerling(ll->GetVolgnummer());
    afd.SelectLeerling(0);
    afd.GetLeerlingGrid().m_highlightRow = 0;
    EindCommando(32868);
    // The options were the removed student's.
    if (m_individueel) IndividueelUit(true);
}
