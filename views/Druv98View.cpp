// The scheme view's updates, input and cell editing; its paint is in
// Druv98ViewTekenen.cpp.

#include "views/Druv98View.h"

#include <algorithm>
#include <cstdint>

#include "document/Druv98Doc.h"
#include "document/RapportenDelen.h"
#include "engine/DocLokCSOP.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "views/DocumentBron.h"
#include "views/ViewLijst.h"

namespace {

// Handles updates, mouse, keys and cell editing for the scheme view, with the document's edit mode
// deciding what a click or a cell means. Updates renew the view's own copy of the scheme while no
// run is active and then invalidate what changed. Clicks stop a run before they touch the
// department, since the worker writes it. They then either change the document directly or open
// the cell editor, whose range, text, permission and commit come from the cell methods at the end.
std::string TrimSpaties(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    // Blank text has to return here, since substr would throw on a start of npos.
    if (b == std::string::npos) return {};
    // For "  Ab " b is 2 and the last non-space is at 3, so 3 - 2 + 1 = 2 characters remain.
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

CDruv98View::CDruv98View(CDruv98Doc& doc) : CDruvView(doc) {}

CGrid* CDruv98View::GetGrid() const {
    return &m_doc.GetAfdeling();
}

int CDruv98View::GetStatistiekModus() const {
    return m_frame ? m_frame->GetStatistiekModus() : 1;
}

void CDruv98View::OnInitialUpdate() {
    OnUpdate(nullptr);
}

void CDruv98View::OnUpdate(const CViewHint* hint) {
    CAfdeling& afd = m_doc.GetAfdeling();
    if (DocBron::ActieveRun(m_doc) == RunSoort::Geen) {
        afd.m_columns = afd.GetAantalVakken();
        NeemSchemaKopie(m_doc, m_kopie);
        // During a run the scroll range stays: the sizes come from the
        // department the worker changes.
        if (m_host) m_host->SetScrollSizes(m_kopie.schemaGrootte);
    }
    // The copy is renewed even without a host; just the invalidating needs one.
    if (!m_host) return;
    if (!hint || !hint->vak) {
        m_host->InvalidateAll();
        return;
    }
    // An edit changes its subject's column and the validity and figures on
    // the status rows; nothing else of this view.
    const CGrid& g = m_kopie.raster;
    const int kolom = hint->vak->m_nummer;
    const int hoogte = std::max(m_kopie.schemaGrootte.cy, g.YOf(g.m_rows + 1) + 1);
    const int breedte = std::max(m_kopie.schemaGrootte.cx, m_host->GetClientSize().cx);
    // This strip has the full height, so it covers the subject's period, count and name rows as
    // well as its lines.
    m_host->Invalidate({g.XOf(kolom), 0, g.XOf(kolom + 1) + 1, hoogte});
    // The second strip spans the full width but stops at the first period row: with two periods
    // that is row -3.
    m_host->Invalidate({0, 0, breedte, g.YOf(-m_kopie.perioden - 1) + 1});
}

void CDruv98View::OnDraw(Canvas& dc) {
    Teken(dc, m_host ? m_host->GetClientSize() : Size{});
}

void CDruv98View::OnTimer(int id) {
    // Other timer ids are ignored. The tick repaints and leaves the copy as it was before the run.
    if (id == CViewLijst::kRunTimer && m_host) m_host->InvalidateAll();
}

namespace {

// The link tables lie right of the data columns and run below the last
// line; their rows answer before the grid's own hit test.
int KoppelRij(const CGrid& g, Point p, int kolom, int eersteKolom, int aantal) {
    if (kolom < eersteKolom || kolom > eersteKolom + 3 || p.y < g.YOf(1)) return 0;
    const int rij = (p.y - g.YOf(1)) / std::max<int>(g.m_cellHeight, 1) + 1;
    return rij >= 1 && rij <= aantal ? rij : 0;
}

}  // namespace

void CDruv98View::OnLButtonDown(Point p) {
    // Closing the editor comes before the mode test, so it also happens in package change, where
    // the rest of the click is ignored.
    StartEdit(0, 0);
    const CViewModus modus = DocBron::Modus(m_doc);
    if (modus == CViewModus::PakketWijzigen) return;
    // The run must end before the hit test and the edits below use the department.
    m_doc.StopRun();
    CAfdeling& afd = m_doc.GetAfdeling();
    const int s = afd.GetAantalVakken();
    const int l = afd.GetAantalClusterlijnen();
    const int perioden = afd.GetAantalPerioden();
    int kolom = 0;
    int rij = 0;
    const bool raak = afd.HitTest(p.x, p.y, kolom, rij);
    if (modus == CViewModus::Parallel) {
        // With 10 subjects and a distance of 2 the parallel table takes columns 13 to 16. The
        // identical table, which answers the right button, follows at 17 to 20.
        const int eerste = s + DocBron::ParallelAfstand(m_doc) + 1;
        if (const int k =
                KoppelRij(afd, p, kolom, eerste, afd.m_doorsnedeKoppelingen.GetAantal())) {
            m_doc.ZetHuidigeKoppeling(false, k);
            return;
        }
    }
    if (!raak) return;
    // With two periods this is row -6, which holds the switches for teacher and room entry.
    if (rij == -(perioden + 4)) {
        if (kolom == -6 || kolom == -5) {
            // Clearing the flag first lets the command start from the same value whether or not
            // teacher entry was already on.
            m_doc.m_docentInvoer = 0;
            m_doc.OnDocentenInvoeren();
        } else if (kolom == -4 || kolom == -3) {
            m_doc.m_lokaalInvoer = 0;
            m_doc.OnLokalenInvoeren();
        }
        return;
    }
    // With two periods, rows -3 and -2 choose periods 0 and 1. There is no return here: column 1
    // is also a subject, so in scheme mode the same click goes on to OnVakGegevens.
    if (rij >= -(perioden + 1) && rij <= -2 && kolom >= -1 && kolom <= 1)
        m_doc.ZetHuidigePeriode(rij + perioden + 1);
    switch (modus) {
        // Subject header rows pass a period index to OnVakGegevens, or -1 for rows -1 and 0, which
        // belong to no period.
        case CViewModus::Schema:
            if ((kolom == -3 || kolom == -2) && rij >= 1 && rij <= l)
                m_doc.WisselLijnMarkering(rij);
            else if (kolom >= 1 && kolom <= s && rij >= 1 && rij <= l)
                m_doc.WisselSchemaGroep(kolom, rij);
            else if (kolom >= 1 && kolom <= s && rij >= -(perioden + 1) && rij <= 0)
                m_doc.OnVakGegevens(kolom, rij <= -2 ? rij + perioden + 1 : -1);
            break;
        case CViewModus::Numeriek:
            if (rij == 0 && kolom >= -2 && kolom <= 0)
                m_doc.ZetStandaardWaarden();
            else
                StartEdit(kolom, rij);
            break;
        case CViewModus::Docenten:
        case CViewModus::Lokalen:
            StartEdit(kolom, rij);
            break;
        case CViewModus::Parallel:
            if (kolom >= 1 && kolom <= s && rij >= 1 && rij <= l)
                m_doc.KiesKoppelGroep(kolom, rij, false);
            break;
        default:
            break;
    }
}

void CDruv98View::OnRButtonDown(Point p) {
    const CViewModus modus = DocBron::Modus(m_doc);
    if (modus == CViewModus::PakketWijzigen) return;
    m_doc.StopRun();
    CAfdeling& afd = m_doc.GetAfdeling();
    const int s = afd.GetAantalVakken();
    const int l = afd.GetAantalClusterlijnen();
    int kolom = 0;
    int rij = 0;
    const bool raak = afd.HitTest(p.x, p.y, kolom, rij);
    if (modus == CViewModus::Parallel) {
        const int eerste = s + DocBron::ParallelAfstand(m_doc) + 5;
        if (const int k =
                KoppelRij(afd, p, kolom, eerste, afd.m_identiekKoppelingen->GetAantal())) {
            m_doc.ZetHuidigeKoppeling(true, k);
            return;
        }
    }
    const bool groep = raak && kolom >= 1 && kolom <= s && rij >= 1 && rij <= l;
    // Cleared before the miss test, so a right click beside the grid also ends an earlier drag. It
    // is set again only when a selection starts on a group.
    if (modus == CViewModus::Schema) m_rechtsSlepen = false;
    if (!raak) return;
    switch (modus) {
        case CViewModus::Schema:
            // The test rij >= 1 keeps a line number of 0 from matching the name row.
            if (kolom <= 0 && rij >= 1 && rij == afd.m_klassenclusterLijn) {
                afd.ToggleLijnSelectie();
                m_doc.UpdateAllViews();
            } else if (rij == 0 && kolom >= 1 && kolom <= s) {
                afd.m_huidigVak = afd.VindVakNummer(kolom);
                m_doc.SetModifiedFlag();
                m_doc.UpdateAllViews();
            } else if (groep) {
                afd.StartSelectie(nullptr, kolom, rij);
                m_doc.SetModifiedFlag();
                afd.InvalidateSort();
                m_doc.UpdateAllViews();
                m_rechtsSlepen = true;
            }
            break;
        case CViewModus::Numeriek:
            if (kolom >= 1 && kolom <= s && rij >= 0 && rij <= l) StartEdit(kolom, rij);
            break;
        case CViewModus::Parallel:
            if (groep) m_doc.KiesKoppelGroep(kolom, rij, true);
            break;
        case CViewModus::Docenten:
        case CViewModus::Lokalen: {
            const bool docenten = modus == CViewModus::Docenten;
            const int perioden = afd.GetAantalPerioden();
            const CVak* vak = VakVanKolom(kolom);
            // With two periods, row -5 passes 0, 0 to LegDocLokVast, a subject's header rows -4 to
            // 0 pass its column with row 0, and a group cell passes both column and row.
            if (rij == -(perioden + 3) && kolom >= 1 && kolom <= 3) {
                m_doc.LegDocLokVast(docenten, 0, 0);
            } else if (vak && vak != afd.m_stamVak && rij <= l) {
                if (rij >= 1)
                    m_doc.LegDocLokVast(docenten, kolom, rij);
                else if (rij >= -(perioden + 2))
                    m_doc.LegDocLokVast(docenten, kolom, 0);
            }
            break;
        }
        default:
            break;
    }
}

void CDruv98View::OnMouseMove(Point p, bool, bool rechts) {
    if (DocBron::Modus(m_doc) != CViewModus::Schema || !rechts || !m_rechtsSlepen) return;
    // A move does not stop a run as a click does. It is dropped, because the selection lives in
    // the department the worker is changing.
    if (DocBron::ActieveRun(m_doc) != RunSoort::Geen) return;
    CAfdeling& afd = m_doc.GetAfdeling();
    int kolom = 0;
    int rij = 0;
    if (!afd.HitTest(p.x, p.y, kolom, rij)) return;
    if (kolom < 1 || kolom > afd.GetAantalVakken() || rij < 1 || rij > afd.GetAantalClusterlijnen())
        return;
    bool veranderd = false;
    afd.ExtendSelectie(nullptr, kolom, rij, veranderd);
    // Many moves stay within one cell; without a change there is nothing to mark or repaint.
    if (!veranderd) return;
    m_doc.SetModifiedFlag();
    m_doc.UpdateAllViews();
}

bool CDruv98View::OnKeyDown(CToets toets) {
    // Escape does not return here, so after stopping the run it still reaches the base class.
    if (toets == CToets::Escape) m_doc.StopRun();
    if (DocBron::Modus(m_doc) == CViewModus::Parallel &&
        (toets == CToets::Backspace || toets == CToets::Delete)) {
        m_doc.VerwijderHuidigeKoppeling(toets == CToets::Delete);
        return true;
    }
    return CDruvView::OnKeyDown(toets);
}

bool CDruv98View::OnZoekenKlaar(std::uint64_t runNummer) {
    return m_doc.OnZoekenKlaar(runNummer);
}

bool CDruv98View::IsBewerkModus() const {
    const CViewModus modus = DocBron::Modus(m_doc);
    return modus == CViewModus::Numeriek || modus == CViewModus::Docenten ||
           modus == CViewModus::Lokalen;
}

CVak* CDruv98View::VakVanKolom(int kolom) const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    // Header columns and the link tables give null, so callers can test the result instead of the
    // range.
    if (kolom < 1 || kolom > afd.GetAantalVakken()) return nullptr;
    return afd.VindVakNummer(kolom);
}

CCelBereik CDruv98View::GetCellRange() const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    const int vakken = afd.GetAantalVakken();
    const int lijnen = afd.GetAantalClusterlijnen();
    switch (DocBron::Modus(m_doc)) {
        case CViewModus::Docenten:
        case CViewModus::Lokalen:
            return {1, 1, vakken, lijnen};
        case CViewModus::Numeriek:
            // Numeric mode starts at row 0, because the average on the name row can be edited too.
            return {1, 0, vakken, lijnen};
        default:
            return {};
    }
}

