// The QVK link file through the document: a department written and read
// back keeps its students, packages, groups, links and codes; the planner's
// choices steer which subjects and hours are read; a refused read leaves the
// department as it was.

#include <gtest/gtest.h>

#include <functional>

#include "document/DocumentHulp.h"
#include "exchange/QvkKoppeling.h"
#include "support/DialoogHulp.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture for the tests below. Each test gets a new document, scripted user interface and
// temporary folder. Dialog answers have to be queued before the LeesQvk call that uses them,
// because the edit runs while that read has its dialog open.
struct QvkKoppelingTest : ::testing::Test {
    // The title supplies the department name: from "4.VDC" the link dialog shows "4", and the
    // written file names the home classes 4A and so on.
    QvkKoppelingTest() { doc.SetTitle("4.VDC"); }

    void Dialoog(std::function<bool(CQvkKoppelingDlgData&)> edit) { QueueDialogOf(s.ui, edit); }
    void Ok() {
        Dialoog([](CQvkKoppelingDlgData&) { return true; });
    }
    // FindVak is compared with entry 0 of m_vakken, which lies outside the numbering from 1 that
    // VakNamen walks. That entry becomes nullptr here, so use the result without a check only for
    // subjects the test expects to exist.
    CVak* Vak(const std::string& naam) {
        CVak* v = doc.GetAfdeling().FindVak(naam);
        return v == doc.GetAfdeling().m_vakken[0] ? nullptr : v;
    }
    Strings VakNamen() {
        Strings namen;
        const CAfdeling& afd = doc.GetAfdeling();
        // Subject numbers run from 1 up to and including the count. Number 1 is "stam", which is
        // why the expected lists start with it.
        for (int i = 1; i <= afd.GetAantalVakken(); ++i)
            namen.push_back(afd.VindVakNummer(i)->GetNaam());
        return namen;
    }
    // Collects the lines on which a subject is placed. NextPlace(0) starts the walk and a result
    // of 0 ends it, so 0 can never be a line itself.
    static std::vector<int> Lijnen(const CVak* v) {
        std::vector<int> l;
        for (int p = v->NextPlace(0); p != 0; p = v->NextPlace(p)) l.push_back(p);
        return l;
    }
    // Gives the code of the holder of one group of a subject, or an empty string when the solver
    // has no current state or no holder number above 0 is found.
    std::string Code(DocLokCSOP& solver, const CVak* v, int groep) {
        int slot = 0;
        const DocLokCSOPState* state = solver.GetDocLokCurrent();
        if (!state) return {};
        const int h = solver.FindHouder(v->GetNummer(), groep, slot, *state);
        return h > 0 ? solver.GetHouder(h).m_code : std::string();
    }

    // wi on lines 1 and 2, en on 3, ne class-wide; two home classes.
    void Bouw() {
        CAfdeling& afd = doc.GetAfdeling();
        afd.SetAantalPerioden(2);
        afd.SetAantalStamklassen(2);
        // The last argument sets the hours: period p gets (basis + p) % 4 + 1. So wi has 1 and 2
        // hours, en 2 and 3, ne 3 and 4; the round trip test recomputes these, so keep both in
        // step.
        CVak* wi = MaakVak(afd, "wi", {1, 2}, 0);
        CVak* en = MaakVak(afd, "en", {3}, 1);
        CVak* ne = MaakVak(afd, "ne", {}, 2);
        ne->ClearPlacement();
        // The wi and en fields hold group numbers, with 0 for a subject not taken; klas counts
        // from 0, so 0 is written as 4A.
        const struct {
            const char *achter, *voor, *nummer;
            int geslacht, wi, en, klas;
        } rijen[] = {{"Jansen", "Piet", "1001", 1, 1, 3, 0},
                     {"Bakker", "Els", "1002", 0, 2, 3, 1},
                     {"Smit", "Kees", "1003", 1, 1, 0, 0}};
        for (const auto& r : rijen) {
            std::vector<std::pair<CVak*, int>> vakken{{wi, r.wi}};
            if (r.en) vakken.push_back({en, r.en});
            // The student numbers matter beyond the round trip: the test on old clusters finds
            // these students again by number.
            MaakLeerling(afd, r.achter, r.voor, r.geslacht, 100, vakken, r.klas)->m_nummer =
                r.nummer;
        }
        // Ties group 1 of wi to group 3 of en, the pair that Jansen has.
        afd.m_doorsnedeKoppelingen.AddKoppel(wi->GetNummer(), 1, en->GetNummer(), 3);
        VoegHouderToe(doc.GetDocenten(), "JAN", {{wi->GetNummer(), 1}});
        VoegHouderToe(doc.GetDocenten(), "PIET", {{en->GetNummer(), 3}});
        doc.UpdateAfdeling(true);
    }

