// Menu "Koppeling": the WPX link file of the planning program.

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "exchange/WpxSchrijver.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

// Writes the department as a WPX file. The command proposes a name and checks the extension;
// SchrijfWpxBestand then supplies the writer with the department, a copy of the rest plan and two
// lookups that turn a subject and group into a teacher or room code.
constexpr char kWpxFilter[] = "WPX bestanden (*.wpx)";
constexpr char kNietGeschreven[] = "Het bestand %% kan niet geschreven worden.";

bool EindigtOpWpx(const std::string& pad) {
    // A bare ".wpx" is refused, since a name must precede the extension; "a.wpx" has five
    // characters and passes.
    if (pad.size() <= 4) return false;
    std::string staart = pad.substr(pad.size() - 4);
    for (char& c : staart)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return staart == ".WPX";
}

std::string Code(const DocLokCSOP& solver, bool geldig, int vakNummer, int groep) {
    const DocLokCSOPState* state = solver.GetDocLokCurrent();
    // A question mark stands in when the solver's result isn't valid, when it has no current
    // state, or when the holder found lies outside 1 to GetAantalHouders().
    if (!geldig || !state) return "?";
    int slot = 0;
    const int h = solver.FindHouder(vakNummer, groep, slot, *state);
    return h > 0 && h <= solver.GetAantalHouders() ? solver.GetHouder(h).m_code : "?";
}

}  // namespace

void CDruv98Doc::OnWriteWpx() {
    FileChoice keuze;
    keuze.filters = {kWpxFilter};
    keuze.defaultExtension = "WPX";
    keuze.proposedName = GetAfdelingNaam() + ".WPX";
    keuze.save = true;
    const std::optional<std::string> pad = TheUserInterface().ChooseFile(keuze);
    if (!pad || !EindigtOpWpx(*pad)) return;
    SchrijfWpxBestand(*pad);
}

bool CDruv98Doc::SchrijfWpxBestand(const std::string& pad) {
    // The file comes from one state: no search may change it meanwhile.
    StopRun();
    // The source keeps a pointer to this local copy, so it must live until SchrijfWpx has
    // returned.
    const RestPlan plan = m_restCsop->GetPlan();
    const bool docOk = m_docOk;
    const bool lokOk = m_lokOk;
    CWpxBron bron{*m_afdeling, GetAfdelingNaam(),
                  [&](int vak, int groep) { return Code(*m_docenten, docOk, vak, groep); },
                  [&](int vak, int groep) { return Code(*m_lokalen, lokOk, vak, groep); }, &plan};
    AtomicFile bestand(pad);
    if (SchrijfWpx(bron, bestand) && bestand.Commit()) return true;
    TheUserInterface().ShowMessage(
        FillPlaceholders(kNietGeschreven, pad) + "\n" + bestand.errorText(), MessageButtons::Ok,
        MessageIcon::Error);
    return false;
}
