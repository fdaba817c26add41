#pragma once
// The views of one document window, as the document tells them things: the
// document's observer, the window's statistics mode and the pane that
// carries the run timer. The window (or a test) adds its views in the
// order of its panes.

#include <vector>

#include "document/DocumentDelen.h"

class CDruvView;

class CViewLijst : public CDocumentViews {
  public:
    // The run timer's id on the main scheme pane.
    static constexpr int kRunTimer = 1;
    static constexpr int kRunTimerMs = 1000;

    // Not owned; each stays until removed.
    void Voeg(CDruvView* view);
    void Verwijder(CDruvView* view);
    const std::vector<CDruvView*>& Views() const { return m_views; }
    // The main scheme pane: the one set, else the fifth view when there is
    // one, else the first.
    CDruvView* GetHoofdSchemaView() const;
    void SetHoofdSchemaView(CDruvView* view) { m_hoofd = view; }
    // The student pane whose scroll position the individual mode keeps; none
    // until set.
    CDruvView* GetLeerlingView() const { return m_leerling; }
    void SetLeerlingView(CDruvView* view) { m_leerling = view; }

    // -1 off, else the number of decimals of the weights (0, 1 or 2).
    int GetStatistiekModus() const { return m_statistiekModus; }
    // "Statistische aantallen": -1, 0, 1, 2 and back to -1; the views are
    // drawn again.
    void VolgendeStatistiekModus();

    void UpdateAllViews() override;
    void UpdateAllViewsHint(int hintRij, const CVak* hintVak) override;
    // Every view's editor: a mode that ends must leave none open.
    void EindigCelBewerking() override;
    void SetStatistiekModus(int modus) override { m_statistiekModus = modus; }
    // Tells the student pane set above.
    void IndividueelGewisseld(bool aan) override;
    void StartRunTimer() override;
    void StopRunTimer() override;

  private:
    std::vector<CDruvView*> m_views;
    CDruvView* m_hoofd = nullptr;
    CDruvView* m_leerling = nullptr;
    int m_statistiekModus = -1;
};
