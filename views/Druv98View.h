#pragma once
// The cluster-scheme view: one department as its scheme, one column per
// subject (its number) and one row per cluster line, with header rows for
// the periods, counts and names, header columns for line labels, idle time
// and home classes, the two link tables at the right and status texts
// above. What a cell shows follows the document's edit mode.
//
// While a run is active the view draws from the run's snapshot and from the
// copy it took before the run (CSchemaKopie); it reads nothing the worker
// writes. The paint draws everything in logical coordinates; the widget
// clips it to what must be painted and buffers it.

#include <cstdint>
#include <string>

#include "views/DruvView.h"
#include "views/SchemaKopie.h"

class CDruv98Doc;
class CVak;

class CDruv98View : public CDruvView {
  public:
    explicit CDruv98View(CDruv98Doc& doc);

    int GetViewKind() const override { return 1; }
    // The department, which a file read or an import may replace.
    CGrid* GetGrid() const override;

    void OnInitialUpdate() override;
    // The scroll sizes follow the scheme when no run is active; a hint with
    // a subject redraws only that subject's column and the status rows.
    void OnUpdate(const CViewHint* hint) override;
    void OnDraw(Canvas& dc) override;
    // The run timer repaints the run's panel.
    void OnTimer(int id) override;
    // Closes the editor; in the numeric and the entry modes opens it on the
    // cell clicked.
    void OnLButtonDown(Point p) override;
    void OnRButtonDown(Point p) override;
    // With the right button held after a right click on a group in scheme
    // mode: the selection follows.
    void OnMouseMove(Point p, bool links, bool rechts) override;
    // Escape stops a run; in parallel mode Backspace and Delete remove the
    // tables' current links; then the editor's navigation.
    bool OnKeyDown(CToets toets) override;
    // The queued notice that the scheme maker searched everything: true when
    // it ended the current run, false for a stale or unfinished one.
    bool OnZoekenKlaar(std::uint64_t runNummer);

    // The statistics mode of the document window: -1 counts, 0..2 weights
    // with that many decimals; 1 without a window.
    int GetStatistiekModus() const;

    // Cell editing: maxima or optima in numeric mode (row 0 for every line of
    // the subject), teacher or room codes in the entry modes.
    bool IsCellEditable(int kolom, int rij) const override;
    void CommitCell(int kolom, int rij) override;
    std::string GetCellText(int kolom, int rij) const override;
    CCelBereik GetCellRange() const override;

    // The whole scheme onto dc, as on screen or, when dc prints, on white.
    // clientGrootte: the visible part; the paint covers at least the scheme.
    void Teken(Canvas& dc, Size clientGrootte);

    // The copy the paint uses while a run is active.
    const CSchemaKopie& GetKopie() const { return m_kopie; }

    // The print choice ("Print keuze").
    bool m_printSchema = true;
    bool m_printLeerlingen = false;
    // A right-button selection drag in scheme mode is under way.
    bool m_rechtsSlepen = false;

  private:
    // The painting steps, in order; each draws through the copy's raster.
    void TekenPakketWijzigen(Canvas& dc);
    void TekenKoppen(Canvas& dc);
    void TekenLeegloop(Canvas& dc);
    void TekenKoppelingen(Canvas& dc, bool parallel);
    void TekenParallelVragen(Canvas& dc);
    void TekenRoosterplan(Canvas& dc);
    void TekenSchemaStatus(Canvas& dc, bool run);
    void TekenStamklassen(Canvas& dc);
    void TekenVakken(Canvas& dc, bool run);
    void TekenGroepen(Canvas& dc, const CVak& vak);
    void TekenDocLok(Canvas& dc, const CVak& vak, bool docenten);
    void TekenNumeriek(Canvas& dc, const CVak& vak);
    void TekenRunPaneel(Canvas& dc);

    // The average of the subject's maxima (optima) as the numeric mode
    // shows it on the name row.
    int Gemiddelde(const CVak& vak) const;
    // The subject of column kolom (its number), or null.
    CVak* VakVanKolom(int kolom) const;
    // Cells are edited in the numeric and the entry modes only.
    bool IsBewerkModus() const;

    CSchemaKopie m_kopie;
};
