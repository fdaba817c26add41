// The view widget offscreen: it paints its controller, and its in-place
// editor commits on every keystroke, hands the navigation keys to the view
// and keeps them from the combo box once the view moved it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

#include "GuiTestSupport.h"
#include "app/ViewWidget.h"
#include "document/DocumentHulp.h"
#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "model/Palet.h"
#include "model/TijdwensDatabase.h"
#include "views/Druv98View.h"
#include "views/ViewLijst.h"

namespace {

// Puts a view widget over a small document and checks painting, scrolling, the in-place editor and
// timers by sending real key events and grabbing pixels. The fixture links the parts: the document
// holds the data, the view works on the document, the widget shows the view, and the view list
// carries the document's updates back to it. Edits typed in the widget's combo box go through the
// view into the document, where the tests read them. The links must be made before OnInitialUpdate
// and undone before the members are destroyed.
class ViewWidgetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    ViewWidgetTest() : doc(Omgeving()) {
        doc.SetTitle("havo4.vdc");
        doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 1));
        CAfdeling& afd = doc.GetAfdeling();
        wi = MaakVak(afd, "wi", {1, 2, 3}, 0);
        ak = MaakVak(afd, "ak", {1, 2, 3}, 1);
        // Six students, given 1, 2, 3, 1, 2, 3 for wi, so two share each value; the total of six
        // is the ceiling the editor test runs into.
        for (int i = 0; i < 6; ++i)
            MaakLeerling(afd, "L" + std::to_string(i), "", i % 2, 100, {{wi, 1 + i % 3}}, 0);
        doc.UpdateAfdeling(false);
        widget = std::make_unique<CViewWidget>(view);
        frame.Voeg(&view);
        doc.SetViews(&frame);
        view.OnInitialUpdate();
        widget->resize(700, 300);
        widget->show();
        // Grabs, focus and key events need a window that is really shown, so the fixture waits for
        // that here.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }
    ~ViewWidgetTest() override {
        // Members are destroyed in reverse order, so the document outlives the view list and must
        // let go of it first.
        doc.SetViews(nullptr);
        widget.reset();
    }

    QLineEdit* Regel() const { return widget->Editor()->lineEdit(); }
    // The cell rectangle is in document coordinates; subtracting the scroll position gives the
    // place in the viewport. A left edge of 100 scrolled by 40 is expected at 60.
    QRect CelRect(int kolom, int rij) const {
        const Rect r = doc.GetAfdeling().GetCellRect(kolom, rij);
        const Point s = widget->GetScrollPosition();
        return QRect(r.left - s.x, r.top - s.y, r.Width(), r.Height());
    }
    void Numeriek() {
        doc.m_schemaModus = 0;
        doc.UpdateAllViews();
    }

    // The order of these members matters: the document receives the address of tijdwensen, and the
    // view a reference to the document, so what is referred to comes first.
    CTijdwensDatabase tijdwensen;
    CDruv98Doc doc;
    CViewLijst frame;
    CDruv98View view{doc};
    std::unique_ptr<CViewWidget> widget;
    CVak* wi = nullptr;
    CVak* ak = nullptr;

  private:
    // Runs while the constructor is still initialising doc, so it may touch only tijdwensen, the
    // one member that exists by then.
    CDocumentOmgeving Omgeving() {
        CDocumentOmgeving o;
        o.tijdwensDatabase = &tijdwensen;
        return o;
    }
};

// grab renders the widget anew into a picture, so the colour comes from its painting and not from
// what the screen happens to show.
QRgb Pixel(QWidget& w, QPoint p) {
    return w.grab().toImage().pixel(p);
}

}  // namespace

