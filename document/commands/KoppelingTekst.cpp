// Menu "Koppeling", the commands without a menu entry that exchange students
// and subjects with QXD and Morv files.

#include <cerrno>

#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "engine/DocLokCSOP.h"
#include "exchange/MorvFormaat.h"
#include "exchange/QxdFormaat.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/FileErrorText.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

// Exchanges students and subjects as QXD or Morv text. A read command stops the run, ends the edit
// modes and settles unsaved changes before the file dialog opens; the content then goes to a
// reader that works directly on the current department, after which the views are refreshed. The
// write commands share one template, which has the whole text made in memory before it is saved.
constexpr char kNietGeschreven[] = "Kan bestand %% niet schrijven.";

FileChoice Keuze(bool qxd, bool opslaan) {
    FileChoice keuze;
    keuze.filters = {qxd ? "QXD Files (*.qxd)" : "TXT Files (*.txt)", "All Files (*.*)"};
    keuze.defaultExtension = qxd ? "QXD" : "TXT";
    keuze.save = opslaan;
    return keuze;
}

// The whole file, or nothing after telling the planner.
std::optional<std::string> LeesInhoud(const FileChoice& keuze) {
    const std::optional<std::string> pad = TheUserInterface().ChooseFile(keuze);
    if (!pad) return std::nullopt;
    std::string inhoud;
    int fout = 0;
    if (!ReadWholeFile(*pad, inhoud, &fout)) {
        TheUserInterface().ShowMessage(
            FillPlaceholders(Cat::KanBestandNietOpenen, *pad) + "\n" + FileErrorText(fout),
            MessageButtons::Ok, MessageIcon::Error);
        return std::nullopt;
    }
    // An empty file still counts as read: the optional then holds an empty string, so the callers'
    // test passes and the reader runs. Only a cancelled dialog or a failed read gives nullopt.
    return inhoud;
}

// Runs one reader and keeps what it remarked, to be shown once it is done.
std::vector<std::string> LeesMetOpmerkingen(void (*lees)(std::string_view, CAfdeling&),
                                            std::string_view inhoud, CAfdeling& afd) {
    RemarkCollector verzamelaar;
    lees(inhoud, afd);
    return verzamelaar.Remarks();
}

}  // namespace

bool CDruv98Doc::SchrijfTekstBestand(const std::string& pad, std::string_view tekst) {
    int fout = 0;
    if (WriteFileAtomically(pad, tekst, &fout)) return true;
    // A failed write that left fout at 0 is reported as EIO, so the message doesn't describe error
    // 0.
    TheUserInterface().ShowMessage(
        FillPlaceholders(kNietGeschreven, pad) + "\n" + FileErrorText(fout ? fout : EIO),
        MessageButtons::Ok, MessageIcon::Error);
    return false;
}

void CDruv98Doc::NieuweDocLok() {
    // Either solver may still be absent here, hence the tests; existing ones are cleaned up before
    // the assignments below replace them.
    if (m_docenten) m_docenten->Cleanup();
    if (m_lokalen) m_lokalen->Cleanup();
    m_docenten = MaakDocLok(Cat::Docenten, *m_afdeling, *m_restCsop);
    m_lokalen = MaakDocLok(Cat::Lokalen, *m_afdeling, *m_restCsop);
    // Setup starts only when both solvers have been made on the current department.
    m_docenten->Setup();
    m_lokalen->Setup();
}

void CDruv98Doc::LeesTekstLeerlingen(std::string_view inhoud, bool morv) {
    StopRun();
    ShowRemarks(
        LeesMetOpmerkingen(morv ? LeesMorvLeerlingen : LeesQxdLeerlingen, inhoud, *m_afdeling));
    UpdateAfdeling(true);
    // Every student was replaced: closing must ask to save.
    SetModifiedFlag();
    UpdateAllViews();
}

void CDruv98Doc::LeesTekstVakken(std::string_view inhoud, bool morv) {
    StopRun();
    ResetDocLokOK();
    ShowRemarks(LeesMetOpmerkingen(morv ? LeesMorvVakken : LeesQxdVakken, inhoud, *m_afdeling));
    // Unlike the student read, this one doesn't recalculate: it only invalidates the sort. The
    // solvers are made anew after the reader has run, so they are set up on the subjects as they
    // are now.
    m_afdeling->InvalidateSort();
    NieuweDocLok();
    ResetDocLokOK();
    SetModifiedFlag();
    UpdateAllViews();
}

void CDruv98Doc::LeesLeerlingenBestand(bool morv) {
    ResetDocLokOK();
    if (m_pakketWijzigen) return;
    ClearRestclusterFlags();
    StopRun();
    EndEditModes(true);
    if (!SlaWijzigingenOp()) return;
    // Keuze expects the qxd flag, hence the negation: morv true gives the *.txt filter here and
    // LeesMorvLeerlingen in the call.
    if (const auto inhoud = LeesInhoud(Keuze(!morv, false))) LeesTekstLeerlingen(*inhoud, morv);
}

void CDruv98Doc::OnReadQxdLeerlingen() {
    LeesLeerlingenBestand(false);
}

void CDruv98Doc::OnReadMorvLeerlingen() {
    LeesLeerlingenBestand(true);
}

void CDruv98Doc::OnReadQxdVakken() {
    if (m_pakketWijzigen) return;
    StopRun();
    ClearRestclusterFlags();
    EndEditModes(true);
    if (!SlaWijzigingenOp()) return;
    if (const auto inhoud = LeesInhoud(Keuze(false, false))) LeesTekstVakken(*inhoud, false);
}

void CDruv98Doc::OnReadMorvVakken() {
    StopRun();
    ClearRestclusterFlags();
    EndEditModes(true);
    if (!SlaWijzigingenOp()) return;
    // The students go only once a file was read.
    if (const auto inhoud = LeesInhoud(Keuze(false, false))) LeesTekstVakken(*inhoud, true);
}

namespace {

// Maak is called only after a file has been chosen and the run has stopped, so Cancel costs no
// work and the text is made from a department that no search is changing.
template <class Maak>
void SchrijfTekst(CDruv98Doc& doc, bool qxd, Maak maak) {
    if (doc.m_pakketWijzigen) return;
    doc.StopRun();
    const auto pad = TheUserInterface().ChooseFile(Keuze(qxd, true));
    if (pad) CDruv98Doc::SchrijfTekstBestand(*pad, maak(doc.GetAfdeling()));
}

}  // namespace

void CDruv98Doc::OnWriteQxd() {
    SchrijfTekst(*this, true, MaakQxd);
}

void CDruv98Doc::OnWriteMorvLeerlingen() {
    SchrijfTekst(*this, false, MaakMorvLeerlingen);
}

void CDruv98Doc::OnWriteMorvVakken() {
    SchrijfTekst(*this, false, MaakMorvVakken);
}

void CDruv98Doc::OnWriteMorvKoppelingen() {
    SchrijfTekst(*this, false, MaakMorvKoppelingen);
}
