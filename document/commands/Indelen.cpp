// Menu "Indelen": every student assigned, and the second, randomised
// assignment (a command without a menu entry).

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "platform/UserInterface.h"

// Runs the two assignment commands over all students and reports a class cluster that got no line.
// Both follow one order: stop the run, leave the edit modes, sort the packages, calculate, and
// only then clear the rest cluster flags and rebuild the rest clusters from the new assignment.
// Neither does anything in package editing mode.
void CDruv98Doc::AssignAllLeerlingen() {
    if (m_pakketWijzigen) return;
    StopRun();
    EndEditModes(true);
    SortPakketten(false);
    m_rekenwerk->AlleLeerlingenIndelen(*m_afdeling, m_random, *m_clock);
    ClearRestclusterFlags();
    WarnKlassenclusterMislukt();
    SetModifiedFlag();
    UpdateRestclusters(false);
    UpdateAllViews();
}

void CDruv98Doc::OnTweedeRandomIndeling() {
    if (m_pakketWijzigen) return;
    StopRun();
    EndEditModes(true);
    SortPakketten(false);
    m_rekenwerk->TweedeRandomIndeling(*m_afdeling, m_random, *m_clock);
    ClearRestclusterFlags();
    WarnKlassenclusterMislukt();
    SetModifiedFlag();
    UpdateRestclusters(false);
    UpdateAllViews();
}

void CDruv98Doc::WarnKlassenclusterMislukt() {
    if (m_afdeling->m_klassenclusterMaken && m_afdeling->m_klassenclusterLijn == 0)
        TheUserInterface().ShowMessage(Cat::KlassenclusterMislukt, MessageButtons::Ok,
                                       MessageIcon::Information);
}
