// One student's placements reckoned by memo over the domains of the later
// subjects.

#include "engine/IndelingRekenaar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/IndeelHulp.h"
#include "engine/Kosten.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

// Memo steps between two looks at the stop.
constexpr unsigned kStopInterval = 4096;
// Package figures kept at most by a reckoner that keeps them over changes.
constexpr std::size_t kMaxPakketten = 50000;
// The most the kept parts of packages may weigh.
constexpr std::size_t kMaxBewaardeBytes = std::size_t{64} << 20;

// A shift by the full width of the word is undefined, so n at or above kMaskerBits gets all ones
// directly. n = 3 gives binary 111; n = 0 gives 0, an empty domain.
std::uint64_t AlleBits(int n) {
    return n >= kMaskerBits ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

// Tests 2 and 3 of line l of s against one earlier subject p on line pc, as
// the walker makes them against all earlier subjects at once.
bool Botst(const CAfdeling& afd, const CVak* s, int l, const CVak* p, int pc) {
    const int sn = s->m_nummer;
    const int pn = p->m_nummer;
    if (afd.m_doorsnedeMerk[sn][l] && afd.m_doorsnedeKoppelingen.HasKoppel(sn, pn, l, pc))
        return true;
    if (!s->m_heeftIdentiek) return false;
    const CKoppelTabel& identiek = *afd.m_identiekKoppelingen;
    if (afd.m_identiekMerk[sn][l]) {
        // 0 means that l has no link to p, which leaves pc free; any other value must be pc
        // itself.
        const int gekoppeld = identiek.GetGekoppeldeLijn(sn, pn, l);
        if (gekoppeld != 0 && gekoppeld != pc) return true;
    }
    // The reverse direction: l may have no link itself while another marked line of s is linked to
    // pc.
    for (int andere = s->NextPlace(0); andere != 0; andere = s->NextPlace(andere))
        if (andere != l && afd.m_identiekMerk[sn][andere] && identiek.HasKoppel(sn, pn, andere, pc))
            return true;
    return false;
}

// The last xor brings high bits down to the low ones, which matters because Geheugen takes its
// slot from the low bits alone.
std::uint64_t Meng(std::uint64_t h, std::uint64_t w) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

}  // namespace

std::size_t CIndelingRekenaar::SleutelHash::operator()(
    const std::vector<std::uint64_t>& sleutel) const {
    // Starting from the length makes keys of different length start from different values.
    std::uint64_t h = sleutel.size();
    for (const std::uint64_t w : sleutel) h = Meng(h, w);
    return static_cast<std::size_t>(h);
}

// Must run before the first Zoek or Voeg: it sets the words per key and the slots. The number of
// slots starts at 64 and only doubles, because the probing wraps with a mask that needs a power of
// two.
template <class W>
void CIndelingRekenaar::Geheugen<W>::Leeg(int breedte) {
    m_breedte = breedte;
    m_vakjes.assign(64, -1);
    m_hashes.clear();
    m_sleutels.clear();
    m_waarden.clear();
}

// Linear probing from the hash's slot. The loop ends because Voeg leaves at least half of the
// slots at -1. The pointer returned goes stale at the next Voeg, which may move m_waarden; null
// means the key is absent.
template <class W>
W* CIndelingRekenaar::Geheugen<W>::Zoek(const std::uint64_t* sleutel, std::uint64_t h) {
    const std::size_t masker = m_vakjes.size() - 1;
    const std::size_t b = static_cast<std::size_t>(m_breedte);
    for (std::size_t i = h & masker;; i = (i + 1) & masker) {
        const std::int32_t j = m_vakjes[i];
        if (j < 0) return nullptr;
        const std::size_t ju = static_cast<std::size_t>(j);
        // Different keys can share a hash, so the words themselves decide; the hash comparison
        // first makes most mismatches cheap.
        if (m_hashes[ju] == h && std::equal(sleutel, sleutel + b, m_sleutels.begin() + ju * b))
            return &m_waarden[ju];
    }
}

// Does not look whether the key is there already: the caller does a Zoek first. A second entry
// with the same key would stay hidden behind the first.
template <class W>
void CIndelingRekenaar::Geheugen<W>::Voeg(const std::uint64_t* sleutel, std::uint64_t h, W waarde) {
    // At most half full: 64 slots take 32 entries, and the 33rd gives 66 > 64, so the slots double
    // to 128 first.
    if ((m_waarden.size() + 1) * 2 > m_vakjes.size()) {
        m_vakjes.assign(m_vakjes.size() * 2, -1);
        const std::size_t masker = m_vakjes.size() - 1;
        // The stored hashes are enough to place the entries anew; keys and values keep their
        // index, so they need not move.
        for (std::size_t j = 0; j < m_hashes.size(); ++j) {
            std::size_t i = m_hashes[j] & masker;
            while (m_vakjes[i] >= 0) i = (i + 1) & masker;
            m_vakjes[i] = static_cast<std::int32_t>(j);
        }
    }
    const std::size_t masker = m_vakjes.size() - 1;
    std::size_t i = h & masker;
    while (m_vakjes[i] >= 0) i = (i + 1) & masker;
    m_vakjes[i] = static_cast<std::int32_t>(m_waarden.size());
    m_hashes.push_back(h);
    m_sleutels.insert(m_sleutels.end(), sleutel, sleutel + m_breedte);
    m_waarden.push_back(waarde);
}

template class CIndelingRekenaar::Geheugen<std::int32_t>;