TEST_F(ViewWidgetTest, PaintsTheViewFromItsScrollPosition) {
    const CAfdeling& afd = doc.GetAfdeling();
    QWidget& port = *widget->viewport();
    // The background, and the fixed home-class groups' green.
    EXPECT_EQ(Pixel(port, {3, 3}), qRgb(235, 235, 235));
    const Rect stam = afd.GetCellRect(afd.m_stamVak->m_nummer, 1);
    // Two pixels in from the corner, to land inside the cell and not on its edge.
    EXPECT_EQ(Pixel(port, {stam.left + 2, stam.top + 2}), qRgb(35, 207, 79));

    // Scrolled, the same cell is found where the scroll puts it.
    widget->resize(300, 150);
    QApplication::processEvents();
    // Without room to scroll, the position set below would be cut back to 0 and the rest would
    // test nothing.
    ASSERT_GT(widget->horizontalScrollBar()->maximum(), 0);
    widget->SetScrollPosition({40, 30});
    QApplication::processEvents();
    EXPECT_EQ(widget->GetScrollPosition(), (Point{40, 30}));
    EXPECT_EQ(Pixel(port, {stam.left + 2 - 40, stam.top + 2 - 30}), qRgb(35, 207, 79));
}

TEST_F(ViewWidgetTest, TheEditorCommitsEachKeystrokeAndKeepsFocusThroughRepaints) {
    Numeriek();
    const int w = wi->m_nummer;
    view.StartEdit(w, 2);
    ASSERT_TRUE(widget->Editor()->isVisible());
    EXPECT_EQ(widget->Editor()->geometry(), CelRect(w, 2));
    EXPECT_TRUE(Regel()->hasFocus());
    EXPECT_EQ(Regel()->text(), QStringLiteral("30"));
    // The whole text is selected, so the first key replaces it: typing 4 gives "4" and not "304".
    EXPECT_EQ(Regel()->selectedText(), QStringLiteral("30"));

    QTest::keyClicks(Regel(), "4");
    EXPECT_EQ(doc.GetAfdeling().m_maxima(w, 2), 4);
    // The commit repaints every view; the editor keeps focus and caret.
    QApplication::processEvents();
    QTest::keyClicks(Regel(), "5");
    EXPECT_EQ(doc.GetAfdeling().m_maxima(w, 2), 6) << "45 is above the six students";
    EXPECT_TRUE(Regel()->hasFocus());
    // The stored value was capped at 6, yet the editor keeps the typed "45" with the caret behind
    // it; writing 6 back would disturb the user's typing.
    EXPECT_EQ(Regel()->cursorPosition(), 2);
    EXPECT_EQ(Regel()->text(), QStringLiteral("45"));
}

TEST_F(ViewWidgetTest, NavigationKeysMoveTheEditorAndStopThere) {
    Numeriek();
    const int w = wi->m_nummer;
    view.StartEdit(w, 1);
    QTest::keyClick(Regel(), Qt::Key_Down);
    EXPECT_EQ(view.GetEditRij(), 2);
    EXPECT_EQ(widget->Editor()->geometry(), CelRect(w, 2));
    EXPECT_EQ(Regel()->selectedText(), QStringLiteral("30")) << "the new cell's text, selected";
    // Return moves down just as the Down key does, from row 2 to row 3.
    QTest::keyClick(Regel(), Qt::Key_Return);
    EXPECT_EQ(view.GetEditRij(), 3);
    QTest::keyClick(Regel(), Qt::Key_Up);
    EXPECT_EQ(view.GetEditRij(), 2);

    // Left only from the start of the text: first the caret moves.
    Regel()->setCursorPosition(2);
    // The caret goes from 2 to 1 to 0 in two presses. The third finds it at the start and moves
    // the editor one column to the left, in the same row.
    QTest::keyClick(Regel(), Qt::Key_Left);
    EXPECT_EQ(view.GetEditKolom(), w);
    EXPECT_EQ(Regel()->cursorPosition(), 1);
    QTest::keyClick(Regel(), Qt::Key_Left);
    EXPECT_EQ(Regel()->cursorPosition(), 0);
    QTest::keyClick(Regel(), Qt::Key_Left);
    EXPECT_EQ(view.GetEditKolom(), w - 1);
    EXPECT_EQ(view.GetEditRij(), 2);
    EXPECT_EQ(doc.GetAfdeling().m_maxima(w, 2), 30) << "moving commits nothing";
}

