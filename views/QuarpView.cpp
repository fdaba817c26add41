/*
 * Shows the roster plan as a grid with a block of columns per period and a block of rows per
 * quarp, and lets the planner select quarps by clicking and dragging. OnUpdate fetches the plan,
 * counts the groups, sizes the blocks and collects the teacher and room codes. Teken places the
 * groups in those blocks, and the mouse handlers turn a pixel row back into a quarp and toggle its
 * selection in the document's rest solver. Painting and clicking depend on the plan and sizes that
 * the latest OnUpdate left behind.
 */
#include "views/QuarpView.h"

#include <algorithm>
#include <set>
#include <string>

#include "document/Druv98Doc.h"
#include "document/RapportenDelen.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Palet.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"
#include "views/DocumentBron.h"

namespace {

constexpr unsigned kMidden = DtCenter | DtVCenter | DtSingleLine;
constexpr unsigned kLinks = DtLeft | DtVCenter | DtSingleLine;
// Backgrounds inside a selected quarp: the plain one, one for whole-class groups and one for
// groups with just an intersection mark, so that the kind of group still shows under the
// selection.
constexpr Color kSelectie = Rgb(249, 221, 221);
constexpr Color kKlassikaalSelectie = Rgb(255, 226, 128);
constexpr Color kParallelSelectie = Rgb(255, 0, 0);

constexpr const char* kSelectieUitleg =
    "  Er zijn twee manieren om koppelingen van lesgroepen naar Zarvo te sturen:\n  1: een les "
    "voor elke lesgroep met voor elke quarp een \"gelijktijdigheidsvoorschrift\" \n      voor de "
    "corresponderende lessen. Deze methode gebruikt Vorn2 voor de niet-geselecteerde quarps.\n  2: "
    "\xE9\xE9n les per quarp voor elke periode waarin alle lesgroepen (op die quarp, in die "
    "periode) \n      aan elkaar gekoppeld zijn. Deze methode gebruikt Vorn2 voor de "
    "geselecteerde quarps.\n\n  NOTA BENE: Als u na het selecteren opnieuw indeelt, schema's laat "
    "zoeken, restclusters \n  koppelt of docenten/lokalen laat toewijzen, wordt het roosterplan "
    "opnieuw bepaald en \n  verdwijnen de selecties. Selecteer dus vlak voor het wegschrijven naar "
    "KQN.";

// The group's current code in the solver, "?" without one.
std::string HouderCode(const DocLokCSOP& solver, const RestGroep& groep) {
    const std::string c = rapport::HouderCode(solver, groep.vakNummer, groep.lijn);
    return c.empty() ? std::string("?") : c;
}

// Adds elements 1 up to but not including tot; blocks count from 1, so slot 0 is skipped. For {2,
// 4, 4, 6} a tot of 3 gives 8. Callers pass the block count plus one for a grand total, and a tot
// beyond the vector stops at its end.
int Som(const std::vector<int>& v, int tot) {
    int s = 0;
    for (int k = 1; k < tot && k < static_cast<int>(v.size()); ++k)
        s += v[static_cast<std::size_t>(k)];
    return s;
}

}  // namespace

// --- The grid -----------------------------------------------------------------

CQuarpGrid::CQuarpGrid() {
    m_headerColumns = 1;
    m_headerRows = 1;
    m_leftMargin = 10;
    // Seven cell heights above the grid make room for the text rows that Teken draws at negative
    // row numbers. OnUpdate repeats the sum once the cell height is known.
    m_topMargin = static_cast<std::uint16_t>(7 * m_cellHeight + 10);
}

// Both arguments count from 1. With column blocks of 4, cell 1 of block 3 is column 1 + 8 = 9.
int CQuarpGrid::GetKolomOffset(int blok, int cel) const {
    return cel + Som(m_kolomBlok, blok);
}

int CQuarpGrid::GetRijOffset(int blok, int cel) const {
    return cel + Som(m_rijBlok, blok);
}

int CQuarpGrid::GetRijBlokGrootte(int blok) const {
    return blok >= 1 && blok <= GetRijBlokken() ? m_rijBlok[static_cast<std::size_t>(blok)] : 0;
}