// Sets the reckoner on one student, and must precede every count or choice. It either takes the
// student's package from this round, or gathers the allowed lines and looks the package up by key.
// False when the periods or the lines do not fit the masks; the student cannot be reckoned then.
bool CIndelingRekenaar::Begin(const CLeerling& ll) {
    const CAfdeling& afd = *ll.GetAfdeling();
    m_afd = &afd;
    m_delenKlaar = false;
    m_gestopt = false;
    m_stappen = 0;
    m_huidig = nullptr;
    m_leerling = &ll;
    if (m_ronde) {
        // The shortcut reads nothing of the department or of the student's pins, so these must
        // stay as they are during a round. m_sleutel is left stale here, which does no harm
        // because TelPakket reads it only when m_huidig is null.
        const auto bekend = m_vanLeerling.find(&ll);
        if (bekend != m_vanLeerling.end()) {
            m_huidig = bekend->second;
            Herstel(*m_huidig->opbouw);
            return true;
        }
    }
    // m_in is overwritten below, so the package loaded last no longer matches the working tables
    // and must be loaded again if it returns.
    m_geladen = nullptr;
    const int perioden = MaskerPerioden(ll);
    if (perioden < 0) return false;
    m_in.perioden = perioden;

    m_in.vakken.clear();
    m_in.masker.clear();
    m_in.begin.clear();
    m_in.lijn.clear();
    m_sleutel.clear();
    std::vector<std::uint8_t>& koppel = m_koppel;
    koppel.clear();
    for (CVak* v = ll.m_eersteVak; !IsLegeVak(v); v = PositieEntry(ll, v).m_volgendVak) {
        m_in.vakken.push_back(v);
        m_in.masker.push_back(UrenMasker(*v, perioden));
        m_in.begin.push_back(static_cast<int>(m_in.lijn.size()));
        const int sn = v->m_nummer;
        std::uint64_t lijnBits = 0;
        for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) {
            if (ll.IsVerboden(v, l)) continue;
            if (afd.m_identiekMerk[sn][l] && !IdentiekToegestaan(ll, v, l)) continue;
            // Notes whether this line can clash through a link at all; BouwDelen skips the costly
            // Botst for the lines where it cannot.
            koppel.push_back(afd.m_doorsnedeMerk[sn][l] || v->m_heeftIdentiek);
            m_in.lijn.push_back(static_cast<std::uint8_t>(l));
            if (l < kMaskerBits) lijnBits |= std::uint64_t{1} << l;
        }
        m_sleutel.push_back(static_cast<std::uint64_t>(sn));
        m_sleutel.push_back(lijnBits);
    }
    m_in.k = static_cast<int>(m_in.vakken.size());
    // A closing entry, so that begin[d + 1] is the end of the lines of d for the last subject too.
    m_in.begin.push_back(static_cast<int>(m_in.lijn.size()));
    if (!LijnenInMasker(m_in.begin)) return false;
    // Packages that outlive changes to the links need those links in their key, or an old count
    // would answer for a new situation.
    if (m_blijvend) SleutelKoppelingen(afd);
    // The parts are built when first needed: a known package may need none.
    const auto bekend = m_pakketten.find(m_sleutel);
    if (bekend != m_pakketten.end()) {
        m_huidig = &bekend->second;
        // Only a package with kept parts enters m_vanLeerling, since the shortcut above
        // dereferences opbouw without a test.
        if (m_ronde && m_huidig->opbouw) m_vanLeerling[&ll] = m_huidig;
    }
    return true;
}

// Runs the work once per Begin. A known package whose parts were too heavy to keep is built again;
// m_in and m_koppel are then those of this student, as the shortcut in Begin is not taken for such
// a package.
void CIndelingRekenaar::ZorgDelen() {
    if (m_delenKlaar) return;
    if (m_huidig && m_huidig->opbouw)
        Herstel(*m_huidig->opbouw);
    else
        BouwDelen();
}

// Forgets which student has which package, but keeps the packages. Without m_blijvend their key
// holds neither links nor periods, so after a change in those VergeetPakketten is needed as well.
void CIndelingRekenaar::BeginRonde() {
    m_ronde = true;
    m_vanLeerling.clear();
}

// These go together: m_huidig and m_vanLeerling point into m_pakketten, and m_geladen points to
// parts that a package owns. m_deel may do so too, so a Begin must come before the parts are used
// again.
void CIndelingRekenaar::VergeetPakketten() {
    m_pakketten.clear();
    m_vanLeerling.clear();
    m_huidig = nullptr;
    m_geladen = nullptr;
    m_bewaardeBytes = 0;
}

// The memos belong to the part's position p and are shared by all packages, so each load empties
// the count memos. The cost memos are emptied by BereidVoor, as they also depend on the weights.
// The pointers are taken after the resizes, which can move the tables.
void CIndelingRekenaar::GeefGeheugens(std::size_t p, Deel& deel) {
    if (m_telGeheugens.size() <= p) {
        m_telGeheugens.resize(p + 1);
        m_minGeheugens.resize(p + 1);
    }
    const std::size_t dk = static_cast<std::size_t>(deel.k);
    if (m_telGeheugens[p].size() < dk) {
        m_telGeheugens[p].resize(dk);
        m_minGeheugens[p].resize(dk);
    }
    deel.telGeheugen = m_telGeheugens[p].data();
    deel.minGeheugen = m_minGeheugens[p].data();
    // At level d the key is what is left to subjects d up to the last, hence k - d words. Level 1
    // of a part of 4 subjects has keys of 3 words.
    for (std::size_t d = 0; d < dk; ++d) deel.telGeheugen[d].Leeg(deel.k - static_cast<int>(d));
}

// Hands the parts just built to the package, if the budget for kept parts allows. m_in is copied,
// not moved, because the current student still needs it.
void CIndelingRekenaar::Bewaar(Telling& telling) {
    std::size_t bytes = sizeof(Opbouw) + m_in.vakken.size() * sizeof(const CVak*) +
                        m_in.masker.size() * 8 + m_in.begin.size() * sizeof(int) + m_in.lijn.size();
    for (int p = 0; p < m_aantalDelen; ++p) {
        const Deel& deel = m_delen[static_cast<std::size_t>(p)];
        bytes += sizeof(Deel) +
                 (deel.vak.size() + deel.begin.size() + deel.lijnBegin.size()) * sizeof(int) +
                 (deel.past.size() + deel.dom.size()) * 8 + deel.past.size() / deel.k;
    }
    // The package then keeps its figures with opbouw null, and ZorgDelen builds the parts afresh
    // when they are asked for.
    if (m_bewaardeBytes + bytes > kMaxBewaardeBytes) return;
    m_bewaardeBytes += bytes;
    auto opbouw = std::make_unique<Opbouw>();
    opbouw->in = m_in;
    // The built parts move over, memos and all: the working tables are now
    // the package's.
    opbouw->delen.reserve(static_cast<std::size_t>(m_aantalDelen));
    for (int p = 0; p < m_aantalDelen; ++p)
        opbouw->delen.push_back(std::move(m_delen[static_cast<std::size_t>(p)]));
    // The elements of m_delen are moved from by now, so the search has to go on in the package's
    // own copy.
    m_deel = opbouw->delen.data();
    m_geladen = opbouw.get();
    telling.opbouw = std::move(opbouw);
}

