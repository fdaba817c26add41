/*
 * Builds the panes of one window as nested splitters: a vertical one for the rows, holding a
 * horizontal one per row. Each pane is a controller owned by m_views and a widget that draws it,
 * both recorded under the same row and column. The constructor creates the panes before it couples
 * splitters and scroll bars and starts the controllers; the destructor takes them down widgets
 * first.
 */
#include "app/ChildFrame.h"

#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/ViewWidget.h"
#include "document/Druv98Doc.h"
#include "views/Druv98View.h"
#include "views/LeerlingView.h"
#include "views/QuarpView.h"

std::unique_ptr<CDruvView> MaakLeerlingPaneel(CDruv98Doc& doc) {
    return std::make_unique<CLeerlingView>(doc);
}

std::unique_ptr<CDruvView> MaakQuarpPaneel(CDruv98Doc& doc) {
    return std::make_unique<CQuarpView>(doc);
}

namespace {
constexpr int kMinimum = 20;
}

ChildFrame::ChildFrame(CDruv98Doc& doc, bool planning, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_planning(planning) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rijen = new QSplitter(Qt::Vertical, this);
    m_rijen->setObjectName(QStringLiteral("rijen"));
    layout->addWidget(m_rijen);
    // A planning window fills only cell (0, 0), so Pane(1, 1) and Rij(1) are null there and
    // callers must test the result.
    if (m_planning) {
        m_rij[0] = new QSplitter(Qt::Horizontal, m_rijen);
        MaakPaneel(MaakQuarpPaneel(doc), m_rij[0], 0, 0);
        for (auto& view : m_views) view->OnInitialUpdate();
        return;
    }
    for (int r = 0; r < 3; ++r) {
        m_rij[r] = new QSplitter(Qt::Horizontal, m_rijen);
        m_rij[r]->setObjectName(QStringLiteral("rij%1").arg(r));
    }
    // The panes in the order the document's list of views follows: column 0
    // top to bottom, then column 1.
    for (int k = 0; k < 2; ++k) {
        for (int r = 0; r < 3; ++r) {
            std::unique_ptr<CDruvView> view =
                r == 2 ? MaakLeerlingPaneel(doc) : std::make_unique<CDruv98View>(doc);
            MaakPaneel(std::move(view), m_rij[r], r, k);
        }
    }
    m_lijst.SetHoofdSchemaView(m_panes[1][1]);
    m_lijst.SetLeerlingView(m_panes[2][1]);
    for (int r = 0; r < 3; ++r) {
        m_rij[r]->setStretchFactor(0, 0);
        m_rij[r]->setStretchFactor(1, 1);
        m_rij[r]->setSizes({0, 1000});
        connect(m_rij[r], &QSplitter::splitterMoved, this, [this, r] { KolommenGelijk(r); });
    }
    // The scroll bars are shared as the old splitter's were: the panes of a
    // column scroll sideways together, those of a row up and down.
    auto koppel = [](QScrollBar* a, QScrollBar* b) {
        // Coupling both ways does not loop, because valueChanged is emitted only when the value
        // really changes: the echo finds its value already set.
        connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
        connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
    };
    // Neighbouring rows are chained, 0 with 1 and 1 with 2, so a sideways move in row 0 reaches
    // row 2 through row 1.
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 2; ++r)
            koppel(m_widgets[r][k]->horizontalScrollBar(),
                   m_widgets[r + 1][k]->horizontalScrollBar());
    for (int r = 0; r < 3; ++r)
        koppel(m_widgets[r][0]->verticalScrollBar(), m_widgets[r][1]->verticalScrollBar());
    m_rijen->setStretchFactor(0, 0);
    m_rijen->setStretchFactor(1, 1);
    m_rijen->setStretchFactor(2, 0);
    m_rijen->setSizes({0, 210, 60});
    for (auto& view : m_views) view->OnInitialUpdate();
}

ChildFrame::~ChildFrame() {
    // The widgets go before the controllers they draw.
    for (auto& rij : m_widgets)
        for (CViewWidget*& w : rij) {
            delete w;
            w = nullptr;
        }
    // The controllers are still alive here, since m_views is destroyed only after this body; the
    // list lets go of them before that.
    for (auto& view : m_views) m_lijst.Verwijder(view.get());
}

void ChildFrame::MaakPaneel(std::unique_ptr<CDruvView> view, QSplitter* ouder, int rij, int kolom) {
    auto* widget = new CViewWidget(*view, ouder);
    widget->setObjectName(QStringLiteral("paneel%1%2").arg(rij).arg(kolom));
    widget->setMinimumSize(kMinimum, kMinimum);
    ouder->insertWidget(kolom, widget);
    ouder->setCollapsible(kolom, true);
    // The raw pointers kept in m_lijst and m_panes stay valid after the move below, because moving
    // a unique_ptr leaves the object where it is.
    m_lijst.Voeg(view.get());
    m_widgets[rij][kolom] = widget;
    m_panes[rij][kolom] = view.get();
    m_views.push_back(std::move(view));
}

CDruvView* ChildFrame::Pane(int rij, int kolom) const {
    if (rij < 0 || rij > 2 || kolom < 0 || kolom > 1) return nullptr;
    return m_panes[rij][kolom];
}

CViewWidget* ChildFrame::PaneWidget(int rij, int kolom) const {
    if (rij < 0 || rij > 2 || kolom < 0 || kolom > 1) return nullptr;
    return m_widgets[rij][kolom];
}

void ChildFrame::KolommenGelijk(int bron) {
    // While the other rows are being set, a nested call returns here instead of starting a round
    // of its own.
    if (m_bezig) return;
    m_bezig = true;
    const QList<int> maten = m_rij[bron]->sizes();
    for (int r = 0; r < 3; ++r)
        if (r != bron) m_rij[r]->setSizes(maten);
    m_bezig = false;
}

void ChildFrame::VolgendeStatistiekModus() {
    m_lijst.VolgendeStatistiekModus();
    update();
}
