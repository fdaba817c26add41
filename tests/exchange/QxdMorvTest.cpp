// QXD and Morv: the field utilities, fixtures from the column layouts, the
// readers' edge cases and round trips through the writers.

#include <gtest/gtest.h>

#include "exchange/MorvFormaat.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Four lines; WI on line 3, NE unplaced, EN on lines 1 and 2.
struct Fixture {
    // With gender, number and first name switched off, the QXD texts expected below have nothing
    // but the name before the subjects. The department also holds the home-class subject, which is
    // not added here but turns up in the written records and in the subject counts.
    Fixture() : afd(4, 20, 1) {
        afd.m_toonGeslacht = 0;
        afd.m_toonNummer = 0;
        afd.m_toonVoornaam = 0;
        wi = afd.AddVakNaam("WI");
        ne = afd.AddVakNaam("NE");
        en = afd.AddVakNaam("EN");
        wi->Place(3);
        en->Place(1);
        en->Place(2);
        afd.SetVakWaarde(wi, 4);
        afd.SetVakWaarde(en, 3);
    }
    // The number 1234 comes back in the Morv records, padded by the writer. The name is stored
    // without padding, so the widths seen in the tests come from the writers.
    CLeerling* Leerling(const std::string& naam) {
        CLeerling* ll = afd.AddLeerling(naam, "", 1, "", 100);
        ll->m_nummer = "1234";
        return ll;
    }
    // Declared before the department, so it is constructed first and destroyed last.
    ScopedScriptedUi ui;
    CAfdeling afd;
    CVak* wi;
    CVak* ne;
    CVak* en;
};

TEST(TekstVelden, CsvFields) {
    // The number of complete fields expected, then the last one: laatsteTekst decides whether
    // tekst or getal is compared, and the other value is ignored.
    struct Geval {
        std::string regel;
        std::size_t velden;
        bool laatsteTekst;
        std::string tekst;
        int getal;
    } gevallen[] = {
        {"\"ab\",12  ,\"c d\",", 3, true, "c d", 0},
        {"  12  ,", 1, false, "", 12},
        {"\"ab\" ,12,", 0, false, "", 0},  // a blank before the comma
        {"\"ab\",12", 1, true, "ab", 0},   // the line ends inside the number
        {"\"ab,", 0, false, "", 0},        // no closing quote
        {"x,", 0, false, "", 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.regel);
        const auto v = LeesCsvVelden(g.regel);
        ASSERT_EQ(v.size(), g.velden);
        // No field was read, so back() would have nothing to refer to.
        if (v.empty()) continue;
        EXPECT_EQ(v.back().isTekst, g.laatsteTekst);
        if (g.laatsteTekst)
            EXPECT_EQ(v.back().tekst, g.tekst);
        else
            EXPECT_EQ(v.back().getal, g.getal);
    }
    CCsvRegel r("\"a\",7,\"c\",");
    bool isTekst = false;
    std::string tekst;
    std::int32_t getal = 0;
    // The 2 steps over "a" and 7, so the third field is the one returned.
    ASSERT_TRUE(r.ReadFields(isTekst, tekst, getal, 2));
    EXPECT_EQ(tekst, "c");

    CCsvRegel w;
    // Texts and numbers are both fitted to their width: abcdefg is cut to five letters, the line
    // end inside a/b becomes a blank and the text is padded to four, 1234 keeps its first three
    // digits and 5 gets two blanks.
    w.AppendText("abcdefg", 5);
    w.AppendText("a\nb", 4);
    w.AppendNumber(1234, 3);
    w.AppendNumber(5, 3);
    EXPECT_EQ(w.Tekst(), "\"abcde\",\"a b \",123,5  ,");
}

