// Menu "Koppeling": reading a KQN file of the timetable product.

#include <cerrno>

#include "document/Druv98Doc.h"
#include "document/StamklasTabel.h"
#include "engine/DocLokCSOP.h"
#include "engine/RunContext.h"
#include "exchange/KqnBestand.h"
#include "exchange/KqnImport.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/FileErrorText.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

// Imports a KQN file as a new department in the open document. The planner picks a file and then
// classes; pending changes are offered for saving, and the new department is built apart before it
// replaces the current one. Teacher and room placements from the file are then handed to their
// solvers, whose remarks end up in one report. The save prompt and the class table lookup are
// separate methods, because other steps need them too.
constexpr std::size_t kMaxRapport = 50000;
constexpr char kKqnFilter[] = "KQN Files (*.kqn)";
constexpr char kVdcFilter[] = "VDC bestanden (*.vdc)";
constexpr char kWijzigingenOpslaan[] = "Wijzigingen in %% opslaan?";
constexpr char kTeGroot[] = "Het bestand %% is te groot om in te lezen.";

// A class without a matching flag counts as not chosen: with three classes and the flags {1, 0},
// only the first name is returned.
std::vector<std::string> Geselecteerd(const CAfdelingKeuzeDlgData& keuze) {
    std::vector<std::string> namen;
    for (std::size_t i = 0; i < keuze.m_klassen.size(); ++i)
        if (i < keuze.m_geselecteerd.size() && keuze.m_geselecteerd[i])
            namen.push_back(keuze.m_klassen[i]);
    return namen;
}

}  // namespace

// True means the caller may go on: nothing was modified, the save succeeded, or the planner
// answered No. Cancel, no file chosen and a failed save all give false, and the caller must then
// leave the current contents alone.
bool CDruv98Doc::SlaWijzigingenOp() {
    if (!IsModified()) return true;
    UserInterface& ui = TheUserInterface();
    const MessageAnswer antwoord =
        ui.ShowMessage(FillPlaceholders(kWijzigingenOpslaan, GetTitle()),
                       MessageButtons::YesNoCancel, MessageIcon::Question);
    if (antwoord == MessageAnswer::Cancel) return false;
    if (antwoord != MessageAnswer::Yes) return true;
    std::string pad = GetPathName();
    // A document that was never saved has no path yet, so one is asked for, with the title as the
    // proposed name.
    if (pad.empty()) {
        FileChoice keuze;
        keuze.filters = {kVdcFilter};
        keuze.defaultExtension = "vdc";
        keuze.proposedName = GetTitle() + ".vdc";
        keuze.save = true;
        const std::optional<std::string> gekozen = ui.ChooseFile(keuze);
        if (!gekozen) return false;
        pad = *gekozen;
    }
    return OnSaveDocument(pad);
}

// Without a table or a matching row, heeftRij is not set here and the list of classes stays empty;
// only the department name is filled in.
CKqnStamklasBron CDruv98Doc::KqnStamklasBron() const {
    CKqnStamklasBron bron;
    bron.afdelingNaam = GetAfdelingNaam();
    const int rij = FindStamklasTabelIndex();
    if (rij >= 0 && m_omgeving.stamklasTabel) {
        bron.heeftRij = true;
        const CSortArray<std::string>& namen = m_omgeving.stamklasTabel->GetStamklassen(rij);
        for (int i = 0; i < namen.GetCount(); ++i) bron.stamklassen.push_back(namen[i]);
    }
    return bron;
}

