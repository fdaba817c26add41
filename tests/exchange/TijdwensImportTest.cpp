// The time-wish imports: a KQN file's frames, teachers and wish lines, the
// element export, the refusal of frames the database could not keep, a
// restart that keeps every wish, and the overview with its clipboard text.

#include <gtest/gtest.h>

#include "exchange/TijdwensImport.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempFolder.h"

namespace {

// A stored day is 25 characters, with X for the hours outside its frame: Dag("11") is two hours
// and 23 times X. The argument may not be longer than 25, or the unsigned subtraction wraps round.
std::string Dag(const std::string& uren) {
    return uren + std::string(25 - uren.size(), 'X');
}

// Monday 1-4 and 5-6, Tuesday 1-2; Wednesday 1-6 and 7-10 only for the
// teachers after its AA1 line.
const char kKqn[] =
    "AA11 0104 0506\r\n"
    "AA12 0102 0000\r\n"
    "AA18 0104 0506\r\n"
    "AA1x 0104 0506\r\n"
    "ZA001111\r\n"
    "00L,\"JAN\",x\r\n"
    "ZA001100110\r\n"
    "Uk,1,2\r\n"
    "ZT,000,100   \r\n"
    "00K,4A\r\n"
    "ZA0011111111\r\n"
    "00L,PIET\r\n"
    "AA13 0106 0710\r\n"
    "00L,KEES\r\n"
    "ZA00\r\n"
    "ZT,001,010,001,,,,111\r\n";

// GoogleTest builds a new fixture for each test, so database, messages and folder start fresh.
struct TijdwensImportTest : ::testing::Test {
    ScopedScriptedUi s;
    CTijdwensDatabase db;
    TempFolder tmp;
};

TEST_F(TijdwensImportTest, KqnFileGivesFramesTeachersAndWishes) {
    // Set beforehand so that the check further down shows the import switching it off: a KQN file
    // gives a frame for separate days.
    db.SetIedereDagGelijk(true);
    ASSERT_FALSE(ReadKqnTijdwensen(db, kKqn));
    EXPECT_EQ(s.ui.Messages(), (std::vector<std::string>{"De tijdwensen zijn ingelezen."}));
    EXPECT_EQ(db.GetState(), CTijdwensDatabase::kActief);
    EXPECT_FALSE(db.IsIedereDagGelijk());
    EXPECT_TRUE(db.IsNamenGewijzigd());
    EXPECT_EQ(db.GetNamen(), (std::vector<std::string>{"JAN", "PIET", "KEES"}));
    // PIET is in the names but gets no record, since no wish line follows his name before KEES
    // begins. The wishes before JAN and after the 00K line go to no teacher either.
    ASSERT_EQ(db.GetDocentCount(), 2);
    EXPECT_EQ(db.GetDocentAantal(), 2);
    // The digit after AA1 is the day and the two groups are the blocks of hours: "AA11 0104 0506"
    // is Monday 1-4 and 5-6. Day 8 and day x are passed over.
    EXPECT_EQ(db.GetFrame(1), (CTijdwensFrame{1, 4, 5, 6}));
    EXPECT_EQ(db.GetFrame(2), (CTijdwensFrame{1, 2, 0, 0}));
    EXPECT_EQ(db.GetFrame(3), (CTijdwensFrame{1, 6, 7, 10}));
    EXPECT_EQ(db.GetFrame(4), (CTijdwensFrame{0, 0, 0, 0}));

    const CDocentTijdwens& jan = db.GetDocent(0);
    EXPECT_EQ(jan.GetNaam(), "JAN");
    // GetDag counts days from 0 but GetFrame from 1, so Monday is day 0 with frame 1.
    EXPECT_EQ(jan.GetDag(0).Get(), Dag("110011"));
    EXPECT_EQ(jan.GetDag(1).Get(), Dag("11"));
    EXPECT_EQ(jan.GetDag(2).Get(), Dag(""));  // made before Wednesday's frame
    const CDocentTijdwens& kees = db.GetDocent(1);
    EXPECT_EQ(kees.GetDag(0).Get(), Dag("111111"));
    EXPECT_EQ(kees.GetDag(1).Get(), Dag("00"));
    EXPECT_EQ(kees.GetDag(2).Get(), Dag("1111111111"));
    EXPECT_EQ(kees.GetDag(6).Get(), Dag(""));

    // A restart: the file written at exit and read at start-up keeps it all.
    db.SetPath(tmp.File("vorn2.vdb"));
    ASSERT_TRUE(db.WriteDatabase());
    // A second database object, so what is compared below can come from nothing but the file.
    CTijdwensDatabase later;
    later.SetPath(db.GetPath());
    ASSERT_TRUE(later.ReadDatabase());
    ASSERT_EQ(later.GetDocentCount(), 2);
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < kTijdwensDagen; ++d)
            EXPECT_EQ(later.GetDocent(i).GetDag(d).Get(), db.GetDocent(i).GetDag(d).Get())
                << i << " " << d;
    for (int f = 1; f <= 7; ++f) EXPECT_EQ(later.GetFrame(f), db.GetFrame(f));

