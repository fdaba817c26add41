#pragma once
// The rest-cluster coupling solver. The groups of the cluster scheme still
// have to go into the timetable: every lesson hour of a rest cluster is a
// variable whose value is a quarp (a quasi timetable position), and hours on
// one quarp are taught in parallel. Two hours may share a quarp only when
// their groups share no student, teacher or room in any period and the
// department can still assign all its students with the groups on one quarp
// coupled ("lege doorsnede" links). The fewer quarps, the narrower the
// timetable.
//
//     RestCSOP rest(afdeling);
//     CRunContext ctx(random, clock, stop.get_token());
//     rest.BuildProblem(ctx, houders, melding);       // false: melding says why
//     rest.BuildConflictMatrix();                     // a quick greedy plan
//     rest.Setup();
//     afdeling.SetMakingRestclusters(true);
//     rest.Run(ctx, tijdwensState);                   // until the flag is cleared, or a stop
//     rest.GetPlan().CountQuarps();                   // the net timetable width
//
// Threads: Run executes on the worker; it changes the department (its
// doorsnede links and placements) without a lock. While it runs, other
// threads read only GetPlan (a copy taken under a lock, whose computed flag
// stands in for IsComputed), the quarp selection, GetStatus and the base's
// counters. Everything else (building, freeing, the states themselves, and
// IsComputed, which reads the department's sort flag that the worker
// writes) is for the owner while no run is on: the run controller stops a
// run first.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "engine/RestCluster.h"
#include "engine/SOP.h"

class ArchiveReader;
class ArchiveWriter;
class CAfdeling;
class CRunContext;
class RestCSOP;
struct RecordContext;

// One assignment of quarps to the hours. Starts with 301 entries mapping
// hour i to quarp i and grows by 301 when a higher hour is written; a read
// never grows it (a higher hour reads as its own quarp).
class RestCSOPState : public CSOPState {
  public:
    static constexpr int kStap = 301;

    RestCSOPState(RestCSOP& solver, int uren);

    bool Equal(const CSOPState& other, unsigned uur) const override;
    // Hours 1..n of the solver's problem.
    void CopyFrom(const CSOPState& other) override;
    // The greedy plan of the solver's conflict matrix.
    void PrepareWork() override;

    int GetValue(int uur) const;
    // Hours below 1 are ignored.
    void SetValue(int uur, int quarp);
    // Distinct quarps among hours 1..n (0 is no quarp).
    int CountQuarps(int n) const;
    // The couplings of the hours at positions 1..k of the solver's order
    // into the department's doorsnede links (see RestCSOP).
    bool RegisterKoppelingen(unsigned k) const;
    int GetSize() const { return static_cast<int>(m_quarp.size()); }

  private:
    RestCSOP& Solver() const;
    std::vector<int> m_quarp;
};

// The teacher and room placement as the problem uses it.
struct RestHouders {
    // The teacher (room) solver while its placement is valid (DocOK, LokOK),
    // else nullptr. BuildProblem has it write its holder per group.
    DocLokCSOP* docenten = nullptr;
    DocLokCSOP* lokalen = nullptr;
    // "Rekening houden met docenten" and "... met lokalen".
    bool rekenMetDocenten = true;
    bool rekenMetLokalen = true;
};

// Told about a run on the worker; never shows anything itself.
class RestCSOPVolger {
  public:
    virtual ~RestCSOPVolger() = default;
    // A better plan is in the best state (and in GetPlan).
    virtual void OnNieuweBeste(const RestCSOP& solver) = 0;
    // At each position of a restart's first descent.
    virtual void OnStatus(const RestCSOP& solver) = 0;
};

class RestCSOP : public CSOP, public DocLokGroepen {
  public:
    static constexpr int kMaxGroepen = RestProbleem::kMaxGroepen;
    // Quarps are kept in DruvSets (1..1001); more hours are refused.
    static constexpr int kMaxUren = 1000;
    static constexpr int kStandaardGrondigheid = 40;
    // Ends of a link, subject number by line.
    static constexpr int kEinden = RestProbleem::kVakken * RestProbleem::kLijnen;