    // Members are built in this order and destroyed in reverse, so the scripted interface exists
    // before the document and outlives it.
    ScopedScriptedUi s;
    CDruv98Doc doc;
    TempFolder tmp;
};

TEST_F(QvkKoppelingTest, WrittenDepartmentComesBackWhole) {
    Bouw();
    // A path is set beforehand so that the empty path after writing shows that writing clears it.
    doc.WijzigUitwissel().m_kqcPad = "oud.KQC";
    const std::string pad = tmp.File("afd.txt");
    ASSERT_TRUE(doc.SchrijfQvkBestand(pad));
    EXPECT_TRUE(doc.GetUitwissel().m_kqcPad.empty());
    const std::string inhoud = TempFolder::Get(pad);
    EXPECT_EQ(inhoud.substr(0, inhoud.find("\r\n")),
              "naam\tprofiel\tvoornaam\tnummer\tgeslacht\tklas\tstam\twi\ten\tne\t");
    // A subject cell says only whether the subject is taken: Jansen has 1 under en although his
    // group is 3. The class-wide ne shows 1 for him as well.
    EXPECT_NE(inhoud.find("Jansen\t\tPiet\t1001\tM\t4A\t1\t1\t1\t1\t\r\n"), std::string::npos);
    EXPECT_NE(inhoud.find("Smit\t\tKees\t1003\tM\t4A\t1\t1\t0\t1\t\r\n"), std::string::npos);
    EXPECT_NE(inhoud.find("***\t\ttijdvak 2\t\t\t\t"), std::string::npos);

    // The names of the period lines in the file come back as the columns the planner can choose
    // from.
    Dialoog([](CQvkKoppelingDlgData& d) {
        EXPECT_EQ(d.m_kolommen, (Strings{"tijdvak 1", "tijdvak 2"}));
        EXPECT_EQ(d.m_afdelingNaam, "4");
        return true;
    });
    ASSERT_TRUE(doc.LeesQvk(inhoud));
    const CAfdeling& afd = doc.GetAfdeling();
    EXPECT_EQ(VakNamen(), (Strings{"stam", "wi", "en", "ne"}));
    EXPECT_EQ(afd.GetAantalPerioden(), 2);
    // The same basis as in Bouw: en has basis 1, so its periods must give 2 and 3 hours.
    for (const char* naam : {"wi", "en", "ne"})
        for (int p = 0; p < 2; ++p) {
            const int basis = std::string(naam) == "wi" ? 0 : std::string(naam) == "en" ? 1 : 2;
            EXPECT_EQ(Vak(naam)->GetUren(p), (basis + p) % 4 + 1) << naam << p;
        }
    EXPECT_TRUE(Vak("ne")->IsKlassikaal());
    EXPECT_EQ(Lijnen(Vak("wi")), (std::vector<int>{1, 2}));
    EXPECT_EQ(Lijnen(Vak("en")), (std::vector<int>{3}));
    ASSERT_EQ(afd.GetAantalLeerlingen(), 3);
    EXPECT_EQ(afd.GetAantalStamklassen(), 2);
    // Kees has -1 for en, where Bouw used 0; only values above 0 are treated as a group, so both
    // mean not taken.
    const struct {
        const char *achter, *voor, *nummer;
        int geslacht, wi, en, klas;
    } verwacht[] = {{"Jansen", "Piet", "1001", 1, 1, 3, 0},
                    {"Bakker", "Els", "1002", 0, 2, 3, 1},
                    {"Smit", "Kees", "1003", 1, 1, -1, 0}};
    for (int i = 0; i < 3; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i + 1);
        const auto& v = verwacht[i];
        EXPECT_EQ(ll.GetAchternaam(), v.achter);
        EXPECT_EQ(ll.GetVoornaam(), v.voor);
        EXPECT_EQ(ll.m_nummer, v.nummer);
        EXPECT_EQ(ll.m_geslacht, v.geslacht);
        EXPECT_EQ(ll.GetStamklas(), v.klas) << v.achter;
        EXPECT_EQ(ll.GetCluster(Vak("wi")), v.wi) << v.achter;
        EXPECT_EQ(ll.HasVak(Vak("en")), v.en > 0) << v.achter;
        if (v.en > 0) {
            EXPECT_EQ(ll.GetCluster(Vak("en")), v.en);
        }
        // A class-wide subject is not kept per student, even though each student had a 1 for it in
        // the file.
        EXPECT_FALSE(ll.HasVak(Vak("ne")));
        EXPECT_EQ(ll.GetKans(), 100);
    }
    // The subject numbers are looked up again by name, since the read may have numbered the
    // subjects afresh.
    EXPECT_GE(
        afd.m_doorsnedeKoppelingen.FindKoppel(Vak("wi")->GetNummer(), 1, Vak("en")->GetNummer(), 3),
        0);
    EXPECT_EQ(Code(doc.GetDocenten(), Vak("wi"), 1), "JAN");
    EXPECT_EQ(Code(doc.GetDocenten(), Vak("en"), 3), "PIET");
    EXPECT_TRUE(doc.IsModified());

    // A second round trip adds nothing either.
    ASSERT_TRUE(doc.SchrijfQvkBestand(pad));
    // Each read needs its own queued answer; the one for the first read has been used.
    Ok();
    ASSERT_TRUE(doc.LeesQvk(TempFolder::Get(pad)));
    EXPECT_EQ(VakNamen(), (Strings{"stam", "wi", "en", "ne"}));
}

