#pragma once
// Morv files: comma-separated records of quoted texts and numbers, one line
// each, for students (a record per student and subject), subjects (a record
// per group) and couplings (written only). Every writer ends with one empty
// line.
//
// The readers change the department they are given; they take the file's
// whole contents, so nothing is changed before the file was read.

#include <string>
#include <string_view>

class CAfdeling;

// Every student replaced by those of the file.
void LeesMorvLeerlingen(std::string_view inhoud, CAfdeling& afd);
std::string MaakMorvLeerlingen(const CAfdeling& afd);
// Every student removed, the scheme reset to the subjects of the file (none
// placed) and one home class.
void LeesMorvVakken(std::string_view inhoud, CAfdeling& afd);
std::string MaakMorvVakken(const CAfdeling& afd);
std::string MaakMorvKoppelingen(const CAfdeling& afd);
