#pragma once
// One document window: three rows and two columns of panes over the same
// document, the scheme in the upper two rows and the students in the bottom
// row, with the columns kept aligned across the rows. The first row and the
// first column start collapsed and can be dragged open. A planning window is
// the same kind of frame holding one pane, the quarp plan.

#include <QWidget>
#include <memory>
#include <vector>

#include "views/ViewLijst.h"

class CDruv98Doc;
class CDruvView;
class CViewWidget;
class QSplitter;

// The controllers of the student panes and of the planning window. One place
// makes them, so the views plugged in later change nothing else.
std::unique_ptr<CDruvView> MaakLeerlingPaneel(CDruv98Doc& doc);
std::unique_ptr<CDruvView> MaakQuarpPaneel(CDruv98Doc& doc);

class ChildFrame : public QWidget {
    Q_OBJECT
  public:
    ChildFrame(CDruv98Doc& doc, bool planning, QWidget* parent = nullptr);
    ~ChildFrame() override;

    CDruv98Doc& GetDocument() const { return m_doc; }
    bool IsPlanning() const { return m_planning; }
    CViewLijst& Views() { return m_lijst; }
    // Pane (rij, kolom) of a document window; the planning window's one pane
    // is (0, 0).
    CDruvView* Pane(int rij, int kolom) const;
    CViewWidget* PaneWidget(int rij, int kolom) const;
    QSplitter* Rijen() const { return m_rijen; }
    QSplitter* Rij(int r) const { return m_rij[r]; }
    // "Statistische aantallen": -1, 0, 1, 2, -1.
    void VolgendeStatistiekModus();
    int GetStatistiekModus() const { return m_lijst.GetStatistiekModus(); }

  private:
    void MaakPaneel(std::unique_ptr<CDruvView> view, QSplitter* ouder, int rij, int kolom);
    void KolommenGelijk(int bron);

    CDruv98Doc& m_doc;
    bool m_planning;
    CViewLijst m_lijst;
    std::vector<std::unique_ptr<CDruvView>> m_views;
    CViewWidget* m_widgets[3][2] = {};
    CDruvView* m_panes[3][2] = {};
    QSplitter* m_rijen = nullptr;
    QSplitter* m_rij[3] = {};
    bool m_bezig = false;
};