TEST(TekstVelden, NumberAfterSeparatorAndTabs) {
    // The last argument picks the separator to start after; if there are fewer, the result is 0.
    // Blanks between digits are passed over, so "1 2" gives 12, and a number too large stops at
    // the highest 32-bit value.
    EXPECT_EQ(GetNumberAfterSeparator("NE", '/', 1), 0);
    EXPECT_EQ(GetNumberAfterSeparator("NE / 3", '/', 1), 3);
    EXPECT_EQ(GetNumberAfterSeparator("NE / 1 2", '/', 1), 12);
    EXPECT_EQ(GetNumberAfterSeparator("NE / 3 / 2", '/', 2), 2);
    EXPECT_EQ(GetNumberAfterSeparator("NE / 3", '/', 2), 0);
    EXPECT_EQ(GetNumberAfterSeparator("X/99999999999999", '/', 1), 2147483647);

    // pos carries the place in the line from one call to the next. The result is true while a tab
    // closed the field and false for the last field, which is still filled in.
    std::size_t pos = 0;
    std::string t;
    EXPECT_TRUE(ReadTabField(" \"a b\" \tc", pos, t));
    EXPECT_EQ(t, "a b");
    EXPECT_FALSE(ReadTabField(" \"a b\" \tc", pos, t));
    EXPECT_EQ(t, "c");
    std::string getal = "3,5";
    EXPECT_DOUBLE_EQ(AtofDecimalComma(getal), 3.5);
    EXPECT_EQ(getal, "3.5");

    // A line longer than the limit goes on in the next piece: cdefg gives cde and then fg with the
    // line end. A CR LF arrives as a single newline.
    const auto stukken = LeesStukken("ab\r\ncdefg\nh", 3);
    EXPECT_EQ(stukken, (std::vector<std::string>{"ab\n", "cde", "fg\n", "h"}));
}

TEST(Qxd, FixtureFromTheColumns) {
    Fixture f;
    // 30 columns of name, then WI on line 3 and NE unplaced.
    const std::string regel = "Jansen                        WI 3NE 0\r\n";
    LeesQxdLeerlingen(regel, f.afd);
    ASSERT_EQ(f.afd.GetAantalLeerlingen(), 1);
    const CLeerling* ll = f.afd.GetLeerling(1);
    // The blanks that fill the 30 columns stay part of the name.
    EXPECT_EQ(ll->m_achternaam, "Jansen                        ");
    EXPECT_TRUE(ll->HasVak(f.wi));
    EXPECT_EQ(ll->GetCluster(f.wi), 3);
    EXPECT_TRUE(ll->HasVak(f.ne));
    EXPECT_EQ(ll->GetCluster(f.ne), 0);
    EXPECT_FALSE(ll->HasVak(f.en));

    // The home-class subject is written like the others.
    EXPECT_EQ(MaakQxd(f.afd), "Jansen                        sta1WI 3NE 0\r\n");
}

TEST(Qxd, LinesAndNames) {
    Fixture f;
    // Equal neighbours give one student; a short line keeps no line end; a
    // line of two characters is no student; an unknown subject is skipped
    // and a group on a line outside the scheme stays unplaced.
    LeesQxdLeerlingen(
        "Piet\nPiet\nKlaas\nPiet\nab\nx\n"
        "Jan                           XX 1EN 9WI 3\n",
        f.afd);
    // Piet, Klaas, Piet, ab and Jan. The second Piet merges with the first, but the one after
    // Klaas is new, because a line is compared with its neighbour and not with the whole list.
    ASSERT_EQ(f.afd.GetAantalLeerlingen(), 5);
    // Three blanks follow the short name, here and for ab.
    EXPECT_EQ(f.afd.GetLeerling(1)->m_achternaam, "Piet   ");
    EXPECT_EQ(f.afd.GetLeerling(3)->m_achternaam, "Piet   ");
    EXPECT_EQ(f.afd.GetLeerling(4)->m_achternaam, "ab   ");
    const CLeerling* jan = f.afd.GetLeerling(5);
    EXPECT_TRUE(jan->HasVak(f.en));
    EXPECT_EQ(jan->GetCluster(f.en), 0);
    EXPECT_EQ(jan->GetCluster(f.wi), 3);
    // No control character reaches a record.
    f.afd.GetLeerling(1)->m_achternaam = "Pi\tet";
    // 36 characters are the 30 of the name, four for sta1 and the two of the line end. The tab has
    // become a blank.
    EXPECT_EQ(MaakQxd(f.afd).substr(0, 36), "Pi et                         sta1\r\n");
}

TEST(Qxd, StopsAtAFullDepartment) {
    Fixture f;
    std::string inhoud;
    for (int i = 0; i < CAfdeling::kMaxLeerlingen + 5; ++i)
        inhoud += "Leerling " + std::to_string(i) + "\n";
    LeesQxdLeerlingen(inhoud, f.afd);
    EXPECT_EQ(f.afd.GetAantalLeerlingen(), CAfdeling::kMaxLeerlingen);
    // Five lines are too many, yet there is one message: reading ends at the first student that
    // does not fit.
    EXPECT_EQ(f.ui.ui.Messages().size(), 1u);
}

