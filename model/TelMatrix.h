#pragma once
// The department's fixed subject-by-line tables: 122 subjects (numbers or
// positions 0..121) by 62 lines (0..61). Their sizes are those of the stored
// files and of every engine loop, so they stay fixed.

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "model/PeriodeSet.h"

inline constexpr int kMatrixVakken = 122;
inline constexpr int kMatrixLijnen = 62;

template <class T>
class CVakLijnMatrix {
  public:
    T& operator()(int vak, int lijn) {
        assert(vak >= 0 && vak < kMatrixVakken && lijn >= 0 && lijn < kMatrixLijnen);
        return m_cellen[static_cast<std::size_t>(vak * kMatrixLijnen + lijn)];
    }
    T operator()(int vak, int lijn) const {
        assert(vak >= 0 && vak < kMatrixVakken && lijn >= 0 && lijn < kMatrixLijnen);
        return m_cellen[static_cast<std::size_t>(vak * kMatrixLijnen + lijn)];
    }
    T Get(int vak, int lijn) const { return (*this)(vak, lijn); }
    void Set(int vak, int lijn, T waarde) { (*this)(vak, lijn) = waarde; }
    void Clear() { m_cellen.fill(T{}); }
    void Fill(T waarde) { m_cellen.fill(waarde); }

  private:
    std::array<T, kMatrixVakken * kMatrixLijnen> m_cellen{};
};

// Counts of students (16-bit): group sizes, pins, maxima and optima.
class CTelMatrix : public CVakLijnMatrix<std::uint16_t> {
  public:
    // Integer mean of the row over lines 1..n; 0 when n < 1.
    int GetRijGemiddelde(int rij, int n) const;
};

// Weights in hundredths (a student of kans 100 weighs 100).
class CGewichtMatrix : public CVakLijnMatrix<std::int32_t> {};

// One period set per cell, each of the department's period capacity and
// sharing its period count. A subject's row is made when one of its cells is
// first written: a department is made for every file read, and the width
// computation writes only the rows of the subjects there are. Until then
// every cell of the row reads as the empty set.
class CPeriodeSetMatrix {
  public:
    CPeriodeSetMatrix(int capaciteit, const std::uint16_t* aantalPerioden);
    CPeriodeSet& operator()(int vak, int lijn) {
        assert(vak >= 0 && vak < kMatrixVakken && lijn >= 0 && lijn < kMatrixLijnen);
        std::vector<CPeriodeSet>& rij = m_rijen[static_cast<std::size_t>(vak)];
        if (rij.empty()) rij.assign(kMatrixLijnen, m_leeg);
        return rij[static_cast<std::size_t>(lijn)];
    }
    const CPeriodeSet& operator()(int vak, int lijn) const {
        assert(vak >= 0 && vak < kMatrixVakken && lijn >= 0 && lijn < kMatrixLijnen);
        const std::vector<CPeriodeSet>& rij = m_rijen[static_cast<std::size_t>(vak)];
        return rij.empty() ? m_leeg : rij[static_cast<std::size_t>(lijn)];
    }
    void Clear();

  private:
    // What a cell of an unmade row holds: zeros, of the capacity, bound to
    // the count.
    CPeriodeSet m_leeg;
    std::array<std::vector<CPeriodeSet>, kMatrixVakken> m_rijen;
};
