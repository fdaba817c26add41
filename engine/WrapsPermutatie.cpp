/*
 * Keeps a search order and its inverse in two arrays that can be out of step for a while. Single
 * writes and the random shuffle touch the order first; the validity check then rebuilds the
 * inverse, so position lookups are reliable only after it succeeds.
 */
#include "engine/WrapsPermutatie.h"

#include <utility>

#include "model/Check.h"
#include "platform/Random.h"

void CWrapsPermutatie::SetSize(unsigned n) {
    m_n = n;
    m_order.resize(n + 1);
    m_inverse.resize(n + 1);
    for (unsigned i = 0; i <= n; ++i) m_order[i] = m_inverse[i] = i;
}

void CWrapsPermutatie::Free() {
    m_n = 0;
    m_order.clear();
    m_order.shrink_to_fit();
    m_inverse.clear();
    m_inverse.shrink_to_fit();
}

void CWrapsPermutatie::Set(unsigned position, unsigned variable) {
    CCheck::Verify(position >= 1 && position <= m_n && position < m_order.size(), CCheck::kFatal,
                   "Permutatie overflow in Wraps algoritme. NOTA BENE: dit kan veroorzaakt worden "
                   "door het inlezen van gegevens in een niet-leeg VDC bestand.");
    m_order[position] = variable;
}

bool CWrapsPermutatie::Check() {
    // A freed object, with size 0 and no arrays, passes as valid.
    if (m_order.size() != m_n + 1 || m_inverse.size() != m_n + 1) return m_n == 0;
    for (unsigned v = 1; v <= m_n; ++v) m_inverse[v] = 0;
    for (unsigned i = 1; i <= m_n; ++i) {
        const unsigned v = m_order[i];
        // Zero in the inverse means not seen yet. Order 2, 2, 1 fails at position 2, because
        // variable 2 already has position 1; the inverse is then left half built.
        if (v == 0 || v > m_n || m_inverse[v] != 0) return false;
        m_inverse[v] = i;
    }
    return true;
}

bool CWrapsPermutatie::CopyFrom(const CWrapsPermutatie& other) {
    if (this == &other) return true;
    if (!HasArrays() || !other.HasArrays() || m_n != other.m_n) return false;
    m_order = other.m_order;
    m_inverse = other.m_inverse;
    return true;
}

void CWrapsPermutatie::Randomize(Random& random) {
    if (!HasArrays()) return;
    std::vector<unsigned>& key = m_inverse;
    for (unsigned i = 1; i <= m_n; ++i) {
        m_order[i] = i;
        key[i] = static_cast<unsigned>(random.Next());
    }
    // Selection sort on the keys; the first of equal keys wins.
    for (unsigned i = 1; i <= m_n; ++i) {
        unsigned smallest = i;
        for (unsigned j = i + 1; j <= m_n; ++j)
            if (key[j] < key[smallest]) smallest = j;
        std::swap(key[i], key[smallest]);
        std::swap(m_order[i], m_order[smallest]);
    }
    // The inverse still holds sorted keys here, so this call is also what turns it back into
    // positions.
    CCheck::Verify(Check(), CCheck::kShow, "Wraps system error in choose random Pi");
}
