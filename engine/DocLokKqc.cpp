// The teacher and room codes of a KQC file: every group's subject block
// starts with a K0 record naming the group; its first K2 record carries the
// teacher code and the room code (the layout is model/KqcRecord.h).

#include <string>

#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/KqcRecord.h"
#include "model/TekstHulp.h"
#include "platform/TextFile.h"
#include "platform/UserInterface.h"

bool DocLokCSOP::LeesKqcPlaatsingen(bool docenten, const std::string& kqcPad,
                                    const CRunContext& ctx) {
    TextFile file;
    if (!file.Open(kqcPad, TextFile::Mode::Read)) {
        TheUserInterface().ShowMessage(FillPlaceholders(Cat::KqcOpenenMislukt, kqcPad));
        return false;
    }
    LeesKqcPlaatsingen(docenten, file, ctx);
    return true;
}

void DocLokCSOP::LeesKqcPlaatsingen(bool docenten, TextFile& file, const CRunContext& ctx) {
    // A reader writes into the states there are; it makes them only when
    // there are none.
    DocLokCSOPState& current = GetDocLokCurrent() ? *GetDocLokCurrent() : ZorgStates();
    const int lijnen = m_afdeling->GetAantalClusterlijnen();
    const CVak* vak = nullptr;  // the subject of the block being read
    int lijn = 0;
    bool codeGelezen = false;
    std::string regel;
    std::string naam;
    while (file.ReadLine(regel)) {
        const KqcRecord record(std::move(regel));
        if (record.HeeftTag("K0")) {
            vak = nullptr;
            codeGelezen = false;
            if (!SplitsKqcGroep(record.Getrimd(KqcRecord::kK0Groep), lijnen, naam, lijn)) continue;
            const CVak* gevonden = m_afdeling->FindVak(naam);
            if (gevonden && gevonden->GetPositie() != 0) vak = gevonden;
        } else if (!record.HeeftTag("K")) {
            vak = nullptr;
        } else if (vak && !codeGelezen && record.HeeftTag("K2")) {
            codeGelezen = true;
            const std::string code =
                record.Getrimd(docenten ? KqcRecord::kK2Docent : KqcRecord::kK2Lokaal);
            VoegPlaatsingToe(code, vak->GetNummer(), lijn, current);
        }
    }
    bool ok = false;
    BouwProbleem(current, true, ctx, ok);
}
