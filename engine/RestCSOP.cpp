// The rest-cluster solver's search: its states, how an hour steps through
// the quarps, when a quarp is consistent (the set tests, then a trial
// assignment of all students with the couplings made so far), the costs,
// and the plan snapshot and quarp selection that other threads read.

#include "engine/RestCSOP.h"

#include <algorithm>

#include "engine/Indeler.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "platform/Random.h"

namespace {

const RestCSOPState& AlsRest(const CSOPState& state) {
    return static_cast<const RestCSOPState&>(state);
}

int StateGrootte(int uren) {
    const int nodig = std::max(uren + 1, 1);
    return (nodig + RestCSOPState::kStap - 1) / RestCSOPState::kStap * RestCSOPState::kStap;
}

}  // namespace

// --- RestCSOPState ---------------------------------------------------------

RestCSOPState::RestCSOPState(RestCSOP& solver, int uren)
    : CSOPState(solver), m_quarp(static_cast<std::size_t>(StateGrootte(uren))) {
    for (std::size_t i = 0; i < m_quarp.size(); ++i) m_quarp[i] = static_cast<int>(i);
}

RestCSOP& RestCSOPState::Solver() const {
    return static_cast<RestCSOP&>(GetSolver());
}

int RestCSOPState::GetValue(int uur) const {
    if (uur < 0 || uur >= GetSize()) return uur;
    return m_quarp[static_cast<std::size_t>(uur)];
}

void RestCSOPState::SetValue(int uur, int quarp) {
    if (uur < 1) return;
    if (uur >= GetSize()) {
        const std::size_t oud = m_quarp.size();
        m_quarp.resize(static_cast<std::size_t>(StateGrootte(uur)));
        for (std::size_t i = oud; i < m_quarp.size(); ++i) m_quarp[i] = static_cast<int>(i);
    }
    m_quarp[static_cast<std::size_t>(uur)] = quarp;
}

bool RestCSOPState::Equal(const CSOPState& other, unsigned uur) const {
    const int h = static_cast<int>(uur);
    return GetValue(h) == AlsRest(other).GetValue(h);
}

void RestCSOPState::CopyFrom(const CSOPState& other) {
    const RestCSOPState& o = AlsRest(other);
    for (int h = 1; h <= Solver().GetAantalUren(); ++h) SetValue(h, o.GetValue(h));
}

void RestCSOPState::PrepareWork() {
    Solver().MaakGretigPlan(*this);
}

int RestCSOPState::CountQuarps(int n) const {
    DruvSet gebruikt;
    for (int h = 1; h <= n; ++h) gebruikt.Add(GetValue(h));
    return gebruikt.Count(DruvSet::kMaxNummer);
}

bool RestCSOPState::RegisterKoppelingen(unsigned k) const {
    return Solver().RegisterKoppelingen(*this, k);
}

// --- RestCSOP --------------------------------------------------------------

RestCSOP::RestCSOP(CAfdeling& afdeling)
    : m_afdeling(afdeling),
      m_probleem(std::make_shared<RestProbleem>()),
      m_selectie(RestCSOPState::kStap, 0) {
    PubliceerPlan();
}

RestCSOP::~RestCSOP() = default;

void RestCSOP::SetGrondigheid(int procent) {
    m_grondigheid = std::clamp(procent, 0, 100);
}

std::unique_ptr<CSOPState> RestCSOP::NewState() {
    return std::make_unique<RestCSOPState>(*this, GetAantalUren());
}

unsigned RestCSOP::NumVariables() const {
    return static_cast<unsigned>(GetAantalUren());
}

double RestCSOP::KostenMet(int u) const {
    return m_afdeling.m_kosten -
           static_cast<double>(m_afdeling.m_faktorNettoBruto) * (m_brutoBreedte - u);
}

double RestCSOP::Cost() {
    return KostenMet(GetCurrentState()->CountQuarps(GetAantalUren()));
}

