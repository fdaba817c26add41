#pragma once
// --export KIND PATH of the benchmark runner: kwaliteit, or rapport1 to
// rapport8 for the eight reports of "Export diverse gegevens".

#include <string>

class CDruv98Doc;

bool IsRapportSoort(const std::string& soort);
// Writes it for the document's department; false after a message on the
// error stream.
bool ExporteerRapport(CDruv98Doc& doc, const std::string& soort, const std::string& pad);
