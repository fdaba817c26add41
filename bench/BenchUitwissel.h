#pragma once
// The runner's exchange files: QXD, Morv and KQC files opened into the
// document as its commands read them, and the department written as one of
// them.

#include <string>

class CDruv98Doc;

// Whether the path names an exchange file (.qxd, .txt, .kqc, any case).
bool IsUitwisselBestand(const std::string& pad);
// .qxd: QXD students; .txt: Morv students or subjects, or a QXD subject
// list, by the first line; .kqc: the department rebuilt from the KQC file.
// False, with the reason, when the file cannot be read.
bool OpenUitwisselBestand(CDruv98Doc& doc, const std::string& pad, std::string& fout);
// soort: qxd, morv (students), morv-vakken, morv-koppelingen, kqc (merged
// into the document's KQC file) or kqc-perioden (one file per period).
bool IsExportSoort(const std::string& soort);
bool Exporteer(CDruv98Doc& doc, const std::string& soort, const std::string& pad,
               std::string& fout);
