/*
 * Sends clicks, keys and paint requests to the student list and checks what they do to the
 * department behind it. The column decides what a click means: negative columns hold the name, the
 * subjects follow from 1, and the totals come after them; row 0 sorts. The current student and the
 * grid's highlighted row are kept apart, so both have to follow a sort, a click or an arrow key.
 * Students are numbered by their place in the list, and a sort renumbers them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ViewHulp.h"
#include "model/Leerling.h"
#include "model/LeerlingGrid.h"
#include "model/Vak.h"
#include "views/LeerlingView.h"

namespace {

// Registers the view with the frame and gives it a host before its first update. The destructor
// takes it out of the frame, which is destroyed later than the view.
class LeerlingViewTest : public ::testing::Test {
  protected:
    LeerlingViewTest() {
        s.frame.Voeg(&view);
        view.SetHost(&host);
        view.OnInitialUpdate();
    }
    ~LeerlingViewTest() override { s.frame.Verwijder(&view); }

    CAfdeling& afd() { return s.afd(); }
    const CLeerlingGrid& grid() { return afd().GetLeerlingGrid(); }
    Point Midden(int kolom, int rij) { return MiddenVan(grid(), kolom, rij); }
    void Links(int kolom, int rij) { view.OnLButtonDown(Midden(kolom, rij)); }
    void Rechts(int kolom, int rij) { view.OnRButtonDown(Midden(kolom, rij)); }
    RecordingCanvas Teken() {
        RecordingCanvas dc;
        view.Teken(dc, host.client, host.pos);
        return dc;
    }
    // Besides collecting the surnames it checks that each student's number equals its place, so a
    // call is useful even when the result is dropped.
    std::vector<std::string> Namen() {
        std::vector<std::string> namen;
        for (int i = 1; i <= afd().GetAantalLeerlingen(); ++i) {
            EXPECT_EQ(afd().GetLeerling(i)->GetVolgnummer(), i);
            namen.push_back(afd().GetLeerling(i)->GetAchternaam());
        }
        return namen;
    }
    int Stam() const { return s.doc.GetAfdeling().m_stamVak->m_nummer; }
    // The last subject's column. The column after it is empty, the count headed "KV#" is at S() +
    // 2 and the hours per period start at S() + 3.
    int S() { return afd().m_aantalVakken; }

    SchemaDoc s;
    CLeerlingView view{s.doc};
    ScrollHost host;
};

}  // namespace

TEST_F(LeerlingViewTest, EachHeaderSortsByItsKey) {
    using Sleutel = std::function<int(const CLeerling&)>;
    struct Geval {
        std::string naam;
        int kolom;
        Sleutel sleutel;
        bool oplopend;
    };
    // A local copy of the pointer, because the lambda below captures it by name and a member of s
    // cannot be captured that way.
    const CVak* wi = s.wi;
    const std::vector<Geval> gevallen = {
        {"home class", Stam(), [](const CLeerling& l) { return l.GetStamklas(); }, false},
        {"wi", wi->m_nummer, [wi](const CLeerling& l) { return l.GetCluster(wi); }, false},
        {"KV#", S() + 2, [](const CLeerling& l) { return l.CountVakkenMetUren(); }, true},
        {"P 1", S() + 3, [](const CLeerling& l) { return l.m_totaalUren.At(0); }, true},
        {"P 2", S() + 4, [](const CLeerling& l) { return l.m_totaalUren.At(1); }, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Links(g.kolom, 0);
        for (int i = 1; i < afd().GetAantalLeerlingen(); ++i) {
            const int a = g.sleutel(*afd().GetLeerling(i));
            const int b = g.sleutel(*afd().GetLeerling(i + 1));
            // Equal keys are allowed side by side. Home class and cluster run from high to low,
            // the counts from low to high.
            EXPECT_TRUE(g.oplopend ? a <= b : a >= b) << i;
        }
        Namen();
    }
    // By surname, from any name column; the current student is followed.
    Links(-2, 0);
    // "de Boer" comes last, since a lower-case d follows the capitals in character order.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"Bakker", "Jansen", "Smit", "Visser", "de Boer"}));
    // Row 4 is Visser in the order just made. Sorting by home class moves him up to row 3 or
    // higher, and the highlight has to move along.
    Links(s.wi->m_nummer, 4);
    Links(Stam(), 0);
    const CLeerling* visser = afd().m_huidigeLeerling;
    EXPECT_EQ(visser->GetAchternaam(), "Visser");
    EXPECT_LE(visser->GetVolgnummer(), 3);
    EXPECT_EQ(grid().m_highlightRow, visser->GetVolgnummer());
    // Another name column restores the surname order, so the click on the empty column afterwards
    // would show any disturbance.
    Links(-6, 0);
    Links(S() + 1, 0);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"Bakker", "Jansen", "Smit", "Visser", "de Boer"}))
        << "the empty column sorts nothing";
}

TEST_F(LeerlingViewTest, ClicksAndArrowsMoveTheCurrentStudent) {
    Links(s.wi->m_nummer, 3);
    EXPECT_EQ(afd().m_huidigeLeerling, afd().GetLeerling(3));
    EXPECT_EQ(grid().m_highlightRow, 3);
    // Choosing another student is enough to mark the document as changed.
    EXPECT_TRUE(s.doc.IsModified());
    view.OnKeyDown(CToets::Omlaag);
    view.OnKeyDown(CToets::Enter);
    EXPECT_EQ(grid().m_highlightRow, 5);
    view.OnKeyDown(CToets::Omlaag);
    EXPECT_EQ(grid().m_highlightRow, 5) << "the last student stays";
    // From row 5 four steps reach the first student; the other two must have no effect.
    for (int i = 0; i < 6; ++i) view.OnKeyDown(CToets::Omhoog);
    EXPECT_EQ(grid().m_highlightRow, 1) << "the first student stays";
    EXPECT_EQ(afd().m_huidigeLeerling, afd().GetLeerling(1));
}

// The arrows work in the first two cases, where scheme mode or parallel mode is on. In numeric
// mode, with both off, the highlight stays at 2.
TEST_F(LeerlingViewTest, ArrowsMoveInSchemeEditAndParallelModeOnly) {
    struct Geval {
        const char* naam;
        std::uint8_t pakket, schema, parallel;
        bool beweegt;
    };
    for (const Geval& g : {Geval{"package change keeps scheme edit", 1, 1, 0, true},
                           Geval{"parallel", 0, 0, 1, true}, Geval{"numeric", 0, 0, 0, false}}) {
        SCOPED_TRACE(g.naam);
        s.doc.m_pakketWijzigen = g.pakket;
        s.doc.m_schemaModus = g.schema;
        s.doc.m_parallelModus = g.parallel;
        // Student and highlight are set together by hand, as no click does it here.
        afd().SelectLeerling(2);
        afd().GetLeerlingGrid().m_highlightRow = 2;
        view.OnKeyDown(CToets::Omlaag);
        EXPECT_EQ(grid().m_highlightRow, g.beweegt ? 3 : 2);
        // Two steps up from row 3 end at row 1; in numeric mode the row is still 2.
        view.OnKeyDown(CToets::Omhoog);
        view.OnKeyDown(CToets::Omhoog);
        EXPECT_EQ(grid().m_highlightRow, g.beweegt ? 1 : 2);
    }
}

// The order of the cases matters: the first click on the surname changes the order, and the second
// finds it already sorted and leaves flag and scroll position alone.
TEST_F(LeerlingViewTest, AHeaderMarksAndScrollsOnlyWhenAStudentMoved) {
    struct Geval {
        const char* naam;
        int kolom;
        bool beweegt;
    };
    afd().SelectLeerling(5);
    afd().GetLeerlingGrid().m_highlightRow = 5;
    for (const Geval& g :
         {Geval{"surname", -2, true}, Geval{"surname again", -2, false},
          Geval{"number column", 0, false}, Geval{"empty column", S() + 1, false}}) {
        SCOPED_TRACE(g.naam);
        s.doc.SetModifiedFlag(false);
        // An odd starting position, so that a scroll to the current student's row shows up as a
        // value other than 7.
        host.pos = {0, 7};
        Links(g.kolom, 0);
        EXPECT_EQ(s.doc.IsModified(), g.beweegt);
        EXPECT_EQ(host.pos.y != 7, g.beweegt);
    }
}

TEST_F(LeerlingViewTest, TheHomeClassIsTypedAsOneLetter) {
    struct Geval {
        std::string tekst;
        int verwacht;
    };
    // Student 1 starts in class A, stored as 0. "AB", "1" and "C" name no home class here and
    // change nothing; "b" is accepted in lower case and gives 1.
    for (const Geval& g : std::vector<Geval>{{"AB", 0}, {"1", 0}, {"C", 0}, {"b", 1}, {"a", 0}}) {
        SCOPED_TRACE(g.tekst);
        Links(Stam(), 1);
        ASSERT_TRUE(host.zichtbaar);
        EXPECT_EQ(host.tekst, "A");
        // Selects the old letter, so the typed text replaces it instead of being added to it.
        host.selStart = 0;
        host.selEind = static_cast<int>(host.tekst.size());
        host.Typ(view, g.tekst);
        EXPECT_EQ(afd().GetLeerling(1)->GetStamklas(), g.verwacht);
        // Back to class A, because each round expects to open on "A".
        afd().GetLeerling(1)->SetStamklas(0);
    }
    EXPECT_TRUE(s.ui.ui.Messages().empty());

    // A pinned home class, a marked home-class group, a class cluster.
    afd().GetLeerling(2)->ToggleVast(afd().m_stamVak);
    EXPECT_FALSE(view.IsCellEditable(Stam(), 2));
    // Index 1 is the group of class A, the one student 1 is in. The mark makes the click give a
    // message instead of an editor.
    afd().m_doorsnedeMerk[static_cast<std::size_t>(Stam())][1] = 1;
    Links(Stam(), 1);
    EXPECT_FALSE(host.zichtbaar);
    ASSERT_EQ(s.ui.ui.Messages().size(), 1u);
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // compares the opening words and leaves the rest of the message free.
    EXPECT_EQ(s.ui.ui.Messages()[0].rfind("U kunt de stamklas niet wijzigen", 0), 0u);
    // Without the mark, the second message can come only from the class cluster.
    afd().m_doorsnedeMerk[static_cast<std::size_t>(Stam())][1] = 0;
    afd().m_klassenclusterMaken = true;
    Links(Stam(), 3);
    EXPECT_FALSE(host.zichtbaar);
    ASSERT_EQ(s.ui.ui.Messages().size(), 2u);
    EXPECT_EQ(s.ui.ui.Messages()[1].rfind("Als u een klassencluster wilt laten maken", 0), 0u);
}

// A right click sets an anchor, and dragging with the button held extends a rectangle of subjects
// by students. From wi in row 1 to ak in row 3 it pins both subjects for the rows 1 to 3 and
// leaves row 4 alone.
TEST_F(LeerlingViewTest, TheRightButtonPinsARectangleAndTheLockModeReleases) {
    CLeerling& jansen = *afd().GetLeerling(1);
    CLeerling& bakker = *afd().GetLeerling(2);
    CLeerling& smit = *afd().GetLeerling(3);
    Rechts(s.wi->m_nummer, 1);
    view.OnMouseMove(Midden(s.ak->m_nummer, 3), false, true);
    EXPECT_TRUE(jansen.IsVast(s.wi));
    EXPECT_TRUE(jansen.IsVast(s.ak));
    EXPECT_TRUE(bakker.IsVast(s.wi));
    EXPECT_TRUE(smit.IsVast(s.ak));
    EXPECT_FALSE(afd().GetLeerling(4)->IsVast(s.ak));
    EXPECT_FALSE(bakker.IsVast(s.du));
    // A move without the button, or beyond the subjects, does nothing.
    view.OnMouseMove(Midden(s.ak->m_nummer, 4), false, false);
    view.OnMouseMove(Midden(S() + 2, 4), false, true);
    EXPECT_FALSE(afd().GetLeerling(4)->IsVast(s.ak));

    // With the lock mode off the same gesture releases pins instead of setting them.
    afd().GetLeerlingGrid().m_lockMode = false;
    Rechts(s.wi->m_nummer, 2);
    EXPECT_FALSE(bakker.IsVast(s.wi));
    EXPECT_TRUE(jansen.IsVast(s.wi));
    // With Shift the corner stays: the rectangle runs from the new anchor to it.
    view.SetShiftOfCtrl(true);
    // The corner left by the last click is wi in row 2. From ak in row 1 the rectangle covers both
    // subjects in rows 1 and 2, which is why Jansen loses the pin on wi too.
    Rechts(s.ak->m_nummer, 1);
    EXPECT_FALSE(jansen.IsVast(s.ak));
    EXPECT_FALSE(jansen.IsVast(s.wi));
    view.SetShiftOfCtrl(false);
}

TEST_F(LeerlingViewTest, PackageChangeAddsAndRemovesASubject) {
    s.doc.m_pakketWijzigen = 1;
    CLeerling& jansen = *afd().GetLeerling(1);
    // The student must not take du yet, or the first click would remove it instead of adding it.
    ASSERT_FALSE(jansen.HasVak(s.du));
    Links(s.du->m_nummer, 1);
    EXPECT_TRUE(jansen.HasVak(s.du));
    // Changing the package clears the placement of the other subjects as well, not just that of
    // du.
    EXPECT_EQ(jansen.GetCluster(s.wi), 0) << "the clusters are cleared";
    Links(s.du->m_nummer, 1);
    EXPECT_FALSE(jansen.HasVak(s.du));
    // No pins in package-change mode.
    Rechts(s.wi->m_nummer, 1);
    EXPECT_FALSE(jansen.IsVast(s.wi));
}

TEST_F(LeerlingViewTest, DrawsTheListAndNothingDuringARun) {
    const RecordingCanvas dc = Teken();
    const CGrid& g = grid();
    EXPECT_EQ(CelOp(dc, g, -6, 0).tekst, "5 leerlingen");
    EXPECT_EQ(CelOp(dc, g, -6, -1).tekst, "Klik rechts=lock aan/uit");
    EXPECT_EQ(CelOp(dc, g, S() + 2, 0).tekst, "KV#");
    EXPECT_EQ(CelOp(dc, g, S() + 4, 0).tekst, "P 2");
    EXPECT_EQ(CelOp(dc, g, S() + 3, -1).tekst, "Uren");
    EXPECT_EQ(CelOp(dc, g, s.wi->m_nummer, 0).tekst, "wi");
    EXPECT_NE(CelOp(dc, g, -6, 1).tekst.find("Jansen"), std::string::npos);

    s.doc.OnMakeSchema();
    // The checks below expect nothing to happen, so they mean something only while a run is really
    // busy.
    ASSERT_NE(s.doc.GetRunController().GetRunSoort(), RunSoort::Geen);
    const RecordingCanvas leeg = Teken();
    EXPECT_EQ(TekstIndex(leeg, "5 leerlingen"), -1);
    Links(s.wi->m_nummer, 3);
    view.OnKeyDown(CToets::Omlaag);
    Rechts(s.wi->m_nummer, 1);
    // 0 means that no student was ever highlighted: neither the click nor the key got through.
    EXPECT_EQ(grid().m_highlightRow, 0);
    EXPECT_FALSE(afd().GetLeerling(1)->IsVast(s.wi));
    s.doc.StopRun();
}

// Builds its own document instead of using the fixture, because the students must be there before
// the view does its first update.
TEST(LeerlingViewGroot, ScrollsAThousandStudentsToTheLast) {
    SchemaDoc s;
    CAfdeling& afd = s.afd();
    // The document starts with five students, so numbering from 6 makes exactly a thousand.
    for (int i = 6; i <= 1000; ++i)
        MaakLeerling(afd, "L" + std::to_string(i), "x", 0, 100, {{s.wi, 1 + i % 2}}, i % 2);
    s.doc.UpdateAfdeling(false);
    CLeerlingView view{s.doc};
    ScrollHost host;
    s.frame.Voeg(&view);
    view.SetHost(&host);
    view.OnInitialUpdate();
    ASSERT_EQ(afd.GetAantalLeerlingen(), 1000);
    // The scroll height must reach past the top of the last row, or that row could not be brought
    // into sight.
    EXPECT_GT(host.scroll.cy, afd.GetLeerlingGrid().YOf(1000));

    view.OnLButtonDown([&] {
        const Rect r = afd.GetLeerlingGrid().GetCellRect(s.wi->m_nummer, 2);
        return Point{r.left + 2, r.top + 2};
    }());
    // From row 2 it takes 998 steps to reach the last student; the steps left over must not move
    // past it.
    for (int i = 0; i < 1100; ++i) view.OnKeyDown(CToets::Omlaag);
    EXPECT_EQ(afd.GetLeerlingGrid().m_highlightRow, 1000);
    view.OnKeyDown(CToets::Omhoog);
    EXPECT_EQ(afd.GetLeerlingGrid().m_highlightRow, 999);
    // The window's lower edge, position plus height, lies below the top of row 990: the list has
    // scrolled along with the highlight.
    EXPECT_GT(host.pos.y, afd.GetLeerlingGrid().YOf(990) - host.client.cy);

    RecordingCanvas dc;
    view.Teken(dc, host.client, host.pos);
    const CGrid& g = afd.GetLeerlingGrid();
    EXPECT_NE(CelOp(dc, g, -6, 999).tekst.find("L999"), std::string::npos);
    EXPECT_FALSE(CelOp(dc, g, -6, 1).getekend) << "rows out of sight are not drawn";
    // Counts texts that start with "L", as the added surnames do. Fewer than 20 of them shows that
    // painting is limited to the visible rows.
    int rijen = 0;
    for (const RecordingCanvas::Op& op : dc.Ops())
        if (op.kind == RecordingCanvas::OpKind::Text && op.text.rfind("L", 0) == 0) ++rijen;
    EXPECT_LT(rijen, 20);
    // The view is a local that is destroyed before the document, so the frame must let go of it
    // here.
    s.frame.Verwijder(&view);
}
