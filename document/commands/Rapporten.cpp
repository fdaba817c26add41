// Menu "Schema" > "Kwaliteit specificatie" and "Overzicht opgeslagen
// schema's", and "Bestand" > "Export diverse gegevens": the figures behind
// the scheme. The texts are made in
// document/Kwaliteit.cpp and document/Rapporten*.cpp.

#include "document/Rapporten.h"

#include "document/Druv98Doc.h"
#include "document/SchemaOverzicht.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/FileErrorText.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kKwaliteitTitel[] = "Overzicht kwaliteitsaspecten";

}  // namespace

// Also the guard of the command itself, so a call that bypasses the menu state is refused too. The
// figures need a sorted department that no run is working on.
bool CDruv98Doc::OnUpdateKwaliteitSpecificatie() const {
    return !m_afdeling->IsMakingSchema() && !m_afdeling->IsMakingRestclusters() &&
           m_afdeling->IsGesorteerd();
}

// Unlike the export, this does not stop a run or recalculate: it does nothing until the state
// allows it.
void CDruv98Doc::OnKwaliteitSpecificatie() {
    if (!OnUpdateKwaliteitSpecificatie()) return;
    const int netto = GetNettoRoosterbreedte();
    TheUserInterface().ShowReport(kKwaliteitTitel,
                                  LfToCrLf(MaakKwaliteitSpecificatie(*m_afdeling, netto)));
}

// Gives the same text without the conversion to CR LF, and an empty string when the department is
// not sorted. It does not test for a run.
std::string CDruv98Doc::MaakKwaliteitTekst() {
    if (!m_afdeling->IsGesorteerd()) return {};
    return MaakKwaliteitSpecificatie(*m_afdeling, GetNettoRoosterbreedte());
}

// Every failure is shown to the user here, so callers need not report a false again.
bool CDruv98Doc::ExporteerRapport(RapportSoort soort, const std::string& pad) {
    // Reports 5 to 7 are refused before the file is touched.
    if (RapportNeemtPlan(soort) && !HeeftRoosterplan(*this)) {
        TheUserInterface().ShowMessage(Cat::RoosterPlanInfoNietBeschikbaarOfGeldig);
        return false;
    }
    // Lets the document wrap the file's sink through SaveSink before the report is written. It
    // holds a reference to this document and lives only for this call.
    struct Hook : RapportSinkHook {
        explicit Hook(CDruv98Doc& d) : doc(d) {}
        ByteSink& Wrap(ByteSink& bestand) override { return doc.SaveSink(bestand); }
        CDruv98Doc& doc;
    } hook(*this);
    int fout = 0;
    // MaakRapport has finished before the writer is entered. On failure fout carries the code that
    // FileErrorText turns into words.
    if (!SchrijfRapportBestand(pad, MaakRapport(*this, soort), &fout, &hook)) {
        TheUserInterface().ShowMessage(
            FillPlaceholders(Cat::KanBestandNietOpenen, pad) + "\n" + FileErrorText(fout),
            MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return true;
}

// Stopping and recalculating come before the dialog, so they happen even if the user cancels.
void CDruv98Doc::OnExportDiverseGegevens() {
    StopRun();
    UpdateAfdeling(true);
    UserInterface& ui = TheUserInterface();
    CExportLeerlingDlgData dialoog;
    if (!ui.RunDialog(dialoog)) return;
    FileChoice keuze;
    keuze.filters = {"TXT Files (*.txt)"};
    keuze.defaultExtension = "txt";
    keuze.save = true;
    const std::optional<std::string> pad = ui.ChooseFile(keuze);
    if (!pad) return;
    // A choice outside 0 to kAantal - 1 becomes Geen instead of being cast to a value the enum
    // does not name.
    const auto soort = dialoog.m_keuze >= 0 && dialoog.m_keuze < CExportLeerlingDlgData::kAantal
                           ? static_cast<RapportSoort>(dialoog.m_keuze)
                           : RapportSoort::Geen;
    ExporteerRapport(soort, *pad);
}

// Returns a document only when the user opens a scheme beside this one, and the caller then owns
// it. A Cancel and a scheme loaded into this document both give null.
std::unique_ptr<CDruv98Doc> CDruv98Doc::OnOverzichtSchemas() {
    // A run writes the scratch files and their list: it stops first, and
    // its files have their final names before they are read.
    StopRun();
    // Must outlive the dialog, which works on it, and still be there afterwards to open or load
    // the selection.
    CSchemaOverzicht overzicht(*this);
    overzicht.LoadAll(GetScratchLijst(), m_afdeling->m_absoluutMaximum);
    CSchemaOverzichtDlgData dialoog(overzicht);
    if (!TheUserInterface().RunDialog(dialoog)) return nullptr;
    if (dialoog.m_actie == CSchemaOverzichtDlgData::Actie::Naast)
        return overzicht.OpenSelected(m_omgeving);
    // The views are refreshed only if the load succeeded.
    if (overzicht.LoadSelected()) UpdateAllViews();
    return nullptr;
}
