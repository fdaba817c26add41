// Lower bounds of the rest of a part, for the cheapest search to cut off
// what cannot come below its budget.

#include <algorithm>
#include <array>
#include <bit>

#include "engine/IndeelHulp.h"
#include "engine/IndelingRekenaar.h"

double CIndelingRekenaar::RestOndergrens(const Deel& deel, int van,
                                         const std::uint64_t* rij) const {
    // Subjects whose hours meet cannot share a line: of those whose cheapest
    // line is the same and whose hours meet pairwise, all but one pay at
    // least their second cheapest. Per line: that group (a list through
    // volgende), their extra, the most of one, and how many have no other
    // line.
    std::array<double, kMaskerBits> extra;
    std::array<double, kMaskerBits> meeste;
    std::array<int, kMaskerBits> zonder;
    std::array<int, kMaskerBits> eerste;
    std::array<int, CLeerling::kMaxVakken> volgende;
    std::uint64_t lijnen = 0;
    double som = 0.0;
    for (int e = van; e < deel.k; ++e) {
        const std::size_t eu = static_cast<std::size_t>(e);
        const std::uint8_t* volgorde = deel.volgorde.data() + deel.lijnBegin[eu];
        const double* w = m_gewicht.data() + deel.begin[eu];
        const std::uint64_t dom = rij[e];
        int i = 0;
        while (!((dom >> volgorde[i]) & 1u)) ++i;
        const double minst = w[volgorde[i]];
        som += minst;
        const std::uint64_t masker = m_in.masker[static_cast<std::size_t>(deel.vak[eu])];
        if (masker == 0) continue;
        const std::size_t l = m_in.lijn[static_cast<std::size_t>(deel.begin[eu] + volgorde[i])];
        if (!((lijnen >> l) & 1u)) {
            lijnen |= std::uint64_t{1} << l;
            extra[l] = 0.0;
            meeste[l] = 0.0;
            zonder[l] = 0;
            eerste[l] = -1;
        }
        // Only one that meets every one already in the group joins it.
        bool ontmoet = true;
        for (int f = eerste[l]; f >= 0 && ontmoet; f = volgende[static_cast<std::size_t>(f - van)])
            ontmoet = (m_in.masker[static_cast<std::size_t>(deel.vak[static_cast<std::size_t>(f)])] &
                       masker) != 0;
        if (!ontmoet) continue;
        volgende[static_cast<std::size_t>(e - van)] = eerste[l];
        eerste[l] = e;
        const std::uint64_t over = dom & ~(std::uint64_t{1} << volgorde[i]);
        if (over == 0) {
            ++zonder[l];
            continue;
        }
        ++i;
        while (!((over >> volgorde[i]) & 1u)) ++i;
        const double meer = w[volgorde[i]] - minst;
        extra[l] += meer;
        meeste[l] = std::max(meeste[l], meer);
    }
    for (std::uint64_t over = lijnen; over != 0; over &= over - 1) {
        const std::size_t l = static_cast<std::size_t>(std::countr_zero(over));
        if (zonder[l] > 1) return kOneindig;
        som += zonder[l] == 1 ? extra[l] : extra[l] - meeste[l];
    }
    return som;
}
