// The cheapest placement where the walk's sums round: the near ties priced as
// the walk prices them.

#include <algorithm>
#include <bit>
#include <map>
#include <string>

#include "engine/IndelingRekenaar.h"

namespace {

// More near ties than these and the pass walks: so many equal costs are
// cheaper stepped through one by one.
constexpr std::size_t kMaxStaarten = 1 << 12;
constexpr std::size_t kMaxCombinaties = 1 << 14;

}  // namespace

bool CIndelingRekenaar::Staarten(Deel& deel, int d, double marge, bool laatste, double budget,
                                 std::int32_t& uit) {
    const std::size_t du = static_cast<std::size_t>(d);
    Geheugen<std::int32_t>& geheugen = m_staartGeheugen[du];
    const std::uint64_t h = deel.Hash(d);
    if (const std::int32_t* bewaard = geheugen.Zoek(deel.Rij(d) + d, h)) {
        uit = *bewaard;
        return true;
    }
    const Minst minst = MinVan(deel, d, budget);
    if (m_gestopt) return false;
    const double doel = minst.waarde + marge;
    const int begin = deel.begin[du];
    // By the lines' classes: the first (or last) of the rests alike in that.
    std::map<std::string, Staart> verzameld;
    auto neem = [&](Staart&& staart) {
        std::string sleutel = staart.klassen;
        if (laatste)
            verzameld.insert_or_assign(std::move(sleutel), std::move(staart));
        else
            verzameld.try_emplace(std::move(sleutel), std::move(staart));
    };
    for (std::uint64_t over = deel.Rij(d)[d]; over != 0; over &= over - 1) {
        const int a = std::countr_zero(over);
        const std::size_t j = static_cast<std::size_t>(begin + a);
        const double w = m_gewicht[j];
        const auto lijn = static_cast<std::uint8_t>(a);
        if (d == deel.k - 1) {
            if (w <= doel) neem(Staart{std::string(1, static_cast<char>(m_klasse[j])), {lijn}, w});
            continue;
        }
        if (!deel.Kies(d, a)) continue;
        const Minst kind = MinVan(deel, d + 1, doel - w);
        if (m_gestopt) return false;
        if (!kind.exact || kind.waarde > doel - w) continue;
        std::int32_t k = 0;
        if (!Staarten(deel, d + 1, marge, laatste, doel - w, k)) return false;
        for (const Staart& t : m_staarten[static_cast<std::size_t>(k)]) {
            if (w + t.kosten > doel) continue;
            Staart staart{std::string(1, static_cast<char>(m_klasse[j])), {lijn}, w + t.kosten};
            staart.klassen += t.klassen;
            staart.lijnen.insert(staart.lijnen.end(), t.lijnen.begin(), t.lijnen.end());
            neem(std::move(staart));
        }
        if (verzameld.size() > kMaxStaarten) return false;
    }
    uit = static_cast<std::int32_t>(m_staarten.size());
    m_staarten.emplace_back();
    for (auto& [klassen, staart] : verzameld) m_staarten.back().push_back(std::move(staart));
    geheugen.Voeg(deel.Rij(d) + d, h, uit);
    return true;
}

CIndelingRekenaar::Uitkomst CIndelingRekenaar::GoedkoopsteAfgerond(
    bool laatste, std::vector<std::uint16_t>& clusters) {
    // A reckoned cost and the walk's differ by some 1e-14 of the terms'
    // size at most; every placement that the walk could take lies within
    // twice that of the least, and so within the margin.
    const double marge = 1e-11 * (m_grootte + 1.0);
    // Per line: the first of its subject's lines that adds the same pieces.
    m_klasse.resize(m_in.lijn.size());
    for (std::size_t d = 0; d < static_cast<std::size_t>(m_in.k); ++d)
        for (int j = m_in.begin[d]; j < m_in.begin[d + 1]; ++j) {
            int i = m_in.begin[d];
            while (i < j &&
                   !ZelfdeStukken(static_cast<std::size_t>(i), static_cast<std::size_t>(j)))
                ++i;
            m_klasse[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(i - m_in.begin[d]);
        }
    const std::size_t delen = static_cast<std::size_t>(m_aantalDelen);
    std::vector<std::vector<std::vector<std::uint8_t>>> kandidaten(delen);
    std::size_t combinaties = 1;
    for (std::size_t p = 0; p < delen; ++p) {
        Deel& deel = m_deel[p];
        if (!BereidVoor(deel)) return Uitkomst::kGeen;
        const double bovengrens = Bovengrens(deel);
        if (bovengrens == kOneindig) return m_gestopt ? Uitkomst::kGestopt : Uitkomst::kGeen;
        m_staarten.clear();
        m_staartGeheugen.resize(static_cast<std::size_t>(deel.k));
        for (int d = 0; d < deel.k; ++d)
            m_staartGeheugen[static_cast<std::size_t>(d)].Leeg(deel.k - d);
        std::int32_t k = 0;
        if (!Staarten(deel, 0, marge, laatste, bovengrens + marge, k))
            return m_gestopt ? Uitkomst::kGestopt : Uitkomst::kNietExact;
        for (Staart& staart : m_staarten[static_cast<std::size_t>(k)])
            kandidaten[p].push_back(std::move(staart.lijnen));
        combinaties *= kandidaten[p].size();
        if (combinaties == 0) return Uitkomst::kGeen;
        if (combinaties > kMaxCombinaties) return Uitkomst::kNietExact;
    }

    // Every combination of the parts' near ties, priced term by term in list
    // order as the walk prices it; the least, and among equal ones the first
    // (or last) in the walk's order.
    std::vector<int> index(static_cast<std::size_t>(m_in.k), 0);
    std::vector<std::uint16_t> huidig(static_cast<std::size_t>(m_in.k), 0);
    std::vector<std::size_t> teller(delen, 0);
    bool gevonden = false;
    double beste = 0.0;
    for (;;) {
        for (std::size_t p = 0; p < delen; ++p) {
            const Deel& deel = m_deel[p];
            const std::vector<std::uint8_t>& keuze = kandidaten[p][teller[p]];
            for (std::size_t d = 0; d < static_cast<std::size_t>(deel.k); ++d)
                index[static_cast<std::size_t>(deel.vak[d])] = deel.begin[d] + keuze[d];
        }
        double kosten = m_basis;
        std::uint64_t bezetK = 0;
        for (std::size_t d = 0; d < static_cast<std::size_t>(m_in.k); ++d) {
            const std::size_t j = static_cast<std::size_t>(index[d]);
            TelOp(kosten, m_termen[j], m_straf);
            huidig[d] = m_in.lijn[j];
            if (m_kLijn > 0 && m_in.lijn[j] == m_kLijn) bezetK |= m_in.masker[d];
        }
        if (m_kLijn > 0)
            for (int t = 0; t < m_in.perioden; ++t)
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