    explicit RestCSOP(CAfdeling& afdeling);
    ~RestCSOP() override;

    // The problem of the department as it is now: the packages are sorted
    // (ctx's random source serves the sort), the groups numbered, the
    // clusters and hours made and every group's students collected; the time
    // limit becomes five times the department's search time. A department
    // with more than 300 groups or 1000 hours is refused: false, melding
    // holds the message for the planner, and the problem is empty. The states
    // are not touched: call Setup afterwards for a run.
    bool BuildProblem(const CRunContext& ctx, const RestHouders& houders, std::string& melding);
    // Deletes clusters and hours, clears the quarp selection; not computed.
    void FreeProblem();
    // Every hour on a quarp of its own (hour i on quarp i) in all three
    // states; computed.
    void ResetState();
    // The greedy plan in all three states: the hour with the most conflicts
    // with the other unplaced hours first, on the lowest quarp that none of
    // its conflicting hours holds. Computed.
    void BuildConflictMatrix();
    // The group compatibility table of the teacher solver: with a computed
    // plan two groups are compatible when they never share a quarp in a
    // period; without one every two different groups are. A class-wide
    // group is compatible with every group.
    void BuildEqualGroupTable() override;
    // Compatibility of groups i and j; false outside 1..groups.
    bool IsCompatibel(int i, int j) const override;

    // Computed and the department sorted (the department's flag, which a
    // run leaves sorted).
    bool IsComputed() const;
    // By the worker after a run that found a plan, and by the KQC reader
    // after writing the best state; publishes the best state.
    void SetComputed(bool computed);
    // The quarp selection and the computed flag.
    void ClearRestclusterFlags();

    // Every group's students from the placements, and every cluster's
    // students from its groups.
    void CollectGroupStudents();
    void UniteGroupSets();
    // Clusters a and b (indices) share students, groups, teachers (while
    // the teacher placement is valid) or rooms in some period.
    bool ConflictsWith(int a, int b) const;
    // The couplings of the hours at positions 1..k of the current order
    // (all hours in order when k covers them all) in state into the
    // department's doorsnede links; the table is not emptied first. False
    // when the links would pass their maximum: the two clusters that needed
    // them get none, and the links of the pairs before them stay.
    bool RegisterKoppelingen(const RestCSOPState& state, unsigned k);

    const RestProbleem& GetProbleem() const { return *m_probleem; }
    int GetAantalUren() const { return m_probleem->GetAantalUren(); }
    int GetAantalGroepen() const { return m_probleem->GetAantalGroepen(); }
    int GetGroepNummer(int vakNummer, int lijn) const override {
        return m_probleem->GetGroepNummer(vakNummer, lijn);
    }
    bool IsDocOk() const { return m_docOk; }
    bool IsLokOk() const { return m_lokOk; }

    // A copy of the plan, safe to take while a run goes on.
    RestPlan GetPlan() const;
    // The net timetable width of the plan.
    int GetNettoRoosterbreedte() const { return GetPlan().CountQuarps(); }

    RestCSOPState* GetCurrentState() { return static_cast<RestCSOPState*>(GetCurrent()); }
    RestCSOPState* GetBestState() { return static_cast<RestCSOPState*>(GetBest()); }
    RestCSOPState* GetWorkState() { return static_cast<RestCSOPState*>(GetWork()); }

    // "Grondigheid restkoppelingen (%)", 0..100: how many students (in
    // percent of all) two coupled clusters may share before the trial
    // assignment is even tried.
    int GetGrondigheid() const { return m_grondigheid; }
    void SetGrondigheid(int procent);
    // Off: every trial assigns all students, also where counting who cannot
    // be placed gives the same answer; the run is the same either way, only
    // slower.
    void SetProefBeperkt(bool beperkt) { m_proefBeperkt = beperkt; }

    // The number of trial assignments since the problem was built.
    int GetStatus() const { return m_status.load(std::memory_order_relaxed); }
    void SetStatus(int status) { m_status.store(status, std::memory_order_relaxed); }

