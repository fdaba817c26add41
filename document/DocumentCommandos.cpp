// The document commands that run an engine on the user-interface thread: the
// assignment of all students, teacher and room entry with their placement,
// and Maximaal Klassikaal.

#include <string>

#include "document/Druv98Doc.h"
#include "document/EigStore.h"
#include "engine/DocLokCSOP.h"
#include "engine/MaxKlassikaalDialogen.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/TijdwensDatabase.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kStandaardGewichtSleutel[] = "DEFAULTMAXBLAUWGEWICHT";
constexpr std::int32_t kStandaardGewicht = 1000;

}  // namespace

void CDruv98Doc::AssignAllLeerlingen() {
    if (m_pakketWijzigen) return;
    StopRun();
    EndEditModes(true);
    SortPakketten(false);
    m_rekenwerk->AlleLeerlingenIndelen(*m_afdeling, m_random, *m_clock);
    ClearRestclusterFlags();
    WarnKlassenclusterMislukt();
    SetModifiedFlag();
    UpdateRestclusters(false);
    UpdateAllViews();
}

bool CDruv98Doc::PlaatsDocLok(bool docenten, bool show) {
    // The wishes recorded on entering teacher entry mode, or none.
    m_docenten->SetTijdwensDatabase(m_tijdwensDatabase);
    return ::PlaatsDocLok(*this, docenten, show, CRunContext(m_random, *m_clock));
}

void CDruv98Doc::OnDocentenInvoeren() {
    DocLokInvoeren(true);
}

void CDruv98Doc::OnLokalenInvoeren() {
    DocLokInvoeren(false);
}

void CDruv98Doc::DocLokInvoeren(bool docenten) {
    if (m_pakketWijzigen) return;
    StopRun();
    std::uint8_t& invoer = docenten ? m_docentInvoer : m_lokaalInvoer;
    if (invoer) {
        EndEditModes(true);
    } else {
        if (docenten) {
            CTijdwensDatabase* db = m_omgeving.tijdwensDatabase;
            const int state = db ? db->GetState() : CTijdwensDatabase::kGeen;
            m_metTijdwensen = state != CTijdwensDatabase::kGeen ? 1 : 0;
            m_tijdwensNiveau = db ? db->GetNiveau() : 0;
            m_tijdwensDatabase = m_metTijdwensen ? db : nullptr;
            if (m_metTijdwensen) db->ComputeCounts();
        }
        EndEditModes(true);
        m_schemaModus = 0;
        invoer = 1;
        const bool geldig = docenten ? IsDocOK() : IsLokOK();
        if (!geldig) {
            UpdateAfdeling(true);
            const bool ok = PlaatsDocLok(docenten, true);
            if (docenten)
                SetDocOK(ok);
            else
                SetLokOK(ok);
            // The placement reorders the holders and drops surplus slots,
            // all of which the file keeps.
            SetModifiedFlag();
        }
    }
    UpdateAfdeling(true);
    UpdateAllViews();
}

void CDruv98Doc::OnMaximaalKlassikaal() {
    if (m_pakketWijzigen) return;
    StopRun();
    UserInterface& ui = TheUserInterface();
    if (const std::string fout = MaxKlassikaalNietMogelijk(*m_afdeling); !fout.empty()) {
        ui.ShowMessage(fout);
        return;
    }
    const std::int32_t gewicht =
        m_omgeving.eigStore
            ? m_omgeving.eigStore->GetInt(kStandaardGewichtSleutel, kStandaardGewicht, -1, '/')
            : kStandaardGewicht;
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
