// --export: the quality breakdown or a text report of the department
// the runner ran, as the planner's commands write them.

#include "bench/BenchExport.h"

#include <iostream>

#include "document/Druv98Doc.h"
#include "document/Rapporten.h"
#include "model/Catalogus.h"
#include "model/FileErrorText.h"
#include "model/TekstHulp.h"

bool IsRapportSoort(const std::string& soort) {
    if (soort == "kwaliteit") return true;
    return soort.size() == 8 && soort.rfind("rapport", 0) == 0 && soort[7] >= '1' &&
           soort[7] <= '8';
}

bool ExporteerRapport(CDruv98Doc& doc, const std::string& soort, const std::string& pad) {
    // As the commands do: the department sorted and its quarp plan made.
    doc.UpdateAfdeling(true);
    if (soort != "kwaliteit")
        return doc.ExporteerRapport(static_cast<RapportSoort>(soort[7] - '1'), pad);
    int fout = 0;
    if (SchrijfRapportBestand(pad, doc.MaakKwaliteitTekst(), &fout)) return true;
    std::cerr << "vorn2-bench: " << FillPlaceholders(Cat::KanBestandNietOpenen, pad) << ": "
              << FileErrorText(fout) << '\n';
    return false;
}
