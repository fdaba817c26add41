/*
 * Checks how a print job is divided into pages and what each page then draws. The division is
 * tested first on bare measures, where scale and page breaks can be worked out by hand. The later
 * tests follow the whole path: the choice dialog sets the view's two print flags, the division is
 * made from the view and a page size, and each page is drawn on a canvas of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/LeerlingGrid.h"
#include "views/LeerlingLijst.h"
#include "views/SchemaPrint.h"
#include "views/ViewHulp.h"

namespace {

using Soort = CPrintPagina::Soort;

// With these figures the width decides the scale of both kinds of page. Tests change single fields
// of their own copy.
CPrintMaten Maten() {
    CPrintMaten m;
    m.pagina = {1000, 1400};
    m.schema = {500, 200};
    m.lijstBreedte = 400;
    m.lijstKop = 50;
    m.rijHoogte = 20;
    m.leerlingen = 100;
    m.ondermarge = 30;
    return m;
}

// The names drawn on a page: the texts that hold one of the surnames.
std::vector<std::string> Namen(const RecordingCanvas& dc) {
    // Names stay in drawing order and are not made unique, so a student printed twice or in the
    // wrong place shows up when the lists are compared.
    std::vector<std::string> namen;
    for (const std::string& t : dc.Texts())
        for (const char* naam : {"Jansen", "Bakker", "Smit", "Visser", "de Boer"})
            if (t.find(naam) != std::string::npos) namen.push_back(naam);
    return namen;
}

}  // namespace

TEST(SchemaPrintIndeling, TheSchemeFillsOnePageAndTheListFollowsOnPagesOfItsOwn) {
    // The list at 1000 / 400 = 2.5: (1400 / 2.5 - 50 - 30) / 20 = 24 a page.
    const CPrintPagina schema{Soort::Schema, 2.0, 0, 0};  // min (1000 / 500, 1400 / 200)
    struct Geval {
        bool schema, leerlingen;
        int aantal;
        std::vector<CPrintPagina> paginas;
    };
    // 100 students at 24 a page: four full pages reach 96 and the fifth holds 97 to 100. First and
    // last are student numbers from 1, both inclusive.
    const std::vector<CPrintPagina> lijst{{Soort::Leerlingen, 2.5, 1, 24},
                                          {Soort::Leerlingen, 2.5, 25, 48},
                                          {Soort::Leerlingen, 2.5, 49, 72},
                                          {Soort::Leerlingen, 2.5, 73, 96},
                                          {Soort::Leerlingen, 2.5, 97, 100}};
    std::vector<CPrintPagina> beide{schema};
    beide.insert(beide.end(), lijst.begin(), lijst.end());
    // The cases with 24 and 25 students lie on either side of a page break: 24 just fill one page,
    // and one more opens a second page whose first and last are both 25.
    for (const Geval& g : std::vector<Geval>{
             {true, false, 100, {schema}},
             {false, false, 100, {schema}},  // neither: the scheme
             {true, true, 100, beide},
             {false, true, 100, lijst},
             {true, true, 0, {schema}},
             {false, true, 0, {schema}},  // nothing to list: the scheme
             {false, true, 24, {lijst[0]}},
             {false, true, 25, {lijst[0], {Soort::Leerlingen, 2.5, 25, 25}}},
         }) {
        CPrintMaten m = Maten();
        m.leerlingen = g.aantal;
        const CPrintIndeling job = MaakPrintIndeling(m, g.schema, g.leerlingen);
        EXPECT_EQ(job.paginas, g.paginas) << g.schema << g.leerlingen << " " << g.aantal;
    }

    // A tall scheme is scaled by its height; a low page still takes one student.
    CPrintMaten m = Maten();
    // The height now gives 1400 / 1400 = 1, less than the 2 from the width.
    m.schema = {500, 1400};
    EXPECT_DOUBLE_EQ(MaakPrintIndeling(m, true, false).paginas[0].schaal, 1.0);
    // At the width scale of 2.5 a height of 100 leaves 40 units, less than the header and margin
    // alone. One student is still placed, and the scale must drop to at most 1, since 50 + 20 + 30
    // = 100 has to fit.
    m.pagina = {1000, 100};
    const CPrintIndeling laag = MaakPrintIndeling(m, false, true);
    EXPECT_EQ(laag.leerlingenPerPagina, 1);
    EXPECT_EQ(laag.paginas.size(), 100u);
    EXPECT_LE(laag.paginas[0].schaal * (m.lijstKop + m.rijHoogte + m.ondermarge), 100.0);
}

TEST(SchemaPrint, TheChoiceDecidesThePagesAndEveryStudentIsPrinted) {
    SchemaDoc s;
    s.view.m_printLeerlingen = false;
    // The expectations inside the handler run only if the dialog opens; this flag makes a dialog
    // that never came a failure too.
    bool gevraagd = false;
    s.ui.ui.QueueDialog([&](DialogData& data) {
        auto& keuze = dynamic_cast<CPrintKeuzeDlgData&>(data);
        gevraagd = true;
        EXPECT_TRUE(keuze.m_printSchema);
        EXPECT_FALSE(keuze.m_printLeerlingen);
        keuze.m_printLeerlingen = true;
        return true;
    });
    // Spoils the sort order on purpose, so that the check below shows that preparing the print
    // restores it.
    s.afd().InvalidateSort();
    BereidPrintVoor(s.view);
    EXPECT_TRUE(gevraagd);
    EXPECT_TRUE(s.view.m_printSchema);
    EXPECT_TRUE(s.view.m_printLeerlingen);
    EXPECT_TRUE(s.afd().IsGesorteerd()) << "the list is printed from a sorted department";

    // Room on a page for two students: the scheme and three list pages.
    const CLeerlingGrid& lg = s.afd().GetLeerlingGrid();
    const int rij = s.afd().m_cellHeight;
    const int kop = lg.m_topMargin + lg.m_headerRows * rij;
    const int breedte = 600;
    const double schaal = static_cast<double>(breedte) / LeerlingLijstBreedte(s.doc);
    // Room for the header, two rows and the bottom margin at the list's scale. Rounding up and
    // adding one keeps the second row from being lost to rounding, and is far too little for a
    // third.
    const int hoogte =
        static_cast<int>(std::ceil((kop + 2 * rij + s.doc.m_weergave.printOndermarge) * schaal)) + 1;
    const CPrintIndeling job = MaakPrintIndeling(s.view, {breedte, hoogte});
    ASSERT_EQ(job.paginas.size(), 4u);
    EXPECT_EQ(job.leerlingenPerPagina, 2);

    std::vector<std::string> alle;
    for (std::size_t p = 0; p < job.paginas.size(); ++p) {
        // The bounds are far larger than the page, so nothing is left out for falling outside
        // them.
        RecordingCanvas dc({-100000, -100000, 100000, 100000}, true);
        PrintPagina(s.view, dc, job.paginas[p]);
        // Guards the index 1 below. The scale has to be set before anything is drawn, and a save
        // depth of 0 at the end means that the canvas is handed back as it came.
        ASSERT_GE(dc.Ops().size(), 2u);
        EXPECT_EQ(dc.Ops()[1].kind, RecordingCanvas::OpKind::Scale);
        EXPECT_DOUBLE_EQ(dc.Ops()[1].mapping.sx, job.paginas[p].schaal);
        EXPECT_EQ(dc.SaveDepth(), 0);
        if (p == 0) {
            EXPECT_EQ(TekstIndex(dc, "Aantal lln=>") >= 0, true);
            EXPECT_TRUE(Namen(dc).empty());
            continue;
        }
        // Each list page has its header and its own students on the first rows.
        EXPECT_GE(TekstIndex(dc, "5 leerlingen"), 0) << "page " << p + 1;
        EXPECT_LT(TekstIndex(dc, "Aantal lln=>"), 0);
        const std::vector<std::string> namen = Namen(dc);
        alle.insert(alle.end(), namen.begin(), namen.end());
        // The first name on the page must stand on row 1, whatever the student's number in the
        // whole list. The mapping turns the row's position into page units, hence the factor on
        // the expected side.
        for (const auto& op : dc.OpsOf(RecordingCanvas::OpKind::Text)) {
            if (op.text.find(namen.front()) == std::string::npos) continue;
            EXPECT_DOUBLE_EQ(op.mapping.Y(op.rect.top), (lg.YOf(1) + 1) * job.paginas[p].schaal)
                << namen.front();
        }
    }
    EXPECT_EQ(alle, (std::vector<std::string>{"Jansen", "Bakker", "Smit", "Visser", "de Boer"}));
}

TEST(SchemaPrint, PreparingStopsARunAndNeitherChoicePrintsTheScheme) {
    SchemaDoc s;
    s.doc.OnMakeSchema();
    ASSERT_TRUE(s.doc.GetRunController().IsRunning());
    // Accepting with both choices off is not a cancel: the view falls back to the scheme, and the
    // job has that one page.
    s.ui.ui.QueueDialog([](DialogData& data) {
        auto& keuze = dynamic_cast<CPrintKeuzeDlgData&>(data);
        keuze.m_printSchema = false;
        keuze.m_printLeerlingen = false;
        return true;
    });
    BereidPrintVoor(s.view);
    EXPECT_FALSE(s.doc.GetRunController().IsRunning());
    EXPECT_TRUE(s.view.m_printSchema);
    EXPECT_FALSE(s.view.m_printLeerlingen);
    const CPrintIndeling job = MaakPrintIndeling(s.view, {800, 600});
    ASSERT_EQ(job.paginas.size(), 1u);
    EXPECT_EQ(job.paginas[0].soort, Soort::Schema);
}
