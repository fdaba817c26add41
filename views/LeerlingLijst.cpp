/*
 * Draws the student table onto a canvas, for the printed page and for the screen; in the teacher
 * and room modes it draws the holders of a solver instead. Both public draw functions end in
 * TekenLijst, where one flag tells page from screen. It first gives the department's student grid
 * its cell sizes, then draws the headings, and then one of three bodies: the holders, the
 * placement options of one student, or the student rows. Students, placement block and solvers are
 * read directly, so they must not change meanwhile.
 */
#include "views/LeerlingLijst.h"

#include <algorithm>
#include <string>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/Leerling.h"
#include "model/LeerlingGrid.h"
#include "model/Palet.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "views/DocumentBron.h"

namespace {

constexpr unsigned kMidden = DtCenter | DtVCenter | DtSingleLine;
constexpr unsigned kLinks = DtLeft | DtVCenter | DtSingleLine;

// The student grid takes the scheme grid's cells and margin when it is drawn.
CLeerlingGrid& BereidGrid(CAfdeling& afd) {
    // Taken by reference from the department, so the sizes written here stay in the grid after the
    // drawing.
    CLeerlingGrid& grid = afd.GetLeerlingGrid();
    grid.m_cellWidth = afd.m_cellWidth;
    grid.m_cellHeight = afd.m_cellHeight;
    grid.m_leftMargin = afd.m_leftMargin;
    grid.m_columns = afd.m_aantalVakken;
    return grid;
}

// One row per holder, counted from 1. The groups of a holder are tallied per subject first: groups
// in subjects 3, 3 and 5 give a 2 in column 3 and a 1 in column 5, and a subject without groups
// leaves its cell undrawn.
void TekenHouders(Canvas& dc, CLeerlingGrid& g, const DocLokCSOP& solver, int vakken) {
    for (int h = 1; h <= solver.GetAantalHouders(); ++h) {
        const DocLokHouder& houder = solver.GetHouder(h);
        g.DrawCell(dc, houder.m_code, -1, h, kWhite, 2, kLinks);
        std::vector<int> aantal(static_cast<std::size_t>(vakken) + 1, 0);
        for (int s = 0; s < houder.m_aantal; ++s) {
            const int v = houder.GetVak(s);
            // The range test keeps the index inside aantal, whose slot 0 stays unused because
            // subjects count from 1.
            if (v >= 1 && v <= vakken) ++aantal[static_cast<std::size_t>(v)];
        }
        for (int v = 1; v <= vakken; ++v)
            if (aantal[static_cast<std::size_t>(v)] > 0)
                g.DrawCellInt(dc, aantal[static_cast<std::size_t>(v)], v, h, kWhite, 1, kMidden);
    }
}

// Individual mode: the current student's own row in red on row 0, below it
// options eerste..laatste of its placement block.
void TekenOpties(Canvas& dc, CAfdeling& afd, const CLeerling& ll, int eerste, int laatste) {
    CLeerlingGrid& g = afd.GetLeerlingGrid();
    const int vakken = afd.m_aantalVakken;
    {
        const Color oud = dc.SetTextColor(Palet::Rood);
        ll.DrawRij(dc, 0, kWhite, 1, vakken);
        dc.SetTextColor(oud);
    }
    const std::vector<std::uint16_t>& blok = afd.m_indeelblok;
    // Without a block there is just the student's own row; the test also protects the read of
    // blok[0].
    if (blok.empty()) return;
    // The block is one flat array of equal rows, with the number of options in element 0 and row 0
    // ahead of the options. With 4 options and 35 elements a row is 35 / 5 = 7 wide, and option 2
    // starts at element 14.
    const int opties = blok[0];
    const std::size_t breedte = blok.size() / (static_cast<std::size_t>(opties) + 1);
    const int klasLijn = afd.m_klassenclusterLijn;
    eerste = std::max(eerste, 1);
    laatste = std::min(laatste, opties);
    for (int n = eerste; n <= laatste; ++n) {
        const std::size_t begin = static_cast<std::size_t>(n) * breedte;
        const int klas = afd.m_indeelblokStamklas[static_cast<std::size_t>(n)];
        // Class 0 becomes A and class 2 becomes C; a negative class shows a dash.
        const std::string letter(1, klas >= 0 ? static_cast<char>('A' + klas) : '-');
        bool letterGetoond = false;
        // The first element of an option's row is skipped. From there the row and the student's
        // subject list advance in step, so the third subject reads begin + 3; the walk stops at
        // the end of the list, at a subject with position 0, or at the end of the row.
        std::size_t i = begin + 1;
        for (CVak* v = ll.m_eersteVak; v && v->m_positie != 0 && i < begin + breedte;
             v = ll.GetVolgendVak(v), ++i) {
            const int lijn = blok[i];
            // The home class is shown as a letter, and so is a subject placed on the class
            // cluster's line; klasLijn 0 means there is no such line to compare with.
            if (v == afd.m_stamVak || (klasLijn > 0 && lijn == klasLijn)) {
                g.DrawCell(dc, letter, v->m_nummer, n, Palet::Lichtgeel, 1, kMidden);
                letterGetoond = true;
            } else {
                g.DrawCellInt(dc, lijn, v->m_nummer, n, kWhite, 1, kMidden);
            }
        }
        g.DrawCellInt(dc, n, -1, n, kWhite, 1, kMidden);
        // Only the first hundred options remember that their row showed a
        // letter.
        g.DrawCell(dc, letter, -4, n,
                   letterGetoond && n <= 100 ? Palet::Lichtgeel : Palet::Bleekgeel, 1, kMidden);
    }
}

}  // namespace