void CIndelingRekenaar::Herstel(Opbouw& o) {
    // The rows after the first and the memos of the parts are the search's:
    // a package loaded last time is still as it was taken in.
    m_delenKlaar = true;
    if (m_geladen == &o) return;
    m_geladen = &o;
    m_in = o.in;
    m_aantalDelen = static_cast<int>(o.delen.size());
    // Another package may have used the memos at these positions since, so they are emptied and
    // the pointers in the parts renewed.
    for (std::size_t p = 0; p < o.delen.size(); ++p) GeefGeheugens(p, o.delen[p]);
    m_deel = o.delen.data();
}

// Makes the table of which lines go together, splits the subjects into parts that do not influence
// each other, and gives each part a compact table of its own. The number of placements is then the
// product over the parts and the least cost a sum, which keeps each memo small.
void CIndelingRekenaar::BouwDelen() {
    const CAfdeling& afd = *m_afd;
    const std::vector<std::uint8_t>& koppel = m_koppel;
    const std::size_t k = static_cast<std::size_t>(m_in.k);
    m_delenKlaar = true;

    // Which pairs go together: no shared period on one line, no link that
    // forbids the later one.
    std::vector<std::uint64_t>& past = m_bouwPast;
    // One row per allowed line, one word per subject. In the row of line a of subject d, word e
    // holds the lines of e that remain possible; it is filled for e > d only.
    past.assign(m_in.lijn.size() * k, 0);
    // Subjects that some pair of lines keeps apart are in one part.
    std::vector<int>& ouder = m_bouwOuder;
    ouder.resize(k);
    for (std::size_t d = 0; d < k; ++d) ouder[d] = static_cast<int>(d);
    // Root of d's group, shortening the path on the way by pointing each visited subject at its
    // grandparent.
    auto wortel = [&](int d) {
        while (ouder[static_cast<std::size_t>(d)] != d)
            d = ouder[static_cast<std::size_t>(d)] =
                ouder[static_cast<std::size_t>(ouder[static_cast<std::size_t>(d)])];
        return d;
    };
    for (std::size_t d = 0; d < k; ++d) {
        for (int a = m_in.begin[d]; a < m_in.begin[d + 1]; ++a) {
            const int la = m_in.lijn[static_cast<std::size_t>(a)];
            std::uint64_t* rij = past.data() + static_cast<std::size_t>(a) * k;
            for (std::size_t e = d + 1; e < k; ++e) {
                std::uint64_t bits = 0;
                const bool overlap = (m_in.masker[d] & m_in.masker[e]) != 0;
                for (int b = m_in.begin[e]; b < m_in.begin[e + 1]; ++b) {
                    const int lb = m_in.lijn[static_cast<std::size_t>(b)];
                    // Two subjects with a period in common cannot share a line; without a common
                    // period they can, unless a link forbids it.
                    if (overlap && la == lb) continue;
                    if (koppel[static_cast<std::size_t>(b)] &&
                        Botst(afd, m_in.vakken[e], lb, m_in.vakken[d], la))
                        continue;
                    bits |= std::uint64_t{1} << (b - m_in.begin[e]);
                }
                rij[e] = bits;
                // One forbidden pair of lines is enough to tie the two subjects together. With
                // subjects 0, 1 and 2 where just 0 and 2 hinder each other, the parts become {0,
                // 2} and {1}.
                if (bits != AlleBits(m_in.begin[e + 1] - m_in.begin[e]))
                    ouder[static_cast<std::size_t>(wortel(static_cast<int>(e)))] =
                        wortel(static_cast<int>(d));
            }
        }
    }
    std::vector<int>& deelVan = m_bouwDeelVan;
    deelVan.assign(k, -1);
    m_aantalDelen = 0;
    // Subjects are dealt out in ascending order, so each part keeps the order of the student's
    // list. The choice of the first or last placement relies on that.
    for (std::size_t d = 0; d < k; ++d) {
        const std::size_t w = static_cast<std::size_t>(wortel(static_cast<int>(d)));
        if (deelVan[w] < 0) {
            deelVan[w] = m_aantalDelen++;
            if (m_delen.size() < static_cast<std::size_t>(m_aantalDelen)) m_delen.emplace_back();
            Deel& nieuw = m_delen[static_cast<std::size_t>(deelVan[w])];
            nieuw.vak.clear();
            nieuw.begin.clear();
            nieuw.lijnBegin.clear();
        }
        Deel& deel = m_delen[static_cast<std::size_t>(deelVan[w])];
        deel.vak.push_back(static_cast<int>(d));
        deel.begin.push_back(m_in.begin[d]);
    }
    for (int p = 0; p < m_aantalDelen; ++p) {
        Deel& deel = m_delen[static_cast<std::size_t>(p)];
        deel.k = static_cast<int>(deel.vak.size());
        const std::size_t dk = static_cast<std::size_t>(deel.k);
        int rijen = 0;
        for (std::size_t d = 0; d < dk; ++d) {
            // Row of the subject's first line in the part's own table, whereas begin is an index
            // into m_in.lijn. Subjects with 3 and 2 lines get 0 and 3 here, and the table has 5
            // rows of 2 words.
            deel.lijnBegin.push_back(rijen);
            const std::size_t g = static_cast<std::size_t>(deel.vak[d]);
            rijen += m_in.begin[g + 1] - m_in.begin[g];
        }
        deel.past.assign(static_cast<std::size_t>(rijen) * dk, 0);
        for (std::size_t d = 0; d < dk; ++d) {
            const std::size_t g = static_cast<std::size_t>(deel.vak[d]);
            for (int a = 0; a < m_in.begin[g + 1] - m_in.begin[g]; ++a) {
                const std::uint64_t* van =
                    past.data() + static_cast<std::size_t>(m_in.begin[g] + a) * k;
                std::uint64_t* naar =
                    deel.past.data() + static_cast<std::size_t>(deel.lijnBegin[d] + a) * dk;
                for (std::size_t e = d + 1; e < dk; ++e)
                    naar[e] = van[static_cast<std::size_t>(deel.vak[e])];
            }
        }
        // Row d holds the domains after d subjects have been placed. Row 0 is filled here with all
        // allowed lines; Kies derives row d + 1 from row d, so going back a level needs no
        // undoing.
        deel.dom.assign((dk + 1) * dk, 0);
        for (std::size_t d = 0; d < dk; ++d) {
            const std::size_t g = static_cast<std::size_t>(deel.vak[d]);
            deel.dom[d] = AlleBits(m_in.begin[g + 1] - m_in.begin[g]);
        }
        GeefGeheugens(static_cast<std::size_t>(p), deel);
    }
    m_deel = m_delen.data();
}

