#pragma once
// An order of the variables 1..n of a permutation search: order[position] is
// the variable at that position, inverse[variable] its position. Slot 0 of
// both arrays is not used.

#include <vector>

class Random;

class CWrapsPermutatie {
  public:
    CWrapsPermutatie() = default;

    // New arrays of n+1, both the identity on 1..n.
    void SetSize(unsigned n);
    void Free();
    bool HasArrays() const { return !m_order.empty(); }
    unsigned GetSize() const { return m_n; }

    unsigned Get(unsigned position) const { return m_order[position]; }
    unsigned GetPosition(unsigned variable) const { return m_inverse[variable]; }
    // A position outside 1..n is a fault of the program and ends it. The
    // inverse is brought up to date by Check.
    void Set(unsigned position, unsigned variable);

    // True when order holds every variable 1..n exactly once; it then
    // rebuilds the inverse.
    bool Check();
    // Copies both arrays when both orders have arrays of the same size;
    // otherwise leaves this order as it is and returns false.
    bool CopyFrom(const CWrapsPermutatie& other);
    // A fresh random order. A failed check is reported and the order is kept.
    void Randomize(Random& random);

  private:
    unsigned m_n = 0;
    std::vector<unsigned> m_order;
    // Also holds the sort keys during Randomize, so that a restart allocates
    // nothing.
    std::vector<unsigned> m_inverse;
};
