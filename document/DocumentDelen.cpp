/*
 * Runs the package analysis and the student assignment for a document. The calls wrap the caller's
 * random source and clock in a fresh CRunContext, so no engine state survives between them. The
 * default melder only collects the worker's messages under its lock, for the document to take once
 * the run has stopped.
 */
#include "document/DocumentDelen.h"

#include <utility>

#include "engine/Indeler.h"
#include "engine/LeerlingIndeling.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"

void CIndelerRekenwerk::SortPakketten(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler(afd, CRunContext(random, clock)).SortPakketten();
}

int CIndelerRekenwerk::MaakIndeelblok(CAfdeling& afd, Random& random, const Clock& clock) {
    return ::MaakIndeelblok(afd, CRunContext(random, clock));
}

void CIndelerRekenwerk::TweedeRandomIndeling(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler indeler(afd, CRunContext(random, clock));
    indeler.IndelenTurbo();
    indeler.VerdeelStamklassen();
}

void CIndelerRekenwerk::AlleLeerlingenIndelen(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler indeler(afd, CRunContext(random, clock));
    indeler.Indelen();
    indeler.VerdeelStamklassen();
}

void CBewaardeRunMeldingen::SchemaMakerKlaar(std::uint64_t) {}

void CBewaardeRunMeldingen::Melding(const std::string& tekst) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_meldingen.push_back(tekst);
}

std::vector<std::string> CBewaardeRunMeldingen::NeemMeldingen() {
    std::lock_guard<std::mutex> lock(m_lock);
    // Emptied while still locked, so a message lands in this batch or the next.
    return std::exchange(m_meldingen, {});
}