// Extends the key with all that Botst and the overlap test read. Links to subjects outside the
// package are left out, as they cannot change its count; a trial that changes just those finds the
// package again.
void CIndelingRekenaar::SleutelKoppelingen(const CAfdeling& afd) {
    std::array<bool, CKoppelTabel::kVakken> genomen{};
    for (const CVak* v : m_in.vakken)
        if (static_cast<int>(v->m_nummer) < CKoppelTabel::kVakken)
            genomen[static_cast<std::size_t>(v->m_nummer)] = true;
    const CKoppelTabel* tabellen[] = {&afd.m_doorsnedeKoppelingen, afd.m_identiekKoppelingen.get()};
    for (std::size_t d = 0; d < m_in.vakken.size(); ++d) {
        const CVak* v = m_in.vakken[d];
        const int sn = v->m_nummer;
        m_sleutel.push_back(m_in.masker[d]);
        m_sleutel.push_back(v->m_heeftIdentiek);
        // Counted, so that no other lines and marks read the same.
        m_sleutel.push_back(static_cast<std::uint64_t>(m_in.begin[d + 1] - m_in.begin[d]));
        for (int j = m_in.begin[d]; j < m_in.begin[d + 1]; ++j)
            m_sleutel.push_back(m_in.lijn[static_cast<std::size_t>(j)]);
        // The link tests run over every placed line, allowed or not.
        for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) {
            std::uint64_t merk = static_cast<std::uint64_t>(l) << 2;
            merk |= afd.m_doorsnedeMerk[sn][l] ? 1u : 0u;
            merk |= afd.m_identiekMerk[sn][l] ? 2u : 0u;
            m_sleutel.push_back(merk);
            // The links to the other subjects, in the order the lookups meet them.
            for (int t = 0; t < 2; ++t) {
                if (!tabellen[t]) continue;
                for (const CKoppel* kp = tabellen[t]->GetBucket(sn, l); kp; kp = kp->next)
                    if (kp->vak >= 0 && kp->vak < CKoppelTabel::kVakken &&
                        genomen[static_cast<std::size_t>(kp->vak)])
                        m_sleutel.push_back((std::uint64_t{1} << 63) |
                                            (static_cast<std::uint64_t>(t) << 40) |
                                            (static_cast<std::uint64_t>(kp->vak) << 20) |
                                            static_cast<std::uint64_t>(kp->lijn));
            }
        }
        m_sleutel.push_back(~std::uint64_t{0});
    }
    m_sleutel.push_back(static_cast<std::uint64_t>(m_in.perioden));
}

// Puts subject d of the part on its a-th allowed line and narrows the domains of the later
// subjects: domain 110 with row 011 leaves 010. False as soon as one has no line left; row d + 1
// is then half written and must not be used. Row d is untouched, so the next line can be tried at
// once.
bool CIndelingRekenaar::Deel::Kies(int d, int a) {
    const std::size_t dk = static_cast<std::size_t>(k);
    const std::uint64_t* rij =
        past.data() + static_cast<std::size_t>(lijnBegin[static_cast<std::size_t>(d)] + a) * dk;
    const std::uint64_t* van = Rij(d);
    std::uint64_t* naar = Rij(d + 1);
    for (std::size_t e = static_cast<std::size_t>(d) + 1; e < dk; ++e) {
        naar[e] = van[e] & rij[e];
        if (naar[e] == 0) return false;
    }
    return true;
}

// Hashes just the domains from d on: they determine how the rest can be placed, whichever earlier
// choices led to them. That is what lets different beginnings share one memo entry.
std::uint64_t CIndelingRekenaar::Deel::Hash(int d) const {
    const std::uint64_t* rij = dom.data() + static_cast<std::size_t>(d) * k;
    std::uint64_t h = static_cast<std::uint64_t>(d);
    for (int e = d; e < k; ++e) h = Meng(h, rij[e]);
    return h;
}

// Looks at the context once per kStopInterval steps, and not at all without a context. m_gestopt
// stays set until the next Begin, so every level of a recursion sees it and unwinds.
bool CIndelingRekenaar::Peil() {
    if (m_ctx && ++m_stappen % kStopInterval == 0 && m_ctx->IsGestopt()) m_gestopt = true;
    return m_gestopt;
}

// Counts the placements of subjects d and later within the domains of row d, up to about nodig. An
// inexact result is a lower bound of at least nodig. After a stop the result means nothing, so
// callers test m_gestopt before using it.
CIndelingRekenaar::Aantal CIndelingRekenaar::TelVan(Deel& deel, int d, std::uint64_t nodig) {
    const std::uint64_t dom = deel.Rij(d)[d];
    if (d == deel.k - 1) return {static_cast<std::uint64_t>(std::popcount(dom)), true};
    if (Peil()) return {0, false};
    Geheugen<Aantal>& geheugen = deel.telGeheugen[static_cast<std::size_t>(d)];
    const std::uint64_t h = deel.Hash(d);
    // An earlier lower bound serves as well when it reaches what is asked now; otherwise the count
    // is done again with the higher demand.
    if (const Aantal* bewaard = geheugen.Zoek(deel.Rij(d) + d, h))
        if (bewaard->exact || bewaard->waarde >= nodig) return *bewaard;
    // Only as far as asked: a count that reaches nodig need go no further.
    std::uint64_t som = 0;
    bool exact = true;
    for (std::uint64_t rest = dom; rest != 0; rest &= rest - 1) {
        if (som >= nodig) {
            exact = false;
            break;
        }
        if (!deel.Kies(d, std::countr_zero(rest))) continue;
        // Each line needs to supply just what is still short: with nodig 5 and 3 found so far, the
        // next is asked for 2.
        const Aantal kind = TelVan(deel, d + 1, nodig - som);
        // Leaves before the memo is written, so that a broken-off count is not kept.
        if (m_gestopt) return {0, false};
        som = std::min(som + kind.waarde, kPlafond);
        exact = exact && kind.exact;
        // The ceiling is the highest count reported, so reaching it is final and may be kept as
        // exact.
        if (som == kPlafond) {
            exact = true;
            break;
        }
    }
    const Aantal uitkomst{som, exact};
    // The key may already be there with a lower bound found for a smaller demand; that entry is
    // overwritten instead of added twice.
    if (Aantal* bewaard = geheugen.Zoek(deel.Rij(d) + d, h))
        *bewaard = uitkomst;
    else
        geheugen.Voeg(deel.Rij(d) + d, h, uitkomst);
    return uitkomst;
}