    // The planner's quarp selection (the quarp view), for the exchange file.
    bool IsQuarpGeselecteerd(int quarp) const;
    // Quarps outside 1..1000 are ignored.
    void SetQuarpGeselecteerd(int quarp, bool geselecteerd);
    void ToggleQuarpSelectie(int quarp);
    void ClearQuarpSelectie();

    // The run's follower (not owned, nullptr for none).
    void SetVolger(RestCSOPVolger* volger) { m_volger = volger; }

    // The record in the document holds no bytes, in every version: these
    // write and read nothing.
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const;
    void Serialize(ArchiveReader& ar, const RecordContext& ctx);

  protected:
    std::unique_ptr<CSOPState> NewState() override;
    unsigned NumVariables() const override;
    double Cost() override;
    double PartialCost() override;
    bool NextValue(unsigned uur, const CSOPState& work, bool first) override;
    std::uint64_t NumValues(unsigned uur) const override;
    bool Consistent(unsigned level) override;
    void InitialOrder(CWrapsPermutatie& pi0) override;
    // The department's rest-cluster flag has been cleared, or the run's stop
    // asked for. Every trial assignment gets the run's context, so that a
    // stop also ends a long one.
    bool StopRequested() override;
    void OnNewBest() override;
    void ReportStatus() override;
    // A run goes on until it is stopped or the restarts without improvement
    // pass the restart limit.
    bool ShouldRestart() override;

  private:
    friend class RestCSOPState;

    // The cost with u quarps in use.
    double KostenMet(int u) const;
    // m_bezet: the quarps of the hours other than uur that have a value in
    // this descent.
    void MarkeerBezet(const RestCSOPState& state, unsigned uur);
    // The greedy plan into a state, from the cluster conflict matrix.
    void MaakGretigPlan(RestCSOPState& state);
    void MaakConflictMatrix();
    bool IsConflict(int uurA, int uurB) const;
    // The best state (or, without states, hour i on quarp i) into the
    // snapshot.
    void PubliceerPlan();
    // The link the two groups need as a number of both ends, or -1 when they
    // need none (one subject, one line with the same hours, or linked
    // already).
    int KoppelSleutel(int ga, int gb) const;
    // The links of two clusters on one quarp; false, adding none, when they
    // would pass the table's maximum.
    bool KoppelClusters(const RestCluster& oud, const RestCluster& nieuw);
    // The trial assignment of positions 1..level; false when refused or
    // stopped.
    bool ProefIndeling(unsigned level);
    void MaakKlaarVoorZoeken();

    CAfdeling& m_afdeling;
    std::shared_ptr<RestProbleem> m_probleem;
    std::atomic<bool> m_computed{false};
    int m_grondigheid = kStandaardGrondigheid;
    bool m_proefBeperkt = true;
    std::atomic<int> m_status{0};
    bool m_docOk = false;
    bool m_lokOk = false;
    bool m_rekenMetDocenten = true;
    bool m_rekenMetLokalen = true;
    // Gross width plus class-wide hours at the build: the width with every
    // hour on a quarp of its own, as the quality measure counts it.
    int m_brutoBreedte = 0;

    // The compatibility table, (groups + 1) squared.
    std::vector<std::uint8_t> m_compatibel;
    int m_compatibelGroepen = 0;
    // Cluster by cluster conflicts, row after row.
    std::vector<std::uint8_t> m_conflict;

    // Scratch of the search, sized by BuildProblem so that a run allocates
    // nothing: per period the groups, stamklassen, teachers, rooms and
    // students of the clusters already on a quarp; the hours bucketed by
    // quarp; the clusters of one quarp.
    std::vector<DruvSet> m_gGroepen, m_gStam, m_gDocenten, m_gLokalen, m_gLeerlingen;
    std::vector<int> m_bucketStart, m_bucketUren, m_quarpClusters, m_koppelSleutels;
    std::vector<int> m_graad, m_gretigQuarp;
    std::vector<std::uint8_t> m_gebruikt, m_bezet;

    RestCSOPVolger* m_volger = nullptr;

    // Guards the snapshot and the quarp selection.
    mutable std::mutex m_planLock;
    RestPlan m_plan;
    std::vector<std::uint8_t> m_selectie;
};
