/*
 * Paints the view on a canvas that records the drawing calls and checks the text, colours, width
 * and order of what was drawn. A test changes the document, its department or the frame, calls
 * Teken for a new recording, and looks cells up by column and row through Op. A recording keeps
 * what was painted, so one made before a change can be compared with one made after it. Two tests
 * paint during a run, when the cells have to come from a copy and a snapshot. Redraw requests,
 * scroll sizes and timers are read from the window host instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "model/Palet.h"
#include "views/ViewHulp.h"

namespace {

// A cell as a test expects it; an empty colour is not checked.
struct Verwacht {
    // Columns left of the subjects and rows above the lines are zero or negative; subjects and
    // cluster lines count from 1.
    int kolom, rij;
    std::string tekst;
    std::optional<Color> achtergrond = std::nullopt;
    std::optional<Color> letter = std::nullopt;
};

// Checks the listed cells and nothing else: a cell that is drawn but not listed goes unnoticed, so
// texts that must be absent need a check of their own.
void ExpectCellen(SchemaDoc& s, const RecordingCanvas& dc, const std::vector<Verwacht>& cellen) {
    for (const Verwacht& v : cellen) {
        SCOPED_TRACE("(" + std::to_string(v.kolom) + ", " + std::to_string(v.rij) + ") " + v.tekst);
        // Where texts were drawn over each other from the same cell, Op answers the last one,
        // which is what the user would see.
        const Cel cel = s.Op(dc, v.kolom, v.rij);
        EXPECT_TRUE(cel.getekend);
        EXPECT_EQ(cel.tekst, v.tekst);
        // The text is compared in any case, a colour only when the test gives one; an expected
        // empty text thus still asks for a drawn cell.
        if (v.achtergrond) {
            EXPECT_EQ(cel.achtergrond, *v.achtergrond);
        }
        if (v.letter) {
            EXPECT_EQ(cel.letter, *v.letter);
        }
    }
}

// TekstIndex answers the place of the text in the drawing order and a negative number when it was
// not drawn, so index 0 counts as found.
bool HeeftTekst(const RecordingCanvas& dc, const std::string& tekst) {
    return TekstIndex(dc, tekst) >= 0;
}

class Druv98ViewTest : public ::testing::Test {
  protected:
    SchemaDoc s;
    CAfdeling& afd() { return s.afd(); }
    int Wi() const { return s.wi->m_nummer; }
};

}  // namespace

// P = 2: the status rows are -6 and -5, the caption row -4, the periods -3
// and -2. Five subjects (the home classes' "stam" first), T = 1: the link
// tables start at columns 7 and 11.
TEST_F(Druv98ViewTest, SchemeModeDrawsTheHeadersTheLinksAndTheGroups) {
    // The path has to be set before the paint, as it is shown in the status cell at column 5, row
    // -5.
    s.doc.WijzigUitwissel().m_kqcPad = "/data/les.kqc";
    const RecordingCanvas dc = s.Teken();
    // Taken from the document and rounded the same way, so the test does not depend on the exact
    // quality of the fixture's scheme.
    const std::string kwaliteit =
        std::to_string(std::lround(s.doc.GetNettoKwaliteit()));  // positive here
    // A link takes four columns: subject and line of the first group, then of the second. The
    // fixture's parallel link, wi 1 with ak 3, so fills columns 7 to 10, and those two groups turn
    // red. The figures of row -3 stand under their captions in row -4: a total of 10 less 8 for
    // the clusters leaves 2 for the classes.
    ExpectCellen(s, dc,
                 {
                     {-1, -1, "Aantal lln=>", kWhite},
                     {-6, -1, "numeriek", Palet::Lichtgroen},
                     {-1, -3, "periode 1", Palet::Grijs},  // the current period
                     {-1, -2, "periode 2", kWhite},
                     {-6, -6, "Doc ??", Palet::DocentGrijsblauw},
                     {-4, -6, "Lok ??", Palet::LokaalCyaan},
                     {-1, 1, "1: ", kWhite},
                     {-1, 4, "4: ", kWhite},
                     {-2, -1, "Leeg-", kWhite},
                     {-2, 0, "loop", kWhite},
                     {-1, 0, "cluster", kWhite},
                     {-2, 2, "2 ", kWhite},  // one period set value: the text has no slash
                     {7, 0, " Parallel: ", kWhite},
                     {7, 1, "wi"},
                     {8, 1, "1"},
                     {9, 1, "ak"},
                     {10, 1, "3", kWhite},
                     {11, 0, " Identiek: "},
                     {11, 1, "ak"},
                     {14, 1, "4"},
                     {0, -6, "roosterplan geldig", Palet::Goud},
                     {1, -4, "Niet ingedeeld:", Palet::Groen},
                     {4, -4, "0", Palet::Groen},
                     {10, -4, "netto kwaliteit:", Palet::Groen},
                     {13, -4, kwaliteit, Palet::Groen},
                     {-6, -5, "netto roosterbr: 10", kWhite},
                     {-6, -4, "tot"},
                     {-5, -4, "clu"},
                     {-4, -4, "kla"},
                     {-3, -4, "min"},
                     {-3, -3, "7", Palet::Lichtgroen},
                     {-6, -3, "10", Palet::Violet},
                     {-5, -3, "8", Palet::Rood},
                     {-4, -3, "2", Palet::Lichtgeel},  // tot minus cluster
                     {8, -6, "(geordend)", kWhite},
                     {5, -5, "KQC: /data/les.kqc", kWhite},
                     // wi: hours per period, students, name, groups.
                     {2, -3, "1", kWhite},
                     {2, -2, "2", kWhite},
                     {2, -1, "4", kWhite},
                     {2, 0, "wi", kWhite},
                     {2, 1, "2", Palet::Rood, kBlack},  // parallel link
                     {2, 2, "2", Palet::Groen},         // fixed
                     {2, 3, "", kWhite},
                     {3, 2, "1", Palet::Blauw},  // identical link
                     // The class-wide subject: all students, pale yellow lines.
                     {5, -1, "5"},
                     {5, 0, "gs", Palet::Lichtgeel},
                     {5, 1, "", Palet::Bleekgeel},
                 });
    // Five subjects: no filler beyond column 15.
    EXPECT_FALSE(s.Op(dc, 16, -4).getekend);
    // A cell where nothing was drawn reads as width 0.
    EXPECT_EQ(s.Op(dc, 16, -4).breedte, 0);
    // The pen of every frame.
    for (const auto& op : dc.OpsOf(RecordingCanvas::OpKind::Line)) {
        EXPECT_EQ(op.pen.color, Palet::Rasterlijn);
    }
}

TEST_F(Druv98ViewTest, TheHomeClassTableStandsBelowItsHeader) {
    const RecordingCanvas dc = s.Teken();
    const Color geel = Palet::Bleekgeel;
    // A class takes one row: its letter in column -7, name in -6, number of students in -4 and
    // boys/girls in -3. The last two have to agree: 1 + 1 = 2 for the first class, 2 + 1 = 3 for
    // the second.
    ExpectCellen(s, dc,
                 {
                     {-7, 0, "Stamklassen", geel},
                     {-4, 0, "ll", geel},
                     {-3, 0, "j/m", geel},
                     {-7, 1, "[A]", geel},
                     {-6, 1, "HAVO4A", geel},
                     {-4, 1, "2", geel},
                     {-3, 1, "1/1", geel},  // boys (1), girls (0)
                     {-7, 2, "[B]"},
                     {-6, 2, "HAVO4B"},
                     {-4, 2, "3"},
                     {-3, 2, "2/1"},
                 });
    // There are two home classes, so the table ends after row 2.
    EXPECT_FALSE(s.Op(dc, -7, 3).getekend);

    // Absent without home classes (none left) or unsorted.
    afd().InvalidateSort();
    // Without a valid sort the table, the quality figures and the caption of the totals disappear
    // together, while the status cell stays and says so.
    const RecordingCanvas ongesorteerd = s.Teken();
    EXPECT_FALSE(HeeftTekst(ongesorteerd, "Stamklassen"));
    EXPECT_EQ(s.Op(ongesorteerd, 8, -6).tekst, "(niet geordend)");
    EXPECT_FALSE(HeeftTekst(ongesorteerd, "Niet ingedeeld:"));
    EXPECT_FALSE(HeeftTekst(ongesorteerd, "tot"));
}

TEST_F(Druv98ViewTest, StatisticsModesShowWeightsWithTheirDecimals) {
    struct Geval {
        // -1 is the numeric mode; 0, 1 and 2 are the statistics modes with that number of
        // decimals.
        int modus;
        std::string kop;
        Color kopKleur;
        // With no decimals 3.50 is shown as 4 and 1.50 as 2, the same texts as in numeric mode.
        // The heading, its colour and the boys/girls cell are what tell those two modes apart.
        std::string wiLeerlingen;  // 350 hundredths
        std::string wiGroep1;      // An and Bo: 150
        std::string klasA;         // An and Bo again
        std::string klasAGeslacht;
    };
    // The numeric case comes back at the end to show that nothing of the statistics modes sticks,
    // the boys/girls cell included.
    for (const Geval& g : {
             Geval{-1, "numeriek", Palet::Lichtgroen, "4", "2", "2", "1/1"},
             Geval{0, "statistisch (0 dec)", Palet::Roze, "4", "2", "2", ""},
             Geval{1, "statistisch (1 dec)", Palet::Roze, "3.5", "1.5", "1.5", ""},
             Geval{2, "statistisch (2 dec)", Palet::Roze, "3.50", "1.50", "1.50", ""},
             Geval{-1, "numeriek", Palet::Lichtgroen, "4", "2", "2", "1/1"},
         }) {
        SCOPED_TRACE(g.modus);
        // The mode belongs to the frame and not to the document; the view asks for it when it
        // paints.
        s.frame.SetStatistiekModus(g.modus);
        const RecordingCanvas dc = s.Teken();
        ExpectCellen(s, dc,
                     {
                         {-6, -1, g.kop, g.kopKleur},
                         {Wi(), -1, g.wiLeerlingen},
                         {Wi(), 1, g.wiGroep1},
                         {-4, 1, g.klasA},
                         {-3, 1, g.klasAGeslacht},
                     });
    }
    // A view outside a window shows one decimal.
    CDruv98View los(s.doc);
    EXPECT_EQ(los.GetStatistiekModus(), 1);
}

TEST_F(Druv98ViewTest, OverpaintingFollowsTheOrderOfThePaint) {
    afd().m_gebruikTurbo = true;
    RecordingCanvas dc = s.Teken();
    // "Leeg-" covers the right half of "TURBO".
    EXPECT_EQ(s.Op(dc, -3, -1).tekst, "TURBO");
    // Two columns of 32 pixels less one for the grid line: 63. The text starts in column -3, so it
    // runs under the cell in column -2.
    EXPECT_EQ(s.Op(dc, -3, -1).breedte, 2 * 32 - 1);
    // A higher index means drawn later, and what is drawn later lies on top. Swapping the two
    // paint steps would leave "TURBO" whole and hide "Leeg-".
    EXPECT_GT(TekstIndex(dc, "Leeg-"), TekstIndex(dc, "TURBO"));

    // In numeric mode "DEFAULT" covers "loop" and "cluster".
    s.doc.m_schemaModus = 0;
    dc = s.Teken();
    // "loop" is drawn from this same cell, so finding "DEFAULT" here already shows that it came
    // last; the index checks below cover "cluster" in the next column too.
    EXPECT_EQ(s.Op(dc, -2, 0).tekst, "DEFAULT");
    EXPECT_GT(TekstIndex(dc, "DEFAULT"), TekstIndex(dc, "cluster"));
    EXPECT_GT(TekstIndex(dc, "DEFAULT"), TekstIndex(dc, "loop"));
}

TEST_F(Druv98ViewTest, PackageChangeModeDrawsOnlyTheNames) {
    // The scheme flag is left as it was, so this flag has to win over it.
    s.doc.m_pakketWijzigen = 1;
    const RecordingCanvas dc = s.Teken();
    // Compares the full list of texts in drawing order, so one extra text anywhere makes it fail.
    EXPECT_EQ(dc.Texts(),
              (std::vector<std::string>{"Pakketwijzigingsmodus. Overige opties niet toegankelijk",
                                        "stam", "wi", "ak", "du", "gs"}));
    EXPECT_EQ(s.Op(dc, -3, -1).achtergrond, Palet::Roze);
    // The banner runs over 15 columns: 15 * 32 - 1 = 479 pixels.
    EXPECT_EQ(s.Op(dc, -3, -1).breedte, 15 * 32 - 1);
    EXPECT_EQ(s.Op(dc, 5, 0).achtergrond, Palet::Lichtgeel);
}

TEST_F(Druv98ViewTest, EachModeDrawsItsOwnCells) {
    DocLokCSOP& docenten = s.doc.GetDocenten();
    VoegHouderToe(docenten, "JAN", {{Wi(), 1}});
    VoegHouderToe(docenten, "PIET", {{Wi(), 2}});
    // Sets the fixed code of a group, apart from the teacher who holds it. SetGroepNaam wants the
    // group's position within the subject, so the line is converted first.
    docenten.SetGroepNaam(Wi(), docenten.PositieInVak(Wi(), 1), "JAN");
    // ak's fixed code is held by nobody: its name turns red.
    docenten.SetGroepNaam(s.ak->m_nummer, docenten.PositieInVak(s.ak->m_nummer, 2), "KEES");
    // Added in lower case while the group shows "JAN": the teacher must be found whatever the
    // case. PIET is not added, which gives his name the red letter.
    s.tijdwensen.FindOrAddDocent("jan");
    s.tijdwensen.SetActive(true);
    afd().m_maxima(Wi(), 1) = 12;
    afd().m_maxima(Wi(), 3) = 1;
    afd().m_optima(Wi(), 1) = 9;

    struct Geval {
        const char* naam;
        // A plain function pointer, so the lambdas can capture nothing and work on the document
        // they are given. They set just the flags in which their mode differs from the reset in
        // the loop.
        void (*zet)(CDruv98Doc&);
        std::vector<Verwacht> cellen;
        // Texts that belong to other modes and must not turn up in this one.
        std::vector<std::string> afwezig;
    };
    // The cases share one document, with the teachers, maxima and optimum set above; just the mode
    // flags differ between them.
    const std::vector<Geval> gevallen{
        {"numeric, maxima",
         [](CDruv98Doc& d) { d.m_schemaModus = 0; },
         {
             {1, -5, "MAXIMA", Palet::Oranje},
             {-2, 0, "DEFAULT", Palet::Groen},
             {2, 0, "18", Palet::Rood},  // (12 + 30 + 1 + 30) / 4
             {2, -4, "wi", kWhite},      // the name on the caption row
             {2, 1, "12", Palet::Lichtgrijs},
             {2, 3, "1", kWhite},  // no group there
             {2, -1, "4"},
         },
         {"Niet ingedeeld:", "Stamklassen", "(geordend)", "Backsp <--"}},
        {"numeric, optima",
         [](CDruv98Doc& d) {
             d.m_schemaModus = 0;
             // Numeric mode shows maxima or optima by this one flag; the 9 set above replaces the
             // 12 in the same cell.
             d.m_maximaModus = 0;
         },
         {{1, -5, "OPTIMA", Palet::Groen}, {2, 1, "9", Palet::Lichtgrijs}},
         {"MAXIMA"}},
        {"teacher entry",
         [](CDruv98Doc& d) {
             // The scheme flag goes off along with it; the loop has just switched it on.
             d.m_schemaModus = 0;
             d.m_docentInvoer = 1;
         },
         {
             {1, -5, "DOCENTEN", Palet::DocentGrijsblauw},
             {5, -6, " Klik links = voer docent in", kWhite},
             {5, -5,
              " Klik rechts op groep, vak of 'DOCENTEN' om plaatsingsvolgorde per vak vast te "
              "leggen."},
             {2, 0, "wi", kWhite},
             {2, 1, "JAN", Palet::Groen, kBlack},  // its fixed code, a known teacher
             {2, 2, "PIET", kWhite, Palet::Rood},  // unknown to the time wishes
             {2, 3, "", Palet::Olijf},             // no group
             {3, 0, "ak", Palet::Rood},            // a fixed code not held
             {3, 3, "", Palet::DocentGrijsblauw},  // a group without a code
             {5, 0, "gs", Palet::Lichtgeel},
             {5, 1, "", Palet::Lichtgeel},  // class-wide, home class 1
             {5, 3, "", Palet::Olijf},      // beyond the two home classes
         },
         {"LOKALEN", "DEFAULT"}},
        {"room entry",
         [](CDruv98Doc& d) {
             // The codes above were given to teachers and not to rooms. The same groups are
             // therefore blank here, and the name of ak stays white instead of red.
             d.m_schemaModus = 0;
             d.m_lokaalInvoer = 1;
         },
         {
             {1, -5, "LOKALEN", Palet::LokaalCyaan},
             {5, -6, " Klik links = voer lokaal in"},
             {2, 1, "", Palet::LokaalCyaan},
             {2, 3, "", Palet::Zeegroen},
             {3, 0, "ak", kWhite},
         },
         {"DOCENTEN"}},
        {"parallel",
         [](CDruv98Doc& d) {
             d.m_schemaModus = 0;
             d.m_parallelModus = 1;
         },
         {
             {-7, -4, "Klik (LINKER-knop) een groep aan die parallel geroosterd moet worden.",
              kWhite},
             {-7, -5, "Klik (RECHTER-knop) een groep aan die identiek moet worden.", kWhite},
             {7, -1, "Backsp <--", Palet::Roze},
             {11, -1, "Delete", Palet::Lavendel},
             {2, 1, "1"},  // the scheme's own drawing: line numbers
         },
         {"Niet ingedeeld:", "Stamklassen"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Back to the scheme mode with maxima before each case, else the entry flag of one case
        // would still be on in the next.
        s.doc.m_schemaModus = 1;
        s.doc.m_maximaModus = 1;
        s.doc.m_docentInvoer = s.doc.m_lokaalInvoer = s.doc.m_parallelModus = 0;
        g.zet(s.doc);
        const RecordingCanvas dc = s.Teken();
        ExpectCellen(s, dc, g.cellen);
        for (const std::string& t : g.afwezig) EXPECT_FALSE(HeeftTekst(dc, t)) << t;
    }
}

TEST_F(Druv98ViewTest, ParallelModeHighlightsTheChosenGroupAndTheCurrentLinks) {
    s.doc.m_schemaModus = 0;
    s.doc.m_parallelModus = 1;
    // Puts the first choice straight into the table, as a click on wi 2 would leave it. The cast
    // is needed because braces do not allow narrowing an int to 16 bits.
    afd().m_doorsnedeKoppelingen.m_nieuwEerste = {nullptr, static_cast<std::int16_t>(Wi()), 2};
    afd().m_identiekKoppelingen->m_nieuwEerste = {nullptr,
                                                  static_cast<std::int16_t>(s.du->m_nummer), 4};
    const RecordingCanvas dc = s.Teken();
    // With a group chosen, the prompt names it by subject and line and takes the colour of the
    // group's own highlight: one colour for the parallel choice, another for the identical one.
    ExpectCellen(
        s, dc,
        {
            {-7, -4,
             "Klik (LINKER-knop) een groep aan waarmee wi cluster 2 parallel geroosterd "
             "moet worden.",
             Palet::Roze},
            {-7, -5, "Klik (RECHTER-knop) een groep aan waarmee du cluster 4 identiek moet worden.",
             Palet::Lavendel},
            {Wi(), 2, "2", Palet::Roze},                // the chosen parallel group
            {s.du->m_nummer, 4, "4", Palet::Lavendel},  // the chosen identical group
        });
    // Columns -7 to 0 are eight headers and five subjects follow: 13 * 32 - 1 = 415 pixels.
    EXPECT_EQ(s.Op(dc, -7, -4).breedte, (8 + 5) * 32 - 1) << "every header and subject column";
}

TEST_F(Druv98ViewTest, NetQualityKeepsItsSign) {
    // Without costs the net quality drops below zero, the case the scheme test does not reach.
    afd().m_kosten = 0.0;
    // Below -0.5 the rounded size is at least 1, so the expected text cannot become "-0".
    ASSERT_LT(s.doc.GetNettoKwaliteit(), -0.5);
    const RecordingCanvas dc = s.Teken();
    // Rounds the size and puts the sign before it: -3.2 would give "-3".
    const std::string verwacht = "-" + std::to_string(std::lround(-s.doc.GetNettoKwaliteit()));
    EXPECT_EQ(s.Op(dc, 13, -4).tekst, verwacht);
}

TEST_F(Druv98ViewTest, GroupsShowTheCurrentStudentAndTheAbsoluteMaximum) {
    s.doc.m_individueel = 1;
    // The student's own groups, wi 1 and ak 2, are drawn in a darkened form of their usual colour.
    afd().SelectLeerling(1);  // Jansen: wi on line 1, ak on line 2
    afd().m_absoluutMaximum = true;
    // wi 1 and ak 3 hold two students each, so a maximum of 1 puts them over it. Both are halves
    // of the parallel link and have a red background; there the letter turns to Rozeviolet.
    afd().m_maxima(Wi(), 1) = 1;
    afd().m_maxima(s.ak->m_nummer, 3) = 1;
    const RecordingCanvas dc = s.Teken();
    ExpectCellen(s, dc,
                 {
                     {Wi(), 1, "2", CGrid::Darken(Palet::Rood), Palet::Rozeviolet},
                     {s.ak->m_nummer, 2, "1", CGrid::Darken(Palet::Blauw), kBlack},
                     {Wi(), 2, "2", Palet::Groen, kBlack},
                     {s.ak->m_nummer, 3, "2", Palet::Rood, Palet::Rozeviolet},
                 });
    // The same excess on a group without a link. Its fixed mark goes as well, and the letter is
    // now plain red.
    afd().m_maxima(Wi(), 2) = 1;
    afd().m_vastMerk[Wi()][2] = 0;
    // The mark was written straight into the array, so the line is synchronised after that and
    // before the paint.
    afd().SyncVakLijn(Wi(), 2);
    EXPECT_EQ(s.Op(s.Teken(), Wi(), 2).letter, Palet::Rood);
}

TEST_F(Druv98ViewTest, ManySubjectsFillTheCaptionRowBeyondColumnFifteen) {
    // Twelve more on top of the fixture's five make 17 subjects, two beyond column 15.
    for (int i = 0; i < 12; ++i) MaakVak(afd(), "v" + std::to_string(i), {1}, i);
    s.doc.UpdateAfdeling(false);
    const RecordingCanvas dc = s.Teken();
    ASSERT_EQ(afd().GetAantalVakken(), 17);
    EXPECT_TRUE(s.Op(dc, 16, -4).getekend);
    EXPECT_EQ(s.Op(dc, 16, -4).tekst, "");
    // One empty cell covers columns 16 and 17 together: 2 * 32 - 1 = 63 pixels.
    EXPECT_EQ(s.Op(dc, 16, -4).breedte, 2 * 32 - 1);
}

TEST_F(Druv98ViewTest, UpdatesFollowTheSchemeAndRedrawAnEditedColumnOnly) {
    // Building the fixture may already have asked for redraws; from here on the counts are those
    // of this test.
    s.host.invalidaties.clear();
    s.host.alles = 0;
    // An update without a hint redraws the whole window and also brings the scroll range and the
    // department's column count in line with the scheme.
    s.doc.UpdateAllViews();
    EXPECT_EQ(s.host.alles, 1);
    EXPECT_EQ(s.host.scroll, s.doc.GetSchemaSize());
    EXPECT_EQ(afd().m_columns, afd().GetAantalVakken());

    // With this hint and a subject, two areas are redrawn instead of the window: the subject's
    // column and the status rows, whose figures can change with the edit.
    s.doc.UpdateAllViewsHint(2, s.wi);
    EXPECT_EQ(s.host.alles, 1);
    ASSERT_EQ(s.host.invalidaties.size(), 2u);
    const Rect kolom = s.host.invalidaties[0];
    EXPECT_EQ(kolom.left, afd().XOf(Wi()));
    // One pixel past the start of the next column, so that the grid line between the two is
    // redrawn as well.
    EXPECT_EQ(kolom.right, afd().XOf(Wi() + 1) + 1);
    EXPECT_EQ(kolom.top, 0);
    EXPECT_GE(kolom.bottom, afd().YOf(5));
    EXPECT_EQ(s.host.invalidaties[1].bottom, afd().YOf(-3) + 1) << "the status rows";

    s.view.OnTimer(CViewLijst::kRunTimer);
    EXPECT_EQ(s.host.alles, 2);
}

TEST_F(Druv98ViewTest, DuringARunOnlyTheCopyAndTheSnapshotAreDrawn) {
    // Painted before the run starts, as the reference for what the copy has to hold.
    const RecordingCanvas voor = s.Teken();
    s.doc.OnMakeSchema();
    ASSERT_EQ(s.doc.GetRunController().GetRunSoort(), RunSoort::SchemaMaker);
    // The view repaints itself by this timer, once in 1000 milliseconds, as long as the run lasts.
    EXPECT_EQ(s.host.timers[CViewLijst::kRunTimer], 1000);
    const int scrollZetten = s.host.scrollZetten;
    s.doc.UpdateAllViews();
    EXPECT_EQ(s.host.scrollZetten, scrollZetten) << "the scroll range stays";

    const RecordingCanvas dc = s.Teken();
    // These cells depend on the live scheme, so they are left out during a run; both forms of the
    // validity text are checked, as either one would be wrong.
    for (const char* t : {"Leeg-", "roosterplan geldig", "roosterplan niet geldig", "(geordend)"})
        EXPECT_FALSE(HeeftTekst(dc, t)) << t;
    ExpectCellen(s, dc,
                 {
                     {-2, -6, "Rekentijd:"},
                     {-3, -5, "Aantal indelingen:"},
                     {4, -6, "Verbetering nr:"},
                     {4, -5, "Gevonden op tijd:"},
                     {Wi(), 0, "wi"},
                     {Wi(), -3, "1"},
                     {-7, 1, "[A]"},
                 });
    // The panel comes last: over "Doc" and over the line labels.
    EXPECT_EQ(s.Op(dc, -6, -6).tekst.rfind("bruto roosterbr: ", 0), 0u);
    // The snapshot's panel writes its own label from column -2, where the scheme mode has "1: " in
    // column -1.
    EXPECT_EQ(s.Op(dc, -2, 1).tekst, "cluster 1:  ");
    // The figure after the name depends on how far the search is, so just the start is compared;
    // the same goes for other texts of the panel.
    EXPECT_EQ(s.Op(dc, -6, 1).tekst.rfind("HAVO4A: ", 0), 0u);
    EXPECT_GT(TekstIndex(dc, "bruto kwaliteit:"), TekstIndex(dc, "Gevonden op tijd:"));
    // What the copy holds is what was shown before the run.
    for (const auto& [kolom, rij] :
         std::vector<std::pair<int, int>>{{Wi(), 0}, {Wi(), -1}, {5, 0}, {-7, 2}, {7, 1}, {11, 1}})
        EXPECT_EQ(s.Op(dc, kolom, rij).tekst, s.Op(voor, kolom, rij).tekst);

    s.doc.StopRun();
    // Stopping has to remove the timer, not just leave it idle; the host no longer lists it.
    EXPECT_EQ(s.host.timers.count(CViewLijst::kRunTimer), 0u);
    const RecordingCanvas na = s.Teken();
    EXPECT_TRUE(HeeftTekst(na, "Leeg-"));
    EXPECT_FALSE(HeeftTekst(na, "Rekentijd:"));
}

TEST_F(Druv98ViewTest, PrintingDrawsEveryCellWhite) {
    RecordingCanvas dc;
    dc.SetPrinting(true);
    // An empty window size, so the painted area comes from the scheme alone.
    s.view.Teken(dc, {});
    for (const auto& op : dc.OpsOf(RecordingCanvas::OpKind::Fill)) {
        EXPECT_EQ(op.color, kWhite);
    }
    EXPECT_TRUE(HeeftTekst(dc, "Aantal lln=>"));
    // The paint covers the scheme, and the window when it is larger.
    const auto fills = dc.OpsOf(RecordingCanvas::OpKind::Fill);
    // front() on an empty list is undefined, so the test stops here when nothing was filled.
    ASSERT_FALSE(fills.empty());
    // The first fill is the background, under the cells that follow.
    EXPECT_EQ(fills.front().rect, (Rect{0, 0, s.doc.GetSchemaSize().cx, s.doc.GetSchemaSize().cy}));
    RecordingCanvas scherm;
    // Wider than the scheme but lower than it: the width comes from the window, the height from
    // the scheme. The larger one is thus taken for each direction apart.
    s.view.Teken(scherm, {5000, 20});
    EXPECT_EQ(scherm.OpsOf(RecordingCanvas::OpKind::Fill).front().rect,
              (Rect{0, 0, 5000, s.doc.GetSchemaSize().cy}));
    EXPECT_EQ(scherm.OpsOf(RecordingCanvas::OpKind::Fill).front().color, Palet::Achtergrond);
}

// Uses a large department so that the search is still busy while the paints go on. The worker
// writes the department during that time, so a paint that read it directly would race with it and
// could show half-changed cells.
TEST(Druv98ViewRun, PaintsOnlyCopiesWhileTheWorkerChangesTheDepartment) {
    SchemaDoc s;
    const std::vector<CVak*> vakken = MaakGroteAfdeling(s);
    // Made before the worker starts, when the department can still be read directly.
    const RecordingCanvas voor = s.Teken();

    s.doc.OnMakeSchema();
    // Without a running worker the loop would prove nothing, so the test ends here.
    ASSERT_TRUE(s.doc.GetRunController().IsRunning());
    // The steady clock does not jump when the system time is set, so the loop lasts its 300
    // milliseconds.
    const auto einde = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int paints = 0;
    while (std::chrono::steady_clock::now() < einde) {
        const RecordingCanvas dc = s.Teken();
        // The names come from the copy, the groups from the snapshot.
        EXPECT_EQ(s.Op(dc, vakken[3]->m_nummer, 0).tekst, "v3");
        // The home class row is in the copy as well, so it must read the same in each paint as
        // before the run.
        EXPECT_EQ(s.Op(dc, -7, 4).tekst, s.Op(voor, -7, 4).tekst);
        ++paints;
    }
    // Guards against a loop that ended after one slow paint and so hardly overlapped with the run.
    EXPECT_GT(paints, 1);
    s.doc.StopRun();
    // Checked at once, without waiting: the run has to be over by the time StopRun returns.
    EXPECT_FALSE(s.doc.GetRunController().IsRunning());
}
