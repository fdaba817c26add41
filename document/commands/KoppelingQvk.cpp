// Menu "Koppeling": the QVK link file of the subject-choice program.

#include <cerrno>
#include <filesystem>

#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "engine/DocLokCSOP.h"
#include "engine/Indeler.h"
#include "engine/RunContext.h"
#include "exchange/KqnImport.h"
#include "exchange/QvkKoppeling.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

// Reads a QVK link file into a new department and writes the current department out as such a
// file. The read command stops running work and settles unsaved changes, then hands the text to
// LeesQvk, which parses it, asks for the settings, builds the department and swaps it in. What the
// old department and its two solvers held is captured before that swap and put back in steps after
// it. The KQC path stays in a local until the end, so leaving early keeps the stored one.
constexpr char kQvkFilter[] = "QVK bestanden (*.txt)";
constexpr char kNietGelezen[] =
    "Uw bestand %% kan niet gelezen worden. Misschien is het in gebruik door een ander "
    "programma.";
constexpr char kNietGeschreven[] = "Het bestand %% kan niet geschreven worden.";
constexpr char kKqcOnvolledig[] =
    "De KQC-informatie over de leerlingen is niet compleet in uw Pakvinderbestand. Er moet aan "
    "het eind van de leerlingregel een KQC-tekst staan, beginnend met 'S0'";
constexpr char kKqcGebruikt[] =
    "Het QVK bestand verwijst naar het KQC-bestand\n%%\nDat wordt "
    "voortaan als KQC-bestand gebruikt.";
constexpr char kKqcGenegeerd[] =
    "Het QVK bestand verwijst naar het KQC-bestand\n%%\nDat bestaat "
    "niet of is geen KQC-bestand; het wordt niet gebruikt.";

// A KQC path named by a file is taken only for a KQC file that is there.
bool IsKqcBestand(const std::string& pad) {
    // This overload reports a failing test as false instead of throwing, so a path that can't be
    // examined simply counts as no KQC file.
    std::error_code fout;
    return HeeftExtensie(pad, ".KQC") && std::filesystem::is_regular_file(pad, fout);
}

FileChoice QvkKeuze(bool save) {
    FileChoice keuze;
    keuze.filters = {kQvkFilter};
    keuze.defaultExtension = "TXT";
    keuze.save = save;
    return keuze;
}

}  // namespace

void CDruv98Doc::OnReadQvk() {
    ResetDocLokOK();
    if (m_pakketWijzigen) return;
    StopRun();
    ClearRestclusterFlags();
    EndEditModes(true);
    if (!SlaWijzigingenOp()) return;
    UserInterface& ui = TheUserInterface();
    const std::optional<std::string> pad = ui.ChooseFile(QvkKeuze(false));
    if (!pad) return;
    std::string inhoud;
    if (!ReadWholeFile(*pad, inhoud, nullptr, kMaxBestandGrootte)) {
        ui.ShowMessage(FillPlaceholders(kNietGelezen, *pad), MessageButtons::Ok,
                       MessageIcon::Error);
        return;
    }
    LeesQvk(inhoud);
}

