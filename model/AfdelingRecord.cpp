// The department's stored record.

#include "model/AfdelingRecord.h"

#include <algorithm>

#include "model/Afdeling.h"
#include "model/RecordContext.h"
#include "model/VdcControle.h"
#include "platform/Archive.h"

namespace {

// A student record holds at least its two strings and the closing 0 slot.
constexpr std::size_t kMinLeerlingRecord = 4;

}  // namespace

// The reader below takes the fields back in exactly this order, so a change here needs the same
// change there. Nothing in the limits block stores its size: it follows from the scheme written
// first.
void SerializeAfdeling(const CAfdeling& afd, ArchiveWriter& ar, const RecordContext& ctx) {
    afd.CClusterSchema::Serialize(ar, ctx);
    const int n = afd.GetAantalLeerlingen();
    ar.WriteU16(static_cast<std::uint16_t>(n));
    if (!ctx.oldFormat) {
        ar.WriteI32(kAfdelingFormaatWoord);
        ar.WriteI32(AfdelingControleWoord(n));
    }
    for (int i = 1; i <= n; ++i) afd.GetLeerling(i)->Serialize(ar, ctx);
    const int lijnen = afd.m_aantalLijnen;
    // Maximum and optimum alternate per line within a subject: 2 subjects and 3 lines give 6
    // pairs, 24 bytes.
    for (int i = 1; i <= afd.m_aantalVakken; ++i)
        for (int l = 1; l <= lijnen; ++l) {
            ar.WriteU16(afd.m_maxima(i, l));
            ar.WriteU16(afd.m_optima(i, l));
        }
    ar.WriteU16(static_cast<std::uint16_t>(afd.m_standaardMaximum));
}

void SerializeAfdeling(CAfdeling& afd, ArchiveReader& ar, const RecordContext& ctx) {
    // The students go before the scheme changes under them.
    afd.RemoveAllLeerlingen();
    afd.InvalidateSort();
    afd.CClusterSchema::Serialize(ar, ctx);

    const int n = ar.ReadU16();
    if (!ctx.oldFormat) {
        ar.ReadI32();  // the format word, not interpreted
        const std::int32_t controle = ar.ReadI32();
        // The check word is computed again from n as read, so a damaged count is caught before a
        // student is made.
        if (controle != AfdelingControleWoord(n))
            throw VdcControleFout(kCodeAfdelingControle, "department record: wrong check word");
    }
    ArchiveReader::CheckRange(n, 0, CAfdeling::kMaxLeerlingen, "aantal leerlingen");
    // Dividing the bytes left avoids a product that could overflow: 100 bytes admit at most 25
    // students, and a larger count stops before the loop starts adding them.
    if (static_cast<std::size_t>(n) > ar.remaining() / kMinLeerlingRecord)
        throw ArchiveError(ArchiveError::Kind::EndOfFile, "department record: students past end");
    for (int k = 1; k <= n; ++k) {
        CLeerling* ll = afd.AddLeerling("", "", 1, "", CLeerling::kVolleKans);
        // Cannot fail below the limit checked above.
        if (!ll) throw ArchiveError(ArchiveError::Kind::BadValue, "department record: full");
        ll->Serialize(ar, ctx);
    }

    const int vakken = afd.m_aantalVakken;
    const int lijnen = afd.m_aantalLijnen;
    // Each pair of limits takes two uint16 values, hence 4 bytes. Both counts are widened before
    // the product is taken.
    if (static_cast<std::size_t>(vakken) * static_cast<std::size_t>(lijnen) > ar.remaining() / 4)
        throw ArchiveError(ArchiveError::Kind::EndOfFile, "department record: limits past end");
    for (int i = 1; i <= vakken; ++i)
        for (int l = 1; l <= lijnen; ++l) {
            afd.m_maxima(i, l) = ar.ReadU16();
            afd.m_optima(i, l) = ar.ReadU16();
        }
    afd.m_standaardMaximum = ar.ReadU16();
    // The row count follows the line count that came with the scheme, the same pairing that
    // SetAantalClusterlijnen keeps.
    afd.m_rows = afd.m_aantalLijnen;
}
