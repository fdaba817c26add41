/*
 * Relays the document's notifications to the window's views. Updates and the end of cell editing
 * loop over a copy of the list, while the run timer goes through the main scheme pane's host.
 * Pointers are not owned, so a view must be removed before it is destroyed.
 */
#include "views/ViewLijst.h"

#include <algorithm>

#include "views/DruvView.h"
#include "views/ViewHost.h"

void CViewLijst::Voeg(CDruvView* view) {
    if (!view) return;
    m_views.push_back(view);
    view->SetFrame(this);
}

void CViewLijst::Verwijder(CDruvView* view) {
    std::erase(m_views, view);
    if (m_hoofd == view) m_hoofd = nullptr;
    if (m_leerling == view) m_leerling = nullptr;
    // A view that has since joined another frame keeps that one.
    if (view && view->GetFrame() == this) view->SetFrame(nullptr);
}

CDruvView* CViewLijst::GetHoofdSchemaView() const {
    if (m_hoofd) return m_hoofd;
    if (m_views.size() >= 5) return m_views[4];
    return m_views.empty() ? nullptr : m_views.front();
}

void CViewLijst::VolgendeStatistiekModus() {
    // A mode of 1 gives 2, 2 wraps to -1, and -1 gives 0.
    m_statistiekModus = m_statistiekModus >= 2 ? -1 : m_statistiekModus + 1;
    for (CDruvView* view : m_views)
        if (CViewHost* host = view->GetHost()) host->InvalidateAll();
}

void CViewLijst::UpdateAllViews() {
    // A copy: an update may close an editor, whose hint updates again.
    const std::vector<CDruvView*> views = m_views;
    for (CDruvView* view : views) view->OnUpdate(nullptr);
}

void CViewLijst::UpdateAllViewsHint(int hintRij, const CVak* hintVak) {
    // The hint lives on this stack frame, so a view may use its address only during OnUpdate.
    const CViewHint hint{hintRij, hintVak};
    const std::vector<CDruvView*> views = m_views;
    for (CDruvView* view : views) view->OnUpdate(&hint);
}

void CViewLijst::EindigCelBewerking() {
    const std::vector<CDruvView*> views = m_views;
    for (CDruvView* view : views)
        if (view->IsEditorZichtbaar()) view->EndEdit();
}

void CViewLijst::StartRunTimer() {
    if (CDruvView* view = GetHoofdSchemaView())
        if (CViewHost* host = view->GetHost()) host->StartTimer(kRunTimer, kRunTimerMs);
}

void CViewLijst::StopRunTimer() {
    // Looked up afresh, so the main pane must not change between start and stop.
    if (CDruvView* view = GetHoofdSchemaView())
        if (CViewHost* host = view->GetHost()) host->StopTimer(kRunTimer);
}

void CViewLijst::IndividueelGewisseld(bool aan) {
    if (m_leerling) m_leerling->OnIndividueelGewisseld(aan);
}
