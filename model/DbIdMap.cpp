/*
 * Stores and restores the three trees and the flag in one fixed order, which both methods must
 * share.
 */
#include "model/DbIdMap.h"

#include "platform/Archive.h"

void CDbIdMap::Serialize(ArchiveWriter& ar, const RecordContext& ctx) const {
    m_lesnummers.Serialize(ar, ctx);
    m_lesRecords.Serialize(ar, ctx);
    m_leerlingRecords.Serialize(ar, ctx);
    ar.WriteI32(m_nieuweStijl ? 1 : 0);
}

void CDbIdMap::Serialize(ArchiveReader& ar, const RecordContext& ctx) {
    m_lesnummers.Serialize(ar, ctx);
    m_lesRecords.Serialize(ar, ctx);
    m_leerlingRecords.Serialize(ar, ctx);
    // Any nonzero value becomes 1.
    m_nieuweStijl = ar.ReadI32() != 0 ? 1 : 0;
}
