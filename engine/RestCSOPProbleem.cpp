// The rest-cluster problem: groups, clusters and hours from the department,
// their students and conflicts, the greedy plan and the group compatibility
// table of the teacher solver.

#include <algorithm>
#include <climits>

#include "engine/Indeler.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/Check.h"
#include "model/KoppelTabel.h"
#include "model/TekstHulp.h"

namespace {

// Turns the department's placements into the coupling problem and gives it a first plan.
// BuildProblem numbers the groups, cuts each line and each class-wide subject into clusters, lays
// their hours out in a row, and then fills student sets, conflict matrix, scratch and
// compatibility table, each step reading what the one before it left. BuildConflictMatrix and
// ResetState write a plan into the three states and publish it. Conflicts are kept per cluster and
// looked up per hour through m_uurCluster. The work here fills shared members without a lock,
// except for the quarp selection, so no run may be going on.
constexpr char kTeVeelUrenNodig[] =
    "In de berekeningen van Vorn2 zijn meer roosterposities nodig dan het maximale aantal van "
    "%%. \nNeem contact op met uw leverancier voor advies en/of een aangepaste versie.";
constexpr char kInternProbleem[] =
    "Vorn2 problem rest CSOP. \nNeem contact op met uw leverancier voor advies.";
constexpr char kFoutBepalingRestclusters[] = "Systeem fout in bepaling restclusters.";
// Most hours one line cluster takes at once.
constexpr int kMaxClusterUren = 10000;

int Uren(const CVak& vak, int t) {
    return vak.GetUren(t);
}

// Stays 0 when the subject has no hours in any period, so such a subject adds nothing to the hour
// count and gets no cluster.
int MaxUren(const CVak& vak, int perioden) {
    int hoogste = 0;
    for (int t = 0; t < perioden; ++t) hoogste = std::max(hoogste, Uren(vak, t));
    return hoogste;
}

// Positions can be empty, so the null test is part of the rule: an empty position is neither a
// line subject nor a class-wide one.
bool IsLijnVak(const CVak* vak) {
    return vak != nullptr && !vak->IsKlassikaal();
}

}  // namespace

// Puts a new problem object in place instead of emptying the old one, so that another holder of
// the shared pointer keeps its problem whole. The computed flag is cleared before the plan is
// published, and with zero groups in the table IsCompatibel answers false for every pair.
void RestCSOP::FreeProblem() {
    m_probleem = std::make_shared<RestProbleem>();
    m_conflict.clear();
    m_compatibel.clear();
    m_compatibelGroepen = 0;
    m_computed.store(false);
    m_docOk = m_lokOk = false;
    ClearQuarpSelectie();
    PubliceerPlan();
}

