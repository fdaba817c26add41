#pragma once
// What the scheme view shows of the department and the document both with
// and without a run, copied while no run is active. During a run the worker
// changes the department (home-class counts, link tables, the class-cluster
// line, the sorted flag, the rest-cluster plan), so the view draws these
// from the copy taken before the run and everything else from the run's
// snapshot.

#include <string>
#include <vector>

#include "model/Grid.h"
#include "platform/Canvas.h"

class CDruv98Doc;

// The scheme grid's geometry, drawn on without touching the department.
class CSchemaRaster : public CGrid {
  public:
    CSchemaRaster() = default;
    CSchemaRaster& operator=(const CGrid& grid) {
        CGrid::operator=(grid);
        return *this;
    }
    void ApplySelectie(Canvas*) override {}
};

struct CSchemaKopie {
    struct Vak {
        int nummer = 0;
        std::string naam;
        bool klassikaal = false;
        bool combinatieActief = true;
        std::vector<int> uren;  // per period
        int leerlingen = 0;     // who take it; all students when class-wide
        int gewicht = 0;        // their weight in hundredths
    };
    struct Koppel {
        std::string naam1;
        int lijn1 = 0;
        std::string naam2;
        int lijn2 = 0;
    };
    struct Stamklas {
        std::string naam;
        int aantal = 0;
        int gewicht = 0;
        int jongens = 0;  // sex flag 1
        int meisjes = 0;  // sex flag 0
    };

    CSchemaRaster raster;
    Size schemaGrootte;
    int perioden = 0;
    int lijnen = 0;
    int huidigePeriode = 0;
    bool gesorteerd = false;
    bool turbo = false;
    int klassenclusterLijn = 0;
    bool klassenclusterLijnVast = false;
    std::vector<Vak> vakken;  // in scheme order; each drawn in the column of its number
    std::vector<Koppel> parallel;
    std::vector<Koppel> identiek;
    std::vector<int> minimumBreedte;  // per period
    std::vector<Stamklas> stamklassen;
    bool planBerekend = false;
    int nettoRoosterbreedte = 0;
    std::string afdelingNaam;
};

// User-interface thread, no run active: the copy of now. It brings the
// rest-cluster figures up to date as the document's getters do.
void NeemSchemaKopie(CDruv98Doc& doc, CSchemaKopie& kopie);