// The reverse of GetRijOffset: with row blocks of 2, 1 and 3 rows, row 3 falls in block 2 because
// the running sum reaches 3 there. Rows above the first block or below the last give 0, which
// callers take as no quarp.
int CQuarpGrid::FindRijBlok(int rij) const {
    if (rij <= 0) return 0;
    int som = 0;
    for (int k = 1; k <= GetRijBlokken(); ++k) {
        som += m_rijBlok[static_cast<std::size_t>(k)];
        if (som >= rij) return k;
    }
    return 0;
}

// The setters just mark the totals as outdated, so m_columns and m_rows are stale until this runs.
// The line drawing and GetCelRect rely on them.
void CQuarpGrid::ComputeTotals() {
    if (!m_totalenVuil) return;
    m_columns = static_cast<std::uint16_t>(Som(m_kolomBlok, GetKolomBlokken() + 1));
    m_rows = static_cast<std::uint16_t>(Som(m_rijBlok, GetRijBlokken() + 1));
    m_totalenVuil = false;
}

void CQuarpGrid::SetKolomBlokken(int n) {
    // One slot extra for the unused index 0. Growing gives new blocks size 2 while existing blocks
    // keep theirs, so a caller that wants other sizes must set them afterwards, as OnUpdate does.
    m_kolomBlok.resize(static_cast<std::size_t>(std::max(n, 0)) + 1, 2);
    m_totalenVuil = true;
}

void CQuarpGrid::SetRijBlokken(int n) {
    m_rijBlok.resize(static_cast<std::size_t>(std::max(n, 0)) + 1, 2);
    m_totalenVuil = true;
}

// The size comes first and the block second; a block outside the range is ignored without notice.
void CQuarpGrid::SetKolomBlokGrootte(int grootte, int blok) {
    if (blok < 1 || blok > GetKolomBlokken()) return;
    m_kolomBlok[static_cast<std::size_t>(blok)] = grootte;
    m_totalenVuil = true;
}

void CQuarpGrid::SetRijBlokGrootte(int grootte, int blok) {
    if (blok < 1 || blok > GetRijBlokken()) return;
    m_rijBlok[static_cast<std::size_t>(blok)] = grootte;
    m_totalenVuil = true;
}

// The line lies on the right edge of column c. So 0 gives the line between heading and first
// column, and minus the number of heading columns gives the left edge of the heading.
void CQuarpGrid::DrawKolomLijn(Canvas& dc, int c) {
    dc.MoveTo({XOf(c + 1), m_topMargin});
    dc.LineTo({XOf(c + 1), YOf(m_rows + 1)});
}

void CQuarpGrid::DrawRijLijn(Canvas& dc, int r) {
    dc.MoveTo({m_leftMargin, YOf(r + 1)});
    dc.LineTo({XOf(m_columns + 1), YOf(r + 1)});
}

void CQuarpGrid::OnDraw(Canvas& dc) {
    const Pen oud = dc.SetPen(Pen{Palet::Grijs, 1, true});
    for (int c = 1 - m_headerColumns; c < 0; ++c) DrawKolomLijn(dc, c);
    for (int r = 1 - m_headerRows; r < 0; ++r) DrawRijLijn(dc, r);
    int s = 0;
    // Inner lines first, in grey: blocks of 3 and 2 columns get lines after columns 1, 2 and 4.
    // The borders after columns 3 and 5 follow below with the caller's own pen.
    for (int k = 1; k <= GetKolomBlokken(); ++k) {
        for (int i = 1; i < m_kolomBlok[static_cast<std::size_t>(k)]; ++i) DrawKolomLijn(dc, s + i);
        s += m_kolomBlok[static_cast<std::size_t>(k)];
    }
    s = 0;
    for (int k = 1; k <= GetRijBlokken(); ++k) {
        for (int i = 1; i < m_rijBlok[static_cast<std::size_t>(k)]; ++i) DrawRijLijn(dc, s + i);
        s += m_rijBlok[static_cast<std::size_t>(k)];
    }
    dc.SetPen(oud);
    // The block borders: before every block and after the last.
    DrawKolomLijn(dc, -m_headerColumns);
    DrawKolomLijn(dc, 0);
    s = 0;
    // The running sum is raised inside the call, so each border falls after the last column of its
    // block.
    for (int k = 1; k <= GetKolomBlokken(); ++k)
        DrawKolomLijn(dc, s += m_kolomBlok[static_cast<std::size_t>(k)]);
    DrawRijLijn(dc, -m_headerRows);
    DrawRijLijn(dc, 0);
    s = 0;
    for (int k = 1; k <= GetRijBlokken(); ++k)
        DrawRijLijn(dc, s += m_rijBlok[static_cast<std::size_t>(k)]);
}

