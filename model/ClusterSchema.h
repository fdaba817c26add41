#pragma once
// The cluster scheme of a department: 122 subject slots, the cluster lines and
// periods, the home-class subject and the five mark matrices that say why a
// group position of a subject is fixed or blocked. As a grid each subject is a
// column (its number) and each cluster line a row.
//
// The five matrices decide the subjects' own marks: wherever one of them is
// set at (subject, line) the subject carries a mark there (fixed when placed,
// flagged when not), and nowhere else. Change a matrix first, then call
// SyncVakLijn.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/Grid.h"
#include "model/Vak.h"

class ArchiveReader;
class ArchiveWriter;
class Canvas;
class Random;
struct RecordContext;

class CClusterSchema : public CGrid {
  public:
    static constexpr int kVakSlots = 122;
    static constexpr int kMaxVakken = kVakSlots - 1;  // slots 1..121
    static constexpr int kMaxLijnen = CVak::kMaxLijnen;
    static constexpr int kMatrixLijnen = 62;
    static constexpr int kStandaardCapaciteit = 20;

    using MerkMatrix = std::array<std::array<std::uint8_t, kMatrixLijnen>, kVakSlots>;

    CClusterSchema(int lijnen, int periodeCapaciteit, int perioden);
    // Only for creation by type: no subjects.
    CClusterSchema();
    ~CClusterSchema() override;

    CClusterSchema(const CClusterSchema&) = delete;
    CClusterSchema& operator=(const CClusterSchema&) = delete;

    // Every slot becomes an unplaced "**" subject; one subject, "stam" in slot 1.
    void Initialize(int lijnen, int periodeCapaciteit, int perioden);

    // The subject with this number; "systeemfout vakplaats" and slot 0 when none.
    CVak* GetVak(int nummer) const;
    // The subject in slot i (0..121); slot 0 for any other i.
    CVak* GetVakOpPositie(int i) const;
    // First of slots 1..count named exactly so; slot 0 when none.
    CVak* FindVak(const std::string& naam) const;
    // Ascending by combination count (or by a random key) as float keys, a
    // stable bubble sort; positions follow the slots, numbers stay.
    void SortVakken(bool random, Random& rng);
    void SortVakken();

    void SetAantalLijnen(int n);
    void SetAantalPerioden(int p);
    void SetCurrentPeriode(int k);
    void ClearMarks();
    // Gives the subject a mark at the line exactly when some matrix holds one.
    void SyncVakLijn(int nummer, int lijn);
    // True when one of the five matrices is set at (number, line).
    bool HeeftMatrixMerk(int nummer, int lijn) const;
    void ClearMatrices();

    std::uint16_t GetAantalLijnen() const { return m_aantalLijnen; }
    std::uint16_t GetAantalVakken() const { return m_aantalVakken; }
    std::uint16_t GetAantalPerioden() const { return m_aantalPerioden; }
    std::uint16_t GetHuidigePeriode() const { return m_huidigePeriode; }
    std::int32_t GetPeriodeCapaciteit() const { return m_periodeCapaciteit; }
    void SetPeriodeCapaciteit(std::int32_t c) { m_periodeCapaciteit = c; }

    // Toggles the fixed matrix over the selected rectangle (subjects by lines),
    // leaving the home-class subject and class-wide subjects alone.
    void ApplySelectie(Canvas* canvas) override;
    // One subject's column: its name on row 0 and its lines; lijnA and lijnB
    // are the two lines the view highlights.
    void DrawVakRow(Canvas& canvas, CVak* vak, int lijnA, int lijnB);

    // Record: uint16 count, then the subjects of slots 1..count.
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const;
    // Throws ArchiveError on a damaged record.
    void Serialize(ArchiveReader& ar, const RecordContext& ctx);

    CVak* m_huidigVak = nullptr;
    std::array<CVak*, kVakSlots> m_vakken{};
    std::uint16_t m_aantalLijnen = 0;
    std::uint16_t m_aantalVakken = 0;
    MerkMatrix m_klassenclusterMerk{};
    MerkMatrix m_vastMerk{};
    MerkMatrix m_leerlingVastMerk{};
    MerkMatrix m_doorsnedeMerk{};
    MerkMatrix m_identiekMerk{};
    std::array<std::uint8_t, kMatrixLijnen> m_lijnMerk{};
    std::array<std::uint8_t, kVakSlots> m_vakMerk{};
    std::int32_t m_periodeCapaciteit = kStandaardCapaciteit;
    std::uint16_t m_aantalPerioden = 1;
    CVak* m_stamVak = nullptr;
    std::uint16_t m_huidigePeriode = 0;

  private:
    static bool InMatrix(int nummer, int lijn) {
        return nummer >= 0 && nummer < kVakSlots && lijn >= 0 && lijn < kMatrixLijnen;
    }

    std::array<std::unique_ptr<CVak>, kVakSlots> m_eigenVakken;
};
