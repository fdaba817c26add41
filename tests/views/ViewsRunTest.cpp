// The student and quarp views beside a working run: paints and clicks on
// the user-interface thread while the worker changes the department.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ViewHulp.h"
#include "engine/RestCSOP.h"
#include "views/LeerlingView.h"
#include "views/QuarpView.h"

// Paints a student view and a quarp view for 300 ms beside an active run, sending the student view
// clicks and a key in between. Both views join the scheme view's frame. The loop goes round once
// for the scheme maker and once for the rest clusters, and each round ends with a scheme click
// that stops the run, so the next one starts idle.
TEST(ViewsRun, StudentAndQuarpViewsPaintAndIgnoreClicksWhileARunWorks) {
    SchemaDoc s;
    MaakGroteAfdeling(s);
    CLeerlingView leerlingen(s.doc);
    CQuarpView quarps(s.doc);
    TestHost lh;
    TestHost qh;
    leerlingen.SetHost(&lh);
    quarps.SetHost(&qh);
    s.frame.Voeg(&leerlingen);
    s.frame.Voeg(&quarps);
    leerlingen.OnInitialUpdate();
    quarps.OnInitialUpdate();

    for (const bool rest : {false, true}) {
        SCOPED_TRACE(rest ? "rest clusters" : "scheme maker");
        if (rest)
            s.doc.OnRestclusterkoppelingen();
        else
            s.doc.OnMakeSchema();
        ASSERT_TRUE(s.doc.GetRunController().IsRunning());
        // The run has to outlast these 300 ms, because it is still expected to be active after the
        // loop; the large department provides the work.
        const auto einde = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        int paints = 0;
        while (std::chrono::steady_clock::now() < einde) {
            RecordingCanvas dc;
            leerlingen.Teken(dc, {600, 300}, {});
            EXPECT_EQ(TekstIndex(dc, "240 leerlingen"), -1) << "blank while the run works";
            RecordingCanvas qdc;
            quarps.Teken(qdc, {600, 300});
            s.Teken();
            leerlingen.OnLButtonDown(MiddenVan(s.afd().GetLeerlingGrid(), 2, 3));
            leerlingen.OnRButtonDown(MiddenVan(s.afd().GetLeerlingGrid(), 2, 3));
            leerlingen.OnKeyDown(CToets::Omlaag);
            s.doc.UpdateAllViews();
            ++paints;
        }
        EXPECT_GT(paints, 1);
        EXPECT_EQ(s.afd().GetLeerlingGrid().m_highlightRow, 0) << "no click reached the students";
        EXPECT_TRUE(s.doc.GetRunController().IsRunning());
        // A click in the scheme stops the run before anything changes.
        s.view.OnLButtonDown(MiddenVan(s.afd(), -20, -20));
        // OnLButtonDown stops the run before its hit test, so even column -20, row -20 will do.
        EXPECT_FALSE(s.doc.GetRunController().IsRunning());
    }
    // Both views are declared after s and die before it, so they leave the frame while they still
    // exist.
    s.frame.Verwijder(&quarps);
    s.frame.Verwijder(&leerlingen);
}
