/*
 * Checks the exchange file that a department is exported to, in its two modes: one section per
 * named period, or date blocks cut from the school year. The fixtures build small departments and
 * export them through SchrijfUitwisselbestand, which writes to disk and reports through the
 * scripted user interface, or through the WriteUitwissel functions, which return the text. Regels
 * then picks out the records with one tag. Home folder, time zone and clock are fixed before an
 * export to disk, so that whole files can be compared with stored ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "document/DocumentHulp.h"
#include "document/TempHome.h"
#include "exchange/UitwisselBestand.h"
#include "model/Afdeling.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Local time is UTC while a test runs, so that the header is fixed.
class TUtc {
  public:
    TUtc() {
        // The old value is copied because the setenv below may overwrite the memory that getenv
        // points to. tzset is needed after the change, here and in the destructor, to make the C
        // library take up the new zone.
        if (const char* tz = std::getenv("TZ")) m_oud = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~TUtc() {
        // An empty m_oud stands for a TZ that was not set, so the variable is removed again
        // instead of being left behind as an empty one.
        if (m_oud.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", m_oud.c_str(), 1);
        ::tzset();
    }

  private:
    std::string m_oud;
};

struct UitwisselFixture : ::testing::Test {
    void SetUp() override {
        doc.SetClock(&klok);
        doc.VervangAfdeling(std::make_unique<CAfdeling>(3, 20, 2));
        CAfdeling& afd = doc.GetAfdeling();
        afd.SetAantalStamklassen(2);
        wi = MaakVak(afd, "wi", {1, 3}, 0);
        en = MaakVak(afd, "en", {2}, 1);
        for (CVak* v : {wi, en}) afd.InitVakNormen(v);
        // The quotes, outer spaces and commas test the cleaning of names: this student is written
        // as "Bakker  A" and "An na", a comma becoming a space. The number is left empty here,
        // while the next two students share 12, so that both numbering rules can be seen.
        MaakLeerling(afd, " \"Bakker, A\" ", "An,na", 0, 100, {{wi, 3}, {en, 2}}, 0);
        MaakLeerling(afd, "Smit", "Bo", 1, 100, {{wi, 1}}, 1)->m_nummer = "12";
        MaakLeerling(afd, "Vos", "Cas", 1, 100, {{en, 2}}, 1)->m_nummer = "12";
        // This maximum for group 3 of wi returns as the last field of that group's UN record.
        afd.m_maxima(wi->m_nummer, 3) = 24;
        // Drops whatever was shown while the department was built, so that a test can compare the
        // complete list of messages.
        ui.ui.Clear();
    }

    CUitwisselInstellingen Perioden() const {
        CUitwisselInstellingen s;
        s.bestand = home.File("uit.txt");
        // Position i is a period of the department and the value is its index in perioden; -1
        // marks a period that is not coupled.
        s.periodeMap = {0, 1};
        s.perioden = {{"Herfst", "20060901", "20061231", ""},
                      {"Winter", "20070101", "20070630", "Herfst"}};
        s.klasNaamgeving = kKlasBijDeelname;
        s.underscore = true;
        return s;
    }

    // home comes first so that VORN2_HOME already points to the temporary folder when doc is
    // built. klok stands before doc because doc keeps a pointer to it and must be destroyed
    // earlier.
    TempHome home;
    TUtc utc;
    ScopedScriptedUi ui;
    ManualClock klok{1797498300};  // 17/12/2026 09:05:00
    CDruv98Doc doc;
    CVak* wi = nullptr;
    CVak* en = nullptr;
};

// Splits the text at CR LF and keeps the lines whose first field is exactly tag; the added tab
// stops a tag from matching a longer one. The last line may lack its line end: e then becomes the
// text size, and b = e + 2 ends the loop.
std::vector<std::string> Regels(const std::string& tekst, const std::string& tag) {
    std::vector<std::string> uit;
    std::size_t b = 0;
    while (b < tekst.size()) {
        std::size_t e = tekst.find("\r\n", b);
        if (e == std::string::npos) e = tekst.size();
        const std::string r = tekst.substr(b, e - b);
        if (r.starts_with(tag + "\t")) uit.push_back(r);
        b = e + 2;
    }
    return uit;
}

}  // namespace

TEST_F(UitwisselFixture, PeriodModeWritesOneSectionPerPeriod) {
    ASSERT_TRUE(doc.SchrijfUitwisselbestand(Perioden()));
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{kUitwisselAangemaakt});
    const std::string tekst = TempFolder::Get(home.File("uit.txt"));
    EXPECT_TRUE(
        tekst.starts_with("kq-Zarvo\t17/12/2026 09:05:00\r\nPE\tHerfst\t20060901\t20061231\t\r\n"))
        << tekst;
    // The empty number becomes the next after the highest; duplicates stay.
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->m_nummer, "13");
    // Giving the first student a number changes the department itself, so the export leaves the
    // document modified.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Regels(tekst, "PS"), (std::vector<std::string>{"PS\tHerfst", "PS\tWinter"}));
    const std::vector<std::string> st = Regels(tekst, "ST");
    // Three students in two periods.
    ASSERT_EQ(st.size(), 6u);
    EXPECT_EQ(st[0], "ST\t13\tBakker  A\tAn na\tF\t13\tA");
    // The own group and the subject's other line as its alternative.
    const std::vector<std::string> kw = Regels(tekst, "KW");
    // Four group choices, two of the first student and one of each other student, times two
    // periods.
    ASSERT_EQ(kw.size(), 8u);
    // In record order: the lesson of line 1 is made first.
    EXPECT_EQ(kw[0], "KW\t12\tHerfst\t1\twi_1\t\t\t\t1\twi_1\t2\twi_3");
    // Student 13 sits in wi_3, so that group is named first and wi_1, the subject's other line,
    // follows as the alternative. For student 12 above it is the reverse.
    EXPECT_EQ(kw[1], "KW\t13\tHerfst\t2\twi_3\t\t\t\t2\twi_3\t1\twi_1");
    const std::vector<std::string> un = Regels(tekst, "UN");
    // Three groups in two periods. In the record checked below, the hours are those of the first
    // period and 24 is the maximum set in SetUp.
    ASSERT_EQ(un.size(), 6u);
    EXPECT_EQ(un[1], "UN\t2\tHerfst\t\twi_3\t\tA\t\t" + std::to_string(wi->m_uren.At(0)) + " \t24");
    EXPECT_EQ(Regels(tekst, "FA")[0], "FA\twi_1\twi1");
    EXPECT_EQ(Regels(tekst, "AA61").size(), 1u);
    // EOF is the last record and has no line end after it, unlike the records before it.
    EXPECT_NE(tekst.rfind("\r\nEOF\t"), std::string::npos);
    EXPECT_FALSE(tekst.ends_with("\r\n"));
    // With VORN2_DUMP set to a path, the produced text is stored there for comparison with the
    // expected file. AllPeriodsGiveRangesAndRangeNames uses the same variable, so run one of the
    // two at a time or the later one overwrites the earlier.
    if (std::getenv("VORN2_DUMP")) TempFolder::Put(std::getenv("VORN2_DUMP"), tekst);
    // The whole file; its AA61 and EOF lines were checked with Python's
    // hashlib for the default shared values.
    EXPECT_EQ(tekst, TempFolder::Get(VORN2_TEST_DATA "/uitwissel/perioden.txt"));
}

TEST_F(UitwisselFixture, PeriodModeRefusesUncoupledPeriodsAndWritesOnlyTheSelectedOne) {
    CUitwisselInstellingen s = Perioden();
    // The second period is not coupled. That refuses an export of both periods before the file is
    // created, but does not matter once period 0 alone is selected.
    s.periodeMap = {0, -1};
    EXPECT_FALSE(doc.SchrijfUitwisselbestand(s));
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{"Niet alle perioden zijn verbonden"});
    EXPECT_FALSE(std::ifstream(home.File("uit.txt")).good());
    s.geselecteerdePeriode = 0;
    ASSERT_TRUE(doc.SchrijfUitwisselbestand(s));
    const std::string tekst = TempFolder::Get(home.File("uit.txt"));
    EXPECT_EQ(Regels(tekst, "PE").size(), 1u);
    EXPECT_EQ(Regels(tekst, "PS"), std::vector<std::string>{"PS\tHerfst"});
}

namespace {

struct TijdvakFixture : ::testing::Test {
    void SetUp() override {
        doc.SetClock(&klok);
        // Two lines and three periods, to match the three date blocks that Schrijf makes.
        doc.VervangAfdeling(std::make_unique<CAfdeling>(2, 20, 3));
        CAfdeling& afd = doc.GetAfdeling();
        afd.SetAantalStamklassen(2);
        wi = MaakVak(afd, "wi", {1}, 0);
        du = MaakVak(afd, "du", {2}, 1);
        // No German in the last period.
        afd.SetVakPeriodeWaarde(du, 0, 2);
        for (CVak* v : {wi, du}) afd.InitVakNormen(v);
        MaakLeerling(afd, "Bakker", "An", 0, 100, {{wi, 1}, {du, 2}}, 0);
        MaakLeerling(afd, "Smit", "Bo", 1, 100, {{wi, 1}}, 1)->m_nummer = "12";
        MaakLeerling(afd, "Vos", "Cas", 1, 100, {{du, 2}}, 1)->m_nummer = "12";
        ui.ui.Clear();
    }

    std::string Schrijf(int methode) {
        CUitwisselInstellingen s;
        s.tijdvakModus = true;
        s.bestand = home.File("tv.txt");
        s.tijdvakMethode = methode;
        // Two dates cut the year into three blocks, and a block ends on the day before the next
        // one starts: 20060901 to 20061031, 20061101 to 20070131, and 20070201 to 20070630.
        EXPECT_TRUE(MaakTijdvakken("20061101/20070201", "20060901", "20070630", s.tijdvakken));
        EXPECT_TRUE(doc.SchrijfUitwisselbestand(s));
        return TempFolder::Get(home.File("tv.txt"));
    }

    TempHome home;
    TUtc utc;
    ScopedScriptedUi ui;
    ManualClock klok{1797498300};
    CDruv98Doc doc;
    CVak* wi = nullptr;
    CVak* du = nullptr;
};

}  // namespace

TEST_F(TijdvakFixture, AllPeriodsGiveRangesAndRangeNames) {
    const std::string tekst = Schrijf(kTijdvakAlle);
    if (std::getenv("VORN2_DUMP")) TempFolder::Put(std::getenv("VORN2_DUMP"), tekst);
    // Three blocks give 3 + 2 + 1 = 6 ranges. The name holds the first and last block: TYDV0203
    // runs from the start of block 2 to the end of block 3. The latest start comes first and,
    // within one start, the latest end.
    EXPECT_EQ(Regels(tekst, "LG"),
              (std::vector<std::string>{
                  "LG\tTYDV0303\t20070201\t20070630", "LG\tTYDV0203\t20061101\t20070630",
                  "LG\tTYDV0202\t20061101\t20070131", "LG\tTYDV0103\t20060901\t20070630",
                  "LG\tTYDV0102\t20060901\t20070131", "LG\tTYDV0101\t20060901\t20061031"}));
    // Numbers: the first is numbered, a repeated 12 becomes 13.
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->m_nummer, "1");
    // The period mode treats the same numbers differently: there the repeated 12 stays and the
    // empty number becomes 13.
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(3)->m_nummer, "13");
    EXPECT_EQ(tekst, TempFolder::Get(VORN2_TEST_DATA "/uitwissel/tijdvakken.txt"));
}

TEST_F(TijdvakFixture, SinglePeriodsAndTheCurrentPeriod) {
    std::vector<std::string> un = Regels(Schrijf(kTijdvakLos), "UN");
    for (const std::string& r : un) EXPECT_EQ(r.find("TYDV0102"), std::string::npos) << r;
    const std::vector<std::string> los = un;
    un = Regels(Schrijf(kTijdvakActief), "UN");
    // The current period gives fewer lessons than the separate periods together. This also proves
    // that los was not empty, without which the loop above would have checked nothing.
    EXPECT_LT(un.size(), los.size());
    for (const std::string& r : un) EXPECT_EQ(r.find("TYDV"), std::string::npos) << r;
    EXPECT_TRUE(Regels(Schrijf(kTijdvakActief), "LG").empty());
}

namespace {

// Three groups on three lines, every hour on quarp 1; the first two share a
// student.
struct BlokFixture : ::testing::Test {
    void SetUp() override {
        doc.VervangAfdeling(std::make_unique<CAfdeling>(3, 20, 1));
        CAfdeling& afd = doc.GetAfdeling();
        afd.SetAantalStamklassen(1);
        CVak* wi = MaakVak(afd, "wi", {1}, 0);
        CVak* en = MaakVak(afd, "en", {2}, 0);
        CVak* ak = MaakVak(afd, "ak", {3}, 0);
        for (CVak* v : {wi, en, ak}) afd.InitVakNormen(v);
        // Student A takes both wi and en, so these two lessons conflict when they are given at the
        // same time. B takes only ak, which conflicts with neither.
        MaakLeerling(afd, "A", "", 0, 100, {{wi, 1}, {en, 2}}, 0)->m_nummer = "1";
        MaakLeerling(afd, "B", "", 0, 100, {{ak, 3}}, 0)->m_nummer = "2";
        doc.UpdateAfdeling(false);
        RestCSOP& rest = doc.GetRestclusters();
        rest.CollectGroupStudents();
        // Hours count from 1. Putting the three of them on quarp 1 makes them simultaneous, which
        // is what the block records are built from.
        for (int v = 1; v <= rest.GetAantalUren(); ++v) rest.GetCurrentState()->SetValue(v, 1);
    }

    // Calls the writers directly, so no file, dialog or message is involved. The last item of bron
    // is the table of class codes: it turns the first home class into 4HA.
    CUitwisselUitkomst Schrijf(bool tijdvak) {
        CUitwisselDocument bron{doc.GetAfdeling(),
                                doc.GetRestclusters(),
                                doc.GetDocenten(),
                                doc.GetLokalen(),
                                false,
                                false,
                                "4H",
                                {"4HA"}};
        CUitwisselInstellingen s;
        s.periodeMap = {0};
        s.perioden = {{"P", "", "", ""}};
        s.tijdvakMethode = kTijdvakAlle;
        return tijdvak ? WriteUitwisselTijdvakken(bron, s, {}, "x")
                       : WriteUitwisselPerioden(bron, s, {}, "x");
    }

    ScopedScriptedUi ui;
    CDruv98Doc doc;
};

}  // namespace

TEST_F(BlokFixture, TijdvakBlocksLeaveOutConflictingLessons) {
    ASSERT_EQ(doc.GetRestclusters().GetAantalUren(), 3);
    const CUitwisselUitkomst uit = Schrijf(true);
    ASSERT_TRUE(uit.gelukt);
    // Lesson 1 (wi) and lesson 2 (en) share student A, so 2 is left out; lesson 3 (ak) has only B
    // and can join 1.
    EXPECT_EQ(Regels(uit.tekst, "BD"), std::vector<std::string>{"BD\tC101\t1\t\t1\t3"});
    // The period mode merges every lesson of the quarp.
    EXPECT_EQ(Regels(Schrijf(false).tekst, "BD"),
              std::vector<std::string>{"BD\tC101\t1\tP\t1\t2\t3"});
}

TEST_F(BlokFixture, AMarkedQuarpIsOneLessonShowingItsLastGroup) {
    doc.GetRestclusters().SetQuarpGeselecteerd(1, true);
    const CUitwisselUitkomst uit = Schrijf(true);
    // The three groups become one UN record under the name of the last one, ak3. With a single
    // lesson there is nothing to combine in a block, but the three student choices still give
    // three KW records.
    EXPECT_EQ(Regels(uit.tekst, "UN"), std::vector<std::string>{"UN\t1\t\t\tak3\t\t4HA\t\t1\t30"});
    EXPECT_TRUE(Regels(uit.tekst, "BD").empty());
    EXPECT_EQ(Regels(uit.tekst, "KW").size(), 3u);
}

TEST_F(UitwisselFixture, TheCommandAsksSwitchesMethodsAndChecksThePeriods) {
    // After No the question is the only message, and no dialog was queued because none may open.
    ui.ui.QueueAnswer(MessageAnswer::No);
    doc.OnUitwisselbestand();
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{"Niet DocOK en/of niet LokOK. Doorgaan?"});

    // The 2007+ dialog's switch, then the older one without a template.
    ui.ui.Clear();
    ui.ui.QueueAnswer(MessageAnswer::Yes);
    std::vector<std::string> dialogen;
    ui.ui.QueueDialog([&](DialogData& d) {
        dialogen.push_back(d.Name());
        // Setting wissel asks for the other dialog. The command stores the choice as METHODE2007 =
        // 0 and opens the 2006 dialog in the same run. The cast to a reference throws if a dialog
        // of another kind appears.
        dynamic_cast<CUitwisselDlgBasis&>(d).wissel = true;
        return true;
    });
    ui.ui.QueueDialog([&](DialogData& d) {
        dialogen.push_back(d.Name());
        return true;
    });
    doc.OnUitwisselbestand();
    EXPECT_EQ(dialogen, (std::vector<std::string>{"CUitwisselDlg2007", "CUitwisselDlg2006"}));
    EXPECT_EQ(IniFile(ProgramPaths::IniPath()).GetInt("INTERFACE", "METHODE2007", 1), 0);
    EXPECT_EQ(ui.ui.Messages().back(),
              "Aantal Vorn perioden(2) komt niet overeen met aantal geselecteerde Zarvo "
              "perioden(0)");

    // A bad date keeps the dialog open; then the file is written.
    IniFile(ProgramPaths::IniPath()).WriteInt("INTERFACE", "METHODE2007", 1);
    ui.ui.Clear();
    ui.ui.QueueAnswer(MessageAnswer::Yes);
    int keer = 0;
    const std::string pad = home.File("cmd.txt");
    auto vul = [&](DialogData& d) {
        auto& data = dynamic_cast<CUitwisselDlg2007Data&>(d);
        data.bestand = pad;
        // The first round enters 30 February, a date that does not exist, and the dialog returns
        // after the message. The second round leaves the field empty, which is accepted. The same
        // lambda is therefore queued twice, and keer must end at 2.
        data.tijdvakScheiding = ++keer == 1 ? "20060230" : "";
        return true;
    };
    ui.ui.QueueDialog(vul);
    ui.ui.QueueDialog(vul);
    doc.OnUitwisselbestand();
    EXPECT_EQ(keer, 2);
    EXPECT_EQ(ui.ui.Messages(),
              (std::vector<std::string>{"Niet DocOK en/of niet LokOK. Doorgaan?",
                                        "Iets is niet goed", kUitwisselAangemaakt}));
    EXPECT_TRUE(TempFolder::Get(pad).starts_with("kq-Zarvo\t17/12/2026 09:05:00\r\nPE\tPeriode1"));
}

TEST(UitwisselGrens, MoreThan500LessonsAreRefusedWithAMessage) {
    TempHome home;
    ScopedScriptedUi ui;
    CDruv98Doc doc;
    doc.VervangAfdeling(std::make_unique<CAfdeling>(10, 20, 6));
    CAfdeling& afd = doc.GetAfdeling();
    for (int v = 0; v < 10; ++v) {
        // Ten subjects with ten groups over six periods give 10 x 10 x 6 = 600 lessons when the
        // periods are written separately, which is above the limit of 500.
        CVak* vak = MaakVak(afd, "v" + std::to_string(v), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, v);
        afd.InitVakNormen(vak);
        MaakLeerling(afd, "L", "", 0, 100, {{vak, v + 1}}, 0);
    }
    CUitwisselInstellingen s;
    s.tijdvakModus = true;
    s.tijdvakMethode = kTijdvakLos;
    s.bestand = home.File("groot.txt");
    // The old contents must survive, so the limit has to be checked before the target is opened
    // for writing.
    TempFolder::Put(s.bestand, "oud");
    EXPECT_FALSE(doc.SchrijfUitwisselbestand(s));
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_NE(ui.ui.Messages()[0].find("500"), std::string::npos);
    EXPECT_EQ(TempFolder::Get(s.bestand), "oud");
}

TEST_F(UitwisselFixture, StudentBaseRaisesNewNumbers) {
    CUitwisselInstellingen s = Perioden();
    // New numbers start after the higher of this base and the highest number in use: 120 exceeds
    // 12, so the empty number becomes 121 and not 13.
    s.leerlingBasis = 120;
    ASSERT_TRUE(doc.SchrijfUitwisselbestand(s));
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->m_nummer, "121");
}

TEST(UitwisselKlassikaal, ClassWideCodesWithAndWithoutTheClassLetter) {
    ScopedScriptedUi ui;
    CDruv98Doc doc;
    doc.VervangAfdeling(std::make_unique<CAfdeling>(2, 20, 1));
    CAfdeling& afd = doc.GetAfdeling();
    afd.SetAantalStamklassen(2);
    CVak* wi = MaakVak(afd, "WI", {}, 0);
    // Without a line WI is taught to whole classes, so its codes carry a class letter where en
    // carries a line number. Two home classes give WI_A and WI_B.
    wi->ClearPlacement();
    CVak* en = MaakVak(afd, "en", {1}, 0);
    for (CVak* v : {wi, en}) afd.InitVakNormen(v);
    MaakLeerling(afd, "A", "", 0, 100, {{en, 1}}, 0)->m_nummer = "1";
    MaakLeerling(afd, "B", "", 0, 100, {{en, 1}}, 1)->m_nummer = "2";
    doc.UpdateAfdeling(false);
    doc.GetRestclusters().CollectGroupStudents();
    CUitwisselDocument bron{
        afd, doc.GetRestclusters(), doc.GetDocenten(), doc.GetLokalen(), false, false, "4H", {}};
    CUitwisselInstellingen s;
    s.periodeMap = {0};
    s.perioden = {{"P", "", "", ""}};
    s.underscore = true;
    s.klasNaamgeving = kKlasBijDeelname;
    std::string tekst = WriteUitwisselPerioden(bron, s, {}, "x").tekst;
    EXPECT_EQ(Regels(tekst, "FA"),
              (std::vector<std::string>{"FA\tWI_A\tWIA", "FA\tWI_B\tWIB", "FA\ten_1\ten1"}));
    // The second record is that of student 2, who is in the second home class and so gets WI_B. A
    // class-wide subject has no other group to offer, and the alternative fields are missing.
    EXPECT_EQ(Regels(tekst, "KW")[1], "KW\t2\tP\t2\tWI_B\t\t\t\t2\tWI_B");
    // Class codes without a conversion table: the department and the letter.
    EXPECT_EQ(Regels(tekst, "KL"), (std::vector<std::string>{"KL\t4HA", "KL\t4HB"}));
    s.geenKlasLetter = true;
    tekst = WriteUitwisselPerioden(bron, s, {}, "x").tekst;
    // This was the line of WI_B. Without the letter there is no underscore either, although
    // s.underscore is still true.
    EXPECT_EQ(Regels(tekst, "FA")[1], "FA\tWI\tWI");
}
