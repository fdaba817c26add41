#pragma once
// The parts of a document whose work is done elsewhere, each behind a small
// interface: the teacher and room solvers, the rest-cluster solver, the run
// controller, the package analysis and the views. The document, its file and
// its tests stand without the engines; an engine joins by implementing one of
// these (CDruv98Doc::MaakDocLok and friends are the one place that chooses).
//
// The keepers below hold what the document file stores of a part, checked
// against its bounds, so a file read and written without the engine keeps
// every byte.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ArchiveReader;
class ArchiveWriter;
class CAfdeling;
class Clock;
class Random;
struct RecordContext;

// One subject slot of a teacher or room: the subject number and the group it
// takes (a cluster line, or a home class for a class-wide subject; 0 none).
struct CDocLokSlot {
    int vak = 0;
    int groep = 0;
    friend bool operator==(const CDocLokSlot&, const CDocLokSlot&) = default;
};

struct CDocLokHouderInfo {
    std::string code;
    std::vector<CDocLokSlot> slots;
    friend bool operator==(const CDocLokHouderInfo&, const CDocLokHouderInfo&) = default;
};

// The teacher solver ("docenten") or the room solver ("lokalen"), made for
// one department and living as long as the document keeps that department.
class CDocLokDeel {
  public:
    static constexpr int kMaxHouders = 200;
    static constexpr int kMaxSlots = 50;
    static constexpr int kVakken = 122;
    static constexpr int kGroepen = 62;

    virtual ~CDocLokDeel() = default;

    virtual const std::string& GetNaam() const = 0;

    // Record: int32 holder count, then per holder its code, int32 slot count
    // and per slot uint16 subject number and uint16 group. Reading replaces
    // the holders and throws ArchiveError on a damaged record.
    virtual void Serialize(ArchiveWriter& ar, const RecordContext& ctx) = 0;
    virtual void Serialize(ArchiveReader& ar, const RecordContext& ctx) = 0;

    // 0-based position of the group among the subject's groups (its lines in
    // ascending order; home classes 1..K of a class-wide subject); -1 when the
    // subject has no such group.
    virtual int PositieInVak(int vak, int groep) const = 0;
    // The code fixed for that group; empty when none or no such group.
    virtual std::string GetVasteCode(int vak, int groep) const = 0;
    virtual void SetGroepNaam(int vak, int positie, const std::string& code) = 0;

    virtual std::vector<CDocLokHouderInfo> GetHouders() const = 0;
};

class CDocLokBewaard : public CDocLokDeel {
  public:
    CDocLokBewaard(std::string naam, const CAfdeling& afdeling)
        : m_naam(std::move(naam)), m_afdeling(afdeling) {}

    const std::string& GetNaam() const override { return m_naam; }
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) override;
    void Serialize(ArchiveReader& ar, const RecordContext& ctx) override;
    int PositieInVak(int vak, int groep) const override;
    std::string GetVasteCode(int vak, int groep) const override;
    void SetGroepNaam(int vak, int positie, const std::string& code) override;
    std::vector<CDocLokHouderInfo> GetHouders() const override { return m_houders; }

    // Refuses beyond the bounds of the record (false).
    bool VoegHouderToe(const CDocLokHouderInfo& houder);

  private:
    std::string m_naam;
    const CAfdeling& m_afdeling;
    std::vector<CDocLokHouderInfo> m_houders;
    // By subject number and group position.
    std::array<std::array<std::string, kGroepen>, kVakken> m_vasteCodes;
};

// The rest-cluster solver, made for one department like the solvers above.
class CRestclusterDeel {
  public:
    virtual ~CRestclusterDeel() = default;

    // The solver's record; it holds no bytes in files of version 4.0.
    virtual void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const = 0;
    virtual void Serialize(ArchiveReader& ar, const RecordContext& ctx) = 0;
    // The plan is current and the department sorted.
    virtual bool IsComputed() const = 0;
    // Setup, FreeProblem, BuildProblem, then ResetState when identiteit,
    // else BuildConflictMatrix.
    virtual void Herbouw(bool identiteit) = 0;
    // The quarp selection flags and the computed flag.
    virtual void ClearRestclusterFlags() = 0;
    // Distinct quarps used by the current plan.
    virtual int AantalQuarps() const = 0;
};

// Without the solver there is no plan: rebuilding only marks it current.
class CRestclusterBewaard : public CRestclusterDeel {
  public:
    explicit CRestclusterBewaard(const CAfdeling& afdeling) : m_afdeling(afdeling) {}

    void Serialize(ArchiveWriter&, const RecordContext&) const override {}
    void Serialize(ArchiveReader&, const RecordContext&) override {}
    bool IsComputed() const override;
    void Herbouw(bool) override { m_berekend = true; }
    void ClearRestclusterFlags() override { m_berekend = false; }
    int AantalQuarps() const override { return 0; }

  private:
    const CAfdeling& m_afdeling;
    bool m_berekend = false;
};

// The run controller: the worker thread of "Maak schema" and
// "Restclusterkoppelingen".
class CRunBesturing {
  public:
    virtual ~CRunBesturing() = default;
    // Ends a running computation and waits for it; nothing when none runs.
    virtual void StopRun() = 0;
    // Sizes the snapshot to the department's periods.
    virtual void Reset(int periodeCapaciteit, const std::uint16_t* aantalPerioden) = 0;
    // The controller's lock, which also guards the document's pass counter.
    virtual std::mutex& GetLock() = 0;
};

class CGeenRun : public CRunBesturing {
  public:
    void StopRun() override {}
    void Reset(int, const std::uint16_t*) override {}
    std::mutex& GetLock() override { return m_lock; }

  private:
    std::mutex m_lock;
};

// The package analysis and the placement block of the assignment engine,
// with the document's random source and clock.
class CAfdelingRekenwerk {
  public:
    virtual ~CAfdelingRekenwerk() = default;
    // The package analysis: nothing when the department is sorted.
    virtual void SortPakketten(CAfdeling& afd, Random& random, const Clock& clock) = 0;
    // The current student's placement block; the row of its placement.
    virtual int MaakIndeelblok(CAfdeling& afd, Random& random, const Clock& clock) = 0;
    // The randomised assignment, then the home classes; the department is
    // sorted.
    virtual void TweedeRandomIndeling(CAfdeling& afd, Random& random, const Clock& clock) = 0;
};

// The assignment engine's.
class CIndelerRekenwerk : public CAfdelingRekenwerk {
  public:
    void SortPakketten(CAfdeling& afd, Random& random, const Clock& clock) override;
    int MaakIndeelblok(CAfdeling& afd, Random& random, const Clock& clock) override;
    void TweedeRandomIndeling(CAfdeling& afd, Random& random, const Clock& clock) override;
};

// The document's views, as the document tells them things. Not owned.
class CDocumentViews {
  public:
    virtual ~CDocumentViews() = default;
    virtual void UpdateAllViews() = 0;
    // Ends the in-place cell editor of the scheme pane.
    virtual void EindigCelBewerking() = 0;
    // The statistics mode of the frame that shows the scheme pane: 1 on,
    // -1 off.
    virtual void SetStatistiekModus(int modus) = 0;
};
