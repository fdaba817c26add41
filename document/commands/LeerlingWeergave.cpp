// The student pane's own commands: the individual mode, which lists the
// current student's possible placements, the choice of one of them, and the
// student-data dialog.

#include <cstddef>

#include "document/Druv98Doc.h"
#include "engine/IndeelHulp.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/LeerlingDialogen.h"
#include "model/LeerlingGrid.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"

namespace {

bool HeeftHuidige(const CAfdeling& afd) {
    return afd.m_huidigeLeerling && afd.m_huidigeLeerling != afd.GetSentinel();
}

}  // namespace

void CDruv98Doc::OnIndividualLeerling() {
    if (!BeginCommando(32784)) return;
    CAfdeling& afd = *m_afdeling;
    const bool wasAan = m_individueel != 0;
    m_individueel = wasAan ? 0 : 1;
    UpdateAfdeling(true);
    if (m_individueel && !HeeftHuidige(afd)) {
        if (afd.GetAantalLeerlingen() > 0)
            afd.SelectLeerling(1);
        else
            m_individueel = 0;
    }
    // Recalculated above, never marked modified.
    if (!m_individueel) {
        IndividueelUit(wasAan);
        return;
    }
    UpdateAfdeling(true);
    CLeerlingGrid& grid = afd.GetLeerlingGrid();
    const int rij = m_rekenwerk->MaakIndeelblok(afd, m_random, *m_clock);
    grid.m_highlightRow = static_cast<std::uint16_t>(rij);
    grid.SetRows(GetAantalIndelingOpties() + 1);
    UpdateAllViews();
    // The scroll range is the new one only after the update.
    if (m_views) m_views->IndividueelGewisseld(true);
}

void CDruv98Doc::IndividueelUit(bool wasAan) {
    CAfdeling& afd = *m_afdeling;
    m_individueel = 0;
    CLeerlingGrid& grid = afd.GetLeerlingGrid();
    grid.m_highlightRow =
        static_cast<std::uint16_t>(HeeftHuidige(afd) ? afd.m_huidigeLeerling->GetVolgnummer() : 0);
    grid.SetRows(afd.GetAantalLeerlingen() + 1);
    UpdateAllViews();
    // A mode that never came on has no position to go back to.
    if (wasAan && m_views) m_views->IndividueelGewisseld(false);
}

int CDruv98Doc::GetAantalIndelingOpties() const {
    const CAfdeling& afd = *m_afdeling;
    return afd.m_indeelblok.empty() ? 0 : afd.m_indeelblok[0];
}

bool CDruv98Doc::PasIndelingToe(int optie) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    if (!m_individueel || !HeeftHuidige(afd)) return false;
    if (optie < 1 || optie > GetAantalIndelingOpties()) return false;
    CLeerling& ll = *afd.m_huidigeLeerling;
    const std::size_t breedte = static_cast<std::size_t>(ll.CountVakken()) + 1;
    const std::size_t begin = static_cast<std::size_t>(optie) * breedte;
    if (begin + breedte > afd.m_indeelblok.size()) return false;
    const int stamklas = afd.m_indeelblokStamklas[static_cast<std::size_t>(optie)];
    // The block exists only while the department is sorted, so the entries
    // by position the group counts walk are at hand.
    HaalUitGroepen(afd, ll);
    std::size_t i = begin + 1;
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v) && i < begin + breedte;
         v = ll.GetVolgendVak(v), ++i) {
        const int oud = ll.GetCluster(v);
        const int nieuw = afd.m_indeelblok[i];
        if (oud == nieuw) continue;
        ll.SetCluster(v, nieuw);
        UpdateAllViewsHint(0, v);
    }
    VoegToeAanGroepen(afd, ll);
    // A home class other than the block's own unsorts the department, which
    // the recalculation then recounts.
    ll.SetStamklas(stamklas);
    if (afd.IsGesorteerd()) {
        BerekenLeegloop(afd);
        TelNietIngedeelden(afd);
        ComputeKosten(afd);
    } else {
        UpdateAfdeling(true);
    }
    afd.GetLeerlingGrid().m_highlightRow = static_cast<std::uint16_t>(optie);
    SetModifiedFlag();
    UpdateAllViews();
    return true;
}

bool CDruv98Doc::OnLeerlingGegevens(int leerling) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    if (leerling < 1 || leerling > afd.GetAantalLeerlingen()) return false;
    CLeerling& ll = *afd.GetLeerling(leerling);
    CLeerlingGegevensDlgData d;
    d.Vul(ll);
    if (!TheUserInterface().RunDialog(d) || !d.IsGeldig()) return false;
    d.Bewaar(ll);
    SetModifiedFlag();
    UpdateAllViews();
    return true;
}
