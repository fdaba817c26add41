#pragma once
// The student view: the department's students by subjects, the current
// student highlighted, sorted by a click on a column header, the home class
// edited in place, pins set or released with a right-button rectangle. In
// the entry modes it lists the teachers or rooms with their groups per
// subject. While a run is active it shows nothing and ignores the planner.

#include <string>

#include "views/DruvView.h"

class CLeerlingView : public CDruvView {
  public:
    explicit CLeerlingView(CDruv98Doc& doc);

    int GetViewKind() const override { return 2; }
    CGrid* GetGrid() const override;

    void OnInitialUpdate() override;
    void OnUpdate(const CViewHint* hint) override;
    void OnDraw(Canvas& dc) override;
    void OnLButtonDown(Point p) override;
    // On a student's name: the student-data dialog.
    void OnLButtonDblClk(Point p) override;
    void OnRButtonDown(Point p) override;
    void OnMouseMove(Point p, bool links, bool rechts) override;
    bool OnKeyDown(CToets toets) override;

    // The home-class letter of each student.
    bool IsCellEditable(int kolom, int rij) const override;
    void CommitCell(int kolom, int rij) override;
    std::string GetCellText(int kolom, int rij) const override;
    CCelBereik GetCellRange() const override;

    // The visible part onto dc: the rows and columns that the client area
    // shows at the scroll position, or everything when dc prints.
    void Teken(Canvas& dc, Size client, Point scroll);
    // Centres the current student's row vertically.
    void ScrollToLeerling();
    // Individual mode: option 1..count given to the current student.
    void ApplyIndeling(int optie);
    // Entering keeps the scroll position (one for every document) and
    // centres the current option; leaving scrolls back to it.
    void OnIndividueelGewisseld(bool aan) override;
    void SelectVolgendeLeerling();
    void SelectVorigeLeerling();

    // As the scheme view's: -1 counts, 0..2 weights with that many decimals.
    int GetStatistiekModus() const;

  private:
    static Point s_bewaardePositie;

    bool IsRunActief() const;
    // The column of the home-class pseudo-subject; 0 without one.
    int StamKolom() const;
    bool StamklasGemarkeerd(int leerling) const;
    void SelecteerLeerling(int nummer);
};
