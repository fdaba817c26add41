// Forward checking in the arrangement steps of DocLokCSOP: when the holder
// sequence of a subject already fails at position k, every arrangement that
// shares positions 0..k fails too, so the step jumps over them at once. The
// arrangements that remain come in the same order as one step at a time.

#include <algorithm>

#include "engine/DocLokCSOP.h"

namespace {

// Jumps between two looks of the caller at its limit and stop.
constexpr int kMaxSprongen = 4096;
// Steps of the look ahead at one subject before it gives up.
constexpr int kMaxKnopen = 2000;

}  // namespace

int DocLokCSOP::EersteFout(const DocLokVolgorde& r, const DocLokCSOPState& state,
                           const DocLokSnoei& snoei) const {
    const int v = r.vak;
    const auto& vast = m_vasteCodes[static_cast<std::size_t>(v)];
    for (int i = 0; i < r.n; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const int h = r.houder[ii];
        const int g = r.groep[ii];
        const std::string& code = vast[static_cast<std::size_t>(r.index[ii])];
        if (!CodePast(code, h, snoei.lenient)) return i;
        if (!snoei.botsingen || h == 0) continue;
        // Two groups of this subject with one holder: the later one fails.
        for (int j = 0; j < i; ++j)
            if (r.houder[static_cast<std::size_t>(j)] == h &&
                !Compatibel(v, g, v, r.groep[static_cast<std::size_t>(j)]))
                return i;
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        for (int s = 0; s < houder.m_aantal; ++s) {
            const int ander = houder.GetVak(s);
            if (ander == v || ander < 1 || ander >= kVakken) continue;
            const int positie = m_vakPositie[static_cast<std::size_t>(ander)];
            if (positie == 0) continue;
            if (snoei.tot == 0 ? BelowBound(positie) : static_cast<unsigned>(positie) > snoei.tot)
                continue;
            if (!Compatibel(v, g, ander, state.GetGroep(h, s))) return i;
        }
    }
    return -1;
}

bool DocLokCSOP::StapToewijzing(DocLokCSOPState& state, unsigned positie,
                                const DocLokCSOPState& ref, const DocLokSnoei& snoei) {
    const int v = m_positieVak[positie];
    const auto vi = static_cast<std::size_t>(v);
    DocLokVolgorde r;
    r.vak = v;
    r.n = m_aantalGroepen[vi];
    if (!snoei.aan || !m_snoeien || r.n < 2) {
        state.VolgendeToewijzing(positie);
        return state.Equal(ref, positie);
    }
    // The sequence of VolgendeToewijzing: the highest line first, stamklassen
    // upward.
    std::array<int, kLijnen> refHouder{};
    for (int i = 0; i < r.n; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        r.index[ii] = m_klassikaal[vi] ? i : r.n - 1 - i;
        r.groep[ii] = m_vakGroepen[vi][static_cast<std::size_t>(r.index[ii])];
        refHouder[ii] = HouderVan(v, r.groep[ii], ref);
    }
    for (int sprong = 0; sprong < kMaxSprongen; ++sprong) {
        state.VolgendeToewijzing(positie);
        if (state.Equal(ref, positie)) return true;
        for (int i = 0; i < r.n; ++i)
            r.houder[static_cast<std::size_t>(i)] =
                HouderVan(v, r.groep[static_cast<std::size_t>(i)], state);
        const int k = EersteFout(r, state, snoei);
        if (k < 0) return false;
        const auto eind = r.houder.begin() + r.n;
        const auto staart = r.houder.begin() + k + 1;
        if (staart == eind) continue;
        // The reference among the skipped ones ends the cycle there.
        const auto refStaart = refHouder.begin() + k + 1;
        if (std::equal(r.houder.begin(), staart, refHouder.begin()) &&
            std::lexicographical_compare(staart, eind, refStaart, refHouder.begin() + r.n)) {
            state.KopieerVak(ref, positie);
            return true;
        }
        // The last arrangement with this prefix: its tail in descending order.
        for (int a = k + 1; a < r.n; ++a) {
            const auto ai = static_cast<std::size_t>(a);
            const auto grootste = std::max_element(r.houder.begin() + a, eind);
            const auto b = static_cast<std::size_t>(grootste - r.houder.begin());
            if (r.houder[b] <= r.houder[ai]) continue;
            state.WisselHouders(v, r.groep[ai], r.groep[b]);
            std::swap(r.houder[ai], r.houder[b]);
        }
    }
    return false;
}