TEST_F(QvkKoppelingTest, TooManyHoursAreRefusedAndTheDepartmentStays) {
    Bouw();
    const CAfdeling* voor = &doc.GetAfdeling();
    // The dialog is accepted here, so the refusal comes from the 100 hours and not from an
    // unanswered dialog.
    Ok();
    EXPECT_FALSE(doc.LeesQvk("naam\tvoornaam\tA\r\nX\tY\t1\r\n***\t\tk1\t100\r\n"));
    // Comparing addresses shows that the department object itself stayed, not just that an equal
    // one took its place.
    EXPECT_EQ(&doc.GetAfdeling(), voor);
    EXPECT_EQ(VakNamen(), (Strings{"stam", "wi", "en", "ne"}));
    ASSERT_FALSE(s.ui.Messages().empty());
    EXPECT_EQ(s.ui.Messages().back().rfind("Het aantal uren per vak is maximaal 99.", 0), 0U);
}

TEST_F(QvkKoppelingTest, ModesColumnsAndFactorDecideSubjectsAndHours) {
    // F = 1: "voornaam" is a subject (no hours); columns k1 (B 0, A 3), k2
    // (9, 9), k3 (B 4, A 5); a period line without a name is no column.
    const std::string bestand =
        "naam\tvoornaam\tB\tA\r\n"
        "***\t\tk1\t0\t0\t3\r\n***\t\tk2\t0\t9\t9\r\n***\t\t\t7\t7\t7\r\n"
        "***\t\tk3\t0\t4\t5\r\n"
        "%%%\tx\r\nzonder tab\r\n";
    // In these cases k1049 picks the columns that become periods. In mode 1, k1048 picks the
    // columns whose hours decide which subjects are read: with only k1 chosen, A (3) stays while B
    // and voornaam (0) drop out. In mode 0 all subjects stay, but those without hours in the
    // chosen periods move to the back in file order.
    struct Geval {
        int modus;
        std::vector<std::uint8_t> k1048, k1049;
        const char* factor;
        Strings vakken;
        int periodes;
        // Hours are multiplied by the factor and cut off: with "0,5", 3 and 5 become 1 and 2. A
        // factor that is no number, such as "x", works as 1.
        std::vector<int> urenA, urenB;
    } gevallen[] = {
        {0, {0, 0, 0}, {1, 0, 1}, "1", {"stam", "B", "A", "voornaam"}, 2, {3, 5}, {0, 4}},
        {0, {0, 0, 0}, {1, 0, 0}, "1", {"stam", "A", "voornaam", "B"}, 1, {3}, {0}},
        {0, {0, 0, 0}, {1, 0, 1}, "0,5", {"stam", "B", "A", "voornaam"}, 2, {1, 2}, {0, 2}},
        {0, {0, 0, 0}, {1, 0, 1}, "x", {"stam", "B", "A", "voornaam"}, 2, {3, 5}, {0, 4}},
        {1, {0, 0, 0}, {1, 0, 1}, "1", {"stam"}, 2, {}, {}},
        {1, {1, 0, 0}, {1, 1, 1}, "1", {"stam", "A"}, 3, {3, 9, 5}, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.factor + std::to_string(g.modus));
        // The edit holds g by reference, which is fine because LeesQvk runs it within the same
        // pass of the loop.
        Dialoog([&](CQvkKoppelingDlgData& d) {
            EXPECT_EQ(d.m_kolommen, (Strings{"k1", "k2", "k3"}));
            d.m_modus = g.modus;
            d.m_kolom1048 = g.k1048;
            d.m_kolom1049 = g.k1049;
            d.m_factor = g.factor;
            return true;
        });
        ASSERT_TRUE(doc.LeesQvk(bestand));
        EXPECT_EQ(VakNamen(), g.vakken);
        EXPECT_EQ(doc.GetAfdeling().GetAantalPerioden(), g.periodes);
        for (int p = 0; p < static_cast<int>(g.urenA.size()); ++p)
            EXPECT_EQ(Vak("A")->GetUren(p), g.urenA[static_cast<std::size_t>(p)]);
        // An empty list means the subject is absent; the loop then makes no pass, so the nullptr
        // from Vak is not used.
        for (int p = 0; p < static_cast<int>(g.urenB.size()); ++p)
            EXPECT_EQ(Vak("B")->GetUren(p), g.urenB[static_cast<std::size_t>(p)]);
    }
}

