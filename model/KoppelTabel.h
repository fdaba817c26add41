#pragma once
// Links between groups (a group is a subject on a cluster line) of two
// different subjects: either "lege doorsnede" (no student in common) or
// "identiek" (the same students). Every link is kept in both directions, so the
// partners of a group are found at once, and a numbered flat list of the links
// is rebuilt after every change. The table keeps one of the scheme's link mark
// matrices in step; of the department it uses only the scheme part.

#include <array>
#include <cstdint>
#include <vector>

#include "model/ClusterSchema.h"

class ArchiveReader;
class ArchiveWriter;

struct CKoppel {
    CKoppel* next = nullptr;
    std::int16_t vak = 0;
    std::int16_t lijn = 0;

    bool Is(int v, int l) const { return vak == v && lijn == l; }
};

class CKoppelTabel {
  public:
    static constexpr int kMaxKoppelingen = 800;
    static constexpr int kVakken = CClusterSchema::kVakSlots;
    static constexpr int kLijnen = CClusterSchema::kMatrixLijnen;

    CKoppelTabel() = default;
    virtual ~CKoppelTabel();

    CKoppelTabel(const CKoppelTabel&) = delete;
    CKoppelTabel& operator=(const CKoppelTabel&) = delete;

    // identiek false: keeps the doorsnede marks; true: the identiek marks.
    // Must precede any change.
    void SetAfdeling(CClusterSchema* schema, bool identiek);

    bool HasKoppel(int vakA, int vakB, int lijnA, int lijnB) const;
    // Line of the first group of subject b linked to (a, line a); 0 when none.
    int GetGekoppeldeLijn(int vakA, int vakB, int lijnA) const;
    // The groups linked to (vak, lijn), in the order the lookups above meet
    // them; nullptr when none.
    const CKoppel* GetBucket(int vak, int lijn) const {
        return InBuckets(vak, lijn) ? m_buckets[vak][lijn] : nullptr;
    }

    // Adds the pending pair (m_nieuwEerste, m_nieuwTweede) and clears it.
    // Refuses, answering false, a pair outside the scheme's subjects and lines
    // or within one subject, and a new link beyond the maximum (after telling
    // the planner). A link that is already there is not added again.
    bool AddKoppel();
    bool AddKoppel(int vakA, int lijnA, int vakB, int lijnB);
    // True when the two groups may be linked in this scheme.
    bool IsGeldigKoppel(int vakA, int lijnA, int vakB, int lijnB) const;

    // Link k (1..count); nothing for any other k.
    void RemoveKoppel(int k);
    void RemoveVakKoppelingen(int vak);
    void RemoveAll();

    // Index of the link between the two groups in either order; -1 when none.
    int FindKoppel(int vakA, int lijnA, int vakB, int lijnB) const;
    // Line of the home-class group linked to (subject, line); 0 when none.
    int GetGekoppeldeStamLijn(int vak, int lijn) const;

    int GetAantal() const { return m_aantal; }
    int GetHuidig() const { return m_huidig; }
    // The link the planner picked in the table; any k is kept, removal
    // checks it.
    void SetHuidig(int k) { m_huidig = k; }
    // Ends of link k, 1..count.
    const CKoppel& GetEerste(int k) const { return m_eerste[Index(k)]; }
    const CKoppel& GetTweede(int k) const { return m_tweede[Index(k)]; }

    // Record: int32 count, then per link first subject, first line, second
    // subject, second line as int16, in list order.
    void Serialize(ArchiveWriter& ar) const;
    // Adds the stored links. Throws ArchiveError on a count above the maximum,
    // a truncated record or a link outside the scheme; the links read before
    // it stay.
    void Serialize(ArchiveReader& ar);

    // The link AddKoppel adds next, filled by the caller.
    CKoppel m_nieuwEerste;
    CKoppel m_nieuwTweede;

  private:
    static int Index(int k) { return k >= 1 && k <= kMaxKoppelingen ? k : 0; }
    static bool InBuckets(int vak, int lijn) {
        return vak >= 0 && vak < kVakken && lijn >= 0 && lijn < kLijnen;
    }
    std::uint8_t& Merk(int vak, int lijn);
    void Rebuild();
    // Unlinks (vakB, lijnB) from the bucket of (vakA, lijnA).
    void RemoveUitBucket(int vakA, int lijnA, int vakB, int lijnB);
    void DeleteBucket(int vak, int lijn);

    std::array<std::array<CKoppel*, kLijnen>, kVakken> m_buckets{};
    // Nodes in the buckets, two per link.
    int m_knopen = 0;
    std::array<CKoppel, kMaxKoppelingen + 2> m_eerste{};
    std::array<CKoppel, kMaxKoppelingen + 2> m_tweede{};
    std::int32_t m_huidig = 0;
    CClusterSchema* m_afdeling = nullptr;
    std::int32_t m_aantal = 0;
    bool m_identiek = false;
};

// A plain matrix of integers, row after row.
class CIntMatrix {
  public:
    CIntMatrix(int kolommen, int rijen);
    virtual ~CIntMatrix() = default;

    void SetCell(int kolom, int rij, std::int32_t waarde) { *GetCell(kolom, rij) = waarde; }
    std::int32_t* GetCell(int kolom, int rij);
    const std::int32_t* GetCell(int kolom, int rij) const;
    // Largest value of the row, starting from 0.
    std::int32_t GetRijMaximum(int rij) const;

    int GetKolommen() const { return m_kolommen; }
    int GetRijen() const { return m_rijen; }

  private:
    std::int32_t m_kolommen;
    std::int32_t m_rijen;
    std::vector<std::int32_t> m_cellen;
};