// A lower bound on the placements of a part without searching. Take the subjects in some order:
// each loses at most the lines its predecessors can take away, and the product of what remains can
// always be placed. Three subjects of 4 lines, where a line takes at most one from each other
// subject, give 4 * 3 * 2 = 24.
std::uint64_t CIndelingRekenaar::OndergrensVan(Deel& deel) {
    const std::size_t dk = static_cast<std::size_t>(deel.k);
    // Per ordered pair (j, d): the most lines of d that one line of j can
    // take away, and all the lines of d it can.
    std::vector<int>& meest = m_grensMeest;
    std::vector<std::uint64_t>& kan = m_grensKan;
    meest.assign(dk * dk, 0);
    kan.assign(dk * dk, 0);
    auto aantalLijnen = [&](std::size_t d) {
        const std::size_t g = static_cast<std::size_t>(deel.vak[d]);
        return m_in.begin[g + 1] - m_in.begin[g];
    };
    for (std::size_t j = 0; j < dk; ++j)
        for (std::size_t d = j + 1; d < dk; ++d) {
            const std::uint64_t volD = deel.dom[d];
            const std::uint64_t volJ = deel.dom[j];
            for (int a = 0; a < aantalLijnen(j); ++a) {
                const std::uint64_t weg =
                    volD & ~deel.past[static_cast<std::size_t>(deel.lijnBegin[j] + a) * dk + d];
                meest[j * dk + d] = std::max(meest[j * dk + d], std::popcount(weg));
                kan[j * dk + d] |= weg;
            }
            // The table holds rows for the earlier subject of a pair alone, so the effect of d on
            // j is read down the columns.
            for (int b = 0; b < aantalLijnen(d); ++b) {
                std::uint64_t weg = 0;
                for (int a = 0; a < aantalLijnen(j); ++a)
                    if (!((deel.past[static_cast<std::size_t>(deel.lijnBegin[j] + a) * dk + d] >>
                           b) &
                          1u))
                        weg |= std::uint64_t{1} << a;
                weg &= volJ;
                meest[d * dk + j] = std::max(meest[d * dk + j], std::popcount(weg));
                kan[d * dk + j] |= weg;
            }
        }
    std::vector<int>& orde = m_grensOrde;
    orde.resize(dk);
    std::uint64_t beste = 0;
    // The bound holds in any order, so the highest of three is taken: as listed, fewest lines
    // first and most lines first.
    for (int poging = 0; poging < 3; ++poging) {
        for (std::size_t i = 0; i < dk; ++i) orde[i] = static_cast<int>(i);
        if (poging == 1)
            std::stable_sort(orde.begin(), orde.end(), [&](int x, int y) {
                return std::popcount(deel.dom[static_cast<std::size_t>(x)]) <
                       std::popcount(deel.dom[static_cast<std::size_t>(y)]);
            });
        if (poging == 2)
            std::stable_sort(orde.begin(), orde.end(), [&](int x, int y) {
                return std::popcount(deel.dom[static_cast<std::size_t>(x)]) >
                       std::popcount(deel.dom[static_cast<std::size_t>(y)]);
            });
        std::uint64_t grens = 1;
        for (std::size_t i = 0; i < dk && grens > 0; ++i) {
            const std::size_t d = static_cast<std::size_t>(orde[i]);
            int som = 0;
            std::uint64_t unie = 0;
            for (std::size_t h = 0; h < i; ++h) {
                const std::size_t j = static_cast<std::size_t>(orde[h]);
                som += meest[j * dk + d];
                unie |= kan[j * dk + d];
            }
            // The loss is bounded in two ways, by the sum of the worst cases and by the number of
            // different lines that can be hit at all; the smaller one counts.
            const int vrij = std::popcount(deel.dom[d]) - std::min(som, std::popcount(unie));
            // A bound of 0 says that nothing is guaranteed, not that there is no placement.
            grens = vrij <= 0 ? 0 : std::min(grens * static_cast<std::uint64_t>(vrij), kPlafond);
        }
        beste = std::max(beste, grens);
    }
    return beste;
}

// The number of placements of the whole package, cut off at kPlafond. After a stop it returns 0,
// so a 0 means "no placement" only while m_gestopt is clear.
std::uint64_t CIndelingRekenaar::Tel() {
    ZorgDelen();
    // Most large counts need only reach the ceiling, and a cheap lower
    // bound of each part shows that often enough; a part counted needs only
    // reach what the bounds of the others leave.
    const std::size_t delen = static_cast<std::size_t>(m_aantalDelen);
    std::vector<std::uint64_t>& grens = m_telGrens;
    grens.assign(delen + 1, 1);
    // From back to front, so that grens[p] is the guaranteed product of parts p and later;
    // grens[delen] = 1 is the empty product. A subject without a line in any part makes the whole
    // count 0 before anything is counted.
    for (std::size_t p = delen; p-- > 0;) {
        for (std::size_t d = 0; d < static_cast<std::size_t>(m_deel[p].k); ++d)
            if (m_deel[p].dom[d] == 0) return 0;
        grens[p] = std::min(grens[p + 1] * OndergrensVan(m_deel[p]), kPlafond);
    }
    if (grens[0] >= kPlafond) return kPlafond;
    std::uint64_t aantal = 1;
    for (std::size_t p = 0; p < delen; ++p) {
        // A later part without a placement makes it none at all.
        const std::uint64_t rest = aantal * grens[p + 1];
        // Rounded up: were the ceiling 1000, with 4 placements so far and 30 guaranteed by the
        // later parts, rest is 120 and this part needs 9, as 9 * 120 = 1080. With rest 0 nothing
        // is guaranteed, so the part is counted up to the ceiling itself.
        const std::uint64_t nodig = rest > 0 ? (kPlafond + rest - 1) / rest : kPlafond;
        const Aantal n = TelVan(m_deel[p], 0, nodig);
        if (m_gestopt) return 0;
        if (rest > 0 && (!n.exact || n.waarde >= nodig)) return kPlafond;
        if (n.waarde == 0) return 0;
        aantal = std::min(aantal * n.waarde, kPlafond);
    }
    return aantal;
}

