// Menu "Bewerken": the scheme pane's edit modes, the student locks and the
// package-change mode; and the command table of these and the further menus
// with the pattern steps that every command here takes from its row.

#include <array>

#include "document/Commandos.h"
#include "document/Druv98Doc.h"
#include "document/PakketDialogen.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/LeerlingGrid.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"

namespace {

constexpr CCommandoGedrag Gedrag(BijRun run, bool pakket, bool einde, bool herberekent,
                                 bool gewijzigd, bool views) {
    return {run, pakket, einde, herberekent, gewijzigd, views};
}

constexpr BijRun S = BijRun::Stopt;
constexpr BijRun W = BijRun::Weigert;
constexpr BijRun L = BijRun::Laat;

// Columns: run, refuses in package-change mode, ends the edit modes,
// recalculates, marks modified, updates the views.
const std::array<CCommando, 23> kTabel = {{
    {32791, "Maxima", &CDruv98Doc::OnEditMaxima, Gedrag(S, true, false, false, false, true)},
    {32792, "Optima", &CDruv98Doc::OnEditOptima, Gedrag(S, true, false, false, false, true)},
    {32802, "Parallellen", &CDruv98Doc::OnEditParallellen,
     Gedrag(S, true, false, false, true, true)},
    // Pins in package-change mode too: it has no first step.
    {32806, "Lock alle leerlingen", &CDruv98Doc::OnLockAlleLeerlingen,
     Gedrag(S, false, false, true, true, true)},
    {32807, "Unlock alle leerlingen", &CDruv98Doc::OnUnlockAlleLeerlingen,
     Gedrag(S, true, false, true, true, true)},
    {32808, "Lock modus", &CDruv98Doc::OnLockModus, Gedrag(S, true, false, false, false, false)},
    {32810, "Lock alle ingedeelden", &CDruv98Doc::OnLockIngedeelden,
     Gedrag(S, true, false, true, true, true)},
    {32867, "Voeg leerling toe", &CDruv98Doc::OnAddLeerling,
     Gedrag(W, true, false, true, true, true)},
    {32868, "Verwijder geselecteerde leerling", &CDruv98Doc::OnRemoveLeerling,
     Gedrag(W, true, false, true, true, true)},
    // The mode's own switch; modified only through EndEditModes.
    {32822, "Pakketten wijzigen", &CDruv98Doc::OnPakkettenWijzigen,
     Gedrag(S, false, true, false, false, true)},
    // The next three reset every placement: the planner assigns again.
    {32872, "Diagonaal clusteren", &CDruv98Doc::OnDiagonaalClusteren,
     Gedrag(S, false, false, false, true, true)},
    {32873, "Toevoegen vak", &CDruv98Doc::OnAddVak, Gedrag(S, false, false, false, true, true)},
    {32877, "M/V vakken toevoegen", &CDruv98Doc::OnMVVakkenToevoegen,
     Gedrag(S, false, false, false, true, true)},
    // The scheme maker reads the flag.
    {32878, "Absoluut maximum groepen", &CDruv98Doc::OnAbsoluutMaximumGroepen,
     Gedrag(S, false, false, false, false, false)},
    // Reads the department, which a run's worker writes; recalculates itself
    // before the report.
    {32874, "Plaats op clipboard", &CDruv98Doc::OnPlaatsOpClipboard,
     Gedrag(S, false, false, true, false, false)},
    // Frees the problem a rest-cluster worker works on.
    {32823, "Restclusters verversen", &CDruv98Doc::OnRefreshRestclusters,
     Gedrag(S, false, false, false, false, false)},
    {1036, "QDV extensie", &CDruv98Doc::OnShowQdvExtension,
     Gedrag(L, false, false, false, false, false)},
    // Shows only; it reads the teachers a run's worker places.
    {32875, "Indelen mentorgroepen", &CDruv98Doc::OnIndelenMentorgroepen,
     Gedrag(S, false, false, false, false, false)},
    // Recalculates in its own steps, between the mode switch and the
    // placement block.
    {32784, "Individuele leerling", &CDruv98Doc::OnIndividualLeerling,
     Gedrag(S, true, true, true, false, true)},
    // The options and settings; the rows describe OK. Schema Opties takes
    // the same end after Cancel; Instellingen and the font then do nothing.
    {32775, "Schema Opties", &CDruv98Doc::OnSchemaOptions,
     Gedrag(S, true, false, true, true, true)},
    {32795, "Instellingen", &CDruv98Doc::OnEditInstellingen,
     Gedrag(S, true, false, false, true, true)},
    {32796, "Lettertype", &CDruv98Doc::OnSelectFont, Gedrag(S, true, false, false, true, true)},
    // The scheme maker reads the switch when it starts.
    {32813, "Random", &CDruv98Doc::OnRandom, Gedrag(S, true, false, false, false, false)},
}};

}  // namespace

