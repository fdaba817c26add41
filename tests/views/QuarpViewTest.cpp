/*
 * Drives a quarp view with mouse calls and checks the outcome in the document's rest-cluster
 * selection and in the operations that a recording canvas caught. View and tests share one
 * document: clicks change the selection there, and a change to the document reaches the view
 * through OnUpdate or OnInitialUpdate before the next paint. Expected cells are looked up through
 * the view's own grid, so the checks follow its current layout instead of fixed pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ViewHulp.h"
#include "engine/RestCSOP.h"
#include "model/Palet.h"
#include "views/QuarpView.h"

namespace {

class QuarpViewTest : public ::testing::Test {
  protected:
    // The frame gets the address of the view, so the destructor takes it out again before the
    // members go. The document is declared before the view that refers to it and therefore
    // outlives it.
    QuarpViewTest() {
        s.frame.Voeg(&view);
        view.SetHost(&host);
    }
    ~QuarpViewTest() override { s.frame.Verwijder(&view); }

    // Every hour on a quarp of its own: quarps 1..hours.
    void EigenQuarps() {
        // Gives a known numbering that does not depend on what the solver chose; the update then
        // lets the view take over the reset state.
        s.doc.GetRestclusters().ResetState();
        s.doc.GetRestclusters().SetComputed(true);
        view.OnUpdate(nullptr);
    }
    Point Midden(int kolom, int rij) { return MiddenVan(view.GetQuarpGrid(), kolom, rij); }
    Point OpQuarp(int q) { return Midden(1, view.GetQuarpGrid().GetRijOffset(q, 1)); }
    bool Sel(int q) { return s.doc.GetRestclusters().IsQuarpGeselecteerd(q); }
    RecordingCanvas Teken() {
        RecordingCanvas dc;
        view.Teken(dc, host.client);
        return dc;
    }

    SchemaDoc s;
    CQuarpView view{s.doc};
    TestHost host;
};

}  // namespace

TEST_F(QuarpViewTest, DrawsThePlanOfTheSolvedProblem) {
    view.OnInitialUpdate();
    const RestPlan plan = s.doc.GetRestclusters().GetPlan();
    ASSERT_TRUE(plan.computed);
    ASSERT_GT(plan.GetAantalUren(), 0);
    EXPECT_EQ(view.GetQuarpGrid().GetRijBlokken(), plan.GetAantalUren());
    const RecordingCanvas dc = Teken();
    const CGrid& g = view.GetQuarpGrid();
    EXPECT_EQ(CelOp(dc, g, 0, -6).tekst, "Horizontaal: perioden, genummerd 1 t/m  2.");
    EXPECT_EQ(CelOp(dc, g, 0, -2).tekst, "(De-)selecteer alles");
    EXPECT_EQ(CelOp(dc, g, view.GetQuarpGrid().GetKolomOffset(2, 1), 0).tekst, "2");
    // Every group of the plan is drawn once per period it has hours in.
    int groepen = 0;
    // rfind with start 0 can match at the first character only, which makes it a test on the
    // prefix.
    for (const RecordingCanvas::Op& op : dc.Ops())
        if (op.kind == RecordingCanvas::OpKind::Text &&
            (op.text.rfind("wi", 0) == 0 || op.text.rfind("ak", 0) == 0 ||
             op.text.rfind("du", 0) == 0 || op.text.rfind("gs", 0) == 0))
            ++groepen;
    EXPECT_GT(groepen, 0);
    EXPECT_TRUE(TekstIndex(dc, "gsA") >= 0 || TekstIndex(dc, "gsB") >= 0)
        << "a class-wide subject reads with its home-class letter";

    // The reference g still serves after this: it names the view's own grid, so the lookups below
    // use the layout for the invalid plan.
    s.doc.GetRestclusters().ClearRestclusterFlags();
    view.OnUpdate(nullptr);
    const RecordingCanvas leeg = Teken();
    EXPECT_EQ(CelOp(leeg, g, 0, 0).tekst, "Rooster plan informatie niet geldig");
    EXPECT_EQ(TekstIndex(leeg, "(De-)selecteer alles"), -1);
}

// Entering a quarp flips it, so the path 3, 4, 5, 4 leaves 3 and 5 on and flips 4 twice, back to
// off. The second drag starts from that state: 1 goes on, and the jump to 4 flips 2 and 4 on and 3
// off.
TEST_F(QuarpViewTest, DraggingInvertsEachQuarpEntered) {
    EigenQuarps();
    ASSERT_GE(view.GetQuarpGrid().GetRijBlokken(), 5);
    view.OnLButtonDown(OpQuarp(3));
    view.OnMouseMove(OpQuarp(4), true, false);
    view.OnMouseMove(OpQuarp(5), true, false);
    view.OnMouseMove(OpQuarp(4), true, false);
    view.OnLButtonUp(OpQuarp(4));
    EXPECT_TRUE(Sel(3));
    EXPECT_FALSE(Sel(4)) << "left again, it is not restored";
    EXPECT_TRUE(Sel(5));
    EXPECT_EQ(view.GetSleepQuarp(), 0);
    // A jump over quarps inverts every one between.
    view.OnLButtonDown(OpQuarp(1));
    view.OnMouseMove(OpQuarp(4), true, false);
    view.OnLButtonUp({});
    for (int q : {1, 2, 4}) EXPECT_TRUE(Sel(q)) << q;
    EXPECT_FALSE(Sel(3));
}

TEST_F(QuarpViewTest, SelectAllInvertsTheUsedQuarpsOnly) {
    view.OnInitialUpdate();
    const RestPlan plan = s.doc.GetRestclusters().GetPlan();
    std::set<int> gebruikt;
    for (int h = 1; h <= plan.GetAantalUren(); ++h) gebruikt.insert(plan.GetQuarp(h));
    const Point alles = Midden(1, -2);
    view.OnLButtonDown(alles);
    // Runs one past the hour count, to catch a quarp that is selected although no hour lies on it.
    for (int q = 1; q <= plan.GetAantalUren() + 1; ++q)
        EXPECT_EQ(Sel(q), gebruikt.count(q) == 1) << q;
    view.OnLButtonDown(alles);
    for (int q = 1; q <= plan.GetAantalUren() + 1; ++q) EXPECT_FALSE(Sel(q)) << q;
    // The explanation row above does not select.
    view.OnLButtonDown(Midden(1, -3));
    for (int q : gebruikt) EXPECT_FALSE(Sel(q));
    view.OnLButtonDown(Midden(5, -2));
    // A count of exactly one also shows that the earlier clicks gave no message.
    ASSERT_EQ(s.ui.ui.Messages().size(), 1u);
    EXPECT_EQ(s.ui.ui.Messages()[0].rfind("  Er zijn twee manieren", 0), 0u);
}

TEST(QuarpViewGroot, MoreThanThreeHundredHoursAreDrawnAndSelected) {
    SchemaDoc s;
    // The replacement comes before s.afd() is asked for, since a reference taken earlier would
    // belong to the department that goes.
    s.doc.VervangAfdeling(std::make_unique<CAfdeling>(61, 20, 1));
    CAfdeling& afd = s.afd();
    std::vector<CVak*> vakken;
    for (int l = 1; l <= 61; ++l) {
        CVak* v = MaakVak(afd, "v" + std::to_string(l), {l}, 3);
        // 61 subjects at 6 each come to 366, clear of the 300 asserted below.
        afd.SetVakPeriodeWaarde(v, 6, 0);
        vakken.push_back(v);
    }
    for (int i = 0; i < 20; ++i)
        MaakLeerling(afd, "L" + std::to_string(i), "", 0, 100,
                     {{vakken[static_cast<std::size_t>(i)], 0}}, 0);
    s.doc.UpdateAfdeling(true);
    RestCSOP& rest = s.doc.GetRestclusters();
    ASSERT_GT(rest.GetPlan().GetAantalUren(), 300);
    CQuarpView view{s.doc};
    TestHost host;
    view.SetHost(&host);
    view.OnInitialUpdate();
    const int n = rest.GetPlan().GetAantalUren();
    EXPECT_EQ(view.GetQuarpGrid().GetRijBlokken(), n);
    const CQuarpGrid& g = view.GetQuarpGrid();
    const Rect r = g.GetCellRect(1, g.GetRijOffset(n, 1));
    view.OnLButtonDown({r.left + 2, r.top + 2});
    EXPECT_TRUE(rest.IsQuarpGeselecteerd(n));
    RecordingCanvas dc;
    view.Teken(dc, {600, 300});
    EXPECT_EQ(CelOp(dc, g, 0, g.GetRijOffset(n, 1)).tekst, std::to_string(n));
}

TEST_F(QuarpViewTest, PlacedTeachersAndRoomsFollowTheirGroup) {
    VoegHouderToe(s.doc.GetDocenten(), "JAN", {{s.wi->m_nummer, 1}});
    VoegHouderToe(s.doc.GetLokalen(), "L12", {{s.wi->m_nummer, 1}});
    s.doc.SetDocOK(true);
    s.doc.SetLokOK(true);
    s.doc.ClearRestclusterFlags();
    s.doc.UpdateAfdeling(false);
    view.OnInitialUpdate();
    const RecordingCanvas dc = Teken();
    const CQuarpGrid& g = view.GetQuarpGrid();
    // Each group takes three positions: the group, its teacher, its room.
    EXPECT_EQ(g.m_columns, 2 * 3 * view.GetGroepenPerBlok());
    // Finds the group by its text, turns the middle of that rectangle back into a cell and reads
    // it with the two cells to its right. When the group is drawn more than once the last one
    // counts; when it is not drawn the result is empty, so callers check for three before
    // indexing.
    auto codes = [&](const std::string& groep) {
        std::vector<Cel> uit;
        for (const RecordingCanvas::Op& op : dc.Ops()) {
            if (op.kind != RecordingCanvas::OpKind::Text || op.text != groep) continue;
            int kolom = 0;
            int rij = 0;
            g.HitTest((op.rect.left + op.rect.right) / 2, (op.rect.top + op.rect.bottom) / 2, kolom,
                      rij);
            uit = {CelOp(dc, g, kolom, rij), CelOp(dc, g, kolom + 1, rij),
                   CelOp(dc, g, kolom + 2, rij)};
        }
        return uit;
    };
    const std::vector<Cel> wi = codes("wi1");
    ASSERT_EQ(wi.size(), 3u);
    EXPECT_EQ(wi[1].tekst, "JAN");
    EXPECT_EQ(wi[1].letter, Palet::Olijf);
    EXPECT_EQ(wi[1].achtergrond, wi[0].achtergrond);
    EXPECT_EQ(wi[2].tekst, "L12");
    EXPECT_EQ(wi[2].letter, Palet::Zeegroen);
    // The parallel link colours the codes as it colours the group.
    const std::vector<Cel> ak = codes("ak3");
    ASSERT_EQ(ak.size(), 3u);
    EXPECT_EQ(ak[0].achtergrond, Palet::Rood);
    EXPECT_EQ(ak[1].tekst, "?");
    EXPECT_EQ(ak[1].achtergrond, Palet::Rood);
    EXPECT_EQ(ak[2].tekst, "?");

    // Without rooms a group takes two positions instead of three, over the same two periods.
    s.doc.SetLokOK(false);
    view.OnUpdate(nullptr);
    EXPECT_EQ(view.GetQuarpGrid().m_columns, 2 * 2 * view.GetGroepenPerBlok());
}
