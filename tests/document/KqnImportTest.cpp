// The KQN import through the document: a file of two chosen classes (and one
// not chosen) becomes the department with its subjects in the file's order,
// hours, students with choices and clusters, the class-wide subject, the
// class cluster and the teachers and rooms; the dialogs steer it, and a
// cancel or an end leaves the document as it was.

#include <gtest/gtest.h>

#include <functional>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "exchange/KqnDialogen.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "support/DialoogHulp.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Strings = std::vector<std::string>;

// Classes 4A and 4B of department 4, and 5A. Subject list: en, wi, ne (bi
// has no 00F line). ne is taken by everyone without a group; wi and bi on
// line 1 are the home classes' groups.
const char kFixture[] =
    "00K,4A\r\n00K,4B\r\n00K,5A\r\n"
    "00F,en\r\n00F,wi\r\n00F,ne_\r\n00F,gs\r\n"
    "0U,101\r\nUN02\r\nUk,101,4A\r\nUl,101,JAN\r\nUr,101,L1\r\nUf,101,ne\r\n"
    "0U,102\r\nUN 3\r\nUk,102,4A\r\nUl,102,PIET\r\nUf,102,wi\r\n"
    "0U,103\r\nUN3\r\nUk,103,4B\r\nUl,103,KEES\r\nUf,103,wi\r\n"
    "0U,104\r\nUN4\r\nUk,104,4A\r\nUl,104,ANNA\r\nUf,104,en\r\n"
    "0U,105\r\nUN5\r\nUk,105,4B\r\nUl,105,BOB\r\nUf,105,en\r\n"
    "0U,106\r\nUN2\r\nUk,106,4B\r\nUl,106,KEES\r\nUf,106,bi\r\n"
    "00T,1001,Jansen\r\nSu1,Piet,x,4A\r\nSw2,101,ne\r\nSw2,102,wi1\r\nSw2,104,en2\r\n"
    "00T,1002,Pietersen\r\nSu0,Anna,x,4A\r\nSw2,101,ne\r\nSw2,102,wi1\r\nSw2,106,bi1\r\n"
    "Sw2,104,en2\r\n"
    "00T,1003,Klaassen\r\nSu1,Kees,x, 4B \r\nSw2,101,ne\r\nSw2,103,wi2\r\nSw2,105,en3\r\n"
    "Sw2,106,bi1\r\n"
    "00T,1004,Bakker\r\nSu0,Els,x,4B\r\nSw2,101,ne\r\nSwx,107,wi12,,,wiX\r\nSw2,105,en3\r\n"
    "00T,2001,Ander\r\nSu1,Olaf,x,5A\r\nSw2,201,gs1\r\n";

// Each test gets a fresh document titled "4.VDC", from which the class dialog takes the department
// name "4". The maximum of 25 and the search time of 9 are settings that must outlive an import
// replacing the rest of the department.
struct KqnImportTest : ::testing::Test {
    KqnImportTest() {
        doc.SetTitle("4.VDC");
        doc.GetAfdeling().m_standaardMaximum = 25;
        doc.GetAfdeling().m_zoektijd = 9;
    }

    // Answers the next dialog of this type with edit (true for OK).
    template <class Data>
    void Dialoog(std::function<bool(Data&)> edit) {
        QueueDialogOf(s.ui, edit);
    }
    // The class dialog answered with its preselection; the marking dialog
    // and the class-wide subjects dialog cancelled.
    void Standaard() {
        Dialoog<CAfdelingKeuzeDlgData>([](CAfdelingKeuzeDlgData&) { return true; });
        Dialoog<CKlassikaalMarkering>([](CKlassikaalMarkering&) { return false; });
        Dialoog<CKlassikaleVakkenDlgData>([](CKlassikaleVakkenDlgData&) { return false; });
    }

