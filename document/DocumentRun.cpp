// The runs of a document: "Maak schema" and "Restclusterkoppelingen" started
// and stopped, and the document's side of a run (CRunDocument).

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

void CDruv98Doc::OnMakeSchema() {
    if (m_pakketWijzigen) return;
    // The command toggles, and leaves a rest-cluster run alone: nothing may
    // change under its worker.
    const RunSoort soort = m_runController.GetRunSoort();
    if (soort == RunSoort::SchemaMaker) {
        StopRun();
        return;
    }
    if (soort != RunSoort::Geen) return;

    ResetDocLokOK();
    LeegScratchLijst();
    SetRondeTeller(0);
    ClearRestclusterFlags();
    m_startTijd = m_clock->Seconds();
    // The worker must not race the edit modes: they end here, before it
    // exists.
    EndEditModes(true);
    UpdateAllViews();
    SetModifiedFlag();

    NeemTijdwensenOver();
    CSchemaMakerOpties opties;
    opties.randomStart = m_randomStart != 0;
    opties.metDocenten = m_metDocenten != 0;
    opties.metLokalen = m_metLokalen != 0;
    opties.scratchSave = m_scratchSave;
    opties.wachttijd = m_wachttijd;
    opties.tijdwensen = m_omgeving.tijdwensDatabase;
    m_runScratchSave = m_scratchSave;
    if (!m_runController.StartSchemaMaker(RunDelen(), opties)) return;
    if (m_views) m_views->StartRunTimer();
}

void CDruv98Doc::OnRestclusterkoppelingen() {
    if (m_pakketWijzigen) return;
    const RunSoort soort = m_runController.GetRunSoort();
    if (soort == RunSoort::Restclusters) {
        StopRun();
        return;
    }
    if (soort != RunSoort::Geen) return;

    CAfdeling& afd = *m_afdeling;
    UserInterface& ui = TheUserInterface();
    if (afd.m_klassenclusterMaken || afd.m_stamklasKoppelVak != 0) {
        ui.ShowMessage(Cat::RestclusterNietBijKlassencluster);
        return;
    }
    SortPakketten(false);
    m_rekenwerk->AlleLeerlingenIndelen(afd, m_random, *m_clock);
    if (afd.m_aantalNietIngedeeld > afd.m_maxNietIndeelbaar) {
        // The students were assigned afresh all the same.
        ClearRestclusterFlags();
        SetModifiedFlag();
        UpdateRestclusters(false);
        UpdateAllViews();
        ui.ShowMessage(Cat::RestclusterGeenOplossing);
        return;
    }
    if (!m_metDocenten) SetDocOK(false);
    if (!m_metLokalen) SetLokOK(false);

    // The plan is not brought up to date here: the worker builds the
    // problem afresh as its first step.
    m_startTijd = m_clock->Seconds();
    EndEditModes(true);
    UpdateAllViews();
    SetModifiedFlag();

    CRestclusterOpties opties;
    opties.houders.docenten = IsDocOK() ? m_docenten.get() : nullptr;
    opties.houders.lokalen = IsLokOK() ? m_lokalen.get() : nullptr;
    opties.houders.rekenMetDocenten = m_metDocenten != 0;
    opties.houders.rekenMetLokalen = m_metLokalen != 0;
    opties.slechterIsGeen = m_slechterIsGeen != 0;
    opties.tijdwensState =
        m_omgeving.tijdwensDatabase ? m_omgeving.tijdwensDatabase->GetState() : 0;
    if (!m_runController.StartRestclusters(RunDelen(), opties)) return;
    if (m_views) m_views->StartRunTimer();
}

bool CDruv98Doc::OnUpdateMakeSchema() const {
    return m_runController.GetRunSoort() == RunSoort::SchemaMaker;
}

bool CDruv98Doc::OnUpdateRestclusterkoppelingen() const {
    return m_runController.GetRunSoort() == RunSoort::Restclusters;
}

void CDruv98Doc::StopRun() {
    m_runController.StopRun();
}

bool CDruv98Doc::OnZoekenKlaar(std::uint64_t runNummer) {
    return m_runController.VerwerkZoekenKlaar(runNummer);
}

void CDruv98Doc::OnSortLeerlingen() {
    if (m_pakketWijzigen) return;
    StopRun();
    EndEditModes(true);
    SetModifiedFlag();
    UpdateAfdeling(true);
    UpdateAllViews();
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
