// Menu "Bewerken": teacher and room entry, with the placement they start.

#include <cstdint>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "model/TijdwensDatabase.h"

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

bool CDruv98Doc::PlaatsDocLok(bool docenten, bool show) {
    // The wishes recorded on entering teacher entry mode, or none.
    m_docenten->SetTijdwensDatabase(m_tijdwensDatabase);
    return ::PlaatsDocLok(*this, docenten, show, CRunContext(m_random, *m_clock));
}