    // FindVak answers an unknown name with entry 0 of m_vakken, so that entry is turned into
    // nullptr here. Tests can then tell an absent subject from a real one; dereferencing the
    // result without that check would crash.
    CVak* Vak(const std::string& naam) {
        CVak* v = doc.GetAfdeling().FindVak(naam);
        return v == doc.GetAfdeling().m_vakken[0] ? nullptr : v;
    }
    Strings VakNamen() {
        Strings namen;
        const CAfdeling& afd = doc.GetAfdeling();
        // Subjects are numbered from 1 up to and including the count. Entry 0 is the placeholder
        // for "not found" and stays out of the list, while the home-class subject "stam" comes
        // first in it.
        for (int i = 1; i <= afd.GetAantalVakken(); ++i)
            namen.push_back(afd.VindVakNummer(i)->GetNaam());
        return namen;
    }
    std::vector<int> Lijnen(const CVak* v) {
        std::vector<int> l;
        // Lines are numbered from 1, so 0 serves both as the start of the search and as its end.
        for (int p = v->NextPlace(0); p != 0; p = v->NextPlace(p)) l.push_back(p);
        return l;
    }
    // Gives the first report shown, or an empty text when there was none. A test that imports
    // twice has to clear the interface in between, or it reads the report of the first run again.
    std::string Rapport() {
        for (const auto& shown : s.ui.shown())
            if (shown.kind == "report") return shown.text;
        return {};
    }

    // Declared before the document, so the scripted interface exists before doc is constructed and
    // is still there while doc is destroyed.
    ScopedScriptedUi s;
    CDruv98Doc doc;
};

// The dialog answers have to be queued before LeesKqn, because the import asks for them while it
// runs. The same holds for the other tests here.
TEST_F(KqnImportTest, BuildsTheDepartmentOfTheChosenClasses) {
    Standaard();
    ASSERT_TRUE(doc.LeesKqn("school.kqn", kFixture));
    const CAfdeling& afd = doc.GetAfdeling();

    EXPECT_EQ(VakNamen(), (Strings{"stam", "bi", "en", "wi", "ne"}));
    EXPECT_EQ(afd.GetAantalClusterlijnen(), 20);
    EXPECT_EQ(afd.m_standaardMaximum, 25);
    EXPECT_EQ(afd.m_zoektijd, 9);
    // The default maximum set by the fixture also arrives in the norms per subject and line, not
    // just in the setting itself.
    EXPECT_EQ(afd.m_maxima(Vak("wi")->GetNummer(), 1), 25);

    // Hours: the first group decides; the class-wide subject's lesson.
    EXPECT_EQ(Vak("bi")->GetUren(0), 2);
    // Lesson 104 gives en2 four hours and lesson 105 gives en3 five. The 4 stands, and the report
    // carries a remark about the difference.
    EXPECT_EQ(Vak("en")->GetUren(0), 4);
    EXPECT_EQ(Vak("wi")->GetUren(0), 3);
    EXPECT_EQ(Vak("ne")->GetUren(0), 2);
    EXPECT_EQ(Lijnen(Vak("bi")), (std::vector<int>{1}));
    EXPECT_EQ(Lijnen(Vak("en")), (std::vector<int>{2, 3}));
    EXPECT_EQ(Lijnen(Vak("wi")), (std::vector<int>{1, 2}));
    // Its Sw lines name ne without a digit, so it has no line of its own and becomes class-wide.
    EXPECT_TRUE(Vak("ne")->IsKlassikaal());

    // The file has five students, but Ander sits in 5A, which the preselection for department 4
    // leaves out.
    ASSERT_EQ(afd.GetAantalLeerlingen(), 4);
    EXPECT_EQ(afd.GetAantalStamklassen(), 2);
    struct Verwacht {
        const char* achternaam;
        const char* voornaam;
        const char* nummer;
        int geslacht, stamklas, bi, en, wi;  // clusters, -1 not taken
    };
    // The rows stand in the order of the file. The sex is the digit of the Su line, and the home
    // class counts from 0, so 4A is 0 and 4B is 1. Klaassen's class is written with spaces around
    // it and must still be recognised as 4B.
    const Verwacht verwacht[] = {
        {"Jansen", "Piet", "1001", 1, 0, -1, 2, 1},
        {"Pietersen", "Anna", "1002", 0, 0, 0, 2, 1},
        {"Klaassen", "Kees", "1003", 1, 1, 1, 3, 2},
        {"Bakker", "Els", "1004", 0, 1, -1, 3, 0},
    };
    for (int i = 0; i < 4; ++i) {
        // Students are numbered from 1, the table from 0.
        const CLeerling* ll = afd.GetLeerling(i + 1);
        const Verwacht& v = verwacht[i];
        EXPECT_EQ(ll->GetAchternaam(), v.achternaam);
        EXPECT_EQ(ll->GetVoornaam(), v.voornaam);
        EXPECT_EQ(ll->m_nummer, v.nummer);
        EXPECT_EQ(ll->m_geslacht, v.geslacht) << v.achternaam;
        EXPECT_EQ(ll->GetStamklas(), v.stamklas) << v.achternaam;
        // A class-wide subject is not kept as a choice of the separate students, although each of
        // these four has an Sw line for it.
        EXPECT_FALSE(ll->HasVak(Vak("ne"))) << v.achternaam;
        const std::pair<const char*, int> vakken[] = {{"bi", v.bi}, {"en", v.en}, {"wi", v.wi}};
        for (const auto& [naam, cluster] : vakken) {
            EXPECT_EQ(ll->HasVak(Vak(naam)), cluster >= 0) << v.achternaam << " " << naam;
            // The cluster is compared just for a subject that is taken; for -1 the HasVak check
            // above is the whole test.
            if (cluster >= 0) {
                EXPECT_EQ(ll->GetCluster(Vak(naam)), cluster) << naam;
            }
        }
    }
    // Line 1 holds one group per home class, each of one class.
    EXPECT_EQ(afd.m_klassenclusterLijn, 1);
    EXPECT_TRUE(afd.m_klassenclusterMaken);
    EXPECT_EQ(Vak("wi")->m_klasIndex, 0);
    EXPECT_EQ(Vak("bi")->m_klasIndex, 1);

    EXPECT_TRUE(doc.IsModified());
    // The title becomes the name from the class dialog, which has no extension.
    EXPECT_EQ(doc.GetTitle(), "4");
}

