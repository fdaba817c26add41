#pragma once
// What the report files share among themselves.

#include <string>
#include <vector>

#include "document/Rapporten.h"

class CLeerling;
class CVak;
class DocLokCSOP;

namespace rapport {

// 'A' + the student's stamklas: '@' for a student without one.
char StamklasLetter(const CLeerling& ll);
// The code of the holder the solver's current state gives the group, or
// the empty text.
std::string HouderCode(const DocLokCSOP& solver, int vakNummer, int lijn);
// The department's subjects by number 1..count.
std::vector<const CVak*> VakkenOpNummer(const CAfdeling& afd);

}  // namespace rapport

// Reports 5 to 7 of a document whose quarp plan is computed.
std::string QuarpRapport(const CDruv98Doc& doc, RapportSoort soort);
