// The department's home classes: the groups of the home-class subject.

#include <algorithm>

#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

int CAfdeling::GetAantalStamklassen() const {
    return m_stamVak ? m_stamVak->m_aantalGroepen : 0;
}

int CAfdeling::GetStamklasAantal(int k) const {
    if (!m_gesorteerd || !m_stamVak || k < 0 || k + 1 >= kMatrixLijnen) return 0;
    return m_groepAantal(m_stamVak->m_positie, k + 1);
}

int CAfdeling::GetStamklasGewicht(int k) const {
    if (!m_gesorteerd || !m_stamVak || k < 0 || k + 1 >= kMatrixLijnen) return 0;
    return m_groepGewicht(m_stamVak->m_positie, k + 1);
}

int CAfdeling::TelStamklasGeslacht(int k, int geslacht) const {
    int n = 0;
    for (int i = 1; i <= m_aantalLeerlingen; ++i) {
        const CLeerling& ll = *m_leerlingen[static_cast<std::size_t>(i)];
        if (ll.GetStamklas() == k && ll.m_geslacht == geslacht) ++n;
    }
    return n;
}

bool CAfdeling::HeeftStamklasvak() const {
    if (!m_stamVak) return false;
    for (int i = 1; i <= m_aantalLeerlingen; ++i)
        if (m_leerlingen[static_cast<std::size_t>(i)]->IsVast(m_stamVak)) return true;
    return false;
}

int CAfdeling::LeerlingenPerStamklas() const {
    const int klassen = GetAantalStamklassen();
    return klassen > 0 ? m_aantalLeerlingen / klassen : 0;
}

int CAfdeling::GewichtPerStamklas() const {
    const int klassen = GetAantalStamklassen();
    return klassen > 0 ? GetTotaalGewicht() / klassen : 0;
}

void CAfdeling::VerplaatsUitStamklassen(int n, int oud) {
    CVak* stam = m_stamVak;
    // The sentinel too, so that no one is left on a line that goes.
    for (int i = 0; i <= m_aantalLeerlingen; ++i) {
        CLeerling* ll = m_leerlingen[static_cast<std::size_t>(i)].get();
        if (!ll) continue;
        // A pin on a home class that goes binds nothing any more; it would
        // also keep that group fixed. It outlives a cleared cluster, so it is
        // looked at whatever the cluster is now.
        if (ll->GetVastLijn(stam) > n) ll->SetVastLijn(stam, 0);
        const int lijn = ll->GetCluster(stam);
        if (lijn <= n || lijn > oud) continue;
        if (n >= 1) {
            ll->SetStamklas(0);
        } else {
            ll->SetCluster(stam, 0);
        }
    }
}

void CAfdeling::SetAantalStamklassen(int n) {
    const int lijnen = m_aantalLijnen;
    if (n > lijnen) {
        TheUserInterface().ShowMessage(Cat::StamklassenMaxClusterlijnen);
        n = lijnen;
    }
    n = std::max(n, 0);
    const int oud = GetAantalStamklassen();
    CVak* stam = m_stamVak;
    if (stam && n < oud) {
        const int s = stam->m_nummer;
        for (int l = n + 1; l <= oud && l < kMatrixLijnen; ++l) {
            if (m_doorsnedeMerk[s][l] || m_identiekMerk[s][l]) {
                TheUserInterface().ShowMessage(FillPlaceholders(Cat::StamklassenNietVerlagen,
                                                                IntToString(oud), IntToString(n)));
                return;
            }
        }
    }
    if (!stam) return;
    const int s = stam->m_nummer;
    bool gewijzigd = false;

    if (n > oud) {
        for (int l = oud + 1; l <= n; ++l) {
            if (stam->IsPlacedAt(l)) continue;
            // A blocked line is still a home class: lift the block for the
            // placement, the matrices below decide the mark again.
            const bool gevlagd = stam->IsGevlagd(l);
            if (gevlagd) stam->ToggleFlag(l);
            stam->Place(l);
            if (gevlagd) stam->ToggleFlag(l);
            gewijzigd = true;
        }
    }
    if (n < oud) {
        VerplaatsUitStamklassen(n, oud);
        for (int l = n + 1; l <= oud && l < kMatrixLijnen; ++l) {
            if (!stam->IsPlacedAt(l)) continue;
            m_vastMerk[s][l] = 0;
            SyncVakLijn(s, l);
            stam->Unplace(l);
            gewijzigd = true;
        }
    }
    const int klassen = GetAantalStamklassen();
    for (int l = 1; l <= lijnen && l < kMatrixLijnen; ++l) {
        m_vastMerk[s][l] = l <= klassen ? 1 : 0;
        SyncVakLijn(s, l);
    }
    if (gewijzigd) InvalidateSort();
}
