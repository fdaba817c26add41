#pragma once
// The quarp view: the rest-cluster plan as one column block per period and
// one row block per quarp, each area listing the groups on that quarp in
// that period. The planner selects quarps by clicking and dragging; the
// selection belongs to the solver and decides how the exchange file sends
// the couplings.
//
// The view reads the solver's published plan (its best state), a copy that
// is safe while a run works; the layout is made on update, never in a paint.

#include <string>
#include <vector>

#include "engine/RestCluster.h"
#include "model/Grid.h"
#include "views/DruvView.h"

// A grid whose columns and rows come in blocks of their own sizes; blocks
// are numbered from 1.
class CQuarpGrid : public CGrid {
  public:
    CQuarpGrid();

    int GetKolomOffset(int blok, int cel) const;
    int GetRijOffset(int blok, int cel) const;
    // 0 for a row of 0 or less, or beyond the last block.
    int FindRijBlok(int rij) const;
    void ComputeTotals();
    void SetKolomBlokken(int n);
    void SetRijBlokken(int n);
    void SetKolomBlokGrootte(int grootte, int blok);
    void SetRijBlokGrootte(int grootte, int blok);
    int GetKolomBlokken() const { return static_cast<int>(m_kolomBlok.size()) - 1; }
    int GetRijBlokken() const { return static_cast<int>(m_rijBlok.size()) - 1; }
    int GetRijBlokGrootte(int blok) const;
    void ApplySelectie(Canvas*) override {}
    // The lines between the cells in light grey, the block borders in black.
    void OnDraw(Canvas& dc);

  private:
    void DrawKolomLijn(Canvas& dc, int c);
    void DrawRijLijn(Canvas& dc, int r);

    bool m_totalenVuil = true;
    // Sized from the blocks; index 0 is not used.
    std::vector<int> m_kolomBlok{0};
    std::vector<int> m_rijBlok{0};
};

class CQuarpView : public CDruvView {
  public:
    explicit CQuarpView(CDruv98Doc& doc);

    int GetViewKind() const override { return 3; }
    CGrid* GetGrid() const override { return const_cast<CQuarpGrid*>(&m_quarpGrid); }

    void OnInitialUpdate() override;
    void OnUpdate(const CViewHint* hint) override;
    void OnDraw(Canvas& dc) override;
    void OnLButtonDown(Point p) override;
    void OnMouseMove(Point p, bool links, bool rechts) override;
    void OnLButtonUp(Point p) override;

    void Teken(Canvas& dc, Size client);
    // The band of quarp q over every period block.
    Rect GetCelRect(int quarp) const;

    int GetGroepenPerBlok() const { return m_groepenPerBlok; }
    int GetSleepQuarp() const { return m_sleepQuarp; }
    const CQuarpGrid& GetQuarpGrid() const { return m_quarpGrid; }
    Size GetGrootte() const { return m_grootte; }

  private:
    // The row under y, counted down from the grid's top also above it.
    int RijOp(int y) const;
    void WisselQuarp(int quarp);

    CQuarpGrid m_quarpGrid;
    RestPlan m_plan;
    int m_groepenPerBlok = 8;
    int m_lijnenPerGroep = 1;
    // By group number: the teacher and room codes, or empty while those
    // placements are not valid.
    std::vector<std::string> m_docentCodes;
    std::vector<std::string> m_lokaalCodes;
    Size m_grootte;
    int m_sleepQuarp = 0;
};