// Fills a local problem and moves it into m_probleem only when all clusters are made. Each refusal
// returns before that move, which leaves the empty problem that FreeProblem has just set.
bool RestCSOP::BuildProblem(const CRunContext& ctx, const RestHouders& houders,
                            std::string& melding) {
    melding.clear();
    FreeProblem();
    SetStatus(0);
    // Sorted before anything is counted or collected, since the groups, clusters and student sets
    // below are all read from the department's placements.
    CIndeler(m_afdeling, ctx).SortPakketten();

    auto p = std::make_shared<RestProbleem>();
    const int perioden = m_afdeling.GetAantalPerioden();
    const int lijnen = m_afdeling.GetAantalClusterlijnen();
    const int vakken = m_afdeling.GetAantalVakken();
    const int stamklassen = m_afdeling.GetAantalStamklassen();
    p->m_perioden = perioden;

    // The hours by the very rule the clusters are made by below: per line
    // the most hours of one of its subjects in one period, per class-wide
    // subject its most hours once for every stamklas.
    long long nMax = 0;
    // Subjects on one line are taught at the same time, so only the longest counts: 3 and 4 hours
    // on a line give 4. Class-wide hours are counted per stamklas: 2 hours with 5 stamklassen give
    // 10, together 14. The sum is a long long, so the product cannot overflow before it is
    // compared with the limit.
    for (int l = 1; l <= lijnen; ++l) {
        int hoogste = 0;
        for (int s = 1; s <= vakken; ++s) {
            const CVak* vak = m_afdeling.GetVakOpPositie(s);
            if (IsLijnVak(vak) && vak->IsPlacedAt(l))
                hoogste = std::max(hoogste, MaxUren(*vak, perioden));
        }
        nMax += hoogste;
    }
    for (int s = 1; s <= vakken; ++s) {
        const CVak* vak = m_afdeling.GetVakOpPositie(s);
        if (vak && vak->IsKlassikaal())
            nMax += static_cast<long long>(MaxUren(*vak, perioden)) * stamklassen;
    }
    // Exactly 1000 hours still pass. Refusing here, before any cluster exists, also bounds the
    // work of the loops below and every cluster's hour count.
    if (nMax > kMaxUren) {
        melding = FillPlaceholders(kTeVeelUrenNodig, IntToString(kMaxUren));
        return false;
    }

    // Multiplied in 64 bits and then clamped, so a negative search time becomes 0 and a very large
    // one UINT_MAX instead of wrapping round. A search time of 60 gives a limit of 300.
    const long long limiet = static_cast<long long>(m_afdeling.m_zoektijd) * 5;
    SetTimeLimit(static_cast<unsigned>(std::clamp<long long>(limiet, 0, UINT_MAX)));

    m_docOk = houders.docenten != nullptr;
    m_lokOk = houders.lokalen != nullptr;
    m_rekenMetDocenten = houders.rekenMetDocenten;
    m_rekenMetLokalen = houders.rekenMetLokalen;

    // Groups: the placed lines of every subject in slot order, then every
    // class-wide subject once per stamklas.
    auto nieuweGroep = [&](const CVak& vak, int positie, int lijn, bool klassikaal) {
        // Tested before adding, so group 300 is still accepted and the next one ends both loops
        // through passen.
        if (p->GetAantalGroepen() >= kMaxGroepen) return false;
        p->m_groepen.push_back({vak.m_nummer, positie, lijn, klassikaal});
        p->m_groepLeerlingen.emplace_back();
        // Read after the push, so groups count from 1 and 0 is left to mean "no group" in both
        // maps. One map is keyed by subject number, the other by position; the two may differ for
        // the same subject.
        const int g = p->GetAantalGroepen();
        p->m_groepMap[static_cast<std::size_t>(vak.m_nummer * RestProbleem::kLijnen + lijn)] = g;
        p->m_groepOpPositie[static_cast<std::size_t>(positie * RestProbleem::kLijnen + lijn)] = g;
        return true;
    };
    bool passen = true;
    for (int s = 1; s <= vakken && passen; ++s) {
        const CVak* vak = m_afdeling.GetVakOpPositie(s);
        if (!IsLijnVak(vak)) continue;
        for (int l = vak->NextPlace(0); l != 0 && passen; l = vak->NextPlace(l))
            passen = nieuweGroep(*vak, s, l, false);
    }
    // A second pass, so that line groups get the lower numbers and class-wide groups follow them.
    // For a class-wide group the line is the stamklas, counted from 1.
    for (int s = 1; s <= vakken && passen; ++s) {
        const CVak* vak = m_afdeling.GetVakOpPositie(s);
        if (!vak || !vak->IsKlassikaal()) continue;
        for (int u = 1; u <= stamklassen && passen; ++u) passen = nieuweGroep(*vak, s, u, true);
    }
    if (!passen) {
        melding = FillPlaceholders(Cat::TeVeelGroepenNodig, IntToString(kMaxGroepen));
        return false;
    }

    // The holders have to be written before the clusters are made, because voegToe asks for the
    // holder of each group it adds.
    if (houders.docenten) houders.docenten->SchrijfResultaat();
    if (houders.lokalen) houders.lokalen->SchrijfResultaat();
    auto houder = [](const DocLokCSOP* solver, int vakNummer, int lijn) {
        return solver ? solver->GetHouderVoorGroep(vakNummer, lijn) : 0;
    };
    // A new cluster in every period that still has hours: the group with
    // its teacher and room.
    auto voegToe = [&](RestCluster& c, int t, const CVak& vak, int lijn) {
        // Needs the group maps to be complete. Without a solver the holder is 0, which does no
        // harm because ConflictsWith skips teachers or rooms when their placement is not valid.
        c.m_groepen.GetAt(t)->Add(p->GetGroepNummer(vak.m_nummer, lijn));
        c.m_docenten.GetAt(t)->Add(houder(houders.docenten, vak.m_nummer, lijn));
        c.m_lokalen.GetAt(t)->Add(houder(houders.lokalen, vak.m_nummer, lijn));
    };
    auto nieuwCluster = [&](int lijn, int nummer) -> RestCluster* {
        // Every cluster takes at least one hour, so there can never be more clusters than nMax.
        // Passing that bound means that the count above and the cutting below disagree, and the
        // build stops with the internal message.
        if (p->GetAantalClusters() >= nMax) return nullptr;
        p->m_clusters.push_back(
            std::make_unique<RestCluster>(p->GetAantalClusters(), lijn, nummer, perioden));
        // The pointer stays good while more clusters are added, since the vector holds unique_ptrs
        // and only those move when it grows.
        return p->m_clusters.back().get();
    };

    // Clusters of the class-wide subjects, per stamklas: one cluster for
    // every run of periods that still have hours.
    std::vector<int> rest(static_cast<std::size_t>(perioden));
    int nummer = 0;
    for (int s = 1; s <= vakken && passen; ++s) {
        const CVak* vak = m_afdeling.GetVakOpPositie(s);
        if (!vak || !vak->IsKlassikaal()) continue;
        for (int u = 1; u <= stamklassen && passen; ++u) {
            for (int t = 0; t < perioden; ++t) rest[static_cast<std::size_t>(t)] = Uren(*vak, t);
            // Each round takes the smallest positive remainder w off every period that still has
            // hours, so no remainder drops below 0 and at least one reaches 0. Hours 3, 2, 0 give
            // a cluster of 2 hours in the first two periods, then one of 1 hour in the first: 3 in
            // all, the subject's maximum.
            for (;;) {
                int w = 0;
                for (int h : rest)
                    if (h > 0 && (w == 0 || h < w)) w = h;
                if (w == 0) break;
                RestCluster* c = nieuwCluster(u, ++nummer);
                if (!c) {
                    passen = false;
                    break;
                }
                for (int t = 0; t < perioden; ++t) {
                    int& h = rest[static_cast<std::size_t>(t)];
                    if (h <= 0) continue;
                    voegToe(*c, t, *vak, u);
                    h -= w;
                }
                c->m_uren = static_cast<std::uint16_t>(w);
            }
        }
    }

    // Clusters of the lines: the subjects of a line with hours left, in
    // every period, for the smallest number of hours any of them has left.
    nummer = 0;
    std::vector<const CVak*> lijnVakken;
    std::vector<int> lijnRest;
    for (int l = 1; l <= lijnen && passen; ++l) {
        lijnVakken.clear();
        for (int s = 1; s <= vakken; ++s) {
            const CVak* vak = m_afdeling.GetVakOpPositie(s);
            if (IsLijnVak(vak) && vak->IsPlacedAt(l)) lijnVakken.push_back(vak);
        }
        // One row per subject and one column per period, in a flat vector. Zero hours simply keep
        // the subject out of that period's clusters.
        lijnRest.assign(lijnVakken.size() * static_cast<std::size_t>(perioden), 0);
        for (std::size_t i = 0; i < lijnVakken.size(); ++i)
            for (int t = 0; t < perioden; ++t)
                lijnRest[i * static_cast<std::size_t>(perioden) + static_cast<std::size_t>(t)] =
                    Uren(*lijnVakken[i], t);
        // The same cutting, now over all subjects and periods of the line together. Subject A with
        // 4 and 4 hours and B with 2 and 3 give w = 2 (left 2, 2, 0, 1), then 1 (left 1, 1, 0, 0),
        // then 1: three clusters and 4 hours, the line's maximum.
        for (;;) {
            int w = 0;
            for (int h : lijnRest)
                if (h > 0 && (w == 0 || h < w)) w = h;
            if (w == 0) break;
            // The limit on nMax already keeps w at 1000 or less. The cap also fits the 16 bits of
            // m_uren, and hours above it would stay in lijnRest for a next cluster.
            w = std::min(w, kMaxClusterUren);
            RestCluster* c = nieuwCluster(l, ++nummer);
            if (!c) {
                passen = false;
                break;
            }
            for (std::size_t i = 0; i < lijnVakken.size(); ++i)
                for (int t = 0; t < perioden; ++t) {
                    int& h = lijnRest[i * static_cast<std::size_t>(perioden) +
                                      static_cast<std::size_t>(t)];
                    if (h <= 0) continue;
                    voegToe(*c, t, *lijnVakken[i], l);
                    h -= w;
                }
            c->m_uren = static_cast<std::uint16_t>(w);
        }
    }
    if (!passen) {
        melding = kInternProbleem;
        return false;
    }

    // The hours of one cluster get consecutive numbers: clusters of 2, 1 and 3 hours become hours
    // 1-2, 3 and 4-6. The lists are made only now, when no more groups are added to the clusters.
    for (const auto& c : p->m_clusters) {
        c->MaakLijsten(p->m_groepen);
        for (int u = 0; u < c->m_uren; ++u) p->m_uurCluster.push_back(c->m_index);
    }
    // Holds because cutting a line or a class-wide subject takes exactly its maximum in hours. A
    // change to the counting rule or to either cutting loop must be made in the other place too.
    CCheck::Verify(p->GetAantalUren() == nMax, CCheck::kFatal, kFoutBepalingRestclusters);

    // Moved in first, because the steps below work on m_probleem. Their order matters: group
    // students feed the cluster sets, and those feed the conflict matrix. The computed flag is
    // still false, so the compatibility table gets its form without a plan.
    m_probleem = std::move(p);
    m_brutoBreedte = m_afdeling.m_brutoBreedte + m_afdeling.GetKlassikaleUren();
    CollectGroupStudents();
    UniteGroupSets();
    MaakConflictMatrix();
    MaakKlaarVoorZoeken();
    BuildEqualGroupTable();
    {
        // The lock has its own scope because the snapshot that PubliceerPlan writes is guarded by
        // the same mutex, which is not recursive. The size is at least 301; 500 hours give 501
        // entries, so the quarp number is the index.
        std::lock_guard<std::mutex> lock(m_planLock);
        m_selectie.assign(
            static_cast<std::size_t>(std::max(RestCSOPState::kStap, GetAantalUren() + 1)), 0);
    }
    PubliceerPlan();
    return true;
}