bool CDruv98Doc::LeesQvk(std::string_view inhoud) {
    StopRun();
    UserInterface& ui = TheUserInterface();
    CQvkBestand bestand;
    if (const std::optional<std::string> fout = bestand.Lees(inhoud)) {
        ui.ShowMessage(*fout);
        return false;
    }
    if (bestand.m_leeg) return false;

    std::string kqcPad = m_uitwissel.m_kqcPad;
    if (bestand.m_heeftKqcPad && !bestand.m_kqcPad.empty()) {
        if (IsKqcBestand(bestand.m_kqcPad)) {
            kqcPad = bestand.m_kqcPad;
            ui.ShowMessage(FillPlaceholders(kKqcGebruikt, kqcPad));
        } else {
            ui.ShowMessage(FillPlaceholders(kKqcGenegeerd, bestand.m_kqcPad));
        }
    }

    CQvkKoppelingDlgData keuze;
    keuze.Vul(bestand, GetAfdelingNaam());
    if (!ui.RunDialog(keuze)) return false;
    if (!keuze.m_afdelingNaam.empty()) SetTitle(keuze.m_afdelingNaam);

    // Both solvers write their results out before MaakQvkOud records the old situation. The
    // restore steps further down still need that record once the department has been replaced.
    m_docenten->SchrijfResultaat();
    m_lokalen->SchrijfResultaat();
    const CQvkOud oud = MaakQvkOud(*m_afdeling, m_docenten.get(), m_lokalen.get());
    const int rij = FindStamklasTabelIndex();
    const CKqnStamklasBron bron = KqnStamklasBron();
    // With a table row, a class that isn't found falls back to index 0. Without one the last
    // letter decides, regardless of case: "4c" gives 'c', then 'C' - 'A' = 2, while a name ending
    // in a digit gives 0.
    const auto stamklas = [&](const std::string& klas) {
        if (rij >= 0) return std::max(bron.FindStamklas(klas), 0);
        char c = klas.back();
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return c >= 'A' && c <= 'Z' ? c - 'A' : 0;
    };

    std::vector<std::string> opmerkingen;
    CQvkAfdeling uit;
    {
        RemarkCollector verzamel;
        if (const std::optional<std::string> fout =
                BouwQvkAfdeling(bestand, keuze, oud, *m_afdeling, stamklas, !kqcPad.empty(), uit)) {
            // On failure the remarks are shown first and the reason last. The return comes before
            // VervangAfdeling, so the old department stays in place.
            opmerkingen = verzamel.Remarks();
            for (const std::string& o : opmerkingen) ui.ShowMessage(o);
            ui.ShowMessage(*fout, MessageButtons::Ok, MessageIcon::Error);
            return false;
        }
        opmerkingen = verzamel.Remarks();
    }
    for (const std::string& o : opmerkingen) ui.ShowMessage(o);

    // Read before the next statement moves the new department out of uit; PlaatsQvkGroepen needs
    // the value later.
    const int maximum = uit.afdeling->m_standaardMaximum;
    VervangAfdeling(std::move(uit.afdeling));
    ResetDocLokOK();
    for (const bool docenten : {true, false}) {
        DocLokCSOP& solver = docenten ? *m_docenten : *m_lokalen;
        // Placements join the solver's current state when it has one; otherwise ZorgStates
        // supplies the state to fill.
        DocLokCSOPState& state =
            solver.GetDocLokCurrent() ? *solver.GetDocLokCurrent() : solver.ZorgStates();
        for (const CKqnPlaatsing& p : docenten ? uit.docenten : uit.lokalen)
            solver.VoegPlaatsingToe(p.code, p.vakNummer, p.groep, state);
    }
    m_afdeling->InvalidateSort();
    ClearRestclusterFlags();
    UpdateAfdeling(true);
    HerstelKlassenclusterLijn(*m_afdeling, oud);
    CIndeler(*m_afdeling, CRunContext(m_random, *m_clock)).VerdeelStamklassen();
    PlaatsQvkGroepen(*m_afdeling, maximum);
    // The home classes and groups were placed after the previous recalculation, so the sort is
    // invalidated and the department recalculated once more before the couplings are restored on
    // it.
    m_afdeling->InvalidateSort();
    ClearRestclusterFlags();
    UpdateAfdeling(true);
    HerstelQvkKoppelingen(*m_afdeling, oud);
    for (const int vak : QvkVastTeLeggen(*m_afdeling, oud, true)) m_docenten->LegVakVast(vak);
    for (const int vak : QvkVastTeLeggen(*m_afdeling, oud, false)) m_lokalen->LegVakVast(vak);

    if (uit.kqcOnvolledig) {
        ui.ShowMessage(kKqcOnvolledig);
        // Incomplete KQC data drop the path altogether, even one accepted from the file a moment
        // ago.
        kqcPad.clear();
    }
    WijzigUitwissel().m_kqcPad = kqcPad;
    SetModifiedFlag();
    UpdateAllViews();
    return true;
}

void CDruv98Doc::OnWriteQvk() {
    if (m_pakketWijzigen) return;
    StopRun();
    UpdateAfdeling(false);
    const std::optional<std::string> pad = TheUserInterface().ChooseFile(QvkKeuze(true));
    if (!pad) return;
    SchrijfQvkBestand(*pad);
}

bool CDruv98Doc::SchrijfQvkBestand(const std::string& pad) {
    StopRun();
    const int rij = FindStamklasTabelIndex();
    AtomicFile bestand(pad);
    // Commit runs only after SchrijfQvk has succeeded, and a failure of either ends in the same
    // message. A negative class index is written as an empty name.
    const bool ok =
        SchrijfQvk(
            *m_afdeling, [&](int k) { return k < 0 ? std::string() : GetStamklasNaam(rij, k); },
            bestand) &&
        bestand.Commit();
    if (!ok) {
        TheUserInterface().ShowMessage(
            FillPlaceholders(kNietGeschreven, pad) + "\n" + bestand.errorText(), MessageButtons::Ok,
            MessageIcon::Error);
        return false;
    }
    // The written file carries no KQC records.
    WijzigUitwissel().m_kqcPad.clear();
    return true;
}
