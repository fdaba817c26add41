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
// sharing its period count.
class CPeriodeSetMatrix {
  public:
    CPeriodeSetMatrix(int capaciteit, const std::uint16_t* aantalPerioden);
    CPeriodeSet& operator()(int vak, int lijn) {
        assert(vak >= 0 && vak < kMatrixVakken && lijn >= 0 && lijn < kMatrixLijnen);
        return m_cellen[static_cast<std::size_t>(vak * kMatrixLijnen + lijn)];
    }
    const CPeriodeSet& operator()(int vak, int lijn) const {
        assert(vak >= 0 && vak < kMatrixVakken && lijn >= 0 && lijn < kMatrixLijnen);
        return m_cellen[static_cast<std::size_t>(vak * kMatrixLijnen + lijn)];
    }
    void Clear();

  private:
    std::vector<CPeriodeSet> m_cellen;
};