// Hours and quarps are used as indices from 1, hence at least n + 1 entries. The link keys reserve
// one more than the maximum, which leaves room for the key that passes it.
void RestCSOP::MaakKlaarVoorZoeken() {
    const auto perioden = static_cast<std::size_t>(m_probleem->GetPeriodeAantal());
    for (auto* v : {&m_gGroepen, &m_gStam, &m_gDocenten, &m_gLokalen, &m_gLeerlingen})
        v->assign(perioden, DruvSet());
    const auto n = static_cast<std::size_t>(GetAantalUren());
    m_bucketStart.assign(n + 2, 0);
    m_bucketUren.assign(n + 2, 0);
    m_quarpClusters.clear();
    m_quarpClusters.reserve(n + 1);
    m_koppelSleutels.clear();
    m_koppelSleutels.reserve(CKoppelTabel::kMaxKoppelingen + 1);
    m_graad.assign(n + 1, 0);
    m_gretigQuarp.assign(n + 1, 0);
    m_gebruikt.assign(n + 2, 0);
    m_bezet.assign(n + 2, 0);
}

void RestCSOP::CollectGroupStudents() {
    RestProbleem& p = *m_probleem;
    // Emptied first, so that a second call after a change in the placements does not keep students
    // in groups they have left.
    for (DruvSet& s : p.m_groepLeerlingen) s = DruvSet();
    const int vakken = m_afdeling.GetAantalVakken();
    const int stamklassen = m_afdeling.GetAantalStamklassen();
    for (int i = 1; i <= m_afdeling.GetAantalLeerlingen(); ++i) {
        const CLeerling* ll = m_afdeling.GetLeerling(i);
        for (int s = 1; s <= vakken; ++s) {
            const CVak* vak = m_afdeling.GetVakOpPositie(s);
            if (!vak) continue;
            if (vak->IsKlassikaal()) {
                const int k = ll->GetStamklas();
                if (k >= 0 && k + 1 <= stamklassen) {
                    const int g = p.GetGroepNummer(vak->m_nummer, k + 1);
                    if (g > 0) p.m_groepLeerlingen[static_cast<std::size_t>(g)].Add(i);
                }
                continue;
            }
            if (!ll->HasVak(vak)) continue;
            // A student who has the subject but is not yet placed on a line belongs to no group
            // and causes no conflicts.
            const int l = ll->GetCluster(vak);
            if (l <= 0) continue;
            const int g = p.GetGroepNummer(vak->m_nummer, l);
            if (g > 0) p.m_groepLeerlingen[static_cast<std::size_t>(g)].Add(i);
        }
    }
}