// Measures on a copy, so the department's grid keeps its sizes. With 10 subjects and 4 periods the
// last period column is 16, and the width is taken at column 17 plus one more left margin.
int LeerlingLijstBreedte(const CDruv98Doc& doc) {
    const CAfdeling& afd = doc.GetAfdeling();
    CLeerlingGrid g = afd.GetLeerlingGrid();
    g.m_cellWidth = afd.m_cellWidth;
    g.m_leftMargin = afd.m_leftMargin;
    return g.XOf(afd.m_aantalVakken + 3 + afd.m_aantalPerioden) + g.m_leftMargin;
}

namespace {

// scherm: the students on their own rows and the hint of the right button,
// as the student view shows them; else the printed page.
void TekenLijst(Canvas& dc, CDruv98Doc& doc, int modus, int eerste, int laatste, bool scherm) {
    CAfdeling& afd = doc.GetAfdeling();
    CLeerlingGrid& g = BereidGrid(afd);
    const int vakken = afd.m_aantalVakken;
    const int perioden = afd.m_aantalPerioden;
    const CViewModus viewModus = DocBron::Modus(doc);
    const bool docenten = viewModus == CViewModus::Docenten;
    const bool lokalen = viewModus == CViewModus::Lokalen;
    // Nothing below puts back the font, the pen or the translation by hand; the scoped state has
    // to cover the early returns too.
    ScopedCanvasState staat(dc);
    if (const auto font = DocBron::DisplayFont(doc)) dc.SetFont(*font);
    dc.SetPen(Pen{Palet::Rasterlijn, 1, true});

    if (docenten || lokalen) {
        const DocLokCSOP& solver = docenten ? doc.GetDocenten() : doc.GetLokalen();
        g.DrawCellInt(dc, solver.GetAantalHouders(), -3, 0, kWhite, 2, kMidden);
        g.DrawCell(dc, std::string(" ") + (docenten ? Cat::Docn : Cat::Lokn), -1, 0, kWhite, 2,
                   kMidden);
    } else {
        const std::string aantal = modus == -1
                                       ? IntToString(afd.GetAantalLeerlingen()) + " "
                                       : FormatHundredths(afd.GetTotaalGewicht(), modus) + " ";
        g.DrawCell(dc, aantal + Cat::Leerlingen, -6, 0, kWhite, 7, kMidden);
        if (scherm && !DocBron::IsIndividueel(doc))
            g.DrawCell(dc, "Klik rechts=lock aan/uit", -6, -1, Palet::Lichtgroen, 5, kMidden);
    }
    // Null when printing, outside individual mode and while the sentinel is the current student,
    // so one pointer test below stands for all three.
    const CLeerling* individueel =
        scherm && DocBron::IsIndividueel(doc) && afd.m_huidigeLeerling != afd.GetSentinel()
            ? afd.m_huidigeLeerling
            : nullptr;
    if (afd.IsGesorteerd() && !docenten && !lokalen) {
        if (!individueel)
            g.DrawCell(dc,
                       FillPlaceholders(Cat::MinstensClusterlijnen,
                                        IntToString(afd.m_maxVakkenPerLeerling)),
                       -1, -1, Palet::Lichtgroen, 6, kMidden);
        if (afd.m_klassenclusterMaken)
            g.DrawCell(dc, Cat::KlassenclusterMaken, 5, -1, Palet::Bleekgeel, 6, kMidden);
        if (afd.m_stamklasKoppelVak != 0) {
            const CVak* koppel = afd.VindVakNummer(afd.m_stamklasKoppelVak);
            g.DrawCell(dc, FillPlaceholders(Cat::KoppelKlassenAan, koppel ? koppel->m_naam : ""), 5,
                       -1, Palet::Bleekgeel, 6, kMidden);
        }
        if (afd.m_klassenclusterMaken || afd.m_stamklasKoppelVak != 0)
            g.DrawCell(dc, Cat::KlasLocksNietMogelijk, 11, -1, Palet::Bleekgeel, 8, kMidden);
    }
    // With a current student in individual mode the names move up to row -1, because TekenOpties
    // puts the student's own row on row 0. A number without a subject leaves its heading undrawn.
    for (int c = 1; c <= vakken; ++c)
        if (const CVak* v = afd.VindVakNummer(c))
            g.DrawCell(dc, v->m_naam, c, individueel ? -1 : 0,
                       v->IsKlassikaal() ? Palet::Lichtgeel : kWhite, 1, kMidden);

    if (docenten || lokalen) {
        TekenHouders(dc, g, docenten ? doc.GetDocenten() : doc.GetLokalen(), vakken);
        return;
    }
    // On screen, individual mode ends here even without a current student. A print goes on to the
    // full student rows.
    if (DocBron::IsIndividueel(doc) && scherm) {
        if (individueel) TekenOpties(dc, afd, *individueel, eerste, laatste);
        return;
    }
    if (afd.GetAantalLeerlingen() == 0) return;
    const int huidige = afd.GetHuidigePeriode();
    g.DrawCell(dc, "KV#", vakken + 2, 0, kWhite, 1, kMidden);
    // Column vakken + 1 stays free: with 12 subjects KV# is in column 14 and the first period in
    // column 15. Periods count from 0 here and from 1 in the heading.
    for (int t = 0; t < perioden; ++t) {
        const Color kleur = t == huidige ? Palet::Lichtgrijs : kWhite;
        g.DrawCell(dc, "Uren", vakken + 3 + t, -1, kleur, 1, kMidden);
        g.DrawCell(dc, "P " + IntToString(t + 1), vakken + 3 + t, 0, kleur, 1, kMidden);
    }

    // Filled once before the loop, since the same hours per period are added to each student's
    // own: 20 own hours and 6 from this set show as 26.
    CPeriodeSet klassikaal(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
    afd.GetKlassikaalSet(klassikaal);
    eerste = std::max(eerste, 1);
    laatste = std::min(laatste, afd.GetAantalLeerlingen());
    // The page's students on the rows just below the header.
    if (!scherm) dc.Translate(0, -(eerste - 1) * g.m_cellHeight);
    // Rows keep the student's number on a page as well; the translation brings them up. A page
    // that starts at student 41 is shifted by 40 cell heights, which puts that student on row 1.
    // The headings must therefore be drawn before the shift.
    for (int i = eerste; i <= laatste; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        ll.DrawRij(dc, i, kWhite, 1, vakken);
        g.DrawCellInt(dc, afd.IsGesorteerd() ? ll.CountVakkenMetUren() : 0, vakken + 2, i, kWhite,
                      1, kMidden);
        for (int t = 0; t < perioden; ++t)
            g.DrawCellInt(dc, ll.m_totaalUren.At(t) + klassikaal.At(t), vakken + 3 + t, i,
                          t == huidige ? Palet::Lichtgrijs : kWhite, 1, kMidden);
    }
}

}  // namespace

// Individual mode has no effect here: the page lists students even while the screen shows the
// options of one.
void TekenLeerlingLijst(Canvas& dc, CDruv98Doc& doc, int modus, int eerste, int laatste) {
    TekenLijst(dc, doc, modus, eerste, laatste, false);
}

// In individual mode eerste and laatste count placement options instead of students.
void TekenLeerlingScherm(Canvas& dc, CDruv98Doc& doc, int modus, int eerste, int laatste) {
    TekenLijst(dc, doc, modus, eerste, laatste, true);
}