TEST_F(ViewWidgetTest, UpAndDownNeverPutAListItemIntoTheNextCell) {
    const int w = wi->m_nummer;
    DocLokCSOP& docenten = doc.GetDocenten();
    VoegHouderToe(docenten, "JAN", {{w, 1}});
    VoegHouderToe(docenten, "PIET", {{w, 2}});
    tijdwensen.AddNaam("JAN");
    // KEES stands between the two names in use, so a combo box that stepped through its own list
    // would show up as KEES in a cell.
    tijdwensen.AddNaam("KEES");
    tijdwensen.AddNaam("PIET");
    tijdwensen.SetActive(true);
    doc.m_schemaModus = 0;
    doc.m_docentInvoer = 1;
    doc.UpdateAllViews();

    view.StartEdit(w, 1);
    ASSERT_EQ(widget->Editor()->count(), 3);
    EXPECT_EQ(Regel()->text(), QStringLiteral("JAN"));
    // With a list to choose from the editor is 50 wider than its cell; the number editor has
    // exactly the cell's size.
    EXPECT_EQ(widget->Editor()->width(), CelRect(w, 1).width() + 50);
    // A combo box by itself answers Down by selecting its next item, here KEES. The view has to
    // take the key first, so that the editor moves to the cell holding PIET.
    QTest::keyClick(Regel(), Qt::Key_Down);
    EXPECT_EQ(view.GetEditRij(), 2);
    EXPECT_EQ(Regel()->text(), QStringLiteral("PIET"));
    EXPECT_EQ(view.GetCellText(w, 1), "JAN");
    EXPECT_EQ(view.GetCellText(w, 2), "PIET") << "no item of the list committed";
    QTest::keyClick(Regel(), Qt::Key_Up);
    EXPECT_EQ(view.GetEditRij(), 1);
    EXPECT_EQ(view.GetCellText(w, 2), "PIET");
    EXPECT_EQ(view.GetCellText(w, 1), "JAN");

    // A choice from the list goes into the cell.
    widget->Editor()->activated(1);
    // Item 1, counted from 0, is KEES in the list JAN, KEES, PIET.
    EXPECT_EQ(Regel()->text(), QStringLiteral("KEES"));
    EXPECT_EQ(view.GetCellText(w, 1), "KEES");
}

TEST_F(ViewWidgetTest, TheEditorFollowsTheScrollAndHidesWithTheMode) {
    Numeriek();
    widget->resize(300, 150);
    QApplication::processEvents();
    view.StartEdit(ak->m_nummer, 1);
    widget->SetScrollPosition({20, 10});
    QApplication::processEvents();
    // CelRect uses the new scroll position, so the editor must have shifted along with its cell.
    EXPECT_EQ(widget->Editor()->geometry(), CelRect(ak->m_nummer, 1));
    doc.EndEditModes(false);
    EXPECT_FALSE(widget->Editor()->isVisible());
    // The hidden editor had the focus; it has to return to the widget, or later keys would not
    // reach the view.
    EXPECT_TRUE(widget->hasFocus());
}

TEST_F(ViewWidgetTest, TheRunTimerRepaintsThroughTheView) {
    struct Teller : CDruv98View {
        using CDruv98View::CDruv98View;
        // Counts the tick and then passes it on, so the view's normal timer work still takes
        // place.
        void OnTimer(int id) override {
            ++ticks;
            CDruv98View::OnTimer(id);
        }
        int ticks = 0;
    } teller(doc);
    CViewWidget w(teller);
    w.StartTimer(CViewLijst::kRunTimer, 5);
    QTest::qWait(60);
    w.StopTimer(CViewLijst::kRunTimer);
    const int ticks = teller.ticks;
    // Sixty milliseconds at an interval of 5 would give about twelve ticks, but timers are not
    // that exact, so one is enough. After StopTimer the count must stand still.
    EXPECT_GT(ticks, 0);
    QTest::qWait(30);
    EXPECT_EQ(teller.ticks, ticks);
    EXPECT_EQ(CViewWidget::Toets(Qt::Key_Enter), CToets::Enter);
    EXPECT_EQ(CViewWidget::Toets(Qt::Key_A), CToets::Anders);
}
