#pragma once
// The parts of a document that live outside it, each behind a small
// interface: the package analysis and assignment, the views, and what a run
// tells the planner. A test replaces any of them with a recording stand-in.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/RunController.h"

class CAfdeling;
class CVak;
class Clock;
class Random;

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
    // What changed is narrowed to one subject's column (the edited cell's
    // subject and row), so that a view may redraw only that; without such a
    // view, everything.
    virtual void UpdateAllViewsHint(int hintRij, const CVak* hintVak) {
        (void)hintRij;
        (void)hintVak;
        UpdateAllViews();
    }
    // The individual mode went on or off: the student pane keeps or gets
    // back its scroll position.
    virtual void IndividueelGewisseld(bool aan) { (void)aan; }
    // Ends the in-place cell editors of every view.
    virtual void EindigCelBewerking() = 0;
    // The statistics mode of the frame that shows the scheme pane: 1 on,
    // -1 off.
    virtual void SetStatistiekModus(int modus) = 0;
    // The scheme pane's one-second timer, which repaints the run status
    // panel, from the start of a run until it has been stopped.
    virtual void StartRunTimer() = 0;
    virtual void StopRunTimer() = 0;
};

// The melder a document uses until the application gives it its own: the
// worker's messages are kept and shown by the document once the run has
// been stopped; the finished notice is ignored, so the run stays active until
// the planner stops it. Safe to call from the worker.
class CBewaardeRunMeldingen : public CRunMelder {
  public:
    void SchemaMakerKlaar(std::uint64_t runNummer) override;
    void Melding(const std::string& tekst) override;
    // The kept messages, in order; the list is emptied.
    std::vector<std::string> NeemMeldingen();

  private:
    std::mutex m_lock;
    std::vector<std::string> m_meldingen;  // only under m_lock
};