// Finds the part's first placement in the order of the lines by fixing each subject on its lowest
// line that leaves at least one placement for the rest. TelVan with nodig 1 is merely a test of
// existence, and mostly answered from the memo.
bool CIndelingRekenaar::EersteVan(Deel& deel, std::vector<std::uint16_t>& clusters) {
    for (int d = 0; d < deel.k; ++d) {
        int gekozen = -1;
        for (std::uint64_t rest = deel.Rij(d)[d]; rest != 0 && gekozen < 0; rest &= rest - 1) {
            const int a = std::countr_zero(rest);
            // Kies leaves the domains in row d + 1 and TelVan writes below that row, so after the
            // choice the next level finds the right domains there.
            if (d == deel.k - 1 || (deel.Kies(d, a) && TelVan(deel, d + 1, 1).waarde > 0))
                gekozen = a;
            if (m_gestopt) return false;
        }
        if (gekozen < 0) return false;
        const std::size_t du = static_cast<std::size_t>(d);
        clusters[static_cast<std::size_t>(deel.vak[du])] =
            m_in.lijn[static_cast<std::size_t>(deel.begin[du] + gekozen)];
    }
    return true;
}

// Gives a line for each subject, in the order of m_in.vakken. On false clusters holds zeros, also
// when a later part fails after an earlier one was filled in.
bool CIndelingRekenaar::Eerste(std::vector<std::uint16_t>& clusters) {
    clusters.assign(static_cast<std::size_t>(m_in.k), 0);
    if (Tel() == 0 || m_gestopt) return false;
    // The first of a product is the first of each part.
    for (int p = 0; p < m_aantalDelen; ++p)
        if (!EersteVan(m_deel[p], clusters)) {
            clusters.assign(static_cast<std::size_t>(m_in.k), 0);
            return false;
        }
    return true;
}

// Count and first placement of the student's package, reckoned once and then taken from
// m_pakketten for every student with the same key.
std::uint64_t CIndelingRekenaar::TelPakket(std::vector<std::uint16_t>& eerste, bool& heeftEerste) {
    if (m_huidig) {
        eerste = m_huidig->eerste;
        heeftEerste = m_huidig->heeftEerste;
        return m_huidig->aantal;
    }
    const std::uint64_t aantal = Tel();
    heeftEerste = aantal > 0 && Eerste(eerste);
    if (!heeftEerste) eerste.assign(static_cast<std::size_t>(m_in.k), 0);
    // A stop makes both figures unreliable, so they must not become the package's.
    if (m_gestopt) return aantal;
    // Kept over many trials, the figures are let go before they weigh.
    if (m_blijvend && m_pakketten.size() >= kMaxPakketten) VergeetPakketten();
    Telling& telling =
        m_pakketten.emplace(m_sleutel, Telling{aantal, heeftEerste, eerste, nullptr}).first->second;
    Bewaar(telling);
    m_huidig = &telling;
    if (m_ronde && telling.opbouw) m_vanLeerling[m_leerling] = &telling;
    return aantal;
}

// Whether two allowed lines, given by their index in m_in.lijn, carry the same cost pieces. Valid
// after Begroot. The comparison is on the bits, so 0.0 and -0.0 count as different; a term that
// does not apply is left out of it.
bool CIndelingRekenaar::ZelfdeStukken(std::size_t i, std::size_t j) const {
    const LeerlingVakTermen& a = m_termen[i];
    const LeerlingVakTermen& b = m_termen[j];
    const bool opK = m_kLijn > 0 && m_in.lijn[i] == m_kLijn;
    const bool opKb = m_kLijn > 0 && m_in.lijn[j] == m_kLijn;
    return opK == opKb &&
           std::bit_cast<std::uint64_t>(a.optimum) == std::bit_cast<std::uint64_t>(b.optimum) &&
           a.metMaximum == b.metMaximum &&
           (!a.metMaximum ||
            std::bit_cast<std::uint64_t>(a.maximum) == std::bit_cast<std::uint64_t>(b.maximum)) &&
           a.metKlassencluster == b.metKlassencluster &&
           (!a.metKlassencluster || std::bit_cast<std::uint64_t>(a.klassencluster) ==
                                        std::bit_cast<std::uint64_t>(b.klassencluster)) &&
           a.gemarkeerdeUren == b.gemarkeerdeUren;
}