TEST(Qxd, SubjectList) {
    Fixture f;
    f.Leerling("Jan");
    LeesQxdVakken("NE / 3\nNE / 4\nWI / 3 / 2\nEN / 1 2\n\n / 5\nGS\n", f.afd);
    // Reading a subject list empties the student list, so Jan is gone.
    EXPECT_EQ(f.afd.GetAantalLeerlingen(), 0);
    ASSERT_EQ(f.afd.m_aantalVakken, 5);  // stam, NE, WI, EN, GS
    const CVak* ne = VindVakNaam(f.afd, "NE");
    const CVak* wi = VindVakNaam(f.afd, "WI");
    const CVak* en = VindVakNaam(f.afd, "EN");
    ASSERT_TRUE(ne && wi && en && VindVakNaam(f.afd, "GS"));
    // The first of two equal names wins, so NE keeps 3 hours and not 4.
    EXPECT_EQ(ne->GetUren(0), 3);
    EXPECT_EQ(ne->NextPlace(0), 0);
    EXPECT_EQ(wi->NextPlace(0), 1);
    EXPECT_EQ(wi->NextPlace(1), 2);
    EXPECT_EQ(wi->NextPlace(2), 0);
    EXPECT_EQ(en->GetUren(0), 12);
}

TEST(Qxd, SubjectListStopsAtTheLimit) {
    Fixture f;
    std::string inhoud;
    for (int i = 0; i < 130; ++i) inhoud += "V" + std::to_string(i) + " / 1\n";
    LeesQxdVakken(inhoud, f.afd);
    // The count includes the home-class subject, so fewer lines than the limit were taken from the
    // list.
    EXPECT_EQ(f.afd.m_aantalVakken, CAfdeling::kMaxNieuweVakken);
    EXPECT_EQ(f.ui.ui.Messages().size(), 1u);
}

TEST(Morv, FixtureFromTheFields) {
    Fixture f;
    const std::string inhoud =
        "\"Jansen\",1 ,\"1234\",\"\",\"WI*\",\"\",\"\",\"WI3\",\n"
        "\"Jansen\",1 ,\"1234\",\"\",\"NE*\",\"\",\"\",\"WI2\",\n"  // another subject: unplaced
        "\"Pietersen\",1 ,\"77\",\"\",\"EN* \",\"\",\"\",\"EN2  \",\n"
        "12,\"x\",\n";  // no text first: skipped
    LeesMorvLeerlingen(inhoud, f.afd);
    // The two Jansen records follow each other and become one student with two subjects.
    ASSERT_EQ(f.afd.GetAantalLeerlingen(), 2);
    const CLeerling* jan = f.afd.GetLeerling(1);
    EXPECT_EQ(jan->m_achternaam, "Jansen");
    EXPECT_EQ(jan->m_nummer, "1234");
    EXPECT_EQ(jan->GetCluster(f.wi), 3);
    EXPECT_TRUE(jan->HasVak(f.ne));
    // The group field says WI2 while the subject is NE, so NE is taken without a line.
    EXPECT_EQ(jan->GetCluster(f.ne), 0);
    EXPECT_EQ(f.afd.GetLeerling(2)->GetCluster(f.en), 2);
}