TEST_F(KqnImportTest, TeachersAndRoomsGoToTheirGroups) {
    Standaard();
    ASSERT_TRUE(doc.LeesKqn("school.kqn", kFixture));
    const DocLokCSOP& docenten = doc.GetDocenten();
    const DocLokCSOPState* state = docenten.GetDocLokCurrent();
    // Fatal on failure, because the lambda below dereferences the state.
    ASSERT_NE(state, nullptr);
    // Finds the group a teacher has for a subject by searching the holder's slots for the
    // subject's number. Holders are numbered from 1, so FindCode gives 0 for an unknown code;
    // slots count from 0. The result is -1 when either the code or the subject is missing.
    const auto groepVan = [&](const std::string& code, const std::string& vak) {
        const int h = docenten.FindCode(code);
        if (h == 0) return -1;
        const DocLokHouder& houder = docenten.GetHouder(h);
        for (int s = 0; s < houder.m_aantal; ++s)
            if (houder.GetVak(s) == Vak(vak)->GetNummer()) return state->GetGroep(h, s);
        return -1;
    };
    // A teacher reaches a group through the lesson number: PIET gives lesson 102, which the
    // students have as wi1, so he gets group 1 of wi.
    EXPECT_EQ(groepVan("PIET", "wi"), 1);
    // KEES stands at lesson 103 (wi2) and lesson 106 (bi1). Both must land with one holder that
    // has two subjects, each with its own group.
    EXPECT_EQ(groepVan("KEES", "wi"), 2);
    EXPECT_EQ(groepVan("KEES", "bi"), 1);
    EXPECT_EQ(groepVan("ANNA", "en"), 2);
    EXPECT_EQ(groepVan("BOB", "en"), 3);
    // The class-wide lesson of 4A is home class A's group.
    EXPECT_EQ(groepVan("JAN", "ne"), 1);
    EXPECT_EQ(doc.GetLokalen().FindCode("L1") != 0, true);
}