double RestCSOP::PartialCost() {
    const RestCSOPState& current = *GetCurrentState();
    DruvSet gebruikt;
    for (int h = 1; h <= GetAantalUren(); ++h)
        if (!BelowBound(static_cast<unsigned>(h))) gebruikt.Add(current.GetValue(h));
    return KostenMet(gebruikt.Count(DruvSet::kMaxNummer));
}

void RestCSOP::MarkeerBezet(const RestCSOPState& state, unsigned uur) {
    std::fill(m_bezet.begin(), m_bezet.end(), 0);
    const int n = GetAantalUren();
    for (int h = 1; h <= n; ++h) {
        if (static_cast<unsigned>(h) == uur || BelowBound(static_cast<unsigned>(h))) continue;
        const int q = state.GetValue(h);
        if (q >= 1 && q <= n) m_bezet[static_cast<std::size_t>(q)] = 1;
    }
}

bool RestCSOP::NextValue(unsigned uur, const CSOPState& work, bool first) {
    const int n = GetAantalUren();
    const int h = static_cast<int>(uur);
    RestCSOPState& current = *GetCurrentState();
    // A work value outside the quarps (a state from elsewhere) starts the
    // cycle at the hour's own quarp, so that the cycle still comes round.
    int start = AlsRest(work).GetValue(h);
    if (start < 1 || start > n) start = h;
    if (first) {
        current.SetValue(h, start);
        return false;
    }
    int q = current.GetValue(h);
    if (q < 1 || q > n) q = start;
    if (m_bezet.size() != static_cast<std::size_t>(n + 2)) MaakKlaarVoorZoeken();
    MarkeerBezet(current, uur);
    const bool oudLeeg = !m_bezet[static_cast<std::size_t>(q)];
    // A step from a quarp of its own onto another empty quarp only renames
    // a quarp; it is passed over. The wrap is tested on every candidate, the
    // passed-over ones included, so the cycle always ends.
    for (;;) {
        q = q % n + 1;
        if (q == start) {
            current.SetValue(h, q);
            return true;
        }
        if (!(oudLeeg && !m_bezet[static_cast<std::size_t>(q)])) break;
    }
    current.SetValue(h, q);
    return false;
}

std::uint64_t RestCSOP::NumValues(unsigned uur) const {
    (void)uur;
    return static_cast<std::uint64_t>(std::max(GetAantalUren(), 1));
}

void RestCSOP::InitialOrder(CWrapsPermutatie& pi0) {
    for (unsigned i = 1; i <= NumVariables(); ++i) pi0.Set(i, i);
}

bool RestCSOP::StopRequested() {
    return GetContext().IsGestopt() || !m_afdeling.IsMakingRestclusters();
}

bool RestCSOP::ShouldRestart() {
    if (StopRequested()) return false;
    return GetRestartsWithoutImprovement() <= GetRestartLimit();
}

void RestCSOP::OnNewBest() {
    PubliceerPlan();
    if (m_volger) m_volger->OnNieuweBeste(*this);
}

void RestCSOP::ReportStatus() {
    if (m_volger) m_volger->OnStatus(*this);
}

