// Printing the example department to PDF: the scheme on one page, the
// student list on pages of its own, read back with poppler's pdfinfo.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <cstdio>
#include <string>

#include "GuiTestSupport.h"
#include "app/SchemaPrinter.h"
#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempFolder.h"
#include "views/Druv98View.h"
#include "views/SchemaPrint.h"

namespace {

// The page count pdfinfo reads from the file; -1 without pdfinfo.
int PdfPaginas(const std::string& pad) {
    // popen starts a shell, so it succeeds even where pdfinfo is absent; there is then no output
    // and the result stays -1. Error text is thrown away.
    const std::string opdracht = "pdfinfo '" + pad + "' 2>/dev/null";
    FILE* uit = ::popen(opdracht.c_str(), "r");
    if (!uit) return -1;
    int paginas = -1;
    char regel[512];
    // The space in the pattern matches any run of blanks, so the padding before the number does
    // not matter.
    while (std::fgets(regel, sizeof regel, uit))
        if (std::sscanf(regel, "Pages: %d", &paginas) == 1) break;
    ::pclose(uit);
    return paginas;
}

bool HeeftPdfinfo() {
    return std::system("command -v pdfinfo >/dev/null 2>&1") == 0;
}

class SchemaPrinterTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    // A fatal assertion cannot be used in a constructor, so a failed load marks the test as failed
    // but does not stop it.
    SchemaPrinterTest() { EXPECT_TRUE(doc.OnOpenDocument(VORN2_EXAMPLES "/havo4.vdc")); }

    // The pages the layout gives for an A4 page of the PDF printer.
    int Verwacht() {
        // The layout depends on the page size in pixels, so resolution, format and paper must
        // match those of the printed file for the counts to agree.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QRect vlak = printer.pageLayout().paintRectPixels(printer.resolution());
        return static_cast<int>(
            MaakPrintIndeling(view, {vlak.width(), vlak.height()}).paginas.size());
    }

    ScopedScriptedUi ui;
    TempFolder map;
    CDruv98Doc doc;
    // The view is built on doc, so doc must be declared before it; it is then also destroyed after
    // it.
    CDruv98View view{doc};
};

}  // namespace

TEST_F(SchemaPrinterTest, TheSchemeIsOnePageAndTheStudentsFollowOnTheirOwn) {
    if (!HeeftPdfinfo()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    ASSERT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 30);
    // The students start on a new page, so both parts together take two. Choosing neither still
    // gives one page.
    struct Geval {
        bool schema, leerlingen;
        int paginas;
    };
    // Thirty students fit on one A4 page.
    for (const Geval& g : {Geval{true, false, 1}, Geval{true, true, 2}, Geval{false, true, 1},
                           Geval{false, false, 1}}) {
        // Each case needs its own answer, queued before BereidPrintVoor asks for it. The cast to a
        // reference throws if another dialog turns up.
        ui.ui.QueueDialog([g](DialogData& data) {
            auto& keuze = dynamic_cast<CPrintKeuzeDlgData&>(data);
            keuze.m_printSchema = g.schema;
            keuze.m_printLeerlingen = g.leerlingen;
            return true;
        });
        // This puts the choice into the view, which both NaarPdf and Verwacht read afterwards.
        BereidPrintVoor(view);
        const std::string pad = map.File("havo4.pdf");
        const int geschreven = SchemaPrinter::NaarPdf(view, QString::fromStdString(pad));
        SCOPED_TRACE(std::to_string(g.schema) + std::to_string(g.leerlingen));
        EXPECT_EQ(geschreven, g.paginas);
        EXPECT_EQ(Verwacht(), g.paginas);
        EXPECT_EQ(PdfPaginas(pad), g.paginas);
    }
}

TEST_F(SchemaPrinterTest, ALongListTakesAsManyPagesAsTheLayoutSays) {
    if (!HeeftPdfinfo()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    // The same department with three times its students.
    CAfdeling& afd = doc.GetAfdeling();
    // The count is taken before adding, as it grows in the loop: two rounds of 30 bring the list
    // to 90.
    const int n = afd.GetAantalLeerlingen();
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i <= n; ++i) {
            const CLeerling& ll = *afd.GetLeerling(i);
            afd.AddLeerling(ll.GetAchternaam(), ll.GetVoornaam(), ll.m_geslacht, "", ll.GetKans());
        }
    doc.UpdateAfdeling(false);
    // The choice is set on the view directly, so no dialog answer is queued.
    view.m_printSchema = true;
    view.m_printLeerlingen = true;
    const std::string pad = map.File("lang.pdf");
    const int paginas = SchemaPrinter::NaarPdf(view, QString::fromStdString(pad));
    EXPECT_EQ(paginas, Verwacht());
    // One page for the scheme and at least two for the list.
    EXPECT_GE(paginas, 3) << "ninety students do not fit on one page";
    EXPECT_EQ(PdfPaginas(pad), paginas);
}

TEST_F(SchemaPrinterTest, ThePreviewShowsThePagesOfTheChoice) {
    // These starting values make the checks fail if no modal window appears.
    int paginas = -1;
    bool voorbeeld = false;
    ModalHandler handler([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
        voorbeeld = dialog != nullptr;
        if (auto* widget = modal->findChild<QPrintPreviewWidget*>()) {
            // The pages are laid out anew first, so that the count belongs to the current choice.
            widget->updatePreview();
            paginas = widget->pageCount();
        }
        // The preview must be closed here, or Voorbeeld would not return.
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    });
    ui.ui.QueueDialog([](DialogData& data) {
        // Only the student list is switched on. The two pages expected below show that the scheme
        // is already chosen when the dialog opens.
        dynamic_cast<CPrintKeuzeDlgData&>(data).m_printLeerlingen = true;
        return true;
    });
    SchemaPrinter::Voorbeeld(view, nullptr);
    EXPECT_TRUE(voorbeeld);
    EXPECT_EQ(paginas, 2) << "the scheme and the thirty students";
}