// --- The view -----------------------------------------------------------------

CQuarpView::CQuarpView(CDruv98Doc& doc) : CDruvView(doc) {}

void CQuarpView::OnInitialUpdate() {
    if (m_host) m_host->SetScrollSizes({1, 1});
    OnUpdate(nullptr);
}

void CQuarpView::OnUpdate(const CViewHint*) {
    const RestCSOP& rest = m_doc.GetRestclusters();
    // Kept until the next update, so that painting and clicking use the same plan as the block
    // sizes computed here.
    m_plan = rest.GetPlan();
    const RestProbleem* probleem = m_plan.probleem.get();
    const CAfdeling& afd = m_doc.GetAfdeling();
    const int perioden = probleem ? probleem->GetPeriodeAantal() : afd.GetAantalPerioden();
    const int uren = m_plan.GetAantalUren();
    // Groups per (period, quarp); quarps are numbered up to the hours.
    std::vector<std::vector<int>> aantal(static_cast<std::size_t>(std::max(perioden, 0)),
                                         std::vector<int>(static_cast<std::size_t>(uren) + 1, 0));
    int meeste = 0;
    // Several hours can carry the same quarp, and their groups add up in one cell: hours with 2
    // and 3 groups in a period make 5. Hours without a cluster or with a quarp outside 1..uren are
    // skipped, by the same test as in Teken, so that the counted room fits what is drawn.
    for (int h = 1; probleem && h <= uren; ++h) {
        const RestCluster* cluster = probleem->GetUurCluster(h);
        const int q = m_plan.GetQuarp(h);
        if (!cluster || q < 1 || q > uren) continue;
        for (int t = 0; t < perioden; ++t) {
            int& n = aantal[static_cast<std::size_t>(t)][static_cast<std::size_t>(q)];
            n += static_cast<int>(cluster->GetGroepen(t).size());
            meeste = std::max(meeste, n);
        }
    }
    m_groepenPerBlok = m_doc.m_weergave.groepenPerBlok;
    // A setting of 0 or less means automatic: a row as wide as the fullest cell, or 3 groups when
    // there are none. Each quarp then needs a single row.
    if (m_groepenPerBlok <= 0) m_groepenPerBlok = meeste > 0 ? meeste : 3;
    // The scheme's cells, which its view measured for the display font.
    m_quarpGrid.m_cellWidth = afd.m_cellWidth;
    m_quarpGrid.m_cellHeight = afd.m_cellHeight;
    m_quarpGrid.m_topMargin = static_cast<std::uint16_t>(7 * afd.m_cellHeight + 10);
    // The codes are read while no run changes the solvers; a run's plan is
    // drawn without them.
    m_docentCodes.clear();
    m_lokaalCodes.clear();
    // An empty code list also serves as the sign that codes are not shown, both in the cell count
    // below and in Teken. The extra slot is there because groups count from 1.
    if (DocBron::ActieveRun(m_doc) == RunSoort::Geen && probleem) {
        const int groepen = probleem->GetAantalGroepen();
        if (m_doc.IsDocOK()) m_docentCodes.resize(static_cast<std::size_t>(groepen) + 1);
        if (m_doc.IsLokOK()) m_lokaalCodes.resize(static_cast<std::size_t>(groepen) + 1);
        for (int gnr = 1; gnr <= groepen; ++gnr) {
            const RestGroep& groep = probleem->GetGroep(gnr);
            if (!m_docentCodes.empty())
                m_docentCodes[static_cast<std::size_t>(gnr)] =
                    HouderCode(m_doc.GetDocenten(), groep);
            if (!m_lokaalCodes.empty())
                m_lokaalCodes[static_cast<std::size_t>(gnr)] =
                    HouderCode(m_doc.GetLokalen(), groep);
        }
    }
    // A group takes one cell for its name and one more for each kind of code shown, so 1 to 3
    // cells. With 3 cells and 4 groups per row, a period block is 12 columns wide.
    m_lijnenPerGroep = 1 + (m_docentCodes.empty() ? 0 : 1) + (m_lokaalCodes.empty() ? 0 : 1);
    m_quarpGrid.SetKolomBlokken(perioden);
    m_quarpGrid.SetRijBlokken(uren);
    for (int t = 1; t <= perioden; ++t)
        m_quarpGrid.SetKolomBlokGrootte(m_lijnenPerGroep * m_groepenPerBlok, t);
    // The fullest period decides the height of a quarp. The division rounds up: 9 groups at 4 per
    // row give (9 + 3) / 4 = 3 rows. The minimum of 1 keeps a quarp without groups visible and
    // clickable.
    for (int q = 1; q <= uren; ++q) {
        int grootste = 0;
        for (int t = 0; t < perioden; ++t)
            grootste = std::max(grootste,
                                aantal[static_cast<std::size_t>(t)][static_cast<std::size_t>(q)]);
        m_quarpGrid.SetRijBlokGrootte(
            std::max((grootste + m_groepenPerBlok - 1) / m_groepenPerBlok, 1), q);
    }
    // Has to come after the last block size and before the scroll size, which reads the column and
    // row totals.
    m_quarpGrid.ComputeTotals();
    const CQuarpGrid& g = m_quarpGrid;
    m_grootte.cx = g.m_cellWidth * (g.m_headerColumns + g.m_columns + 1) + g.m_leftMargin + 30;
    // The explanation rows above the plan span 20 columns.
    m_grootte.cx = std::max<int>(m_grootte.cx, g.XOf(20) + 30);
    m_grootte.cy = g.m_cellHeight * (g.m_headerRows + g.m_rows + 1) + g.m_topMargin + 30;
    if (m_host) {
        m_host->SetScrollSizes(m_grootte);
        m_host->InvalidateAll();
    }
}

