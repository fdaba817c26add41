#pragma once
// The department's own record, the middle of every VDC and QDV document and of
// every scratch save, and the tab-separated department report.
//
// Record, in order: the scheme (CClusterSchema::Serialize: the subjects), the
// uint16 student count n, then (not in the former format) the format word and
// the check word of n (model/VdcControle.h), the n student records, for every
// subject slot 1..count and line 1..lines the maximum and then the optimum of
// that row and line (uint16 each), and the default maximum (uint16).
//
// The other student fields (first name, sex, kans, home class, pins, ...) and
// the subjects' later additions are items of the document file around it.

#include <string>

class ArchiveReader;
class ArchiveWriter;
class CAfdeling;
struct RecordContext;

void SerializeAfdeling(const CAfdeling& afd, ArchiveWriter& ar, const RecordContext& ctx);
// Replaces the department's subjects, students and limits. Every count and
// index is checked before use: a damaged record throws ArchiveError (a wrong
// check word VdcControleFout with its code), and the department, whole but
// half-read, is then fit only to be discarded. The caller sorts afterwards.
void SerializeAfdeling(CAfdeling& afd, ArchiveReader& ar, const RecordContext& ctx);

// Appends the department report: cells end with a tab, lines with a line
// feed, the subject columns in number order. Group sizes and home-class counts
// come from the last sort; the caller recalculates first.
void MaakRapport(const CAfdeling& afd, std::string& uit);
