// The student view's commands: the list's order, a student's home class and
// the package change.

#include <functional>

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/LeerlingGrid.h"
#include "model/Vak.h"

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
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (naAchter(*afd.GetLeerling(i), *afd.GetLeerling(j))) afd.WisselLeerlingen(i, j);
    // The current student is the same one, now on its new slot.
    const CLeerling* huidig = afd.m_huidigeLeerling;
    afd.GetLeerlingGrid().m_highlightRow = static_cast<std::uint16_t>(
        huidig && huidig != afd.GetSentinel() ? huidig->GetVolgnummer() : 0);
    SetModifiedFlag();
    UpdateAllViews();
    return true;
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