void CQuarpView::OnDraw(Canvas& dc) {
    Teken(dc, m_host ? m_host->GetClientSize() : Size{});
}

// Spans the quarp's rows over the full width, number column included. Teken fills this area for a
// selected quarp and WisselQuarp invalidates it, so a toggle repaints exactly what changes colour.
Rect CQuarpView::GetCelRect(int quarp) const {
    const CQuarpGrid& g = m_quarpGrid;
    const int eerste = g.GetRijOffset(quarp, 1);
    const int laatste = eerste + g.GetRijBlokGrootte(quarp) - 1;
    return g.GetRangeRect(0, eerste, g.m_columns, laatste);
}

void CQuarpView::Teken(Canvas& dc, Size client) {
    CQuarpGrid& g = m_quarpGrid;
    ScopedCanvasState staat(dc);
    // Covers the larger of window and plan, so no old pixels remain beside a small plan or in the
    // scrolled part of a large one.
    dc.FillRect({0, 0, std::max(client.cx, m_grootte.cx), std::max(client.cy, m_grootte.cy)},
                Palet::Achtergrond);
    if (const auto font = DocBron::DisplayFont(m_doc)) dc.SetFont(*font);
    const CAfdeling& afd = m_doc.GetAfdeling();
    const RestProbleem* probleem = m_plan.probleem.get();
    const int perioden = g.GetKolomBlokken();
    g.DrawCell(
        dc, FillPlaceholders("Horizontaal: perioden, genummerd 1 t/m  %%.", IntToString(perioden)),
        0, -6, kWhite, 20, kLinks, false, kBlack, false);
    g.DrawCell(dc, "Verticaal: geplande roosterposities (\"quarps\") in willekeurige volgorde.", 0,
               -5, kWhite, 20, kLinks, false, kBlack, false);
    g.DrawCell(dc,
               "In elke cel: de lesgroepen op de betreffende positie in de betreffende periode.", 0,
               -4, kWhite, 20, kLinks, false, kBlack, false);
    g.DrawCell(dc, "U kunt (door klikken en slepen) quarps selecteren.", 0, -3, kWhite, 20, kLinks,
               false, kBlack, false);
    // The explanation above is drawn in any case. Without a usable plan the function stops at a
    // notice, before the grid lines and the two buttons.
    if (!probleem) {
        g.DrawCell(dc, "Rooster plan informatie niet beschikbaar", 0, 0, kWhite, 10, kLinks);
        return;
    }
    if (!m_plan.computed) {
        g.DrawCell(dc, "Rooster plan informatie niet geldig", 0, 0, kWhite, 10, kLinks);
        return;
    }
    const RestCSOP& rest = m_doc.GetRestclusters();
    // The worker changes the links and their marks; during a run the groups
    // are drawn without them.
    const bool merken = DocBron::ActieveRun(m_doc) == RunSoort::Geen;
    for (int t = 1; t <= perioden; ++t)
        g.DrawCellInt(dc, t, g.GetKolomOffset(t, 1), 0, kWhite, 1, kMidden);
    const int uren = g.GetRijBlokken();
    // The selection is read once per paint, so a quarp's number, background and groups agree. The
    // fill precedes the group cells, which are drawn over it.
    std::vector<char> geselecteerd(static_cast<std::size_t>(uren) + 1, 0);
    for (int q = 1; q <= uren; ++q) {
        geselecteerd[static_cast<std::size_t>(q)] = rest.IsQuarpGeselecteerd(q);
        if (geselecteerd[static_cast<std::size_t>(q)]) dc.FillRect(GetCelRect(q), kSelectie);
        g.DrawCellInt(dc, q, 0, g.GetRijOffset(q, 1),
                      geselecteerd[static_cast<std::size_t>(q)] ? kSelectie : kWhite, 1, kMidden);
    }
    // Next free position per (period, quarp).
    std::vector<int> positie(
        static_cast<std::size_t>(perioden) * (static_cast<std::size_t>(uren) + 1), 0);
    const int breedte = m_lijnenPerGroep * m_groepenPerBlok;
    for (int h = 1; h <= m_plan.GetAantalUren(); ++h) {
        const RestCluster* cluster = probleem->GetUurCluster(h);
        const int q = m_plan.GetQuarp(h);
        if (!cluster || q < 1 || q > uren) continue;
        const bool sel = geselecteerd[static_cast<std::size_t>(q)] != 0;
        for (int t = 0; t < perioden; ++t) {
            // A reference into positie, so the count goes on when a later hour has the same quarp:
            // its groups follow those already placed instead of covering them. With 10 quarps,
            // period index 2 and quarp 4 use element 2 * 11 + 4 = 26.
            int& pos = positie[static_cast<std::size_t>(t) * (static_cast<std::size_t>(uren) + 1) +
                               static_cast<std::size_t>(q)];
            for (int gnr : cluster->GetGroepen(t)) {
                const RestGroep& groep = probleem->GetGroep(gnr);
                const CVak* vak = afd.VindVakNummer(groep.vakNummer);
                std::string tekst = vak ? vak->m_naam : std::string();
                Color kleur = sel ? kSelectie : kWhite;
                if (groep.klassikaal) {
                    tekst += static_cast<char>('A' + groep.lijn - 1);
                    kleur = sel ? kKlassikaalSelectie : Palet::Lichtgeel;
                } else {
                    tekst += IntToString(groep.lijn);
                    // Both mark tables are indexed by subject and line, so these bounds are
                    // checked before either is read.
                    const bool ok = groep.vakNummer >= 0 &&
                                    groep.vakNummer < CClusterSchema::kVakSlots &&
                                    groep.lijn >= 0 && groep.lijn < CClusterSchema::kMatrixLijnen;
                    const bool par =
                        merken && ok && afd.m_doorsnedeMerk[groep.vakNummer][groep.lijn];
                    const bool idt =
                        merken && ok && afd.m_identiekMerk[groep.vakNummer][groep.lijn];
                    // Both marks together come before either one alone. In a selected quarp, a
                    // group with both marks and a group with just the identical mark get the same
                    // colour.
                    if (par && idt)
                        kleur = sel ? Palet::Rozeviolet : Palet::Paars;
                    else if (par)
                        kleur = sel ? kParallelSelectie : Palet::Rood;
                    else if (idt)
                        kleur = sel ? Palet::Rozeviolet : Palet::Blauw;
                }
                // Hands out the cells of a block from left to right and then down: in a block 12
                // wide, position 14 is the third column of the second row. The width is a multiple
                // of the cells per group, so a name and its codes stay together on one row.
                auto volgende = [&] {
                    const int kolom = g.GetKolomOffset(t + 1, 1) + pos % breedte;
                    const int rij = g.GetRijOffset(q, 1) + pos / breedte;
                    ++pos;
                    return std::pair{kolom, rij};
                };
                const auto [kolom, rij] = volgende();
                g.DrawCell(dc, tekst, kolom, rij, kleur, 1, kMidden);
                // The codes follow their group, on its background.
                const std::size_t index = static_cast<std::size_t>(gnr);
                // The size test also skips the cell when codes are not shown, since the list is
                // empty then.
                if (index < m_docentCodes.size()) {
                    const auto [k, r] = volgende();
                    g.DrawCell(dc, m_docentCodes[index], k, r, kleur, 1, kMidden, false,
                               Palet::Olijf);
                }
                if (index < m_lokaalCodes.size()) {
                    const auto [k, r] = volgende();
                    g.DrawCell(dc, m_lokaalCodes[index], k, r, kleur, 1, kMidden, false,
                               Palet::Zeegroen);
                }
            }
        }
    }
    // The lines come after the cells, so that the cell backgrounds do not cover them.
    g.OnDraw(dc);
    // These two cells act as buttons. Their row -2 and their columns, 0 to 2 and 4 to 8, are
    // repeated as numbers in OnLButtonDown and must be changed together.
    g.DrawCell(dc, "(De-)selecteer alles", 0, -2, Palet::Lichtgrijs, 3, kMidden);
    g.DrawCell(dc, "Meer informatie over selecteren", 4, -2, Palet::Lichtgrijs, 5, kMidden);
}

