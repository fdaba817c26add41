#pragma once
// The common base of the document's views: the grid it draws and one
// in-place cell editor. A subclass says which cells can be edited, what a
// cell shows in the editor and what the typed text does; the base places the
// editor over the cell, commits the text into the subclass on every change
// and moves the editor between cells with Enter and the arrow keys.
//
// The widget that shows a view implements CViewHost and forwards its
// paints, clicks, keys, timers and editor changes here; the controller never
// touches a toolkit. Coordinates are the view's logical ones (scrolled).

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "views/ViewHost.h"

class CDruv98Doc;
class CGrid;
class CVak;
class CViewLijst;

// The keys the views act on; the widget maps its own.
enum class CToets { Enter, Omhoog, Omlaag, Links, Rechts, Escape, Backspace, Delete, Anders };

// What an update narrows the change to: the subject's column, the row that
// was edited. Without a subject, everything changed.
struct CViewHint {
    int rij = 0;
    const CVak* vak = nullptr;
};

// The cells the editor walks over; empty when first > last.
struct CCelBereik {
    int eersteKolom = 1;
    int eersteRij = 1;
    int laatsteKolom = 0;
    int laatsteRij = 0;

    int Kolommen() const { return std::max(laatsteKolom - eersteKolom + 1, 0); }
    int Rijen() const { return std::max(laatsteRij - eersteRij + 1, 0); }
    bool IsLeeg() const { return Kolommen() == 0 || Rijen() == 0; }
};

class CDruvView {
  public:
    explicit CDruvView(CDruv98Doc& doc);
    virtual ~CDruvView();
    CDruvView(const CDruvView&) = delete;
    CDruvView& operator=(const CDruvView&) = delete;

    // The widget, set once it exists; not owned. Without one the view
    // draws and answers but shows nothing.
    void SetHost(CViewHost* host) { m_host = host; }
    CViewHost* GetHost() const { return m_host; }
    // The document window the view belongs to (its statistics mode); not
    // owned, may be none.
    void SetFrame(CViewLijst* frame) { m_frame = frame; }
    CViewLijst* GetFrame() const { return m_frame; }
    CDruv98Doc& GetDocument() const { return m_doc; }
    // The grid the editor is placed on.
    virtual CGrid* GetGrid() const { return nullptr; }

    // 0 for the base; the scheme view 1, the student view 2, the quarp view 3.
    virtual int GetViewKind() const { return 0; }
    virtual bool IsCellEditable(int kolom, int rij) const;
    // Reads the editor's text (GetEditTekst) into the cell.
    virtual void CommitCell(int kolom, int rij);
    virtual std::string GetCellText(int kolom, int rij) const;
    // Always an answer: the base's range is empty.
    virtual CCelBereik GetCellRange() const { return {}; }

    virtual void OnInitialUpdate();
    virtual void OnUpdate(const CViewHint* hint);
    virtual void OnDraw(Canvas& dc);
    virtual void OnTimer(int id);
    virtual void OnLButtonDown(Point p);
    virtual void OnRButtonDown(Point p);
    virtual void OnLButtonUp(Point) {}
    // A double click: a second press for views that have nothing else.
    virtual void OnLButtonDblClk(Point p) { OnLButtonDown(p); }
    // rechts, links: which buttons are held.
    virtual void OnMouseMove(Point, bool /*links*/, bool /*rechts*/) {}
    // Set by the widget before it forwards a click: Shift or Ctrl is held.
    void SetShiftOfCtrl(bool b) { m_shiftOfCtrl = b; }
    // True when the editor moved or closed: the widget then keeps the key
    // from the editor, which would otherwise act on it in the new cell (a
    // combo box changes its item on Up and Down).
    virtual bool OnKeyDown(CToets toets);

    // The document's individual mode went on or off.
    virtual void OnIndividueelGewisseld(bool) {}

    // Closes the editor and opens it over (kolom, rij) when that cell is
    // editable. StartEdit(0, 0) only closes.
    void StartEdit(int kolom, int rij);
    // Hides the editor; the views redraw the last edited cell's column. The
    // edit column and row stay.
    void EndEdit();
    std::string GetEditTekst() const;
    // The teacher names of the time-wish database into the editor's list.
    void FillDocentenCombo();

    // From the widget: the planner changed the editor's text, or chose item
    // index of its list.
    void OnEditorGewijzigd();
    void OnEditorKeuze(int index);

    bool IsEditorZichtbaar() const { return m_editorZichtbaar; }
    int GetEditKolom() const { return m_editKolom; }
    int GetEditRij() const { return m_editRij; }
    bool IsDocentenGeladen() const { return m_docentenGeladen; }
    const std::vector<std::string>& GetEditorLijst() const { return m_editorLijst; }

  protected:
    CDruv98Doc& m_doc;
    CViewHost* m_host = nullptr;
    CViewLijst* m_frame = nullptr;
    bool m_shiftOfCtrl = false;

  private:
    // One step of the walk; false after a full cycle of the range found no
    // editable cell.
    bool ZoekVerticaal(const CCelBereik& b, bool omlaag, int& kolom, int& rij) const;
    bool ZoekHorizontaal(const CCelBereik& b, bool rechts, int& kolom, int& rij) const;

    bool m_docentenGeladen = false;
    std::vector<std::string> m_editorLijst;
    bool m_editorZichtbaar = false;
    int m_editKolom = 0;
    int m_editRij = 0;
};