void CDruv98Doc::OnReadKqn() {
    if (m_pakketWijzigen) return;
    StopRun();
    UserInterface& ui = TheUserInterface();
    FileChoice keuze;
    keuze.filters = {kKqnFilter};
    keuze.defaultExtension = "KQN";
    const std::optional<std::string> pad = ui.ChooseFile(keuze);
    if (!pad) return;
    std::string inhoud;
    int foutNummer = 0;
    // Nothing in the document has changed yet at this point, so a read error needs no undoing.
    if (!ReadWholeFile(*pad, inhoud, &foutNummer, kMaxBestandGrootte)) {
        ui.ShowMessage(foutNummer == EFBIG ? FillPlaceholders(kTeGroot, *pad)
                                           : FillPlaceholders(Cat::BestandNietGevonden, *pad) +
                                                 "\n" + FileErrorText(foutNummer),
                       MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    LeesKqn(*pad, inhoud);
}

bool CDruv98Doc::LeesKqn(const std::string& pad, std::string_view inhoud) {
    StopRun();
    UserInterface& ui = TheUserInterface();
    CKqnBestand bestand(pad);
    bestand.LeesInhoud(inhoud);
    CKqnImport import(bestand);

    CAfdelingKeuzeDlgData keuze = import.MaakKlasKeuze(KqnStamklasBron());
    if (!ui.RunDialog(keuze)) return false;
    const std::vector<std::string> gekozen = Geselecteerd(keuze);
    // Confirming the dialog without a single class ends the import just as cancelling does.
    if (gekozen.empty()) return false;
    // The form holds the name to its length; a caller of the data may not.
    SetTitle(keuze.m_afdelingNaam.substr(0, CAfdelingKeuzeDlgData::kMaxNaam));

    ui.ShowPleaseWait(Cat::KqnWordtGelezen, std::string(Cat::Vakken) + "... ");
    EndEditModes(true);
    // The document keeps its new title when the planner cancels here.
    if (!SlaWijzigingenOp()) {
        ui.HidePleaseWait();
        return false;
    }

    CKqnAfdeling uit;
    // Bouw fills uit and returns a text only on failure. The current department is swapped out
    // after that check, so a failed build does not replace it.
    if (const std::optional<std::string> fout =
            import.Bouw(gekozen, keuze.m_markeren, *m_afdeling, KqnStamklasBron(), uit)) {
        ui.HidePleaseWait();
        ui.ShowMessage(*fout);
        return false;
    }

    // Only the department is moved out of uit here; its report and placements are still needed
    // below.
    VervangAfdeling(std::move(uit.afdeling));
    ClearRestclusterFlags();
    std::string rapport = std::move(uit.rapport);
    const CRunContext ctx(m_random, *m_clock);
    for (const bool docenten : {true, false}) {
        DocLokCSOP& solver = docenten ? *m_docenten : *m_lokalen;
        std::string tekst;
        {
            // Each pass has its own collector, so remarks raised while adding placements and
            // building go into the report. It must outlive BouwProbleem and be read before the
            // block ends.
            RemarkCollector opmerkingen;
            DocLokCSOPState& state =
                solver.GetDocLokCurrent() ? *solver.GetDocLokCurrent() : solver.ZorgStates();
            // The placements go into the state before BouwProbleem works on that same state.
            for (const CKqnPlaatsing& p : docenten ? uit.docenten : uit.lokalen)
                solver.VoegPlaatsingToe(p.code, p.vakNummer, p.groep, state);
            bool ok = false;
            tekst = solver.BouwProbleem(state, false, ctx, ok);
            for (const std::string& r : opmerkingen.Remarks()) rapport += r + CrLf();
        }
        // An empty text means this kind needs no section in the report; the collected remarks have
        // been added already.
        if (tekst.empty()) continue;
        const std::string wie = docenten ? Cat::Docenten : Cat::Lokalen;
        rapport += "======= " + std::string(Cat::OpmerkingenOver) + " " + wie +
                   " ========" + CrLf() + tekst + CrLf() +
                   LfToCrLf(FillPlaceholders(Cat::VolgordeGefixeerd, wie, wie)) + CrLf() + CrLf();
    }

    UpdateAfdeling(true);
    UpdateAllViews();
    SetModifiedFlag();
    ui.HidePleaseWait();
    if (!rapport.empty()) {
        // The cut comes before the closing words are added, so a report of 60000 bytes keeps its
        // first 50000 and ends slightly above that limit.
        if (rapport.size() > kMaxRapport) {
            rapport.resize(kMaxRapport);
            rapport += CrLf() + CrLf() + " " + Cat::Enzovoorts;
        }
        ui.ShowReport(Cat::RapportageNaKqn, rapport);
    }
    const int vakken = m_afdeling->GetAantalVakken();
    // Subjects are numbered from 1, so the loop includes vakken itself and skips slot 0.
    for (DocLokCSOP* solver : {m_lokalen.get(), m_docenten.get()})
        for (int i = 1; i <= vakken; ++i)
            solver->LegVakVast(m_afdeling->m_vakken[static_cast<std::size_t>(i)]->GetNummer());
    return true;
}