TEST_F(QvkKoppelingTest, StudentsHomeClassesGroupsAndClassWideSubjects) {
    // 62 students with a maximum of 30: 3 home classes; wi taken by all of
    // them becomes class-wide, en by 61 gets 3 groups; extra columns.
    std::string bestand =
        "naam\tprofiel\tvoornaam\tnummer\tgeslacht\tklas\twi\ten\t|\tvorige_klas\tkans\r\n";
    // Odd students are "m" and even ones "v", in lower case on purpose. "ja" counts as taken just
    // like "1". The columns after "|" are no subjects.
    for (int i = 1; i <= 62; ++i)
        bestand += "L" + std::to_string(i) + "\tp\tV\t" + std::to_string(i) + "\t" +
                   (i % 2 ? "m" : "v") + "\t4" + (i == 1 ? "C" : "a") + "\t1\t" +
                   (i == 62 ? "0" : "ja") + "\t\t3B\t" + (i == 2 ? "150" : "40") + "\r\n";
    Ok();
    ASSERT_TRUE(doc.LeesQvk(bestand));
    const CAfdeling& afd = doc.GetAfdeling();
    ASSERT_EQ(afd.GetAantalLeerlingen(), 62);
    EXPECT_EQ(afd.GetAantalStamklassen(), 3);
    EXPECT_TRUE(Vak("wi")->IsKlassikaal());
    EXPECT_FALSE(afd.GetLeerling(1)->HasVak(Vak("wi")));
    EXPECT_EQ(Lijnen(Vak("en")), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(afd.GetLeerling(1)->m_geslacht, 1);
    EXPECT_EQ(afd.GetLeerling(2)->m_geslacht, 0);
    EXPECT_EQ(afd.GetLeerling(1)->GetVorigeKlas(), "3B");
    EXPECT_EQ(afd.GetLeerling(1)->GetKans(), 40);
    // The 150 in the file comes back as 100, while the 40 of student 1 is kept as it is.
    EXPECT_EQ(afd.GetLeerling(2)->GetKans(), 100);
    EXPECT_EQ(afd.m_standaardMaximum, 30);
}

TEST_F(QvkKoppelingTest, LimitsAndRefusals) {
    // More than 120 subject names: refused, nothing changes.
    std::string kop = "naam";
    // The names v0 to v120 make 121, one above the limit.
    for (int i = 0; i < 121; ++i) kop += "\tv" + std::to_string(i);
    Bouw();
    EXPECT_FALSE(doc.LeesQvk(kop + "\r\n"));
    // The message shows that the count caused the refusal, as no dialog answer was queued either.
    EXPECT_EQ(s.ui.Messages().back(),
              "Het aantal vakken is maximaal 120. U kunt dit bestand niet inlezen.");
    EXPECT_EQ(VakNamen(), (Strings{"stam", "wi", "en", "ne"}));

    // A cancelled dialog changes nothing; an empty file is silent.
    EXPECT_FALSE(doc.LeesQvk("naam\tA\r\nX\t1\r\n"));
    EXPECT_FALSE(doc.LeesQvk(""));
    EXPECT_EQ(VakNamen(), (Strings{"stam", "wi", "en", "ne"}));

    // 1001 student lines: the first 1000, with a message.
    std::string bestand = "naam\tA\r\n";
    // The lines are all alike and have no number, yet each counts as a student of its own.
    for (int i = 0; i < 1001; ++i) bestand += "X\t1\r\n";
    Ok();
    ASSERT_TRUE(doc.LeesQvk(bestand));
    EXPECT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 1000);
}

