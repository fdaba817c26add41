/*
 * Drives the in-cell editor that the grid views share, first on a small test grid whose editable
 * cells each test picks, then on the scheme view's own cells. StartEdit asks whether the cell is
 * editable and hands text, selection and rectangle to a test host. The tests type into that host,
 * and each change comes back to the view, which commits the whole text at once. OnKeyDown uses the
 * host's caret to decide whether a key stays with the text or walks to another cell of
 * GetCellRange, so a cell must be open before typing or keys have an effect.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "views/DruvView.h"
#include "views/SchemaKopie.h"
#include "views/ViewHulp.h"

namespace {

using Cellen = std::set<std::pair<int, int>>;

// A view over a plain grid whose editable cells a test chooses.
class CelView : public CDruvView {
  public:
    // The grid is one column and one row larger than the range 1..3 that the fixture passes, so
    // (4, 4) can be opened yet lies outside the walk.
    CelView(CDruv98Doc& doc, CCelBereik bereik) : CDruvView(doc), m_bereik(bereik) {
        raster.m_columns = 4;
        raster.m_rows = 4;
    }
    // The method is const, which makes raster const in here, while the interface hands out a grid
    // that can be changed; the cast bridges the two.
    CGrid* GetGrid() const override { return const_cast<CSchemaRaster*>(&raster); }
    bool IsCellEditable(int kolom, int rij) const override {
        // Counts the questions, so that a test can bound how many cells a walk looks at before it
        // gives up.
        ++vragen;
        return bewerkbaar.count({kolom, rij}) != 0;
    }
    // The text follows from the position: (2, 1) gives "c2r1". With one-digit indices it is four
    // characters long, and the tests use that 4 as the end of the text.
    std::string GetCellText(int kolom, int rij) const override {
        return "c" + std::to_string(kolom) + "r" + std::to_string(rij);
    }
    void CommitCell(int kolom, int rij) override {
        // Takes the text from the editor at the moment of the commit, so the list shows each
        // intermediate state: typing 1 and then 2 in (1, 2) leaves "1,2=1" and "1,2=12".
        commits.push_back(std::to_string(kolom) + "," + std::to_string(rij) + "=" + GetEditTekst());
    }
    CCelBereik GetCellRange() const override { return m_bereik; }

    CSchemaRaster raster;
    Cellen bewerkbaar;
    mutable int vragen = 0;
    std::vector<std::string> commits;

  private:
    CCelBereik m_bereik;
};

// The hints the document hands its views.
struct HintViews : CViewLijst {
    void UpdateAllViewsHint(int rij, const CVak* vak) override {
        // Recorded before it is passed on, so the views still get the hint as they would without
        // this wrapper.
        hints.push_back({rij, vak});
        CViewLijst::UpdateAllViewsHint(rij, vak);
    }
    // The subjects are not owned here; the pointers serve to compare identity.
    std::vector<std::pair<int, const CVak*>> hints;
};

// The members depend on their order: the view takes the document by reference, and the host and
// the view list it is tied to are destroyed after it.
class EditorTest : public ::testing::Test {
  protected:
    EditorTest() : view(doc, {1, 1, 3, 3}) {
        view.SetHost(&host);
        doc.SetViews(&views);
        views.Voeg(&view);
    }
    // The list is destroyed before the document, which would otherwise keep a pointer to it during
    // its own destruction.
    ~EditorTest() override { doc.SetViews(nullptr); }

    std::pair<int, int> Cel() const { return {view.GetEditKolom(), view.GetEditRij()}; }

    ScopedScriptedUi ui;
    CDruv98Doc doc;
    HintViews views;
    TestHost host;
    CelView view;
};

}  // namespace

TEST_F(EditorTest, OpensOverTheCellWithItsTextSelectedAndOnlyOnEditableCells) {
    view.bewerkbaar = {{2, 1}};
    view.StartEdit(1, 1);
    EXPECT_FALSE(host.zichtbaar);
    // A refused cell must not even flash: the host counts how often it was shown, and that count
    // is still zero.
    EXPECT_EQ(host.getoond, 0);

    view.StartEdit(2, 1);
    ASSERT_TRUE(host.zichtbaar);
    EXPECT_EQ(host.beeld.rect, view.raster.GetCellRect(2, 1));
    EXPECT_EQ(host.tekst, "c2r1");
    EXPECT_EQ(host.selStart, 0);
    // The selection covers all four characters of "c2r1", so the first key typed replaces the old
    // text.
    EXPECT_EQ(host.selEind, 4);
    EXPECT_FALSE(host.beeld.lijst) << "no teacher entry, no list";
    ASSERT_TRUE(host.beeld.font.has_value());
    EXPECT_EQ(host.beeld.font->face, "Arial");

    // StartEdit(0, 0) only closes; the cell stays for EndEdit's hint.
    view.StartEdit(0, 0);
    EXPECT_FALSE(host.zichtbaar);
    EXPECT_FALSE(view.IsEditorZichtbaar());
    EXPECT_EQ(Cel(), (std::pair{2, 1}));
}

TEST_F(EditorTest, CommitsOnEveryKeystrokeAndEveryChoice) {
    view.bewerkbaar = {{1, 2}};
    view.StartEdit(1, 2);
    host.Typ(view, "1");
    host.Typ(view, "2");
    EXPECT_EQ(view.commits, (std::vector<std::string>{"1,2=1", "1,2=12"}));
    view.OnEditorKeuze(5);  // no such item: the text stays and is committed
    EXPECT_EQ(view.commits.back(), "1,2=12");
    view.EndEdit();
    host.Typ(view, "3");
    // Two keystrokes and one choice make three commits; the key typed after EndEdit adds none.
    EXPECT_EQ(view.commits.size(), 3u) << "a closed editor commits nothing";
}

TEST_F(EditorTest, EndEditAsksTheViewsToRedrawTheEditedColumn) {
    CVak* wi = MaakVak(doc.GetAfdeling(), "wi", {1}, 0);
    // The subject's number serves as the column, so that the view can find the subject back from
    // the edited cell.
    view.bewerkbaar = {{wi->m_nummer, 3}};
    view.StartEdit(wi->m_nummer, 3);
    // Drops whatever was sent before this point; the single hint counted below then comes from
    // EndEdit.
    views.hints.clear();
    view.EndEdit();
    ASSERT_EQ(views.hints.size(), 1u);
    EXPECT_EQ(views.hints[0], (std::pair<int, const CVak*>{3, wi}));
}

// Enter and Omlaag run down a column and go on at the top of the next, Omhoog runs the same path
// backwards. Links and Rechts change column and try the same row first. If that cell is closed,
// Rechts searches upward from it and Links downward: from (1, 2) Rechts meets the closed (2, 2)
// and lands on (2, 1), from (3, 2) Links lands on (2, 3).
TEST_F(EditorTest, NavigationKeysWalkTheEditableCellsAndWrap) {
    // Range 1..3 by 1..3; (2, 2) and (3, 1) are not editable.
    Cellen alle;
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r) alle.insert({c, r});
    alle.erase({2, 2});
    alle.erase({3, 1});
    struct Geval {
        std::pair<int, int> van;
        CToets toets;
        std::pair<int, int> naar;
    };
    for (const Geval& g : std::vector<Geval>{
             {{1, 1}, CToets::Enter, {1, 2}},
             {{1, 3}, CToets::Omlaag, {2, 1}},
             {{2, 1}, CToets::Omlaag, {2, 3}},  // skips (2, 2)
             {{3, 3}, CToets::Enter, {1, 1}},   // past the last cell: the first
             {{1, 1}, CToets::Omhoog, {3, 3}},  // before the first: the last
             {{3, 2}, CToets::Omhoog, {2, 3}},  // skips (3, 1)
             {{2, 1}, CToets::Links, {1, 1}},
             {{1, 2}, CToets::Links, {3, 2}},   // before the first column: the last
             {{3, 2}, CToets::Rechts, {1, 2}},  // past the last column: the first
             {{1, 2}, CToets::Rechts, {2, 1}},  // (2, 2) not: upward from row 2
             {{3, 2}, CToets::Links, {2, 3}},   // (2, 2) not: downward from row 2
         }) {
        view.bewerkbaar = alle;
        view.StartEdit(g.van.first, g.van.second);
        const bool links = g.toets == CToets::Links;
        // StartEdit selects the whole text, and with a selection Links and Rechts belong to the
        // editor. The caret has to stand at the end for Rechts, and at the start for Links, before
        // the key changes cell.
        if (g.toets == CToets::Rechts) host.Caret(static_cast<int>(host.tekst.size()));
        if (links) host.Caret(0);
        EXPECT_TRUE(view.OnKeyDown(g.toets));
        EXPECT_EQ(Cel(), g.naar) << "from (" << g.van.first << ", " << g.van.second << ")";
        EXPECT_TRUE(host.zichtbaar);
    }
}

// Leaving the cell takes two things: an empty selection, and a caret at the edge the key points
// to. Links with 0..4 starts at the edge but has a selection; Links with 1..1 has none but stands
// inside the text. For Rechts, 2..4 and 3..3 miss one condition each in the same way.
TEST_F(EditorTest, LeftAndRightMoveTheCaretUnlessItStandsAtTheEnd) {
    view.bewerkbaar = {{1, 1}, {2, 1}, {3, 1}};
    view.StartEdit(2, 1);
    struct Geval {
        CToets toets;
        int start, eind;
    };
    // The whole text selected, the caret after the first character, part of
    // the text selected: the editor keeps the key.
    for (const Geval& g :
         {Geval{CToets::Links, 0, 4}, Geval{CToets::Links, 1, 1}, Geval{CToets::Rechts, 0, 4},
          Geval{CToets::Rechts, 2, 4}, Geval{CToets::Rechts, 3, 3}}) {
        host.selStart = g.start;
        host.selEind = g.eind;
        EXPECT_FALSE(view.OnKeyDown(g.toets)) << g.start << ".." << g.eind;
        EXPECT_EQ(Cel(), (std::pair{2, 1}));
    }
    EXPECT_FALSE(view.OnKeyDown(CToets::Anders));
    EXPECT_FALSE(view.OnKeyDown(CToets::Backspace));
}

TEST_F(EditorTest, ARangeWithoutAnEditableCellEndsTheWalkAndClosesTheEditor) {
    view.bewerkbaar = {{2, 2}};
    for (CToets toets : {CToets::Enter, CToets::Omhoog, CToets::Links, CToets::Rechts}) {
        view.bewerkbaar = {{2, 2}};
        view.StartEdit(2, 2);
        // The commit made the only editable cell stop being editable.
        view.bewerkbaar.clear();
        // "c2r2" has four characters, so 4 is its end. Without this caret Links and Rechts would
        // stay with the text and no walk would start.
        host.Caret(toets == CToets::Rechts ? 4 : 0);
        // StartEdit has asked about a cell too; the count must cover the walk only.
        view.vragen = 0;
        EXPECT_TRUE(view.OnKeyDown(toets));
        EXPECT_FALSE(host.zichtbaar);
        // The range of 3 by 3 has nine cells. The bound shows that a walk without a target stops
        // after one round instead of circling on.
        EXPECT_LE(view.vragen, 9) << "one cycle of the nine cells at most";
    }
    // The only editable cell is the edited one: it is opened again.
    view.bewerkbaar = {{2, 2}};
    view.StartEdit(2, 2);
    const int getoond = host.getoond;
    EXPECT_TRUE(view.OnKeyDown(CToets::Enter));
    EXPECT_EQ(Cel(), (std::pair{2, 2}));
    // One more showing tells a reopened editor from one that was merely left open.
    EXPECT_EQ(host.getoond, getoond + 1);
}

TEST_F(EditorTest, KeysDoNothingWithoutAnEditorOrARange) {
    view.bewerkbaar = {{1, 1}};
    EXPECT_FALSE(view.OnKeyDown(CToets::Enter));
    // An empty range does not keep StartEdit from opening a cell, since that asks only whether the
    // cell is editable. The key then returns before it asks about a cell.
    CelView leeg(doc, {});
    leeg.SetHost(&host);
    leeg.bewerkbaar = {{1, 1}};
    leeg.StartEdit(1, 1);
    ASSERT_TRUE(leeg.IsEditorZichtbaar());
    EXPECT_FALSE(leeg.OnKeyDown(CToets::Enter));
    EXPECT_EQ(leeg.vragen, 1) << "only StartEdit asked";
}

// (4, 4) has no place in the range 1..3, so there is no next cell to count from: Enter enters at
// the first cell, (1, 1), and Omhoog at the last, (3, 3).
TEST_F(EditorTest, FromOutsideTheRangeTheWalkStartsAtItsEdge) {
    view.bewerkbaar = {{1, 1}, {3, 3}, {4, 4}};
    view.StartEdit(4, 4);
    EXPECT_TRUE(view.OnKeyDown(CToets::Enter));
    EXPECT_EQ(Cel(), (std::pair{1, 1}));
    view.StartEdit(4, 4);
    EXPECT_TRUE(view.OnKeyDown(CToets::Omhoog));
    EXPECT_EQ(Cel(), (std::pair{3, 3}));
}

// --- The scheme view's cells -------------------------------------------------

namespace {

class SchemaEditorTest : public ::testing::Test {
  protected:
    SchemaDoc s;
    CAfdeling& afd() { return s.afd(); }
};

}  // namespace

// A typed maximum is bounded at the commit, and row 0 is a shorthand for the four lines: writing
// it sets each line, reading it gives their average.
TEST_F(SchemaEditorTest, NumericModeEditsMaximaWithTheirLimits) {
    s.doc.m_schemaModus = 0;
    const int wi = s.wi->m_nummer;
    EXPECT_EQ(s.view.GetCellRange().eersteRij, 0);
    EXPECT_EQ(s.view.GetCellRange().laatsteKolom, afd().GetAantalVakken());
    EXPECT_EQ(s.view.GetCellRange().laatsteRij, 4);
    struct Geval {
        int rij;
        std::string tekst;
        int verwacht;
    };
    // Letters read as 0; 0 becomes 1; above the five students, five.
    for (const Geval& g : {Geval{2, "3", 3}, Geval{2, "0", 1}, Geval{2, "x", 1}, Geval{2, "-4", 1},
                           Geval{2, "999", 5}}) {
        s.view.StartEdit(wi, g.rij);
        ASSERT_TRUE(s.host.zichtbaar);
        // Emptying the text and the selection makes the typed string the whole value, whatever the
        // cell held.
        s.host.tekst.clear();
        s.host.selStart = s.host.selEind = 0;
        s.host.Typ(s.view, g.tekst);
        EXPECT_EQ(afd().m_maxima(wi, g.rij), g.verwacht) << g.tekst;
    }
    EXPECT_TRUE(s.doc.IsModified());
    // Row 0 stands for every line; its text is the average.
    s.view.StartEdit(wi, 0);
    s.host.tekst = "4";
    // The text was put in the host directly, so the change has to be reported by hand to get a
    // commit.
    s.view.OnEditorGewijzigd();
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(afd().m_maxima(wi, l), 4);
    // Written straight into the table, past the bound of five that a typed value meets, to make
    // the lines differ.
    afd().m_maxima(wi, 1) = 8;
    s.view.StartEdit(wi, 0);
    EXPECT_EQ(s.host.tekst, "5") << "(8 + 4 + 4 + 4) / 4";
    s.view.StartEdit(wi, 1);
    EXPECT_EQ(s.host.tekst, "8");
    // Optima when optima are shown.
    s.doc.m_maximaModus = 0;
    s.host.tekst = "2";
    s.view.OnEditorGewijzigd();
    EXPECT_EQ(afd().m_optima(wi, 1), 2);
    EXPECT_EQ(afd().m_maxima(wi, 1), 8);
}

TEST_F(SchemaEditorTest, SchemeAndParallelModeHaveNoEditableCellAndAnEmptyRange) {
    for (int parallel : {0, 1}) {
        // Exactly one of the two modes is on in each pass: scheme mode first, then parallel mode.
        s.doc.m_schemaModus = static_cast<std::uint8_t>(1 - parallel);
        s.doc.m_parallelModus = static_cast<std::uint8_t>(parallel);
        EXPECT_TRUE(s.view.GetCellRange().IsLeeg());
        s.view.StartEdit(s.wi->m_nummer, 1);
        EXPECT_FALSE(s.host.zichtbaar);
    }
}

TEST_F(SchemaEditorTest, TeacherEntryStopsAtAFixedCodeAndNeverHangs) {
    s.doc.m_schemaModus = 0;
    s.doc.m_docentInvoer = 1;
    const int wi = s.wi->m_nummer;
    DocLokCSOP& docenten = s.doc.GetDocenten();
    // Every group holds its fixed code but wi's on line 2, whose fixed code
    // is PIET: the only editable cell.
    VoegHouderToe(docenten, "JAN", {{wi, 1}});
    docenten.SetGroepNaam(wi, docenten.PositieInVak(wi, 1), "JAN");
    docenten.SetGroepNaam(wi, docenten.PositieInVak(wi, 2), "PIET");
    for (const CVak* v : {s.ak, s.du})
        for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) {
            // Line and subject name together make each code different, as in "X1" plus the name,
            // so each of these holders has one group.
            VoegHouderToe(docenten, "X" + std::to_string(l) + v->m_naam, {{v->m_nummer, l}});
            docenten.SetGroepNaam(v->m_nummer, docenten.PositieInVak(v->m_nummer, l),
                                  "X" + std::to_string(l) + v->m_naam);
        }
    EXPECT_FALSE(s.view.IsCellEditable(wi, 1)) << "its code is its fixed code";
    EXPECT_FALSE(s.view.IsCellEditable(s.afd().m_stamVak->m_nummer, 1)) << "home classes";
    EXPECT_FALSE(s.view.IsCellEditable(s.du->m_nummer, 1)) << "no group";
    EXPECT_TRUE(s.view.IsCellEditable(s.gs->m_nummer, 2)) << "class-wide: per home class";
    EXPECT_FALSE(s.view.IsCellEditable(s.gs->m_nummer, 3));

    // The rows of gs stand for its two home classes. Filling both with their fixed codes closes
    // them as well and leaves (wi, 2) as the walk's only target.
    for (int k = 1; k <= 2; ++k) {
        VoegHouderToe(docenten, "K" + std::to_string(k), {{s.gs->m_nummer, k}});
        docenten.SetGroepNaam(s.gs->m_nummer, docenten.PositieInVak(s.gs->m_nummer, k),
                              "K" + std::to_string(k));
    }
    s.view.StartEdit(wi, 2);
    ASSERT_TRUE(s.host.zichtbaar);
    s.host.tekst.clear();
    s.host.selStart = s.host.selEind = 0;
    // Typing the fixed code makes the last editable group uneditable.
    s.host.Typ(s.view, "PIET");
    EXPECT_FALSE(s.doc.IsDocOK());
    EXPECT_FALSE(s.view.IsCellEditable(wi, 2));
    // The key counts as handled even though the walk finds no cell and the editor closes.
    EXPECT_TRUE(s.view.OnKeyDown(CToets::Enter));
    EXPECT_FALSE(s.host.zichtbaar);
    EXPECT_EQ(s.view.GetCellText(wi, 2), "PIET");
}

TEST_F(SchemaEditorTest, TeacherEntryWithTimeWishesOffersTheirNamesInAList) {
    s.doc.m_schemaModus = 0;
    s.doc.m_docentInvoer = 1;
    s.view.StartEdit(s.wi->m_nummer, 1);
    ASSERT_TRUE(s.host.zichtbaar);
    EXPECT_FALSE(s.host.beeld.lijst) << "no time wishes: a plain field";
    EXPECT_EQ(s.host.beeld.rect, s.afd().GetCellRect(s.wi->m_nummer, 1));

    s.tijdwensen.AddNaam("JAN");
    s.tijdwensen.AddNaam("PIET");
    s.tijdwensen.SetActive(false);
    s.view.StartEdit(s.wi->m_nummer, 1);
    ASSERT_TRUE(s.host.beeld.lijst);
    EXPECT_EQ(s.host.beeld.items, (std::vector<std::string>{"JAN", "PIET"}));
    Rect cel = s.afd().GetCellRect(s.wi->m_nummer, 1);
    // With a list the field is 50 wider than the cell, to the right only; without one, as above,
    // it is exactly the cell.
    cel.right += 50;
    EXPECT_EQ(s.host.beeld.rect, cel);
    EXPECT_EQ(s.host.beeld.lijstHoogte, 100);

    // A choice from the list is the editor's text and goes into the cell.
    s.view.OnEditorKeuze(1);
    EXPECT_EQ(s.host.tekst, "PIET");
    EXPECT_EQ(s.view.GetCellText(s.wi->m_nummer, 1), "PIET");

    // Loaded once; a changed list reloads in the first view that fills.
    s.tijdwensen.AddNaam("KEES");
    s.view.FillDocentenCombo();
    EXPECT_EQ(s.view.GetEditorLijst().size(), 2u);
    // The flag is what triggers a reload: adding KEES alone left the old two names in place. The
    // fill that reloads also clears the flag.
    s.tijdwensen.SetNamenGewijzigd(true);
    s.view.FillDocentenCombo();
    EXPECT_EQ(s.view.GetEditorLijst().size(), 3u);
    EXPECT_FALSE(s.tijdwensen.IsNamenGewijzigd());
    // Room entry has no list.
    s.doc.m_docentInvoer = 0;
    s.doc.m_lokaalInvoer = 1;
    s.view.StartEdit(s.wi->m_nummer, 1);
    EXPECT_FALSE(s.host.beeld.lijst);
}

TEST_F(SchemaEditorTest, LeavingTheModeClosesAnEditorInAnyPane) {
    // Two panes of the same window, the editor open in the first, which is
    // not the main pane.
    CDruv98View hoek(s.doc);
    TestHost hoekHost;
    hoek.SetHost(&hoekHost);
    // Taken out and added again to put hoek ahead of it in the frame's order.
    s.frame.Verwijder(&s.view);
    s.frame.Voeg(&hoek);
    s.frame.Voeg(&s.view);
    s.frame.SetHoofdSchemaView(&s.view);
    s.doc.m_schemaModus = 0;
    hoek.StartEdit(s.wi->m_nummer, 1);
    ASSERT_TRUE(hoekHost.zichtbaar);
    s.doc.EndEditModes(false);
    EXPECT_FALSE(hoekHost.zichtbaar);
    EXPECT_FALSE(hoek.IsEditorZichtbaar());
    // The key that follows finds no editor and an empty range.
    EXPECT_FALSE(hoek.OnKeyDown(CToets::Enter));
    // hoek ends with this test while the frame lives on in the fixture, so the frame has to drop
    // its pointer first.
    s.frame.Verwijder(&hoek);
}