// Works from the group sets as they were last collected, so after a change in the placements
// CollectGroupStudents has to run first. The sets are kept per period because a cluster may hold
// different groups in each.
void RestCSOP::UniteGroupSets() {
    for (const auto& c : m_probleem->m_clusters) {
        for (int t = 0; t < c->GetPeriodeAantal(); ++t) {
            DruvSet& lln = *c->m_leerlingen.GetAt(t);
            lln = DruvSet();
            for (int g : c->GetGroepen(t)) lln |= m_probleem->GetGroepLeerlingen(g);
        }
    }
}

// Compares period by period: a student in cluster a in one period and in cluster b only in another
// is no conflict. The group test still keeps apart two clusters that share a group without
// students. An index without a cluster gives false.
bool RestCSOP::ConflictsWith(int a, int b) const {
    const RestCluster* ca = m_probleem->GetCluster(a);
    const RestCluster* cb = m_probleem->GetCluster(b);
    if (!ca || !cb) return false;
    const int perioden = std::min(ca->GetPeriodeAantal(), cb->GetPeriodeAantal());
    for (int t = 0; t < perioden; ++t) {
        if (!ca->m_leerlingen.GetAt(t)->IsDisjoint(*cb->m_leerlingen.GetAt(t))) return true;
        if (m_docOk && !ca->m_docenten.GetAt(t)->IsDisjoint(*cb->m_docenten.GetAt(t))) return true;
        if (m_lokOk && !ca->m_lokalen.GetAt(t)->IsDisjoint(*cb->m_lokalen.GetAt(t))) return true;
        if (!ca->m_groepen.GetAt(t)->IsDisjoint(*cb->m_groepen.GetAt(t))) return true;
    }
    return false;
}