bool DocLokCSOP::KanNogToewijzen(int vak, const DocLokCSOPState& state) const {
    const auto vi = static_cast<std::size_t>(vak);
    const int n = m_aantalGroepen[vi];
    if (n == 0) return true;
    const auto& groepen = m_vakGroepen[vi];
    const auto& vast = m_vasteCodes[vi];
    // The holders of the subject's groups: any arrangement gives the groups
    // to these, each as often as here (0 for a group without a slot).
    std::array<int, kLijnen> houder{};
    for (int i = 0; i < n; ++i)
        houder[static_cast<std::size_t>(i)] =
            HouderVan(vak, groepen[static_cast<std::size_t>(i)], state);

    // Per place of the sequence the groups its holder may take: its code fits
    // a fixed group, and no assigned group of the holder clashes with it.
    std::array<std::uint64_t, kLijnen> mag{};
    for (int e = 0; e < n; ++e) {
        const int h = houder[static_cast<std::size_t>(e)];
        int eerder = 0;
        while (eerder < e && houder[static_cast<std::size_t>(eerder)] != h) ++eerder;
        if (eerder < e) {
            mag[static_cast<std::size_t>(e)] = mag[static_cast<std::size_t>(eerder)];
            continue;
        }
        std::uint64_t m = 0;
        for (int i = 0; i < n; ++i) {
            const std::string& code = vast[static_cast<std::size_t>(i)];
            if (!CodePast(code, h, true)) continue;
            bool goed = true;
            if (h != 0) {
                const DocLokHouder& hr = m_houders[static_cast<std::size_t>(h)];
                for (int s = 0; s < hr.m_aantal && goed; ++s) {
                    const int ander = hr.GetVak(s);
                    if (ander == vak || ander < 1 || ander >= kVakken) continue;
                    const int positie = m_vakPositie[static_cast<std::size_t>(ander)];
                    if (positie == 0 || BelowBound(positie)) continue;
                    goed = Compatibel(vak, groepen[static_cast<std::size_t>(i)], ander,
                                      state.GetGroep(h, s));
                }
            }
            if (goed) m |= std::uint64_t{1} << i;
        }
        mag[static_cast<std::size_t>(e)] = m;
    }

    // Every group to a place of its own (augmenting paths).
    std::array<int, kLijnen> plaatsVan{};  // group on each place, -1 = none
    plaatsVan.fill(-1);
    std::array<bool, kLijnen> bezocht{};
    auto zoek = [&](auto& zelf, int groep) -> bool {
        for (int e = 0; e < n; ++e) {
            const auto ei = static_cast<std::size_t>(e);
            if (bezocht[ei] || !(mag[ei] >> groep & 1U)) continue;
            bezocht[ei] = true;
            if (plaatsVan[ei] < 0 || zelf(zelf, plaatsVan[ei])) {
                plaatsVan[ei] = groep;
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < n; ++i) {
        bezocht.fill(false);
        if (!zoek(zoek, i)) return false;
    }

    // Then the groups one by one, a holder's own groups pairwise compatible.
    // A search that grows too long proves nothing and keeps the subject.
    std::array<int, kLijnen> soort{};  // distinct holders
    std::array<int, kLijnen> over{};   // how often each is left
    std::array<std::uint64_t, kLijnen> soortMag{};
    int soorten = 0;
    for (int e = 0; e < n; ++e) {
        const int h = houder[static_cast<std::size_t>(e)];
        int k = 0;
        while (k < soorten && soort[static_cast<std::size_t>(k)] != h) ++k;
        if (k == soorten) {
            soort[static_cast<std::size_t>(k)] = h;
            soortMag[static_cast<std::size_t>(k)] = mag[static_cast<std::size_t>(e)];
            ++soorten;
        }
        ++over[static_cast<std::size_t>(k)];
    }
    std::array<int, kLijnen> gekozen{};
    int knopen = 0;
    auto plaats = [&](auto& zelf, int i) -> int {  // 1 found, 0 none, -1 gave up
        if (i == n) return 1;
        if (++knopen > kMaxKnopen) return -1;
        const int g = groepen[static_cast<std::size_t>(i)];
        for (int k = 0; k < soorten; ++k) {
            const auto ki = static_cast<std::size_t>(k);
            if (over[ki] == 0 || !(soortMag[ki] >> i & 1U)) continue;
            bool goed = true;
            if (soort[ki] != 0)
                for (int j = 0; j < i && goed; ++j)
                    if (gekozen[static_cast<std::size_t>(j)] == k)
                        goed = Compatibel(vak, g, vak, groepen[static_cast<std::size_t>(j)]);
            if (!goed) continue;
            gekozen[static_cast<std::size_t>(i)] = k;
            --over[ki];
            const int r = zelf(zelf, i + 1);
            ++over[ki];
            if (r != 0) return r;
        }
        return 0;
    };
    return plaats(plaats, 0) != 0;
}

bool DocLokCSOP::VooruitMogelijk(unsigned level) {
    // Only levels the first descent has reached: a subject that fails there
    // would end this branch inside the same descent anyway, so the order of
    // what the search finds, and where it gives up, stay the same.
    const unsigned diepste = std::min(GetLevel(), GetN());
    if (!m_snoeien || diepste <= level) return true;
    const DocLokCSOPState& current = *GetDocLokCurrent();
    const int v = VakOpPositie(level, true);
    for (unsigned l = level + 1; l <= diepste; ++l) {
        const int f = VakOpPositie(l, true);
        if (f == 0 || f == v) continue;
        if (!KanNogToewijzen(f, current)) return false;
    }
    return true;
}