bool RestCSOP::Consistent(unsigned level) {
    const RestProbleem& p = *m_probleem;
    const RestCSOPState& current = *GetCurrentState();
    const int uur = static_cast<int>(GetPi().Get(level));
    const int quarp = current.GetValue(uur);
    const RestCluster& cluster = *p.GetUurCluster(uur);
    const int perioden = std::min(p.GetPeriodeAantal(), static_cast<int>(m_gGroepen.size()));

    // G: the clusters of the earlier positions on this quarp, per period.
    for (int t = 0; t < perioden; ++t) {
        const auto i = static_cast<std::size_t>(t);
        m_gGroepen[i] = m_gStam[i] = m_gDocenten[i] = m_gLokalen[i] = m_gLeerlingen[i] = DruvSet();
    }
    for (unsigned pos = 1; pos < level; ++pos) {
        const int ander = static_cast<int>(GetPi().Get(pos));
        if (current.GetValue(ander) != quarp) continue;
        const RestCluster& c = *p.GetUurCluster(ander);
        for (int t = 0; t < perioden; ++t) {
            const auto i = static_cast<std::size_t>(t);
            m_gGroepen[i] |= *c.m_groepen.GetAt(t);
            m_gStam[i] |= *c.m_stamklassen.GetAt(t);
            m_gDocenten[i] |= *c.m_docenten.GetAt(t);
            m_gLokalen[i] |= *c.m_lokalen.GetAt(t);
            m_gLeerlingen[i] |= *c.m_leerlingen.GetAt(t);
        }
    }

    const bool docenten = m_docOk && m_rekenMetDocenten;
    const bool lokalen = m_lokOk && m_rekenMetLokalen;
    int gedeeld = 0;
    for (int t = 0; t < perioden; ++t) {
        const auto i = static_cast<std::size_t>(t);
        if (!cluster.m_groepen.GetAt(t)->IsDisjoint(m_gGroepen[i])) return false;
        if (!cluster.m_stamklassen.GetAt(t)->IsDisjoint(m_gStam[i])) return false;
        if (docenten && !cluster.m_docenten.GetAt(t)->IsDisjoint(m_gDocenten[i])) return false;
        if (lokalen && !cluster.m_lokalen.GetAt(t)->IsDisjoint(m_gLokalen[i])) return false;
        const DruvSet beide = *cluster.m_leerlingen.GetAt(t) & m_gLeerlingen[i];
        gedeeld = std::max(gedeeld, beide.Count(DruvSet::kMaxNummer));
    }
    if (gedeeld > m_grondigheid * m_afdeling.GetAantalLeerlingen() / 100) return false;
    return ProefIndeling(level);
}

bool RestCSOP::ProefIndeling(unsigned level) {
    // A trial assignment takes long; a stop asked meanwhile ends it rather
    // than the step after it.
    if (StopRequested()) return false;
    m_afdeling.m_doorsnedeKoppelingen.RemoveAll();
    if (!RegisterKoppelingen(*GetCurrentState(), level)) return false;
    m_afdeling.ResetIndelingen();
    CIndeler indeler(m_afdeling, GetContext());
    indeler.SortPakketten();
    m_status.fetch_add(1, std::memory_order_relaxed);
    if (!m_proefBeperkt) {
        const bool klaar = indeler.Indelen();
        return klaar && m_afdeling.m_aantalNietIngedeeld <= m_afdeling.m_maxNietIndeelbaar;
    }
    // Whether the trial passes rests on the students with no placement at
    // all, which Indelen counts before it places anyone; the cost of its
    // assignment counts only for a complete plan, or for the partial cost
    // once a plan is known. Otherwise the count alone gives the same answer,
    // and the generator moves as Indelen would have moved it.
    int trekkingen = 0;
    if (!indeler.TelNietIndeelbaar(trekkingen)) return false;
    const bool volledig = level >= GetN() || (GetPruneOnPartialCost() && GetBestCost() < kNoCost);
    if (volledig && m_afdeling.m_aantalNietIngedeeld <= m_afdeling.m_maxNietIndeelbaar) {
        const bool klaar = indeler.Indelen();
        return klaar && m_afdeling.m_aantalNietIngedeeld <= m_afdeling.m_maxNietIndeelbaar;
    }
    Random& random = GetRandom();
    for (int i = 0; i < trekkingen; ++i) random.Next();
    return m_afdeling.m_aantalNietIngedeeld <= m_afdeling.m_maxNietIndeelbaar;
}

