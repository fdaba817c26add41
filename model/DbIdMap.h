#pragma once
// The record ids of one department in the timetable product's database,
// remembered between a database read and a later write, and stored with the
// document. It lives in model/ because the database link below the document
// reads and rebuilds it.

#include <cstdint>

#include "model/BBoom.h"

class ArchiveReader;
class ArchiveWriter;
struct RecordContext;

class CDbIdMap {
  public:
    // Record: the three trees in field order, then the flag as int32 (1/0).
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const;
    // Throws ArchiveError on a damaged record; the map is then partly read.
    void Serialize(ArchiveReader& ar, const RecordContext& ctx);

    // Lesson number of every lesson of the department -> the record id of its
    // lesson row (0 when none was found).
    BBoom m_lesnummers;
    // The lesson rows' record ids, as a set.
    BBoom m_lesRecords;
    // Record id of every student's element row -> the student's number (0
    // until the student is added).
    BBoom m_leerlingRecords;
    // Lesson numbering chosen at the last write: 0 old style, 1 new style.
    std::uint8_t m_nieuweStijl = 0;
};