TEST(Morv, WritersFollowTheFieldWidths) {
    Fixture f;
    CLeerling* ll = f.Leerling("Jansen");
    ll->AddVak(f.wi);
    ll->SetCluster(f.wi, 3);
    f.afd.m_maxima(f.wi->m_nummer, 3) = 28;
    // The home-class subject's record first, then WI's.
    const std::string leerlingen = MaakMorvLeerlingen(f.afd);
    EXPECT_EQ(leerlingen.substr(leerlingen.find("\r\n") + 2),
              "\"Jansen            \",1 ,\"1234 \",\" \",\"WI*  \",\"     \",\"     \",\"WI3  \","
              "\" \",\" \",\"     \",\"     \",\" \",\"1234          \",\"                  \",\r\n"
              "\r\n");
    const std::string vakken = MaakMorvVakken(f.afd);
    const std::size_t wi = vakken.find("\"WI3");
    ASSERT_NE(wi, std::string::npos);
    EXPECT_EQ(vakken.substr(wi, vakken.find('\r', wi) - wi),
              "\"WI3  \",\"                  \",4 ,0  ,28 ,0 ,0 ,\"     \",\"     \",\"     \","
              "\"     \",\"     \",\"     \",\"     \",0  ,\" \",\"0\",\"    \",");
    EXPECT_EQ(MaakMorvKoppelingen(f.afd),
              "1 ,0 ,701 ,\"*\",0,0 ,\"stam1\",\r\n"
              "1 ,3 ,701 ,\"*\",0,0 ,\"EN1  \",\r\n"
              "2 ,3 ,702 ,\"*\",0,0 ,\"EN2  \",\r\n"
              "3 ,4 ,703 ,\"*\",0,0 ,\"WI3  \",\r\n\r\n");
}

TEST(Morv, RoundTrip) {
    Fixture f;
    f.afd.m_toonAchternaam = 1;
    CLeerling* a = f.Leerling("Jansen");
    a->AddVak(f.wi);
    a->SetCluster(f.wi, 3);
    a->AddVak(f.ne);
    CLeerling* b = f.Leerling("Pietersen");
    b->AddVak(f.en);
    b->SetCluster(f.en, 2);

    const std::string vakken = MaakMorvVakken(f.afd);
    const std::string leerlingen = MaakMorvLeerlingen(f.afd);
    const std::string qxd = MaakQxd(f.afd);

    CAfdeling terug(4, 20, 1);
    terug.m_toonGeslacht = terug.m_toonNummer = terug.m_toonVoornaam = 0;
    // Subjects go first, because the student reader links to subjects the department already has.
    LeesMorvVakken(vakken, terug);
    // Subjects without a group give no record.
    ASSERT_EQ(terug.m_aantalVakken, 3);
    CVak* wi = VindVakNaam(terug, "WI");
    CVak* en = VindVakNaam(terug, "EN");
    ASSERT_TRUE(wi && en);
    EXPECT_EQ(wi->GetUren(0), 4);
    EXPECT_EQ(wi->NextPlace(0), 0);  // the subject reader places nothing
    LeesMorvLeerlingen(leerlingen, terug);
    ASSERT_EQ(terug.GetAantalLeerlingen(), 2);
    // The Morv widths return as padding: 18 characters for the name and five for the number.
    EXPECT_EQ(terug.GetLeerling(1)->m_achternaam, "Jansen            ");
    EXPECT_EQ(terug.GetLeerling(1)->GetCluster(wi), 3);
    EXPECT_EQ(terug.GetLeerling(2)->GetCluster(en), 2);
    EXPECT_EQ(terug.GetLeerling(2)->m_nummer, "1234 ");

    // NE had no group and so no subject record; without it here the QXD text's "NE 0" would be
    // skipped as unknown.
    CVak* ne = terug.AddVakNaam("NE");
    LeesQxdLeerlingen(qxd, terug);
    // Still two and not four: reading students replaces those already present.
    ASSERT_EQ(terug.GetAantalLeerlingen(), 2);
    EXPECT_EQ(terug.GetLeerling(1)->GetCluster(wi), 3);
    EXPECT_TRUE(terug.GetLeerling(1)->HasVak(ne));
    EXPECT_EQ(terug.GetLeerling(2)->GetCluster(en), 2);
    EXPECT_EQ(MaakQxd(terug), qxd);
}

// The subject field has five columns for the name and its star, so ABCDE comes back as ABCD, which
// matches no subject. The students are read into the same department, whose subjects stay, so lang
// is still valid afterwards.
TEST(Morv, FiveLetterSubjectLosesItsLastLetter) {
    Fixture f;
    CVak* lang = f.afd.AddVakNaam("ABCDE");
    lang->Place(1);
    CLeerling* ll = f.Leerling("Jan");
    ll->AddVak(lang);
    ll->SetCluster(lang, 1);
    const std::string tekst = MaakMorvLeerlingen(f.afd);
    LeesMorvLeerlingen(tekst, f.afd);
    ASSERT_EQ(f.afd.GetAantalLeerlingen(), 1);
    EXPECT_FALSE(f.afd.GetLeerling(1)->HasVak(lang));
}

}  // namespace
