#pragma once
// Progress of long computations, a percentage and lines of text, sent to
// whoever registered to show it. The broadcaster is a base class of the
// computing object; it does not own its observers: their owner removes them
// before destroying them.

#include <cstdint>
#include <string>

#include "model/SortArray.h"

class CVoortgangObserver {
  public:
    virtual ~CVoortgangObserver() = default;
    // p is a percentage 0..100.
    virtual void Percentage(std::int32_t p) = 0;
    virtual void TekstRegel(const std::string& tekst) = 0;
};

class CVoortgangMelder {
  public:
    virtual ~CVoortgangMelder() = default;

    // The same observer may be added twice; it is then told twice.
    void AddObserver(CVoortgangObserver* observer);
    // Removes the first entry for this observer, if any.
    void RemoveObserver(CVoortgangObserver* observer);

    // Synchronous: every observer has handled the report on return.
    void NotifyTekst(const std::string& tekst);
    void NotifyPercentage(std::int32_t p);

    int GetObserverCount() const { return m_observers.GetCount(); }

  private:
    CSortArray<CVoortgangObserver*> m_observers;
};
