#pragma once
// QXD files: students with their groups in fixed columns (the display name
// in columns 0-29, then per subject its name in 3 columns and '0' + line),
// and the QXD subject list ("NE / 3 / 2": name, hours, groups).
//
// The readers change the department they are given; they take the file's
// whole contents, so nothing is changed before the file was read.

#include <string>
#include <string_view>
#include "exchange/VindVak.h"

class CAfdeling;

// Every student replaced by those of the file; the model's refusals (a full
// department ends the read) go to the user interface.
void LeesQxdLeerlingen(std::string_view inhoud, CAfdeling& afd);
// One line per student, CR LF.
std::string MaakQxd(const CAfdeling& afd);
// The scheme reset and filled with the subjects of the list; every student
// removed first.
void LeesQxdVakken(std::string_view inhoud, CAfdeling& afd);
