// The cheapest placement where the walk's sums round: the near ties priced as
// the walk prices them.

#include <algorithm>
#include <bit>
#include <map>

#include "engine/IndelingRekenaar.h"

namespace {

// More near ties than these and the pass walks: so many equal costs are
// cheaper stepped through one by one.
constexpr std::size_t kMaxKandidaten = 1 << 16;
constexpr std::size_t kMaxCombinaties = 1 << 14;

}  // namespace

bool CIndelingRekenaar::Kandidaten(Deel& deel, int d, double drempel,
                                   std::vector<std::uint8_t>& keuze,
                                   std::vector<std::vector<std::uint8_t>>& uit) {
    const std::size_t du = static_cast<std::size_t>(d);
    const int begin = deel.begin[du];
    for (std::uint64_t over = deel.Rij(d)[d]; over != 0; over &= over - 1) {
        const int a = std::countr_zero(over);
        const double w = m_gewicht[static_cast<std::size_t>(begin + a)];
        keuze[du] = static_cast<std::uint8_t>(a);
        if (d == deel.k - 1) {
            if (w > drempel) continue;
            uit.push_back(keuze);
            if (uit.size() > kMaxKandidaten) return false;
            continue;
        }
        if (!deel.Kies(d, a)) continue;
        const Minst kind = MinVan(deel, d + 1, drempel - w);
        if (m_gestopt) return false;
        if (!kind.exact || kind.waarde > drempel - w) continue;
        if (!Kandidaten(deel, d + 1, drempel - w, keuze, uit)) return false;
    }
    return true;
}

CIndelingRekenaar::Uitkomst CIndelingRekenaar::GoedkoopsteAfgerond(
    bool laatste, std::vector<std::uint16_t>& clusters) {
    // A reckoned cost and the walk's differ by some 1e-14 of the terms'
    // size at most; every placement that the walk could take lies within
    // twice that of the least, and so within the margin.
    const double marge = 1e-11 * (m_grootte + 1.0);
    const std::size_t delen = static_cast<std::size_t>(m_aantalDelen);
    std::vector<std::vector<std::vector<std::uint8_t>>> kandidaten(delen);
    std::size_t combinaties = 1;
    for (std::size_t p = 0; p < delen; ++p) {
        Deel& deel = m_delen[p];
        if (!BereidVoor(deel)) return Uitkomst::kGeen;
        const Minst minst = MinVan(deel, 0, kOneindig);
        if (m_gestopt) return Uitkomst::kGestopt;
        if (minst.waarde == kOneindig) return Uitkomst::kGeen;
        std::vector<std::uint8_t> keuze(static_cast<std::size_t>(deel.k), 0);
        std::vector<std::vector<std::uint8_t>> leden;
        if (!Kandidaten(deel, 0, minst.waarde + marge, keuze, leden))
            return m_gestopt ? Uitkomst::kGestopt : Uitkomst::kNietExact;
        // Lines whose terms are the same to the bit give the same sums: of
        // the placements alike in that, only the first (or last) can be
        // taken. They come in the walk's order.
        std::map<std::vector<std::uint8_t>, std::vector<std::uint8_t>> klassen;
        for (const std::vector<std::uint8_t>& lid : leden) {
            std::vector<std::uint8_t> sleutel(lid.size());
            for (std::size_t d = 0; d < lid.size(); ++d)
                sleutel[d] = m_klasse[static_cast<std::size_t>(deel.begin[d] + lid[d])];
            if (laatste)
                klassen.insert_or_assign(std::move(sleutel), lid);
            else
                klassen.emplace(std::move(sleutel), lid);
        }
        for (auto& [sleutel, lid] : klassen) kandidaten[p].push_back(std::move(lid));
        combinaties *= kandidaten[p].size();
        if (combinaties == 0) return Uitkomst::kGeen;
        if (combinaties > kMaxCombinaties) return Uitkomst::kNietExact;
    }

    // Every combination of the parts' near ties, priced term by term in list
    // order as the walk prices it; the least, and among equal ones the first
    // (or last) in the walk's order.
    std::vector<int> index(static_cast<std::size_t>(m_k), 0);
    std::vector<std::uint16_t> huidig(static_cast<std::size_t>(m_k), 0);
    std::vector<std::size_t> teller(delen, 0);
    bool gevonden = false;
    double beste = 0.0;
    for (;;) {
        for (std::size_t p = 0; p < delen; ++p) {
            const Deel& deel = m_delen[p];
            const std::vector<std::uint8_t>& keuze = kandidaten[p][teller[p]];
            for (std::size_t d = 0; d < static_cast<std::size_t>(deel.k); ++d)
                index[static_cast<std::size_t>(deel.vak[d])] = deel.begin[d] + keuze[d];
        }
        double kosten = m_basis;
        std::uint64_t bezetK = 0;
        for (std::size_t d = 0; d < static_cast<std::size_t>(m_k); ++d) {
            const std::size_t j = static_cast<std::size_t>(index[d]);
            TelOp(kosten, m_termen[j], m_straf);
            huidig[d] = m_lijn[j];
            if (m_kLijn > 0 && m_lijn[j] == m_kLijn) bezetK |= m_masker[d];
        }
        if (m_kLijn > 0)
            for (int t = 0; t < m_perioden; ++t)
                if (!((bezetK >> t) & 1u)) kosten += m_kStraf;
        const bool neemt = !gevonden || kosten < beste ||
                           (kosten == beste && (laatste ? huidig > clusters : huidig < clusters));
        if (neemt) {
            gevonden = true;
            beste = kosten;
            clusters = huidig;
        }
        std::size_t p = 0;
        while (p < delen && ++teller[p] == kandidaten[p].size()) teller[p++] = 0;
        if (p == delen) break;
    }
    m_kosten = beste;
    return Uitkomst::kGevonden;
}
