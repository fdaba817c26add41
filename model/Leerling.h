#pragma once
// One student of a department: names, number, sex, weight ("kans"), the
// subjects it takes (its package), per subject the cluster line of its group
// and whether that placement is pinned, and per line the periods in which the
// student is busy there. The department creates and deletes students; a
// student always knows its department.
//
// Two index spaces meet here: the entries, the pins and the department's
// per-subject tables go by subject number; m_vakkenOpPositie, m_voorkeur and
// m_volgendeInVak by subject position (its slot in the scheme).

#include <array>
#include <cstdint>
#include <string>

#include "model/PeriodeSet.h"
#include "platform/Canvas.h"

class ArchiveReader;
class ArchiveWriter;
class CAfdeling;
class CVak;
struct RecordContext;

// A student's state for one subject number.
struct CLeerlingVak {
    // Subject numbers 0..121; a student can take every subject of the scheme,
    // so the snapshot of a placement has room for all of them.
    static constexpr int kMaxVakken = 122;

    std::uint8_t m_genomen = 0;
    // The line of the student's group; 0 = not placed.
    std::uint16_t m_cluster = 0;
    CVak* m_vak = nullptr;
    // Neighbours in the student's list of taken subjects (scheme order); the
    // empty subject of slot 0 ends the list at both sides.
    CVak* m_vorigVak = nullptr;
    CVak* m_volgendVak = nullptr;
};

class CLeerling {
  public:
    static constexpr int kMaxVakken = CLeerlingVak::kMaxVakken;
    // Line sets 0..61.
    static constexpr int kLijnSets = 62;
    // Filler words written after each stored subject.
    static constexpr int kVulWoorden = 50;
    // Kans of a whole student, in percent.
    static constexpr int kVolleKans = 100;
    // The largest kans a file or the planner may give: the department's kans
    // sums of 1000 students stay far inside 32 bits.
    static constexpr int kMaxKans = 1000000;

    // Takes the department's home-class subject (when it has one) in home
    // class 0. sex: 1 boy, 0 girl.
    CLeerling(const std::string& achternaam, const std::string& voornaam, int geslacht,
              int volgnummer, CAfdeling* afdeling, const std::string& vorigeKlas, int kans);
    ~CLeerling();

    CLeerling(const CLeerling&) = delete;
    CLeerling& operator=(const CLeerling&) = delete;

    // Package. A subject is always one of the department's scheme.
    void AddVak(CVak* vak);
    // Releases a pin first, when the subject is pinned.
    void RemoveVak(CVak* vak);
    bool HasVak(const CVak* vak) const;
    int GetCluster(const CVak* vak) const;
    // Keeps the line sets in step: the hours leave the old line and join the
    // new one. lijn 0 = not placed.
    void SetCluster(CVak* vak, int lijn);
    CVak* GetVorigVak(const CVak* vak) const;
    CVak* GetVolgendVak(const CVak* vak) const;
    // Every cluster 0, every line set 0..lines cleared.
    void ClearClusters();
    // Rebuilds m_vakkenOpPositie, the list of taken subjects in scheme order
    // and the package mask (slot i sets bit count - i).
    void MaakVakLijst();
    // Both need a sorted department (fatal check otherwise).
    int CountVakken() const;
    int CountVakkenMetUren() const;
    // Snapshot of the clusters from the first taken subject up to vak, kept
    // under vak's number; RestoreIndeling brings it back and rebuilds the
    // line sets.
    void SaveIndeling(CVak* vak);
    void RestoreIndeling(CVak* vak);

    // Home class k is line k + 1 of the home-class subject. A k at or above
    // the number of lines is reported and lowered to the last line; a k whose
    // line carries no home-class group is reported and lowered to the last
    // home class (or to no home class when there is none).
    void SetStamklas(int k);
    // -1 when not in a home class; 0 when the department has no home-class
    // subject.
    int GetStamklas() const;

    // Pins. A class-wide subject is pinned through the home-class subject.
    bool IsVast(const CVak* vak) const;
    bool IsVerboden(const CVak* vak, int lijn) const;
    void ToggleVast(CVak* vak);
    // A pin read from a file, for a subject not pinned yet: as ToggleVast
    // makes it, on the student's present group, or on the stored line while
    // the subject has no group (a pin outlives a cleared cluster). A stored
    // line outside 1..lines pins nothing then.
    void HerstelVast(CVak* vak, int lijn);
    // Pins vak at lijn (0 releases), keeping the department's pin counts and
    // mark matrix 3 in step; for stored pins. False, and nothing changed, for
    // a line outside 0..lines or a pin of a subject the student does not take.
    bool SetVastLijn(CVak* vak, int lijn);
    int GetVastLijn(const CVak* vak) const;
    void FixAll();
    void ReleaseAll();
    // Orders by package mask (highest word first, unsigned), then by the pinned
    // lines of the taken subjects in list order; -1, 0 or 1.
    int Compare(const CLeerling& other) const;

