/*
 * Keeps pairs in order of name and finds them by halving the range. Insert appends a pair and
 * shifts it down to its place, while Lookup and BinarySearch depend on that order, so pairs added
 * through Append alone must arrive sorted.
 */
#include "model/NaamLijst.h"

#include <utility>

void CNaamLijst::Insert(const std::string& naam, std::int32_t waarde) {
    Append(CNaamPaar(naam, waarde));
    // One step of an insertion sort: an equal name stops the move, so the
    // newest of equal names stays last.
    int d = m_paren.GetCount() - 1;
    CNaamPaar nieuw = std::move(m_paren[d]);
    while (d > 0 && nieuw.m_naam < m_paren[d - 1].m_naam) {
        m_paren[d] = std::move(m_paren[d - 1]);
        --d;
    }
    m_paren[d] = std::move(nieuw);
}

bool CNaamLijst::Lookup(const std::string& naam, std::int32_t& waarde) {
    m_current = BinarySearch(naam);
    if (m_current < 0) return false;
    waarde = m_paren[m_current].m_waarde;
    return true;
}

int CNaamLijst::BinarySearch(const std::string& naam) const {
    if (m_paren.GetCount() == 0) return -1;
    return BisectRange(naam, 0, m_paren.GetCount() - 1);
}

// Needs a valid, non-empty range. Both ends are compared in every round, so two neighbours that
// differ from the name prove it absent; with a wider range mid lies strictly between them and the
// range shrinks.
int CNaamLijst::BisectRange(const std::string& naam, int lo, int hi) const {
    for (;;) {
        const std::string& laag = m_paren[lo].m_naam;
        const std::string& hoog = m_paren[hi].m_naam;
        if (naam < laag || hoog < naam) return -1;
        if (naam == laag) return lo;
        if (naam == hoog) return hi;
        if (hi - lo < 2) return -1;
        const int mid = (lo + hi) / 2;
        if (m_paren[mid].m_naam < naam)
            lo = mid;
        else
            hi = mid;
    }
}
