// The WPX link file: the whole file for one department, and the command's
// choice of the file.

#include <gtest/gtest.h>

#include "document/DocumentHulp.h"
#include "exchange/WpxSchrijver.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempFolder.h"

namespace {

struct WpxSchrijverTest : ::testing::Test {
    WpxSchrijverTest() {
        // The title without its extension gives the "4" of the class names 4A and 4B in the file.
        doc.SetTitle("4.VDC");
        CAfdeling& afd = doc.GetAfdeling();
        afd.SetAantalStamklassen(2);
        CVak* wi = MaakVak(afd, "wi", {1, 2}, 0);
        CVak* en = MaakVak(afd, "en", {3}, 1);
        CVak* ne = MaakVak(afd, "ne", {}, 2);
        ne->ClearPlacement();
        MaakVak(afd, "bi", {}, 3);
        MaakLeerling(afd, "Jansen", "Piet", 1, 100, {{wi, 1}, {en, 3}}, 0)->m_nummer = "1001";
        MaakLeerling(afd, "Bakker", "Els", 0, 100, {{wi, 2}, {en, 3}}, 1)->m_nummer = "1002";
        // A home class of -1 means none; it is written as -1 in the student's row.
        MaakLeerling(afd, "Smit", "Kees", 1, 100, {{wi, 1}}, -1)->m_nummer = "1003";
        const int s = afd.m_stamVak->GetNummer();
        afd.m_optima(wi->GetNummer(), 1) = 14;
        afd.m_optima(wi->GetNummer(), 2) = 15;
        afd.m_optima(en->GetNummer(), 3) = 9;
        afd.m_maxima(en->GetNummer(), 3) = 28;
        // The limits of the home classes end up in the row of ne, the class-wide subject, as 11,
        // 21, 12, 22.
        afd.m_optima(s, 1) = 11;
        afd.m_optima(s, 2) = 12;
        afd.m_maxima(s, 1) = 21;
        afd.m_maxima(s, 2) = 22;
        // AddKoppel takes a subject and its line, then the other subject and its line, unlike
        // HasKoppel, which takes the two subjects first.
        afd.m_doorsnedeKoppelingen.AddKoppel(wi->GetNummer(), 1, en->GetNummer(), 3);
        afd.m_identiekKoppelingen->AddKoppel(wi->GetNummer(), 2, en->GetNummer(), 3);
        VoegHouderToe(doc.GetDocenten(), "JAN", {{wi->GetNummer(), 1}});
        doc.SetDocOK(true);
    }

    // Declared before doc, so it exists before the document is built and is destroyed after it.
    ScopedScriptedUi s;
    CDruv98Doc doc;
    TempFolder tmp;
};

TEST_F(WpxSchrijverTest, WritesTheWholeFile) {
    const std::string pad = tmp.File("4.wpx");
    ASSERT_TRUE(doc.SchrijfWpxBestand(pad));
    // A subject's second row holds two codes per group and then optimum and maximum per group: wi
    // gives 14, 30, 15, 30. A student's row has one column per subject, left empty where there is
    // none. The two #### lines enclose no rows, as there is no quarp plan here.
    EXPECT_EQ(TempFolder::Get(pad),
              "4A\t4B\t\r\n"
              "wi\t1\t2\t\r\n"
              "JAN\t?\t?\t?\t14\t30\t15\t30\t\r\n"
              "en\t3\t\r\n"
              "?\t?\t9\t28\t\r\n"
              "ne\tklassikaal\r\n"
              "?\t?\t?\t?\t11\t21\t12\t22\t\r\n"
              "bi\t\r\n"
              "\r\n"
              "####\r\n"
              "1001\t0\t1\t3\t\t\t\r\n"
              "1002\t1\t2\t3\t\t\t\r\n"
              "1003\t-1\t1\t\t\t\t\r\n"
              "####\r\n"
              "####\r\n"
              "disjoint\twi1\ten3\r\n"
              "identical\twi2\ten3\r\n");
}

TEST_F(WpxSchrijverTest, OnlyAWpxFileIsWrittenUnderTheChosenName) {
    s.ui.QueueFile(tmp.File("4.txt"));
    doc.OnWriteWpx();
    // The wrong extension is dropped without a message, and no file appears under another name.
    EXPECT_EQ(tmp.Count(), 0U);
    EXPECT_TRUE(s.ui.Messages().empty());

    s.ui.QueueFile(tmp.File("4.wpx"));
    doc.OnWriteWpx();
    EXPECT_EQ(TempFolder::Get(tmp.File("4.wpx")).substr(0, 9), "4A\t4B\t\r\nw");
    EXPECT_EQ(tmp.Count(), 1U);

    // Without valid placements every code is "?".
    doc.SetDocOK(false);
    // Overwrites the same file. JAN is still in the teachers' table; only the flag keeps the code
    // out.
    ASSERT_TRUE(doc.SchrijfWpxBestand(tmp.File("4.wpx")));
    EXPECT_EQ(TempFolder::Get(tmp.File("4.wpx")).find("JAN"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(WpxSchrijverTest, QuarpPlanRowsHoldTheGroupsOfTheirHours) {
    // Hours 1 and 2 (clusters of lines 1 and 3) share quarp 2; hour 3 alone
    // on quarp 1; the second period holds only wi's group.
    const CAfdeling& afd = doc.GetAfdeling();
    const int wi = afd.FindVak("wi")->GetNummer();
    const int en = afd.FindVak("en")->GetNummer();
    auto probleem = std::make_shared<RestProbleem>();
    probleem->m_perioden = 1;
    // The first entry is a filler, so groups count from 1: 1 is wi1, 2 is en3 and 3 is wi2.
    probleem->m_groepen = {RestGroep{}, RestGroep{wi, 2, 1, false}, RestGroep{en, 3, 3, false},
                           RestGroep{wi, 2, 2, false}};
    const int lijnen[] = {1, 3, 2};
    for (int c = 0; c < 3; ++c) {
        auto cluster = std::make_unique<RestCluster>(c, lijnen[c], c + 1, 1);
        // Cluster c holds just group c + 1. It must be added before MaakLijsten is called.
        cluster->m_groepen.GetAt(0)->Add(c + 1);
        cluster->MaakLijsten(probleem->m_groepen);
        probleem->m_clusters.push_back(std::move(cluster));
    }
    probleem->m_uurCluster = {0, 0, 1, 2};
    RestPlan plan;
    plan.probleem = probleem;
    // Index 0 is unused here and in m_uurCluster. Hours 1 and 2 lead to quarp 2 and hour 3 to
    // quarp 1, so wi2 forms the first row and wi1 with en3 the second.
    plan.quarps = {0, 2, 2, 1};
    CWpxBron bron{afd, "4", [](int, int) { return "?"; }, [](int, int) { return "?"; }, &plan};
    MemorySink sink;
    ASSERT_TRUE(SchrijfWpx(bron, sink));
    const std::string tekst(sink.bytes().begin(), sink.bytes().end());
    EXPECT_NE(tekst.find("\r\n####\r\nwi2;\t\r\nwi1;en3;\t\r\n####\r\n"), std::string::npos)
        << tekst;
}

}  // namespace
