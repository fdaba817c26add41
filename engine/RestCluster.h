#pragma once
// The rest-cluster problem: the groups of the cluster scheme numbered 1..g,
// the rest clusters (the groups that are taught together, per period, for a
// number of lesson hours) and the hours 1..n, each an hour of one cluster.
// RestCSOP builds it and plans the hours on quarps; the plan (RestPlan) is
// what the views, reports and exchange writers read.
//
// A problem is built once and then only read: a new build makes a new
// object, so a plan snapshot that a reader holds stays whole while the
// solver goes on.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/DruvSet.h"

// One group of the scheme: a subject on a cluster line, or a class-wide
// subject for one stamklas.
struct RestGroep {
    int vakNummer = 0;
    // The subject's slot in the scheme.
    int positie = 0;
    // The cluster line, or the stamklas 1..K of a class-wide subject.
    int lijn = 0;
    bool klassikaal = false;
};

class RestCluster {
  public:
    // perioden: the department's periods in use when the problem was built.
    // The cluster keeps its own count, so that a plan outlives a change of
    // the department's periods unharmed.
    RestCluster(int index, int lijn, int nummer, int perioden);
    virtual ~RestCluster() = default;
    RestCluster(const RestCluster&) = delete;
    RestCluster& operator=(const RestCluster&) = delete;

    int GetPeriodeAantal() const { return m_periodeAantal; }
    // The cluster's group numbers in a period, ascending; empty outside the
    // periods.
    const std::vector<int>& GetGroepen(int periode) const;
    // Fills the group lists from m_groepen, and m_stamklassen from the
    // class-wide groups among them.
    void MaakLijsten(const std::vector<RestGroep>& groepen);

    // The cluster line it comes from, or the stamklas of a class-wide
    // subject's cluster.
    int m_lijn;
    // Running number within its kind (class-wide or line clusters), from 1.
    int m_nummer;
    // Per period: its group numbers, the teacher and room holders of those
    // groups (only while that placement was valid), and their students.
    DruvSetArray m_groepen;
    DruvSetArray m_docenten;
    DruvSetArray m_lokalen;
    std::uint16_t m_uren = 0;
    DruvSetArray m_leerlingen;
    // Per period: the stamklassen of its class-wide groups.
    DruvSetArray m_stamklassen;
    // Its index among the clusters, from 0.
    int m_index;

  private:
    std::uint16_t m_periodeAantal;
    std::vector<std::vector<int>> m_groepLijst;
};

class RestProbleem {
  public:
    static constexpr int kMaxGroepen = 300;
    static constexpr int kVakken = 122;
    static constexpr int kLijnen = 62;

    RestProbleem();
    RestProbleem(const RestProbleem&) = delete;
    RestProbleem& operator=(const RestProbleem&) = delete;

    int GetPeriodeAantal() const { return m_perioden; }
    int GetAantalGroepen() const { return static_cast<int>(m_groepen.size()) - 1; }
    int GetAantalUren() const { return static_cast<int>(m_uurCluster.size()) - 1; }
    int GetAantalClusters() const { return static_cast<int>(m_clusters.size()); }

    // Group g (1..groups); an empty group for any other g.
    const RestGroep& GetGroep(int g) const;
    // The students of group g; the empty set for any other g.
    const DruvSet& GetGroepLeerlingen(int g) const;
    // Cluster i (0..clusters-1); nullptr for any other i.
    const RestCluster* GetCluster(int i) const;
    // The cluster that hour h (1..n) is an hour of; nullptr for any other h.
    const RestCluster* GetUurCluster(int uur) const;

    // Group number of (subject number, line), or of (class-wide subject
    // number, stamklas); 0 when none or outside the table.
    int GetGroepNummer(int vakNummer, int lijn) const;
    // Group number of (subject slot, line); 0 when none.
    int GetGroepOpPositie(int positie, int lijn) const;

    int m_perioden = 0;
    // Slot 0 of the group tables is not used.
    std::vector<RestGroep> m_groepen;
    std::vector<DruvSet> m_groepLeerlingen;
    std::vector<std::unique_ptr<RestCluster>> m_clusters;
    // Per hour 1..n its cluster's index; slot 0 not used.
    std::vector<int> m_uurCluster;
    // 122 x 62, subject number (or slot) by line, row after row.
    std::vector<int> m_groepMap;
    std::vector<int> m_groepOpPositie;

  private:
    static bool InTabel(int vak, int lijn) {
        return vak >= 0 && vak < kVakken && lijn >= 0 && lijn < kLijnen;
    }
};

// A copy of the rest-cluster plan for readers on any thread: the problem
// and the quarp of every hour in the solver's best state, as the solver last
// published them.
struct RestPlan {
    std::shared_ptr<const RestProbleem> probleem;
    // Per hour 1..n its quarp; slot 0 not used.
    std::vector<int> quarps;
    bool computed = false;

    int GetAantalUren() const { return static_cast<int>(quarps.size()) - 1; }
    // The quarp of hour h; 0 outside 1..n.
    int GetQuarp(int uur) const;
    // The number of distinct quarps used: the net timetable width.
    int CountQuarps() const;
    // The largest quarp of any hour; 0 without hours.
    int MaxQuarp() const;
};
