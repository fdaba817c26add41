#pragma once
// Printing the scheme view: the print choice, the pages of a print job and
// each page drawn through a canvas. The scheme is one picture scaled to fit
// the printable area with its proportions kept; the student list follows on
// pages of its own, scaled to the page's width, every student printed, each
// page with the list's header rows.
//
//     BereidPrintVoor(view);                         // stops a run, asks the choice
//     const CPrintIndeling job = MaakPrintIndeling(view, {breedte, hoogte});
//     for (const CPrintPagina& p : job.paginas) PrintPagina(view, dc, p);

#include <vector>

#include "platform/Canvas.h"
#include "platform/UserInterface.h"

class CDruv98View;

// "Print keuze" (dialog 137); only an OK button.
struct CPrintKeuzeDlgData : DialogData {
    static constexpr int kDialoog = 137;
    static constexpr const char* kTitel = "Print keuze";
    static constexpr const char* kSchemaLabel = "Print &Schema";
    static constexpr const char* kLeerlingenLabel = "Print &Leerlinggegevens";

    const char* Name() const override { return "CPrintKeuzeDlg"; }

    bool m_printLeerlingen = false;
    bool m_printSchema = true;
};

struct CPrintPagina {
    enum class Soort { Schema, Leerlingen };
    Soort soort = Soort::Schema;
    // Device units per logical unit, the same on both axes.
    double schaal = 1.0;
    // A list page: students eerste..laatste.
    int eerste = 0;
    int laatste = 0;

    friend bool operator==(const CPrintPagina&, const CPrintPagina&) = default;
};

struct CPrintIndeling {
    std::vector<CPrintPagina> paginas;
    // Students on one full list page; 0 without list pages.
    int leerlingenPerPagina = 0;
};

// What the layout depends on, in logical units unless said otherwise.
struct CPrintMaten {
    Size pagina;  // the printable area, in device units
    Size schema;  // the scheme's size (its scroll size)
    int lijstBreedte = 0;
    int lijstKop = 0;  // from the top to the first student row
    int rijHoogte = 1;
    int leerlingen = 0;
    int ondermarge = 0;  // below the last student row of a page
};

// Pure layout; with neither choice the scheme is printed.
CPrintIndeling MaakPrintIndeling(const CPrintMaten& maten, bool schema, bool leerlingen);

// The print preparation: stops a running computation, asks the choice into
// the view and, when the list is printed, brings the department up to date.
void BereidPrintVoor(CDruv98View& view);
// The view's document's measures for a printable area of pagina device units.
CPrintIndeling MaakPrintIndeling(CDruv98View& view, Size pagina);
// One page, from the top left of the printable area, on a printing canvas.
void PrintPagina(CDruv98View& view, Canvas& dc, const CPrintPagina& pagina);
