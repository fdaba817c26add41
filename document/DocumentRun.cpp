// The document's side of a run (CRunDocument): what a run takes of the
// document, how it is stopped and what the document does when it has ended.
// The commands that start the runs are under commands/Schema.cpp.

#include <string>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TijdwensDatabase.h"
#include "platform/Clock.h"
#include "platform/UserInterface.h"

CRunDelen CDruv98Doc::RunDelen() {
    CRunDelen delen;
    delen.afdeling = m_afdeling.get();
    delen.restclusters = m_restCsop.get();
    delen.docenten = m_docenten.get();
    delen.document = this;
    delen.melder = m_melder;
    delen.clock = m_clock;
    // The worker gets a generator of its own.
    delen.seed = static_cast<unsigned>(m_random.Next());
    return delen;
}

void CDruv98Doc::NeemTijdwensenOver() {
    CTijdwensDatabase* db = m_omgeving.tijdwensDatabase;
    m_metTijdwensen = db && db->GetState() == CTijdwensDatabase::kActief ? 1 : 0;
    if (db) m_tijdwensNiveau = db->GetNiveau();
    m_tijdwensDatabase = m_metTijdwensen ? db : nullptr;
    m_docenten->SetTijdwensDatabase(m_tijdwensDatabase);
}

void CDruv98Doc::StopRun() {
    m_runController.StopRun();
}

bool CDruv98Doc::OnZoekenKlaar(std::uint64_t runNummer) {
    return m_runController.VerwerkZoekenKlaar(runNummer);
}

void CDruv98Doc::RunBeeindigd(RunSoort soort) {
    if (soort == RunSoort::SchemaMaker) RenumberScratchFiles();
    // A document being destroyed keeps its scratch files and needs nothing
    // else.
    if (m_sluiten) return;
    if (soort == RunSoort::Restclusters) UpdateAfdeling(true);
    SetModifiedFlag();
    UpdateAllViews();
    if (m_views) m_views->StopRunTimer();
}

void CDruv98Doc::NaRun(RunSoort soort) {
    if (m_sluiten) return;
    if (soort == RunSoort::SchemaMaker) WarnKlassenclusterMislukt();
    for (const std::string& tekst : m_eigenMelder.NeemMeldingen())
        TheUserInterface().ShowMessage(tekst);
}
