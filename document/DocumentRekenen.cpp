// The recalculation chain and what the engines on the user-interface thread
// use of the document: the rest-cluster plan, the teacher and room solvers
// and the class-wide links.

#include <string>
#include <vector>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "platform/UserInterface.h"

namespace {

// No two hours on one quarp conflict in the problem as the solver has it now.
bool PastPlan(const RestCSOP& rest, const RestCSOPState& plan) {
    const int n = rest.GetAantalUren();
    const RestProbleem& p = rest.GetProbleem();
    std::vector<std::vector<int>> perQuarp(static_cast<std::size_t>(n) + 1);
    for (int h = 1; h <= n; ++h) {
        const int q = plan.GetValue(h);
        if (q < 1 || q > n) return false;
        const int cluster = p.m_uurCluster[static_cast<std::size_t>(h)];
        for (int ander : perQuarp[static_cast<std::size_t>(q)])
            if (ander == cluster || rest.ConflictsWith(ander, cluster)) return false;
        perQuarp[static_cast<std::size_t>(q)].push_back(cluster);
    }
    return true;
}

}  // namespace

void CDruv98Doc::SortPakketten(bool) {
    const bool wasGesorteerd = m_afdeling->IsGesorteerd();
    m_rekenwerk->SortPakketten(*m_afdeling, m_random, *m_clock);
    if (!wasGesorteerd) ClearRestclusterFlags();
}

bool CDruv98Doc::BouwRestclusterProbleem() {
    RestHouders houders;
    houders.docenten = m_docOk ? m_docenten.get() : nullptr;
    houders.lokalen = m_lokOk ? m_lokalen.get() : nullptr;
    houders.rekenMetDocenten = m_rekenOpties.metDocenten != 0;
    houders.rekenMetLokalen = m_rekenOpties.metLokalen != 0;
    std::string melding;
    const bool ok = m_restCsop->BuildProblem(CRunContext(m_random, *m_clock), houders, melding);
    // The states are made for the problem just built.
    m_restCsop->Setup();
    if (!ok) TheUserInterface().ShowMessage(melding, MessageButtons::Ok, MessageIcon::Error);
    return ok;
}

void CDruv98Doc::UpdateRestclusters(bool identiteit) {
    // While a run works on the department and the solver, the views read
    // the plan it publishes and nothing is rebuilt under it.
    if (m_afdeling->IsMakingRestclusters() || m_afdeling->IsMakingSchema()) return;
    if (m_restCsop->IsComputed()) return;
    // A department beyond the solver's limits gets an empty plan, computed,
    // so that the planner hears of it once per change and not at every
    // repaint.
    BouwRestclusterProbleem();
    if (identiteit)
        m_restCsop->ResetState();
    else
        m_restCsop->BuildConflictMatrix();
}

void CDruv98Doc::UpdateAfdeling(bool identiteit) {
    SortPakketten(identiteit);
    UpdateRestclusters(false);
}

void CDruv98Doc::ClearRestclusterFlags() {
    m_restCsop->ClearRestclusterFlags();
}

void CDruv98Doc::ResetDocOK() {
    if (m_docOk) ClearRestclusterFlags();
    m_docOk = false;
}

void CDruv98Doc::ResetLokOK() {
    if (m_lokOk) ClearRestclusterFlags();
    m_lokOk = false;
}

void CDruv98Doc::ResetDocLokOK() {
    ResetDocOK();
    ResetLokOK();
}

int CDruv98Doc::GetNettoRoosterbreedte() {
    UpdateRestclusters(false);
    return m_restCsop->GetNettoRoosterbreedte();
}

double CDruv98Doc::GetNettoKwaliteit() {
    const CAfdeling& afd = *m_afdeling;
    const int netto = GetNettoRoosterbreedte();
    return afd.m_kosten -
           static_cast<double>(afd.m_brutoBreedte - netto + afd.GetKlassikaleUren()) *
               afd.m_faktorNettoBruto;
}

DocLokCSOP& CDruv98Doc::GetDocLok(bool docenten) {
    return docenten ? *m_docenten : *m_lokalen;
}

std::unique_ptr<CSOPState> CDruv98Doc::BewaarRestclusterPlan() {
    const CSOPState* best = m_restCsop->GetBest();
    if (!best) return nullptr;
    auto plan = std::make_unique<RestCSOPState>(*m_restCsop, m_restCsop->GetAantalUren());
    plan->CopyFrom(*best);
    return plan;
}

void CDruv98Doc::HerstelRestclusterPlan(const CSOPState& plan) {
    if (&plan.GetSolver() != m_restCsop.get()) return;
    const auto& bewaard = static_cast<const RestCSOPState&>(plan);
    // The problem of the last attempt holds that attempt's teachers and
    // rooms; the plan belongs to the placements that are back now.
    if (!BouwRestclusterProbleem()) {
        m_restCsop->ResetState();
        return;
    }
    // A plan that does not fit the problem (it cannot, for the placements it
    // was computed around) gives way to a fresh greedy plan.
    if (!PastPlan(*m_restCsop, bewaard)) {
        m_restCsop->BuildConflictMatrix();
        return;
    }
    for (RestCSOPState* state :
         {m_restCsop->GetCurrentState(), m_restCsop->GetBestState(), m_restCsop->GetWorkState()})
        for (int h = 1; h <= m_restCsop->GetAantalUren(); ++h)
            state->SetValue(h, bewaard.GetValue(h));
    m_restCsop->SetComputed(true);
}

void CDruv98Doc::KlassikaalGewijzigd() {
    ClearRestclusterFlags();
    m_klassikaalGewijzigd = true;
}
