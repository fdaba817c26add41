// The teacher and room codes of a KQC file: every group's subject block
// starts with a K0 record naming the group; its first K2 record carries the
// teacher code (columns 2-6) and the room code (columns 7-11).

#include <string>
#include <string_view>

#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/TextFile.h"
#include "platform/UserInterface.h"

namespace {

std::string Kolommen(const std::string& regel, std::size_t van, std::size_t aantal) {
    if (van >= regel.size()) return {};
    std::string_view veld(regel);
    veld = veld.substr(van, aantal);
    const auto begin = veld.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    const auto eind = veld.find_last_not_of(' ');
    return std::string(veld.substr(begin, eind - begin + 1));
}

bool BeginMet(const std::string& regel, std::string_view tag) {
    return regel.compare(0, tag.size(), tag) == 0;
}

}  // namespace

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
    while (file.ReadLine(regel)) {
        if (BeginMet(regel, "K0")) {
            vak = nullptr;
            codeGelezen = false;
            const std::string groep = Kolommen(regel, 2, 5);
            if (groep.empty()) continue;
            lijn = CharToDigit(groep.back());
            if (lijn < 1 || lijn > lijnen) lijn = 0;
            const CVak* gevonden = m_afdeling->FindVak(groep.substr(0, groep.size() - 1));
            if (gevonden && gevonden->GetPositie() != 0) vak = gevonden;
        } else if (!BeginMet(regel, "K")) {
            vak = nullptr;
        } else if (vak && !codeGelezen && BeginMet(regel, "K2")) {
            codeGelezen = true;
            VoegPlaatsingToe(Kolommen(regel, docenten ? 2 : 7, 5), vak->GetNummer(), lijn, current);
        }
    }
    bool ok = false;
    BouwProbleem(current, true, ctx, ok);
}