    // The display name, built from the department's display flags.
    std::string FormatNaam() const;
    // The student's row of the student grid.
    void DrawRij(Canvas& dc, int rij, Color achtergrond, int eersteKolom, int laatsteKolom) const;
    // Rebuilds the line sets from the clusters; a subject whose hours clash
    // with its line loses its cluster, and a line saying so is returned.
    std::string CheckIndeling();

    const std::string& GetAchternaam() const { return m_achternaam; }
    void SetAchternaam(const std::string& s) { m_achternaam = s; }
    const std::string& GetVoornaam() const { return m_voornaam; }
    void SetVoornaam(const std::string& s) { m_voornaam = s; }
    const std::string& GetVorigeKlas() const { return m_vorigeKlas; }
    void SetVorigeKlas(const std::string& s) { m_vorigeKlas = s; }
    int GetKans() const { return m_kans; }
    // Keeps the department's kans sums of the taken subjects in step.
    void SetKans(int kans);
    int GetVolgnummer() const { return m_volgnummer; }
    CAfdeling* GetAfdeling() const { return m_afdeling; }
    CLeerlingVak& GetEntry(int nummer);
    const CLeerlingVak& GetEntry(int nummer) const;
    // SaveIndeling into the subject with this number: the clusters of the
    // taken subjects from the first up to and including it, in list order.
    // Kept apart from the entries, which the placement loops walk.
    using BewaardeClusters = std::array<std::uint16_t, kMaxVakken>;
    BewaardeClusters& GetBewaard(int nummer);

    // Record: surname, KQC records, then per taken subject in scheme order its
    // slot, its cluster and (not in the former format) filler words; a 0 slot
    // ends it.
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const;
    // Throws ArchiveError on a slot outside 1..count or a cluster outside
    // 0..lines, before anything of that subject is used.
    void Serialize(ArchiveReader& ar, const RecordContext& ctx);

    std::string m_achternaam;
    std::string m_voornaam;
    std::string m_vorigeKlas;
    std::uint8_t m_geslacht = 1;
    // Per line: the hours per period of the student's groups on that line.
    std::array<CPeriodeSet, kLijnSets> m_lijnUren;
    // Per period: the number of cluster subjects with hours then.
    CPeriodeSet m_lesUren;
    // Per period: all the student's hours.
    CPeriodeSet m_totaalUren;
    // The three 30-character student records of the last KQC file.
    std::string m_kqcRecords;
    std::array<CLeerlingVak*, kMaxVakken> m_vakkenOpPositie{};
    CVak* m_eersteVak = nullptr;
    CVak* m_laatsteVak = nullptr;
    std::array<std::uint32_t, 4> m_pakketMasker{};
    // Package analysis: next representative, per position the next
    // representative taking that subject, and the multiplicity.
    CLeerling* m_volgendePakket = nullptr;
    std::array<CLeerling*, kMaxVakken> m_volgendeInVak{};
    std::int16_t m_pakketAantal = 0;
    CLeerling* m_volgendeOpIndelingen = nullptr;
    // Placements counted by the last search.
    std::int32_t m_aantalIndelingen = 0;
    std::uint8_t m_zoekVast = 0;
    std::uint8_t m_zoekWeg = 0;
    std::int32_t m_dbNummer = 0;
    // The student number text ("Leerling-nummer").
    std::string m_nummer;
    // Per position: preferred line for the next search.
    std::array<std::int32_t, kMaxVakken> m_voorkeur{};

  private:
    friend class CAfdeling;

    CLeerlingVak& Entry(const CVak* vak);
    const CLeerlingVak& Entry(const CVak* vak) const;
    // The empty subject of slot 0, which ends every walk.
    CVak* LegeVak() const;
    void LijnSetsLeeg(int totLijn);
    // Pin bookkeeping by subject number: m_vastLijn, the department's count
    // and mark matrix 3.
    void LosVast(int nummer);
    void PinVast(int nummer, int lijn);
    // ToggleVast; a new pin of a subject without a group takes lijnZonderGroep.
    void WisselVast(CVak* vak, int lijnZonderGroep);
    // Drops the whole package, pins included, before the student is deleted.
    void RemoveAlleVakken();

    std::int32_t m_kans = kVolleKans;
    std::uint16_t m_volgnummer = 0;
    CAfdeling* m_afdeling = nullptr;
    std::array<CLeerlingVak, kMaxVakken> m_vakken;
    // Per subject number: the pinned line, 0 when not pinned.
    std::array<std::int32_t, kMaxVakken> m_vastLijn{};
    // Last: large, and seldom read.
    std::array<BewaardeClusters, kMaxVakken> m_bewaard{};
};