TEST_F(KqnImportTest, ReportTellsHoursClustersTeachersAndRooms) {
    Standaard();
    ASSERT_TRUE(doc.LeesKqn("school.kqn", kFixture));
    // The remarks come in the order hours, students, teachers, rooms. ne needs a teacher for each
    // of the two home classes and has just JAN, so it lacks 1. The one room in the file, L1, goes
    // to ne as well, which leaves bi short of 1, en and wi of 2 each and ne of 1.
    const std::string verwacht =
        "Aantal lesuren bij vak en verschilt per clustergroep. Fout in KQN file. We nemen 4.\r\n"
        "Er is iets niet in orde met de clusternummers. \r\n"
        "Zie leerling V 1002 Pietersen, Anna.\r\n"
        "  In Sw regel (Sw2,106,bi1) vinden we clusternummer 1,\r\n"
        "maar dit clusternummer is al bezet door een ander vak.\r\n"
        "Zie leerling V 1004 Bakker, Els.\r\n"
        "  In Sw regel (Swx,107,wi12,,,wiX) is wi niet gelijk aan wi1.\r\n"
        "Vak krijgt geen clusternummer.\r\n"
        "======= opmerkingen over docenten ========\r\n"
        "Er zijn vakken met te weinig docenten, te weten: ne (1) \r\n"
        "De volgorde van de docenten per vak is nu gefixeerd.\r\n"
        "Op het docenten-scherm (u komt daar met de betreffende knop) \r\n"
        "kunt u dit opheffen. U geeft Vorn2 daarmee meer indeelmogelijkheden!\r\n"
        "\r\n"
        "======= opmerkingen over lokalen ========\r\n"
        "Er zijn vakken met te weinig lokalen, te weten: bi (1) en (2) wi (2) ne (1) \r\n"
        "De volgorde van de lokalen per vak is nu gefixeerd.\r\n"
        "Op het lokalen-scherm (u komt daar met de betreffende knop) \r\n"
        "kunt u dit opheffen. U geeft Vorn2 daarmee meer indeelmogelijkheden!\r\n"
        "\r\n";
    EXPECT_EQ(Rapport(), verwacht);
    for (const auto& shown : s.ui.shown()) {
        if (shown.kind == "report") {
            EXPECT_EQ(shown.caption, Cat::RapportageNaKqn);
        }
    }
    // Remarks about the file belong in the report; a message box for one of them would fail here.
    EXPECT_TRUE(s.ui.Messages().empty());
}

TEST_F(KqnImportTest, ClassDialogPreselectsAndCancelChangesNothing) {
    // Holds a copy of what the dialog offered, so that the checks can run after the import has
    // returned.
    CAfdelingKeuzeDlgData gezien;
    Dialoog<CAfdelingKeuzeDlgData>([&](CAfdelingKeuzeDlgData& d) {
        gezien = d;
        return false;
    });
    EXPECT_FALSE(doc.LeesKqn("school.kqn", kFixture));
    EXPECT_EQ(gezien.m_afdelingNaam, "4");
    EXPECT_TRUE(gezien.m_markeren);
    EXPECT_EQ(gezien.m_klassen, (Strings{"4A", "4B", "5A"}));
    // With the name "4" the classes 4A and 4B are marked beforehand and 5A is not. The flags run
    // parallel to the list of classes.
    EXPECT_EQ(gezien.m_geselecteerd, (std::vector<std::uint8_t>{1, 1, 0}));
    // The one subject left is "stam", which an empty department has too.
    EXPECT_EQ(doc.GetAfdeling().GetAantalVakken(), 1);
    EXPECT_EQ(doc.GetTitle(), "4.VDC");
    EXPECT_FALSE(doc.IsModified());

    // OK without a class selected ends it as well.
    Dialoog<CAfdelingKeuzeDlgData>([](CAfdelingKeuzeDlgData& d) {
        d.m_geselecteerd.assign(d.m_klassen.size(), 0);
        return true;
    });
    EXPECT_FALSE(doc.LeesKqn("school.kqn", kFixture));
    EXPECT_EQ(doc.GetTitle(), "4.VDC");
}