int RestCSOP::KoppelSleutel(int ga, int gb) const {
    const RestProbleem& p = *m_probleem;
    // A class-wide group counts as its stamklas group.
    auto eind = [&](int g, const CVak*& vak, int& lijn) {
        const RestGroep& groep = p.GetGroep(g);
        vak = groep.klassikaal ? m_afdeling.m_stamVak : m_afdeling.GetVakOpPositie(groep.positie);
        lijn = groep.lijn;
        return vak != nullptr;
    };
    const CVak* a = nullptr;
    const CVak* b = nullptr;
    int la = 0;
    int lb = 0;
    if (!eind(ga, a, la) || !eind(gb, b, lb) || a->m_nummer == b->m_nummer) return -1;
    if (la == lb) {
        // Groups of one line with the same hours are always in the same
        // clusters: they need no link.
        bool zelfdeUren = true;
        for (int t = 0; t < p.GetPeriodeAantal() && zelfdeUren; ++t)
            zelfdeUren = a->GetUren(t) == b->GetUren(t);
        if (zelfdeUren) return -1;
    }
    if (m_afdeling.m_doorsnedeKoppelingen.HasKoppel(a->m_nummer, b->m_nummer, la, lb)) return -1;
    const int eindA = a->m_nummer * RestProbleem::kLijnen + la;
    const int eindB = b->m_nummer * RestProbleem::kLijnen + lb;
    return std::min(eindA, eindB) * kEinden + std::max(eindA, eindB);
}

bool RestCSOP::KoppelClusters(const RestCluster& oud, const RestCluster& nieuw) {
    // The new links of the pair, each once, counted before any is added: a
    // coupling that would pass the table's maximum is refused whole, and
    // without the message the table gives, since this runs on the worker.
    m_koppelSleutels.clear();
    const int perioden = std::min(oud.GetPeriodeAantal(), nieuw.GetPeriodeAantal());
    for (int t = 0; t < perioden; ++t)
        for (int ga : oud.GetGroepen(t))
            for (int gb : nieuw.GetGroepen(t))
                if (const int k = KoppelSleutel(ga, gb); k >= 0) m_koppelSleutels.push_back(k);
    std::sort(m_koppelSleutels.begin(), m_koppelSleutels.end());
    m_koppelSleutels.erase(std::unique(m_koppelSleutels.begin(), m_koppelSleutels.end()),
                           m_koppelSleutels.end());
    CKoppelTabel& tabel = m_afdeling.m_doorsnedeKoppelingen;
    if (tabel.GetAantal() + static_cast<int>(m_koppelSleutels.size()) >
        CKoppelTabel::kMaxKoppelingen)
        return false;
    for (int k : m_koppelSleutels) {
        const int eindA = k / kEinden;
        const int eindB = k % kEinden;
        tabel.AddKoppel(eindA / RestProbleem::kLijnen, eindA % RestProbleem::kLijnen,
                        eindB / RestProbleem::kLijnen, eindB % RestProbleem::kLijnen);
    }
    return true;
}

