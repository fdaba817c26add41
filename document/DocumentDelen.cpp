#include "document/DocumentDelen.h"

#include "engine/Indeler.h"
#include "engine/LeerlingIndeling.h"
#include "model/Afdeling.h"

void CIndelerRekenwerk::SortPakketten(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler(afd, random, clock).SortPakketten();
}

int CIndelerRekenwerk::MaakIndeelblok(CAfdeling& afd, Random& random, const Clock& clock) {
    return ::MaakIndeelblok(afd, IndeelContext(random, clock));
}

void CIndelerRekenwerk::TweedeRandomIndeling(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler indeler(afd, random, clock);
    indeler.IndelenTurbo();
    indeler.VerdeelStamklassen();
}

void CIndelerRekenwerk::AlleLeerlingenIndelen(CAfdeling& afd, Random& random, const Clock& clock) {
    CIndeler indeler(afd, random, clock);
    indeler.Indelen();
    indeler.VerdeelStamklassen();
}
