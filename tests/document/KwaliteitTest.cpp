// The quality breakdown, byte for byte, and its figures against the
// cost terms of the assignment.

#include <gtest/gtest.h>

#include "document/Rapporten.h"
#include "document/RapportenFixture.h"
#include "engine/RestCSOP.h"
#include "model/TekstHulp.h"
#include "support/ScriptedUserInterface.h"

namespace {

std::string Specificatie(CDruv98Doc& doc) {
    return doc.MaakKwaliteitTekst();
}

bool Bevat(const std::string& tekst, const std::string& deel) {
    return tekst.find(deel) != std::string::npos;
}

}  // namespace

TEST(Kwaliteit, WithoutClassClusterGolden) {
    ScopedScriptedUi ui;
    CDruv98Doc doc;
    VulKlein(doc);
    const std::string t = Specificatie(doc);
    EXPECT_TRUE(GelijkAanGolden("kwaliteit-zonder-klassencluster.txt", t));
    EXPECT_FALSE(Bevat(t, "Nadere specificatie van 'Klassenclusters'"));
    // The total line stays in the text at zero, even though the detailed section on class clusters
    // is left out.
    EXPECT_TRUE(Bevat(t, "Klassenclusters:       0.00\n"));

    // The figures are those the assignment adds up.
    const CAfdeling& afd = doc.GetAfdeling();
    // The terms are computed apart from the text and formatted alike: two decimals in a field of
    // ten. Thus 0.00 gets six leading spaces, plus the one after the colon.
    const KostenTermen k = BerekenKostenTermen(afd);
    EXPECT_TRUE(Bevat(t, "Kwaliteit indeling: " + DoubleToString(k.optimum + k.maximum, 2, 10)));
    EXPECT_TRUE(Bevat(t, "Niet ingedeelde leerlingen: " + DoubleToString(k.nietIngedeeld, 2, 10)));
    EXPECT_TRUE(Bevat(t, "Gemarkeerde leegloop: " + DoubleToString(k.gemarkeerdeLeegloop, 2, 10)));
    EXPECT_TRUE(Bevat(t, "Totaal: " + DoubleToString(k.Som(), 2, 10)));

    // No gain from the plan: no net-width section.
    const int bruto = afd.m_brutoBreedte + afd.GetKlassikaleUren();
    EXPECT_FALSE(Bevat(MaakKwaliteitSpecificatie(afd, bruto), "bruto roosterbreedte"));
    EXPECT_TRUE(Bevat(MaakKwaliteitSpecificatie(afd, bruto - 1), "bruto roosterbreedte"));
}

TEST(Kwaliteit, ClassClusterWantedButNotFoundGolden) {
    ScopedScriptedUi ui;
    CDruv98Doc doc;
    VulKlein(doc);
    CAfdeling& afd = doc.GetAfdeling();
    afd.m_klassenclusterMaken = true;
    // Wanted while the line is 0 is the state "not found", which costs the fixed penalty of 777
    // instead of a weighted one.
    afd.m_klassenclusterLijn = 0;
    afd.m_strafGeenKlassencluster = 777;
    // The fields were set directly, so the costs are computed again before the text is made.
    ComputeKosten(afd);
    const std::string t = Specificatie(doc);
    EXPECT_TRUE(GelijkAanGolden("kwaliteit-klassencluster-niet-gevonden.txt", t));
    EXPECT_TRUE(Bevat(t, "Bij niet gevonden klassencluster:     777.00\n"));
    // With no class cluster line there is nothing to list between the parentheses.
    EXPECT_TRUE(Bevat(t, "Vanwege leegloop klassencluster:       0.00 ()\n"));
    EXPECT_TRUE(Bevat(t, "Klassenclusters:     777.00\n"));
}

TEST(Kwaliteit, ThreePeriodsWithClassClusterAndNetWidthGolden) {
    ScopedScriptedUi ui;
    CDruv98Doc doc;
    VulKlein(doc, 3);
    CAfdeling& afd = doc.GetAfdeling();
    afd.m_klassenclusterMaken = true;
    afd.m_klassenclusterLijn = 3;
    afd.m_klassenclusterGewicht = 150;
    ComputeKosten(afd);
    const std::string t = Specificatie(doc);
    EXPECT_TRUE(GelijkAanGolden("kwaliteit-drie-perioden.txt", t));

    const KostenTermen k = BerekenKostenTermen(afd);
    // The summary line adds three terms: the cluster itself, its idle hours and the penalty for
    // not finding one.
    EXPECT_TRUE(Bevat(
        t, "Klassenclusters: " +
               DoubleToString(k.klassencluster + k.leegloopKlassencluster + k.geenKlassencluster, 2,
                              10)));
    EXPECT_TRUE(Bevat(t, " (20 * ("));
    // The plan puts hours of different lines side by side: the net width
    // is below the gross width, and the second section is there.
    EXPECT_LT(doc.GetNettoRoosterbreedte(), afd.m_brutoBreedte + afd.GetKlassikaleUren());
    // The closing figure must be the same net quality the document reports elsewhere, so the two
    // calculations cannot drift apart.
    EXPECT_TRUE(Bevat(t, "Eindtotaal: " + DoubleToString(doc.GetNettoKwaliteit(), 2, 10)));
}

TEST(Kwaliteit, CommandShowsTheTextWithCrLfAndOnlyWhenSorted) {
    ScopedScriptedUi ui;
    CDruv98Doc doc;
    VulKlein(doc);
    doc.OnKwaliteitSpecificatie();
    ASSERT_EQ(ui.ui.shown().size(), 1u);
    EXPECT_EQ(ui.ui.shown()[0].kind, "report");
    EXPECT_EQ(ui.ui.shown()[0].caption, "Overzicht kwaliteitsaspecten");
    // The text is built with bare line feeds; the command converts it for the report window.
    EXPECT_EQ(ui.ui.shown()[0].text, LfToCrLf(Specificatie(doc)));
    EXPECT_FALSE(doc.IsModified());

    // Without a valid sort the command is disabled, and calling it regardless must do nothing: the
    // log still holds the one report from before.
    doc.GetAfdeling().InvalidateSort();
    EXPECT_FALSE(doc.OnUpdateKwaliteitSpecificatie());
    doc.OnKwaliteitSpecificatie();
    EXPECT_EQ(ui.ui.shown().size(), 1u);
}