TEST_F(KqnImportTest, ChosenNameAndClassesDecideTheHomeClasses) {
    // Department 5 with only 5A: one student, in home class A. With one
    // student every choice looks class-wide until the planner marks it.
    Dialoog<CAfdelingKeuzeDlgData>([](CAfdelingKeuzeDlgData& d) {
        d.m_afdelingNaam = "5";
        // Setting the field alone would leave the classes chosen for "4" marked. The handler
        // renews the selection for the new name, as typing in the dialog does.
        d.OnChangeAfdelingNaam("5");
        return true;
    });
    ASSERT_TRUE(doc.LeesKqn("school.kqn", kFixture));
    EXPECT_EQ(doc.GetTitle(), "5");
    ASSERT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 1);
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->GetAchternaam(), "Ander");
    EXPECT_EQ(VakNamen(), (Strings{"stam", "gs1"}));
    EXPECT_TRUE(Vak("gs1")->IsKlassikaal());
}

TEST_F(KqnImportTest, ClassWideDialogListsWhatEveryoneTakes) {
    Dialoog<CAfdelingKeuzeDlgData>([](CAfdelingKeuzeDlgData&) { return true; });
    Dialoog<CKlassikaalMarkering>([](CKlassikaalMarkering&) { return true; });
    Strings gelijst;
    Dialoog<CKlassikaleVakkenDlgData>([&](CKlassikaleVakkenDlgData& d) {
        gelijst = d.m_vakken;
        // One flag for each listed subject, in the order of the list.
        d.m_geselecteerd = {0, 1, 0};  // wi
        return true;
    });
    ASSERT_TRUE(doc.LeesKqn("school.kqn", kFixture));
    // bi is missing because Jansen and Bakker do not take it.
    EXPECT_EQ(gelijst, (Strings{"en", "wi", "ne"}));
    EXPECT_TRUE(Vak("wi")->IsKlassikaal());
    // Once wi is class-wide it disappears from the students' choices, although Jansen's file lines
    // name wi1.
    EXPECT_FALSE(doc.GetAfdeling().GetLeerling(1)->HasVak(Vak("wi")));
    // A class-wide subject's groups are the home classes: line 1 is no
    // longer the class cluster.
    EXPECT_EQ(doc.GetAfdeling().m_klassenclusterLijn, 0);
}

TEST_F(KqnImportTest, MarkingAppliesOnCancelToo) {
    Dialoog<CAfdelingKeuzeDlgData>([](CAfdelingKeuzeDlgData&) { return true; });
    Strings met, zonder;
    // The two lists part the names with a cluster designation from those without. gs1 is in
    // neither, since it occurs with a student of 5A alone.
    Dialoog<CKlassikaalMarkering>([&](CKlassikaalMarkering& m) {
        met = m.m_met;
        zonder = m.m_zonder;
        // ne becomes a subject with a cluster designation.
        m.m_zonderGeselecteerd = {1};
        m.OnWisselGeselecteerden();
        // The swap was carried out by the button, so this cancel does not take it back.
        return false;
    });
    Dialoog<CKlassikaleVakkenDlgData>([](CKlassikaleVakkenDlgData&) { return false; });
    ASSERT_TRUE(doc.LeesKqn("school.kqn", kFixture));
    EXPECT_EQ(met, (Strings{"bi1", "en2", "en3", "wi1", "wi2"}));
    EXPECT_EQ(zonder, (Strings{"ne"}));
    // As a designation, the last character of "ne" is read as the group. What remains as the
    // subject's name is "n".
    EXPECT_EQ(Vak("ne"), nullptr);
    ASSERT_NE(Vak("n"), nullptr);
}