// Prices every allowed line, so that a placement costs m_constante plus the weights of its lines.
// Returns whether all such sums are exact in a double, in whatever order they are added; the
// search by parts and its tests on equality depend on that.
bool CIndelingRekenaar::Begroot(const CAfdeling& afd, bool metLeegloop) {
    const LeerlingKostenFactoren f(afd);
    m_basis = LeerlingKostenBasis(afd, f);
    m_straf = f.straf;
    m_kLijn = 0;
    m_kStraf = 0;
    if (metLeegloop && KlassenclusterTelt(afd) && afd.m_klassenclusterLijn < CLeerling::kLijnSets) {
        m_kLijn = afd.m_klassenclusterLijn;
        m_kStraf = afd.m_strafLeegloopKlassencluster;
    }
    // The lowest bit any piece of a sum has, and the most all pieces of one
    // placement can come to.
    int laag = INT_MAX;
    bool eindig = true;
    auto stuk = [&](double x) {
        if (x == 0.0) return;
        if (!std::isfinite(x)) {
            eindig = false;
            return;
        }
        int e = 0;
        const double m = std::frexp(std::abs(x), &e);
        // The 53-bit mantissa as a whole number; its trailing zeros give the lowest bit in use.
        // For 0.75 it is 3 * 2^51 with e = 0, so the lowest bit is 0 - 53 + 51 = -2, and 0.75 is
        // indeed 3 * 2^-2.
        const auto mantisse = static_cast<std::uint64_t>(std::ldexp(m, 53));
        laag = std::min(laag, e - 53 + std::countr_zero(mantisse));
    };
    const double kStraf = static_cast<double>(m_kStraf);
    stuk(m_basis);
    stuk(kStraf);
    // Absolute values throughout: weights can be negative, and partial sums must stay within the
    // limit as well.
    double grootte = std::abs(m_basis) + std::abs(kStraf) * m_in.perioden;
    const double straf = static_cast<double>(f.straf);
    m_gewicht.resize(m_in.lijn.size());
    m_termen.resize(m_in.lijn.size());
    for (std::size_t d = 0; d < static_cast<std::size_t>(m_in.k); ++d) {
        const CVak* s = m_in.vakken[d];
        const int bezet = std::popcount(m_in.masker[d]);
        double grootst = 0.0;
        for (int j = m_in.begin[d]; j < m_in.begin[d + 1]; ++j) {
            const int l = m_in.lijn[static_cast<std::size_t>(j)];
            const LeerlingVakTermen t = BerekenLeerlingVakTermen(afd, f, s, l);
            m_termen[static_cast<std::size_t>(j)] = t;
            stuk(t.optimum);
            if (t.metMaximum) stuk(t.maximum);
            if (t.metKlassencluster) stuk(t.klassencluster);
            if (t.gemarkeerdeUren > 0) stuk(straf);
            // On the class-cluster line the subject's periods are not idle.
            const int nietLeeg = m_kLijn > 0 && l == m_kLijn ? bezet : 0;
            m_gewicht[static_cast<std::size_t>(j)] =
                t.optimum + (t.metMaximum ? t.maximum : 0.0) +
                (t.metKlassencluster ? t.klassencluster : 0.0) - straf * t.gemarkeerdeUren -
                kStraf * nietLeeg;
            grootst = std::max(
                grootst, std::abs(t.optimum) + std::abs(t.maximum) + std::abs(t.klassencluster) +
                             std::abs(straf) * t.gemarkeerdeUren + std::abs(kStraf) * nietLeeg);
        }
        grootte += grootst;
    }
    // The constant charges all periods as idle and the weights give back the periods of the
    // subjects on the class-cluster line. With 30 periods and one subject of 4 there, 26 times
    // kStraf remains.
    m_constante = m_basis + kStraf * m_in.perioden;
    m_grootte = grootte;
    if (!eindig) return false;
    // Every partial sum is a multiple of 2^laag below 2^(53 + laag): exact.
    return laag == INT_MAX || grootte < std::ldexp(1.0, 52 + laag);
}

// Least cost of subjects d and later within row d, by branch and bound. An exact result is the
// true least, kOneindig when nothing fits; otherwise the value is a lower bound that lies beyond
// the budget. With strikt a cost equal to the budget is beyond it too.
CIndelingRekenaar::Minst CIndelingRekenaar::MinVan(Deel& deel, int d, double budget, bool strikt) {
    const std::uint64_t dom = deel.Rij(d)[d];
    const std::size_t du = static_cast<std::size_t>(d);
    const int begin = deel.begin[du];
    double eigen = kOneindig;
    for (std::uint64_t rest = dom; rest != 0; rest &= rest - 1)
        eigen =
            std::min(eigen, m_gewicht[static_cast<std::size_t>(begin + std::countr_zero(rest))]);
    if (d == deel.k - 1) return {eigen, true};
    if (Peil()) return {kOneindig, false};
    auto voorbij = [&](double x) { return x > budget || (strikt && x >= budget); };
    // The least each later subject can add on the lines left to it.
    const double restNa = RestOndergrens(deel, d + 1, deel.Rij(d));
    if (voorbij(eigen + restNa)) return {eigen + restNa, false};
    Geheugen<Minst>& geheugen = deel.minGeheugen[du];
    const std::uint64_t h = deel.Hash(d);
    // A kept lower bound is of use only if it is beyond the present budget; with more room the
    // search must be done again.
    if (const Minst* bewaard = geheugen.Zoek(deel.Rij(d) + d, h))
        if (bewaard->exact || voorbij(bewaard->waarde)) return *bewaard;
    // Cheapest lines first, so that the budget soon tightens. The rests cut
    // off by it are known only to cost more than it; once there is a best,
    // a rest that can only equal it need not be looked into either.
    double beste = kOneindig;
    double ondergrens = kOneindig;
    const std::uint8_t* volgorde = deel.volgorde.data() + deel.lijnBegin[du];
    const int n = m_in.begin[static_cast<std::size_t>(deel.vak[du]) + 1] - begin;
    for (int i = 0; i < n; ++i) {
        const int a = volgorde[i];
        if (!((dom >> a) & 1u)) continue;
        const double w = m_gewicht[static_cast<std::size_t>(begin + a)];
        // The lines come in ascending weight, so all that follow cost at least as much and the
        // loop can stop. The bound after Kies below depends on the line itself, so there just that
        // line is skipped.
        if (voorbij(w + restNa) || w + restNa >= beste) {
            ondergrens = std::min(ondergrens, w + restNa);
            break;
        }
        if (!deel.Kies(d, a)) continue;
        const double kindGrens = w + RestOndergrens(deel, d + 1, deel.Rij(d + 1));
        if (voorbij(kindGrens) || kindGrens >= beste) {
            ondergrens = std::min(ondergrens, kindGrens);
            continue;
        }
        // With a best of 10 and a line of weight 4, the rest is asked for less than 6. Until there
        // is a best within the budget, the rest gets what the budget leaves, with the same
        // strictness.
        const Minst kind = beste <= budget ? MinVan(deel, d + 1, beste - w, true)
                                           : MinVan(deel, d + 1, budget - w, strikt);
        if (m_gestopt) return {kOneindig, false};
        if (kind.exact)
            beste = std::min(beste, w + kind.waarde);
        else
            ondergrens = std::min(ondergrens, w + kind.waarde);
    }
    // The best is proven when nothing cut off can be lower. With budget 9, a best of 12 and a
    // cut-off line of at least 9.5, all that is known is the lower bound 9.5.
    const Minst uitkomst = beste <= ondergrens ? Minst{beste, true} : Minst{ondergrens, false};
    if (Minst* bewaard = geheugen.Zoek(deel.Rij(d) + d, h))
        *bewaard = uitkomst;
    else
        geheugen.Voeg(deel.Rij(d) + d, h, uitkomst);
    return uitkomst;
}