TEST_F(QvkKoppelingTest, KqcPathOfTheFileIsTakenOnlyWhenItIsThere) {
    const std::string kqc = tmp.File("school.kqc");
    TempFolder::Put(kqc, "x");
    // With "S0" in front, a record of 92 characters is accepted below; the short "S0kort" is not.
    const std::string s0(90, '0');
    // The path stands in the header, after the "KQC-bestand===>" label, and the records of a
    // student stand under the "|" column.
    const auto bestand = [&](const std::string& pad, const std::string& records) {
        return "naam\tA\t|\tKQC-bestand===>\t" + pad + "\r\nX\t1\t" + records + "\r\n";
    };
    Ok();
    ASSERT_TRUE(doc.LeesQvk(bestand(kqc, "S0" + s0)));
    EXPECT_EQ(doc.GetUitwissel().m_kqcPad, kqc);
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->m_kqcRecords, "S0" + s0);
    EXPECT_NE(s.ui.Messages().front().find(kqc), std::string::npos);

    // Records missing: told, and the path goes.
    Ok();
    ASSERT_TRUE(doc.LeesQvk(bestand(kqc, "S0kort")));
    // The previous read had set the path, so an empty value means it was removed.
    EXPECT_TRUE(doc.GetUitwissel().m_kqcPad.empty());

    // A path that is not there is shown and not taken.
    s.ui.Clear();
    Ok();
    ASSERT_TRUE(doc.LeesQvk(bestand(tmp.File("weg.KQC"), "")));
    EXPECT_TRUE(doc.GetUitwissel().m_kqcPad.empty());
    EXPECT_NE(s.ui.Messages().front().find("weg.KQC"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(QvkKoppelingTest, OldClustersStopAtTheFirstSubjectWithoutThem) {
    Bouw();
    // 1001 keeps wi, then "nieuw" has no old counterpart: its clusters go
    // and en is not restored. 1002 has only old subjects; 1009 is unknown.
    Ok();
    // The number "01002" still matches old student 1002, so a leading zero makes no difference.
    ASSERT_TRUE(
        doc.LeesQvk("naam\tprofiel\tvoornaam\tnummer\tgeslacht\tklas\twi\tnieuw\ten\r\n"
                    "Jansen\t\tPiet\t1001\tM\t4A\t1\t1\t1\r\n"
                    "Bakker\t\tEls\t01002\tV\t4B\t1\t0\t1\r\n"
                    "Nieuw\t\tJan\t1009\tM\t4B\t1\t0\t0\r\n"));
    const CAfdeling& afd = doc.GetAfdeling();
    ASSERT_EQ(afd.GetAantalLeerlingen(), 3);
    const CLeerling& jansen = *afd.GetLeerling(1);
    // Group 0 means the subject is taken but has no group yet. Jansen had groups 1 and 3 before,
    // and loses both.
    EXPECT_EQ(jansen.GetCluster(Vak("wi")), 0);
    EXPECT_EQ(jansen.GetCluster(Vak("en")), 0);
    EXPECT_TRUE(jansen.HasVak(Vak("nieuw")));
    const CLeerling& bakker = *afd.GetLeerling(2);
    // The groups come from the old department and not from the cells, which hold only 1.
    EXPECT_EQ(bakker.GetCluster(Vak("wi")), 2);
    EXPECT_EQ(bakker.GetCluster(Vak("en")), 3);
    EXPECT_EQ(afd.GetLeerling(3)->GetCluster(Vak("wi")), 0);
    // Every student takes wi, which was not class-wide: it keeps its groups.
    EXPECT_FALSE(Vak("wi")->IsKlassikaal());
}

}  // namespace