TEST_F(KqnImportTest, EndsLeaveTheDocumentAsItWas) {
    doc.SetModifiedFlag();
    // Cancel in the save question: only the title is new.
    Dialoog<CAfdelingKeuzeDlgData>([](CAfdelingKeuzeDlgData& d) {
        // The handler for the name is not called here, so the classes marked for "4" stay chosen.
        d.m_afdelingNaam = "4X";
        return true;
    });
    // The document is modified, so the import asks about saving first. Cancelling there comes
    // after the title was set and before the department is replaced.
    s.ui.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(doc.LeesKqn("school.kqn", kFixture));
    EXPECT_EQ(doc.GetTitle(), "4X");
    EXPECT_EQ(doc.GetAfdeling().GetAantalVakken(), 1);
    EXPECT_EQ(doc.GetAfdeling().m_standaardMaximum, 25);

    // A student without its own Su line ends the import with its message.
    s.ui.Clear();
    doc.SetTitle("4.VDC");
    // An unmodified document raises no save question, which would otherwise need an answer here.
    doc.SetModifiedFlag(false);
    // The faulty student comes last, after complete ones. The department must still stay empty, so
    // nothing of the earlier students may have been stored.
    const std::string zonderSu = std::string(kFixture) + "00T,3001,Los\r\n";
    Standaard();
    EXPECT_FALSE(doc.LeesKqn("school.kqn", zonderSu));
    EXPECT_EQ(s.ui.Messages(), (Strings{FillPlaceholders(Cat::GeenSuRegel, "00T,3001,Los")}));
    EXPECT_EQ(doc.GetAfdeling().GetAantalVakken(), 1);
    EXPECT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(KqnImportTest, SubjectWithoutHoursOrGroupGoesToLineOne) {
    // lo's group character names no line; wi has groups, though no hours.
    const char kqn[] =
        "00K,4A\n00K,4B\n00K,4C\n00K,4AB\n"
        "00T,1,Eerst\nSu1,a,x,4A\nSw2,1,wi1\nSw3,2~loz,x\n"
        "00T,2,Twee\nSu1,b,x,4B\nSw2,1,wi2\n";
    CAfdelingKeuzeDlgData gezien;
    Dialoog<CAfdelingKeuzeDlgData>([&](CAfdelingKeuzeDlgData& d) {
        gezien = d;
        return true;
    });
    ASSERT_TRUE(doc.LeesKqn("x.kqn", kqn));
    // 4AB has two characters after the department's name and is not marked beforehand, unlike 4A,
    // 4B and 4C.
    EXPECT_EQ(gezien.m_geselecteerd, (std::vector<std::uint8_t>{1, 1, 1, 0}));
    EXPECT_EQ(Lijnen(Vak("lo")), (std::vector<int>{1}));
    EXPECT_EQ(Lijnen(Vak("wi")), (std::vector<int>{1, 2}));
    const CLeerling* eerst = doc.GetAfdeling().GetLeerling(1);
    EXPECT_EQ(eerst->GetCluster(Vak("lo")), 1);
    EXPECT_FALSE(doc.GetAfdeling().GetLeerling(2)->HasVak(Vak("lo")));
}

TEST_F(KqnImportTest, MoreThanFiveHundredClassesAreCut) {
    std::string kqn;
    // Gives K0 up to K500, one class above the limit of 500.
    for (int i = 0; i < 501; ++i) kqn += "00K,K" + IntToString(i) + "\n";
    std::size_t klassen = 0;
    Dialoog<CAfdelingKeuzeDlgData>([&](CAfdelingKeuzeDlgData& d) {
        klassen = d.m_klassen.size();
        return false;
    });
    EXPECT_FALSE(doc.LeesKqn("x.kqn", kqn));
    EXPECT_EQ(klassen, 500u);
    EXPECT_EQ(s.ui.Messages(), (Strings{FillPlaceholders(Cat::TeVeelKlassen, "501", "500")}));
}

TEST_F(KqnImportTest, TooManyStudentsIsRefused) {
    std::string kqn = "00K,4A\n";
    // The bound is inclusive, which makes one student more than the maximum. Each has a Su and an
    // Sw line, so that the number is what stops the import.
    for (int i = 0; i <= CAfdeling::kMaxLeerlingen; ++i)
        kqn += "00T," + IntToString(i) + ",L\nSu1,v,x,4A\nSw2,1,wi1\n";
    Standaard();
    EXPECT_FALSE(doc.LeesKqn("groot.kqn", kqn));
    ASSERT_EQ(s.ui.Messages().size(), 1u);
    EXPECT_NE(s.ui.Messages()[0].find("1000"), std::string::npos);
    EXPECT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 0);
}

