// The rest-cluster solver's record in the document. It holds no bytes: the
// plan is computed again from the department when the document is opened,
// and the thoroughness is a scheme option of its own.

#include "engine/RestCSOP.h"

void RestCSOP::Serialize(ArchiveWriter& ar, const RecordContext& ctx) const {
    (void)ar;
    (void)ctx;
}

void RestCSOP::Serialize(ArchiveReader& ar, const RecordContext& ctx) {
    (void)ar;
    (void)ctx;
}