void RestCSOP::MaakConflictMatrix() {
    const int c = m_probleem->GetAantalClusters();
    m_conflict.assign(static_cast<std::size_t>(c) * static_cast<std::size_t>(c), 0);
    for (int a = 0; a < c; ++a)
        for (int b = a; b < c; ++b) {
            // The diagonal is set without a comparison, so two hours of one cluster never share a
            // quarp, even when the cluster has no students. The relation is symmetric, so half the
            // pairs are compared and both cells written.
            const std::uint8_t x = a == b || ConflictsWith(a, b);
            m_conflict[static_cast<std::size_t>(a * c + b)] = x;
            m_conflict[static_cast<std::size_t>(b * c + a)] = x;
        }
}

bool RestCSOP::IsConflict(int uurA, int uurB) const {
    const int c = m_probleem->GetAantalClusters();
    const int a = m_probleem->m_uurCluster[static_cast<std::size_t>(uurA)];
    const int b = m_probleem->m_uurCluster[static_cast<std::size_t>(uurB)];
    return m_conflict[static_cast<std::size_t>(a * c + b)] != 0;
}

// Looks only at the conflict matrix; whether the students can still be assigned with the couplings
// is not tried here. With hours 1-2 and 2-3 in conflict the degrees are 1, 2, 1: hour 2 goes first
// on quarp 1, after which hours 1 and 3 both take quarp 2.
void RestCSOP::MaakGretigPlan(RestCSOPState& state) {
    const int n = GetAantalUren();
    const auto c = static_cast<std::size_t>(m_probleem->GetAantalClusters());
    if (m_conflict.size() != c * c) MaakConflictMatrix();
    if (m_graad.size() != static_cast<std::size_t>(n + 1)) MaakKlaarVoorZoeken();
    // m_gretigQuarp 0: not placed yet. m_graad: conflicts with the other
    // unplaced hours, kept up to date as hours are placed.
    for (int h = 1; h <= n; ++h) {
        state.SetValue(h, 0);
        m_gretigQuarp[static_cast<std::size_t>(h)] = 0;
        int graad = 0;
        for (int k = 1; k <= n; ++k)
            if (k != h && IsConflict(h, k)) ++graad;
        m_graad[static_cast<std::size_t>(h)] = graad;
    }
    for (int stap = 0; stap < n; ++stap) {
        int keuze = 0;
        // The strict comparison gives a tie to the lowest hour number, so the same problem yields
        // the same plan each time.
        for (int h = 1; h <= n; ++h)
            if (m_gretigQuarp[static_cast<std::size_t>(h)] == 0 &&
                (keuze == 0 ||
                 m_graad[static_cast<std::size_t>(h)] > m_graad[static_cast<std::size_t>(keuze)]))
                keuze = h;
        // Cleared for every hour placed, because the marks are the quarps closed to this hour
        // only.
        std::fill(m_gebruikt.begin(), m_gebruikt.end(), 0);
        for (int h = 1; h <= n; ++h) {
            const int q = m_gretigQuarp[static_cast<std::size_t>(h)];
            if (q > 0 && IsConflict(keuze, h)) m_gebruikt[static_cast<std::size_t>(q)] = 1;
        }
        // At most n - 1 other hours can close a quarp, so one of 1..n is free and the loop ends
        // inside m_gebruikt.
        int q = 1;
        while (m_gebruikt[static_cast<std::size_t>(q)]) ++q;
        m_gretigQuarp[static_cast<std::size_t>(keuze)] = q;
        state.SetValue(keuze, q);
        for (int h = 1; h <= n; ++h)
            if (h != keuze && m_gretigQuarp[static_cast<std::size_t>(h)] == 0 &&
                IsConflict(keuze, h))
                --m_graad[static_cast<std::size_t>(h)];
    }
}

