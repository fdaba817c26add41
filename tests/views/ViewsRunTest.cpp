// The student and quarp views beside a working run: paints and clicks on
// the user-interface thread while the worker changes the department.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ViewHulp.h"
#include "engine/RestCSOP.h"
#include "platform/Random.h"
#include "views/LeerlingView.h"
#include "views/QuarpView.h"

namespace {

// Twelve subjects of three groups each on eight lines, 240 students.
void MaakGroteAfdeling(SchemaDoc& s) {
    s.doc.VervangAfdeling(std::make_unique<CAfdeling>(8, 20, 2));
    CAfdeling& afd = s.afd();
    afd.SetAantalStamklassen(4);
    std::vector<CVak*> vakken;
    for (int v = 0; v < 12; ++v)
        vakken.push_back(MaakVak(afd, "v" + std::to_string(v),
                                 {1 + v % 8, 1 + (v + 3) % 8, 1 + (v + 5) % 8}, v));
    Random random(7);
    for (int i = 0; i < 240; ++i) {
        std::vector<std::pair<CVak*, int>> pakket;
        for (int k = 0; k < 5; ++k) {
            CVak* v = vakken[static_cast<std::size_t>((i + k * (1 + random.Next() % 3)) % 12)];
            bool dubbel = false;
            for (const auto& [w, l] : pakket) dubbel = dubbel || w == v;
            if (!dubbel) pakket.push_back({v, 0});
        }
        MaakLeerling(afd, "L" + std::to_string(i), "", i % 2, 100, pakket, i % 4);
    }
    s.doc.UpdateAfdeling(false);
    s.doc.UpdateAllViews();
}

Point Midden(const CGrid& g, int kolom, int rij) {
    const Rect r = g.GetCellRect(kolom, rij);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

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
        const auto einde = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        int paints = 0;
        while (std::chrono::steady_clock::now() < einde) {
            RecordingCanvas dc;
            leerlingen.Teken(dc, {600, 300}, {});
            EXPECT_EQ(TekstIndex(dc, "240 leerlingen"), -1) << "blank while the run works";
            RecordingCanvas qdc;
            quarps.Teken(qdc, {600, 300});
            s.Teken();
            leerlingen.OnLButtonDown(Midden(s.afd().GetLeerlingGrid(), 2, 3));
            leerlingen.OnRButtonDown(Midden(s.afd().GetLeerlingGrid(), 2, 3));
            leerlingen.OnKeyDown(CToets::Omlaag);
            s.doc.UpdateAllViews();
            ++paints;
        }
        EXPECT_GT(paints, 1);
        EXPECT_EQ(s.afd().GetLeerlingGrid().m_highlightRow, 0) << "no click reached the students";
        EXPECT_TRUE(s.doc.GetRunController().IsRunning());
        // A click in the scheme stops the run before anything changes.
        s.view.OnLButtonDown(Midden(s.afd(), -20, -20));
        EXPECT_FALSE(s.doc.GetRunController().IsRunning());
    }
    s.frame.Verwijder(&quarps);
    s.frame.Verwijder(&leerlingen);
}