int CQuarpView::RijOp(int y) const {
    const CQuarpGrid& g = m_quarpGrid;
    if (g.m_cellHeight == 0) return 0;
    const int d = y - g.YOf(1);
    // Division in C++ rounds towards zero, so distances above row 1 are adjusted to round down.
    // With cells 20 high, a distance of -1 or -20 gives row 0 and -21 gives row -1; without the
    // adjustment -1 would count as row 1.
    return (d >= 0 ? d / g.m_cellHeight : (d - g.m_cellHeight + 1) / g.m_cellHeight) + 1;
}

void CQuarpView::WisselQuarp(int quarp) {
    m_doc.GetRestclusters().ToggleQuarpSelectie(quarp);
    if (m_host) m_host->Invalidate(GetCelRect(quarp));
}

void CQuarpView::OnLButtonDown(Point p) {
    const CQuarpGrid& g = m_quarpGrid;
    int kolom = 0;
    int rij = 0;
    // Called for the column; the row it yields is replaced below.
    g.HitTest(p.x, p.y, kolom, rij);
    // Above the grid the row comes from the pixel, so that each text row
    // answers for itself.
    rij = RijOp(p.y);
    if (p.x < g.m_leftMargin) return;
    if (rij >= 1) {
        // Column 0 counts too, so a click on the quarp's number works. Remembering the quarp
        // starts the drag that OnMouseMove continues.
        const int q = g.FindRijBlok(rij);
        if (q == 0 || kolom < 0 || kolom > g.m_columns) return;
        m_sleepQuarp = q;
        WisselQuarp(q);
        return;
    }
    if (rij != -2) return;
    if (kolom >= 0 && kolom <= 2) {
        // The quarps that carry hours; numbering may have gaps.
        std::set<int> gebruikt;
        // A set, because a quarp shared by two hours would otherwise be toggled twice and end up
        // unchanged. Each quarp is flipped on its own, so a mixed selection is inverted.
        for (int h = 1; h <= m_plan.GetAantalUren(); ++h)
            if (m_plan.GetQuarp(h) >= 1) gebruikt.insert(m_plan.GetQuarp(h));
        for (int q : gebruikt) m_doc.GetRestclusters().ToggleQuarpSelectie(q);
        if (m_host) m_host->InvalidateAll();
    } else if (kolom >= 4 && kolom <= 8) {
        TheUserInterface().ShowMessage(kSelectieUitleg, MessageButtons::Ok,
                                       MessageIcon::Information);
    }
}

// The pointer can skip rows between two events, so the quarps in between are toggled as well: from
// quarp 3 straight to 6 toggles 4, 5 and 6. The starting quarp is left out because the press or an
// earlier move already toggled it. Outside the rows of the plan nothing changes and the drag goes
// on.
void CQuarpView::OnMouseMove(Point p, bool, bool) {
    if (m_sleepQuarp == 0) return;
    const int c = m_quarpGrid.FindRijBlok(RijOp(p.y));
    if (c == 0 || c == m_sleepQuarp) return;
    const int stap = c > m_sleepQuarp ? 1 : -1;
    for (int q = m_sleepQuarp + stap; q != c + stap; q += stap) WisselQuarp(q);
    m_sleepQuarp = c;
}

void CQuarpView::OnLButtonUp(Point) {
    // Quarps count from 1, so 0 can stand for no drag in progress.
    m_sleepQuarp = 0;
}
