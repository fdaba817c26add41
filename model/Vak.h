#pragma once
// One subject of a department: its name, its hours per period and the cluster
// lines its groups are placed on. The placement is a sorted doubly linked list
// over the lines 1..n with head 0 and tail sentinel n+1, so that the engines
// walk and change it without searching.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/PeriodeSet.h"

class ArchiveReader;
class ArchiveWriter;
class Random;
struct RecordContext;

class CVak {
  public:
    // Cluster lines a subject can have; the list arrays also hold the head 0
    // and the sentinel n+1, so 61 lines need 63 entries.
    static constexpr int kMaxLijnen = 61;
    static constexpr int kLijstGrootte = kMaxLijnen + 2;
    // Highest subject number and position (the scheme has 122 slots).
    static constexpr int kMaxNummer = 121;
    // Most combinations RandomCombination draws from (the generator's range).
    static constexpr int kMaxCombinaties = 32767;

    CVak() : CVak(0, 0, 0, 0, nullptr) {}
    CVak(int lijnen, int nummer, int positie, int capaciteit, const std::uint16_t* periodeAantal);
    virtual ~CVak() = default;
    virtual std::string_view GetRuntimeClass() const { return "CVak"; }

    CVak(const CVak&) = delete;
    CVak& operator=(const CVak&) = delete;

    // Re-initialises the slot: name, sizes, g groups on lines 1..g, hours 0, no
    // marks. lijnen is clamped to 0..kMaxLijnen and g to 0..lijnen.
    void Init(const std::string& naam, int lijnen, int nummer, int positie, int groepen,
              int capaciteit, const std::uint16_t* periodeAantal);

    std::string GetNaam() const { return m_naam; }
    void SetNaam(const std::string& naam) { m_naam = naam; }
    std::uint16_t GetNummer() const { return m_nummer; }
    std::uint16_t GetPositie() const { return m_positie; }
    std::uint16_t GetAantalGroepen() const { return m_aantalGroepen; }
    std::uint16_t GetAantalLijnen() const { return m_aantalLijnen; }
    bool IsKlassikaal() const { return m_klassikaal != 0; }
    bool IsCombinatieActief() const { return m_combinatieActief != 0; }
    // Any of the capacity's hour values is non-zero.
    bool HasHours() const;
    // Hours of one period; 0 outside the capacity.
    std::uint16_t GetUren(int periode) const;
    void SetUren(int periode, std::uint16_t uren);
    int GetCapaciteit() const { return m_capaciteit; }
    // Resizes the hours to a new period capacity (all 0), as loading does.
    void SetCapaciteit(int capaciteit);

    // Placement list. Lines outside 1..n are never placed.
    bool IsPlacedAt(int p) const;
    // Fatal check when p is flagged or already placed: callers test first.
    void Place(int p);
    // Nothing when p is not placed or its group is fixed.
    void Unplace(int p);
    // Next placed line after p (0 gives the first); 0 at the end.
    int NextPlace(int p) const;
    // Placed line before p (0 gives the last); 0 at the start.
    int PrevPlace(int p) const;
    // New line count; lines above it must have been unplaced. The saved copies
    // follow the sentinel too; a copy that still holds a line above the new
    // count is replaced by the current list.
    void SetLineCount(int lijnen);

    void SavePlacement();
    void RestorePlacement();
    void SaveSecondPlacement();
    void RestoreSecondPlacement();
    bool SameAsSaved() const;
    // The first saved copy becomes the chain 1..g.
    void InitPlacementList();

    // Steps to the next placement of the movable groups over the free lines,
    // in lexicographic order; clears the active flag when back at the saved one.
    void NextCombination();
    // C(free lines, movable groups).
    long double CombinationCount() const;
    // Saves the placement and jumps a random number of combinations ahead.
    void RandomCombination(Random& random);

    bool IsVast(int p) const { return InLijst(p) && m_vast[p] != 0; }
    bool IsGevlagd(int p) const { return InLijst(p) && m_gevlagd[p] != 0; }
    bool HasMark(int p) const { return IsVast(p) || IsGevlagd(p); }
    // Fixed mark on a placed line, flagged mark on an unplaced one.
    void ToggleFlag(int p);
    // Makes the subject class-wide: every mark and every group goes.
    void ClearPlacement();
    // Class-wide no longer (still unplaced).
    void ResetClearedFlag() { m_klassikaal = 0; }

    // Record: filler, name, n, number, position, hours of period 0, groups and
    // their lines, then per line 1..n whether it is fixed or flagged.
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const;
    // Throws ArchiveError on a damaged record and then leaves the subject as it
    // was. The hours keep the subject's own capacity and period count.
    void Serialize(ArchiveReader& ar, const RecordContext& ctx);

    static std::unique_ptr<CVak> CreateObject() { return std::make_unique<CVak>(); }

    using Lijst = std::array<std::uint16_t, kLijstGrootte>;
    using Merken = std::array<std::uint8_t, kLijstGrootte>;

    CPeriodeSet m_uren;
    std::string m_naam;
    std::uint16_t m_aantalGroepen = 0;
    std::uint16_t m_aantalLijnen = 0;
    std::uint8_t m_combinatieActief = 0;
    Lijst m_vorige{};
    Lijst m_volgende{};
    Lijst m_bewaardVorige{};
    Lijst m_bewaardVolgende{};
    Lijst m_bewaard2Vorige{};
    Lijst m_bewaard2Volgende{};
    Merken m_vast{};
    Merken m_gevlagd{};
    std::uint16_t m_nummer = 0;
    std::uint16_t m_positie = 0;
    std::uint8_t m_klassikaal = 0;
    std::int32_t m_klasIndex = 0;
    std::uint8_t m_heeftIdentiek = 0;
    std::int32_t m_capaciteit = 0;

  private:
    bool InLijst(int p) const { return p >= 1 && p <= m_aantalLijnen; }
    bool IsVrij(int p) const { return m_vast[p] == 0 && m_gevlagd[p] == 0; }
    // First free line q with from <= q < limit, or 0.
    int EersteVrij(int from, int limit) const;
    void Kopieer(const Lijst& vanVorige, const Lijst& vanVolgende, Lijst& naarVorige,
                 Lijst& naarVolgende) const;
    // The group count from the list, after a copy was restored.
    void TelGroepen();
    // Re-points a saved copy at the sentinel of the new line count.
    void VerzetKopie(Lijst& vorige, Lijst& volgende, int oudeLijnen, int nieuweLijnen);

    const std::uint16_t* m_periodeAantal = nullptr;
};