// Makes a part ready for MinVan and Bovengrens: empties the cost memos, which hold sums of earlier
// weights, and sorts each subject's lines by weight. Needs the weights of Begroot. False when a
// subject has no line at all.
bool CIndelingRekenaar::BereidVoor(Deel& deel) {
    const std::size_t dk = static_cast<std::size_t>(deel.k);
    deel.volgorde.resize(deel.past.size() / std::max<std::size_t>(dk, 1));
    for (std::size_t d = dk; d-- > 0;) {
        if (deel.dom[d] == 0) return false;
        deel.minGeheugen[d].Leeg(deel.k - static_cast<int>(d));
        const std::size_t g = static_cast<std::size_t>(deel.vak[d]);
        const int n = m_in.begin[g + 1] - m_in.begin[g];
        std::uint8_t* volgorde = deel.volgorde.data() + deel.lijnBegin[d];
        const double* w = m_gewicht.data() + m_in.begin[g];
        // Stable, by insertion: few lines, and no buffer to take.
        for (int a = 0; a < n; ++a) {
            // Equal weights keep the order of the lines: 5, 2, 5 gives 1, 0, 2.
            int i = a;
            for (; i > 0 && w[a] < w[volgorde[i - 1]]; --i) volgorde[i] = volgorde[i - 1];
            volgorde[i] = static_cast<std::uint8_t>(a);
        }
    }
    return true;
}

// The cost of one real placement, found greedily, as the opening budget for MinVan: the least cost
// cannot be higher. kOneindig when there is no placement or the search was stopped.
double CIndelingRekenaar::Bovengrens(Deel& deel) {
    // Down the levels on the cheapest line that leaves a placement.
    double som = 0.0;
    for (int d = 0; d < deel.k; ++d) {
        const std::size_t du = static_cast<std::size_t>(d);
        const std::uint8_t* volgorde = deel.volgorde.data() + deel.lijnBegin[du];
        const int n = m_in.begin[static_cast<std::size_t>(deel.vak[du]) + 1] - deel.begin[du];
        int gekozen = -1;
        for (int i = 0; i < n && gekozen < 0; ++i) {
            const int a = volgorde[i];
            if (!((deel.Rij(d)[d] >> a) & 1u)) continue;
            if (d == deel.k - 1 || (deel.Kies(d, a) && TelVan(deel, d + 1, 1).waarde > 0))
                gekozen = a;
            if (m_gestopt) return kOneindig;
        }
        if (gekozen < 0) return kOneindig;
        if (d < deel.k - 1) deel.Kies(d, gekozen);
        som += m_gewicht[static_cast<std::size_t>(deel.begin[du] + gekozen)];
    }
    // Sums in another order may round otherwise.
    return som + 1e-9 * (m_grootte + 1.0);
}

// First finds the part's least cost, then walks down again to find the placement that the tie rule
// wants, with MinVan answering largely from its memo. False for no placement as well as for a
// stop.
bool CIndelingRekenaar::GoedkoopsteVan(Deel& deel, bool laatste,
                                       std::vector<std::uint16_t>& clusters, double& kosten) {
    if (!BereidVoor(deel)) return false;
    double rest = MinVan(deel, 0, Bovengrens(deel)).waarde;
    if (m_gestopt || rest == kOneindig) return false;
    kosten = rest;
    // Down the levels, the first (or last) line whose cheapest rest reaches
    // the least cost: the walk's choice among equal sums.
    for (int d = 0; d < deel.k; ++d) {
        const std::size_t du = static_cast<std::size_t>(d);
        const int begin = deel.begin[du];
        int gekozen = -1;
        double restNa = 0.0;
        for (std::uint64_t over = deel.Rij(d)[d]; over != 0 && gekozen < 0;) {
            // The highest bit left for the last placement, the lowest for the first.
            const int a = laatste ? 63 - std::countl_zero(over) : std::countr_zero(over);
            over &= ~(std::uint64_t{1} << a);
            const double w = m_gewicht[static_cast<std::size_t>(begin + a)];
            if (d == deel.k - 1) {
                if (w == rest) gekozen = a;
                continue;
            }
            if (!deel.Kies(d, a)) continue;
            const Minst na = MinVan(deel, d + 1, rest - w);
            if (m_gestopt) return false;
            // Equality of doubles holds here because Begroot found all sums exact. With least cost
            // 7, a line of weight 3 whose rest costs 5 is passed over; one of weight 2 with rest 5
            // is taken, and the next level looks for 5.
            if (na.exact && w + na.waarde == rest) {
                gekozen = a;
                restNa = na.waarde;
            }
        }
        if (gekozen < 0) return false;
        clusters[static_cast<std::size_t>(deel.vak[du])] =
            m_in.lijn[static_cast<std::size_t>(begin + gekozen)];
        rest = restNa;
    }
    return true;
}

// The cheapest placement of the student set by Begin; laatste settles ties by the last instead of
// the first. clusters holds zeros unless a placement is found.
CIndelingRekenaar::Uitkomst CIndelingRekenaar::Goedkoopste(const CAfdeling& afd, bool metLeegloop,
                                                           bool laatste,
                                                           std::vector<std::uint16_t>& clusters) {
    clusters.assign(static_cast<std::size_t>(m_in.k), 0);
    ZorgDelen();
    // When sums can round, adding per part could give another total or another tie than adding in
    // order, so a separate search takes over.
    if (!Begroot(afd, metLeegloop)) return GoedkoopsteAfgerond(laatste, clusters);
    // Exact sums: the least of a sum over free parts is the sum of their
    // least, and the first (or last) of a product is that of each part.
    double kosten = m_constante;
    for (int p = 0; p < m_aantalDelen; ++p) {
        double deelKosten = 0.0;
        // False has two causes, and m_gestopt tells them apart: after a stop nothing may be
        // concluded about whether the student can be placed.
        if (!GoedkoopsteVan(m_deel[p], laatste, clusters, deelKosten)) {
            clusters.assign(static_cast<std::size_t>(m_in.k), 0);
            return m_gestopt ? Uitkomst::kGestopt : Uitkomst::kGeen;
        }
        kosten += deelKosten;
    }
    // Set only once every part has its placement: a constant of 10 with parts of 3 and 4 gives 17.
    m_kosten = kosten;

    return Uitkomst::kGevonden;
}
