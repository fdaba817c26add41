#pragma once
// Plain tab-separated dumps of a department, so that a reader outside the
// program can recheck an assignment. Each table starts with a line "[name]",
// then a header line with the column names, then one row per record; a blank
// line ends it. Text is written as the department holds it (Windows-1252).
//
// Instance: [settings] key/value, [periods], [subjects], [limits] per subject
// and line, [students], [pins], [links], [marked_lines].
// Assignment: [assignment] one row per student and taken subject.

#include <ostream>
#include <string>

class CAfdeling;

void DumpInstantie(const CAfdeling& afd, std::ostream& uit);
void DumpIndeling(const CAfdeling& afd, std::ostream& uit);

// Writes to a file; false, with a message in fout, when it cannot be written.
bool DumpNaarBestand(const std::string& pad, const CAfdeling& afd, bool indeling,
                     std::string& fout);
