/*
 * Paints the run status over a department's grid and compares text, background and letter colour
 * cell by cell. Most tests fill a status by hand and hand it to TekenRunStatus together with the
 * panel, which holds the grid, the department name and the display switches; the last test takes
 * the status from a run controller instead. Painting reads the status as it stands at that moment,
 * so a test changes a field and paints again on a fresh canvas to see the effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/RunController.h"
#include "engine/RunFixture.h"
#include "model/Grid.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUserInterface.h"
#include "views/RunStatusPaneel.h"

namespace {

// The cell's text and background as the grid drew them last.
struct Cel {
    std::string tekst;
    Color achtergrond;
    Color letter;
    // Tells a cell that got no text at all from one that was drawn with an empty text.
    bool getekend = false;
};

// An operation belongs to the cell when its left and top are those of the cell; the size is not
// compared. Later operations overwrite earlier ones, so the last paint wins, and a fill leaves the
// text and letter colour as they were. A cell that nothing touched comes back with getekend false.
Cel CelOp(const RecordingCanvas& dc, const CGrid& grid, int kolom, int rij) {
    const Rect r = grid.GetCellRect(kolom, rij);
    Cel cel;
    for (const RecordingCanvas::Op& op : dc.Ops()) {
        if (op.rect.left != r.left || op.rect.top != r.top) continue;
        if (op.kind == RecordingCanvas::OpKind::Fill) cel.achtergrond = op.color;
        if (op.kind == RecordingCanvas::OpKind::Text) {
            cel.tekst = op.text;
            cel.letter = op.color;
            cel.getekend = true;
        }
    }
    return cel;
}

class PaneelTest : public ::testing::Test {
  protected:
    // The sets get the address of the department's period count, and the panel gets the department
    // as its grid. The builder b is declared before the status and the panel, so what they point
    // to outlives them.
    PaneelTest() : b(3, 2) {
        status.aantalPerioden = 2;
        status.aantalLijnen = 3;
        status.aantalVakken = 4;
        for (CPeriodeSet* set : {&status.a, &status.b, &status.c})
            set->Resize(20, &b.afd().m_aantalPerioden);
        for (CPeriodeSet& set : status.lijnSets) set.Resize(20, &b.afd().m_aantalPerioden);
        status.lijnSets[1].At(0) = 3;
        status.lijnSets[1].At(1) = 2;
        status.a.At(0) = 7;
        status.b.At(1) = 5;
        status.c.At(0) = 2;
        paneel.grid = &b.afd();
        paneel.afdelingNaam = "H4";
    }

    RecordingCanvas Teken(int seconden = 0) {
        RecordingCanvas dc;
        TekenRunStatus(dc, paneel, status, seconden);
        return dc;
    }

    ScopedScriptedUi ui;
    IndeelBouwer b;
    CRunStatus status;
    CRunPaneel paneel;
};

}  // namespace

TEST_F(PaneelTest, SchemeRunShowsItsFiguresAboveTheScheme) {
    status.rondeTeller = 12;
    status.verbeteringen = 3;
    status.verstreken = 40;
    status.brutoBreedte = 9;
    // Shown without decimals, rounded to the nearest: 4633.6 becomes "4634".
    status.kwaliteit = 4633.6;
    status.nietIngedeeld = 2;
    status.aangeslagen = true;
    status.stamklasAantal = 2;
    status.stamklasLeerlingen = {14, 15};
    status.klassenclusterLijn = 2;
    const RecordingCanvas dc = Teken(61);
    const CGrid& g = *paneel.grid;
    // P = 2: the status rows are -6, -5 and -4.
    struct Verwacht {
        int kolom, rij;
        std::string tekst;
    };
    // The period figures start at row -(P + 1), so with P = 2 index 0 lies on row -3 and index 1
    // on row -2: a.At(0) = 7 is found at (-6, -3) and b.At(1) = 5 at (-5, -2).
    for (const Verwacht& v : std::vector<Verwacht>{
             {2, -6, "61"},
             {2, -5, "12"},
             {12, -6, "!!!!"},
             {10, -4, "bruto kwaliteit:"},
             {9, -6, "3"},
             {9, -5, "40"},
             {4, -4, "2"},
             {13, -4, "4634"},
             {-6, -6, "bruto roosterbr: 9"},
             {-6, -3, "7"},
             {-5, -2, "5"},
             {-4, -3, "2"},
             {-6, 1, "H4A: 14"},
             {-6, 2, "H4B: 15"},
             {-2, 3, "cluster 3:  "},
             {-3, 1, "3/2"},
             {-3, 2, "0"},
         }) {
        SCOPED_TRACE(v.tekst);
        EXPECT_EQ(CelOp(dc, g, v.kolom, v.rij).tekst, v.tekst);
    }
    EXPECT_EQ(CelOp(dc, g, 12, -6).achtergrond, Rgb(209, 248, 219));
    EXPECT_EQ(CelOp(dc, g, -2, 2).achtergrond, Rgb(255, 255, 128));
    EXPECT_EQ(CelOp(dc, g, -2, 1).achtergrond, kWhite);
    EXPECT_FALSE(CelOp(dc, g, 11, -6).getekend) << "no rest-cluster phase";
    EXPECT_FALSE(CelOp(dc, g, 18, -5).getekend) << "no time wishes";

    // The switch sits in the panel and not in the status, so the same status painted again now
    // shows the text.
    paneel.tijdwensenActief = true;
    EXPECT_EQ(CelOp(Teken(), g, 18, -5).tekst, "TIJDWENSEN");
}

TEST_F(PaneelTest, RestClusterRunShowsTheSolversPhaseAndWidths) {
    status.soort = RunSoort::Restclusters;
    // The phase text is built from three figures, restarts first and then level over variables: 3,
    // 2 and 5 give "fase 3 (2/5)".
    status.herstarts = 3;
    status.niveau = 2;
    status.variabelen = 5;
    status.restStatus = 17;
    status.brutoBreedte = 7;
    status.nettoBreedte = 5;
    // Switched on to show that this kind of run leaves the time wishes cell empty all the same.
    paneel.tijdwensenActief = true;
    const RecordingCanvas dc = Teken();
    const CGrid& g = *paneel.grid;
    EXPECT_EQ(CelOp(dc, g, 11, -6).tekst, "fase 3 (2/5)");
    EXPECT_EQ(CelOp(dc, g, 11, -6).achtergrond, Rgb(243, 201, 71));
    // The cell that holds the round counter in a scheme run shows the solver's status here.
    EXPECT_EQ(CelOp(dc, g, 2, -5).tekst, "17");
    EXPECT_EQ(CelOp(dc, g, -6, -6).tekst, "bruto/netto r.b.: 7/5");
    EXPECT_FALSE(CelOp(dc, g, 12, -6).getekend);
    EXPECT_FALSE(CelOp(dc, g, 18, -5).getekend);
}

// The background depends on the lock first: an unlocked group is white whatever its other marks. A
// locked one is green, blue when class-wide, red when linked and purple when both; without
// students the links do not count and green remains. The letter turns red above the maximum, so 5
// with maximum 4 but not 5 with maximum 5. On the red background another letter colour is used, as
// red on red could not be read.
TEST_F(PaneelTest, GroupCellsTakeTheirColoursFromMarksLinksAndMaxima) {
    status.maximaControle = true;
    struct Geval {
        int aantal;
        bool vast, gekoppeld, klassikaal;
        int maximum;
        std::string tekst;
        Color achtergrond, letter;
    };
    const Color rood = Rgb(240, 100, 100);
    const std::vector<Geval> gevallen{
        {0, true, false, false, 30, "", Rgb(35, 207, 79), kBlack},
        {0, false, true, true, 30, "", kWhite, kBlack},
        {5, true, true, true, 30, "5", Rgb(202, 115, 198), kBlack},
        {5, true, true, true, 4, "5", Rgb(202, 115, 198), rood},
        {5, true, true, false, 30, "5", rood, kBlack},
        {5, true, true, false, 4, "5", rood, Rgb(240, 125, 232)},
        {5, true, false, true, 30, "5", Rgb(100, 110, 220), kBlack},
        {5, true, false, false, 4, "5", Rgb(35, 207, 79), rood},
        {5, false, true, true, 4, "5", kWhite, rood},
        {5, false, false, false, 5, "5", kWhite, kBlack},
    };
    for (const Geval& g : gevallen) {
        // Each case writes every field of this one cell again, so nothing carries over from the
        // case before. The weight is kept at 100 per student to agree with the count.
        status.aantallen.Set(2, 3, static_cast<std::uint16_t>(g.aantal));
        status.gewichten.Set(2, 3, g.aantal * 100);
        status.vast[2][3] = g.vast;
        status.gekoppeld[2][3] = g.gekoppeld;
        status.klassikaal[2][3] = g.klassikaal;
        status.maxima.Set(2, 3, static_cast<std::uint16_t>(g.maximum));
        const Cel cel = CelOp(Teken(), *paneel.grid, 2, 3);
        SCOPED_TRACE(::testing::Message()
                     << g.aantal << g.vast << g.gekoppeld << g.klassikaal << " max " << g.maximum);
        EXPECT_EQ(cel.tekst, g.tekst);
        EXPECT_EQ(cel.achtergrond, g.achtergrond);
        EXPECT_EQ(cel.letter, g.letter);
    }

    // Weights with two decimals; over the maximum by whole students.
    paneel.statistiekModus = 2;
    // Weights are in hundredths: 450 reads "4.50" and counts as 4 whole students, not above the
    // maximum of 4, while 500 counts as 5 and is. The count is still 5 from the last case, so the
    // black letter shows that the weight is compared in this mode.
    status.gewichten.Set(2, 3, 450);
    status.maxima.Set(2, 3, 4);
    status.vast[2][3] = 0;
    EXPECT_EQ(CelOp(Teken(), *paneel.grid, 2, 3).tekst, "4.50");
    EXPECT_EQ(CelOp(Teken(), *paneel.grid, 2, 3).letter, kBlack);
    status.gewichten.Set(2, 3, 500);
    EXPECT_EQ(CelOp(Teken(), *paneel.grid, 2, 3).letter, rood);
}

// The status rows start at -(P + 4): -6 with two periods, -4 with none. Only the status is set to
// zero periods here, not the department behind the grid, so the rows follow the status.
TEST_F(PaneelTest, WithoutPeriodsTheStatusRowsSitJustAboveTheNames) {
    status.aantalPerioden = 0;
    status.rondeTeller = 4;
    const RecordingCanvas dc = Teken(9);
    const CGrid& g = *paneel.grid;
    EXPECT_EQ(CelOp(dc, g, 2, -4).tekst, "9");
    EXPECT_EQ(CelOp(dc, g, 2, -3).tekst, "4");
    EXPECT_EQ(CelOp(dc, g, 10, -2).tekst, "bruto kwaliteit:");
    for (const auto& op : dc.OpsOf(RecordingCanvas::OpKind::Fill))
        EXPECT_NE(op.color, Rgb(200, 150, 200)) << "a period cell";
}

TEST_F(PaneelTest, EveryPaintOfTheControllerIsWholeAndFromTheSnapshot) {
    BouwProefafdeling(b);
    b.Sorteer();
    b.indeler().Indelen();
    CRunController run;
    run.Reset(b.afd().m_periodeCapaciteit, &b.afd().m_aantalPerioden);
    run.UpdateFromAfdeling(b.afd(), nullptr);
    run.SetRondeTeller(6);
    const CRunStatus s = run.GetStatus();
    EXPECT_EQ(s.rondeTeller, 6);
    EXPECT_EQ(s.nietIngedeeld, b.afd().m_aantalNietIngedeeld);
    EXPECT_DOUBLE_EQ(s.kwaliteit, b.afd().m_kosten);
    // The first group with students, by position; the snapshot by number.
    const CVak* vak = nullptr;
    int lijn = 0;
    // Both loops also stop on vak, so the first hit ends the search. Its position must be turned
    // into a number for the snapshot and for the grid column; using the position there could read
    // another subject.
    for (int a = 1; a <= b.afd().m_aantalVakken && !vak; ++a)
        for (int l = 1; l <= b.afd().m_aantalLijnen && !vak; ++l)
            if (b.afd().m_groepAantal(a, l) > 0) {
                vak = b.afd().GetVakOpPositie(a);
                lijn = l;
            }
    ASSERT_NE(vak, nullptr);
    const int groep = b.afd().m_groepAantal(vak->m_positie, lijn);
    EXPECT_EQ(s.aantallen(vak->m_nummer, lijn), groep);

    RecordingCanvas eerste;
    RecordingCanvas tweede;
    TekenRunStatus(eerste, paneel, run.GetStatus(), run.GetSeconden());
    TekenRunStatus(tweede, paneel, run.GetStatus(), run.GetSeconden());
    TekenRunStatus(tweede, paneel, run.GetStatus(), run.GetSeconden());
    // Twice the texts after two equal paints means that the second paint skipped nothing for being
    // unchanged.
    EXPECT_EQ(tweede.Texts().size(), 2 * eerste.Texts().size());
    EXPECT_EQ(CelOp(eerste, *paneel.grid, vak->m_nummer, lijn).tekst, std::to_string(groep));
    EXPECT_EQ(CelOp(eerste, *paneel.grid, 2, -5).tekst, "6");
}