bool CDruv98View::IsCellEditable(int kolom, int rij) const {
    if (!IsBewerkModus()) return false;
    const CAfdeling& afd = m_doc.GetAfdeling();
    const CVak* vak = VakVanKolom(kolom);
    if (!vak || rij < 0 || rij > afd.GetAantalClusterlijnen()) return false;
    const CViewModus modus = DocBron::Modus(m_doc);
    if (modus == CViewModus::Numeriek) return true;

    if (vak == afd.m_stamVak) return false;
    // For a class-wide subject the rows stand for home classes: with two of them, rows 1 and 2 can
    // be edited. Another subject needs a group on that line.
    if (vak->IsKlassikaal() ? rij < 1 || rij > afd.GetAantalStamklassen() : !vak->IsPlacedAt(rij))
        return false;
    const DocLokCSOP& solver =
        modus == CViewModus::Docenten ? m_doc.GetDocenten() : m_doc.GetLokalen();
    const std::string code = rapport::HouderCode(solver, kolom, rij);
    // A cell held by its fixed code is locked. The empty test comes first, since an empty cell
    // without a fixed code would otherwise compare equal and be locked as well.
    return code.empty() || code != solver.GetVasteCode(kolom, rij);
}

int CDruv98View::Gemiddelde(const CVak& vak) const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    const CTelMatrix& waarden = DocBron::MaximaGetoond(m_doc) ? afd.m_maxima : afd.m_optima;
    const int lijnen = afd.GetAantalClusterlijnen();
    // Without lines there is no average, and the division below would be by zero.
    if (lijnen <= 0) return 0;
    // The sum is kept in 16 bits, as the stored tables are.
    std::uint16_t som = 0;
    // A sum past 65535 wraps: 40000 + 30000 counts as 4464.
    for (int l = 1; l <= lijnen; ++l)
        som = static_cast<std::uint16_t>(som + waarden(vak.m_nummer, l));
    // Whole division drops the remainder: 24, 25, 26 and 28 give 103 / 4 = 25.
    return som / lijnen;
}