bool RestCSOP::RegisterKoppelingen(const RestCSOPState& state, unsigned k) {
    const RestProbleem& p = *m_probleem;
    const int n = GetAantalUren();
    const int posities = static_cast<int>(std::min<unsigned>(k, static_cast<unsigned>(n)));
    if (posities <= 0) return true;
    if (m_bucketStart.size() != static_cast<std::size_t>(n + 2)) MaakKlaarVoorZoeken();
    // Positions of the current order; without an order of this size (no run
    // since the problem was built) the hours in their own order.
    const CWrapsPermutatie& pi = GetPi();
    const bool metOrde = pi.HasArrays() && pi.GetSize() == static_cast<unsigned>(n);
    auto uurOp = [&](int pos) {
        return metOrde ? static_cast<int>(pi.Get(static_cast<unsigned>(pos))) : pos;
    };

    // The hours per quarp, in position order: m_bucketStart holds each
    // quarp's first position, m_bucketUren the next position on that quarp.
    std::fill(m_bucketStart.begin(), m_bucketStart.end(), 0);
    for (int pos = posities; pos >= 1; --pos) {
        const int q = state.GetValue(uurOp(pos));
        if (q < 1 || q > n) continue;
        m_bucketUren[static_cast<std::size_t>(pos)] = m_bucketStart[static_cast<std::size_t>(q)];
        m_bucketStart[static_cast<std::size_t>(q)] = pos;
    }
    for (int q = 1; q <= n; ++q) {
        m_quarpClusters.clear();
        for (int pos = m_bucketStart[static_cast<std::size_t>(q)]; pos != 0;
             pos = m_bucketUren[static_cast<std::size_t>(pos)]) {
            const int c = p.m_uurCluster[static_cast<std::size_t>(uurOp(pos))];
            if (std::find(m_quarpClusters.begin(), m_quarpClusters.end(), c) !=
                m_quarpClusters.end())
                continue;
            const RestCluster& nieuw = *p.GetCluster(c);
            for (int eerder : m_quarpClusters)
                if (!KoppelClusters(*p.GetCluster(eerder), nieuw)) return false;
            m_quarpClusters.push_back(c);
        }
    }
    return true;
}

// --- State shared with other threads ----------------------------------------

void RestCSOP::PubliceerPlan() {
    const int n = GetAantalUren();
    const RestCSOPState* best = static_cast<const RestCSOPState*>(GetBest());
    std::lock_guard<std::mutex> lock(m_planLock);
    m_plan.probleem = m_probleem;
    m_plan.quarps.resize(static_cast<std::size_t>(n + 1));
    m_plan.quarps[0] = 0;
    for (int h = 1; h <= n; ++h)
        m_plan.quarps[static_cast<std::size_t>(h)] = best ? best->GetValue(h) : h;
    m_plan.computed = m_computed.load();
}

RestPlan RestCSOP::GetPlan() const {
    std::lock_guard<std::mutex> lock(m_planLock);
    return m_plan;
}

bool RestCSOP::IsComputed() const {
    return m_computed.load() && m_afdeling.IsGesorteerd();
}

void RestCSOP::SetComputed(bool computed) {
    m_computed.store(computed);
    PubliceerPlan();
}

void RestCSOP::ClearRestclusterFlags() {
    ClearQuarpSelectie();
    m_computed.store(false);
    std::lock_guard<std::mutex> lock(m_planLock);
    m_plan.computed = false;
}

bool RestCSOP::IsQuarpGeselecteerd(int quarp) const {
    std::lock_guard<std::mutex> lock(m_planLock);
    return quarp >= 1 && quarp < static_cast<int>(m_selectie.size()) &&
           m_selectie[static_cast<std::size_t>(quarp)] != 0;
}

void RestCSOP::SetQuarpGeselecteerd(int quarp, bool geselecteerd) {
    if (quarp < 1 || quarp > kMaxUren) return;
    std::lock_guard<std::mutex> lock(m_planLock);
    if (quarp >= static_cast<int>(m_selectie.size()))
        m_selectie.resize(static_cast<std::size_t>(quarp) + 1, 0);
    m_selectie[static_cast<std::size_t>(quarp)] = geselecteerd;
}

void RestCSOP::ToggleQuarpSelectie(int quarp) {
    if (quarp < 1 || quarp > kMaxUren) return;
    std::lock_guard<std::mutex> lock(m_planLock);
    if (quarp >= static_cast<int>(m_selectie.size()))
        m_selectie.resize(static_cast<std::size_t>(quarp) + 1, 0);
    std::uint8_t& vlag = m_selectie[static_cast<std::size_t>(quarp)];
    vlag = !vlag;
}

void RestCSOP::ClearQuarpSelectie() {
    std::lock_guard<std::mutex> lock(m_planLock);
    std::fill(m_selectie.begin(), m_selectie.end(), 0);
}