    // The overview and its clipboard text; the header follows the first record.
    EXPECT_EQ(OverzichtBreedte(db, 0), 60);
    // Ten for each hour: 6 hours give 60, 2 give 20 and 10 give 100, while a day without hours
    // still gets 20. The width counts days from 0; the cells count columns with the name as 0, so
    // Wednesday is 2 here and 3 there.
    EXPECT_EQ(OverzichtBreedte(db, 1), 20);
    EXPECT_EQ(OverzichtBreedte(db, 2), 100);
    EXPECT_EQ(OverzichtBreedte(db, 3), 20);
    EXPECT_EQ(OverzichtCel(db, 1, 0), "KEES");
    EXPECT_EQ(OverzichtCel(db, 1, 3), "1111111111");
    EXPECT_EQ(OverzichtCel(db, 0, 3), "");
    // There is no third record, and the cell is simply empty.
    EXPECT_EQ(OverzichtCel(db, 2, 1), "");
    EXPECT_EQ(OverzichtKladblok(db),
              "Docent\tMa\tMa\tMa\tMa\tMa\tMa\tDi\tDi\r\n"
              "\t1\t2\t3\t4\t5\t6\t1\t2\r\n"
              "JAN\t110011\t11\t\t\t\t\t\r\n"
              "KEES\t111111\t00\t1111111111\t\t\t\t\r\n");
}

TEST_F(TijdwensImportTest, FramesTheDatabaseCouldNotKeepAreRefused) {
    // A good import first, so that the loop can show a refusal leaving the old teacher and frame
    // in place.
    ASSERT_FALSE(ReadKqnTijdwensen(db, "AA11 0104 0506\r\n00L,OUD\r\nZA001\r\n"));
    // Drops the message of that import; the last check needs an empty list to show that a refusal
    // is returned and not shown.
    s.ui.Clear();
    for (const char* kqn : {"AA13 0128 0000\r\n00L,JAN\r\nZA001\r\n",  // EO 28
                            "00L,JAN\r\nZA001\r\n",                    // no frame at all
                            "AA13 0000 0000\r\n00L,JAN\r\n"}) {
        const std::optional<std::string> fout = ReadKqnTijdwensen(db, kqn);
        ASSERT_TRUE(fout) << kqn;
        EXPECT_NE(fout->find("De tijdwensen zijn niet ingelezen."), std::string::npos);
        ASSERT_EQ(db.GetDocentCount(), 1);
        EXPECT_EQ(db.GetDocent(0).GetNaam(), "OUD");
        EXPECT_EQ(db.GetFrame(1), (CTijdwensFrame{1, 4, 5, 6}));
    }
    EXPECT_TRUE(s.ui.Messages().empty());
}