std::span<const CCommando> CommandoTabel() {
    return kTabel;
}

const CCommandoGedrag& GedragVan(int id) {
    for (const CCommando& c : kTabel)
        if (c.id == id) return c.gedrag;
    static const CCommandoGedrag standaard;
    return standaard;
}

bool CDruv98Doc::BeginCommando(int id) {
    const CCommandoGedrag& g = GedragVan(id);
    if (g.weigertBijPakketWijzigen && m_pakketWijzigen) return false;
    if (g.bijRun == BijRun::Stopt) StopRun();
    if (g.eindigtBewerking) EndEditModes(true);
    return true;
}

void CDruv98Doc::EindCommando(int id) {
    const CCommandoGedrag& g = GedragVan(id);
    if (g.herberekent) UpdateAfdeling(true);
    if (g.markeertGewijzigd) SetModifiedFlag();
    if (g.werktViewsBij) UpdateAllViews();
}

void CDruv98Doc::OnEditMaxima() {
    if (!BeginCommando(32791)) return;
    // A second press switches the table without leaving the mode.
    m_schemaModus = 0;
    m_docentInvoer = 0;
    m_lokaalInvoer = 0;
    m_maximaModus = 1;
    EindCommando(32791);
}

void CDruv98Doc::OnEditOptima() {
    if (!BeginCommando(32792)) return;
    // The optima are drawn beside the norms, which the sort computes.
    SortPakketten(true);
    m_schemaModus = 0;
    m_docentInvoer = 0;
    m_lokaalInvoer = 0;
    m_maximaModus = 0;
    EindCommando(32792);
}

void CDruv98Doc::OnEditParallellen() {
    if (!BeginCommando(32802)) return;
    ClearRestclusterFlags();
    if (m_parallelModus) {
        EndEditModes(true);
    } else {
        m_schemaModus = 0;
        // The next link change in this mode resets the placements again.
        m_parallelStap3 = 0;
        m_parallelModus = 1;
    }
    m_afdeling->ClearMarks();
    EindCommando(32802);
}

void CDruv98Doc::OnLockAlleLeerlingen() {
    if (!BeginCommando(32806)) return;
    CAfdeling& afd = *m_afdeling;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) afd.GetLeerling(i)->FixAll();
    ClearRestclusterFlags();
    afd.InvalidateSort();
    EindCommando(32806);
}

void CDruv98Doc::OnUnlockAlleLeerlingen() {
    if (!BeginCommando(32807)) return;
    CAfdeling& afd = *m_afdeling;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) afd.GetLeerling(i)->ReleaseAll();
    ClearRestclusterFlags();
    afd.InvalidateSort();
    EindCommando(32807);
}

void CDruv98Doc::OnLockModus() {
    if (!BeginCommando(32808)) return;
    CLeerlingGrid& grid = m_afdeling->GetLeerlingGrid();
    grid.m_lockMode = !grid.m_lockMode;
    EindCommando(32808);
}

bool CDruv98Doc::OnUpdateLockModus() const {
    return m_afdeling->GetLeerlingGrid().m_lockMode;
}

void CDruv98Doc::OnLockIngedeelden() {
    if (!BeginCommando(32810)) return;
    // Every student's list of taken subjects is built by the sort.
    UpdateAfdeling(true);
    CAfdeling& afd = *m_afdeling;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        CLeerling* ll = afd.GetLeerling(i);
        // The first taken subject is the home class when the student has
        // one: a student placed in a home class counts as assigned.
        const CVak* eerste = ll->m_eersteVak;
        if (!eerste || eerste->m_positie == 0 || ll->GetCluster(eerste) > 0)
            ll->FixAll();
        else
            ll->ReleaseAll();
    }
    ClearRestclusterFlags();
    afd.InvalidateSort();
    EindCommando(32810);
}

void CDruv98Doc::OnPakkettenWijzigen() {
    if (!m_pakketWijzigen) {
        CPakketWaarschuwingDlgData waarschuwing;
        // OK says "Pakketten wijzigen is niet nodig".
        if (TheUserInterface().RunDialog(waarschuwing)) return;
    }
    if (!BeginCommando(32822)) return;
    if (m_individueel) IndividueelUit(true);
    m_pakketWijzigen = m_pakketWijzigen ? 0 : 1;
    ClearRestclusterFlags();
    EindCommando(32822);
}