std::string CDruv98View::GetCellText(int kolom, int rij) const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    const CVak* vak = VakVanKolom(kolom);
    if (!vak) return {};
    switch (DocBron::Modus(m_doc)) {
        case CViewModus::Numeriek: {
            // Row 0 shows a computed average; typing there makes CommitCell write the value to the
            // separate lines.
            if (rij == 0) return IntToString(Gemiddelde(*vak));
            if (rij < 1 || rij > afd.GetAantalClusterlijnen()) return {};
            const CTelMatrix& w = DocBron::MaximaGetoond(m_doc) ? afd.m_maxima : afd.m_optima;
            return IntToString(w(kolom, rij));
        }
        case CViewModus::Docenten:
            return rapport::HouderCode(m_doc.GetDocenten(), kolom, rij);
        case CViewModus::Lokalen:
            return rapport::HouderCode(m_doc.GetLokalen(), kolom, rij);
        default:
            return {};
    }
}

void CDruv98View::CommitCell(int kolom, int rij) {
    CAfdeling& afd = m_doc.GetAfdeling();
    CVak* vak = VakVanKolom(kolom);
    if (!vak) return;
    const CViewModus modus = DocBron::Modus(m_doc);
    if (modus == CViewModus::Numeriek) {
        const int lijnen = afd.GetAantalClusterlijnen();
        if (rij < 0 || rij > lijnen) return;
        // Letters read as 0, and no group is smaller than one student.
        int waarde = std::max(StringToInt(GetEditTekst()), 1);
        // In a department of 240 students an entry of 500 becomes 240.
        waarde = std::min(waarde, afd.GetAantalLeerlingen());
        CTelMatrix& w = DocBron::MaximaGetoond(m_doc) ? afd.m_maxima : afd.m_optima;
        const auto v = static_cast<std::uint16_t>(waarde);
        if (rij == 0) {
            // With equal values on the lines, the average on row 0 then reads as the number typed:
            // four times 25 gives 100 / 4 = 25.
            for (int l = 1; l <= lijnen; ++l) w.Set(kolom, l, v);
        } else {
            w.Set(kolom, rij, v);
        }
        // The costs are computed before the views update, so that a repaint finds the new figures.
        // One subject is enough as the hint even for row 0, since its lines share a column.
        ComputeKosten(afd);
        m_doc.UpdateAllViewsHint(rij, vak);
        m_doc.SetModifiedFlag();
        return;
    }
    // In the modes without cell editing a commit changes nothing.
    if (modus != CViewModus::Docenten && modus != CViewModus::Lokalen) return;
    const bool docenten = modus == CViewModus::Docenten;
    if (docenten)
        m_doc.ResetDocOK();
    else
        m_doc.ResetLokOK();
    DocLokCSOP& solver = docenten ? m_doc.GetDocenten() : m_doc.GetLokalen();
    // Spaces around the code are dropped, and an entry of spaces alone arrives as an empty code.
    solver.SetPlaatsing(TrimSpaties(GetEditTekst()), kolom, rij, solver.ZorgStates());
    // An entered code is a change the planner must be able to save.
    m_doc.SetModifiedFlag();
    m_doc.UpdateAllViews();
}