TEST_F(TijdwensImportTest, ElementExportGivesOneWishALine) {
    db.SetIedereDagGelijk(true);
    db.SetAantalDagen(5);
    // Frame 0 is the one that serves when every day is equal; 1-4 and 5-8 make the eight hours
    // seen in the wishes.
    db.SetFrame(0, {1, 4, 5, 8});
    ReadTijdwensElementen(db,
                          "L;JAN;1;2;-3\r\n"
                          "L; \"JAN\" ;1;25;-3\r\n"
                          "l;JAN;1;3;-3\r\n"
                          "L;JAN;0;3;-3\r\n"
                          "L;PIET;2;1;-3\r\n"
                          "L;PIET;2;2;-2\r\n"
                          "L,PIET,2,3,-3\r\n"
                          "L;JAN;3;8;-3\r\n"
                          "L;X;1\r\n");
    EXPECT_EQ(db.GetState(), CTijdwensDatabase::kActief);
    EXPECT_EQ(db.GetNamen(), (std::vector<std::string>{"JAN", "PIET"}));
    // A record begins when the name differs from the line before, so JAN, PIET, JAN gives three,
    // while the names list holds JAN once.
    ASSERT_EQ(db.GetDocentCount(), 3);
    // One mark from four lines: hour 25, the small l and day 0 add nothing.
    EXPECT_EQ(db.GetDocent(0).GetDag(0).Get(), Dag("01000000"));
    // The -2 on hour 2 leaves a 0, and the line with commas is skipped.
    EXPECT_EQ(db.GetDocent(1).GetDag(1).Get(), Dag("10000000"));
    EXPECT_EQ(db.GetDocent(2).GetNaam(), "JAN");
    EXPECT_EQ(db.GetDocent(2).GetDag(2).Get(), Dag("00000001"));
    // Day 6 lies beyond the five days set, so it has no hours.
    EXPECT_EQ(db.GetDocent(2).GetDag(5).Get(), Dag(""));
    EXPECT_TRUE(db.IsIedereDagGelijk());
}

TEST_F(TijdwensImportTest, DialogChecksFramesAndFiles) {
    // nietLeeg tells whether a valid frame holds hours. The refused ones break a rule of the
    // blocks: they overlap (4 and 4), miss a start or an end, pass hour 25 or run backwards.
    struct Geval {
        CTijdwensFrame frame;
        bool geldig, nietLeeg;
    } gevallen[] = {{{0, 0, 0, 0}, true, false},  {{1, 4, 5, 8}, true, true},
                    {{1, 4, 4, 8}, false, false}, {{1, 4, 0, 8}, false, false},
                    {{0, 4, 0, 0}, false, false}, {{1, 25, 0, 0}, false, false},
                    {{3, 2, 0, 0}, false, false}, {{1, 6, 0, 0}, true, true}};
    for (const Geval& g : gevallen) {
        bool nietLeeg = false;
        EXPECT_EQ(CheckDagTijden(g.frame, nietLeeg), g.geldig) << g.frame[0] << g.frame[1];
        EXPECT_EQ(nietLeeg, g.geldig && g.nietLeeg);
    }

    CTijdwensImportDlgData d;
    d.Vul(db);
    // These take the place of the check on the file's path, so no file is needed.
    const auto ja = [](const std::string&) { return true; };
    const auto nee = [](const std::string&) { return false; };
    d.m_frames[0] = {1, 4, 5, 8};
    for (const int dagen : {0, 8}) {
        d.m_aantalDagen = dagen;
        EXPECT_FALSE(d.IsImportPossible(ja));
    }
    d.m_aantalDagen = 5;
    EXPECT_TRUE(d.IsImportPossible(ja));
    EXPECT_FALSE(d.IsImportPossible(nee));
    d.m_dagSoort = 1;
    // Frame 0 is still filled, but with separate days it does not count.
    EXPECT_FALSE(d.IsImportPossible(ja));  // seven empty frames
    d.m_frames[3] = {8, 12, 12, 16};
    // Hour 12 ends the first block and starts the second, which is an overlap.
    EXPECT_FALSE(d.IsImportPossible(ja));
    d.m_frames[3] = {1, 4, 5, 8};
    // One day with hours is enough; the other six may stay empty.
    EXPECT_TRUE(d.IsImportPossible(ja));
    d.m_bron = 1;
    EXPECT_TRUE(d.IsImportPossible(ja));
}

}  // namespace