// Takes the collected group students as they are and leaves the compatibility table alone;
// BuildEqualGroupTable has to be called for the table to follow the new plan.
void RestCSOP::BuildConflictMatrix() {
    if (!GetCurrent()) Setup();
    UniteGroupSets();
    MaakConflictMatrix();
    RestCSOPState& current = *GetCurrentState();
    MaakGretigPlan(current);
    GetBestState()->CopyFrom(current);
    GetWorkState()->CopyFrom(current);
    m_computed.store(true);
    PubliceerPlan();
}

void RestCSOP::ResetState() {
    if (!GetCurrent()) Setup();
    RestCSOPState& current = *GetCurrentState();
    for (int h = 1; h <= GetAantalUren(); ++h) current.SetValue(h, h);
    GetBestState()->CopyFrom(current);
    GetWorkState()->CopyFrom(current);
    m_computed.store(true);
    PubliceerPlan();
}

void RestCSOP::BuildEqualGroupTable() {
    const RestProbleem& p = *m_probleem;
    const int g = p.GetAantalGroepen();
    const int perioden = p.GetPeriodeAantal();
    const auto breedte = static_cast<std::size_t>(g + 1);
    m_compatibelGroepen = g;
    m_compatibel.assign(breedte * breedte, 0);
    auto klassikaal = [&](int i) { return p.GetGroep(i).klassikaal; };

    // IsComputed also asks whether the department is sorted, so a plan in the best state is passed
    // over when that flag is off.
    if (!IsComputed()) {
        // Each group stands for itself: only a group with itself clashes.
        for (int i = 1; i <= g; ++i)
            for (int j = 1; j <= g; ++j)
                m_compatibel[static_cast<std::size_t>(i) * breedte + static_cast<std::size_t>(j)] =
                    perioden == 0 || i != j || klassikaal(i) || klassikaal(j);
        return;
    }

    // Per group and period the quarps of the hours that teach it then.
    std::vector<DruvSet> quarps(breedte * static_cast<std::size_t>(perioden));
    auto set = [&](int groep, int t) -> DruvSet& {
        return quarps[static_cast<std::size_t>(groep) * static_cast<std::size_t>(perioden) +
                      static_cast<std::size_t>(t)];
    };
    const RestCSOPState* best = static_cast<const RestCSOPState*>(GetBest());
    for (int h = 1; h <= p.GetAantalUren(); ++h) {
        const RestCluster& c = *p.GetUurCluster(h);
        const int q = best ? best->GetValue(h) : h;
        for (int t = 0; t < std::min(perioden, c.GetPeriodeAantal()); ++t)
            for (int groep : c.GetGroepen(t)) set(groep, t).Add(q);
    }
    // Starts at j = i, so a group with hours clashes with itself, unless it is class-wide. Groups
    // without hours in a period have an empty set there and clash with nothing.
    for (int i = 1; i <= g; ++i)
        for (int j = i; j <= g; ++j) {
            bool compatibel = klassikaal(i) || klassikaal(j);
            if (!compatibel) {
                compatibel = true;
                for (int t = 0; t < perioden && compatibel; ++t)
                    compatibel = set(i, t).IsDisjoint(set(j, t));
            }
            m_compatibel[static_cast<std::size_t>(i) * breedte + static_cast<std::size_t>(j)] =
                compatibel;
            m_compatibel[static_cast<std::size_t>(j) * breedte + static_cast<std::size_t>(i)] =
                compatibel;
        }
}

bool RestCSOP::IsCompatibel(int i, int j) const {
    // The bound is the group count at the time the table was built, which keeps the index inside
    // the table whatever the current problem holds.
    if (i < 1 || j < 1 || i > m_compatibelGroepen || j > m_compatibelGroepen) return false;
    const auto breedte = static_cast<std::size_t>(m_compatibelGroepen + 1);
    return m_compatibel[static_cast<std::size_t>(i) * breedte + static_cast<std::size_t>(j)] != 0;
}
