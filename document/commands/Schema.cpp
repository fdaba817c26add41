// Menu "Schema": "Maak schema" and "Restclusterkoppelingen" started and
// stopped, Maximaal Klassikaal, "Schema/Test" and the mentor groups.

#include <cstdint>
#include <string>

#include "document/Druv98Doc.h"
#include "document/EigStore.h"
#include "document/MentorDialogen.h"
#include "engine/DocLokCSOP.h"
#include "engine/MaxKlassikaalDialogen.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "model/TijdwensDatabase.h"
#include "platform/Clock.h"
#include "platform/UserInterface.h"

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
    opties.randomStart = m_rekenOpties.randomStart != 0;
    opties.metDocenten = m_rekenOpties.metDocenten != 0;
    opties.metLokalen = m_rekenOpties.metLokalen != 0;
    opties.scratchSave = m_scratchSave;
    opties.wachttijd = m_wachttijd;
    opties.tijdwensen = m_omgeving.tijdwensDatabase;
    m_runScratchSave = m_scratchSave;
    if (!m_runController.StartSchemaMaker(RunDelen(), opties)) return;
    if (m_views) m_views->StartRunTimer();
}

bool CDruv98Doc::OnUpdateMakeSchema() const {
    return m_runController.GetRunSoort() == RunSoort::SchemaMaker;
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
    if (!m_rekenOpties.metDocenten) SetDocOK(false);
    if (!m_rekenOpties.metLokalen) SetLokOK(false);

    // The plan is not brought up to date here: the worker builds the
    // problem afresh as its first step.
    m_startTijd = m_clock->Seconds();
    EndEditModes(true);
    UpdateAllViews();
    SetModifiedFlag();

    CRestclusterOpties opties;
    opties.houders.docenten = IsDocOK() ? m_docenten.get() : nullptr;
    opties.houders.lokalen = IsLokOK() ? m_lokalen.get() : nullptr;
    opties.houders.rekenMetDocenten = m_rekenOpties.metDocenten != 0;
    opties.houders.rekenMetLokalen = m_rekenOpties.metLokalen != 0;
    opties.slechterIsGeen = m_rekenOpties.slechterIsGeen != 0;
    opties.tijdwensState =
        m_omgeving.tijdwensDatabase ? m_omgeving.tijdwensDatabase->GetState() : 0;
    if (!m_runController.StartRestclusters(RunDelen(), opties)) return;
    if (m_views) m_views->StartRunTimer();
}

bool CDruv98Doc::OnUpdateRestclusterkoppelingen() const {
    return m_runController.GetRunSoort() == RunSoort::Restclusters;
}

void CDruv98Doc::OnMaximaalKlassikaal() {
    if (m_pakketWijzigen) return;
    StopRun();
    UserInterface& ui = TheUserInterface();
    if (const std::string fout = MaxKlassikaalNietMogelijk(*m_afdeling); !fout.empty()) {
        ui.ShowMessage(fout);
        return;
    }
    const std::int32_t gewicht = StandaardKlassikaalGewicht();
    m_klassikaalGewijzigd = false;
    {
        // Its destructor writes the weights back into the two lists.
        CMaxKlassikaal engine(*m_afdeling, m_mkLijst1, m_mkLijst2, gewicht, this);
        if (const std::string fout = engine.Check(); !fout.empty()) {
            ui.ShowMessage(fout);
            return;
        }
        CMaxKlassikaalDlgData dialoog(engine, CRunContext(m_random, *m_clock));
        dialoog.OnOpen();
        ui.RunDialog(dialoog);
    }
    // Links removed in the dialog change the department too.
    if (m_klassikaalGewijzigd) SetModifiedFlag();
    UpdateAfdeling(true);
    UpdateAllViews();
}

std::string CDruv98Doc::MaakSchemaTestTekst() const {
    const DocLokCSOP& docenten = *m_docenten;
    const DocLokCSOPState* state = docenten.GetDocLokCurrent();
    std::string tekst = "aantal docenten " + IntToString(docenten.GetAantalHouders()) + " \n";
    for (int h = 1; h <= docenten.GetAantalHouders(); ++h) {
        const DocLokHouder& houder = docenten.GetHouder(h);
        tekst += houder.m_code + " " + IntToString(houder.m_aantal) + " | ";
        for (int s = 0; s < houder.m_aantal; ++s) {
            const CVak* v = m_afdeling->VindVakNummer(houder.GetVak(s));
            tekst += "[" + (v ? v->m_naam : std::string()) + "," +
                     IntToString(state ? state->GetGroep(h, s) : 0) + "] ";
        }
        tekst += "\n";
    }
    return tekst;
}

void CDruv98Doc::OnSchemaTest() {
    // A run's worker writes the teacher solver.
    StopRun();
    TheUserInterface().ShowMessage(MaakSchemaTestTekst());
}

void CDruv98Doc::OnIndelenMentorgroepen() {
    if (!BeginCommando(32875)) return;
    CMentorDlgData dlg;
    dlg.m_doc = this;
    dlg.OnInitDialog();
    // The dialog only shows: how it ends changes nothing.
    TheUserInterface().RunDialog(dlg);
    EindCommando(32875);
}
