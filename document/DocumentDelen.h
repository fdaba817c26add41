#pragma once
// The parts of a document that live outside it, each behind a small
// interface: the run controller, the package analysis and assignment, and the
// views. A test replaces any of them with a recording stand-in.

#include <cstdint>
#include <mutex>

class CAfdeling;
class Clock;
class Random;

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
    // The assignment of all students, then the home classes; the department
    // is sorted.
    virtual void AlleLeerlingenIndelen(CAfdeling& afd, Random& random, const Clock& clock) = 0;
};

// The assignment engine's.
class CIndelerRekenwerk : public CAfdelingRekenwerk {
  public:
    void SortPakketten(CAfdeling& afd, Random& random, const Clock& clock) override;
    int MaakIndeelblok(CAfdeling& afd, Random& random, const Clock& clock) override;
    void TweedeRandomIndeling(CAfdeling& afd, Random& random, const Clock& clock) override;
    void AlleLeerlingenIndelen(CAfdeling& afd, Random& random, const Clock& clock) override;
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
