// The rest-cluster solver's record in the document: its thoroughness, the
// plan of its best state and the planner's quarp selection, so that a
// document opens with the plan a run found rather than a fresh greedy one.

#include <algorithm>
#include <mutex>

#include "engine/RestCSOP.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"

namespace {

bool HeeftRecord(const RecordContext& ctx) {
    return ctx.IsVersionAtLeast(RestCSOP::kRecordVanafMajor, RestCSOP::kRecordVanafMinor);
}

}  // namespace

void RestCSOP::Serialize(ArchiveWriter& ar, const RecordContext& ctx) const {
    if (!HeeftRecord(ctx)) return;
    std::vector<int> plan;
    std::vector<std::uint8_t> selectie;
    if (IsComputed()) {
        const RestCSOPState* best = static_cast<const RestCSOPState*>(GetBest());
        plan.assign(static_cast<std::size_t>(GetAantalUren()) + 1, 0);
        for (int h = 1; h <= GetAantalUren(); ++h)
            plan[static_cast<std::size_t>(h)] = best ? best->GetValue(h) : h;
        std::lock_guard<std::mutex> lock(m_planLock);
        selectie = m_selectie;
    } else {
        // A plan read and not yet used is kept for the next open.
        plan = m_bewaardPlan;
        selectie = m_bewaardeSelectie;
    }
    const int n = plan.empty() ? 0 : static_cast<int>(plan.size()) - 1;
    int s = static_cast<int>(selectie.size()) - 1;
    while (s > 0 && selectie[static_cast<std::size_t>(s)] == 0) --s;

    ar.WriteI32(kRecordVersie);
    ar.WriteI32(m_grondigheid);
    ar.WriteI32(n);
    for (int h = 1; h <= n; ++h) ar.WriteI32(plan[static_cast<std::size_t>(h)]);
    ar.WriteI32(std::max(s, 0));
    for (int q = 1; q <= s; ++q) ar.WriteU8(selectie[static_cast<std::size_t>(q)] ? 1 : 0);
}

void RestCSOP::Serialize(ArchiveReader& ar, const RecordContext& ctx) {
    if (!HeeftRecord(ctx)) return;
    const std::int32_t versie = ar.ReadI32();
    ArchiveReader::CheckRange(versie, kRecordVersie, kRecordVersie, "rest-cluster record version");
    const std::int32_t grondigheid = ar.ReadI32();
    ArchiveReader::CheckRange(grondigheid, 0, 100, "rest-cluster thoroughness");

    const std::int32_t n = ar.ReadCount(kMaxUren, 4);
    std::vector<int> plan;
    if (n > 0) {
        plan.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int h = 1; h <= n; ++h) {
            const std::int32_t q = ar.ReadI32();
            ArchiveReader::CheckRange(q, 1, n, "quarp");
            plan[static_cast<std::size_t>(h)] = q;
        }
    }
    const std::int32_t s = ar.ReadCount(kMaxUren, 1);
    std::vector<std::uint8_t> selectie(static_cast<std::size_t>(s) + 1, 0);
    for (int q = 1; q <= s; ++q) {
        const std::uint8_t vlag = ar.ReadU8();
        ArchiveReader::CheckRange(vlag, 0, 1, "quarp selection");
        selectie[static_cast<std::size_t>(q)] = vlag;
    }

    m_grondigheid = grondigheid;
    m_bewaardPlan = std::move(plan);
    m_bewaardeSelectie = std::move(selectie);
}
