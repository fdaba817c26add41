/*
 * Turns the print choices into a list of pages and draws them one by one. BereidPrintVoor comes
 * first, as it settles the choices on the view; the view's MaakPrintIndeling then collects the
 * sizes and hands them to the other overload, which is pure arithmetic and needs no document.
 * PrintPagina draws one entry of that list at the entry's scale. The student ranges are fixed in
 * the layout, so a change in the number of students calls for a new layout.
 */
#include "views/SchemaPrint.h"

#include <algorithm>

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/LeerlingGrid.h"
#include "views/DocumentBron.h"
#include "views/Druv98View.h"
#include "views/LeerlingLijst.h"

CPrintIndeling MaakPrintIndeling(const CPrintMaten& m, bool schema, bool leerlingen) {
    CPrintIndeling job;
    if (!schema && !leerlingen) schema = true;
    if (schema) {
        // The smaller ratio makes the whole scheme fit on one page: a page of 2000 by 1000 and a
        // scheme of 1000 by 800 give 2.0 and 1.25, so 1.25 is used.
        const double sx = m.schema.cx > 0 ? static_cast<double>(m.pagina.cx) / m.schema.cx : 1.0;
        const double sy = m.schema.cy > 0 ? static_cast<double>(m.pagina.cy) / m.schema.cy : 1.0;
        job.paginas.push_back({CPrintPagina::Soort::Schema, std::min(sx, sy), 0, 0});
    }
    // The call to itself goes one level deep at most, because with schema true the page list is no
    // longer empty.
    if (!leerlingen || m.leerlingen <= 0) {
        // A list without students prints the scheme rather than nothing.
        if (job.paginas.empty()) return MaakPrintIndeling(m, true, false);
        return job;
    }

    const int rij = std::max(m.rijHoogte, 1);
    double schaal = m.lijstBreedte > 0 ? static_cast<double>(m.pagina.cx) / m.lijstBreedte : 1.0;
    // At least one student on a page, however narrow the page.
    const int minimum = m.lijstKop + rij + std::max(m.ondermarge, 0);
    // With a head of 60, a row of 20 and a margin of 20, one student needs 100; at scale 2 that is
    // 200 on a page 150 high, so the scale drops to 1.5.
    if (minimum > 0 && schaal * minimum > m.pagina.cy)
        schaal = static_cast<double>(m.pagina.cy) / minimum;
    // A page without width or height would give scale 0, and the next line divides by it.
    if (schaal <= 0) schaal = 1.0;
    const int hoogte = static_cast<int>(m.pagina.cy / schaal);
    // Worked in list units: a page 3000 high at scale 2 holds 1500, and less a head of 60 and a
    // margin of 40 that is 70 rows of 20. For 150 students the pages are 1-70, 71-140 and 141-150.
    // The minimum of 1 also keeps the loop moving.
    const int perPagina = std::max((hoogte - m.lijstKop - std::max(m.ondermarge, 0)) / rij, 1);
    job.leerlingenPerPagina = perPagina;
    for (int eerste = 1; eerste <= m.leerlingen; eerste += perPagina)
        job.paginas.push_back({CPrintPagina::Soort::Leerlingen, schaal, eerste,
                               std::min(eerste + perPagina - 1, m.leerlingen)});
    return job;
}

void BereidPrintVoor(CDruv98View& view) {
    CDruv98Doc& doc = view.GetDocument();
    // Comes before the rest because a run changes the department, which is read and perhaps
    // updated below.
    doc.StopRun();
    CPrintKeuzeDlgData keuze;
    keuze.m_printSchema = view.m_printSchema;
    keuze.m_printLeerlingen = view.m_printLeerlingen;
    // The dialog has only OK: whatever it returns, its choices count.
    TheUserInterface().RunDialog(keuze);
    view.m_printSchema = keuze.m_printSchema || !keuze.m_printLeerlingen;
    view.m_printLeerlingen = keuze.m_printLeerlingen;
    // Done before the layout is made, so that measuring and drawing the list both follow the
    // update.
    if (view.m_printLeerlingen && !doc.GetAfdeling().IsGesorteerd()) doc.UpdateAfdeling(false);
}

CPrintIndeling MaakPrintIndeling(CDruv98View& view, Size pagina) {
    CDruv98Doc& doc = view.GetDocument();
    const CAfdeling& afd = doc.GetAfdeling();
    CPrintMaten m;
    m.pagina = pagina;
    m.schema = doc.GetSchemaSize();
    m.lijstBreedte = LeerlingLijstBreedte(doc);
    const CLeerlingGrid& g = afd.GetLeerlingGrid();
    m.rijHoogte = afd.m_cellHeight;
    m.lijstKop = g.m_topMargin + afd.m_cellHeight * g.m_headerRows;
    m.leerlingen = afd.GetAantalLeerlingen();
    m.ondermarge = DocBron::PrintOndermarge(doc);
    return MaakPrintIndeling(m, view.m_printSchema, view.m_printLeerlingen);
}

void PrintPagina(CDruv98View& view, Canvas& dc, const CPrintPagina& pagina) {
    // Holds the canvas state from before Scale, so that one page's scale does not carry over into
    // the next.
    ScopedCanvasState staat(dc);
    dc.Scale(pagina.schaal, pagina.schaal);
    if (pagina.soort == CPrintPagina::Soort::Schema) {
        view.Teken(dc, {});
        return;
    }
    TekenLeerlingLijst(dc, view.GetDocument(), view.GetStatistiekModus(), pagina.eerste,
                       pagina.laatste);
}