TEST_F(KqnImportTest, HomeClassLetterBeyondTheLines) {
    // 4X is home class 23 with 30 lines (the count raised to it), and home
    // class A with a report line when the department has 20.
    const char kqn[] = "00K,4X\n00T,1,Vos\nSu1,v,x,4X\nSw2,1,wi1\n";
    // The first argument is the number of cluster lines. The letter X lies 23 places after A,
    // which fits within 30 lines but not within the 20 used further down.
    doc.VervangAfdeling(std::make_unique<CAfdeling>(30, 20, 1));
    Standaard();
    ASSERT_TRUE(doc.LeesKqn("x.kqn", kqn)) << ::testing::PrintToString(s.ui.Messages());
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->GetStamklas(), 23);
    EXPECT_EQ(doc.GetAfdeling().GetAantalStamklassen(), 24);

    doc.VervangAfdeling(std::make_unique<CAfdeling>(20, 20, 1));
    // The first import marked the document modified; without this reset the second would start
    // with the save question.
    doc.SetModifiedFlag(false);
    // Rapport returns the first report in the log, so that of the previous import has to go.
    s.ui.Clear();
    Standaard();
    ASSERT_TRUE(doc.LeesKqn("x.kqn", kqn));
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->GetStamklas(), 0);
    EXPECT_NE(Rapport().find(FillPlaceholders(Cat::LeerlingInKlasA, "Vos", "4X")),
              std::string::npos);
}

TEST_F(KqnImportTest, LongReportIsCut) {
    // Every student names line 1 for two subjects: one cluster remark each.
    std::string kqn = "00K,4A\n0U,1\nUN2\n0U,2\nUN3\n";
    // One remark takes more than 100 characters, so 500 of them pass the limit of 50000.
    for (int i = 0; i < 500; ++i)
        kqn += "00T," + IntToString(i) + ",Vos\nSu1,v,x,4A\nSw2,1,wi1\nSw2,2,en1\n";
    Dialoog<CAfdelingKeuzeDlgData>([](CAfdelingKeuzeDlgData&) { return true; });
    Dialoog<CKlassikaalMarkering>([](CKlassikaalMarkering& m) {
        m.m_zonderGeselecteerd.assign(m.m_zonder.size(), 1);
        m.OnWisselGeselecteerden();
        return true;
    });
    ASSERT_TRUE(doc.LeesKqn("x.kqn", kqn));
    const std::string rapport = Rapport();
    const std::string staart = "\r\n\r\n " + std::string(Cat::Enzovoorts);
    // The text is cut at exactly 50000 characters and the tail is added after that, so the whole
    // is longer than the limit.
    ASSERT_EQ(rapport.size(), 50000 + staart.size());
    EXPECT_EQ(rapport.substr(50000), staart);
}

}  // namespace
