#include "model/VoortgangMelder.h"

void CVoortgangMelder::AddObserver(CVoortgangObserver* observer) {
    m_observers.Add(observer);
}

void CVoortgangMelder::RemoveObserver(CVoortgangObserver* observer) {
    // The list has no removal of its own; rebuild it without the first match.
    CSortArray<CVoortgangObserver*> rest;
    bool removed = false;
    for (CVoortgangObserver* o : m_observers) {
        if (!removed && o == observer) {
            removed = true;
            continue;
        }
        rest.Add(o);
    }
    if (removed) m_observers = std::move(rest);
}

// Indexing against the live count keeps a notify safe when an observer
// unregisters itself while it is being told.
void CVoortgangMelder::NotifyTekst(const std::string& tekst) {
    for (int i = 0; i < m_observers.GetCount(); ++i) m_observers[i]->TekstRegel(tekst);
}

void CVoortgangMelder::NotifyPercentage(std::int32_t p) {
    for (int i = 0; i < m_observers.GetCount(); ++i) m_observers[i]->Percentage(p);
}
